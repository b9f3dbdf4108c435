/*
 * Lets the user pick a month and a pension fund, collect that month's contribution data, correct
 * the totals and member amounts, and print the return or write it to files. Choosing a month or
 * fund leads to CheckReturn, which either loads the one stored return or resets and locks the
 * window until a collection has run. Edits stay in the fields until a save sends them through
 * ReturnStore, after which LoadReturn reads them back. The handlers share period_, lines_ and two
 * flags: loading_ silences them while controls are being filled, and changed_ decides whether the
 * save panels show. Init has to run before the lists hold anything.
 */
#include "closing/pensionfund/TfMnypfelad.h"

#include "closing/pensionfund/PensionReports.h"
#include "closing/pensionfund/ReturnStore.h"
#include "closing/pensionfund/TfMnypfelad_file.h"
#include "closing/pensionfund/TfMnypfelad_rep.h"
#include "core/session/DataModule.h"
#include "core/ui/KeyFilter.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString noConnection = QStringLiteral("A nyugdíjpénztári feladáshoz nincs adatkapcsolat.");
// These two captions double as the state of the collection button: collect() compares the button's
// text with newCollection to decide whether to run the procedure. CheckReturn and collect() must
// therefore set the text from these constants, and an added shortcut mark or a differing copy of
// the text would make the comparison fail.
const QString newCollection = QStringLiteral("Új gyüjtés");
const QString goOn = QStringLiteral("Tovább");

// Whole forints typed with or without grouping blanks.
qint64 amountOf(const QLineEdit* edit)
{
    // Both the ordinary blank and the no-break space are removed, so "12 345" gives 12345 with
    // either. An empty or unreadable text gives 0, because toLongLong returns 0 on failure.
    QString text = edit->text();
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    return text.toLongLong();
}

double rateOf(const QLineEdit* edit)
{
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(260);
    return l;
}

} // namespace

