#include "returns/leaver/TfKilep.h"

#include "core/filter/Tfksztszures.h"
#include "core/persons/TitleStyleModel.h"
#include "core/query/SqlStatement.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "efiling/returns/ReturnError.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/data/StoredProc.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportEngine.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "reports/ReportTemplates.h"
#include "returns/forms/LeaverSheetXml.h"
#include "returns/leaver/CertificatePages.h"
#include "returns/leaver/CertificateTemplatePages.h"
#include "returns/leaver/IncomeCertificate.h"
#include "returns/leaver/IncomeMonths.h"
#include "returns/leaver/LeaverDebts.h"
#include "returns/leaver/LeaverPages.h"
#include "returns/leaver/PrintRoutes.h"
#include "returns/leaver/TfKilep_rep.h"
#include "returns/leaver/TransfereeFlag.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QStringList personFields{QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("kilep")};
const QString separatorEntry = QStringLiteral("........................");

// A whole amount with its thousands separated by blanks ("1 234 567"); a zero shows as 0.
QString groupedAmount(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const std::optional<qint64> value = platform::WholeNumberFromText(stored);
    if (!value)
        return stored;
    QString digits = QString::number(qAbs(*value));
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return (*value < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

TfKilep::TfKilep(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKilep"));
    setWindowTitle(QStringLiteral("Kilépő dolgozó"));
    buildLayout();
    trackChanges({amounts_[0], amounts_[1], amounts_[2], amounts_[3], amounts_[4], amounts_[5], eHo_});
    connect(this, &TaskWindow::pendingEditsChanged, this, [this] { updateEditState(); });
}

TfKilep::~TfKilep() = default;

void TfKilep::buildLayout()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    DBGrid1_ = platform::MakeListView(QStringLiteral("DBGrid1"), this);
    persons_ = new platform::QueryModel(this);
    persons_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                          {QStringLiteral("nev"), QStringLiteral("Név")},
                          {QStringLiteral("kilep"), QStringLiteral("Kilépés")}});
    persons_->setRowColour([this](int row) -> QVariant {
        if (list_.kind() != LeaverList::Kind::Leavers)
            return {};
        const QString dio = persons_->value(row, QStringLiteral("dio")).toString();
        return dio.size() >= 4 && dio.at(3) == u'I' ? QVariant(QColor(255, 100, 100)) : QVariant();
    });
    titles_ = new TitleStyleModel(this);
    titles_->setSourceModel(persons_);
    titles_->setStyle(2, 2);
    DBGrid1_->setModel(titles_);
    DBGrid1_->setMinimumWidth(330);
    DBGrid1_->setColumnWidth(0, 60);
    DBGrid1_->setColumnWidth(1, 170);
    DBGrid1_->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    popup_->addAction(separatorEntry)->setEnabled(false);
    QAction* transferee = popup_->addAction(QStringLiteral("Átlépő ki/be"));
    transferee->setObjectName(QStringLiteral("tlpkibe1"));
    popup_->addAction(separatorEntry)->setEnabled(false);
    connect(transferee, &QAction::triggered, this, platform::guarded([this] { ToggleTransferee(); }));
    connect(DBGrid1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(DBGrid1_->viewport()->mapToGlobal(at)); });
    connect(DBGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int section) { SortByColumn(section); }));
    connect(DBGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { LoadPersonPages(); }));
    left->addWidget(DBGrid1_, 1);
    lRendezes_ = new QLabel(LeaverList::initialLabel);
    lRendezes_->setObjectName(QStringLiteral("lRendezes"));
    left->addWidget(lRendezes_);
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    bVissza_ = platform::NamedButton(QStringLiteral("&Vissza"), QStringLiteral("bVissza"));
    left->addWidget(platform::ButtonRow({bSzures_, bVissza_}));
    connect(bSzures_, &QPushButton::clicked, this, platform::guarded([this] { Filter(); }));
    connect(bVissza_, &QPushButton::clicked, this, [this] { close(); });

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
    lNev_->installEventFilter(this);
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    head->addWidget(pendingMark());
    right->addLayout(head);

    PageControl1_ = new QTabWidget;
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl2_ = new QTabWidget;
    PageControl2_->setObjectName(QStringLiteral("PageControl2"));
    PageControl2_->addTab(buildSheetPage(), QStringLiteral("Kilépő adatlap"));
    contributions_ = new LeaverContributionPage;
    contributions_->healthCaption()->installEventFilter(this);
    PageControl2_->addTab(contributions_, QStringLiteral("Igazolás"));
    employmentPage_ = new LeaverEmploymentPage;
    PageControl2_->addTab(employmentPage_, QStringLiteral("Igazolólap"));
    employerPage_ = new LeaverEmployerPage;
    PageControl2_->addTab(employerPage_, QStringLiteral("Munkáltatói ig."));
    debtPage_ = new LeaverDebtPage;
    PageControl2_->addTab(debtPage_, QStringLiteral("Tartozás"));
    incomePage_ = new LeaverIncomePage;
    PageControl2_->addTab(incomePage_, QStringLiteral("Jövedelemig."));
    const auto placePanel = [this](QWidget* slot, const char* accept, const char* cancel) {
        static_cast<QBoxLayout*>(slot->layout())
            ->addWidget(createAcceptPanel(QString::fromLatin1(accept), QString::fromLatin1(cancel)));
    };
    placePanel(employmentPage_->panelSlot(), "btnOkIg", "btnNemIg");
    placePanel(employerPage_->panelSlot(), "btnOkMig", "btnNemMig");
    placePanel(debtPage_->panelSlot(), "btnOkTart", "btnNemTart");
    for (QWidget* editor : employmentPage_->editors() + employerPage_->editors())
        trackChanges(editor);
    trackChanges(debtPage_->deductedField());
    connect(debtPage_, &LeaverDebtPage::currentChanged, this, platform::guarded([this] { ShowDebtRow(); }));
    connect(debtPage_, &LeaverDebtPage::recollectAsked, this, platform::guarded([this] { RecollectDebt(); }));
    PageControl1_->addTab(PageControl2_, QStringLiteral("  Adatok karbantartása  "));
    PageControl1_->addTab(buildListsPage(), QStringLiteral("  Listák nyomtatása  "));
    pJovIg_ = new IncomeCertificatePage;
    pMunkaba_ = new CommutingPage;
    connect(pJovIg_->saveButton(), &QPushButton::clicked, this,
            platform::guarded([this] { SaveTemplate(); }));
    connect(pMunkaba_->saveButton(), &QPushButton::clicked, this,
            platform::guarded([this] { SaveTemplate(); }));
    connect(pJovIg_->printButton(), &QPushButton::clicked, this,
            platform::guarded([this] { PrintCertificate(); }));
    connect(pMunkaba_->printButton(), &QPushButton::clicked, this,
            platform::guarded([this] { PrintCertificate(); }));
    connect(pJovIg_->lastThreeButton(), &QPushButton::clicked, this,
            [this] { pJovIg_->toggleLastThreeMonths(month_); });
    PageControl1_->addTab(pJovIg_, QStringLiteral("Jövedelem igazolás"));
    PageControl1_->addTab(pMunkaba_, QStringLiteral("Munkábajárás"));
    connect(PageControl1_, &QTabWidget::currentChanged, this,
            [this](int page) { pageChanging(PageControl1_, lastPage_, page, true); });
    connect(PageControl2_, &QTabWidget::currentChanged, this,
            [this](int page) { pageChanging(PageControl2_, lastSubPage_, page, false); });
    right->addWidget(PageControl1_, 1);
    setMinimumSize(1060, 600);
}

