/*
 * Copies chosen tables of one open database either into a second open database or into script
 * files in a folder. A small dialog collects the name, database and optional login of one side,
 * and the window opens a connection from them. Opening the source loads its table names into
 * selection_, which keeps the marks, the row filters and the name filter; the grid only mirrors
 * it, so code that changes selection_ must call refreshGrid afterwards. Both pages need an open
 * source, but just the database page needs a target.
 */
#include "dbadmin/version/TfrmMasol.h"

#include "dbadmin/version/TableCopy.h"

#include "core/session/SessionState.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString adminOnly = QStringLiteral("A másoló eszközt csak rendszergazda használhatja !");

// A maxLength of 0 means no limit of our own: passing the 0 on to setMaxLength would leave a field
// that accepts no text. The two affix fields ask for 5.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// The login alone decides the branch, so a password entered without a login is ignored. With a
// login of its own the string still names the session's server; only the database and the
// credentials differ.
QString CopyDatabase::connectionString() const
{
    if (login.isEmpty())
        return DatabaseConnectionString(database);
    return BuildConnectionString(Session().SessionServer, database, login, password);
}

TfrmSor::TfrmSor(const CopyDatabase& values, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSor"));
    setWindowTitle(QStringLiteral("Példány"));
    eNev_ = lineEdit(this, QStringLiteral("eNev"));
    eFile_ = lineEdit(this, QStringLiteral("eFile"));
    eUser_ = lineEdit(this, QStringLiteral("eUser"));
    ePassword_ = lineEdit(this, QStringLiteral("ePassword"));
    ePassword_->setEchoMode(QLineEdit::Password);
    eNev_->setText(values.display);
    eFile_->setText(values.database);
    eUser_->setText(values.login);
    ePassword_->setText(values.password);
    bRendben_ = new QPushButton(QStringLiteral("Rendben"), this);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    auto* bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName(QStringLiteral("bMegsem"));
    bTeszt_ = new QPushButton(QStringLiteral("Teszt"), this);
    bTeszt_->setObjectName(QStringLiteral("bTeszt"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Név"), eNev_);
    form->addRow(QStringLiteral("File név"), eFile_);
    form->addRow(QStringLiteral("Felhasználó"), eUser_);
    form->addRow(QStringLiteral("Password"), ePassword_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bTeszt_);
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(305, 199);
    for (QLineEdit* edit : {eNev_, eFile_, eUser_, ePassword_})
        connect(edit, &QLineEdit::textChanged, this, &TfrmSor::updateButtons);
    connect(bRendben_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bTeszt_, &QPushButton::clicked, this, &TfrmSor::test);
    // The fields were filled before their signals were connected, so the first state of the
    // buttons has to be set here. For a target not yet chosen all four texts are empty and both
    // buttons start disabled.
    updateButtons();
}

CopyDatabase TfrmSor::values() const
{
    // Only the database name is trimmed, matching the test in updateButtons: " abc " becomes
    // "abc", and blanks alone keep the buttons disabled. Login and password are passed exactly as
    // typed.
    return {eNev_->text(), eFile_->text().trimmed(), eUser_->text(), ePassword_->text()};
}

void TfrmSor::updateButtons()
{
    // A database's own login is optional: without one the session's login opens it.
    const bool filled = !eNev_->text().isEmpty() && !eFile_->text().trimmed().isEmpty();
    bRendben_->setEnabled(filled);
    bTeszt_->setEnabled(filled);
}

// Tries the values as they stand in the fields, before they are accepted, on a local connection
// that ends with the try block; the window's own connections are untouched. The user learns only
// whether it opened. The text of a database error appears later, from openSource or openTarget.
void TfrmSor::test()
{
    bool opened = false;
    try {
        platform::Connection connection(values().connectionString());
        connection.open();
        opened = true;
    } catch (const platform::DbError&) {
        opened = false;
    }
    platform::Dialogs::current().information(opened ? QStringLiteral("Siker !")
                                                    : QStringLiteral("Valami hiba van !"));
}

TfrmMasol::TfrmMasol(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("frmMasol"));
    setWindowTitle(QStringLiteral("ZRK_Másol"));

    lHonnan_ = new QLabel(QStringLiteral("Honnan"), this);
    lHonnan_->setObjectName(QStringLiteral("lHonnan"));
    auto* bSource = new QPushButton(QStringLiteral("Adatbázis"), this);
    bSource->setObjectName(QStringLiteral("bHonnan"));
    eSzures_ = lineEdit(this, QStringLiteral("eSzures"));
    // Column 0 holds the table name, which is the key into selection_. Row numbers cannot serve as
    // one because they shift with the name filter.
    gHonnan_ = new QTableWidget(0, 3, this);
    gHonnan_->setObjectName(QStringLiteral("gHonnan"));
    gHonnan_->setHorizontalHeaderLabels(
        {QStringLiteral("Tábla"), QStringLiteral("Másol"), QStringLiteral("Szür")});
    gHonnan_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gHonnan_->setSelectionMode(QAbstractItemView::SingleSelection);
    gHonnan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gHonnan_->verticalHeader()->hide();
    gHonnan_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* bMasol = new QPushButton(QStringLiteral("Másol"), this);
    bMasol->setObjectName(QStringLiteral("bMasol"));
    auto* bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName(QStringLiteral("bMegsem"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcPages"));
    auto* txt = new QWidget;
    eFolder_ = lineEdit(txt, QStringLiteral("eFolder"));
    auto* bBrowse = new QPushButton(QStringLiteral("..."), txt);
    bBrowse->setObjectName(QStringLiteral("bFolder"));
    lFiles_ = new QListWidget(txt);
    lFiles_->setObjectName(QStringLiteral("lFiles"));
    eTxtAffix_ = lineEdit(txt, QStringLiteral("eTxtAffix"), 5);
    cbTxtBefore_ = new QCheckBox(QStringLiteral("Előtte/Utána"), txt);
    cbTxtBefore_->setObjectName(QStringLiteral("cbTxtBefore"));
    cbCreate_ = new QCheckBox(QStringLiteral("Create"), txt);
    cbCreate_->setObjectName(QStringLiteral("cbCreate"));
    cbDelete_ = new QCheckBox(QStringLiteral("Delete"), txt);
    cbDelete_->setObjectName(QStringLiteral("cbDelete"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(eFolder_);
    folderRow->addWidget(bBrowse);
    auto* txtLayout = new QVBoxLayout(txt);
    txtLayout->addLayout(folderRow);
    txtLayout->addWidget(lFiles_, 1);
    auto* affixRow = new QHBoxLayout;
    affixRow->addWidget(eTxtAffix_);
    affixRow->addWidget(cbTxtBefore_);
    txtLayout->addLayout(affixRow);
    auto* switches = new QHBoxLayout;
    switches->addWidget(cbCreate_);
    switches->addWidget(cbDelete_);
    txtLayout->addLayout(switches);
    pages_->addTab(txt, QStringLiteral("Txt"));

    auto* db = new QWidget;
    lHova_ = new QLabel(QStringLiteral("Hova"), db);
    lHova_->setObjectName(QStringLiteral("lHova"));
    auto* bTarget = new QPushButton(QStringLiteral("Adatbázis"), db);
    bTarget->setObjectName(QStringLiteral("bHova"));
    eDbAffix_ = lineEdit(db, QStringLiteral("eDbAffix"), 5);
    cbDbBefore_ = new QCheckBox(QStringLiteral("Előtte/Utána"), db);
    cbDbBefore_->setObjectName(QStringLiteral("cbDbBefore"));
    lCel_ = new QListWidget(db);
    lCel_->setObjectName(QStringLiteral("lCel"));
    auto* dbLayout = new QVBoxLayout(db);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(lHova_, 1);
    targetRow->addWidget(bTarget);
    dbLayout->addLayout(targetRow);
    auto* dbAffixRow = new QHBoxLayout;
    dbAffixRow->addWidget(eDbAffix_);
    dbAffixRow->addWidget(cbDbBefore_);
    dbLayout->addLayout(dbAffixRow);
    dbLayout->addWidget(lCel_, 1);
    // The order of the two addTab calls matters: copy() takes index 1 for the database page and
    // treats the other one as the script page.
    pages_->addTab(db, QStringLiteral("Database"));

    auto* left = new QVBoxLayout;
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(lHonnan_, 1);
    sourceRow->addWidget(bSource);
    left->addLayout(sourceRow);
    left->addWidget(eSzures_);
    left->addWidget(gHonnan_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bMasol);
    buttons->addWidget(bMegsem);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(pages_, 1);
    setFixedSize(580, 440);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmHonnan"));
    // The slot is a generic parameter so that each entry can pass its own lambda. The window is
    // the context object of the connection, so Qt drops it together with the window.
    const auto add = [this, popup](const QString& name, const QString& text, auto slot) {
        QAction* action = popup->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("aMindent"), QStringLiteral("Mindent"), [this] {
        selection_.selectAll();
        refreshGrid();
    });
    add(QStringLiteral("aSemmit"), QStringLiteral("Semmit"), [this] {
        selection_.selectNone();
        refreshGrid();
    });
    add(QStringLiteral("aFordit"), QStringLiteral("Fordít"), [this] {
        selection_.invert();
        refreshGrid();
    });
    add(QStringLiteral("aSzures"), QStringLiteral("Szűrés"), [this] { editFilter(currentTable()); });
    add(QStringLiteral("aSzuresTorol"), QStringLiteral("Szűrés töröl"), [this] {
        selection_.clearFilter(currentTable());
        refreshGrid();
    });

    connect(bSource, &QPushButton::clicked, this, &TfrmMasol::chooseSource);
    connect(bTarget, &QPushButton::clicked, this, &TfrmMasol::chooseTarget);
    // The name filter is also part of the pattern for the target's tables, hence both lists are
    // refreshed.
    connect(eSzures_, &QLineEdit::textChanged, this, [this](const QString& text) {
        selection_.setNameFilter(text);
        refreshGrid();
        refreshTargetList();
    });
    connect(gHonnan_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (const QTableWidgetItem* item = gHonnan_->item(row, 0)) {
            // The text is handed over before refreshGrid runs, since refreshGrid replaces the cell
            // items and leaves this item pointer dangling.
            selection_.toggle(item->text());
            refreshGrid();
        }
    });
    connect(gHonnan_, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
        // The menu needs an open source and a current row, because its filter entries work on
        // currentTable(). Qt reports the position for a scroll area in viewport coordinates, so it
        // is mapped from the viewport and not from the grid.
        if (source_ && !currentTable().isEmpty())
            popup->popup(gHonnan_->viewport()->mapToGlobal(at));
    });
    connect(eDbAffix_, &QLineEdit::textChanged, this, &TfrmMasol::refreshTargetList);
    connect(cbDbBefore_, &QCheckBox::toggled, this, &TfrmMasol::refreshTargetList);
    connect(eFolder_, &QLineEdit::textChanged, this, [this](const QString& folder) {
        lFiles_->clear();
        lFiles_->addItems(QDir(folder).entryList(QDir::Files, QDir::Name));
    });
    connect(bBrowse, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Könyvtár"), eFolder_->text());
        // Cancelling the folder dialog gives an empty string, which must not wipe the present
        // folder. Setting the text fires textChanged, and that refills the file list.
        if (!folder.isEmpty())
            eFolder_->setText(QDir::toNativeSeparators(folder));
    });
    connect(bMasol, &QPushButton::clicked, this, &TfrmMasol::copy);
    connect(bMegsem, &QPushButton::clicked, this, [this] { close(); });

    // The source dialog starts out with the session's database. Nothing is opened yet: source_
    // stays null until openSource succeeds.
    sourceValues_.database = Session().SessionInstanceDb;
    sourceValues_.display = sourceValues_.database;
}

// Shows the warning itself, so callers just return on false. openSource, openTarget and copy each
// ask again before doing anything.
bool TfrmMasol::allowed()
{
    if (IsAdmin())
        return true;
    context_.dialogs().warning(adminOnly);
    return false;
}

void TfrmMasol::chooseSource()
{
    // The values count only after acceptance; a cancelled dialog leaves the remembered values and
    // the open connection as they were.
    TfrmSor dialog(sourceValues_, this);
    if (dialog.exec() == QDialog::Accepted)
        openSource(dialog.values());
}

void TfrmMasol::chooseTarget()
{
    TfrmSor dialog(targetValues_, this);
    if (dialog.exec() == QDialog::Accepted)
        openTarget(dialog.values());
}

// The old connection and table list are dropped before the new database is tried. A failed opening
// therefore leaves no source at all, instead of the old tables under the new name. The values are
// remembered even then, so the next dialog offers them for correction.
void TfrmMasol::openSource(const CopyDatabase& source)
{
    if (!allowed())
        return;
    sourceValues_ = source;
    // The label shows rich text because of the <b> tag, so the name is escaped: a "<" in it would
    // otherwise be read as markup.
    lHonnan_->setText(QStringLiteral("Honnan: <b>%1</b>").arg(source.display.toHtmlEscaped()));
    source_.reset();
    selection_.setTables({});
    try {
        auto connection = std::make_unique<platform::Connection>(source.connectionString());
        connection->open();
        selection_.setTables(dbadmin::copyTables(*connection));
        // Taken over last, after both the opening and the table query have succeeded. If either
        // throws, the local pointer discards the connection and copy() finds source_ null.
        source_ = std::move(connection);
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
    refreshGrid();
}

void TfrmMasol::openTarget(const CopyDatabase& target)
{
    if (!allowed())
        return;
    targetValues_ = target;
    lHova_->setText(QStringLiteral("Hova: <b>%1</b>").arg(target.display.toHtmlEscaped()));
    // As with the source, the old target is given up first. After a failed opening target_ is
    // null, and refreshTargetList then just empties the list.
    target_.reset();
    try {
        auto connection = std::make_unique<platform::Connection>(target.connectionString());
        connection->open();
        target_ = std::move(connection);
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
    refreshTargetList();
}

// Without a current row currentRow() is -1 and item() returns null, which gives an empty name.
// Callers take the empty name as "no table".
QString TfrmMasol::currentTable() const
{
    const QTableWidgetItem* item = gHonnan_->item(gHonnan_->currentRow(), 0);
    return item ? item->text() : QString();
}

// Rebuilds the rows and keeps the current table by name, not by row. If the current table stood in
// row 3 and a new name filter moves it to row 0, row 0 becomes current. The name must be read
// first, before the items are replaced; setItem owns the new item and deletes the old one.
void TfrmMasol::refreshGrid()
{
    const QString current = currentTable();
    const QStringList tables = selection_.listed();
    gHonnan_->setRowCount(static_cast<int>(tables.size()));
    for (int row = 0; row < tables.size(); ++row) {
        const QString& table = tables.at(row);
        gHonnan_->setItem(row, 0, new QTableWidgetItem(table));
        gHonnan_->setItem(
            row, 1, new QTableWidgetItem(selection_.isSelected(table) ? QStringLiteral("OK") : QString()));
        gHonnan_->setItem(
            row, 2, new QTableWidgetItem(selection_.hasFilter(table) ? QStringLiteral("Szur") : QString()));
        if (table == current)
            gHonnan_->setCurrentCell(row, 0);
    }
}

// Lists the target's tables that fit the affix and the name filter. It queries the database at
// each change of the affix, its checkbox or the name filter, and again after a copy. The list is
// cleared first, so it stays empty without a target or after an error.
void TfrmMasol::refreshTargetList()
{
    lCel_->clear();
    if (!target_)
        return;
    const dbadmin::TableAffix affix{eDbAffix_->text(), cbDbBefore_->isChecked()};
    // Without a name filter and a suffix the list stays empty, as a pattern of nothing lists nothing.
    const bool suffix = !affix.before && !affix.text.isEmpty();
    if (selection_.nameFilter().isEmpty() && !suffix)
        return;
    // A prefix goes into the query pattern, a suffix is checked on the results. With affix "uj"
    // and name filter "Cikk", a ticked box asks for "uj_cikk"; an unticked one asks for "cikk" and
    // keeps names ending in "_uj". Both parts are lowercased before they are compared.
    const QString prefix = affix.before && !affix.text.isEmpty() ? affix.text + QLatin1Char('_') : QString();
    try {
        for (const QString& table :
             dbadmin::copyTables(*target_, (prefix + selection_.nameFilter()).toLower())) {
            if (!suffix || table.endsWith(QLatin1Char('_') + affix.text.toLower()))
                lCel_->addItem(table);
        }
    } catch (const platform::DbError& error) {
        context_.dialogs().error(error.message());
    }
}

// An empty name comes from currentTable() when no row is current. Cancelling the input leaves the
// stored filter unchanged.
void TfrmMasol::editFilter(const QString& table)
{
    if (table.isEmpty())
        return;
    const platform::InputResult answer = context_.dialogs().input(
        {QStringLiteral("Szűrés"), QStringLiteral("Szűrés :"), selection_.filter(table), 100});
    if (answer.outcome != platform::InputResult::Outcome::Accepted)
        return;
    selection_.setFilter(table, answer.text);
    refreshGrid();
}

// The visible page chooses the kind of copy. The final "OK" is reached only when the run reported
// no failure text.
void TfrmMasol::copy()
{
    if (!allowed())
        return;
    if (!source_) {
        context_.dialogs().warning(QStringLiteral("Nincs kiválasztva a forrás adatbázis !"));
        return;
    }
    const QStringList tables = selection_.selected();
    if (pages_->currentIndex() == 1) {
        if (!target_) {
            context_.dialogs().warning(QStringLiteral("Nincs kiválasztva a cél adatbázis !"));
            return;
        }
        const QString failure = dbadmin::TableCopier(*source_, *target_)
                                    .copy(tables, {eDbAffix_->text(), cbDbBefore_->isChecked()});
        // Refreshed before the failure is examined, so that the list shows the target as the run
        // left it in either case.
        refreshTargetList();
        if (!failure.isEmpty()) {
            context_.dialogs().error(failure);
            return;
        }
    } else {
        const dbadmin::TableScript script(*source_);
        const dbadmin::TableScript::Options options{
            {eTxtAffix_->text(), cbTxtBefore_->isChecked()}, cbCreate_->isChecked(), cbDelete_->isChecked()};
        QStringList failures;
        for (const QString& table : tables) {
            // A table that fails does not stop the rest: the texts are gathered and shown
            // together, one per line. The row filter of each table is handed over here, while
            // TableCopier receives only the names and the affix.
            const QString failure = script.write(eFolder_->text(), table, options, selection_.filter(table));
            if (!failure.isEmpty())
                failures.append(failure);
        }
        // The folder's text has not changed, so textChanged will not refill the list; the new
        // files have to be read in here.
        const QString folder = eFolder_->text();
        lFiles_->clear();
        lFiles_->addItems(QDir(folder).entryList(QDir::Files, QDir::Name));
        if (!failures.isEmpty()) {
            context_.dialogs().error(failures.join(QLatin1Char('\n')));
            return;
        }
    }
    context_.dialogs().information(QStringLiteral("OK"));
}
