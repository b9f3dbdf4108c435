/*
 * Lets the user choose a run, a range of persons and a list of codes, then has the list computed
 * and printed. The constructor only builds the widgets; Init() must follow, as it picks the mode,
 * fills the fields and opens the way for person queries through ready_. After that a change of
 * run, filter or order ends in BuildPersonSelection(), which rebuilds shown_, fills the grid and
 * decides whether the start button works. runWithLayout() takes the same choices to a list
 * procedure and the printer, or to the batch runner for a mode without a procedure.
 */
#include "queries/analytics/TfJcAnal.h"

#include "core/picklist/CodeRangeRow.h"
#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/HandOffs.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/PersonSelectionParts.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "platform/clock/Clock.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "queries/analytics/AnalyticsModes.h"
#include "queries/common/CodeList.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using queries::AnalyticsData;

namespace {

const QString noConnection = QStringLiteral("Az analitikához nincs adatkapcsolat.");
// The button shows the direction now in force, not the one that a click would bring.
const QString notDirection = QStringLiteral("Napig nem léptek ki");
const QString byDirection = QStringLiteral("Napig kiléptek");

QLineEdit* readOnlyField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfJcAnal::TfJcAnal(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lCim_(new QLabel(this)), PageControl1_(new QTabWidget(this)),
      dbgJt_(MakePersonGrid(QStringLiteral("dbgJt"), this)), pnlGombok_(new QWidget(this)),
      btnOkKifh_(new QPushButton(QStringLiteral("Lista indul"), pnlGombok_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_))
{
    setObjectName(QStringLiteral("TfJcAnal"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    StyleSelectionHeading(lCim_);

    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildChoicePage(), QStringLiteral(" Kiválasztás "));
    PageControl1_->addTab(buildFilterPage(), QStringLiteral(" Szűrési feltételek "));
    PageControl1_->addTab(buildOrderPage(), QStringLiteral(" Rendezettség "));
    // Page 1 is the filter page by the order of the addTab calls above; a page inserted before it
    // would move the number.
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            ranges_[0]->fromEdit()->setFocus();
    });

    dbgJt_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* queryText = new QAction(QStringLiteral("QueryT"), dbgJt_);
    queryText->setObjectName(QStringLiteral("QueryT"));
    dbgJt_->addAction(queryText);
    connect(queryText, &QAction::triggered, this, platform::guarded([this] { showQueryText(); }));

    LayOutStartPanel(pnlGombok_, btnOkKifh_, btnNemKifh_);
    btnNemKifh_->setShortcut(Qt::Key_Escape);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });

    LayOutBesidePersons(this, lCim_, PageControl1_, dbgJt_, {pnlGombok_});
}

TfJcAnal::~TfJcAnal() = default;

TDataModule1& TfJcAnal::dm()
{
    return context_.requireDataModule(noConnection);
}

