/*
 * Shows one person's month as a grid of day cells above a table of time rows, and turns codes
 * picked from a menu into stored rows. refresh() rebuilds cells_ from the month's header and calls
 * loadRows(), which reads rows_, lays their codes over the cells and fills the table. Edits go the
 * other way: a drag marks cells, applyCode() changes the cells or stores hours, and regenerate()
 * writes the day rows from the cells and loads them back. Table row i stands for rows_ entry i,
 * and the row commands depend on that.
 */
#include "payroll/time/TimeNPage.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "payroll/time/CalendarColours.h"
#include "payroll/time/CalendarGrid.h"
#include "payroll/time/MonthItems.h"
#include "payroll/time/ScheduleDays.h"
#include "payroll/time/TimeCodeEntry.h"
#include "payroll/time/TimeCodeMenu.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace payroll;

namespace {

// Indexed by day type minus 5: type 5 takes the first entry and type 8 the last.
const char* const shiftTexts[] = {"1. műszak", "2. műszak", "3. műszak", "Folytonos"};

} // namespace

TimeNPage::TimeNPage(const WindowContext& context, QWidget* parent)
    : QWidget(parent), state_(context), lEvHonap_(new QLabel(this)),
      sgNaptarfejlec_(new QTableWidget(1, 7, this)), sgNaptar_(new CalendarGrid(0, this)),
      DBGrid6_(new QTableWidget(0, 6, this)), lLedolgozott_(new QLabel(this)), menu_(new TimeCodeMenu(this)),
      pmenuTidoGrid_(new QMenu(this))
{
    setObjectName(QStringLiteral("tsIdoadatN"));
    lEvHonap_->setObjectName(QStringLiteral("lEvHonap"));
    sgNaptarfejlec_->setObjectName(QStringLiteral("sgNaptarfejlec"));
    sgNaptar_->setObjectName(QStringLiteral("sgNaptar"));
    DBGrid6_->setObjectName(QStringLiteral("DBGrid6"));
    lLedolgozott_->setObjectName(QStringLiteral("lLedolgozott"));
    pmenuTidoGrid_->setObjectName(QStringLiteral("pmenuTidoGrid"));

    // The weekday titles are a separate one-row table above the calendar, so its headers, editing
    // and selection are switched off to make it a plain heading.
    sgNaptarfejlec_->horizontalHeader()->hide();
    sgNaptarfejlec_->verticalHeader()->hide();
    sgNaptarfejlec_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgNaptarfejlec_->setFixedHeight(sgNaptarfejlec_->verticalHeader()->defaultSectionSize() + 4);
    sgNaptarfejlec_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgNaptarfejlec_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < 7; ++c)
        sgNaptarfejlec_->setItem(0, c, new QTableWidgetItem(CalendarGrid::weekdayTitles().at(c)));
    sgNaptar_->setMinimumHeight(6 * 44);

    DBGrid6_->setHorizontalHeaderLabels({QStringLiteral("Időtényező"), QStringLiteral("Kezdet"),
                                         QStringLiteral("Vég"), QStringLiteral("Nap"),
                                         QStringLiteral("Munkanap"), QStringLiteral("Óra")});
    DBGrid6_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid6_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid6_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid6_->verticalHeader()->hide();
    DBGrid6_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid6_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid6_->setContextMenuPolicy(Qt::CustomContextMenu);

    // The slot is copied into the connection, so the lambdas passed below may be temporaries.
    const auto item = [this](const QString& text, const char* name, auto slot) {
        QAction* a = pmenuTidoGrid_->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [slot] { platform::runGuarded(slot); });
    };
    item(QStringLiteral("Módosítás"), "idoModosit", [this] { changeRow(); });
    item(QStringLiteral("Törlés"), "idoTorol", [this] { deleteRow(); });
    item(QStringLiteral("Alapra"), "Alapra1", [this] { resetToSchedule(); });
    pmenuTidoGrid_->addSeparator();
    const std::pair<int, const char*> overtime[] = {{61, "Túlóra I."},        {62, "Túlóra II."},
                                                    {63, "Túlóra III."},      {71, "Műszakpótlék I."},
                                                    {72, "Műszakpótlék II."}, {73, "Műszakpótlék III."}};
    for (const auto& [code, text] : overtime) {
        QAction* a = pmenuTidoGrid_->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("E_ido%1").arg(code));
        // Both lambdas capture the code by value, because the action fires after the loop has
        // ended.
        connect(a, &QAction::triggered, this,
                [this, code] { platform::runGuarded([this, code] { editMonthOvertime(code); }); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lEvHonap_);
    layout->addWidget(sgNaptarfejlec_);
    layout->addWidget(sgNaptar_, 3);
    layout->addWidget(DBGrid6_, 2);
    layout->addWidget(lLedolgozott_);

    // dragStart_ stays the fixed end of the range while the later moves and the release supply the
    // other end.
    connect(sgNaptar_, &CalendarGrid::dragStarted, this, [this](int cell) {
        dragStart_ = cell;
        cells_.selectRange(cell, cell);
        paintCells();
    });
    connect(sgNaptar_, &CalendarGrid::dragMoved, this, [this](int cell) {
        cells_.selectRange(dragStart_, cell);
        paintCells();
    });
    connect(sgNaptar_, &CalendarGrid::dragEnded, this, [this](int cell, const QPoint& at) {
        cells_.selectRange(dragStart_, cell);
        paintCells();
        // Without a person the cells are still marked, but no menu opens. popup() returns at once,
        // so the selection has to stay in cells_ until codeChosen arrives.
        if (state_.personId > 0) {
            // The relation is read again after each drag, as one menu object serves one person
            // after another.
            if (const auto who = state_.store().person(state_.personId))
                menu_->applyLegalRelation(who->legalRelation);
            menu_->popup(at);
        }
    });
    connect(menu_, &TimeCodeMenu::codeChosen, this,
            [this](int code) { platform::runGuarded([this, code] { applyCode(code); }); });
    connect(DBGrid6_, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenuTidoGrid_->popup(DBGrid6_->viewport()->mapToGlobal(at)); });
    connect(DBGrid6_, &QTableWidget::currentCellChanged, this, [this] { currentRowChanged(); });
}

