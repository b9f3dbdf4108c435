// The pay-element master's tabs: their fields, check boxes and grids, laid out once when the window
// is built (TfJt.cpp loads and saves them).
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/PayElementCaptions.h"
#include "reference/payelements/PayElementFlags.h"
#include "reference/payelements/SessionPayElements.h"
#include "reference/payelements/TfIdo.h"
#include "reference/payelements/TfJt.h"
#include "reference/payelements/TfJtSzures.h"
#include "reference/payelements/TfJtjogcimek.h"
#include "reference/payelements/TuJtFelvitel.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The object names of the `dio` check boxes that the window names; the others are "cbDio" + position.
QString dioBoxName(int position)
{
    // Built on the first call and kept for later ones. A position without an entry falls through
    // to the numbered form below: 7 gives "cbmnj", while 8 gives "cbDio8".
    static const QMap<int, QString> names{
        {2, QStringLiteral("cbdej")},         {3, QStringLiteral("cbdnj")},  {4, QStringLiteral("cbdtj")},
        {5, QStringLiteral("cbmvj")},         {6, QStringLiteral("cbmej")},  {7, QStringLiteral("cbmnj")},
        {9, QStringLiteral("cbeuh11")},       {10, QStringLiteral("cbmsh")}, {11, QStringLiteral("cbeuh25")},
        {13, QStringLiteral("cbDep")},        {14, QStringLiteral("cbMep")}, {23, QStringLiteral("cbAdo25")},
        {24, QStringLiteral("cbBerenKivuli")}};
    return names.value(position, QStringLiteral("cbDio%1").arg(position));
}

// Right-aligned field for whole numbers of at most `digits` digits. The validator accepts an empty
// text too, so a caller that reads the field must be ready for "" as well as for a number.
QLineEdit* numberField(const QString& name, int digits, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(digits);
    // The validator matches its pattern against the whole text, so a sign, a space or a decimal
    // point is refused while typing. The field is its parent and deletes it.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), field));
    field->setAlignment(Qt::AlignRight);
    // The width follows the font: room for two digits more than the limit plus 12 pixels. With 3
    // digits that is the width of "00000" plus 12.
    field->setFixedWidth(
        QFontMetrics(field->font()).horizontalAdvance(QString(digits + 2, QLatin1Char('0'))) + 12);
    return field;
}

// Like numberField() but without a validator or right alignment, so letters are accepted; the
// length is the sole limit set here. The width is measured with "W", a wide letter, so that
// capitals fit.
QLineEdit* charField(const QString& name, int length, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(length);
    field->setFixedWidth(
        QFontMetrics(field->font()).horizontalAdvance(QString(length + 2, QLatin1Char('W'))) + 12);
    return field;
}

// One-character fields that take only some letters (either case, shown upper-case) and Backspace;
// any other key beeps and types "N".
class LetterKeys : public QObject {
public:
    // The field becomes the parent, so the filter lives exactly as long as the field it watches
    // and the caller need not keep the pointer. `letters` has to be upper-case, because typed keys
    // are upper-cased before the comparison, and should contain "N", the letter put in for a
    // refused key.
    LetterKeys(QLineEdit* field, QString letters, std::function<void()> changed)
        : QObject(field), letters_(std::move(letters)), changed_(std::move(changed))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false passes the event on to the field; returning true swallows it.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* field = static_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without printable text, such as the arrows, Tab or Enter, keep their normal effect,
        // so the user can still move out of the field.
        if (key->key() == Qt::Key_Backspace || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        // setText() works on a read-only field as well, so without this test a key press would
        // alter a field that is locked for editing.
        if (field->isReadOnly())
            return true;
        // Upper-casing can lengthen a text ("ß" becomes "SS"), hence the size test. With letters
        // "IN", a typed "i" is stored as "I"; a typed "x" beeps and leaves "N".
        const QString typed = key->text().toUpper();
        if (typed.size() == 1 && letters_.contains(typed)) {
            // Replaces the whole text, so a new letter overwrites the old one. Normal typing would
            // be refused here, as the single place is already taken.
            field->setText(typed);
        } else {
            QApplication::beep();
            field->setText(QStringLiteral("N"));
        }
        // setText() does not emit textEdited, so the filter reports the change itself. It does so
        // even when the new letter equals the old one.
        changed_();
        return true;
    }

private:
    QString letters_;
    std::function<void()> changed_;
};

} // namespace

// Creates the check box for one position of `dio`, files it in `dioBoxes_` under that position and
// has its changes tracked. Use a position once across all tabs: a second insert would replace the
// first box in the map while both stay visible. The tabs here use 2 to 17 and 20 to 29. No caption
// is set at this point.
QCheckBox* TfJt::dioBox(int position, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(dioBoxName(position));
    dioBoxes_.insert(position, box);
    trackChanges(box);
    return box;
}

