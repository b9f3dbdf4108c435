/*
 * Runs the payroll calculation window, where the person chosen in the list on the left decides
 * whose data the tab pages on the right show. Init has to come first: it creates persons_ and sets
 * the period and the read-only flag that the other methods rely on. Filters, searches and title
 * clicks change the selection kept in persons_, after which reopenPersons reloads the list and
 * personChanged hands the current person to the visible page through RefreshPage. Item changes and
 * calculations act on the item page in front and then reload it. rows_ holds the persons in table
 * order, and reopening_ keeps selection signals quiet while the two are being brought into step.
 */
#include "payroll/workbench/TfSzamfejtes.h"

#include "core/admin/TfHelp.h"
#include "core/filter/Tfksztszures.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "payroll/time/TfSzamfInfo.h"
#include "payroll/time/TfSzamfejtes_tomb.h"
#include "payroll/time/TfSzamfszures.h"
#include "payroll/time/TimeNPage.h"
#include "payroll/time/TimePage.h"
#include "payroll/workbench/GridTitles.h"
#include "payroll/workbench/ItemPage.h"
#include "payroll/workbench/OverviewPage.h"
#include "payroll/workbench/PackageRelease.h"
#include "payroll/workbench/PayrollRuns.h"
#include "payroll/workbench/PostingPage.h"
#include "payroll/workbench/StartArgument.h"
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "platform/data/Query.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

using payroll::PersonList;
using payroll::PersonSelection;
using payroll::Run;
using payroll::StartArgument;

namespace {

// Query columns by table column: titleClicked sorts by the entry at the clicked index, so the
// order here must match the headings of dbgSzt_.
const QString personColumns[] = {QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("szuldat")};

QWidget* placeholderPage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(QStringLiteral("Fejlesztés alatt"), page);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return page;
}

} // namespace