// Builds the pages first and connects the signals last, because the builders create the controls
// that the connections name, and ShowSavePanels needs both save panels to exist when the current
// tab changes. No data is read here; that waits for Init.
TfMnypfelad::TfMnypfelad(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), PageControl2_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TfMnypfelad"));
    setWindowTitle(QStringLiteral("Magánnyugdíjpénztári feladás"));
    PageControl2_->setObjectName(QStringLiteral("PageControl2"));
    PageControl2_->addTab(buildPeriodPage(), QStringLiteral("  Időszak, pénztár"));
    PageControl2_->addTab(buildSummaryPage(), QStringLiteral("  Összesítés  "));
    PageControl2_->addTab(buildContributionsPage(), QStringLiteral("  Járulékok  "));

    // The member list and the print and file buttons sit below the tabs rather than on one of
    // them, so the selected member stays in view whichever page is open.
    dbgTagok_ = platform::MakeListTable(QStringLiteral("dbgTagok"),
                                        {QStringLiteral("Alap"), QStringLiteral("Tagdíj")}, this);
    dbgTagok_->setMinimumHeight(110);
    pnlLista_ = new QWidget(this);
    pnlLista_->setObjectName(QStringLiteral("pnlLista"));
    btnOkKifh_ = button(QStringLiteral("btnOkKifh"), QStringLiteral("Lista &indul"), pnlLista_);
    btnNemKifh_ = button(QStringLiteral("btnNemKifh"), QStringLiteral("&Lemezreírás"), pnlLista_);
    auto* listButtons = new QHBoxLayout(pnlLista_);
    listButtons->setContentsMargins(0, 0, 0, 0);
    listButtons->addStretch();
    listButtons->addWidget(btnOkKifh_);
    listButtons->addWidget(btnNemKifh_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl2_);
    layout->addWidget(dbgTagok_);
    layout->addWidget(pnlLista_);

    connect(cbIdoszak_, &QComboBox::currentIndexChanged, this,
            platform::guarded([this] { periodChanged(); }));
    connect(dbgPenztar_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { fundChanged(); }));
    connect(dbgTagok_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { memberChanged(); }));
    connect(btnGyujtes_, &QPushButton::clicked, this, platform::guarded([this] { collect(); }));
    connect(BitBtn8_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { printReturn(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, platform::guarded([this] { writeFiles(); }));
    connect(PageControl2_, &QTabWidget::currentChanged, this, [this] { ShowSavePanels(); });
    // Unlike textEdited on the line edits, dateChanged also fires when the program sets the date.
    // fieldChanged therefore depends on loading_ to tell a user's change from the one made in
    // LoadReturn.
    connect(deAdatDatum_, &QDateEdit::dateChanged, this, [this] { fieldChanged(); });
}

QWidget* TfMnypfelad::buildPeriodPage()
{
    auto* page = new QWidget(this);
    cbIdoszak_ = new QComboBox(page);
    cbIdoszak_->setObjectName(QStringLiteral("cbIdoszak"));
    cbIdoszak_->setMinimumWidth(200);
    dbgPenztar_ =
        platform::MakeListTable(QStringLiteral("dbgPenztar"),
                                {QStringLiteral("Pénztár"), QStringLiteral("Pénztár megnevezése")}, page);
    lPenztarKod_ = new QLabel(page);
    lPenztarKod_->setObjectName(QStringLiteral("lPenztarKod"));
    lPenztarNev_ = new QLabel(page);
    lPenztarNev_->setObjectName(QStringLiteral("lPenztarNev"));
    btnGyujtes_ = button(QStringLiteral("btnGyujtes"), QStringLiteral("&Gyüjtés indítása"), page);
    BitBtn8_ = button(QStringLiteral("BitBtn8"), QStringLiteral("&Kilép"), page);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Időszak :"), page));
    top->addWidget(cbIdoszak_);
    top->addStretch();
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(lPenztarKod_);
    chosen->addWidget(lPenztarNev_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGyujtes_);
    buttons->addWidget(BitBtn8_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(chosen);
    layout->addWidget(dbgPenztar_);
    layout->addLayout(buttons);
    return page;
}

// Makes a right-aligned field for whole forints. Sixteen characters at most keep a typed number
// far below the qint64 limit of about 9.2 * 10^18, so amountOf cannot overflow on it. A read-only
// field gets neither the key filter nor the change signal, since the program alone fills it.
QLineEdit* TfMnypfelad::amountEdit(const QString& name, bool readOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(16);
    edit->setFixedWidth(120);
    edit->setReadOnly(readOnly);
    if (!readOnly) {
        KeyFilter::install(edit, KeyFilter::digits + QStringLiteral(" "), true);
        // textEdited reports typing but not setText, so filling the field from the database does
        // not mark the window as changed.
        connect(edit, &QLineEdit::textEdited, this, [this] { fieldChanged(); });
    }
    return edit;
}

// Makes a field for a percentage. The key filter lets both the comma and the point through because
// rateOf understands either.
QLineEdit* TfMnypfelad::rateEdit(const QString& name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(10);
    edit->setFixedWidth(120);
    KeyFilter::install(edit, KeyFilter::digits + QStringLiteral(",."), true);
    connect(edit, &QLineEdit::textEdited, this, [this] { fieldChanged(); });
    return edit;
}

QWidget* TfMnypfelad::buildSummaryPage()
{
    auto* page = new QWidget(this);
    deAdatDatum_ = new QDateEdit(page);
    deAdatDatum_->setObjectName(QStringLiteral("deAdatDatum"));
    deAdatDatum_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    deAdatDatum_->setCalendarPopup(true);
    eIdoszak_ = new QLineEdit(page);
    eIdoszak_->setObjectName(QStringLiteral("eIdoszak"));
    eIdoszak_->setReadOnly(true);
    // The mask supplies the hyphen, so the period is set as six plain digits: "202403" is shown as
    // 2024-03.
    eIdoszak_->setInputMask(QStringLiteral("0000-00"));
    eIdoszak_->setFixedWidth(120);
    lAdoszam_ = valueLabel(QStringLiteral("lAdoszam"), page);
    lBankszamla_ = valueLabel(QStringLiteral("lBankszamla"), page);
    lNev_ = valueLabel(QStringLiteral("lNev"), page);
    lNev_->setWordWrap(true);
    lKsh_ = valueLabel(QStringLiteral("lKsh"), page);
    lCim_ = valueLabel(QStringLiteral("lCim"), page);
    lCim_->setWordWrap(true);
    lKapcsolat_ = valueLabel(QStringLiteral("lKapcsolat"), page);
    lKapcsolat_->setWordWrap(true);
    eJelleg_ = new QLineEdit(page);
    eJelleg_->setObjectName(QStringLiteral("eJelleg"));
    eJelleg_->setMaxLength(40);
    // The member count cannot be typed here, yet saveSummary reads it back from this field and
    // passes it on with the other figures, so it has to hold the loaded value.
    eDb_ = amountEdit(QStringLiteral("eDb"), true);
    eBevtip_ = new QLineEdit(page);
    eBevtip_->setObjectName(QStringLiteral("eBevtip"));
    eBevtip_->setMaxLength(1);
    eBevtip_->setFixedWidth(40);
    connect(eBevtip_, &QLineEdit::textEdited, this, [this] { fieldChanged(); });
    eJalap_ = amountEdit(QStringLiteral("eJalap"));
    eTagdij_ = amountEdit(QStringLiteral("eTagdij"));
    eFkieg_ = amountEdit(QStringLiteral("eFkieg"));
    eFkiegSz_ = rateEdit(QStringLiteral("eFkiegSz"));
    eMkieg_ = amountEdit(QStringLiteral("eMkieg"));
    eKespot_ = amountEdit(QStringLiteral("eKespot"));
    eBefiz_ = amountEdit(QStringLiteral("eBefiz"));
    eVissza1_ = amountEdit(QStringLiteral("eVissza1"));
    eVissza2_ = amountEdit(QStringLiteral("eVissza2"));
    eF3_ = new QLineEdit(page);
    eF3_->setObjectName(QStringLiteral("eF3"));
    eF3_->setMaxLength(12);
    eF3_->setFixedWidth(120);
    connect(eF3_, &QLineEdit::textEdited, this, [this] { fieldChanged(); });
    eR3_ = amountEdit(QStringLiteral("eR3"));
    // Nine characters instead of sixteen, because saveSummary narrows this value to int: 999999999
    // still fits below 2147483647, while ten digits might not.
    eR3_->setMaxLength(9);

    auto* employer = new QFormLayout;
    employer->addRow(QStringLiteral("Adatszolgáltatás dátuma : "), deAdatDatum_);
    employer->addRow(QStringLiteral("Bevallási időszak : "), eIdoszak_);
    employer->addRow(QStringLiteral("Adószám :"), lAdoszam_);
    employer->addRow(QStringLiteral("Bankszámlaszám :"), lBankszamla_);
    employer->addRow(QStringLiteral("Név :"), lNev_);
    employer->addRow(QStringLiteral("KSH szám :"), lKsh_);
    employer->addRow(QStringLiteral("Cím :"), lCim_);
    employer->addRow(QStringLiteral("Kapcsolattartó :"), lKapcsolat_);
    employer->addRow(QStringLiteral("Vállalkozás jellege :"), eJelleg_);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(eBevtip_);
    typeRow->addWidget(new QLabel(QStringLiteral("(T/P Tételes/Pót)"), page));
    typeRow->addStretch();
    auto* figures = new QFormLayout;
    figures->addRow(QStringLiteral("Pénztártagok száma :"), eDb_);
    figures->addRow(QStringLiteral("Bevallás típusa :"), typeRow);
    figures->addRow(QStringLiteral("Járulékalap összesen :"), eJalap_);
    figures->addRow(QStringLiteral("Tagdíj  összesen:"), eTagdij_);
    figures->addRow(QStringLiteral("Foglalkoztatói kiegészítés :"), eFkieg_);
    figures->addRow(QStringLiteral("Mértéke :"), eFkiegSz_);
    figures->addRow(QStringLiteral("Munkavállalói kiegészítés :"), eMkieg_);
    figures->addRow(QStringLiteral("Késedelmi pótlék :"), eKespot_);
    figures->addRow(QStringLiteral("Befizetendő :"), eBefiz_);
    figures->addRow(QStringLiteral("Visszatérítési igény összege :"), eVissza1_);
    figures->addRow(QStringLiteral("Visszaigénylendő :"), eVissza2_);
    figures->addRow(QStringLiteral("3. fájl neve :"), eF3_);
    figures->addRow(QStringLiteral("Rekordok száma :"), eR3_);

    pnlOsszesit_ = new QWidget(page);
    pnlOsszesit_->setObjectName(QStringLiteral("pnlOsszesit"));
    auto* ok = button(QStringLiteral("btnOkOsszesit"), QStringLiteral("&Rendben"), pnlOsszesit_);
    auto* cancel = button(QStringLiteral("btnKilepOsszesit"), QStringLiteral("&Kilép"), pnlOsszesit_);
    auto* panel = new QHBoxLayout(pnlOsszesit_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addStretch();
    panel->addWidget(ok);
    panel->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { saveSummary(); }));
    // Cancelling means reading the stored head again, which overwrites the typed figures, clears
    // changed_ and so hides this panel.
    connect(cancel, &QPushButton::clicked, this, platform::guarded([this] { LoadReturn(); }));

    auto* columns = new QHBoxLayout;
    columns->addLayout(employer, 1);
    columns->addSpacing(16);
    columns->addLayout(figures);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addStretch();
    layout->addWidget(pnlOsszesit_);
    return page;
}

QWidget* TfMnypfelad::buildContributionsPage()
{
    auto* page = new QWidget(this);
    lSzemely_ = new QLabel(page);
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lTagNev_ = new QLabel(page);
    lTagNev_->setObjectName(QStringLiteral("lTagNev"));
    lTagNev_->setMinimumWidth(320);
    eJarAlap_ = amountEdit(QStringLiteral("eJarAlap"));
    eJarTagdij_ = amountEdit(QStringLiteral("eJarTagdij"));
    eJarFkieg_ = amountEdit(QStringLiteral("eJarFkieg"));
    eJarMkieg_ = amountEdit(QStringLiteral("eJarMkieg"));
    eJarMkiegSz_ = rateEdit(QStringLiteral("eJarMkiegSz"));
    eTeJalap_ = amountEdit(QStringLiteral("eTeJalap"));
    eTeFkieg_ = amountEdit(QStringLiteral("eTeFkieg"));
    eTeTagdij_ = amountEdit(QStringLiteral("eTeTagdij"));
    eTeMkieg_ = amountEdit(QStringLiteral("eTeMkieg"));
    // The total is computed by updateTotal while the user types and is never read back when the
    // member is saved.
    eOsszesen_ = amountEdit(QStringLiteral("eOsszesen"), true);

    auto* month = new QGroupBox(QStringLiteral("Tárgyhavi adatok"), page);
    auto* monthForm = new QFormLayout(month);
    monthForm->addRow(QStringLiteral("Járulék alap :"), eJarAlap_);
    monthForm->addRow(QStringLiteral("Tagdíj összege:"), eJarTagdij_);
    monthForm->addRow(QStringLiteral("Fogl. kieg :"), eJarFkieg_);
    monthForm->addRow(QStringLiteral("Dolgozói kieg : "), eJarMkieg_);
    monthForm->addRow(QStringLiteral("Dolg. kieg % :"), eJarMkiegSz_);
    auto* other = new QGroupBox(QStringLiteral("Tárgyhótól eltérő időszak"), page);
    auto* otherForm = new QFormLayout(other);
    otherForm->addRow(QStringLiteral("Járulék alap :"), eTeJalap_);
    otherForm->addRow(QStringLiteral("Fogl. kieg :"), eTeFkieg_);
    otherForm->addRow(QStringLiteral("Tagdíj összege:"), eTeTagdij_);
    otherForm->addRow(QStringLiteral("Dolgozói kieg : "), eTeMkieg_);

    pnlJar_ = new QWidget(page);
    pnlJar_->setObjectName(QStringLiteral("pnlJar"));
    auto* ok = button(QStringLiteral("btnOkJar"), QStringLiteral("&Rendben"), pnlJar_);
    auto* cancel = button(QStringLiteral("btnNemJar"), QStringLiteral("&Mégsem"), pnlJar_);
    auto* panel = new QHBoxLayout(pnlJar_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addStretch();
    panel->addWidget(ok);
    panel->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { saveMember(); }));
    // The member fields are refilled from the row held in lines_, which typing does not alter, so
    // the amounts of the last read come back.
    connect(cancel, &QPushButton::clicked, this, platform::guarded([this] { LoadReturn(); }));

    auto* who = new QHBoxLayout;
    who->addWidget(lSzemely_);
    who->addWidget(lTagNev_, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(month);
    groups->addWidget(other);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Összesen :"), page));
    total->addWidget(eOsszesen_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(who);
    layout->addLayout(groups);
    layout->addLayout(total);
    layout->addStretch();
    layout->addWidget(pnlJar_);
    return page;
}

// Fills the month and fund lists, selects the last month and the first fund, and then checks the
// return once for that pair. Selections made on the way are kept silent by loading_, so the
// database is not asked about half-filled lists.
void TfMnypfelad::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    const pensionfund::ReturnStore store(dm.adoPeldany);
    loading_ = true;
    // The two settings give the year and month of the current period, and the store returns the
    // months up to it in order. That is why the last entry is selected below.
    months_ = store.months(
        {dm.GetSetting(QStringLiteral("PWNAPEV")).toInt(), dm.GetSetting(QStringLiteral("PWNAPHO")).toInt()});
    cbIdoszak_->clear();
    for (const pensionfund::CalendarMonth& m : std::as_const(months_))
        cbIdoszak_->addItem(m.text());
    funds_ = store.funds();
    dbgPenztar_->setRowCount(static_cast<int>(funds_.size()));
    for (int i = 0; i < funds_.size(); ++i) {
        dbgPenztar_->setItem(i, 0, new QTableWidgetItem(funds_.at(i).code));
        dbgPenztar_->setItem(i, 1, new QTableWidgetItem(funds_.at(i).name));
    }
    // With no months this sets index -1, which a combo box takes as no selection; the check below
    // then leaves period_ as it was.
    cbIdoszak_->setCurrentIndex(static_cast<int>(months_.size()) - 1);
    if (!funds_.isEmpty())
        dbgPenztar_->setCurrentCell(0, 0);
    // periodChanged returns at once while loading_ is set, so the period of the selected month has
    // to be copied here by hand.
    if (cbIdoszak_->currentIndex() >= 0)
        period_ = months_.at(cbIdoszak_->currentIndex()).period;
    loading_ = false;

    // A session that may change no data neither collects, nor prints or writes (both mark the return).
    btnOkKifh_->setEnabled(!isReadOnly());
    btnNemKifh_->setEnabled(!isReadOnly());
    PageControl2_->setCurrentIndex(0);
    setLocked(true);
    changed_ = false;
    ShowSavePanels();
    // Called only after loading_ has been cleared, otherwise it would return without doing
    // anything. It fills the fund labels and runs CheckReturn, which unlocks the window if a
    // return is already stored.
    fundChanged();
}

// Rows of the grid and entries of funds_ share their index, so the grid must not be sorted or
// filtered on its own. An empty string means that no fund is selected, and the callers test for
// that.
QString TfMnypfelad::currentFund() const
{
    const int row = dbgPenztar_->currentRow();
    return row >= 0 && row < funds_.size() ? funds_.at(row).code : QString();
}

void TfMnypfelad::periodChanged()
{
    if (loading_)
        return;
    const int index = cbIdoszak_->currentIndex();
    if (index < 0 || index >= months_.size())
        return;
    period_ = months_.at(index).period;
    CheckReturn();
}

void TfMnypfelad::fundChanged()
{
    if (loading_)
        return;
    const int row = dbgPenztar_->currentRow();
    lPenztarKod_->setText(currentFund());
    lPenztarNev_->setText(row >= 0 && row < funds_.size() ? funds_.at(row).name : QString());
    CheckReturn();
}

// Closes or opens the summary and contributions pages. The first page is left alone, so another
// period or fund can still be chosen while the window is locked.
void TfMnypfelad::setLocked(bool locked)
{
    locked_ = locked;
    PageControl2_->setTabEnabled(1, !locked);
    PageControl2_->setTabEnabled(2, !locked);
}

// Brings the window in line with the selected fund and period. Without a selected fund it changes
// nothing.
void TfMnypfelad::CheckReturn()
{
    const QString fund = currentFund();
    if (fund.isEmpty())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const pensionfund::ReturnStore store(dm.adoPeldany);
    // Just one head row counts as a return. With none, or with two or more, the window is emptied
    // and locked in the same way, because there is no single head to show.
    if (store.headCount(fund, period_) == 1) {
        // The lines have to be read before LoadReturn, which shows the member of the current grid
        // row out of lines_. In the opposite order the fields would show a member of the
        // previously chosen fund or period.
        reloadLines(0);
        LoadReturn();
        btnGyujtes_->setText(goOn);
        pnlLista_->setVisible(true);
        setLocked(false);
        // Enabled in a read-only session too: with the caption set to go on, the button merely
        // opens the summary page and changes no data. The other branch offers a new collection,
        // which does write, so there it depends on isReadOnly().
        btnGyujtes_->setEnabled(true);
        return;
    }
    resetSummary();
    lines_.clear();
    dbgTagok_->setRowCount(0);
    returnLoaded_ = false;
    btnGyujtes_->setText(newCollection);
    btnGyujtes_->setEnabled(!isReadOnly());
    pnlLista_->setVisible(false);
    setLocked(true);
    // The page the user was on may just have been locked, so the first page is brought forward.
    if (PageControl2_->currentIndex() != 0)
        PageControl2_->setCurrentIndex(0);
}

// Puts neutral values in the summary when there is no return to show: zeros, type "T", and 999999
// as the period, which the mask displays as 9999-99. It ends by setting loading_ to false
// outright, so it must not be called from inside a longer stretch that relies on the flag.
void TfMnypfelad::resetSummary()
{
    loading_ = true;
    eIdoszak_->setText(QStringLiteral("999999"));
    eBevtip_->setText(QStringLiteral("T"));
    eF3_->clear();
    for (QLineEdit* edit :
         {eR3_, eVissza1_, eVissza2_, eKespot_, eMkieg_, eFkieg_, eJalap_, eTagdij_, eBefiz_, eDb_})
        edit->setText(QStringLiteral("0"));
    eFkiegSz_->setText(pensionfund::rateText(0));
    fillEmployer();
    lKapcsolat_->clear();
    loading_ = false;
    changed_ = false;
    ShowSavePanels();
}

void TfMnypfelad::fillEmployer()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const pensionfund::EmployerData e = pensionfund::ReturnStore(dm.adoPeldany).employer();
    lAdoszam_->setText(e.taxNumber);
    lBankszamla_->setText(e.bankAccount);
    lNev_->setText(e.name);
    lKsh_->setText(e.statNumber);
    // The address is left blank only if both the postal code and the town are empty, which avoids
    // showing bare separators. A street without either of them is therefore not displayed.
    lCim_->setText(e.postalCode.isEmpty() && e.town.isEmpty()
                       ? QString()
                       : e.postalCode + QStringLiteral(" ") + e.town + QStringLiteral(", ") + e.street);
}

