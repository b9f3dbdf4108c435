#include "returns/healthstats/TfTbStatjel.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "core/ui/HandOffs.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "database/SchemaModel.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "returns/healthstats/StatisticsFileRun.h"
#include "returns/leaver/TfKilep_rep.h"

#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using returns::healthstats::FileRefusal;
using returns::healthstats::MonthlyRow;
using returns::healthstats::MonthlyStatistics;
using returns::healthstats::PreparedFile;
using returns::healthstats::QuarterCases;
using returns::healthstats::StatCase;
using returns::healthstats::StatisticsFileRun;
using returns::healthstats::StatQuarter;

namespace {

const QString noConnection = QStringLiteral("Az egészségbiztosítási statisztikához nincs adatkapcsolat.");

const QStringList quarterTexts{
    QStringLiteral("Első negyedév gyűjtése"), QStringLiteral("Második negyedév gyűjtése"),
    QStringLiteral("Harmadik negyedév gyűjtése"), QStringLiteral("Negyedik negyedév gyűjtése")};

QLineEdit* edit(const QString& name, int width, bool digits = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (width > 0)
        e->setMaxLength(width);
    if (digits)
        e->setValidator(new QIntValidator(-999999999, 999999999, e));
    return e;
}

// A field that writes a text column of the case table takes at most the column's characters.
QLineEdit* caseText(const QString& name, const QString& column)
{
    return edit(name, database::columnWidth(QStringLiteral("zrk_tp_statjel"), column));
}

QLabel* label(const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString baseText(double value)
{
    return QString::number(value, 'f', 2);
}

void setRowCount(QTableWidget* grid, int rows)
{
    grid->setRowCount(rows);
    grid->setToolTip(QStringLiteral("%1 rekord").arg(rows));
}

} // namespace

TfTbStatjel::TfTbStatjel(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTbStatjel"));
    setWindowTitle(QStringLiteral("Egészségbiztosítási statisztikák"));
    auto* root = new QVBoxLayout(this);
    auto* title = label(QStringLiteral("lCim"), QStringLiteral("EGÉSZSÉGBIZTOSÍTÁSI STATISZTIKÁK"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildCasesPage(), QStringLiteral("   Adatok   "));
    pages_->addTab(buildFilesPage(), QStringLiteral("   Feladás   "));
    auto* closedPage = new QWidget;
    auto* closedLayout = new QVBoxLayout(closedPage);
    closedGrid_ = platform::MakeListTable(QStringLiteral("dbgKorabbi"), {}, nullptr);
    closedLayout->addWidget(closedGrid_);
    pages_->addTab(closedPage, QStringLiteral("Korábbi időszakok"));
    pages_->addTab(buildPersonPage(), QStringLiteral("Analitika"));
    pages_->addTab(buildFormPage(), QStringLiteral("OEP havi statisztika"));
    pages_->addTab(buildPaymentPage(), QStringLiteral("Fizetési jegyzék"));
    pages_->addTab(buildCashBookPage(), QStringLiteral("Segélyezési pénztárnapló"));
    pages_->addTab(new QWidget, QStringLiteral("Korábbi időszakok"));
    root->addWidget(pages_, 1);

    const QStringList caseTitles{
        QStringLiteral("Személy"),   QStringLiteral("Név"),         QStringLiteral("Tipus"),
        QStringLiteral("Kat."),      QStringLiteral("FEOR"),        QStringLiteral("Kezdet"),
        QStringLiteral("Vége"),      QStringLiteral("Bsz"),         QStringLiteral("50%"),
        QStringLiteral("60%"),       QStringLiteral("Korház"),      QStringLiteral("Baleset"),
        QStringLiteral("Betegszab"), QStringLiteral("A/P"),         QStringLiteral("Jelleg"),
        QStringLiteral("TAJ gy."),   QStringLiteral("Szüldat gy."), QStringLiteral("Jogvisz"),
        QStringLiteral("Napi alap"), QStringLiteral("Tipus"),       QStringLiteral("Brutto")};
    for (QTableWidget* grid : {openGrid_, closedGrid_}) {
        grid->setColumnCount(static_cast<int>(caseTitles.size()));
        grid->setHorizontalHeaderLabels(caseTitles);
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, c == 1 ? 220 : c == 5 || c == 6 || c >= 15 ? 80 : 56);
    }
    resize(1240, 760);
    applyEditMode();
}

TDataModule1& TfTbStatjel::dataModule()
{
    return context_.requireDataModule(noConnection);
}

QuarterCases TfTbStatjel::cases()
{
    TDataModule1& dm = dataModule();
    return QuarterCases(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, SessionUser());
}

MonthlyStatistics TfTbStatjel::monthly()
{
    return MonthlyStatistics(dataModule().adoPeldany);
}

QWidget* TfTbStatjel::editPanels(int page)
{
    const QString suffix = page == 1 ? QString() : QString::number(page);
    auto* add = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitel") + suffix);
    auto* modify = platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("bModositas") + suffix);
    auto* remove = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorles") + suffix);
    auto* ok = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("bRendben") + suffix);
    auto* no = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("bMegsem") + suffix);
    auto* quit = platform::NamedButton(QStringLiteral("Kilép"), QStringLiteral("bKilep") + suffix);
    connect(add, &QPushButton::clicked, this, platform::guarded([this, page] { start(page, Add); }));
    connect(modify, &QPushButton::clicked, this, platform::guarded([this, page] { start(page, Modify); }));
    connect(remove, &QPushButton::clicked, this, platform::guarded([this, page] { start(page, Delete); }));
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(no, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    connect(quit, &QPushButton::clicked, this, platform::guarded([this] {
                editing_ = false;
                mode_ = Browse;
                close();
            }));
    // Page 5 offers only "Módosítás".
    add->setVisible(page != 5);
    remove->setVisible(page != 5);
    QWidget* actions = platform::ButtonRow({add, modify, remove});
    actions->setObjectName(QStringLiteral("pGombok") + (suffix.isEmpty() ? QStringLiteral("1") : suffix));
    QWidget* accepts = platform::ButtonRow({ok, no, quit});
    accepts->setObjectName(QStringLiteral("pRendben") + (suffix.isEmpty() ? QStringLiteral("1") : suffix));
    actionPanels_ << actions;
    acceptPanels_ << accepts;
    auto* both = new QWidget;
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(actions);
    row->addWidget(accepts);
    row->addStretch();
    return both;
}

