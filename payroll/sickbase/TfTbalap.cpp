/*
 * Runs the window that keeps a person's earlier employments and the time rows belonging to each of
 * them. A change of person passes through personChanged and reloadEmployers to employerChanged,
 * which loads the time rows and then sets buttons and fields for the page in view. The lists
 * employers_ and times_ mirror their grids row by row, so a grid row number doubles as a list
 * index. Starting an edit sets mode_ and editing_, accepting it passes the input to store_, and
 * closing it resets both flags before the controls are set again. Init must run before a person is
 * handled, because it creates store_.
 */
#include "payroll/sickbase/TfTbalap.h"

#include "core/persons/PersonPanel.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using sickbase::EarlierEmployer;
using sickbase::EarlierEmployers;
using sickbase::EarlierTime;

namespace {

// Shown when a changed employer row has an empty date; a text that is no date gets its own message
// from acceptDate.
const QString badDate = QStringLiteral("Hibás dátum!");

// The caption passed here is not drawn beside the field. acceptDate reads it back to name the
// field in the message about a wrong date, which is why the labels are created separately.
platform::DateField* dateField(const QString& name, const QString& caption)
{
    auto* e = new platform::DateField(name, caption);
    e->setMaximumWidth(100);
    return e;
}

// The text the earlier-time procedure takes: the date in the program's form, or empty.
QString procedureDate(const platform::DateField* field)
{
    return platform::DateEntry::shown(field->date());
}

// The grid starts without a parent and gets one when the caller adds it to the layout of a page.
QTableWidget* rowGrid(const QString& name, const QStringList& titles)
{
    QTableWidget* grid = platform::MakeListTable(name, titles, nullptr);
    grid->setWordWrap(false);
    return grid;
}

} // namespace

// Builds the widgets only. store_ stays null until Init, so nothing here may lead to a read of
// employers or time rows.
TfTbalap::TfTbalap(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTbalap"));
    setWindowTitle(QStringLiteral("Előzmények"));
    buildLayout();
}

TfTbalap::~TfTbalap() = default;

// Puts the person list on the left and the two pages on the right. The signals of the person panel
// are connected here, before Init loads the persons.
void TfTbalap::buildLayout()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    persons_ = new PersonPanel(context_, QStringLiteral("DBGrid1"),
                               {{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                                {QStringLiteral("nev"), QStringLiteral("Név")}},
                               {QStringLiteral("belep")});
    dbgSzemely_ = persons_->grid();
    dbgSzemely_->setColumnWidth(0, 60);
    dbgSzemely_->horizontalHeader()->setStretchLastSection(true);
    dbgSzemely_->setMinimumWidth(280);
    connect(persons_, &PersonPanel::personChanged, this, [this] { personChanged(); });
    connect(persons_, &PersonPanel::orderChanged, this,
            [this] { lRendezes_->setText(persons_->list().sortLabel()); });
    left->addWidget(persons_, 1);
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    // Names the order by personnel number until the panel reports another one through
    // orderChanged.
    lRendezes_ = new QLabel(PersonList::personnelNumberLabel);
    lRendezes_->setObjectName(QStringLiteral("lRendezes"));
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(bSzures_);
    leftButtons->addWidget(lRendezes_);
    leftButtons->addStretch();
    left->addLayout(leftButtons);
    connect(bSzures_, &QPushButton::clicked, this, platform::guarded([this] { filter(); }));

    auto* right = new QVBoxLayout;
    root->addLayout(right, 1);
    auto* head = new QHBoxLayout;
    lSzemely_ = new QLabel;
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_ = new QLabel;
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    lSzemely_->setFont(bold);
    lNev_->setFont(bold);
    lCsillag_ = new QLabel(QStringLiteral("*"));
    lCsillag_->setObjectName(QStringLiteral("csillag"));
    lCsillag_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lCsillag_->hide();
    bVissza_ = platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("BitBtn1"));
    connect(bVissza_, &QPushButton::clicked, this, platform::guarded([this] { back(); }));
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    head->addWidget(lCsillag_);
    head->addWidget(bVissza_);
    right->addLayout(head);

    PageControl1_ = new QTabWidget;
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildEmployerPage(), QStringLiteral("Előző munkahely"));
    PageControl1_->addTab(buildTimePage(), QStringLiteral("Időadatok"));
    // Connected only after both pages have been added. Adding the first tab already changes the
    // current page, and the handler would then use grids and buttons of the second page that do
    // not exist yet.
    connect(PageControl1_, &QTabWidget::currentChanged, this, platform::guarded([this](int page) {
                if (page == 0)
                    ApplyEmployerEditState();
                else
                    ApplyTimeEditState();
                // Both pages show the same employer.
                const int row = currentEmployerRow();
                QTableWidget* grid = page == 0 ? dbgEmh_ : dbgEmh2_;
                if (row >= 0 && grid->currentRow() != row)
                    grid->setCurrentCell(row, 0);
            }));
    right->addWidget(PageControl1_, 1);
    setMinimumSize(940, 560);
}

