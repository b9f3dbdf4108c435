/*
 * Drives a window whose controls and start action depend on a mode letter. Init sets the controls
 * up and ends in ApplyFilter, which turns them into the person query shown_, fills the grid and
 * keeps the count. The start button copies the controls into StartValues and hands them to a
 * LauncherRun, which calls back into this window for the batch runner and the printer. Init has to
 * come first: until it sets ready_, changes in the controls build no list. The operations that
 * change personal data directly from here ask mayChange before they start.
 */
#include "closing/launcher/TfLista1.h"

#include "closing/launcher/StudentM30File.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/text/TextRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/PersonSelectionParts.h"
#include "core/worklist/TfSzt1_rep.h"
#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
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
using launcher::LauncherRun;

namespace {

const QString noConnection = QStringLiteral("Az indításhoz nincs adatkapcsolat.");
// Object names of the six fields in the order of elements_, which is also the order in which
// startValues fills StartValues::elements.
const std::array<const char*, 6> elementNames{"eA4j1", "eA4j2", "eA4", "eA14j1", "eA14j2", "eA14"};
// Init writes the exit date with this format and ApplyFilter parses it with the same one; if the
// two differed, the date would come out invalid.
const QString dateFormat = QStringLiteral("yyyy.MM.dd");

} // namespace

TfLista1::TfLista1(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lCim_(new QLabel(this)), PageControl1_(new QTabWidget(this)),
      DBGrid1_(MakePersonGrid(QStringLiteral("DBGrid1"), this)), pnlGombok_(new QWidget(this)),
      btnOkKifh_(new QPushButton(pnlGombok_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_))
{
    setObjectName(QStringLiteral("TfLista1"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    StyleSelectionHeading(lCim_, true);

    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs matters: the focus handler below expects the filter page at index 0,
    // and Init shows or hides the order page as index 1.
    PageControl1_->addTab(buildFilterPage(), QStringLiteral(" Szűrési feltételek "));
    PageControl1_->addTab(buildOrderPage(), QStringLiteral("Rendezés"));
    PageControl1_->addTab(buildContributionPage(), QStringLiteral("4-14%-os EÜH"));
    PageControl1_->addTab(buildNamesPage(), QStringLiteral("Nevek szóköztelenítése"));
    connect(PageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0 && ranges_.edits[0]->isEnabled())
            ranges_.edits[0]->setFocus();
    });

    DBGrid1_->setMinimumHeight(200);
    LayOutStartPanel(pnlGombok_, btnOkKifh_, btnNemKifh_);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addWidget(PageControl1_);
    layout->addWidget(DBGrid1_, 1);
    layout->addWidget(pnlGombok_);
}

TfLista1::~TfLista1() = default;

// The data module is asked from the context at every use and not kept in a field, so the code here
// holds no pointer that could go stale.
TDataModule1& TfLista1::dm()
{
    return context_.requireDataModule(noConnection);
}

QWidget* TfLista1::buildFilterPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsSzures"));
    auto* grid = new QGridLayout(page);
    // The callback and the signals connected below may fire while the window is still being built;
    // ready_ is false then, so ApplyFilter returns at once.
    ranges_ = launcher::AddLauncherRanges(context_, *grid, false, [this] { ApplyFilter(); });
    const launcher::ExitDateRow exit = launcher::AddExitDateRow(*grid, page);
    lKilep_ = exit.label;
    eKilep_ = exit.edit;
    connect(eKilep_, &QLineEdit::textChanged, this, platform::guarded([this] { ApplyFilter(); }));

    lEv_ = new QLabel(QStringLiteral("Időszak :"), page);
    cbEv_ = new QComboBox(page);
    cbEv_->setObjectName(QStringLiteral("cbEv"));
    connect(cbEv_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { ApplyFilter(); }));
    grid->addWidget(lEv_, 5, 0);
    grid->addWidget(cbEv_, 5, 1);

    lMegjegyzes_ = new QLabel(QStringLiteral("A zárás megjegyzése :"), page);
    eMegjegyzes_ = new QLineEdit(page);
    eMegjegyzes_->setObjectName(QStringLiteral("eMegjegyzes"));
    // The length limit comes from the schema, so a remark typed here is never longer than the
    // journal column it is meant for.
    eMegjegyzes_->setMaxLength(
        database::columnWidth(QStringLiteral("zrk_naplo"), QStringLiteral("megjegyzes")));
    grid->addWidget(lMegjegyzes_, 6, 0);
    grid->addWidget(eMegjegyzes_, 6, 1, 1, 4);

    auto* sick = new QGroupBox(QStringLiteral("Betegszabadság szereplejen-e a listán"), page);
    sick->setObjectName(QStringLiteral("rgBetegszab"));
    rbBetegIgen_ = new QRadioButton(QStringLiteral("Igen"), sick);
    rbBetegIgen_->setObjectName(QStringLiteral("rbBetegIgen"));
    rbBetegNem_ = new QRadioButton(QStringLiteral("Nem"), sick);
    rbBetegNem_->setObjectName(QStringLiteral("rbBetegNem"));
    auto* sickLayout = new QHBoxLayout(sick);
    sickLayout->addWidget(rbBetegIgen_);
    sickLayout->addWidget(rbBetegNem_);
    rgBetegszab_ = sick;
    grid->addWidget(sick, 7, 0, 1, 3);

    Button1_ = new QPushButton(QStringLiteral("Adatbázis"), page);
    Button1_->setObjectName(QStringLiteral("Button1"));
    bKilepett_ = new QPushButton(QStringLiteral("Napig nem léptek ki"), page);
    bKilepett_->setObjectName(QStringLiteral("bKilepett"));
    bTesztkarton_ = new QPushButton(QStringLiteral("Bérkarton régi lista"), page);
    bTesztkarton_->setObjectName(QStringLiteral("bTesztkarton"));
    auto* row = new QHBoxLayout;
    row->addWidget(Button1_);
    row->addWidget(bKilepett_);
    row->addWidget(bTesztkarton_);
    row->addStretch();
    grid->addLayout(row, 8, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    // The two service buttons bypass LauncherRun and the start button's checks; serviceJob passes
    // their job letter and the listed persons straight to the batch runner.
    connect(Button1_, &QPushButton::clicked, this,
            platform::guarded([this] { serviceJob(QStringLiteral("U")); }));
    connect(bTesztkarton_, &QPushButton::clicked, this,
            platform::guarded([this] { serviceJob(QStringLiteral("k")); }));
    // Flips the sense of the exit date filter. The caption names the state in force, so flag and
    // text have to change together, as they also do in Init.
    connect(bKilepett_, &QPushButton::clicked, this, platform::guarded([this] {
                exitedBy_ = !exitedBy_;
                bKilepett_->setText(exitedBy_ ? QStringLiteral("Napig kiléptek")
                                              : QStringLiteral("Napig nem léptek ki"));
                ApplyFilter();
            }));
    return page;
}

