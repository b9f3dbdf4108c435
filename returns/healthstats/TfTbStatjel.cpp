/*
 * Runs the window in which a clerk keeps the quarter's benefit cases and the monthly statistics
 * form and writes their files. Rows go from the database into open_, personRows_ and formRows_,
 * from there into the grids, and the current row goes on into the edit fields; grid row and list
 * index must therefore agree. quarter_ steers collecting, closing and the quarterly files, while
 * year_ and month_ steer the monthly pages. An edit begins in start, which sets editing_, mode_
 * and editPage_ before applyEditMode arranges the controls, and ends in accept or cancel.
 */
#include "returns/healthstats/TfTbStatjel.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListTable.h"
#include "returns/healthstats/StatisticsFileRun.h"
#include "returns/leaver/TfKilep_rep.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using returns::healthstats::FileRefusal;
using returns::healthstats::MonthlyRow;
using returns::healthstats::MonthlyStatistics;
using returns::healthstats::PreparedFile;
using returns::healthstats::QuarterCases;
using returns::healthstats::StatCase;
using returns::healthstats::StatisticsFileRun;

namespace {

const QString noConnection = QStringLiteral("Az egészségbiztosítási statisztikához nincs adatkapcsolat.");

// Indexed by the quarter's number less one. The lookups use value(), which gives an empty text for
// an index outside the list instead of failing.
const QStringList quarterTexts{
    QStringLiteral("Első negyedév gyűjtése"), QStringLiteral("Második negyedév gyűjtése"),
    QStringLiteral("Harmadik negyedév gyűjtése"), QStringLiteral("Negyedik negyedév gyűjtése")};

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString baseText(double value)
{
    return QString::number(value, 'f', 2);
}

// Keeps the record count in the tooltip in step with the rows; the grids filled from the lists and
// queries all get their size here.
void setRowCount(QTableWidget* grid, int rows)
{
    grid->setRowCount(rows);
    grid->setToolTip(QStringLiteral("%1 rekord").arg(rows));
}

} // namespace

TDataModule1& TfTbStatjel::dataModule()
{
    return context_.requireDataModule(noConnection);
}

QuarterCases TfTbStatjel::cases()
{
    TDataModule1& dm = dataModule();
    // dm is itself a reference, so the capture refers to the data module and stays valid after
    // this method returns. The data module has to outlive the store, which is why callers build
    // one for the task at hand and do not keep it.
    return QuarterCases(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, SessionUser());
}

MonthlyStatistics TfTbStatjel::monthly()
{
    return MonthlyStatistics(dataModule().adoPeldany);
}

// Brings the window to its starting state: no edit in progress, the period from the settings, and
// the lists loaded at their first row. The order counts: the period must be known before the
// monthly rows are read, and applyEditMode comes last because it looks at the current row and
// open_. The payment list and the cash book are not read here; ChoosePeriod loads them.
void TfTbStatjel::Init()
{
    TDataModule1& dm = dataModule();
    beginSetUp();
    editing_ = false;
    mode_ = Browse;
    // The month before the payroll period; in January December of the year before.
    bool ok = false;
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt(&ok);
    if (!ok)
        year_ = platform::Clock::today().year();
    // With PWNAPEV 2024 and PWNAPHO 7 the window shows June 2024; with PWNAPHO 1 the month becomes
    // 0 and turns into December 2023. A month setting that is not a number reads as 0, gives -1
    // and ends in December as well.
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt() - 1;
    if (month_ < 1) {
        month_ = 12;
        --year_;
    }
    showPeriod();
    reloadPersonRows(0);
    reloadFormRows(0);
    LoadQuarter();
    reloadCases(0);
    applyEditMode();
    // Only the first showing picks the page; later the clerk stays on the one last used, because
    // windowShown clears the flag.
    if (firstShow_)
        pages_->setCurrentIndex(3);
}