QWidget* TfTbStatjel::buildCasesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    openGrid_ = platform::MakeListTable(QStringLiteral("dbgAdatok"), {}, nullptr);
    openGrid_->setMinimumHeight(220);
    connect(openGrid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] {
                if (!editing_)
                    showCase();
            }));
    layout->addWidget(openGrid_, 1);

    eSzemely_ = edit(QStringLiteral("eSzemely"), 9, true);
    eNev_ = edit(QStringLiteral("eNev"), 0);
    eNev_->setReadOnly(true);
    eKerkat_ = caseText(QStringLiteral("eKerkat"), QStringLiteral("kerkat"));
    eKerkat_->setToolTip(
        QStringLiteral("1: Tiszta betszab; 2: Tiszta táppénz; 3: Vegyes; 4: Munkabaleset ..."));
    const QString dateHint = QStringLiteral("Megadás módja : ééééhhnn pl: 20150315");
    eKerkez_ = caseText(QStringLiteral("eKerkez"), QStringLiteral("kerkez"));
    eKerveg_ = caseText(QStringLiteral("eKerveg"), QStringLiteral("kerveg"));
    eKerkez_->setToolTip(dateHint);
    eKerveg_->setToolTip(dateHint);
    eBetnap_ = edit(QStringLiteral("eBetnap"), 4, true);
    eOtven_ = edit(QStringLiteral("eOtven"), 4, true);
    eHatvan_ = edit(QStringLiteral("eHatvan"), 4, true);
    eKornap_ = edit(QStringLiteral("eKornap"), 4, true);
    eBalnap_ = edit(QStringLiteral("eBalnap"), 4, true);
    eBetosz_ = edit(QStringLiteral("eBetosz"), 9, true);
    eAktpasz_ = caseText(QStringLiteral("eAktpasz"), QStringLiteral("aktpasz"));
    eAktpasz_->setToolTip(QStringLiteral("Aktív vagy passzív jogú táppénz 1: AKTÍV; 2. PASSZÍV; 3 VÁLT"));
    ePasznap_ = edit(QStringLiteral("ePasznap"), 4, true);
    eTapjel_ = caseText(QStringLiteral("eTapjel"), QStringLiteral("tapjel"));
    eGyertaj_ = caseText(QStringLiteral("eGyertaj"), QStringLiteral("gyertaj"));
    eGyszul_ = caseText(QStringLiteral("eGyszul"), QStringLiteral("gyszul"));
    eJogvisz_ = caseText(QStringLiteral("eJogvisz"), QStringLiteral("jogvisz"));
    eNapalap_ = edit(QStringLiteral("eNapalap"), 12);
    eJovtip_ = caseText(QStringLiteral("eJovtip"), QStringLiteral("jovtip"));
    eJovtip_->setToolTip(QStringLiteral("1: Megelőző 180 nap\r\n2: Megelőző 120 nap\r\n3: Szerződés szerinti "
                                        "jövedelem\r\n4: Minimál bér\r\n5: Kedvezmény-szabály"));
    eTaposz_ = edit(QStringLiteral("eTaposz"), 9, true);
    lGyertaj_ = label(QStringLiteral("lGyertaj"), QStringLiteral("Gyerek TAJ : "));
    lRecid_ = label(QStringLiteral("lRecid"));
    lRecid_->hide();
    lBrutto_ = label(QStringLiteral("lBrutto"));

    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> cells{{QStringLiteral("Személy :"), eSzemely_},
                                                    {QStringLiteral("Név :"), eNev_},
                                                    {QStringLiteral("Kategória :"), eKerkat_},
                                                    {QStringLiteral("Kezdet :"), eKerkez_},
                                                    {QStringLiteral("Vége :"), eKerveg_},
                                                    {QStringLiteral("Bsz napok :"), eBetnap_},
                                                    {QStringLiteral("50% napok :"), eOtven_},
                                                    {QStringLiteral("60% napok :"), eHatvan_},
                                                    {QStringLiteral("Kórházi napok :"), eKornap_},
                                                    {QStringLiteral("Baleseti napok :"), eBalnap_},
                                                    {QStringLiteral("Betegszabadság :"), eBetosz_},
                                                    {QStringLiteral("Aktív/passzív :"), eAktpasz_},
                                                    {QStringLiteral("Passzív napok :"), ePasznap_},
                                                    {QStringLiteral("Jelleg :"), eTapjel_},
                                                    {QString(), eGyertaj_},
                                                    {QStringLiteral("Gyerek szül. dát. :"), eGyszul_},
                                                    {QStringLiteral("Jogviszony :"), eJogvisz_},
                                                    {QStringLiteral("Napi alap :"), eNapalap_},
                                                    {QStringLiteral("Jövedelem tipusa :"), eJovtip_},
                                                    {QStringLiteral("Bruttó táppénz :"), eTaposz_}};
    for (const auto& cell : cells)
        cell.second->setMinimumWidth(cell.second == eNev_ ? 260 : 110);
    for (int i = 0; i < cells.size(); ++i) {
        const int row = i / 4;
        const int column = (i % 4) * 2;
        fields->addWidget(cells.at(i).first.isEmpty() ? static_cast<QWidget*>(lGyertaj_)
                                                      : new QLabel(cells.at(i).first),
                          row, column);
        fields->addWidget(cells.at(i).second, row, column + 1);
    }
    layout->addLayout(fields);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(editPanels(1));
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Összesen :")));
    bottom->addWidget(lBrutto_);
    bottom->addWidget(lRecid_);
    layout->addLayout(bottom);
    return page;
}

