/*
 * Runs the code-maintenance window: shows the codes of the chosen type and writes additions,
 * changes and deletions through CodeTables. Init must run before anything can be listed, since it
 * creates the table access. Choosing a type brings a page to the front and reloads the numeric and
 * character lists; the current row of a list then fills the fields below it. startEdit sets the
 * page's mode and locks both lists, accept writes and reloads, and endEdit returns the page to
 * browsing, after a save as well as on cancel. The pages' modes and the current type are shared by
 * these steps, so the type has to stay fixed while an edit is open.
 */
#include "reference/codes/Tfkodok.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Role on the column 0 item that carries a fund's five strings in the order of the page's fields,
// so fillFields can show a fund without asking the tables again.
constexpr int fundRole = Qt::UserRole + 1;

QLineEdit* makeField(const QString& name, int maxLength, bool digitsOnly, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    if (digitsOnly) {
        // The pattern ends in * and not +, so an emptied field is still valid input. Pasted
        // letters are turned away as well as typed ones.
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        KeyFilter::install(field, KeyFilter::digits, false);
    }
    return field;
}

// The sorted column's title is bold, bold italic when descending; the others are normal.
void sortTitles(QTableWidget* grid, int column, Qt::SortOrder order)
{
    // Stored on the grid itself so that the next title click can be compared with the last sort.
    // Column -1 matches no title and leaves them all normal.
    grid->setProperty("sortColumn", column);
    grid->setProperty("sortOrder", static_cast<int>(order));
    for (int i = 0; i < grid->columnCount(); ++i) {
        QTableWidgetItem* title = grid->horizontalHeaderItem(i);
        if (!title)
            continue;
        QFont font = grid->horizontalHeader()->font();
        font.setBold(i == column);
        font.setItalic(i == column && order == Qt::DescendingOrder);
        title->setFont(font);
    }
}

void addRow(QTableWidget* grid, const QString& code, const QVariant& codeSort, const QString& name)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto* codeItem = new QTableWidgetItem(code);
    // A number in the display role makes the table compare numbers, so 9 sorts before 10; as texts
    // "10" would come before "9". Without a valid codeSort the text stays, which keeps leading
    // zeros such as 0012.
    codeItem->setData(Qt::DisplayRole, codeSort.isValid() ? codeSort : QVariant(code));
    grid->setItem(row, 0, codeItem);
    grid->setItem(row, 1, new QTableWidgetItem(name));
}

} // namespace

// Widgets and edit state of one page. The widgets belong to the Qt parent tree and are only
// pointed to here; the struct itself is freed by the window's destructor.
struct Tfkodok::Page {
    QWidget* widget = nullptr;
    QTableWidget* grid = nullptr;
    QWidget* commands = nullptr;
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
    platform::AcceptPanel* panel = nullptr;
    QList<QLineEdit*> fields; // the code field first, then the name field
    // None means browsing. While it has another value, typeChanged does nothing and a row change
    // in the grid does not refill the fields.
    Mode mode = Mode::None;

    QLineEdit* code() const { return fields.at(0); }
    QLineEdit* name() const { return fields.at(1); }
};