QWidget* TfLista1::buildOrderPage()
{
    tsRendezes_ = new QWidget(PageControl1_);
    const OrderButtons order =
        BuildOrderPage(tsRendezes_, QStringLiteral(" Dolgozó "), QStringLiteral("rgDolgozo"));
    rbAzonosito_ = order.byNumber;
    rbNev_ = order.byName;
    // A radio button emits toggled when it goes on and when it goes off, so listening to this one
    // covers both orders; connecting the other too would query the list twice per change.
    connect(rbNev_, &QRadioButton::toggled, this, platform::guarded([this] { ApplyFilter(); }));
    return tsRendezes_;
}

QWidget* TfLista1::buildContributionPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsEuh"));
    auto* grid = new QGridLayout(page);
    const QStringList labels{QStringLiteral("4%-os eü hozzájárulás alapja jogcím : "),
                             QString(),
                             QStringLiteral("4%-os eü járulék jogcím :"),
                             QStringLiteral("14%-os eü hozzájárulás alapja jogcím : "),
                             QString(),
                             QStringLiteral("14%-os eü járulék jogcím :")};
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(QStringLiteral("0"), page);
        edit->setObjectName(QString::fromLatin1(elementNames[i]));
        edit->setMaxLength(6);
        edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * 10);
        KeyFilter::install(edit, KeyFilter::digits, true);
        elements_[i] = edit;
        // Leaves grid row 3 empty between the two groups of three: fields 0 to 2 go to rows 0 to
        // 2, fields 3 to 5 to rows 4 to 6.
        const int row = i < 3 ? i : i + 1;
        if (!labels.at(i).isEmpty())
            grid->addWidget(new QLabel(labels.at(i), page), row, 0);
        grid->addWidget(edit, row, 1);
    }
    byycsp_ = new QPushButton(QStringLiteral("Családi pótlék 9-->10"), page);
    byycsp_->setObjectName(QStringLiteral("byycsp"));
    byycsp_->hide();
    grid->addWidget(byycsp_, 7, 0);
    grid->setColumnStretch(2, 1);
    connect(byycsp_, &QPushButton::clicked, this, platform::guarded([this] { armFamilyAllowance(); }));
    return page;
}

