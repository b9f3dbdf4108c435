/*
 * Shows one person's month as a calendar of day codes with a table of time rows, a leave panel and
 * yearly overtime sums, and writes edits straight to the store. RefreshTimePage() reads the rows,
 * header and leave figures into rows_, texts_ and leave_, which painting and editing then use. A
 * dragged selection goes through the code menu to applyCode(), while the grid popup leads to
 * EditTimeRow() and EditMonthItem(). A yearly check comes after the refresh because it takes
 * leave_. takeOver_ holds the step of the calendar take-over, which needs several clicks in a row.
 */
#include "payroll/time/TimePage.h"

#include "core/session/DataModule.h"
#include "payroll/time/CalendarGrid.h"
#include "payroll/time/MonthItems.h"
#include "payroll/time/ScheduleDays.h"
#include "payroll/time/TimeCodeEntry.h"
#include "payroll/time/TimeCodeMenu.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace payroll;

namespace {

// A label that reports a click.
class ClickLabel : public QLabel {
public:
    // The click goes to a plain std::function, so the class needs neither a signal nor Q_OBJECT.
    ClickLabel(const QString& text, std::function<void()> clicked, QWidget* parent)
        : QLabel(text, parent), clicked_(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release counts as the click, and the callback runs after the label's own handling.
        QLabel::mouseReleaseEvent(event);
        platform::runGuarded(clicked_);
    }

private:
    std::function<void()> clicked_;
};

// Returns the label it was given, so that one expression can create, name and store it, as the
// constructor's initializer list needs.
QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// An absent figure shows as a dash, which keeps it apart from a true 0.
QString number(const std::optional<int>& v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

// Indexed by the digit in takeOver_, so the order of the captions has to match the steps '0', '1'
// and '2' in button2Click().
const QString buttonCaptions[] = {QStringLiteral("Részletesen"), QStringLiteral("Időadat átv."),
                                  QStringLiteral("NAPTÁR ÁTVÉT")};

} // namespace

TimePage::TimePage(const WindowContext& context, QWidget* parent)
    : QWidget(parent), state_(context), dGrid_(new CalendarGrid(1, this)),
      gGrid_(new QTableWidget(0, 8, this)), lSzoveg_(named(new QLabel(this), "lSzoveg")),
      lNap2_(named(new QLabel(this), "lNap2")), lOra_(named(new QLabel(this), "lOra")),
      Label4_(named(new ClickLabel(
                        QString(), [this] { monthCaptionClicked(); }, this),
                    "Label4")),
      Button2_(new QPushButton(buttonCaptions[0], this)),
      bAlapra_(new QPushButton(QStringLiteral("Alapra"), this)),
      Label14_(named(new ClickLabel(
                         QStringLiteral("Szabadság"), [this] { showLeave(true); }, this),
                     "Label14")),
      Label21_(named(new ClickLabel(
                         QStringLiteral("Betegszab."), [this] { showLeave(false); }, this),
                     "Label21")),
      menu_(new TimeCodeMenu(this)), pmgGrid_(new QMenu(this))
{
    setObjectName(QStringLiteral("tsIdoadatok"));
    dGrid_->setObjectName(QStringLiteral("dGrid"));
    gGrid_->setObjectName(QStringLiteral("gGrid"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    bAlapra_->setObjectName(QStringLiteral("bAlapra"));
    pmgGrid_->setObjectName(QStringLiteral("pmgGrid"));
    dGrid_->setMinimumHeight(7 * 40);
    // "Csütörtök" fits its column.
    dGrid_->setMinimumWidth(7 * 76);
    // Has to come before the first paint, as paintCells() asks this object for the colours.
    colours_.LoadCellColours();

    gGrid_->setHorizontalHeaderLabels({QStringLiteral("Időtényező"), QStringLiteral("Kezdet"),
                                       QStringLiteral("Vég"), QStringLiteral("Nap"),
                                       QStringLiteral("Munkanap"), QStringLiteral("Óra"),
                                       QStringLiteral("Nap (Össz)"), QStringLiteral("Óra (Össz)")});
    gGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    gGrid_->verticalHeader()->hide();
    gGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gGrid_->setContextMenuPolicy(Qt::CustomContextMenu);

    // The grid popup.
    const auto add = [this](QMenu* menu, const QString& text, const QString& name,
                            std::function<void()> slot) {
        // The slot is copied into the connection, so it may be a temporary at the call.
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [slot] { platform::runGuarded(slot); });
    };
    // The three entries share EditTimeRow() and differ in the mode letter: U changes and D deletes
    // the current row, A resets the month.
    add(pmgGrid_, QStringLiteral("Módosítás"), QStringLiteral("Modositas2"),
        [this] { EditTimeRow(QLatin1Char('U')); });
    add(pmgGrid_, QStringLiteral("Törlés"), QStringLiteral("Torles2"),
        [this] { EditTimeRow(QLatin1Char('D')); });
    add(pmgGrid_, QStringLiteral("Alapra"), QStringLiteral("Alapra2"),
        [this] { EditTimeRow(QLatin1Char('A')); });
    pmgGrid_->addSeparator();
    const char* const roman[] = {"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX"};
    // i runs from 0 to 8, which gives codes 61 to 69 and the names ido61 to ido69; the next loop
    // gives 71 to 79 in the same way. It is captured by value because the actions fire after the
    // loop.
    for (int i = 0; i < 9; ++i)
        add(pmgGrid_, QStringLiteral("Túlóra %1").arg(QString::fromLatin1(roman[i])),
            QStringLiteral("ido%1").arg(61 + i), [this, i] { EditMonthItem(61 + i); });
    for (int i = 0; i < 9; ++i)
        add(pmgGrid_, QStringLiteral("Műszakpótlék %1").arg(QString::fromLatin1(roman[i])),
            QStringLiteral("ido%1").arg(71 + i), [this, i] { EditMonthItem(71 + i); });
    add(pmgGrid_, QStringLiteral("Müszakpótlék távolléti díjhoz"), QStringLiteral("ido80"),
        [this] { EditMonthItem(80); });
    add(pmgGrid_, QStringLiteral("Szabadságmegváltás"), QStringLiteral("ido82"),
        [this] { EditMonthItem(82); });
    pmgGrid_->addSeparator();
    // Z, V and M do not act on the current row; changeTimeRows() passes the letter on to the
    // dialog.
    add(pmgGrid_, QStringLiteral("Összes többi"), QStringLiteral("sszestbbi1"),
        [this] { EditTimeRow(QLatin1Char('Z')); });
    add(pmgGrid_, QStringLiteral("Összes többi +"), QStringLiteral("sszestbbi2"),
        [this] { EditTimeRow(QLatin1Char('V')); });
    add(pmgGrid_, QStringLiteral("Munkaidőkeret korr"), QStringLiteral("Munkaidkeretkorr1"),
        [this] { EditTimeRow(QLatin1Char('M')); });

    // The leave panel.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel5"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(Label14_, 0, 1);
    grid->addWidget(Label21_, 0, 3);
    const char* const captions[][2] = {{"Label15", "Alap  :"},  {"Label16", "Kivett :"},
                                       {"Label17", "Marad :"},  {"Label18", "Össz  :"},
                                       {"Label19", "Kivett :"}, {"Label20", "Marad :"}};
    // The order counts: ShowLeavePanel() addresses the first three and the last three captions by
    // index.
    for (const auto& c : captions)
        rowCaptions_ << named(new QLabel(QString::fromUtf8(c[1]), panel), c[0]);
    lMax11_ = named(new QLabel(panel), "lMax11");
    lEdk11_ = named(new QLabel(panel), "lEdk11");
    lMarad11_ = named(new QLabel(panel), "lMarad11");
    lMaxFisz_ = named(new QLabel(panel), "lMaxFisz");
    lEdkFisz_ = named(new QLabel(panel), "lEdkFisz");
    lMaradFisz_ = named(new QLabel(panel), "lMaradFisz");
    lMaxbetn_ = named(new QLabel(panel), "lMaxbetn");
    lEdkBetn_ = named(new QLabel(panel), "lEdkBetn");
    lMaradBetn_ = named(new QLabel(panel), "lMaradBetn");
    // Listed in the order of rowCaptions_, so one index pairs a caption with its value.
    const QList<QLabel*> values{lMax11_, lEdk11_, lMarad11_, lMaxFisz_, lEdkFisz_, lMaradFisz_};
    // Each pass places one row of the upper block and one of the lower: i = 0 fills grid rows 1
    // and 4, i = 2 fills rows 3 and 6.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(rowCaptions_.at(i), i + 1, 0);
        grid->addWidget(values.at(i), i + 1, 1);
        grid->addWidget(rowCaptions_.at(i + 3), i + 4, 0);
        grid->addWidget(values.at(i + 3), i + 4, 1);
    }
    // The sick-leave values stand in column 3 beside the upper block and share its three captions.
    grid->addWidget(lMaxbetn_, 1, 3);
    grid->addWidget(lEdkBetn_, 2, 3);
    grid->addWidget(lMaradBetn_, 3, 3);
    // The panel keeps the width of all its texts whichever of them are shown, and the captions their
    // bold width: the page's minimum width counts the whole panel from the start, so the window (whose
    // size is fixed when it is first shown) leaves the calendar all of its seven columns.
    QFont bold = Label14_->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (QLabel* caption : {Label14_, Label21_})
        caption->setMinimumWidth(boldMetrics.horizontalAdvance(caption->text()) + 2);
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        QSizePolicy policy = l->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        l->setSizePolicy(policy);
    }
    // Room for a sign and four digits, so the columns keep their width while the values change.
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("-9999"));
    for (QLabel* l : {lMax11_, lEdk11_, lMarad11_, lMaxFisz_, lEdkFisz_, lMaradFisz_, lMaxbetn_, lEdkBetn_,
                      lMaradBetn_}) {
        l->setMinimumWidth(valueWidth);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    lTulorak1_ = named(new QLabel(QStringLiteral("Túlórák : "), this), "lTulorak1");
    lTulorak2_ = named(new QLabel(this), "lTulorak2");
    lTulorak3_ = named(new QLabel(QStringLiteral(" / "), this), "lTulorak3");
    lTulorak4_ = named(new QLabel(this), "lTulorak4");
    // Hidden and in no layout; checkYearlyLimits() gives it the same text as lTulorak4_.
    eTulo2_ = new QLineEdit(this);
    eTulo2_->setObjectName(QStringLiteral("eTulo2"));
    eTulo2_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(Label4_);
    top->addStretch();
    top->addWidget(lTulorak1_);
    top->addWidget(lTulorak2_);
    top->addWidget(lTulorak3_);
    top->addWidget(lTulorak4_);
    top->addWidget(Button2_);
    top->addWidget(bAlapra_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(dGrid_, 1);
    middle->addWidget(panel);
    auto* worked = new QHBoxLayout;
    worked->addWidget(lSzoveg_);
    worked->addWidget(lNap2_);
    worked->addWidget(lOra_);
    worked->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 3);
    layout->addLayout(worked);
    layout->addWidget(gGrid_, 2);

    // The old selection goes at once, but the new start cell is not marked yet. After a click
    // without a move, the release marks it as a range of one cell.
    connect(dGrid_, &CalendarGrid::dragStarted, this, [this](int cell) {
        dragStart_ = cell;
        texts_.clearSelection();
        paintCells();
    });
    connect(dGrid_, &CalendarGrid::dragMoved, this, [this](int cell) {
        const auto who = person();
        // The last argument is true for a person with state 11 and legal relation 2. The release
        // handler and selectCells() compute it the same way, and the three have to agree or the
        // marks would change between a move and the release.
        texts_.markRange(dragStart_, cell, who && who->state == 11 && who->legalRelation == 2);
        paintCells();
    });
    connect(dGrid_, &CalendarGrid::dragEnded, this, [this](int cell, const QPoint& at) {
        const auto who = person();
        texts_.markRange(dragStart_, cell, who && who->state == 11 && who->legalRelation == 2);
        paintCells();
        // The range is marked even without a person, but the menu needs one. The marks stay while
        // the menu is open, since applyCode() reads them later.
        if (who) {
            menu_->applyLegalRelation(who->legalRelation);
            menu_->popup(at);
        }
    });
    connect(menu_, &TimeCodeMenu::codeChosen, this,
            [this](int code) { platform::runGuarded([this, code] { applyCode(code); }); });
    connect(gGrid_, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmgGrid_->popup(gGrid_->viewport()->mapToGlobal(at)); });
    connect(Button2_, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { button2Click(); }); });
    // Uses the same mode as the popup's "Alapra" entry, so both go through one confirmation and
    // one reset.
    connect(bAlapra_, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { EditTimeRow(QLatin1Char('A')); }); });
    // Sets the starting visibility from leaveShown_ and sickShown_. It comes last because the
    // labels it touches have to exist.
    ShowLeavePanel();
}