// Builds the window at rest without reading any table. tables_ is still null here, which is why
// typeChanged, reloadPage and codeEdited test it.
Tfkodok::Tfkodok(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lTipus_(new QLabel(this)),
      dbgTipus_(platform::MakeListTable(QStringLiteral("dbgTipus"), {QStringLiteral("Név")}, this)),
      pcKodok_(new QStackedWidget(this)), lHarmadik_(new QLabel(this)), eHarmadik_(nullptr),
      lTorles_(new QLabel(QStringLiteral("T Ö R L É S"), this))
{
    setObjectName(QStringLiteral("Tfkodok"));
    setWindowTitle(QStringLiteral("Kódállományok"));

    lTipus_->setObjectName(QStringLiteral("lTipus"));
    QFont big = lTipus_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    lTipus_->setFont(big);
    // The filter sits on the heading, the type list and the page grids, but not on the edit
    // fields, so a letter typed into a field stays text and is not taken as a shortcut.
    lTipus_->installEventFilter(this);
    dbgTipus_->installEventFilter(this);
    pcKodok_->setObjectName(QStringLiteral("pcKodok"));
    lTorles_->setObjectName(QStringLiteral("lTorles"));
    lTorles_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lTorles_->hide();

    eHarmadik_ = makeField(QStringLiteral("eHarmadik"), 24, false, this);
    eHarmadik_->setToolTip(QStringLiteral("Bankszámlaszám kötőjelek nélkül"));
    lHarmadik_->setObjectName(QStringLiteral("lHarmadik"));
    lHarmadik_->setBuddy(eHarmadik_);

    // makePage appends to pages_ and to the stack, so the three calls must follow the PageIndex
    // values 0, 1, 2. In another order pages_.at(FundPage) would return a different page.
    makePage(NumericPage, QStringLiteral("Kifh"),
             {{QStringLiteral("Kód :"), makeField(QStringLiteral("eKod"), 10, true, this)},
              {QStringLiteral("Megnevezés :"), makeField(QStringLiteral("eNev"), 80, false, this)}},
             {QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    // The order of these five fields is relied on elsewhere: reloadPage stores a fund's strings in
    // the same order and acceptFund reads the fields by index.
    makePage(FundPage, QStringLiteral("Nyp"),
             {{QStringLiteral("Pénztár :"), makeField(QStringLiteral("ePenztar"), 4, true, this)},
              {QStringLiteral("Megnevezés :"), makeField(QStringLiteral("ePenztarNev"), 46, false, this)},
              {QStringLiteral("Adónem kód"), makeField(QStringLiteral("eAnkod"), 3, true, this)},
              {QStringLiteral("Bankszámlaszám :"), makeField(QStringLiteral("eBszam"), 24, false, this)},
              {QStringLiteral("Számlaszám"), makeField(QStringLiteral("eSzla"), 9, false, this)}},
             {QStringLiteral("Pénztár"), QStringLiteral("Megnevezés")});
    makePage(CharacterPage, QStringLiteral("Ch"),
             {{QStringLiteral("Kód :"), makeField(QStringLiteral("eKodch"), 10, false, this)},
              {QStringLiteral("Megnevezés :"), makeField(QStringLiteral("eNevch"), 80, false, this)}},
             {QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    // The third field of the numeric page and the delete mark.
    auto* numericFields =
        static_cast<QGridLayout*>(pages_.at(NumericPage)->widget->layout()->itemAt(1)->layout());
    // Item 1 of the page layout is the field grid, because makePage adds the list before it. Rows
    // 0 and 1 hold the code and the name, so the third field goes to row 2.
    numericFields->addWidget(lHarmadik_, 2, 0);
    numericFields->addWidget(eHarmadik_, 2, 1);
    // As a member of the page's fields it is cleared, enabled and disabled together with the
    // others by startEdit and endEdit.
    pages_.at(NumericPage)->fields.append(eHarmadik_);
    connect(eHarmadik_, &QLineEdit::textEdited, this, [this] { nameEdited(NumericPage); });
    // Character codes are never deleted.
    pages_.at(CharacterPage)->remove->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lTipus_);
    left->addWidget(dbgTipus_, 1);
    auto* back = new QPushButton(QStringLiteral("Vissza"), this);
    back->setObjectName(QStringLiteral("btnVissza"));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    auto* right = new QVBoxLayout;
    right->addWidget(pcKodok_, 1);
    right->addWidget(lTorles_);
    right->addWidget(back, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);

    connect(dbgTipus_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { typeChanged(); }));
    for (int i = 0; i < pages_.size(); ++i)
        endEdit(i);
}

Tfkodok::~Tfkodok()
{
    // Page is a plain struct outside the Qt object tree, so it has to be deleted here. This also
    // needs its full definition, which the header does not give.
    qDeleteAll(pages_);
}

// Lays out the list, the fields, the command row and the accept panel from top to bottom and ties
// their signals to index, which must equal the page's position in pages_. The first two fields
// must be the code and the name, since code() and name() are connected below.
Tfkodok::Page* Tfkodok::makePage(int index, const QString& suffix,
                                 const QList<std::pair<QString, QLineEdit*>>& fields,
                                 const QStringList& titles)
{
    auto* page = new Page;
    page->widget = new QWidget(pcKodok_);
    page->grid = platform::MakeListTable(QStringLiteral("dbg") + suffix, titles, page->widget);
    page->grid->installEventFilter(this);
    connect(page->grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [grid = page->grid](int column) {
                // A second click on the sorted title sorts descending, and a third ascending again.
                const bool again = grid->property("sortColumn").toInt() == column &&
                                   grid->property("sortOrder").toInt() == Qt::AscendingOrder;
                const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
                grid->sortItems(column, order);
                sortTitles(grid, column, order);
            });
    auto* fieldGrid = new QGridLayout;
    int row = 0;
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(caption, page->widget);
        label->setBuddy(field);
        fieldGrid->addWidget(label, row, 0);
        fieldGrid->addWidget(field, row, 1);
        // The fields were created as children of the window; as children of the page they are
        // shown and hidden with it when the stack changes page.
        field->setParent(page->widget);
        page->fields.append(field);
        ++row;
    }
    // A widget of its own, so that the whole row can be hidden at once when the accept panel takes
    // its place.
    page->commands = new QWidget(page->widget);
    auto* commands = new QHBoxLayout(page->commands);
    commands->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, page->commands);
        b->setObjectName(name + suffix);
        b->setToolTip(hint);
        commands->addWidget(b);
        return b;
    };
    page->add =
        button(QStringLiteral("bFelvitel"), QStringLiteral("Felvitel"), QStringLiteral("Felvitel (F)"));
    page->modify =
        button(QStringLiteral("bModositas"), QStringLiteral("Módosítás"), QStringLiteral("Módosítás (M)"));
    page->remove = button(QStringLiteral("bTorles"), QStringLiteral("Törlés"), QStringLiteral("Törlés (T)"));
    button(QStringLiteral("bKereses"), QStringLiteral("Keresés"), {})->setEnabled(false);
    page->panel = new platform::AcceptPanel(QStringLiteral("btnOk") + suffix,
                                            QStringLiteral("btnMegsem") + suffix, page->widget);
    page->panel->acceptButton()->setToolTip(QStringLiteral("Rendben (R)"));
    page->panel->cancelButton()->setToolTip(QStringLiteral("Mégsem (ESC)"));

    auto* layout = new QVBoxLayout(page->widget);
    layout->addWidget(page->grid, 1);
    layout->addLayout(fieldGrid);
    layout->addWidget(page->commands);
    layout->addWidget(page->panel);
    pcKodok_->addWidget(page->widget);
    pages_.append(page);

    connect(page->add, &QPushButton::clicked, this, [this, index] { startEdit(index, Mode::Add); });
    connect(page->modify, &QPushButton::clicked, this, [this, index] { startEdit(index, Mode::Modify); });
    connect(page->remove, &QPushButton::clicked, this, [this, index] { startEdit(index, Mode::Delete); });
    connect(page->panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this, index] { accept(index); }));
    connect(page->panel, &platform::AcceptPanel::cancelClicked, this, [this, index] { endEdit(index); });
    // The fields follow the current row only while browsing; during an edit a refill would
    // overwrite what the user has typed.
    connect(page->grid, &QTableWidget::currentCellChanged, this, platform::guarded([this, index] {
                if (pages_.at(index)->mode == Mode::None)
                    fillFields(index);
            }));
    // textEdited fires for the user's typing and not for setText, so the values set by codeEdited
    // and fillFields do not start these handlers again.
    connect(page->code(), &QLineEdit::textEdited, this,
            platform::guarded([this, index] { codeEdited(index); }));
    connect(page->name(), &QLineEdit::textEdited, this, [this, index] { nameEdited(index); });
    return page;
}

