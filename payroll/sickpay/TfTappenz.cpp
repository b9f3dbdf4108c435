/*
 * Runs the sick-pay window: pick a person, enter an incapacity, have its periods proposed and
 * stored, then check and store the benefit figures. Dates pass into entry_ through readDates and
 * return through showEntry; readFigures and showFigures do the same for base_. One state letter
 * decides which controls are usable: proceed leads to '7', periodOk to '5', and cancelling or
 * finishing to 'Q'. entryPerson_ and storedId_ tie the data page to what periodOk stored, whatever
 * row is current later. Init must run first because it creates persons_ and caseActions_.
 */
#include "payroll/sickpay/TfTappenz.h"

#include "core/filter/Tfksztszures.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/WidgetRoutines.h"
#include "payroll/sickcases/SickPayCaseActions.h"
#include "payroll/sickcases/SickPayCaseMenu.h"
#include "payroll/sickpay/NumberField.h"
#include "payroll/sickpay/ScreenMask.h"
#include "payroll/sickpay/TfTb_2.h"
#include "payroll/workbench/GridTitles.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldColours.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using payroll::sickpay::BaseDetermination;
using payroll::sickpay::BaseFigures;
using payroll::sickpay::ChildAge;
using payroll::sickpay::IncapacityEntry;
using payroll::sickpay::NumberField;
using payroll::sickpay::SickPayCases;
using platform::DateField;
namespace Mask = payroll::sickpay::ScreenMask;

namespace {

const QString noDataModule = QStringLiteral("A keresőképtelenséghez nincs adatkapcsolat.");
const QColor openCaseColour(255, 196, 196);

void setCell(QTableWidget* g, int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

TfTappenz::TfTappenz(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTappenz"));
    setWindowTitle(FunctionTitle(12));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPersonArea());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildPeriodPage(), QStringLiteral("   Keresőképteleség időszaka   "));
    PageControl1->addTab(buildDataPage(), QStringLiteral("   Adatmegállapítás   "));
    layout->addWidget(PageControl1, 1);
    // Connected after both pages are added, so that adding the first tab, which makes it current,
    // doesn't run the handler.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Whenever the period page shows, the case list moves to its last row.
        if (index == 0 && DBGrid12->rowCount() > 0)
            DBGrid12->selectRow(DBGrid12->rowCount() - 1);
    });
}

TfTappenz::~TfTappenz() = default;

void TfTappenz::Init()
{
    beginSetUp();
    setWindowTitle(FunctionCaption(12));
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabEnabled(1, false);
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    // store, pending and transfer work in this year and month, read once per Init; a setting that
    // is no number gives 0.
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    setState(QLatin1Char('Q'));
    // Init can run again for the same window, so persons_ is made once and keeps its filter and
    // ordering.
    if (!persons_)
        persons_ = std::make_unique<payroll::sickpay::SickPayPersons>(dm.adoPeldany);
    // Made once together with the menu, so that a second Init doesn't fill the menu again. The id
    // callback holds dm by reference, so the data module must outlive caseActions_.
    if (!caseActions_) {
        caseActions_ = std::make_unique<sickcases::SickPayCaseActions>(
            dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText(), context_.dialogs());
        sickcases::fillCaseMenu(*caseMenu_, *caseActions_,
                                {[this] { return currentCaseId(); }, [this] { reloadCases(); }});
    }
    // The kind list is filled once and kept for the program's life.
    if (cbIdojogcim1->count() == 0) {
        kinds_ = SickPayCases(dm.adoPeldany).kinds();
        QSignalBlocker block(cbIdojogcim1);
        cbIdojogcim1->addItem(QStringLiteral("Válasszon"));
        for (const auto& kind : kinds_)
            cbIdojogcim1->addItem(kind.entry());
    }
    {
        QSignalBlocker block(cbIdojogcim1);
        cbIdojogcim1->setCurrentIndex(0);
    }
    entry_.kind = 0;
    pGyerek->hide();
    lGyerekKor1->hide();
    lGyerekKor2->hide();
    reopenPersons();
}

