/*
 * Edits a fixed set of company settings in one form: load() reads each key into its field, and
 * save() gathers the fields under their keys, stores them and closes the window. Two pieces of
 * state tie the methods together. The visibility of panel_ follows the bank account check, so
 * accepting is possible only while the number passes. months_ is one list for both month rows, and
 * load(), monthEdited() and save() depend on the order in which the constructor fills it. Init()
 * has to run first, since it loads the values.
 */
#include "reference/settings/TfTelepit.h"

#include "core/session/DataModule.h"
#include "core/text/BankAccount.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/data/DbError.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "reference/settings/CompanySettings.h"
#include "reference/settings/FieldWidth.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The characters accepted by the four one-letter yes/no fields.
const QString yesNoKeys = QStringLiteral("IN");

// Used only to build object names, in calendar order: entry 1 gives "eEfeb" in the first row of
// boxes and "eEfeb2" in the second. The loop in the constructor reads twelve entries.
const char* const monthNames[] = {"Jan", "Efeb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug",  "Sep", "Oct", "Nov", "Dec"};

// maxLength sets both the typing limit and the visible width, so the two cannot drift apart. The
// parent owns the field.
QLineEdit* makeField(const QString& name, int maxLength, const QString& hint, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    FitFieldToLength(field, maxLength);
    if (!hint.isEmpty())
        field->setToolTip(hint);
    return field;
}

} // namespace

