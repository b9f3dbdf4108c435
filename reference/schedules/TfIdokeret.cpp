/*
 * Runs the window as a chain of refreshes: a new current person reloads the labels, the person's
 * frames and the chooser, and the chooser in turn reloads the time rows. The lists are read afresh
 * through a short-lived TimeFrames, so a change to the data shows once the matching list step has
 * run again. The handlers share editing_, which setEditing turns into enabled and disabled
 * widgets, so that person and frame stay put between startEdit and post or cancelEdit. Init has to
 * run before the lists hold anything.
 */
#include "reference/schedules/TfIdokeret.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/TfIdokeret_uj.h"
#include "reference/schedules/TimeFrames.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString noConnection = QStringLiteral("Az időkerethez nincs adatkapcsolat.");
const QColor markedColour(255, 196, 196);

// Takes new ids from dm through a lambda that holds dm by reference, so the result mustn't outlive
// the data module; the callers here use it within one method and drop it.
TimeFrames frames(TDataModule1& dm)
{
    return TimeFrames(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Builds and wires the widgets without asking for the data module, which first happens in Init.
// The order of the steps matters: slots that load lists are connected after the calls that would
// set them off.
TfIdokeret::TfIdokeret(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgSzemely_(schedules::makeGrid(
          QStringLiteral("dbgSzemely"),
          {QStringLiteral("Személy"), QStringLiteral("Dolgozó"), QStringLiteral("Szül.dat.")}, this)),
      lSzemely_(new QLabel(this)), lNev_(new QLabel(this)), pages_(new QTabWidget(this)),
      dbgKeret_(schedules::makeGrid(QStringLiteral("dbgKeret"),
                                    {QStringLiteral("Kód"), QStringLiteral("Kezdet"), QStringLiteral("Vég"),
                                     QStringLiteral("Napok"), QStringLiteral("Óra"),
                                     QStringLiteral("Elsz. nap"), QStringLiteral("Elsz. óra"),
                                     QStringLiteral("Egyenl. nap"), QStringLiteral("Egyenl. óra")},
                                    this)),
      cbKeret_(new QComboBox(this)),
      dbgIdo_(schedules::makeGrid(QStringLiteral("dbgIdo"),
                                  {QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("Óra")},
                                  this)),
      rbAktualis_(new QRadioButton(QStringLiteral("Aktuális"), this)),
      rbMinden_(new QRadioButton(QStringLiteral("Minden "), this)),
      rbLezart_(new QRadioButton(QStringLiteral("Csak a lezárt"), this)),
      btnFelvitel_(button(QStringLiteral("btnFelvitel"), QStringLiteral("Felvitel"), this)),
      btnTorles_(button(QStringLiteral("btnTorles"), QStringLiteral("Törlés"), this)),
      btnRogzit_(button(QStringLiteral("btnRogzit"), QStringLiteral("Rögzít"), this)),
      btnMegsem_(button(QStringLiteral("btnMegsem"), QStringLiteral("Mégsem"), this)),
      btnVissza_(button(QStringLiteral("btnVissza"), QStringLiteral("Vissza"), this))
{
    setObjectName(QStringLiteral("TfIdokeret"));
    setWindowTitle(FunctionTitle(13));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    for (QLabel* l : {lSzemely_, lNev_}) {
        l->setToolTip(QStringLiteral("A kiemelt időkeretben dolgozik - kiemelés dupla klikk"));
        l->installEventFilter(this);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    pages_->setObjectName(QStringLiteral("PageControl1"));
    cbKeret_->setObjectName(QStringLiteral("cbKeret"));
    cbKeret_->setMinimumWidth(300);
    rbAktualis_->setObjectName(QStringLiteral("rbAktualis"));
    rbMinden_->setObjectName(QStringLiteral("rbMinden"));
    rbLezart_->setObjectName(QStringLiteral("rbLezart"));
    // Checked before the toggled connections exist, so the default filter doesn't start
    // listTimeRows while the window is still being built.
    rbAktualis_->setChecked(true);
    dbgSzemely_->setMinimumWidth(430);
    dbgSzemely_->setColumnWidth(1, 200);
    // Every title fits its column.
    for (int c = 0; c < dbgKeret_->columnCount(); ++c) {
        const int title =
            dbgKeret_->fontMetrics().horizontalAdvance(dbgKeret_->horizontalHeaderItem(c)->text());
        // The two date columns get at least 80 pixels, the others 50: a title 60 pixels wide needs
        // 78, which widens column 3 to 78 but leaves column 1 at 80.
        dbgKeret_->setColumnWidth(c, std::max(c == 1 || c == 2 ? 80 : 50, title + 18));
    }
    dbgKeret_->setMinimumWidth(680);

    // Page "Időkeretek".
    auto* framesPage = new QWidget(pages_);
    auto* framesLayout = new QVBoxLayout(framesPage);
    framesLayout->addWidget(dbgKeret_, 1);
    auto* frameCommands = new QHBoxLayout;
    btnFelvitel_->setParent(framesPage);
    btnTorles_->setParent(framesPage);
    frameCommands->addWidget(btnFelvitel_);
    frameCommands->addWidget(btnTorles_);
    frameCommands->addStretch();
    framesLayout->addLayout(frameCommands);
    pages_->addTab(framesPage, QStringLiteral("Időkeretek"));

    // Page "Időadatok".
    auto* timePage = new QWidget(pages_);
    auto* timeLayout = new QVBoxLayout(timePage);
    cbKeret_->setParent(timePage);
    timeLayout->addWidget(cbKeret_);
    auto* filters = new QHBoxLayout;
    for (QRadioButton* r : {rbAktualis_, rbMinden_, rbLezart_}) {
        r->setParent(timePage);
        filters->addWidget(r);
        // Changing the filter emits toggled for the button going off and for the one going on;
        // reacting to the second alone lists the rows once.
        connect(r, &QRadioButton::toggled, this, platform::guarded([this](bool on) {
                    if (on)
                        listTimeRows();
                }));
    }
    filters->addStretch();
    timeLayout->addLayout(filters);
    timeLayout->addWidget(dbgIdo_, 1);
    auto* editCommands = new QHBoxLayout;
    btnRogzit_->setParent(timePage);
    btnMegsem_->setParent(timePage);
    editCommands->addStretch();
    editCommands->addWidget(btnRogzit_);
    editCommands->addWidget(btnMegsem_);
    timeLayout->addLayout(editCommands);
    pages_->addTab(timePage, QStringLiteral("Időadatok"));

    auto* copy = new QAction(QStringLiteral("Másol"), dbgIdo_);
    dbgIdo_->addAction(copy); // has no effect
    auto* modify = new QAction(QStringLiteral("Módosít"), dbgIdo_);
    dbgIdo_->addAction(modify);
    auto* addPerson = new QAction(QStringLiteral("Felvitel"), dbgSzemely_);
    dbgSzemely_->addAction(addPerson);

    auto* person = new QHBoxLayout;
    person->addWidget(lSzemely_);
    person->addWidget(lNev_, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(person);
    left->addWidget(dbgSzemely_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addWidget(btnVissza_, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    resize(1160, 560);

    connect(btnFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { addFrame(); }));
    connect(addPerson, &QAction::triggered, this, platform::guarded([this] { addFrame(); }));
    connect(btnTorles_, &QPushButton::clicked, this, platform::guarded([this] { removeLink(); }));
    connect(modify, &QAction::triggered, this, platform::guarded([this] { startEdit(); }));
    connect(btnRogzit_, &QPushButton::clicked, this, platform::guarded([this] { post(); }));
    connect(btnMegsem_, &QPushButton::clicked, this, platform::guarded([this] { cancelEdit(); }));
    connect(btnVissza_, &QPushButton::clicked, this, &QWidget::close);
    connect(dbgSzemely_, &QTableWidget::cellDoubleClicked, this, platform::guarded([this] { toggleMark(); }));
    // Moving sideways within a row changes the cell but not the person, so just a change of row
    // reloads the details.
    connect(dbgSzemely_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous) {
                if (row != previous)
                    personChanged();
            }));
    // Connected after both addTab calls: the first tab added becomes current and emits
    // currentChanged, which would run fillChooser before Init.
    connect(pages_, &QTabWidget::currentChanged, this, platform::guarded([this] { fillChooser(); }));
    connect(cbKeret_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { listTimeRows(); }));
    // A click sorts ascending unless the same column was last sorted ascending. Three clicks on
    // column 1 thus give ascending, descending, ascending. The last column and order live in
    // properties of the grid, not in members.
    connect(dbgSzemely_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool again = dbgSzemely_->property("sortColumn").toInt() == column &&
                           dbgSzemely_->property("sortOrder").toInt() == Qt::AscendingOrder;
        const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
        dbgSzemely_->sortItems(column, order);
        dbgSzemely_->setProperty("sortColumn", column);
        dbgSzemely_->setProperty("sortOrder", static_cast<int>(order));
        for (int i = 0; i < dbgSzemely_->columnCount(); ++i) {
            QFont font = dbgSzemely_->horizontalHeader()->font();
            // Bold marks the sorted column, with italic added for descending order; going through
            // all the titles also clears the mark of the column sorted before.
            font.setBold(i == column);
            font.setItalic(i == column && order == Qt::DescendingOrder);
            dbgSzemely_->horizontalHeaderItem(i)->setFont(font);
        }
    });
    setEditing(false);
}

void TfIdokeret::Init()
{
    context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(13));
    setEditing(false);
    // An unset property reads as 0, which equals both column 0 and Qt::AscendingOrder, so a first
    // click on column 0 would pass for a repeat and sort descending. -1 matches no column.
    dbgSzemely_->setProperty("sortColumn", -1);
    listPersons(0);
}

int TfIdokeret::currentPerson() const
{
    return schedules::currentKey(dbgSzemely_);
}

// Rebuilds the person grid and then its dependants. Pass the id of the person to stay on, or 0 to
// start from the first row.
void TfIdokeret::listPersons(int selectId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    {
        // Clearing, filling and selecting would each be able to emit currentCellChanged and reload
        // the details for a half-filled grid. The block ends before personChanged is called, once,
        // by hand.
        const QSignalBlocker block(dbgSzemely_);
        dbgSzemely_->setSortingEnabled(false);
        dbgSzemely_->setRowCount(0);
        for (const TimeFrames::Person& p : frames(dm).persons()) {
            // Written year first, the birth dates also sort by time when compared as text; an
            // invalid date leaves the cell empty.
            schedules::addRow(
                dbgSzemely_, p.id,
                {QString(), p.name,
                 p.birth.isValid() ? p.birth.toString(QStringLiteral("yyyy.MM.dd")) : QString()});
            const int row = dbgSzemely_->rowCount() - 1;
            // The number goes in as its own type instead of as text: a numeric value sorts 9
            // before 10, where text would put 10 first. The key under Qt::UserRole isn't touched.
            dbgSzemely_->item(row, 0)->setData(Qt::DisplayRole, p.number);
            if (p.marked())
                for (int c = 0; c < dbgSzemely_->columnCount(); ++c)
                    dbgSzemely_->item(row, c)->setBackground(markedColour);
        }
        schedules::selectKey(dbgSzemely_, selectId);
    }
    personChanged();
}

// Brings all that depends on the current person up to date. With an empty grid the current row is
// -1, the labels go blank and the lists below end up empty.
void TfIdokeret::personChanged()
{
    const int row = dbgSzemely_->currentRow();
    lSzemely_->setText(row >= 0 ? dbgSzemely_->item(row, 0)->text() : QString());
    lNev_->setText(row >= 0 ? dbgSzemely_->item(row, 1)->text() : QString());
    listFrames();
    fillChooser();
}

// Clears the grid before looking at the person, so that no frames of the previous one remain when
// nobody is selected. The row key is the frame's id, which removeLink reads back.
void TfIdokeret::listFrames()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    dbgKeret_->setRowCount(0);
    const int person = currentPerson();
    if (person == 0)
        return;
    for (const TimeFrames::Frame& f : frames(dm).frames(person))
        schedules::addRow(dbgKeret_, f.id,
                          {QString::number(f.code), f.start, f.end, QString::number(f.days),
                           schedules::hoursText(f.hours), QString::number(f.settledDays),
                           schedules::hoursText(f.settledHours), QString::number(f.remainingDays),
                           schedules::hoursText(f.remainingHours)});
    schedules::selectKey(dbgKeret_, 0);
}