void TfTappenz::ApplyState()
{
    auto on = [this](int position) { return Mask::on(state_, position); };
    // Position 2 is on only in the default mask, so the person list is locked while an entry is
    // under way.
    DBGrid11->setEnabled(on(Mask::PersonList));
    deKKtol1->setEnabled(on(Mask::IncapacityDates));
    deKKig1->setEnabled(on(Mask::IncapacityDates + 1));
    btnMehet1->setEnabled(on(Mask::Proceed));
    deBsztol1->setEnabled(on(Mask::SickLeaveDates));
    deBszIg1->setEnabled(on(Mask::SickLeaveDates + 1));
    deTapTol1->setEnabled(on(Mask::BenefitFirstDayAndClosing));
    pLezar1->setEnabled(on(Mask::BenefitFirstDayAndClosing));
    deTapIg1->setEnabled(on(Mask::BenefitLastDay));
    cbIdojogcim1->setEnabled(on(Mask::KindList));
    pKeresokepes->setVisible(on(Mask::CapableFrom) && entry_.closing);
    pRendbenIdoszak1->setVisible(on(Mask::PeriodPanelShown));
    pRendbenIdoszak1->setEnabled(on(Mask::PeriodPanelEnabled));
    btnOk11->setEnabled(on(Mask::PeriodOk));
    btnNem11->setEnabled(on(Mask::PeriodCancel));
    pRendbenIrany1->setVisible(on(Mask::DataPanelShown));
    pRendbenIrany1->setEnabled(on(Mask::DataPanelEnabled));
    btnAdatNem1->setEnabled(on(Mask::DataCancel));
    // The pages change only while idle.
    PageControl1->tabBar()->setEnabled(state_ == QLatin1Char('Q'));
    lGyerekKor1->hide();
    lGyerekKor2->hide();
}

void TfTappenz::setState(QChar state)
{
    state_ = state;
    ApplyState();
}

int TfTappenz::currentPerson() const
{
    // personIds_ runs parallel to the grid's rows, so both must be refilled together; 0 stands for
    // no person.
    const int row = DBGrid11->currentRow();
    return row >= 0 && row < personIds_.size() ? personIds_.at(row) : 0;
}

int TfTappenz::currentCaseId() const
{
    const int row = DBGrid12->currentRow();
    return row >= 0 && row < caseIds_.size() ? caseIds_.at(row) : 0;
}

void TfTappenz::reopenPersons()
{
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    platform::Query q(dm.adoPeldany);
    persons_->open(q);
    // The person is looked up before personIds_ is cleared, since currentPerson needs the old ids.
    const int keep = currentPerson();
    personIds_.clear();
    {
        // Signals stay off during the refill, when rows and ids don't match yet; personChanged is
        // called once at the end instead.
        QSignalBlocker block(DBGrid11);
        DBGrid11->setRowCount(q.recordCount());
        int row = 0;
        for (q.first(); !q.eof(); q.next(), ++row) {
            personIds_ << q[QStringLiteral("szem_id")].asInt();
            setCell(DBGrid11, row, 0, q[QStringLiteral("szemely")].asString(), Qt::AlignRight);
            setCell(DBGrid11, row, 1, q[QStringLiteral("nev")].asString());
            for (int c = 0; c < 2; ++c)
                DBGrid11->item(row, c)->setData(Qt::UserRole, row);
        }
        // A person no longer in the list gives index -1, which becomes row 0.
        const int at = std::max(0, static_cast<int>(personIds_.indexOf(keep)));
        if (!personIds_.isEmpty())
            DBGrid11->setCurrentCell(at, 0);
    }
    lRendezes->setText(persons_->sortLabel());
    personChanged();
}

void TfTappenz::personChanged()
{
    // The labels are cleared first, so that an empty list or a person not found leaves no earlier
    // name standing.
    const int person = currentPerson();
    lSzemely->clear();
    lNev->clear();
    lBelep->clear();
    lKilep->clear();
    if (person != 0) {
        TDataModule1& dm = context_.requireDataModule(noDataModule);
        platform::Query q(
            dm.adoPeldany,
            QStringLiteral("SELECT szemely, nev, enev, belep, kilep FROM zrk_kszt WHERE szem_id = :p"));
        q.bind(QStringLiteral("p"), person).open();
        if (!q.isEmpty()) {
            lSzemely->setText(q.field(0).asString());
            const QString prefix = q.field(2).asString().trimmed();
            lNev->setText(prefix.isEmpty() ? q.field(1).asString()
                                           : prefix + QLatin1Char(' ') + q.field(1).asString());
            lBelep->setText(dateText(q.field(3).asDate()));
            lKilep->setText(dateText(q.field(4).asDate()));
        }
    }
    reloadCases();
    if (pGyerek->isVisible())
        openChildren();
}

