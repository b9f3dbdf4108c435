/*
 * Shows the journal of closed payouts in a list with the details of the current row below it, and
 * lets the user delete or release a payout or step the period back a month. Init reads the period
 * and fills the list; after that, each change of the current row refreshes the details and the
 * step-back button. The list's rows and rows_ share their indexes, so they are refilled together
 * in reopen(). Corrections ask for a reason, call the administration object, reload the list and
 * then hand the affected persons to the batch runner for re-accumulation.
 */
#include "closing/admin/TfZarmegtek.h"

#include "closing/run/TfKifzar_tarolt.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A zárások adminisztrációjához nincs adatkapcsolat.");

// Builds a display-only field: it is disabled, so the user cannot type into it, and its text is
// set from the current payout. A width of 0 leaves the size to the layout.
QLineEdit* shownField(const QString& name, QWidget* parent, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEnabled(false);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// The wide minimum keeps the grid from shifting as names of different length, or none, are shown.
QLabel* nameLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(460);
    return label;
}

QString numberText(int value)
{
    return QString::number(value);
}

} // namespace

// Builds the widgets and connections without touching the database; the first query comes with
// Init, so the window can be created before its data is needed.
TfZarmegtek::TfZarmegtek(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      DBGrid1_(platform::MakeListTable(
          QStringLiteral("DBGrid1"),
          {QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("Sorszám"), QStringLiteral("Hónév")},
          this)),
      PageControl1_(new QTabWidget(this)), bVissza_(new QPushButton(QStringLiteral("&Vissza"), this)),
      bVisszalep_(new QPushButton(this))
{
    setObjectName(QStringLiteral("TfZarmegtek"));
    setWindowTitle(FunctionTitle(17));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));

    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsMegtekintes"));
    eSzemTol_ = shownField(QStringLiteral("eSzemTol"), page, 80);
    eSzemIg_ = shownField(QStringLiteral("eSzemIg"), page, 80);
    lSzemTol_ = nameLabel(QStringLiteral("lSzemTol"), page);
    lSzemIg_ = nameLabel(QStringLiteral("lSzemIg"), page);
    eSzervTol_ = shownField(QStringLiteral("eSzervTol"), page, 80);
    eSzervIg_ = shownField(QStringLiteral("eSzervIg"), page, 80);
    lSzervTol_ = nameLabel(QStringLiteral("lSzervTol"), page);
    lSzervIg_ = nameLabel(QStringLiteral("lSzervIg"), page);
    eKifhTol_ = shownField(QStringLiteral("eKifhTol"), page, 80);
    eKifhIg_ = shownField(QStringLiteral("eKifhIg"), page, 80);
    lKifhTol_ = nameLabel(QStringLiteral("lKifhTol"), page);
    lKifhIg_ = nameLabel(QStringLiteral("lKifhIg"), page);
    eEv_ = shownField(QStringLiteral("eEv"), page, 80);
    eHo_ = shownField(QStringLiteral("eHo"), page, 50);
    eHonev_ = shownField(QStringLiteral("eHonev"), page, 0);
    eFokifsz_ = shownField(QStringLiteral("eFokifsz"), page, 80);
    eMegjegyzes_ = shownField(QStringLiteral("eMegjegyzes"), page, 0);
    eMegjegyzes_->setMinimumWidth(560);

    // Each range: its caption, then "from" and "to" on two lines, each with the name it stands for.
    auto* fields = new QGridLayout;
    // The running line number places the rows: the three ranges take two lines each and fill 0 to
    // 5, the period goes to 6, the payout number to 7, and the remark's caption and field to 8 and
    // 9.
    int line = 0;
    const auto addRange = [&](const QString& caption, QLineEdit* from, QLabel* fromName, QLineEdit* to,
                              QLabel* toName) {
        fields->addWidget(new QLabel(caption, page), line, 0);
        fields->addWidget(from, line, 1);
        fields->addWidget(fromName, line, 2, 1, 3);
        ++line;
        fields->addWidget(to, line, 1);
        fields->addWidget(toName, line, 2, 1, 3);
        ++line;
    };
    addRange(QStringLiteral("Személy :"), eSzemTol_, lSzemTol_, eSzemIg_, lSzemIg_);
    addRange(QStringLiteral("Szervezeti egység :"), eSzervTol_, lSzervTol_, eSzervIg_, lSzervIg_);
    addRange(QStringLiteral("Kifizető hely :"), eKifhTol_, lKifhTol_, eKifhIg_, lKifhIg_);
    fields->addWidget(new QLabel(QStringLiteral("Időszak :"), page), line, 0);
    fields->addWidget(eEv_, line, 1);
    fields->addWidget(eHo_, line, 2);
    fields->addWidget(eHonev_, line, 3, 1, 2);
    ++line;
    fields->addWidget(new QLabel(QStringLiteral("Kifizetés :"), page), line, 0);
    fields->addWidget(eFokifsz_, line, 1);
    ++line;
    fields->addWidget(new QLabel(QStringLiteral("A kifizetés megjegyzése :"), page), line, 0, 1, 5);
    ++line;
    fields->addWidget(eMegjegyzes_, line, 0, 1, 5);
    // Column 4 takes the spare width; the name labels and the month name span into it, while the
    // number fields keep their fixed size.
    fields->setColumnStretch(4, 1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(fields);
    pageLayout->addStretch();
    PageControl1_->addTab(page, QStringLiteral("Megtekintés"));

    // The list's context menu: an inactive first entry, then the two corrections.
    auto* first = new QAction(QStringLiteral("......................."), this);
    first->setObjectName(QStringLiteral("N1"));
    first->setEnabled(false);
    // Despite the similar object names, Felszabadts1 is the deletion and Felszabadts2 the release;
    // the click handlers follow the same numbering.
    auto* deletion = new QAction(QStringLiteral("Törlés"), this);
    deletion->setObjectName(QStringLiteral("Felszabadts1"));
    auto* release = new QAction(QStringLiteral("Felszabadítás"), this);
    release->setObjectName(QStringLiteral("Felszabadts2"));
    DBGrid1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1_->addActions({first, deletion, release});
    connect(deletion, &QAction::triggered, this, platform::guarded([this] { Felszabadts1Click(); }));
    connect(release, &QAction::triggered, this, platform::guarded([this] { Felszabadts2Click(); }));
    // Moving through the list by mouse, keyboard or selectRow() arrives here, so the details need
    // no separate refresh call in those cases.
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { dsPszakDataChange(); }));

    bVissza_->setObjectName(QStringLiteral("bVissza"));
    bVisszalep_->setObjectName(QStringLiteral("bVisszalep"));
    // Stays hidden until RefreshStepBack() finds that a step back is possible.
    bVisszalep_->hide();
    connect(bVissza_, &QPushButton::clicked, this, [this] { close(); });
    connect(bVisszalep_, &QPushButton::clicked, this, platform::guarded([this] { bVisszalepClick(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bVisszalep_);
    buttons->addStretch();
    buttons->addWidget(bVissza_);

    DBGrid1_->setMinimumHeight(180);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(PageControl1_);
    layout->addLayout(buttons);
}

TfZarmegtek::~TfZarmegtek() = default;

// Created on first use and then kept. The object holds a reference to the data module's adoPeldany
// connection, which therefore has to outlive it.
closing::ClosingsAdministration& TfZarmegtek::admin()
{
    if (!admin_)
        admin_ = std::make_unique<closing::ClosingsAdministration>(
            context_.requireDataModule(noConnection).adoPeldany);
    return *admin_;
}

// The mode letter selects the window title: 'M' takes caption 17 and 'V' caption 81, and another
// letter keeps the title set by the constructor. The list and the corrections are the same in both
// modes.
void TfZarmegtek::Init(QChar mode)
{
    mode_ = mode;
    beginSetUp();
    if (mode == u'M')
        setWindowTitle(FunctionCaption(17));
    else if (mode == u'V')
        setWindowTitle(FunctionCaption(81));
    // The period has to be read before reopen(), because the refresh of the step-back button at
    // its end depends on it.
    period_ = admin().currentPeriod();
    reopen();
}

// Reloads the journal and rebuilds the list; it is used at the start and after each correction or
// step back, whether it succeeded or was refused.
void TfZarmegtek::reopen()
{
    rows_ = admin().journal();
    {
        // Resizing the table and setting the current cell would otherwise fire currentCellChanged
        // while the rows are half filled. The inner scope ends the blocking, and the single call
        // after it then updates the details once.
        const QSignalBlocker quiet(DBGrid1_);
        DBGrid1_->setRowCount(0);
        // Going through 0 rows first discards the old items and the old current cell.
        DBGrid1_->setRowCount(static_cast<int>(rows_.size()));
        for (int row = 0; row < rows_.size(); ++row) {
            const closing::PayoutRow& r = rows_.at(row);
            const QStringList cells{numberText(r.ev), numberText(r.ho), numberText(r.fokifsz), r.honev};
            for (int column = 0; column < cells.size(); ++column) {
                auto* item = new QTableWidgetItem(cells.at(column));
                // The first three columns are numbers and are aligned right; the month name keeps
                // the default alignment.
                if (column < 3)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid1_->setItem(row, column, item);
            }
        }
        // The journal is sorted ascending, so the last row is the latest payout, the likeliest one
        // to belong to the current period.
        if (!rows_.isEmpty())
            DBGrid1_->setCurrentCell(static_cast<int>(rows_.size()) - 1, 0);
    }
    dsPszakDataChange();
}

void TfZarmegtek::selectRow(int row)
{
    // Signals are not blocked here, so a change of row also refreshes the details.
    DBGrid1_->setCurrentCell(row, 0);
}

// Copies the current payout into the fields and looks up the names for both ends of the three
// ranges, which costs six queries per change of row. An unknown number leaves its name label
// empty.
void TfZarmegtek::dsPszakDataChange()
{
    const int row = DBGrid1_->currentRow();
    // currentRow() is -1 when there is no current cell, as with an empty journal; the fields are
    // then cleared so that no earlier payout stays visible.
    if (row >= 0 && row < rows_.size()) {
        const closing::PayoutRow& r = rows_.at(row);
        closing::ClosingsAdministration& a = admin();
        eSzemTol_->setText(numberText(r.personFrom));
        eSzemIg_->setText(numberText(r.personTo));
        lSzemTol_->setText(a.personName(r.personFrom));
        lSzemIg_->setText(a.personName(r.personTo));
        eSzervTol_->setText(numberText(r.unitFrom));
        eSzervIg_->setText(numberText(r.unitTo));
        lSzervTol_->setText(a.codeName(QStringLiteral("S"), r.unitFrom));
        lSzervIg_->setText(a.codeName(QStringLiteral("S"), r.unitTo));
        eKifhTol_->setText(numberText(r.pointFrom));
        eKifhIg_->setText(numberText(r.pointTo));
        lKifhTol_->setText(a.codeName(QStringLiteral("K"), r.pointFrom));
        lKifhIg_->setText(a.codeName(QStringLiteral("K"), r.pointTo));
        eEv_->setText(numberText(r.ev));
        eHo_->setText(numberText(r.ho));
        eHonev_->setText(r.honev);
        eFokifsz_->setText(numberText(r.fokifsz));
        eMegjegyzes_->setText(r.megjegyzes);
    } else {
        for (QLineEdit* edit : {eSzemTol_, eSzemIg_, eSzervTol_, eSzervIg_, eKifhTol_, eKifhIg_, eEv_, eHo_,
                                eHonev_, eFokifsz_, eMegjegyzes_})
            edit->clear();
        for (QLabel* label : {lSzemTol_, lSzemIg_, lSzervTol_, lSzervIg_, lKifhTol_, lKifhIg_})
            label->clear();
    }
    // Runs even without a payout, because the step back depends on the period and not on the
    // selected row.
    RefreshStepBack();
}

void TfZarmegtek::RefreshStepBack()
{
    // Hidden first, so the button is shown again just when the present state of the database
    // allows the step; an empty caption means that it does not.
    bVisszalep_->hide();
    const QString caption = admin().stepBackCaption(period_);
    if (caption.isEmpty())
        return;
    bVisszalep_->setText(caption);
    bVisszalep_->show();
}

void TfZarmegtek::Felszabadts1Click()
{
    correct(true);
}

void TfZarmegtek::Felszabadts2Click()
{
    correct(false);
}

// Shared path of both menu entries. It leaves without a message if no payout is current, if the
// payout is not correctable or if the reason dialog is cancelled.
void TfZarmegtek::correct(bool deletion)
{
    const int row = DBGrid1_->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    // Taken as a copy, because rows_ is replaced by reopen() and the payout must keep its values
    // while the dialog is open.
    const closing::PayoutRow payout = rows_.at(row);
    // This early check spares the user the reason dialog. The administration object repeats it
    // against the stored period inside its transaction, and that one decides.
    if (!closing::ClosingsAdministration::isCorrectable(payout, period_))
        return;
    platform::Dialogs& dialogs = context_.dialogs();
    const platform::InputResult reason = dialogs.input({reasonCaption, reasonLabel, QString(), 100});
    if (!reason.accepted())
        return;
    closing::PayoutCorrection done;
    try {
        done =
            deletion ? admin().deletePayout(payout, reason.text) : admin().releasePayout(payout, reason.text);
    } catch (const platform::DbError& error) {
        // A refused or failed correction changed nothing, but the list may be out of date, so it
        // is reloaded and the re-accumulation is skipped.
        dialogs.error(error.message());
        reopen();
        return;
    }
    dialogs.information(deletion ? deleted : released);
    reopen();
    // Comes last, after the correction is committed and the list shows the new state, because the
    // runner opens as a modal window.
    reaccumulate(done.persons);
}

// Opens the batch runner in mode "L" for just the persons whose rows the correction touched, with
// the year of the current period, so that their cumulative totals are rebuilt. A correction that
// touched nobody opens nothing.
void TfZarmegtek::reaccumulate(const QList<int>& persons)
{
    if (persons.isEmpty())
        return;
    auto* runner = context_.find<TfKifzar_tarolt>(QStringLiteral("TfKifzar_tarolt"));
    if (!runner)
        return;
    runner->Init(QStringLiteral("L"), closing::ClosingsAdministration::personsSelection(persons));
    runner->SelectedYear = period_.year;
    runner->showModal();
}

// Asks twice: once before the reason and once more after the number of open items to be deleted is
// shown. Cancelling at either question or at the reason leaves the data untouched.
void TfZarmegtek::bVisszalepClick()
{
    platform::Dialogs& dialogs = context_.dialogs();
    if (!dialogs.confirm(startQuestion))
        return;
    const platform::InputResult reason = dialogs.input({reasonCaption, reasonLabel, QString(), 100});
    if (!reason.accepted())
        return;
    // The number covers the open pay items; the open time rows of the month are deleted with them
    // but are not counted here.
    dialogs.information(QStringLiteral("A program ") + QString::number(admin().openItemCount(period_)) +
                        QStringLiteral(" darab - még nem lezárt - jogcímet töröl."));
    if (!dialogs.confirm(continueQuestion))
        return;
    try {
        period_ = admin().stepBack(reason.text);
    } catch (const platform::DbError& error) {
        dialogs.error(error.message());
        // A refusal can mean that the stored data has moved on since the window was opened, so the
        // period is read again before the list and the button are refreshed.
        period_ = admin().currentPeriod();
        reopen();
        return;
    }
    // The month is printed without a leading zero: year 2024 and month 4 appear as 2024.4.
    dialogs.information(QStringLiteral("Az új rendszerdátum : ") + QString::number(period_.year) +
                        QLatin1Char('.') + QString::number(period_.month));
    // The period is already the new one here, so the reload also works out whether a further step
    // back can be offered.
    reopen();
}