// Refills the chooser from the linked frames and ends in listTimeRows, so callers needn't refresh
// the time rows themselves. The first entry is taken again on each run, also when the user merely
// changes pages.
void TfIdokeret::fillChooser()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    {
        // clear and the first addItem both change the current index; unblocked, each change would
        // query the time rows again.
        const QSignalBlocker block(cbKeret_);
        cbKeret_->clear();
        const int person = currentPerson();
        if (person != 0)
            for (const TimeFrames::Frame& f : frames(dm).linkedFrames(person))
                cbKeret_->addItem(TimeFrames::chooserEntry(f.code, f.name));
        // An empty chooser gets -1, which listTimeRows turns into code 0 and post treats as
        // nothing to post.
        cbKeret_->setCurrentIndex(cbKeret_->count() > 0 ? 0 : -1);
    }
    listTimeRows();
}

void TfIdokeret::listTimeRows()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    dbgIdo_->setRowCount(0);
    const int person = currentPerson();
    if (person == 0)
        return;
    // The current filter is the fallback: neither of the other two buttons being checked means
    // open rows.
    const TimeFrames::RowFilter filter = rbLezart_->isChecked()   ? TimeFrames::RowFilter::Closed
                                         : rbMinden_->isChecked() ? TimeFrames::RowFilter::All
                                                                  : TimeFrames::RowFilter::Open;
    // The chooser stores no separate data per entry; the code is read back from the text, so
    // chooserEntry and chooserCode have to agree on its form.
    const qint64 code = cbKeret_->currentIndex() >= 0 ? TimeFrames::chooserCode(cbKeret_->currentText()) : 0;
    for (const TimeFrames::TimeRow& r : frames(dm).timeRows(person, code, filter))
        schedules::addRow(dbgIdo_, r.id,
                          {QString::number(r.year), QString::number(r.month), schedules::hoursText(r.hours)});
    schedules::selectKey(dbgIdo_, 0);
}