void TfTbStatjel::windowShown()
{
    firstShow_ = false;
    // This window alone can be resized.
    setMinimumSize(640, 480);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so it lifts a maximum size set earlier.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TfTbStatjel::LoadQuarter()
{
    // quarter_ is the window's only copy of the working quarter, and the tab titles and the
    // collection label are derived from it. Whoever changes it has to refresh these too, as
    // CloseQuarter does.
    quarter_ = cases().currentQuarter();
    const QString caption = QStringLiteral("%1 %2. negyedév").arg(quarter_.year).arg(quarter_.quarter);
    pages_->setTabText(0, QStringLiteral("Adatok ") + caption);
    pages_->setTabText(1, QStringLiteral("Feladás ") + caption);
    lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1));
}

// Reads both lists again and rebuilds everything that depends on them: the grids, the fields of
// the current case and the total. The argument is the row to stand on afterwards.
void TfTbStatjel::reloadCases(int row)
{
    QuarterCases store = cases();
    open_ = store.openCases();
    const QList<StatCase> closed = store.closedCases();
    const auto fill = [](QTableWidget* grid, const QList<StatCase>& rows) {
        // Filling would otherwise emit the grid's own signals for rows that are only half written.
        // The blocker ends with each call of the lambda.
        const QSignalBlocker block(grid);
        setRowCount(grid, static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const StatCase& c = rows.at(r);
            // The order of the texts is the order of the grid's columns, and both case grids share
            // it. The passive days are missing here and appear only in the edit field.
            platform::SetRowTexts(grid, r,
                                  {QString::number(c.personnelNumber),
                                   c.name,
                                   QString::number(c.type),
                                   c.category,
                                   c.occupation,
                                   c.firstDay,
                                   c.lastDay,
                                   QString::number(c.sickLeaveDays),
                                   QString::number(c.days50),
                                   QString::number(c.days60),
                                   QString::number(c.hospitalDays),
                                   QString::number(c.accidentDays),
                                   numberText(c.sickLeaveAmount),
                                   c.activePassive,
                                   c.nature,
                                   c.childTaj,
                                   c.childBirth,
                                   c.relation,
                                   baseText(c.dailyBase),
                                   c.incomeKind,
                                   numberText(c.sickPay)});
        }
    };
    fill(openGrid_, open_);
    fill(closedGrid_, closed);
    // The check for an empty list is needed, because clamp would get an upper bound of -1 below
    // its lower bound of 0.
    if (!open_.isEmpty()) {
        const QSignalBlocker block(openGrid_);
        // The row is kept within the new list: after the last of six cases is removed, row 5
        // becomes row 4.
        openGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(open_.size()) - 1), 0);
    }
    // Called directly, since the blocked signals announced no change of row.
    showCase();
    showOpenTotal();
}

void TfTbStatjel::showOpenTotal()
{
    // Summed from the loaded list without another query, so the total agrees with the rows on
    // screen and is only as fresh as they are.
    qint64 total = 0;
    for (const StatCase& c : std::as_const(open_))
        total += c.sickPay;
    // An empty list shows no total at all, which keeps it apart from cases whose sick pay adds up
    // to 0.
    lBrutto_->setText(open_.isEmpty() ? QString() : numberText(total));
}

