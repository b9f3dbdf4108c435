#include "payroll/sickpay/TfTappenz.h"

#include "core/filter/Tfksztszures.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/WidgetRoutines.h"
#include "payroll/sickpay/DateField.h"
#include "payroll/sickpay/ScreenMask.h"
#include "payroll/sickpay/TfTb_2.h"
#include "payroll/workbench/GridTitles.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using payroll::sickpay::ChildAge;
using payroll::sickpay::DateField;
using payroll::sickpay::IncapacityEntry;
using payroll::sickpay::SickPayCases;
namespace Mask = payroll::sickpay::ScreenMask;

namespace {

const QString noDataModule = QStringLiteral("A keresőképtelenséghez nincs adatkapcsolat.");
const QColor openCaseColour(255, 196, 196);

QTableWidget* grid(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* g = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

void setCell(QTableWidget* g, int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TfTappenz::TfTappenz(const WindowContext& context, QWidget* parent) : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfTappenz"));
    setWindowTitle(FunctionTitle(12));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPersonArea());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildPeriodPage(), QStringLiteral("   Keresőképteleség időszaka   "));
    PageControl1->addTab(buildDataPage(), QStringLiteral("   Adatmegállapítás   "));
    layout->addWidget(PageControl1, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Whenever the period page shows, the case list moves to its last row.
        if (index == 0 && DBGrid12->rowCount() > 0)
            DBGrid12->selectRow(DBGrid12->rowCount() - 1);
    });
}

TfTappenz::~TfTappenz() = default;

QWidget* TfTappenz::buildPersonArea()
{
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    auto* filter = button(QStringLiteral("bSzures"), QStringLiteral("Szűrés"), area);
    eKeres = new QLineEdit(area);
    eKeres->setObjectName(QStringLiteral("eKeres"));
    eKeres->setToolTip(QStringLiteral("<Törzsszám>; <Név>; <Adóazonosító>; <TAJ>"));
    eKeres->installEventFilter(this);
    auto* find = button(QStringLiteral("bKeres"), QStringLiteral("Keres"), area);
    searchRow->addWidget(filter);
    searchRow->addWidget(eKeres, 1);
    searchRow->addWidget(find);
    v->addLayout(searchRow);
    lRendezes = new QLabel(QStringLiteral("Dolgozó"), area);
    lRendezes->setObjectName(QStringLiteral("lRendezes"));
    v->addWidget(lRendezes);
    DBGrid11 = grid(QStringLiteral("DBGrid11"), {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, area);
    DBGrid11->setColumnWidth(0, 70);
    DBGrid11->horizontalHeader()->setStretchLastSection(true);
    DBGrid11->setMinimumWidth(340);
    v->addWidget(DBGrid11, 1);
    auto* personData = new QGridLayout;
    auto addLine = [&](int row, const QString& caption, QLabel*& field, const QString& name) {
        personData->addWidget(label(caption, area), row, 0);
        field = new QLabel(area);
        field->setObjectName(name);
        personData->addWidget(field, row, 1);
    };
    addLine(0, QStringLiteral("Törzsszám :"), lSzemely, QStringLiteral("lSzemely"));
    addLine(1, QStringLiteral("Név :"), lNev, QStringLiteral("lNev"));
    addLine(2, QStringLiteral("Belépés :"), lBelep, QStringLiteral("lBelep"));
    addLine(3, QStringLiteral("Kilépés :"), lKilep, QStringLiteral("lKilep"));
    lNev->setWordWrap(true);
    personData->setColumnStretch(1, 1);
    v->addLayout(personData);
    auto* back = button(QStringLiteral("bVissza"), QStringLiteral("Vissza"), area);
    v->addWidget(back, 0, Qt::AlignRight);

    connect(filter, &QPushButton::clicked, this, &TfTappenz::employeeFilter);
    connect(find, &QPushButton::clicked, this, &TfTappenz::search);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid11, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            personChanged();
    });
    connect(DBGrid11->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfTappenz::sortPersons);
    return area;
}