// Opens the dialog for a new frame of the current person and refreshes both frame lists
// afterwards, whether or not anything was saved.
void TfIdokeret::addFrame()
{
    if (editing_)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int person = currentPerson();
    if (person == 0)
        return;
    // Declared here so that a dialog it comes to own lives until after showModal.
    std::unique_ptr<TfIdokeret_uj> own;
    TfIdokeret_uj* dialog = context_.findOrMake(own);
    (void)dm;
    // Init tells the dialog whose frames to show; setPerson just fills its heading, with number
    // and name taken from the labels that personChanged keeps current.
    dialog->Init(person);
    dialog->setPerson(lSzemely_->text().toInt(), lNev_->text());
    dialog->showModal();
    listFrames();
    fillChooser();
}

// Works on the current row of the frame grid, not on the chooser. Without a person or a frame, or
// if the user declines, nothing changes.
void TfIdokeret::removeLink()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int person = currentPerson();
    const int frame = schedules::currentKey(dbgKeret_);
    if (person == 0 || frame == 0)
        return;
    const TimeFrames timeFrames = frames(dm);
    // Tested before the question, so the user isn't asked to confirm a removal that is then
    // refused.
    if (timeFrames.linkUsed(person, frame)) {
        context_.dialogs().information(
            QStringLiteral("Ehhez a személyhez ezt az időkeretet már elhasználta. Nem törölhető !"));
        return;
    }
    if (!context_.dialogs().confirm(QStringLiteral("Valóban töröljem ?")))
        return;
    timeFrames.removeLink(person, frame);
    listFrames();
    fillChooser();
}

