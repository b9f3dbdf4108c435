/*
 * Shows the company's name and address for reading and lets the user edit the contact,
 * identification and address data kept in the settings. Editable fields are created through one
 * helper that enters them in a hash by settings key, and Init and save simply walk that hash. The
 * seat's postcode and city stand outside it: they are filled separately by Init and are never
 * written back. DeclarationData does all the reading and writing, and Init has to fill the fields
 * before a save, which stores whatever they hold.
 */
#include "reference/payrollsettings/TfTelepmnyp.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "core/ui/WindowPlacement.h"
#include "database/SchemaModel.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payrollsettings/DeclarationData.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The widths of the address parts.
constexpr int streetLength = 40;
// Shared by the house number, building, staircase, floor and door fields of both addresses.
constexpr int partLength = 10;

} // namespace

TfTelepmnyp::TfTelepmnyp(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lNev_(new QLabel(this)), lCim_(new QLabel(this)),
      eCimi_(new QLineEdit(this)), eCimv_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfTelepmnyp"));
    setWindowTitle(QStringLiteral("Bevallások állandó adatai"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    eCimi_->setObjectName(QStringLiteral("eCimi"));
    eCimv_->setObjectName(QStringLiteral("eCimv"));
    // These two are display only. They are created outside the field helper, so they are missing
    // from fields_ and save does not pass them on.
    eCimi_->setEnabled(false);
    eCimv_->setEnabled(false);
    eCimi_->setFixedWidth(60);

    // Creates an editable field and registers it. An input made without this helper is neither
    // loaded nor saved. The key text is copied into a QString, so the caller's character buffer
    // need not outlive the call.
    const auto field = [this](const char* key, int maxLength, const QString& hint = {}) {
        auto* edit = new QLineEdit(this);
        const QString name = QString::fromLatin1(key);
        edit->setObjectName(QStringLiteral("e") + name);
        edit->setMaxLength(maxLength);
        edit->setToolTip(hint);
        edit->setPlaceholderText(hint);
        fields_.insert(name, edit);
        return edit;
    };

    auto* top = new QGridLayout;
    int row = 0;
    // Adds a captioned row to the upper grid and moves the shared row counter on. It captures
    // local variables by reference, so it may be used only inside the constructor.
    const auto add = [&](const QString& caption, QLineEdit* edit) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        top->addWidget(label, row, 0);
        top->addWidget(edit, row, 1);
        ++row;
    };
    add(QStringLiteral("Kapcsolattartó személy  neve :"), field("PWK_SZEM", 60));
    QLineEdit* phone = field("PWK_TEL", 20, QStringLiteral("A telefonszám csak számokat tartalmazzon!"));
    // The helper puts a hint into both the tooltip and the placeholder. The phone's hint is a
    // whole sentence, so it is removed from the field itself and stays as the tooltip.
    phone->setPlaceholderText({});
    KeyFilter::install(phone, KeyFilter::digits, true);
    add(QStringLiteral("Telefonja :"), phone);
    add(QStringLiteral("email címe :"), field("PWK_EMAIL", 60));
    add(QStringLiteral("Járulékigazgatóság kódja :"), field("PWJIGKOD", 10));
    add(QStringLiteral("TB azonosító :"), field("PWTBSZ", 14));
    add(QStringLiteral("TEÁOR  :"), field("PWTEAOR", 8));

    // An address in its parts; the seat's postcode and city are shown, not edited.
    const auto address = [&](const QString& title, const QString& prefix, QLineEdit* postcode,
                             QLineEdit* city) {
        // The box becomes the parent of the fields once they enter its grid, including the two
        // seat fields created earlier with the window as their parent.
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(postcode, 0, 0);
        // The grid has four columns. The city spans three of them beside the postcode, the street
        // spans two in the next row, and the last row holds four single parts.
        grid->addWidget(city, 0, 1, 1, 3);
        const QString p = prefix;
        // Joins the address prefix and the part's suffix into the settings key: PWCIM and UTCA
        // give PWCIMUTCA for the seat, PWLCIM and UTCA give PWLCIMUTCA for the mailing address.
        // The two prefixes must differ, or the second address would replace the first in fields_.
        const auto part = [&](const QString& key, int length, const QString& hint) {
            // The temporary byte array lives until the call has returned, which is long enough
            // because field copies the text.
            return field(key.toLatin1().constData(), length, hint);
        };
        grid->addWidget(part(p + QStringLiteral("UTCA"), streetLength, QStringLiteral("Utca neve")), 1, 0, 1,
                        2);
        grid->addWidget(part(p + QStringLiteral("KJ"), 20, QStringLiteral("Közterület jellege")), 1, 2);
        grid->addWidget(part(p + QStringLiteral("HSZ"), partLength, QStringLiteral("Házszám")), 1, 3);
        grid->addWidget(part(p + QStringLiteral("EP"), partLength, QStringLiteral("Épület")), 2, 0);
        grid->addWidget(part(p + QStringLiteral("LEPCSO"), partLength, QStringLiteral("Lépcsőház")), 2, 1);
        grid->addWidget(part(p + QStringLiteral("EMELET"), partLength, QStringLiteral("Emelet")), 2, 2);
        grid->addWidget(part(p + QStringLiteral("AJTO"), partLength, QStringLiteral("Ajtó")), 2, 3);
        return box;
    };
    // Unlike the seat's, the mailing postcode and city come from the field helper, so they are
    // loaded, edited and saved under their own keys.
    QLineEdit* mailPostcode = field("PWLCIMI", 4, QStringLiteral("Irányítószám"));
    mailPostcode->setFixedWidth(60);
    KeyFilter::install(mailPostcode, KeyFilter::digits, true);
    QLineEdit* mailCity = field("PWLCIMV", 20, QStringLiteral("Város"));
    eCimi_->setToolTip(QStringLiteral("Irányítószám"));
    eCimv_->setToolTip(QStringLiteral("Város"));

    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"), this);

    auto* heading = new QGridLayout;
    heading->addWidget(new QLabel(QStringLiteral("A vállalat neve:"), this), 0, 0);
    heading->addWidget(lNev_, 0, 1);
    heading->addWidget(new QLabel(QStringLiteral("A vállalat címe: "), this), 1, 0);
    heading->addWidget(lCim_, 1, 1);
    heading->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(top);
    layout->addWidget(address(QStringLiteral("Székhely:"), QStringLiteral("PWCIM"), eCimi_, eCimv_));
    layout->addWidget(
        address(QStringLiteral("Levelezési cím: "), QStringLiteral("PWLCIM"), mailPostcode, mailCity));
    layout->addWidget(buttons);

    // Fields take no more characters than their settings row holds.
    const int width = database::columnWidth(QStringLiteral("zrk_puy"), QStringLiteral("kod"));
    // Runs after the last field has been created, so that all of them are covered. A limit is only
    // ever lowered: with a column of 30 characters, a field of 60 drops to 30 and one of 20 stays.
    // A width of 0 or less changes nothing.
    for (QLineEdit* edit : std::as_const(fields_))
        if (width > 0 && edit->maxLength() > width)
            edit->setMaxLength(width);

    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

void TfTelepmnyp::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A cégadatokhoz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(55));
    // The position is adjusted only when the main window is found; otherwise the window opens
    // where it would by default.
    if (QWidget* main = context_.findWindow(QStringLiteral("TfZolvatrix")))
        PlaceBeside(*this, *main, {});
    // One object serves all the reads below. Its id function refers to dm, which is valid for the
    // whole method.
    const DeclarationData declaration(dm.adoPeldany, [&dm] { return dm.NextId(); });
    lNev_->setText(declaration.companyName());
    lCim_->setText(declaration.companyAddress());
    // The seat's postcode and city have their own getters because the loop over fields_ below does
    // not reach them.
    eCimi_->setText(declaration.seatPostcode());
    eCimv_->setText(declaration.seatCity());
    const QHash<QString, QString> values = declaration.load();
    // Goes by the fields and not by the loaded keys: a key without a value empties its field, and
    // a value without a field is ignored.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        it.value()->setText(values.value(it.key()));
    SafeFocus(fields_.value(QStringLiteral("PWK_SZEM")));
}

void TfTelepmnyp::save()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A cégadatokhoz nincs adatkapcsolat."));
    QHash<QString, QString> values;
    // Every registered field is passed on, including unchanged and empty ones. The company name,
    // the company address and the seat's postcode and city are left out.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    DeclarationData(dm.adoPeldany, [&dm] { return dm.NextId(); }).save(values);
    // Reached only when the save has returned normally, so an exception keeps the window and its
    // texts open.
    close();
}
