// The layout of the student wages window: the person and record lists on the left, the four pages on
// the right, each control named as the window's code and tests reach it.
#include "student/wages/TfDyx_Ber.h"

#include "core/persons/PersonPanel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using student::WageMaster;

namespace {

// Makes a value label without a parent; the layout it is added to hands it to that layout's
// widget, which then deletes it. It starts with the text emptyField, so a panel that has not been
// filled yet reads the same as a record without values.
QLabel* valueLabel(const QString& name)
{
    auto* l = new QLabel(TfDyx_Ber::emptyField);
    l->setObjectName(name);
    // Lets the user mark and copy a value, such as a tax number, which a plain QLabel does not
    // allow.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the accents of capital letters ("Üres mező").
    l->setMinimumHeight(l->fontMetrics().height() + 4);
    return l;
}

// Sets only an upper width, so a field can still shrink in a narrow window; a caller that needs a
// lower bound sets it itself, as eCeg_ does.
QLineEdit* edit(const QString& name, int width)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

// Captions and value-label names of a person-data panel, in order.
struct Caption {
    // The caption is read as UTF-8 because it holds accented letters; the name is read as Latin-1
    // and becomes part of an object name, so keep it plain ASCII.
    const char* text;
    const char* name;
};

// Builds one form row per caption and appends its value label to labels in the same order, so the
// position in the caption list is the label's index. The object name is prefix plus name: "lF" and
// "Nev" give "lFNev", while the master page's "lT" gives "lTNev", which keeps findChild lookups
// apart. It appends without clearing, so a second call with the same list would leave the old
// labels in front.
QWidget* labelPanel(const QList<Caption>& captions, QList<QLabel*>& labels, const QString& prefix)
{
    auto* w = new QWidget;
    auto* form = new QFormLayout(w);
    form->setContentsMargins(0, 0, 0, 0);
    for (const Caption& c : captions) {
        QLabel* value = valueLabel(prefix + QString::fromLatin1(c.name));
        value->setWordWrap(true);
        labels << value;
        form->addRow(QString::fromUtf8(c.text), value);
    }
    return w;
}

} // namespace

