// The window's pages and their fields: what the constructor lays out.
#include "returns/healthstats/TfTbStatjel.h"

#include "core/session/DataModule.h"
#include "database/SchemaModel.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using returns::healthstats::MonthlyStatistics;

namespace {

// A width of 0 leaves Qt's own length limit in place, which suits the read-only name and count
// fields. With `digits` set, typing is held to whole numbers between -999999999 and 999999999, a
// range that fits a 32-bit int, so a later toInt() can't overflow on typed input. A minus sign
// counts toward the width: a field of width 4 takes 9999 but only -999.
QLineEdit* edit(const QString& name, int width, bool digits = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (width > 0)
        e->setMaxLength(width);
    // The validator has the field as its parent, so the two are destroyed together. It filters
    // typing only: setText() bypasses it, and an empty field is allowed while editing, so code
    // that reads the field must expect empty text.
    if (digits)
        e->setValidator(new QIntValidator(-999999999, 999999999, e));
    // The field is returned without a parent. It gets one, and with it an owner, when the layout
    // it is put in belongs to a page. A field that never reaches a layout would have to be deleted
    // by the caller.
    return e;
}

// A field that writes a text column of the case table takes at most the column's characters.
QLineEdit* caseText(const QString& name, const QString& column)
{
    // The limit comes from the schema, so widening a column there widens the field too. The column
    // name is a plain string and the compiler can't check it. A width of 0 or less would leave the
    // field without a limit, because edit() sets one only for positive widths.
    return edit(name, database::columnWidth(QStringLiteral("zrk_tp_statjel"), column));
}

// The object name is set apart from the text, so a label can start empty and be filled later, as
// the year and month labels are.
QLabel* label(const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

} // namespace

// Each build function assigns the widget members of its page. Those pointers have no initial value
// in the class, so nothing may use a page's widgets before its build function has run. The tabs
// are added in the order of the page numbers used elsewhere, which count from one: page 1 is tab
// index 0, page 4 is index 3 and page 5 is index 4. Moving a tab breaks that match.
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
    // The grid starts without captions, like openGrid_ on page 1. Both get the same titles further
    // down, once both exist, so open and closed cases keep one column layout.
    closedGrid_ = platform::MakeListTable(QStringLiteral("dbgKorabbi"), {}, nullptr);
    closedLayout->addWidget(closedGrid_);
    pages_->addTab(closedPage, QStringLiteral("Korábbi időszakok"));
    pages_->addTab(buildPersonPage(), QStringLiteral("Analitika"));
    pages_->addTab(buildFormPage(), QStringLiteral("OEP havi statisztika"));
    pages_->addTab(buildPaymentPage(), QStringLiteral("Fizetési jegyzék"));
    pages_->addTab(buildCashBookPage(), QStringLiteral("Segélyezési pénztárnapló"));
    pages_->addTab(new QWidget, QStringLiteral("Korábbi időszakok"));
    root->addWidget(pages_, 1);

    // The position in this list is the column number in both case grids. The caption "Tipus"
    // stands twice, at index 2 and at index 19, so a column must be addressed by its number and
    // not looked up by its title. Inserting a title shifts the ones after it, and the width rule
    // below with them.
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
        // Widths go by index: 220 for the name in column 1, 80 for the start and end dates in 5
        // and 6 and for columns 15 to 20, and 56 for the rest. The count comes from the titles
        // just set, so this loop must run after setColumnCount().
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, c == 1 ? 220 : c == 5 || c == 6 || c >= 15 ? 80 : 56);
    }
    resize(1240, 760);
    // This comes last because the panels it has to work with are collected in actionPanels_ and
    // acceptPanels_ while pages 1, 4 and 5 are built. Called earlier, it would find those lists
    // empty or partly filled.
    applyEditMode();
}