// Reads the member lines again and rebuilds the grid, trying to keep the given row selected. Grid
// rows and lines_ share their index. The member fields are not touched here, so callers follow up
// with LoadReturn.
void TfMnypfelad::reloadLines(int keepRow)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    lines_ = pensionfund::ReturnStore(dm.adoPeldany).lines(currentFund(), period_);
    // The earlier value is put back at the end instead of plain false, so the function can also be
    // used while a caller is still loading. Without the flag, selecting a row below would run
    // memberChanged and a whole LoadReturn.
    const bool wasLoading = loading_;
    loading_ = true;
    dbgTagok_->setRowCount(static_cast<int>(lines_.size()));
    for (int i = 0; i < lines_.size(); ++i) {
        auto* base = new QTableWidgetItem(pensionfund::amountText(lines_.at(i).jalap));
        base->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* fee = new QTableWidgetItem(pensionfund::amountText(lines_.at(i).tagdij));
        fee->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgTagok_->setItem(i, 0, base);
        dbgTagok_->setItem(i, 1, fee);
    }
    // If the list has become shorter, the nearest existing row is chosen: keepRow 5 with three
    // lines gives row 2. The empty list must be excluded first, because the upper bound would be
    // -1, and std::clamp is undefined when that lies below the lower bound of 0.
    if (!lines_.isEmpty())
        dbgTagok_->setCurrentCell(std::clamp(keepRow, 0, static_cast<int>(lines_.size()) - 1), 0);
    loading_ = wasLoading;
}

