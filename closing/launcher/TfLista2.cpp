/*
 * Drives a year-end window in which Init sets the controls for a mode letter and BuildSelection
 * turns them into a checked person selection, shown in the grid. The buttons that start work
 * collect the current state with values, build a fresh YearEndRun and let it call back here for
 * printing and the batch runner. Mode 3 is the exception throughout: it needs neither a valid
 * selection, nor listed persons, nor a year. As long as ready_ is false, changes in the controls
 * rebuild nothing.
 */
#include "closing/launcher/TfLista2.h"

#include "closing/run/TfKifzar_tarolt.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/PersonSelectionParts.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "core/worklist/TfSzt1_rep.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using launcher::LauncherData;

namespace {

const QString noConnection = QStringLiteral("Az indításhoz nincs adatkapcsolat.");
const QString dateFormat = QStringLiteral("yyyy.MM.dd");
// Shared by TwoCopies and storeCopies; TfLista1 reads the same setting, so the choice made here
// reaches that window too.
const QString copiesKey = QStringLiteral("PWNY29_PELDANYSZAM");

} // namespace

TfLista2::TfLista2(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lCim_(new QLabel(this)), PageControl1_(new QTabWidget(this)),
      DBGrid1_(MakePersonGrid(QStringLiteral("DBGrid1"), this)), pnlGombok_(new QWidget(this)),
      btnOkKifh_(new QPushButton(pnlGombok_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_)),
      btnVissza_(new QPushButton(QStringLiteral("&Vissza"), this))
{
    setObjectName(QStringLiteral("TfLista2"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    StyleSelectionHeading(lCim_, true);

    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->addTab(buildFilterPage(), QStringLiteral(" Szűrési feltételek "));
    PageControl1_->addTab(buildOrderPage(), QStringLiteral("Rendezés"));
    PageControl1_->addTab(buildCopiesPage(), QStringLiteral("Példányszám"));
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
        // Visibility is tested as well because Init hides the whole range panel in modes without
        // ranges.
        if (page == 0 && ranges_.edits[0]->isVisible() && ranges_.edits[0]->isEnabled())
            ranges_.edits[0]->setFocus();
    });

    DBGrid1_->setMinimumHeight(200);
    LayOutStartPanel(pnlGombok_, btnOkKifh_, btnNemKifh_, false);
    btnVissza_->setObjectName(QStringLiteral("btnVissza"));
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });
    connect(btnVissza_, &QPushButton::clicked, this, [this] { close(); });

    auto* bottom = new QHBoxLayout;
    // The back button sits outside the start panel, so it stays within reach while Init keeps that
    // panel hidden.
    bottom->addWidget(pnlGombok_);
    bottom->addStretch();
    bottom->addWidget(btnVissza_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addWidget(PageControl1_);
    layout->addWidget(DBGrid1_, 1);
    layout->addLayout(bottom);
}

TfLista2::~TfLista2() = default;

TDataModule1& TfLista2::dm()
{
    return context_.requireDataModule(noConnection);
}

