// The fields of the person record's pages; names are the controls' names that the loads and the
// page saves use.
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/record/pages/TransferPage.h"

#include "personnel/record/pages/FormPages.h"

#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

namespace {

// Handed to edit() as the source name of fields that belong to the person's own row. Fields that
// pass {} in that place give edit() no source, so whoever loads or saves them has to find them by
// control name.
const QString person = QStringLiteral("zrk_kszt");
const QString months = QStringLiteral("zrk_kszt2");

// Puts a named label across two grid columns, the width of one caption and its field. The text may
// be left out, in which case the label stays blank until code finds it by object name and fills
// it. The label gets no parent here; adding it to the page's layout hands it to the page widget.
QLabel* note(QGridLayout* layout, int row, int column, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    layout->addWidget(l, row, column, 1, 2);
    return l;
}

} // namespace

// Builds the page in two halves: captions in columns 0 and 2, their fields in columns 1 and 3.
// gridPage() makes the widget and sets g through the reference, so it has to run before the first
// helper call, and finishGrid() comes after the last row. The row numbers of the two halves are
// independent, which is why the right half can run down to row 12 while the left one stops at 9.
QWidget* TfSzt1::employmentPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    combo(g, 0, 0, QStringLiteral("Jogviszony :"), QStringLiteral("cbjogvi"));
    combo(g, 1, 0, QStringLiteral("Állomány :"), QStringLiteral("cballom"));
    dateEdit(g, 2, 0, QStringLiteral("Belépés :"), QStringLiteral("dtBelep"));
    dateEdit(g, 3, 0, QStringLiteral("Kilépés :"), QStringLiteral("dtKilep"));
    // The trailing 6 passed to edit() and the maximum length are separate settings: the telephone
    // field of the address page passes 20 and still accepts 30 characters. A limit on typing
    // therefore has to be set on the returned field, as here.
    edit(g, 4, 0, QStringLiteral("Napi munkaidő :"), QStringLiteral("eMrendn"), {}, {}, 6)->setMaxLength(6);
    edit(g, 5, 0, QStringLiteral("Rövidebb napon :"), QStringLiteral("eMrendr"), {}, {}, 6)->setMaxLength(6);
    combo(g, 6, 0, QStringLiteral("Munkarend :"), QStringLiteral("cbMunkarend"));
    // Read-only stops typing but not setText(), so code can still fill this field and the paying
    // place below it.
    edit(g, 7, 0, QStringLiteral("Szervezeti egység :"), QStringLiteral("eSzerv"), {}, {}, 30)
        ->setReadOnly(true);
    edit(g, 8, 0, QStringLiteral("Kifizető hely :"), QStringLiteral("eKifh"), {}, {}, 30)->setReadOnly(true);
    check(g, 9, 0, QStringLiteral("Határozott időre szóló szerződés"), QStringLiteral("cbHatarozott"));

    dateEdit(g, 0, 2, QStringLiteral("Születési idő :"), QStringLiteral("dtSzuldat"));
    combo(g, 1, 2, QStringLiteral("Neme :"), QStringLiteral("cbNeme"));
    edit(g, 2, 2, QStringLiteral("Születési hely ir.sz. :"), QStringLiteral("eSzulhirsz"), person);
    edit(g, 3, 2, QStringLiteral("Születési hely :"), QStringLiteral("eSzulh"), person);
    edit(g, 4, 2, QStringLiteral("Anyja neve :"), QStringLiteral("eAnev"), person);
    // Fields of this page with an underscore in the control name also pass their source column in
    // lower case, as eLnev_Vez does with lnev_vez. A renamed control keeps its column only as long
    // as this second name stays as it is.
    edit(g, 5, 2, QStringLiteral("Anyja vezetékneve :"), QStringLiteral("eAnev_vez"), person,
         QStringLiteral("anev_vez"));
    edit(g, 6, 2, QStringLiteral("Anyja utóneve 1 :"), QStringLiteral("eAnev_Ker1"), person,
         QStringLiteral("anev_ker1"));
    edit(g, 7, 2, QStringLiteral("Anyja utóneve 2 :"), QStringLiteral("eAnev_Ker2"), person,
         QStringLiteral("anev_ker2"));
    edit(g, 8, 2, QStringLiteral("Születési név :"), QStringLiteral("eLnev"), person);
    edit(g, 9, 2, QStringLiteral("Születési vezetéknév :"), QStringLiteral("eLnev_Vez"), person,
         QStringLiteral("lnev_vez"));
    edit(g, 10, 2, QStringLiteral("Születési utónév 1 :"), QStringLiteral("eLnev_Ker1"), person,
         QStringLiteral("lnev_ker1"));
    edit(g, 11, 2, QStringLiteral("Születési utónév 2 :"), QStringLiteral("eLnev_Ker2"), person,
         QStringLiteral("lnev_ker2"));
    edit(g, 12, 2, QStringLiteral("Állampolgárság :"), QStringLiteral("eAllamp"), person);
    recordpage::finishGrid(g);
    return w;
}