// Shows the stored head, the employer and the current member, and drops whatever was typed but not
// saved. Saving, cancelling and moving to another member all end here. If the store returns no
// head, the summary figures keep their contents while the rest is still refreshed. loading_ is
// false afterwards, whatever it was before.
void TfMnypfelad::LoadReturn()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const std::optional<pensionfund::ReturnHead> head =
        pensionfund::ReturnStore(dm.adoPeldany).head(currentFund(), period_);
    loading_ = true;
    if (head) {
        const pensionfund::ReturnHead& h = *head;
        eIdoszak_->setText(QString::number(h.idoszak));
        eBevtip_->setText(h.bevtip);
        eF3_->setText(h.f3.trimmed());
        eR3_->setText(QString::number(h.r3));
        eVissza1_->setText(pensionfund::amountText(h.vissza1));
        eVissza2_->setText(pensionfund::amountText(h.vissza2));
        eKespot_->setText(pensionfund::amountText(h.kespot));
        eMkieg_->setText(pensionfund::amountText(h.mkieg));
        eFkieg_->setText(pensionfund::amountText(h.fkieg));
        eJalap_->setText(pensionfund::amountText(h.jalap));
        eTagdij_->setText(pensionfund::amountText(h.tagdij));
        eFkiegSz_->setText(pensionfund::rateText(h.fkiegSz));
        eBefiz_->setText(pensionfund::amountText(h.befiz));
        eDb_->setText(QString::number(h.db));
        lKapcsolat_->setText(h.kSzem.isEmpty() && h.kTel.isEmpty() ? QString()
                                                                   : h.kSzem + QStringLiteral(", ") + h.kTel);
        returnLoaded_ = true;
    }
    fillEmployer();
    // The supply date is not taken from the head and saveSummary does not store it. It starts as
    // today and leaves the window through StoreListRow.
    deAdatDatum_->setDate(platform::Clock::today());
    loadMember();
    loading_ = false;
    changed_ = false;
    ShowSavePanels();
}

