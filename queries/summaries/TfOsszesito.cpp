/*
 * Lets the clerk choose the period, ranges, persons and codes of a summary, shows the persons
 * concerned, and runs and outputs the list. The constructor builds the controls for all modes;
 * Init must follow with a mode, because it shows the controls that mode needs and loads the codes,
 * periods and person bounds. Changes to the choices rebuild the person list. The person list and
 * the run take the same snapshot from choices(), so they see the same input. The run yields a list
 * id, which output() passes to the printer, file writer or save dialog of the mode.
 */
#include "queries/summaries/TfOsszesito.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/HandOffs.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "queries/summaries/SummaryModes.h"
#include "queries/summaries/SummaryPrinters.h"
#include "queries/summaries/TfStat_havi_ana.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString noConnection = QStringLiteral("Az összesítőhöz nincs adatkapcsolat.");

// The values are tab positions and must follow the order in which the constructor adds the pages.
enum Page { Selection = 0, Filters = 1, PersonPage = 2, CodePage = 3, OrderPage = 4 };

QComboBox* combo(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(200);
    return box;
}

QLabel* label(const QString& text, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The validator keeps out everything but digits while typing, yet it lets an empty field through,
// so blank bounds still have to be handled where the text is used.
QLineEdit* numberEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QPushButton* ellipsis(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(28);
    return button;
}

// Relies on the box holding its items in the order of the code list. With nothing selected the
// index is -1 and the code is 0.
int entryCode(const QList<queries::RangeCode>& codes, const QComboBox* box)
{
    const int index = box->currentIndex();
    return index >= 0 && index < codes.size() ? codes.at(index).code : 0;
}

} // namespace