QWidget* TfLista2::buildFilterPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsSzures"));
    auto* outer = new QVBoxLayout(page);
    // Holds the whole filter page, so one call in Init hides the ranges, the exit date, the year
    // and the side buttons together.
    pnlSzures_ = new QWidget(page);
    pnlSzures_->setObjectName(QStringLiteral("pnlSzures"));
    outer->addWidget(pnlSzures_);
    outer->addStretch();
    auto* grid = new QGridLayout(pnlSzures_);
    ranges_ = launcher::AddLauncherRanges(context_, *grid, true, [this] { BuildSelection(); });
    const launcher::ExitDateRow exit = launcher::AddExitDateRow(*grid, pnlSzures_);
    lKilep_ = exit.label;
    eKilep_ = exit.edit;
    connect(eKilep_, &QLineEdit::textChanged, this, platform::guarded([this] { BuildSelection(); }));

    lEv_ = new QLabel(QStringLiteral("Időszak :"), pnlSzures_);
    lEv_->setObjectName(QStringLiteral("lEv"));
    cbEv_ = new QComboBox(pnlSzures_);
    cbEv_->setObjectName(QStringLiteral("cbEv"));
    connect(cbEv_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { BuildSelection(); }));
    grid->addWidget(lEv_, 5, 0);
    grid->addWidget(cbEv_, 5, 1);

    bEgyszeru_ = new QPushButton(QStringLiteral("Egyszerüsített fogl."), pnlSzures_);
    bEgyszeru_->setObjectName(QStringLiteral("bEgyszeru"));
    bEKHO_ = new QPushButton(QStringLiteral("EKHO igazolás"), pnlSzures_);
    bEKHO_->setObjectName(QStringLiteral("bEKHO"));
    bKilepett_ = new QPushButton(QStringLiteral("Napig nem léptek ki"), pnlSzures_);
    bKilepett_->setObjectName(QStringLiteral("bKilepett"));
    bTesztkarton_ = new QPushButton(QStringLiteral("Bérkarton régi lista"), pnlSzures_);
    bTesztkarton_->setObjectName(QStringLiteral("bTesztkarton"));
    auto* row = new QHBoxLayout;
    row->addWidget(bEgyszeru_);
    row->addWidget(bEKHO_);
    row->addWidget(bKilepett_);
    row->addWidget(bTesztkarton_);
    row->addStretch();
    grid->addLayout(row, 6, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    // Both side lists take the same path and differ only in the procedure name they pass.
    connect(bEgyszeru_, &QPushButton::clicked, this,
            platform::guarded([this] { sideList(QStringLiteral("zrk_lista_egyszerus")); }));
    connect(bEKHO_, &QPushButton::clicked, this,
            platform::guarded([this] { sideList(QStringLiteral("zrk_lista_ekhos")); }));
    // The selection does not depend on it.
    connect(bKilepett_, &QPushButton::clicked, this, platform::guarded([this] {
                exitedBy_ = !exitedBy_;
                bKilepett_->setText(exitedBy_ ? QStringLiteral("Napig kiléptek")
                                              : QStringLiteral("Napig nem léptek ki"));
                BuildSelection();
            }));
    connect(bTesztkarton_, &QPushButton::clicked, this, platform::guarded([this] {
                // The selection is checked before values is called, so a wrong field brings its
                // own warning and nothing is started.
                if (!refusedSelection())
                    makeRun().payCards(QStringLiteral("k"), values());
            }));
    return page;
}

QWidget* TfLista2::buildOrderPage()
{
    tsRendezes_ = new QWidget(PageControl1_);
    const OrderButtons order =
        BuildOrderPage(tsRendezes_, QStringLiteral(" Dolgozó "), QStringLiteral("rgDolgozo"));
    rbAzonosito_ = order.byNumber;
    rbNev_ = order.byName;
    // Fires for a change in either direction, so the other radio button needs no connection.
    connect(rbNev_, &QRadioButton::toggled, this, platform::guarded([this] { BuildSelection(); }));
    return tsRendezes_;
}

