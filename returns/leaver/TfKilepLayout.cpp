// The window's pages and their fields, as the constructor lays them out.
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

// Builds the window's widget tree and wires its signals: the person list with its buttons on the
// left, two nested tab widgets on the right. buildLayout creates the list and the tabs and calls
// buildSheetPage and buildListsPage for the two largest pages; both return a page without a
// parent, which addTab then adopts. The widgets the window needs later are stored in members, and
// most user actions are routed to the window's own methods through platform::guarded. Several
// connections depend on order: models and tabs are set up first, then their change signals are
// connected.
const QString separatorEntry = QStringLiteral("........................");

} // namespace

// Assigns the widget pointers of the class, which have no initial value in the header, so it has
// to run once before any method that touches a widget. The two page builders it calls fill in
// their own share.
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
    // Called with a row number of persons_, not of the titles_ model that the view shows. It
    // captures this, so list_ and persons_ are read when a row is coloured and a later change of
    // list kind takes effect by itself.
    persons_->setRowColour([this](int row) -> QVariant {
        if (list_.kind() != LeaverList::Kind::Leavers)
            return {};
        const QString dio = persons_->value(row, QStringLiteral("dio")).toString();
        // The fourth character of dio decides. The length test comes first because at(3) requires
        // at least four characters: "000I" gives the red background, while "00I" and an empty
        // value give no colour.
        return dio.size() >= 4 && dio.at(3) == u'I' ? QVariant(QColor(255, 100, 100)) : QVariant();
    });
    titles_ = new TitleStyleModel(this);
    titles_->setSourceModel(persons_);
    titles_->setStyle(2, 2);
    // setModel gives the view a new selection model, so the currentRowChanged connection below
    // must follow it. Setting another model later would leave that connection on the old selection
    // model.
    DBGrid1_->setModel(titles_);
    DBGrid1_->setMinimumWidth(330);
    // Widths can only be set once the model has given the header its sections. The numbers follow
    // the order in setColumns: 0 is szemely, 1 is nev; kilep keeps the default width.
    DBGrid1_->setColumnWidth(0, 60);
    DBGrid1_->setColumnWidth(1, 170);
    DBGrid1_->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // The dotted lines are ordinary entries, disabled so that they cannot be chosen. This leaves
    // the transferee switch as the one active entry of the menu.
    popup_->addAction(separatorEntry)->setEnabled(false);
    QAction* transferee = popup_->addAction(QStringLiteral("Átlépő ki/be"));
    transferee->setObjectName(QStringLiteral("tlpkibe1"));
    popup_->addAction(separatorEntry)->setEnabled(false);
    connect(transferee, &QAction::triggered, this, platform::guarded([this] { ToggleTransferee(); }));
    // The position of the request is relative to the viewport, not to the whole table with its
    // header, so it is the viewport that has to map it to the screen.
    connect(DBGrid1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(DBGrid1_->viewport()->mapToGlobal(at)); });
    connect(DBGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int section) { SortByColumn(section); }));
    // Fires when the current row changes, not when the cursor moves sideways within a row, so the
    // pages are not reloaded for the same person. A reset of the selection model emits nothing;
    // code that resets the list has to refresh the pages itself.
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
    // A QLabel has no clicked signal, so its events are taken through the window's eventFilter.
    // The health caption of the contribution page is watched by the same filter further down.
    lNev_->installEventFilter(this);
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    head->addWidget(pendingMark());
    right->addLayout(head);

    PageControl1_ = new QTabWidget;
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl2_ = new QTabWidget;
    PageControl2_->setObjectName(QStringLiteral("PageControl2"));
    // Has to stay the first tab: lastSubPage_ starts at 0, and the order of the addTab calls fixes
    // the index that pageChanging receives.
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
    // Puts an accept panel into the place a page reserves for it. The cast is unchecked, so
    // panelSlot() must return a widget that already has a box layout.
    const auto placePanel = [this](QWidget* slot, const char* accept, const char* cancel) {
        static_cast<QBoxLayout*>(slot->layout())
            ->addWidget(createAcceptPanel(QString::fromLatin1(accept), QString::fromLatin1(cancel)));
    };
    placePanel(employmentPage_->panelSlot(), "btnOkIg", "btnNemIg");
    placePanel(employerPage_->panelSlot(), "btnOkMig", "btnNemMig");
    placePanel(debtPage_->panelSlot(), "btnOkTart", "btnNemTart");
    // The lists come from the pages, so a new editor is tracked as soon as its page returns it
    // from editors(). The debt page has no such list here; its deducted field is registered
    // separately.
    for (QWidget* editor : employmentPage_->editors() + employerPage_->editors())
        trackChanges(editor);
    trackChanges(debtPage_->deductedField());
    connect(debtPage_, &LeaverDebtPage::currentChanged, this, platform::guarded([this] { ShowDebtRow(); }));
    connect(debtPage_, &LeaverDebtPage::recollectAsked, this, platform::guarded([this] { RecollectDebt(); }));
    PageControl1_->addTab(PageControl2_, QStringLiteral("  Adatok karbantartása  "));
    PageControl1_->addTab(buildListsPage(), QStringLiteral("  Listák nyomtatása  "));
    pJovIg_ = new IncomeCertificatePage;
    pMunkaba_ = new CommutingPage;
    // Both save buttons lead to the same method, as do both print buttons below, and no argument
    // tells which page was used. The method has to find that out from the window's state.
    connect(pJovIg_->saveButton(), &QPushButton::clicked, this,
            platform::guarded([this] { SaveTemplate(); }));
    connect(pMunkaba_->saveButton(), &QPushButton::clicked, this,
            platform::guarded([this] { SaveTemplate(); }));
    connect(pJovIg_->printButton(), &QPushButton::clicked, this,
            platform::guarded([this] { PrintCertificate(); }));
    connect(pMunkaba_->printButton(), &QPushButton::clicked, this,
            platform::guarded([this] { PrintCertificate(); }));
    // month_ is read at the click through this. Capturing its value here would freeze the month as
    // it was while the window was being built.
    connect(pJovIg_->lastThreeButton(), &QPushButton::clicked, this,
            [this] { pJovIg_->toggleLastThreeMonths(month_); });
    PageControl1_->addTab(pJovIg_, QStringLiteral("Jövedelem igazolás"));
    PageControl1_->addTab(pMunkaba_, QStringLiteral("Munkábajárás"));
    // Connected after the tabs are added, because the first addTab already emits currentChanged.
    // The signal comes after the switch and carries only the new index, so the old one is kept in
    // lastPage_ and passed by reference: going from the first to the second tab calls pageChanging
    // with last 0 and page 1.
    connect(PageControl1_, &QTabWidget::currentChanged, this,
            [this](int page) { pageChanging(PageControl1_, lastPage_, page, true); });
    connect(PageControl2_, &QTabWidget::currentChanged, this,
            [this](int page) { pageChanging(PageControl2_, lastSubPage_, page, false); });
    right->addWidget(PageControl1_, 1);
    setMinimumSize(1060, 600);
}