QWidget* TfTappenz::buildPeriodPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* fresh = button(QStringLiteral("Button10"), QStringLiteral("Új keresőképtelenség felvitele"), page);
    auto* continuing = button(QStringLiteral("Button11"), QStringLiteral("Folytatólagos "), page);
    top->addWidget(fresh);
    top->addWidget(continuing);
    top->addStretch();
    v->addLayout(top);

    DBGrid12 = grid(QStringLiteral("DBGrid12"),
                    {QStringLiteral("Ellátás jellege"), QStringLiteral("Ellátás kezdete"),
                     QStringLiteral("Ellátás vége"), QStringLiteral("Nap"), QStringLiteral("KFV "),
                     QStringLiteral("Összeg")},
                    page);
    DBGrid12->setToolTip(QStringLiteral("KFV:  Kezdő,  folytatólagos,  végző"));
    QFont bold = DBGrid12->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid12->horizontalHeaderItem(5)->setFont(bold);
    const int widths[] = {220, 105, 105, 45, 45};
    for (int c = 0; c < 5; ++c)
        DBGrid12->setColumnWidth(c, widths[c]);
    DBGrid12->horizontalHeader()->setStretchLastSection(true);
    DBGrid12->setMinimumSize(660, 160);
    DBGrid12->setContextMenuPolicy(Qt::CustomContextMenu);
    caseMenu_ = new QMenu(DBGrid12);
    caseMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    connect(DBGrid12, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!caseMenu_->actions().isEmpty())
            caseMenu_->popup(DBGrid12->viewport()->mapToGlobal(at));
    });
    v->addWidget(DBGrid12, 1);

    pIdoszak = new QWidget(page);
    pIdoszak->setObjectName(QStringLiteral("pIdoszak1"));
    auto* g = new QGridLayout(pIdoszak);
    g->setContentsMargins(0, 0, 0, 0);
    cbIdojogcim1 = new QComboBox(pIdoszak);
    cbIdojogcim1->setObjectName(QStringLiteral("cbIdojogcim1"));
    cbIdojogcim1->setMinimumWidth(320);
    cbIdojogcim1->installEventFilter(this);
    g->addWidget(label(QStringLiteral("Ellátás jellege :"), pIdoszak), 0, 0);
    g->addWidget(cbIdojogcim1, 0, 1, 1, 4);
    deKKtol1 = new DateField(QStringLiteral("deKKtol1"), pIdoszak);
    deKKig1 = new DateField(QStringLiteral("deKKig1"), pIdoszak);
    btnMehet1 = button(QStringLiteral("btnMehet1"), QStringLiteral("Tovább"), pIdoszak);
    g->addWidget(label(QStringLiteral("Keresőképtelenség:"), pIdoszak), 1, 0);
    g->addWidget(deKKtol1, 1, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 1, 2);
    g->addWidget(deKKig1, 1, 3);
    g->addWidget(btnMehet1, 1, 4);
    deBsztol1 = new DateField(QStringLiteral("deBsztol1"), pIdoszak);
    deBszIg1 = new DateField(QStringLiteral("deBszIg1"), pIdoszak);
    g->addWidget(label(QStringLiteral("Betegszabadság időszaka: "), pIdoszak), 2, 0);
    g->addWidget(deBsztol1, 2, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 2, 2);
    g->addWidget(deBszIg1, 2, 3);
    deTapTol1 = new DateField(QStringLiteral("deTapTol1"), pIdoszak);
    deTapIg1 = new DateField(QStringLiteral("deTapIg1"), pIdoszak);
    g->addWidget(label(QStringLiteral("Táppénzjogosultság  időszaka :"), pIdoszak), 3, 0);
    g->addWidget(deTapTol1, 3, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 3, 2);
    g->addWidget(deTapIg1, 3, 3);
    eNapok_szama1 = new QLineEdit(QStringLiteral("0"), pIdoszak);
    eNapok_szama1->setObjectName(QStringLiteral("eNapok_szama1"));
    eNapok_szama1->setReadOnly(true);
    eNapok_szama1->setFixedWidth(60);
    g->addWidget(label(QStringLiteral("Napok száma :"), pIdoszak), 4, 0);
    g->addWidget(eNapok_szama1, 4, 1);
    pLezar1 = new QWidget(pIdoszak);
    pLezar1->setObjectName(QStringLiteral("pLezar1"));
    auto* closingRow = new QHBoxLayout(pLezar1);
    closingRow->setContentsMargins(0, 0, 0, 0);
    bLezar1 = button(QStringLiteral("bLezar1"), QStringLiteral("Lezár"), pLezar1);
    closingRow->addWidget(bLezar1);
    pKeresokepes = new QWidget(pLezar1);
    auto* capableRow = new QHBoxLayout(pKeresokepes);
    capableRow->setContentsMargins(0, 0, 0, 0);
    deKeresokepes1 = new DateField(QStringLiteral("deKeresokepes1"), pKeresokepes);
    deKeresokepes1->setReadOnly(true);
    capableRow->addWidget(label(QStringLiteral("Keresőképesség kezdete :"), pKeresokepes));
    capableRow->addWidget(deKeresokepes1);
    closingRow->addWidget(pKeresokepes);
    closingRow->addStretch();
    g->addWidget(pLezar1, 5, 0, 1, 5);
    g->setColumnStretch(5, 1);
    v->addWidget(pIdoszak);

    pRendbenIdoszak1 = new QWidget(page);
    pRendbenIdoszak1->setObjectName(QStringLiteral("pRendbenIdoszak1"));
    auto* okRow = new QHBoxLayout(pRendbenIdoszak1);
    okRow->setContentsMargins(0, 0, 0, 0);
    btnOk11 = button(QStringLiteral("btnOk11"), QStringLiteral("Rendben"), pRendbenIdoszak1);
    btnNem11 = button(QStringLiteral("btnNem11"), QStringLiteral("Mégsem"), pRendbenIdoszak1);
    okRow->addStretch();
    okRow->addWidget(btnOk11);
    okRow->addWidget(btnNem11);
    v->addWidget(pRendbenIdoszak1);

    lBszNapok = new QLabel(page);
    lBszNapok->setObjectName(QStringLiteral("lBszNapok"));
    v->addWidget(lBszNapok);

    pGyerek = new QWidget(page);
    pGyerek->setObjectName(QStringLiteral("pGyerekkivalaszt"));
    auto* childBox = new QVBoxLayout(pGyerek);
    childBox->setContentsMargins(0, 0, 0, 0);
    dbgGyerekkivalaszt =
        grid(QStringLiteral("dbgGyerekkivalaszt"),
             {QStringLiteral("Név"), QStringLiteral("Születési dátum"), QStringLiteral("Adóazonosító"),
              QStringLiteral("TAJ szám"), QStringLiteral("Születési hely")},
             pGyerek);
    const int childWidths[] = {220, 120, 100, 90};
    for (int c = 0; c < 4; ++c)
        dbgGyerekkivalaszt->setColumnWidth(c, childWidths[c]);
    dbgGyerekkivalaszt->setFixedHeight(110);
    dbgGyerekkivalaszt->horizontalHeader()->setStretchLastSection(true);
    childBox->addWidget(dbgGyerekkivalaszt);
    auto* childButtons = new QHBoxLayout;
    auto* choose = button(QStringLiteral("bGyerekkivalaszt_Ok"), QStringLiteral("Kiválaszt"), pGyerek);
    auto* noChild = button(QStringLiteral("bGyerekkivalaszt_Nem"), QStringLiteral("Mégsem"), pGyerek);
    childButtons->addStretch();
    childButtons->addWidget(choose);
    childButtons->addWidget(noChild);
    childBox->addLayout(childButtons);
    v->addWidget(pGyerek);
    lGyerekKor1 = new QLabel(page);
    lGyerekKor1->setObjectName(QStringLiteral("lGyerekKor1"));
    lGyerekKor2 = new QLabel(QStringLiteral("Válassza a \"Mégsem\"-et"), page);
    lGyerekKor2->setObjectName(QStringLiteral("lGyerekKor2"));
    v->addWidget(lGyerekKor1);
    v->addWidget(lGyerekKor2);

    // Panels and lines that come and go keep their place, so the window's fixed size has room for them.
    for (QWidget* w : {static_cast<QWidget*>(pKeresokepes), pRendbenIdoszak1, pGyerek,
                       static_cast<QWidget*>(lGyerekKor1), static_cast<QWidget*>(lGyerekKor2)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    connect(fresh, &QPushButton::clicked, this, &TfTappenz::newIncapacity);
    connect(continuing, &QPushButton::clicked, this, &TfTappenz::continuingIncapacity);
    connect(cbIdojogcim1, &QComboBox::activated, this, &TfTappenz::kindClicked);
    connect(cbIdojogcim1, &QComboBox::currentIndexChanged, this, &TfTappenz::kindChanged);
    connect(btnMehet1, &QPushButton::clicked, this, &TfTappenz::proceed);
    connect(bLezar1, &QPushButton::clicked, this, &TfTappenz::toggleClosing);
    connect(btnOk11, &QPushButton::clicked, this, &TfTappenz::periodOk);
    connect(btnNem11, &QPushButton::clicked, this, &TfTappenz::periodCancel);
    connect(dbgGyerekkivalaszt, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < children_.size())
            entry_.childId = children_.at(row).id;
    });
    connect(dbgGyerekkivalaszt, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < children_.size())
            entry_.childId = children_.at(row).id;
    });
    connect(dbgGyerekkivalaszt, &QTableWidget::currentCellChanged, this, &TfTappenz::childChanged);
    connect(choose, &QPushButton::clicked, this, [this] { childChosen(true); });
    connect(noChild, &QPushButton::clicked, this, [this] { childChosen(false); });
    return page;
}

