/*
 * Builds and runs the window that picks a payout, narrows its persons by ranges and prints one of
 * the payment lists. The constructor only lays out and connects widgets; Init must follow, as it
 * loads payouts and defaults and raises ready_, without which RefreshPersonList does nothing.
 * After that, a new payout or a click on a radio button ends in RefreshPersonList, which queries
 * with choice(). startList uses the same choice() to fill a work list under a new id, then passes
 * that id to the printer of the mode. A second window edits the percentages that choice() carries
 * along.
 */
#include "closing/payment/TfKiflis.h"

#include "closing/payment/PaymentDocuments.h"
#include "closing/pensionfund/MemberList.h"
#include "core/picklist/CodeRangeRow.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/KeyFilter.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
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

#include <memory>

namespace {

// Shared by Init, RefreshPersonList and startList, the three methods that need the data module.
const QString noConnection = QStringLiteral("A kifizetési listákhoz nincs adatkapcsolat.");

// Ties a mode letter to its heading and to the number that FunctionCaption turns into the window
// title. The heading must be UTF-8, because Init reads it with fromUtf8.
struct ModeText {
    QChar mode;
    const char* heading;
    int caption;
};

// Init searches this table by letter. A mode without a row keeps whatever title and heading the
// window had before, so a new mode needs its own row.
const ModeText modes[] = {{u'K', "Kifizetési lista", 18},
                          {u'A', "Aláíró lista", 19},
                          {u'O', "Kifizetés összesítő", 20},
                          {u'C', "Címletjegyzék", 78},
                          {u'U', "Kifizetési utalványok nyomtatása", 98}};

// Fills the box with one radio button per caption. Ids run from 0 in caption order and choice()
// depends on them, so reordering captions changes what the query receives: in RadioGroup2 the
// second caption, "Kifizető hely", is break point 1. No button is checked here; checkedId() stays
// -1 until Init checks button 0.
QButtonGroup* radioGroup(QWidget* owner, QGroupBox* box, const QString& name, const QStringList& captions)
{
    box->setObjectName(name);
    auto* buttons = new QButtonGroup(owner);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const QString& caption : captions) {
        auto* radio = new QRadioButton(caption, box);
        // The name uses id before addButton raises it, so name and id agree: the second button of
        // RadioGroup3 is RadioGroup31.
        radio->setObjectName(name + QString::number(id));
        buttons->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return buttons;
}

} // namespace