// Creates the page that lists the employers and edits one of them. The two dates at the top belong
// to the person and are filled by personChanged; the input fields below belong to the selected
// employer.
QWidget* TfTbalap::buildEmployerPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* person = new QHBoxLayout;
    lBelep_ = new QLabel;
    lBelep_->setObjectName(QStringLiteral("lBelep"));
    lKilepCaption_ = new QLabel(QStringLiteral("Kilépés dátuma : "));
    lKilepCaption_->setObjectName(QStringLiteral("lKilepCaption"));
    lKilep_ = new QLabel;
    lKilep_->setObjectName(QStringLiteral("lKilep"));
    person->addWidget(new QLabel(QStringLiteral("Belépés dátuma : ")));
    person->addWidget(lBelep_);
    person->addSpacing(20);
    person->addWidget(lKilepCaption_);
    person->addWidget(lKilep_);
    person->addStretch();
    layout->addLayout(person);

    dbgEmh_ = rowGrid(QStringLiteral("dbgEmh"),
                      {QStringLiteral("Belépés"), QStringLiteral("Kilépés"), QStringLiteral("Cégnév")});
    connect(dbgEmh_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row) { employerChanged(row); }));
    layout->addWidget(dbgEmh_, 1);

    eBelep_ = dateField(QStringLiteral("eBelep"), QStringLiteral("Belépés dátuma"));
    eKilep_ = dateField(QStringLiteral("eKilep"), QStringLiteral("Kilépés dátuma"));
    eCegnev_ = new QLineEdit;
    eCegnev_->setObjectName(QStringLiteral("eCegnev"));
    // The input length follows the database column, so a longer name cannot be typed than the
    // column holds. When the schema gives no positive width, 80 characters apply.
    const int width = database::columnWidth(QStringLiteral("zrk_tp_emh"), QStringLiteral("cegnev"));
    eCegnev_->setMaxLength(width > 0 ? width : 80);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Belépés dátuma : ")), 0, 0);
    fields->addWidget(eBelep_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Kilépés dátuma:")), 0, 2);
    fields->addWidget(eKilep_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Megnevezése :")), 1, 0);
    fields->addWidget(eCegnev_, 1, 1, 1, 4);
    fields->setColumnStretch(4, 1);
    layout->addLayout(fields);

    bFelvitelmunk_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitelmunk"));
    bModositmunk_ = platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("bModositmunk"));
    bTorlesmunk_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorlesmunk"));
    btnok1_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnok1"));
    btnnem1_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnnem1"));
    // The two button rows share one place at the bottom. ApplyEmployerEditState shows the first
    // outside an edit and the second during one, never both.
    munkGombok_ = platform::ButtonRow({bFelvitelmunk_, bModositmunk_, bTorlesmunk_});
    munkOk_ = platform::ButtonRow({btnok1_, btnnem1_});
    munkOk_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(munkGombok_);
    bottom->addWidget(munkOk_);
    layout->addLayout(bottom);
    connect(bFelvitelmunk_, &QPushButton::clicked, this,
            platform::guarded([this] { startEmployerEdit(New); }));
    connect(bModositmunk_, &QPushButton::clicked, this,
            platform::guarded([this] { startEmployerEdit(Change); }));
    connect(bTorlesmunk_, &QPushButton::clicked, this,
            platform::guarded([this] { startEmployerEdit(Delete); }));
    connect(btnok1_, &QPushButton::clicked, this, platform::guarded([this] { acceptEmployerEdit(); }));
    connect(btnnem1_, &QPushButton::clicked, this, platform::guarded([this] { cancelEmployerEdit(); }));
    return page;
}