QWidget* TfTappenz::buildDataPage()
{
    // The determination of the benefit base fills this page; here it shows the period being determined.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(page);
    lEllatas = new QLabel(page);
    lEllatas->setObjectName(QStringLiteral("lEllatas"));
    lIdoszak = new QLabel(page);
    lIdoszak->setObjectName(QStringLiteral("lIdoszak"));
    v->addWidget(lEllatas);
    v->addWidget(lIdoszak);
    v->addStretch();
    pRendbenIrany1 = new QWidget(page);
    pRendbenIrany1->setObjectName(QStringLiteral("pRendbenIrany1"));
    auto* row = new QHBoxLayout(pRendbenIrany1);
    btnAdatOk1 = button(QStringLiteral("btnAdatOk1"), QStringLiteral("Rendben"), pRendbenIrany1);
    btnAdatNem1 = button(QStringLiteral("btnAdatNem1"), QStringLiteral("Mégsem"), pRendbenIrany1);
    row->addStretch();
    row->addWidget(btnAdatOk1);
    row->addWidget(btnAdatNem1);
    v->addWidget(pRendbenIrany1);
    connect(btnAdatOk1, &QPushButton::clicked, this, &TfTappenz::dataDone);
    connect(btnAdatNem1, &QPushButton::clicked, this, &TfTappenz::dataDone);
    return page;
}