// Creates the widgets without reading any data. The signals of the tables, groups and buttons are
// connected at the end, when the widgets their handlers touch exist.
TfKiflis::TfKiflis(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lCim_(new QLabel(this))
{
    setObjectName(QStringLiteral("TfKiflis"));
    lCim_->setObjectName(QStringLiteral("lCim"));
    QFont heading = lCim_->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lCim_->setFont(heading);
    lCim_->setAlignment(Qt::AlignCenter);

    // The payout: its list and its read-only fields.
    gbValasztas_ = nullptr;
    auto* payoutBox = new QGroupBox(QStringLiteral("Kifizetés választása"), this);
    payoutBox->setObjectName(QStringLiteral("gbKifizetes"));
    dbgNaplo_ = platform::MakeListTable(QStringLiteral("dbgNaplo"),
                                        {QStringLiteral("Sorszám"), QStringLiteral("Megjegyzés")}, payoutBox);
    dbgNaplo_->setMinimumHeight(110);
    // The three fields made here only mirror the current payout, which payoutChanged writes into
    // them. choice() takes the payout from payouts_, not from their texts.
    const auto readOnly = [payoutBox](const QString& name) {
        auto* edit = new QLineEdit(payoutBox);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    };
    eIdoszak_ = readOnly(QStringLiteral("eIdoszak"));
    eFokifsz_ = readOnly(QStringLiteral("eFokifsz"));
    eMegjegyzes_ = readOnly(QStringLiteral("eMegjegyzes"));
    auto* payoutFields = new QGridLayout;
    payoutFields->addWidget(new QLabel(QStringLiteral("Időszak :"), payoutBox), 0, 0);
    payoutFields->addWidget(eIdoszak_, 0, 1);
    payoutFields->addWidget(new QLabel(QStringLiteral("Kifizetés :"), payoutBox), 1, 0);
    payoutFields->addWidget(eFokifsz_, 1, 1);
    payoutFields->addWidget(new QLabel(QStringLiteral("A kifizetés megjegyzése :"), payoutBox), 2, 0);
    payoutFields->addWidget(eMegjegyzes_, 2, 1);
    auto* payoutLayout = new QHBoxLayout(payoutBox);
    payoutLayout->addWidget(dbgNaplo_, 1);
    payoutLayout->addLayout(payoutFields, 1);

    // The range filters.
    auto* filterPage = new QWidget(this);
    auto* grid = new QGridLayout(filterPage);
    int row = 0;
    CodeRangeRow::Look look;
    look.rangeWords = true;
    // This callback is handed over before dbgKszt_ exists; ready_ is still false, so a call during
    // construction returns at once.
    const PersonRangeRows ranges =
        PersonRangeRows::add(context_, *grid, row, look, platform::guarded([this] { RefreshPersonList(); }));
    persons_ = ranges.persons;
    names_ = ranges.names;
    units_ = ranges.units;
    places_ = ranges.places;
    grid->setRowStretch(row, 1);

    // Kept as a member because Init takes this page out of the tabs for 'C' and 'O' and puts it
    // back for the other modes.
    orderPage_ = new QWidget(this);
    auto* orderLayout = new QHBoxLayout(orderPage_);
    auto* orderBox = new QGroupBox(orderPage_);
    rgRend_ = radioGroup(this, orderBox, QStringLiteral("RadioGroup1"),
                         {QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név")});
    orderLayout->addWidget(orderBox);
    auto* breakPage = new QWidget(this);
    auto* breakLayout = new QHBoxLayout(breakPage);
    auto* breakBox = new QGroupBox(breakPage);
    rgTores_ = radioGroup(
        this, breakBox, QStringLiteral("RadioGroup2"),
        {QStringLiteral("Nincs"), QStringLiteral("Kifizető hely"), QStringLiteral("Szervezeti egység")});
    breakLayout->addWidget(breakBox);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(filterPage, QStringLiteral(" Szűrési feltételek "));
    pages_->addTab(orderPage_, QStringLiteral(" Rendezettség "));
    pages_->addTab(breakPage, QStringLiteral("Töréspontok"));

    // Run kind of the trial list and the payslip date.
    gbValasztas_ = new QGroupBox(QStringLiteral("Választás"), this);
    rgValasztas_ = radioGroup(this, gbValasztas_, QStringLiteral("RadioGroup3"),
                              {QStringLiteral("Hóvégi "), QStringLiteral("Eseti ")});
    pDatum_ = new QWidget(this);
    pDatum_->setObjectName(QStringLiteral("pDatum"));
    deDatum_ = new QDateEdit(pDatum_);
    deDatum_->setObjectName(QStringLiteral("deDatum"));
    deDatum_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    deDatum_->setCalendarPopup(true);
    auto* dateLayout = new QHBoxLayout(pDatum_);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(new QLabel(QStringLiteral("Az elszámolólapon megjelenő dátum :"), pDatum_));
    dateLayout->addWidget(deDatum_);
    dateLayout->addStretch();

    // The panel of the transfer percentages; it stays hidden, as it always has.
    auto* percentPanel = new QWidget(this);
    percentPanel->setObjectName(QStringLiteral("pSzazalek"));
    label2_ = new QLabel(QStringLiteral("A kötelező járulékok \nátutalásra kerültek"), percentPanel);
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(QStringLiteral("Az átutalás csak részben\ntörtént meg"), percentPanel);
    label3_->setObjectName(QStringLiteral("Label3"));
    auto* percentLayout = new QHBoxLayout(percentPanel);
    percentLayout->addWidget(label2_);
    percentLayout->addWidget(label3_);
    percentPanel->hide();
    // A QLabel has no clicked signal, so the release of the mouse button is watched instead.
    new platform::EventWatcher(label3_, QEvent::MouseButtonRelease, [this] { showPercentages(); });

    dbgKszt_ = platform::MakeListTable(QStringLiteral("dbgKszt"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, this);
    dbgKszt_->setMinimumHeight(150);
    lTurelem_ = new QLabel(QStringLiteral("Kis türelmet ..."), this);
    lTurelem_->setObjectName(QStringLiteral("lTurelem"));
    lTurelem_->hide();
    pGombok_ = new QWidget(this);
    pGombok_->setObjectName(QStringLiteral("pGombok"));
    btnOkKifh_ = new QPushButton(QStringLiteral("Lista indul"), pGombok_);
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnOkKifh_->setDefault(true);
    btnNemKifh_ = new QPushButton(QStringLiteral("Mégsem"), pGombok_);
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    auto* buttons = new QHBoxLayout(pGombok_);
    buttons->addWidget(lTurelem_);
    buttons->addStretch();
    buttons->addWidget(btnOkKifh_);
    buttons->addWidget(btnNemKifh_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(gbValasztas_);
    middle->addWidget(pDatum_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lCim_);
    layout->addWidget(payoutBox);
    layout->addWidget(pages_);
    layout->addLayout(middle);
    layout->addWidget(percentPanel);
    layout->addWidget(dbgKszt_);
    layout->addWidget(pGombok_);

    // The signal also comes when only the column changes; the same payout is then simply loaded
    // again.
    connect(dbgNaplo_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { payoutChanged(); }));
    // idClicked answers clicks, not setChecked, so Init can reset the groups without starting a
    // query.
    for (QButtonGroup* group : {rgRend_, rgTores_, rgValasztas_})
        connect(group, &QButtonGroup::idClicked, this, platform::guarded([this] { RefreshPersonList(); }));
    // Page 0 is the filter page whether or not the order page is present, because that one is
    // inserted at index 1.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0 && persons_->fromEdit()->isEnabled())
            persons_->fromEdit()->setFocus();
    });
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, &QWidget::close);
}

TfKiflis::~TfKiflis() = default;

// Sets the window up for one mode and may be called again with another: it puts back the order
// page, hides the date and unlocks the unit range before applying what the mode and the rights ask
// for. ready_ stays false until the payout table is filled, so these steps run no person query.
void TfKiflis::Init(QChar mode)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    ready_ = false;
    const bool idebe = dm.IdebeEnabled();
    for (CodeRangeRow* ranges : {persons_, names_, units_, places_})
        ranges->setDefaultsShown(idebe);
    deDatum_->setDate(platform::Clock::today());
    // A setting that is empty or not a number becomes 0 here, and payouts() then receives that 0.
    const int currentYear = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    const int currentMonth = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    // All three conditions must hold. The rights are looked up only when the setting is "I", since
    // && stops at the first false.
    const bool unitRestricted =
        dm.GetSetting(QStringLiteral("PW_JOGOSULTSAG")).trimmed() == QStringLiteral("I") &&
        HasRight(dm.adoPeldany, dm.adoKozos, QStringLiteral("SZAMFEJTESLEKERDEZO")) &&
        HasRight(dm.adoPeldany, dm.adoKozos, QStringLiteral("SZERVEZET $$1$$"));

    mode_ = mode;
    pDatum_->setEnabled(false);
    pDatum_->hide();
    // indexOf gives -1 when an earlier Init for 'C' or 'O' removed the page. At index 1 it stands
    // between the filters and the break points again.
    if (pages_->indexOf(orderPage_) < 0)
        pages_->insertTab(1, orderPage_, QStringLiteral(" Rendezettség "));
    pages_->setCurrentIndex(0);
    rgRend_->button(0)->setChecked(true);
    rgValasztas_->button(0)->setChecked(true);
    rgTores_->button(0)->setChecked(true);
    for (const ModeText& m : modes) {
        if (m.mode == mode) {
            setWindowTitle(FunctionCaption(m.caption));
            lCim_->setText(QString::fromUtf8(m.heading));
        }
    }
    // removeTab does not delete the page, so a later Init can insert it again. Its radio buttons
    // live on meanwhile, and choice() reads order 0 from them, as checked above.
    if (mode == u'C' || mode == u'O')
        pages_->removeTab(pages_->indexOf(orderPage_));
    // The date can be changed for 'K' alone, yet choice() sends it in every mode; elsewhere it is
    // the current day set above.
    if (mode == u'K') {
        pDatum_->setEnabled(true);
        pDatum_->show();
    }

    // The defaults span the stored persons and codes, from the lowest to the highest, so the
    // ranges start out at their widest.
    const pensionfund::MemberFilterDefaults d = pensionfund::MemberList::defaults(dm.adoPeldany);
    persons_->setDefaults(QString::number(d.personFrom), QString::number(d.personTo));
    names_->setDefaults(d.nameFrom, d.nameTo);
    units_->setDefaults(QString::number(d.unitFrom), QString::number(d.unitTo));
    places_->setDefaults(QString::number(d.payPointFrom), QString::number(d.payPointTo));
    units_->fromEdit()->setEnabled(true);
    units_->toEdit()->setEnabled(true);
    // Runs after the defaults and the unlocking above, which would otherwise undo it. Both ends
    // are fixed at 1, so choice() sends units 1 to 1 and the user cannot widen the range.
    if (unitRestricted) {
        units_->setTexts(QStringLiteral("1"), QStringLiteral("1"));
        units_->fromEdit()->setEnabled(false);
        units_->toEdit()->setEnabled(false);
    }

    payouts_ = payment::PaymentLists::payouts(dm.adoPeldany, mode != u'A' && mode != u'C', currentYear,
                                              currentMonth);
    // Table row i stands for payouts_ item i. payoutChanged and choice() index payouts_ by the
    // current row, so sorting the table alone would pick the wrong payout.
    dbgNaplo_->setRowCount(static_cast<int>(payouts_.size()));
    for (int i = 0; i < payouts_.size(); ++i) {
        dbgNaplo_->setItem(i, 0, new QTableWidgetItem(QString::number(payouts_.at(i).closing)));
        dbgNaplo_->setItem(i, 1, new QTableWidgetItem(payouts_.at(i).note));
    }
    // Raised before the selection, because setCurrentCell can already fire payoutChanged, whose
    // person query must not be dropped. The last payout is selected: row 2 of three.
    ready_ = true;
    if (!payouts_.isEmpty())
        dbgNaplo_->setCurrentCell(static_cast<int>(payouts_.size()) - 1, 0);
    // Needed when there are no payouts or the last row was already current, as no signal comes
    // then. In other cases it just loads the same payout once more.
    payoutChanged();

    // Every Init starts again from twelve times 100. The bold label tells the state: label2_ for
    // these defaults, label3_ once values were accepted in the percentages window.
    percentages_ = QList<int>(12, 100);
    QFont bold = label2_->font();
    bold.setBold(true);
    label2_->setFont(bold);
    bold.setBold(false);
    label3_->setFont(bold);
}