// Creates all the window's controls and has to run once, before anything touches the control
// pointers, as these have no initial value in the class. The signals of the left lists are
// connected before the right side exists, so neither list may be given rows or a current cell
// until this method is done.
void TfDyx_Ber::buildLayout()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    // The object name differs from the member name here ("bUjRekord" for bUj_), as it does for
    // several other buttons and tables. Lookups by name are case-sensitive and need the string, so
    // renaming a member is harmless while changing the string is not.
    bUj_ = platform::NamedButton(QStringLiteral("Új rekordok keresése"), QStringLiteral("bUjRekord"));
    auto* leftTop = new QHBoxLayout;
    leftTop->addWidget(bSzures_);
    leftTop->addWidget(bUj_);
    leftTop->addStretch();
    left->addLayout(leftTop);
    persons_ = new PersonPanel(context_, QStringLiteral("DBGrid1"),
                               {{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                                {QStringLiteral("nev"), QStringLiteral("Név")},
                                {QStringLiteral("szuldat"), QStringLiteral("Szül.dat.")}},
                               {QStringLiteral("adosz")});
    records_grid_ = platform::MakeListTable(
        QStringLiteral("DBGrid2"),
        {QStringLiteral("Dolgozó"), QStringLiteral("Név"), QStringLiteral("Szül.dat.")}, nullptr);
    records_grid_->setColumnWidth(1, 220);
    persons_->grid()->setColumnWidth(0, 70);
    persons_->grid()->setColumnWidth(1, 270);
    // The last column takes what the fixed ones leave: 70 + 270 = 340, so at the stack's minimum
    // width of 380 at most 40 pixels remain for the birth date.
    persons_->grid()->horizontalHeader()->setStretchLastSection(true);
    leftGrids_ = new QStackedWidget;
    // The order fixes the stack's indexes: 0 is the person list, 1 the list of outside records.
    // Only one of them is visible at a time.
    leftGrids_->addWidget(persons_);
    leftGrids_->addWidget(records_grid_);
    leftGrids_->setMinimumWidth(380);
    left->addWidget(leftGrids_, 1);
    bCsoportos_ = platform::NamedButton(QStringLiteral("Csoportos fogadás"), QStringLiteral("bCsoportos"));
    bVege_ = platform::NamedButton(QStringLiteral("Vége"), QStringLiteral("bVege"));
    auto* leftBottom = new QHBoxLayout;
    leftBottom->addWidget(bCsoportos_);
    leftBottom->addStretch();
    leftBottom->addWidget(bVege_);
    left->addLayout(leftBottom);
    root->addLayout(left);
    connect(persons_, &PersonPanel::personChanged, this, platform::guarded([this] { personChanged(); }));
    // The signal's row and column arguments are dropped, so the handler has to ask the grid for
    // its current row. Qt also emits this signal when only the column changes and when the grid
    // loses its current cell, so the handler can run again for the same row or with no row at all.
    connect(records_grid_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { recordChanged(); }));
    connect(bSzures_, &QPushButton::clicked, this,
            platform::guarded([this] { persons_->filter(QStringLiteral("UDYX_BER")); }));
    connect(bUj_, &QPushButton::clicked, this, platform::guarded([this] { FetchOutsideRecords(); }));
    connect(bCsoportos_, &QPushButton::clicked, this, platform::guarded([this] { RunGroupTakeover(); }));
    connect(bVege_, &QPushButton::clicked, this, [this] { close(); });

    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    lSzemely_ = new QLabel;
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_ = new QLabel;
    lNev_->setObjectName(QStringLiteral("lNev"));
    // Works on a copy of the label's own font, so family and size stay as they are and only the
    // weight changes.
    QFont bold = lNev_->font();
    bold.setBold(true);
    lSzemely_->setFont(bold);
    lNev_->setFont(bold);
    lSzuldat_ = new QLabel;
    lSzuldat_->setObjectName(QStringLiteral("lSzuldat"));
    lAdoazon_ = new QLabel;
    lAdoazon_->setObjectName(QStringLiteral("lAdoazon"));
    // Minimum widths keep the header from jumping as short and long values alternate; the name
    // takes the remaining width through its stretch factor.
    lSzemely_->setMinimumWidth(60);
    lSzuldat_->setMinimumWidth(90);
    lAdoazon_->setMinimumWidth(90);
    head->addWidget(lSzemely_);
    head->addWidget(lNev_, 1);
    head->addWidget(lSzuldat_);
    head->addSpacing(12);
    head->addWidget(lAdoazon_);
    right->addLayout(head);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The order of the addTab calls sets the page numbers: 0 wages, 1 hours intake, 2 master data,
    // 3 firms. Inserting or moving a tab shifts the numbers by which a page is selected. Each
    // build method returns a page without a parent, and addTab takes ownership of it.
    pages_->addTab(buildWagePage(), QStringLiteral("Bér adatok"));
    pages_->addTab(buildHoursPage(), QStringLiteral("Bér adatok fogadása"));
    pages_->addTab(buildMasterPage(), QStringLiteral("Törzsadatok átvétele"));
    pages_->addTab(buildFirmPage(), QStringLiteral("Cégtörzs átvétele"));
    right->addWidget(pages_, 1);
    // Stretch 1 against the left side's 0 gives the extra width of an enlarged window to the
    // pages.
    root->addLayout(right, 1);
    setMinimumSize(1000, 620);
}

// Builds the wage list with its edit fields below it. The list's signal is connected before those
// fields are created, which works because the table is still empty; rows may be added only after
// the page is complete.
QWidget* TfDyx_Ber::buildWagePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    dbgBer_ = platform::MakeListTable(QStringLiteral("dbgBer"),
                                      {QStringLiteral("Cég "), QStringLiteral("Bér")}, nullptr);
    dbgBer_->setColumnWidth(0, 360);
    connect(dbgBer_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { loadWageFields(); }));
    layout->addWidget(dbgBer_, 1);
    eCeg_ = edit(QStringLiteral("eCeg"), 520);
    eCeg_->setMinimumWidth(420);
    // The firm cannot be typed in; the "..." button next to it leads to pickFirm instead.
    eCeg_->setReadOnly(true);
    bCeg_ = platform::NamedButton(QStringLiteral("..."), QStringLiteral("bCeg"));
    lCegId_ = new QLabel(QStringLiteral("0"));
    lCegId_->setObjectName(QStringLiteral("lCegId"));
    // The label serves as storage, not display: it starts as "0", stays reachable by its object
    // name and takes no room in the layout while hidden.
    lCegId_->hide();
    eBer_ = edit(QStringLiteral("eBer"), 120);
    // Accepts digits only, so "150000" can be typed but "-5" or "1 500" cannot. An empty field
    // also counts as valid, so whoever reads it has to deal with empty text. With the 12-digit
    // limit the value can reach 999999999999, which does not fit a 32-bit integer.
    eBer_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eBer_));
    eBer_->setMaxLength(12);
    cbBerjelleg_ = new QComboBox;
    cbBerjelleg_->setObjectName(QStringLiteral("cbBerjelleg"));
    // The combo box index follows the order of kindNames().
    cbBerjelleg_->addItems(WageMaster::kindNames());
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Cég : ")), 0, 0);
    grid->addWidget(eCeg_, 0, 1);
    grid->addWidget(bCeg_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bér : ")), 1, 0);
    grid->addWidget(eBer_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bér jellege : ")), 2, 0);
    grid->addWidget(cbBerjelleg_, 2, 1);
    // The empty fourth column absorbs spare width, so the fields stay next to their captions.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addWidget(lCegId_);
    bFelvitel_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitelmunk"));
    bModosit_ = platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("bModositmunk"));
    bTorles_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorlesmunk"));
    btnOk_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnok1"));
    btnNem_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnnem1"));
    // The buttons are grouped into two widgets so that each set can be shown or hidden with one
    // call.
    wageActions_ = platform::ButtonRow({bFelvitel_, bModosit_, bTorles_});
    wageAccept_ = platform::ButtonRow({btnOk_, btnNem_});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(wageActions_);
    bottom->addWidget(wageAccept_);
    layout->addLayout(bottom);
    // The three buttons start the same routine and differ only in the Action passed; Rendben and
    // Mégsem below lead to acceptWage and cancelWage.
    connect(bFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { startWage(Insert); }));
    connect(bModosit_, &QPushButton::clicked, this, platform::guarded([this] { startWage(Change); }));
    connect(bTorles_, &QPushButton::clicked, this, platform::guarded([this] { startWage(Delete); }));
    connect(btnOk_, &QPushButton::clicked, this, platform::guarded([this] { acceptWage(); }));
    connect(btnNem_, &QPushButton::clicked, this, platform::guarded([this] { cancelWage(); }));
    connect(bCeg_, &QPushButton::clicked, this, platform::guarded([this] { pickFirm(); }));
    return page;
}