// Reads the person from the store at each call. Without a data module or with person 0 the result
// is empty, and the editing methods then do nothing.
std::optional<TimePerson> TimePage::person() const
{
    if (!state_.dataModule() || state_.personId == 0)
        return std::nullopt;
    return state_.store().person(state_.personId);
}

QString TimePage::captionText() const
{
    return QStringLiteral("%1. %2").arg(state_.year).arg(timecode::monthName(state_.month));
}

void TimePage::RefreshTimePage()
{
    // Without a data module or with year 0 nothing is touched, and the page keeps what it showed.
    if (!state_.dataModule() || state_.year == 0)
        return;
    const bool showOvertime = state_.yearlyChecks;
    for (QWidget* w : std::initializer_list<QWidget*>{lTulorak1_, lTulorak2_, lTulorak3_, lTulorak4_})
        w->setVisible(showOvertime);
    Label4_->setText(captionText());
    const TimeStore store = state_.store();
    // Table rows are filled in this order, and changeTimeRows() relies on it to turn the current
    // row into a TimeRow.
    rows_ = store.rows(state_.personId, state_.year, state_.month);
    double days = 0;
    double hours = 0;
    for (const TimeRow& r : rows_) {
        // Code 10 alone counts as worked time. Rows of 12 and 9 working days with 96 and 72 hours
        // show "21. nap" and "168. ora".
        if (r.code == 10) {
            days += r.workingDays;
            hours += r.hours;
        }
    }
    // One sum is enough, so hours without working days still count as worked time.
    if (days != 0 || hours != 0) {
        lSzoveg_->setText(QStringLiteral("Ledolgozott : "));
        lNap2_->setText(QStringLiteral("%1. nap").arg(days));
        lOra_->setText(QStringLiteral("%1. ora").arg(hours));
    } else {
        lSzoveg_->setText(QStringLiteral("Nincs ledolgozott idő"));
        lNap2_->clear();
        lOra_->clear();
    }
    gGrid_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const TimeRow& r = rows_.at(i);
        const QStringList cells{r.name,
                                QString::number(r.from),
                                QString::number(r.to),
                                QString::number(r.days),
                                QString::number(r.workingDays),
                                QString::number(r.hours),
                                QString::number(r.daysTotal),
                                QString::number(r.hoursTotal)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Kept rows are drawn on the grey-text colour.
            if (r.origin == QStringLiteral("D"))
                item->setBackground(QColor(109, 109, 109));
            gGrid_->setItem(i, c, item);
        }
    }
    const std::optional<TimePerson> who = person();
    const std::optional<TimeHeader> header = store.header(state_.personId, state_.year, state_.month);
    // The limits are the person's entry and leave dates, where TimeNPage passes the first and last
    // day of the header. Without a header the schedule is an empty string, and the codes of the
    // rows are still passed.
    texts_.build(state_.year, state_.month, header ? header->munkarend : QString(),
                 who ? who->entry : QDate(), who ? who->leave : QDate(), TimeStore::days(rows_));
    dragStart_ = 0;
    // Read again at every refresh, since an edit can change what has been taken. Without a person
    // an empty value replaces the figures of the last one.
    leave_ = state_.personId > 0
                 ? LeaveEntitlementReader(state_.dataModule()->adoPeldany).read(state_.personId, state_.year)
                 : LeaveEntitlement{};
    fillLeavePanel();
    paintCells();
}