QWidget* TfJcAnal::buildChoicePage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsKivalasztas"));
    gbTipus_ = new QGroupBox(page);
    gbTipus_->setObjectName(QStringLiteral("gbTipus"));
    rbKifizetes_ = new QRadioButton(QStringLiteral("Kifizetés"), gbTipus_);
    rbKifizetes_->setObjectName(QStringLiteral("rbKifizetes"));
    rbHavi_ = new QRadioButton(QStringLiteral("Havi"), gbTipus_);
    rbHavi_->setObjectName(QStringLiteral("rbHavi"));
    auto* kinds = new QHBoxLayout(gbTipus_);
    kinds->addWidget(rbKifizetes_);
    kinds->addWidget(rbHavi_);
    kinds->addStretch();
    // clicked comes from the user only, so Init() can check these buttons without a reload and
    // load the list once at its end.
    connect(rbKifizetes_, &QRadioButton::clicked, this, platform::guarded([this] { ReloadRunList(); }));
    connect(rbHavi_, &QRadioButton::clicked, this, platform::guarded([this] { ReloadRunList(); }));

    gbNaplo_ = new QGroupBox(QStringLiteral("Kifizetés választása"), page);
    qNaplo_ = platform::MakeListTable(QStringLiteral("qNaplo"),
                                      {QStringLiteral("Sorszám"), QStringLiteral("Megjegyzés"), QString()},
                                      gbNaplo_);
    // This signal also follows changes made by code, which is why ReloadRunList() blocks it while
    // it fills the table.
    connect(qNaplo_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { ShowChosenRun(); }));
    auto* fields = new QGridLayout;
    lKifizetes_ = new QLabel(QStringLiteral("Kifizetés :"), gbNaplo_);
    eKifizetes_ = readOnlyField(QStringLiteral("eKifizetes"), gbNaplo_);
    lMegjegyzes_ = new QLabel(QStringLiteral("A kifizetés megjegyzése :"), gbNaplo_);
    eMegjegyzes_ = readOnlyField(QStringLiteral("eMegjegyzes"), gbNaplo_);
    eEv_ = readOnlyField(QStringLiteral("eEv"), gbNaplo_);
    eHonap_ = readOnlyField(QStringLiteral("eHonap"), gbNaplo_);
    fields->addWidget(lKifizetes_, 0, 0);
    fields->addWidget(eKifizetes_, 0, 1);
    fields->addWidget(lMegjegyzes_, 1, 0);
    fields->addWidget(eMegjegyzes_, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Időszak :"), gbNaplo_), 2, 0);
    fields->addWidget(eEv_, 2, 1);
    fields->addWidget(eHonap_, 2, 2);
    auto* runs = new QVBoxLayout(gbNaplo_);
    runs->addWidget(qNaplo_, 1);
    runs->addLayout(fields);

    lKis_ = new QLabel(QStringLiteral("Kis türelmet ..."), page);
    lKis_->setObjectName(QStringLiteral("lKis"));
    QFont bold = lKis_->font();
    bold.setBold(true);
    lKis_->setFont(bold);
    lKis_->setStyleSheet(QStringLiteral("color: red"));
    lKis_->hide();
    // Never shown: it tells the person list's statement, as the grid's menu does.
    auto* check = new QPushButton(QStringLiteral("Beállítás rendben"), page);
    check->setObjectName(QStringLiteral("bBeallitas"));
    check->hide();
    connect(check, &QPushButton::clicked, this, platform::guarded([this] { showQueryText(); }));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbTipus_);
    layout->addWidget(gbNaplo_, 1);
    layout->addWidget(lKis_);
    return page;
}