QWidget* TfKilep::buildSheetPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsKilepAdatlap"));
    auto* layout = new QVBoxLayout(page);
    dbgKilap_ = platform::MakeListTable(QStringLiteral("dbgKilap"),
                                        {QStringLiteral("Sor"), QStringLiteral("Szöveg"), QStringLiteral("A"),
                                         QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                         QStringLiteral("E"), QStringLiteral("F")},
                                        page);
    dbgKilap_->setWordWrap(false);
    dbgKilap_->setColumnWidth(0, 45);
    dbgKilap_->setColumnWidth(1, 190);
    for (int c = 2; c < 8; ++c) {
        dbgKilap_->setColumnWidth(c, 70);
        if (QTableWidgetItem* title = dbgKilap_->horizontalHeaderItem(c))
            title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(dbgKilap_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { ShowSheetRow(); }));
    layout->addWidget(dbgKilap_, 1);

    auto* fields = new QGridLayout;
    lSor_ = new QLabel;
    lSor_->setObjectName(QStringLiteral("lSor"));
    lSzoveg_ = new QLabel;
    lSzoveg_->setObjectName(QStringLiteral("lSzoveg"));
    lSzoveg_->setWordWrap(true);
    fields->addWidget(new QLabel(QStringLiteral("Sor :")), 0, 0);
    fields->addWidget(lSor_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Szöveg :")), 0, 2);
    fields->addWidget(lSzoveg_, 0, 3, 1, 3);
    for (int i = 0; i < 6; ++i) {
        const QChar letter(u'A' + i);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("e%1").arg(letter));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaxLength(19);
        amounts_[i] = edit;
        const int row = 1 + i % 3;
        const int column = i < 3 ? 0 : 3;
        fields->addWidget(new QLabel(QStringLiteral("%1 oszlop :").arg(letter)), row, column);
        fields->addWidget(edit, row, column + 1);
        if (i < 4) {
            status_[i] = new QLabel(LeaverSheet::openStatus);
            status_[i]->setObjectName(QStringLiteral("lSt%1").arg(letter));
            status_[i]->setMinimumWidth(190);
            fields->addWidget(status_[i], row, column + 2);
        }
    }
    eHo_ = new QLineEdit;
    eHo_->setObjectName(QStringLiteral("eHo"));
    eHo_->setMaxLength(2);
    eHo_->setValidator(new QIntValidator(0, 12, eHo_));
    eHo_->setMaximumWidth(50);
    status_[4] = new QLabel(LeaverSheet::openStatus);
    status_[4]->setObjectName(QStringLiteral("lStHo"));
    fields->addWidget(new QLabel(QStringLiteral("Hónap :")), 4, 0);
    fields->addWidget(eHo_, 4, 1);
    fields->addWidget(status_[4], 4, 2);
    fields->setColumnStretch(5, 1);
    layout->addLayout(fields);

    bGyujtes_ = platform::NamedButton(QStringLiteral("Gyűjtés"), QStringLiteral("bGyujtes"));
    connect(bGyujtes_, &QPushButton::clicked, this, platform::guarded([this] { Collect(); }));
    Button2_ = platform::NamedButton(QStringLiteral("Button2"), QStringLiteral("Button2"));
    Button2_->hide();
    connect(Button2_, &QPushButton::clicked, this, platform::guarded([this] { showDates(); }));
    platform::AcceptPanel* panel =
        createAcceptPanel(QStringLiteral("btnOkKilep"), QStringLiteral("btnNemKilep"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bGyujtes_);
    bottom->addWidget(Button2_);
    bottom->addStretch();
    bottom->addWidget(panel);
    layout->addLayout(bottom);
    return page;
}