void TimePage::paintCells()
{
    for (int k = 1; k <= DayTexts::count; ++k) {
        const DayText& t = texts_.cell(k);
        QTableWidgetItem* item = dGrid_->dayItem(k);
        // The megjelen value picks the colours, and "X" in kijelolt asks for those of a selected
        // day, so a change of selection needs just a repaint and no new read.
        const CellColours c = colours_.colours(t.megjelen, t.kijelolt == QStringLiteral("X"));
        item->setBackground(c.background);
        item->setForeground(c.text);
        item->setText(t.naptariNap);
        item->setToolTip(t.szoveg);
    }
}

void TimePage::fillLeavePanel()
{
    // Fills one column of three labels. The remainder comes from LeaveEntitlement::left(), which
    // gets the optional values as they are, so absent figures are dealt with there.
    const auto group = [](QLabel* max, QLabel* taken, QLabel* left, const std::optional<int>& m,
                          const std::optional<int>& t) {
        max->setText(number(m));
        taken->setText(number(t));
        left->setText(number(LeaveEntitlement::left(m, t)));
    };
    group(lMax11_, lEdk11_, lMarad11_, leave_.basicMax, leave_.basicTaken);
    group(lMaxbetn_, lEdkBetn_, lMaradBetn_, leave_.sickMax, leave_.sickTaken);
    group(lMaxFisz_, lEdkFisz_, lMaradFisz_, leave_.paidMax, leave_.paidTaken);
}