// The fields are created in the initialiser list, before the body places them, so the body can
// connect and lay out in whatever order suits the form. They are children of the window, which
// deletes them.
TfTelepit::TfTelepit(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      ePwhn_(makeField(QStringLiteral("ePwhn"), 80, QStringLiteral("A vállalat teljes neve"), this)),
      ePwcimi_(makeField(QStringLiteral("ePwcimi"), 4, QStringLiteral("Irányítószám"), this)),
      ePwcimv_(makeField(QStringLiteral("ePwcimv"), 20, QStringLiteral("Város"), this)),
      ePwcimu_(makeField(QStringLiteral("ePwcimu"), 30, QStringLiteral("Utca, házszám"), this)),
      ePwmnb_(makeField(QStringLiteral("ePwmnb"), 24, accountHint, this)),
      ePwado_(makeField(QStringLiteral("ePwado"), 11, QStringLiteral("Adószám kötőjelek nélkül"), this)),
      ePwadojel_(makeField(QStringLiteral("ePwadojel"), 10, {}, this)),
      ePwhn_ev1_(makeField(QStringLiteral("ePwhn_ev1"), 80, {}, this)),
      ePwhn_ev2_(makeField(QStringLiteral("ePwhn_ev2"), 80, {}, this)),
      ePwtbsz_(makeField(QStringLiteral("ePwtbsz"), 14, {}, this)),
      ePwksh_(makeField(QStringLiteral("ePwksh"), 17, {}, this)),
      ePWTEAOR_(makeField(QStringLiteral("ePWTEAOR"), 8, {}, this)),
      ePwfk_(makeField(QStringLiteral("ePwfk"), 1, {}, this)),
      ePwtb_(makeField(QStringLiteral("ePwtb"), 1, {}, this)),
      ePwKiva_(makeField(QStringLiteral("ePwKiva"), 1, {}, this)),
      ePWIdokeretes_(makeField(QStringLiteral("ePWIdokeretes"), 1, {}, this)),
      eCovid20_502_(makeField(QStringLiteral("eCovid20_502"), 2, {}, this)),
      panel_(new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"), this))
{
    setObjectName(QStringLiteral("TfTelepit"));
    setWindowTitle(QStringLiteral("Telepítés"));
    for (QLineEdit* yesNo : {ePwfk_, ePwtb_, ePwKiva_, ePWIdokeretes_}) {
        KeyFilter::install(yesNo, yesNoKeys, false);
    }
    for (QWidget* plain : {static_cast<QWidget*>(ePwhn_ev1_), static_cast<QWidget*>(ePwhn_ev2_),
                           static_cast<QWidget*>(eCovid20_502_)})
        fieldColours().exclude(plain);
    // Leaving the account field drops its fuchsia mark; the accept panel stays hidden.
    fieldColours().setMarkClearedOnLeave(ePwmnb_);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a captioned field on the next grid row and moves row on. Fields span the three columns
    // after the label unless a smaller span is given. It captures row and grid by reference, so it
    // may be used only inside this constructor.
    const auto line = [&](const QString& caption, QWidget* field, int span = 3) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, span);
        ++row;
    };
    line(QStringLiteral("A vállalat neve :"), ePwhn_);
    {
        // Postcode, town and street share one row. This is what gives the grid its three field
        // columns and makes 3 the usual span above.
        auto* label = new QLabel(QStringLiteral("Címe :"), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(ePwcimi_, row, 1);
        grid->addWidget(ePwcimv_, row, 2);
        grid->addWidget(ePwcimu_, row, 3);
        ++row;
    }
    line(QStringLiteral("Bankszámlaszáma :"), ePwmnb_);
    line(QStringLiteral("Adószáma :"), ePwado_);
    line(QStringLiteral("Adóazonosító jel (egyéni v.) :"), ePwadojel_);
    {
        auto* label = new QLabel(QStringLiteral("Egyéni v. neve "), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(ePwhn_ev1_, row, 1, 1, 2);
        grid->addWidget(ePwhn_ev2_, row, 3);
        ++row;
    }
    line(QStringLiteral("Társadalombiztosítási törzsszáma :"), ePwtbsz_);
    line(QStringLiteral("KSH törzsszáma :"), ePwksh_);
    line(QStringLiteral("TEÁOR :"), ePWTEAOR_);
    line(QStringLiteral("Könyvelést használ :"), ePwfk_, 1);
    line(QStringLiteral("Táppénzszámfejtést használ :"), ePwtb_, 1);
    line(QStringLiteral("Kisvállalati adó alanya  :"), ePwKiva_, 1);
    line(QStringLiteral("Időkeret használata :"), ePWIdokeretes_, 1);
    // Spare width goes to the last two columns, twice as much to the street column as to the town
    // column; the short postcode column does not grow.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 2);

    // Builds one box with twelve one-character fields and appends them to months_. The suffix
    // keeps the object names of the two rows apart.
    const auto monthRow = [this](const QString& caption, const QString& suffix) {
        auto* box = new QGroupBox(this);
        auto* layout = new QGridLayout(box);
        auto* label = new QLabel(caption, box);
        label->setWordWrap(true);
        layout->addWidget(label, 0, 0, 1, 12);
        for (int m = 0; m < 12; ++m) {
            auto* number = new QLabel(QString::number(m + 1), box);
            number->setAlignment(Qt::AlignCenter);
            // Month m stands in column m, its number in row 1 and its field in row 2, under a
            // caption that spans all twelve columns.
            layout->addWidget(number, 1, m);
            auto* field =
                makeField(QStringLiteral("e") + QString::fromLatin1(monthNames[m]) + suffix, 1, {}, box);
            field->setAlignment(Qt::AlignCenter);
            layout->addWidget(field, 2, m, Qt::AlignCenter);
            // Taken before the append, so it is the position the field is about to get: January of
            // the second row gets 12.
            const int index = static_cast<int>(months_.size());
            months_.append(field);
            // textEdited reports typing only, so the setText() calls in load() and monthEdited()
            // do not start another round.
            connect(field, &QLineEdit::textEdited, this, [this, index] { monthEdited(index); });
        }
        return box;
    };
    // The order of these two calls matters: the first fills positions 0 to 11 of months_, the
    // second 12 to 23, and load() and save() address them by those numbers.
    auto* covid1 =
        monthRow(QStringLiteral("47/2020 (III.18) Kormányrendeletet érintő hónapok (koronavírus miatti "
                                "rendekezés) :"),
                 QString());
    auto* covid2 =
        monthRow(QStringLiteral("485/2020 (XI.10) Kormányrendeletet érintő hónapok (koronavírus miatti "
                                "rendekezés) :"),
                 QStringLiteral("2"));
    auto* activity = new QHBoxLayout;
    auto* activityLabel = new QLabel(QStringLiteral("Tényleges főtevékenység :"), this);
    activityLabel->setBuddy(eCovid20_502_);
    activity->addWidget(activityLabel);
    activity->addWidget(eCovid20_502_);
    activity->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(covid1);
    layout->addWidget(covid2);
    layout->addLayout(activity);
    layout->addWidget(panel_, 0, Qt::AlignRight);

    // textChanged, unlike textEdited, also follows setText(), so a number loaded by load() is
    // checked as well as a typed one.
    connect(ePwmnb_, &QLineEdit::textChanged, this, [this] { checkAccount(); });
    connect(panel_, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

TDataModule1& TfTelepit::dataModule() const
{
    return context_.requireDataModule(QStringLiteral("A vállalati adatokhoz nincs adatkapcsolat."));
}

QString TfTelepit::ReadSetting(const QString& key)
{
    return companysettings::ReadSetting(dataModule().adoPeldany, key);
}

void TfTelepit::WriteSetting(const QString& value, const QString& key)
{
    companysettings::WriteSetting(dataModule().adoPeldany, value, key);
}

// The data module is asked for before the set-up begins, so a failure there leaves the window as
// it was. load() asks for it again for each key it reads.
void TfTelepit::Init()
{
    dataModule();
    beginSetUp();
    setWindowTitle(FunctionCaption(47));
    load();
}

void TfTelepit::windowShown()
{
    ePwhn_->setFocus();
}

void TfTelepit::load()
{
    // Pairs each key with the field that shows it. The month marks and PWCOVID20_502 are missing
    // from the list because they need the separate handling further down.
    const QList<std::pair<QString, QLineEdit*>> fields{
        {QStringLiteral("PWHN"), ePwhn_},         {QStringLiteral("PWCIMI"), ePwcimi_},
        {QStringLiteral("PWCIMU"), ePwcimu_},     {QStringLiteral("PWCIMV"), ePwcimv_},
        {QStringLiteral("PWMNB"), ePwmnb_},       {QStringLiteral("PWADO"), ePwado_},
        {QStringLiteral("PWADOJEL"), ePwadojel_}, {QStringLiteral("PWTBSZ"), ePwtbsz_},
        {QStringLiteral("PWKSH"), ePwksh_},       {QStringLiteral("PWTB"), ePwtb_},
        {QStringLiteral("PWFK"), ePwfk_},         {QStringLiteral("PWTEAOR"), ePWTEAOR_},
        {QStringLiteral("PWHN_EV1"), ePwhn_ev1_}, {QStringLiteral("PWHN_EV2"), ePwhn_ev2_},
        {QStringLiteral("PWKIVA"), ePwKiva_},     {QStringLiteral("PWIDOKERETES"), ePWIdokeretes_},
    };
    for (const auto& [key, field] : fields)
        field->setText(ReadSetting(key));
    // setText above ran the account check when the text changed; an unchanged text did not.
    checkAccount();
    // A database error on this one key is caught, so the month rows after it still load. An error
    // on the other keys ends load() and goes on to the caller.
    try {
        eCovid20_502_->setText(ReadSetting(QStringLiteral("PWCOVID20_502")));
    } catch (const platform::DbError&) {
        context_.dialogs().information(versionMessage);
        // The field gets a single blank, so text from an earlier load does not remain beside the
        // message.
        eCovid20_502_->setText(QStringLiteral(" "));
    }
    // Spreads the twelve marks of one key over the twelve boxes that begin at first. With first
    // 12, the mark for December (m = 11) goes to box 23. A month without a mark gets a blank, the
    // same text monthEdited() accepts as unmarked.
    const auto fill = [this](const QString& key, int first) {
        const companysettings::MonthMarks marks = companysettings::parseMonths(ReadSetting(key));
        for (int m = 0; m < 12; ++m)
            months_.at(first + m)->setText(marks[m] ? QStringLiteral("X") : QStringLiteral(" "));
    };
    fill(QStringLiteral("PWCOVID20"), 0);
    fill(QStringLiteral("PWCOVID20_2"), 12);
}

// Runs at each change of the account text. The panel is hidden first and shown again only for a
// valid number, so there is no path on which an invalid number leaves it visible.
void TfTelepit::checkAccount()
{
    panel_->hide();
    if (bankaccount::isValid(ePwmnb_->text())) {
        clearInvalid(ePwmnb_);
        // Set after the mark is cleared, so a valid number ends with the field's ordinary hint.
        ePwmnb_->setToolTip(accountHint);
        panel_->show();
    } else {
        markInvalid(ePwmnb_, invalidAccount);
    }
}

// Handles typing in a month box. A single blank is the one text that stays as it is and keeps the
// focus; other text becomes "X" and moves the focus on, so a run of months can be marked by typing
// without the Tab key.
void TfTelepit::monthEdited(int index)
{
    QLineEdit* box = months_.at(index);
    if (box->text() == QStringLiteral(" "))
        return;
    // Whatever character was typed, the box ends up with the "X" that save() looks for.
    box->setText(QStringLiteral("X"));
    // December of the first row goes on to January of the second; the last box keeps the focus.
    if (index + 1 < months_.size())
        months_.at(index + 1)->setFocus();
}

// Collects everything from the screen first and stores afterwards, so the values written all come
// from the same state of the form.
void TfTelepit::save()
{
    TDataModule1& dm = dataModule();
    // The empty braces start each row with all months unmarked.
    companysettings::MonthMarks first{};
    companysettings::MonthMarks second{};
    for (int m = 0; m < 12; ++m) {
        // Just an exact "X" counts as marked. The same m serves both rows, the second one 12
        // places further on: June is box 5 and box 17.
        first[m] = months_.at(m)->text() == QStringLiteral("X");
        second[m] = months_.at(12 + m)->text() == QStringLiteral("X");
    }
    // Each of the three address parts is stored under two keys, for example PWCIMI and PWCCIMI,
    // from the same field. The order here has no effect, since savedKeys() sets the order and the
    // length. A key listed there but absent here would be stored as empty text, so a new key has
    // to be added in both places.
    const QHash<QString, QString> values{
        {QStringLiteral("PWHN"), ePwhn_->text()},
        {QStringLiteral("PWCIMI"), ePwcimi_->text()},
        {QStringLiteral("PWCCIMI"), ePwcimi_->text()},
        {QStringLiteral("PWCIMV"), ePwcimv_->text()},
        {QStringLiteral("PWCCIMV"), ePwcimv_->text()},
        {QStringLiteral("PWCIMU"), ePwcimu_->text()},
        {QStringLiteral("PWCCIMU"), ePwcimu_->text()},
        {QStringLiteral("PWMNB"), ePwmnb_->text()},
        {QStringLiteral("PWADO"), ePwado_->text()},
        {QStringLiteral("PWADOJEL"), ePwadojel_->text()},
        {QStringLiteral("PWTBSZ"), ePwtbsz_->text()},
        {QStringLiteral("PWKSH"), ePwksh_->text()},
        {QStringLiteral("PWFK"), ePwfk_->text()},
        {QStringLiteral("PWTB"), ePwtb_->text()},
        {QStringLiteral("PWTEAOR"), ePWTEAOR_->text()},
        {QStringLiteral("PWHN_EV1"), ePwhn_ev1_->text()},
        {QStringLiteral("PWHN_EV2"), ePwhn_ev2_->text()},
        {QStringLiteral("PWKIVA"), ePwKiva_->text()},
        {QStringLiteral("PWCOVID20"), companysettings::monthText(first)},
        {QStringLiteral("PWCOVID20_502"), eCovid20_502_->text()},
        {QStringLiteral("PWIDOKERETES"), ePWIdokeretes_->text()},
        {QStringLiteral("PWCOVID20_2"), companysettings::monthText(second)},
    };
    // An error stops the save at its key; the keys stored before it stay stored.
    for (const companysettings::Key& key : companysettings::savedKeys())
        dm.StoreSetting(key.key, QStringLiteral("C"), values.value(key.key), key.length);
    // Reached only when no store has thrown; otherwise the window stays open with the entries
    // still in it.
    close();
}