// Builds three address blocks from one table on the left, the name parts and contacts on the
// right, and a set of invisible qualification fields that belong to no grid cell. Control names
// are put together from the letter of the address kind, so a search for a full name such as eAcimi
// will not find the place where it is made.
QWidget* TfSzt1::addressPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    // Each entry holds the caption, the letter used in the names and the number of the block. A
    // block takes three rows: for "L" with number 2 the postcode lands in row 6, the town in row 7
    // and the street in row 8, under the names eLcimi, eLcimv and eLcimu with the columns lcimi,
    // lcimv and lcimu.
    const std::tuple<const char*, const char*, int> kinds[] = {
        {"Állandó lakcím :", "A", 0}, {"Ideiglenes lakcím :", "I", 1}, {"Levelezési cím :", "L", 2}};
    for (const auto& [caption, kind, row] : kinds) {
        const QString k = QString::fromLatin1(kind);
        QLineEdit* postcode =
            edit(g, row * 3, 0, QString::fromUtf8(caption), QStringLiteral("e") + k + QStringLiteral("cimi"),
                 person, k.toLower() + QStringLiteral("cimi"));
        // The "..." button beside the postcode opens the full address of the kind.
        auto* codeRow = new QWidget;
        auto* codeLine = new QHBoxLayout(codeRow);
        // Without the default margins the postcode stays in line with the plain fields above and
        // below it in the same column.
        codeLine->setContentsMargins(0, 0, 0, 0);
        // edit() has already put the postcode into the grid. It is taken out so that it can share
        // one cell with the button; removeWidget() only drops the layout item, and the field lives
        // on as a child of codeRow once codeLine takes it in.
        g->removeWidget(postcode);
        codeLine->addWidget(postcode);
        auto* full =
            recordpage::namedButton(QStringLiteral("..."), QStringLiteral("b") + k + QStringLiteral("cim"));
        // The width is measured from the font plus 16 pixels, so the button stays narrow but still
        // shows its three dots when the font changes.
        full->setFixedWidth(full->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        codeLine->addWidget(full);
        // The stretch takes up the spare width and keeps the postcode and its button together at
        // the left edge.
        codeLine->addStretch();
        g->addWidget(codeRow, row * 3, 1);
        edit(g, row * 3 + 1, 0, QStringLiteral("Város :"), QStringLiteral("e") + k + QStringLiteral("cimv"),
             person, k.toLower() + QStringLiteral("cimv"));
        edit(g, row * 3 + 2, 0, QStringLiteral("Utca :"), QStringLiteral("e") + k + QStringLiteral("cimu"),
             person, k.toLower() + QStringLiteral("cimu"));
    }
    edit(g, 0, 2, QStringLiteral("Név :"), QStringLiteral("e2Nev"), person, QStringLiteral("nev"));
    edit(g, 1, 2, QStringLiteral("Vezetéknév :"), QStringLiteral("e2Nev_Vez"), person,
         QStringLiteral("nev_vez"));
    edit(g, 2, 2, QStringLiteral("Utónév 1 :"), QStringLiteral("e2Nev_Ker1"), person,
         QStringLiteral("nev_ker1"));
    edit(g, 3, 2, QStringLiteral("Utónév 2 :"), QStringLiteral("e2Nev_Ker2"), person,
         QStringLiteral("nev_ker2"));
    // The telephone and the email pass the same source and the same column, kodch. Only the
    // control name tells them apart, so code that handles these fields by source and column alone
    // would mix the two.
    edit(g, 5, 2, QStringLiteral("Telefon száma : "), QStringLiteral("eTel1"), QStringLiteral("zrk_kszt3"),
         QStringLiteral("kodch"), 20);
    edit(g, 6, 2, QStringLiteral("Email címe :"), QStringLiteral("eEmail"), QStringLiteral("zrk_kszt3"),
         QStringLiteral("kodch"), 30);
    // The two fields are found again by object name, which works because edit() has already placed
    // them on this page. The result is used without a check, so a control renamed above has to be
    // renamed in this list too.
    for (const char* name : {"eTel1", "eEmail"}) {
        auto* contact = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        contact->setMaxLength(30);
        contact->setToolTip(QStringLiteral("Max 30 karakter hosszú lehet"));
    }
    // Three hidden qualification slots (qualification, institution, document number, row id) that the
    // page's save writes back.
    for (int slot = 1; slot <= 3; ++slot) {
        const QString n = QString::number(slot);
        const std::pair<const char*, int> slotFields[] = {
            {"eSzakkepesites", 80}, {"eIntezmeny", 80}, {"eOkiratSzam", 24}};
        for (const auto& [name, width] : slotFields) {
            // These fields enter no layout, so the page is given as parent at once: it owns them
            // and makes them reachable through findChild().
            auto* e = new QLineEdit(w);
            e->setObjectName(QString::fromLatin1(name) + n);
            e->setMaxLength(width);
            e->hide();
            // The field is made by hand and not through edit(), so its change tracking has to be
            // asked for here.
            trackChanges(e);
        }
        auto* id = new QLabel(w);
        id->setObjectName(QStringLiteral("lSzakkId") + n);
        id->hide();
    }
    recordpage::finishGrid(g);
    return w;
}

