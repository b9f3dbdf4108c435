/*
 * Drives a window in which one year and month, held as positions in the loaded year and month
 * lists, decide what is shown. Init picks the period, and each change of it runs down one chain:
 * both person lists are refilled, the chosen person is shown, the visible page's items are read
 * and the first item fills the edit fields. Items are read for one page at a time into that page's
 * entry of groups_, and the code relies on them standing in the same order as the grid rows.
 * Saving, sending back and posting go through PersonPosting and are followed by a reread.
 */
#include "posting/person/TKonyvel_szemely.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/GridTitles.h"
#include "platform/ui/ListTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using posting::PersonPosting;

const QString noConnection = QStringLiteral("Az SBO könyvelési tételekhez nincs adatkapcsolat.");
// The order must match the texts reloadItems puts into a row: text, debit, credit, third dimension
// of both, amount.
const QStringList itemTitles{QStringLiteral("Szöveg"),      QStringLiteral("Számla"),
                             QStringLiteral("Ellenszámla"), QStringLiteral("3. dim"),
                             QStringLiteral("3. dim ell."), QStringLiteral("Tartozik")};
// Captions and pages run in parallel: the tab index picks the caption here, the state in pages and
// the entry in groups_, so the three must be reordered together.
const char* const pageCaptions[] = {"Nem könyvelt tételek", "Hibás tételek", "Könyvelt tételek",
                                    "Összes hibás tétel"};
const PersonPosting::Page pages[] = {PersonPosting::Page::Unposted, PersonPosting::Page::Rejected,
                                     PersonPosting::Page::Posted, PersonPosting::Page::AllRejected};

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Fills a person list and selects its first row, or none when it is empty. Signals are blocked
// meanwhile, so the grid reports no selection change and the caller has to refresh whatever
// depends on the chosen person, as rebuildPersons does.
void fillPersons(QTableWidget* grid, const QList<PersonPosting::Person>& persons)
{
    const QSignalBlocker block(grid);
    // With sorting on, a row could move as soon as its sort column is filled, and the remaining
    // cells would land in another row.
    grid->setSortingEnabled(false);
    grid->setRowCount(static_cast<int>(persons.size()));
    for (int i = 0; i < persons.size(); ++i) {
        const PersonPosting::Person& p = persons.at(i);
        platform::SetRowTexts(grid, i, {QString::number(p.number), p.name, p.costCentre2});
        // The id travels with the first cell, so it stays with its person when the rows are
        // sorted; currentId reads it back from there.
        grid->item(i, 0)->setData(Qt::UserRole, p.id);
    }
    // The refill puts the rows in the service's order, so the order last chosen by the user is
    // applied again from the grid's properties. A negative column leaves the service's order.
    const int column = grid->property("sortColumn").toInt();
    if (column >= 0)
        grid->sortItems(column,
                        grid->property("sortDescending").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder);
    grid->setCurrentCell(persons.isEmpty() ? -1 : 0, 0);
}

} // namespace