// Only builds and connects the widgets and runs no query of its own. Handlers such as search and
// titleClicked use persons_, which does not exist until Init has run.
TfSzamfejtes::TfSzamfejtes(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), eKeres_(new QLineEdit(this)),
      bKeres_(new QPushButton(QStringLiteral("Keres"), this)),
      bSzur_(new QPushButton(QStringLiteral("Szűrés"), this)),
      bSzur2_(new QPushButton(QStringLiteral("Szűrés"), this)),
      dbgSzt_(platform::MakeListTable(
          QStringLiteral("dbgSzt"),
          {QStringLiteral("Személy"), QStringLiteral("Dolgozó"), QStringLiteral("Szül.dat.")}, this)),
      bCsoportos_(new QPushButton(QStringLiteral("Csoportos számfejtés"), this)),
      bEsetiCsoportos_(new QPushButton(QStringLiteral("Eseti Csoportos"), this)),
      bVissza_(new QPushButton(QStringLiteral("&Vissza"), this)), lSzemely_(new QLabel(this)),
      lNev_(new QLabel(this)), pages_(new QTabWidget(this)), regular_(new ItemPage(Run::MonthEnd, this)),
      adHoc_(new ItemPage(Run::AdHoc, this)), timePage_(new ::TimePage(context, this)),
      timeNPage_(new TimeNPage(context, this)), posting_(new ::PostingPage(context, this)),
      overview_(new ::OverviewPage(context, this))
{
    setObjectName(QStringLiteral("TfSzamfejtes"));
    setWindowTitle(QStringLiteral("Bérszámfejtés"));
    eKeres_->setObjectName(QStringLiteral("eKeres"));
    eKeres_->setToolTip(QStringLiteral("<Törzsszám>; <Név>; <Adóazonosító>; <TAJ>"));
    eKeres_->setMaxLength(40);
    bKeres_->setObjectName(QStringLiteral("bKeres"));
    bSzur_->setObjectName(QStringLiteral("bSzur"));
    bSzur2_->setObjectName(QStringLiteral("bSzur2"));
    bCsoportos_->setObjectName(QStringLiteral("aCsoportosSzamf"));
    bEsetiCsoportos_->setObjectName(QStringLiteral("aEsetiCsoportosSzamf"));
    bVissza_->setObjectName(QStringLiteral("bVissza"));
    bVissza_->setToolTip(QStringLiteral("Vissza a főmenübe (ESC)"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont heading = lNev_->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    lSzemely_->setFont(heading);
    lNev_->setFont(heading);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    dbgSzt_->horizontalHeader()->setSectionsClickable(true);
    // Only the name column takes up spare width; the number and birth date columns are sized to
    // their contents after each reload.
    dbgSzt_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgSzt_->horizontalHeader()->setStretchLastSection(false);
    // A name of 40 characters fits its column on one line.
    dbgSzt_->setWordWrap(false);
    dbgSzt_->setMinimumWidth(470);

    // The order of these calls fixes the page indexes. The page constants, the keys F1 to F5 and
    // the topic from helpField all depend on it, so a tab cannot be moved or inserted without
    // changing them too.
    pages_->addTab(regular_, QStringLiteral("Hóvégi"));
    pages_->addTab(timePage_, QStringLiteral("Időadatok"));
    pages_->addTab(posting_, QStringLiteral("Könyvelés"));
    pages_->addTab(overview_, QStringLiteral("Áttekintés"));
    pages_->addTab(adHoc_, QStringLiteral("Eseti"));
    pages_->addTab(placeholderPage(QStringLiteral("tsRe"), pages_), QStringLiteral("re"));
    pages_->addTab(timeNPage_, QStringLiteral("Időadat N"));
    pages_->setTabVisible(HiddenPage, false);
    // No smaller than any page needs: the window's size is fixed when it is first shown, and a page laid
    // out below its minimum draws its parts over each other (the leave panel over the calendar).
    pages_->setMinimumSize(QSize(560, 460).expandedTo(pages_->minimumSizeHint()));

    auto* left = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(eKeres_, 1);
    searchRow->addWidget(bKeres_);
    searchRow->addWidget(bSzur_);
    searchRow->addWidget(bSzur2_);
    left->addLayout(searchRow);
    left->addWidget(dbgSzt_, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(bCsoportos_);
    groupRow->addWidget(bEsetiCsoportos_);
    left->addLayout(groupRow);
    left->addWidget(bVissza_);
    auto* right = new QVBoxLayout;
    auto* who = new QHBoxLayout;
    who->addWidget(lSzemely_);
    who->addWidget(lNev_, 1);
    // The help buttons take no focus, so that the help asked for is that of the place the clerk is at.
    for (const auto& [caption, name, edit] :
         {std::tuple{QStringLiteral("Segítség"), QStringLiteral("Help"), false},
          std::tuple{QStringLiteral("Segítség írása"), QStringLiteral("Help_ir"), true}}) {
        QPushButton* help = platform::NamedButton(caption, name);
        help->setFocusPolicy(Qt::NoFocus);
        // edit is captured by value because the button is clicked long after this loop has ended.
        connect(help, &QPushButton::clicked, this, platform::guarded([this, edit] { showHelp(edit); }));
        who->addWidget(help);
    }
    right->addLayout(who);
    right->addWidget(pages_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    // The signals are connected after the tabs and columns are in place. Adding the first tab
    // already changes the current index, which would otherwise call RefreshPage before Init has
    // supplied a period.
    connect(bKeres_, &QPushButton::clicked, this, platform::guarded([this] { search(); }));
    connect(eKeres_, &QLineEdit::returnPressed, this, platform::guarded([this] { search(); }));
    connect(bSzur_, &QPushButton::clicked, this, platform::guarded([this] { employeeFilter(); }));
    connect(bSzur2_, &QPushButton::clicked, this, platform::guarded([this] { rangeFilter(); }));
    connect(bCsoportos_, &QPushButton::clicked, this,
            platform::guarded([this] { GroupCalculation(Run::MonthEnd); }));
    connect(bEsetiCsoportos_, &QPushButton::clicked, this,
            platform::guarded([this] { GroupCalculation(Run::AdHoc); }));
    connect(bVissza_, &QPushButton::clicked, this, [this] { close(); });
    connect(dbgSzt_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { personChanged(); }));
    connect(dbgSzt_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int column) { titleClicked(column); }));
    connect(pages_, &QTabWidget::currentChanged, this, platform::guarded([this](int index) {
                // A read-only user is sent back to the overview. That inner setCurrentIndex emits
                // currentChanged again with the overview's index, and this second pass does the
                // refresh, so the first one simply returns.
                if (queryOnly_ && index != OverviewPage) {
                    pages_->setCurrentIndex(OverviewPage);
                    return;
                }
                RefreshPage();
            }));
    // Both item pages share these handlers. Actions and calculations look up the page in front
    // through activeItemPage, while the package deletion is told which page asked for it.
    for (ItemPage* page : {regular_, adHoc_}) {
        connect(page, &ItemPage::itemActionRequested, this,
                platform::guarded([this](QChar letter) { ItemAction(letter); }));
        connect(page, &ItemPage::calculationRequested, this, platform::guarded([this](bool trial) {
                    Calculate(trial ? QLatin1Char('P') : QLatin1Char('I'));
                }));
        connect(page, &ItemPage::infoRequested, this, platform::guarded([this] { aMindInfoExecute(); }));
        connect(page, &ItemPage::packageDeletionRequested, this,
                platform::guarded([this, page] { packageDeletion(page); }));
    }
    // The time pages clear the calculated mark of the person: the list shows it again.
    connect(timePage_, &::TimePage::personChanged, this, platform::guarded([this] { timeDataChanged(); }));
    connect(timeNPage_, &TimeNPage::personChanged, this, platform::guarded([this] { timeDataChanged(); }));
    connect(overview_, &::OverviewPage::dataChanged, this, platform::guarded([this] { timeDataChanged(); }));
    connect(timePage_, &::TimePage::dayArrayRequested, this, platform::guarded([this] { showDayArray(); }));
    // Keys go to the child that has the focus, so the filter sits on each child to make the
    // shortcuts work everywhere in the window. It reaches just the widgets that exist now, which
    // is why this loop comes last.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfSzamfejtes::~TfSzamfejtes() = default;

TDataModule1& TfSzamfejtes::dm() const
{
    return context_.requireDataModule(QStringLiteral("A bérszámfejtéshez nincs adatkapcsolat."));
}

// Sets period, rights and selection, passes them on to the pages and loads the list last, because
// loading refreshes the visible page with all of these. It can be called again on the same window:
// the selection, sort mark and search text start afresh each time.
void TfSzamfejtes::Init(int year, int month, QChar kind)
{
    beginSetUp();
    setWindowTitle(FunctionCaption(9));
    year_ = year;
    month_ = month;
    kind_ = kind;
    TDataModule1& session = dm();
    // Created once and kept for later calls; only its selection is replaced further down.
    if (!persons_)
        persons_ = std::make_unique<PersonList>(session.adoPeldany);

    queryOnly_ = PayrollQueryOnly(session.adoPeldany, session.adoKozos);
    unitOneOnly_ =
        RestrictionApplies(session.adoPeldany, session.adoKozos, QStringLiteral("SZERVEZET $$1$$"));
    dbgSzt_->setColumnHidden(2, session.GetSetting(QStringLiteral("PWGRSZEM")) != QLatin1String("I"));
    bool ok = false;
    // A setting that is not a whole number counts as 0.
    bankElement_ = session.GetSetting(QStringLiteral("PWBANKIUT")).trimmed().toInt(&ok);
    if (!ok)
        bankElement_ = 0;
    // Looks up the current person each time it is called, not when it is handed over, so the
    // answer follows the clerk through the list. A null transfer account means the partner code is
    // not known for that person.
    const auto knownPartner = [this](int code) {
        return !payroll::PayItems(dm().adoPeldany, UserIdText(), {})
                    .transferAccount(currentPersonId(), code)
                    .isNull();
    };
    regular_->setTransferCheck(bankElement_, knownPartner);
    // The ad-hoc page gets neither a bank element nor a lookup function.
    adHoc_->setTransferCheck(0, {});

    PersonSelection selection;
    if (queryOnly_) {
        persons_->setUnitOneOnly(unitOneOnly_);
        // The start argument gives a condition, a refusal text to show, or neither; the selection
        // is narrowed only in the first case.
        const StartArgument::Result narrowing = StartArgument::parse(session.RunArg(2));
        if (narrowing.condition)
            selection.condition = *narrowing.condition;
        else if (!narrowing.refusal.isEmpty())
            context_.dialogs().warning(narrowing.refusal);
    } else {
        persons_->setUnitOneOnly(false);
    }
    // This comes after the start argument on purpose or not at all: for kind 'K' the whole
    // selection is replaced, including a condition taken from that argument.
    if (kind == QLatin1Char('K'))
        selection = PersonSelection::leaversWithoutItems(year, month);
    persons_->setSelection(selection);
    bCsoportos_->setEnabled(!queryOnly_);
    bEsetiCsoportos_->setEnabled(!queryOnly_);
    regular_->setChangesAllowed(!queryOnly_);
    adHoc_->setChangesAllowed(!queryOnly_);
    posting_->setPeriod(year, !queryOnly_);
    overview_->setPeriod(year, month, !queryOnly_);
    payroll::MarkSortedTitle(dbgSzt_, -1, false);
    eKeres_->clear();
    {
        // Blocked so that switching the page does not refresh it for a person of the old list.
        // reopenPersons below does the refresh once the new rows are there.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(queryOnly_ ? OverviewPage : RegularPage);
    }
    reopenPersons();
    dbgSzt_->setFocus();
}

// Reads all persons into rows_ first and fills the table from there, so a failing query never
// leaves a half-filled table. The person with keepPersonId becomes current again; if that person
// is no longer listed, the first row does.
void TfSzamfejtes::reopenPersons(int keepPersonId)
{
    // Emptying and filling the table can move the current cell. While this flag is set,
    // personChanged ignores those signals, which would otherwise refresh a page from unfinished
    // rows.
    reopening_ = true;
    rows_.clear();
    dbgSzt_->setRowCount(0);
    try {
        platform::Query q(dm().adoPeldany);
        persons_->open(q);
        for (q.first(); !q.eof(); q.next()) {
            Row row;
            row.personId = q[QStringLiteral("szem_id")].asInt();
            row.number = q[QStringLiteral("szemely")].asInt();
            row.name = q[QStringLiteral("nev")].asString();
            const QDate born = q[QStringLiteral("szuldat")].asDate();
            row.birthDate = born.isValid() ? born.toString(QStringLiteral("yyyy.MM.dd")) : QString();
            // Kept in the row so that personChanged can colour the number without another query.
            row.marked = q[QStringLiteral("dio6")].asString() == QLatin1String("I");
            rows_.append(row);
        }
    } catch (...) {
        // With no rows left, personChanged clears the heading and gives the page person 0, so no
        // data of the former person stays on view. The error then goes on to the caller.
        rows_.clear();
        reopening_ = false;
        personChanged();
        throw;
    }
    int current = 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_.at(r);
        dbgSzt_->insertRow(r);
        auto* number = new QTableWidgetItem(QString::number(row.number));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgSzt_->setItem(r, 0, number);
        dbgSzt_->setItem(r, 1, new QTableWidgetItem(row.name));
        dbgSzt_->setItem(r, 2, new QTableWidgetItem(row.birthDate));
        if (row.personId == keepPersonId)
            current = r;
    }
    dbgSzt_->resizeColumnToContents(0);
    dbgSzt_->resizeColumnToContents(2);
    // Cleared before a row is made current, so that the selection signal counts again. The direct
    // call at the end is what empties the heading and the page when nobody is listed, since no
    // cell becomes current then.
    reopening_ = false;
    if (!rows_.isEmpty())
        dbgSzt_->setCurrentCell(current, 0);
    personChanged();
}

// Gives 0 when no person is current, which the callers take as nobody. The check against rows_ is
// needed because the table and rows_ can differ in length during a reload.
int TfSzamfejtes::currentPersonId() const
{
    const int row = dbgSzt_->currentRow();
    return row >= 0 && row < rows_.size() ? rows_.at(row).personId : 0;
}

QList<int> TfSzamfejtes::listedPersonIds() const
{
    QList<int> ids;
    for (const Row& row : rows_)
        ids << row.personId;
    return ids;
}

// Shows the current person in the heading, in red when marked, and refreshes the page in front.
// The tooltip of the list gives the number of persons in it.
void TfSzamfejtes::personChanged()
{
    if (reopening_)
        return;
    const int row = dbgSzt_->currentRow();
    const bool any = row >= 0 && row < rows_.size();
    lSzemely_->setText(any ? QString::number(rows_.at(row).number) : QString());
    lNev_->setText(any ? rows_.at(row).name : QString());
    lSzemely_->setStyleSheet(any && rows_.at(row).marked ? QStringLiteral("color: red") : QString());
    dbgSzt_->setToolTip(QString::number(rows_.size()) + QStringLiteral(" kiválasztott dolgozó"));
    RefreshPage();
}

// Loads just the page in front. The others catch up when their tab is chosen, because the tab
// change comes here as well, so moving through the list costs one page load per person.
void TfSzamfejtes::RefreshPage()
{
    const int personId = currentPersonId();
    switch (pages_->currentIndex()) {
    case RegularPage:
        RefreshRegularItems(personId, -1);
        break;
    case AdHocPage:
        RefreshAdHocItems(personId, -1);
        break;
    case TimePage:
    case CalendarPage:
        refreshTimePages(personId);
        break;
    case PostingPage:
        posting_->refresh(personId);
        break;
    case OverviewPage:
        overview_->SetOverviewMode(personId);
        break;
    default:
        break;
    }
}

void TfSzamfejtes::refreshTimePages(int personId)
{
    const bool checks = dm().GetSetting(QStringLiteral("PWIDO_TULORA_MUTAT")).trimmed() == QLatin1String("I");
    // Both time pages keep a state of their own and both are set, although only the one in front
    // is refreshed, so neither is left with an earlier person or period.
    for (payroll::TimePageState* state : {&timePage_->state(), &timeNPage_->state()}) {
        state->year = year_;
        state->month = month_;
        state->personId = personId;
        state->yearlyChecks = checks;
    }
    // The time page is told whether it is in front before either page loads. This method is
    // reached from the two time tabs alone, so the other branch stands for the calendar tab.
    timePage_->setActive(pages_->currentIndex() == TimePage);
    if (pages_->currentIndex() == TimePage)
        timePage_->RefreshTimePage();
    else
        timeNPage_->refresh();
}

void TfSzamfejtes::aMindInfoExecute()
{
    // Any tab other than the ad-hoc one falls back to the month-end page.
    ItemPage* page = pages_->currentIndex() == AdHocPage ? adHoc_ : regular_;
    const payroll::PayItem* item = page->currentItem();
    const int row = dbgSzt_->currentRow();
    if (!item || row < 0 || row >= rows_.size())
        return;
    const std::optional<payroll::ItemInfo> info = payroll::ItemInfo::read(dm().adoPeldany, item->id);
    if (!info)
        return;
    // own lives until the end of the method, so a window stored in it outlasts showModal. The
    // other dialogs here are opened in the same way.
    std::unique_ptr<TfSzamfInfo> own;
    TfSzamfInfo* box = context_.findOrMake(own);
    box->Init();
    box->fill(rows_.at(row).number, rows_.at(row).name, *info);
    box->showModal();
}

// Names the help topic: "GRID" while the person list has the focus, otherwise the tab index as
// text, such as "4" for the ad-hoc tab.
QString TfSzamfejtes::helpField() const
{
    return dbgSzt_->hasFocus() ? QStringLiteral("GRID") : QString::number(pages_->currentIndex());
}

void TfSzamfejtes::showHelp(bool edit)
{
    std::unique_ptr<TfHelp> own;
    TfHelp* help = context_.findOrMake(own);
    if (edit)
        ShowHelpEx(*help, QStringLiteral("I"), helpWindowName, helpField());
    else
        ShowHelp(*help, helpWindowName, helpField());
}

void TfSzamfejtes::rangeFilter()
{
    std::unique_ptr<TfSzamfszures> own;
    TfSzamfszures* filter = context_.findOrMake(own);
    filter->Init();
    filter->showModal();
    if (!filter->chosen())
        return;
    // Starts from the present selection and replaces only the condition, so the sort order
    // survives; employeeFilter builds a new selection instead. If nothing was chosen, the list is
    // not touched.
    payroll::PersonSelection selection = persons_->selection();
    selection.condition = *filter->chosen();
    persons_->setRangeSelection(selection);
    reopenPersons(currentPersonId());
}

void TfSzamfejtes::timeDataChanged()
{
    // The calculated mark shown in the heading comes from rows_, so the rows must be read again.
    // The person's id is fetched before the reload empties them.
    reopenPersons(currentPersonId());
}

void TfSzamfejtes::packageDeletion(ItemPage* page)
{
    const int personId = currentPersonId();
    if (queryOnly_ || personId == 0)
        return;
    try {
        // The run comes from the page that asked. A ReleaseError is shown as information and the
        // items are still reloaded; other errors skip the reload and go to the guard around the
        // handler.
        payroll::PackageRelease(dm().adoPeldany, UserIdText())
            .deleteOpenRunItems(personId, year_, month_, page->run());
    } catch (const payroll::ReleaseError& e) {
        context_.dialogs().information(e.messages().value(0));
    }
    refreshItems(page, personId, -1);
}

void TfSzamfejtes::showDayArray()
{
    std::unique_ptr<TfSzamfejtes_tomb> own;
    TfSzamfejtes_tomb* viewer = context_.findOrMake(own);
    viewer->Init(timePage_->texts());
    viewer->showModal();
}

// Shared by both item pages, which differ only in their run. Person 0 empties the page without a
// query; otherwise the open items are read anew together with the calculated mark of that person
// and run.
void TfSzamfejtes::refreshItems(ItemPage* page, int personId, int row)
{
    if (personId == 0) {
        page->showItems({}, row, false);
        return;
    }
    payroll::PayItems items(dm().adoPeldany, UserIdText(), {});
    const bool calculated =
        payroll::CalculatedMark(dm().adoPeldany, UserIdText()).isSet(personId, page->run());
    page->showItems(items.openItems(personId, year_, month_, page->run()), row, calculated);
}

void TfSzamfejtes::RefreshRegularItems(int personId, int row)
{
    refreshItems(regular_, personId, row);
}

void TfSzamfejtes::RefreshAdHocItems(int personId, int row)
{
    refreshItems(adHoc_, personId, row);
}

// Null on the tabs without items, which is how ItemAction and Calculate come to do nothing there.
ItemPage* TfSzamfejtes::activeItemPage() const
{
    if (pages_->currentIndex() == RegularPage)
        return regular_;
    if (pages_->currentIndex() == AdHocPage)
        return adHoc_;
    return nullptr;
}

// Opens the pay-item dialog for the page in front. 'F' needs no current item and passes key 0, a
// new item; other letters need one and stop without it. The page is reloaded whether or not the
// dialog saved.
void TfSzamfejtes::ItemAction(QChar letter)
{
    ItemPage* page = activeItemPage();
    if (!page || queryOnly_ || currentPersonId() == 0)
        return;
    const QChar upper = letter.toUpper();
    int itemId = 0;
    int row = -1;
    if (upper != QLatin1Char('F')) {
        const payroll::PayItem* item = page->currentItem();
        if (!item)
            return;
        itemId = item->id;
        // For these two letters the row number goes back to the page with the reload; the others
        // pass -1.
        if (upper == QLatin1Char('M') || upper == QLatin1Char('Y'))
            row = page->currentRowNumber();
    }
    // The case of the mode letter tells the dialog which run is meant: 'm' becomes 'M' on the
    // month-end page and stays 'm' on the ad-hoc page.
    const QChar mode = page->run() == Run::AdHoc ? upper.toLower() : upper;
    std::unique_ptr<TUjogcimFelvitel> own;
    TUjogcimFelvitel* dialog = context_.findOrMake(own);
    const int personId = currentPersonId();
    dialog->setPeriod(year_, month_);
    dialog->Init(mode, personId, itemId);
    dialog->showModal();
    // A saved change has made the run not calculated (the pay items do that with the change).
    refreshItems(page, personId, row);
}

// Calculates the current person for the run of the page in front. 'P' makes it a trial and any
// other letter a real run. A person without items on the page is not calculated.
void TfSzamfejtes::Calculate(QChar letter)
{
    ItemPage* page = activeItemPage();
    const int personId = currentPersonId();
    if (!page || queryOnly_ || personId == 0 || page->items().isEmpty())
        return;
    page->setWaiting(true);
    try {
        payroll::PayrollRuns(dm().adoPeldany, UserIdText())
            .calculate(personId, year_, month_, page->run(), letter == QLatin1Char('P'));
    } catch (...) {
        // The waiting state has to end on the error path too, or the page would stay in it; the
        // error is then passed on and the items are not reloaded.
        page->setWaiting(false);
        throw;
    }
    page->setWaiting(false);
    refreshItems(page, personId, 0);
}

void TfSzamfejtes::GroupCalculation(Run run)
{
    if (queryOnly_ || !context_.dialogs().confirm(QStringLiteral("Valóban elindítja ?")))
        return;
    // The persons are collected before the run starts. Events are processed while it goes on, and
    // the list of people to calculate must not depend on them.
    const QList<int> ids = listedPersonIds();
    QProgressDialog progress(QStringLiteral("Számfejtés..."), QStringLiteral("Megszakítás"), 0,
                             static_cast<int>(ids.size()), this);
    progress.setObjectName(QStringLiteral("fProgress"));
    progress.setWindowTitle(run == Run::MonthEnd ? QStringLiteral("Csoportos számfejtés")
                                                 : QStringLiteral("Eseti Csoportos"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QElapsedTimer clock;
    clock.start();
    // Called with the number of persons done and the total. It updates the progress window and
    // returns false once the clerk has cancelled.
    const auto told = [&progress, &clock](int done, int total) {
        progress.setValue(done);
        // Estimates the seconds left from the average so far: 10 of 50 persons in 20000 ms gives
        // 20000 * 40 / 10 / 1000 = 80. With nobody done yet it shows 0, which also avoids dividing
        // by zero.
        const qint64 left = done > 0 ? clock.elapsed() * (total - done) / done / 1000 : 0;
        progress.setLabelText(QStringLiteral("Számfejtés: %1 / %2 dolgozó, hátralévő idő: %3 mp")
                                  .arg(done)
                                  .arg(total)
                                  .arg(left));
        // Lets a click on the cancel button arrive before wasCanceled is asked.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    try {
        payroll::PayrollRuns(dm().adoPeldany, UserIdText()).calculateGroup(ids, year_, month_, run, told);
    } catch (...) {
        // The progress window is closed and the page reloaded after an error as well, since
        // persons handled before it may have new results.
        progress.reset();
        RefreshPage();
        throw;
    }
    progress.reset();
    RefreshPage();
}

void TfSzamfejtes::titleClicked(int column)
{
    // Keeps the index inside personColumns.
    if (column < 0 || column > 2)
        return;
    PersonSelection selection = persons_->selection();
    // A second click on the same title turns ascending into descending and a third turns it back;
    // another title starts ascending. The old column must be compared before it is overwritten
    // below.
    const bool descending = selection.orderColumn == personColumns[column] && !selection.descending;
    selection.orderColumn = personColumns[column];
    selection.descending = descending;
    persons_->setSelection(selection);
    payroll::MarkSortedTitle(dbgSzt_, column, descending);
    reopenPersons(currentPersonId());
}

void TfSzamfejtes::search()
{
    payroll::MarkSortedTitle(dbgSzt_, -1, false);
    const QString text = eKeres_->text().trimmed();
    if (persons_->search(text)) {
        // The order is read back from persons_ after its search, so the mark goes to the column
        // the result is sorted by: 1 for "nev", otherwise 0. Reloading without an id makes the
        // first person found current.
        const int column = persons_->selection().orderColumn == QLatin1String("nev") ? 1 : 0;
        payroll::MarkSortedTitle(dbgSzt_, column, false);
        reopenPersons();
    }
    dbgSzt_->setFocus();
}

void TfSzamfejtes::employeeFilter()
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* filter = context_.findOrMake(own);
    filter->Init(QStringLiteral("USZAMF"));
    filter->showModal();
    PersonSelection selection{filter->GetFilterText(), QStringLiteral("szemely"), false};
    // For kind 'K' the selection is built from the leavers as in Init, but with an explicit
    // ascending order by number.
    if (kind_ == QLatin1Char('K')) {
        selection = PersonSelection::leaversWithoutItems(year_, month_);
        selection.orderColumn = QStringLiteral("szemely");
        selection.descending = false;
    }
    persons_->setSelection(selection);
    payroll::MarkSortedTitle(dbgSzt_, -1, false);
    reopenPersons();
}

// Steps that would leave the list are ignored, so the first and last person stay current. With no
// current row, a step of 1 gives -1 + 1 = 0, the first row. The new cell triggers personChanged.
void TfSzamfejtes::movePerson(int step)
{
    const int row = dbgSzt_->currentRow() + step;
    if (row >= 0 && row < rows_.size())
        dbgSzt_->setCurrentCell(row, 0);
}

// Returns true when the key was used up and must go no further. The order of the tests matters:
// keys that also work in the search field come before the point where that field gets its text
// back.
bool TfSzamfejtes::handleKey(QKeyEvent* key, bool inSearchField)
{
    // The keypad modifier is dropped here, so plus and minus on the numeric keypad count as
    // unmodified.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = key->key();
    // Shift+3 is the plus sign on a Hungarian keyboard. In the search field that combination is
    // left to the field, whereas a key reported as plus moves to the next person even there; minus
    // remains text in the field.
    if (k == Qt::Key_Plus || (k == Qt::Key_3 && mods == Qt::ShiftModifier)) {
        if (inSearchField && k == Qt::Key_3)
            return false;
        movePerson(1);
        return true;
    }
    if (k == Qt::Key_Minus && (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && !inSearchField) {
        movePerson(-1);
        return true;
    }
    // The remaining shortcuts want a bare key, so Ctrl+S, for example, starts no calculation.
    if (mods != Qt::NoModifier)
        return false;
    if (k == Qt::Key_Escape) {
        close();
        return true;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F5) {
        // F1 gives index 0, the month-end page, and F5 gives 4, the ad-hoc page.
        pages_->setCurrentIndex(k - Qt::Key_F1); // a read-only workbench goes back to the overview
        return true;
    }
    // From here on the shortcuts are plain letters, which must remain typeable in the search
    // field.
    if (inSearchField)
        return false;
    switch (k) {
    case Qt::Key_S:
        Calculate(QLatin1Char('I'));
        return true;
    case Qt::Key_P:
        Calculate(QLatin1Char('P'));
        return true;
    case Qt::Key_F:
    case Qt::Key_M:
    case Qt::Key_T:
        // Qt's codes for the letter keys equal the capital letters, so the key code serves as the
        // action letter.
        ItemAction(QChar(k));
        return true;
    case Qt::Key_I:
        // The details open only for items of element type 2 or 3, yet the key is used up in either
        // case.
        if (ItemPage* page = activeItemPage();
            page && page->currentItem() &&
            (page->currentItem()->elementType == 2 || page->currentItem()->elementType == 3))
            aMindInfoExecute();
        return true;
    default:
        return false;
    }
}

// Sees key presses before the child widget does; returning true keeps them from it, so a shortcut
// letter does not also act in a table.
bool TfSzamfejtes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::AltModifier)
            return TaskWindow::eventFilter(watched, event); // the item grids' amount change
        bool handled = false;
        // The guarded call hands back no result, so it is passed out through handled. If the
        // action fails, handled stays false and the key continues to the widget.
        platform::guarded([&] { handled = handleKey(key, watched == eKeres_); })();
        if (handled)
            return true;
    }
    return TaskWindow::eventFilter(watched, event);
}

// Handles keys sent to the window itself or passed up by a child that did not accept them; the
// filter is installed on the children only.
void TfSzamfejtes::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    platform::guarded([&] { handled = handleKey(event, false); })();
    if (!handled)
        TaskWindow::keyPressEvent(event);
}
