/*
 * Shows a person's monthly 08 sheets and lets the clerk edit them line by line. Choosing a person,
 * a tab or a sheet leads to loadPage, which reads the catalogue lines and stored values, fills the
 * grid and ends in showRowEditors for the current line. Up to five editors below the grid serve
 * that line; lines with more typed columns go to the Tf08_12 dialog. The window is either browsing
 * or editing, and applyState turns the controls on and off to match. Init must run after
 * construction, since the constructor only builds and connects the widgets.
 */
#include "efiling/sheets/Tf08.h"

#include "core/filter/Tfksztszures.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "efiling/picker/Tf08datum.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/sheets/Tf08_12.h"
#include "platform/data/Query.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString noConnection = QStringLiteral("A 08-as lapok szerkesztéséhez nincs adatkapcsolat.");

} // namespace

Tf08::Tf08(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgKszt_(platform::MakeListTable(QStringLiteral("dbgKszt"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this)),
      aSzur_(platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("aSzur"))),
      aDatum_(platform::NamedButton(QStringLiteral("Dátum"), QStringLiteral("aDatum"))),
      aGyujt1_(platform::NamedButton(QStringLiteral("Aktuális gyüjtés"), QStringLiteral("aGyujt1"))),
      bVissza_(platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("bVissza"))),
      lEv_(new QLabel(this)), lHo_(new QLabel(this)), lHonap_(new QLabel(this)), lId_(new QLabel(this)),
      lSzemely_(new QLabel(this)), lNev_(new QLabel(this)), tcFo_(new QTabBar(this)),
      pLap_(new QWidget(this)), cbLap_(new QComboBox(this)),
      aUjLap_(platform::NamedButton(QStringLiteral("Új lap"), QStringLiteral("aUjLap"))),
      aTorolLap_(platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("aTorolLap"))),
      gBal_(new QTableWidget(this)), lSor_(new QLabel(this)), lSzoveg_(new QLabel(this)),
      aModosit_(platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("aModosit"))),
      aRendben_(platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("aRendben"))),
      aMegsem_(platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("aMegsem")))
{
    setObjectName(QStringLiteral("Tf08"));
    setWindowTitle(QStringLiteral("08"));
    for (auto [label, name] :
         {std::pair{lEv_, "lEv"}, std::pair{lHo_, "lHo"}, std::pair{lHonap_, "lHonap"},
          std::pair{lId_, "lId"}, std::pair{lSzemely_, "lSzemely"}, std::pair{lNev_, "lNev"},
          std::pair{lSor_, "lSor"}, std::pair{lSzoveg_, "lSzoveg"}})
        label->setObjectName(QString::fromLatin1(name));
    QFont big = lEv_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    lEv_->setFont(big);
    lHo_->setFont(big);
    lSzoveg_->setWordWrap(true);
    lSzoveg_->setMinimumWidth(420);
    dbgKszt_->setMinimumWidth(300);
    dbgKszt_->setColumnWidth(0, 70);
    tcFo_->setObjectName(QStringLiteral("tcFo"));
    tcFo_->setExpanding(false);
    pLap_->setObjectName(QStringLiteral("pLap"));
    cbLap_->setObjectName(QStringLiteral("cbLap"));
    gBal_->setObjectName(QStringLiteral("gBal"));
    // Cells are never edited in place: changes go through the editors under the grid, where type
    // and length are applied.
    gBal_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gBal_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gBal_->setSelectionMode(QAbstractItemView::SingleSelection);
    gBal_->verticalHeader()->hide();
    gBal_->verticalHeader()->setDefaultSectionSize(18);
    gBal_->setMinimumSize(760, 420);

    auto* sheetLayout = new QHBoxLayout(pLap_);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(new QLabel(QStringLiteral("Lap :"), pLap_));
    sheetLayout->addWidget(cbLap_);
    sheetLayout->addWidget(aUjLap_);
    sheetLayout->addWidget(aTorolLap_);
    sheetLayout->addStretch(1);

    auto* editorsLayout = new QGridLayout;
    // Five slots, filled from the left by showRowEditors. The same five is the limit in
    // aModositExecute, so a change here must be made there and in showRowEditors too.
    for (int i = 0; i < 5; ++i) {
        Editor& e = editors_[i];
        e.caption = new QLabel(this);
        e.caption->setObjectName(QStringLiteral("lOszlop%1").arg(i + 1));
        e.typeLabel = new QLabel(this);
        e.typeLabel->setObjectName(QStringLiteral("lTipus%1").arg(i + 1));
        e.edit = new QLineEdit(this);
        e.edit->setObjectName(QStringLiteral("eOszlop%1").arg(i + 1));
        // Routes key presses through eventFilter, which keeps other characters out of number
        // columns.
        e.edit->installEventFilter(this);
        editorsLayout->addWidget(e.caption, 0, i);
        editorsLayout->addWidget(e.edit, 1, i);
        editorsLayout->addWidget(e.typeLabel, 2, i);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(dbgKszt_, 1);
    left->addWidget(platform::ButtonRow({aSzur_, aDatum_}));
    left->addWidget(platform::ButtonRow({aGyujt1_, bVissza_}));

    auto* head = new QHBoxLayout;
    head->addWidget(lEv_);
    head->addWidget(lHo_);
    head->addWidget(lHonap_);
    head->addSpacing(20);
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    head->addWidget(lId_);

    auto* rowLine = new QHBoxLayout;
    rowLine->addWidget(lSor_);
    rowLine->addWidget(lSzoveg_, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(head);
    right->addWidget(tcFo_);
    right->addWidget(pLap_);
    right->addWidget(gBal_, 1);
    right->addLayout(rowLine);
    right->addLayout(editorsLayout);
    right->addWidget(platform::ButtonRow({aModosit_, aRendben_, aMegsem_}));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(aSzur_, &QPushButton::clicked, this, platform::guarded([this] { aSzurExecute(); }));
    connect(aDatum_, &QPushButton::clicked, this, platform::guarded([this] { aDatumExecute(); }));
    connect(bVissza_, &QPushButton::clicked, this, [this] { close(); });
    // "Aktuális gyüjtés" does nothing: the month is collected in the return window.
    connect(aUjLap_, &QPushButton::clicked, this, platform::guarded([this] { aUjLapExecute(); }));
    connect(aTorolLap_, &QPushButton::clicked, this, platform::guarded([this] { aTorolLapExecute(); }));
    connect(aModosit_, &QPushButton::clicked, this, platform::guarded([this] { aModositExecute(); }));
    connect(aRendben_, &QPushButton::clicked, this, platform::guarded([this] { aRendbenExecute(); }));
    connect(aMegsem_, &QPushButton::clicked, this, platform::guarded([this] { aMegsemExecute(); }));
    // Also runs when the window moves the current cell itself, unless signals are blocked;
    // openPersons blocks them and calls personChosen once.
    connect(dbgKszt_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { personChosen(); }));
    // A new tab starts on its first sheet, which is what 0 asks for.
    connect(tcFo_, &QTabBar::currentChanged, this, platform::guarded([this] { loadPage(0); }));
    // The activated signal comes from the user's choice only, so refilling the box in loadPage
    // does not start another load.
    connect(cbLap_, &QComboBox::activated, this,
            platform::guarded([this] { loadPage(cbLap_->currentText().toInt()); }));
    // The signal also comes when only the column changes; without force, showRowEditors returns at
    // once if the line is still the same.
    connect(gBal_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { showRowEditors(false); }));
}