// Builds the social insurance and contribution fields from two tables of control name and caption,
// with a running row counter for each half. The order of the table entries is the order on the
// screen, and a new entry moves what follows it down without any other edit.
QWidget* TfSzt1::contributionPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    edit(g, 0, 0, QStringLiteral("TAJ szám :"), QStringLiteral("eTajsz"), person);
    combo(g, 1, 0, QStringLiteral("Besorolási bér :"), QStringLiteral("cbBesberj"));
    edit(g, 2, 0, QStringLiteral("Alapbér :"), QStringLiteral("eBesbero"), {}, {}, 15)->setMaxLength(15);
    const std::pair<const char*, const char*> employee[] = {{"eDej_s", "Egészségbiztosítási járulék :"},
                                                            {"eDep_s", "Pénzbeli eb. járulék :"},
                                                            {"eDnj_s", "Nyugdíjjárulék :"},
                                                            {"eDtb_s", "Társadalombiztosítási járulék :"},
                                                            {"eDtd_s", "Pénztártag-díj :"},
                                                            {"eMvj_s", "Munkavállalói járulék :"},
                                                            {"eDtk_s", "Pénztári kiegészítés :"},
                                                            {"eVaj_s", "Vállalkozói járulék :"}};
    // The rows 0 to 2 are taken by the single fields above, so the eight entries fill rows 3 to
    // 10. Captions go through fromUtf8() because of their accented letters; the control names are
    // plain ASCII.
    int row = 3;
    for (const auto& [name, caption] : employee)
        edit(g, row++, 0, QString::fromUtf8(caption), QString::fromLatin1(name), {}, {}, 5)->setMaxLength(5);
    const std::pair<const char*, const char*> employer[] = {
        {"eMej_s", "Munkáltatói eb. járulék :"},    {"eMep_s", "Munkáltatói pénzbeli eb. :"},
        {"eMnj_s", "Nyugdíjbiztosítási járulék :"}, {"eMmj_s", "Munkaadói járulék :"},
        {"eMsh_s", "Szakképzési hozzájárulás :"},   {"eKiva_s", "KIVA : "}};
    // The counter starts again at the top for the right half. The six employer entries take rows 0
    // to 5, the health contribution follows in row 6, and the remaining fields carry on down to
    // row 14.
    row = 0;
    for (const auto& [name, caption] : employer)
        edit(g, row++, 2, QString::fromUtf8(caption), QString::fromLatin1(name), {}, {}, 5)->setMaxLength(5);
    edit(g, row++, 2, QStringLiteral("Egészségügyi hozzájárulás :"), QStringLiteral("eEuh"), {}, {}, 15)
        ->setMaxLength(15);
    check(g, row++, 2, QStringLiteral("Minimálbér utáni járulékfizetés"), QStringLiteral("cbJfizmin"));
    check(g, row++, 2, QStringLiteral("Korkedvezmény-biztosítási járulék"), QStringLiteral("cbJkorkedv"));
    check(g, row++, 2, QStringLiteral("Kiegészítő egészségügyi szolgáltatási járulék"),
          QStringLiteral("cbEuh4"));
    combo(g, row++, 2, QStringLiteral("Startkártya típusa :"), QStringLiteral("cbStartTipus"));
    // The label starts without text, and its row stays reserved between the card type and the
    // start date.
    note(g, row++, 2, QStringLiteral("Label127"));
    dateEdit(g, row++, 2, QStringLiteral("Startkedvezmény kezdete :"), QStringLiteral("eStartTol"));
    edit(g, row++, 2, QStringLiteral("Startkártya száma :"), QStringLiteral("eStartTol2"), person,
         QStringLiteral("starttol2"));
    // lastLabel_ points to the caption of the field built just before. This line has to stay
    // between that edit() and the next helper call; moved below the following dateEdit(), it would
    // give the name to the wrong caption.
    lastLabel_->setObjectName(QStringLiteral("lStartSzam"));
    dateEdit(g, row++, 2, QStringLiteral("Startkedvezmény vege :"), QStringLiteral("eStartIg"));
    recordpage::finishGrid(g);
    return w;
}