// Builds the page as a child of `pcJt_`, which must therefore exist already, and returns it;
// adding it to the tab widget is left to the caller. The fields are first created on the page and
// then moved into their group boxes.
QWidget* TfJt::makeCalculationTab()
{
    auto* tab = new QWidget(pcJt_);
    tab->setObjectName(QStringLiteral("tsSzamfejtes"));
    // The combo boxes start without items; this method creates, names and tracks them but does not
    // fill them.
    const auto combo = [this, tab](const QString& name) {
        auto* c = new QComboBox(tab);
        c->setObjectName(name);
        c->setMinimumWidth(190);
        trackChanges(c);
        return c;
    };
    cbForras_ = combo(QStringLiteral("cbForras"));
    cbTipus_ = combo(QStringLiteral("cbTipus"));
    cbModszer_ = combo(QStringLiteral("cbModszer"));
    cbAlap_ = combo(QStringLiteral("cbAlap"));
    cbAdmod_ = combo(QStringLiteral("cbAdmod"));
    cbAdalap_ = combo(QStringLiteral("cbAdalap"));
    eOsszeg_ = numberField(QStringLiteral("eOsszeg"), 8, tab);
    eSzaz_ = new QLineEdit(tab);
    eSzaz_->setObjectName(QStringLiteral("eSzaz"));
    eSzaz_->setMaxLength(9);
    // Up to five digits, then optionally a point and up to two decimals: "12345.67", "5." and an
    // empty text pass, "5,5" does not because the separator is a point. The longest text the
    // pattern allows has 8 characters, so it is stricter than the length limit of 9.
    eSzaz_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}(\\.[0-9]{0,2})?")), eSzaz_));
    eSzaz_->setAlignment(Qt::AlignRight);
    // Takes its width from eOsszeg_, which has to be created first.
    eSzaz_->setFixedWidth(eOsszeg_->width());
    eAdoacsok_ = numberField(QStringLiteral("eAdoacsok"), 8, tab);
    eAdocsok_ = numberField(QStringLiteral("eAdocsok"), 8, tab);
    trackChanges({eOsszeg_, eSzaz_, eAdoacsok_, eAdocsok_});
    bIdoadatok_ = new QPushButton(QStringLiteral("Beállítás!"), tab);
    bIdoadatok_->setObjectName(QStringLiteral("bIdoadatok"));
    bJogcimbol_ = new QPushButton(QStringLiteral("Beállítás!"), tab);
    bJogcimbol_->setObjectName(QStringLiteral("bJogcimbol"));
    connect(bIdoadatok_, &QPushButton::clicked, this, platform::guarded([this] { editTimeFactors(); }));
    connect(bJogcimbol_, &QPushButton::clicked, this, platform::guarded([this] { editBaseElements(); }));

    auto* calc = new QGroupBox(QStringLiteral("Számfejtés"), tab);
    auto* calcGrid = new QGridLayout(calc);
    // Puts a caption in column 0 and its field in column 1. Adding a widget to a grid that belongs
    // to a group box also makes it a child of that box.
    const auto row = [](QGridLayout* grid, int r, const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, field->parentWidget()), r, 0);
        grid->addWidget(field, r, 1, Qt::AlignLeft);
    };
    row(calcGrid, 0, QStringLiteral("Forrás :"), cbForras_);
    row(calcGrid, 1, QStringLiteral("Típus :"), cbTipus_);
    row(calcGrid, 2, QStringLiteral("Módszer :"), cbModszer_);
    row(calcGrid, 3, QStringLiteral("Alap :"), cbAlap_);
    row(calcGrid, 4, QStringLiteral("Összeg :"), eOsszeg_);
    row(calcGrid, 5, QStringLiteral("Százalék :"), eSzaz_);
    row(calcGrid, 6, QStringLiteral("Időadatok :"), bIdoadatok_);
    row(calcGrid, 7, QStringLiteral("Jogcímek :"), bJogcimbol_);
    // The casts give the braced list a single element type; a list mixing combo box, line edit and
    // button pointers would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(cbForras_), static_cast<QWidget*>(cbTipus_),
                       static_cast<QWidget*>(cbModszer_), static_cast<QWidget*>(cbAlap_),
                       static_cast<QWidget*>(eOsszeg_), static_cast<QWidget*>(eSzaz_),
                       static_cast<QWidget*>(bIdoadatok_), static_cast<QWidget*>(bJogcimbol_)})
        w->setParent(calc);

    gbJar_ = new QGroupBox(QStringLiteral("Járulékok"), tab);
    gbJar_->setObjectName(QStringLiteral("gbJar"));
    auto* jarLayout = new QVBoxLayout(gbJar_);
    jarLayout->setSpacing(2);
    // The numbers are positions in `dio`, and their order is the order on screen. The positions
    // left out here (15 to 17, 20 to 24 and 27) have their boxes in other groups or on the posting
    // tab.
    for (int position : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 26, 28, 29})
        jarLayout->addWidget(dioBox(position, gbJar_));
    jarLayout->addStretch();

    auto* tax = new QGroupBox(QStringLiteral("Adózás"), tab);
    auto* taxGrid = new QGridLayout(tax);
    cbAdmod_->setParent(tax);
    cbAdalap_->setParent(tax);
    eAdoacsok_->setParent(tax);
    eAdocsok_->setParent(tax);
    row(taxGrid, 0, QStringLiteral("Módszer :"), cbAdmod_);
    row(taxGrid, 1, QStringLiteral("Adóalap :"), cbAdalap_);
    row(taxGrid, 2, QStringLiteral("Adóalap csökkentés :"), eAdoacsok_);
    row(taxGrid, 3, QStringLiteral("Adócsökkentés :"), eAdocsok_);
    // Rows 0 to 3 hold the captioned fields, so the boxes take rows 4, 5 and 6, each spanning both
    // columns.
    int r = 4;
    for (int position : {23, 24, 27})
        taxGrid->addWidget(dioBox(position, tax), r++, 0, 1, 2);

    auto* grouping = new QGroupBox(QStringLiteral("Csoportosítás"), tab);
    auto* groupingLayout = new QVBoxLayout(grouping);
    const QStringList hints{QStringLiteral("A kifizetendőbe beszámít-e"),
                            QStringLiteral("Átlagba beszámít-e"),
                            QStringLiteral("Távolléti díjba beszámít-e")};
    // The hint is found by position minus 15: 15 takes the first, 17 the third. The positions must
    // stay consecutive from 15, and a new one needs its own hint, or at() would be called out of
    // range.
    for (int position : {15, 16, 17}) {
        QCheckBox* box = dioBox(position, grouping);
        box->setToolTip(hints.at(position - 15));
        groupingLayout->addWidget(box);
    }

    // The tabs with an accept panel pass their own pair of button names (btnOk1, btnOk2, btnOk3
    // and the matching btnMegsem), which keeps the buttons distinguishable by object name.
    auto* panel = createAcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnMegsem1"));
    panel->setParent(tab);

    auto* left = new QVBoxLayout;
    left->addWidget(calc);
    left->addWidget(tax);
    left->addWidget(grouping);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    // The stretch factor gives spare width to the contributions box; the left column keeps its
    // preferred width.
    columns->addWidget(gbJar_, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(columns, 1);
    layout->addWidget(panel, 0, Qt::AlignRight);
    return tab;
}