// Creates the page with a second list of the same employers and the time rows of the selected one.
// Both employer grids report to employerChanged, so a choice in either has the same effect.
QWidget* TfTbalap::buildTimePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    dbgEmh2_ = rowGrid(QStringLiteral("dbgEmh2"),
                       {QStringLiteral("Belépés"), QStringLiteral("Kilépés"), QStringLiteral("Megnevezés")});
    dbgEmh2_->setMaximumHeight(130);
    connect(dbgEmh2_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row) { employerChanged(row); }));
    layout->addWidget(dbgEmh2_);
    dbgTido_ = rowGrid(QStringLiteral("dbgTido"),
                       {QStringLiteral("Időtényező"), QStringLiteral("Év"), QStringLiteral("Hó"),
                        QStringLiteral("Kezdet"), QStringLiteral("Vég"), QStringLiteral("Nap")});
    dbgTido_->setColumnWidth(0, 230);
    // Columns 1 to 4, the year, month, first day and last day, hold short numbers; the last column
    // keeps its default width.
    for (int c = 1; c < 5; ++c)
        dbgTido_->setColumnWidth(c, 60);
    connect(dbgTido_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { timeRowChanged(); }));
    layout->addWidget(dbgTido_, 1);

    // One container holds the time factor and both dates, so a single setEnabled call locks or
    // opens them together. It starts locked because no edit is open.
    idoMezok_ = new QWidget;
    auto* fields = new QGridLayout(idoMezok_);
    fields->setContentsMargins(0, 0, 0, 0);
    cbIdotenyezo_ = new QComboBox;
    cbIdotenyezo_->setObjectName(QStringLiteral("cbIdotenyezo"));
    cbIdotenyezo_->setMinimumWidth(230);
    eKezdete_ = dateField(QStringLiteral("eKezdete"), QStringLiteral("Kezdete"));
    eVege_ = dateField(QStringLiteral("eVege"), QStringLiteral("Vége"));
    fields->addWidget(new QLabel(QStringLiteral("Időtényező")), 0, 0);
    fields->addWidget(cbIdotenyezo_, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Kezdete")), 1, 0);
    fields->addWidget(eKezdete_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Vége")), 1, 2);
    fields->addWidget(eVege_, 1, 3);
    fields->setColumnStretch(4, 1);
    idoMezok_->setEnabled(false);
    layout->addWidget(idoMezok_);

    bFelvitelIdo_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitelIdo"));
    bTorlesIdo_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorlesIdo"));
    btnOkIdo_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnOkIdo"));
    btnNemIdo_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnNemIdo"));
    idoGombok_ = platform::ButtonRow({bFelvitelIdo_, bTorlesIdo_});
    idoOk_ = platform::ButtonRow({btnOkIdo_, btnNemIdo_});
    idoOk_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(idoGombok_);
    bottom->addWidget(idoOk_);
    layout->addLayout(bottom);
    connect(bFelvitelIdo_, &QPushButton::clicked, this, platform::guarded([this] { startTimeEdit(New); }));
    connect(bTorlesIdo_, &QPushButton::clicked, this, platform::guarded([this] { startTimeEdit(Delete); }));
    connect(btnOkIdo_, &QPushButton::clicked, this, platform::guarded([this] { acceptTimeEdit(); }));
    connect(btnNemIdo_, &QPushButton::clicked, this, platform::guarded([this] { cancelTimeEdit(); }));
    return page;
}

// Prepares the window for use and can run again on the same object. The order matters: the store,
// the current year and the time factors must be in place before the persons are loaded, because
// showing a person uses all three.
void TfTbalap::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az előzmények ablakhoz nincs adatkapcsolat."));
    store_ = std::make_unique<EarlierEmployers>(dm.adoPeldany);
    beginSetUp();
    setWindowTitle(FunctionCaption(11));
    // A setting that is missing or is no whole number counts as 0 instead of stopping the window
    // from opening.
    const auto settingInt = [&dm](const QString& key) {
        bool ok = false;
        const int value = dm.GetSetting(key).trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    month_ = settingInt(QStringLiteral("PWNAPHO"));
    year_ = settingInt(QStringLiteral("PWNAPEV"));
    editing_ = false;
    mode_ = None;
    cbIdotenyezo_->clear();
    // The items are added in the order of kinds(), because timeRowChanged uses the result of
    // kindIndex directly as an index into this box. The code is stored as item data, where
    // acceptTimeEdit picks it up.
    for (const sickbase::TimeKind& kind : EarlierEmployers::kinds())
        cbIdotenyezo_->addItem(kind.name, kind.code);
    cbIdotenyezo_->setCurrentIndex(-1);
    persons_->reload();
    // A window closed through its close box while an edit was open opens without it.
    PageControl1_->setTabEnabled(0, true);
    // Both tabs have to be enabled here, since each Apply method switches only the tab of the
    // other page. The call below would not bring back its own tab if an abandoned edit had
    // disabled it.
    PageControl1_->setTabEnabled(1, true);
    if (PageControl1_->currentIndex() == 0)
        ApplyEmployerEditState();
    else
        ApplyTimeEditState();
}

int TfTbalap::currentPersonId() const
{
    return persons_->currentPersonId();
}

// Fills the heading and the person's own dates, then reloads the employers from the first row.
// Without a selected person, whose id would be above 0, number and name are blank.
void TfTbalap::personChanged()
{
    const int id = currentPersonId();
    lSzemely_->setText(id > 0 ? persons_->value(QStringLiteral("szemely")).toString() : QString());
    lNev_->setText(id > 0 ? persons_->value(QStringLiteral("nev")).toString().trimmed() : QString());
    lBelep_->setText(DateText(persons_->value(QStringLiteral("belep")).toDate()));
    // With 2024 as the current year, a leaving date of 30 June 2024 is shown and one in 2099 is
    // hidden together with its caption. A missing date keeps the caption visible.
    const QDate left = persons_->value(QStringLiteral("kilep")).toDate();
    lKilep_->setText(DateText(left));
    // A leaving date in a later year than the current one is the "not left" mark: not shown.
    const bool showLeft = !left.isValid() || left.year() <= year_;
    lKilep_->setVisible(showLeft);
    lKilepCaption_->setVisible(showLeft);
    reloadEmployers(0);
}

// Reads the employers of the current person and fills both grids from the same list. keepRow is
// the row to select afterwards and is brought into range: with three employers, 5 selects row 2.
// Without a person the list is empty and the store is not asked.
void TfTbalap::reloadEmployers(int keepRow)
{
    const int person = currentPersonId();
    employers_ = person > 0 ? store_->employers(person) : QList<EarlierEmployer>();
    for (QTableWidget* grid : {dbgEmh_, dbgEmh2_}) {
        // Filling a grid and setting its current cell would otherwise call employerChanged for
        // each grid, the first time while the other still shows the previous list.
        const QSignalBlocker block(grid);
        grid->setRowCount(static_cast<int>(employers_.size()));
        for (int r = 0; r < employers_.size(); ++r) {
            const EarlierEmployer& e = employers_.at(r);
            platform::SetRowTexts(grid, r, {DateText(e.joined), DateText(e.left), e.name});
        }
        if (!employers_.isEmpty())
            grid->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(employers_.size()) - 1), 0);
    }
    // The signals were blocked above, so the fields, time rows and buttons are updated by this one
    // direct call. For an empty list it passes -1, which leads to cleared employer fields and no
    // time rows.
    employerChanged(employers_.isEmpty() ? -1
                                         : std::clamp(keepRow, 0, static_cast<int>(employers_.size()) - 1));
}