void TfTbStatjel::showCase()
{
    const int row = openGrid_->currentRow();
    // Without a valid row an empty case stands in, so the text fields below clear themselves
    // without a separate branch.
    const StatCase c = row >= 0 && row < open_.size() ? open_.at(row) : StatCase{};
    const bool has = row >= 0 && row < open_.size();
    eSzemely_->setText(has ? QString::number(c.personnelNumber) : QString());
    eNev_->setText(c.name);
    eKerkat_->setText(c.category);
    eKerkez_->setText(c.firstDay);
    eKerveg_->setText(c.lastDay);
    // The numbers of the empty case are 0, and writing them would look like stored zeros; has
    // turns them into blank fields.
    const auto number = [has](QLineEdit* e, qint64 value) {
        e->setText(has ? QString::number(value) : QString());
    };
    number(eBetnap_, c.sickLeaveDays);
    number(eOtven_, c.days50);
    number(eHatvan_, c.days60);
    number(eKornap_, c.hospitalDays);
    number(eBalnap_, c.accidentDays);
    number(eBetosz_, c.sickLeaveAmount);
    eAktpasz_->setText(c.activePassive);
    number(ePasznap_, c.passiveDays);
    eTapjel_->setText(c.nature);
    eGyertaj_->setText(c.childTaj);
    eGyszul_->setText(c.childBirth);
    eJogvisz_->setText(c.relation);
    eNapalap_->setText(has ? baseText(c.dailyBase) : QString());
    eJovtip_->setText(c.incomeKind);
    number(eTaposz_, c.sickPay);
    lRecid_->setText(has ? QString::number(c.id) : QString());
    eRekordok_->setText(QString::number(open_.size()));
    openGrid_->setToolTip(QStringLiteral("%1 rekord").arg(open_.size()));
    // The same stored field holds the expected birth date for a CSED case and the child's TAJ
    // number otherwise, so the label follows the category.
    lGyertaj_->setText(c.isCsed() ? QStringLiteral("Várható születési dát: ")
                                  : QStringLiteral("Gyerek TAJ : "));
}

void TfTbStatjel::showPeriod()
{
    for (QLabel* l : {lEv_, lEv2_, lEv6_, lEv7_})
        l->setText(QString::number(year_));
    for (QLabel* l : {lHo_, lHo2_, lHo6_, lHo7_})
        l->setText(MonthName(month_));
    lHoHo_->setText(QString::number(month_));
    lHoHo2_->setText(QString::number(month_));
}

// Lets the clerk pick another period and reloads all that depends on it. Without a picker or
// without a confirmation year_ and month_ stay as they are, but the lists are still read again,
// which makes the call a refresh.
void TfTbStatjel::ChoosePeriod()
{
    if (auto* picker = context_.handOff<PeriodPicker>()) {
        const PeriodChoice choice = picker->choosePeriod(year_, month_, 1);
        if (choice.confirmed) {
            year_ = choice.year;
            month_ = choice.period;
        }
    }
    showPeriod();
    reloadPersonRows(0);
    reloadFormRows(0);
    reloadPaymentList();
    reloadCashBook();
}

// Loads the month's rows by person and puts the cursor on the given row, or on the last one when
// the list has become shorter.
void TfTbStatjel::reloadPersonRows(int row)
{
    personRows_ = monthly().personRows(year_, month_);
    {
        // The inner braces end the blocking before showPersonRow runs, so the grid reacts to the
        // clerk again from there on.
        const QSignalBlocker block(personGrid_);
        setRowCount(personGrid_, static_cast<int>(personRows_.size()));
        for (int r = 0; r < personRows_.size(); ++r) {
            const MonthlyRow& m = personRows_.at(r);
            // The closing 4 is the first right-aligned column. Year, month, personnel number and
            // name stand before it; the line and the five values follow.
            platform::SetRowTexts(personGrid_, r,
                                  {QString::number(m.year), QString::number(m.month),
                                   QString::number(m.personnelNumber), m.name, QString::number(m.line),
                                   numberText(m.a), numberText(m.b), numberText(m.c), numberText(m.d),
                                   numberText(m.e)},
                                  4);
        }
        if (!personRows_.isEmpty())
            personGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(personRows_.size()) - 1), 0);
    }
    showPersonRow();
}