void TfTappenz::Init()
{
    beginSetUp();
    setWindowTitle(FunctionCaption(12));
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabEnabled(1, false);
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    setState(QLatin1Char('Q'));
    if (!persons_)
        persons_ = std::make_unique<payroll::sickpay::SickPayPersons>(dm.adoPeldany);
    // The kind list is filled once and kept for the program's life.
    if (cbIdojogcim1->count() == 0) {
        kinds_ = SickPayCases(dm.adoPeldany).kinds();
        QSignalBlocker block(cbIdojogcim1);
        cbIdojogcim1->addItem(QStringLiteral("Válasszon"));
        for (const auto& kind : kinds_)
            cbIdojogcim1->addItem(kind.entry());
    }
    {
        QSignalBlocker block(cbIdojogcim1);
        cbIdojogcim1->setCurrentIndex(0);
    }
    entry_.kind = 0;
    pGyerek->hide();
    lGyerekKor1->hide();
    lGyerekKor2->hide();
    reopenPersons();
}

void TfTappenz::ApplyState()
{
    auto on = [this](int position) { return Mask::on(state_, position); };
    DBGrid11->setEnabled(on(Mask::PersonList));
    deKKtol1->setEnabled(on(Mask::IncapacityDates));
    deKKig1->setEnabled(on(Mask::IncapacityDates + 1));
    btnMehet1->setEnabled(on(Mask::Proceed));
    deBsztol1->setEnabled(on(Mask::SickLeaveDates));
    deBszIg1->setEnabled(on(Mask::SickLeaveDates + 1));
    deTapTol1->setEnabled(on(Mask::BenefitFirstDayAndClosing));
    pLezar1->setEnabled(on(Mask::BenefitFirstDayAndClosing));
    deTapIg1->setEnabled(on(Mask::BenefitLastDay));
    cbIdojogcim1->setEnabled(on(Mask::KindList));
    pKeresokepes->setVisible(on(Mask::CapableFrom) && entry_.closing);
    pRendbenIdoszak1->setVisible(on(Mask::PeriodPanelShown));
    pRendbenIdoszak1->setEnabled(on(Mask::PeriodPanelEnabled));
    btnOk11->setEnabled(on(Mask::PeriodOk));
    btnNem11->setEnabled(on(Mask::PeriodCancel));
    pRendbenIrany1->setVisible(on(Mask::DataPanelShown));
    pRendbenIrany1->setEnabled(on(Mask::DataPanelEnabled));
    btnAdatNem1->setEnabled(on(Mask::DataCancel));
    // The pages change only while idle.
    PageControl1->tabBar()->setEnabled(state_ == QLatin1Char('Q'));
    lGyerekKor1->hide();
    lGyerekKor2->hide();
}