// Takes the row from the first page's grid even when the second page is in view; employerChanged
// keeps the two grids on the same row. The test against the list size yields -1 for a row without
// an entry in employers_.
int TfTbalap::currentEmployerRow() const
{
    const int row = dbgEmh_->currentRow();
    return row >= 0 && row < employers_.size() ? row : -1;
}

// The pointer leads into employers_ and is valid only until reloadEmployers replaces that list.
// Callers must finish with it, or copy the entry, before they reload.
const EarlierEmployer* TfTbalap::currentEmployer() const
{
    const int row = currentEmployerRow();
    return row >= 0 ? &employers_.at(row) : nullptr;
}

// Brings both grids to the given row first, because the steps after that find the employer through
// the first page's grid and not through the parameter. A row of -1 moves no selection.
void TfTbalap::employerChanged(int row)
{
    // The two pages' lists follow each other.
    for (QTableWidget* grid : {dbgEmh_, dbgEmh2_}) {
        if (row >= 0 && grid->currentRow() != row) {
            // Without the block, moving the other grid would enter this method a second time and
            // read the time rows twice.
            const QSignalBlocker block(grid);
            grid->setCurrentCell(row, 0);
        }
    }
    LoadEmployerFields();
    reloadTimes(0);
    if (PageControl1_->currentIndex() == 0)
        ApplyEmployerEditState();
    else
        ApplyTimeEditState();
}

