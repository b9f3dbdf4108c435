/*
 * Runs the pay-element master window: the list of zrk_jt, tabs that show and edit its current row,
 * and a second list in calculation order. The fields are not bound to the list: betolt copies the
 * current row into them, and a save reads them back, writes through PayElements and reopens the
 * list at the same row. While edits are pending the list is disabled, so the row under the fields
 * stays put. Init fills the code combos before it opens the lists, because betolt selects their
 * entries by index. The dialogs for new elements, time factors, base elements and the filter are
 * run from here.
 */
#include "reference/payelements/TfJt.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/DbError.h"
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

// betolt, the saves and the move read the row by these names, so a field added to a tab needs its
// column here as well.
const QString masterColumns = QStringLiteral("jogcim, nev, kezeles, forras, tipus, admod, szmod, szalap, "
                                             "dio, szossz, szszaz, adcsok, adocsok, ki1, ki2, "
                                             "ki3, ki4, n11, n12, n13, n14, adalap, g081, g082, g083, g084, "
                                             "felveszvele, adonemkod, nyejut, hs16, hs9, "
                                             "szla, eszla, idoadat, jogcok, dio2");

const QColor unplacedColour(255, 196, 196);

// A null is shown as 0, so the field never starts out empty.
QString numberText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("0") : QString::number(value.toLongLong());
}

// Two decimals with a decimal point whatever the locale, as the save later hands the text to a
// numeric cast: 12.5 shows as "12.50".
QString percentText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("0.00");
    return QString::number(value.toString().toDouble(), 'f', 2);
}

} // namespace