void TfTappenz::reloadCases()
{
    const int person = currentPerson();
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    const SickPayCases cases(dm.adoPeldany);
    const QList<payroll::sickpay::CaseRow> rows =
        person != 0 ? cases.cases(person) : QList<payroll::sickpay::CaseRow>{};
    caseIds_.clear();
    DBGrid12->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& c = rows.at(r);
        caseIds_ << c.id;
        setCell(DBGrid12, r, 0, c.kindName);
        setCell(DBGrid12, r, 1, dateText(c.first));
        setCell(DBGrid12, r, 2, dateText(c.last));
        setCell(DBGrid12, r, 3, QString::number(c.days), Qt::AlignRight);
        setCell(DBGrid12, r, 4, c.flags);
        setCell(DBGrid12, r, 5, c.amount, Qt::AlignRight);
        if (!c.closed) {
            // setCell has filled columns 0 to 5; item() gives null for an empty cell, so a further
            // column needs its cell before this loop.
            for (int col = 0; col < DBGrid12->columnCount(); ++col)
                DBGrid12->item(r, col)->setBackground(openCaseColour);
        }
    }
    if (!rows.isEmpty())
        DBGrid12->selectRow(static_cast<int>(rows.size()) - 1);
    lBszNapok->setText(person != 0 ? cases.sickLeaveLine(person, year_) : QString());
}

void TfTappenz::showEntry()
{
    // Writes entry_ over whatever is typed in the date fields, so callers that must keep typed
    // dates run readDates first. The capable day and the number of days are worked out from entry_
    // and aren't read back.
    deKKtol1->setDate(entry_.from);
    deKKig1->setDate(entry_.to);
    deBsztol1->setDate(entry_.leaveFrom);
    deBszIg1->setDate(entry_.leaveTo);
    deTapTol1->setDate(entry_.benefitFrom);
    deTapIg1->setDate(entry_.benefitTo);
    deKeresokepes1->setDate(entry_.capableFrom());
    eNapok_szama1->setText(QString::number(entry_.benefitDays()));
}

bool TfTappenz::acceptDate(DateField* field)
{
    // An empty field passes here and reaches entry_ as an invalid date; text that is no date gets
    // a message, a mark and the focus.
    if (field->entry().state() != platform::DateEntry::State::NotADate) {
        clearInvalid(field);
        return true;
    }
    const QString message = DateField::notADateMessage(field->caption(), field->text());
    context_.dialogs().error(message);
    markInvalid(field, message);
    fieldColours().setMarkClearedOnLeave(field);
    SafeFocus(field);
    return false;
}

bool TfTappenz::readDates()
{
    // The six fields are all checked before one is copied, so a refused date leaves entry_
    // unchanged and no half-read entry goes further. The first wrong field ends the check, so the
    // clerk gets one message at a time.
    for (DateField* field : {deKKtol1, deKKig1, deBsztol1, deBszIg1, deTapTol1, deTapIg1}) {
        if (!acceptDate(field))
            return false;
    }
    entry_.from = deKKtol1->date();
    entry_.to = deKKig1->date();
    entry_.leaveFrom = deBsztol1->date();
    entry_.leaveTo = deBszIg1->date();
    entry_.benefitFrom = deTapTol1->date();
    entry_.benefitTo = deTapIg1->date();
    return true;
}

void TfTappenz::kindClicked()
{
    setState(QLatin1Char('8'));
}

void TfTappenz::kindChanged(int index)
{
    // Index 0 is "Válasszon", so the kinds are shifted by one: index 3 stands for kinds_.at(2). An
    // index outside the list gives kind 0 and keeps the focus on the list.
    entry_.kind = index >= 1 && index <= kinds_.size() ? kinds_.at(index - 1).code : 0;
    SafeFocus(entry_.kind == 0 ? static_cast<QWidget*>(cbIdojogcim1) : deKKtol1);
}