void Tfkodok::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kódállományokhoz nincs adatkapcsolat."));
    // The lambda keeps a reference to the data module, so the module must outlive tables_.
    tables_ = std::make_unique<CodeTables>(dm.adoPeldany, [&dm] { return dm.NextId(); });
    beginSetUp();
    setWindowTitle(FunctionCaption(3));
    allTypes_ = false;
    // All modes are cleared before the loop below, because endEdit and typeChanged look at every
    // page: one left open would keep the type list disabled and make typeChanged return early.
    for (int i = 0; i < pages_.size(); ++i)
        pages_.at(i)->mode = Mode::None;
    lHarmadik_->hide();
    eHarmadik_->hide();
    for (int i = 0; i < pages_.size(); ++i) {
        // The fund list is loaded here and after a fund is saved. typeChanged reloads the other
        // two pages only, since the funds do not depend on the type.
        reloadPage(i);
        endEdit(i);
    }
    listTypes();
}

QString Tfkodok::currentType() const
{
    // types_ and the rows of the list share their index. Without a current row the type is an
    // empty string.
    const int row = dbgTipus_->currentRow();
    return row >= 0 && row < types_.size() ? types_.at(row).type : QString();
}

int Tfkodok::currentPage() const
{
    return pcKodok_->currentIndex();
}

