/*
 * Runs a two-grid window in which the current row of the schedule grid decides what the day grid
 * shows. The constructor builds the widgets and wires them; rows first appear when Init runs. Rows
 * carry their database ids as keys, and 0 stands for no row. The add and change commands pass such
 * a key to a modal dialog and then read the list again from the database, so the grids show what
 * was stored and not what was typed.
 */
#include "reference/schedules/TfMunkarend.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/TfMunkarend_uj.h"
#include "reference/schedules/TfMunkarend_upd.h"
#include "reference/schedules/WorkSchedules.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A munkarendhez nincs adatkapcsolat.");

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The grid is the parent of the action and so deletes it. The handler is wrapped the same way as
// those of the buttons, so both routes to a command treat errors alike.
void addMenuAction(QTableWidget* grid, const QString& text, QObject* receiver, std::function<void()> handler)
{
    auto* action = new QAction(text, grid);
    QObject::connect(action, &QAction::triggered, receiver, platform::guarded(std::move(handler)));
    grid->addAction(action);
}

} // namespace

TfMunkarend::TfMunkarend(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgApa_(schedules::makeGrid(
          QStringLiteral("dbgApa"),
          {QStringLiteral("Azonosító"), QStringLiteral("Név"), QStringLiteral("Hasz."), QStringLiteral("Id")},
          this)),
      dbgFiu_(schedules::makeGrid(QStringLiteral("dbgFiu"),
                                  {QStringLiteral("Év"), QStringLiteral("Hó"), QStringLiteral("Nap"),
                                   QStringLiteral("Jelleg"), QStringLiteral("Óra"), QStringLiteral("Keret"),
                                   QStringLiteral("Napok")},
                                  this))
{
    setObjectName(QStringLiteral("TfMunkarend"));
    setWindowTitle(FunctionTitle(58));
    dbgApa_->setColumnWidth(1, 260);
    dbgApa_->setMinimumWidth(480);
    dbgFiu_->setMinimumWidth(520);
    dbgFiu_->setColumnWidth(3, 150);
    // The year column gets 60 for its four digits, the other narrow ones 50. Column 3 has its own
    // width above, and column 6 keeps the default.
    for (int c : {0, 1, 2, 4, 5})
        dbgFiu_->setColumnWidth(c, c == 0 ? 60 : 50);

    auto* felvitel = button(QStringLiteral("btnFelvitel"), QStringLiteral("Felvitel"), this);
    auto* modosit = button(QStringLiteral("btnModosit"), QStringLiteral("Módosít"), this);
    auto* vissza = button(QStringLiteral("btnVissza"), QStringLiteral("Vissza"), this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(pages);
    auto* modositNap = button(QStringLiteral("btnModositNap"), QStringLiteral("Módosít"), page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(dbgFiu_, 1);
    pageLayout->addWidget(modositNap, 0, Qt::AlignLeft);
    pages->addTab(page, QStringLiteral("Naptár"));

    auto* left = new QVBoxLayout;
    left->addWidget(dbgApa_, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(felvitel);
    commands->addWidget(modosit);
    commands->addStretch();
    left->addLayout(commands);
    auto* right = new QVBoxLayout;
    right->addWidget(pages, 1);
    right->addWidget(vissza, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    resize(1100, 520);

    connect(felvitel, &QPushButton::clicked, this, platform::guarded([this] { addSchedule(); }));
    connect(modosit, &QPushButton::clicked, this, platform::guarded([this] { modifySchedule(); }));
    connect(modositNap, &QPushButton::clicked, this, platform::guarded([this] { modifyDay(); }));
    connect(vissza, &QPushButton::clicked, this, &QWidget::close);
    addMenuAction(dbgApa_, QStringLiteral("Felvitel"), this, [this] { addSchedule(); });
    addMenuAction(dbgApa_, QStringLiteral("Módosít"), this, [this] { modifySchedule(); });
    addMenuAction(dbgFiu_, QStringLiteral("Módosít"), this, [this] { modifyDay(); });
    // The signal also comes when the user only moves sideways within a row. The row check spares a
    // new database read then and keeps the selected day, which listDays(0) would not.
    connect(dbgApa_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous) {
                if (row != previous)
                    listDays(0);
            }));
}

void TfMunkarend::Init()
{
    // The connection is asked for before the window is changed or counted as open.
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(58));
    // Column 3 holds the schedule's database id, which the row also carries as its key, so hiding
    // it does not affect the commands.
    dbgApa_->setColumnHidden(3, !dm.IdebeEnabled());
    listSchedules(0);
}

void TfMunkarend::listSchedules(int selectId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // Emptying and refilling the grid moves its current cell, and each move would read days
    // through currentCellChanged. With the signal blocked, nothing refreshes the days by itself,
    // which is why this method ends with its own call of listDays.
    const QSignalBlocker block(dbgApa_);
    dbgApa_->setRowCount(0);
    // The second argument is the source of new ids, which a plain listing does not need.
    for (const WorkSchedules::Schedule& s : WorkSchedules(dm.adoPeldany, {}).schedules())
        schedules::addRow(dbgApa_, s.id, {QString::number(s.number), s.name, s.used, QString::number(s.id)});
    schedules::selectKey(dbgApa_, selectId);
    listDays(0);
}

void TfMunkarend::listDays(int selectId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The old days go before the schedule is looked up, so with no schedule selected the day grid
    // is left empty instead of showing another schedule's days.
    dbgFiu_->setRowCount(0);
    const int schedule = schedules::currentKey(dbgApa_);
    if (schedule == 0)
        return;
    // A null budget or length gives a blank cell, which keeps it apart from a stored 0; a stored
    // 40 shows as "40".
    const auto number = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); };
    for (const WorkSchedules::Day& d : WorkSchedules(dm.adoPeldany, {}).days(schedule))
        schedules::addRow(dbgFiu_, d.id,
                          {QString::number(d.date.year()), QString::number(d.date.month()),
                           QString::number(d.date.day()), d.kindName, schedules::hoursText(d.hours),
                           number(d.budget), number(d.length)});
    schedules::selectKey(dbgFiu_, selectId);
}

void TfMunkarend::addSchedule()
{
    // Handed to findOrMake to hold a dialog made for this one call, so it has to live until exec
    // has returned.
    std::unique_ptr<TfMunkarend_uj> own;
    TfMunkarend_uj* dialog = context_.findOrMake(own, this);
    dialog->Init(0);
    // The key is read after the dialog closes but from the grid as it was before, so the formerly
    // selected schedule stays selected, not the new one. A cancelled dialog changes nothing and
    // needs no reload.
    if (dialog->exec() == QDialog::Accepted)
        listSchedules(schedules::currentKey(dbgApa_));
}

void TfMunkarend::modifySchedule()
{
    const int id = schedules::currentKey(dbgApa_);
    if (id == 0)
        return;
    std::unique_ptr<TfMunkarend_uj> own;
    TfMunkarend_uj* dialog = context_.findOrMake(own, this);
    dialog->Init(id);
    // The id survives a rename, so the row is found again even when its number or name has
    // changed.
    if (dialog->exec() == QDialog::Accepted)
        listSchedules(id);
}

void TfMunkarend::modifyDay()
{
    const int id = schedules::currentKey(dbgFiu_);
    if (id == 0)
        return;
    std::unique_ptr<TfMunkarend_upd> own;
    TfMunkarend_upd* dialog = context_.findOrMake(own, this);
    dialog->Init(id);
    dialog->exec();
    // Reloads whatever the dialog's result was. Only the days are read again, as a day's change
    // does not touch the schedule grid, and the edited day is selected again.
    listDays(id);
}