// Shows the current payout and refreshes the persons. Without a current row (-1), or with a row
// beyond payouts_, an empty Payout is used instead of reading out of range.
void TfKiflis::payoutChanged()
{
    const int row = dbgNaplo_->currentRow();
    const payment::Payout payout = row >= 0 && row < payouts_.size() ? payouts_.at(row) : payment::Payout{};
    // The month is padded to two digits, so year 2024 and month 3 give "2024.03". Without a year
    // the field stays blank.
    eIdoszak_->setText(
        payout.year > 0 ? QStringLiteral("%1.%2").arg(payout.year).arg(payout.month, 2, 10, QLatin1Char('0'))
                        : QString());
    eFokifsz_->setText(QString::number(payout.closing));
    eMegjegyzes_->setText(payout.note);
    // Closing number 0 marks the trial list, for which the run kind can be chosen; for a closed
    // payout the box is hidden.
    gbValasztas_->setVisible(eFokifsz_->text() == QStringLiteral("0"));
    RefreshPersonList();
}

// Reads the window afresh on each call, so the persons on screen and the filled work list follow
// the same rules. Number fields go through toInt, which turns unreadable text into 0.
payment::PaymentListChoice TfKiflis::choice() const
{
    payment::PaymentListChoice c;
    c.mode = mode_;
    const int row = dbgNaplo_->currentRow();
    if (row >= 0 && row < payouts_.size())
        c.payout = payouts_.at(row);
    // Id 1, "Eseti", gives 'B' and id 0 gives 'A'. Hiding the box does not clear it, so the last
    // setting is sent for a closed payout too.
    c.runKind = rgValasztas_->checkedId() == 1 ? u'B' : u'A';
    c.personFrom = persons_->fromText().toInt();
    c.personTo = persons_->toText().toInt();
    c.nameFrom = names_->fromText();
    c.nameTo = names_->toText();
    c.unitFrom = units_->fromText().toInt();
    c.unitTo = units_->toText().toInt();
    c.payPlaceFrom = places_->fromText().toInt();
    c.payPlaceTo = places_->toText().toInt();
    c.order = rgRend_->checkedId() == 1 ? 1 : 0;
    // checkedId() is -1 when nothing is checked; qMax turns that into 0, "Nincs", which keeps the
    // value within 0 to 2.
    c.breakPoint = qMax(0, rgTores_->checkedId());
    c.payslipDate = deDatum_->date().startOfDay();
    c.percentages = percentages_;
    return c;
}