QWidget* TfJcAnal::buildFilterPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsSzures"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    CodeRangeRow::Look look;
    look.rangeWords = true;
    look.pushButtons = true;
    look.fixedNumberWidth = false;
    look.nameChars = 22;
    const PersonRangeRows rows = PersonRangeRows::add(context_, *grid, row, look,
                                                      platform::guarded([this] { BuildPersonSelection(); }));
    // The same order as the pairs in RangeTexts. Init() and rangeTexts() find the texts of range i
    // at 2 * i and 2 * i + 1, so the two must change together.
    ranges_ = {rows.persons, rows.names, rows.units, rows.places};

    lJogc_ = new QLabel(page);
    lJogc_->setObjectName(QStringLiteral("lJogc"));
    cbJogc_ = new QLineEdit(page);
    cbJogc_->setObjectName(QStringLiteral("cbJogc"));
    cbJogc_->setMaxLength(80);
    KeyFilter::install(cbJogc_, KeyFilter::digits + QLatin1Char(','), true);
    // The codes do not narrow the person list, but the start button depends on this field being
    // filled, and the rebuild is what sets the button again.
    connect(cbJogc_, &QLineEdit::textChanged, this, platform::guarded([this] { BuildPersonSelection(); }));
    cbJogcButton_ = new QPushButton(QStringLiteral("..."), page);
    cbJogcButton_->setObjectName(QStringLiteral("cbJogcButton"));
    cbJogcButton_->setFixedWidth(28);
    connect(cbJogcButton_, &QPushButton::clicked, this, platform::guarded([this] { cbJogcButtonClick(); }));
    auto* codes = new QHBoxLayout;
    codes->addWidget(cbJogc_, 1);
    codes->addWidget(cbJogcButton_);
    grid->addWidget(lJogc_, row, 0);
    grid->addLayout(codes, row++, 1);
    bMinden_ = new QPushButton(page);
    bMinden_->setObjectName(QStringLiteral("bMinden"));
    // Needs no rebuild of its own, since setting a different text raises textChanged.
    connect(bMinden_, &QPushButton::clicked, this, [this] { cbJogc_->setText(queries::CodeList::all); });
    grid->addWidget(bMinden_, row++, 1, Qt::AlignLeft);

    lKilep_ = new QLabel(QStringLiteral("Kilépési határnap :"), page);
    lKilep_->setObjectName(QStringLiteral("lKilep"));
    cbKilep_ = new QCheckBox(QStringLiteral("Kilépési határnap :"), page);
    cbKilep_->setObjectName(QStringLiteral("cbKilep"));
    eKilep_ = new platform::DateField(QStringLiteral("eKilep"), QStringLiteral("Kilépési határnap"), page);
    eKilep_->setToolTip(
        QStringLiteral("Azok kerülnek a listára, kiknek kilépési dátuma, nagyobb mint a határnap!"));
    bKilepett_ = new QPushButton(notDirection, page);
    bKilepett_->setObjectName(QStringLiteral("bKilepett"));
    connect(cbKilep_, &QCheckBox::toggled, this, platform::guarded([this] {
                showCutOff();
                BuildPersonSelection();
            }));
    // Runs at each keystroke. While the date is incomplete, BuildPersonSelection() leaves the
    // cut-off out.
    connect(eKilep_, &QLineEdit::textChanged, this, platform::guarded([this] { BuildPersonSelection(); }));
    connect(bKilepett_, &QPushButton::clicked, this, platform::guarded([this] {
                exitedBy_ = !exitedBy_;
                bKilepett_->setText(exitedBy_ ? byDirection : notDirection);
                BuildPersonSelection();
            }));
    auto* cutOff = new QHBoxLayout;
    cutOff->addWidget(cbKilep_);
    cutOff->addWidget(eKilep_);
    cutOff->addWidget(bKilepett_);
    cutOff->addStretch();
    grid->addWidget(lKilep_, row, 0);
    grid->addLayout(cutOff, row++, 1);

    Panel4_ = new QPushButton(QStringLiteral("..."), page);
    Panel4_->setObjectName(QStringLiteral("Panel4"));
    Panel4_->setFixedWidth(40);
    connect(Panel4_, &QPushButton::clicked, this, platform::guarded([this] { Panel4Click(); }));
    grid->addWidget(Panel4_, row++, 1, Qt::AlignRight);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfJcAnal::buildOrderPage()
{
    auto* page = new QWidget(PageControl1_);
    const OrderButtons order = BuildOrderPage(page, QString(), QStringLiteral("rgRendezes"));
    rbAzonosito_ = order.byNumber;
    rbNev_ = order.byName;
    connect(rbAzonosito_, &QRadioButton::clicked, this,
            platform::guarded([this] { BuildPersonSelection(); }));
    connect(rbNev_, &QRadioButton::clicked, this, platform::guarded([this] { BuildPersonSelection(); }));
    return page;
}