// Reads no data and depends on no mode, so one window can be set up by Init again and again.
TfOsszesito::TfOsszesito(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgJt_(platform::MakeListTable(QStringLiteral("dbgJt"),
                                     {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this))
{
    setObjectName(QStringLiteral("TfOsszesito"));
    setFixedSize(798, 600);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lCim_ = label(QString(), this, QStringLiteral("lCim"));
    QFont titleFont = lCim_->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    lCim_->setFont(titleFont);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // "Kiválasztás": the period, the ranges, "Analitika" and the wait label.
    auto* selection = new QWidget;
    selection->setObjectName(QStringLiteral("tsKivalasztas"));
    auto* grid = new QGridLayout(selection);
    lIdoszak_ = label(QStringLiteral("Időszak :"), selection, QStringLiteral("lIdoszak"));
    cbIdoszak_ = combo(QStringLiteral("cbIdoszak"), selection);
    lIdoszakig_ = label(QStringLiteral("Időszak vége:"), selection, QStringLiteral("lIdoszakig"));
    cbIdoszakig_ = combo(QStringLiteral("cbIdoszakig"), selection);
    grid->addWidget(lIdoszak_, 0, 0);
    grid->addWidget(cbIdoszak_, 0, 1, 1, 2);
    grid->addWidget(lIdoszakig_, 1, 0);
    grid->addWidget(cbIdoszakig_, 1, 1, 1, 2);
    // Takes three grid rows: a caption, then the from-box and the to-box. Called with rows 2 and 5
    // it fills 2 to 7, which leaves row 8 for the button. The boxes are returned through
    // references to the member pointers. The caption must stay first in the control list, because
    // Init picks it out by that place.
    const auto rangeRows = [&](int row, const QString& caption, const QString& name, QComboBox*& from,
                               QComboBox*& to, QList<QWidget*>& controls) {
        QLabel* title = label(caption, selection);
        from = combo(QStringLiteral("cb%1tol").arg(name), selection);
        to = combo(QStringLiteral("cb%1ig").arg(name), selection);
        QLabel* fromWord = label(QStringLiteral("- tól"), selection);
        QLabel* toWord = label(QStringLiteral("- ig"), selection);
        grid->addWidget(title, row, 0, 1, 3);
        grid->addWidget(from, row + 1, 1);
        grid->addWidget(fromWord, row + 1, 2);
        grid->addWidget(to, row + 2, 1);
        grid->addWidget(toWord, row + 2, 2);
        controls << title << from << to << fromWord << toWord;
    };
    rangeRows(2, QStringLiteral("Szervezeti egység :"), QStringLiteral("Szerv"), cbSzervtol_, cbSzervig_,
              unitControls_);
    rangeRows(5, QStringLiteral("Kifizető hely :"), QStringLiteral("Kifh"), cbKifhtol_, cbKifhig_,
              payPointControls_);
    bAnalitika_ = new QPushButton(QStringLiteral("Analitika"), selection);
    bAnalitika_->setObjectName(QStringLiteral("bAnalitika"));
    grid->addWidget(bAnalitika_, 8, 1);
    lTurelem_ = label(QStringLiteral("Kis türelmet ..."), selection, QStringLiteral("lTurelem"));
    QFont waitFont = lTurelem_->font();
    waitFont.setBold(true);
    lTurelem_->setFont(waitFont);
    lTurelem_->setStyleSheet(QStringLiteral("color: red"));
    lTurelem_->hide();
    grid->addWidget(lTurelem_, 9, 1);
    grid->setRowStretch(10, 1);
    pages_->addTab(selection, QStringLiteral("Kiválasztás"));

    // This page stays empty and setUpPages hides it, but it holds tab position 1, on which the
    // numbers of the later pages depend.
    auto* filters = new QWidget;
    filters->setObjectName(QStringLiteral("tsSzures"));
    pages_->addTab(filters, QStringLiteral("Szűrési feltételek"));

    // "Szűrés dolgozóra": the person bounds.
    auto* persons = new QWidget;
    persons->setObjectName(QStringLiteral("tsDolgozo"));
    auto* personGrid = new QGridLayout(persons);
    cbSzemTol_ = numberEdit(QStringLiteral("cbSzemTol"), persons);
    cbSzemIg_ = numberEdit(QStringLiteral("cbSzemIg"), persons);
    auto* pickFrom = ellipsis(QStringLiteral("bSzemTol"), persons);
    auto* pickTo = ellipsis(QStringLiteral("bSzemIg"), persons);
    lSzemTol_ = label(QString(), persons, QStringLiteral("lSzemTol"));
    lSzemIg_ = label(QString(), persons, QStringLiteral("lSzemIg"));
    personGrid->addWidget(label(QStringLiteral("Dolgozó :"), persons), 0, 0, 1, 4);
    personGrid->addWidget(cbSzemTol_, 1, 0);
    personGrid->addWidget(pickFrom, 1, 1);
    personGrid->addWidget(label(QStringLiteral("- tól"), persons), 1, 2);
    personGrid->addWidget(lSzemTol_, 1, 3);
    personGrid->addWidget(cbSzemIg_, 2, 0);
    personGrid->addWidget(pickTo, 2, 1);
    personGrid->addWidget(label(QStringLiteral("- ig"), persons), 2, 2);
    personGrid->addWidget(lSzemIg_, 2, 3);
    personGrid->setRowStretch(3, 1);
    // The title is left blank here; setUpPages writes it when the mode shows the page.
    pages_->addTab(persons, QString());

    // "Jogcím": the code list and the exit cut-off.
    auto* codes = new QWidget;
    codes->setObjectName(QStringLiteral("tsJogcim"));
    auto* codeGrid = new QGridLayout(codes);
    QLabel* codesLabel = label(QStringLiteral("Jogcímek :"), codes, QStringLiteral("lJogcimek"));
    cbJogc_ = new QLineEdit(codes);
    cbJogc_->setObjectName(QStringLiteral("cbJogc"));
    cbJogc_->setMaxLength(80);
    // Besides digits and commas the # sign is allowed, so the ",##," set by the button below can
    // also be typed.
    cbJogc_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,#]*")), cbJogc_));
    auto* pickCodes = ellipsis(QStringLiteral("bJogc"), codes);
    auto* allCodes = new QPushButton(QStringLiteral("Minden jogcím"), codes);
    allCodes->setObjectName(QStringLiteral("bMindenJogcim"));
    QLabel* cutOffLabel = label(QStringLiteral("Kilépési határnap :"), codes, QStringLiteral("lHatarnap"));
    dtHatarnap_ = new QDateEdit(codes);
    dtHatarnap_->setObjectName(QStringLiteral("dtHatarnap"));
    dtHatarnap_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    dtHatarnap_->setCalendarPopup(true);
    bIrany_ = new QPushButton(QStringLiteral("Napig nem léptek ki"), codes);
    bIrany_->setObjectName(QStringLiteral("bIrany"));
    codeGrid->addWidget(codesLabel, 0, 0);
    codeGrid->addWidget(cbJogc_, 1, 0);
    codeGrid->addWidget(pickCodes, 1, 1);
    codeGrid->addWidget(allCodes, 2, 0);
    codeGrid->addWidget(cutOffLabel, 3, 0);
    codeGrid->addWidget(dtHatarnap_, 4, 0);
    codeGrid->addWidget(bIrany_, 5, 0);
    codeGrid->setRowStretch(6, 1);
    // Collected so that Init can show or hide the whole group at once.
    codeControls_ << codesLabel << cbJogc_ << pickCodes << allCodes << cutOffLabel << dtHatarnap_ << bIrany_;
    pages_->addTab(codes, QString());

    // "Rendezés": the order of the analytics.
    rendezes_ = new QWidget;
    rendezes_->setObjectName(QStringLiteral("rgRendezes"));
    auto* orderLayout = new QVBoxLayout(rendezes_);
    rgRendezes_ = new QButtonGroup(rendezes_);
    const QStringList orders{QStringLiteral("Időszak, jogcím, személy"),
                             QStringLiteral("Jogcím, időszak, személy"),
                             QStringLiteral("Időszak, összeg, személy")};
    // The position in the list becomes the button id, and choices() sends that id as the order: 0
    // for period first, 1 for code first, 2 for period and amount. Moving a text therefore changes
    // what is sent. No button is checked at the start, which gives -1.
    for (int i = 0; i < orders.size(); ++i) {
        auto* radio = new QRadioButton(orders.at(i), rendezes_);
        radio->setObjectName(QStringLiteral("rgRendezes_%1").arg(i));
        rgRendezes_->addButton(radio, i);
        orderLayout->addWidget(radio);
    }
    orderLayout->addStretch();
    pages_->addTab(rendezes_, QString());

    // The person list and the OK panel.
    dbgJt_->setColumnWidth(0, 85);
    dbgJt_->setColumnWidth(1, 195);
    pnlOk_ = new QWidget(this);
    pnlOk_->setObjectName(QStringLiteral("pnlOk"));
    auto* okLayout = new QHBoxLayout(pnlOk_);
    btnOkKifh_ = new QPushButton(QStringLiteral("Lista indul"), pnlOk_);
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnOkKifh_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), pnlOk_);
    cancel->setObjectName(QStringLiteral("btnMegsem"));
    okLayout->addStretch();
    okLayout->addWidget(btnOkKifh_);
    okLayout->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(dbgJt_, 1);
    right->addWidget(pnlOk_);
    auto* body = new QHBoxLayout;
    body->addWidget(pages_, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addLayout(body, 1);

    // activated reports choices made by the user and stays silent on setCurrentIndex, so the
    // handlers can correct a box without starting each other.
    connect(cbIdoszak_, &QComboBox::activated, this, platform::guarded([this](int i) { startChosen(i); }));
    connect(cbIdoszakig_, &QComboBox::activated, this, platform::guarded([this](int i) { endChosen(i); }));
    connect(cbSzervtol_, &QComboBox::activated, this, platform::guarded([this] { rangeChosen(true); }));
    connect(cbKifhtol_, &QComboBox::activated, this, platform::guarded([this] { rangeChosen(true); }));
    connect(cbSzervig_, &QComboBox::activated, this, platform::guarded([this] { rangeChosen(false); }));
    connect(cbKifhig_, &QComboBox::activated, this, platform::guarded([this] { rangeChosen(false); }));
    for (QLineEdit* edit : {cbSzemTol_, cbSzemIg_})
        connect(edit, &QLineEdit::textEdited, this, platform::guarded([this] {
                    // Runs for an edit in either field and refreshes both labels. With one bound
                    // blank ready_ turns false, and the person list is emptied instead of queried.
                    lSzemTol_->setText(cbSzemTol_->text());
                    lSzemIg_->setText(cbSzemIg_->text());
                    ready_ =
                        !cbSzemTol_->text().trimmed().isEmpty() && !cbSzemIg_->text().trimmed().isEmpty();
                    buildPersonList();
                }));
    connect(pickFrom, &QPushButton::clicked, this, platform::guarded([this] { pickPerson(cbSzemTol_); }));
    connect(pickTo, &QPushButton::clicked, this, platform::guarded([this] { pickPerson(cbSzemIg_); }));
    connect(pickCodes, &QPushButton::clicked, this, platform::guarded([this] { pickCode(); }));
    connect(cbJogc_, &QLineEdit::textEdited, this, platform::guarded([this] { buildPersonList(); }));
    connect(allCodes, &QPushButton::clicked, this, platform::guarded([this] {
                // ",##," selects all codes and replaces what was typed. setText does not raise
                // textEdited, so the list is rebuilt by hand.
                cbJogc_->setText(QStringLiteral(",##,"));
                buildPersonList();
            }));
    connect(dtHatarnap_, &QDateEdit::dateChanged, this, platform::guarded([this] { buildPersonList(); }));
    connect(bIrany_, &QPushButton::clicked, this, platform::guarded([this] {
                // The caption names the direction now in force, not the one that a click would
                // bring.
                cutOffDirection_ = cutOffDirection_ == u'N' ? u'I' : u'N';
                bIrany_->setText(cutOffDirection_ == u'N' ? QStringLiteral("Napig nem léptek ki")
                                                          : QStringLiteral("Napig kiléptek"));
                buildPersonList();
            }));
    connect(bAnalitika_, &QPushButton::clicked, this, platform::guarded([this] { showAnalytics(); }));
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { runList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // "Lista indul" is the default button (Enter), "Mégsem" the cancel button (Escape).
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            // click() would also work on a button inside a hidden panel, so visibility is tested
            // as well. Without that test Enter could start a list whose ranges are in the wrong
            // order.
            if (btnOkKifh_->isEnabled() && pnlOk_->isVisible())
                btnOkKifh_->click();
        });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Sets the window up for one mode. An unknown mode stops early and leaves the controls as they
// were; modeInfo_ is then null, and both the person list and the run do nothing.
void TfOsszesito::Init(QChar mode)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // Must be false before the controls are changed, because a change handler that fires during
    // the set-up would otherwise query with half-loaded choices.
    ready_ = false;
    beginSetUp();
    mode_ = mode;
    modeInfo_ = queries::findSummaryMode(mode);
    lastListId_.reset();
    dbgJt_->setToolTip(QString());
    if (!modeInfo_)
        return;

    // Yesterday is the starting cut-off. Unlike the boxes' activated signal, dateChanged also
    // fires on a change made in code, so this line can call buildPersonList(), which stops at
    // ready_.
    dtHatarnap_->setDate(platform::Clock::today().addDays(-1));
    setWindowTitle(FunctionCaption(modeInfo_->function));
    lCim_->setText(modeInfo_->title);
    lIdoszak_->setText(modeInfo_->showsEnd ? QStringLiteral("Időszak kezdete:")
                                           : QStringLiteral("Időszak :"));
    lIdoszakig_->setVisible(modeInfo_->showsEnd);
    cbIdoszakig_->setVisible(modeInfo_->showsEnd);
    for (QWidget* w : unitControls_)
        w->setVisible(modeInfo_->showsUnits);
    // The student wage table lists one pay point: its from-list only.
    for (QWidget* w : payPointControls_)
        w->setVisible(modeInfo_->showsUnits ||
                      (modeInfo_->showsPayPoint && (w == cbKifhtol_ || w == payPointControls_.first())));
    bAnalitika_->setVisible(modeInfo_->analytics);
    for (QWidget* w : codeControls_)
        w->setVisible(modeInfo_->codesPage);
    rendezes_->setVisible(modeInfo_->codesPage);

    const bool idebe = dm.IdebeEnabled();
    lSzemTol_->setVisible(idebe);
    lSzemIg_->setVisible(idebe);
    // The lowest and the highest person number are the starting bounds, so nobody is left out by
    // number. An aggregate without GROUP BY returns exactly one row, which is why the result is
    // read without a test for emptiness.
    platform::Query bounds(dm.adoPeldany,
                           QStringLiteral("SELECT MIN(szemely) AS tol, MAX(szemely) AS ig FROM zrk_kszt"));
    bounds.open();
    cbSzemTol_->setText(bounds[QStringLiteral("tol")].asString());
    cbSzemIg_->setText(bounds[QStringLiteral("ig")].asString());
    // Setting the fields in code does not raise textEdited, so the labels are copied by hand.
    lSzemTol_->setText(cbSzemTol_->text());
    lSzemIg_->setText(cbSzemIg_->text());
    // The bounds are in place from here on. The steps that follow do not build the person list
    // until the last line, when codes and periods are loaded too.
    ready_ = true;

    fillCodes(cbSzervtol_, cbSzervig_, QStringLiteral("S"), units_);
    fillCodes(cbKifhtol_, cbKifhig_, QStringLiteral("K"), payPoints_);
    fillPeriods();
    setUpPages(dm.GetSetting(QStringLiteral("PWLI_HAVI_SZEMELYRE")).trimmed() == QLatin1String("I"));
    // The time-data analytics has no run: its button cannot be pressed.
    btnOkKifh_->setEnabled(modeInfo_->output != queries::SummaryOutput::None);
    // A window used before may still stand on a page that the new mode hides.
    pages_->setCurrentIndex(Selection);
    buildPersonList();
}

