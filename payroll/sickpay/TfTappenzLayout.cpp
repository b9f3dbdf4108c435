// The controls of the sick-pay window and their layout: the person area, the period page and the data
// page.
#include "payroll/sickpay/NumberField.h"
#include "payroll/sickpay/TfTappenz.h"
#include "platform/ui/DateField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using payroll::sickpay::NumberField;
using platform::DateField;

namespace {
// Makes an empty table with one column per title, so a caller's width loop has to stay below the
// number of titles it passed. Cells can't be edited in place and a click takes a whole single row,
// which lets callers treat the current row as the chosen record.
QTableWidget* grid(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* g = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    // The row height follows the font plus 6 pixels of air, so rows stay compact without cutting
    // off letters when the font is larger.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The object name is set apart from the shown text, so code that finds a control by name does not
// depend on the Hungarian caption. The parent deletes the button.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The caption goes to the field itself, since a row label on the page may cover two dates while a
// refusal has to name one of them.
DateField* dateField(const QString& name, const QString& caption, QWidget* parent)
{
    auto* field = new DateField(name, caption, parent);
    // Wide enough for a ten-character date such as 0000.00.00 plus 16 pixels for frame and
    // margins. It is measured once with the font valid at creation; a later font change does not
    // widen the field.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 16);
    return field;
}

} // namespace

// Fills the person area's member pointers, which have no initial value in the class, so they can't
// be touched before this has run. The area is a child of the window; the caller still has to place
// the returned widget in a layout.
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
    // Key presses and other events of the search line reach the window's eventFilter before the
    // line handles them. Returning true there keeps them from the line.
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
    // Adds one caption and value pair and stores the new label through the reference in the member
    // passed as `field`. The value label starts empty and is filled when a person is shown.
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
    // Without wrapping, a long name would raise the label's minimum width and push the area wider;
    // wrapped, it grows downwards instead.
    lNev->setWordWrap(true);
    personData->setColumnStretch(1, 1);
    v->addLayout(personData);
    auto* back = button(QStringLiteral("bVissza"), QStringLiteral("Vissza"), area);
    v->addWidget(back, 0, Qt::AlignRight);

    connect(filter, &QPushButton::clicked, this, &TfTappenz::employeeFilter);
    connect(find, &QPushButton::clicked, this, &TfTappenz::search);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    // The signal also comes when the current cell moves sideways, so comparing rows keeps a column
    // change from reloading the same person. The row is -1 when the grid loses its current cell,
    // for instance on emptying, so personChanged can run with no person selected.
    connect(DBGrid11, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            personChanged();
    });
    // Passes the clicked column's index, 0 for "Dolgozó" and 1 for "Név". Qt's own sorting is not
    // switched on here, so a header click reorders nothing by itself and the order is up to
    // sortPersons.
    connect(DBGrid11->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfTappenz::sortPersons);
    return area;
}

