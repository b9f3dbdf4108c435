/*
 * Builds the employee filter dialog and turns its controls into a query condition. Init chooses
 * the caller's slot and loads its values into the controls; edits then change the controls alone,
 * and GetFilterText writes them to the slot once the dialog closed with OK. The slot is remembered
 * as a key and a flag, which currentValues resolves on each use, so Init has to run before
 * GetFilterText. The four range rows share one builder and one set of handlers, and RangeKind
 * selects the lookup, pick list and input rule of each.
 */
#include "core/filter/Tfksztszures.h"

#include "platform/clock/Clock.h"

#include "core/filter/EmployeeCondition.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/picklist/TfAltszur.h"
#include "core/search/TfrmFullKeres.h"
#include "core/session/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

using platform::guarded;

namespace {

const QString payrollCaller = QStringLiteral("USZAMF");
const QString companyModeValue = QStringLiteral("CEG");

QLabel* nameLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedWidth(150);
    return label;
}

QPushButton* pickButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(24);
    return button;
}

// The pattern admits digits and the empty text, so a bound can be cleared. It limits typing only:
// setText bypasses a validator, so values filled in by code are not checked against it. The field
// is the validator's parent and deletes it.
QLineEdit* rangeField(QWidget* parent, const QString& name, bool digitsOnly)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFixedWidth(digitsOnly ? 70 : 150);
    if (digitsOnly)
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    return field;
}

} // namespace

