/*
 * Runs the window in which a person's pay item is entered, changed, deleted or marked as a failed
 * transfer. Init() sets the mode, person and item and calls load(), which fills the fields and
 * ends in applyEnabling(), where the mode decides what may be edited. Every change of the code
 * field runs load() again, also when search() sets it. save() checks the typed numbers, hands them
 * to items() or markFailedTransfer() according to the mode, and closes the window. A period given
 * with setPeriod() must arrive before Init(), which otherwise takes it from the settings.
 */
#include "payroll/workbench/TUjogcimFelvitel.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/settings/OutsideDatabase.h"
#include "core/ui/KeyFilter.h"
#include "payroll/workbench/FailedTransfers.h"
#include "payroll/workbench/Tfjogcimkereses.h"
#include "platform/data/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using payroll::PayItemMode;
using Action = payroll::PayItemMode::Action;

namespace {

// An amount of at most twelve digits. No key is dropped as it is typed (a dropped comma turned "1,5"
// into 15 and "1e18" into 118): the save refuses a text that is no whole number, naming the field.
QLineEdit* wholeNumberField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight);
    // Longer than twelve digits, so the length alone does not limit the amount;
    // typedNumbersAccepted() compares it with largestAmount.
    field->setMaxLength(17);
    return field;
}

// The limit is inclusive and holds for both signs: 999999999999 is accepted, 1000000000000 is
// refused.
constexpr qint64 largestAmount = 999'999'999'999;

// The whole number a field holds once its text was accepted; an empty field is 0.
qint64 wholeNumber(const QLineEdit* field)
{
    // An unreadable text would also come out as 0 here, so save() has to run
    // typedNumbersAccepted() before the values are collected.
    return platform::WholeNumberFromText(field->text()).value_or(0);
}

// The field's caption without its colon: "Összeg/% :" gives "Összeg/%".
QString captionOf(const QLabel* label)
{
    QString caption = label->text().trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    // The captions have a space before the colon, which is left over once the colon is cut off.
    return caption.trimmed();
}

} // namespace

