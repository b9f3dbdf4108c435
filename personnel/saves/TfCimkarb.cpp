/*
 * Shows one address of a person in a form and saves it through AddressBook. The constructor builds
 * the widgets once; Init then loads a person's address, and has to run before the save, which uses
 * the person and kind it keeps. While the user types, a changed postcode may fill an empty city,
 * but not while Init is filling the fields.
 */
#include "personnel/saves/TfCimkarb.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "database/SchemaModel.h"
#include "personnel/saves/PostcodeRegister.h"
#include "platform/ui/ErrorGuard.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Handed to requireDataModule by both loading and saving.
const QString noConnection = QStringLiteral("A címkarbantartóhoz nincs adatkapcsolat.");

} // namespace

TfCimkarb::TfCimkarb(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("fCimkarb"));
    setWindowTitle(QStringLiteral("Cím karbantartó"));
    auto* column = new QVBoxLayout(this);
    lCim_ = new QLabel;
    lCim_->setObjectName(QStringLiteral("lCim"));
    QFont bold = lCim_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lCim_->setFont(bold);
    column->addWidget(lCim_);
    auto* who = new QHBoxLayout;
    lSzemely_ = new QLabel;
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_ = new QLabel;
    lNev_->setObjectName(QStringLiteral("lNev"));
    who->addWidget(lSzemely_);
    who->addWidget(lNev_, 1);
    column->addLayout(who);

    auto* grid = new QGridLayout;
    // Makes one captioned field and places it in two neighbouring grid columns, the label at col
    // and the edit at col + 1. That is why the second block of fields starts at column 2.
    const auto field = [this, grid](int row, int col, const QString& caption, const QString& name,
                                    const QString& columnName, int limit) {
        auto* label = new QLabel(caption);
        // The label's object name swaps the first letter of the field's: "eIrsz" gives "lIrsz".
        label->setObjectName(QStringLiteral("l") + name.mid(1));
        auto* e = new QLineEdit;
        e->setObjectName(name);
        // No more characters than both the field's limit and the column take.
        const int width = database::columnWidth(QStringLiteral("zrk_cim"), columnName);
        // With a limit of 30 and a column width of 20 the field takes 20 characters; a width of 0
        // or less leaves the limit alone in force.
        const int chars = width > 0 ? std::min(limit, width) : limit;
        e->setMaxLength(chars);
        // Wide enough for the widest letters, but for at most 24 of them, so that long fields do
        // not stretch the window.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::min(chars, 24) + 12);
        grid->addWidget(label, row, col);
        grid->addWidget(e, row, col + 1);
        return e;
    };
    eIrsz_ =
        field(0, 0, QStringLiteral("Irányítószám "), QStringLiteral("eIrsz"), QStringLiteral("irsz"), 16);
    eVaros_ = field(1, 0, QStringLiteral("Város"), QStringLiteral("eVaros"), QStringLiteral("varos"), 30);
    eUtca_ = field(2, 0, QStringLiteral("Utca"), QStringLiteral("eUtca"), QStringLiteral("utca"), 30);
    eJelleg_ = field(3, 0, QStringLiteral("Jelleg"), QStringLiteral("eJelleg"), QStringLiteral("jelleg"), 8);
    eHazszam_ =
        field(4, 0, QStringLiteral("Házszám "), QStringLiteral("eHazszam"), QStringLiteral("hazszam"), 11);
    eEpulet_ = field(0, 2, QStringLiteral("Épület"), QStringLiteral("eEpulet"), QStringLiteral("epulet"), 4);
    eLepcso_ = field(1, 2, QStringLiteral("Lépcső"), QStringLiteral("eLepcso"), QStringLiteral("lepcso"), 4);
    eEmelet_ = field(2, 2, QStringLiteral("Emelet"), QStringLiteral("eEmelet"), QStringLiteral("emelet"), 2);
    eAjto_ = field(3, 2, QStringLiteral("Ajtó"), QStringLiteral("eAjto"), QStringLiteral("ajto"), 4);
    column->addLayout(grid);
    // Connected after all the fields exist, because the handler also reads and writes the city
    // field.
    connect(eIrsz_, &QLineEdit::textChanged, this, &TfCimkarb::postcodeChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Rendben"));
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"));
    cancel->setObjectName(QStringLiteral("btnMegsem"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { platform::runGuarded([this] { btnOkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void TfCimkarb::Init(int personId, const QString& kind, const QString& name, const QString& number)
{
    // Asked for before anything of the previous showing is changed.
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    personId_ = personId;
    kind_ = kind.trimmed();
    // The window is reused, so the result of the last showing has to be cleared here.
    accepted_ = false;
    lCim_->setText(AddressBook::title(kind_));
    lSzemely_->setText(number);
    lNev_->setText(name);
    const Address a = AddressBook(dm.adoPeldany, UserIdText()).read(personId_, kind_);
    // Each setText that changes a field emits textChanged. The flag keeps postcodeChanged from
    // searching the register while the fields hold a mix of the old and the new address, and lets
    // a stored empty city stay empty.
    filling_ = true;
    const std::pair<QLineEdit*, QString> values[] = {
        {eIrsz_, a.postcode}, {eVaros_, a.city},     {eUtca_, a.street},
        {eJelleg_, a.kind},   {eHazszam_, a.number}, {eEpulet_, a.building},
        {eLepcso_, a.stair},  {eEmelet_, a.floor},   {eAjto_, a.door}};
    for (const auto& [edit, text] : values)
        edit->setText(text.trimmed());
    filling_ = false;
    eIrsz_->setFocus();
}

Address TfCimkarb::fields() const
{
    // The values are matched by position, so their order has to follow the members of Address;
    // swapped texts would still compile.
    return Address{eIrsz_->text(),   eVaros_->text(),  eUtca_->text(),   eJelleg_->text(), eHazszam_->text(),
                   eEpulet_->text(), eLepcso_->text(), eEmelet_->text(), eAjto_->text()};
}

void TfCimkarb::postcodeChanged()
{
    // Without a data module the city is left as it is, and typing goes on undisturbed.
    if (filling_ || !context_.dataModule)
        return;
    PostcodeRegister postcodes(context_.dataModule->adoPeldany);
    // Runs at each change of the text, not only when the postcode is complete: typing "1" with an
    // empty city already gives "Budapest", which later digits then leave alone.
    const QString city = PostcodeRegister::cityForDialog(
        eIrsz_->text(), eVaros_->text(), [&postcodes](const QString& code) { return postcodes.city(code); });
    if (city != eVaros_->text())
        eVaros_->setText(city);
}

void TfCimkarb::btnOkClick()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The window closes also when the save fails: the error is shown, and the save's one transaction
    // leaves nothing half-written.
    struct CloseAfter {
        TfCimkarb& window;
        // Runs on return and on an exception alike. On success accepted_ is already true when the
        // window closes.
        ~CloseAfter() { window.close(); }
    } closeAfter{*this};
    // If this throws, the next line is skipped and accepted_ stays false, so the caller can tell a
    // failed save from a finished one although the window closes in both cases.
    AddressBook(dm.adoPeldany, UserIdText()).save(personId_, kind_, fields());
    accepted_ = true;
}