TfJt::TfJt(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbtkod_(new QLabel(this)), dbtnev_(new QLabel(this)),
      bSzures_(new QPushButton(QStringLiteral("Szűrés"), this)),
      bFelvitel_(new QPushButton(QStringLiteral("Új felvitel"), this)),
      bTorles_(new QPushButton(QStringLiteral("Töröl"), this)), dbgJt_(new platform::DataGrid(this)),
      jtModel_(new platform::QueryModel(this)), dbgSorrend_(nullptr),
      orderModel_(new platform::QueryModel(this)), pcJt_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TfJt"));
    setWindowTitle(QStringLiteral("Jogcímtörzs karbantartó"));

    bSzures_->setObjectName(QStringLiteral("bSzures"));
    bFelvitel_->setObjectName(QStringLiteral("bFelvitel"));
    bTorles_->setObjectName(QStringLiteral("bTorles"));
    dbtkod_->setObjectName(QStringLiteral("dbtkod"));
    dbtnev_->setObjectName(QStringLiteral("dbtnev"));
    QFont bold = dbtnev_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    dbtkod_->setFont(bold);
    dbtnev_->setFont(bold);
    dbtkod_->setMinimumWidth(50);
    dbtnev_->setMinimumWidth(300);
    dbtnev_->setToolTip(QStringLiteral("A jogcím neve (módosítása : SHIFT N)"));

    dbgJt_->setObjectName(QStringLiteral("dbgJt"));
    jtModel_->setColumns({{QStringLiteral("jogcim"), QStringLiteral("Jogcím")},
                          {QStringLiteral("nev"), QStringLiteral("Név")}});
    // Marks the elements without a place in the calculation order, those with kezeles 0; other
    // rows keep the default colour.
    jtModel_->setRowColour([this](int row) {
        return jtModel_->value(row, QStringLiteral("kezeles")).toInt() == 0 ? QVariant(unplacedColour)
                                                                            : QVariant();
    });
    dbgJt_->setQueryModel(jtModel_);
    dbgJt_->verticalHeader()->hide();
    dbgJt_->horizontalHeader()->setStretchLastSection(true);
    dbgJt_->setMinimumWidth(340);
    dbgJt_->setWordWrap(false);
    dbgJt_->setColumnWidth(0, 60);
    // The grid's pop-up menu.
    dbgJt_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Makes one entry of the pop-up menu. The action belongs to the grid, and its slot runs
    // through platform::guarded like those of the buttons.
    const auto menuItem = [this](const QString& text, auto slot) {
        auto* action = new QAction(text, dbgJt_);
        connect(action, &QAction::triggered, this, platform::guarded(slot));
        dbgJt_->addAction(action);
    };
    menuItem(QStringLiteral("Új felvitel"), [this] { newElement(); });
    menuItem(QStringLiteral("Módosít"), [this] { renameElement(); });
    menuItem(QStringLiteral("Töröl"), [this] { deleteElement(); });
    auto* separator = new QAction(dbgJt_);
    separator->setSeparator(true);
    dbgJt_->addAction(separator);
    menuItem(QStringLiteral("Szűrés"), [this] { showFilter(); });

    pcJt_->setObjectName(QStringLiteral("pcJt"));
    // The order of these calls gives each tab its index. saveEdits, tabChanged and the keys F1 to
    // F4 go by that index, so a tab put in between would shift them.
    pcJt_->addTab(makeCalculationTab(), QStringLiteral("Számfejtés"));
    pcJt_->addTab(makeReportingTab(), QStringLiteral("Lekérdezések"));
    pcJt_->addTab(makePostingTab(), QStringLiteral("Könyvelés"));
    pcJt_->addTab(makeOrderTab(), QStringLiteral("Számfejtési sorrend"));
    auto* deleteTab = new QWidget(pcJt_);
    deleteTab->setObjectName(QStringLiteral("tsTorol"));
    pcJt_->addTab(deleteTab, QStringLiteral("Töröl"));
    // Hidden but still in place, so it keeps its index.
    pcJt_->setTabVisible(DeleteTab, false);

    auto* back = new QPushButton(QStringLiteral("&Vissza"), this);
    back->setObjectName(QStringLiteral("btnVissza"));

    auto* top = new QHBoxLayout;
    top->addWidget(bSzures_);
    top->addWidget(bFelvitel_);
    top->addWidget(bTorles_);
    top->addSpacing(20);
    top->addWidget(dbtkod_);
    top->addWidget(dbtnev_, 1);
    top->addWidget(pendingMark());
    auto* middle = new QHBoxLayout;
    middle->addWidget(dbgJt_);
    middle->addWidget(pcJt_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(bSzures_, &QPushButton::clicked, this, platform::guarded([this] { showFilter(); }));
    connect(bFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { newElement(); }));
    connect(bTorles_, &QPushButton::clicked, this, platform::guarded([this] { deleteElement(); }));
    // A new current row refills the fields, but not while edits are pending, as betolt would
    // overwrite them.
    connect(dbgJt_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] {
                if (!hasPendingEdits())
                    betolt();
            }));
    // A click on a title ends the calculation order. With orderClause_ empty, openMasterList
    // applies the title's sort again each time it reads the list.
    connect(dbgJt_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // The grid sorted itself by the title; the fields follow the new current row.
        orderClause_.clear();
        if (dbgJt_->currentRow() < 0 && jtModel_->rowCount() > 0)
            dbgJt_->setCurrentIndex(jtModel_->index(0, 0));
        platform::runGuarded([this] { betolt(); });
    });
    connect(pcJt_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    // The list is locked as long as there are edits and takes the focus back once they are saved
    // or dropped.
    connect(this, &TaskWindow::pendingEditsChanged, this, [this](bool pending) {
        dbgJt_->setEnabled(!pending);
        if (!pending)
            dbgJt_->setFocus();
    });

    // The window sees the keys of its controls first (Esc, F1..F4, Shift+N).
    qApp->installEventFilter(this);
}

// Defined here, where the dialog types held by the unique pointers are complete.
TfJt::~TfJt() = default;

// Built afresh on each call. It holds only references and callbacks, so it must not be kept longer
// than the data module.
PayElements TfJt::elements() const
{
    return SessionPayElements(
        context_.requireDataModule(QStringLiteral("A jogcímtörzshöz nincs adatkapcsolat.")));
}