// Shows the line belonging to the current grid row. With no valid row it uses a default line,
// leaves the personnel number blank and disables the fields, so nothing can be typed that belongs
// to no member.
void TfMnypfelad::loadMember()
{
    const int row = dbgTagok_->currentRow();
    const bool has = row >= 0 && row < lines_.size();
    const pensionfund::MemberLine m = has ? lines_.at(row) : pensionfund::MemberLine{};
    lSzemely_->setText(has ? QString::number(m.szemely) : QString());
    lTagNev_->setText(m.nev);
    eJarAlap_->setText(pensionfund::amountText(m.jalap));
    eJarTagdij_->setText(pensionfund::amountText(m.tagdij));
    eJarFkieg_->setText(pensionfund::amountText(m.fkieg));
    eJarMkieg_->setText(pensionfund::amountText(m.mkieg));
    eJarMkiegSz_->setText(pensionfund::rateText(m.mkiegSz));
    eOsszesen_->setText(pensionfund::amountText(m.osszeg));
    eTeJalap_->setText(pensionfund::amountText(m.teJalap));
    eTeTagdij_->setText(pensionfund::amountText(m.teTagdij));
    eTeMkieg_->setText(pensionfund::amountText(m.teMkieg));
    eTeFkieg_->setText(pensionfund::amountText(m.teFkieg));
    for (QLineEdit* edit : {eJarAlap_, eJarTagdij_, eJarFkieg_, eJarMkieg_, eJarMkiegSz_, eTeJalap_,
                            eTeTagdij_, eTeMkieg_, eTeFkieg_})
        edit->setEnabled(has);
}