void TfTbStatjel::showPersonRow()
{
    const int row = personGrid_->currentRow();
    const bool has = row >= 0 && row < personRows_.size();
    // An empty row stands in when nothing is selected, and has then keeps its zeros out of the
    // fields.
    const MonthlyRow m = has ? personRows_.at(row) : MonthlyRow{};
    eSzemely4_->setText(has ? QString::number(m.personnelNumber) : QString());
    eNev4_->setText(m.name);
    eSor4_->setText(has ? QString::number(m.line) : QString());
    // The position links value and field: values4_ has to hold its fields in the order a to e, and
    // no more than five of them, because its size drives the loop.
    const QList<qint64> values{m.a, m.b, m.c, m.d, m.e};
    for (int i = 0; i < values4_.size(); ++i)
        values4_.at(i)->setText(has ? numberText(values.at(i)) : QString());
}

// Loads the month's form lines in the same way as reloadPersonRows does the personal ones, with
// the line number in the third column in place of the personnel number.
void TfTbStatjel::reloadFormRows(int row)
{
    formRows_ = monthly().formRows(year_, month_);
    {
        // Blocked until the grid is filled and its row set; the fields are then filled once, by
        // showFormRow.
        const QSignalBlocker block(formGrid_);
        setRowCount(formGrid_, static_cast<int>(formRows_.size()));
        for (int r = 0; r < formRows_.size(); ++r) {
            const MonthlyRow& m = formRows_.at(r);
            platform::SetRowTexts(formGrid_, r,
                                  {QString::number(m.year), QString::number(m.month), QString::number(m.line),
                                   m.name, numberText(m.a), numberText(m.b), numberText(m.c), numberText(m.d),
                                   numberText(m.e)},
                                  4);
        }
        if (!formRows_.isEmpty())
            formGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(formRows_.size()) - 1), 0);
    }
    showFormRow();
}

void TfTbStatjel::showFormRow()
{
    const int row = formGrid_->currentRow();
    const bool has = row >= 0 && row < formRows_.size();
    const MonthlyRow m = has ? formRows_.at(row) : MonthlyRow{};
    eNev5_->setText(m.name);
    eSor5_->setText(has ? QString::number(m.line) : QString());
    // values5_ follows the same order from a to e as values4_ on the personal page.
    const QList<qint64> values{m.a, m.b, m.c, m.d, m.e};
    for (int i = 0; i < values5_.size(); ++i)
        values5_.at(i)->setText(has ? numberText(values.at(i)) : QString());
}

namespace {

// Fills a grid from an opened query, the columns from `firstNumber` on right-aligned.
void fillGrid(QTableWidget* grid, platform::Query& q, int firstNumber)
{
    setRowCount(grid, q.recordCount());
    int r = 0;
    // The row counter moves along with the query, so an empty result leaves the grid with no rows
    // and the loop unused.
    for (q.first(); !q.eof(); q.next(), ++r) {
        QStringList cells;
        // The same border decides reading and alignment: columns before firstNumber are taken as
        // text, the rest as whole numbers. A query with a new text column in front needs a higher
        // firstNumber in its call.
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (c >= firstNumber ? QString::number(q.field(c).asInt64()) : q.field(c).asString());
        platform::SetRowTexts(grid, r, cells, firstNumber);
    }
}

} // namespace

// Shows the month's payments, one row for each record of the query. The cells are name, TAJ
// number, first and last day, then an amount and a day count for each titled kind of payment, and
// the sum at the end; with three titled kinds that makes 4 + 6 + 1 = 11 cells.
void TfTbStatjel::reloadPaymentList()
{
    platform::Query q(dataModule().adoPeldany, MonthlyStatistics::paymentListSql());
    q.bind(QStringLiteral("ev"), year_).bind(QStringLiteral("ho"), month_).open();
    // The pairs that the list does not show stay out of the grid.
    setRowCount(paymentGrid_, q.recordCount());
    int r = 0;
    for (q.first(); !q.eof(); q.next(), ++r) {
        QStringList cells{q.field(QStringLiteral("nev")).asString(),
                          q.field(QStringLiteral("tajsz")).asString(),
                          QString::number(q.field(QStringLiteral("tol")).asInt()),
                          QString::number(q.field(QStringLiteral("ig")).asInt())};
        // Skipping the kinds without a title also shifts the later cells to the left, so the
        // grid's columns must be laid out by the same list and the same condition.
        for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds())
            if (!k.title.isEmpty())
                cells << QString::number(q.field(k.amount).asInt64())
                      << QString::number(q.field(k.days).asInt());
        cells << QString::number(q.field(QStringLiteral("sosszeg")).asInt64());
        // From column 2 on the cells are numbers, the two days included, and are aligned right.
        platform::SetRowTexts(paymentGrid_, r, cells, 2);
    }
}