void TfJt::Init()
{
    context_.requireDataModule(QStringLiteral("A jogcímtörzshöz nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(2));
    // Stops at the first code list that is missing, so the user gets one message. The window is
    // then closed by windowShown.
    setUpOk_ =
        fillCodeCombo(cbForras_, QStringLiteral("J1")) && fillCodeCombo(cbTipus_, QStringLiteral("J2")) &&
        fillCodeCombo(cbModszer_, QStringLiteral("J3")) && fillCodeCombo(cbAlap_, QStringLiteral("J4")) &&
        fillCodeCombo(cbAdmod_, QStringLiteral("J5")) && fillCodeCombo(cbAdalap_, QStringLiteral("J6"));
    clearPendingEdits();
    selectTab(CalculationTab);
    pcJt_->setTabVisible(DeleteTab, false);
    orderClause_.clear();
    // The two lists are opened under separate guards, so a failure of the first still lets the
    // second one open and each has its own message.
    if (!platform::runGuarded([this] { openMasterList(); }))
        context_.dialogs().information(QStringLiteral("qJt.Open; elakadt első nyitáson. Hibakód: NY1"));
    if (!platform::runGuarded([this] { openOrderList(); }))
        context_.dialogs().information(
            QStringLiteral("ADOTablekezeles.Open; elakadt  második nyitáson. Hibakód: NY2"));
}

bool TfJt::fillCodeCombo(QComboBox* combo, const QString& type)
{
    const Loading loading(*this);
    combo->clear();
    const QStringList names = elements().codeListNames(type);
    // An empty code list makes the window unusable, since its combo would offer nothing to store;
    // false ends up in setUpOk_.
    if (names.isEmpty()) {
        context_.dialogs().information(QStringLiteral("Hiányzik a ") + type +
                                       QStringLiteral(" a ZRK_KOD-ból !"));
        return false;
    }
    combo->addItems(names);
    combo->setCurrentIndex(0);
    return true;
}

void TfJt::openMasterList()
{
    // The element is remembered by code, because its row number may change with the filter, the
    // order or a new row.
    const int keep = currentCode();
    QString sql = QStringLiteral("SELECT ") + masterColumns + QStringLiteral(" FROM zrk_jt");
    // Both ends of the filter belong to it: 100 to 199 shows 100 and 199 too.
    if (codeFilter_)
        sql += QStringLiteral(" WHERE jogcim >= :tol AND jogcim <= :ig");
    // The key's order until a title or the order tab chooses another (the order of a clustered key).
    sql += orderClause_.isEmpty() ? QStringLiteral(" ORDER BY jogcim") : orderClause_;
    platform::Query q(context_.requireDataModule({}).adoPeldany, sql);
    if (codeFilter_)
        q.bind(QStringLiteral("tol"), codeFilter_->first).bind(QStringLiteral("ig"), codeFilter_->second);
    q.open();
    {
        // Loading and sorting move the current row. With the signals blocked, betolt does not run
        // on those passing states.
        const QSignalBlocker block(dbgJt_->selectionModel());
        const int sortColumn = jtModel_->sortColumn();
        const Qt::SortOrder sortOrder = jtModel_->sortOrder();
        jtModel_->setQuery(q);
        // A title's order stays until the order tab asks for the calculation order.
        if (sortColumn >= 0 && orderClause_.isEmpty())
            jtModel_->sort(sortColumn, sortOrder);
    }
    // Falls back to the first row when the element is gone or filtered out.
    if (!selectCode(keep) && jtModel_->rowCount() > 0)
        dbgJt_->setCurrentIndex(jtModel_->index(0, 0));
    // Called explicitly, because no row change is signalled when the row number stays the same or
    // the list is empty; in the empty case this clears the fields.
    betolt();
}

void TfJt::openOrderList()
{
    // Reads the whole table: the code filter does not apply here, so an element can be placed
    // after one that the main list hides.
    platform::Query q(context_.requireDataModule({}).adoPeldany,
                      QStringLiteral("SELECT jogcim, nev, kezeles FROM zrk_jt ORDER BY kezeles, jogcim"));
    q.open();
    orderModel_->setQuery(q);
    if (orderModel_->rowCount() > 0)
        dbgSorrend_->setCurrentIndex(orderModel_->index(0, 0));
}

// 0 stands for no current row, and the callers that save or open a dialog stop on it.
int TfJt::currentCode() const
{
    const int row = dbgJt_->currentRow();
    return row >= 0 ? jtModel_->value(row, QStringLiteral("jogcim")).toInt() : 0;
}

// Leaves the current row alone when the code is not in the list, so the caller can choose another.
bool TfJt::selectCode(int code)
{
    for (int row = 0; row < jtModel_->rowCount(); ++row) {
        if (jtModel_->value(row, QStringLiteral("jogcim")).toInt() == code) {
            dbgJt_->setCurrentIndex(jtModel_->index(row, 0));
            return true;
        }
    }
    return false;
}

bool TfJt::selectOrderCode(int code)
{
    for (int row = 0; row < orderModel_->rowCount(); ++row) {
        if (orderModel_->value(row, QStringLiteral("jogcim")).toInt() == code) {
            dbgSorrend_->setCurrentIndex(orderModel_->index(row, 0));
            return true;
        }
    }
    return false;
}

// Returns to a row number after the list is read again. After deleting row 4 (from 0) of 10, row 4
// holds the element that followed. After deleting row 9, the last one, the number is past the end
// and the first row chosen by openMasterList stays.
void TfJt::reopenAtRow(int row)
{
    openMasterList();
    if (row >= 0 && row < jtModel_->rowCount())
        dbgJt_->setCurrentIndex(jtModel_->index(row, 0));
    betolt();
}

void TfJt::setCodeFilter(int from, int to)
{
    codeFilter_ = std::make_pair(from, to);
    // Before the window is open the range is only kept; the next openMasterList applies it.
    if (isCountedOpen()) {
        openMasterList();
        openOrderList();
    }
}

void TfJt::betolt()
{
    const Loading loading(*this);
    const int row = dbgJt_->currentRow();
    // Without a current row every field reads as a null value, so the code below needs no case of
    // its own for an empty list.
    const auto v = [this, row](const char* field) {
        return row >= 0 ? jtModel_->value(row, QString::fromLatin1(field)) : QVariant();
    };
    // An index outside the combo clears the selection, so a stored value without an entry does not
    // show a wrong one.
    const auto index = [](QComboBox* combo, int i) {
        combo->setCurrentIndex(i >= 0 && i < combo->count() ? i : -1);
    };
    dbtkod_->setText(row >= 0 ? v("jogcim").toString() : QString());
    dbtnev_->setText(v("nev").toString().trimmed());
    // forras and admod hold the index itself. The following columns hold index plus one: 1 selects
    // the first entry, and 0 or null gives -1, no selection.
    index(cbForras_, v("forras").toInt());
    index(cbAdmod_, v("admod").toInt());
    index(cbModszer_, v("szmod").toInt() - 1);
    index(cbAlap_, v("szalap").toInt() - 1);
    index(cbTipus_, v("tipus").toInt() - 1);
    const int adalap = v("adalap").toInt() - 1;
    // Unlike the others, this combo falls back to its first entry when the stored value has none.
    cbAdalap_->setCurrentIndex(adalap >= 0 && adalap < cbAdalap_->count() ? adalap : 0);

    const QString dio = v("dio").toString();
    // The boxes are keyed by their position in the flag text, so each one reads its own character.
    for (auto it = dioBoxes_.cbegin(); it != dioBoxes_.cend(); ++it)
        it.value()->setChecked(payflags::isSet(dio, it.key()));

    eOsszeg_->setText(numberText(v("szossz")));
    eSzaz_->setText(percentText(v("szszaz")));
    eAdoacsok_->setText(numberText(v("adcsok")));
    eAdocsok_->setText(numberText(v("adocsok")));
    for (int i = 0; i < 4; ++i) {
        // The column names are put together from the index: i = 0 reads ki1, n11 and g081.
        eKi_.at(i)->setText(numberText(v(QStringLiteral("ki%1").arg(i + 1).toLatin1().constData())));
        eN1_.at(i)->setText(numberText(v(QStringLiteral("n1%1").arg(i + 1).toLatin1().constData())));
        e08_.at(i)->setText(numberText(v(QStringLiteral("g08%1").arg(i + 1).toLatin1().constData())));
    }
    eFelveszvele_->setText(numberText(v("felveszvele")));
    eAdonemkod_->setText(numberText(v("adonemkod")));
    eNyejut_->setText(v("nyejut").toString().trimmed());
    eHs16_->setText(v("hs16").toString().trimmed());
    eHs9_->setText(v("hs9").toString().trimmed());
    eSzla_->setText(v("szla").toString());
    eEszla_->setText(v("eszla").toString());

    // Kept as stored, since leading characters count as positions. This text and jogcok_ have no
    // field of their own; the dialogs change them and saveCalculation stores them.
    idoadat_ = v("idoadat").toString();
    jogcok_ = v("jogcok").toString().trimmed();

    const QString dio2 = v("dio2").toString();
    // Reads one position of dio2 for a one-character field and shows a blank as an empty field.
    const auto at = [&dio2](int p) {
        const QChar c = payflags::at(dio2, p);
        return c == QLatin1Char(' ') ? QString() : QString(c);
    };
    eKilepNR_->setText(at(1));
    eNullazni_->setText(at(3));
    eBerkompenzacio_->setText(at(4));
    eElokeszitesbe_->setText(at(5));
    eNullaIs_->setText(at(6));
    eFoglIg2024_->setText(at(7));
    // The placeholder '_' at position 2 is shown as "0".
    e08aoszlop_->setText(payflags::at(dio2, 2) == QLatin1Char('_') ? QStringLiteral("0") : at(2));
    // This field shows a plain answer: whatever is not "I", an empty position included, is shown
    // as "N".
    if (eNullazni_->text() != QLatin1String("I"))
        eNullazni_->setText(QStringLiteral("N"));

    // Has to follow the filling, because it goes by the combos just set and may untick boxes just
    // ticked.
    applyEnableRules();
    // Comes after the fields are filled, so that changes set off by the filling do not stand as
    // edits.
    clearPendingEdits();
    dbgJt_->setEnabled(true);
}

// Derives what can be edited from the combo indexes, counted from 0 in the order of the code
// lists. The time factors need method 1, the amount method 0 or 8, and the base elements base 22.
void TfJt::applyEnableRules()
{
    const int method = cbModszer_->currentIndex();
    bIdoadatok_->setEnabled(method == 1);
    bJogcimbol_->setEnabled(cbAlap_->currentIndex() == 22);
    eOsszeg_->setEnabled(method == 0 || method == 8);
    // Types 0 and 1 qualify, and so does a combo without a selection, whose index is -1.
    const bool contributions = cbTipus_->currentIndex() < 2;
    gbJar_->setEnabled(contributions);
    if (!contributions) {
        // The boxes are unticked as well as disabled, so the next save takes them as off. Every
        // contribution position must have a box in dioBoxes_, as the pointer is used without a
        // test.
        for (int position : payflags::contributionPositions)
            dioBoxes_.value(position)->setChecked(false);
    }
}

// Sets text and visibility for the payroll year read in activated(). Positions that have a caption
// but no box here are passed over.
void TfJt::applyYearCaptions()
{
    const QMap<int, paycaptions::BoxCaption> captions = paycaptions::dioBoxes(payrollYear_);
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        if (QCheckBox* box = dioBoxes_.value(it.key())) {
            box->setText(it.value().text);
            box->setVisible(it.value().visible);
        }
    }
}

// Shows the name of the typed account beside the field. With no single match the name is emptied,
// so that the one of the previous number does not stay, and the field is marked.
void TfJt::accountChanged(QLineEdit* field, QLabel* label)
{
    const std::optional<QString> name = elements().accountName(field->text());
    label->setText(name.value_or(QString()));
    if (name)
        clearInvalid(field);
    else
        markInvalid(field, QStringLiteral("Nincs ilyen főkönyvi számla"));
}

// Tells the user when pay elements may not be edited and returns false; the callers then stop
// without changing anything.
bool TfJt::guard()
{
    if (context_.requireDataModule({}).PayElementsEditable())
        return true;
    context_.dialogs().information(notEditableMessage);
    return false;
}

// The tab on show decides which columns are written. The order tab and the hidden delete tab have
// nothing to save and return false.
bool TfJt::saveEdits()
{
    switch (pcJt_->currentIndex()) {
    case CalculationTab:
        return saveCalculation();
    case ReportingTab:
        return saveReporting();
    case PostingTab:
        return savePosting();
    default:
        return false;
    }
}

bool TfJt::saveCalculation()
{
    const int code = currentCode();
    // Code 0 means that no row is current, so there is nothing to update.
    if (!guard() || code == 0)
        return false;
    // Taken before the save, as reopenAtRow needs the number from before the list is read again.
    const int row = dbgJt_->currentRow();
    // Collects 16 flags for positions 2 to 17 and 7 for positions 23 to 29, in that order, since
    // calculationDio gets them without their numbers. Each of these positions must have a box.
    QList<bool> first;
    for (int p = 2; p <= 17; ++p)
        first << dioBoxes_.value(p)->isChecked();
    QList<bool> second;
    for (int p = 23; p <= 29; ++p)
        second << dioBoxes_.value(p)->isChecked();
    PayElements::Calculation values;
    values.forras = cbForras_->currentIndex();
    values.admod = cbAdmod_->currentIndex();
    values.szmod = cbModszer_->currentIndex();
    values.szalap = cbAlap_->currentIndex();
    values.tipus = cbTipus_->currentIndex();
    values.adalap = cbAdalap_->currentIndex();
    // Text that is empty or no whole number is saved as 0.
    values.szossz = eOsszeg_->text().trimmed().toLongLong();
    values.adocsok = eAdocsok_->text().trimmed().toLongLong();
    values.adcsok = eAdoacsok_->text().trimmed().toLongLong();
    values.jogcok = jogcok_;
    values.idoadat = idoadat_;
    // The stored text goes along for the positions this tab does not show, such as 20 to 22, which
    // belong to the posting tab.
    values.dio =
        payflags::calculationDio(first, jtModel_->value(row, QStringLiteral("dio")).toString(), second);
    values.szszaz = eSzaz_->text();
    elements().saveCalculation(code, values);
    reopenAtRow(row);
    return true;
}

bool TfJt::saveReporting()
{
    const int code = currentCode();
    if (!guard() || code == 0)
        return false;
    const int row = dbgJt_->currentRow();
    {
        // The answers are normalised in the fields themselves, so the user sees what is stored.
        // This must come before the texts are joined below.
        const Loading loading(*this);
        eKilepNR_->setText(payflags::yesNo(eKilepNR_->text()));
        eFoglIg2024_->setText(payflags::yesNo(eFoglIg2024_->text()));
        e08aoszlop_->setText(payflags::returnColumn(e08aoszlop_->text()));
        for (QLineEdit* field : {eNullazni_, eBerkompenzacio_, eElokeszitesbe_, eNullaIs_})
            field->setText(payflags::yesNo(field->text()));
    }
    PayElements::Reporting values;
    for (int i = 0; i < 4; ++i) {
        values.ki[i] = eKi_.at(i)->text();
        values.n1[i] = eN1_.at(i)->text();
        values.g08[i] = e08_.at(i)->text();
    }
    values.felveszvele = eFelveszvele_->text();
    values.adonemkod = eAdonemkod_->text();
    values.nyejut = eNyejut_->text();
    values.hs16 = eHs16_->text();
    values.hs9 = eHs9_->text();
    // Joined in the order of positions 1 to 7, the same that betolt reads back. Each part has to
    // be one character: were the second one empty, the answer of position 3 would land in position
    // 2.
    values.dio2FirstSeven = eKilepNR_->text() + e08aoszlop_->text() + eNullazni_->text() +
                            eBerkompenzacio_->text() + eElokeszitesbe_->text() + eNullaIs_->text() +
                            eFoglIg2024_->text();
    elements().saveReporting(code, values);
    reopenAtRow(row);
    return true;
}

bool TfJt::savePosting()
{
    const int code = currentCode();
    if (!guard() || code == 0)
        return false;
    const int row = dbgJt_->currentRow();
    // Positions 20, 21 and 22 are the itemised, distributed and ledger flags. The account texts go
    // in as typed, without trimming.
    elements().savePosting(code, dioBoxes_.value(20)->isChecked(), dioBoxes_.value(21)->isChecked(),
                           dioBoxes_.value(22)->isChecked(), eSzla_->text(), eEszla_->text());
    reopenAtRow(row);
    return true;
}

// Fills the fields again from the row already loaded, without a query, which drops what was typed.
void TfJt::reloadFields()
{
    betolt();
}

void TfJt::moveInOrder()
{
    if (isReadOnly() || !guard())
        return;
    // The element to move is the current row of the main list, the one it shall follow the current
    // row of the order list. Without either there is no move.
    const int movedRow = dbgJt_->currentRow();
    const int afterRow = dbgSorrend_->currentRow();
    if (movedRow < 0 || afterRow < 0)
        return;
    // The places are those of the loaded rows, and the procedure receives them as they are.
    const PayElements::Element moved{jtModel_->value(movedRow, QStringLiteral("jogcim")).toInt(),
                                     jtModel_->value(movedRow, QStringLiteral("nev")).toString(),
                                     jtModel_->value(movedRow, QStringLiteral("kezeles")).toInt()};
    const PayElements::Element after{orderModel_->value(afterRow, QStringLiteral("jogcim")).toInt(),
                                     orderModel_->value(afterRow, QStringLiteral("nev")).toString(),
                                     orderModel_->value(afterRow, QStringLiteral("kezeles")).toInt()};
    // On a database error the window stays open with both lists as they were, matching the table,
    // because moveAfter has committed nothing.
    try {
        elements().moveAfter(payrollYear_.toInt(), moved, after);
    } catch (const platform::DbError& e) {
        context_.dialogs().error(QStringLiteral("SJT01-es hiba: a kezelési sorrend nem változott.\n") +
                                 e.message());
        return;
    }
    // Cleared first, so the close finds nothing pending. After the move both lists are out of
    // date; windowClosed empties them, and Init reads them again.
    clearPendingEdits();
    close();
}

void TfJt::newElement()
{
    // guard() stands last, so its message appears only when nothing else already rules out the
    // action.
    if (hasPendingEdits() || isReadOnly() || !guard())
        return;
    openMasterList();
    // A new element starts with kezeles 0. Asking for its place before the next one is made keeps
    // more than one from waiting.
    if (const std::optional<PayElements::Element> unplaced = elements().unplaced()) {
        context_.dialogs().information(QStringLiteral("Kérem előbb állítsa be a kezelési sorrendet!  ") +
                                       QString::number(unplaced->code) + QStringLiteral(" : ") +
                                       unplaced->name);
        return;
    }
    TuJtFelvitel& dialog = felvitel();
    dialog.setMaster(this);
    // The letter chooses the dialog's task: 'F' for a new element, 'M' for a rename, 'T' for a
    // delete. A new element has no code yet and no uses.
    dialog.Init(QLatin1Char('F'), QString(), 0);
    dialog.exec();
    // Read again whether or not the dialog was confirmed, since its result is not looked at.
    openMasterList();
    openOrderList();
    dbgJt_->setFocus();
}

void TfJt::renameElement()
{
    if (hasPendingEdits() || isReadOnly() || currentCode() == 0 || !guard())
        return;
    const int row = dbgJt_->currentRow();
    TuJtFelvitel& dialog = felvitel();
    dialog.setMaster(this);
    dialog.Init(QLatin1Char('M'), QString::number(currentCode()), 0);
    dialog.exec();
    // The name is a column of both lists, so both are read again.
    reopenAtRow(row);
    openOrderList();
}

void TfJt::deleteElement()
{
    if (hasPendingEdits() || isReadOnly() || currentCode() == 0 || !guard())
        return;
    const int row = dbgJt_->currentRow();
    const int code = currentCode();
    TuJtFelvitel& dialog = felvitel();
    dialog.setMaster(this);
    // The uses are counted when the dialog is prepared and handed to it with the code.
    dialog.Init(QLatin1Char('T'), QString::number(code), elements().useCount(code));
    dialog.exec();
    reopenAtRow(row);
    openOrderList();
}

void TfJt::showFilter()
{
    // Applying a filter reads the list again and refills the fields, so it has to wait until
    // pending edits are saved or dropped.
    if (hasPendingEdits())
        return;
    TfJtSzures& dialog = szuresDialog();
    // The dialog hands its range back through this callback, which runs while the dialog object is
    // in use here.
    dialog.setApply([this](int from, int to) { setCodeFilter(from, to); });
    dialog.exec();
}

void TfJt::editTimeFactors()
{
    const int code = currentCode();
    if (code == 0)
        return;
    TfIdo& dialog = idoDialog();
    dialog.Init(QString::number(code));
    dialog.exec();
    // Compared as the dialog reads strings (padded), so that a dialog left with "Mégsem" changes nothing.
    if (dialog.Result() != payflags::padded(idoadat_, payflags::timeFactorLength)) {
        // Kept in the window and marked as a pending edit; the table changes only with
        // saveCalculation.
        idoadat_ = dialog.Result();
        markChanged();
    }
}

void TfJt::editBaseElements()
{
    const int row = dbgJt_->currentRow();
    if (row < 0)
        return;
    TfJtjogcimek& dialog = jogcimekDialog();
    // Starts from jogcok_, so a choice made earlier and not yet saved is shown again.
    dialog.Init(QLatin1Char('J'), jogcok_);
    dialog.setMaster(this, currentCode(), dbtnev_->text(),
                     jtModel_->value(row, QStringLiteral("kezeles")).toInt());
    dialog.exec();
    // Both sides are brought to the same length, so missing characters at the end do not count as
    // a change.
    if (dialog.Result() != payflags::padded(jtModel_->value(row, QStringLiteral("jogcok")).toString(),
                                            payflags::baseElementLength)) {
        jogcok_ = dialog.Result();
        markChanged();
    }
}

// Switches the tab from code. The tab widget signals the change within setCurrentIndex, so
// tabChanged sees keySwitch_ set and takes the new tab without its own checks.
void TfJt::selectTab(int index)
{
    keySwitch_ = true;
    pcJt_->setCurrentIndex(index);
    keySwitch_ = false;
    shownTab_ = pcJt_->currentIndex();
    // The highlighted tab is the selected one.
    pcJt_->tabBar()->setFocus();
}

void TfJt::tabChanged(int index)
{
    if (keySwitch_) {
        shownTab_ = index;
        return;
    }
    // With edits pending the switch is turned back to the tab shown before. The signals are
    // blocked, or setting the index would call this method again.
    if (hasPendingEdits()) {
        const QSignalBlocker block(pcJt_);
        pcJt_->setCurrentIndex(shownTab_);
        return;
    }
    shownTab_ = index;
    // Choosing the order tab puts the main list in calculation order too. The clause stays until a
    // column title is clicked or Init runs.
    if (index == OrderTab) {
        platform::runGuarded([this] {
            orderClause_ = QStringLiteral(" ORDER BY kezeles, jogcim");
            openMasterList();
        });
    }
}

bool TfJt::eventFilter(QObject* watched, QEvent* event)
{
    // On the order tab the list keeps the calculation order: its titles do not sort.
    if (watched == dbgJt_->horizontalHeader()->viewport() && pcJt_->currentIndex() == OrderTab &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick))
        return true;
    // The filter sits on the application and sees the events of every window, so anything but a
    // key press inside this window goes on to the base class. The widget test must precede the
    // cast.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return TaskWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifiers, such as the one for the numeric keypad, are masked out and do not spoil the
    // comparisons below.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // F1 to F4 give the tab indexes 0 to 3. Shift+N renames only outside a line edit, where it
    // must type a capital N.
    bool handled = true;
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Escape)
        close();
    else if (modifiers == Qt::NoModifier && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F4)
        selectTab(key->key() - Qt::Key_F1);
    else if (modifiers == Qt::ShiftModifier && key->key() == Qt::Key_N &&
             pcJt_->currentIndex() == CalculationTab && !hasPendingEdits() &&
             (qobject_cast<QLineEdit*>(watched) == nullptr))
        platform::runGuarded([this] { renameElement(); });
    else
        handled = false;
    // A key used here returns true and so does not reach the control that has the focus.
    return handled || TaskWindow::eventFilter(watched, event);
}