void TfMnypfelad::memberChanged()
{
    if (loading_)
        return;
    // The whole return is loaded rather than the member alone, so changed_ is cleared and unsaved
    // edits on either page are given up when the row changes.
    LoadReturn();
}

// Every user edit arrives here. In a read-only session changed_ stays false, so the save panels
// never open and the typed text cannot be stored.
void TfMnypfelad::fieldChanged()
{
    if (loading_ || isReadOnly())
        return;
    changed_ = true;
    updateTotal();
    ShowSavePanels();
}

// Adds the fee and the two supplements of the month to the same three of the other period. The two
// contribution bases are left out, since they are not payments: 8000 + 2000 + 1000 for the month
// and 500 for the other period give 11500, whatever the bases are.
void TfMnypfelad::updateTotal()
{
    const qint64 total = amountOf(eJarTagdij_) + amountOf(eJarMkieg_) + amountOf(eJarFkieg_) +
                         amountOf(eTeTagdij_) + amountOf(eTeMkieg_) + amountOf(eTeFkieg_);
    eOsszesen_->setText(pensionfund::amountText(total));
}

// changed_ is one flag for both pages, so after an edit on one page the panel of whichever of the
// two is open appears. On the first page both stay hidden. Call this after each change of changed_
// or of the page.
void TfMnypfelad::ShowSavePanels()
{
    const int page = PageControl2_->currentIndex();
    pnlOsszesit_->setVisible(changed_ && page == 1);
    pnlOsszesit_->setEnabled(changed_ && page == 1);
    pnlJar_->setVisible(changed_ && page == 2);
    pnlJar_->setEnabled(changed_ && page == 2);
}