// Fills the three cash book grids for the chosen month: by date, by person and in total. Each grid
// has its own query, and the number passed to fillGrid says how many leading columns are text.
void TfTbStatjel::reloadCashBook()
{
    platform::Connection& db = dataModule().adoPeldany;
    platform::Query byDate(db, MonthlyStatistics::cashBookByDateSql());
    // The first two queries take the month in a combined form as well, year times 100 plus month:
    // July 2024 is 202407. The total query has no such parameter, so it must not be bound there.
    byDate.bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("ho"), month_)
        .bind(QStringLiteral("evho"), year_ * 100 + month_)
        .open();
    fillGrid(cashByDate_, byDate, 1);
    platform::Query byPerson(db, MonthlyStatistics::cashBookByPersonSql());
    byPerson.bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("ho"), month_)
        .bind(QStringLiteral("evho"), year_ * 100 + month_)
        .open();
    // The first three columns of this query are read as text, against one in the other two.
    fillGrid(cashByPerson_, byPerson, 3);
    platform::Query total(db, MonthlyStatistics::cashBookTotalSql());
    total.bind(QStringLiteral("ev"), year_).bind(QStringLiteral("ho"), month_).open();
    fillGrid(cashTotal_, total, 1);
}

// Collects the cases of quarter_ after a question when open cases are still there, since the
// collection adds to them. Declining only refreshes the lists.
void TfTbStatjel::CollectQuarter()
{
    if (isReadOnly())
        return;
    QuarterCases store = cases();
    if (store.openCount() > 0 && !context_.dialogs().confirm(QStringLiteral(
                                     "Lezáratlan rekordok vannak! Mégis indítja a gyűjtést?"))) {
        reloadCases(0);
        return;
    }
    lGyujtes_->setText(QStringLiteral("Gyűjtés folyamatban"));
    // The guard puts the label back on each way out, also when the collection throws. It reads
    // quarter_ at that moment, so the text fits the quarter then current.
    const auto restore =
        qScopeGuard([this] { lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1)); });
    const QString leftOut = store.collect(quarter_);
    // Loaded before the message, so the new cases already stand behind it when the clerk reads it.
    reloadCases(0);
    // The cases of persons without a TAJ number would stand in no list: the clerk is told.
    context_.dialogs().information(leftOut.isEmpty()
                                       ? QStringLiteral("A gyűjtés rendben véget ért")
                                       : QStringLiteral("A gyűjtés rendben véget ért\n") + leftOut +
                                             QStringLiteral(" (a dolgozónak nincs TAJ száma)"));
}