QWidget* TfTbStatjel::buildFilesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* counts = new QHBoxLayout;
    eRekordok_ = edit(QStringLiteral("eRekordok"), 0);
    eFeladott_ = edit(QStringLiteral("eFeladott"), 0);
    eRekordok_->setReadOnly(true);
    eFeladott_->setReadOnly(true);
    counts->addWidget(new QLabel(QStringLiteral("Rekordok száma : ")));
    counts->addWidget(eRekordok_);
    counts->addWidget(new QLabel(QStringLiteral("/")));
    counts->addWidget(eFeladott_);
    counts->addStretch();
    layout->addLayout(counts);
    auto* quarterly = platform::NamedButton(QStringLiteral("Negyedéves feladás indítása"),
                                            QStringLiteral("bNegyedEvFelad"));
    auto* csed =
        platform::NamedButton(QStringLiteral("Negyedéves CSED feladás "), QStringLiteral("bCsedFelad"));
    connect(quarterly, &QPushButton::clicked, this, platform::guarded([this] { writeQuarterly(false); }));
    connect(csed, &QPushButton::clicked, this, platform::guarded([this] { writeQuarterly(true); }));
    layout->addWidget(platform::ButtonRow({quarterly, csed}));
    const QString red =
        QStringLiteral("QLabel { background: #c00000; color: white; padding: 8px; font-weight: bold; }");
    auto* closeLabel = new platform::ClickLabel(QStringLiteral("lVeglegesites"),
                                                platform::guarded([this] { CloseQuarter(); }));
    closeLabel->setText(QStringLiteral("A feladás rendben, véglegesítés"));
    closeLabel->setStyleSheet(red);
    lGyujtes_ =
        new platform::ClickLabel(QStringLiteral("lGyujtes"), platform::guarded([this] { CollectQuarter(); }));
    lGyujtes_->setText(QStringLiteral("A következő negyedév gyűjtése"));
    lGyujtes_->setStyleSheet(red);
    layout->addWidget(closeLabel);
    layout->addWidget(lGyujtes_);
    layout->addStretch();
    auto* back = platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("bVissza2"));
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(platform::ButtonRow({back}));
    return page;
}

namespace {

// The period labels and the "Időszak" button of a monthly page.
QHBoxLayout* periodRow(QLabel* year, QLabel* month, QLabel* monthNumber, QPushButton* choose)
{
    auto* row = new QHBoxLayout;
    row->addWidget(year);
    row->addWidget(month);
    if (monthNumber)
        row->addWidget(monthNumber);
    row->addStretch();
    row->addWidget(choose);
    return row;
}

QList<QLineEdit*> valueFields(const QString& suffix)
{
    QList<QLineEdit*> fields;
    for (const char* name : {"A", "B", "C", "D", "E"})
        fields << edit(QStringLiteral("e") + QString::fromLatin1(name) + suffix, 12, true);
    return fields;
}

// The five value fields, each after its column's letter.
void addValueFields(QHBoxLayout* row, const QList<QLineEdit*>& fields)
{
    const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("E")};
    for (int i = 0; i < fields.size(); ++i) {
        row->addWidget(new QLabel(letters.value(i) + QStringLiteral(" :")));
        row->addWidget(fields.at(i));
    }
}

} // namespace

QWidget* TfTbStatjel::buildPersonPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lEv_ = label(QStringLiteral("lEv"));
    lHo_ = label(QStringLiteral("lHo"));
    lHoHo_ = label(QStringLiteral("lHoHo"));
    auto* choose = platform::NamedButton(QStringLiteral("Időszak"), QStringLiteral("bIdoszak"));
    connect(choose, &QPushButton::clicked, this, platform::guarded([this] { ChoosePeriod(); }));
    layout->addLayout(periodRow(lEv_, lHo_, lHoHo_, choose));
    personGrid_ = platform::MakeListTable(QStringLiteral("dbgAnalitika"),
                                          {QStringLiteral("EV"), QStringLiteral("ho"),
                                           QStringLiteral("Személy"), QStringLiteral("Név"),
                                           QStringLiteral("sor"), QStringLiteral("A"), QStringLiteral("b"),
                                           QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("E")},
                                          nullptr);
    personGrid_->setColumnWidth(3, 200);
    connect(personGrid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] {
                if (!editing_)
                    showPersonRow();
            }));
    layout->addWidget(personGrid_, 1);
    eSzemely4_ = edit(QStringLiteral("eSzemely4"), 9, true);
    eNev4_ = edit(QStringLiteral("eNev4"), 0);
    eNev4_->setReadOnly(true);
    eSor4_ = edit(QStringLiteral("eSor4"), 2, true);
    values4_ = valueFields(QStringLiteral("4"));
    connect(eSzemely4_, &QLineEdit::textEdited, this, platform::guarded([this](const QString& text) {
                if (editing_ && mode_ == Add && editPage_ == 4)
                    eNev4_->setText(monthly().personName(text.toInt()).value_or(QString()));
            }));
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Személy :")));
    fields->addWidget(eSzemely4_);
    fields->addWidget(eNev4_, 1);
    fields->addWidget(new QLabel(QStringLiteral("Sor :")));
    fields->addWidget(eSor4_);
    addValueFields(fields, values4_);
    layout->addLayout(fields);
    auto* bottom = new QHBoxLayout;
    bGyujtes_ = platform::NamedButton(QStringLiteral("Gyűjtés"), QStringLiteral("bGyujtes"));
    auto* sum = platform::NamedButton(QStringLiteral("Összesít/Halmoz"), QStringLiteral("bOsszesit"));
    lFolyamatban_ = label(QStringLiteral("lFolyamatban"), QStringLiteral("Folyamatban"));
    lFolyamatban_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lFolyamatban_->hide();
    connect(bGyujtes_, &QPushButton::clicked, this, platform::guarded([this] {
                if (isReadOnly())
                    return;
                lFolyamatban_->show();
                bGyujtes_->setEnabled(false);
                bGyujtes_->setStyleSheet(QStringLiteral("color: red;"));
                const auto restore = qScopeGuard([this] {
                    bGyujtes_->setStyleSheet(QString());
                    bGyujtes_->setEnabled(true);
                    lFolyamatban_->hide();
                });
                platform::StoredProc proc(dataModule().adoPeldany, QStringLiteral("ZRK_tp_oep_havi_gyujt"));
                proc.declareParameters();
                proc.param(QStringLiteral("@ev")).setValue(year_);
                proc.param(QStringLiteral("@ho")).setValue(month_);
                proc.execProc();
                reloadPersonRows(0);
            }));
    connect(sum, &QPushButton::clicked, this, platform::guarded([this] {
                if (isReadOnly())
                    return;
                platform::StoredProc proc(dataModule().adoPeldany, QStringLiteral("ZRK_tp_oep_osszesit_a"));
                proc.declareParameters();
                proc.param(QStringLiteral("@ev")).setValue(year_);
                proc.param(QStringLiteral("@ho")).setValue(month_);
                proc.execProc();
                reloadFormRows(0);
            }));
    bottom->addWidget(bGyujtes_);
    bottom->addWidget(sum);
    bottom->addWidget(lFolyamatban_);
    bottom->addWidget(editPanels(4));
    layout->addLayout(bottom);
    return page;
}