// Loads the codes of one type into both boxes of a pair and selects the first and the last entry,
// so the default is the full range. Without codes both indexes are -1. The list is kept in the
// member passed in, for entryCode() to look up.
void TfOsszesito::fillCodes(QComboBox* from, QComboBox* to, const QString& type,
                            QList<queries::RangeCode>& codes)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    codes = queries::readRangeCodes(dm.adoPeldany, type);
    for (QComboBox* box : {from, to}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const queries::RangeCode& c : codes)
            box->addItem(c.text());
    }
    from->setCurrentIndex(codes.isEmpty() ? -1 : 0);
    to->setCurrentIndex(static_cast<int>(codes.size()) - 1);
}

// Both boxes list the same months, and the selected positions come from periods_, which remains
// the source for start and end.
void TfOsszesito::fillPeriods()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    periods_ = queries::PeriodChoice(queries::readPayrollMonths(dm.adoPeldany));
    for (QComboBox* box : {cbIdoszak_, cbIdoszakig_}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const queries::PayrollMonth& m : periods_.months())
            box->addItem(m.text());
    }
    cbIdoszak_->setCurrentIndex(periods_.startIndex());
    cbIdoszakig_->setCurrentIndex(periods_.endIndex());
}

// The person page appears when the mode calls for it, or when the mode leaves it to the setting
// and the setting is on. The code and order pages go together. Hidden pages are disabled as well.
void TfOsszesito::setUpPages(bool personSetting)
{
    const bool personPage = modeInfo_->personPage || (modeInfo_->personPageBySetting && personSetting);
    pages_->setTabVisible(Filters, false);
    pages_->setTabEnabled(Filters, false);
    pages_->setTabText(PersonPage, personPage ? QStringLiteral("Szűrés dolgozóra") : QString());
    pages_->setTabText(CodePage, modeInfo_->codesPage ? QStringLiteral("Jogcím") : QString());
    pages_->setTabText(OrderPage, modeInfo_->codesPage ? QStringLiteral("Rendezés") : QString());
    for (const auto& [page, shown] :
         {std::pair{PersonPage, personPage}, std::pair{CodePage, modeInfo_->codesPage},
          std::pair{OrderPage, modeInfo_->codesPage}}) {
        pages_->setTabVisible(page, shown);
        pages_->setTabEnabled(page, shown);
    }
    // Without the person page the bounds stay the whole range.
    if (!personPage) {
        lSzemTol_->setText(cbSzemTol_->text());
        lSzemIg_->setText(cbSzemIg_->text());
    }
}