void TimePage::showLeave(bool leave)
{
    // The flags are set as opposites, so one view replaces the other, and a click on the view
    // already shown changes nothing.
    leaveShown_ = leave;
    sickShown_ = !leave;
    // One copy of the font serves both captions: it is made bold or plain for the first and then
    // switched for the second.
    QFont bold = Label14_->font();
    bold.setBold(leave);
    Label14_->setFont(bold);
    bold.setBold(!leave);
    Label21_->setFont(bold);
    ShowLeavePanel();
}

void TimePage::ShowLeavePanel()
{
    // The upper captions serve both views. The leave view has six captions and six values, the
    // sick-leave view three of each, and with both flags false no figures are shown.
    for (int i = 0; i < 3; ++i)
        rowCaptions_.at(i)->setVisible(leaveShown_ || sickShown_);
    for (int i = 3; i < 6; ++i)
        rowCaptions_.at(i)->setVisible(leaveShown_);
    for (QLabel* l : {lMax11_, lEdk11_, lMarad11_, lMaxFisz_, lEdkFisz_, lMaradFisz_})
        l->setVisible(leaveShown_);
    for (QLabel* l : {lMaxbetn_, lEdkBetn_, lMaradBetn_})
        l->setVisible(sickShown_);
}

void TimePage::checkYearlyLimits()
{
    if (!state_.yearlyChecks || state_.personId == 0)
        return;
    // Takes leave_ as the last RefreshTimePage() left it, so callers that change rows refresh
    // first. The two sums go on either side of the slash in lTulorak3_.
    const YearlySums sums = state_.checkYearlyLimits(leave_, active_);
    lTulorak2_->setText(YearlySums::hoursText(sums.overtimeBefore));
    lTulorak4_->setText(YearlySums::hoursText(sums.overtimeUpTo));
    eTulo2_->setText(YearlySums::hoursText(sums.overtimeUpTo));
}