void TfTappenz::newIncapacity()
{
    entry_.startNew();
    showEntry();
    eKiesoo1->setValue(0);
    pKeresokepes->hide();
    setState(QLatin1Char('1'));
    SafeFocus(deKKtol1);
}

void TfTappenz::continuingIncapacity()
{
    const int person = currentPerson();
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    const SickPayCases cases(dm.adoPeldany);
    // Typed dates have to reach entry_ before startContinuing, because showEntry would otherwise
    // replace them with older ones in the case where the mode alone changes.
    if (!readDates())
        return;
    // There is nothing stored to go on from: state '6' has the kind list on but the dates and
    // "Tovább" off.
    if (person == 0 || cases.earlierCaseCount(person) == 0) {
        entry_.startContinuing(nullptr);
        showEntry();
        setState(QLatin1Char('6'));
        return;
    }
    const std::optional<payroll::sickpay::LatestPart> latest = cases.latest(person);
    entry_.startContinuing(latest ? &*latest : nullptr);
    {
        // The row's kind is chosen as if picked; the focus goes to the last day below.
        QSignalBlocker block(cbIdojogcim1);
        // A kind missing from kinds_ leaves index 0, so the list shows "Válasszon".
        int index = 0;
        for (int i = 0; i < kinds_.size(); ++i) {
            if (kinds_.at(i).code == entry_.kind)
                index = i + 1;
        }
        cbIdojogcim1->setCurrentIndex(index);
    }
    showEntry();
    setState(QLatin1Char('2'));
    SafeFocus(deKKig1);
}

void TfTappenz::proceed()
{
    if (!readDates())
        return;
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    switch (entry_.proceed(dm.adoPeldany, currentPerson(), year_, month_)) {
    case IncapacityEntry::Proceed::NoKind:
        SafeFocus(cbIdojogcim1);
        return;
    case IncapacityEntry::Proceed::BadInterval:
        // Nothing is proposed from a wrong interval and nothing can be stored until "Tovább" succeeds.
        context_.dialogs().information(QStringLiteral("Rossz intervallum!"));
        showEntry();
        setState(entry_.mode == QLatin1Char('2') ? QLatin1Char('2') : QLatin1Char('1'));
        return;
    case IncapacityEntry::Proceed::Decide: {
        std::unique_ptr<TfTb_2> own;
        TfTb_2* dialog = context_.findOrMake(own, this);
        // Any answer but BenefitOnly keeps the split that proceed has already put into entry_.
        const bool onlyBenefit = dialog->ask(this) == TfTb_2::Choice::BenefitOnly;
        if (onlyBenefit)
            entry_.onlyBenefit();
        break;
    }
    case IncapacityEntry::Proceed::Proposed:
        break;
    }
    showEntry();
    setState(QLatin1Char('7'));
    lGyerekKor1->clear();
    // These two kinds need a child. openChildren follows setState because ApplyState hides the age
    // line it shows.
    if (entry_.kind == 45 || entry_.kind == 46)
        openChildren();
}

void TfTappenz::toggleClosing()
{
    // The last day may just have been typed, so it is read before the capable day is derived:
    // 2024.03.10 gives 2024.03.11 while closing.
    if (!readDates())
        return;
    entry_.closing = !entry_.closing;
    deKeresokepes1->setDate(entry_.capableFrom());
    pKeresokepes->setVisible(entry_.closing);
}