// Range boxes that the mode hides are read too; Init left them on the first and the last entry, so
// they do not narrow anything. The person bounds are passed as text, and checking them is left to
// the receiver.
queries::SummaryChoices TfOsszesito::choices() const
{
    queries::SummaryChoices c;
    c.mode = mode_;
    c.start = periods_.start();
    c.end = periods_.end();
    c.unitFrom = entryCode(units_, cbSzervtol_);
    c.unitTo = entryCode(units_, cbSzervig_);
    c.payPointFrom = entryCode(payPoints_, cbKifhtol_);
    c.payPointTo = entryCode(payPoints_, cbKifhig_);
    c.personFrom = cbSzemTol_->text();
    c.personTo = cbSzemIg_->text();
    c.codes = cbJogc_->text();
    c.order = rgRendezes_->checkedId();
    // For other modes the date stays invalid, and listPersons takes that as no cut-off.
    if (modeInfo_ && modeInfo_->codesPage) {
        c.cutOff = dtHatarnap_->date();
        c.cutOffDirection = cutOffDirection_;
    }
    return c;
}

// Empties the table first, so no earlier persons remain when the set-up is unfinished, a bound is
// blank or the query fails.
void TfOsszesito::buildPersonList()
{
    if (!modeInfo_)
        return;
    const QSignalBlocker block(dbgJt_);
    dbgJt_->setRowCount(0);
    if (!ready_) {
        dbgJt_->setToolTip(QStringLiteral("Előkészületben "));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QList<queries::ListedPerson> persons = queries::listPersons(dm.adoPeldany, choices());
    for (int row = 0; row < persons.size(); ++row) {
        dbgJt_->insertRow(row);
        platform::SetRowTexts(dbgJt_, row, {QString::number(persons.at(row).number), persons.at(row).name});
    }
    // The number of listed persons appears in the table's tooltip.
    dbgJt_->setToolTip(QString::number(persons.size()) + QStringLiteral(" kiválasztott dolgozó"));
}

// The end box is set again from periods_, so it shows the end that holds after the new start.
void TfOsszesito::startChosen(int index)
{
    periods_.chooseStart(index);
    cbIdoszakig_->setCurrentIndex(periods_.endIndex());
    buildPersonList();
}

// The box takes its position from periods_ and not from the clicked index, so the two agree even
// if another end was kept.
void TfOsszesito::endChosen(int index)
{
    periods_.chooseEnd(index);
    cbIdoszakig_->setCurrentIndex(periods_.endIndex());
    buildPersonList();
}

void TfOsszesito::rangeChosen(bool)
{
    // The list runs only while in both pairs the from-entry does not stand after the to-entry.
    const bool unitsInOrder = cbSzervtol_->currentIndex() <= cbSzervig_->currentIndex();
    // Positions can be compared because both boxes hold the same codes in the same order: a
    // from-entry at 3 and a to-entry at 1 are out of order. Pay points are compared only when both
    // boxes are shown; the wage table offers just the from-box, whose place against the hidden one
    // means nothing.
    const bool payPointsInOrder =
        !modeInfo_ || !modeInfo_->showsUnits || cbKifhtol_->currentIndex() <= cbKifhig_->currentIndex();
    buildPersonList();
    // Hiding the panel takes away the start button and blocks the Enter shortcut too; the panel
    // returns once the order is right.
    pnlOk_->setVisible(unitsInOrder && payPointsInOrder);
}

// An unchanged number ends the method without a new query.
void TfOsszesito::pickPerson(QLineEdit* edit)
{
    const QString chosen = TfAltszur::Pick(context_, QStringLiteral("SZEMELY"), edit->text());
    if (chosen == edit->text())
        return;
    edit->setText(chosen);
    // setText stays silent, so the signal is raised by hand to run the same steps as typing does:
    // labels, ready_ and the person list.
    Q_EMIT edit->textEdited(chosen);
}

// Adds one picked code and closes the list with a comma. From an empty field, 101 gives ",101,"
// and then 205 gives ",101,205,".
void TfOsszesito::pickCode()
{
    const QString kind = mode_ == u'i' ? QStringLiteral("IDOKOD") : QStringLiteral("JOGCIM");
    const QString chosen = TfAltszur::Pick(context_, kind, QString()).trimmed();
    if (chosen.isEmpty())
        return;
    QString list = cbJogc_->text();
    // The entry for all codes is dropped when a single code is picked, since the choice is now a
    // narrower one.
    if (list.isEmpty() || list == QLatin1String(",##,"))
        list = QStringLiteral(",");
    if (!list.endsWith(u','))
        list += u',';
    const QString appended = list + chosen + u',';
    // Tested before the field is set, because a line edit cuts longer text at its maximum length
    // and could leave half a code in the list.
    if (appended.size() > cbJogc_->maxLength()) {
        context_.dialogs().warning(
            QStringLiteral("A „Jogcímek” mezőbe legfeljebb %1 karakter fér; a(z) %2 kód nem került bele.")
                .arg(cbJogc_->maxLength())
                .arg(chosen));
        return;
    }
    cbJogc_->setText(appended);
    buildPersonList();
}

void TfOsszesito::showAnalytics()
{
    // Declared outside the call so that a viewer placed in it lives until the modal window has
    // closed.
    std::unique_ptr<TfStat_havi_ana> own;
    TfStat_havi_ana* viewer = context_.findOrMake(own);
    const queries::PayrollMonth start = periods_.start();
    // The viewer gets the start month alone; an end chosen in the dialog is not passed on.
    viewer->Init(start.year, start.month, mode_);
    viewer->showModal();
}

// Runs the mode's procedures and then outputs the list, both within one try block, so errors while
// printing or saving are handled like those of the run. A SummaryError keeps the dialog open;
// success and a database error both close it.
void TfOsszesito::runList()
{
    if (!modeInfo_ || modeInfo_->output == queries::SummaryOutput::None)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    queries::SummaryRun run(dm.adoPeldany, [&dm] { return dm.NextId(); });
    lTurelem_->show();
    // The run blocks the event loop, so the label is painted at once; with show() alone it could
    // appear only after the work is done.
    lTurelem_->repaint();
    try {
        lastListId_ = run.run(choices());
        // A mode without a run gives no id, and then there is nothing to output.
        if (lastListId_)
            output(*lastListId_);
    } catch (const queries::SummaryError& e) {
        lTurelem_->hide();
        // A bad bound loses nothing: the dialog stays open to mend it.
        context_.dialogs().error(e.message());
        return;
    } catch (const platform::DbError& e) {
        // After the message control goes on to the lines below, which hide the label and close the
        // dialog.
        context_.dialogs().error(e.message());
    }
    lTurelem_->hide();
    close();
}

// Expects modeInfo_ to be set, which runList() has tested. Each printer case keeps its own pointer
// in a block, so a window made for the job lasts until its print call has returned.
void TfOsszesito::output(int listId)
{
    using queries::SummaryOutput;
    switch (modeInfo_->output) {
    case SummaryOutput::MonthlySummary: {
        std::unique_ptr<TfOsszesito_rep> own;
        context_.findOrMake(own)->PrintSummary(listId);
        break;
    }
    case SummaryOutput::Statistics:
    case SummaryOutput::Statistics2008: {
        std::unique_ptr<TfStatisztika_havi_rep> own;
        // The two statistics outputs share a printer and differ by layout letter; the pairs of
        // cases below are told apart in the same way.
        context_.findOrMake(own)->PrintStatistics(
            listId, modeInfo_->output == SummaryOutput::Statistics ? u'S' : u'T');
        break;
    }
    case SummaryOutput::WageTable:
    case SummaryOutput::StartCards: {
        std::unique_ptr<TfLista_bertabla_dyx> own;
        context_.findOrMake(own)->PrintWageTable(listId, modeInfo_->output == SummaryOutput::WageTable
                                                             ? QStringLiteral("B")
                                                             : QStringLiteral("s"));
        break;
    }
    case SummaryOutput::ElementAnalytics:
    case SummaryOutput::ContributionBases: {
        std::unique_ptr<TfJcAnal_rep> own;
        context_.findOrMake(own)->PrintWorkList(
            listId, modeInfo_->output == SummaryOutput::ElementAnalytics ? u'J' : u'v');
        break;
    }
    case SummaryOutput::AttendanceSheet:
        // The writer gets the list id as text. If the context has no such window, the clerk is
        // told that no file was made, and the dialog then closes as after a normal run.
        if (auto* writer = context_.handOff<AuthorityFileWriter>())
            writer->writeFile(u'J', QString::number(listId), QString());
        else
            context_.dialogs().error(
                QStringLiteral("A jelenléti ív fájlját író ablak nem érhető el; a fájl nem készült el."));
        break;
    case SummaryOutput::WageLines:
        saveWageLines(listId);
        break;
    case SummaryOutput::None:
        break;
    }
}

// The lines are read before a path is asked for. Cancelling the file dialog writes nothing and is
// no error, so the summary dialog closes afterwards. A failed save throws SummaryError to
// runList(), which keeps the dialog open.
void TfOsszesito::saveWageLines(int listId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QStringList lines = queries::SummaryRun::wageLines(dm.adoPeldany, listId);
    const QString path = context_.dialogs().saveFile(
        {QString(), QStringLiteral("Szöveg fájl Excelhez (*.txt);;Minden file (*.*)"), QString()});
    if (path.isEmpty())
        return;
    queries::SummaryRun::saveWageFile(path, lines);
}