QWidget* TfKilep::buildListsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsListak"));
    auto* layout = new QGridLayout(page);
    lListaDatum_ = new QLabel(QStringLiteral("Listán megjelenő dátum"));
    lListaDatum_->setObjectName(QStringLiteral("lListaDatum"));
    eListaDatum_ = new QLineEdit;
    eListaDatum_->setObjectName(QStringLiteral("eListaDatum"));
    eListaDatum_->setInputMask(QStringLiteral("9999.99.99;_"));
    eListaDatum_->setMaximumWidth(100);
    layout->addWidget(lListaDatum_, 0, 0);
    layout->addWidget(eListaDatum_, 0, 1);
    cbKozvetlen_ = new QCheckBox(QStringLiteral("Közvetlenül nyomtatóra"));
    cbKozvetlen_->setObjectName(QStringLiteral("cbKozvetlen"));
    layout->addWidget(cbKozvetlen_, 1, 0, 1, 2);
    auto* rows = new QGroupBox(QStringLiteral(" Megjelenített sorok "));
    auto* rowsLayout = new QVBoxLayout(rows);
    rbAktiv_ = new QRadioButton(QStringLiteral("Csak a bal oldalon aktív"));
    rbAktiv_->setObjectName(QStringLiteral("rbAktiv"));
    rbOsszes_ = new QRadioButton(QStringLiteral("A bal oldalon megjelenő összes"));
    rbOsszes_->setObjectName(QStringLiteral("rbOsszes"));
    rbAktiv_->setChecked(true);
    rowsLayout->addWidget(rbAktiv_);
    rowsLayout->addWidget(rbOsszes_);
    layout->addWidget(rows, 2, 0, 1, 2);

    const QString sheetHint =
        QStringLiteral("Adatlap a munkáltatótól származó jövedelemről és az edóelőlegek "
                       "levonásáról a munkaviszony megszünésekor");
    int row = 3;
    const auto button = [&](const char* caption, const char* name, const QString& hint, auto handler,
                            QPushButton* more = nullptr) {
        QPushButton* b = platform::NamedButton(QString::fromUtf8(caption), QString::fromLatin1(name));
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guarded(handler));
        layout->addWidget(b, row, 0, 1, more ? 1 : 2);
        if (more)
            layout->addWidget(more, row, 1);
        ++row;
        return b;
    };
    const auto more = [this](const char* name, const char* producer) {
        QPushButton* b = platform::NamedButton(QStringLiteral("..."), QString::fromLatin1(name));
        b->setMaximumWidth(40);
        const QString proc = QString::fromLatin1(producer);
        connect(b, &QPushButton::clicked, this, platform::guarded([this, proc] { PrintPlainList(proc); }));
        return b;
    };
    button("Kilépő adatlap", "btnKilepoAdatlap", sheetHint, [this] { PrintSelection(QLatin1Char('A')); });
    button(
        "Igazolás", "btnIgazolas", QStringLiteral("Munkáltatói igazolás járulék  ill. tagdíj levonásáról"),
        [this] { PrintSelection(QLatin1Char('b')); }, more("btnIgazolasLista", "ZRK_lista_kilep_2"));
    button("Foglalkoztatási igazolás", "btnFoglalkoztatasi",
           QStringLiteral("Igazolólap a munkanélküli járadék megállapításhoz"),
           [this] { PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3_2024")); });
    button(
        "Igazolólap (Mg ig)", "btnIgazololapMg",
        QStringLiteral("Őstermelői szöveggel bővített Igazolólap a munkanélküli járadék megállapításhoz"),
        [this] { PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3B")); },
        more("btnIgazololapLista", "ZRK_lista_kilep_3"));
    button(
        "Munkáltatói igazolás", "btnMunkaltatoi",
        QStringLiteral("Munkáltatói igazolás a munkaviszony megszünésekor"),
        [this] { PrintSelection(QLatin1Char('D')); }, more("btnMunkaltatoiLista", "ZRK_lista_kilep_4"));
    QPushButton* hidden = button("Jövedelemigazolás", "btnJovIgE", sheetHint, [this] {
        PrintPerPerson(QLatin1Char('E'), QStringLiteral("ZRK_lista_jovig"));
    });
    hidden->hide();
    button("Tartozás", "btnTartozas", sheetHint,
           [this] { PrintPerPerson(QLatin1Char('F'), QStringLiteral("ZRK_lista_tartozas")); });
    button("Tartozás - csatolva", "btnTartozasCsatolva", QString(),
           [this] { PrintPerPerson(QLatin1Char('f'), QStringLiteral("ZRK_lista_tartozas_csatolva")); });
    button("Összes lista", "btnOsszesLista", QString(), [this] { PrintAll(); });
    button("Jövedelemigazolás", "btnJovIg", QString(), [this] { PrintIncomeList(); });

    bT1041_ = platform::NamedButton(QStringLiteral("&24T1041 Dátum választás"), QStringLiteral("bT1041"));
    connect(bT1041_, &QPushButton::clicked, this, platform::guarded([this] { T1041Step(); }));
    layout->addWidget(bT1041_, row++, 0, 1, 2);
    btnKilep_Xml_ =
        platform::NamedButton(QStringLiteral("Kilépő adatlap XML írás"), QStringLiteral("btnKilep_Xml"));
    connect(btnKilep_Xml_, &QPushButton::clicked, this, platform::guarded([this] { WriteSheetXml(); }));
    layout->addWidget(btnKilep_Xml_, row++, 0, 1, 2);
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

void TfKilep::Init(const QString& mode)
{
    beginSetUp();
    const QString letter = mode.trimmed().left(1).toUpper();
    mode_ = letter == QLatin1String("J") || letter == QLatin1String("M") ? letter : QStringLiteral("K");
    setWindowTitle(FunctionCaption(mode_ == QLatin1String("K") ? 31 : 87));
    {
        const QSignalBlocker outer(PageControl1_);
        const QSignalBlocker inner(PageControl2_);
        for (int i = 0; i < PageControl1_->count(); ++i) {
            PageControl1_->setTabEnabled(i, true);
            PageControl1_->setTabVisible(i, true);
        }
        PageControl2_->setCurrentIndex(0);
        if (mode_ == QLatin1String("K")) {
            list_.setKind(LeaverList::Kind::Leavers);
            PageControl1_->setTabText(0, QStringLiteral("  Adatok karbantartása"));
            PageControl1_->setTabText(1, QStringLiteral("  Listák nyomtatása  "));
            PageControl1_->setTabText(2, QString());
            PageControl1_->setTabEnabled(2, false);
            PageControl1_->setTabVisible(2, false);
            PageControl1_->setTabVisible(3, false);
            lListaDatum_->setText(QStringLiteral("Listán megjelenő dátum"));
            bT1041_->setText(QStringLiteral("&24T1041 Dátum választás"));
            pJovIg_->hide();
            pMunkaba_->hide();
            PageControl1_->setCurrentIndex(1);
        } else {
            list_.setKind(LeaverList::Kind::AllPersons);
            const int own = mode_ == QLatin1String("J") ? 2 : 3;
            for (int i : {0, 1}) {
                PageControl1_->setTabText(i, QString());
                PageControl1_->setTabEnabled(i, false);
                PageControl1_->setTabVisible(i, false);
            }
            PageControl1_->setTabText(2, QStringLiteral("  Jövedelem igazolás  "));
            PageControl1_->setTabVisible(own == 2 ? 3 : 2, false);
            pJovIg_->setVisible(own == 2);
            pMunkaba_->setVisible(own == 3);
            PageControl1_->setCurrentIndex(own);
        }
        lastPage_ = PageControl1_->currentIndex();
        lastSubPage_ = 0;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    year_ = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    month_ = dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    {
        platform::Query reasons(dm.adoPeldany,
                                QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'KI' ORDER BY kod"));
        reasons.open();
        QStringList names;
        for (reasons.first(); !reasons.eof(); reasons.next())
            names << reasons.field(0).asString().trimmed();
        employmentPage_->setReasons(names);
    }
    if (mode_ != QLatin1String("K")) {
        const CertificateTemplate t =
            CertificateTemplates(dm.adoPeldany, [&dm] { return dm.NextId(); })
                .load(mode_ == QLatin1String("J") ? CertificateTemplates::incomeKey
                                                  : CertificateTemplates::commutingKey);
        if (mode_ == QLatin1String("J")) {
            pJovIg_->showTemplate(t);
            pJovIg_->setYear(year_);
        } else {
            pMunkaba_->showTemplate(t);
        }
    }
    rbAktiv_->setChecked(true);
    t1041DateStep_ = false;
    bT1041_->setIcon(QIcon());
    const QModelIndex current = DBGrid1_->selectionModel()->currentIndex();
    reloadPersons(current.isValid() ? current.row() : 0);
    updateEditState();
}

void TfKilep::reloadPersons(int keepRow)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    platform::Query q(dm.adoPeldany);
    list_.statement().render().applyTo(q);
    q.open();
    {
        const QSignalBlocker block(DBGrid1_->selectionModel());
        persons_->setQuery(q);
        if (persons_->rowCount() > 0)
            DBGrid1_->selectionModel()->setCurrentIndex(
                persons_->index(std::clamp(keepRow, 0, persons_->rowCount() - 1), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    lRendezes_->setText(list_.sortLabel());
    LoadPersonPages();
}

int TfKilep::currentPersonId() const
{
    return personValue(QStringLiteral("szem_id")).toInt();
}

QVariant TfKilep::personValue(const QString& field) const
{
    const QModelIndex current = DBGrid1_->selectionModel()->currentIndex();
    return current.isValid() ? persons_->value(current.row(), field) : QVariant();
}

QDate TfKilep::personDate(const QString& field) const
{
    const QVariant v = personValue(field);
    return v.isNull() || !v.isValid() ? QDate() : platform::variantToDateTime(v).date();
}

void TfKilep::LoadPersonPages()
{
    {
        Loading loading(*this);
        lSzemely_->setText(personValue(QStringLiteral("szemely")).toString());
        lNev_->setText(personValue(QStringLiteral("nev")).toString());
        const QDate listDate = personDate(QStringLiteral("kilapdate"));
        eListaDatum_->setText(dateText(listDate.isValid() ? listDate : platform::Clock::today()));
    }
    LoadLeaverSheet();
    if (mode_ == QLatin1String("K")) {
        LoadCertificatePages();
        LoadIncomePage();
    }
}

int TfKilep::currentSheetRow() const
{
    const int row = dbgKilap_->currentRow();
    return row >= 0 && row < sheet_.size() ? row : -1;
}

void TfKilep::LoadLeaverSheet()
{
    const int keep = std::max(0, dbgKilap_->currentRow());
    const int person = currentPersonId();
    const QDate exit = personDate(QStringLiteral("kilep"));
    sheetYear_ = LeaverSheet::sheetYear(exit);
    sheet_.clear();
    if (person > 0 && sheetYear_ > 0) {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
        sheet_ = LeaverSheet(dm.adoPeldany, UserIdText()).rows(person, sheetYear_);
    }
    {
        const QSignalBlocker block(dbgKilap_);
        dbgKilap_->setRowCount(0);
        dbgKilap_->setRowCount(int(sheet_.size()));
        for (int r = 0; r < sheet_.size(); ++r) {
            const LeaverSheetRow& row = sheet_.at(r);
            QStringList cells{row.code, row.text};
            for (const QString& amount : row.amounts)
                cells << groupedAmount(amount);
            platform::SetRowTexts(dbgKilap_, r, cells, 2);
        }
        if (!sheet_.isEmpty())
            dbgKilap_->setCurrentCell(std::min(keep, int(sheet_.size()) - 1), 0);
    }
    ShowSheetRow();
}

void TfKilep::ShowSheetRow()
{
    Loading loading(*this);
    const int r = currentSheetRow();
    if (r < 0) {
        lSor_->clear();
        lSzoveg_->clear();
        for (QLineEdit* e : amounts_)
            e->clear();
        eHo_->clear();
        for (QLineEdit* e : amounts_)
            e->setEnabled(false);
        eHo_->setEnabled(false);
        return;
    }
    const LeaverSheetRow& row = sheet_.at(r);
    lSor_->setText(row.code);
    lSzoveg_->setText(row.text);
    for (int i = 0; i < 6; ++i)
        amounts_[i]->setText(row.stored ? groupedAmount(row.amounts[i]) : QString());
    eHo_->setText(row.month);
    const SheetRowView view = LeaverSheet::view(row);
    QLineEdit* const editors[] = {amounts_[0], amounts_[1], amounts_[2], amounts_[3], eHo_};
    for (int i = 0; i < 5; ++i) {
        editors[i]->setEnabled(view.editors[i].enabled);
        editors[i]->setStyleSheet(view.editors[i].enabled ? QStringLiteral("background-color: aqua;")
                                                          : QStringLiteral("background-color: silver;"));
        status_[i]->setText(view.editors[i].status);
    }
    amounts_[4]->setEnabled(true);
    amounts_[5]->setEnabled(true);
}

bool TfKilep::saveEdits()
{
    const int subPage = PageControl2_->currentIndex();
    if (subPage >= 2 && subPage <= 4) {
        const int keep = DBGrid1_->selectionModel()->currentIndex().row();
        const bool saved = subPage == 2 ? saveEmployment() : subPage == 3 ? saveEmployer() : saveDebt();
        if (!saved)
            return false;
        clearPendingEdits();
        reloadPersons(keep);
        return true;
    }
    const int r = currentSheetRow();
    const int person = currentPersonId();
    if (r < 0 || person <= 0)
        return true;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    std::array<QString, 6> values;
    for (int i = 0; i < 6; ++i)
        values[i] = amounts_[i]->text();
    LeaverSheet(dm.adoPeldany, UserIdText())
        .store(person, sheetYear_, sheet_.at(r).code, values, eHo_->text());
    clearPendingEdits();
    LoadLeaverSheet();
    dbgKilap_->setFocus();
    return true;
}

void TfKilep::reloadFields()
{
    if (PageControl2_->currentIndex() >= 2) {
        LoadCertificatePages();
        return;
    }
    ShowSheetRow();
    dbgKilap_->setFocus();
}

void TfKilep::Collect()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    LeaverSheet(dm.adoPeldany, UserIdText())
        .collect(person, personDate(QStringLiteral("belep")), personDate(QStringLiteral("kilep")));
    LoadLeaverSheet();
}

void TfKilep::SortByColumn(int section)
{
    if (section < 0 || section >= personFields.size())
        return;
    list_.sortByColumn(personFields.at(section));
    titles_->reset();
    titles_->setStyle(section, list_.isDescending() ? 2 : 1);
    reloadPersons(0);
}

void TfKilep::Filter()
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* dialog = context_.findOrMake(own);
    dialog->Init(QStringLiteral("USZKILEP"));
    dialog->showModal();
    list_.applyFilter(dialog->GetFilterText());
    titles_->reset();
    titles_->setStyle(2, 2);
    reloadPersons(0);
}

void TfKilep::ToggleTransferee()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    ::ToggleTransferee(dm.adoPeldany, person, UserIdText());
    reloadPersons(DBGrid1_->selectionModel()->currentIndex().row());
}

void TfKilep::RunCumulation()
{
    const int person = currentPersonId();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    if (person <= 0 || !dm.IdebeEnabled())
        return;
    if (!context_.dialogs().confirm(QStringLiteral("Lefuttatja a 2007. január havi halmozást?")))
        return;
    platform::StoredProc proc(dm.adoPeldany, QStringLiteral("ZRK_gkhalm"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbszem_id")).setValue(person);
    proc.param(QStringLiteral("@xbev")).setValue(2007);
    proc.param(QStringLiteral("@xbho")).setValue(1);
    proc.execProc();
    context_.dialogs().information(QStringLiteral("Lefutott"));
}

void TfKilep::WriteSheetXml()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    const QDate listDate = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    if (!listDate.isValid()) {
        context_.dialogs().error(
            QStringLiteral("Listán megjelenő dátum: a dátum (%1) nem év.hó.nap alakú; a fájl "
                           "nem készült el.")
                .arg(eListaDatum_->text().trimmed()));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kilépő adatlaphoz nincs adatkapcsolat."));
    returns::LeaverSheetXml writer(dm.adoPeldany);
    try {
        const returns::FormFile file = writer.build(person, listDate);
        file.save();
        context_.dialogs().information(returns::LeaverSheetXml::savedMessage(file, writer.familyName()));
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
    }
}

void TfKilep::updateEditState()
{
    const bool free = !hasPendingEdits();
    for (QWidget* w : std::initializer_list<QWidget*>{bSzures_, DBGrid1_, dbgKilap_, bGyujtes_, bVissza_})
        w->setEnabled(free);
}

void TfKilep::pageChanging(QTabWidget* pages, int& last, int page, bool outer)
{
    const bool refused = hasPendingEdits() || (outer && mode_ != QLatin1String("K"));
    if (refused && page != last) {
        const QSignalBlocker block(pages);
        pages->setCurrentIndex(last);
        return;
    }
    last = page;
}

void TfKilep::showPersonId()
{
    context_.dialogs().information(QString::number(currentPersonId()));
}

void TfKilep::showDates()
{
    context_.dialogs().information(dateText(personDate(QStringLiteral("kilep"))));
    const QDate entry = personDate(QStringLiteral("belep"));
    context_.dialogs().information(entry.isValid() ? QString::number(entry.dayOfWeek() % 7 + 1) : QString());
}

bool TfKilep::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lNev_)
            platform::guarded([this] { showPersonId(); })();
        else if (watched == contributions_->healthCaption())
            platform::guarded([this] { RunCumulation(); })();
    }
    return platform::TaskWindow::eventFilter(watched, event);
}

void TfKilep::LoadCertificatePages()
{
    Loading loading(*this);
    const int person = currentPersonId();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverCertificates pages(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    const QDate entry = personDate(QStringLiteral("belep"));
    const QDate exit = personDate(QStringLiteral("kilep"));
    contributions_->show(person > 0 ? ContributionSums::read(dm.adoPeldany, person, year_)
                                    : ContributionSums{});
    employmentPage_->show(person > 0 ? pages.employment(person, exit) : LeaverCertificates::Employment{},
                          entry, exit,
                          person > 0 ? pages.lostTimes(person) : QList<LeaverCertificates::LostTime>{});
    employerPage_->show(person > 0 ? pages.employer(person, year_) : LeaverCertificates::Employer{}, entry,
                        exit);
    const int keep = std::max(0, debtPage_->currentRow());
    debtPage_->show(person > 0 ? LeaverDebts(dm.adoPeldany, UserIdText()).orders(person)
                               : QList<LeaverDebts::Order>{},
                    keep);
}

void TfKilep::LoadIncomePage()
{
    const int person = currentPersonId();
    if (person <= 0) {
        incomePage_->show(year_, {}, {});
        return;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    IncomeMonths income(dm.adoPeldany, [&dm] { return dm.NextId(); });
    income.ensurePreviousYearMonths(person, year_);
    incomePage_->show(year_, income.months(person, year_), income.lostTimes(person));
}

void TfKilep::ShowDebtRow()
{
    Loading loading(*this);
    debtPage_->showCurrent();
}

void TfKilep::RecollectDebt()
{
    const std::optional<LeaverDebts::Order> order = debtPage_->current();
    const int person = currentPersonId();
    if (!order || person <= 0)
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverDebts(dm.adoPeldany, UserIdText()).recollect(person, *order);
    {
        Loading loading(*this);
        debtPage_->show(LeaverDebts(dm.adoPeldany, UserIdText()).orders(person), 0);
    }
    debtPage_->grid()->setFocus();
}

bool TfKilep::saveEmployment()
{
    QString error;
    const std::optional<LeaverCertificates::Employment> answers = employmentPage_->answers(error);
    if (!answers) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int person = currentPersonId();
    // The answers and the average-earnings row they change are stored together.
    platform::TransactionGuard transaction(dm.adoPeldany);
    LeaverCertificates(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
        .storeEmployment(person, personDate(QStringLiteral("kilep")), *answers);
    const QDate listDate = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    LeaverPrintRoutes(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
        .storeAverageEarnings(person, listDate.isValid() ? listDate : platform::Clock::today());
    transaction.commit();
    return true;
}

bool TfKilep::saveEmployer()
{
    QString error;
    const std::optional<LeaverCertificates::Employer> answers = employerPage_->answers(error);
    if (!answers) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const bool daysStored = LeaverCertificates(
                                dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                                .storeEmployer(currentPersonId(), year_, *answers);
    if (!daysStored && answers->sickLeaveDays)
        context_.dialogs().information(
            QStringLiteral(
                "A dolgozónak nincs %1. évi szabadság sora: a betegszabadság napjai nem tárolódtak.")
                .arg(year_));
    return true;
}

bool TfKilep::saveDebt()
{
    const std::optional<LeaverDebts::Order> order = debtPage_->current();
    if (!order)
        return true;
    QString error;
    const std::optional<qint64> deducted = debtPage_->deducted(error);
    if (!deducted) {
        context_.dialogs().error(error);
        return false;
    }
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverDebts(dm.adoPeldany, UserIdText()).storeDeducted(order->id, *deducted);
    return true;
}

QList<int> TfKilep::selectedPersons() const
{
    QList<int> persons;
    if (rbOsszes_->isChecked()) {
        for (int r = 0; r < persons_->rowCount(); ++r)
            persons << persons_->value(r, QStringLiteral("szem_id")).toInt();
    } else if (currentPersonId() > 0) {
        persons << currentPersonId();
    }
    return persons;
}

std::optional<QDate> TfKilep::requiredListDate()
{
    const QString text = eListaDatum_->text().trimmed();
    if (QString(text).remove(QLatin1Char('.')).trimmed().isEmpty()) {
        context_.dialogs().error(QStringLiteral("Kötelző kitölteni !"));
        eListaDatum_->setFocus();
        return std::nullopt;
    }
    const QDate date = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    if (!date.isValid()) {
        context_.dialogs().error(QStringLiteral("Listán megjelenő dátum: a dátum (%1) nem év.hó.nap alakú.")
                                     .arg(eListaDatum_->text().trimmed()));
        eListaDatum_->setFocus();
        return std::nullopt;
    }
    return date;
}

TfKilep_rep& TfKilep::printer()
{
    if (!ownPrinter_) {
        if (TfKilep_rep* found = context_.find<TfKilep_rep>(QStringLiteral("TfKilep_rep")))
            return *found;
    }
    return *context_.findOrMake(ownPrinter_);
}

void TfKilep::printHandOvers(const QList<int>& ids)
{
    for (int id : ids)
        printer().PrintFromWorkList(id);
}

void TfKilep::PrintSelection(QChar letter)
{
    const std::optional<QDate> date = requiredListDate();
    const QList<int> persons = selectedPersons();
    if (!date || persons.isEmpty())
        return;
    if (letter == u'b' || letter == u'B')
        letter = LeaverPrintRoutes::contributionLetter(*date);
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int id = LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .selectionRun(letter, persons, cbKozvetlen_->isChecked(), *date);
    printHandOvers({id});
}

void TfKilep::PrintPerPerson(QChar letter, const QString& producer)
{
    const std::optional<QDate> date = requiredListDate();
    const QList<int> persons = selectedPersons();
    if (!date || persons.isEmpty())
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    printHandOvers(LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .perPersonRuns(letter, producer, persons, cbKozvetlen_->isChecked(), *date));
}

void TfKilep::PrintPlainList(const QString& producer)
{
    const QDate typed = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    const QDate date = typed.isValid() ? typed : platform::Clock::today();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverPrintRoutes routes(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    TfJcAnal_rep* listPrinter = context_.findOrMake(ownListPrinter_);
    for (int person : selectedPersons()) {
        routes.storeAverageEarnings(person, date);
        listPrinter->PrintWorkList(routes.producerRun(producer, person, date), QLatin1Char('1'));
    }
}

void TfKilep::PrintIncomeList()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    const QDate typed = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int id = LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .producerRun(QStringLiteral("ZRK_lista_jovig"), person,
                                    typed.isValid() ? typed : platform::Clock::today());
    context_.findOrMake(ownListPrinter_)->PrintWorkList(id, QLatin1Char('2'));
}

void TfKilep::PrintAll()
{
    if (!requiredListDate())
        return;
    PrintSelection(QLatin1Char('A'));
    PrintSelection(QLatin1Char('b'));
    PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3_2024"));
    PrintSelection(QLatin1Char('D'));
    PrintPerPerson(QLatin1Char('F'), QStringLiteral("ZRK_lista_tartozas"));
}

void TfKilep::T1041Step()
{
    if (!t1041DateStep_) {
        lListaDatum_->setText(QStringLiteral("A kilépés dátuma : "));
        bT1041_->setText(QStringLiteral("&24T1041 xml írás"));
        bT1041_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        t1041DateStep_ = true;
        eListaDatum_->setFocus();
        return;
    }
    printer().setT1041Selection(rbOsszes_->isChecked(), eListaDatum_->text().trimmed());
    printer().WriteT1041Xml(QStringLiteral("K"), QString::number(currentPersonId()));
    lListaDatum_->setText(QStringLiteral("Listán megjelenő dátum :"));
    bT1041_->setText(QStringLiteral("&24T1041 dátum választás"));
    bT1041_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    t1041DateStep_ = false;
}

void TfKilep::SaveTemplate()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    CertificateTemplates templates(dm.adoPeldany, [&dm] { return dm.NextId(); });
    if (mode_ == QLatin1String("J"))
        templates.save(CertificateTemplates::incomeKey, pJovIg_->typedTemplate());
    else if (mode_ == QLatin1String("M"))
        templates.save(CertificateTemplates::commutingKey, pMunkaba_->typedTemplate());
}

platform::ReportPreview* TfKilep::PrintCertificate()
{
    const int person = currentPersonId();
    if (person <= 0 || mode_ == QLatin1String("K"))
        return nullptr;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    PersonCertificates certificates(dm.adoPeldany);
    platform::ReportData reportData;
    QString layout;
    try {
        if (mode_ == QLatin1String("J")) {
            const CertificateTemplate t = pJovIg_->typedTemplate();
            reportData = PersonCertificates::incomeData(
                certificates.income(person, year_, pJovIg_->chosenMonths(0), pJovIg_->chosenMonths(1), t,
                                    platform::Clock::today()));
            layout = QStringLiteral("1");
        } else {
            const CertificateTemplate t = pMunkaba_->typedTemplate();
            const auto [statement, placeAndDate] =
                certificates.commuting(person, t, platform::Clock::today());
            reportData = PersonCertificates::commutingData(statement, placeAndDate, t.closing);
            layout = QStringLiteral("2");
        }
    } catch (const platform::DbError& e) {
        context_.dialogs().error(e.message());
        return nullptr;
    }
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKilep")));
    const std::optional<platform::ReportTemplate> report = book.layout(layout);
    if (!report)
        return nullptr;
    return platform::ReportPreview::showReport(platform::ReportEngine::run(*report, reportData), this);
}