// Closes the quarter after the clerk confirms and moves the window on to the next one. The
// question says whether the two files were written in this session; that is information only, and
// a missing file does not prevent the closing.
void TfTbStatjel::CloseQuarter()
{
    if (isReadOnly())
        return;
    const QString files = QStringLiteral("A negyedéves fájl %1, a CSED fájl %2.")
                              .arg(quarterlyWritten_ ? QStringLiteral("elkészült")
                                                     : QStringLiteral("ebben a munkamenetben nem készült el"),
                                   csedWritten_ ? QStringLiteral("elkészült")
                                                : QStringLiteral("ebben a munkamenetben nem készült el"));
    // files goes in first and has no place markers left of its own, so the later arg calls meet
    // only the year and the quarter.
    if (!context_.dialogs().confirm(
            QStringLiteral("%1\nValóban véglegesíti a(z) %2. év %3. negyedévét? A lezárt esetek "
                           "többé nem módosíthatók.")
                .arg(files)
                .arg(quarter_.year)
                .arg(quarter_.quarter)))
        return;
    // From here on quarter_ is the following quarter, so the fourth of 2024 leads to the first of
    // 2025. The captions below must come after this line.
    quarter_ = cases().closeQuarter(quarter_);
    // Both flags speak of the quarter just closed. Left set, they would report files as ready for
    // the new quarter before any was written.
    quarterlyWritten_ = false;
    csedWritten_ = false;
    lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1));
    const QString caption = QStringLiteral("%1 %2. negyedév").arg(quarter_.year).arg(quarter_.quarter);
    pages_->setTabText(0, QStringLiteral("Adatok ") + caption);
    pages_->setTabText(1, QStringLiteral("Feladás ") + caption);
    // The closed cases leave the open list and appear in the closed one, so both are read again.
    reloadCases(0);
}

// Begins an edit on a page: 1 is the cases, 4 the personal rows, and any other number is taken as
// the form lines. Nothing happens in a read-only window, or when a change or deletion has no row
// to work on.
void TfTbStatjel::start(int page, EditMode mode)
{
    if (isReadOnly())
        return;
    // The row is compared with the list behind the grid as well, because the list is what the edit
    // reads from.
    const bool hasRow = page == 1 ? openGrid_->currentRow() >= 0 && openGrid_->currentRow() < open_.size()
                        : page == 4
                            ? personGrid_->currentRow() >= 0 && personGrid_->currentRow() < personRows_.size()
                            : formGrid_->currentRow() >= 0 && formGrid_->currentRow() < formRows_.size();
    if (mode != Add && !hasRow)
        return;
    // All three values have to be set before applyEditMode, which reads them to choose the panels
    // and the fields to open.
    editing_ = true;
    mode_ = mode;
    editPage_ = page;
    applyEditMode();
}