// Shows the stored values of the selected employer, or blanks without one. Calling it after an
// edit therefore also discards whatever was typed but not saved.
void TfTbalap::LoadEmployerFields()
{
    const EarlierEmployer* e = currentEmployer();
    eBelep_->setText(e ? DateText(e->joined) : QString());
    eKilep_->setText(e ? DateText(e->left) : QString());
    eCegnev_->setText(e ? e->name : QString());
}

// Reads the time rows of the selected employer and selects keepRow, limited to the rows there are.
// Without an employer the list is empty.
void TfTbalap::reloadTimes(int keepRow)
{
    const EarlierEmployer* e = currentEmployer();
    times_ = e ? store_->timeRows(e->personId, e->id) : QList<EarlierTime>();
    {
        const QSignalBlocker block(dbgTido_);
        dbgTido_->setRowCount(static_cast<int>(times_.size()));
        for (int r = 0; r < times_.size(); ++r) {
            const EarlierTime& t = times_.at(r);
            platform::SetRowTexts(dbgTido_, r,
                                  {t.codeName, QString::number(t.year), QString::number(t.month),
                                   QString::number(t.firstDay), QString::number(t.lastDay), t.days});
        }
        if (!times_.isEmpty())
            dbgTido_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(times_.size()) - 1), 0);
    }
    // Called directly because the block above kept the grid from reporting its new current row.
    timeRowChanged();
}

// Copies the selected time row into the input fields. A deletion relies on this, as it sends the
// dates standing in those fields.
void TfTbalap::timeRowChanged()
{
    const int row = dbgTido_->currentRow();
    // An empty grid has the current row -1; the test also keeps times_.at from being called
    // outside the list.
    if (row < 0 || row >= times_.size())
        return;
    const EarlierTime& t = times_.at(row);
    eKezdete_->setText(t.firstText());
    eVege_->setText(t.lastText());
    cbIdotenyezo_->setCurrentIndex(EarlierEmployers::kindIndex(t.code));
}

// Sets the controls of the first page from editing_, mode_ and the selected employer. It changes
// none of these, so it can be called repeatedly, and must be called after each change to them. It
// does nothing while the second page is in view.
void TfTbalap::ApplyEmployerEditState()
{
    if (PageControl1_->currentIndex() != 0)
        return;
    // Change and Delete act on the row selected at the moment of acceptance, so the selection must
    // not move during an edit.
    dbgEmh_->setEnabled(!editing_);
    munkOk_->setVisible(editing_);
    munkGombok_->setVisible(!editing_);
    // A deletion also counts as an open edit, but its fields stay locked: the user only confirms
    // or cancels what is shown.
    const bool fields = editing_ && (mode_ == New || mode_ == Change);
    for (QWidget* w : std::initializer_list<QWidget*>{eBelep_, eKilep_, eCegnev_})
        w->setEnabled(fields);
    bModositmunk_->setEnabled(currentEmployer() != nullptr);
    bTorlesmunk_->setEnabled(currentEmployer() != nullptr);
    lCsillag_->setVisible(editing_);
    // No other person and no other page while an edit is open.
    dbgSzemely_->setEnabled(!editing_);
    bSzures_->setEnabled(!editing_);
    PageControl1_->setTabEnabled(1, !editing_);
    if (!editing_)
        dbgEmh_->setFocus();
}