Tfkodok::Mode Tfkodok::mode(int page) const
{
    return pages_.at(page)->mode;
}

void Tfkodok::listTypes()
{
    types_ = tables_->types(allTypes_);
    // Blocked so that clearing and filling the list does not start typeChanged on half-built rows.
    // The explicit call at the end does the work once, also when no type was found.
    const QSignalBlocker block(dbgTipus_);
    dbgTipus_->setRowCount(0);
    for (const CodeTables::CodeType& type : std::as_const(types_)) {
        const int row = dbgTipus_->rowCount();
        dbgTipus_->insertRow(row);
        dbgTipus_->setItem(row, 0, new QTableWidgetItem(type.name));
    }
    if (!types_.isEmpty())
        dbgTipus_->setCurrentCell(0, 0);
    typeChanged();
}

bool Tfkodok::anyEditOpen() const
{
    for (const Page* page : pages_) {
        if (page->mode != Mode::None)
            return true;
    }
    return false;
}

void Tfkodok::typeChanged()
{
    // An open edit belongs to the current type and page, so neither may change beneath it.
    if (!tables_ || anyEditOpen())
        return;
    const int row = dbgTipus_->currentRow();
    lTipus_->setText(row >= 0 && row < types_.size() ? types_.at(row).name : QString());
    const QString type = currentType();
    // Hidden first and shown again only for a numeric type that has a label, so the field does not
    // stay behind from the previous type.
    lHarmadik_->hide();
    eHarmadik_->hide();
    switch (CodeTables::pageOf(type)) {
    case CodeTables::Page::Funds:
        pcKodok_->setCurrentIndex(FundPage);
        break;
    case CodeTables::Page::Character:
        pcKodok_->setCurrentIndex(CharacterPage);
        break;
    case CodeTables::Page::Numeric:
        pcKodok_->setCurrentIndex(NumericPage);
        if (const QString label = CodeTables::thirdFieldLabel(type); !label.isEmpty()) {
            lHarmadik_->setText(label);
            lHarmadik_->show();
            eHarmadik_->show();
        }
        break;
    case CodeTables::Page::Unchanged:
        break;
    }
    // Both lists that depend on the type are refilled whichever page is in front, so neither keeps
    // rows of the type chosen before.
    reloadPage(NumericPage);
    reloadPage(CharacterPage);
}

