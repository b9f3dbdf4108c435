/*
 * Edits the sort keys of a list in two grids: the left one holds the columns that are not keys,
 * the right one the keys in order. Each action writes through ListSortKeys and then calls load(),
 * which reads both lists again and refills the grids, so the window keeps no unsaved edits and has
 * no cancel. A grid row number is also the index into others_ or keys_, which is how the actions
 * find the column they work on. Init() sets the list id that load() and the actions depend on.
 */
#include "queries/listgen/TfLista_gyerek_rend.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListSortKeys.h"
#include "queries/listgen/TdataSzerk.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

using listgen::ListSortKeys;
namespace ui = listgen::ui;

namespace {

QString flagText(bool on, const QString& text)
{
    return on ? text : QString();
}

} // namespace

TfLista_gyerek_rend::TfLista_gyerek_rend(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      left_(ui::Grid(QStringLiteral("dbgMezok"),
                     {QStringLiteral("Név"), QStringLiteral("Fejléc"), QStringLiteral("L")}, this)),
      right_(ui::Grid(QStringLiteral("dbgRend"),
                      {QStringLiteral("Név"), QStringLiteral("Fejléc"), QStringLiteral("L"),
                       QStringLiteral("Összegfok"), QStringLiteral("Desc")},
                      this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_rend"));
    setWindowTitle(QStringLiteral("Lista rendezettsége"));
    for (QTableWidget* grid : {left_, right_}) {
        grid->setMinimumSize(340, 340);
        grid->setColumnWidth(0, 160);
        grid->setColumnWidth(1, 120);
        grid->setColumnWidth(2, 24);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // Wide enough for the five columns plus 8 pixels: 160 + 120 + 24 + 80 + 50 + 8 = 442. This
    // replaces the minimum width of 340 set in the loop, while the minimum height of 340 stays.
    right_->setMinimumWidth(160 + 120 + 24 + 80 + 50 + 8);
    right_->setColumnWidth(3, 80);
    right_->setColumnWidth(4, 50);
    QPushButton* toKeys = platform::NamedButton(QStringLiteral("->"), QStringLiteral("bOda"));
    QPushButton* fromKeys = platform::NamedButton(QStringLiteral("<-"), QStringLiteral("bVissza"));
    QPushButton* up = platform::NamedButton(QStringLiteral("Fel"), QStringLiteral("bFel"));
    QPushButton* down = platform::NamedButton(QStringLiteral("Le"), QStringLiteral("bLe"));
    QPushButton* subtotal = platform::NamedButton(QStringLiteral("Összegfok"), QStringLiteral("bOsszegfok"));
    QPushButton* descending = platform::NamedButton(QStringLiteral("Desc"), QStringLiteral("bDesc"));
    QPushButton* ok = platform::NamedButton(QStringLiteral("Ok"), QStringLiteral("bOk"));
    // The last value tells whether the action also goes into the left grid's context menu. That
    // holds for the two transfers; the others work on a key and appear on the right only.
    const QList<std::tuple<QPushButton*, std::function<void()>, bool>> actions{
        {toKeys, [this] { aOdaExecute(); }, true},
        {fromKeys, [this] { aVisszaExecute(); }, true},
        {up, [this] { move(-1); }, false},
        {down, [this] { move(1); }, false},
        {subtotal, [this] { aOsszegfokExecute(); }, false},
        {descending, [this] { aDescExecute(); }, false}};
    for (const auto& [button, execute, onBoth] : actions) {
        auto* a = new QAction(button->text(), this);
        // The action takes its button's name with the first letter changed, so "bOda" gives
        // "aOda".
        a->setObjectName(QLatin1Char('a') + button->objectName().mid(1));
        connect(a, &QAction::triggered, this, platform::guarded(execute));
        if (onBoth)
            left_->addAction(a);
        right_->addAction(a);
        // The button triggers the action and does not call the handler itself, so a click and the
        // context menu take the same guarded path.
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
    }
    connect(ok, &QPushButton::clicked, this, [this] { close(); });

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(toKeys);
    middle->addWidget(fromKeys);
    middle->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(left_, 1);
    grids->addLayout(middle);
    grids->addWidget(right_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(platform::ButtonRow({up, down, subtotal, descending}));
    bottom->addWidget(ok);
    layout->addLayout(bottom);
}

// Defined here because destroying the two QLists needs the complete SortColumn, which the header
// only forward-declares.
TfLista_gyerek_rend::~TfLista_gyerek_rend() = default;

void TfLista_gyerek_rend::Init(int listId)
{
    ui::Engine(context_);
    beginSetUp();
    listId_ = listId;
    result_ = false;
    load(0, 0);
}

// Refills both grids from the database and selects the given rows. others_ and keys_ are replaced
// together with the grid rows; changing one without the other would make the actions hit the wrong
// column.
void TfLista_gyerek_rend::load(int leftRow, int rightRow)
{
    const ListSortKeys sortKeys(ui::Engine(context_).connection());
    others_ = sortKeys.others(listId_);
    keys_ = sortKeys.keys(listId_);
    left_->clearContents();
    left_->setRowCount(static_cast<int>(others_.size()));
    for (int r = 0; r < others_.size(); ++r) {
        const listgen::SortColumn& c = others_.at(r);
        ui::SetRow(left_, r, {c.fieldName, c.caption, flagText(c.shown, QStringLiteral("I"))}, {}, {2});
    }
    right_->clearContents();
    right_->setRowCount(static_cast<int>(keys_.size()));
    for (int r = 0; r < keys_.size(); ++r) {
        const listgen::SortColumn& c = keys_.at(r);
        ui::SetRow(right_, r,
                   {c.fieldName, c.caption, flagText(c.shown, QStringLiteral("I")),
                    flagText(c.subtotal, QStringLiteral("I")),
                    flagText(c.descending, QStringLiteral("DESC"))},
                   {}, {2, 3});
    }
    ui::SelectRow(left_, leftRow);
    ui::SelectRow(right_, rightRow);
}

// Gives the id of the selected key, or 0 when no row is selected. Callers treat 0 as nothing to
// do.
int TfLista_gyerek_rend::currentKey() const
{
    const int r = right_->currentRow();
    return r >= 0 && r < keys_.size() ? keys_.at(r).id : 0;
}

void TfLista_gyerek_rend::aOdaExecute()
{
    const int r = left_->currentRow();
    if (r < 0 || r >= others_.size())
        return;
    // Set before the write, so result() is true even when the key is then refused.
    result_ = true;
    ListSortKeys sortKeys(ui::Engine(context_).connection());
    if (!sortKeys.add(listId_, others_.at(r).id)) {
        context_.dialogs().information(ListSortKeys::tooManyKeys);
        return;
    }
    // keys_ still has its old size here, because load() replaces it later. That size is the row
    // just after the old last key: with two keys before, row 2, the third, gets selected.
    load(r, static_cast<int>(keys_.size()));
}

void TfLista_gyerek_rend::aVisszaExecute()
{
    const int key = currentKey();
    if (key == 0)
        return;
    // Reached only with a key selected, whereas move() and the two toggles set result_ before they
    // look at the selection.
    result_ = true;
    ListSortKeys(ui::Engine(context_).connection()).remove(listId_, key);
    // Both rows are read as arguments, before load() changes the row counts and with them the
    // current row.
    load(left_->currentRow(), right_->currentRow());
}

void TfLista_gyerek_rend::move(int step)
{
    result_ = true;
    const int r = right_->currentRow();
    if (r < 0)
        return;
    // Grid rows count from 0 and the positions passed here from 1. With row 2 selected and step
    // -1, position 3 is passed and row 1 is selected afterwards; if nothing moved, the selection
    // stays on row 2.
    const bool moved = ListSortKeys(ui::Engine(context_).connection()).move(listId_, r + 1, step);
    load(left_->currentRow(), moved ? r + step : r);
}

void TfLista_gyerek_rend::aOsszegfokExecute()
{
    result_ = true;
    const int key = currentKey();
    if (key == 0)
        return;
    // Works on the key's id and leaves the order alone, so the same rows can be selected again
    // after the reload.
    ListSortKeys(ui::Engine(context_).connection()).toggleSubtotal(key);
    load(left_->currentRow(), right_->currentRow());
}

void TfLista_gyerek_rend::aDescExecute()
{
    result_ = true;
    const int key = currentKey();
    if (key == 0)
        return;
    ListSortKeys(ui::Engine(context_).connection()).toggleDescending(key);
    load(left_->currentRow(), right_->currentRow());
}