QWidget* TfLista1::buildNamesPage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsNevek"));
    bAdojovir_ujra_ = new QPushButton(QStringLiteral("Adójóváírás újraszámolása 2010"), page);
    bAdojovir_ujra_->setObjectName(QStringLiteral("bAdojovir_ujra"));
    Button2_ = new QPushButton(QStringLiteral("2011 szabadságok beírása"), page);
    Button2_->setObjectName(QStringLiteral("Button2"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bAdojovir_ujra_);
    layout->addWidget(Button2_);
    layout->addStretch();
    connect(bAdojovir_ujra_, &QPushButton::clicked, this,
            platform::guarded([this] { recalculateTaxCredit2010(); }));
    connect(Button2_, &QPushButton::clicked, this, platform::guarded([this] { copyLeave2011(); }));
    return page;
}

// Can be called again for another mode on the same window, so it resets the flags, captions and
// visibility that an earlier mode or click may have left behind.
void TfLista1::Init(QChar mode)
{
    beginSetUp();
    // Has to be cleared before the setters below: they emit change signals, and each would
    // otherwise run a person query on half-set controls.
    ready_ = false;
    mode_ = mode;
    settings_ = launcher::FindLauncherMode(mode);
    TDataModule1& module = dm();
    // Both restrictions must apply; either one alone leaves the unit fields free.
    queryOnlyRights_ =
        RestrictionApplies(module.adoPeldany, module.adoKozos, QStringLiteral("SZAMFEJTESLEKERDEZO")) &&
        RestrictionApplies(module.adoPeldany, module.adoKozos, QStringLiteral("SZERVEZET $$1$$"));
    // Text that is blank or not a number gives 0 for the month and the year.
    month_ = module.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    year_ = module.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    exitedBy_ = false;
    bKilepett_->setText(QStringLiteral("Napig nem léptek ki"));
    PageControl1_->setCurrentIndex(0);
    pnlGombok_->hide();

    // Used for a letter that has no entry in the mode table, so the window still opens with a
    // usable list. settings_ stays null in that case, which is why other methods test it before
    // use.
    const launcher::LauncherMode fallback{mode,
                                          0,
                                          QString(),
                                          true,
                                          QStringLiteral("Lista indítása"),
                                          launcher::ExitDefault::Yesterday,
                                          launcher::YearSource::None,
                                          launcher::YearPick::Latest};
    const launcher::LauncherMode& m = settings_ ? *settings_ : fallback;
    setWindowTitle(FunctionCaption(m.captionNumber));
    lCim_->setText(m.heading);
    btnOkKifh_->setText(m.startCaption);
    PageControl1_->setTabVisible(1, m.orderShown);
    rbAzonosito_->setChecked(true);
    // Needs year_, so the settings are read above. An invalid date means that the mode has no exit
    // date, and the row is hidden and emptied.
    const QDate exit = launcher::ExitDateDefault(m.exitDate, platform::Clock::today(), year_);
    lKilep_->setText(QStringLiteral("Kilépési határnap :"));
    lKilep_->setVisible(exit.isValid());
    eKilep_->setVisible(exit.isValid());
    eKilep_->setText(exit.isValid() ? exit.toString(dateFormat) : QString());
    lMegjegyzes_->setVisible(m.remark);
    eMegjegyzes_->setVisible(m.remark);
    rgBetegszab_->setVisible(m.sickLeave);
    rbBetegIgen_->setChecked(true);
    Button1_->setVisible(m.database);
    bKilepett_->setVisible(m.direction);
    bTesztkarton_->setVisible(m.oldPayCard);
    // Relies on settings_ and year_ of the new mode, so it must follow both.
    fillYears();

    defaults_ = LauncherData(module.adoPeldany, [&module] { return module.NextId(); }).defaults();
    // Fields 4 and 5 are the unit range. Setting the defaults themselves to 1, not just the field
    // texts, means that a blank unit field also falls back to unit 1.
    if (queryOnlyRights_)
        defaults_[4] = defaults_[5] = QStringLiteral("1");
    ranges_.setDefaults(defaults_);
    // The organisational unit stays 1 for a user who may only query.
    ranges_.setUnitsEnabled(!queryOnlyRights_);
    armed_ = 0;
    byycsp_->setText(QStringLiteral("Családi pótlék 9-->10"));
    byycsp_->setStyleSheet(QString());
    // From here on changes in the controls rebuild the list; the one call that follows replaces
    // all those held back during the set-up.
    ready_ = true;
    ApplyFilter();
}