// Made anew for each call, which costs little: the object holds just a reference to the
// connection.
efiling::SheetEditorData Tf08::data() const
{
    return efiling::SheetEditorData(context_.requireDataModule(noConnection).adoPeldany);
}

void Tf08::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(39));
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).toInt();
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).toInt();
    // Opens on the month before the stored one: 7 becomes 6. Month 1 stays 1, because the year is
    // left as it is.
    if (month_ > 1)
        --month_;
    // The person's id, the month as a number and the type codes under the editors show only when
    // this parameter is "I".
    const bool diagnostics =
        dm.GetCommonParam(QStringLiteral("ZRK"), QStringLiteral("IDEBE")) == QLatin1String("I");
    lId_->setVisible(diagnostics);
    lHonap_->setVisible(diagnostics);
    for (Editor& e : editors_)
        e.typeLabel->setVisible(diagnostics);
    // Set before anything is loaded, because showRowEditors ends in applyState, which reads it.
    state_ = State::Browse;
    lEv_->setText(QString::number(year_));
    lHo_->setText(MonthName(month_));
    lHonap_->setText(QString::number(month_));
    // The tabs must exist before openPersons: it goes on to loadPage, which takes the page code
    // from the current tab.
    buildPageTabs();
    // Passing the last person keeps the selection when Init runs again and that person is still
    // listed.
    openPersons(personId_);
    applyState();
}