void Tfkodok::reloadPage(int index)
{
    if (!tables_)
        return;
    Page* page = pages_.at(index);
    QTableWidget* grid = page->grid;
    // Must be read before the rows are removed, since it comes from the grid's current row.
    const QString keep = selectedCode(index);
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    // The rows return in the order the tables give them, so the sort mark is dropped. With column
    // -1 the next click on either title sorts ascending.
    sortTitles(grid, -1, Qt::AscendingOrder);
    const QString type = currentType();
    if (index == NumericPage) {
        for (const CodeTables::Code& code : tables_->numericCodes(type))
            addRow(grid, QString::number(code.code), code.code, code.name);
    } else if (index == CharacterPage) {
        for (const CodeTables::Code& code : tables_->characterCodes(type))
            addRow(grid, code.codeText, {}, code.name);
    } else {
        for (const CodeTables::Fund& fund : tables_->funds()) {
            addRow(grid, fund.penztar, {}, fund.nev);
            grid->item(grid->rowCount() - 1, 0)
                ->setData(fundRole, QStringList{fund.penztar, fund.nev, fund.ankod, fund.bszam, fund.szla});
        }
    }
    // The first row is the fallback and an equal code wins: with codes 1, 2, 5 and 5 to keep, row
    // 2 becomes current; once 5 is deleted, row 0 does. An empty list gives -1, for which
    // fillFields leaves the fields blank.
    int current = grid->rowCount() > 0 ? 0 : -1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->text() == keep)
            current = row;
    }
    grid->setCurrentCell(current, 0);
    fillFields(index);
}

QString Tfkodok::selectedCode(int index) const
{
    const QTableWidget* grid = pages_.at(index)->grid;
    const int row = grid->currentRow();
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
}

void Tfkodok::fillFields(int index)
{
    const Loading loading(*this);
    Page* page = pages_.at(index);
    const QTableWidget* grid = page->grid;
    const int row = grid->currentRow();
    // Cleared before the row is checked, so that an empty list shows empty fields and not the last
    // record.
    for (QLineEdit* field : std::as_const(page->fields))
        field->clear();
    if (row < 0 || !grid->item(row, 0))
        return;
    if (index == FundPage) {
        const QStringList fund = grid->item(row, 0)->data(fundRole).toStringList();
        for (int i = 0; i < page->fields.size() && i < fund.size(); ++i)
            page->fields.at(i)->setText(fund.at(i));
        return;
    }
    page->code()->setText(grid->item(row, 0)->text());
    page->name()->setText(grid->item(row, 1)->text());
    // The third field is not a column of the grid, so it is read from the tables for the current
    // row.
    if (index == NumericPage && tables_)
        eHarmadik_->setText(tables_->thirdField(currentType(), grid->item(row, 0)->text().toInt()));
}

void Tfkodok::startEdit(int index, Mode mode)
{
    if (isReadOnly())
        return;
    Page* page = pages_.at(index);
    page->mode = mode;
    page->commands->hide();
    page->panel->show();
    page->grid->setEnabled(false);
    // Both lists stay locked until endEdit, because the accept methods ask for the current type
    // only when they write.
    dbgTipus_->setEnabled(false);
    // Add opens every field. Modify then opens all but the code, which identifies the row to
    // change, and Delete leaves them all disabled so that the record can only be looked at before
    // it is confirmed.
    for (QLineEdit* field : std::as_const(page->fields))
        field->setEnabled(mode == Mode::Add);
    page->panel->acceptButton()->setEnabled(true);
    if (mode == Mode::Add) {
        const Loading loading(*this);
        for (QLineEdit* field : std::as_const(page->fields))
            field->clear();
        // Stays disabled until codeEdited finds a free code. The fund page has no check while
        // typing; there addFund decides whether the input is good enough.
        if (index != FundPage)
            page->panel->acceptButton()->setEnabled(false);
        page->code()->setFocus();
    } else if (mode == Mode::Modify) {
        for (QLineEdit* field : std::as_const(page->fields))
            field->setEnabled(field != page->code());
        page->name()->setFocus();
    } else {
        lTorles_->show();
    }
}