void TfTappenz::setState(QChar state)
{
    state_ = state;
    ApplyState();
}

int TfTappenz::currentPerson() const
{
    const int row = DBGrid11->currentRow();
    return row >= 0 && row < personIds_.size() ? personIds_.at(row) : 0;
}

int TfTappenz::currentCaseId() const
{
    const int row = DBGrid12->currentRow();
    return row >= 0 && row < caseIds_.size() ? caseIds_.at(row) : 0;
}

void TfTappenz::reopenPersons()
{
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    platform::Query q(dm.adoPeldany);
    persons_->open(q);
    const int keep = currentPerson();
    personIds_.clear();
    {
        QSignalBlocker block(DBGrid11);
        DBGrid11->setRowCount(q.recordCount());
        int row = 0;
        for (q.first(); !q.eof(); q.next(), ++row) {
            personIds_ << q[QStringLiteral("szem_id")].asInt();
            setCell(DBGrid11, row, 0, q[QStringLiteral("szemely")].asString(), Qt::AlignRight);
            setCell(DBGrid11, row, 1, q[QStringLiteral("nev")].asString());
            for (int c = 0; c < 2; ++c)
                DBGrid11->item(row, c)->setData(Qt::UserRole, row);
        }
        const int at = std::max(0, static_cast<int>(personIds_.indexOf(keep)));
        if (!personIds_.isEmpty())
            DBGrid11->setCurrentCell(at, 0);
    }
    lRendezes->setText(persons_->sortLabel());
    personChanged();
}

void TfTappenz::personChanged()
{
    const int person = currentPerson();
    lSzemely->clear();
    lNev->clear();
    lBelep->clear();
    lKilep->clear();
    if (person != 0) {
        TDataModule1& dm = context_.requireDataModule(noDataModule);
        platform::Query q(
            dm.adoPeldany,
            QStringLiteral("SELECT szemely, nev, enev, belep, kilep FROM zrk_kszt WHERE szem_id = :p"));
        q.bind(QStringLiteral("p"), person).open();
        if (!q.isEmpty()) {
            lSzemely->setText(q.field(0).asString());
            const QString prefix = q.field(2).asString().trimmed();
            lNev->setText(prefix.isEmpty() ? q.field(1).asString()
                                           : prefix + QLatin1Char(' ') + q.field(1).asString());
            lBelep->setText(dateText(q.field(3).asDate()));
            lKilep->setText(dateText(q.field(4).asDate()));
        }
    }
    reloadCases();
    if (pGyerek->isVisible())
        openChildren();
}

void TfTappenz::reloadCases()
{
    const int person = currentPerson();
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    const SickPayCases cases(dm.adoPeldany);
    const QList<payroll::sickpay::CaseRow> rows =
        person != 0 ? cases.cases(person) : QList<payroll::sickpay::CaseRow>{};
    caseIds_.clear();
    DBGrid12->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& c = rows.at(r);
        caseIds_ << c.id;
        setCell(DBGrid12, r, 0, c.kindName);
        setCell(DBGrid12, r, 1, dateText(c.first));
        setCell(DBGrid12, r, 2, dateText(c.last));
        setCell(DBGrid12, r, 3, QString::number(c.days), Qt::AlignRight);
        setCell(DBGrid12, r, 4, c.flags);
        setCell(DBGrid12, r, 5, c.amount, Qt::AlignRight);
        if (!c.closed) {
            for (int col = 0; col < DBGrid12->columnCount(); ++col)
                DBGrid12->item(r, col)->setBackground(openCaseColour);
        }
    }
    if (!rows.isEmpty())
        DBGrid12->selectRow(static_cast<int>(rows.size()) - 1);
    lBszNapok->setText(person != 0 ? cases.sickLeaveLine(person, year_) : QString());
}

void TfTappenz::showEntry()
{
    deKKtol1->setDate(entry_.from);
    deKKig1->setDate(entry_.to);
    deBsztol1->setDate(entry_.leaveFrom);
    deBszIg1->setDate(entry_.leaveTo);
    deTapTol1->setDate(entry_.benefitFrom);
    deTapIg1->setDate(entry_.benefitTo);
    deKeresokepes1->setDate(entry_.capableFrom());
    eNapok_szama1->setText(QString::number(entry_.benefitDays()));
}