void TimeNPage::refresh()
{
    if (!state_.dataModule() || state_.year == 0)
        return;
    const TimeStore store = state_.store();
    // A month without a header still gets its cells, built from an empty schedule string and null
    // first and last days.
    const std::optional<TimeHeader> header = store.header(state_.personId, state_.year, state_.month);
    cells_.build(state_.year, state_.month, header ? header->munkarend : QString(),
                 header ? header->firstDay : QDate(), header ? header->lastDay : QDate());
    lEvHonap_->setText(QStringLiteral("%1. %2").arg(state_.year).arg(timecode::monthName(state_.month)));
    dragStart_ = 0;
    // Has to follow build(), because it lays the codes of the rows on the cells set up there.
    loadRows();
}

void TimeNPage::loadRows()
{
    const TimeStore store = state_.store();
    rows_ = store.rows(state_.personId, state_.year, state_.month);
    cells_.loadCodes(TimeStore::days(rows_));
    // Worked days are the working days of the code 10 rows: two such rows with 12 and 9 give 21,
    // whatever other codes the month holds.
    int worked = 0;
    for (const TimeRow& r : rows_) {
        cells_.markRow(TimeRowDays{r.code, r.from, r.to, r.closing, r.name});
        if (r.code == 10)
            worked += r.workingDays;
    }
    // Changing the row count can move the current cell, and currentRowChanged() would then run
    // against a half-filled table. The flag keeps it out until the fill is done.
    reloading_ = true;
    DBGrid6_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const TimeRow& r = rows_.at(i);
        const QStringList texts{r.name,
                                QString::number(r.from),
                                QString::number(r.to),
                                QString::number(r.days),
                                QString::number(r.workingDays),
                                QString::number(r.hours)};
        for (int c = 0; c < texts.size(); ++c) {
            auto* cell = new QTableWidgetItem(texts.at(c));
            if (c > 0)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid6_->setItem(i, c, cell);
        }
    }
    reloading_ = false;
    workedDays(worked);
    paintCells();
}