// Builds the grid, the editors for its current row and the button line with the accept panel.
// Selecting a cell leads to ShowSheetRow; the editors and status labels are stored in members, in
// arrays indexed by column letter.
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
    // Grid columns 2 to 7 hold the amounts A to F, so amount i of amounts_ belongs to grid column
    // i + 2. The titles are right-aligned like the amount editors below.
    for (int c = 2; c < 8; ++c) {
        dbgKilap_->setColumnWidth(c, 70);
        if (QTableWidgetItem* title = dbgKilap_->horizontalHeaderItem(c))
            title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Unlike the person list, this also fires when the cursor moves to another cell of the same
    // row, and when the table loses its current cell. ShowSheetRow can therefore run repeatedly
    // for one row or with no row selected.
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
    // Places A to C in the left block and D to F in the right one, below the heading in row 0. For
    // i = 4 the letter is E, the object name eE, the row 1 + 4 % 3 = 2 and the label column 3,
    // with the editor in column 4.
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
        // Only A to D have a status label. Indexes of amounts_ and status_ agree up to 3 and then
        // part: amounts_[4] is E, but status_[4] is the month's label, so one loop over both must
        // stop at 4.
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
    // Restricts typing only: text put in by setText is not checked, and the field can still be
    // empty. Code that reads the month has to handle both.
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
    // An explicit hide() holds when the window is shown, so the button stays invisible until
    // something calls show() on it.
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

// Builds the date field, the choice of persons and a column of print buttons. Two local helpers
// create the buttons; the row counter is advanced with each one, so the order of the calls is the
// order on the page.
QWidget* TfKilep::buildListsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsListak"));
    auto* layout = new QGridLayout(page);
    lListaDatum_ = new QLabel(QStringLiteral("Listán megjelenő dátum"));
    lListaDatum_->setObjectName(QStringLiteral("lListaDatum"));
    eListaDatum_ = new QLineEdit;
    eListaDatum_->setObjectName(QStringLiteral("eListaDatum"));
    // The mask demands digits but does not check the calendar, so 2024.13.99 can be typed. An
    // untouched field returns ".." from text(), because the dots remain when the blanks are
    // removed; isEmpty() is no test for a missing date.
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
    // The two radio buttons share the group box as parent, which makes them exclusive. Checking
    // one here ensures that a choice exists from the start.
    rbAktiv_->setChecked(true);
    rowsLayout->addWidget(rbAktiv_);
    rowsLayout->addWidget(rbOsszes_);
    layout->addWidget(rows, 2, 0, 1, 2);

    const QString sheetHint =
        QStringLiteral("Adatlap a munkáltatótól származó jövedelemről és az edóelőlegek "
                       "levonásáról a munkaviszony megszünésekor");
    // Rows 0 to 2 are taken by the date, the check box and the group of persons.
    int row = 3;
    // Adds one button in the next grid row. With a companion button it takes column 0 and leaves
    // column 1 to the companion; without one it spans both. Capturing by reference is possible
    // because the helper is used only inside this method, while the handlers passed in capture
    // just this.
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
        // The producer's name is turned into a QString and captured by value, since the click
        // handler outlives this call.
        const QString proc = QString::fromLatin1(producer);
        connect(b, &QPushButton::clicked, this, platform::guarded([this, proc] { PrintPlainList(proc); }));
        return b;
    };
    button("Kilépő adatlap", "btnKilepoAdatlap", sheetHint, [this] { PrintSelection(QLatin1Char('A')); });
    // The case of the letter counts: this is a lower-case b, and the two debt buttons below differ
    // by F and f. QChar compares them as different letters.
    button(
        "Igazolás", "btnIgazolas", QStringLiteral("Munkáltatói igazolás járulék  ill. tagdíj levonásáról"),
        [this] { PrintSelection(QLatin1Char('b')); }, more("btnIgazolasLista", "ZRK_lista_kilep_2"));
    button("Foglalkoztatási igazolás", "btnFoglalkoztatasi",
           QStringLiteral("Igazolólap a munkanélküli járadék megállapításhoz"),
           [this] { PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3_2024")); });
    // Shares the letter C with the button above; only the producer differs. Its companion prints
    // the plain list of a third producer, so the three names must not be merged.
    button(
        "Igazolólap (Mg ig)", "btnIgazololapMg",
        QStringLiteral("Őstermelői szöveggel bővített Igazolólap a munkanélküli járadék megállapításhoz"),
        [this] { PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3B")); },
        more("btnIgazololapLista", "ZRK_lista_kilep_3"));
    button(
        "Munkáltatói igazolás", "btnMunkaltatoi",
        QStringLiteral("Munkáltatói igazolás a munkaviszony megszünésekor"),
        [this] { PrintSelection(QLatin1Char('D')); }, more("btnMunkaltatoiLista", "ZRK_lista_kilep_4"));
    // Has the same caption as the visible button btnJovIg below but another handler, so the two
    // can only be told apart by object name. It is hidden after being added and still uses up row
    // 8, which puts the next button in row 9.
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

    // The ampersand makes 2 the shortcut key of the button. It is kept in a member, unlike the
    // buttons made by the helper.
    bT1041_ = platform::NamedButton(QStringLiteral("&24T1041 Dátum választás"), QStringLiteral("bT1041"));
    connect(bT1041_, &QPushButton::clicked, this, platform::guarded([this] { T1041Step(); }));
    layout->addWidget(bT1041_, row++, 0, 1, 2);
    btnKilep_Xml_ =
        platform::NamedButton(QStringLiteral("Kilépő adatlap XML írás"), QStringLiteral("btnKilep_Xml"));
    connect(btnKilep_Xml_, &QPushButton::clicked, this, platform::guarded([this] { WriteSheetXml(); }));
    layout->addWidget(btnKilep_Xml_, row++, 0, 1, 2);
    // After ten helper buttons in rows 3 to 12 and the two above in 13 and 14, row is 15, the
    // first empty one. Giving it the stretch keeps the buttons together at the top; column 2 does
    // the same towards the left.
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(2, 1);
    return page;
}