// Builds the hours fields, the takeover button and the personal data panel. Typing in the month or
// hours field is what leads into the hours edit.
QWidget* TfDyx_Ber::buildHoursPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lCeg_ = new QLabel;
    lCeg_->setObjectName(QStringLiteral("lCeg"));
    lCeg_->setWordWrap(true);
    eHo_ = edit(QStringLiteral("eHo"), 50);
    // Limits the length, not the range: "0", "13" and an empty field all pass, so a valid month is
    // not guaranteed by the field itself.
    eHo_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), eHo_));
    eEv_ = edit(QStringLiteral("eEv"), 70);
    eOra_ = edit(QStringLiteral("eOra"), 90);
    // Takes either decimal separator with at most two decimals: "7,5" and "7.25" pass, "7,255"
    // does not. Empty text and a lone "," also pass, so conversion to a number must handle both
    // separators and text without digits.
    eOra_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]{0,2})?")), eOra_));
    lOraber_ = new QLabel;
    lOraber_->setObjectName(QStringLiteral("lOraber"));
    eBerOsszeg_ = edit(QStringLiteral("eBerOsszeg"), 120);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Cég : ")), 0, 0);
    // Spans columns 1 to 5, the width of the three caption and field pairs in the hours row below.
    grid->addWidget(lCeg_, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Hónap : ")), 1, 0);
    grid->addWidget(eHo_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Év : ")), 1, 2);
    grid->addWidget(eEv_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Óra : ")), 2, 0);
    grid->addWidget(eOra_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Órabér : ")), 2, 2);
    grid->addWidget(lOraber_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bér : ")), 2, 4);
    grid->addWidget(eBerOsszeg_, 2, 5);
    grid->setColumnStretch(6, 1);
    layout->addLayout(grid);
    btnOk2_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnOk2"));
    btnNem2_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnNem2"));
    hoursAccept_ = platform::ButtonRow({btnOk2_, btnNem2_});
    // Hidden at the start because no hours edit is running yet.
    hoursAccept_->hide();
    layout->addWidget(hoursAccept_);
    bElfogad_ = platform::NamedButton(QStringLiteral("Elfogad"), QStringLiteral("bElfogad"));
    bElfogad_->setMinimumWidth(170);
    layout->addWidget(bElfogad_, 0, Qt::AlignLeft);
    lDarab_ = new QLabel;
    lDarab_->setObjectName(QStringLiteral("lDarab"));
    lDarab_->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(lDarab_);
    // The 13 labels land in personLabels_ in this order. It matches the master page only up to
    // index 8 (Lakcim): Bszam is 9 here but 12 there, so the two lists cannot be filled by the
    // same index.
    personData_ = labelPanel({{"Név: ", "Nev"},
                              {"Születési név:", "Lnev"},
                              {"Anjya neve :", "Anev"},
                              {"Adószám :", "Adoazon"},
                              {"TAJ szám :", "Tajsz"},
                              {"Született :", "Szuldat"},
                              {"Születési hely : ", "Szulh"},
                              {"Neme :", "Neme"},
                              {"Lakcíme : ", "Lakcim"},
                              {"Bankszámlaszáma : ", "Bszam"},
                              {"Állampolgárság :", "Allamp"},
                              {"Email címe : ", "Email"},
                              {"Adójóváírás :", "Adojov"}},
                             personLabels_, QStringLiteral("lF"));
    personData_->setObjectName(QStringLiteral("pSzemelyadat"));
    personData_->hide();
    layout->addWidget(personData_);
    layout->addStretch();
    // textEdited fires only on the user's typing, not on setText, so showing another record does
    // not count as an edit. With textChanged, merely moving through the list would run these
    // handlers.
    connect(eOra_, &QLineEdit::textEdited, this, platform::guarded([this] { hoursChanged(); }));
    // Runs on every keystroke in the month field, so BeginHoursEdit must tolerate being called
    // while the edit is already on.
    connect(eHo_, &QLineEdit::textEdited, this, platform::guarded([this] { BeginHoursEdit(); }));
    connect(btnOk2_, &QPushButton::clicked, this, platform::guarded([this] { acceptHours(); }));
    connect(btnNem2_, &QPushButton::clicked, this, platform::guarded([this] { cancelHours(); }));
    // The bool result is dropped here; for a single takeover the button has no next record to hold
    // back.
    connect(bElfogad_, &QPushButton::clicked, this, platform::guarded([this] { TakeOverWorker(); }));
    return page;
}

// Builds the master data panel with 14 labels, one more than the hours page because of Ertcim at
// index 9. The captions, masterLabels_ and the code that fills them have to keep the same order.
QWidget* TfDyx_Ber::buildMasterPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    masterData_ = labelPanel({{"Név: ", "Nev"},
                              {"Születési név:", "Lnev"},
                              {"Anjya neve :", "Anev"},
                              {"Adószám :", "Adoazon"},
                              {"TAJ szám :", "Tajsz"},
                              {"Született :", "Szuldat"},
                              {"Születési hely : ", "Szulh"},
                              {"Neme :", "Neme"},
                              {"Lakcíme : ", "Lakcim"},
                              {"Értesítési cím: ", "Ertcim"},
                              {"Állampolgárság : ", "Allamp"},
                              {"Adójóváírást kér :", "Adojov"},
                              {"Bankszámlaszám : ", "Bszam"},
                              {"Email cím : ", "Email"}},
                             masterLabels_, QStringLiteral("lT"));
    layout->addWidget(masterData_);
    lBelepes_ = new QLabel;
    lBelepes_->setObjectName(QStringLiteral("lBelepes"));
    // Both labels start hidden and have no caption beside them, so any text put in them has to
    // explain itself, and they need an explicit show.
    lBelepes_->hide();
    lKilepes_ = new QLabel;
    lKilepes_->setObjectName(QStringLiteral("lKilepes"));
    lKilepes_->hide();
    layout->addWidget(lBelepes_);
    layout->addWidget(lKilepes_);
    bAtvesz_ = platform::NamedButton(QStringLiteral("Átvesz"), QStringLiteral("bAtvesz"));
    bAtvesz_->setMinimumWidth(170);
    // Left alignment keeps the button at its own width, at least 170, instead of stretching it
    // across the page.
    layout->addWidget(bAtvesz_, 0, Qt::AlignLeft);
    lDarab2_ = new QLabel;
    lDarab2_->setObjectName(QStringLiteral("lDarab2"));
    lDarab2_->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(lDarab2_);
    layout->addStretch();
    connect(bAtvesz_, &QPushButton::clicked, this, platform::guarded([this] { TakeOverMasterData(); }));
    return page;
}

QWidget* TfDyx_Ber::buildFirmPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The panel widget is not kept in a member; its values are reached through firmLabels_, with
    // indexes 0 (Adoszam) to 4 (Telefon).
    layout->addWidget(labelPanel({{"Közös azonosító :", "Adoszam"},
                                  {"Cégnév :", "Nev"},
                                  {"Cím :", "Cim"},
                                  {"Ügyintéző : ", "Ugyintezo"},
                                  {"Telefonszám : ", "Telefon"}},
                                 firmLabels_, QStringLiteral("lC")));
    bAtvesz2_ = platform::NamedButton(QStringLiteral("Átvesz"), QStringLiteral("bAtvesz2"));
    layout->addWidget(bAtvesz2_, 0, Qt::AlignLeft);
    layout->addStretch();
    // Unlike the other two takeovers, TakeOverFirm returns nothing, so a caller cannot tell
    // success from a return value.
    connect(bAtvesz2_, &QPushButton::clicked, this, platform::guarded([this] { TakeOverFirm(); }));
    return page;
}