// Makes the two button groups of an editable page, one to start an edit and one to finish it, and
// returns them side by side in one widget. The page number is captured by value in the start
// buttons, so start() learns which page asked. The groups themselves are kept in member lists,
// because the caller only gets the outer widget.
QWidget* TfTbStatjel::editPanels(int page)
{
    // Page 1 has button names without a number, as in "bFelvitel", while page 4 gives
    // "bFelvitel4". The panel names further down do carry a number on page 1, so there the empty
    // suffix is replaced by "1", giving "pGombok1". Code that finds widgets by object name depends
    // on both forms.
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
    // Neither accept() nor cancel() is told the page, so they depend on what the window keeps
    // about the running edit: editPage_ and mode_. One edit at a time is therefore all that the
    // three pages can share.
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(no, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    // The edit is dropped before close(), so whatever runs during closing sees the window in
    // Browse mode with no edit pending. With the order reversed, closing would still meet the
    // unfinished edit.
    connect(quit, &QPushButton::clicked, this, platform::guarded([this] {
                editing_ = false;
                mode_ = Browse;
                close();
            }));
    // Page 5 offers only "Módosítás".
    add->setVisible(page != 5);
    // The hidden buttons are still created, named and connected, so the panel has the same make-up
    // on all three pages. On page 5 the user can reach start() from here only with Modify.
    remove->setVisible(page != 5);
    QWidget* actions = platform::ButtonRow({add, modify, remove});
    actions->setObjectName(QStringLiteral("pGombok") + (suffix.isEmpty() ? QStringLiteral("1") : suffix));
    QWidget* accepts = platform::ButtonRow({ok, no, quit});
    accepts->setObjectName(QStringLiteral("pRendben") + (suffix.isEmpty() ? QStringLiteral("1") : suffix));
    // Both lists grow together, so one index gives matching panels. As the constructor builds page
    // 1, then 4, then 5, index 0 belongs to page 1, index 1 to page 4 and index 2 to page 5. The
    // list index is not the page number.
    actionPanels_ << actions;
    acceptPanels_ << accepts;
    auto* both = new QWidget;
    auto* row = new QHBoxLayout(both);
    // The outer widget adds no margin of its own, so the buttons line up with whatever else the
    // page puts in the same row.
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
    // While an edit runs, moving in the grid must not refill the fields, or the typed values would
    // be lost. The handler is connected before the fields below exist; that holds because it reads
    // the members only when it fires, and the grid has no rows to move between during
    // construction.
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
    // The two dates are plain text fields. The tooltip tells the user the year-month-day form,
    // 20150315 for 15 March 2015, but the field itself limits only the length, so the form has to
    // be checked where the text is read. In this form, comparing two complete dates as text gives
    // their order in time.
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
    // This field has no number validator, unlike the day counts around it, so it can take a
    // decimal sign but also letters. Up to 12 characters of any text can arrive, and converting it
    // to a number can fail.
    eNapalap_ = edit(QStringLiteral("eNapalap"), 12);
    eJovtip_ = caseText(QStringLiteral("eJovtip"), QStringLiteral("jovtip"));
    eJovtip_->setToolTip(QStringLiteral("1: Megelőző 180 nap\r\n2: Megelőző 120 nap\r\n3: Szerződés szerinti "
                                        "jövedelem\r\n4: Minimál bér\r\n5: Kedvezmény-szabály"));
    eTaposz_ = edit(QStringLiteral("eTaposz"), 9, true);
    lGyertaj_ = label(QStringLiteral("lGyertaj"), QStringLiteral("Gyerek TAJ : "));
    lRecid_ = label(QStringLiteral("lRecid"));
    // An explicit hide() outlasts the showing of the parent: the label goes into the bottom row
    // below, yet stays invisible and takes no room when the page appears.
    lRecid_->hide();
    lBrutto_ = label(QStringLiteral("lBrutto"));

    auto* fields = new QGridLayout;
    // The order here is the order on screen, four pairs to a row. The empty caption of eGyertaj_
    // is a marker: its place is taken by lGyertaj_, which is a member and so can be reached after
    // construction, while the other captions are made on the spot. Only one entry may be left
    // empty, since a single label can't stand in two cells.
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
        // A caption and its field take two grid columns. For i = 14, eGyertaj_, the row is 14 / 4
        // = 3 and the column is (14 % 4) * 2 = 4, so the caption goes to column 4 and the field to
        // column 5. The 20 pairs fill five rows of eight columns.
        const int column = (i % 4) * 2;
        fields->addWidget(cells.at(i).first.isEmpty() ? static_cast<QWidget*>(lGyertaj_)
                                                      : new QLabel(cells.at(i).first),
                          row, column);
        fields->addWidget(cells.at(i).second, row, column + 1);
    }
    // The grid layout had no parent until now. Adding it to the page's layout makes the page the
    // parent of the fields and captions, so they are shown and destroyed with it.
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
    // The two counts appear as one "first / second" pair. They are members so that they can be
    // filled later, and read-only because they only report.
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
    // Both buttons run the same method; the flag alone decides whether the quarterly file (false)
    // or the CSED file (true) is written.
    connect(quarterly, &QPushButton::clicked, this, platform::guarded([this] { writeQuarterly(false); }));
    connect(csed, &QPushButton::clicked, this, platform::guarded([this] { writeQuarterly(true); }));
    layout->addWidget(platform::ButtonRow({quarterly, csed}));
    const QString red =
        QStringLiteral("QLabel { background: #c00000; color: white; padding: 8px; font-weight: bold; }");
    // The two red labels act as buttons: each is given its handler when it is created, so there is
    // no clicked signal to connect. This one is needed only here and stays a local variable, owned
    // by the page through the layout. The label for collecting the next quarter is kept in
    // lGyujtes_, so its text or visibility can be changed later.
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
    // This only asks the window to close. Unlike "Kilép", it leaves editing_ and mode_ as they
    // are, so an edit still open on another page is met during closing and not dropped beforehand.
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(platform::ButtonRow({back}));
    return page;
}