// Builds the tax identifiers and income fields on the left, the allowances on the right and the
// pregnancy group under the left half. Fields that influence the allowance labels are kept in
// local pointers and connected to updateAllowanceLabels() only after the page's fields exist.
// formPages_ has to be set before this runs, because the button row at the bottom comes from it.
QWidget* TfSzt1::taxPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    edit(g, 0, 0, QStringLiteral("Adóazonosító jel :"), QStringLiteral("eAdosz"), person);
    edit(g, 1, 0, QStringLiteral("Nyugdíjas törzsszám :"), QStringLiteral("eNytszam"), person);
    edit(g, 2, 0, QStringLiteral("Őstermelői igazolvány száma :"), QStringLiteral("eOsterm_ig"), person,
         QStringLiteral("osterm_ig"));
    edit(g, 3, 0, QStringLiteral("Utolsó havi rendszeres jövedelem :"), QStringLiteral("eUtsor"), {}, {}, 15)
        ->setMaxLength(15);
    combo(g, 4, 0, QStringLiteral("Adóelőleg :"), QStringLiteral("cbAdomod"));
    edit(g, 5, 0, QStringLiteral("Állományon kívüli alapjövedelem :"), QStringLiteral("eAkado"), {}, {}, 15)
        ->setMaxLength(15);
    edit(g, 6, 0, QStringLiteral("Mértéke : "), QStringLiteral("eAkado2012"), {}, {}, 15)->setMaxLength(15);
    edit(g, 7, 0, QStringLiteral("Nyugdíj :"), QStringLiteral("eNyugdij"), {}, {}, 15)->setMaxLength(15);
    combo(g, 8, 0, QStringLiteral("Adójóváírás :"), QStringLiteral("cbAdojo"));
    // Two lists carry the same caption and differ only in their names. This one gets its fixed
    // choices here, with index 0 for "Nem", 1 for "Részben" and 2 for "Teljesen"; a change in
    // their order would change what a stored index means.
    auto* credit3 = combo(g, 9, 0, QStringLiteral("Adójóváírás :"), QStringLiteral("cbAdojo5"));
    credit3->addItems({QStringLiteral("Nem"), QStringLiteral("Részben"), QStringLiteral("Teljesen")});
    edit(g, 10, 0, QStringLiteral("Adójóváírás határa :"), QStringLiteral("eAk100ig"), {}, {}, 15)
        ->setMaxLength(15);

    QLineEdit* family =
        edit(g, 0, 2, QStringLiteral("Családi kedvezmény :"), QStringLiteral("eK_gyerek"), {}, {}, 15);
    family->setMaxLength(15);
    // The zero amount is only the starting text, shown until code sets the label by its name.
    note(g, 1, 2, QStringLiteral("lKGyerek"), QStringLiteral("(0 Ft szja)"));
    QLineEdit* disabilityBase = edit(g, 2, 2, QStringLiteral("Súlyos fogyatékosság alapja :"),
                                     QStringLiteral("eTesti_Alap"), {}, {}, 15);
    disabilityBase->setMaxLength(15);
    edit(g, 3, 2, QStringLiteral("Súlyos fogyatékosság kedvezménye :"), QStringLiteral("eTesti"), {}, {}, 15)
        ->setMaxLength(15);
    QLineEdit* freshBase = edit(g, 4, 2, QStringLiteral("Friss házasok kedvezményének alapja :"),
                                QStringLiteral("eFrisshazas_alap"), {}, {}, 15);
    freshBase->setMaxLength(15);
    note(g, 5, 2, QStringLiteral("lFrisshazas"), QStringLiteral("(0 Ft szja)"));
    edit(g, 6, 2, QStringLiteral("Utolsó év :"), QStringLiteral("eFrissEv"), {}, {}, 4)->setMaxLength(4);
    edit(g, 7, 2, QStringLiteral("Utolsó hónap :"), QStringLiteral("eFrissHo"), {}, {}, 2)->setMaxLength(2);
    check(g, 8, 2, QStringLiteral("KATA - szochot nem kell fizetni"), QStringLiteral("cbKata"));
    QCheckBox* four = check(g, 9, 2, QStringLiteral("SZJA 29/D. § (1) kedvezményt nem kéri"),
                            QStringLiteral("cbNegygyerekes"));
    four->setToolTip(QStringLiteral("Négy vagy több gyermeket nevelő anyák kedvezménye"));
    check(g, 10, 2, QStringLiteral("Nincs minimális járulékalap figyelés"), QStringLiteral("cb301kell"));
    QCheckBox* under25 = check(g, 11, 2, QStringLiteral("25 év alattiak szja kedvezményét nem  kéri"),
                               QStringLiteral("cb25evalatti"));
    QCheckBox* mothers = check(g, 12, 2, QStringLiteral("30 év alatti anyák kedvezményét nem  kéri"),
                               QStringLiteral("cb30evalattianyak"));

    auto* pregnancy = new QGroupBox(QStringLiteral("Várandóság"));
    pregnancy->setObjectName(QStringLiteral("gbVarandosag"));
    auto* p = new QGridLayout(pregnancy);
    edit(p, 0, 0, QStringLiteral("Magzatok száma :"), QStringLiteral("e15430"), {}, {}, 2)->setMaxLength(2);
    // Each end of the period is split into three fields whose names add a digit to a common stem:
    // e15410 with four characters, then e15411 and e15412 with two each. The second entry gives
    // e15420 to e15422 in the same way.
    const std::pair<const char*, const char*> ends[] = {{"Kezdete :", "e1541"}, {"Vége :", "e1542"}};
    for (int r = 0; r < 2; ++r) {
        edit(p, r + 1, 0, QString::fromUtf8(ends[r].first),
             QString::fromLatin1(ends[r].second) + QLatin1Char('0'), {}, {}, 4)
            ->setMaxLength(4);
        // The two short parts have no caption of their own, so they are built by hand in columns 2
        // and 3 beside the field from edit(). For the same reason their names, length, width and
        // change tracking are set here.
        auto* m = new QLineEdit;
        m->setObjectName(QString::fromLatin1(ends[r].second) + QLatin1Char('1'));
        m->setMaxLength(2);
        auto* d = new QLineEdit;
        d->setObjectName(QString::fromLatin1(ends[r].second) + QLatin1Char('2'));
        d->setMaxLength(2);
        for (QLineEdit* e : {m, d}) {
            e->setFixedWidth(e->fontMetrics().averageCharWidth() * 3 + 12);
            trackChanges(e);
        }
        p->addWidget(m, r + 1, 2);
        p->addWidget(d, r + 1, 3);
    }
    // The group takes rows 11 to 13 of the left half, directly under the last field in row 10. The
    // button row below therefore starts at 14; another row on the left would have to move both.
    g->addWidget(pregnancy, 11, 0, 3, 2);
    // textChanged also fires when code sets the text, so filling these two fields during a load
    // refreshes the labels. The call can then arrive while other fields of the page still hold
    // their former values.
    connect(freshBase, &QLineEdit::textChanged, this, &TfSzt1::updateAllowanceLabels);
    connect(family, &QLineEdit::textChanged, this, &TfSzt1::updateAllowanceLabels);
    // textEdited fires only for typing by the user. Setting the disability base from code does not
    // reach updateAllowanceLabels() through this connection.
    connect(disabilityBase, &QLineEdit::textEdited, this, &TfSzt1::updateAllowanceLabels);
    // toggled follows changes made by the user and by setChecked() alike, but only when the state
    // really changes. The other two check boxes of this half have no part in the labels.
    for (QCheckBox* box : {four, under25, mothers})
        connect(box, &QCheckBox::toggled, this, &TfSzt1::updateAllowanceLabels);
    g->addWidget(formPages_->taxButtons(), 14, 0, 1, 4);
    recordpage::finishGrid(g);
    return w;
}

