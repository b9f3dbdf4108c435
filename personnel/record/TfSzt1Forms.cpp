// The "Nyomtatványok", "Idősoros" and "Munkaügy" pages of the person record.
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"

#include "personnel/record/pages/CourtOrderPage.h"
#include "personnel/record/pages/FormPages.h"
#include "personnel/record/pages/LeavePage.h"
#include "personnel/record/pages/TablePages.h"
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

namespace {

// The unnamed namespace gives this file its own constant, separate from the one of the same name
// beside the other field pages. The two texts have to be kept equal by hand.
const QString person = QStringLiteral("zrk_kszt");

} // namespace

// Builds the inner tabs in a fixed order, from 0 for "Szabadságok" to 8 for "TB ellátások ideje".
// The number passed to withPanel() is the index of the tab: 1 for the entry sheet, 2 for "Egyéb ",
// up to 8 for the benefit periods. Inserting or moving a tab means renumbering the later panels.
// leavePage_, formPages_ and tablePages_ take part in the building, and the last two have to exist
// before this runs.
QWidget* TfSzt1::formsPage()
{
    forms_ = new QTabWidget;
    forms_->setObjectName(QStringLiteral("PageControl2"));
    QGridLayout* g = nullptr;

    // "Szabadságok": a page with its own changed state and accept panel.
    leavePage_ = new LeavePage(context_);
    forms_->addTab(leavePage_, QStringLiteral("Szabadságok"));

    // "Belépő adatlap"
    QWidget* entry = recordpage::gridPage(g);
    edit(g, 0, 0, QStringLiteral("Belépés :"), QStringLiteral("eABelep"), {}, {}, 10)->setMaxLength(10);
    auto* entryGrid =
        listGrid(QStringLiteral("dbgBelepo"),
                 {QStringLiteral("Dátum"), QStringLiteral("Összeg 1"), QStringLiteral("Összeg 2"),
                  QStringLiteral("Összeg 3"), QStringLiteral("Összeg 4"), QStringLiteral("Összeg 5")});
    listGrids_ << entryGrid;
    g->addWidget(entryGrid, 1, 0, 1, 4);
    recordpage::finishGrid(g);
    forms_->addTab(withPanel(entry, SavePage::EntrySheet, EditState::FormsPage, 1),
                   QStringLiteral("Belépő adatlap"));

    // "Egyéb "
    QWidget* other = recordpage::gridPage(g);
    // The number at the start of each text equals the index of the entry, 0 to 10. Keeping the
    // list in this order keeps the index and the printed code the same.
    auto* alk = combo(g, 0, 0, QStringLiteral("Alkalmazás minősége :"), QStringLiteral("cbAlkmin0"));
    alk->addItems(
        {QStringLiteral("0 -  Nem részesül nyugellátásban"), QStringLiteral("1 - Öregségi nyugdíj"),
         QStringLiteral("2 - Rokkantsági nyugdíj"), QStringLiteral("3 - Baleseti rokkantsági nyugdíj"),
         QStringLiteral("4 - Korhatár előtti ellátás"), QStringLiteral("5 - Szolgálati járandóság"),
         QStringLiteral("6 - Táncművészeti életjáradék"), QStringLiteral("7 - Átmeneti bányászjáradék"),
         QStringLiteral("8 - Rehabilitációs ellátás"), QStringLiteral("9 - Rokkantsági ellátás"),
         QStringLiteral("10 - Balettművészeti életjáradékban részesül.")});
    edit(g, 1, 0, QStringLiteral("Alkalmazás minősége :"), QStringLiteral("eAlkmin1"), person);
    edit(g, 2, 0, QStringLiteral("Biztosítási jogviszony kódja :"), QStringLiteral("eAlkmin2"), person);
    auto* feor = edit(g, 3, 0, QStringLiteral("FEOR :"), QStringLiteral("eFeor"), person);
    auto* feorName = new QLabel;
    feorName->setObjectName(QStringLiteral("lFeorNev"));
    g->addWidget(feorName, 4, 0, 1, 2);
    // A FEOR number typed by the user is looked up as it changes; the load brings its name along.
    connect(feor, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Without a repository or with a blank field the name is cleared and nothing is looked up.
        // Otherwise each edit asks for the name again, so partly typed numbers are looked up as
        // well; typing 2411 asks for 2, 24, 241 and 2411. Text that is not a number becomes 0 in
        // toInt(), and the lookup is made with that.
        setFeorName(repository_ && !text.trimmed().isEmpty()
                        ? repository_->codeName(QStringLiteral("F"), text.trimmed().toInt())
                        : QString());
    });
    // The column feor is passed explicitly because the control is called eFeorsz. It is a separate
    // field from eFeor above, and only eFeor drives the name lookup.
    edit(g, 5, 0, QStringLiteral("Feorszám  :"), QStringLiteral("eFeorsz"), person, QStringLiteral("feor"));
    edit(g, 6, 0, QStringLiteral("Külső azonosító :  "), QStringLiteral("eSzemely2"), {}, {}, 8)
        ->setMaxLength(8);
    edit(g, 7, 0, QStringLiteral("Végkielégítés hónapjainak száma :"), QStringLiteral("eVegkiegHo"), {}, {},
         3)
        ->setMaxLength(3);
    edit(g, 8, 0, QStringLiteral("A 08-as bevallásban szerepel-e :"), QStringLiteral("eA08ba"), {}, {}, 3)
        ->setMaxLength(3);
    edit(g, 9, 0, QStringLiteral("08-09-es lap készüljön-e :"), QStringLiteral("eA08_10"), {}, {}, 1)
        ->setMaxLength(1);
    edit(g, 10, 0, QStringLiteral("Egysz foglalkoztatott:"), QStringLiteral("eEgyszFogl"), {}, {}, 1)
        ->setMaxLength(1);
    edit(g, 11, 0, QStringLiteral("Egysz foglalkoztatott - g oszlop: "), QStringLiteral("eEgyszFogl_G"), {},
         {}, 1)
        ->setMaxLength(1);
    edit(g, 12, 0, QStringLiteral("Aktív dologzó"), QStringLiteral("eBszamf"), {}, {}, 3)->setMaxLength(3);
    edit(g, 13, 0, QStringLiteral("Adatait együtt kell feladni (törzsszám) : "),
         QStringLiteral("eSzemely08_apa"), {}, {}, 8)
        ->setMaxLength(8);
    edit(g, 14, 0, QStringLiteral("Korkedvezményre jogosító munkakör kódja  :"),
         QStringLiteral("eJkorkedv_kod"), person);
    edit(g, 15, 0, QStringLiteral("EKHO :"), QStringLiteral("eEkho"), person, QStringLiteral("ekho"))
        ->setToolTip(QStringLiteral("0 : Általános feltételek szerint fizet\n1 : Minden jövedelme EKHO-s\n"
                                    "2 : Minimál béren felüli jövedelme EKHO-s"));
    // The index carries the meaning: 0 for "Nem" and 1 for "Igen". In the same way the list below
    // has the minimum wage at 0 and the guaranteed minimum at 1.
    auto* tartozik = combo(g, 0, 2, QStringLiteral("Tartozik :"), QStringLiteral("cbTartozik"));
    tartozik->addItems({QStringLiteral("Nem"), QStringLiteral("Igen")});
    auto* wage = combo(g, 1, 2, QStringLiteral("Bérminimum :"), QStringLiteral("cbGarBere"));
    wage->addItems({QStringLiteral("Minimál bér"), QStringLiteral("Garantált bérminimum")});
    edit(g, 2, 2, QStringLiteral("Adóhatósági adómegállapítást választ  :"),
         QStringLiteral("eBerkompenzacio"), {}, {}, 1)
        ->setMaxLength(1);
    check(g, 3, 2, QStringLiteral("NEM kér munkáltatói adómegállapítást"), QStringLiteral("cbMunkAdomegall"));
    auto* family = new QGroupBox(QStringLiteral("Eseti számfejtésben érvényesíti a családi kedvezményt"));
    family->setObjectName(QStringLiteral("rgCsk_Esetibe"));
    auto* familyRow = new QHBoxLayout(family);
    auto* familyGroup = new QButtonGroup(family);
    // The button's position is the digit stored at position 4 of the person's flags.
    const char* const choices[] = {"Nem", "Csak az adó esetén", "Igen"};
    // The index serves both as the button's id in the group and as the end of its name,
    // rgCsk_Esetibe0 to rgCsk_Esetibe2. The id has to be given, as QButtonGroup would otherwise
    // hand out negative numbers that match no stored digit.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(choices[i]));
        r->setObjectName(QStringLiteral("rgCsk_Esetibe") + QString::number(i));
        familyGroup->addButton(r, i);
        familyRow->addWidget(r);
        // Radio buttons are built without the page helpers, so each one is put under change
        // tracking here.
        trackChanges(r);
    }
    // Two rows high: one row of the page is too low for the group's title and its buttons.
    family->setMinimumHeight(family->sizeHint().height());
    // The group covers rows 4 and 5 of the right half, which is why the next field goes into row
    // 6.
    g->addWidget(family, 4, 2, 2, 2);
    edit(g, 6, 2, QStringLiteral("REHAB kedvezményre jogosult :"), QStringLiteral("eRehab"), {}, {}, 1)
        ->setMaxLength(1);
    auto* frame =
        recordpage::namedButton(QStringLiteral("Időkeretet nem használ"), QStringLiteral("bIdoKeret"));
    g->addWidget(frame, 7, 2, 1, 2);
    check(g, 8, 2, QStringLiteral("Foglalkozási viszonyt eredményező jogv."), QStringLiteral("cb08M04"));
    recordpage::finishGrid(g);
    forms_->addTab(withPanel(other, SavePage::Other, EditState::FormsPage, 2), QStringLiteral("Egyéb "));

    // "Végzés"
    auto* orders = new CourtOrderPage(*this, context_);
    listGrids_ << orders->grid();
    listPageFields_ << orders->fields();
    forms_->addTab(
        withPanel(orders->content(), SavePage::CourtOrder, EditState::FormsPage, 3, -1, orders->buttons()),
        QStringLiteral("Végzés"));

    // "Könyvelés"
    QWidget* posting = recordpage::gridPage(g);
    edit(g, 0, 0, QStringLiteral("Költséghely"), QStringLiteral("eKolts"), person);
    edit(g, 1, 0, QStringLiteral("3. dimenzió:"), QStringLiteral("eD3"), person);
    edit(g, 2, 0, QStringLiteral("4. dimenzió"), QStringLiteral("eD4"), person);
    // The field is hidden but still built, so code that reads or sets eVarial by name keeps
    // working. Its caption has to be hidden separately through lastLabel_, and that must happen
    // before the next edit() makes lastLabel_ point to another caption.
    auto* varial = edit(g, 3, 0, QStringLiteral("Varial programhoz :"), QStringLiteral("eVarial"), {}, {}, 6);
    varial->setMaxLength(6);
    varial->hide();
    lastLabel_->hide();
    edit(g, 4, 0, QStringLiteral("SBO 2.dimenzió"), QStringLiteral("eKolts2"), person)
        ->setToolTip(QStringLiteral("Costcenter"));
    edit(g, 5, 0, QStringLiteral("SBO 3.dimenzió"), QStringLiteral("eKolts3"), person);
    auto* company = new QLabel(QStringLiteral("Társas vállalkozás adószáma elnevezése, ahol a magánszemély a "
                                              "járulékfizetési alsó határ utáni járulékot megfizeti :"));
    company->setWordWrap(true);
    g->addWidget(company, 6, 0, 1, 4);
    // Both fields have empty captions because the long text above spans the row for the two of
    // them. They are passed as a pair to watchTaxNumber(), the number first and the name second.
    auto* taxNumber = edit(g, 7, 0, QString(), QStringLiteral("eTvBsz"), {}, {}, 11);
    auto* companyName = edit(g, 7, 2, QString(), QStringLiteral("eTvNeve"), {}, {}, 40);
    formPages_->watchTaxNumber(taxNumber, companyName);
    recordpage::finishGrid(g);
    forms_->addTab(withPanel(posting, SavePage::Posting, EditState::FormsPage, 4),
                   QStringLiteral("Könyvelés"));

    // This tab has index 5 and gets no panel of its own. Its inner pages are wrapped one by one in
    // tablesPage(), which uses this 5 as its outer number.
    forms_->addTab(tablesPage(), QStringLiteral("Táblázatok"));

    // "ÁNYK feladás "
    QWidget* filing = recordpage::gridPage(g);
    edit(g, 0, 0, QStringLiteral("A feldás dátuma : "), QStringLiteral("dtAnyk"), {}, {}, 10)
        ->setMaxLength(10);
    // The two lines of text and the button sit in a panel with its own name, so they can be shown
    // or hidden together through p08Kerelem. The zero margins keep them in line with the rest of
    // the page.
    auto* requestPanel = new QWidget;
    requestPanel->setObjectName(QStringLiteral("p08Kerelem"));
    auto* requestRow = new QGridLayout(requestPanel);
    requestRow->setContentsMargins(0, 0, 0, 0);
    auto* l1 = new QLabel(QStringLiteral("A 08A-01-03-as lap kérelme"));
    l1->setObjectName(QStringLiteral("l08Kerelem1"));
    auto* l2 = new QLabel(QStringLiteral("a havi bevallással adható fel."));
    l2->setObjectName(QStringLiteral("l08Kerelem2"));
    // The button is made without a caption; its text has to be set through the name b08Kerelem.
    auto* request = recordpage::namedButton(QString(), QStringLiteral("b08Kerelem"));
    // The request is not called straight from the click but handed to runAction() as a function,
    // so that it runs under the same handling as other actions of the form.
    connect(request, &QPushButton::clicked, this,
            [this] { runAction([this] { formPages_->monthlyReturnRequest(); }); });
    requestRow->addWidget(l1, 0, 0);
    requestRow->addWidget(l2, 1, 0);
    requestRow->addWidget(request, 2, 0);
    g->addWidget(requestPanel, 1, 0, 1, 2);
    auto* requestNote = new QLabel;
    requestNote->setObjectName(QStringLiteral("l08_as_Kerelem"));
    g->addWidget(requestNote, 2, 0, 1, 2);
    g->addWidget(formPages_->filingButtons(), 3, 0, 1, 2);
    recordpage::finishGrid(g);
    forms_->addTab(filing, QStringLiteral("ÁNYK feladás "));

    // "Feljegyzés"
    QWidget* noteButtons = rowButtons(QStringLiteral("alarm"), [this](EditState::RowMode m) {
        if (!isReadOnly() && formPages_->startNote(m))
            startPageRow(m);
    });
    forms_->addTab(
        withPanel(formPages_->notesPage(), SavePage::Notes, EditState::FormsPage, 7, -1, noteButtons),
        QStringLiteral("Feljegyzés"));

    // "TB ellátások ideje"
    forms_->addTab(withPanel(formPages_->benefitsPage(), SavePage::BenefitPeriods, EditState::FormsPage, 8),
                   QStringLiteral("TB ellátások ideje"));
    return forms_;
}