namespace {

// The period labels and the "Időszak" button of a monthly page.
QHBoxLayout* periodRow(QLabel* year, QLabel* month, QLabel* monthNumber, QPushButton* choose)
{
    // The row is returned without a parent, and the caller's addLayout() takes it over together
    // with its widgets. Pages 6 and 7 pass a null monthNumber because they have no such label,
    // which is why it alone is tested; the other three pointers must be valid.
    auto* row = new QHBoxLayout;
    row->addWidget(year);
    row->addWidget(month);
    if (monthNumber)
        row->addWidget(monthNumber);
    row->addStretch();
    row->addWidget(choose);
    return row;
}

// The suffix keeps the names apart: "4" gives eA4 to eE4 and "5" gives eA5 to eE5. The list order
// is fixed as A to E, so index 0 is column A and index 4 is column E for whoever reads or fills
// it. The size of a value is bounded by the validator, at 999999999 either way, and not by the 12
// characters.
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
    // The caption is paired with the field by position, so the letters must keep the order used in
    // valueFields(). With value(), a list longer than the letters would get a bare " :" caption,
    // where at() would go out of range.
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
    // The "Időszak" buttons of pages 4 to 7 all call the same method, and the window has a single
    // year_ and month_. A period chosen on one page is therefore the period of the other monthly
    // pages as well.
    connect(choose, &QPushButton::clicked, this, platform::guarded([this] { ChoosePeriod(); }));
    layout->addLayout(periodRow(lEv_, lHo_, lHoHo_, choose));
    // The values A to E begin at column 5 here, after the person's number, the name and the line.
    // On page 5 they begin at column 4 and the line stands before the name, so column numbers
    // can't be carried over from one grid to the other.
    personGrid_ = platform::MakeListTable(QStringLiteral("dbgAnalitika"),
                                          {QStringLiteral("EV"), QStringLiteral("ho"),
                                           QStringLiteral("Személy"), QStringLiteral("Név"),
                                           QStringLiteral("sor"), QStringLiteral("A"), QStringLiteral("b"),
                                           QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("E")},
                                          nullptr);
    personGrid_->setColumnWidth(3, 200);
    // As on page 1, the fields follow the current row only while no edit is running, so moving in
    // the grid doesn't overwrite what was typed.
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
    // The name is looked up at each keystroke while a new row is being added: typing 123 asks for
    // 1, 12 and 123. An unknown number clears the name, so one from an earlier match can't remain;
    // empty text is asked for as 0. The signal textEdited comes from the user's typing and not
    // from setText(), so filling the field from the grid starts no lookup.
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
    // The read-only test comes first, before the button or the label changes, so a read-only
    // window returns with nothing to undo. The period is taken from year_ and month_ at the time
    // of the click.
    connect(bGyujtes_, &QPushButton::clicked, this, platform::guarded([this] {
                if (isReadOnly())
                    return;
                lFolyamatban_->show();
                bGyujtes_->setEnabled(false);
                bGyujtes_->setStyleSheet(QStringLiteral("color: red;"));
                // The guard puts the button and the label back on every way out, including an
                // exception thrown by the procedure or by the reload. Without it, a failed run
                // would leave the button disabled. It must be created before the calls that can
                // fail. It fires when the handler ends, so the button stays disabled during the
                // reload too.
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
                // The grid holds its own copies of the values, so what the procedure wrote shows
                // up only after this reload. If execProc() throws, the line is skipped and the
                // rows already shown remain.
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
                // The button stands on page 4, but its result is the per-line table of page 5, so
                // the form rows are reloaded and the person rows are left alone. The tab doesn't
                // change; the user sees the totals on switching to page 5.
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
    // Name and line are read-only on this page even during an edit, so a row keeps its place on
    // the form and only the values A to E can be typed over.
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
    // Writing the file and printing sit beside the edit panels and not inside them, so showing or
    // hiding those panels doesn't by itself affect these two buttons.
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
    // The columns are four fixed ones, then an amount and a "nap" column for each payment kind
    // that has a title, then the total. Two titled kinds give 4 + 2 * 2 + 1 = 9 columns. Kinds
    // with an empty title get no columns, so the code that fills the rows must skip the same
    // kinds, or its values slide under the wrong captions.
    QStringList titles{QStringLiteral("NEV"), QStringLiteral("TAJSZ"), QStringLiteral("tol"),
                       QStringLiteral("ig")};
    for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds())
        if (!k.title.isEmpty())
            titles << k.title << QStringLiteral("nap");
    titles << QStringLiteral("Összesen");
    paymentGrid_ = platform::MakeListTable(QStringLiteral("dbgFizetesi"), titles, nullptr);
    paymentGrid_->setColumnWidth(0, 200);
    // From column 4 on, amounts fall on even numbers and days on odd ones, so the parity picks the
    // width. With two titled kinds, columns 4 and 6 get 84, columns 5 and 7 get 44, and the total
    // in column 8 is even and gets 84 as well. Another fixed column in front would swap the
    // widths.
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
    // One list of titles serves all three cash grids, so their amounts keep the same order. Only
    // the offset differs: the amounts start at column 1 in the grid by date and in the total, and
    // at column 3 in the grid by person, after name, number and date.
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
    // The wider first columns must be set after the loop, which gives every column of the three
    // grids a width of 90.
    cashByPerson_->setColumnWidth(0, 200);
    cashTotal_->setColumnWidth(0, 200);
    // The total is kept to a low strip and added without a stretch factor, so the extra height
    // goes to the other two grids, shared one to two in favour of the list by person.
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
