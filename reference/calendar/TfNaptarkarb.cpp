/*
 * Runs the payroll calendar window on top of CalendarData. Init must come first: it creates data_
 * and reads the period the lists start from. Control then runs down a chain, listCalendars to
 * listMonths to showSelectedMonth, and actions that change what is shown re-enter it at the level
 * they affect. months_ matches the table row for row, so the current row picks the month. Retyping
 * days writes through data_ and then reloads, while a period switch takes two steps, with the
 * target kept between them.
 */
#include "reference/calendar/TfNaptarkarb.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/calendar/DayTypes.h"
#include "reference/calendar/MonthView.h"
#include "reference/calendar/TfPszakFelv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* namedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Builds and wires the widgets without touching any data; the lists stay empty until Init. Passing
// this as parent gives the window ownership of the widgets, so the raw pointers need no delete.
TfNaptarkarb::TfNaptarkarb(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lAzonosito_(namedLabel("lAzonosito", this)),
      bElozo_(new QPushButton(QStringLiteral("<"), this)),
      bKovetkezo_(new QPushButton(QStringLiteral(">"), this)), dbgHonap_(new QTableWidget(0, 2, this)),
      lHonap_(namedLabel("lHonap", this)), lNapnm_(namedLabel("lNapnm", this)),
      lNaprm_(namedLabel("lNaprm", this)), lNapp_(namedLabel("lNapp", this)),
      lNapu_(namedLabel("lNapu", this)), lMinber_(namedLabel("lMinber", this)),
      lGarber_(namedLabel("lGarber", this)), naptar_(new MonthView(this)), dayTypes_(new QMenu(this)),
      monthMenu_(new QMenu(this)), bIdoszak_(new QPushButton(this)),
      bFelvitel_(new QPushButton(QStringLiteral("Felvitel"), this))
{
    setObjectName(QStringLiteral("TfNaptarkarb"));
    setWindowTitle(QStringLiteral("Naptár"));
    bElozo_->setObjectName(QStringLiteral("bElozo"));
    bKovetkezo_->setObjectName(QStringLiteral("bKovetkezo"));
    dbgHonap_->setObjectName(QStringLiteral("dbgHonap"));
    dbgHonap_->setHorizontalHeaderLabels({QStringLiteral("Hó"), QStringLiteral("Hónév")});
    dbgHonap_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgHonap_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgHonap_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgHonap_->verticalHeader()->hide();
    dbgHonap_->horizontalHeader()->setStretchLastSection(true);
    dbgHonap_->setContextMenuPolicy(Qt::CustomContextMenu);
    bIdoszak_->setObjectName(QStringLiteral("bIdoszak"));
    bIdoszak_->hide();
    bFelvitel_->setObjectName(QStringLiteral("bFelvitel"));
    bFelvitel_->setToolTip(QStringLiteral("Új munkarend felviteli lehetőség"));
    dayTypes_->setObjectName(QStringLiteral("pmNaptipus"));
    // type is captured by value, so each entry keeps its own number from 1 to 8 after the loop
    // ends.
    for (int type = 1; type <= 8; ++type)
        dayTypes_->addAction(daytypes::caption(type), this,
                             platform::guarded([this, type] { applyDayType(type); }));
    monthMenu_->setObjectName(QStringLiteral("pmHonap"));
    monthMenu_->addAction(QStringLiteral("Kiválasztás"), this, platform::guarded([this] { choosePeriod(); }));

    auto* counts = new QGridLayout;
    const auto countRow = [&](int row, const QString& caption, QLabel* value) {
        counts->addWidget(new QLabel(caption, this), row, 0);
        counts->addWidget(value, row, 1);
    };
    countRow(0, QStringLiteral("Munkanap (normál) :"), lNapnm_);
    countRow(1, QStringLiteral("Munkanap (rövidebb) :"), lNaprm_);
    countRow(2, QStringLiteral("Pihenőnap :"), lNapp_);
    countRow(3, QStringLiteral("Ünnepnap :"), lNapu_);
    countRow(4, QStringLiteral("Minimál bér"), lMinber_);
    countRow(5, QStringLiteral("Garantált bérminimum"), lGarber_);

    // Equal stretch gives the seven headings equal shares of the width, in step with the month
    // view's columns of width / 7.
    auto* weekdays = new QHBoxLayout;
    for (const char* day : {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"})
        weekdays->addWidget(new QLabel(QString::fromUtf8(day), this), 1, Qt::AlignCenter);

    auto* navigator = new QHBoxLayout;
    navigator->addWidget(bElozo_);
    navigator->addWidget(lAzonosito_, 1);
    navigator->addWidget(bKovetkezo_);
    auto* left = new QVBoxLayout;
    left->addLayout(navigator);
    left->addWidget(dbgHonap_, 1);
    left->addWidget(bFelvitel_);
    auto* back = new QPushButton(QStringLiteral("Vissza"), this);
    back->setObjectName(QStringLiteral("btnVissza"));
    auto* right = new QVBoxLayout;
    right->addWidget(lHonap_);
    right->addLayout(counts);
    right->addWidget(bIdoszak_);
    right->addLayout(weekdays);
    right->addWidget(naptar_, 1);
    right->addWidget(back, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);

    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(bElozo_, &QPushButton::clicked, this, platform::guarded([this] { moveCalendar(-1); }));
    connect(bKovetkezo_, &QPushButton::clicked, this, platform::guarded([this] { moveCalendar(1); }));
    connect(bFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { newCalendar(); }));
    connect(bIdoszak_, &QPushButton::clicked, this, platform::guarded([this] { switchPeriod(); }));
    connect(dbgHonap_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { showSelectedMonth(); }));
    // A table reports this position in viewport coordinates, so the viewport, not the table, has
    // to map it to the screen. The month view's signal below already carries a global position.
    connect(dbgHonap_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { monthMenu_->popup(dbgHonap_->viewport()->mapToGlobal(pos)); });
    connect(naptar_, &MonthView::dayTypeRequested, this,
            [this](const QPoint& pos) { dayTypes_->popup(pos); });
}

TfNaptarkarb::~TfNaptarkarb() = default;

void TfNaptarkarb::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A naptárhoz nincs adatkapcsolat."));
    data_ = std::make_unique<CalendarData>(dm.adoPeldany);
    beginSetUp();
    setWindowTitle(FunctionCaption(57));
    bIdoszak_->hide();
    // Drops a pending period target. The period and the calendar index that follow must be set
    // before listCalendars, because it reads both.
    targetYear_ = targetMonth_ = 0;
    periodYear_ = dm.GetSetting(QStringLiteral("PWNAPEV")).toInt();
    periodMonth_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    calendarIndex_ = 0;
    listCalendars();
}