TKonyvel_szemely::TKonyvel_szemely(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      lHo_(new platform::ClickLabel(
          QStringLiteral("lHo"), [this] { showQuery(service().postedPersonsSql()); }, this)),
      lHonev_(new platform::ClickLabel(
          QStringLiteral("lHonev"), [this] { showQuery(service().payItemsSql()); }, this)),
      lEv_(new QLabel(this)), lSzemely_(new QLabel(this)),
      lRendezes_(new QLabel(QStringLiteral("Név"), this)),
      gDolgozo_(platform::MakeListTable(
          QStringLiteral("gDolgozo"),
          {QStringLiteral("Személy"), QStringLiteral("Név"), QStringLiteral("Cost C")}, this)),
      PageControl1_(new QTabWidget(this)),
      gNemKonyvelt_(platform::MakeListTable(
          QStringLiteral("gNemKonyvelt"),
          {QStringLiteral("Személy"), QStringLiteral("Név"), QStringLiteral("Cost C")}, this)),
      gJogcimek_(platform::MakeListTable(
          QStringLiteral("gJogcimek"),
          {QStringLiteral("Jogcím"), QStringLiteral("Megnevezés"), QStringLiteral("Összeg")}, this)),
      btnKonyvelni_(button(QStringLiteral("btnKonyvelni"), QStringLiteral("Könyvelni"), this))
{
    setObjectName(QStringLiteral("TKonyvel_szemely"));
    setWindowTitle(QStringLiteral("SBO könyvelési tételek - szervíz"));
    lEv_->setObjectName(QStringLiteral("lEv"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lRendezes_->setObjectName(QStringLiteral("lRendezes"));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    QFont bold = lHo_->font();
    bold.setBold(true);
    for (QLabel* l : {lHo_, lHonev_, lEv_, lSzemely_})
        l->setFont(bold);
    gDolgozo_->setMinimumSize(300, 380);
    platform::SortByTitleClicks(gDolgozo_);
    platform::SortByTitleClicks(gNemKonyvelt_);
    // The label reads the same two properties that fillPersons sorts by. Column 1 gives "Név",
    // other columns "Dolgozó", and a descending order adds "csökkenő".
    connect(gDolgozo_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        const int column = gDolgozo_->property("sortColumn").toInt();
        lRendezes_->setText(
            (column == 1 ? QStringLiteral("Név") : QStringLiteral("Dolgozó")) +
            (gDolgozo_->property("sortDescending").toBool() ? QStringLiteral(" csökkenő") : QString()));
    });

    // Index 2, the posted items, gets no edit fields; only the two rejected pages, 1 and 3, get
    // the button that returns an item for posting.
    for (int i = 0; i < 4; ++i)
        PageControl1_->addTab(itemPage(i, i != 2, i == 1 || i == 3), QString::fromUtf8(pageCaptions[i]));
    auto* unposted = new QWidget(this);
    auto* unpostedLayout = new QHBoxLayout(unposted);
    unpostedLayout->addWidget(gNemKonyvelt_);
    auto* right = new QVBoxLayout;
    right->addWidget(gJogcimek_);
    right->addWidget(btnKonyvelni_);
    unpostedLayout->addLayout(right);
    // This tab has index 4 and no entry in groups_ or pages, which is why reloadItems ignores it.
    // Its two grids are filled by rebuildPersons and unpostedChanged instead.
    PageControl1_->addTab(unposted, QStringLiteral("Nem könyvelt tételek"));
    PageControl1_->setMinimumSize(820, 420);

    auto* header = new QHBoxLayout;
    // Adds a caption with a back and a forward button. The step function is copied into both click
    // handlers because the parameter is gone once the constructor ends. The name is a prefix:
    // "btnEv" gives "btnEvElozo" and "btnEvKovetkezo".
    const auto navigator = [this, header](const QString& caption, const QString& name, auto step) {
        header->addWidget(new QLabel(caption, this));
        auto* back = button(name + QStringLiteral("Elozo"), QStringLiteral("<"), this);
        auto* forward = button(name + QStringLiteral("Kovetkezo"), QStringLiteral(">"), this);
        connect(back, &QPushButton::clicked, this, platform::guarded([step] { step(-1); }));
        connect(forward, &QPushButton::clicked, this, platform::guarded([step] { step(1); }));
        header->addWidget(back);
        header->addWidget(forward);
    };
    navigator(QStringLiteral("Év váltás"), QStringLiteral("btnEv"), [this](int s) { stepYear(s); });
    navigator(QStringLiteral("Hónap váltás"), QStringLiteral("btnHo"), [this](int s) { stepMonth(s); });
    header->addSpacing(20);
    header->addWidget(lHo_);
    header->addWidget(lHonev_);
    header->addWidget(lEv_);
    header->addSpacing(20);
    header->addWidget(lSzemely_, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(lRendezes_);
    left->addWidget(gDolgozo_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(PageControl1_, 1);
    auto* back = button(QStringLiteral("btnVissza"), QStringLiteral("&Vissza"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body);
    layout->addLayout(bottom);

    // The selection and tab signals are connected only after the pages exist. Adding the first tab
    // to an empty tab widget already changes its current index, which would otherwise start a read
    // before Init has chosen a period.
    connect(gDolgozo_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { personChanged(); }));
    connect(PageControl1_, &QTabWidget::currentChanged, this, platform::guarded([this] { reloadItems(); }));
    connect(gNemKonyvelt_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { unpostedChanged(); }));
    connect(btnKonyvelni_, &QPushButton::clicked, this, platform::guarded([this] { post(); }));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
}

// Builds one item page and stores its widgets in groups_[index]. The handlers keep a reference to
// that entry, which holds because groups_ is a fixed array in the window itself. Object names end
// in index + 1, so page 0 has "gTetel1" and "eSzla1".
QWidget* TKonyvel_szemely::itemPage(int index, bool withEdit, bool withSendBack)
{
    EditGroup& g = groups_[index];
    const QString n = QString::number(index + 1);
    auto* page = new QWidget(this);
    g.grid = platform::MakeListTable(QStringLiteral("gTetel") + n, itemTitles, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(g.grid);
    connect(g.grid, &QTableWidget::currentCellChanged, this,
            platform::guarded([this, &g] { itemChanged(g); }));
    // A page without edit fields leaves the labels, fields and buttons of its group null.
    // itemChanged tests for this; setEditing does not, so it must not be called for such a group.
    if (!withEdit)
        return page;
    g.code = new QLabel(page);
    g.code->setObjectName(QStringLiteral("lJkod") + n);
    g.name = new QLabel(page);
    g.name->setObjectName(QStringLiteral("lJnev") + n);
    auto* edit = new QGridLayout;
    edit->addWidget(g.code, 0, 0);
    edit->addWidget(g.name, 0, 1, 1, 3);
    // The names, columns and captions share one order: debit, credit, debit third dimension,
    // credit third dimension. itemChanged fills the fields and accept saves them in the same
    // order.
    const char* names[] = {"eSzla", "eEszla", "eSzla3", "eEszla3"};
    const char* columns[] = {"szla", "eszla", "szla3", "eszla3"};
    const QStringList captions{QStringLiteral("Számla"), QStringLiteral("Ellenszámla"),
                               QStringLiteral("3. dim"), QStringLiteral("3. dim ell.")};
    for (int i = 0; i < 4; ++i) {
        g.fields[i] = new QLineEdit(page);
        g.fields[i]->setObjectName(QString::fromLatin1(names[i]) + n);
        // The limit comes from the width of the database column, so a longer account cannot be
        // typed in.
        g.fields[i]->setMaxLength(
            database::columnWidth(QStringLiteral("zrk_pftet"), QString::fromLatin1(columns[i])));
        edit->addWidget(new QLabel(captions.at(i), page), 1, i);
        edit->addWidget(g.fields[i], 2, i);
    }
    g.change = button(QStringLiteral("btnModositas") + n, QStringLiteral("Módosítás"), page);
    g.accept = button(QStringLiteral("btnRendben") + n, QStringLiteral("Rendben"), page);
    g.cancel = button(QStringLiteral("btnMegsem") + n, QStringLiteral("Mégsem"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(g.change);
    buttons->addWidget(g.accept);
    buttons->addWidget(g.cancel);
    if (withSendBack) {
        g.sendBack = button(QStringLiteral("btnKonyvelesre") + n, QStringLiteral("Könyvelésre"), page);
        g.sendBack->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        buttons->addWidget(g.sendBack);
        connect(g.sendBack, &QPushButton::clicked, this, platform::guarded([this, &g] { sendBack(g); }));
    }
    buttons->addStretch();
    layout->addLayout(edit);
    layout->addLayout(buttons);
    connect(g.change, &QPushButton::clicked, this, [this, &g] { setEditing(g, true); });
    connect(g.accept, &QPushButton::clicked, this, platform::guarded([this, index] { accept(index); }));
    // Editing has to end first: itemChanged leaves the fields alone while the group is being
    // edited, and the typed text would stay instead of the stored accounts.
    connect(g.cancel, &QPushButton::clicked, this, [this, &g] {
        setEditing(g, false);
        itemChanged(g);
    });
    setEditing(g, false);
    return page;
}

// Makes a new service object for each use. It holds only a reference to the data module's
// connection, so it must not be kept longer than that connection.
posting::PersonPosting TKonyvel_szemely::service() const
{
    return posting::PersonPosting(context_.requireDataModule(noConnection).adoPeldany);
}

// Returns 0 when no year is selected, for example when the list is empty and the index is -1.
// Callers take 0 as "no period".
int TKonyvel_szemely::year() const
{
    return yearIndex_ >= 0 && yearIndex_ < years_.size() ? years_.at(yearIndex_) : 0;
}

int TKonyvel_szemely::month() const
{
    return monthIndex_ >= 0 && monthIndex_ < months_.size() ? months_.at(monthIndex_).month : 0;
}

// Loads the years and months and chooses the starting period. The data module is required before
// any set-up begins, since the reads below depend on it.
void TKonyvel_szemely::Init()
{
    context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(100));
    PageControl1_->setCurrentIndex(0);
    years_ = service().years();
    months_ = service().months();
    // The newest posted year and its newest posted month.
    yearIndex_ = static_cast<int>(years_.size()) - 1;
    // The first month is the fallback when the newest year has no month with posted persons. The
    // search below runs backwards and stops at the first hit: with twelve months loaded and items
    // only in the first five, it ends at index 4. Each month tried costs one query.
    monthIndex_ = months_.isEmpty() ? -1 : 0;
    if (year() > 0) {
        for (int i = static_cast<int>(months_.size()) - 1; i >= 0; --i) {
            if (!service().postedPersons(year(), months_.at(i).month).isEmpty()) {
                monthIndex_ = i;
                break;
            }
        }
    }
    showPeriod();
}

// Rereads the person lists when the window is shown. The data module is only tested here, not
// required, so without one the lists stay as they are.
void TKonyvel_szemely::windowShown()
{
    if (isCountedOpen() && context_.dataModule)
        rebuildPersons();
}

void TKonyvel_szemely::showPeriod()
{
    lHo_->setText(month() > 0 ? QString::number(month()) : QString());
    lHonev_->setText(monthIndex_ >= 0 && monthIndex_ < months_.size() ? months_.at(monthIndex_).name
                                                                      : QString());
    lEv_->setText(year() > 0 ? QString::number(year()) : QString());
    rebuildPersons();
}

// Moves within the loaded years and ignores a step past either end. The month index is kept, so
// the same month is shown in the other year.
void TKonyvel_szemely::stepYear(int step)
{
    const int next = yearIndex_ + step;
    if (next < 0 || next >= years_.size())
        return;
    yearIndex_ = next;
    showPeriod();
}

// Stays within the loaded months and does not carry into the neighbouring year: with twelve
// months, a step forward from index 11 gives 12 and is ignored.
void TKonyvel_szemely::stepMonth(int step)
{
    const int next = monthIndex_ + step;
    if (next < 0 || next >= months_.size())
        return;
    monthIndex_ = next;
    showPeriod();
}

// Returns the id fillPersons stored in the row, or 0 without a current row; unpostedChanged and
// post treat 0 as no person.
int TKonyvel_szemely::currentId(QTableWidget* grid) const
{
    const int row = grid->currentRow();
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

void TKonyvel_szemely::rebuildPersons()
{
    const posting::PersonPosting s = service();
    const QList<PersonPosting::Person> posted = s.postedPersons(year(), month());
    fillPersons(gDolgozo_, posted);
    gDolgozo_->setToolTip(QString::number(posted.size()) + QStringLiteral(" kiválasztott dolgozó"));
    fillPersons(gNemKonyvelt_, s.unpostedPersons(year(), month()));
    // fillPersons blocked the grids' signals, so both selections are followed up by hand. Without
    // these calls the items and pay items of the previous period would stay on screen.
    personChanged();
    unpostedChanged();
}

void TKonyvel_szemely::personChanged()
{
    const int row = gDolgozo_->currentRow();
    // The label shows id, name and number. The two texts go into one arg call, which replaces both
    // places in a single pass, so a percent sign with a digit inside a name is not taken for a
    // placeholder.
    if (row >= 0 && gDolgozo_->item(row, 1))
        lSzemely_->setText(QStringLiteral("%1  %2  %3")
                               .arg(currentId(gDolgozo_))
                               .arg(gDolgozo_->item(row, 1)->text(), gDolgozo_->item(row, 0)->text()));
    else
        lSzemely_->clear();
    reloadItems();
}

// Reads the items of the visible page only. The other pages keep their earlier content until their
// tab is opened, which calls this again.
void TKonyvel_szemely::reloadItems()
{
    const int page = PageControl1_->currentIndex();
    if (page < 0 || page > 3)
        return;
    EditGroup& g = groups_[page];
    const int person = currentId(gDolgozo_);
    // The list holds the persons with items in the period, so when it is empty there is nothing to
    // read, even for the page that covers all persons.
    g.items = gDolgozo_->rowCount() == 0 ? QList<PersonPosting::Item>{}
                                         : service().items(person, year(), month(), pages[page]);
    // Resizing and selecting would otherwise call itemChanged while rows and items do not match
    // yet; it is called once at the end instead.
    const QSignalBlocker block(g.grid);
    g.grid->setRowCount(static_cast<int>(g.items.size()));
    for (int i = 0; i < g.items.size(); ++i) {
        const PersonPosting::Item& item = g.items.at(i);
        platform::SetRowTexts(
            g.grid, i, {item.text, item.debit, item.credit, item.debit3, item.credit3, item.amount}, 5);
    }
    g.grid->setCurrentCell(g.items.isEmpty() ? -1 : 0, 0);
    itemChanged(g);
}

// Shows the item of the group's current row, or blanks when there is none. The code and name go to
// the labels of all pages that have them, while the accounts go only to this group's own fields.
void TKonyvel_szemely::itemChanged(EditGroup& group)
{
    const int row = group.grid->currentRow();
    const bool any = row >= 0 && row < group.items.size();
    const PersonPosting::Item item = any ? group.items.at(row) : PersonPosting::Item{};
    for (EditGroup& g : groups_) {
        if (g.code) {
            g.code->setText(item.code);
            g.name->setText(item.codeName);
        }
    }
    // The posted page has no fields, and fields being edited keep what the user has typed.
    if (!group.fields[0] || group.editing)
        return;
    const QString values[] = {item.debit, item.credit, item.debit3, item.credit3};
    for (int i = 0; i < 4; ++i)
        group.fields[i]->setText(values[i].trimmed());
}

// A read-only window refuses to start editing, but ending it is always allowed; itemPage uses that
// to set the initial state of the fields and buttons.
void TKonyvel_szemely::setEditing(EditGroup& group, bool editing)
{
    if (editing && isReadOnly())
        return;
    group.editing = editing;
    for (QLineEdit* field : group.fields)
        field->setReadOnly(!editing);
    group.change->setEnabled(!editing);
    group.accept->setEnabled(editing);
    group.cancel->setEnabled(editing);
}

void TKonyvel_szemely::accept(int page)
{
    EditGroup& g = groups_[page];
    const int row = g.grid->currentRow();
    if (!g.editing || row < 0 || row >= g.items.size())
        return;
    service().saveAccounts(g.items.at(row).id, g.fields[0]->text(), g.fields[1]->text(), g.fields[2]->text(),
                           g.fields[3]->text());
    // The first page stays open for the next change.
    const bool keepOpen = page == 0;
    if (!keepOpen)
        setEditing(g, false);
    // The id is taken before the reload replaces g.items, because the item may then stand in
    // another row or be gone. If it is not found again, the first row stays selected.
    const int id = g.items.at(row).id;
    const bool wasEditing = g.editing;
    g.editing = false;
    reloadItems();
    g.editing = wasEditing;
    for (int i = 0; i < g.items.size(); ++i) {
        if (g.items.at(i).id == id)
            g.grid->setCurrentCell(i, 0);
    }
}

// The reload covers the visible page, which is the one whose button was pressed, either the
// person's rejected items or those of all persons.
void TKonyvel_szemely::sendBack(EditGroup& group)
{
    const int row = group.grid->currentRow();
    if (isReadOnly() || row < 0 || row >= group.items.size())
        return;
    service().sendBack(group.items.at(row).id);
    reloadItems();
}

// Without a chosen person the pay item list is emptied and the posting button disabled; a
// read-only window keeps the button disabled too.
void TKonyvel_szemely::unpostedChanged()
{
    const int person = currentId(gNemKonyvelt_);
    const QList<PersonPosting::PayItem> items =
        person > 0 ? service().payItems(person, year(), month()) : QList<PersonPosting::PayItem>{};
    gJogcimek_->setRowCount(static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i)
        platform::SetRowTexts(gJogcimek_, i, {items.at(i).element, items.at(i).name, items.at(i).amount}, 2);
    btnKonyvelni_->setEnabled(person > 0 && !isReadOnly());
}

void TKonyvel_szemely::post()
{
    const int person = currentId(gNemKonyvelt_);
    // The button's state does not depend on the period, so a missing year or month is caught here
    // together with the person and the read-only state.
    if (person <= 0 || isReadOnly() || year() <= 0 || month() <= 0)
        return;
    service().post(person, year(), month(), platform::Clock::now());
    // Both lists are reread because a person with built items belongs among the posted ones. The
    // selection returns to the first row of each list.
    rebuildPersons();
}

// Shows the SQL text behind a list, and only if IdebeEnabled returns true; otherwise the click has
// no effect. The month number leads to the posted persons' query, the month name to the pay items'
// query.
void TKonyvel_szemely::showQuery(const QString& sql)
{
    if (context_.requireDataModule(noConnection).IdebeEnabled())
        context_.dialogs().information(sql);
}