void TfTappenz::readDates()
{
    entry_.from = deKKtol1->date();
    entry_.to = deKKig1->date();
    entry_.leaveFrom = deBsztol1->date();
    entry_.leaveTo = deBszIg1->date();
    entry_.benefitFrom = deTapTol1->date();
    entry_.benefitTo = deTapIg1->date();
}

void TfTappenz::kindClicked()
{
    setState(QLatin1Char('8'));
}

void TfTappenz::kindChanged(int index)
{
    entry_.kind = index >= 1 && index <= kinds_.size() ? kinds_.at(index - 1).code : 0;
    SafeFocus(entry_.kind == 0 ? static_cast<QWidget*>(cbIdojogcim1) : deKKtol1);
}

void TfTappenz::newIncapacity()
{
    entry_.startNew();
    showEntry();
    pKeresokepes->hide();
    setState(QLatin1Char('1'));
    SafeFocus(deKKtol1);
}

void TfTappenz::continuingIncapacity()
{
    const int person = currentPerson();
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    const SickPayCases cases(dm.adoPeldany);
    readDates();
    if (person == 0 || cases.earlierCaseCount(person) == 0) {
        entry_.startContinuing(nullptr);
        showEntry();
        setState(QLatin1Char('6'));
        return;
    }
    const std::optional<payroll::sickpay::LatestPart> latest = cases.latest(person);
    entry_.startContinuing(latest ? &*latest : nullptr);
    {
        // The row's kind is chosen as if picked; the focus goes to the last day below.
        QSignalBlocker block(cbIdojogcim1);
        int index = 0;
        for (int i = 0; i < kinds_.size(); ++i) {
            if (kinds_.at(i).code == entry_.kind)
                index = i + 1;
        }
        cbIdojogcim1->setCurrentIndex(index);
    }
    showEntry();
    setState(QLatin1Char('2'));
    SafeFocus(deKKig1);
}

void TfTappenz::proceed()
{
    readDates();
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    switch (entry_.proceed(dm.adoPeldany, currentPerson(), year_, month_)) {
    case IncapacityEntry::Proceed::NoKind:
        SafeFocus(cbIdojogcim1);
        return;
    case IncapacityEntry::Proceed::BadInterval:
        // Nothing is proposed from a wrong interval and nothing can be stored until "Tovább" succeeds.
        context_.dialogs().information(QStringLiteral("Rossz intervallum!"));
        showEntry();
        setState(entry_.mode == QLatin1Char('2') ? QLatin1Char('2') : QLatin1Char('1'));
        return;
    case IncapacityEntry::Proceed::Decide: {
        TfTb_2* dialog = context_.find<TfTb_2>(QStringLiteral("TfTb_2"));
        std::unique_ptr<TfTb_2> own;
        if (!dialog) {
            own = std::make_unique<TfTb_2>(context_, this);
            dialog = own.get();
        }
        const bool onlyBenefit = dialog->ask(this) == TfTb_2::Choice::BenefitOnly;
        if (onlyBenefit)
            entry_.onlyBenefit();
        break;
    }
    case IncapacityEntry::Proceed::Proposed:
        break;
    }
    showEntry();
    setState(QLatin1Char('7'));
    lGyerekKor1->clear();
    if (entry_.kind == 45 || entry_.kind == 46)
        openChildren();
}

void TfTappenz::toggleClosing()
{
    readDates();
    entry_.closing = !entry_.closing;
    deKeresokepes1->setDate(entry_.capableFrom());
    pKeresokepes->setVisible(entry_.closing);
}