QWidget* TfTbStatjel::buildFormPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lEv2_ = label(QStringLiteral("lEv2"));
    lHo2_ = label(QStringLiteral("lHo2"));
    lHoHo2_ = label(QStringLiteral("lHoHo2"));
    auto* choose = platform::NamedButton(QStringLiteral("Időszak"), QStringLiteral("bIdoszak5"));
    connect(choose, &QPushButton::clicked, this, platform::guarded([this] { ChoosePeriod(); }));
    layout->addLayout(periodRow(lEv2_, lHo2_, lHoHo2_, choose));
    formGrid_ = platform::MakeListTable(QStringLiteral("dbgOep"),
                                        {QStringLiteral("EV"), QStringLiteral("ho"), QStringLiteral("sor"),
                                         QStringLiteral("Név"), QStringLiteral("A"), QStringLiteral("b"),
                                         QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("E")},
                                        nullptr);
    formGrid_->setColumnWidth(3, 260);
    connect(formGrid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] {
                if (!editing_)
                    showFormRow();
            }));
    layout->addWidget(formGrid_, 1);
    eNev5_ = edit(QStringLiteral("eNev5"), 0);
    eNev5_->setReadOnly(true);
    eSor5_ = edit(QStringLiteral("eSor5"), 2, true);
    eSor5_->setReadOnly(true);
    values5_ = valueFields(QStringLiteral("5"));
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Név :")));
    fields->addWidget(eNev5_, 1);
    fields->addWidget(new QLabel(QStringLiteral("Sor :")));
    fields->addWidget(eSor5_);
    addValueFields(fields, values5_);
    layout->addLayout(fields);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(editPanels(5));
    auto* file = platform::NamedButton(QStringLiteral("Feladás"), QStringLiteral("bFeladas_Havi"));
    auto* print = platform::NamedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatas5"));
    connect(file, &QPushButton::clicked, this, platform::guarded([this] { writeMonthly(); }));
    connect(print, &QPushButton::clicked, this, platform::guarded([this] { printForm(); }));
    bottom->addWidget(file);
    bottom->addWidget(print);
    layout->addLayout(bottom);
    return page;
}

QWidget* TfTbStatjel::buildPaymentPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lEv6_ = label(QStringLiteral("lEv6"));
    lHo6_ = label(QStringLiteral("lHo6"));
    auto* choose = platform::NamedButton(QStringLiteral("Időszak"), QStringLiteral("bIdoszak6"));
    connect(choose, &QPushButton::clicked, this, platform::guarded([this] { ChoosePeriod(); }));
    layout->addLayout(periodRow(lEv6_, lHo6_, nullptr, choose));
    QStringList titles{QStringLiteral("NEV"), QStringLiteral("TAJSZ"), QStringLiteral("tol"),
                       QStringLiteral("ig")};
    for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds())
        if (!k.title.isEmpty())
            titles << k.title << QStringLiteral("nap");
    titles << QStringLiteral("Összesen");
    paymentGrid_ = platform::MakeListTable(QStringLiteral("dbgFizetesi"), titles, nullptr);
    paymentGrid_->setColumnWidth(0, 200);
    for (int c = 2; c < paymentGrid_->columnCount(); ++c)
        paymentGrid_->setColumnWidth(c, c < 4 || c % 2 == 1 ? 44 : 84);
    layout->addWidget(paymentGrid_, 1);
    auto* print = platform::NamedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatas6"));
    auto* back = platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("bVissza6"));
    connect(print, &QPushButton::clicked, this,
            platform::guarded([this] { printList(QStringLiteral("ZRK_tp_lista_fizetesi_jegyzek")); }));
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(platform::ButtonRow({print, back}));
    return page;
}

QWidget* TfTbStatjel::buildCashBookPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* heading = label(QStringLiteral("lPenztarnaplo"), QStringLiteral(" SEGÉLYEZÉSI PÉNZTÁRNAPLÓ "));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    lEv7_ = label(QStringLiteral("lEv7"));
    lHo7_ = label(QStringLiteral("lHo7"));
    auto* choose = platform::NamedButton(QStringLiteral("Időszak"), QStringLiteral("bIdoszak7"));
    connect(choose, &QPushButton::clicked, this, platform::guarded([this] { ChoosePeriod(); }));
    layout->addLayout(periodRow(lEv7_, lHo7_, nullptr, choose));
    QStringList sums;
    for (const MonthlyStatistics::CashColumn& c : MonthlyStatistics::cashColumns())
        sums << c.title;
    cashByDate_ = platform::MakeListTable(QStringLiteral("dbgSegely1"),
                                          QStringList{QStringLiteral("Dátum")} + sums, nullptr);
    cashByPerson_ = platform::MakeListTable(
        QStringLiteral("dbgSegely2"),
        QStringList{QStringLiteral("Név"), QStringLiteral("tajsz"), QStringLiteral("Dátum")} + sums, nullptr);
    cashTotal_ =
        platform::MakeListTable(QStringLiteral("dbgSegely3"), QStringList{QString()} + sums, nullptr);
    for (QTableWidget* grid : {cashByDate_, cashByPerson_, cashTotal_})
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, 90);
    cashByPerson_->setColumnWidth(0, 200);
    cashTotal_->setColumnWidth(0, 200);
    cashTotal_->setMaximumHeight(70);
    layout->addWidget(cashByDate_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Bérfizetési naptól eltérő napon kifizetett ellátások ")));
    layout->addWidget(cashByPerson_, 2);
    layout->addWidget(cashTotal_);
    auto* print = platform::NamedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatas7"));
    auto* back = platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("bVissza7"));
    connect(print, &QPushButton::clicked, this,
            platform::guarded([this] { printList(QStringLiteral("ZRK_tp_lista_segelyezesi")); }));
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(platform::ButtonRow({print, back}));
    return page;
}

void TfTbStatjel::Init()
{
    TDataModule1& dm = dataModule();
    beginSetUp();
    editing_ = false;
    mode_ = Browse;
    // The month before the payroll period; in January December of the year before.
    bool ok = false;
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt(&ok);
    if (!ok)
        year_ = platform::Clock::today().year();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt() - 1;
    if (month_ < 1) {
        month_ = 12;
        --year_;
    }
    showPeriod();
    reloadPersonRows(0);
    reloadFormRows(0);
    LoadQuarter();
    reloadCases(0);
    applyEditMode();
    if (firstShow_)
        pages_->setCurrentIndex(3);
}