// The box is emptied before the early return, so a mode without years cannot pick up the year of
// the mode before: ApplyFilter then reads 0.
void TfLista1::fillYears()
{
    const bool shown = settings_ && settings_->years != launcher::YearSource::None;
    lEv_->setVisible(shown);
    cbEv_->setVisible(shown);
    cbEv_->clear();
    if (!shown)
        return;
    const LauncherData store(dm().adoPeldany, [this] { return dm().NextId(); });
    const QList<int> years = settings_->years == launcher::YearSource::Certificates ? store.certificateYears()
                                                                                    : store.calendarYears();
    for (int year : years)
        cbEv_->addItem(QString::number(year));
    // PickYear returns a position in years, so the box must hold the years in the same order and
    // nothing else.
    cbEv_->setCurrentIndex(launcher::PickYear(years, settings_->pick, year_));
}

// Throws when the box holds no number, for instance when it is empty. Callers therefore ask for
// the year before they start a run, and only for modes that need one.
int TfLista1::chosenYear() const
{
    bool ok = false;
    const int year = cbEv_->currentText().toInt(&ok);
    if (!ok)
        throw std::runtime_error("Nincs kiválasztott év: a naptárban nincs egy év sem.");
    return year;
}

// The list and its count are replaced together, so the start button works on the persons the grid
// shows.
void TfLista1::ApplyFilter()
{
    if (!ready_)
        return;
    // Init hides the start panel, so it comes back only once a set-up has got as far as its first
    // list.
    pnlGombok_->show();
    launcher::PersonFilter filter;
    filter.mode = mode_;
    filter.ranges = ranges_.texts();
    filter.defaults = defaults_;
    // Qt reports isVisible as false for a child of a window not yet shown, and Init runs before
    // that. The mode's own setting is therefore tested too, or the first list would ignore the
    // exit date.
    if (eKilep_->isVisible() || (settings_ && settings_->exitDate != launcher::ExitDefault::Hidden))
        filter.exitDate = QDate::fromString(eKilep_->text().trimmed(), dateFormat);
    // These modes take no exit date, so whatever was read above is dropped.
    if (mode_ == u'B' || mode_ == u'E' || mode_ == u'd')
        filter.exitDate = QDate();
    filter.exitedBy = exitedBy_;
    filter.year = cbEv_->currentText().toInt();
    filter.byName = rbNev_->isChecked();
    shown_ = LauncherData::persons(filter);

    personCount_ = ShowPersons(DBGrid1_, dm().adoPeldany, shown_);
    DBGrid1_->setToolTip(QString::number(personCount_) + QStringLiteral(" kiválasztott dolgozó"));
}

// Takes a snapshot of the controls. The year stays 0 here; btnOkKifhClick fills it in for the
// modes that need it, because chosenYear would throw in the others.
launcher::StartValues TfLista1::startValues()
{
    launcher::StartValues v;
    v.mode = mode_;
    v.persons = shown_;
    v.personCount = personCount_;
    // Fields 2 and 3 hold the name range, which is not a number, so they are skipped and the rest
    // move up. For example v.ranges[2] comes from field 4, the lower unit; if that is blank and
    // its default is "1", the value is 1.
    const std::array<int, 6> numberFields{0, 1, 4, 5, 6, 7};
    for (int i = 0; i < 6; ++i)
        v.ranges[i] = DefaultIfBlank(ranges_.edits[numberFields[i]]->text(), defaults_[numberFields[i]])
                          .trimmed()
                          .toInt();
    v.remark = eMegjegyzes_->text();
    v.orderFlag = rbNev_->isChecked() ? 1 : 0;
    v.sickLeave = rbBetegNem_->isChecked() ? 1 : 0;
    // A field that is blank or not a number counts as 0.
    for (int i = 0; i < 6; ++i)
        v.elements[i] = elements_[i]->text().trimmed().toInt();
    v.currentYear = year_;
    v.currentMonth = month_;
    v.copiesSetting = dm().GetSetting(QStringLiteral("PWNY29_PELDANYSZAM")) == QLatin1String("2") ? 2 : 1;
    return v;
}

