/*
 * Shows a person's packages in an upper grid and the contents of the current one in a lower grid,
 * either as pay items or as time rows, and offers release, deletion, correction and hand-off from
 * popups. Data flows one way: SetOverviewMode loads packages_, fillPackages shows them,
 * OpenPackageContents loads items_ or timeRows_, and ShowPackageNet updates the total. Grid rows
 * serve as indexes into these lists, so list and grid must be replaced together. setPeriod has to
 * supply the year, month and permission before the popup actions can work. Actions that change
 * packages reload through reopen and then emit dataChanged.
 */
#include "payroll/workbench/OverviewPage.h"

#include "core/query/Select.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/HandOffs.h"
#include "payroll/time/ScheduleDays.h"
#include "payroll/time/TfTuloraido.h"
#include "payroll/workbench/PayrollRuns.h"
#include "payroll/workbench/ProcedureCall.h"
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using payroll::OverviewMode;
using payroll::Package;

namespace {

const QColor failedMark(255, 196, 255);
const QColor transferAgain(255, 196, 100);

// The background of a closed package's rows follows its closing number.
QColor closingColour(int closing)
{
    // Neighbouring closing numbers get different colours: 4 gives remainder 1, 5 gives 2, and 6
    // gives 0, which takes the default branch.
    switch (closing % 3) {
    case 1:
        return QColor(255, 196, 195);
    case 2:
        return QColor(195, 255, 196);
    default:
        return QColor(196, 196, 255);
    }
}

QTableWidgetItem* cell(const QString& text, bool number = false)
{
    // The item has no owner yet; the grid takes ownership when the caller passes it to setItem.
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The titles m1 to m6 only fix the number of columns at six; SetOverviewMode writes the real ones.
// The constructor loads no data, so both grids stay empty until SetOverviewMode is called.
OverviewPage::OverviewPage(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), cbAttekint_(new QComboBox(this)),
      dbgCsomag_(
          platform::MakeListTable(QStringLiteral("dbgCsomag"),
                                  {QStringLiteral("Év"), QStringLiteral("Hónap"),
                                   QStringLiteral("Fő kifizetési szám"), QStringLiteral("Kifizetési szám")},
                                  this)),
      dbgAttekintes_(
          platform::MakeListTable(QStringLiteral("dbgAttekintes"),
                                  {QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3"),
                                   QStringLiteral("m4"), QStringLiteral("m5"), QStringLiteral("m6")},
                                  this)),
      lKifizetes_(new QLabel(this)), lNetto_(new QLabel(this)), pmFelszab_(new QMenu(this)),
      pmenuAttekintes_(new QMenu(this)), pmOep_felad_(new QMenu(this))
{
    setObjectName(QStringLiteral("tsAttekintes"));
    cbAttekint_->setObjectName(QStringLiteral("cbAttekint"));
    cbAttekint_->addItems({QStringLiteral("Jogcímcsomagok"), QStringLiteral("Időadat")});
    lKifizetes_->setObjectName(QStringLiteral("lKifizetes"));
    lNetto_->setObjectName(QStringLiteral("lNettoAtt"));
    QFont bold = lNetto_->font();
    bold.setBold(true);
    lKifizetes_->setFont(bold);
    lNetto_->setFont(bold);
    lKifizetes_->hide();
    lNetto_->hide();
    for (int c = 0; c < 3; ++c)
        dbgCsomag_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    dbgCsomag_->horizontalHeader()->setStretchLastSection(true);
    dbgAttekintes_->horizontalHeader()->setStretchLastSection(false);
    dbgAttekintes_->setWordWrap(false);
    // Both grids send their context menu events through eventFilter, which picks the popup by
    // grid.
    for (QTableWidget* grid : {dbgCsomag_, dbgAttekintes_}) {
        grid->setContextMenuPolicy(Qt::DefaultContextMenu);
        grid->installEventFilter(this);
    }

    const auto action = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, platform::guarded(slot));
        return a;
    };
    pmFelszab_->setObjectName(QStringLiteral("pmFelszab"));
    aFelszabaditas_ = action(pmFelszab_, QStringLiteral("Felszabadítás"), QStringLiteral("aFelszabaditas"),
                             [this] { aFelszabaditasExecute(); });
    aCsomagTorles_ = action(pmFelszab_, QStringLiteral("Jogcímcsomag törlés"),
                            QStringLiteral("Jogcmcsomagtrls1"), [this] { packageDeletion(); });
    pmenuAttekintes_->setObjectName(QStringLiteral("pmenuAttekintes"));
    // Only these two actions are collected for setPeriod to switch; the entry added after them is
    // not in the list and keeps its state.
    itemActions_ << action(pmenuAttekintes_, QStringLiteral("Módosítás"), QStringLiteral("Mdosts1"),
                           [this] { itemAction(QLatin1Char('U')); })
                 << action(pmenuAttekintes_, QStringLiteral("Meghiúsult utalás"),
                           QStringLiteral("Meghisultutals1"), [this] { itemAction(QLatin1Char('H')); });
    // Shown as it always was; it has no action.
    pmenuAttekintes_->addAction(QStringLiteral("Családi kedvezmény "))
        ->setObjectName(QStringLiteral("Csaldikedvezmny1"));
    pmOep_felad_->setObjectName(QStringLiteral("pmOep_felad"));
    aFeladas_ = action(pmOep_felad_, QStringLiteral("Rekord feladása xml-ben"),
                       QStringLiteral("Rekordfeladsaxmlben1"), [this] { handOffRecord(); });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(cbAttekint_);
    top->addStretch();
    top->addWidget(lKifizetes_);
    top->addWidget(lNetto_);
    layout->addLayout(top);
    layout->addWidget(dbgCsomag_, 2);
    layout->addWidget(dbgAttekintes_, 3);