void TimeNPage::workedDays(int days)
{
    lLedolgozott_->setText(QStringLiteral("Ledolgozott napok : %1").arg(days));
}

void TimeNPage::paintCells()
{
    // Cell numbers start at 1. Whether a cell lies in the month goes into its colours and not its
    // text: days outside the month show their number as well.
    for (int k = 1; k <= DayCells::count; ++k) {
        const DayCell& c = cells_.cell(k);
        QTableWidgetItem* item = sgNaptar_->dayItem(k);
        const CellColours colours = dayCellColours(c, cells_.inMonth(k));
        item->setBackground(colours.background);
        item->setForeground(colours.text);
        // Stays empty for types other than 4 to 8, and the cell then shows the day number alone.
        // Type 6 on the 14th reads "2. műszak", two spaces and 14.
        QString left;
        if (c.dayType == 4)
            left = HolidayName(c.date.year(), c.date.month(), c.date.day());
        else if (c.dayType >= 5 && c.dayType <= 8)
            left = QString::fromUtf8(shiftTexts[c.dayType - 5]);
        item->setText(left.isEmpty() ? QString::number(c.date.day())
                                     : left + QStringLiteral("  ") + QString::number(c.date.day()));
    }
}

void TimeNPage::currentRowChanged()
{
    // Leaves out the changes that loadRows() causes itself. The range test below covers a table
    // without a current row, where currentRow() is -1.
    if (reloading_)
        return;
    const int row = DBGrid6_->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    const TimeRow& r = rows_.at(row);
    cells_.markRow(TimeRowDays{r.code, r.from, r.to, r.closing, r.name});
    // The returned sums are dropped here, and the first argument is empty where TimePage passes
    // its leave_.
    if (state_.yearlyChecks)
        state_.checkYearlyLimits({}, false);
}

void TimeNPage::selectDays(int from, int to)
{
    // Days are turned into cell numbers first, since the 1st of the month need not fall in cell 1.
    cells_.selectRange(cells_.cellOfDay(from), cells_.cellOfDay(to));
    paintCells();
}

void TimeNPage::setCurrentRow(int row)
{
    // A change of the current cell runs currentRowChanged() just as a click does, including the
    // yearly check when that is on.
    DBGrid6_->setCurrentCell(row, 0);
}