int TfKiflis::listedPersons() const
{
    return dbgKszt_->rowCount();
}

// Replaces the table's rows with the persons of the current choice. The ready_ test drops calls
// made while Init is still setting fields, which would query with half-set ranges. setRowCount
// cuts surplus rows and setItem deletes the item it replaces, so repeated refreshes pile up
// nothing.
void TfKiflis::RefreshPersonList()
{
    if (!ready_)
        return;
    pGombok_->show();
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QList<payment::ListedPerson> persons = payment::PaymentLists::persons(dm.adoPeldany, choice());
    dbgKszt_->setRowCount(static_cast<int>(persons.size()));
    for (int i = 0; i < persons.size(); ++i) {
        dbgKszt_->setItem(i, 0, new QTableWidgetItem(QString::number(persons.at(i).szemely)));
        dbgKszt_->setItem(i, 1, new QTableWidgetItem(persons.at(i).nev));
    }
    dbgKszt_->setToolTip(QString::number(persons.size()) + QStringLiteral(" kiválasztott dolgozó"));
}

// Hands the current percentages to the window and takes them back however it was closed; after
// "Mégsem" they are all 100. The label in bold then shows whether they were accepted.
void TfKiflis::showPercentages()
{
    // Declared at this level so that a window it owns outlives the calls to values() and
    // accepted() after the modal run.
    std::unique_ptr<TfKiflisSzazBeker> own;
    TfKiflisSzazBeker* window = context_.findOrMake(own);
    window->setValues(percentages_);
    window->prepare();
    window->showModal();
    percentages_ = window->values();
    QFont font = label2_->font();
    font.setBold(!window->accepted());
    label2_->setFont(font);
    font.setBold(window->accepted());
    label3_->setFont(font);
}