void TfTbStatjel::windowShown()
{
    firstShow_ = false;
    // This window alone can be resized.
    setMinimumSize(640, 480);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TfTbStatjel::LoadQuarter()
{
    quarter_ = cases().currentQuarter();
    const QString caption = QStringLiteral("%1 %2. negyedév").arg(quarter_.year).arg(quarter_.quarter);
    pages_->setTabText(0, QStringLiteral("Adatok ") + caption);
    pages_->setTabText(1, QStringLiteral("Feladás ") + caption);
    lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1));
}

void TfTbStatjel::reloadCases(int row)
{
    QuarterCases store = cases();
    open_ = store.openCases();
    const QList<StatCase> closed = store.closedCases();
    const auto fill = [](QTableWidget* grid, const QList<StatCase>& rows) {
        const QSignalBlocker block(grid);
        setRowCount(grid, static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const StatCase& c = rows.at(r);
            platform::SetRowTexts(grid, r,
                                  {QString::number(c.personnelNumber),
                                   c.name,
                                   QString::number(c.type),
                                   c.category,
                                   c.occupation,
                                   c.firstDay,
                                   c.lastDay,
                                   QString::number(c.sickLeaveDays),
                                   QString::number(c.days50),
                                   QString::number(c.days60),
                                   QString::number(c.hospitalDays),
                                   QString::number(c.accidentDays),
                                   numberText(c.sickLeaveAmount),
                                   c.activePassive,
                                   c.nature,
                                   c.childTaj,
                                   c.childBirth,
                                   c.relation,
                                   baseText(c.dailyBase),
                                   c.incomeKind,
                                   numberText(c.sickPay)});
        }
    };
    fill(openGrid_, open_);
    fill(closedGrid_, closed);
    if (!open_.isEmpty()) {
        const QSignalBlocker block(openGrid_);
        openGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(open_.size()) - 1), 0);
    }
    showCase();
    showOpenTotal();
}

void TfTbStatjel::showOpenTotal()
{
    qint64 total = 0;
    for (const StatCase& c : std::as_const(open_))
        total += c.sickPay;
    lBrutto_->setText(open_.isEmpty() ? QString() : numberText(total));
}

void TfTbStatjel::showCase()
{
    const int row = openGrid_->currentRow();
    const StatCase c = row >= 0 && row < open_.size() ? open_.at(row) : StatCase{};
    const bool has = row >= 0 && row < open_.size();
    eSzemely_->setText(has ? QString::number(c.personnelNumber) : QString());
    eNev_->setText(c.name);
    eKerkat_->setText(c.category);
    eKerkez_->setText(c.firstDay);
    eKerveg_->setText(c.lastDay);
    const auto number = [has](QLineEdit* e, qint64 value) {
        e->setText(has ? QString::number(value) : QString());
    };
    number(eBetnap_, c.sickLeaveDays);
    number(eOtven_, c.days50);
    number(eHatvan_, c.days60);
    number(eKornap_, c.hospitalDays);
    number(eBalnap_, c.accidentDays);
    number(eBetosz_, c.sickLeaveAmount);
    eAktpasz_->setText(c.activePassive);
    number(ePasznap_, c.passiveDays);
    eTapjel_->setText(c.nature);
    eGyertaj_->setText(c.childTaj);
    eGyszul_->setText(c.childBirth);
    eJogvisz_->setText(c.relation);
    eNapalap_->setText(has ? baseText(c.dailyBase) : QString());
    eJovtip_->setText(c.incomeKind);
    number(eTaposz_, c.sickPay);
    lRecid_->setText(has ? QString::number(c.id) : QString());
    eRekordok_->setText(QString::number(open_.size()));
    openGrid_->setToolTip(QStringLiteral("%1 rekord").arg(open_.size()));
    lGyertaj_->setText(c.isCsed() ? QStringLiteral("Várható születési dát: ")
                                  : QStringLiteral("Gyerek TAJ : "));
}

void TfTbStatjel::showPeriod()
{
    for (QLabel* l : {lEv_, lEv2_, lEv6_, lEv7_})
        l->setText(QString::number(year_));
    for (QLabel* l : {lHo_, lHo2_, lHo6_, lHo7_})
        l->setText(MonthName(month_));
    lHoHo_->setText(QString::number(month_));
    lHoHo2_->setText(QString::number(month_));
}

void TfTbStatjel::ChoosePeriod()
{
    if (auto* picker = context_.handOff<PeriodPicker>()) {
        const PeriodChoice choice = picker->choosePeriod(year_, month_, 1);
        if (choice.confirmed) {
            year_ = choice.year;
            month_ = choice.period;
        }
    }
    showPeriod();
    reloadPersonRows(0);
    reloadFormRows(0);
    reloadPaymentList();
    reloadCashBook();
}

void TfTbStatjel::reloadPersonRows(int row)
{
    personRows_ = monthly().personRows(year_, month_);
    {
        const QSignalBlocker block(personGrid_);
        setRowCount(personGrid_, static_cast<int>(personRows_.size()));
        for (int r = 0; r < personRows_.size(); ++r) {
            const MonthlyRow& m = personRows_.at(r);
            platform::SetRowTexts(personGrid_, r,
                                  {QString::number(m.year), QString::number(m.month),
                                   QString::number(m.personnelNumber), m.name, QString::number(m.line),
                                   numberText(m.a), numberText(m.b), numberText(m.c), numberText(m.d),
                                   numberText(m.e)},
                                  4);
        }
        if (!personRows_.isEmpty())
            personGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(personRows_.size()) - 1), 0);
    }
    showPersonRow();
}

void TfTbStatjel::showPersonRow()
{
    const int row = personGrid_->currentRow();
    const bool has = row >= 0 && row < personRows_.size();
    const MonthlyRow m = has ? personRows_.at(row) : MonthlyRow{};
    eSzemely4_->setText(has ? QString::number(m.personnelNumber) : QString());
    eNev4_->setText(m.name);
    eSor4_->setText(has ? QString::number(m.line) : QString());
    const QList<qint64> values{m.a, m.b, m.c, m.d, m.e};
    for (int i = 0; i < values4_.size(); ++i)
        values4_.at(i)->setText(has ? numberText(values.at(i)) : QString());
}