void Tfkodok::endEdit(int index)
{
    Page* page = pages_.at(index);
    // Reset before anyEditOpen is asked below; otherwise this page would still count as open and
    // the type list would stay disabled.
    page->mode = Mode::None;
    lTorles_->hide();
    page->panel->hide();
    page->commands->show();
    for (QLineEdit* field : std::as_const(page->fields))
        field->setEnabled(false);
    page->grid->setEnabled(true);
    dbgTipus_->setEnabled(!anyEditOpen());
    // On cancel this discards the typed text, since the fields are filled again from the grid's
    // current row.
    fillFields(index);
    // Comes after the grid is enabled, because a disabled widget does not take the focus.
    page->grid->setFocus();
}

// Looks the code up at each keystroke while adding. If 12 is stored and 1 and 123 are free, typing
// 1, 12, 123 turns the accept button on, off and on again. A free code also clears the name, so a
// name entered before the code is lost.
void Tfkodok::codeEdited(int index)
{
    Page* page = pages_.at(index);
    if (index == FundPage || page->mode != Mode::Add || !tables_)
        return;
    QPushButton* ok = page->panel->acceptButton();
    const QString code = page->code()->text();
    // Handled before the lookup, because an empty text would be looked up as code 0 on the numeric
    // page.
    if (code.isEmpty()) {
        ok->setEnabled(false);
        page->name()->clear();
        return;
    }
    const std::optional<QString> name = index == NumericPage
                                            ? tables_->numericName(currentType(), code.toInt())
                                            : tables_->characterName(currentType(), code);
    if (name) {
        page->name()->setText(*name);
        ok->setEnabled(false);
    } else {
        page->name()->clear();
        if (index == NumericPage)
            eHarmadik_->clear();
        ok->setEnabled(true);
    }
}

// Decides the accept button again from the code and the name, also after typing in the third
// field. It does not look for duplicates; addNumeric still reports those on saving.
void Tfkodok::nameEdited(int index)
{
    Page* page = pages_.at(index);
    if (index != NumericPage || page->mode == Mode::None)
        return;
    page->panel->acceptButton()->setEnabled(
        CodeTables::mayAccept(page->code()->text(), page->name()->text()));
}

void Tfkodok::accept(int index)
{
    if (pages_.at(index)->mode == Mode::None) {
        QApplication::beep();
        return;
    }
    if (index == NumericPage)
        acceptNumeric();
    else if (index == FundPage)
        acceptFund();
    else
        acceptCharacter();
}

void Tfkodok::acceptNumeric()
{
    Page* page = pages_.at(NumericPage);
    const QString type = currentType();
    // Copied now, because reloadPage fills the fields again before the code is searched for below.
    const QString code = page->code()->text();
    switch (page->mode) {
    case Mode::Add:
        // After the duplicate message the edit closes in the same way as after a successful save.
        if (tables_->addNumeric(type, code, page->name()->text(), eHarmadik_->text()) ==
            CodeTables::AddOutcome::Duplicate)
            context_.dialogs().information(CodeTables::duplicateMessage);
        break;
    case Mode::Modify:
        tables_->modifyNumeric(type, code.toInt(), page->name()->text(), eHarmadik_->text());
        break;
    case Mode::Delete:
        tables_->deleteNumeric(type, code.toInt());
        break;
    case Mode::None:
        break;
    }
    // Must precede setCurrentCell below, whose signal refills the fields only in this mode.
    page->mode = Mode::None;
    reloadPage(NumericPage);
    if (page->mode == Mode::None) {
        // Show the stored code.
        for (int row = 0; row < page->grid->rowCount(); ++row) {
            // reloadPage goes back to the row that was current before the edit; after an addition
            // the new code is wanted instead. After a deletion no row matches and the choice of
            // reloadPage stands.
            if (page->grid->item(row, 0)->text() == code)
                page->grid->setCurrentCell(row, 0);
        }
    }
    endEdit(NumericPage);
}