// Arranges panels, grids and fields for the state in editing_, mode_ and editPage_. It changes no
// stored data, and can be called again whenever one of the three has changed.
void TfTbStatjel::applyEditMode()
{
    for (QWidget* p : std::as_const(actionPanels_)) {
        // The two groups of panels exclude each other: the action buttons show only outside an
        // edit, the accept buttons only during one. In a read-only window the action buttons stay
        // hidden.
        p->setVisible(!editing_ && !isReadOnly());
        p->setEnabled(!editing_ && !isReadOnly());
    }
    for (QWidget* p : std::as_const(acceptPanels_)) {
        p->setVisible(editing_);
        p->setEnabled(editing_);
    }
    // eNev_ is left out, because the name belongs to the person and is not entered with the case.
    const QList<QLineEdit*> caseFields{eSzemely_, eKerkat_,  eKerkez_, eKerveg_,  eBetnap_,
                                       eOtven_,   eHatvan_,  eKornap_, eBalnap_,  eBetosz_,
                                       eAktpasz_, ePasznap_, eTapjel_, eGyertaj_, eGyszul_,
                                       eJogvisz_, eNapalap_, eJovtip_, eTaposz_};
    if (!editing_) {
        for (QLineEdit* e : caseFields)
            e->setReadOnly(false);
        // Fills the fields from open_ again, which drops whatever was typed in an abandoned edit
        // or preset for a new case.
        showCase();
        // A CSED case's day and base fields are not the CSED file's.
        const int row = openGrid_->currentRow();
        if (row >= 0 && row < open_.size() && open_.at(row).isCsed())
            for (QLineEdit* e : {eBetnap_, eOtven_, eHatvan_, eKornap_, eBalnap_, eBetosz_, eAktpasz_,
                                 ePasznap_, eJogvisz_, eNapalap_, eJovtip_})
                e->setReadOnly(true);
        // The personal and the form fields are only for display outside an edit.
        eSzemely4_->setReadOnly(true);
        eSor4_->setReadOnly(true);
        for (QLineEdit* e : values4_ + values5_)
            e->setReadOnly(true);
        for (QTableWidget* g : {openGrid_, personGrid_, formGrid_})
            g->setEnabled(true);
        return;
    }
    // The grids are locked during an edit so that the current row, which says what is being
    // changed or deleted, cannot move.
    for (QTableWidget* g : {openGrid_, personGrid_, formGrid_})
        g->setEnabled(false);
    if (editPage_ == 1) {
        // For a deletion the fields only show the case about to go; accept then serves as the
        // confirmation.
        for (QLineEdit* e : caseFields)
            e->setReadOnly(mode_ == Delete);
        if (mode_ == Add) {
            // The first and last day start with the statistics year.
            for (QLineEdit* e : caseFields)
                e->setText(QStringLiteral("0"));
            eNev_->clear();
            eKerkat_->setText(QStringLiteral("2"));
            // Only the year is preset; the clerk completes it to eight digits, for example 2024 to
            // 20240115.
            eKerkez_->setText(QString::number(quarter_.year));
            eKerveg_->setText(QString::number(quarter_.year));
            eAktpasz_->setText(QStringLiteral("1"));
            eJogvisz_->setText(QStringLiteral("1"));
            eGyertaj_->clear();
            eGyszul_->clear();
            lRecid_->clear();
            eSzemely_->setFocus();
        } else if (mode_ == Modify) {
            // A case stays with its person; only the other fields can be changed.
            eSzemely_->setReadOnly(true);
            eKerkat_->setFocus();
        }
    } else if (editPage_ == 4) {
        // Person and line number identify a personal row, so they are open for a new row only.
        eSzemely4_->setReadOnly(mode_ != Add);
        eSor4_->setReadOnly(mode_ != Add);
        // As on the case page, a deletion shows the values without letting them be changed.
        for (QLineEdit* e : values4_)
            e->setReadOnly(mode_ == Delete);
        if (mode_ == Add) {
            eSzemely4_->clear();
            eNev4_->clear();
            eSor4_->clear();
            for (QLineEdit* e : values4_)
                e->setText(QStringLiteral("0"));
            eSzemely4_->setFocus();
        }
    } else {
        // On the form page only the five values open, whatever the mode; the line number and the
        // name are not touched here.
        for (QLineEdit* e : values5_)
            e->setReadOnly(false);
    }
}

// Leaves the edit without saving. applyEditMode restores the case fields itself, while the
// personal and form fields need their own calls to show the stored values again.
void TfTbStatjel::cancel()
{
    editing_ = false;
    mode_ = Browse;
    applyEditMode();
    showPersonRow();
    showFormRow();
}

void TfTbStatjel::accept()
{
    // editPage_ still holds the page given to start, and so picks the method that matches the open
    // fields.
    const bool saved = editPage_ == 1 ? saveCase() : editPage_ == 4 ? savePersonRow() : saveFormRow();
    // A refused save keeps the edit open with the typed values, so the clerk can correct them and
    // accept again.
    if (!saved)
        return;
    editing_ = false;
    mode_ = Browse;
    applyEditMode();
}

