/*
 * Lists the company databases in a grid, runs the version change on the marked ones and creates
 * new company databases. LoadInstances reads the list into lines_ and fillGrid draws it, so grid
 * row n is entry n of lines_. Marks are kept only in the grid's cells, and each refill clears
 * them. The version change and the creation both require an administrator and reload the list at
 * their end. A small dialog asks for the new company's names and allows OK only while they are
 * acceptable.
 */
#include "dbadmin/version/TfrmFo.h"

#include "dbadmin/version/NewCompany.h"
#include "dbadmin/version/OwnVersionFile.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "database/SchemaModel.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString adminOnly = QStringLiteral("A verzió eszközt csak rendszergazda használhatja !");

// The values are the grid's column indexes, and the widths in the constructor follow the same
// order: 20 for RowNumber, 200 for Line, 140 for Database. A new column must be added in both
// places and in the column counts.
enum Column { RowNumber, Line, Database, Version, Mark };

} // namespace

// The caller supplies the test for a taken database name, so the dialog itself knows nothing of
// the server. With an empty function that test is skipped.
TfrmDBBe::TfrmDBBe(std::function<bool(const QString&)> exists, QWidget* parent)
    : QDialog(parent), exists_(std::move(exists))
{
    setObjectName(QStringLiteral("frmDBBe"));
    setWindowTitle(QStringLiteral("Új database"));
    eCegnev_ = new QLineEdit(this);
    eCegnev_->setObjectName(QStringLiteral("eCegnev"));
    eCegnev_->setMaxLength(15);
    eDatabase_ = new QLineEdit(this);
    eDatabase_->setObjectName(QStringLiteral("eDatabase"));
    eDatabase_->setMaxLength(15);
    bRendben_ = new QPushButton(QStringLiteral("Rendben"), this);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    // Both fields start empty and updateButton runs only when a text changes, so the starting
    // state has to be set here.
    bRendben_->setEnabled(false);
    auto* bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName(QStringLiteral("bMegsem"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cég megnevezése : "), eCegnev_);
    form->addRow(QStringLiteral("Adatbázis neve : :"), eDatabase_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(379, 155);
    // Either field can make the pair valid or invalid, so both lead to the same check.
    connect(eCegnev_, &QLineEdit::textChanged, this, &TfrmDBBe::updateButton);
    connect(eDatabase_, &QLineEdit::textChanged, this, &TfrmDBBe::updateButton);
    connect(bRendben_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmDBBe::company() const
{
    return eCegnev_->text();
}

// The text is returned exactly as typed, which is the same text updateButton has checked.
QString TfrmDBBe::databaseName() const
{
    return eDatabase_->text();
}

// Runs at each change of either field. The company name, the form of the database name and its
// being free must all hold before OK is enabled.
void TfrmDBBe::updateButton()
{
    const QString name = eDatabase_->text();
    bool ok = dbadmin::NewCompany::companyNameProblem(company()).isEmpty() &&
              dbadmin::NewCompany::databaseNameProblem(name).isEmpty();
    // The server is asked last, and only about a name that passed the other checks, because this
    // happens while the user is typing.
    if (ok && exists_) {
        try {
            ok = !exists_(name);
        } catch (const platform::DbError&) {
            // If the server cannot answer, the name counts as unusable and OK stays disabled. The
            // next change of text asks again.
            ok = false;
        }
    }
    bRendben_->setEnabled(ok);
}

TfrmFo::TfrmFo(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("frmFo"));
    setWindowTitle(QStringLiteral("ZRK Verzió 2.1"));

    dGrid_ = new QTableWidget(kRows, 5, this);
    dGrid_->setObjectName(QStringLiteral("dGrid"));
    dGrid_->setFont(QFont(QStringLiteral("Lucida Console")));
    dGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into, so a mark changes only through the window's own methods and a
    // cell holds either the exact mark text or nothing.
    dGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dGrid_->verticalHeader()->hide();
    dGrid_->horizontalHeader()->hide();
    const int widths[] = {20, 200, 140, 70, 70};
    for (int c = 0; c < 5; ++c)
        dGrid_->setColumnWidth(c, widths[c]);
    // Without this policy the grid would not send the signal that opens the menu.
    dGrid_->setContextMenuPolicy(Qt::CustomContextMenu);

    // The button's caption is the same text that marks a row in the grid.
    bValt_ = new QPushButton(mark, this);
    bValt_->setObjectName(QStringLiteral("bValt"));
    bValt_->setToolTip(QStringLiteral("Verzió váltás"));
    bKilep_ = new QPushButton(QStringLiteral("Kilép"), this);
    bKilep_->setObjectName(QStringLiteral("bKilep"));
    bKilep_->setToolTip(QStringLiteral("Kilépés"));
    bUjCeg_ = new QPushButton(QStringLiteral("Új cég"), this);
    bUjCeg_->setObjectName(QStringLiteral("bUjCeg"));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmGrid"));
    // Adds a menu item and connects it with the window as context, so the connection ends with the
    // window. The object name is set so that the action can be found by it.
    auto add = [this](const QString& name, const QString& text, auto slot) {
        QAction* action = popup_->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("aValt"), mark, [this] { runVersion(); });
    add(QStringLiteral("aVege"), QStringLiteral("Kilép"), [this] { close(); });
    // The report folder and the migrator serve only outside company lists; the register's list hides them.
    for (const auto& [name, text] : {std::pair{QStringLiteral("aRepUt"), QStringLiteral("Rep utvonal")},
                                     std::pair{QStringLiteral("aDbCrea"), QStringLiteral("db Crea")},
                                     std::pair{QStringLiteral("aMigrator"), QStringLiteral("Migrátor")}}) {
        QAction* action = popup_->addAction(text);
        action->setObjectName(name);
        action->setEnabled(false);
        action->setVisible(false);
    }
    popup_->addAction(QStringLiteral("Uninstall"))->setObjectName(QStringLiteral("aUninstall"));
    add(QStringLiteral("aMindValt"), QStringLiteral("Mindent kijelöl"), [this] { markAll(); });
    add(QStringLiteral("aMindVisszavon"), QStringLiteral("Kijelölés visszavon"), [this] { unmarkAll(); });

    lVersion_ = new QLabel(this);
    lVersion_->setObjectName(QStringLiteral("lVersion"));
    lStep_ = new QLabel(this);
    lStep_->setObjectName(QStringLiteral("lStep"));
    lObject_ = new QLabel(this);
    lObject_->setObjectName(QStringLiteral("lObject"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pbValt"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bValt_);
    buttons->addWidget(bUjCeg_);
    buttons->addStretch();
    buttons->addWidget(bKilep_);
    auto* frame = new QVBoxLayout;
    frame->addWidget(lVersion_);
    frame->addWidget(lStep_);
    frame->addWidget(lObject_);
    frame->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(dGrid_, 1);
    layout->addLayout(frame);
    resize(529, 385);
    setMinimumSize(390, 385);

    connect(bValt_, &QPushButton::clicked, this, [this] { runVersion(); });
    connect(bKilep_, &QPushButton::clicked, this, [this] { close(); });
    connect(bUjCeg_, &QPushButton::clicked, this, [this] { askNewCompany(); });
    // Only the row matters: a double click in any column changes that row's mark.
    connect(dGrid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
    // The position arrives in the coordinates of the grid's viewport, so it is the viewport that
    // must map it to the screen.
    connect(dGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(dGrid_->viewport()->mapToGlobal(at)); });

    // Draws the grid while lines_ is still empty, which hides all its rows. Without a connection
    // the window stays in that state.
    fillGrid();
    // Created at start-up after the sign-in: the list is read once the common database is connected.
    if (context_.dataModule && context_.dataModule->adoKozos.isOpen())
        LoadInstances();
}

// Tells the user about the refusal itself, so callers simply return when it is false.
bool TfrmFo::allowed()
{
    if (IsAdmin())
        return true;
    context_.dialogs().warning(adminOnly);
    return false;
}

// Replaces the list and redraws the grid. lines_ is emptied first, so after a failed read the grid
// shows no rows and not the earlier ones.
void TfrmFo::LoadInstances()
{
    lines_.clear();
    try {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("Nincs kapcsolat a közös adatbázissal !"));
        // The listing receives a function that turns a database name into its connection string,
        // so it needs no session knowledge of its own.
        const dbadmin::InstanceListing listing = dbadmin::InstanceList(dm.adoKozos, [](const QString& db) {
                                                     return DatabaseConnectionString(db);
                                                 }).load();
        // A listing can hold both lines and an error. The lines are drawn before the message is
        // shown, so what could be read is already visible behind it.
        lines_ = listing.lines;
        fillGrid();
        if (!listing.error.isEmpty())
            context_.dialogs().error(listing.error);
    } catch (const platform::DbError& error) {
        fillGrid();
        context_.dialogs().error(error.message());
    }
}

void TfrmFo::fillGrid()
{
    dGrid_->clearContents();
    for (int row = 0; row < kRows; ++row) {
        // The number shown counts from one, while lines_ and the grid count from zero: entry 0
        // appears as "1".
        dGrid_->setItem(row, RowNumber, new QTableWidgetItem(QString::number(row + 1)));
        if (row < lines_.size()) {
            const dbadmin::InstanceLine& line = lines_.at(row);
            dGrid_->setItem(row, Line, new QTableWidgetItem(line.line));
            dGrid_->setItem(row, Database, new QTableWidgetItem(line.database));
            dGrid_->setItem(row, Version, new QTableWidgetItem(line.version));
        }
        dGrid_->setItem(row, Mark, new QTableWidgetItem(QString()));
    }
    // Every instance of the register is listed.
    dGrid_->setRowCount(std::max<int>(kRows, static_cast<int>(lines_.size())));
    // Rows without an entry are hidden, not removed: with three instances rows 0 to 2 are visible.
    for (int row = 0; row < dGrid_->rowCount(); ++row)
        dGrid_->setRowHidden(row, row >= lines_.size());
}

bool TfrmFo::rowIsMarked(int row) const
{
    const QTableWidgetItem* item = dGrid_->item(row, Mark);
    // A cell that was never filled has no item, and such a row counts as unmarked.
    return item && item->text() == mark;
}

void TfrmFo::toggleMark(int row)
{
    if (row < 0 || row >= dGrid_->rowCount())
        return;
    // setItem deletes the cell's previous item, so a new one can be put in its place each time.
    dGrid_->setItem(row, Mark, new QTableWidgetItem(rowIsMarked(row) ? QString() : mark));
}

void TfrmFo::markAll()
{
    // This question covers the marking only. No database is touched until runVersion is started,
    // and that asks once more.
    if (!context_.dialogs().confirm(QStringLiteral("Mindegyik példányon verziót vált ?")))
        return;
    for (int row = 0; row < lines_.size(); ++row)
        dGrid_->setItem(row, Mark, new QTableWidgetItem(mark));
}

void TfrmFo::unmarkAll()
{
    for (int row = 0; row < lines_.size(); ++row)
        dGrid_->setItem(row, Mark, new QTableWidgetItem(QString()));
}

// Used around a version run. A disabled grid takes neither double clicks nor right clicks, so
// marks cannot change through it while the run is going on.
void TfrmFo::enableControls(bool enabled)
{
    dGrid_->setEnabled(enabled);
    bValt_->setEnabled(enabled);
    bKilep_->setEnabled(enabled);
    bUjCeg_->setEnabled(enabled);
}

// Changes the version of the marked databases one after another, in grid order. The first failure
// ends the loop: with rows 0, 2 and 4 marked and row 2 failing, row 0 is done and row 4 is not
// tried.
void TfrmFo::runVersion()
{
    if (!allowed())
        return;
    const int current = dGrid_->currentRow();
    // The selected row takes part even if it was not marked, so a single database needs no double
    // click first. currentRow is -1 when nothing is selected.
    if (current >= 0 && !rowIsMarked(current))
        toggleMark(current);
    if (!context_.dialogs().confirm(QStringLiteral("Mehet a verzióváltás ?")))
        return;
    bool failed = false;
    try {
        for (int row = 0; row < lines_.size() && !failed; ++row) {
            // A line with id 0 is passed over even when it is marked.
            if (!rowIsMarked(row) || lines_.at(row).id == 0)
                continue;
            const QString database = lines_.at(row).database;
            platform::Connection target(DatabaseConnectionString(database));
            target.open();
            dbadmin::VersionRunSetup setup;
            // Source and target are the same database, because the version's content comes from
            // the program's own schema and not from another database.
            setup.sourceName = database;
            setup.targetName = database;
            setup.administratorLogin = UserName();
            setup.logFolder = QDir::currentPath();
            setup.sessionMayWrite = !isReadOnly();
            enableControls(false);
            // Draws the disabled controls at once, since the event loop does not get control back
            // before the run starts.
            repaint();
            dbadmin::VersionRun run(target, setup, this);
            // The version file is made anew for each database, because it depends on the engine
            // behind that connection.
            const dbadmin::VersionRunResult result =
                run.run(dbadmin::ownVersionFile(database::instanceSchema(), target.engine()));
            enableControls(true);
            if (result.failed) {
                context_.dialogs().error(result.reason);
                failed = true;
            }
            // The mark is removed after a failed run as well as after a good one.
            dGrid_->setItem(row, Mark, new QTableWidgetItem(QString()));
        }
        if (!failed)
            context_.dialogs().information(QStringLiteral("A verzióváltás sikeresen lefutott !"));
    } catch (const platform::DbError& error) {
        // An exception can leave the run while the controls are disabled, so they are enabled
        // again here. Otherwise the window could no longer be used.
        enableControls(true);
        context_.dialogs().error(error.message());
    }
    // Reads the versions again after success and failure alike, so the grid shows what the
    // databases now hold.
    LoadInstances();
}

void TfrmFo::askNewCompany()
{
    if (!allowed())
        return;
    const QString server = ServerMasterConnectionString();
    // The server's connection string is copied into the function, and each question about a name
    // makes its own DatabaseServer from it.
    TfrmDBBe dialog([server](const QString& name) { return platform::DatabaseServer(server).exists(name); },
                    this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    createCompany(dialog.company(), dialog.databaseName());
}

// Checks the permission itself, although askNewCompany already has, so a direct call is covered
// too.
void TfrmFo::createCompany(const QString& company, const QString& database)
{
    if (!allowed())
        return;
    try {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("Nincs kapcsolat a közös adatbázissal !"));
        // Ids come through a function on the data module, so the maker can ask for as many as it
        // needs. The captured reference is good for as long as maker exists, since both belong to
        // this block.
        const dbadmin::NewCompany maker(
            dm.adoKozos, ServerMasterConnectionString(), [&dm] { return dm.NextCommonId(); }, UserName());
        const dbadmin::NewCompanyOutcome outcome = maker.create(company, database);
        // The notice and the failure are separate, and one outcome may bring both: the warning is
        // shown first, then the error.
        if (!outcome.notice.isEmpty())
            context_.dialogs().warning(outcome.notice);
        if (!outcome.failure.isEmpty())
            context_.dialogs().error(outcome.failure);
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
    // The list is read again even after a failure, so it shows the register as it stands and not
    // as it was expected to be.
    LoadInstances();
}

void TfrmFo::showVersion(const QString& version)
{
    lVersion_->setText(version);
}

void TfrmFo::showStep(const QString& step)
{
    lStep_->setText(step);
}

void TfrmFo::showObject(const QString& object)
{
    lObject_->setText(object);
    // Lets the labels and the bar repaint during a long run, which the other show methods do not
    // do themselves. User input is held back until later, so no click can start a second action in
    // the middle of the run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmFo::showProgress(int position, int maximum)
{
    // The maximum must come first, since the bar ignores a value outside its range: going from a
    // maximum of 10 to position 15 of 20, the 15 would be lost in the other order.
    progress_->setMaximum(maximum);
    progress_->setValue(position);
}