void Tfkodok::acceptFund()
{
    Page* page = pages_.at(FundPage);
    // The struct takes ankod last while the page shows it third, so the fields are read in the
    // order 0, 1, 3, 4, 2.
    const CodeTables::Fund fund{page->fields.at(0)->text(), page->fields.at(1)->text(),
                                page->fields.at(3)->text(), page->fields.at(4)->text(),
                                page->fields.at(2)->text()};
    switch (page->mode) {
    case Mode::Add:
        // A fund without a positive code keeps the edit open.
        if (!tables_->addFund(fund))
            return;
        break;
    case Mode::Modify:
        tables_->modifyFund(fund);
        break;
    case Mode::Delete:
        tables_->deleteFund(fund.penztar);
        break;
    case Mode::None:
        break;
    }
    page->mode = Mode::None;
    reloadPage(FundPage);
    endEdit(FundPage);
}

// There is no branch for Delete, because this page's delete button is disabled and the shortcut
// letters skip the page.
void Tfkodok::acceptCharacter()
{
    Page* page = pages_.at(CharacterPage);
    const QString code = page->code()->text();
    if (page->mode == Mode::Add) {
        // Without a code nothing is written and the edit stays open.
        if (code.isEmpty())
            return;
        if (tables_->addCharacter(currentType(), code, page->name()->text()) ==
            CodeTables::AddOutcome::Duplicate)
            context_.dialogs().information(CodeTables::duplicateMessage);
    } else if (page->mode == Mode::Modify) {
        tables_->modifyCharacter(currentType(), code, page->name()->text());
    }
    page->mode = Mode::None;
    reloadPage(CharacterPage);
    endEdit(CharacterPage);
}

bool Tfkodok::eventFilter(QObject* watched, QEvent* event)
{
    // Not taken during an edit, since listing the types again moves the selection to the first
    // one.
    if (watched == lTipus_ && event->type() == QEvent::MouseButtonDblClick && !anyEditOpen() && tables_) {
        allTypes_ = !allTypes_;
        platform::guarded([this] { listTypes(); })();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int page = currentPage();
        const bool plain =
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        // The letters work only while browsing, without Shift, Ctrl or Alt. Returning true keeps
        // them from the table, which would otherwise use them to search its rows.
        if (plain && page != CharacterPage && pages_.at(page)->mode == Mode::None) {
            Page* p = pages_.at(page);
            switch (key->key()) {
            case Qt::Key_F:
                p->add->click();
                return true;
            case Qt::Key_M:
                p->modify->click();
                return true;
            case Qt::Key_T:
                p->remove->click();
                return true;
            // R belongs to the accept panel, which is hidden while browsing, so there is nothing
            // to accept.
            case Qt::Key_R:
                QApplication::beep();
                return true;
            case Qt::Key_B:
                dbgTipus_->setFocus();
                return true;
            case Qt::Key_J:
                p->grid->setFocus();
                return true;
            default:
                break;
            }
        }
    }
    return TaskWindow::eventFilter(watched, event);
}

void Tfkodok::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels the open edit of the page in front. It is consumed even when no edit is open,
    // so the base class does not see it.
    if (event->key() == Qt::Key_Escape) {
        const int page = currentPage();
        if (pages_.at(page)->mode != Mode::None)
            endEdit(page);
        return;
    }
    TaskWindow::keyPressEvent(event);
}

void Tfkodok::windowClosed()
{
    // Drops open edits without touching the widgets; Init sets those back through endEdit when it
    // is called again.
    for (int i = 0; i < pages_.size(); ++i)
        pages_.at(i)->mode = Mode::None;
}