    // activated fires only when the user picks an entry. Code that sets the combo box index itself
    // must call SetOverviewMode afterwards, or the grids keep showing the old mode.
    connect(cbAttekint_, &QComboBox::activated, this, platform::guarded([this] { modeChanged(); }));
    // The signal also fires when only the column changes; comparing the rows avoids reading the
    // same package from the database again.
    connect(dbgCsomag_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous) {
                if (row != previous)
                    OpenPackageContents();
            }));
    connect(dbgAttekintes_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { ShowPackageNet(); }));
}

TDataModule1& OverviewPage::dm() const
{
    return context_.requireDataModule(QStringLiteral("A bérszámfejtéshez nincs adatkapcsolat."));
}

// Only stores the period and switches the actions; the lists are not reloaded. The handlers test
// changesAllowed_ again themselves, so the rule does not rest on the menu state alone.
void OverviewPage::setPeriod(int year, int month, bool changesAllowed)
{
    year_ = year;
    month_ = month;
    changesAllowed_ = changesAllowed;
    aFelszabaditas_->setEnabled(changesAllowed);
    aCsomagTorles_->setEnabled(changesAllowed);
    for (QAction* a : itemActions_)
        a->setEnabled(changesAllowed);
    aFeladas_->setEnabled(changesAllowed);
}

OverviewMode OverviewPage::mode() const
{
    // Index 1 is the second entry added in the constructor. Any other index, including -1 for no
    // selection, counts as pay items.
    return cbAttekint_->currentIndex() == 1 ? OverviewMode::TimeData : OverviewMode::PayItems;
}

QMenu* OverviewPage::contentsPopup() const
{
    // The popup must match the mode because its actions read different lists: the hand-off needs
    // timeRows_, the item actions need items_.
    return mode() == OverviewMode::TimeData ? pmOep_felad_ : pmenuAttekintes_;
}

void OverviewPage::modeChanged()
{
    SetOverviewMode(personId_);
}