void TfIdokeret::toggleMark()
{
    // The two labels stay enabled during an edit, so a press on them can still get here; going on
    // would rebuild the person grid and reload the time rows being edited.
    if (editing_)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int person = currentPerson();
    if (person == 0)
        return;
    frames(dm).toggleMark(person);
    // The whole grid is rebuilt to repaint the row, and passing the id keeps the same person
    // current.
    listPersons(person);
}

// QLabel has no clicked signal, so the filter installed in the constructor catches the mouse press
// on both labels. A double click toggles just once, since its second press arrives as
// MouseButtonDblClick.
bool TfIdokeret::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lSzemely_ || watched == lNev_) && event->type() == QEvent::MouseButtonPress) {
        // This isn't a slot wrapped by platform::guarded, and an exception must not travel through
        // Qt's event delivery, so the guard is applied here.
        platform::runGuarded([this] { toggleMark(); });
        return true;
    }
    return TaskWindow::eventFilter(watched, event);
}

// Needs a current time row; an empty list leaves the window out of edit mode.
void TfIdokeret::startEdit()
{
    if (dbgIdo_->currentRow() < 0)
        return;
    setEditing(true);
}

// Posts the chosen frame for the current person, then rereads the rows and leaves edit mode. If
// posting throws, the last two steps are skipped, so the edit stays open and can be repeated or
// cancelled.
void TfIdokeret::post()
{
    if (!editing_)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int person = currentPerson();
    if (person != 0 && cbKeret_->currentIndex() >= 0) {
        TimeFrames::Posting posting;
        posting.user = UserIdText();
        posting.now = platform::Clock::now();
        posting.today = platform::Clock::today();
        posting.payrollMonth = dm.GetSetting(QStringLiteral("PWNAPHO")).toInt();
        // The posting works on person and frame code; which time row is current makes no
        // difference.
        frames(dm).post(person, TimeFrames::chooserCode(cbKeret_->currentText()), posting);
    }
    listTimeRows();
    setEditing(false);
}