// Runs a new collection or, if the return already exists, just moves on to the summary page. The
// button's caption tells the two cases apart.
void TfMnypfelad::collect()
{
    const QString fund = currentFund();
    if (fund.isEmpty())
        return;
    if (btnGyujtes_->text() == newCollection) {
        TDataModule1& dm = context_.requireDataModule(noConnection);
        const pensionfund::ReturnStore store(dm.adoPeldany);
        // A head row is added only where there is none, so collecting again does not create a
        // second one, which would stop the pair from counting as a return.
        if (store.headCount(fund, period_) == 0)
            store.insertHead(fund, period_, platform::Clock::today(),
                             dm.GetSetting(QStringLiteral("PWK_SZEM")),
                             dm.GetSetting(QStringLiteral("PWK_TEL")));
        store.collect(fund, period_);
        setLocked(false);
        // The procedure has changed the stored data, so the lines and then the head are read again
        // before the summary is shown.
        reloadLines(0);
        LoadReturn();
        pnlLista_->setVisible(true);
        // The caption changes only if exactly one head exists now; otherwise the next click
        // collects again.
        if (store.headCount(fund, period_) == 1)
            btnGyujtes_->setText(goOn);
    }
    setLocked(false);
    PageControl2_->setCurrentIndex(1);
    eJalap_->setFocus();
}