// Creates the controls and connections without touching the database, so the window can be
// constructed before there is a connection. Bounds, names and row visibility come with Init.
Tfksztszures::Tfksztszures(const WindowContext& context, QWidget* parent, TfAltszur* pickList,
                           TfrmFullKeres* gridSearch)
    : TaskWindow(parent), context_(context), pickList_(pickList), gridSearch_(gridSearch)
{
    setObjectName(QStringLiteral("Tfksztszures"));
    setWindowTitle(QStringLiteral("Szűrés"));

    auto* layout = new QVBoxLayout(this);
    // The order is fixed: loadControls addresses the rows by index 0 to 3 and controlValues pairs
    // them with person, name, payPlace and unit in this order. Moving a row here alone would store
    // its bounds under another field.
    ranges_ = {
        makeRange(RangeKind::Person, QStringLiteral("Dolgozó"), QStringLiteral("-tól"),
                  QStringLiteral("Dolgozo")),
        makeRange(RangeKind::Name, QStringLiteral("Név"), QStringLiteral("- tól"), QStringLiteral("Nev")),
        makeRange(RangeKind::PayPlace, QStringLiteral("Kifizetési hely"), QStringLiteral("- tól"),
                  QStringLiteral("Kifh")),
        makeRange(RangeKind::Unit, QStringLiteral("Szervezeti egység"), QStringLiteral("- tól"),
                  QStringLiteral("Szerv"))};
    for (const RangeRow& range : ranges_)
        layout->addWidget(range.row);

    companyRow_ = new QWidget(this);
    companyRow_->setObjectName(QStringLiteral("pCeg"));
    companyCheck_ = new QCheckBox(QStringLiteral("Cég"), companyRow_);
    companyCheck_->setObjectName(QStringLiteral("cbCeg"));
    companyCheck_->setFixedWidth(130);
    companyName_ = new QLineEdit(companyRow_);
    companyName_->setObjectName(QStringLiteral("eCeg"));
    companyName_->setReadOnly(true);
    companyName_->setMinimumWidth(300);
    QPushButton* companyPick = pickButton(companyRow_, QStringLiteral("bCeg"));
    auto* companyLayout = new QHBoxLayout(companyRow_);
    companyLayout->setContentsMargins(0, 0, 0, 0);
    companyLayout->addWidget(companyCheck_);
    companyLayout->addWidget(companyName_);
    companyLayout->addWidget(companyPick);
    companyLayout->addStretch();
    layout->addWidget(companyRow_);

    calcRow_ = new QWidget(this);
    calcRow_->setObjectName(QStringLiteral("pSzamf"));
    calcCheck_ = new QCheckBox(QStringLiteral("Számfejtés"), calcRow_);
    calcCheck_->setObjectName(QStringLiteral("cbSzamf"));
    calcCheck_->setFixedWidth(130);
    calcState_ = new QComboBox(calcRow_);
    calcState_->setObjectName(QStringLiteral("cbSzamfAllapot"));
    // The item index is cast to CalcStateChoice and back, so the items must stay in the order of
    // that enum's values. A fifth item would also need the upper limit 3 in controlValues raised.
    calcState_->addItems({QStringLiteral("Minden"), QStringLiteral("Csak számfejtett"),
                          QStringLiteral("Még nem számfejtett"), QStringLiteral("Nem számfejtett állapotú")});
    auto* calcLayout = new QHBoxLayout(calcRow_);
    calcLayout->setContentsMargins(0, 0, 0, 0);
    calcLayout->addWidget(calcCheck_);
    calcLayout->addWidget(calcState_);
    calcLayout->addStretch();
    layout->addWidget(calcRow_);

    auto* exitRow = new QWidget(this);
    exitRow->setObjectName(QStringLiteral("pKilep"));
    exitCheck_ = new QCheckBox(QStringLiteral("Kilépés dátuma"), exitRow);
    exitCheck_->setObjectName(QStringLiteral("cbKilep"));
    exitCheck_->setFixedWidth(130);
    auto* exitLabel = new QLabel(QStringLiteral("Dátumnál nagyobb"), exitRow);
    exitLabel->setObjectName(QStringLiteral("lKilep"));
    exitDate_ = new QDateEdit(exitRow);
    exitDate_->setObjectName(QStringLiteral("dKilep"));
    exitDate_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    exitDate_->setCalendarPopup(true);
    exitDate_->setDate(platform::Clock::today());
    auto* exitLayout = new QHBoxLayout(exitRow);
    exitLayout->setContentsMargins(0, 0, 0, 0);
    exitLayout->addWidget(exitCheck_);
    exitLayout->addWidget(exitLabel);
    exitLayout->addWidget(exitDate_);
    exitLayout->addStretch();
    layout->addWidget(exitRow);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("bOK"));
    cancel_ = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel_->setObjectName(QStringLiteral("bMegsem"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(companyPick, &QPushButton::clicked, this, guarded([this] { pickCompany(); }));
    // Accepting runs a query and can throw, and an exception must not leave a Qt slot, hence the
    // guard. Cancelling only sets a flag and closes, so it is connected directly.
    connect(okButton_, &QPushButton::clicked, this, guarded([this] { accept(); }));
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
}

Tfksztszures::~Tfksztszures() = default;

// Object names are a prefix, the given name and, for the paired controls, a suffix: "Kifh" gives
// pKifh, cbKifh, eKifhTol, eKifhIg, lKifhTol, lKifhIg, bKifhTol and bKifhIg. Code that finds
// widgets by name depends on this pattern.
Tfksztszures::RangeRow Tfksztszures::makeRange(RangeKind kind, const QString& caption,
                                               const QString& fromCaption, const QString& name)
{
    RangeRow range;
    range.kind = kind;
    range.row = new QWidget(this);
    range.row->setObjectName(QStringLiteral("p") + name);
    range.check = new QCheckBox(caption, range.row);
    range.check->setObjectName(QStringLiteral("cb") + name);
    range.check->setFixedWidth(130);
    const bool digitsOnly = kind != RangeKind::Name;
    range.from = rangeField(range.row, QStringLiteral("e") + name + QStringLiteral("Tol"), digitsOnly);
    range.to = rangeField(range.row, QStringLiteral("e") + name + QStringLiteral("Ig"), digitsOnly);
    range.fromName = nameLabel(range.row, QStringLiteral("l") + name + QStringLiteral("Tol"));
    range.toName = nameLabel(range.row, QStringLiteral("l") + name + QStringLiteral("Ig"));
    QPushButton* fromPick = pickButton(range.row, QStringLiteral("b") + name + QStringLiteral("Tol"));
    QPushButton* toPick = pickButton(range.row, QStringLiteral("b") + name + QStringLiteral("Ig"));

    auto* layout = new QHBoxLayout(range.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(range.check);
    layout->addWidget(new QLabel(fromCaption, range.row));
    layout->addWidget(range.from);
    layout->addWidget(fromPick);
    layout->addWidget(range.fromName);
    layout->addWidget(new QLabel(QStringLiteral("- ig"), range.row));
    layout->addWidget(range.to);
    layout->addWidget(toPick);
    layout->addWidget(range.toName);
    layout->addStretch();

    // The handlers outlive this function while the local row is returned by value, so they capture
    // the widget pointers and not a reference to the row. The widgets are children of this window
    // and stay valid as long as it does.
    QLineEdit* from = range.from;
    QLineEdit* to = range.to;
    QCheckBox* check = range.check;
    QLabel* fromName = range.fromName;
    QLabel* toName = range.toName;
    // Runs for text set by code as well as for typing, which is how a value from pick checks the
    // row and refreshes the name. Each changed character costs a lookup: typing 123 into an empty
    // field looks up 1, 12 and 123. Emptying the field clears the name but leaves the row checked.
    connect(from, &QLineEdit::textChanged, this, guarded([this, kind, check, from, fromName] {
                check->setChecked(true);
                fromName->setText(nameFor(kind, from->text()));
            }));
    connect(to, &QLineEdit::textChanged, this, guarded([this, kind, check, to, toName] {
                check->setChecked(true);
                toName->setText(nameFor(kind, to->text()));
            }));
    connect(fromPick, &QPushButton::clicked, this, guarded([this, kind, from] { pick(kind, from); }));
    connect(toPick, &QPushButton::clicked, this, guarded([this, kind, to] { pick(kind, to); }));
    return range;
}

// Asks the context on each call instead of keeping a reference, so a changed data module is picked
// up. Without one it throws with the given message, and every caller has to expect that.
platform::Connection& Tfksztszures::db() const
{
    return context_.requireDataModule(QStringLiteral("A szűrés nem futtatható: nincs adatkapcsolat."))
        .adoPeldany;
}

// Returns a reference into the slot, so assigning to the result changes the saved filter itself.
// With no current slot the values go to unsaved_, which keeps an unknown caller from overwriting
// another caller's filter.
EmployeeFilterValues& Tfksztszures::currentValues()
{
    if (hasCurrent_) {
        if (EmployeeFilterValues* values = slots_.find(currentKey_))
            return *values;
    }
    return unsaved_;
}

// Visibility is settled before fitHeight measures the window, and the slots are reset before one
// is chosen because a reset drops the current choice. Without a data module company mode is simply
// off here, but loadControls then throws, before the window counts as open.
void Tfksztszures::Init(const QString& callerKey)
{
    companyMode_ = context_.dataModule && context_.dataModule->GetSetting(companyModeKey) == companyModeValue;
    companyRow_->setVisible(companyMode_);
    calcRow_->setVisible(callerKey == payrollCaller);
    fitHeight();

    // Cleared for each showing, so closing the window without OK leaves it false and GetFilterText
    // returns the saved values.
    ok_ = false;
    ResetSavedFilters();
    // An unknown key is reported but does not stop the dialog. The fallback values are renewed so
    // that nothing remains from an earlier unknown caller.
    if (!FindCallerSlot(callerKey)) {
        context_.dialogs().information(QStringLiteral("Hibás paraméter ! (") + callerKey + QLatin1Char(')'));
        unsaved_ = EmployeeFilterValues();
    }
    loadControls(currentValues());
    // Counted as open only once everything is loaded: a failed set-up leaves no open window behind.
    beginSetUp();
}

// Hidden rows take no room in the layout, so the cached size hint has to be dropped and computed
// again after visibility changed. With the company and calculation rows both hidden, five of the
// seven rows count. The size is then fixed, and the user cannot resize the window.
void Tfksztszures::fitHeight()
{
    layout()->invalidate();
    layout()->activate();
    setFixedSize(layout()->sizeHint());
}

// When a reset took place, the remembered choice is dropped too, and currentValues falls back to
// unsaved_ until FindCallerSlot runs again.
void Tfksztszures::ResetSavedFilters()
{
    if (slots_.resetIfPending(platform::Clock::today()))
        hasCurrent_ = false;
}

// A failed search also forgets the previous caller, so later saves cannot land in that caller's
// slot.
bool Tfksztszures::FindCallerSlot(const QString& callerKey)
{
    hasCurrent_ = slots_.find(callerKey) != nullptr;
    currentKey_ = hasCurrent_ ? callerKey : QString();
    return hasCurrent_;
}

// Changes the slot, not the controls. While ok_ is still true, the next GetFilterText saves the
// controls over the current slot again, checks included, so call this after the condition has been
// taken.
void Tfksztszures::ClearCallerChecks(const QString& callerKey)
{
    slots_.clearChecks(callerKey);
}

void Tfksztszures::loadControls(const EmployeeFilterValues& values)
{
    fillRange(ranges_[0], values.person);
    fillRange(ranges_[1], values.name);
    fillRange(ranges_[2], values.payPlace);
    fillRange(ranges_[3], values.unit);
    companyCheck_->setChecked(values.companyChecked);
    companyName_->setText(values.companyName);
    calcCheck_->setChecked(values.calcStateChecked);
    calcState_->setCurrentIndex(static_cast<int>(values.calcState));
    exitCheck_->setChecked(values.exitDateChecked);
    // A slot without a valid date shows today, since the date field needs a real date.
    exitDate_->setDate(values.exitDate.isValid() ? values.exitDate : platform::Clock::today());
    // Filling the fields checked the ranges; they start unchecked.
    for (RangeRow& range : ranges_)
        range.check->setChecked(false);
}

// Each empty bound is replaced by the lowest or highest value in the data, independently of the
// other: a saved person range of "" to "500" shows the lowest number and 500. The row therefore
// opens with usable limits, and a stored bound is never overwritten.
void Tfksztszures::fillRange(RangeRow& range, const FilterRange& saved)
{
    EmployeeFilterData lookups(db());
    QString from = saved.from;
    QString to = saved.to;
    switch (range.kind) {
    case RangeKind::Person:
        if (from.isEmpty())
            from = lookups.lowestPersonNumber();
        if (to.isEmpty())
            to = lookups.highestPersonNumber();
        break;
    case RangeKind::Name:
        if (from.isEmpty())
            from = lookups.firstName();
        if (to.isEmpty())
            to = lookups.lastName();
        break;
    case RangeKind::PayPlace:
    case RangeKind::Unit: {
        // These type letters must match the ones nameFor uses, or the bounds would come from one
        // code list and their names from another.
        const QString type = range.kind == RangeKind::PayPlace ? QStringLiteral("K") : QStringLiteral("S");
        if (from.isEmpty())
            from = lookups.lowestCode(type);
        if (to.isEmpty())
            to = lookups.highestCode(type);
        break;
    }
    }
    {
        // Filling a field is no typing: its change handler would look the name up a second time.
        const QSignalBlocker blockFrom(range.from);
        const QSignalBlocker blockTo(range.to);
        // With its signals blocked, a field neither checks its row nor refreshes its name, so both
        // are done explicitly below. The blockers end with this block, after which typing is
        // handled again.
        range.from->setText(from);
        range.to->setText(to);
    }
    // The names are looked up even when the text did not change (the data may have), once each.
    range.fromName->setText(nameFor(range.kind, from));
    range.toName->setText(nameFor(range.kind, to));
    range.check->setChecked(saved.checked);
}

// Empty text returns before the counter and the query, so clearing a field costs nothing.
QString Tfksztszures::nameFor(RangeKind kind, const QString& text) const
{
    if (text.isEmpty())
        return {};
    // Counted before the connection is requested, so a lookup that fails is included. The counter
    // is mutable because this method is const.
    ++nameLookups_;
    EmployeeFilterData lookups(db());
    switch (kind) {
    case RangeKind::Person:
        return lookups.personName(text);
    // The name row works in reverse: its field holds the name, and the label beside it shows the
    // personnel number.
    case RangeKind::Name:
        return lookups.personNumberByName(text);
    case RangeKind::PayPlace:
        return lookups.codeName(QStringLiteral("K"), text);
    case RangeKind::Unit:
        return lookups.codeName(QStringLiteral("S"), text);
    }
    return {};
}

// The key tells the shared pick list what to offer. A new RangeKind needs a case here as well as
// in nameFor and fillRange; otherwise an empty key is passed on.
QString Tfksztszures::pickListKind(RangeKind kind) const
{
    switch (kind) {
    case RangeKind::Person:
        return QStringLiteral("SZEMELY");
    case RangeKind::Name:
        return QStringLiteral("DOLGOZONEV");
    case RangeKind::PayPlace:
        return QStringLiteral("KIFH");
    case RangeKind::Unit:
        return QStringLiteral("SZERV");
    }
    return {};
}

// The window is held through a QPointer and is not owned. Passing null makes the next use search
// the start-up list again.
void Tfksztszures::setPickList(TfAltszur* pickList)
{
    pickList_ = pickList;
}

void Tfksztszures::setGridSearch(TfrmFullKeres* gridSearch)
{
    gridSearch_ = gridSearch;
}

// Only looks and stores nothing, so asking which list is in use neither creates a window nor fixes
// the choice.
TfAltszur* Tfksztszures::sharedPickList() const
{
    return pickList_ ? pickList_.data() : context_.find<TfAltszur>(QStringLiteral("TfAltszur"));
}

TfrmFullKeres* Tfksztszures::sharedGridSearch() const
{
    return gridSearch_ ? gridSearch_.data() : context_.find<TfrmFullKeres>(QStringLiteral("TfrmFullKeres"));
}

// Tries the given list, then the shared one, then makes its own with this dialog as parent, and
// remembers the result. If the remembered window is destroyed, the QPointer turns null and the
// search starts over instead of using a dead pointer.
TfAltszur& Tfksztszures::pickList()
{
    if (!pickList_)
        pickList_ = sharedPickList();
    if (!pickList_)
        pickList_ = new TfAltszur(context_, this);
    return *pickList_;
}

// Resolved and remembered in the same order as the pick list, with its own window as the last
// resort.
TfrmFullKeres& Tfksztszures::gridSearch()
{
    if (!gridSearch_)
        gridSearch_ = sharedGridSearch();
    if (!gridSearch_)
        gridSearch_ = new TfrmFullKeres(context_, this);
    return *gridSearch_;
}

// The list must be initialised for the kind before it is shown. The chosen text goes in through
// setText, so the change handler checks the row and looks up the name; a choice equal to the
// present text emits no change and leaves both as they were.
void Tfksztszures::pick(RangeKind kind, QLineEdit* field)
{
    TfAltszur& list = pickList();
    list.Init(pickListKind(kind));
    list.showModal();
    field->setText(list.GetChoice(field->text()));
}

// The company field is read-only, so this is the user's only way to change it. Unlike a range row,
// the company check box is not set by a choice.
void Tfksztszures::pickCompany()
{
    TfrmFullKeres& search = gridSearch();
    search.Init(EmployeeFilterData::companiesWithStudents(), QStringLiteral("Név$Székhely"), QString(), 1);
    search.exec();
    companyName_->setText(search.GetChoice());
}

EmployeeFilterValues Tfksztszures::controlValues() const
{
    EmployeeFilterValues values;
    // Pointers in the order of ranges_, so element i receives row i; for example, i = 2 copies the
    // paying place row into payPlace.
    std::array<FilterRange*, 4> targets{&values.person, &values.name, &values.payPlace, &values.unit};
    for (std::size_t i = 0; i < ranges_.size(); ++i)
        *targets[i] =
            FilterRange{ranges_[i].check->isChecked(), ranges_[i].from->text(), ranges_[i].to->text()};
    values.companyChecked = companyCheck_->isChecked();
    values.companyName = companyName_->text();
    values.calcStateChecked = calcCheck_->isChecked();
    // A combo box without a selection reports -1, which becomes 0, the first item; the limits keep
    // the cast within the four choices.
    values.calcState = static_cast<CalcStateChoice>(qBound(0, calcState_->currentIndex(), 3));
    values.exitDateChecked = exitCheck_->isChecked();
    values.exitDate = exitDate_->date();
    return values;
}

// Uses the company mode found by the last Init, so the same values can give another condition for
// a dialog set up under another setting.
query::Condition Tfksztszures::BuildFilterText(const EmployeeFilterValues& values)
{
    return BuildEmployeeCondition(values, companyMode_, db());
}

// Tests what the controls hold now, not the saved slot. With no match the dialog stays open for
// correction and ok_ remains false. On a match only the flag is set; the slot is written later by
// GetFilterText.
void Tfksztszures::accept()
{
    if (!EmployeeFilterData(db()).anyPerson(BuildFilterText(controlValues()))) {
        context_.dialogs().information(noMatchMessage);
        return;
    }
    ok_ = true;
    close();
}

void Tfksztszures::cancel()
{
    ok_ = false;
    close();
}

// The reference makes the assignment a save into the slot. Without OK the slot is left alone and
// its earlier values give the condition. Repeated calls after OK save the same controls again, so
// the result stays the same until the controls or the data change.
query::Condition Tfksztszures::GetFilterText()
{
    EmployeeFilterValues& values = currentValues();
    if (ok_)
        values = controlValues();
    return BuildFilterText(values);
}