// Writes the CSED or the ordinary file of quarter_. The run first prepares the file, the clerk is
// asked when it would be empty, and only then is it saved and logged.
void TfTbStatjel::writeQuarterly(bool csed)
{
    StatisticsFileRun run(dataModule().adoPeldany, SessionUser());
    try {
        // Read afresh, not taken from open_, so the file reflects the stored cases at this moment
        // even if the list on screen is older.
        const QList<StatCase> open = cases().openCases();
        const PreparedFile file = run.quarterly(
            csed ? StatisticsFileRun::Kind::Csed : StatisticsFileRun::Kind::Quarterly, quarter_, open);
        // The count is of the chosen kind's records: open cases of the other kind do not prevent
        // the question. Answering no leaves the disk and the flags untouched.
        if (file.lines.isEmpty() &&
            !context_.dialogs().confirm(
                QStringLiteral("Nincs feladandó %1 eset. Mégis elkészíti az üres fájlt?")
                    .arg(csed ? QStringLiteral("CSED") : QStringLiteral("negyedéves"))))
            return;
        eFeladott_->setText(QString::number(file.lines.size()));
        // Saving throws on failure, so the flag that CloseQuarter reports is set only when the
        // file was written and logged.
        run.saveQuarterly(file);
        (csed ? csedWritten_ : quarterlyWritten_) = true;
        context_.dialogs().information(QDir::toNativeSeparators(file.path));
    } catch (const FileRefusal& refusal) {
        context_.dialogs().warning(refusal.message());
    }
}

// Writes the form of the chosen month. There is no question about an empty file, since the monthly
// file has its header line even without form rows, and no log row is added.
void TfTbStatjel::writeMonthly()
{
    StatisticsFileRun run(dataModule().adoPeldany, SessionUser());
    try {
        const PreparedFile file = run.monthly(year_, month_);
        run.saveMonthly(file);
        context_.dialogs().information(QStringLiteral("A file az ") + QDir::toNativeSeparators(file.path) +
                                       QStringLiteral(" néven elmentve !"));
    } catch (const FileRefusal& refusal) {
        context_.dialogs().warning(refusal.message());
    }
}

// Prints the monthly form through a work list: the procedure fills it under a fresh id, and the
// printer gets the same id to find those rows.
void TfTbStatjel::printForm()
{
    TDataModule1& dm = dataModule();
    // The id is drawn first because it goes into the procedure as a parameter; in printList it
    // comes back from the procedure instead.
    const int id = dm.NextId();
    platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_Lista_Tb_havistat"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(id);
    proc.param(QStringLiteral("@ev")).setValue(year_);
    proc.param(QStringLiteral("@ho")).setValue(month_);
    proc.execProc();
    if (auto* printer = context_.find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        printer->PrintWorkList(id, QLatin1Char('1'));
    else
        context_.dialogs().warning(
            QStringLiteral("A listák nyomtatója nem érhető el; a lista nem nyomtatható."));
}

// Runs a list procedure for the chosen month and prints its result. The procedure named must take
// @ev and @ho and return the id of its work list in @id.
void TfTbStatjel::printList(const QString& procedure)
{
    TDataModule1& dm = dataModule();
    platform::StoredProc proc(dm.adoPeldany, procedure);
    proc.declareParameters();
    proc.param(QStringLiteral("@ev")).setValue(year_);
    proc.param(QStringLiteral("@ho")).setValue(month_);
    proc.execProc();
    // @id has its value only after execProc, so it must not be read earlier.
    const int id = proc.param(QStringLiteral("@id")).asInt();
    if (auto* printer = context_.find<TfKilep_rep>(QStringLiteral("TfKilep_rep")))
        printer->PrintFromWorkList(id);
    else
        context_.dialogs().warning(
            QStringLiteral("A dokumentumok nyomtatója nem érhető el; a lista nem nyomtatható."));
}

// Escape during an edit abandons it and closes the window; in other cases the key goes on to the
// base class.
void TfTbStatjel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && editing_) {
        // Cleared before close, because canClose asks its question only while editing_ is set.
        editing_ = false;
        mode_ = Browse;
        close();
        return;
    }
    platform::TaskWindow::keyPressEvent(event);
}

// Asks before an unfinished edit is lost. A no keeps the window and the edit as they are.
bool TfTbStatjel::canClose()
{
    if (editing_ && !context_.dialogs().confirm(closeQuestion))
        return false;
    // Reset on consent, so that no edit state is left behind in a window that is shown again.
    editing_ = false;
    mode_ = Browse;
    return true;
}