void TimePage::consolidateAndRefresh()
{
    // The store consolidates before the page reads. In the other order rows_ and the two "Össz"
    // columns could show the state from before.
    state_.store().consolidate(state_.personId, state_.year, state_.month);
    RefreshTimePage();
}

void TimePage::selectCells(int from, int to)
{
    // Marks the cells as the end of a drag does, but opens no menu and leaves dragStart_ alone.
    const auto who = person();
    texts_.markRange(from, to, who && who->state == 11 && who->legalRelation == 2);
    paintCells();
}

void TimePage::setCurrentRow(int row)
{
    gGrid_->setCurrentCell(row, 0);
}

void TimePage::applyCode(int code)
{
    const std::optional<TimePerson> who = person();
    if (!who)
        return;
    // TimeCodeEntry keeps a reference to the store, so the store has to be a named object that
    // outlives entry.
    const TimeStore store = state_.store();
    const TimeCodeEntry entry(store);
    if (code >= 10) {
        for (int k : texts_.selectedCells()) {
            // The day number is read back from the text of the cell.
            const int day = texts_.cell(k).naptariNap.toInt();
            double hours = 0;
            // Codes 61 to 79 and 91 to 93 ask for hours day by day; others, such as 11, are
            // inserted with 0 hours and no question.
            if ((code >= 61 && code <= 79) || (code >= 91 && code <= 93)) {
                const HoursAnswer answer = state_.ask(HoursRequest{QLatin1Char('C'),
                                                                   QStringLiteral("%1. %2. %3.")
                                                                       .arg(state_.year)
                                                                       .arg(timecode::monthName(state_.month))
                                                                       .arg(day),
                                                                   CategoryCaption(code), 0, true});
                // Abort ends the whole loop, while cancel or 0 passes over one day. Rows inserted
                // before stay: if three days are answered with 2 hours, cancel and abort, the
                // first day alone gets a row.
                if (answer.aborted)
                    break;
                if (answer.cancelled || answer.value == 0)
                    continue;
                hours = answer.value;
            }
            entry.insertDayCode(*who, state_.year, state_.month, day, code, hours);
        }
    } else if (code >= 1) {
        // Day types change the one schedule string in the header, so the days are collected and
        // handed over in a single call.
        QList<int> days;
        for (int k : texts_.selectedCells())
            days << texts_.cell(k).naptariNap.toInt();
        entry.applyDayTypeToDays(days, *who, state_.year, state_.month, code);
    }
    texts_.clearSelection();
    // Comes before the yearly check, which takes the leave_ read here. Code 89 skips that check.
    consolidateAndRefresh();
    if (code != 89)
        checkYearlyLimits();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimePage::EditTimeRow(QChar mode)
{
    const std::optional<TimePerson> who = person();
    if (!who)
        return;
    // The work is in a method of its own because it returns from several places. After any of
    // those returns control comes back here, so a cleared mark is still announced.
    changeTimeRows(mode, who);
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimePage::changeTimeRows(QChar mode, const std::optional<TimePerson>& who)
{
    const TimeStore store = state_.store();
    if (mode == QLatin1Char('A')) {
        if (!state_.context().dialogs().confirm(
                QStringLiteral("A hónap munkarendje a naptár szerint újra készül, a generált nyitott "
                               "időadatok törlődnek. Folytatja?")))
            return;
        // A calendar without this month leads to a warning but not to a return: the rows are still
        // consolidated and read again.
        if (!TimeCodeEntry(store).resetFromCalendar(*who, state_.year, state_.month))
            state_.context().dialogs().warning(
                QStringLiteral("A dolgozó munkarendjének nincs naptára erre a hónapra."));
        consolidateAndRefresh();
        return;
    }
    if (mode == QLatin1Char('U') || mode == QLatin1Char('D')) {
        const int row = gGrid_->currentRow();
        // Without a current row the index is -1. MonthItems::editable() decides which rows may be
        // changed or deleted, and on others the command ends without a message.
        if (row < 0 || row >= rows_.size() || !MonthItems::editable(rows_.at(row)))
            return;
        // A copy, because the refresh calls below replace rows_.
        const TimeRow r = rows_.at(row);
        if (mode == QLatin1Char('D')) {
            store.deleteRow(r.id);
        } else {
            // Code 82 is counted in days, so its dialog starts from the working days; other codes
            // start from the hours. setQuantity() gets the code along with the value.
            const HoursAnswer answer =
                state_.ask(HoursRequest{QLatin1Char('U'), captionText(), CategoryCaption(r.code),
                                        r.code == 82 ? double(r.workingDays) : r.hours, false});
            // A value of 0 or less is not stored and the row stays as it was; removing a row is
            // left to mode D.
            if (answer.cancelled || answer.aborted || answer.value <= 0)
                return RefreshTimePage();
            store.setQuantity(r.id, r.code, answer.value);
        }
        consolidateAndRefresh();
        return;
    }
    // For the remaining modes the dialog gets the person's id where the others pass a category
    // caption. Its answer is not used; the rows are read again afterwards, so anything stored
    // meanwhile shows up.
    state_.ask(HoursRequest{mode, captionText(), QString::number(who->id), 0, false});
    // M also consolidates the month, and has to do so before the rows are read again.
    if (mode == QLatin1Char('M'))
        store.consolidate(who->id, state_.year, state_.month);
    RefreshTimePage();
}

void TimePage::EditMonthItem(int code)
{
    const std::optional<TimePerson> who = person();
    if (!who)
        return;
    const TimeStore store = state_.store();
    MonthItems items(store);
    // The start value also takes leave_.paidOff, which dates from the last refresh of the page.
    const HoursAnswer answer = state_.ask(HoursRequest{
        QLatin1Char('E'), QStringLiteral("%1   %2.").arg(state_.year).arg(timecode::monthName(state_.month)),
        CategoryCaption(code), items.itemStartValue(who->id, state_.year, state_.month, code, leave_.paidOff),
        false});
    // Without an answer no item is written, but the store still clears the person's calculated
    // mark, and the steps below run either way.
    if (!answer.cancelled && !answer.aborted)
        items.setMonthItem(*who, state_.year, state_.month, code, answer.value);
    else
        store.clearCalculated(who->id);
    consolidateAndRefresh();
    checkYearlyLimits();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}

void TimePage::monthCaptionClicked()
{
    // From '0' this arms the take-over. From '1' or '2' it goes back to '0', so another click on
    // the month caption is the way out.
    takeOver_ = takeOver_ == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    Button2_->setText(buttonCaptions[takeOver_.digitValue()]);
}

void TimePage::button2Click()
{
    // With '0' the button asks for the day array and the step stays. Once armed it takes two
    // presses: the first goes from '1' to '2' and shows "NAPTÁR ÁTVÉT", the second takes the
    // calendar over and returns to '0'.
    if (takeOver_ == QLatin1Char('0')) {
        Q_EMIT dayArrayRequested();
    } else if (takeOver_ == QLatin1Char('1')) {
        takeOver_ = QLatin1Char('2');
    } else {
        // The step is reset after the take-over, so an exception thrown in it leaves takeOver_ at
        // '2' and the next press tries again.
        TakeOverCalendar();
        takeOver_ = QLatin1Char('0');
    }
    Button2_->setText(buttonCaptions[takeOver_.digitValue()]);
}

void TimePage::TakeOverCalendar()
{
    const std::optional<TimePerson> who = person();
    if (!who)
        return;
    const TimeStore store = state_.store();
    // The header is written first, then the day rows, and consolidation comes last so that it
    // finds both in the store.
    TimeCodeEntry(store).takeOverCalendar(*who, state_.year, state_.month);
    // Days still selected get "Munkarend szerinti" rows.
    for (int k : texts_.selectedCells())
        TimeCodeEntry(store).insertDayCode(*who, state_.year, state_.month, texts_.cell(k).naptariNap.toInt(),
                                           10, 0);
    // The selection has to last until the loop above has read it, and goes before the page is
    // built again.
    texts_.clearSelection();
    consolidateAndRefresh();
    if (state_.markCleared(*who))
        Q_EMIT personChanged();
}