// Does for the second page what ApplyEmployerEditState does for the first. The grid of time rows
// stays enabled during an edit, so selecting another row still loads its values into the fields.
void TfTbalap::ApplyTimeEditState()
{
    idoMezok_->setEnabled(editing_);
    idoOk_->setVisible(editing_);
    idoGombok_->setVisible(!editing_);
    bFelvitelIdo_->setEnabled(currentEmployer() != nullptr);
    bTorlesIdo_->setEnabled(!times_.isEmpty());
    // For a deletion the date fields are open but the time factor is locked, because
    // acceptTimeEdit chooses the code itself in that case.
    cbIdotenyezo_->setEnabled(editing_ && mode_ != Delete);
    lCsillag_->setVisible(editing_);
    dbgEmh2_->setEnabled(!editing_);
    dbgSzemely_->setEnabled(!editing_);
    bSzures_->setEnabled(!editing_);
    PageControl1_->setTabEnabled(0, !editing_);
    if (editing_)
        dbgTido_->setFocus();
    else
        dbgEmh2_->setFocus();
}

// Opens an edit if it has something to work on: a person in each case, and a selected employer for
// Change and Delete. New starts with blank fields, while the other two keep the values of the
// selected row.
void TfTbalap::startEmployerEdit(Mode mode)
{
    if (currentPersonId() <= 0 || (mode != New && !currentEmployer()))
        return;
    mode_ = mode;
    if (mode == New) {
        eBelep_->clear();
        eKilep_->clear();
        eCegnev_->clear();
    }
    editing_ = true;
    ApplyEmployerEditState();
    // The focus is set after the Apply call, since a field that is still disabled cannot take it.
    if (mode == New)
        eBelep_->setFocus();
}

// An empty text means there is nothing to report. This lets the results of store_->add and
// store_->setRange be passed in without a test at each call.
void TfTbalap::showMessage(const QString& message)
{
    if (!message.isEmpty())
        context_.dialogs().information(message);
}

// Only a text that cannot be read as a date is refused; an empty field passes, and callers that
// need a date must test for one. Passing also removes the mark left by an earlier refusal.
bool TfTbalap::acceptDate(platform::DateField* field)
{
    if (field->entry().state() == platform::DateEntry::State::NotADate) {
        refuseDate(field, platform::DateField::notADateMessage(field->caption(), field->text()));
        return false;
    }
    clearInvalid(field);
    return true;
}

// The focus moves last, after the message has been closed, so the user can correct the marked
// field at once.
void TfTbalap::refuseDate(platform::DateField* field, const QString& message)
{
    markInvalid(field, message);
    fieldColours().setMarkClearedOnLeave(field);
    showMessage(message);
    field->setFocus();
}

// Carries out the open edit according to mode_. A refused date returns early and leaves the edit
// open with the typed text; the other paths reach closeEdit at the end.
void TfTbalap::acceptEmployerEdit()
{
    const int person = currentPersonId();
    // Remembered before the store is called, so that a changed employer can be selected again
    // after the reload.
    const int row = currentEmployerRow();
    // A text that is no date is refused by name before anything is stored; the edit stays open.
    if (mode_ != Delete && (!acceptDate(eBelep_) || !acceptDate(eKilep_)))
        return;
    switch (mode_) {
    case New:
        showMessage(store_->add(person, procedureDate(eBelep_), procedureDate(eKilep_), eCegnev_->text()));
        reloadEmployers(0);
        break;
    case Change: {
        const EarlierEmployer* current = currentEmployer();
        if (!current)
            break;
        // A changed row keeps both of its dates.
        for (platform::DateField* field : {eBelep_, eKilep_}) {
            // acceptDate has already let empty fields pass, so this test is what stops them for a
            // change. A new employer has no such test.
            if (!field->date().isValid()) {
                refuseDate(field, badDate);
                return;
            }
        }
        // Working on a copy keeps the values that are not edited here, such as the id and the
        // person, and leaves employers_ as it is until the reload.
        EarlierEmployer changed = *current;
        changed.joined = eBelep_->date();
        changed.left = eKilep_->date();
        changed.name = eCegnev_->text();
        store_->update(changed);
        reloadEmployers(row);
        break;
    }
    case Delete: {
        const EarlierEmployer* current = currentEmployer();
        if (!current)
            break;
        // Both the employer and the person's number and name are read before the reload, while the
        // pointer is still valid. A false result is reported, and the list is read again either
        // way.
        if (!store_->remove(*current, persons_->value(QStringLiteral("szemely")).toInt(),
                            persons_->value(QStringLiteral("nev")).toString().trimmed()))
            showMessage(EarlierEmployers::eventFailed);
        reloadEmployers(0);
        break;
    }
    default:
        QApplication::beep();
        break;
    }
    // The reloads above ran with editing_ still true and set the controls for an open edit. The
    // flags must be reset first and the controls set once more, or the window would stay locked.
    closeEdit();
    LoadEmployerFields();
    ApplyEmployerEditState();
}