// Checks the right before it asks the question, so a user without it gets the refusal and never
// the confirmation. False means that the caller must stop before it changes anything.
bool TfLista1::mayChange()
{
    if (!MayChangeData() || !HasRight(dm().adoPeldany, dm().adoKozos, QStringLiteral("MENU_SZERVIZ"))) {
        context_.dialogs().information(noRight);
        return false;
    }
    return context_.dialogs().confirm(changeQuestion);
}

void TfLista1::setBusy(bool busy)
{
    DBGrid1_->setEnabled(!busy);
    btnOkKifh_->setEnabled(!busy);
    btnNemKifh_->setEnabled(!busy);
    // Paints at once: the work that follows blocks the event loop, and an ordinary update would
    // show the disabled controls only after it had ended.
    repaint();
}

void TfLista1::btnOkKifhClick()
{
    launcher::StartValues v = startValues();
    // Trimmed for the test, so a remark of spaces alone is refused too; the text passed on is the
    // untrimmed one.
    if ((mode_ == u'B' || mode_ == u'E') && v.remark.trimmed().isEmpty()) {
        context_.dialogs().information(remarkRequired);
        eMegjegyzes_->setFocus();
        return;
    }
    // Mode U covers every person whatever the grid holds, so an empty list does not stop it.
    if (mode_ != u'U' && personCount_ == 0)
        return;
    // Built anew for each click. LauncherHost is a private base, so the window can be passed as
    // the host only from inside the class.
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, *this);
    switch (mode_.unicode()) {
    case u'B':
    case u'E':
        run.closePayments(v);
        close();
        return;
    case u'C':
    case u'D':
    case u'J':
    case u'o':
    case u'p':
    case u'n':
    case u'M':
        // Mode R enters below this line: it shares the printout but keeps year 0, and a missing
        // year cannot stop it.
        v.year = chosenYear();
        [[fallthrough]];
    case u'R':
        run.printStatements(v);
        if (mode_ == u'o')
            context_.dialogs().information(sixthPoint);
        return;
    case u'U':
        run.printExpectedRise(v);
        return;
    case u'K':
    case u'S':
        v.year = chosenYear();
        run.runJob(v);
        return;
    // Same job call as K and S, but the window closes afterwards.
    case u'L':
        v.year = chosenYear();
        run.runJob(v);
        close();
        return;
    case u'T':
        run.runJob(v);
        return;
    case u'm':
        v.year = chosenYear();
        // The choice between window and runner is made inside from v.personCount: 29999 persons
        // are handled here, 30000 go to the runner.
        run.certifyContributions(v);
        return;
    case u'd':
        v.year = chosenYear();
        writeM30File(run, v);
        return;
    case u's':
    case u'u':
    case u'v': {
        // Asked before the controls are blocked, so a refusal leaves nothing to restore.
        if (!mayChange())
            return;
        setBusy(true);
        // The outcome is taken as a flag, and the controls are enabled again on either value
        // before anything else happens.
        const bool done = platform::runGuarded([&] {
            if (mode_ == u's')
                LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).collapseNames(shown_);
            else
                run.recalculate2009(v);
        });
        setBusy(false);
        // Collapsing changes the names in the list, so it is read again. The recalculations of u
        // and v leave the grid as it is.
        if (done && mode_ == u's')
            ApplyFilter();
        return;
    }
    default:
        return;
    }
}