void TfTbStatjel::reloadFormRows(int row)
{
    formRows_ = monthly().formRows(year_, month_);
    {
        const QSignalBlocker block(formGrid_);
        setRowCount(formGrid_, static_cast<int>(formRows_.size()));
        for (int r = 0; r < formRows_.size(); ++r) {
            const MonthlyRow& m = formRows_.at(r);
            platform::SetRowTexts(formGrid_, r,
                                  {QString::number(m.year), QString::number(m.month), QString::number(m.line),
                                   m.name, numberText(m.a), numberText(m.b), numberText(m.c), numberText(m.d),
                                   numberText(m.e)},
                                  4);
        }
        if (!formRows_.isEmpty())
            formGrid_->setCurrentCell(std::clamp(row, 0, static_cast<int>(formRows_.size()) - 1), 0);
    }
    showFormRow();
}

void TfTbStatjel::showFormRow()
{
    const int row = formGrid_->currentRow();
    const bool has = row >= 0 && row < formRows_.size();
    const MonthlyRow m = has ? formRows_.at(row) : MonthlyRow{};
    eNev5_->setText(m.name);
    eSor5_->setText(has ? QString::number(m.line) : QString());
    const QList<qint64> values{m.a, m.b, m.c, m.d, m.e};
    for (int i = 0; i < values5_.size(); ++i)
        values5_.at(i)->setText(has ? numberText(values.at(i)) : QString());
}

namespace {

// Fills a grid from an opened query, the columns from `firstNumber` on right-aligned.
void fillGrid(QTableWidget* grid, platform::Query& q, int firstNumber)
{
    setRowCount(grid, q.recordCount());
    int r = 0;
    for (q.first(); !q.eof(); q.next(), ++r) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (c >= firstNumber ? QString::number(q.field(c).asInt64()) : q.field(c).asString());
        platform::SetRowTexts(grid, r, cells, firstNumber);
    }
}

} // namespace

void TfTbStatjel::reloadPaymentList()
{
    platform::Query q(dataModule().adoPeldany, MonthlyStatistics::paymentListSql());
    q.bind(QStringLiteral("ev"), year_).bind(QStringLiteral("ho"), month_).open();
    // The pairs that the list does not show stay out of the grid.
    setRowCount(paymentGrid_, q.recordCount());
    int r = 0;
    for (q.first(); !q.eof(); q.next(), ++r) {
        QStringList cells{q.field(QStringLiteral("nev")).asString(),
                          q.field(QStringLiteral("tajsz")).asString(),
                          QString::number(q.field(QStringLiteral("tol")).asInt()),
                          QString::number(q.field(QStringLiteral("ig")).asInt())};
        for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds())
            if (!k.title.isEmpty())
                cells << QString::number(q.field(k.amount).asInt64())
                      << QString::number(q.field(k.days).asInt());
        cells << QString::number(q.field(QStringLiteral("sosszeg")).asInt64());
        platform::SetRowTexts(paymentGrid_, r, cells, 2);
    }
}

void TfTbStatjel::reloadCashBook()
{
    platform::Connection& db = dataModule().adoPeldany;
    platform::Query byDate(db, MonthlyStatistics::cashBookByDateSql());
    byDate.bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("ho"), month_)
        .bind(QStringLiteral("evho"), year_ * 100 + month_)
        .open();
    fillGrid(cashByDate_, byDate, 1);
    platform::Query byPerson(db, MonthlyStatistics::cashBookByPersonSql());
    byPerson.bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("ho"), month_)
        .bind(QStringLiteral("evho"), year_ * 100 + month_)
        .open();
    fillGrid(cashByPerson_, byPerson, 3);
    platform::Query total(db, MonthlyStatistics::cashBookTotalSql());
    total.bind(QStringLiteral("ev"), year_).bind(QStringLiteral("ho"), month_).open();
    fillGrid(cashTotal_, total, 1);
}

void TfTbStatjel::CollectQuarter()
{
    if (isReadOnly())
        return;
    QuarterCases store = cases();
    if (store.openCount() > 0 && !context_.dialogs().confirm(QStringLiteral(
                                     "Lezáratlan rekordok vannak! Mégis indítja a gyűjtést?"))) {
        reloadCases(0);
        return;
    }
    lGyujtes_->setText(QStringLiteral("Gyűjtés folyamatban"));
    const auto restore =
        qScopeGuard([this] { lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1)); });
    const QString leftOut = store.collect(quarter_);
    reloadCases(0);
    // The cases of persons without a TAJ number would stand in no list: the clerk is told.
    context_.dialogs().information(leftOut.isEmpty()
                                       ? QStringLiteral("A gyűjtés rendben véget ért")
                                       : QStringLiteral("A gyűjtés rendben véget ért\n") + leftOut +
                                             QStringLiteral(" (a dolgozónak nincs TAJ száma)"));
}

void TfTbStatjel::CloseQuarter()
{
    if (isReadOnly())
        return;
    const QString files = QStringLiteral("A negyedéves fájl %1, a CSED fájl %2.")
                              .arg(quarterlyWritten_ ? QStringLiteral("elkészült")
                                                     : QStringLiteral("ebben a munkamenetben nem készült el"),
                                   csedWritten_ ? QStringLiteral("elkészült")
                                                : QStringLiteral("ebben a munkamenetben nem készült el"));
    if (!context_.dialogs().confirm(
            QStringLiteral("%1\nValóban véglegesíti a(z) %2. év %3. negyedévét? A lezárt esetek "
                           "többé nem módosíthatók.")
                .arg(files)
                .arg(quarter_.year)
                .arg(quarter_.quarter)))
        return;
    quarter_ = cases().closeQuarter(quarter_);
    quarterlyWritten_ = false;
    csedWritten_ = false;
    lGyujtes_->setText(quarterTexts.value(quarter_.quarter - 1));
    const QString caption = QStringLiteral("%1 %2. negyedév").arg(quarter_.year).arg(quarter_.quarter);
    pages_->setTabText(0, QStringLiteral("Adatok ") + caption);
    pages_->setTabText(1, QStringLiteral("Feladás ") + caption);
    reloadCases(0);
}

void TfTbStatjel::start(int page, EditMode mode)
{
    if (isReadOnly())
        return;
    const bool hasRow = page == 1 ? openGrid_->currentRow() >= 0 && openGrid_->currentRow() < open_.size()
                        : page == 4
                            ? personGrid_->currentRow() >= 0 && personGrid_->currentRow() < personRows_.size()
                            : formGrid_->currentRow() >= 0 && formGrid_->currentRow() < formRows_.size();
    if (mode != Add && !hasRow)
        return;
    editing_ = true;
    mode_ = mode;
    editPage_ = page;
    applyEditMode();
}