// Fills a work list and opens its preview. One choice() serves both the fill and the pick of the
// printer. The printer finds the list by listId alone, so the fill has to be finished first.
void TfKiflis::startList()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    lTurelem_->show();
    // Paints at once: the fill below keeps the event loop from running, and the waiting text would
    // otherwise not be seen in time.
    repaint();
    const payment::PaymentListChoice c = choice();
    const int listId = dm.NextId();
    const bool filled = payment::PaymentLists::fill(dm.adoPeldany, c, listId);
    RefreshPersonList();
    if (dbgKszt_->rowCount() > 0)
        dbgKszt_->setCurrentCell(0, 0);
    lTurelem_->hide();
    // Without a filled list there is nothing to print, but the person table has been refreshed by
    // now all the same.
    if (!filled)
        return;
    // 'A' and 'C' share one printer, which needs the letter to choose the layout. If no printer is
    // found, nothing opens. Mode 'U' matches no branch and ends here without a preview.
    if (c.mode == u'A' || c.mode == u'C') {
        if (auto* printer = closing::findPaymentPrinter<closing::PaymentListPrinter>(
                context_, closing::PaymentListPrinterWindow))
            printer->PrintList(listId, c.mode);
    } else if (c.mode == u'K') {
        if (auto* printer =
                closing::findPaymentPrinter<closing::PayslipPrinter>(context_, closing::PayslipPrinterWindow))
            printer->PrintPayslips(listId);
    } else if (c.mode == u'O') {
        if (auto* printer = closing::findPaymentPrinter<closing::PaymentSummaryPrinter>(
                context_, closing::PaymentSummaryPrinterWindow))
            printer->PrintSummary(listId);
    }
}