void TfTbalap::cancelEmployerEdit()
{
    editing_ = false;
    mode_ = None;
    LoadEmployerFields();
    ApplyEmployerEditState();
}

// Needs a selected employer, and for a deletion at least one time row. New empties the fields; a
// deletion keeps the dates of the selected row as its starting range.
void TfTbalap::startTimeEdit(Mode mode)
{
    if (!currentEmployer() || (mode == Delete && times_.isEmpty()))
        return;
    mode_ = mode;
    if (mode == New) {
        cbIdotenyezo_->setCurrentIndex(-1);
        eKezdete_->clear();
        eVege_->clear();
    }
    editing_ = true;
    ApplyTimeEditState();
    if (mode == New)
        cbIdotenyezo_->setFocus();
}

// Adding and deleting both go through store_->setRange and differ only in the code sent with the
// dates.
void TfTbalap::acceptTimeEdit()
{
    const EarlierEmployer* current = currentEmployer();
    const int employerRow = currentEmployerRow();
    // Both row numbers are taken before the reload moves the selections. A grid without a current
    // row gives -1, which becomes 0.
    const int timeRow = std::max(0, dbgTido_->currentRow());
    if (!current || (mode_ != New && mode_ != Delete)) {
        QApplication::beep();
        return;
    }
    // A deletion sends the code of the first entry of kinds(), which puts the range back to worked
    // time. The order of that list therefore matters here.
    int code = EarlierEmployers::kinds().first().code;
    if (mode_ == New) {
        // No code to send without a time factor: the edit stays open.
        if (cbIdotenyezo_->currentIndex() < 0) {
            showMessage(QStringLiteral("Válasszon időtényezőt!"));
            cbIdotenyezo_->setFocus();
            return;
        }
        code = cbIdotenyezo_->currentData().toInt();
    }
    if (mode_ == New && (!acceptDate(eKezdete_) || !acceptDate(eVege_)))
        return;
    // Last use of current: the reload below replaces the list it points into.
    showMessage(store_->setRange(current->personId, current->id, procedureDate(eKezdete_),
                                 procedureDate(eVege_), code));
    reloadEmployers(employerRow);
    // reloadEmployers has just selected the first time row, so the earlier row is selected again
    // by a second read.
    reloadTimes(timeRow);
    closeEdit();
    LoadEmployerFields();
    ApplyTimeEditState();
}

void TfTbalap::cancelTimeEdit()
{
    closeEdit();
    LoadEmployerFields();
    ApplyTimeEditState();
}

// Resets the flags only. The caller has to run the Apply method of its page afterwards to unlock
// the controls.
void TfTbalap::closeEdit()
{
    editing_ = false;
    mode_ = None;
}

void TfTbalap::filter()
{
    persons_->filter(QStringLiteral("UTBALAP"));
    // The label is read again here so that it matches the list after filtering without depending
    // on the orderChanged signal.
    lRendezes_->setText(persons_->list().sortLabel());
}

void TfTbalap::SortPersonList(int section)
{
    persons_->sortByColumn(section);
}

void TfTbalap::back()
{
    if (!editing_)
        close();
}