void TfLista1::writeM30File(LauncherRun& run, const launcher::StartValues& v)
{
    platform::FileRequest request;
    request.filter = QStringLiteral(".txt fájlok (*.txt);;minden fájl (*.*)");
    // The path is asked first because the run empties and refills the work table; a cancelled
    // dialog then costs nothing.
    const QString path = context_.dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    const std::optional<QStringList> lines = run.studentM30Lines(v);
    // A missing value means that the run did not finish, and no file is touched. An empty list is
    // a finished run without lines and still writes a file, of zero bytes.
    if (!lines) {
        context_.dialogs().information(
            QStringLiteral("Az M30 állomány nem készült el, mert a futtatás nem fejeződött be."));
        return;
    }
    // The exit date label doubles as the progress line. It may be hidden, hence show, and the
    // repaint is needed because save blocks the event loop. An error puts the old text back; after
    // success the closing text stays until the next Init.
    lKilep_->setText(QStringLiteral("Kis türelme!"));
    lKilep_->show();
    lKilep_->repaint();
    const QString error = launcher::StudentM30File::save(path, *lines);
    if (!error.isEmpty()) {
        lKilep_->setText(QStringLiteral("Kilépési határnap :"));
        context_.dialogs().error(error);
        return;
    }
    lKilep_->setText(QStringLiteral("~~~~~~~Végzett!~~~~~~~~~"));
    lKilep_->show();
}

void TfLista1::serviceJob(const QString& job)
{
    if (personCount_ == 0)
        return;
    // The two jobs take the year by different routes. With 2010 chosen, U gets it as the selected
    // year 2010, while k gets the text "2010" and a selected year of 0, which runBatch does not
    // write.
    if (job == QLatin1String("U"))
        runBatch(job, shown_, {}, chosenYear());
    else
        runBatch(job, shown_, QString::number(chosenYear()), 0);
}

// Needs two clicks: the first only arms the button and changes its caption and colour, the second
// starts the procedure.
void TfLista1::armFamilyAllowance()
{
    if (armed_ == 0) {
        armed_ = 1;
        byycsp_->setText(QStringLiteral("Családi pótlék 9-->10 INDÍT!"));
        byycsp_->setStyleSheet(QStringLiteral("color: maroon"));
        return;
    }
    // Disarmed before the question is asked, so after a refusal, a cancel or an error the next
    // click merely arms again.
    armed_ = 0;
    byycsp_->setText(QStringLiteral("Családi pótlék 9-->10"));
    byycsp_->setStyleSheet(QString());
    if (!mayChange())
        return;
    platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_wwwyycsp910"));
    proc.declareParameters();
    proc.execProc();
}

void TfLista1::recalculateTaxCredit2010()
{
    if (!mayChange())
        return;
    // Kept so that the same caption can be put back after the run; the button is disabled
    // meanwhile and repainted at once because the procedure blocks.
    const QString caption = bAdojovir_ujra_->text();
    bAdojovir_ujra_->setText(QStringLiteral("Kis türelmet!"));
    bAdojovir_ujra_->setEnabled(false);
    bAdojovir_ujra_->repaint();
    const bool done = platform::runGuarded([this] {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_www_jovirujra_dg"));
        // The parameters must be declared before @ev can be looked up and set.
        proc.declareParameters();
        proc.param(QStringLiteral("@ev")).setValue(2010);
        proc.execProc();
    });
    // Success and failure end the same way here: caption and button are restored for both.
    Q_UNUSED(done)
    bAdojovir_ujra_->setText(caption);
    bAdojovir_ujra_->setEnabled(true);
}

void TfLista1::copyLeave2011()
{
    if (!mayChange())
        return;
    LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).copyLeave2011();
    // Reached only when the copy returned normally; an exception leaves the window open.
    close();
}

// The host's way to the batch runner. Returns after the runner window has closed; false also
// covers the case where the context has no runner.
bool TfLista1::runBatch(const QString& job, const query::Select& selection, const QString& yearText,
                        int selectedYear)
{
    auto* runner = context_.find<TfKifzar_tarolt>(QStringLiteral("TfKifzar_tarolt"));
    if (!runner)
        return false;
    runner->Init(job, selection, yearText);
    // Written after Init so that Init cannot overwrite it. 0 means no year, and the runner keeps
    // what Init gave it.
    if (selectedYear != 0)
        runner->SelectedYear = selectedYear;
    runner->showModal();
    // Saved here because the run asks for the number in a separate call, mainPaymentNumber. If no
    // runner was found, the number of the previous run, or 0, remains.
    lastMainPaymentNumber_ = runner->GetMainPaymentNumber();
    return runner->RunSucceeded();
}

int TfLista1::mainPaymentNumber()
{
    return lastMainPaymentNumber_;
}

void TfLista1::printDocuments(int listId, int orderFlag, QChar code)
{
    // Without a printer window in the context the call does nothing.
    if (auto* printer = context_.find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep")))
        printer->PrintPersonDocuments(listId, orderFlag, code);
}