int TfNaptarkarb::currentCalendar() const
{
    return calendarIndex_ >= 0 && calendarIndex_ < calendars_.size() ? calendars_.at(calendarIndex_).id : 0;
}

void TfNaptarkarb::listCalendars()
{
    calendars_ = data_->calendars(periodYear_);
    // A shorter list after a reload can leave the index past its end; going back to 0 keeps the
    // lookup in listMonths within range.
    if (calendarIndex_ >= calendars_.size())
        calendarIndex_ = 0;
    const bool several = calendars_.size() > 1;
    bElozo_->setVisible(several);
    bKovetkezo_->setVisible(several);
    // The calendar opens on the current period.
    listMonths(periodYear_, periodMonth_);
}

void TfNaptarkarb::moveCalendar(int step)
{
    // Needed before the clamp, whose upper bound would be -1, below its lower bound, for an empty
    // list.
    if (calendars_.isEmpty())
        return;
    // Stops at either end and doesn't wrap: with three calendars, index 2 and step 1 give 3,
    // clamped to 2.
    calendarIndex_ = std::clamp(calendarIndex_ + step, 0, static_cast<int>(calendars_.size()) - 1);
    listMonths(periodYear_, periodMonth_);
}

// Reloads months_ and the table together, then selects the month asked for. If that month isn't in
// the list the first row is taken, and with no months the row is -1, which showSelectedMonth
// treats as nothing selected.
void TfNaptarkarb::listMonths(int keepYear, int keepMonth)
{
    const CalendarData::Calendar calendar =
        calendars_.isEmpty() ? CalendarData::Calendar{} : calendars_.at(calendarIndex_);
    lAzonosito_->setText(QStringLiteral("%1  %2").arg(calendar.id).arg(calendar.name));
    months_ = calendars_.isEmpty() ? QList<CalendarData::Month>{} : data_->months(calendar.id, periodYear_);
    // Without the block, clearing and filling the table could fire currentCellChanged while the
    // rows are incomplete; the one direct call at the end replaces those signals.
    const QSignalBlocker block(dbgHonap_);
    dbgHonap_->setRowCount(0);
    int current = months_.isEmpty() ? -1 : 0;
    for (int row = 0; row < months_.size(); ++row) {
        const CalendarData::Month& m = months_.at(row);
        dbgHonap_->insertRow(row);
        dbgHonap_->setItem(row, 0, new QTableWidgetItem(QString::number(m.month)));
        dbgHonap_->setItem(row, 1,
                           new QTableWidgetItem(QStringLiteral(" %1 %2").arg(m.year).arg(m.monthName)));
        if (m.year == keepYear && m.month == keepMonth)
            current = row;
    }
    dbgHonap_->setCurrentCell(current, 0);
    showSelectedMonth();
}