bool TfJt::event(QEvent* event)
{
    // The window can be activated before it counts as open; the lists and the year are not read
    // then.
    if (event->type() == QEvent::WindowActivate && isCountedOpen())
        activated();
    return TaskWindow::event(event);
}

// Runs on every activation, so the payroll year and the captions that depend on it follow a change
// made elsewhere. A list is read again only if it is empty.
void TfJt::activated()
{
    platform::runGuarded([this] {
        TDataModule1& dm = context_.requireDataModule({});
        // The inner guard turns a failure into a message and lets the remaining steps run.
        if (jtModel_->rowCount() == 0 && !platform::runGuarded([this] { openMasterList(); }))
            context_.dialogs().information(QStringLiteral("Hibakód DS3"));
        payrollYear_ = dm.GetSetting(QStringLiteral("PWNAPEV"));
        applyYearCaptions();
        if (orderModel_->rowCount() == 0 && !platform::runGuarded([this] { openOrderList(); }))
            context_.dialogs().information(QStringLiteral("Hihakód DS4"));
        selectTab(CalculationTab);
        // The list is disabled while edits are pending, and the focus then stays where it is.
        if (dbgJt_->isEnabled())
            dbgJt_->setFocus();
    });
}

void TfJt::windowShown()
{
    // Closes from the event loop once the showing is over, not in the middle of it.
    if (!setUpOk_)
        QTimer::singleShot(0, this, &QWidget::close);
}