// Builds the second level of tabs inside "Táblázatok". Pages with a panel pass 5, the index of the
// outer tab, followed by their own index here: 0 for the absence fee, 4 for the irregular income
// and 7 for the monthly data. The pages between them have no panel but still count, so adding or
// moving one changes these numbers.
QWidget* TfSzt1::tablesPage()
{
    tables_ = new QTabWidget;
    tables_->setObjectName(QStringLiteral("PageControl3"));
    tables_->addTab(
        withPanel(tablePages_->absenceFeePage(), SavePage::AbsenceFee, EditState::FormsPage, 5, 0),
        QStringLiteral("Távolléti díj"));
    tables_->addTab(tablePages_->contributionsPage(), QStringLiteral("Járulékok"));
    tables_->addTab(tablePages_->lostTimePage(), QStringLiteral("Kieső idő"));
    tables_->addTab(tablePages_->incomePage(), QStringLiteral("Jövedelem igazolás"));
    tables_->addTab(
        withPanel(tablePages_->nonRegularPage(), SavePage::IrregularIncome, EditState::FormsPage, 5, 4),
        QStringLiteral("NR jövedelmek"));
    tables_->addTab(tablePages_->szochoPage(), QStringLiteral(" SZOCHO "));
    tables_->addTab(tablePages_->taxInformationPage(), QStringLiteral("Szja tájékoztatás"));
    tables_->addTab(
        withPanel(tablePages_->monthRatesPage(), SavePage::MonthRates, EditState::FormsPage, 5, 7),
        QStringLiteral("Adatok"));
    return tables_;
}