QWidget* TfLista2::buildCopiesPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsPeldanyszam"));
    auto* group = new QGroupBox(QStringLiteral("Példányszám"), page);
    group->setObjectName(QStringLiteral("rgPeldanyszam"));
    rbEgy_ = new QRadioButton(QStringLiteral("    egy"), group);
    rbEgy_->setObjectName(QStringLiteral("rbEgy"));
    rbKetto_ = new QRadioButton(QStringLiteral("    kettő"), group);
    rbKetto_->setObjectName(QStringLiteral("rbKetto"));
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(rbEgy_);
    inner->addWidget(rbKetto_);
    Button2_ = new QPushButton(QStringLiteral("Button2"), page);
    Button2_->setObjectName(QStringLiteral("Button2"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(Button2_, 0, Qt::AlignLeft);
    layout->addStretch();
    // Connected to clicked, not toggled, so only the user's choice writes the setting; a check
    // state set from code would not. The choice is stored at once, without waiting for a start.
    connect(rbEgy_, &QRadioButton::clicked, this, platform::guarded([this] { storeCopies(1); }));
    connect(rbKetto_, &QRadioButton::clicked, this, platform::guarded([this] { storeCopies(2); }));
    connect(Button2_, &QPushButton::clicked, this, platform::guarded([this] { testRun(); }));
    return page;
}

void TfLista2::Init(QChar mode)
{
    beginSetUp();
    // Cleared before the controls are touched, since their signals would otherwise query the list
    // with a mix of old and new values.
    ready_ = false;
    mode_ = mode;
    TDataModule1& module = dm();
    // The unit is locked only when both restrictions apply.
    unitLock_ =
        RestrictionApplies(module.adoPeldany, module.adoKozos, QStringLiteral("SZAMFEJTESLEKERDEZO")) &&
        RestrictionApplies(module.adoPeldany, module.adoKozos, QStringLiteral("SZERVEZET $$1$$"));
    const int year = module.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();

    const launcher::YearEndMode* found = launcher::FindYearEndMode(mode);
    // For a letter without an entry in the mode table: no ranges and no side lists.
    const launcher::YearEndMode fallback{mode, 0, QString(), QStringLiteral("Lista indul"), false, false};
    const launcher::YearEndMode& m = found ? *found : fallback;
    setWindowTitle(FunctionCaption(m.captionNumber));
    lCim_->setText(m.heading);
    btnOkKifh_->setText(m.startCaption);
    pnlSzures_->setVisible(m.ranges);
    lEv_->hide();
    bKilepett_->hide();
    bTesztkarton_->hide();
    bEgyszeru_->setVisible(m.sideLists);
    bEKHO_->setVisible(m.sideLists);
    exitedBy_ = false;
    bKilepett_->setText(QStringLiteral("Napig nem léptek ki"));
    // Must come before fillYears. Qt hides the pages that are not current, so with another tab
    // open the year box would count as invisible and stay empty.
    PageControl1_->setCurrentIndex(0);
    PageControl1_->setTabVisible(1, m.ranges);
    rbAzonosito_->setChecked(true);
    pnlGombok_->hide();
    lKilep_->setVisible(m.ranges);
    eKilep_->setVisible(m.ranges);
    const QDate today = platform::Clock::today();
    // With ranges the limit is yesterday. Without them it is the last day of the year before the
    // set one: a setting of 2011 gives 2010.12.31.
    eKilep_->setText(m.ranges ? today.addDays(-1).toString(dateFormat)
                              : QDate(year - 1, 12, 31).toString(dateFormat));
    // Set before fillYears, which loads the years only if the box is to be shown.
    cbEv_->setVisible(m.ranges);
    fillYears();

    defaults_ = LauncherData(module.adoPeldany, [&module] { return module.NextId(); }).defaults();
    ranges_.setDefaults(defaults_);
    // The lock lies in the field texts and in disabling them; defaults_ keeps the values it was
    // loaded with.
    if (unitLock_) {
        ranges_.edits[4]->setText(QStringLiteral("1"));
        ranges_.edits[5]->setText(QStringLiteral("1"));
        ranges_.setUnitsEnabled(false);
    }
    // The signals of the set-up have all passed by now, so the list is built once, from complete
    // values.
    ready_ = true;
    BuildSelection();
}

void TfLista2::fillYears()
{
    cbEv_->clear();
    // isVisibleTo tells whether the box will show once the window does; isVisible would be false
    // here, because Init runs before the window is shown.
    if (!cbEv_->isVisibleTo(this))
        return;
    const QList<int> years = LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).calendarYears();
    for (int year : years)
        cbEv_->addItem(QString::number(year));
    // Picks the last year of the list. An empty list gives -1, which is no choice, and values then
    // throws for every mode but 3.
    cbEv_->setCurrentIndex(static_cast<int>(years.size()) - 1);
}