// Tab positions and pages_ must correspond one to one, as currentPage uses the tab's index to look
// up the code. Signals are blocked because adding and removing tabs changes the current one, which
// would load pages halfway through. The caller therefore has to load the page afterwards.
void Tf08::buildPageTabs()
{
    pages_ = efiling::SheetPagesOf(year_);
    const QSignalBlocker blocker(tcFo_);
    while (tcFo_->count() > 0)
        tcFo_->removeTab(0);
    for (const efiling::SheetPage& page : pages_)
        tcFo_->addTab(page.caption);
    tcFo_->setCurrentIndex(0);
}

// Returns 0 when no tab is current; none of the pages in SheetPagesOf has that code.
int Tf08::currentPage() const
{
    const int index = tcFo_->currentIndex();
    return index >= 0 && index < pages_.size() ? pages_.at(index).code : 0;
}

int Tf08::currentSheet() const
{
    // Asks isHidden rather than isVisible, because a widget also counts as not visible while its
    // window has yet to be shown, and Init may load data by then. A page without further sheets
    // uses 1, and so does an empty box, whose text converts to 0.
    return !pLap_->isHidden() ? qMax(1, cbLap_->currentText().toInt()) : 1;
}

// Fills the table and personIds_ in step, so the row index of the one finds the id in the other.
// If keepPerson is no longer in the list, for instance after a narrower filter, the first person
// is chosen.
void Tf08::openPersons(int keepPerson)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    platform::Query q(dm.adoPeldany);
    efiling::SheetEditorData::personList(filter_).render().applyTo(q);
    q.open();
    personIds_.clear();
    int keep = 0;
    {
        // Without the block, selecting a row would call personChosen here and again at the end.
        const QSignalBlocker blocker(dbgKszt_);
        dbgKszt_->setRowCount(0);
        for (q.first(); !q.eof(); q.next()) {
            const int row = dbgKszt_->rowCount();
            dbgKszt_->setRowCount(row + 1);
            platform::SetRowTexts(dbgKszt_, row,
                                  {q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
            personIds_ << q.field(0).asInt();
            if (personIds_.last() == keepPerson)
                keep = row;
        }
        if (!personIds_.isEmpty())
            dbgKszt_->setCurrentCell(keep, 0);
    }
    // Called for an empty list too, so that the former person's name and id do not stay on show.
    personChosen();
}

void Tf08::personChosen()
{
    const int row = dbgKszt_->currentRow();
    // With no person selected the id becomes 0 and the page is still drawn from the catalogue.
    if (row < 0 || row >= personIds_.size()) {
        personId_ = 0;
        lSzemely_->clear();
        lNev_->clear();
    } else {
        personId_ = personIds_.at(row);
        lSzemely_->setText(dbgKszt_->item(row, 0)->text());
        lNev_->setText(dbgKszt_->item(row, 1)->text());
    }
    lId_->setText(QString::number(personId_));
    loadPage(0);
}

// Rebuilds everything that depends on person, month, page or sheet. A sheet of 0 means the first
// one listed; another number is looked up among the stored sheets.
void Tf08::loadPage(int sheet)
{
    // No line has this value: 0 already stands for "no current line", so -1 marks that nothing has
    // been shown yet.
    shownRow_ = -1;
    const efiling::SheetEditorData d = data();
    const int page = currentPage();
    const bool sheets = d.pageTakesSheets(year_, page);
    // Has to come before loadValues, because currentSheet decides by this panel's state whether
    // the box counts.
    pLap_->setHidden(!sheets);
    if (sheets) {
        const QList<int> list = d.sheets(personId_, year_, month_, page);
        const QSignalBlocker blocker(cbLap_);
        cbLap_->clear();
        for (int s : list)
            cbLap_->addItem(QString::number(s));
        // The lookup goes by text, so with sheets 1, 2, 3 a request for 3 gives index 2. A number
        // not in the list gives -1, which becomes the first entry.
        const int index = sheet > 0 ? cbLap_->findText(QString::number(sheet)) : 0;
        cbLap_->setCurrentIndex(qMax(0, index));
    }
    lines_ = d.catalogue(year_, page);
    // Collects, counted from 1, the columns typed in at least one line of the page; columns no
    // line uses get no place in the grid.
    usedColumns_.clear();
    for (int c = 0; c < 12; ++c) {
        for (const efiling::CatalogueRow& line : lines_) {
            if (!line.types[c].isEmpty()) {
                usedColumns_ << c + 1;
                break;
            }
        }
    }
    // Three fixed columns come first. If usedColumns_ holds 1 and 3, the grid has five columns,
    // the last two headed "A" and "C".
    QStringList titles{QString(), QStringLiteral("Szöveg"), QStringLiteral("Ankod")};
    for (int c : usedColumns_)
        titles << efiling::SheetEditorData::columnLetter(c);
    // Holds until the method returns, so selecting the first line below does not fire
    // showRowEditors; the forced call at the end does that work once, with the values in place.
    const QSignalBlocker blocker(gBal_);
    // Clears the header texts along with the cells, which is why the titles are set again
    // afterwards.
    gBal_->clear();
    gBal_->setColumnCount(static_cast<int>(titles.size()));
    gBal_->setHorizontalHeaderLabels(titles);
    gBal_->setRowCount(static_cast<int>(lines_.size()));
    const int widths[] = {40, 100, 45, 55};
    for (int c = 0; c < gBal_->columnCount(); ++c)
        gBal_->setColumnWidth(c, c < 4 ? widths[c] : (c < 9 ? 50 : 30));
    gBal_->setColumnWidth(1, 300);
    loadValues();
    if (!lines_.isEmpty())
        gBal_->setCurrentCell(0, 0);
    // Forced, because another person or month can show the same row number with different values.
    showRowEditors(true);
}

// Reads the values again and rewrites the cells without touching the selection, so the current
// line stays current after a save. It relies on lines_ and usedColumns_ still matching the grid
// that loadPage laid out.
void Tf08::loadValues()
{
    values_ = data().values(personId_, year_, month_, currentPage(), currentSheet());
    for (int r = 0; r < lines_.size(); ++r) {
        const efiling::CatalogueRow& line = lines_.at(r);
        // For a line without a stored record the hash returns a default array of twelve invalid
        // variants, which become blank cells.
        const efiling::SheetValues v = values_.value(line.row);
        QStringList cells{QString::number(line.row), line.text, line.ankod};
        for (int c : usedColumns_)
            cells << (v[c - 1].isValid() ? v[c - 1].toString() : QString());
        platform::SetRowTexts(gBal_, r, cells, 3);
    }
}

// The pointer leads into lines_ and holds only until loadPage replaces that list.
const efiling::CatalogueRow* Tf08::currentLine() const
{
    const int r = gBal_->currentRow();
    return r >= 0 && r < lines_.size() ? &lines_.at(r) : nullptr;
}

// Gives the catalogue's row number, not the position in the grid; 0 means no line is current.
int Tf08::currentRow() const
{
    const efiling::CatalogueRow* line = currentLine();
    return line ? line->row : 0;
}

// Searches by catalogue row number. Moving the current cell emits the grid's signal, which brings
// the editors along; if the number is not on this page, the selection stays where it was.
bool Tf08::selectRow(int row)
{
    for (int r = 0; r < lines_.size(); ++r) {
        if (lines_.at(r).row == row) {
            gBal_->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

// Hands the line's typed columns to the editor slots in order. Callers force it when the values
// may have changed although the line has not, as after a save or a cancel.
void Tf08::showRowEditors(bool force)
{
    const efiling::CatalogueRow* line = currentLine();
    const int row = line ? line->row : 0;
    if (!force && row == shownRow_)
        return;
    shownRow_ = row;
    lSor_->setText(QString::number(row));
    lSzoveg_->setText(line ? line->text : QString());
    // Column 0 marks a slot as free; applyState and aRendbenExecute skip such slots.
    for (Editor& e : editors_)
        e.column = 0;
    if (line) {
        const efiling::SheetValues v = values_.value(row);
        int slot = 0;
        // Blank columns use up no slot: a line typed in columns 2, 4 and 7 fills the first three
        // editors, captioned B, D and G.
        for (int c = 0; c < 12 && slot < 5; ++c) {
            if (line->types[c].isEmpty())
                continue;
            Editor& e = editors_[slot++];
            e.column = c + 1;
            e.type = line->types[c];
            e.caption->setText(efiling::SheetEditorData::columnLetter(e.column));
            e.typeLabel->setText(e.type);
            e.edit->setText(v[c].isValid() ? v[c].toString() : QString());
            bool numeric = false;
            const int width = line->maxLengths[c].toInt(&numeric);
            // An empty, non-numeric or zero length sets 32767, the usual limit of a QLineEdit.
            e.edit->setMaxLength(numeric && width > 0 ? width : 32767);
            e.edit->show();
        }
    }
    for (Editor& e : editors_) {
        if (e.column != 0)
            continue;
        // Clearing the type matters beyond the display, because eventFilter reads it to decide
        // which keys to refuse.
        e.type.clear();
        e.caption->clear();
        e.typeLabel->clear();
        e.edit->clear();
        e.edit->hide();
        e.edit->setEnabled(false);
    }
    // Enabling depends on the state as well as on the column, so it is left to applyState once the
    // slots are assigned.
    applyState();
}

// While editing, the controls that could change the person, month, page, sheet or line are
// disabled. The typed values therefore still belong to shownRow_ and the current sheet when
// aRendbenExecute saves them.
void Tf08::applyState()
{
    const bool browse = state_ == State::Browse;
    for (QWidget* w : std::initializer_list<QWidget*>{aSzur_, aDatum_, dbgKszt_, bVissza_, aGyujt1_, cbLap_,
                                                      aUjLap_, aTorolLap_, gBal_, tcFo_})
        w->setEnabled(browse);
    for (Editor& e : editors_)
        e.edit->setEnabled(!browse && e.column != 0);
    aModosit_->setVisible(browse);
    aRendben_->setVisible(!browse);
    aMegsem_->setVisible(!browse);
    // Puts the cursor into the first slot in use, so typing can start at once.
    if (!browse) {
        for (Editor& e : editors_) {
            if (e.column != 0) {
                e.edit->setFocus();
                break;
            }
        }
    }
}

bool Tf08::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const Editor& e : editors_) {
            // Only slots of type "N" are restricted; for the others the loop runs out and the base
            // class decides.
            if (watched != e.edit || e.type != QLatin1String("N"))
                continue;
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Backspace and keys without a printable character, such as the arrows or Tab, go on
            // to the editor. False means the event is not swallowed.
            if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
                return false;
            if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
                return false;
            // Any other printable key, a letter or a minus sign for instance, beeps and is
            // dropped. Pasted text does not arrive as single keys, so save checks the whole value
            // again.
            QApplication::beep();
            return true;
        }
    }
    return TaskWindow::eventFilter(watched, event);
}

void Tf08::aSzurExecute()
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* dialog = context_.findOrMake(own);
    dialog->Init(QStringLiteral("U08"));
    dialog->showModal();
    // Taken over whenever the dialog closes, after which the list is read again with the current
    // person kept if the filter still lets them through.
    filter_ = dialog->GetFilterText();
    openPersons(personId_);
}

