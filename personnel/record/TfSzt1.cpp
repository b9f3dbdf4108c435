/*
 * Runs the person record window: a list of persons on one side and the pages of the selected
 * person on the other. Init reads the settings, fills the combos and loads the list; each list
 * load or row change ends in ShowCurrentPerson, which reads the record and fills the pages.
 * Changes pass through edit_, and ApplyEditState turns its state into enabled and visible
 * controls. Accepting a page checks the typed values, saves, ends the edit and reads the person
 * again, while cancelling just reads again.
 */
#include "personnel/record/TfSzt1.h"

#include "core/filter/Tfksztszures.h"
#include "core/persons/TitleStyleModel.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/OpenForms.h"
#include "personnel/dependants/SzochoTypes.h"
#include "personnel/record/RecordKeys.h"
#include "personnel/record/dialogs/TfSztnevmod.h"
#include "personnel/record/pages/FormPages.h"
#include "personnel/record/pages/LeavePage.h"
#include "personnel/record/pages/TablePages.h"
#include "personnel/saves/PageValues.h"
#include "personnel/saves/PersonSaveClaim.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

// The grid's columns: "Dolgozó", "Név", "Szül.dat." and the fields they sort by.
const QStringList gridFields{QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("szuldat")};

} // namespace

TfSzt1::TfSzt1(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfSzt1"));
    setWindowTitle(QStringLiteral("Személytörzs karbantartás"));
    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName(QStringLiteral("Panel1"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(mainPanel_);
    auto* layout = new QGridLayout(mainPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    buildHeader(layout);
    buildList(layout);
    tablePages_ = new TablePages(*this);
    formPages_ = new FormPages(*this);
    // The page builders and the name-change hook are set up before buildPages runs, and the pages
    // exist before the loop below goes through the children.
    ConnectNameChange(*this);
    buildPages();
    layout->addWidget(pages_, 1, 1, 2, 1);
    layout->setColumnStretch(1, 1);
    connect(this, &TaskWindow::pendingEditsChanged, this, &TfSzt1::onTrackedChange);
    // Only children that exist now get the event filter and an entry by name, so this loop has to
    // follow all the building. If two widgets share an object name, the first one found keeps it.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
        if (!child->objectName().isEmpty() && !widgets_.contains(child->objectName()))
            widgets_.insert(child->objectName(), child);
    }
    bindFields();
    ApplyEditState();
}

TfSzt1::~TfSzt1() = default;

// The order matters: the repository must exist before the code lists are read, the year before the
// combos and the year rules use it, and the list with its restriction before the first load. A
// missing code list ends the set-up with false, and fillCodeList has by then told the user and
// closed the window.
bool TfSzt1::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A személytörzshöz nincs adatkapcsolat."));
    repository_ = std::make_unique<PersonRepository>(dm.adoPeldany);
    searcher_ = std::make_unique<PersonSearch>(dm.adoPeldany);
    // Cleared on each set-up, because setVisible refuses to show the window while it is set.
    setUpStopped_ = false;
    beginSetUp();
    setWindowTitle(FunctionCaption(1));
    // The birth date column appears only when the setting is exactly "I"; an empty setting hides
    // it.
    grid_->setColumnHidden(2, dm.GetSetting(QStringLiteral("PWGRSZEM")).trimmed() != QStringLiteral("I"));
    idebe_ = dm.IdebeEnabled();
    firstActivation_ = true;
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    kiva_ = dm.GetSetting(QStringLiteral("PWKIVA")).trimmed() == QStringLiteral("I");
    const std::pair<const char*, const char*> codeLists[] = {{"cbjogvi", "S1"},   {"cballom", "S2"},
                                                             {"cbBesberj", "S3"}, {"cbNeme", "S4"},
                                                             {"cbAdomod", "S5"},  {"cbAdojo", "S6"}};
    for (const auto& [name, type] : codeLists) {
        if (!fillCodeList(QString::fromLatin1(name), QString::fromLatin1(type)))
            return false;
    }
    // Both restricting rights in force: the list shows organisational unit 1 only.
    list_ = PersonList();
    list_.restrictToUnitOne(
        RestrictionApplies(dm.adoPeldany, dm.adoKozos, QStringLiteral("SZERVEZET $$1$$")) &&
        RestrictionApplies(dm.adoPeldany, dm.adoKozos, QStringLiteral("SZAMFEJTESLEKERDEZO")));
    lRendezes_->setText(list_.sortLabel());
    resetTitleStyles();
    fillCombos();
    widget<QLabel>(QStringLiteral("lSorId"))->setVisible(idebe_);
    widget<QComboBox>(QStringLiteral("cbSorTipus"))->setCurrentIndex(0);
    applyYearRules();
    searchBox_.reset();
    searchActive_ = false;
    edit_.reset();
    edit_.arm(true);
    pages_->setCurrentIndex(0);
    forms_->setCurrentIndex(0);
    reloadList(0);
    // Tells windowShown that the rows are fresh, so the first activation does not query them a
    // second time.
    listLoaded_ = true;
    endEdit();
    return true;
}

// Refills one combo with the names of a code type and selects the first. An empty type is treated
// as a broken set-up: the user is told which type is missing, the window closes and the stop flag
// is set so that a later show has no effect.
bool TfSzt1::fillCodeList(const QString& name, const QString& type)
{
    auto* box = widget<QComboBox>(name);
    const QStringList names = repository_->codeNames(type);
    if (names.isEmpty()) {
        context_.dialogs().information(QStringLiteral("Hiányzik a ") + type +
                                       QStringLiteral(" a ZRK_KOD-ból !"));
        close();
        setUpStopped_ = true;
        return false;
    }
    Loading loading(*this);
    EditState::Pause pause(edit_);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(0);
    return true;
}

// Fills the combos whose entries come from tables or from a fixed list. It needs year_, since the
// work schedules are read for that year only, and it clears each box first so that a repeated
// set-up does not double the entries.
void TfSzt1::fillCombos()
{
    TDataModule1& dm = *context_.dataModule;
    Loading loading(*this);
    EditState::Pause pause(edit_);
    // Each entry carries its bank code as item data, so the code can be read without taking the
    // text apart.
    auto* bank = widget<QComboBox>(QStringLiteral("cbBankUtalas"));
    bank->clear();
    platform::Query banks(dm.adoPeldany,
                          QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'BA' ORDER BY kod"));
    banks.open();
    for (; !banks.eof(); banks.next())
        bank->addItem(banks.field(0).asString().trimmed() + QLatin1Char(' ') +
                          banks.field(1).asString().trimmed(),
                      banks.field(0).asInt());
    bank->setCurrentIndex(bank->count() > 0 ? 0 : -1);
    // With exactly one bank there is nothing to choose, and ApplyEditState then keeps the box
    // disabled even while fields can be edited.
    bankChangeable_ = bank->count() != 1;

    auto* schedule = widget<QComboBox>(QStringLiteral("cbMunkarend"));
    schedule->clear();
    // scheduleIds_ runs parallel to the combo: the id at position i belongs to entry i. Both are
    // cleared and filled together, and an entry added to one alone would shift the ids after it.
    scheduleIds_.clear();
    platform::Query schedules(
        dm.adoPeldany,
        QStringLiteral("SELECT DISTINCT azonosito, azonosito_nev FROM zrk_pszak WHERE ev = :ev "
                       "ORDER BY azonosito"));
    schedules.bind(QStringLiteral("ev"), year_);
    schedules.open();
    for (; !schedules.eof(); schedules.next()) {
        scheduleIds_ << schedules.field(0).asInt();
        schedule->addItem(schedules.field(0).asString().trimmed() + QStringLiteral("   ") +
                          schedules.field(1).asString().trimmed());
    }

    // The contribution allowance types: the list's texts, whose position is stored.
    auto* start = widget<QComboBox>(QStringLiteral("cbStartTipus"));
    start->clear();
    start->addItems(SzochoAllowanceTypes());

    auto* fund = widget<QComboBox>(QStringLiteral("cbPenztar"));
    fund->clear();
    platform::Query funds(dm.adoPeldany,
                          QStringLiteral("SELECT penztar, nev FROM zrk_ptar ORDER BY penztar"));
    funds.open();
    // The code is padded to eight characters, so the name starts at position 8: "12" is followed
    // by six blanks. A longer code is not cut and moves the name to the right.
    for (; !funds.eof(); funds.next())
        fund->addItem(funds.field(0).asString().trimmed().leftJustified(8, QLatin1Char(' ')) +
                      funds.field(1).asString().trimmed());
    if (fund->count() > 0)
        fund->setCurrentIndex(0);
}

// Shows, hides and renames controls according to the payroll year and the KIVA setting. It has to
// run after Init has read both, and it touches only appearance, not the stored values.
void TfSzt1::applyYearRules()
{
    const auto shown = [this](const QString& name, bool on) {
        if (QWidget* w = widget<QWidget>(name))
            w->setVisible(on);
    };
    const auto caption = [this](const QString& name, const QString& text) {
        if (auto* l = widget<QLabel>(name))
            l->setText(text);
    };
    // Taxation page: the tax-credit combos, the yearly amount and the pension by year.
    shown(QStringLiteral("cbAdojo5"), year_ < 2010 || year_ == 2012);
    // In 2009 both tax-credit combos show and this one is disabled; in 2011 only cbAdojo shows; in
    // 2012 only this one shows, enabled; from 2013 neither does.
    widget<QWidget>(QStringLiteral("cbAdojo5"))->setEnabled(year_ == 2012);
    shown(QStringLiteral("cbAdojo"), year_ < 2012);
    shown(QStringLiteral("lAdojo"), year_ < 2012);
    if (year_ >= 2013) {
        shown(QStringLiteral("cbAdojo5"), false);
        for (const char* name : {"eAkado2012", "lAkado2012", "eNyugdij", "lNyugdij"})
            shown(QString::fromLatin1(name), false);
    }
    // The label follows its combo. isVisibleTo is asked because the window itself may still be
    // hidden during set-up, when isVisible would be false for every child.
    shown(QStringLiteral("lAdojo5"), widget<QWidget>(QStringLiteral("cbAdojo5"))->isVisibleTo(this));
    // Contribution page labels.
    if (year_ >= 2010) {
        caption(QStringLiteral("lMvj_s"), QStringLiteral("Munkaerő-piaci járulék : "));
        caption(QStringLiteral("lMmj_s"), QStringLiteral("Munkaerő-piaci járulék : "));
    }
    const bool old = year_ < 2013;
    for (const char* name : {"eDej_s", "lDej_s", "eMej_s", "lMej_s", "eEuh", "lEuh", "eMep_s", "lMep_s"})
        shown(QString::fromLatin1(name), old);
    caption(QStringLiteral("lMnj_s"),
            old ? QStringLiteral("Nyugdíjjárulék :") : QStringLiteral("SZOCHO adó: "));
    caption(QStringLiteral("lStartTipus"),
            old ? QStringLiteral("Startkártya típusa :") : QStringLiteral("SZOCHO kedv. típusa :"));
    caption(QStringLiteral("lStartTol"),
            old ? QStringLiteral("Startkedvezmény kezdete :") : QStringLiteral("SZOCHO kedv. kezdete :"));
    caption(QStringLiteral("lStartIg"),
            old ? QStringLiteral("Startkedvezmény vege :") : QStringLiteral("SZOCHO kedv. vege :"));
    caption(QStringLiteral("lStartSzam"), QString());
    // Up to 2012 the field shows whatever the setting says; from 2013 it needs the KIVA setting,
    // and only then does its label change as well.
    const bool kivaShown = old || kiva_;
    shown(QStringLiteral("eKiva_s"), kivaShown);
    shown(QStringLiteral("lKiva_s"), kivaShown);
    if (!old && kiva_)
        caption(QStringLiteral("lKiva_s"), QStringLiteral("KIVA : "));
    // From 2017 the tax-authority assessment is gone.
    shown(QStringLiteral("eBerkompenzacio"), year_ < 2017);
    shown(QStringLiteral("lBerkompenzacio"), year_ < 2017);
    setText(QStringLiteral("dtAnyk"), DateText(platform::Clock::today()));
    // The request of sheet 08A-01-03 from 2019.
    for (const char* name : {"b08Kerelem", "l08Kerelem1", "l08Kerelem2", "p08Kerelem"})
        shown(QString::fromLatin1(name), year_ >= 2019);
    // The year goes in twice, first as two digits: for March 2019 the text holds "1908A-01-03-as"
    // and then "2019.3. havi". The padding keeps a leading zero.
    if (auto* button = widget<QPushButton>(QStringLiteral("b08Kerelem")))
        button->setText(QStringLiteral("Kérelmet a ") +
                        QString::number(year_ % 100).rightJustified(2, QLatin1Char('0')) +
                        QStringLiteral("08A-01-03-as lapra feladni a ") + QString::number(year_) +
                        QLatin1Char('.') + QString::number(month_) + QStringLiteral(". havi feladással"));
}

// --- the list -------------------------------------------------------------------------------------

void TfSzt1::reloadList(int keepRow)
{
    // Runs the list's statement again and ends by showing the current person, also when no row is
    // left, so that the pages are emptied. keepRow is clamped to the rows found: 9 with five rows
    // gives 4, and -1 gives 0.
    TDataModule1& dm = *context_.dataModule;
    const query::SqlStatement statement = list_.statement().render();
    platform::Query q(dm.adoPeldany);
    statement.applyTo(q);
    q.open();
    {
        // The selection signals are held back while the model takes over the new rows, so that no
        // row change is handled in the middle of the swap.
        const QSignalBlocker block(grid_->selectionModel());
        model_->setQuery(q);
    }
    const int rows = model_->rowCount();
    grid_->setToolTip(QString::number(rows) + QStringLiteral(" kiválasztott dolgozó"));
    if (rows > 0)
        grid_->selectionModel()->setCurrentIndex(model_->index(std::clamp(keepRow, 0, rows - 1), 0),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    ShowCurrentPerson();
}

int TfSzt1::listRowCount() const
{
    return model_->rowCount();
}

int TfSzt1::currentListRow() const
{
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    // Callers rely on -1 for "no row": they test for a negative value before they read the model.
    return current.isValid() ? current.row() : -1;
}

void TfSzt1::selectListRow(int row)
{
    grid_->selectionModel()->setCurrentIndex(titles_->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TfSzt1::titleFontStyle(int column) const
{
    return titles_->style(column);
}

void TfSzt1::onRowChanged()
{
    // The load runs inside the guard, since a row change arrives from an event and has no caller
    // that could handle a failure.
    runAction([this] { ShowCurrentPerson(); });
}

void TfSzt1::resetTitleStyles()
{
    titles_->reset();
}

void TfSzt1::sortByTitle(int column)
{
    if (column < 0 || column >= gridFields.size())
        return;
    resetTitleStyles();
    // The list settles the direction here, so isDescending must be asked afterwards. Style 2 marks
    // a descending title and 1 an ascending one.
    list_.sortByColumn(gridFields.at(column));
    titles_->setStyle(column, list_.isDescending() ? 2 : 1);
    lRendezes_->setText(list_.sortLabel());
    reloadList(0);
}

void TfSzt1::sortBy(const QString& expression, const QString& label)
{
    resetTitleStyles();
    list_.sortBy(expression, label);
    // Only the number and the name have a title to mark in this method; with another expression
    // all titles stay plain and the label alone tells the order.
    if (expression == QStringLiteral("nev"))
        titles_->setStyle(1, 1);
    else if (expression == QStringLiteral("szemely"))
        titles_->setStyle(0, 1);
    lRendezes_->setText(list_.sortLabel());
    reloadList(0);
}

void TfSzt1::filter()
{
    showPage(0);
    // Holds the dialog until the method ends if one has to be made, so its filter text can still
    // be read after showModal has returned.
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* dialog = context_.findOrMake(own);
    dialog->Init(QStringLiteral("USZT1"));
    dialog->showModal();
    applyFilterCondition(dialog->GetFilterText());
}

void TfSzt1::applyFilterCondition(const query::Condition& condition)
{
    resetTitleStyles();
    list_.applyFilter(condition);
    lRendezes_->setText(list_.sortLabel());
    reloadList(0);
}

void TfSzt1::search()
{
    searchFor(eKeres_->text(), searchBox_.kind());
}

void TfSzt1::searchFor(const QString& text, QuickSearchBox::Kind kind)
{
    resetTitleStyles();
    // Without a hit showSearch and the reload are skipped, so the rows and the person shown stay
    // as they were.
    const std::optional<SearchHit> hit = searcher_->search(text, kind, list_.restriction());
    if (hit) {
        list_.showSearch(hit->condition, hit->order);
        titles_->setStyle(hit->boldTitle == PersonList::nameLabel ? 1 : 0, 1);
        reloadList(0);
    }
    searchActive_ = false;
}

void TfSzt1::activeOnly()
{
    // No order is passed, so the list keeps the one it has.
    list_.showSearch(PersonSearch::activeFrom(year_, month_), std::nullopt);
    reloadList(0);
}

void TfSzt1::refreshList()
{
    reloadList(currentListRow());
}

void TfSzt1::toggleTransferFlag()
{
    const int row = currentListRow();
    if (row < 0)
        return;
    const QVariant dio = model_->value(row, QStringLiteral("dio"));
    platform::Query q(
        context_.dataModule->adoPeldany,
        QStringLiteral("UPDATE zrk_kszt SET dio = :dio, lmd = :lmd, lmu = :lmu WHERE szem_id = :id"));
    // The null state is passed separately, because toString gives an empty text for null and for
    // an empty value alike. The user and the time of the change are stamped in the same statement.
    q.bind(QStringLiteral("dio"), ToggledTransferFlag(dio.toString(), dio.isNull()))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), UserIdText())
        .bind(QStringLiteral("id"), model_->value(row, QStringLiteral("szem_id")));
    q.execSql();
    // The new flag reaches the screen by reading the list again, with the same row asked for.
    reloadList(row);
}

void TfSzt1::ReloadPerson()
{
    reloadList(currentListRow());
}

// --- the current person ---------------------------------------------------------------------------

void TfSzt1::ShowCurrentPerson()
{
    // The repository is made in Init, so a call that comes earlier has nothing to load from.
    if (!repository_)
        return;
    // The period is read here only if both values are still 0; once either is set, the settings
    // are not asked again.
    if (year_ == 0 && month_ == 0) {
        month_ = context_.dataModule->GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
        year_ = context_.dataModule->GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    }
    edit_.reset();
    const int row = currentListRow();
    if (row < 0) {
        clearRecord();
    } else {
        const int personId = model_->value(row, QStringLiteral("szem_id")).toInt();
        {
            // The inner braces matter: both guards end with them, before personShown is emitted
            // and endEdit runs, so they cover just the load and the filling of the fields.
            Loading loading(*this);
            EditState::Pause pause(edit_);
            record_ = repository_->load(personId, year_, month_);
            ++loads_;
            showRecord();
        }
    }
    Q_EMIT personShown();
    // Filling the pages must not leave the record marked as edited, so the edit is ended after the
    // listeners of personShown have run.
    endEdit();
    // The leave page is loaded separately because its data is not part of record_. With no row it
    // gets person 0.
    if (leavePage_)
        leavePage_->load(row < 0 ? 0 : personId(), year_, record_.person.date(QStringLiteral("kilep")));
}

// --- the edit flow --------------------------------------------------------------------------------

void TfSzt1::onTrackedChange(bool pending)
{
    // Only the first change of an edit matters here. If edit_ does not accept it as a change, the
    // window's pending mark is taken back; otherwise the controls switch to the editing state.
    // Later changes find isEditing true and do nothing.
    if (pending && !edit_.isEditing()) {
        if (!edit_.fieldChanged()) {
            clearPendingEdits();
            return;
        }
        ApplyEditState();
    }
}

// Starts adding, modifying or deleting a row on one of the list pages. Modifying and deleting need
// a current row in that page's grid and quietly do nothing without one; a new row does not.
void TfSzt1::startListRow(int page, EditState::RowMode mode)
{
    if (isReadOnly())
        return;
    if (mode != EditState::RowMode::NewRow) {
        // listGrids_ is ordered by page: 0 for memberships, 1 for presets and 2 for the remaining
        // list page.
        auto* grid = listGrids_.value(page == EditState::MembershipPage ? 0
                                      : page == EditState::PresetPage   ? 1
                                                                        : 2);
        if (!grid || grid->currentRow() < 0)
            return;
    }
    // A new membership starts from defaults instead of the values of the row last shown: entry
    // today, exit 9999.12.31 and zero amounts.
    if (page == EditState::MembershipPage && mode == EditState::RowMode::NewRow) {
        Loading loading(*this);
        EditState::Pause pause(edit_);
        auto* fund = widget<QComboBox>(QStringLiteral("cbPenztar"));
        if (fund->count() > 0)
            fund->setCurrentIndex(0);
        setText(QStringLiteral("eTagBelep"), DateText(platform::Clock::today()));
        setText(QStringLiteral("eTagKilep"), QStringLiteral("9999.12.31"));
        setText(QStringLiteral("eTagSzazalek"), QStringLiteral("0"));
        setText(QStringLiteral("eTagOsszeg"), QStringLiteral("0"));
        setText(QStringLiteral("eTagKod"), QString());
        setIndex(QStringLiteral("cbTagTipus"), 1);
    }
    edit_.startRow(mode);
    markChanged();
    // Comes last, since it reads the state that startRow has just set.
    ApplyEditState();
}

void TfSzt1::acceptPage(SavePage page)
{
    runAction([this, page] {
        const auto save = saves_.find(static_cast<int>(page));
        // A page may have no save function registered; the user is told so before any checking is
        // done.
        if (save == saves_.end() || !*save) {
            context_.dialogs().information(notAvailableMessage);
            return;
        }
        // A refused value or a failed save returns before the edit is ended, so the typed values
        // stay on the page and can be corrected.
        if (!typedValuesAccepted(page) || !savePersonPage(page, *save))
            return;
        endEdit();
        // Besides showing what was stored, the reload brings in the current "verzio" of the
        // person. The next save claims with that number, and an old one would no longer fit.
        ReloadPerson();
    });
}

bool TfSzt1::savePersonPage(SavePage page, const PageSave& save)
{
    // The pages that write the person row claim its save number, so that a record loaded before
    // another clerk's save of the person cannot overwrite it.
    static const QList<SavePage> personRowPages{SavePage::Employment,   SavePage::Address,
                                                SavePage::Contribution, SavePage::Tax,
                                                SavePage::Other,        SavePage::Posting};
    // The save runs without a claim for a new person, when no person is shown, and for pages
    // outside the list above.
    if (!context_.dataModule || edit_.isNewPerson() || personId() <= 0 || !personRowPages.contains(page))
        return save();
    platform::Connection& db = context_.dataModule->adoPeldany;
    // The claim and the page's save share this transaction. Both early returns leave before the
    // commit, so a claim is not kept without the data it was made for.
    platform::TransactionGuard transaction(db);
    try {
        PersonSaveClaim(db).claim(personId(), record_.person.number(QStringLiteral("verzio")));
    } catch (const PersonSaveClaim::Stale& stale) {
        context_.dialogs().error(stale.message);
        return false;
    }
    if (!save())
        return false;
    transaction.commit();
    return true;
}

// Checks dates first, then the entry date, then numbers, and stops at the first bad field, so the
// user gets one message at a time. Nothing has been written when this returns false.
bool TfSzt1::typedValuesAccepted(SavePage page)
{
    if (platform::DateField* wrong = platform::DateField::firstNotADate(this)) {
        refuseField(wrong, platform::DateField::notADateMessage(wrong->caption(), wrong->text()));
        return false;
    }
    // The employment save and a new person's creation write the entry date, which must be given.
    const bool writesEntry = page == SavePage::Employment || edit_.isNewPerson();
    if (writesEntry && platform::DateEntry::read(fields_.entry->text()).isEmpty()) {
        refuseField(fields_.entry, requiredMessage);
        return false;
    }
    for (const auto& [field, caption] : std::as_const(numberFields_)) {
        // Disabled and read-only fields are passed over, because the user could not correct them.
        if (field->isEnabled() && !field->isReadOnly() && !pagevalues::IsNumberText(field->text())) {
            refuseField(field, pagevalues::NotANumberMessage(caption, field->text()));
            return false;
        }
    }
    return true;
}

// Tells the user what is wrong, then brings the field into view, marks it and puts the cursor
// there. The pages are turned before the focus is set, so that the field is visible when it
// receives it.
void TfSzt1::refuseField(QWidget* field, const QString& message)
{
    context_.dialogs().information(message);
    for (int i = 0; i < pages_->count(); ++i) {
        if (pages_->widget(i)->isAncestorOf(field)) {
            // A field may sit on a sub-page of either inner tab set, so both are searched; a field
            // placed directly on the outer page leaves them as they are.
            for (QTabWidget* inner : {forms_, tables_}) {
                for (int j = 0; j < inner->count(); ++j)
                    if (inner->widget(j)->isAncestorOf(field))
                        inner->setCurrentIndex(j);
            }
            pages_->setCurrentIndex(i);
            break;
        }
    }
    markInvalid(field, message);
    fieldColours().setMarkClearedOnLeave(field);
    field->setFocus(Qt::OtherFocusReason);
}

void TfSzt1::numberField(QLineEdit* field, const QString& caption)
{
    // No key is dropped as it is typed (a dropped comma turned "1,5" into 15): the save refuses a text
    // that is no number, naming the field.
    numberFields_.append({field, caption});
}

// Drops the typed values by loading the current person again. For a new person, address rows may
// already be stored under the reserved id, so these are deleted first.
void TfSzt1::cancelPage()
{
    runAction([this] {
        if (edit_.isNewPerson()) {
            platform::Query q(context_.dataModule->adoPeldany,
                              QStringLiteral("DELETE FROM zrk_cim WHERE szem_id = :id"));
            q.bind(QStringLiteral("id"), reservedId_);
            q.execSql();
            // Set only after the delete: if that throws, the window still counts the person as new
            // and a second cancel tries again.
            edit_.setNewPerson(false);
        }
        ShowCurrentPerson();
    });
}

// The single way out of an edit. The state is finished and the pending mark cleared before
// ApplyEditState reads them, otherwise the controls would be set for an edit that is over.
void TfSzt1::endEdit()
{
    edit_.finish();
    clearPendingEdits();
    ApplyEditState();
}

// Brings the controls in line with edit_ for the current page. It may be called at any time, as it
// derives everything from the present state; a new control that depends on editing belongs here
// and not in the event handlers.
void TfSzt1::ApplyEditState()
{
    const int page = pages_->currentIndex();
    const EditState::Controls c = edit_.controls(page);
    for (int i = 0; i < pages_->count(); ++i) {
        // Only tabs whose state differs are touched, since hiding the current tab makes the tab
        // widget move to another page.
        if (pages_->isTabVisible(i) == c.hiddenTabs.contains(i))
            pages_->setTabVisible(i, !c.hiddenTabs.contains(i));
    }
    pages_->tabBar()->setEnabled(edit_.mayChangePage());
    forms_->tabBar()->setEnabled(edit_.maySubPageChange());
    grid_->setEnabled(c.listsEnabled);
    for (QTableWidget* g : std::as_const(listGrids_))
        g->setEnabled(c.listsEnabled);
    if (fields_.seriesType)
        fields_.seriesType->setEnabled(c.listsEnabled);
    for (QWidget* w : std::as_const(actionButtons_))
        w->setEnabled(c.actionsEnabled);
    for (QAction* a : std::as_const(actions_))
        a->setEnabled(c.actionsEnabled);
    // The accept panel of the active page (and of its sub-page), the list pages' button rows.
    const int sub = forms_->currentIndex();
    const int table = tables_->currentIndex();
    for (auto it = panels_.cbegin(); it != panels_.cend(); ++it) {
        const PagePanel& p = it.value();
        // A negative subPage or tablePage means that the panel belongs to the whole page. A panel
        // with page 7 and subPage 1 is active only while both are current.
        const bool active = p.page == page && (p.subPage < 0 || p.subPage == sub) &&
                            (p.tablePage < 0 || p.tablePage == table);
        const bool panelShown = c.acceptPanel && active && !isReadOnly();
        if (p.panel->isVisibleTo(this) != panelShown)
            p.panel->setVisible(panelShown);
        // The button rows do not depend on the active page, unlike the accept panels.
        if (p.buttons && p.buttons->isVisibleTo(this) != c.buttonPanels)
            p.buttons->setVisible(c.buttonPanels);
    }
    for (QWidget* field : std::as_const(listPageFields_))
        field->setEnabled(c.pageFieldsEnabled);
    // The bank box has a second condition of its own, so it is set after the general loop and has
    // the last word.
    if (auto* bank = widget<QComboBox>(QStringLiteral("cbBankUtalas")))
        bank->setEnabled(c.pageFieldsEnabled && bankChangeable_);
    if (QWidget* star = widget<QWidget>(QStringLiteral("csillag")))
        star->setVisible(c.star);
}

void TfSzt1::showPage(int page, int subPage)
{
    pages_->setCurrentIndex(page);
    if (subPage >= 0)
        forms_->setCurrentIndex(subPage);
}

void TfSzt1::setVisible(bool visible)
{
    // Showing a widget always passes through here, so a caller that shows the window after a
    // stopped set-up cannot bring it back. Hiding is let through.
    if (visible && setUpStopped_)
        return;
    TaskWindow::setVisible(visible);
}

bool TfSzt1::canClose()
{
    return true;
}

// Acts on the first activation after a set-up only; later ones leave the page and a running edit
// alone. The list is read here only if the set-up has not just done so.
void TfSzt1::windowShown()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // The list was opened by the set-up just before; the first activation shows page 0 unedited.
    if (!listLoaded_)
        reloadList(0);
    listLoaded_ = false;
    showPage(0, 0);
    endEdit();
}

void TfSzt1::windowClosed()
{
    model_->clear();
}

void TfSzt1::runAction(const std::function<void()>& action)
{
    platform::runGuarded(action);
}

QString TfSzt1::connectionShown(const QString& connectionString)
{
    // The password part, wherever it stands, is never shown.
    static const QRegularExpression password(QStringLiteral("(^|;)\\s*password\\s*=[^;]*"),
                                             QRegularExpression::CaseInsensitiveOption);
    // "Server=a;Password=x;User=b" becomes "Server=a;User=b". If the password part stands first,
    // its following semicolon is left at the front and is removed below.
    QString shown = connectionString;
    shown.replace(password, QString());
    if (shown.startsWith(QLatin1Char(';')))
        shown.remove(0, 1);
    return shown;
}

// Sees the events of every child before the child does. It handles the click on the code label,
// keeps track of the search box and turns key presses into record actions. Returning true keeps
// the event from the child; otherwise the base class decides.
bool TfSzt1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lKod_ && event->type() == QEvent::MouseButtonRelease) {
        context_.dialogs().information(connectionShown(InstanceConnectionString()));
        return true;
    }
    if (watched == eKeres_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            searchActive_ = true;
        else if (event->type() == QEvent::FocusOut)
            searchActive_ = false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            searchActive_ = true;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The search must run before keyPressed: Enter counts as a non-digit and would turn
            // the number just typed into a search by name.
            if (enter)
                runAction([this] { search(); });
            const QChar typed = key->text().isEmpty() ? QChar() : key->text().at(0);
            searchBox_.keyPressed(eKeres_->text(), enter ? QChar(QLatin1Char('\r')) : typed,
                                  key->key() == Qt::Key_Backspace);
            searchActive_ = false;
            if (enter)
                return true;
        }
    }
    // A key of an open drop-down list is the list's: Esc closes the list, not the record.
    if (event->type() == QEvent::KeyPress && isVisible() && !QApplication::activePopupWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held function key acts once; its repeats are swallowed so that pages do not keep
        // switching.
        if (key->isAutoRepeat() && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F8)
            return true;
        RecordKeyContext c;
        c.editing = edit_.isEditing();
        // searchActive_ has just been cleared for a key typed in the box, so the watched widget is
        // tested as well. Without that, an F or M in a searched name would act as a command.
        c.searchActive = searchActive_ || watched == eKeres_;
        c.page = pages_->currentIndex();
        c.subPage = forms_->currentIndex();
        const RecordKeyAction a = RecordKeyFor(key->key(), key->modifiers(), c);
        using Kind = RecordKeyAction::Kind;
        switch (a.kind) {
        case Kind::None:
            break;
        case Kind::Close:
            close();
            return true;
        case Kind::ShowPage:
            // Page changes and closing consume the key. The row, focus and name-change actions
            // below break instead, so their key goes on to the base class.
            showPage(a.page);
            return true;
        case Kind::ShowSubPage:
            showPage(a.page, a.subPage);
            return true;
        case Kind::AddRow:
            startListRow(a.page, EditState::RowMode::NewRow);
            break;
        case Kind::ModifyRow:
            startListRow(a.page, EditState::RowMode::ModifyRow);
            break;
        case Kind::DeleteRow:
            startListRow(a.page, EditState::RowMode::DeleteRow);
            break;
        case Kind::Focus:
            if (QWidget* w = widget<QWidget>(a.focus))
                w->setFocus();
            break;
        case Kind::NameChange:
            // The hook may be unset, in which case the user gets a message instead of a call to an
            // empty function.
            if (nameChange_)
                nameChange_();
            else
                context_.dialogs().information(actionNotAvailableMessage);
            break;
        }
    }
    return TaskWindow::eventFilter(watched, event);
}