void TfTappenz::periodOk()
{
    readDates();
    if (!entry_.storable()) {
        context_.dialogs().information(QStringLiteral("Rossz intervallum!"));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    storedId_ = 0;
    try {
        storedId_ = entry_.store(dm.adoPeldany, currentPerson(), year_, month_);
    } catch (const platform::DbError& error) {
        // A sick-leave period stored by the first call stays stored.
        reloadCases();
        context_.dialogs().error(error.message());
        return;
    }
    reloadCases();
    lEllatas->setText(QStringLiteral("Ellátás: ") + kindName(entry_.kind));
    lIdoszak->setText(entry_.hasBenefit()
                          ? dateText(entry_.benefitFrom) + QStringLiteral(" - ") + dateText(entry_.benefitTo)
                          : QString());
    setState(QLatin1Char('5'));
    PageControl1->setTabEnabled(1, true);
    PageControl1->setCurrentIndex(1);
}

void TfTappenz::periodCancel()
{
    setState(QLatin1Char('Q'));
    PageControl1->setCurrentIndex(0);
}

void TfTappenz::dataDone()
{
    setState(QLatin1Char('Q'));
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabEnabled(1, false);
}

void TfTappenz::openChildren()
{
    TDataModule1& dm = context_.requireDataModule(noDataModule);
    children_ = SickPayCases(dm.adoPeldany).children(currentPerson());
    {
        QSignalBlocker block(dbgGyerekkivalaszt);
        dbgGyerekkivalaszt->setRowCount(static_cast<int>(children_.size()));
        for (int r = 0; r < children_.size(); ++r) {
            const auto& c = children_.at(r);
            setCell(dbgGyerekkivalaszt, r, 0, c.name);
            setCell(dbgGyerekkivalaszt, r, 1, dateText(c.birth));
            setCell(dbgGyerekkivalaszt, r, 2, c.taxId);
            setCell(dbgGyerekkivalaszt, r, 3, c.taj);
            setCell(dbgGyerekkivalaszt, r, 4, c.birthPlace);
        }
    }
    pGyerek->show();
    pGyerek->setEnabled(true);
    lGyerekKor1->setText(QStringLiteral("Nincs kiválasztott gyerek"));
    lGyerekKor1->show();
    lGyerekKor2->hide();
}

void TfTappenz::childChanged()
{
    const int row = dbgGyerekkivalaszt->currentRow();
    if (row < 0 || row >= children_.size())
        return;
    const ChildAge age = ChildAge::at(children_.at(row).birth, deKKtol1->date());
    lGyerekKor1->setText(age.line);
    lGyerekKor1->show();
    lGyerekKor2->setVisible(age.tooOld);
}

void TfTappenz::childChosen(bool keep)
{
    if (!keep)
        entry_.childId = 0;
    pGyerek->hide();
    pGyerek->setEnabled(false);
    lGyerekKor2->hide();
}

void TfTappenz::employeeFilter()
{
    auto* filter = context_.find<Tfksztszures>(QStringLiteral("Tfksztszures"));
    std::unique_ptr<Tfksztszures> own;
    if (!filter) {
        own = std::make_unique<Tfksztszures>(context_);
        filter = own.get();
    }
    filter->Init(QStringLiteral("UTAPPENZ"));
    filter->showModal();
    persons_->setFilter(filter->GetFilterText());
    payroll::MarkSortedTitle(DBGrid11, -1, false);
    reopenPersons();
}

void TfTappenz::search()
{
    payroll::MarkSortedTitle(DBGrid11, -1, false);
    if (persons_->search(eKeres->text(), searchKind_.kind())) {
        payroll::MarkSortedTitle(DBGrid11, persons_->orderColumn() == QLatin1String("nev") ? 1 : 0, false);
        reopenPersons();
    }
}

void TfTappenz::sortPersons(int column)
{
    persons_->sortBy(column == 1 ? QStringLiteral("nev") : QStringLiteral("szemely"));
    payroll::MarkSortedTitle(DBGrid11, column, persons_->descending());
    reopenPersons();
}

QString TfTappenz::kindName(int code) const
{
    for (const auto& kind : kinds_) {
        if (kind.code == code)
            return kind.name;
    }
    return {};
}

bool TfTappenz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eKeres && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter)
            search();
        const QString text = enter ? QStringLiteral("\r") : key->text();
        if (!text.isEmpty())
            searchKind_.keyTyped(text.at(0), eKeres->text());
        if (enter)
            return true;
    }
    if (watched == cbIdojogcim1 && event->type() == QEvent::MouseButtonPress && cbIdojogcim1->isEnabled())
        kindClicked();
    return TaskWindow::eventFilter(watched, event);
}

void TfTappenz::windowShown()
{
    if (PageControl1->currentIndex() == 0 && DBGrid12->rowCount() > 0)
        DBGrid12->selectRow(DBGrid12->rowCount() - 1);
}

void TfTappenz::windowClosed()
{
    personIds_.clear();
    caseIds_.clear();
    children_.clear();
    DBGrid11->setRowCount(0);
    DBGrid12->setRowCount(0);
}