// The pointer goes into months_ and is good only until listMonths replaces that list, so copy what
// is needed before a reload.
const CalendarData::Month* TfNaptarkarb::selectedMonth() const
{
    const int row = dbgHonap_->currentRow();
    return row >= 0 && row < months_.size() ? &months_.at(row) : nullptr;
}

// Works through the table's signal: moving the current cell to another row runs showSelectedMonth.
// A month that isn't listed changes nothing.
void TfNaptarkarb::selectMonth(int year, int month)
{
    for (int row = 0; row < months_.size(); ++row) {
        if (months_.at(row).year == year && months_.at(row).month == month)
            dbgHonap_->setCurrentCell(row, 0);
    }
}

void TfNaptarkarb::showSelectedMonth()
{
    const CalendarData::Month* m = selectedMonth();
    if (!m) {
        for (QLabel* label : {lHonap_, lNapnm_, lNaprm_, lNapp_, lNapu_, lMinber_, lGarber_})
            label->clear();
        naptar_->clearSelection();
        return;
    }
    lHonap_->setText(QStringLiteral("%1 %2").arg(m->year).arg(m->monthName));
    lNapnm_->setText(QString::number(m->counts.normal));
    lNaprm_->setText(QString::number(m->counts.shorter));
    lNapp_->setText(QString::number(m->counts.rest));
    lNapu_->setText(QString::number(m->counts.holiday));
    lMinber_->setText(QString::number(m->minber));
    lGarber_->setText(QString::number(m->garber));
    naptar_->showMonth(m->year, m->month, m->munkarend);
}

void TfNaptarkarb::applyDayType(int type)
{
    const CalendarData::Month* m = selectedMonth();
    if (!m || isReadOnly())
        return;
    const int year = m->year;
    const int month = m->month;
    // Read before listMonths, since showing the month again ends the selection.
    const QList<int> days = naptar_->cells().selectedDays();
    data_->setDayType(currentCalendar(), year, month, days, daytypes::letterOf(type));
    // Reads the months back after the write, so the string and the counts on show come from the
    // data, and keeps the same month selected.
    listMonths(year, month);
    naptar_->clearSelection();
}

// Only prepares the switch: after the confirmation, and if calculatedOpenMonths gives no count
// above 0, the target is remembered and the button that runs switchPeriod appears. Choosing
// another month replaces the target.
void TfNaptarkarb::choosePeriod()
{
    const CalendarData::Month* m = selectedMonth();
    if (!m || !context_.dialogs().confirm(QStringLiteral("Időszakbeállítás?")))
        return;
    if (data_->calculatedOpenMonths() > 0) {
        context_.dialogs().information(CalendarData::openItemsMessage);
        return;
    }
    targetYear_ = m->year;
    targetMonth_ = m->month;
    bIdoszak_->setText(QStringLiteral("Új időszak legyen: ") + QString::number(targetYear_) +
                       QLatin1Char(' ') + MonthName(targetMonth_));
    bIdoszak_->show();
}

void TfNaptarkarb::switchPeriod()
{
    // Year 0 means that no target has been chosen since Init.
    if (targetYear_ == 0 || isReadOnly())
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A naptárhoz nincs adatkapcsolat."));
    // The old period is read from the settings at this moment, not taken from periodYear_ and
    // periodMonth_, which date from Init.
    const int oldYear = dm.GetSetting(QStringLiteral("PWNAPEV")).toInt();
    const int oldMonth = dm.GetSetting(QStringLiteral("PWNAPHO")).toInt();
    data_->switchPeriod(oldYear, oldMonth, targetYear_, targetMonth_, SqlLogin());
    bIdoszak_->hide();
}

void TfNaptarkarb::newCalendar()
{
    // Lives to the end of the method, so a dialog it holds lasts through exec.
    std::unique_ptr<TfPszakFelv> own;
    TfPszakFelv* dialog = context_.findOrMake(own, this);
    dialog->Init();
    dialog->exec();
    // Runs however the dialog was closed, and returns the month list to the current period.
    listCalendars();
}