void TimeNPage::applyCode(int code)
{
    const TimeStore store = state_.store();
    // Read before anything is written, so who still holds the person's state from before the edit
    // when markCleared() gets it at the end.
    const std::optional<TimePerson> who = store.person(state_.personId);
    if (!who)
        return;
    const TimeCodeEntry entry(store);
    // Three kinds of code part here. Types 1 to 8 go to the header at once, day codes are put into
    // the cells and reach the store through regenerate(), and hour codes are stored day by day as
    // they are answered. A code outside these ranges, such as 9 or 80, changes nothing in this
    // chain.
    if (code >= 1 && code <= 8) {
        entry.applyDayType(cells_, *who, state_.year, state_.month, code);
    } else if ((code >= 10 && code <= 60) || (code >= 81 && code <= 90)) {
        for (int k : cells_.selectedCells())
            cells_.cell(k).code = code;
    } else if ((code >= 61 && code <= 79) || (code >= 91 && code <= 93)) {
        for (int k : cells_.selectedCells()) {
            const QDate day = cells_.cell(k).date;
            // The dialog starts from the hours already stored for this day and code, so the user
            // edits the present value.
            const double initial = entry.dayHours(who->id, day.year(), day.month(), day.day(), code);
            const HoursAnswer answer = state_.ask(HoursRequest{QLatin1Char('I'),
                                                               QStringLiteral("%1   %2   %3.")
                                                                   .arg(day.year())
                                                                   .arg(timecode::monthName(day.month()))
                                                                   .arg(day.day()),
                                                               CategoryCaption(code), initial, false});
            // Cancel and abort both pass over just this day and the loop goes on; hours stored for
            // earlier days stay.
            if (answer.cancelled || answer.aborted)
                continue;
            entry.setDayHours(*who, day.year(), day.month(), day.day(), code, answer.value);
        }
    }
    // Day types live in the header, so the cells are rebuilt from it before regenerate() reads
    // them. For codes from 10 up this must not happen: rebuilding would lose the codes just put
    // into the cells and not yet stored.
    if (code >= 1 && code <= 8)
        refresh();
    cells_.clearSelection();
    dragStart_ = 0;
    // Runs after hour codes too, because its loadRows() brings the new hour rows into the table.
    regenerate();
    if (state_.yearlyChecks && code != 89)
        state_.checkYearlyLimits({}, false);
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimeNPage::regenerate()
{
    const TimeStore store = state_.store();
    const std::optional<TimePerson> who = store.person(state_.personId);
    if (!who)
        return;
    TimeCodeEntry(store).regenerateScheduleRows(cells_, *who, state_.year, state_.month);
    // Reading the rows back makes rows_, the table and the worked-day count show what was stored.
    // The header is not read again, so the cells keep their day types.
    loadRows();
}

void TimeNPage::resetToSchedule()
{
    if (state_.personId == 0)
        return;
    if (!state_.context().dialogs().confirm(
            QStringLiteral("A hónap nyitott napi időadatai a naptár szerint újra készülnek. Folytatja?")))
        return;
    const TimeStore store = state_.store();
    const std::optional<TimePerson> who = store.person(state_.personId);
    if (!who)
        return;
    // resetDayRows() writes from the cells, so they are first brought back in line with the stored
    // header and rows. The second refresh() then shows the result.
    refresh();
    TimeCodeEntry(store).resetDayRows(cells_, *who, state_.year, state_.month);
    refresh();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimeNPage::changeRow()
{
    const int row = DBGrid6_->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    // A copy, so the values stay valid when refresh() replaces rows_.
    const TimeRow r = rows_.at(row);
    // On a row outside codes 61 to 74, say code 10 or 91, the command ends without a dialog.
    if (r.code < 61 || r.code > 74)
        return;
    const TimeStore store = state_.store();
    const std::optional<TimePerson> who = store.person(state_.personId);
    const HoursAnswer answer = state_.ask(HoursRequest{
        QLatin1Char('U'),
        QStringLiteral("%1   %2   %3.").arg(r.year).arg(timecode::monthName(r.month)).arg(r.from),
        CategoryCaption(r.code), r.hours, false});
    if (!who || answer.cancelled || answer.aborted)
        return;
    MonthItems(store).changeDayHours(*who, r, answer.value);
    refresh();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimeNPage::deleteRow()
{
    const int row = DBGrid6_->currentRow();
    const TimeStore store = state_.store();
    const std::optional<TimePerson> who = store.person(state_.personId);
    if (row < 0 || row >= rows_.size() || !who)
        return;
    // The page is read again when deleteDayHours() reports success; otherwise the table stays as
    // it is.
    if (MonthItems(store).deleteDayHours(*who, rows_.at(row)))
        refresh();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimeNPage::editMonthOvertime(int code)
{
    const TimeStore store = state_.store();
    const std::optional<TimePerson> who = store.person(state_.personId);
    if (!who)
        return;
    MonthItems items(store);
    // The month's own row of the code supplies the start value, or 0 when there is none. Hours of
    // single days are not added up here.
    const std::optional<TimeRow> row = items.monthRow(who->id, state_.year, state_.month, code);
    const HoursAnswer answer = state_.ask(HoursRequest{
        QLatin1Char('E'), QStringLiteral("%1   %2.").arg(state_.year).arg(timecode::monthName(state_.month)),
        CategoryCaption(code), row ? row->hours : 0, false});
    // A cancelled dialog writes nothing, yet the page is still refreshed and the cleared mark
    // still checked.
    if (!answer.cancelled && !answer.aborted)
        items.setMonthOvertime(*who, state_.year, state_.month, code, answer.value);
    refresh();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}