// Can be called again on the same window, so it first restores what an earlier mode hid, disabled
// or checked, and only then applies the new mode.
void TfJcAnal::Init(QChar mode)
{
    beginSetUp();
    mode_ = mode;
    // Stays null for a letter outside the table; the mode-dependent steps test it, and
    // runWithLayout() then does nothing.
    settings_ = queries::FindAnalyticsMode(mode);
    // Setting the date and the range texts below raises change signals. While this is false,
    // BuildPersonSelection() returns at once, so no query runs on half-set fields.
    ready_ = false;
    exitedBy_ = false;
    bKilepett_->setText(notDirection);

    // The cut-off starts at yesterday: a window set up on 10 June offers 9 June.
    eKilep_->setDate(platform::Clock::today().addDays(-1));
    bMinden_->show();
    rbKifizetes_->setChecked(true);
    rbAzonosito_->setChecked(true);
    lKilep_->show();
    cbKilep_->show();
    eKilep_->show();
    bKilepett_->show();
    gbTipus_->setEnabled(true);

    TDataModule1& module = dm();
    const bool diagnostics =
        module.GetCommonParam(QStringLiteral("ZRK"), QStringLiteral("IDEBE")) == QLatin1String("I");
    for (CodeRangeRow* range : ranges_)
        range->setDefaultsShown(diagnostics);

    if (settings_) {
        setWindowTitle(FunctionCaption(settings_->captionNumber));
        lJogc_->setText(settings_->codeLabel);
        lCim_->setText(settings_->title);
        bMinden_->setText(settings_->allCaption);
        // Comes after the general reset above, because it overrides the checks and the visibility
        // set there.
        if (settings_->contributions) {
            eKilep_->hide();
            bMinden_->hide();
            lKilep_->hide();
            cbKilep_->hide();
            bKilepett_->hide();
            rbHavi_->setChecked(true);
            rbNev_->setChecked(true);
        }
        // Both contribution modes start by month, but only a month-only mode locks the choice; in
        // the other one the user may go back to closings.
        gbTipus_->setEnabled(!settings_->monthOnly);
    }
    cbKilep_->setChecked(false);
    // toggled comes only when the state changes. If the box was already clear, nothing would
    // disable the date and its direction button without this call.
    showCutOff();

    // Kept beyond the set-up, because a range field that is later blanked falls back to these
    // values both in the person list and in the run's bounds.
    defaults_ = AnalyticsData(module.adoPeldany).defaults();
    for (int i = 0; i < 4; ++i) {
        ranges_[i]->setDefaults(defaults_[2 * i], defaults_[2 * i + 1]);
        // The fields start at the defaults themselves, so the first selection spans the full
        // ranges.
        ranges_[i]->setTexts(defaults_[2 * i], defaults_[2 * i + 1]);
    }
    dbgJt_->setRowCount(0);
    PageControl1_->setCurrentIndex(0);
    // Ends in BuildPersonSelection() as well, which still returns because ready_ is false. The
    // call after ready_ is set makes the one person query of the set-up.
    ReloadRunList();
    ready_ = true;
    BuildPersonSelection();
}

void TfJcAnal::showCutOff()
{
    const bool on = cbKilep_->isChecked();
    eKilep_->setEnabled(on);
    bKilepett_->setEnabled(on);
    QFont font = eKilep_->font();
    font.setBold(on);
    eKilep_->setFont(font);
}

bool TfJcAnal::byClosing() const
{
    return rbKifizetes_->isChecked();
}

