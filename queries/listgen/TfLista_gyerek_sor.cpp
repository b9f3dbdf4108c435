/*
 * Changes the order in which the shown columns of a list appear. Init() stores the list id and
 * fills the grid; each move is written through ListColumns, after which load() reads the columns
 * again, so the grid shows the stored order. The buttons and the grid's context menu share the
 * same two actions, and Ok merely closes.
 */
#include "queries/listgen/TfLista_gyerek_sor.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListColumns.h"
#include "queries/listgen/TdataSzerk.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

namespace ui = listgen::ui;

TfLista_gyerek_sor::TfLista_gyerek_sor(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), grid_(ui::Grid(QStringLiteral("dbgSor"),
                                                            {QStringLiteral("Név"), QStringLiteral("sor"),
                                                             QStringLiteral("Fejléc"), QStringLiteral("id")},
                                                            this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_sor"));
    setWindowTitle(QStringLiteral("Megjelenő mezők sorrendje"));
    grid_->setMinimumSize(520, 320);
    grid_->setColumnWidth(0, 200);
    grid_->setColumnWidth(1, 40);
    grid_->setColumnWidth(2, 180);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    QList<QPushButton*> buttons;
    const QList<std::tuple<const char*, QString, int>> moves{{"Fel", QStringLiteral("Fel"), -1},
                                                             {"Le", QStringLiteral("Le"), 1}};
    for (const auto& [name, text, step] : moves) {
        // A plain copy for the lambda: a structured binding cannot be captured before C++20.
        const int s = step;
        auto* a = new QAction(text, this);
        a->setObjectName(QStringLiteral("a%1").arg(QString::fromLatin1(name)));
        connect(a, &QAction::triggered, this, platform::guarded([this, s] { move(s); }));
        grid_->addAction(a);
        QPushButton* b = platform::NamedButton(text, QStringLiteral("b%1").arg(QString::fromLatin1(name)));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons << b;
    }
    QPushButton* ok = platform::NamedButton(QStringLiteral("Ok"), QStringLiteral("bOk"));
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(platform::ButtonRow({buttons.at(0), buttons.at(1), ok}));
}

void TfLista_gyerek_sor::Init(int listId)
{
    ui::Engine(context_);
    beginSetUp();
    listId_ = listId;
    result_ = false;
    load(0);
}

void TfLista_gyerek_sor::load(int row)
{
    // The columns are not kept in a member. move() therefore relies on the grid rows being in the
    // same order as the list returned here.
    const QList<listgen::ShownColumn> columns =
        listgen::ListColumns(ui::Engine(context_).connection()).shown(listId_);
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(columns.size()));
    for (int r = 0; r < columns.size(); ++r) {
        const listgen::ShownColumn& c = columns.at(r);
        ui::SetRow(grid_, r, {c.fieldName, QString::number(c.position), c.caption, QString::number(c.id)},
                   {1, 3});
    }
    ui::SelectRow(grid_, row);
}

void TfLista_gyerek_sor::move(int step)
{
    // Set before the selection is checked, so pressing a button with no row selected counts as
    // well.
    result_ = true;
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    // The position passed counts from 1, the grid row from 0: moving row 0 down passes position 1
    // with step 1 and then selects row 1. When the move is turned down, the selection stays where
    // it was.
    if (listgen::ListColumns(ui::Engine(context_).connection()).move(listId_, row + 1, step))
        load(row + step);
    else
        load(row);
}