void TfMnypfelad::saveSummary()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The head is built from the fields alone, not from the stored row. Its period and contact are
    // left at their defaults, so the store must not write those from this object.
    pensionfund::ReturnHead h;
    h.f3 = eF3_->text();
    h.r3 = static_cast<int>(amountOf(eR3_));
    h.vissza1 = amountOf(eVissza1_);
    h.vissza2 = amountOf(eVissza2_);
    h.kespot = amountOf(eKespot_);
    h.mkieg = amountOf(eMkieg_);
    h.fkieg = amountOf(eFkieg_);
    h.jalap = amountOf(eJalap_);
    h.tagdij = amountOf(eTagdij_);
    h.fkiegSz = rateOf(eFkiegSz_);
    h.befiz = amountOf(eBefiz_);
    h.db = static_cast<int>(amountOf(eDb_));
    // The type is stored as a capital without blanks, so a typed "p" is saved as "P".
    h.bevtip = eBevtip_->text().trimmed().toUpper();
    pensionfund::ReturnStore(dm.adoPeldany).saveSummary(currentFund(), period_, h);
    LoadReturn();
}

void TfMnypfelad::saveMember()
{
    const int row = dbgTagok_->currentRow();
    if (row < 0 || row >= lines_.size())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // Starting from a copy of the loaded line keeps the person's data that has no field on the
    // page. The copy also carries the old line total, which is why the store recomputes it from
    // the amounts.
    pensionfund::MemberLine m = lines_.at(row);
    m.jalap = amountOf(eJarAlap_);
    m.tagdij = amountOf(eJarTagdij_);
    m.fkieg = amountOf(eJarFkieg_);
    m.mkieg = amountOf(eJarMkieg_);
    m.mkiegSz = rateOf(eJarMkiegSz_);
    m.teJalap = amountOf(eTeJalap_);
    m.teTagdij = amountOf(eTeTagdij_);
    m.teFkieg = amountOf(eTeFkieg_);
    m.teMkieg = amountOf(eTeMkieg_);
    pensionfund::ReturnStore(dm.adoPeldany).saveMember(currentFund(), period_, m);
    // Passing the row keeps the same member selected after saving. LoadReturn then shows the head
    // totals, which the store has recalculated from all lines.
    reloadLines(row);
    LoadReturn();
}

// Saves the period, fund and supply date under the list id. The printing and file windows receive
// nothing but that id, so this has to come before they are started.
void TfMnypfelad::StoreListRow(int listId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    pensionfund::ReturnStore(dm.adoPeldany)
        .storeHandOff(listId, {period_, currentFund(), deAdatDatum_->date()});
}

void TfMnypfelad::printReturn()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int listId = dm.NextId();
    StoreListRow(listId);
    // own has to stay in scope until PrintReturn has finished, because printer may point to the
    // object it holds.
    std::unique_ptr<TfMnypfelad_rep> own;
    TfMnypfelad_rep* printer = context_.findOrMake(own);
    printer->PrintReturn(listId);
}

// Works like printReturn, with a fresh id and a hand-off row of its own for each run, but passes
// the id to the file window and opens that as a modal dialog.
void TfMnypfelad::writeFiles()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int listId = dm.NextId();
    StoreListRow(listId);
    std::unique_ptr<TfMnypfelad_file> own;
    TfMnypfelad_file* files = context_.findOrMake(own);
    files->SetListId(listId);
    files->showModal();
}