// Reads the runs of the chosen kind, refills the table and selects the first row, which is the
// newest period because of the statement's order.
void TfJcAnal::ReloadRunList()
{
    const bool closing = byClosing();
    runs_ = AnalyticsData(dm().adoPeldany).runList(closing);
    // Emptying and refilling move the current cell, and each move would show a run and query
    // persons from a table not yet complete.
    qNaplo_->blockSignals(true);
    qNaplo_->setRowCount(0);
    qNaplo_->setRowCount(static_cast<int>(runs_.size()));
    qNaplo_->setHorizontalHeaderLabels(
        closing ? QStringList{QStringLiteral("Sorszám"), QStringLiteral("Megjegyzés"), QString()}
                : QStringList{QStringLiteral("Év"), QStringLiteral("Hónap"), QStringLiteral("Hónap név")});
    for (int row = 0; row < runs_.size(); ++row) {
        const queries::RunRow& r = runs_.at(row);
        qNaplo_->setItem(row, 0, new QTableWidgetItem(QString::number(r.m1)));
        qNaplo_->setItem(row, 1, new QTableWidgetItem(r.m2));
        qNaplo_->setItem(row, 2, new QTableWidgetItem(r.m3));
    }
    // By closing the third column would repeat the remark, as m2 and m3 hold the same text there.
    qNaplo_->setColumnHidden(2, closing);
    qNaplo_->setColumnWidth(0, 49);
    qNaplo_->setColumnWidth(1, closing ? 269 : 40);
    qNaplo_->blockSignals(false);
    lKifizetes_->setVisible(closing);
    eKifizetes_->setVisible(closing);
    lMegjegyzes_->setVisible(closing);
    eMegjegyzes_->setVisible(closing);
    if (!runs_.isEmpty())
        qNaplo_->setCurrentCell(0, 0);
    // An empty list raises no cell change, so this call is what clears the fields and hides the
    // start panel then.
    ShowChosenRun();
}

std::optional<queries::RunRow> TfJcAnal::chosenRun() const
{
    const int row = qNaplo_->currentRow();
    // Table rows and runs_ share their index. The current row is -1 when nothing is selected, and
    // the upper check keeps the index inside the list.
    if (row < 0 || row >= runs_.size())
        return std::nullopt;
    return runs_.at(row);
}

void TfJcAnal::ShowChosenRun()
{
    const std::optional<queries::RunRow> run = chosenRun();
    // The year comes from m4 by closing and from m1 by month. By month the month field shows the
    // name in m3 instead of the number, and the two closing fields are left as they are because
    // they are hidden.
    if (run && byClosing()) {
        eEv_->setText(QString::number(run->m4));
        eHonap_->setText(QString::number(run->m5));
        eKifizetes_->setText(QString::number(run->m6));
        eMegjegyzes_->setText(run->m2);
    } else if (run) {
        eEv_->setText(QString::number(run->m1));
        eHonap_->setText(run->m3);
    } else {
        eEv_->clear();
        eHonap_->clear();
        eKifizetes_->clear();
        eMegjegyzes_->clear();
    }
    BuildPersonSelection();
}

// Passes the texts on as typed, blanks included; AnalyticsData puts the defaults in their place.
queries::RangeTexts TfJcAnal::rangeTexts() const
{
    queries::RangeTexts texts;
    for (int i = 0; i < 4; ++i) {
        texts[2 * i] = ranges_[i]->fromEdit()->text();
        texts[2 * i + 1] = ranges_[i]->toEdit()->text();
    }
    return texts;
}

// Collects all choices into one filter and shows the persons it finds. Each handler that alters a
// choice calls it, directly or through ShowChosenRun(), so the grid and the start button follow
// the fields.
void TfJcAnal::BuildPersonSelection()
{
    const std::optional<queries::RunRow> run = chosenRun();
    // Two cases: during the set-up nothing is touched, while a ready window without a run hides
    // the start panel, which the next valid run brings back.
    if (!ready_ || !run) {
        if (ready_)
            pnlGombok_->hide();
        return;
    }
    pnlGombok_->show();
    queries::AnalyticsFilter filter;
    filter.mode = mode_;
    filter.byClosing = byClosing();
    filter.run = *run;
    filter.ranges = rangeTexts();
    filter.defaults = defaults_;
    // The cut-off counts only if the box is checked, the mode offers it and the date is complete;
    // otherwise the list is built without one.
    if (cbKilep_->isChecked() && !(settings_ && settings_->contributions) && eKilep_->date().isValid())
        filter.cutOff = eKilep_->date();
    filter.exitedBy = exitedBy_;
    filter.byName = rbNev_->isChecked();
    // Kept because the grid, the statement text and the batch runner all use it, so the batch job
    // gets the very selection that the grid shows.
    shown_ = AnalyticsData::persons(filter);

    personCount_ = ShowPersons(dbgJt_, dm().adoPeldany, shown_);
    dbgJt_->setToolTip(QString::number(personCount_) + QStringLiteral(" kiválasztott dolgozó"));
    // Starting needs at least one person and some code: 12 persons with an empty code field leave
    // the button disabled.
    btnOkKifh_->setEnabled(personCount_ > 0 && !cbJogc_->text().trimmed().isEmpty());
}