void TfTbStatjel::applyEditMode()
{
    for (QWidget* p : std::as_const(actionPanels_)) {
        p->setVisible(!editing_ && !isReadOnly());
        p->setEnabled(!editing_ && !isReadOnly());
    }
    for (QWidget* p : std::as_const(acceptPanels_)) {
        p->setVisible(editing_);
        p->setEnabled(editing_);
    }
    const QList<QLineEdit*> caseFields{eSzemely_, eKerkat_,  eKerkez_, eKerveg_,  eBetnap_,
                                       eOtven_,   eHatvan_,  eKornap_, eBalnap_,  eBetosz_,
                                       eAktpasz_, ePasznap_, eTapjel_, eGyertaj_, eGyszul_,
                                       eJogvisz_, eNapalap_, eJovtip_, eTaposz_};
    if (!editing_) {
        for (QLineEdit* e : caseFields)
            e->setReadOnly(false);
        showCase();
        // A CSED case's day and base fields are not the CSED file's.
        const int row = openGrid_->currentRow();
        if (row >= 0 && row < open_.size() && open_.at(row).isCsed())
            for (QLineEdit* e : {eBetnap_, eOtven_, eHatvan_, eKornap_, eBalnap_, eBetosz_, eAktpasz_,
                                 ePasznap_, eJogvisz_, eNapalap_, eJovtip_})
                e->setReadOnly(true);
        eSzemely4_->setReadOnly(true);
        eSor4_->setReadOnly(true);
        for (QLineEdit* e : values4_ + values5_)
            e->setReadOnly(true);
        for (QTableWidget* g : {openGrid_, personGrid_, formGrid_})
            g->setEnabled(true);
        return;
    }
    for (QTableWidget* g : {openGrid_, personGrid_, formGrid_})
        g->setEnabled(false);
    if (editPage_ == 1) {
        for (QLineEdit* e : caseFields)
            e->setReadOnly(mode_ == Delete);
        if (mode_ == Add) {
            // The first and last day start with the statistics year.
            for (QLineEdit* e : caseFields)
                e->setText(QStringLiteral("0"));
            eNev_->clear();
            eKerkat_->setText(QStringLiteral("2"));
            eKerkez_->setText(QString::number(quarter_.year));
            eKerveg_->setText(QString::number(quarter_.year));
            eAktpasz_->setText(QStringLiteral("1"));
            eJogvisz_->setText(QStringLiteral("1"));
            eGyertaj_->clear();
            eGyszul_->clear();
            lRecid_->clear();
            eSzemely_->setFocus();
        } else if (mode_ == Modify) {
            eSzemely_->setReadOnly(true);
            eKerkat_->setFocus();
        }
    } else if (editPage_ == 4) {
        eSzemely4_->setReadOnly(mode_ != Add);
        eSor4_->setReadOnly(mode_ != Add);
        for (QLineEdit* e : values4_)
            e->setReadOnly(mode_ == Delete);
        if (mode_ == Add) {
            eSzemely4_->clear();
            eNev4_->clear();
            eSor4_->clear();
            for (QLineEdit* e : values4_)
                e->setText(QStringLiteral("0"));
            eSzemely4_->setFocus();
        }
    } else {
        for (QLineEdit* e : values5_)
            e->setReadOnly(false);
    }
}

void TfTbStatjel::cancel()
{
    editing_ = false;
    mode_ = Browse;
    applyEditMode();
    showPersonRow();
    showFormRow();
}

void TfTbStatjel::accept()
{
    const bool saved = editPage_ == 1 ? saveCase() : editPage_ == 4 ? savePersonRow() : saveFormRow();
    if (!saved)
        return;
    editing_ = false;
    mode_ = Browse;
    applyEditMode();
}