// Builds the page from top to bottom: case list, entry panel, accept panel, child selection.
// Panels that are switched separately are widgets of their own, so one call hides or disables a
// group. As in the person area, the members are unset until this has run.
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
    // The header item exists because grid() has set the titles; a column without a title would
    // give null here. Index 5 is "Összeg", so the titles' order matters.
    DBGrid12->horizontalHeaderItem(5)->setFont(bold);
    // The first five columns take 220 + 105 + 105 + 45 + 45 = 520 pixels. The stretched sixth gets
    // the rest, about 140 at the minimum width of 660, less the frame and a scroll bar.
    const int widths[] = {220, 105, 105, 45, 45};
    for (int c = 0; c < 5; ++c)
        DBGrid12->setColumnWidth(c, widths[c]);
    DBGrid12->horizontalHeader()->setStretchLastSection(true);
    DBGrid12->setMinimumSize(660, 160);
    // Without this policy the grid would not emit customContextMenuRequested, and the menu below
    // would not open.
    DBGrid12->setContextMenuPolicy(Qt::CustomContextMenu);
    // Created empty and owned by the grid. It has to exist before the case actions add their
    // entries through caseMenu().
    caseMenu_ = new QMenu(DBGrid12);
    caseMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    connect(DBGrid12, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // With no actions yet, a right click shows nothing instead of an empty frame. popup()
        // returns at once, so the chosen action runs later from the event loop. A table reports
        // the position relative to its viewport, not to the whole widget, hence the mapping; using
        // the grid itself would shift the menu by the header's height.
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
    // The row label names the incapacity as a whole, so each date gets a caption of its own that
    // tells start from end.
    deKKtol1 = dateField(QStringLiteral("deKKtol1"), QStringLiteral("Keresőképtelenség kezdete"), pIdoszak);
    deKKig1 = dateField(QStringLiteral("deKKig1"), QStringLiteral("Keresőképtelenség vége"), pIdoszak);
    btnMehet1 = button(QStringLiteral("btnMehet1"), QStringLiteral("Tovább"), pIdoszak);
    g->addWidget(label(QStringLiteral("Keresőképtelenség:"), pIdoszak), 1, 0);
    g->addWidget(deKKtol1, 1, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 1, 2);
    g->addWidget(deKKig1, 1, 3);
    g->addWidget(btnMehet1, 1, 4);
    deBsztol1 = dateField(QStringLiteral("deBsztol1"), QStringLiteral("Betegszabadság kezdete"), pIdoszak);
    deBszIg1 = dateField(QStringLiteral("deBszIg1"), QStringLiteral("Betegszabadság vége"), pIdoszak);
    g->addWidget(label(QStringLiteral("Betegszabadság időszaka: "), pIdoszak), 2, 0);
    g->addWidget(deBsztol1, 2, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 2, 2);
    g->addWidget(deBszIg1, 2, 3);
    deTapTol1 =
        dateField(QStringLiteral("deTapTol1"), QStringLiteral("Táppénzjogosultság kezdete"), pIdoszak);
    deTapIg1 = dateField(QStringLiteral("deTapIg1"), QStringLiteral("Táppénzjogosultság vége"), pIdoszak);
    g->addWidget(label(QStringLiteral("Táppénzjogosultság  időszaka :"), pIdoszak), 3, 0);
    g->addWidget(deTapTol1, 3, 1);
    g->addWidget(label(QStringLiteral("-"), pIdoszak), 3, 2);
    g->addWidget(deTapIg1, 3, 3);
    // Read-only for the clerk: the number comes from code, and "0" stands until a period is
    // counted.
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
    // Sits inside pLezar1, itself inside pIdoszak. Hiding an outer panel hides this one too, while
    // hiding this one leaves the "Lezár" button in place.
    pKeresokepes = new QWidget(pLezar1);
    auto* capableRow = new QHBoxLayout(pKeresokepes);
    capableRow->setContentsMargins(0, 0, 0, 0);
    deKeresokepes1 =
        dateField(QStringLiteral("deKeresokepes1"), QStringLiteral("Keresőképesség kezdete"), pKeresokepes);
    // The clerk can't type this date; it is set by code.
    deKeresokepes1->setReadOnly(true);
    capableRow->addWidget(label(QStringLiteral("Keresőképesség kezdete :"), pKeresokepes));
    capableRow->addWidget(deKeresokepes1);
    closingRow->addWidget(pKeresokepes);
    closingRow->addStretch();
    g->addWidget(pLezar1, 5, 0, 1, 5);
    // Column 5 holds no control and takes the spare width, so the dates and their dashes stay
    // close together at the left.
    g->setColumnStretch(5, 1);
    v->addWidget(pIdoszak);

    // A sibling of pIdoszak, not its child, so the entry fields can be disabled while "Rendben"
    // and "Mégsem" stay usable, or the other way round.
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
    // Widths for the first four of five columns, 530 pixels in all; "Születési hely" is stretched
    // over what remains.
    const int childWidths[] = {220, 120, 100, 90};
    for (int c = 0; c < 4; ++c)
        dbgGyerekkivalaszt->setColumnWidth(c, childWidths[c]);
    // A fixed height leaves the spare vertical room to the case list, which has the page's
    // stretch.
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
    // The text is constant, so this line is just shown or hidden, while lGyerekKor1 above it gets
    // its text at run time.
    lGyerekKor2 = new QLabel(QStringLiteral("Válassza a \"Mégsem\"-et"), page);
    lGyerekKor2->setObjectName(QStringLiteral("lGyerekKor2"));
    v->addWidget(lGyerekKor1);
    v->addWidget(lGyerekKor2);

    // Panels and lines that come and go keep their place, so the window's fixed size has room for them.
    for (QWidget* w : {static_cast<QWidget*>(pKeresokepes), pRendbenIdoszak1, pGyerek,
                       static_cast<QWidget*>(lGyerekKor1), static_cast<QWidget*>(lGyerekKor2)}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    connect(fresh, &QPushButton::clicked, this, &TfTappenz::newIncapacity);
    connect(continuing, &QPushButton::clicked, this, &TfTappenz::continuingIncapacity);
    // activated comes from the clerk's choice alone, even when the same kind is picked again.
    // currentIndexChanged comes on a real change, but also when code fills, clears or sets the
    // list. Work that must not run during a reload belongs in kindClicked, and kindChanged has to
    // cope with index -1 for an empty list.
    connect(cbIdojogcim1, &QComboBox::activated, this, &TfTappenz::kindClicked);
    connect(cbIdojogcim1, &QComboBox::currentIndexChanged, this, &TfTappenz::kindChanged);
    connect(btnMehet1, &QPushButton::clicked, this, &TfTappenz::proceed);
    connect(bLezar1, &QPushButton::clicked, this, &TfTappenz::toggleClosing);
    connect(btnOk11, &QPushButton::clicked, this, &TfTappenz::periodOk);
    connect(btnNem11, &QPushButton::clicked, this, &TfTappenz::periodCancel);
    // The row number is used as the index into children_, so the grid has to show the children in
    // the list's order. The bounds check covers a grid and list that differ in length for a
    // moment. The id goes straight into the entry, before "Kiválaszt" is pressed.
    connect(dbgGyerekkivalaszt, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < children_.size())
            entry_.childId = children_.at(row).id;
    });
    // A double click selects just as a single one does and does not confirm; accepting or dropping
    // the child is left to the two buttons.
    connect(dbgGyerekkivalaszt, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < children_.size())
            entry_.childId = children_.at(row).id;
    });
    // This also catches moves by keyboard and by code, which give no click. It fires on a column
    // change within the same row too, so childChanged may run twice for one child.
    connect(dbgGyerekkivalaszt, &QTableWidget::currentCellChanged, this, &TfTappenz::childChanged);
    // Both buttons end in the same method: true keeps the chosen child, false goes on without one.
    connect(choose, &QPushButton::clicked, this, [this] { childChosen(true); });
    connect(noChild, &QPushButton::clicked, this, [this] { childChosen(false); });
    return page;
}