void Tf08::aDatumExecute()
{
    std::unique_ptr<Tf08datum> own;
    Tf08datum* picker = context_.findOrMake(own);
    const PeriodChoice choice = picker->choosePeriod(year_, month_, 1);
    // Cancelling leaves the period, the tabs and the loaded page as they were.
    if (!choice.confirmed)
        return;
    year_ = choice.year;
    month_ = choice.period;
    lEv_->setText(QString::number(year_));
    lHo_->setText(MonthName(month_));
    lHonap_->setText(QString::number(month_));
    // Which pages exist depends on the year, so the tabs are made anew and the first becomes
    // current. That happens with signals blocked, hence the explicit load after it.
    buildPageTabs();
    loadPage(0);
}

void Tf08::aUjLapExecute()
{
    const int sheet = data().addSheet(personId_, year_, month_, currentPage());
    // Refills the sheet box with the new number in it, but shows the page's first sheet again.
    loadPage(0);
    context_.dialogs().information(QString::number(sheet) + QStringLiteral(".lap felvéve !"));
}

void Tf08::aTorolLapExecute()
{
    // Remembered before the reload, since afterwards the box stands on the first sheet and the
    // closing message still needs the deleted number.
    const int sheet = currentSheet();
    if (sheet <= 1)
        return;
    if (!context_.dialogs().confirm(
            QStringLiteral("Valóban törli a(z) %1. lapot ? A későbbi lapok száma eggyel "
                           "csökken.")
                .arg(sheet)))
        return;
    data().deleteSheet(personId_, year_, month_, currentPage(), sheet);
    loadPage(0);
    context_.dialogs().information(QString::number(sheet) + QStringLiteral(".lap törölve !"));
}