// Frees the rows. An empty model is also what activated() takes as the sign to read a list again.
void TfJt::windowClosed()
{
    jtModel_->clear();
    orderModel_->clear();
}

// Prefers the dialog already registered in the context. Otherwise one is created on first use and
// kept by this window, so later calls return the same object. The three methods below work alike.
TuJtFelvitel& TfJt::felvitel()
{
    if (auto* dialog = context_.find<TuJtFelvitel>(QStringLiteral("TuJtFelvitel")))
        return *dialog;
    if (!ownFelvitel_)
        ownFelvitel_ = std::make_unique<TuJtFelvitel>(context_);
    return *ownFelvitel_;
}

TfIdo& TfJt::idoDialog()
{
    if (auto* dialog = context_.find<TfIdo>(QStringLiteral("TfIdo")))
        return *dialog;
    if (!ownIdo_)
        ownIdo_ = std::make_unique<TfIdo>(context_);
    return *ownIdo_;
}

TfJtjogcimek& TfJt::jogcimekDialog()
{
    if (auto* dialog = context_.find<TfJtjogcimek>(QStringLiteral("TfJtjogcimek")))
        return *dialog;
    if (!ownJogcimek_)
        ownJogcimek_ = std::make_unique<TfJtjogcimek>(context_);
    return *ownJogcimek_;
}

TfJtSzures& TfJt::szuresDialog()
{
    if (auto* dialog = context_.find<TfJtSzures>(QStringLiteral("TfJtSzures")))
        return *dialog;
    if (!ownSzures_)
        ownSzures_ = std::make_unique<TfJtSzures>(context_);
    return *ownSzures_;
}