// Replaces selection_, the field marks and the count in one pass, so they belong to the same state
// of the controls.
void TfLista2::BuildSelection()
{
    if (!ready_)
        return;
    pnlGombok_->show();
    launcher::YearEndBounds bounds;
    bounds.mode = mode_;
    bounds.ranges = ranges_.texts();
    bounds.defaults = defaults_;
    // Handed over as typed: the builder parses the date, so a wrong one can come back as an error
    // on this field.
    bounds.exitText = eKilep_->text();
    bounds.byName = rbNev_->isChecked();
    selection_ = launcher::BuildYearEndSelection(bounds);
    // All marks are removed first, or a field the user has just corrected would stay marked.
    for (QLineEdit* edit : ranges_.edits)
        clearInvalid(edit);
    clearInvalid(eKilep_);
    if (!selection_.valid())
        markInvalid(selection_.errorField == 8 ? eKilep_ : ranges_.edits[selection_.errorField],
                    selection_.error);

    // The grid is refreshed for a refused selection too; refusedSelection is what keeps the start
    // button from using it.
    personCount_ = ShowPersons(DBGrid1_, dm().adoPeldany, selection_.persons);
    DBGrid1_->setToolTip(QString::number(personCount_) + QStringLiteral(" kiválasztott dolgozó"));
}

// Reads the stored setting, not the radio buttons, so a run follows what was last saved.
bool TfLista2::TwoCopies()
{
    return dm().GetSetting(copiesKey) == QLatin1String("2");
}

// Writes "1" or "2"; TwoCopies compares with exactly "2", so the number must stay plain text
// without padding.
void TfLista2::storeCopies(int copies)
{
    dm().StoreSetting(copiesKey, QStringLiteral("N"), QString::number(copies), 2);
}

// Takes the persons and the count as BuildSelection left them, and reads the order, the copies and
// the year afresh.
launcher::YearEndValues TfLista2::values()
{
    launcher::YearEndValues v;
    v.mode = mode_;
    v.persons = selection_.persons;
    v.personCount = personCount_;
    v.orderFlag = rbNev_->isChecked() ? 1 : 0;
    v.twoCopies = TwoCopies();
    // Mode 3 works without a year and keeps the struct's initial value. In the other modes a
    // missing year throws here, before a run begins.
    if (mode_ != u'3') {
        bool ok = false;
        v.year = cbEv_->currentText().toInt(&ok);
        if (!ok)
            throw std::runtime_error("Nincs kiválasztott év: a naptárban nincs egy év sem.");
    }
    return v;
}

// Shows the reason to the user itself, so a caller that gets true has only to return.
bool TfLista2::refusedSelection()
{
    if (mode_ == u'3' || selection_.valid())
        return false;
    context_.dialogs().warning(selection_.error);
    return true;
}

// The run gets this window as its host and a lambda that captures it, so it must not outlive the
// window; the callers use it within one statement.
launcher::YearEndRun TfLista2::makeRun()
{
    return launcher::YearEndRun(
        dm().adoPeldany, [this] { return dm().NextId(); }, *this);
}

void TfLista2::btnOkKifhClick()
{
    // Comes before the count: a refused selection gets its warning even if the list is empty,
    // whereas a valid but empty list ends quietly.
    if (refusedSelection())
        return;
    if (mode_ != u'3' && personCount_ == 0)
        return;
    makeRun().mainRun(values());
}

void TfLista2::sideList(const QString& procedure)
{
    makeRun().sideList(procedure, values());
}

void TfLista2::testRun()
{
    // Only the validity of the selection is checked here; the count travels on in values.
    if (refusedSelection())
        return;
    makeRun().testRun(values());
}

void TfLista2::printDocuments(int listId, int orderFlag, QChar code)
{
    if (auto* printer = context_.find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep")))
        printer->PrintPersonDocuments(listId, orderFlag, code);
}

// Work lists go to a different printer window than the person documents above; if the context
// lacks it, nothing is printed.
void TfLista2::printWorkList(int listId, QChar code)
{
    if (auto* printer = context_.find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        printer->PrintWorkList(listId, code);
}

void TfLista2::runBatch(const QString& job, const query::Select& selection, int year)
{
    auto* runner = context_.find<TfKifzar_tarolt>(QStringLiteral("TfKifzar_tarolt"));
    if (!runner)
        return;
    // The year goes in as text, so 2010 becomes "2010". The call returns once the runner window
    // has closed, and no result is passed back.
    runner->Init(job, selection, QString::number(year));
    runner->showModal();
}