// Builds the time series page, where one grid and one set of fields serve three kinds of series.
// The kind chosen in the list decides what showRecordSeries() shows; a selected row then goes into
// the fields through showSeriesRow(). The "Ig" column has no field, so only the code and the start
// can be entered.
QWidget* TfSzt1::seriesPage()
{
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    auto* type = combo(g, 0, 0, QStringLiteral("Idősor :"), QStringLiteral("cbSorTipus"));
    type->addItems(
        {QStringLiteral("Kifizetési hely"), QStringLiteral("Szervezeti egység"), QStringLiteral("Feor")});
    auto* grid = listGrid(QStringLiteral("dbgSorok"), {QStringLiteral("Kód"), QStringLiteral("Megnevezés"),
                                                       QStringLiteral("Tól"), QStringLiteral("Ig")});
    grid->setMinimumWidth(520);
    g->addWidget(grid, 1, 0, 1, 4);
    listGrids_ << grid;
    listPageFields_ << edit(g, 2, 0, QStringLiteral("Név :"), QStringLiteral("eSorKod"), {}, {}, 8);
    auto* pick = new QPushButton(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("bSorKod"));
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    g->addWidget(pick, 2, 2);
    // The button that picks a code is registered along with the fields, so it is handled together
    // with them and not left out when their state changes.
    listPageFields_ << pick;
    listPageFields_ << dateEdit(g, 3, 0, QStringLiteral("- tól"), QStringLiteral("eSorTol"));
    // The label carries the id of the row shown in the fields, with "0" as its starting value
    // before a row has been selected.
    auto* rowId = new QLabel(QStringLiteral("0"));
    rowId->setObjectName(QStringLiteral("lSorId"));
    g->addWidget(rowId, 4, 0, 1, 2);
    // The connection is made after addItems(). Adding the first entries moves the current index
    // from -1 to 0, and connected earlier this would call showRecordSeries() before the grid and
    // the fields exist.
    connect(type, &QComboBox::currentIndexChanged, this, [this] { showRecordSeries(); });
    // The selected row's id, code and start fill the label and the fields (the Modify keeps them).
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { showSeriesRow(row); });
    recordpage::finishGrid(g);
    QWidget* buttons = rowButtons(QStringLiteral("sor"), [this, grid](EditState::RowMode m) {
        if (isReadOnly())
            return;
        // Every mode other than a new row works on the selected row, so without a selection the
        // button does nothing.
        if (m != EditState::RowMode::NewRow && grid->currentRow() < 0)
            return;
        // The fields are filled before the row is opened for editing. A new row passes -1 to get
        // the state without a row, even when another row is selected in the grid.
        showSeriesRow(m == EditState::RowMode::NewRow ? -1 : grid->currentRow());
        // The row mode is recorded first, and ApplyEditState() comes last so that the controls are
        // set from the finished state.
        edit_.startRow(m);
        markChanged();
        ApplyEditState();
    });
    return withPanel(w, SavePage::Series, EditState::SeriesPage, -1, -1, buttons);
}