// Starts a page that has a list on top: the grid fills row 0 across all four columns, so the
// caller's fields begin in row 1. The layout goes back through the reference and is still open;
// the caller adds its fields and then passes it to listPagePanel(), which closes it.
QWidget* TfSzt1::listPage(QGridLayout*& layout, const QString& gridName, const QStringList& titles)
{
    QWidget* w = recordpage::gridPage(layout);
    auto* grid = listGrid(gridName, titles);
    listGrids_ << grid;
    layout->addWidget(grid, 0, 0, 1, 4);
    return w;
}

// Closes a page begun with listPage() and wraps it in its save panel with the row buttons. The
// suffix goes into the row buttons and has to differ from page to page. The two -1 values stand
// where pages of the forms tabs give their tab and inner tab numbers, as a list page has neither.
QWidget* TfSzt1::listPagePanel(QWidget* content, QGridLayout* layout, SavePage save, int page,
                               const QString& suffix)
{
    recordpage::finishGrid(layout);
    // The page number is captured by value because the buttons call back long after this method
    // has returned.
    QWidget* buttons = rowButtons(suffix, [this, page](EditState::RowMode m) { startListRow(page, m); });
    return withPanel(content, save, page, -1, -1, buttons);
}

// Builds the fund membership list with its entry fields. A field of the entry row has to be added
// to listPageFields_ as well as to the layout, since the helpers return it but the page itself
// does the collecting.
QWidget* TfSzt1::membershipPage()
{
    QGridLayout* g = nullptr;
    QWidget* w =
        listPage(g, QStringLiteral("dbgTagsag"),
                 {QStringLiteral("Szervezet"), QStringLiteral("Belépés"), QStringLiteral("Kilépés")});
    listPageFields_ << combo(g, 1, 0, QStringLiteral("Pénztár :"), QStringLiteral("cbPenztar"));
    auto* type = combo(g, 1, 2, QStringLiteral("Tagság :"), QStringLiteral("cbTagTipus"));
    type->addItems({QStringLiteral("Nincs"), QStringLiteral("Magán"), QStringLiteral("Önkéntes"),
                    QStringLiteral("Kamarai")});
    listPageFields_ << type;
    listPageFields_ << edit(g, 2, 0, QStringLiteral("Azonosító :"), QStringLiteral("eTagKod"), {}, {}, 20);
    listPageFields_ << dateEdit(g, 3, 0, QStringLiteral("Kezdete :"), QStringLiteral("eTagBelep"));
    listPageFields_ << dateEdit(g, 4, 0, QStringLiteral("Vége :"), QStringLiteral("eTagKilep"));
    auto* percent = edit(g, 2, 2, QStringLiteral("Százalék :"), QStringLiteral("eTagSzazalek"), {}, {}, 6);
    // The number handling is set up per field, with the caption passed along as the field's name.
    // Both fields join listPageFields_ below once they are ready.
    numberField(percent, QStringLiteral("Százalék"));
    auto* amount = edit(g, 3, 2, QStringLiteral("Összeg :"), QStringLiteral("eTagOsszeg"), {}, {}, 12);
    numberField(amount, QStringLiteral("Összeg"));
    listPageFields_ << percent << amount;
    // The button stands on the page as it always has; no action is bound to it.
    auto* stateFund = new QPushButton(QStringLiteral("Államiba visszalépett"));
    stateFund->setObjectName(QStringLiteral("bAllamiba"));
    g->addWidget(stateFund, 4, 2, 1, 2);
    return listPagePanel(w, g, SavePage::Membership, EditState::MembershipPage, QStringLiteral("tag"));
}