void OverviewPage::SetOverviewMode(int personId)
{
    // Remembered so that modeChanged and reopen can load the same person again without being told
    // who it is.
    personId_ = personId;
    const bool timeData = mode() == OverviewMode::TimeData;
    const QStringList titles = timeData ? QStringList{QStringLiteral("Időtényező"), QStringLiteral("Kezdet"),
                                                      QStringLiteral("Vég"),        QStringLiteral("Nap"),
                                                      QStringLiteral("Munka nap"),  QStringLiteral("Óra")}
                                        : QStringList{QStringLiteral("Jogcím"),
                                                      QStringLiteral("Név"),
                                                      QStringLiteral("Összeg"),
                                                      QString(),
                                                      QString(),
                                                      QString()};
    dbgAttekintes_->setHorizontalHeaderLabels(titles);
    // The name column takes the room left; the others fit their contents.
    const int nameColumn = timeData ? 0 : 1;
    // Pay items fill only the first three titles, so columns 3 to 5 are hidden in that mode and
    // shown again for time data. The resize modes are set on each call because the stretched
    // column moves between 0 and 1.
    for (int c = 0; c < 6; ++c) {
        dbgAttekintes_->horizontalHeader()->setSectionResizeMode(
            c, c == nameColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        if (c >= 3)
            dbgAttekintes_->setColumnHidden(c, !timeData);
    }
    // One action serves both modes, and aFelszabaditasExecute branches on the mode in the same
    // way, so caption and effect have to be changed together.
    aFelszabaditas_->setText(timeData ? QStringLiteral("Időadat korrekció")
                                      : QStringLiteral("Felszabadítás"));
    // A person id of 0 or less stands for nobody: the list becomes empty without a database call,
    // and fillPackages then clears both grids.
    packages_ = personId > 0 ? payroll::PackageOverview(dm().adoPeldany).packages(personId, mode())
                             : QList<Package>{};
    fillPackages();
}

void OverviewPage::fillPackages()
{
    // Without the blocker, clearing the grid and selecting a row would emit currentCellChanged and
    // load contents in the middle of the rebuild. The explicit call at the end loads them exactly
    // once, also when the list is empty.
    const QSignalBlocker block(dbgCsomag_);
    dbgCsomag_->setRowCount(0);
    for (int r = 0; r < packages_.size(); ++r) {
        const Package& p = packages_.at(r);
        dbgCsomag_->insertRow(r);
        dbgCsomag_->setItem(r, 0, cell(QString::number(p.year), true));
        dbgCsomag_->setItem(r, 1, cell(QString::number(p.month), true));
        dbgCsomag_->setItem(r, 2, cell(QString::number(p.closing), true));
        dbgCsomag_->setItem(r, 3, cell(QString::number(p.payment), true));
    }
    if (!packages_.isEmpty())
        dbgCsomag_->setCurrentCell(0, 0);
    OpenPackageContents();
}

const Package* OverviewPage::currentPackage() const
{
    // Returns nullptr when no row is current. The pointer goes into packages_ and dies when
    // SetOverviewMode replaces that list, so code that reloads has to copy the package first.
    const int row = dbgCsomag_->currentRow();
    return row >= 0 && row < packages_.size() ? &packages_.at(row) : nullptr;
}

void OverviewPage::setCurrentPackage(int row)
{
    // Contents follow through currentCellChanged, so nothing is loaded when the row is already the
    // current one.
    dbgCsomag_->setCurrentCell(row, 0);
}

void OverviewPage::OpenPackageContents()
{
    // Keeps the grid's currentCellChanged from running ShowPackageNet while items_ is only partly
    // in step with the rows; it is called once at the end instead.
    const QSignalBlocker block(dbgAttekintes_);
    dbgAttekintes_->setRowCount(0);
    // Both lists are emptied and only the one for the current mode is refilled, so rows of the
    // other mode cannot be acted on by mistake.
    items_.clear();
    timeRows_.clear();
    const Package* p = currentPackage();
    // This early return skips ShowPackageNet, so the labels have to be hidden here or the previous
    // package's total would stay visible.
    if (!p) {
        lKifizetes_->hide();
        lNetto_->hide();
        return;
    }
    payroll::PackageOverview overview(dm().adoPeldany);
    if (mode() == OverviewMode::PayItems) {
        items_ = overview.payItems(*p);
        for (int r = 0; r < items_.size(); ++r) {
            const payroll::PayItem& item = items_.at(r);
            dbgAttekintes_->insertRow(r);
            dbgAttekintes_->setItem(r, 0, cell(QString::number(item.element), true));
            dbgAttekintes_->setItem(r, 1, cell(item.elementName));
            // Columns 3 to 5 are hidden in this mode, so the user sees the amount only in column
            // 2.
            for (int c = 2; c < 6; ++c)
                dbgAttekintes_->setItem(r, c, cell(payroll::AmountText(item.values.amount), true));
        }
    } else {
        timeRows_ = overview.timeRows(*p);
        for (int r = 0; r < timeRows_.size(); ++r) {
            const payroll::PackageTimeRow& row = timeRows_.at(r);
            dbgAttekintes_->insertRow(r);
            // A time code without a name is shown by its number, so the first column is not left
            // blank.
            dbgAttekintes_->setItem(r, 0,
                                    cell(row.codeName.isEmpty() ? QString::number(row.code) : row.codeName));
            dbgAttekintes_->setItem(r, 1, cell(QString::number(row.from), true));
            dbgAttekintes_->setItem(r, 2, cell(QString::number(row.to), true));
            dbgAttekintes_->setItem(r, 3, cell(QString::number(row.calendarDays), true));
            dbgAttekintes_->setItem(r, 4, cell(QString::number(row.workingDays), true));
            dbgAttekintes_->setItem(r, 5, cell(QString::number(row.hours), true));
        }
    }
    // Has to follow the fill, because it colours existing cells and skips positions that have
    // none.
    colourContents();
    if (dbgAttekintes_->rowCount() > 0)
        dbgAttekintes_->setCurrentCell(0, 0);
    ShowPackageNet();
}

void OverviewPage::colourContents()
{
    const Package* p = currentPackage();
    for (int r = 0; r < dbgAttekintes_->rowCount(); ++r) {
        QColor background;
        QString hint;
        // The closing colour is only the base: a failed-transfer state A or B replaces it below.
        // Open packages (closing 0) keep the default background unless an item carries such a
        // state.
        if (p && p->closing > 0)
            background = closingColour(p->closing);
        if (mode() == OverviewMode::PayItems && r < items_.size()) {
            if (items_.at(r).failedTransfer == QLatin1String("A")) {
                background = failedMark;
                hint = QStringLiteral("Meghiúsult utalás jelzés a rekordon");
            } else if (items_.at(r).failedTransfer == QLatin1String("B")) {
                background = transferAgain;
                hint = QStringLiteral("Meghiúsult utalás kezelésében újra utalható a rekord");
            }
        }
        for (int c = 0; c < dbgAttekintes_->columnCount(); ++c) {
            QTableWidgetItem* item = dbgAttekintes_->item(r, c);
            if (!item)
                continue;
            // An invalid colour is skipped rather than written. Nothing has to be reset, since
            // OpenPackageContents creates new cells before each colouring.
            if (background.isValid())
                item->setBackground(background);
            item->setToolTip(hint);
        }
    }
}

void OverviewPage::ShowPackageNet()
{
    const Package* p = currentPackage();
    // A total appears only for a closed package in pay item mode. It covers all of items_, not the
    // selected row, so moving through the contents does not change it.
    const bool shown = p && mode() == OverviewMode::PayItems && p->closing > 0;
    lKifizetes_->setVisible(shown);
    lNetto_->setVisible(shown);
    if (!shown)
        return;
    // For payment number 2 the label reads "2. kifizetés : ".
    lKifizetes_->setText(QString::number(p->payment) + QStringLiteral(". kifizetés : "));
    lNetto_->setText(payroll::AmountText(payroll::NetPayable(items_)));
}

void OverviewPage::reopen()
{
    // The row has to be read before the reload, which selects row 0. It is a position and not an
    // identity: if the list got shorter, the same row may hold another package, and a row past the
    // end leaves row 0 selected.
    const int row = dbgCsomag_->currentRow();
    SetOverviewMode(personId_);
    if (row > 0 && row < packages_.size())
        setCurrentPackage(row);
}

void OverviewPage::aFelszabaditasExecute()
{
    const Package* current = currentPackage();
    if (!changesAllowed_ || !current)
        return;
    // A copy is needed because the release functions call reopen, which replaces packages_ and
    // would leave the pointer dangling while p is still in use.
    const Package p = *current;
    if (mode() == OverviewMode::PayItems) {
        if (payroll::PackageRelease::releasable(p, year_, month_))
            releasePayItems(p);
        return;
    }
    // A package that is not releasable skips the release and goes straight to the correction. If a
    // release is due but is cancelled or refused, the correction must not follow.
    if (payroll::PackageRelease::releasable(p, year_, month_) && !releaseTimeRows(p))
        return;
    // Correction is limited to the page's year, which is also the year correctTimeData hands to
    // the procedure.
    if (p.year == year_)
        correctTimeData(p);
}

// p must not refer into packages_: reopen replaces that list, and p.personId is still read after
// it.
void OverviewPage::releasePayItems(const Package& p)
{
    const platform::InputResult reason = context_.dialogs().input(
        {QStringLiteral("Jogcímcsomag felszabadítás"), QStringLiteral("Indoka : "), QString(), 100});
    // Cancelling the question for the reason ends the action before anything is changed.
    if (!reason.accepted())
        return;
    try {
        payroll::PackageRelease(dm().adoPeldany, UserIdText()).releasePayItems(p, reason.text);
    } catch (const payroll::ReleaseError& e) {
        // A refusal can carry several messages, each shown in its own dialog. Only ReleaseError is
        // handled here; other exceptions pass on to the caller.
        for (const QString& message : e.messages())
            context_.dialogs().information(message);
        return;
    }
    context_.dialogs().information(QStringLiteral("Törölve"));
    // The page is reloaded before dataChanged is emitted, so listeners that look at it find the
    // state after the release.
    reopen();
    Q_EMIT dataChanged();
    reaccumulate(p.personId);
}

// Returns true only when the rows were released, which is what aFelszabaditasExecute needs to know
// before it opens the correction.
bool OverviewPage::releaseTimeRows(const Package& p)
{
    const platform::InputResult reason = context_.dialogs().input(
        {QStringLiteral("Időadat felszabadítás"), QStringLiteral("Indoka : "), QString(), 100});
    if (!reason.accepted())
        return false;
    try {
        payroll::PackageRelease(dm().adoPeldany, UserIdText()).releaseTimeRows(p, reason.text);
    } catch (const payroll::ReleaseError& e) {
        for (const QString& message : e.messages())
            context_.dialogs().information(message);
        return false;
    }
    context_.dialogs().information(QStringLiteral("Szabad"));
    reopen();
    Q_EMIT dataChanged();
    // The rows are already released at this point, so a failed accumulation is reported but does
    // not turn the result into false, and the correction still goes ahead.
    if (!reaccumulate(p.personId))
        context_.dialogs().information(QStringLiteral("A halmozás nem sikerült!"));
    return true;
}

bool OverviewPage::reaccumulate(int personId)
{
    query::Select person;
    // The job receives its people as a query, here narrowed to the single person whose package
    // changed.
    person.columns({QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev")})
        .from(QStringLiteral("zrk_kszt"))
        .where(query::Condition::equals(query::Column::plain(QStringLiteral("szem_id")), personId));
    auto* runner = context_.handOff<BatchRunner>();
    // Without a BatchRunner the result is false, the same as for a failed job. The job runs for
    // the page's year.
    return runner && runner->runJob(QStringLiteral("L"), person, year_);
}

void OverviewPage::correctTimeData(const Package& p)
{
    std::unique_ptr<TfTuloraido> own;
    TfTuloraido* hours = context_.findOrMake(own);
    // The title text carries the period set on the page, while closing, payment and month come
    // from the package.
    hours->Init(QLatin1Char('Y'),
                QString::number(year_) + QStringLiteral(". ") + payroll::timecode::monthName(month_),
                p.closing, p.payment, p.month, false, 0, QString::number(p.personId));
    hours->showModal();
    // Runs after the dialog closes, whatever its outcome. The values in run must stand in the
    // order of the input calls: person, year, month.
    payroll::ProcedureCall(dm().adoPeldany, QStringLiteral("ZRK_WK_TIDO"))
        .input(QStringLiteral("@xbszem_id"))
        .input(QStringLiteral("@xbev"))
        .input(QStringLiteral("@xbhonap"))
        .run({p.personId, year_, p.month});
    // Only the contents are read again; the package list and its selection stay as they are,
    // unlike after a release.
    OpenPackageContents();
    Q_EMIT dataChanged();
}

void OverviewPage::packageDeletion()
{
    // The pointer is used without a copy, which holds only because reopen comes after its last
    // use. Keep it that way when adding steps below.
    const Package* p = currentPackage();
    if (!changesAllowed_ || !p || mode() != OverviewMode::PayItems)
        return;
    try {
        payroll::PackageRelease(dm().adoPeldany, UserIdText())
            .deleteOpenPaymentItems(p->personId, year_, p->month, p->payment);
    } catch (const payroll::ReleaseError& e) {
        // Only the first message is shown; value(0) gives an empty text instead of failing if the
        // list has none.
        context_.dialogs().information(e.messages().value(0));
        return;
    }
    context_.dialogs().information(QStringLiteral("Törölve"));
    reopen();
    Q_EMIT dataChanged();
}

void OverviewPage::itemAction(QChar mode)
{
    const int row = dbgAttekintes_->currentRow();
    // The parameter hides the method of the same name, so this-> is needed to ask for the page's
    // mode. The row check also keeps items_.at(row) below within range.
    if (!changesAllowed_ || this->mode() != OverviewMode::PayItems || row < 0 || row >= items_.size())
        return;
    std::unique_ptr<TUjogcimFelvitel> own;
    TUjogcimFelvitel* dialog = context_.findOrMake(own);
    dialog->setPeriod(year_, month_);
    dialog->Init(mode, personId_, items_.at(row).id);
    dialog->showModal();
}

void OverviewPage::handOffRecord()
{
    const Package* p = currentPackage();
    const int row = dbgAttekintes_->currentRow();
    // The row is tested against timeRows_, which is filled only in time data mode, so the access
    // below stays in range.
    if (!changesAllowed_ || !p || mode() != OverviewMode::TimeData || row < 0 || row >= timeRows_.size())
        return;
    // One new id links both steps: handOff receives it with the row, and the file writer gets the
    // same id as text to know which list to write.
    const int listId = dm().NextId();
    payroll::PackageOverview(dm().adoPeldany).handOff(listId, *p, timeRows_.at(row));
    // The hand-off has already been made when the writer is looked up; with no writer available,
    // just the file is left out.
    if (auto* writer = context_.handOff<AuthorityFileWriter>())
        writer->writeFile(QLatin1Char('F'), QString::number(listId), QStringLiteral("0"));
}

bool OverviewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        // The global position is taken because popup() expects screen coordinates, not those of
        // the grid.
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        if (watched == dbgCsomag_) {
            pmFelszab_->popup(at);
            return true;
        }
        if (watched == dbgAttekintes_) {
            contentsPopup()->popup(at);
            return true;
        }
    }
    // Context menu events of other objects, and all other event types, go on to the base class and
    // are not swallowed.
    return QWidget::eventFilter(watched, event);
}