namespace {

// The whole number of a field; none (and the clerk told, naming the field) for a text that is not one.
std::optional<qint64> fieldNumber(platform::Dialogs& dialogs, QLineEdit* field, const QString& name)
{
    bool ok = false;
    const QString text = field->text().trimmed();
    const qint64 value = text.isEmpty() ? 0 : text.toLongLong(&ok);
    if (!text.isEmpty() && !ok) {
        dialogs.warning(QStringLiteral("A(z) \"%1\" mező értéke (%2) nem egész szám.").arg(name, text));
        field->setFocus();
        return std::nullopt;
    }
    return value;
}

bool isDayText(const QString& text)
{
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

bool TfTbStatjel::saveCase()
{
    platform::Dialogs& dialogs = context_.dialogs();
    const int row = openGrid_->currentRow();
    const int id = lRecid_->text().toInt();
    if (mode_ == Delete) {
        if (!dialogs.confirm(
                QStringLiteral("Valóban törli %1 %2 kezdetű esetét?").arg(eNev_->text(), eKerkez_->text()))) {
            editing_ = false;
            mode_ = Browse;
            applyEditMode();
            return false;
        }
        cases().remove(id);
        reloadCases(row);
        return true;
    }
    StatCase f;
    f.category = eKerkat_->text().trimmed();
    f.firstDay = eKerkez_->text().trimmed();
    f.lastDay = eKerveg_->text().trimmed();
    for (const auto& [field, name] :
         {std::pair{eKerkez_, QStringLiteral("Kezdet")}, std::pair{eKerveg_, QStringLiteral("Vége")}}) {
        if (!isDayText(field->text().trimmed())) {
            dialogs.warning(QStringLiteral("A(z) \"%1\" mező (%2) nem ééééhhnn alakú dátum, pl: 20150315.")
                                .arg(name, field->text()));
            field->setFocus();
            return false;
        }
    }
    const struct {
        QLineEdit* field;
        const char* name;
        qint64* target;
    } numbers[] = {{eBetosz_, "Betegszab", &f.sickLeaveAmount}, {eTaposz_, "Brutto", &f.sickPay}};
    for (const auto& n : numbers) {
        const auto value = fieldNumber(dialogs, n.field, QString::fromUtf8(n.name));
        if (!value)
            return false;
        *n.target = *value;
    }
    const struct {
        QLineEdit* field;
        const char* name;
        int* target;
    } days[] = {{eBetnap_, "Bsz", &f.sickLeaveDays},    {eOtven_, "50%", &f.days50},
                {eHatvan_, "60%", &f.days60},           {eKornap_, "Korház", &f.hospitalDays},
                {eBalnap_, "Baleset", &f.accidentDays}, {ePasznap_, "Passzív napok", &f.passiveDays}};
    for (const auto& d : days) {
        const auto value = fieldNumber(dialogs, d.field, QString::fromUtf8(d.name));
        if (!value)
            return false;
        *d.target = static_cast<int>(*value);
    }
    eNapalap_->setText(eNapalap_->text().replace(QLatin1Char(','), QLatin1Char('.')));
    const std::optional<double> base = QuarterCases::dailyBase(eNapalap_->text());
    if (!base) {
        dialogs.warning(
            QStringLiteral("A(z) \"Napi alap\" mező értéke (%1) nem szám.").arg(eNapalap_->text()));
        eNapalap_->setFocus();
        return false;
    }
    f.dailyBase = *base;
    f.activePassive = eAktpasz_->text().trimmed();
    f.nature = eTapjel_->text().trimmed();
    f.childTaj = eGyertaj_->text().trimmed();
    f.childBirth = eGyszul_->text().trimmed();
    f.relation = eJogvisz_->text().trimmed();
    f.incomeKind = eJovtip_->text().trimmed();
    QuarterCases store = cases();
    if (mode_ == Add) {
        QString refusal;
        if (!store.add(eSzemely_->text().trimmed().toInt(), f, refusal)) {
            dialogs.warning(refusal);
            eSzemely_->setFocus();
            return false;
        }
        reloadCases(0);
        return true;
    }
    store.modify(id, f);
    reloadCases(row);
    return true;
}

bool TfTbStatjel::savePersonRow()
{
    platform::Dialogs& dialogs = context_.dialogs();
    const int row = personGrid_->currentRow();
    if (mode_ == Delete) {
        if (!dialogs.confirm(
                QStringLiteral("Valóban törli %1 %2. sorát?").arg(eNev4_->text(), eSor4_->text()))) {
            editing_ = false;
            mode_ = Browse;
            applyEditMode();
            return false;
        }
        monthly().removePersonRow(personRows_.at(row));
        reloadPersonRows(row);
        return true;
    }
    MonthlyRow values;
    qint64* targets[] = {&values.a, &values.b, &values.c, &values.d, &values.e};
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        const auto value = fieldNumber(dialogs, values4_.at(i), QString::fromLatin1(names[i]));
        if (!value)
            return false;
        *targets[i] = *value;
    }
    if (mode_ == Add) {
        if (const auto refusal = monthly().addPersonRow(year_, month_, eSzemely4_->text().trimmed().toInt(),
                                                        eSor4_->text().trimmed().toInt(), values)) {
            dialogs.warning(*refusal);
            eSzemely4_->setFocus();
            return false;
        }
    } else {
        monthly().modifyPersonRow(personRows_.at(row), values);
    }
    reloadPersonRows(row);
    return true;
}

bool TfTbStatjel::saveFormRow()
{
    const int row = formGrid_->currentRow();
    MonthlyRow values;
    qint64* targets[] = {&values.a, &values.b, &values.c, &values.d, &values.e};
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        const auto value = fieldNumber(context_.dialogs(), values5_.at(i), QString::fromLatin1(names[i]));
        if (!value)
            return false;
        *targets[i] = *value;
    }
    monthly().modifyFormRow(formRows_.at(row), values);
    reloadFormRows(row);
    return true;
}

void TfTbStatjel::writeQuarterly(bool csed)
{
    StatisticsFileRun run(dataModule().adoPeldany, SessionUser());
    try {
        const QList<StatCase> open = cases().openCases();
        const PreparedFile file = run.quarterly(
            csed ? StatisticsFileRun::Kind::Csed : StatisticsFileRun::Kind::Quarterly, quarter_, open);
        if (file.lines.isEmpty() &&
            !context_.dialogs().confirm(
                QStringLiteral("Nincs feladandó %1 eset. Mégis elkészíti az üres fájlt?")
                    .arg(csed ? QStringLiteral("CSED") : QStringLiteral("negyedéves"))))
            return;
        eFeladott_->setText(QString::number(file.lines.size()));
        run.saveQuarterly(file);
        (csed ? csedWritten_ : quarterlyWritten_) = true;
        context_.dialogs().information(QDir::toNativeSeparators(file.path));
    } catch (const FileRefusal& refusal) {
        context_.dialogs().warning(refusal.message());
    }
}

void TfTbStatjel::writeMonthly()
{
    StatisticsFileRun run(dataModule().adoPeldany, SessionUser());
    try {
        const PreparedFile file = run.monthly(year_, month_);
        run.saveMonthly(file);
        context_.dialogs().information(QStringLiteral("A file az ") + QDir::toNativeSeparators(file.path) +
                                       QStringLiteral(" néven elmentve !"));
    } catch (const FileRefusal& refusal) {
        context_.dialogs().warning(refusal.message());
    }
}

void TfTbStatjel::printForm()
{
    TDataModule1& dm = dataModule();
    const int id = dm.NextId();
    platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_Lista_Tb_havistat"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(id);
    proc.param(QStringLiteral("@ev")).setValue(year_);
    proc.param(QStringLiteral("@ho")).setValue(month_);
    proc.execProc();
    if (auto* printer = context_.find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        printer->PrintWorkList(id, QLatin1Char('1'));
    else
        context_.dialogs().warning(
            QStringLiteral("A listák nyomtatója nem érhető el; a lista nem nyomtatható."));
}

void TfTbStatjel::printList(const QString& procedure)
{
    TDataModule1& dm = dataModule();
    platform::StoredProc proc(dm.adoPeldany, procedure);
    proc.declareParameters();
    proc.param(QStringLiteral("@ev")).setValue(year_);
    proc.param(QStringLiteral("@ho")).setValue(month_);
    proc.execProc();
    const int id = proc.param(QStringLiteral("@id")).asInt();
    if (auto* printer = context_.find<TfKilep_rep>(QStringLiteral("TfKilep_rep")))
        printer->PrintFromWorkList(id);
    else
        context_.dialogs().warning(
            QStringLiteral("A dokumentumok nyomtatója nem érhető el; a lista nem nyomtatható."));
}

void TfTbStatjel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && editing_) {
        editing_ = false;
        mode_ = Browse;
        close();
        return;
    }
    platform::TaskWindow::keyPressEvent(event);
}

bool TfTbStatjel::canClose()
{
    if (editing_ && !context_.dialogs().confirm(closeQuestion))
        return false;
    editing_ = false;
    mode_ = Browse;
    return true;
}