// Builds the page from a grid with captions on the left and one or more fields on the right. All
// fields are created and tracked first and laid out afterwards, so the order of the rows does not
// depend on the order of creation.
QWidget* TfJt::makeReportingTab()
{
    auto* tab = new QWidget(pcJt_);
    tab->setObjectName(QStringLiteral("tsLekerdezes"));
    const auto mark = [this] { markChanged(); };
    const auto letterField = [&](const QString& name, const QString& letters) {
        QLineEdit* field = charField(name, 1, tab);
        // Not a leak: the filter makes itself a child of the field. It holds a copy of `mark`,
        // which captures just the window, so it stays valid after this method returns.
        new LetterKeys(field, letters, mark);
        trackChanges(field);
        return field;
    };
    // Appends to the lists, so this must run once per window. The names come out as eKi1 to eKi4,
    // eN11 to eN14 and e081 to e084, and the layout below relies on indexes 0 to 3 being there.
    for (int i = 1; i <= 4; ++i) {
        eKi_ << numberField(QStringLiteral("eKi%1").arg(i), 3, tab);
        eN1_ << numberField(QStringLiteral("eN1%1").arg(i), 3, tab);
        e08_ << numberField(QStringLiteral("e08%1").arg(i), 4, tab);
    }
    eKilepNR_ = letterField(QStringLiteral("eKilepNR"), QStringLiteral("IN"));
    eFoglIg2024_ = letterField(QStringLiteral("eFoglIg2024"), QStringLiteral("IN"));
    eNullazni_ = letterField(QStringLiteral("eNullazni"), QStringLiteral("IN"));
    eBerkompenzacio_ = letterField(QStringLiteral("eBerkompenzacio"), QStringLiteral("IN"));
    eElokeszitesbe_ = letterField(QStringLiteral("eElokeszitesbe"), QStringLiteral("IN"));
    eNullaIs_ = letterField(QStringLiteral("eNullaIs"), QStringLiteral("IN"));
    eNyejut_ = letterField(QStringLiteral("eNyejut"), QStringLiteral("JN"));
    eNyejut_->setToolTip(QStringLiteral("Lehetséges értékek: J - jutalom, N - többi eset"));
    eHs16_ = charField(QStringLiteral("eHs16"), 1, tab);
    eHs9_ = charField(QStringLiteral("eHs9"), 1, tab);
    for (QLineEdit* field : {eHs16_, eHs9_})
        field->setToolTip(QStringLiteral("B, C vagy N"));
    e08aoszlop_ = numberField(QStringLiteral("e08aoszlop"), 1, tab);
    eAdonemkod_ = numberField(QStringLiteral("eAdonemkod"), 3, tab);
    eFelveszvele_ = numberField(QStringLiteral("eFelveszvele"), 3, tab);
    // Goes through pointers so that the member lists are not copied; as_const keeps the inner loop
    // from detaching them.
    for (QList<QLineEdit*>* list : {&eKi_, &eN1_, &e08_})
        for (QLineEdit* field : std::as_const(*list))
            trackChanges(field);
    trackChanges({eHs16_, eHs9_, e08aoszlop_, eAdonemkod_, eFelveszvele_});

    auto* grid = new QGridLayout;
    int r = 0;
    // Adds one row and advances the shared counter `r`. The caption label is returned so that a
    // caller can hide it together with its fields; a label made from `after` is not returned.
    const auto line = [&](const QString& caption, const QList<QWidget*>& fields, const QString& after = {}) {
        auto* label = new QLabel(caption, tab);
        grid->addWidget(label, r, 0);
        auto* box = new QHBoxLayout;
        for (QWidget* field : fields)
            box->addWidget(field);
        if (!after.isEmpty())
            box->addWidget(new QLabel(after, tab));
        box->addStretch();
        grid->addLayout(box, r, 1);
        ++r;
        return label;
    };
    line(QStringLiteral("Kilépő adatlapon :"), {eKi_.at(0), eKi_.at(1), eKi_.at(2), eKi_.at(3)});
    line(QStringLiteral("Jövedelemigazoláson  nem rendszeres jövedelemként kell feltüntetni : "),
         {eKilepNR_});
    line(QStringLiteral("Foglalkoztatási igazoláson a 19. sorba kerüljön (egyéb járandóságok): "),
         {eFoglIg2024_});
    {
        // Laid out by hand because this row has a small caption before each of its two fields. It
        // must advance `r` like line() does, or the next row would land on top of it.
        auto* label = new QLabel(QStringLiteral("Havi statisztika :"), tab);
        grid->addWidget(label, r, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(new QLabel(QStringLiteral("1-6"), tab));
        box->addWidget(eHs16_);
        box->addSpacing(12);
        box->addWidget(new QLabel(QStringLiteral("9"), tab));
        box->addWidget(eHs9_);
        box->addStretch();
        grid->addLayout(box, r++, 1);
    }
    // This row is hidden as a whole, label and fields, and hidden widgets take no space in the
    // layout. The four fields still exist and are tracked, so code that goes through eN1_ by index
    // keeps working.
    QLabel* n0501 =
        line(QStringLiteral("0501-es bevallás :"), {eN1_.at(0), eN1_.at(1), eN1_.at(2), eN1_.at(3)});
    n0501->hide();
    for (QLineEdit* field : std::as_const(eN1_))
        field->hide();
    line(QStringLiteral("08-as bevallás :"), {e08_.at(0), e08_.at(1), e08_.at(2), e08_.at(3)});
    line(QStringLiteral("08-as bevallás \"a\" oszlopa (362, 366, 368. sor) :"), {e08aoszlop_});
    line(QStringLiteral("Adónemkód :"), {eAdonemkod_});
    line(QStringLiteral("Nyenyi feladáskor jutalom : "), {eNyejut_});
    line(QStringLiteral("A jogcím felvételekor automatikusan vegye fel a :"), {eFelveszvele_},
         QStringLiteral("-es jogcímet is"));
    line(QStringLiteral("A hónapzárás törölje az értéket  :"), {eNullazni_});
    // Hidden in the same way; the field object remains, so eBerkompenzacio_ is still a valid
    // pointer.
    QLabel* compensation =
        line(QStringLiteral("2012-es bérkompenzáció számítási alapja :"), {eBerkompenzacio_});
    compensation->hide();
    eBerkompenzacio_->hide();
    eBerkompenzacio_->setEnabled(false);
    line(QStringLiteral("Az előkészítésbe  kerüljön (3163-as gomb- lenyomásakor)"), {eElokeszitesbe_});
    line(QStringLiteral("Egyéni elszámoló lapra akkor is felkerüljön, ha az érték 0 :"), {eNullaIs_});

    auto* panel = createAcceptPanel(QStringLiteral("btnOk2"), QStringLiteral("btnMegsem2"));
    panel->setParent(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(panel, 0, Qt::AlignRight);
    return tab;
}

// Builds the page with the debit and credit account fields. Under each field stands a label that
// accountChanged() receives together with it.
QWidget* TfJt::makePostingTab()
{
    auto* tab = new QWidget(pcJt_);
    tab->setObjectName(QStringLiteral("tsKonyveles"));
    eSzla_ = charField(QStringLiteral("eSzla"), 9, tab);
    eEszla_ = charField(QStringLiteral("eEszla"), 9, tab);
    lSzla_ = new QLabel(tab);
    lSzla_->setObjectName(QStringLiteral("lSzla"));
    lEszla_ = new QLabel(tab);
    lEszla_->setObjectName(QStringLiteral("lEszla"));
    trackChanges({eSzla_, eEszla_});
    // textChanged fires for setText() as well as for typing, so the label is also brought up to
    // date when a program call fills the field. The label is created before the connection, as the
    // handler is given it.
    connect(eSzla_, &QLineEdit::textChanged, this,
            platform::guarded([this] { accountChanged(eSzla_, lSzla_); }));
    connect(eEszla_, &QLineEdit::textChanged, this,
            platform::guarded([this] { accountChanged(eEszla_, lEszla_); }));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Tartozik :"), tab), 0, 0);
    grid->addWidget(eSzla_, 0, 1, Qt::AlignLeft);
    grid->addWidget(lSzla_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Követel :"), tab), 2, 0);
    grid->addWidget(eEszla_, 2, 1, Qt::AlignLeft);
    grid->addWidget(lEszla_, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* boxes = new QVBoxLayout;
    // Shown in this order, so position 22 stands above 20 and 21.
    for (int position : {22, 20, 21})
        boxes->addWidget(dioBox(position, tab));

    auto* panel = createAcceptPanel(QStringLiteral("btnOk3"), QStringLiteral("btnMegsem3"));
    panel->setParent(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(boxes);
    layout->addStretch();
    layout->addWidget(panel, 0, Qt::AlignRight);
    return tab;
}

// Builds the page for changing the calculation order. Unlike the other three tabs it has no accept
// panel: its own button calls moveInOrder() directly. `orderModel_` must exist before this runs.
QWidget* TfJt::makeOrderTab()
{
    auto* tab = new QWidget(pcJt_);
    tab->setObjectName(QStringLiteral("tsSorrend"));
    dbgSorrend_ = new platform::DataGrid(tab);
    dbgSorrend_->setObjectName(QStringLiteral("dbgSorrend"));
    orderModel_->setColumns({{QStringLiteral("jogcim"), QStringLiteral("Jogcím")},
                             {QStringLiteral("nev"), QStringLiteral("Név")}});
    dbgSorrend_->setQueryModel(orderModel_);
    dbgSorrend_->verticalHeader()->hide();
    dbgSorrend_->horizontalHeader()->setStretchLastSection(true);
    // Set after the model is attached, because a header has sections to resize once its model
    // supplies columns. The last column takes the remaining width.
    dbgSorrend_->setColumnWidth(0, 60);
    dbgSorrend_->setWordWrap(false);
    auto* ok = new QPushButton(QStringLiteral("Rendben"), tab);
    ok->setObjectName(QStringLiteral("bSorrendOk"));
    auto* help = new QPushButton(QStringLiteral("?"), tab);
    help->setObjectName(QStringLiteral("bSorrendSugo"));
    // As the help text below tells the user, the element marked in the left-hand table is placed
    // after the one marked in this grid, so both tables need the right row selected before the
    // click.
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { moveInOrder(); }));
    connect(help, &QPushButton::clicked, this, [this] {
        context_.dialogs().information(QStringLiteral(
            "A kezelési sorrend beállítása a következő: A balodali táblázatban megjelölt jogcímet "
            "Ön a jobboldali táblázatban megjelölt után tenné. A program a rendben leütésére "
            "végrehajtja"));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(dbgSorrend_, 1);
    layout->addLayout(buttons);
    return tab;
}