TUjogcimFelvitel::TUjogcimFelvitel(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lSzemely_(new QLabel(this)), lNev_(new QLabel(this)),
      eJogcim_(new QLineEdit(this)), lJogcimNev_(new QLabel(this)), lKezeles_(new QLabel(this)),
      bKereses_(new QPushButton(QStringLiteral("&Keresés"), this)),
      eOsszeg_(wholeNumberField(QStringLiteral("eOsszeg"), this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this)),
      lOsszeg_(new QLabel(QStringLiteral("Összeg/% :"), this)), lMf_(new QLabel(this)),
      lMeghiusult_(new QLabel(QStringLiteral("Válasszon az okok közül!"), this)),
      cbMeghiusult_(new QComboBox(this))
{
    setObjectName(QStringLiteral("TUjogcimFelvitel"));
    setWindowTitle(QStringLiteral("Jogcím felvitel"));
    setWindowModality(Qt::ApplicationModal);
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont heading = lNev_->font();
    heading.setBold(true);
    lSzemely_->setFont(heading);
    lNev_->setFont(heading);
    eJogcim_->setObjectName(QStringLiteral("eJogcim"));
    // Nine digits give at most 999999999, which fits an int, so the toInt() calls on this text
    // cannot overflow. The partner field has the same limit for the same reason.
    eJogcim_->setMaxLength(9);
    eJogcim_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eJogcim_));
    KeyFilter::install(eJogcim_, KeyFilter::digits, true);
    lJogcimNev_->setObjectName(QStringLiteral("lJogcimNev"));
    lJogcimNev_->setMinimumWidth(260);
    lKezeles_->setObjectName(QStringLiteral("lKezeles"));
    bKereses_->setObjectName(QStringLiteral("bKereses"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    bRendben_->setAutoDefault(false);

    const auto makeValue = [this](ValueField& f, const QString& label, const QString& name) {
        f.edit = wholeNumberField(name, this);
        f.label = new QLabel(label, this);
        // The label is named after its field: "eAlso" gives "lAlso".
        f.label->setObjectName(QLatin1Char('l') + name.mid(1));
        f.label->setBuddy(f.edit);
    };
    makeValue(also_, QStringLiteral("Alsó határ :"), QStringLiteral("eAlso"));
    makeValue(felso_, QStringLiteral("Felső határ :"), QStringLiteral("eFelso"));
    makeValue(korrekcio_, QStringLiteral("Adómentes rész :"), QStringLiteral("eKorrekcio"));
    makeValue(keret_, QStringLiteral("Keret :"), QStringLiteral("eKeret"));
    makeValue(hatralek_, QStringLiteral("Hátralék :"), QStringLiteral("eHatralek"));
    makeValue(partner_, QStringLiteral("Kedvezményezett :"), QStringLiteral("ePartner"));
    partner_.edit->setMaxLength(9);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    layout->addLayout(head);
    auto* grid = new QGridLayout;
    auto* code = new QLabel(QStringLiteral("Jogcím :"), this);
    code->setBuddy(eJogcim_);
    grid->addWidget(code, 0, 0);
    grid->addWidget(eJogcim_, 0, 1);
    grid->addWidget(bKereses_, 0, 2);
    grid->addWidget(lJogcimNev_, 1, 0, 1, 3);
    grid->addWidget(lKezeles_, 2, 0, 1, 3);
    lOsszeg_->setObjectName(QStringLiteral("lOsszeg"));
    lOsszeg_->setBuddy(eOsszeg_);
    grid->addWidget(lOsszeg_, 3, 0);
    grid->addWidget(eOsszeg_, 3, 1);
    int row = 4;
    // The rows follow the order of extraFields(), from grid row 4 on. Hidden fields keep their row
    // number, so load() can show any of them without rebuilding the layout.
    for (ValueField* f : extraFields()) {
        grid->addWidget(f->label, row, 0);
        grid->addWidget(f->edit, row, 1);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    lMf_->setObjectName(QStringLiteral("lMf"));
    lMf_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lMeghiusult_->setObjectName(QStringLiteral("lMeghiusult"));
    cbMeghiusult_->setObjectName(QStringLiteral("cbMeghiusult"));
    cbMeghiusult_->addItems(payroll::FailedTransfers::reasons());
    layout->addWidget(lMf_);
    layout->addWidget(lMeghiusult_);
    layout->addWidget(cbMeghiusult_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    layout->addLayout(buttons);

    // Runs on each typed digit as well as on a setText() that changes the text, so name, values
    // and buttons follow the code at once.
    connect(eJogcim_, &QLineEdit::textChanged, this, platform::guarded([this] { load(); }));
    connect(partner_.edit, &QLineEdit::textChanged, this, platform::guarded([this] { updatePartnerHint(); }));
    connect(bKereses_, &QPushButton::clicked, this, platform::guarded([this] { search(); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    // Entry 0 does not count as a reason, so the button is released from entry 1 on. The signal
    // activated comes from the user's choice alone; the setCurrentIndex(0) in
    // prepareFailedTransfer() does not set it off.
    connect(cbMeghiusult_, &QComboBox::activated, this,
            [this](int index) { bRendben_->setEnabled(index > 0); });
    connect(bMegsem_, &QPushButton::clicked, this, [this] { close(); });
}

TUjogcimFelvitel::~TUjogcimFelvitel() = default;

// The one list of the optional fields that the layout, the reset, the enabling and the number
// check go through. A further field also needs an entry in the visibility table of load() and a
// line in values().
QList<TUjogcimFelvitel::ValueField*> TUjogcimFelvitel::extraFields()
{
    return {&also_, &felso_, &korrekcio_, &keret_, &hatralek_, &partner_};
}

// Creates the pay item access on first use and keeps it for later calls. The id supplier holds a
// reference to the data module, which therefore has to outlive this object.
payroll::PayItems& TUjogcimFelvitel::items()
{
    if (!items_) {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("A jogcímtételekhez nincs adatkapcsolat."));
        items_ =
            std::make_unique<payroll::PayItems>(dm.adoPeldany, UserIdText(), [&dm] { return dm.NextId(); });
    }
    return *items_;
}

// The period stays in force for later calls of Init() too, as Init() does not clear periodGiven_.
void TUjogcimFelvitel::setPeriod(int year, int month)
{
    year_ = year;
    month_ = month;
    periodGiven_ = true;
}

// Prepares the window for one task and may be called again for the next one. It therefore undoes
// what an earlier task left behind: captions, the reason box, the failed state and the saved mark.
void TUjogcimFelvitel::Init(QChar mode, int personId, int itemId)
{
    beginSetUp();
    mode_ = PayItemMode::of(mode);
    personId_ = personId;
    itemId_ = itemId;
    saved_ = false;
    duplicate_ = false;
    firstShow_ = true;
    if (!periodGiven_) {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("A jogcímtételekhez nincs adatkapcsolat."));
        year_ = dm.GetSettingInt(QStringLiteral("PWNAPEV"));
        month_ = dm.GetSettingInt(QStringLiteral("PWNAPHO"));
    }
    setWindowTitle(mode_.caption);
    bKereses_->setVisible(mode_.action == Action::New);
    bKereses_->setEnabled(mode_.action == Action::New);
    bRendben_->setText(mode_.action == Action::FailedTransfer ? QStringLiteral("Bejelöl")
                                                              : QStringLiteral("Rendben"));
    lOsszeg_->setText(QStringLiteral("Összeg/% :"));
    lMf_->hide();
    lMeghiusult_->hide();
    cbMeghiusult_->hide();
    // load() sets this state when it finds an item but does not reset it, so an earlier item's
    // state has to go here.
    failedState_.clear();

    const std::optional<payroll::PersonInfo> who = items().person(personId);
    lSzemely_->setText(who ? QString::number(who->number) : QString());
    lNev_->setText(who ? who->name : QString());

    // Setting "0" and then the item's code would run load() for each change. With the signal
    // blocked it runs once, by the direct call below, which is also needed when the text does not
    // change at all.
    const QSignalBlocker block(eJogcim_);
    eJogcim_->setText(QStringLiteral("0"));
    if (itemId != 0) {
        if (const std::optional<payroll::PayItem> item = items().item(itemId))
            eJogcim_->setText(QString::number(item->element));
    }
    load();
}

// Clears the window, looks up the element for the typed code, fills in an existing item's values,
// and then sets visibility and enabling. Visibility must come before applyEnabling(), which leaves
// hidden fields disabled.
void TUjogcimFelvitel::load()
{
    // Reset.
    korrekcio_.label->setText(QStringLiteral("Adómentes rész :"));
    lJogcimNev_->clear();
    lKezeles_->clear();
    for (ValueField* f : extraFields()) {
        f->label->hide();
        f->edit->hide();
        f->edit->setEnabled(false);
        f->edit->setText(QStringLiteral("0"));
    }
    eOsszeg_->setText(QStringLiteral("0"));
    duplicate_ = false;
    element_.reset();

    // An empty code field converts to 0 and is treated as no element.
    const int code = eJogcim_->text().toInt();
    if (code != 0)
        element_ = items().element(code);
    if (element_) {
        lJogcimNev_->setText(element_->name);
        lKezeles_->setText(QStringLiteral("Kezelési sorrend: %1").arg(element_->handling));
    }

    // A given item is shown whatever the code. Without one, the person's open item for this
    // element, month and run is looked for; finding it in New mode makes the entry a duplicate,
    // whose values are shown but locked.
    std::optional<int> shown;
    if (itemId_ != 0)
        shown = itemId_;
    else if (element_) {
        shown = items().openItemOf(personId_, element_->code, year_, month_, mode_.run);
        duplicate_ = shown.has_value() && mode_.action == Action::New;
    }
    if (shown) {
        if (const std::optional<payroll::PayItem> item = items().item(*shown)) {
            eOsszeg_->setText(QString::number(item->values.amount));
            also_.edit->setText(QString::number(item->values.low));
            felso_.edit->setText(QString::number(item->values.high));
            korrekcio_.edit->setText(QString::number(item->values.correction));
            keret_.edit->setText(QString::number(item->values.frame));
            hatralek_.edit->setText(QString::number(item->values.remainder));
            partner_.edit->setText(QString::number(item->values.partner));
            failedState_ = item->failedTransfer;
        }
    }

    // The calculation mode, type and tax base of the element decide which optional fields appear
    // and how the correction field is labelled.
    const payroll::PayItemFields fields =
        element_ ? payroll::PayItemFields::of(element_->calcMode, element_->type, element_->taxBase)
                 : payroll::PayItemFields{};
    korrekcio_.label->setText(fields.correctionLabel);
    const std::pair<ValueField*, bool> visibility[] = {
        {&also_, fields.low},    {&felso_, fields.high},         {&korrekcio_, fields.correction},
        {&keret_, fields.frame}, {&hatralek_, fields.remainder}, {&partner_, fields.partner}};
    for (const auto& [f, on] : visibility) {
        f->label->setVisible(on);
        f->edit->setVisible(on);
    }
    // Setting the partner text already updates the hint, but only if the text changes; a partner
    // that stays 0 sends no signal and needs this call.
    updatePartnerHint();
    applyEnabling();
}

void TUjogcimFelvitel::applyEnabling()
{
    const auto enableValues = [this](bool on) {
        eOsszeg_->setEnabled(on);
        // isHidden() reports whether the field itself was hidden. isVisible() would be false for
        // all of them as long as the window is not on screen, which may be so during Init().
        for (ValueField* f : extraFields())
            f->edit->setEnabled(on && !f->edit->isHidden());
    };
    eJogcim_->setEnabled(mode_.action == Action::New);
    switch (mode_.action) {
    case Action::New:
        enableValues(!duplicate_);
        // A new item can be saved once its code belongs to a named element of which the person has
        // no open item yet.
        bRendben_->setEnabled(!duplicate_ && element_.has_value() && !element_->name.isEmpty());
        break;
    case Action::Change:
        enableValues(true);
        bRendben_->setEnabled(true);
        break;
    case Action::Delete:
        enableValues(false);
        bRendben_->setEnabled(true);
        break;
    case Action::Amount:
        // Locks everything first and then releases the one field that this mode writes.
        enableValues(false);
        eOsszeg_->setEnabled(true);
        bRendben_->setEnabled(true);
        break;
    case Action::Partner:
        enableValues(false);
        partner_.edit->setEnabled(!partner_.edit->isHidden());
        bRendben_->setEnabled(true);
        break;
    case Action::FailedTransfer:
        enableValues(false);
        prepareFailedTransfer();
        break;
    case Action::Invalid:
        enableValues(false);
        bRendben_->setEnabled(false);
        break;
    }
}

// Decides whether the current item can be marked and sets button, texts and reason box to match.
// Each early return leaves the button disabled, which save() respects.
void TUjogcimFelvitel::prepareFailedTransfer()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A jogcímtételekhez nincs adatkapcsolat."));
    // A missing or non-numeric setting gives 0, and then no item can be marked.
    const int bank = dm.GetSetting(QStringLiteral("PWBANKIUT")).trimmed().toInt();
    if (!element_ || bank == 0 || element_->code != bank) {
        bRendben_->setEnabled(false);
        return;
    }
    // An open transfer item was not paid yet: nothing can have failed.
    const std::optional<payroll::PayItem> item = items().item(itemId_);
    if (!item || !payroll::FailedTransfers::markable(item->element, item->closing, bank)) {
        bRendben_->setEnabled(false);
        lMf_->setText(payroll::FailedTransfers::notMarkableText());
        lMf_->show();
        return;
    }
    bRendben_->setEnabled(true);
    lOsszeg_->setText(QStringLiteral("Átutalt összeg :"));
    lMf_->setText(payroll::FailedTransfers::stateText(failedState_));
    lMf_->setVisible(!lMf_->text().isEmpty());
    // In these states a reason is required, so the button that was just enabled is disabled again
    // until an entry above 0 is chosen.
    if (failedState_.isEmpty() || failedState_ == QLatin1String("K")) {
        lMeghiusult_->show();
        cbMeghiusult_->show();
        cbMeghiusult_->setCurrentIndex(0);
        bRendben_->setEnabled(false);
    }
    // From these states no reason is asked for; the button stays enabled and its caption tells
    // that the mark is taken back. Init() restores the caption for the next task.
    if (failedState_ == QLatin1String("A") || failedState_ == QLatin1String("B"))
        bRendben_->setText(QStringLiteral("Kivesz!!"));
}

void TUjogcimFelvitel::markFailedTransfer()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A jogcímtételekhez nincs adatkapcsolat."));
    const int bank = dm.GetSetting(QStringLiteral("PWBANKIUT")).trimmed().toInt();
    // The outside database is opened only when the step leads to state "A". It is closed first, so
    // that the connection string built from the current settings takes effect.
    if (payroll::FailedTransfers::nextState(failedState_) == QLatin1String("A")) {
        // The outside database on the instance's server, named by its settings.
        dm.adoLumivar.close();
        dm.adoLumivar.setConnectionString(outsidedb::connectionString(
            dm.adoPeldany.connectionString(), dm.GetSetting(outsidedb::OutsideNameKey),
            dm.GetSetting(outsidedb::InstanceNameKey)));
        dm.adoLumivar.open();
    }
    payroll::FailedTransfers(dm.adoPeldany, UserIdText(), [&dm] {
        return dm.NextId();
    }).mark(itemId_, bank, cbMeghiusult_->currentIndex(), wholeNumber(eOsszeg_), dm.adoLumivar);
}

// The account is looked up only with a code, a person and a data module present. Testing the data
// module here keeps items() from demanding one just for a tooltip.
void TUjogcimFelvitel::updatePartnerHint()
{
    const int code = partner_.edit->text().toInt();
    const QString account = code != 0 && personId_ != 0 && context_.dataModule
                                ? items().transferAccount(personId_, code)
                                : QString();
    partner_.edit->setToolTip(payroll::BeneficiaryHint(code, account));
}

void TUjogcimFelvitel::windowShown()
{
    // Focus is set once after each Init(); showing the window again leaves the focus where the
    // user had it.
    if (!firstShow_)
        return;
    firstShow_ = false;
    switch (mode_.action) {
    case Action::New:
        eJogcim_->setFocus();
        eJogcim_->selectAll();
        break;
    case Action::Change:
    case Action::Amount:
        eOsszeg_->setFocus();
        eOsszeg_->selectAll();
        break;
    case Action::Delete:
        // On deletion the focus starts on the cancel button, so pressing the space bar at once
        // closes the window without removing the item.
        bMegsem_->setFocus();
        break;
    case Action::Partner:
        partner_.edit->setFocus();
        break;
    case Action::FailedTransfer:
    case Action::Invalid:
        break;
    }
}

// Opens the element finder for the same person, run and period. A finder made for this call is
// held by own until the method returns, so Chosen() can still be read after the window has closed.
void TUjogcimFelvitel::search()
{
    std::unique_ptr<Tfjogcimkereses> own;
    Tfjogcimkereses* finder = context_.findOrMake(own);
    finder->Init(personId_, mode_.run, year_, month_);
    finder->showModal();
    // 0 means nothing was chosen and the typed code stays. Otherwise the new text triggers load()
    // through textChanged.
    if (finder->Chosen() != 0)
        eJogcim_->setText(QString::number(finder->Chosen()));
}

payroll::PayItemValues TUjogcimFelvitel::values() const
{
    // A hidden field counts as 0 whatever its text, because load() fills in the item's stored
    // values before it hides the fields the element does not use.
    const auto number = [](const QLineEdit* e) { return e->isHidden() ? 0 : wholeNumber(e); };
    payroll::PayItemValues v;
    v.amount = wholeNumber(eOsszeg_);
    v.low = number(also_.edit);
    v.high = number(felso_.edit);
    v.correction = number(korrekcio_.edit);
    v.frame = number(keret_.edit);
    v.remainder = number(hatralek_.edit);
    // The partner field takes at most nine characters, so the value fits an int.
    v.partner = static_cast<int>(number(partner_.edit));
    return v;
}

// Checks the amount and the visible optional fields in order and stops at the first refused one,
// which gets the focus with its text selected for retyping. "1,5" is refused as no whole number,
// 1000000000000 as too large.
bool TUjogcimFelvitel::typedNumbersAccepted()
{
    QList<std::pair<QLabel*, QLineEdit*>> fields{{lOsszeg_, eOsszeg_}};
    for (const ValueField* f : extraFields()) {
        if (!f->edit->isHidden())
            fields.append({f->label, f->edit});
    }
    for (const auto& [label, edit] : std::as_const(fields)) {
        // Disabled fields hold loaded values that the user cannot correct, so they are skipped. An
        // empty field passes because wholeNumber() reads it as 0.
        if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
            continue;
        const std::optional<qint64> n = platform::WholeNumberFromText(edit->text());
        QString refusal;
        if (!n)
            refusal = platform::NotWholeNumberInFieldMessage(captionOf(label), edit->text());
        else if (*n > largestAmount || *n < -largestAmount)
            refusal = QStringLiteral("A(z) „%1” mezőbe írt szám túl nagy: „%2”.")
                          .arg(captionOf(label), edit->text().trimmed());
        if (!refusal.isEmpty()) {
            context_.dialogs().error(refusal);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
    }
    return true;
}

void TUjogcimFelvitel::save()
{
    // The button's state carries the rules of applyEnabling(), so a duplicate or an item that
    // cannot be marked is not stored, however save() is reached.
    if (!bRendben_->isEnabled())
        return;
    // A deletion uses none of the field values, so their content must not hold it up.
    if (mode_.action != Action::Delete && !typedNumbersAccepted())
        return;
    switch (mode_.action) {
    case Action::New:
        items().add(personId_, eJogcim_->text().toInt(), year_, month_, mode_.run, values());
        break;
    case Action::Change:
        items().change(itemId_, year_, month_, values());
        break;
    case Action::Delete:
        items().remove(itemId_);
        break;
    case Action::Amount:
        // Writes the amount alone and leaves the item's other values as stored; the partner mode
        // below does the same with the partner.
        items().changeAmount(itemId_, wholeNumber(eOsszeg_));
        break;
    case Action::Partner:
        items().changePartner(itemId_, partner_.edit->text().toInt());
        break;
    case Action::FailedTransfer:
        markFailedTransfer();
        break;
    case Action::Invalid:
        return;
    }
    // Reached only when the database work returned normally. An exception leaves saved_ false and
    // the window open with the typed values.
    saved_ = true;
    close();
}