// The helpers below share `row` by reference and write into the current grid row, but none of them
// advances it. Each block has to end with a step of `row`; without it the next caption would land
// on top of the last. The widgets' members are unset until this has run.
QWidget* TfTappenz::buildDataPage()
{
    // The base of the sick-pay period: its periods, income and averages on the left, the benefit's
    // rate and amounts below; the accept panel at the bottom.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    int row = 0;
    // The last row caption, without its colon, names the row's date fields in messages.
    QString currentCaption;
    const auto caption = [&](const QString& text) {
        g->addWidget(label(text, page), row, 0);
        // `text` is const, so a copy is stripped. "Időszaka : " loses its colon and then its outer
        // spaces, giving "Időszaka", from which dateRange makes "Időszaka kezdete" and "Időszaka
        // vége".
        currentCaption = QString(text).remove(QLatin1Char(':')).trimmed();
    };
    const auto unit = [&](int column) { g->addWidget(label(QStringLiteral("nap"), page), row, column); };
    // Puts the field in column 1 of the current row and returns it for the member. Averages and
    // daily amounts are made with two decimals; day counts, income, the percentage and the total
    // with none.
    const auto number = [&](const QString& name, int decimals, const QString& suffix = {}) {
        auto* field = new NumberField(name, decimals, suffix, page);
        g->addWidget(field, row, 1);
        return field;
    };
    // Call it after caption() for the same row, since the fields take their message names from
    // currentCaption; otherwise they would carry the previous row's name. Both pointers are set
    // through references.
    const auto dateRange = [&](DateField*& from, const QString& fromName, DateField*& to,
                               const QString& toName, const QString& between) {
        from = dateField(fromName, currentCaption + QStringLiteral(" kezdete"), page);
        to = dateField(toName, currentCaption + QStringLiteral(" vége"), page);
        g->addWidget(from, row, 1);
        g->addWidget(label(between, page), row, 2);
        g->addWidget(to, row, 3);
    };

    caption(QStringLiteral("Ellátás: "));
    Edit51 = new QLineEdit(page);
    Edit51->setObjectName(QStringLiteral("Edit51"));
    Edit51->setReadOnly(true);
    // The post-increment places the field beside its caption in row 0 and leaves `row` at 1 for
    // the next block. The same form is used below where a row ends with a single field.
    g->addWidget(Edit51, row++, 1, 1, 4);
    caption(QStringLiteral("Időszaka : "));
    dateRange(deKKtol21, QStringLiteral("deKKtol21"), deKKIg21, QStringLiteral("deKKIg21"),
              QStringLiteral("-"));
    ++row;
    caption(QStringLiteral("A keresőképtelenség első napja :"));
    // A single date, so it gets its full caption directly and not through dateRange, which would
    // add "kezdete" or "vége".
    deKkElsonap1 =
        dateField(QStringLiteral("deKkElsonap1"), QStringLiteral("A keresőképtelenség első napja"), page);
    g->addWidget(deKkElsonap1, row++, 1);

    caption(QStringLiteral("Irányadó időszak"));
    // Here the separator is a suffix to the first date, and the "-ig " in column 4 closes the
    // second, so the row reads as from and to.
    dateRange(deIrTol1, QStringLiteral("deIrTol1"), deIrIg1, QStringLiteral("deIrIg1"),
              QStringLiteral("-tól"));
    g->addWidget(label(QStringLiteral("-ig "), page), row, 4);
    ++row;
    caption(QStringLiteral("Naptári nap: "));
    eOsztonap1 = new QLineEdit(page);
    eOsztonap1->setObjectName(QStringLiteral("eOsztonap1"));
    eOsztonap1->setAlignment(Qt::AlignRight);
    // setFixedWidth in dateField() has already resized deIrTol1, so its width is valid before any
    // layout runs. The date row has to be built before this one.
    eOsztonap1->setFixedWidth(deIrTol1->width());
    g->addWidget(eOsztonap1, row, 1);
    unit(2);
    lIrnap1 = new QLabel(page);
    lIrnap1->setObjectName(QStringLiteral("lIrnap1"));
    g->addWidget(lIrnap1, row, 3);
    ++row;
    caption(QStringLiteral("Számítási időszak"));
    dateRange(deSzamTol1, QStringLiteral("deSzamTol1"), deSzamIg1, QStringLiteral("deSzamIg1"),
              QStringLiteral("-tól"));
    g->addWidget(label(QStringLiteral("-ig "), page), row, 4);
    ++row;
    caption(QStringLiteral("Kieső idő : "));
    eKiesoo1 = number(QStringLiteral("eKiesoo1"), 0);
    unit(2);
    ++row;
    caption(QStringLiteral("Osztónapok száma : "));
    eOszto1 = number(QStringLiteral("eOszto1"), 0);
    unit(2);
    ++row;
    caption(QStringLiteral("Rendszeres jövedelem :"));
    eRjov1 = number(QStringLiteral("eRjov1"), 0);
    ++row;
    caption(QStringLiteral("Napi átlag :"));
    eRAtlag1 = number(QStringLiteral("eRAtlag1"), 2);
    ++row;
    caption(QStringLiteral("100 %-os napi alap : "));
    eNapiAlap1 = number(QStringLiteral("eNapiAlap1"), 2);
    ++row;
    caption(QStringLiteral("Ellátás mértéke : "));
    eSzazalek1 = number(QStringLiteral("eSzazalek1"), 0, QStringLiteral("%"));
    ++row;
    caption(QStringLiteral("Egy napra eső összeg : "));
    eNapiErtek1 = number(QStringLiteral("eNapiErtek1"), 2);
    ++row;
    caption(QStringLiteral("Napok száma :"));
    // Unlike the period page's day count, this one can be edited. It is a plain line edit with no
    // validator set here, so its text may be something other than a number until readFigures has
    // taken it.
    eNapok_21 = new QLineEdit(QStringLiteral("0"), page);
    eNapok_21->setObjectName(QStringLiteral("eNapok_21"));
    eNapok_21->setAlignment(Qt::AlignRight);
    eNapok_21->setFixedWidth(deIrTol1->width());
    g->addWidget(eNapok_21, row++, 1);
    caption(QStringLiteral("Ellátás összege : "));
    eEllatasOsszeg1 = number(QStringLiteral("eEllatasOsszeg1"), 0);
    // The font is copied, made bold and set back, which marks the total as the result of the rows
    // above.
    QFont totalFont = eEllatasOsszeg1->font();
    totalFont.setBold(true);
    eEllatasOsszeg1->setFont(totalFont);
    ++row;
    g->setColumnStretch(5, 1);
    v->addLayout(g);

    auto* actions = new QHBoxLayout;
    auto* print = button(QStringLiteral("Button2"), QStringLiteral("Lista"), page);
    auto* recompute = button(QStringLiteral("bAtszamitas"), QStringLiteral("Átszámítás"), page);
    actions->addWidget(print);
    actions->addWidget(recompute);
    actions->addStretch();
    v->addLayout(actions);
    // Takes up the spare height, so the accept panel stays at the bottom of the page.
    v->addStretch();
    // A panel of its own, so "Rendben" and "Mégsem" can be switched without touching "Lista" and
    // "Átszámítás".
    pRendbenIrany1 = new QWidget(page);
    pRendbenIrany1->setObjectName(QStringLiteral("pRendbenIrany1"));
    auto* okRow = new QHBoxLayout(pRendbenIrany1);
    btnAdatOk1 = button(QStringLiteral("btnAdatOk1"), QStringLiteral("Rendben"), pRendbenIrany1);
    btnAdatNem1 = button(QStringLiteral("btnAdatNem1"), QStringLiteral("Mégsem"), pRendbenIrany1);
    okRow->addStretch();
    okRow->addWidget(btnAdatOk1);
    okRow->addWidget(btnAdatNem1);
    v->addWidget(pRendbenIrany1);

    connect(print, &QPushButton::clicked, this, &TfTappenz::Button2Click);
    connect(recompute, &QPushButton::clicked, this, &TfTappenz::Recalculate);
    connect(btnAdatOk1, &QPushButton::clicked, this, &TfTappenz::btnAdatOkClick);
    connect(btnAdatNem1, &QPushButton::clicked, this, &TfTappenz::btnAdatNemClick);
    // textChanged reports each keystroke and also text set by code. referenceDatesChanged
    // therefore meets half-typed dates such as "2024.0", and when code sets both fields in turn it
    // runs in between with one new and one old date. Connecting after the page is built keeps the
    // construction itself from calling it.
    connect(deIrTol1, &QLineEdit::textChanged, this, &TfTappenz::referenceDatesChanged);
    connect(deIrIg1, &QLineEdit::textChanged, this, &TfTappenz::referenceDatesChanged);
    return page;
}