void Tf08::aModositExecute()
{
    const efiling::CatalogueRow* line = currentLine();
    if (!line || line->typedColumns() == 0) {
        // A line without typed columns has nothing to edit.
        QApplication::beep();
        return;
    }
    // Up to five typed columns fit the editors in this window, so five are edited here and six
    // open the Tf08_12 dialog.
    if (line->typedColumns() <= 5) {
        state_ = State::Edit;
        applyState();
        return;
    }
    std::unique_ptr<Tf08_12> own;
    Tf08_12* dialog = context_.findOrMake(own);
    // Copied out, so the dialog gets a plain number instead of depending on the pointer into
    // lines_.
    const int row = line->row;
    dialog->Init(QString::number(year_), MonthName(month_), personId_, currentSheet(), row);
    dialog->showModal();
    // Only a confirmed dialog can have changed the line; the values are then read again and the
    // editors redrawn although the row is the same.
    if (dialog->WasConfirmed()) {
        loadValues();
        showRowEditors(true);
    }
}

void Tf08::aRendbenExecute()
{
    const int row = shownRow_;
    QList<std::pair<int, QString>> columns;
    // Each slot in use is sent, changed or not, and an emptied editor stores a null.
    for (const Editor& e : editors_)
        if (e.column != 0)
            columns.append({e.column, e.edit->text()});
    try {
        data().save({personId_, year_, month_, row, currentSheet()}, columns);
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
        return;
    }
    // Must come before showRowEditors, whose applyState call then unlocks the lists and locks the
    // editors.
    state_ = State::Browse;
    loadValues();
    showRowEditors(true);
}

// Nothing was written, so the forced redraw from values_ is enough to throw the typed texts away
// without reading the database.
void Tf08::aMegsemExecute()
{
    state_ = State::Browse;
    showRowEditors(true);
}

// While browsing, nothing is unsaved and the window closes at once; during an edit the clerk is
// asked first.
bool Tf08::canClose()
{
    return state_ == State::Browse || context_.dialogs().confirm(closeQuestion);
}