// Builds the qualification list in a tab widget with a single tab. The grid shows the rows, the
// three fields hold the current one, and a local function copies a row of record_.qualifications
// into them. Both the grid's selection and the row buttons use that function, so a new field has
// to be added there to be filled in both cases.
QWidget* TfSzt1::labourPage()
{
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("PageControl4"));
    QGridLayout* g = nullptr;
    QWidget* w = recordpage::gridPage(g);
    auto* grid = listGrid(QStringLiteral("dbgSzakkepzettseg"),
                          {QStringLiteral("Szakképesítése"), QStringLiteral("Kiállító intézmény beve "),
                           QStringLiteral("Okirat száma ")});
    g->addWidget(grid, 0, 0, 1, 2);
    listGrids_ << grid;
    QLineEdit* qualification =
        edit(g, 1, 0, QStringLiteral("Szakképesítése :"), QStringLiteral("eSzakkepesites"));
    QLineEdit* institution = edit(g, 2, 0, QStringLiteral("Intézmény neve :"), QStringLiteral("eIntezmeny"));
    QLineEdit* document = edit(g, 3, 0, QStringLiteral("Okirat száma :"), QStringLiteral("eOkiratSzam"));
    // The lengths 80, 80 and 24 are the same as those of the hidden slots on the address page. If
    // one side is changed alone, a text accepted here may not fit there.
    const std::tuple<QLineEdit*, const char*, int> fields[] = {{qualification, "Szakképesítése  ", 80},
                                                               {institution, "Intézmény neve:", 80},
                                                               {document, "Okirat száma:  ", 24}};
    for (const auto& [field, hint, width] : fields) {
        field->setToolTip(QString::fromUtf8(hint));
        field->setMaxLength(width);
        // The visible width is capped at 50 characters: the two fields of 80 get room for 50, the
        // document number for its full 24. The maximum length above is not affected by this.
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * std::min(width, 50));
        listPageFields_ << field;
    }
    auto* rowId = new QLabel(QStringLiteral("0"));
    rowId->setObjectName(QStringLiteral("lSzakkId"));
    rowId->setEnabled(false);
    g->addWidget(rowId, 4, 1);
    // The grid's current row fills the fields; "Felvitel" empties them for a new entry.
    const auto show = [this](int row) {
        const bool has = row >= 0 && row < record_.qualifications.size();
        // The empty set is a named object because q is a reference to either this or the stored
        // row, and it has to live until the last text has been set.
        const RowValues none;
        const RowValues& q = has ? record_.qualifications.at(row) : none;
        setText(QStringLiteral("lSzakkId"), has ? q.text(QStringLiteral("id")) : QStringLiteral("0"));
        // The three keys differ by only a letter or a digit: kodch2 is the qualification, kodhc2
        // the institution and kodch the document number. Swapping two of them would still compile
        // and put the texts into the wrong fields.
        setText(QStringLiteral("eSzakkepesites"), q.text(QStringLiteral("kodch2")));
        setText(QStringLiteral("eIntezmeny"), q.text(QStringLiteral("kodhc2")));
        setText(QStringLiteral("eOkiratSzam"), q.text(QStringLiteral("kodch")));
    };
    connect(grid, &QTableWidget::currentCellChanged, this, [this, show](int row) {
        // Both guards are held while the fields are filled, so that showing another row is treated
        // as loading and not as a change made by the user.
        Loading loading(*this);
        EditState::Pause pause(edit_);
        show(row);
    });
    recordpage::finishGrid(g);
    QWidget* buttons = rowButtons(QStringLiteral("szakk"), [this, show, grid](EditState::RowMode m) {
        if (isReadOnly())
            return;
        if (m != EditState::RowMode::NewRow && grid->currentRow() < 0)
            return;
        {
            Loading loading(*this);
            EditState::Pause pause(edit_);
            // A new entry passes -1 and gets empty fields with the id "0"; for the other modes the
            // selected row is shown again, which drops any text left in the fields.
            show(m == EditState::RowMode::NewRow ? -1 : grid->currentRow());
        }
        edit_.startRow(m);
        markChanged();
        ApplyEditState();
    });
    tabs->addTab(withPanel(w, SavePage::Qualifications, EditState::LabourPage, -1, -1, buttons),
                 QStringLiteral("Szakképzettség"));
    return tabs;
}