// Builds the list of prepared items in the same way as the membership page. The "Megnevezés"
// column has no entry field, so the grid's seven columns and the six fields below do not match one
// to one; code that copies a row into the fields has to go by name and not by position.
QWidget* TfSzt1::presetPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = listPage(g, QStringLiteral("dbgElokeszites"),
                          {QStringLiteral("Jogcím"), QStringLiteral("Megnevezés"), QStringLiteral("%"),
                           QStringLiteral("Összeg"), QStringLiteral("Hónapok"), QStringLiteral("Limit"),
                           QStringLiteral("Hátralék")});
    listPageFields_ << edit(g, 1, 0, QStringLiteral("Jogcím :"), QStringLiteral("eElJogcim"), {}, {}, 6);
    listPageFields_ << edit(g, 2, 0, QStringLiteral("Százalék :"), QStringLiteral("eElSzazalek"), {}, {}, 6);
    listPageFields_ << edit(g, 3, 0, QStringLiteral("Összeg :"), QStringLiteral("eElOsszeg"), {}, {}, 12);
    listPageFields_ << edit(g, 1, 2, QStringLiteral("Limit :"), QStringLiteral("eElLimit"), {}, {}, 12);
    listPageFields_ << edit(g, 2, 2, QStringLiteral("Hátralék :"), QStringLiteral("eElHatralek"), {}, {}, 12);
    listPageFields_ << check(g, 3, 2, QStringLiteral("Minden hónap"), QStringLiteral("cbMindenHonap"));
    auto* toPayroll =
        recordpage::namedButton(QStringLiteral("Számfejtésbe"), QStringLiteral("bSzamfejtesbe"));
    connect(toPayroll, &QPushButton::clicked, this,
            [this] { context_.dialogs().information(actionNotAvailableMessage); });
    g->addWidget(toPayroll, 4, 0);
    return listPagePanel(w, g, SavePage::Preset, EditState::PresetPage, QStringLiteral("elo"));
}

// Here the page object builds its own content, grid, fields and row buttons, and this method only
// registers them and adds the panel. Its buttons come ready from the object, so the wiring to
// startListRow() in listPagePanel() does not apply to this page.
QWidget* TfSzt1::transferPage()
{
    auto* page = new TransferPage(*this, context_);
    listGrids_ << page->grid();
    listPageFields_ << page->fields();
    return withPanel(page->content(), SavePage::Transfer, EditState::TransferPage, -1, -1, page->buttons());
}