void TfIdokeret::cancelEdit()
{
    listTimeRows();
    setEditing(false);
}

// The one place that changes editing_, so the flag and the widgets can't drift apart. Person grid,
// chooser and tabs are locked because post reads person and frame from them at the moment it runs.
void TfIdokeret::setEditing(bool editing)
{
    editing_ = editing;
    for (QWidget* w : {static_cast<QWidget*>(dbgSzemely_), static_cast<QWidget*>(btnFelvitel_),
                       static_cast<QWidget*>(btnTorles_), static_cast<QWidget*>(btnVissza_),
                       static_cast<QWidget*>(cbKeret_)})
        w->setEnabled(!editing);
    // Just the tab bar is disabled: disabling pages_ itself would take the buttons for posting and
    // cancelling with it.
    pages_->tabBar()->setEnabled(!editing);
    btnRogzit_->setEnabled(editing);
    btnMegsem_->setEnabled(editing);
}

// Asks only during an edit. A refusal keeps the window and the edit as they are.
bool TfIdokeret::canClose()
{
    if (!editing_)
        return true;
    if (!context_.dialogs().confirm(TaskWindow::closeQuestion))
        return false;
    // Unlocks the widgets, so the window isn't still in edit mode if it is shown again.
    setEditing(false);
    return true;
}