void TfTappenz::periodOk()
{
    if (!readDates())
        return;
    // The proposed periods may have been edited since proceed, so they are tested again before
    // storing.
    if (!entry_.storable()) {
        context_.dialogs().information(QStringLiteral("Rossz intervallum!"));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    // storedId_ is cleared first so that a failed store leaves no id of an earlier entry. The
    // person is fixed here because the data page must go on with this one even if the list is
    // reopened.
    storedId_ = 0;
    entryPerson_ = currentPerson();
    try {
        storedId_ = entry_.store(dm.adoPeldany, entryPerson_, year_, month_);
    } catch (const platform::DbError& error) {
        // A sick-leave period stored by the first call stays stored.
        reloadCases();
        context_.dialogs().error(error.message());
        return;
    }
    reloadCases();
    Edit51->setText(kindName(entry_.kind));
    deKKtol21->setDate(entry_.benefitFrom);
    deKKIg21->setDate(entry_.benefitTo);
    setState(QLatin1Char('5'));
    // base_ starts afresh, so no figures of the previous entry carry over; with sick leave alone
    // there is no benefit to determine and they stay at their defaults.
    base_ = BaseFigures();
    base_.days = entry_.benefitDays();
    if (entry_.hasBenefit())
        determineBase();
    showFigures();
    // State '5' has locked the tab bar, so the data page is opened and left from code, not by a
    // click on a tab.
    PageControl1->setTabEnabled(1, true);
    PageControl1->setCurrentIndex(1);
}

void TfTappenz::periodCancel()
{
    setState(QLatin1Char('Q'));
    PageControl1->setCurrentIndex(0);
}

BaseDetermination TfTappenz::determination()
{
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    return BaseDetermination(dm.adoPeldany, UserIdText(), [&dm] { return dm.NextId(); });
}

void TfTappenz::determineBase()
{
    try {
        base_ = determination().determine(entryPerson_, entry_.benefitFrom, storedId_, entry_.benefitDays());
    } catch (const platform::DbError& error) {
        // The data page still opens, so that the entry can be stored by hand or discarded.
        base_ = BaseFigures();
        // The day count and the row id are put back so that the page still shows the days and
        // Button2Click still has a row to print.
        base_.days = entry_.benefitDays();
        base_.determinedId = storedId_;
        context_.dialogs().error(error.message());
    }
}

void TfTappenz::showFigures()
{
    const BaseFigures& f = base_;
    deKkElsonap1->setDate(f.incapacityFirstDay);
    deIrTol1->setDate(f.referenceFrom);
    deIrIg1->setDate(f.referenceTo);
    const QString calendarDays = QString::number(f.referenceDays());
    eOsztonap1->setText(calendarDays);
    lIrnap1->setText(calendarDays);
    deSzamTol1->setDate(f.calculationFrom);
    deSzamIg1->setDate(f.calculationTo);
    eKiesoo1->setValue(static_cast<double>(f.lostDays));
    eOszto1->setValue(f.divisorDays);
    eRjov1->setValue(static_cast<double>(f.regularIncome));
    // NumberField keeps the unrounded value behind the shown text, so reading untouched fields
    // back doesn't round the averages and amounts.
    eRAtlag1->setValue(f.dailyAverage);
    eNapiAlap1->setValue(f.dailyBase);
    eSzazalek1->setValue(f.rate);
    eNapiErtek1->setValue(f.amountPerDay);
    eNapok_21->setText(QString::number(f.days));
    eEllatasOsszeg1->setValue(f.total);
}

// Reads the fields in a chain of &&: the first wrong one shows its message and ends the reading,
// which can leave f half filled. Callers therefore pass a copy of base_ and take it over after
// true is returned.
bool TfTappenz::readFigures(BaseFigures& f)
{
    const auto refuse = [this](const QString& message) {
        context_.dialogs().error(message);
        return false;
    };
    const auto whole = [&](QLineEdit* field, qint64& into) {
        const std::optional<qint64> n = platform::WholeNumberFromText(field->text());
        if (!n)
            return refuse(platform::NotWholeNumberMessage(field->text()));
        into = *n;
        return true;
    };
    const auto wholeField = [&](NumberField* field, qint64& into) {
        const std::optional<qint64> n = field->wholeValue();
        if (!n)
            return refuse(platform::NotWholeNumberMessage(field->text()));
        into = *n;
        return true;
    };
    const auto number = [&](NumberField* field, double& into) {
        const std::optional<double> n = field->value();
        if (!n)
            return refuse(platform::NotNumberMessage(field->text()));
        into = *n;
        return true;
    };
    const auto date = [&](DateField* field, QDate& into) {
        if (!acceptDate(field))
            return false;
        into = field->date();
        return true;
    };
    // Every field is read before anything is stored or computed.
    return whole(eNapok_21, f.days) && wholeField(eRjov1, f.regularIncome) &&
           wholeField(eKiesoo1, f.lostDays) && number(eOszto1, f.divisorDays) &&
           number(eRAtlag1, f.dailyAverage) && number(eNapiAlap1, f.dailyBase) &&
           number(eSzazalek1, f.rate) && number(eNapiErtek1, f.amountPerDay) &&
           number(eEllatasOsszeg1, f.total) && date(deKkElsonap1, f.incapacityFirstDay) &&
           date(deIrTol1, f.referenceFrom) && date(deIrIg1, f.referenceTo) &&
           date(deSzamTol1, f.calculationFrom) && date(deSzamIg1, f.calculationTo);
}

void TfTappenz::referenceDatesChanged()
{
    // The calendar days follow the reference period while both its days are real and in order.
    const QDate from = deIrTol1->date();
    const QDate to = deIrIg1->date();
    if (!from.isValid() || !to.isValid() || from > to)
        return;
    // Both ends count: 2024.01.01 and 2024.01.31 are 30 days apart and give 31. With an incomplete
    // or reversed period the former count stays.
    const QString days = QString::number(from.daysTo(to) + 1);
    eOsztonap1->setText(days);
    lIrnap1->setText(days);
}

void TfTappenz::Recalculate()
{
    // Works on a copy, so base_ keeps the last good figures when a field is wrong, the divisor is
    // zero or the database fails.
    BaseFigures f = base_;
    if (!readFigures(f))
        return;
    try {
        if (!determination().recalculate(f)) {
            context_.dialogs().error(BaseDetermination::zeroDivisor);
            return;
        }
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
        return;
    }
    base_ = f;
    showFigures();
}

void TfTappenz::btnAdatOkClick()
{
    BaseFigures f = base_;
    if (!readFigures(f))
        return;
    base_ = f;
    // From here on the page is left whatever the outcome; a refused field above keeps it open with
    // the typed figures.
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabEnabled(1, false);
    const int person = entryPerson_;
    BaseDetermination d = determination();
    try {
        d.store(f, entry_.childId);
        // transfer and decline get this same list, so the rows handled are those whose number the
        // clerk was asked about.
        const QList<payroll::sickpay::PendingCaseRow> rows = d.pending(person, year_, month_);
        const bool take =
            context_.dialogs().question(QStringLiteral("Az időadatok frissüljenek? ") +
                                        QString::number(rows.size()) + QStringLiteral(" rekord"));
        QStringList failures;
        if (take) {
            failures = d.transfer(person, year_, month_, rows);
        } else {
            context_.dialogs().information(BaseDetermination::notTransferred);
            failures = d.decline(person, rows);
        }
        for (const QString& failure : failures)
            context_.dialogs().error(failure);
        if (take && !rows.isEmpty()) {
            // The list shows the persons from the search box's name on, and stays on the entry's person.
            persons_->fromName(eKeres->text());
            payroll::MarkSortedTitle(DBGrid11, 1, false);
            reopenPersons();
        }
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
    // The case list is read again and the window goes idle after an error as well, as both lines
    // stand behind the catch.
    reloadCases();
    setState(QLatin1Char('Q'));
}

void TfTappenz::btnAdatNemClick()
{
    try {
        // discard takes storedId_, so the id is cleared after the call; it is cleared after an
        // error too, and the window goes idle either way.
        determination().discard(entryPerson_, storedId_, entry_.kind, entry_.benefitFrom, entry_.benefitTo);
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
    storedId_ = 0;
    reloadCases();
    setState(QLatin1Char('Q'));
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabEnabled(1, false);
}

void TfTappenz::Button2Click()
{
    if (base_.determinedId != 0)
        caseActions_->PrintSettlementSheet(base_.determinedId);
}

void TfTappenz::openChildren()
{
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    children_ = SickPayCases(dm.adoPeldany).children(currentPerson());
    {
        // children_ is replaced before the rows, with signals off, because childChanged indexes
        // children_ by row.
        QSignalBlocker block(dbgGyerekkivalaszt);
        dbgGyerekkivalaszt->setRowCount(static_cast<int>(children_.size()));
        for (int r = 0; r < children_.size(); ++r) {
            const auto& c = children_.at(r);
            setCell(dbgGyerekkivalaszt, r, 0, c.name);
            setCell(dbgGyerekkivalaszt, r, 1, dateText(c.birth));
            setCell(dbgGyerekkivalaszt, r, 2, c.taxId);
            setCell(dbgGyerekkivalaszt, r, 3, c.taj);
            setCell(dbgGyerekkivalaszt, r, 4, c.birthPlace);
        }
    }
    pGyerek->show();
    pGyerek->setEnabled(true);
    lGyerekKor1->setText(QStringLiteral("Nincs kiválasztott gyerek"));
    lGyerekKor1->show();
    lGyerekKor2->hide();
}

void TfTappenz::childChanged()
{
    const int row = dbgGyerekkivalaszt->currentRow();
    if (row < 0 || row >= children_.size())
        return;
    // The first day is taken from the field rather than entry_, so an edit since "Tovább" counts.
    const ChildAge age = ChildAge::at(children_.at(row).birth, deKKtol1->date());
    lGyerekKor1->setText(age.line);
    lGyerekKor1->show();
    lGyerekKor2->setVisible(age.tooOld);
}

void TfTappenz::childChosen(bool keep)
{
    if (!keep)
        entry_.childId = 0;
    pGyerek->hide();
    pGyerek->setEnabled(false);
    lGyerekKor2->hide();
}

void TfTappenz::employeeFilter()
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* filter = context_.findOrMake(own);
    filter->Init(QStringLiteral("UTAPPENZ"));
    filter->showModal();
    // setFilter also resets the ordering to the personnel number, so an earlier sort by name is
    // dropped.
    persons_->setFilter(filter->GetFilterText());
    payroll::MarkSortedTitle(DBGrid11, -1, false);
    reopenPersons();
}

void TfTappenz::search()
{
    payroll::MarkSortedTitle(DBGrid11, -1, false);
    if (persons_->search(eKeres->text(), searchKind_.kind())) {
        // search picks the ordering itself, so the title is marked by what it chose: column 1 for
        // nev, 0 for szemely. When nobody is found the list isn't reopened.
        payroll::MarkSortedTitle(DBGrid11, persons_->orderColumn() == QLatin1String("nev") ? 1 : 0, false);
        reopenPersons();
    }
}

void TfTappenz::sortPersons(int column)
{
    persons_->sortBy(column == 1 ? QStringLiteral("nev") : QStringLiteral("szemely"));
    payroll::MarkSortedTitle(DBGrid11, column, persons_->descending());
    reopenPersons();
}

QString TfTappenz::kindName(int code) const
{
    for (const auto& kind : kinds_) {
        if (kind.code == code)
            return kind.name;
    }
    return {};
}

bool TfTappenz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eKeres && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The search must come before keyTyped: "\r" is neither digit nor backspace, so it sets
        // the kind to Text. With "120" typed, Enter still searches as Number.
        if (enter)
            search();
        const QString text = enter ? QStringLiteral("\r") : key->text();
        // The filter sees the key before the edit does, so text() is still the text without it.
        // Keys without text, such as Shift, are skipped.
        if (!text.isEmpty())
            searchKind_.keyTyped(text.at(0), eKeres->text());
        // Enter is used up here, so it doesn't go on to the edit or the window.
        if (enter)
            return true;
    }
    // This runs before the list opens, and the event is passed on so that it still opens.
    if (watched == cbIdojogcim1 && event->type() == QEvent::MouseButtonPress && cbIdojogcim1->isEnabled())
        kindClicked();
    return TaskWindow::eventFilter(watched, event);
}

void TfTappenz::windowShown()
{
    // currentChanged doesn't fire when the page is already current, so showing the window moves
    // the case list itself.
    if (PageControl1->currentIndex() == 0 && DBGrid12->rowCount() > 0)
        DBGrid12->selectRow(DBGrid12->rowCount() - 1);
}

void TfTappenz::windowClosed()
{
    // With the ids gone first, currentPerson and currentCaseId give 0 for whatever the emptying of
    // the grids sets off. persons_ and caseActions_ stay for the next Init.
    personIds_.clear();
    caseIds_.clear();
    children_.clear();
    DBGrid11->setRowCount(0);
    DBGrid12->setRowCount(0);
}
