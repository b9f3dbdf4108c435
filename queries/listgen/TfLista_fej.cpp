/*
 * Shows the catalogue of lists in a grid and opens the dialogs that work on the selected one.
 * Reposition() is the only place that fills the grid: it reads the lists into rows_, selects a row
 * and refreshes the description and id. Creating, changing, deleting and copying end with it, so
 * the window shows what the database holds. The handlers take their list from currentId(), where 0
 * means that nothing is selected.
 */
#include "queries/listgen/TfLista_fej.h"

#include "core/ui/FunctionCaption.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListCatalogue.h"
#include "queries/listgen/TdataSzerk.h"
#include "queries/listgen/TfLista_fej_masol.h"
#include "queries/listgen/TfLista_fej_uj.h"
#include "queries/listgen/TfLista_gyerek.h"
#include "queries/listgen/TfLista_nyom.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui = listgen::ui;

TfLista_fej::TfLista_fej(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      grid_(ui::Grid(QStringLiteral("DBGrid1"), {QStringLiteral("Név")}, this)),
      mLeiras_(new QPlainTextEdit(this)), lId_(ui::IdLabel(QStringLiteral("lId"), this))
{
    setObjectName(QStringLiteral("TfLista_fej"));
    setWindowTitle(QStringLiteral("Szerkeszthető listák"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(460, 320);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Moving through the grid refreshes the description and the id label.
    connect(grid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { showCurrent(); }));
    mLeiras_->setObjectName(QStringLiteral("mLeiras"));
    mLeiras_->setReadOnly(true);
    mLeiras_->setFixedHeight(64);

    auto* buttons = new QVBoxLayout;
    // Makes one action and its button. The action also goes into the grid's context menu and the
    // button only triggers it, so both ways run the same handler. The name "Torles" gives the
    // objects aTorles and bTorles.
    const auto action = [&](const char* name, const QString& text, void (TfLista_fej::*execute)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QStringLiteral("a%1").arg(QString::fromLatin1(name)));
        connect(a, &QAction::triggered, this, platform::guarded([this, execute] { (this->*execute)(); }));
        grid_->addAction(a);
        QPushButton* b = platform::NamedButton(text, QStringLiteral("b%1").arg(QString::fromLatin1(name)));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(b);
    };
    action("Felvitel", QStringLiteral("Felvitel"), &TfLista_fej::aFelvitelExecute);
    action("Modositas", QStringLiteral("Módosítás"), &TfLista_fej::aModositasExecute);
    action("Torles", QStringLiteral("Törlés"), &TfLista_fej::aTorlesExecute);
    action("Masolas", QStringLiteral("Másolás"), &TfLista_fej::aMasolasExecute);
    action("Szerkesztes", QStringLiteral("Szerkesztés"), &TfLista_fej::aSzerkesztesExecute);
    action("Vegrehajt", QStringLiteral("Végrehajt"), &TfLista_fej::aVegrehajtExecute);
    // Leaving is set up by hand because it calls close() rather than one of the handlers, and its
    // button stands apart below the stretch.
    auto* leave = new QAction(QStringLiteral("Kilépés"), this);
    leave->setObjectName(QStringLiteral("aKilepes"));
    connect(leave, &QAction::triggered, this, [this] { close(); });
    grid_->addAction(leave);
    QPushButton* bLeave = platform::NamedButton(QStringLiteral("Kilépés"), QStringLiteral("bKilepes"));
    connect(bLeave, &QPushButton::clicked, leave, &QAction::trigger);
    buttons->addStretch();
    buttons->addWidget(bLeave);

    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    left->addWidget(mLeiras_);
    left->addWidget(lId_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

// Defined here because the header only declares CatalogueRow, and destroying rows_ needs the full
// type.
TfLista_fej::~TfLista_fej() = default;

void TfLista_fej::Init()
{
    ui::Engine(context_);
    beginSetUp();
    setWindowTitle(FunctionCaption(41));
    Reposition(0);
}

// An id that is not found leaves the first row selected: with the ids 7, 9 and 12, Reposition(9)
// selects row 1 and Reposition(99) row 0.
void TfLista_fej::Reposition(int listId)
{
    TdataSzerk& engine = ui::Engine(context_);
    rows_ = listgen::ListCatalogue(engine.connection(), engine.idSource()).lists();
    int current = 0;
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_.at(r).id == listId)
            current = r;
    }
    {
        // While the grid is being refilled its rows and rows_ do not match yet, so the change
        // signal is held back until the block ends.
        const QSignalBlocker quiet(grid_);
        grid_->clearContents();
        grid_->setRowCount(static_cast<int>(rows_.size()));
        for (int r = 0; r < rows_.size(); ++r)
            ui::SetRow(grid_, r, {rows_.at(r).name});
        ui::SelectRow(grid_, current);
    }
    // Called directly because the signals were blocked, and because the description may have
    // changed even when the row number has not.
    showCurrent();
}

// Grid row r stands for rows_.at(r), so sorting the grid alone would make the actions hit the
// wrong list. The range check also covers the row -1 of an empty grid.
int TfLista_fej::currentId() const
{
    const int r = grid_->currentRow();
    return r >= 0 && r < rows_.size() ? rows_.at(r).id : 0;
}

void TfLista_fej::showCurrent()
{
    const int r = grid_->currentRow();
    mLeiras_->setPlainText(r >= 0 && r < rows_.size() ? rows_.at(r).description : QString());
    ui::ShowId(lId_, currentId(), context_);
}

void TfLista_fej::aFelvitelExecute()
{
    // This owner lives to the end of the handler, so the dialog can still be asked for its result
    // after it has closed. The other handlers follow the same pattern.
    std::unique_ptr<TfLista_fej_uj> own;
    TfLista_fej_uj* dialog = context_.findOrMake(own);
    dialog->Init(0);
    dialog->showModal();
    // The list selected now is passed as the default, to return to when the dialog yields no new
    // one.
    Reposition(dialog->ResultId(currentId()));
}

void TfLista_fej::aModositasExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    std::unique_ptr<TfLista_fej_uj> own;
    TfLista_fej_uj* dialog = context_.findOrMake(own);
    dialog->Init(id);
    dialog->showModal();
    Reposition(dialog->ResultId(id));
}

void TfLista_fej::aTorlesExecute()
{
    const int id = currentId();
    // The question is asked only when a list is selected.
    if (id == 0 || !context_.dialogs().confirm(deleteQuestion))
        return;
    TdataSzerk& engine = ui::Engine(context_);
    listgen::ListCatalogue(engine.connection(), engine.idSource()).remove(id);
    // The deleted id can no longer be selected, so the first list is.
    Reposition(0);
}

void TfLista_fej::aMasolasExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    std::unique_ptr<TfLista_fej_masol> own;
    TfLista_fej_masol* dialog = context_.findOrMake(own);
    // The current list is not passed on: the dialog offers the whole catalogue and starts at its
    // first entry. The current id only serves as the default when the copy is cancelled.
    dialog->Init();
    dialog->showModal();
    Reposition(dialog->ResultId(id));
}

// The catalogue is not read again after the editor closes, so the selection stays where it was.
void TfLista_fej::aSzerkesztesExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    std::unique_ptr<TfLista_gyerek> own;
    TfLista_gyerek* editor = context_.findOrMake(own);
    editor->Init(id);
    editor->showModal();
}

// The run window gets the list id only, and the catalogue is left as it is afterwards.
void TfLista_fej::aVegrehajtExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    std::unique_ptr<TfLista_nyom> own;
    TfLista_nyom* run = context_.findOrMake(own);
    run->Init(id);
    run->showModal();
}