void TfJcAnal::cbJogcButtonClick()
{
    if (!settings_)
        return;
    const QString current = cbJogc_->text();
    const QString choice = TfAltszur::Pick(context_, settings_->pickKind, current);
    // An answer equal to the present text means nothing was picked, and appending it would double
    // the codes.
    if (choice == current)
        return;
    cbJogc_->setText(queries::CodeList::append(current, choice));
}

// Works through the run in a fixed order: show the wait label, compute the rows under a new list
// id, restore the window, print. Without a chosen run or a known mode it does nothing.
void TfJcAnal::runWithLayout(QChar layout)
{
    const std::optional<queries::RunRow> run = chosenRun();
    if (!run || !settings_)
        return;
    lKis_->show();
    // Paints at once. The run below holds up the event loop, so an ordinary update would show the
    // label only after the work is over.
    repaint();
    // Shared by the success, batch and failure paths, so the wait label goes away and the
    // selection is refreshed on each of them.
    const auto done = [this] {
        BuildPersonSelection();
        lKis_->hide();
        repaint();
    };
    TDataModule1& module = dm();
    // One id ties the two halves together: the procedure receives it with the run's values, and
    // the printer is given the same one.
    const int listId = module.NextId();
    try {
        // This path hands over the person statement instead of range bounds and returns before the
        // printer, so the layout letter plays no part. If no batch runner is available, the window
        // is only restored.
        if (settings_->procedure.isEmpty()) {
            if (auto* runner = context_.handOff<BatchRunner>())
                runner->runTimeAnalytics(
                    shown_, AnalyticsData::timeAnalyticsChoices(byClosing(), *run, cbJogc_->text()));
            done();
            return;
        }
        queries::AnalyticsRun values;
        values.listId = listId;
        values.byClosing = byClosing();
        values.run = *run;
        // Throws on a bound such as "12a" before the procedure is started, so a mistyped field
        // ends the run without calling it.
        values.bounds = AnalyticsData::bounds(rangeTexts(), defaults_);
        // Goes in as typed; AnalyticsData::runList() converts it to the form that the procedure
        // receives.
        values.codes = cbJogc_->text();
        values.byName = rbNev_->isChecked();
        AnalyticsData(module.adoPeldany).runList(mode_, values);
    } catch (...) {
        done();
        // Passed on after the window is restored, so the caller's guard still sees the error and
        // the printing below is skipped.
        throw;
    }
    done();
    // Looked up by name after the rows are computed; if the window is not found, nothing is
    // printed.
    if (auto* printer = context_.find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        printer->PrintWorkList(listId, layout);
}

void TfJcAnal::btnOkKifhClick()
{
    if (!btnOkKifh_->isEnabled())
        return;
    // The dialog closes after the run, also after a failed one.
    const bool ran = platform::runGuarded([this] { runWithLayout(settings_ ? settings_->layout : QChar()); });
    Q_UNUSED(ran)
    close();
}

// Leaves the dialog open after the run, unlike the start button, so another layout or run can
// follow.
void TfJcAnal::Panel4Click()
{
    runWithLayout(settings_ ? settings_->panelLayout : QChar(u'1'));
}

void TfJcAnal::showQueryText()
{
    // Shows the statement of the latest selection; bound values are not written out in its text.
    context_.dialogs().information(shown_.render().sql);
}