// The order ties things together: label i, field i and value i of the percentages belong to each
// other. There are twelve texts, matching the lists of twelve 100s in this window and in TfKiflis,
// so a new label means changing those counts too.
const QStringList& TfKiflisSzazBeker::labels()
{
    static const QStringList texts{QStringLiteral("Rendszeres adóelőleg"),
                                   QStringLiteral("Nem rendszeres adóelőleg"),
                                   QStringLiteral("Egészség biztosítási járuték (4%)"),
                                   QStringLiteral("Egészség biztosítási járuték (2%)"),
                                   QStringLiteral("Nyugdíjbiztosítási járulék"),
                                   QStringLiteral("Nyugdíjbiztosítási tagdíj"),
                                   QStringLiteral("Munkavállalói járulék"),
                                   QStringLiteral("TB egészségügyi járulék (4,5%)"),
                                   QStringLiteral("TB egészségügyi járulék (0,5%)"),
                                   QStringLiteral("TB járulék (24%)"),
                                   QStringLiteral("Munkaadói járulék"),
                                   QStringLiteral("Egészségügyi hozzájárulás")};
    return texts;
}

// Lays out one row per label, with fields named eSzaz1 to eSzaz12. They start empty and values()
// would read them as 0, so setValues has to come before the window is shown.
TfKiflisSzazBeker::TfKiflisSzazBeker(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKiflisSzazBeker"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < labels().size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("eSzaz%1").arg(i + 1));
        // Three characters leave room for 100 but also for 999; values() applies the upper limit.
        edit->setMaxLength(3);
        edit->setFixedWidth(60);
        KeyFilter::install(edit, KeyFilter::digits, true);
        fields_ << edit;
        grid->addWidget(new QLabel(labels().at(i), this), i, 0);
        grid->addWidget(edit, i, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("Rendben"), this);
    ok->setObjectName(QStringLiteral("btnOkKifh"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("btnNemKifh"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, static_cast<int>(labels().size()), 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] {
        accepted_ = true;
        close();
    });
    // Cancelling does not bring back the values handed in. It writes 100 into all twelve fields,
    // and showPercentages reads those back.
    connect(cancel, &QPushButton::clicked, this, [this] {
        setValues(QList<int>(12, 100));
        accepted_ = false;
        close();
    });
}

// Belongs before each showing: otherwise an accepted_ left from an earlier "Rendben" would still
// count when the window is closed without either button.
void TfKiflisSzazBeker::prepare()
{
    setWindowTitle(FunctionCaption(73));
    accepted_ = false;
}

// A short list is filled up with 100, so ten values leave the last two fields at 100. Surplus
// values are ignored.
void TfKiflisSzazBeker::setValues(const QList<int>& values)
{
    for (int i = 0; i < fields_.size(); ++i)
        fields_.at(i)->setText(QString::number(i < values.size() ? values.at(i) : 100));
}

// Limits each number to 0 to 100: "150" becomes 100, and an empty field, which toInt reads as 0,
// stays 0.
QList<int> TfKiflisSzazBeker::values() const
{
    QList<int> result;
    for (const QLineEdit* edit : fields_)
        result << qBound(0, edit->text().toInt(), 100);
    return result;
}
