/*
 * Shows a modal list of pay elements and hands back the code of the one taken. Init() has to run
 * before each showing, because it clears the last result and fills the grid from PayItems for the
 * given person, run and month. The buttons, a double click and Escape set chosen_ first and close
 * the window after that, so the caller reads Chosen() once the window is gone.
 */
#include "payroll/workbench/Tfjogcimkereses.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "payroll/workbench/GridTitles.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Tfjogcimkereses::Tfjogcimkereses(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      grid_(platform::MakeListTable(QStringLiteral("dbgJogcim"),
                                    {QStringLiteral("Jogcím"), QStringLiteral("Név")}, this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("Tfjogcimkereses"));
    setWindowTitle(QStringLiteral("Keresés"));
    setWindowModality(Qt::ApplicationModal);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    // Without auto-default this button cannot take over the default role from "Mégsem" when it
    // gets the focus.
    bRendben_->setAutoDefault(false);
    bMegsem_->setDefault(true);
    grid_->setToolTip(QStringLiteral("A fejlécre kattintva beállítható a rendezettség\n"
                                     "Adott jogcímen a duplakattintás beír és kilép"));
    grid_->setMinimumSize(420, 360);
    payroll::SortByTitleClicks(grid_);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Jogcímtörzs"), this);
    title->setObjectName(QStringLiteral("lCim"));
    layout->addWidget(title);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    layout->addLayout(buttons);

    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    connect(bRendben_, &QPushButton::clicked, this, [this] { choose(); });
    connect(bMegsem_, &QPushButton::clicked, this, [this] {
        chosen_ = 0;
        close();
    });
}

void Tfjogcimkereses::Init(int personId, payroll::Run run, int year, int month)
{
    beginSetUp();
    chosen_ = 0;
    grid_->setRowCount(0);
    // Column -1 names no title, so a sort mark from an earlier showing does not stay above freshly
    // read rows.
    payroll::MarkSortedTitle(grid_, -1, false);
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A jogcímtörzshöz nincs adatkapcsolat."));
    payroll::PayItems items(dm.adoPeldany, UserIdText(), [&dm] { return dm.NextId(); });
    for (const auto& [code, name] : items.elementsWithoutOpenItem(personId, year, month, run)) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        // The code goes in as a value, not as text, so that numeric codes compare by size: 9
        // before 10, where text would put "10" first.
        auto* codeItem = new QTableWidgetItem;
        codeItem->setData(Qt::DisplayRole, code);
        grid_->setItem(row, 0, codeItem);
        grid_->setItem(row, 1, new QTableWidgetItem(name));
    }
    grid_->resizeColumnToContents(0);
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
}

void Tfjogcimkereses::choose()
{
    // An empty grid has current row -1, which gives 0, the same as taking nothing. The code is
    // read from the cell and not worked out from the row number, because title clicks can reorder
    // the rows.
    const int row = grid_->currentRow();
    chosen_ = row >= 0 && grid_->item(row, 0) ? grid_->item(row, 0)->data(Qt::DisplayRole).toInt() : 0;
    close();
}

void Tfjogcimkereses::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        chosen_ = 0;
        close();
        return;
    }
    TaskWindow::keyPressEvent(event);
}
