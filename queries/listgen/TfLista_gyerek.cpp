/*
 * Edits one list definition by holding its columns and filters in columns_ and filters_, mirroring
 * them row for row in two grids and leaving the changes to modal dialogs. Init sets listId_, which
 * the loads and actions depend on, so it comes first. When a dialog reports a result, the matching
 * load function reads the data again; loadColumns also rebuilds the layout preview. The preview's
 * scratch rows live under previewId_ until Init or windowClosed removes them. The statement and
 * count actions take a snapshot of their own and remove it as soon as the statement has been
 * composed.
 */
#include "queries/listgen/TfLista_gyerek.h"

#include "core/ui/FilterOperators.h"
#include "platform/data/Query.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListColumns.h"
#include "queries/listgen/ListDefinition.h"
#include "queries/listgen/ListEditorData.h"
#include "queries/listgen/TdataSzerk.h"
#include "queries/listgen/TfLista_gyerek_fejl.h"
#include "queries/listgen/TfLista_gyerek_param.h"
#include "queries/listgen/TfLista_gyerek_rek.h"
#include "queries/listgen/TfLista_gyerek_rend.h"
#include "queries/listgen/TfLista_gyerek_sor.h"
#include "queries/listgen/TfLista_gyerek_szur.h"
#include "queries/listgen/TfLista_gyerek_view.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using listgen::ColumnOrder;
namespace ui = listgen::ui;

namespace {

QGroupBox* group(const QString& title, const QString& name, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Builds and wires the widgets only; no list data is read before Init. The column order of both
// grids is fixed by the header lists here, and the load functions fill the cells by the same
// positions.
TfLista_gyerek::TfLista_gyerek(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lId_(ui::IdLabel(QStringLiteral("lId"), this)),
      eLista_(new QLineEdit(this)), eForras_(new QLineEdit(this)),
      columnGrid_(ui::Grid(QStringLiteral("dbgMezok"),
                           {QStringLiteral("Név"), QStringLiteral("Lát."), QString(), QString(),
                            QStringLiteral("Összes"), QStringLiteral("Összegf"), QStringLiteral("Rendezés"),
                            QStringLiteral(" ")},
                           this)),
      lLeiras_(new QLabel(this)), rbNincs_(new QRadioButton(QStringLiteral("Nincs"), this)),
      rbNev_(new QRadioButton(QStringLiteral("Név"), this)),
      rbMegjelenes_(new QRadioButton(QStringLiteral("Megjelenés"), this)),
      filterGrid_(ui::Grid(
          QStringLiteral("dbgSzur"),
          {QStringLiteral("Név"), QStringLiteral(" "), QStringLiteral("tól"), QStringLiteral("ig")}, this)),
      lSzurNev_(new QLabel(this)), lSzurFelt_(new QLabel(this)),
      lSzurTol_(ui::BoldLabel(QStringLiteral("lSzurTol"), this)), lTol_(new QLabel(this)),
      lSzurIg_(ui::BoldLabel(QStringLiteral("lSzurIg"), this)), lIg_(new QLabel(this)),
      previewGrid_(new QTableWidget(2, PreviewColumns, this))
{
    setObjectName(QStringLiteral("TfLista_gyerek"));
    setWindowTitle(QStringLiteral("Szerkeszthető lista"));
    eLista_->setObjectName(QStringLiteral("eLista"));
    eForras_->setObjectName(QStringLiteral("eForras"));
    for (QLineEdit* e : {eLista_, eForras_}) {
        e->setEnabled(false);
        e->setMinimumWidth(300);
    }
    lLeiras_->setObjectName(QStringLiteral("lLeiras"));
    lSzurNev_->setObjectName(QStringLiteral("lSzurNev"));
    lSzurFelt_->setObjectName(QStringLiteral("lSzurFelt"));
    lTol_->setObjectName(QStringLiteral("lTol"));
    lIg_->setObjectName(QStringLiteral("lIg"));
    rbNincs_->setObjectName(QStringLiteral("rbNincs"));
    rbNev_->setObjectName(QStringLiteral("rbNev"));
    rbMegjelenes_->setObjectName(QStringLiteral("rbMegjelenes"));

    columnGrid_->setMinimumSize(620, 300);
    const QList<int> widths{200, 44, 28, 28, 60, 64, 74, 28};
    for (int c = 0; c < widths.size(); ++c)
        columnGrid_->setColumnWidth(c, widths.at(c));
    // Moving between rows only reads the cached columns_, so it costs no query.
    connect(columnGrid_, &QTableWidget::currentCellChanged, this, [this] { showColumnDetail(); });
    connect(columnGrid_, &QTableWidget::cellDoubleClicked, this,
            platform::guarded([this] { aMegjelenExecute(); }));
    filterGrid_->setMinimumSize(520, 140);
    filterGrid_->setColumnWidth(0, 200);
    filterGrid_->setColumnWidth(1, 90);
    filterGrid_->setColumnWidth(2, 110);
    filterGrid_->setColumnWidth(3, 110);
    connect(filterGrid_, &QTableWidget::currentCellChanged, this, [this] { showFilterDetail(); });

    previewGrid_->setObjectName(QStringLiteral("dbgNezet"));
    previewGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewGrid_->verticalHeader()->hide();
    previewGrid_->setFixedHeight(96);
    // Placeholder titles mz1 to mz30; buildPreview replaces those of the columns it uses and hides
    // the rest.
    for (int k = 0; k < PreviewColumns; ++k)
        previewGrid_->setHorizontalHeaderItem(k, new QTableWidgetItem(QStringLiteral("mz%1").arg(k + 1)));

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Lista"), eLista_);
    head->addRow(QStringLiteral("Forrás"), eForras_);

    auto* order = group(QStringLiteral(" Rendezés "), QStringLiteral("rgRend"), this);
    auto* orderLayout = new QHBoxLayout(order);
    // Adding the buttons to this layout makes the group box their parent, and Qt keeps radio
    // buttons with one parent mutually exclusive.
    for (QRadioButton* rb : {rbNincs_, rbNev_, rbMegjelenes_}) {
        orderLayout->addWidget(rb);
        // The clicked signal fires on user action and not on setChecked, so Init can preset a
        // button without causing an extra load. A new order starts again at the first row.
        connect(rb, &QRadioButton::clicked, this, platform::guarded([this] { loadColumns(0); }));
    }

    // Takes a pointer to a member function so that each action button gets the same guarded
    // connection.
    const auto button = [this](const QString& text, const char* name, void (TfLista_gyerek::*execute)()) {
        QPushButton* b = platform::NamedButton(text, QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, platform::guarded([this, execute] { (this->*execute)(); }));
        return b;
    };
    auto* fields = group(QStringLiteral(" Mezők "), QStringLiteral("gbMezok"), this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(columnGrid_, 1);
    fieldsLayout->addWidget(lLeiras_);
    fieldsLayout->addWidget(platform::ButtonRow(
        {button(QStringLiteral("Megjelenés"), "bMegjelen", &TfLista_gyerek::aMegjelenExecute),
         button(QStringLiteral("Sorrend"), "bSorrend", &TfLista_gyerek::aSorrendExecute),
         button(QStringLiteral("Rendezés"), "bRend", &TfLista_gyerek::aRendExecute)}));
    fieldsLayout->addWidget(order);

    auto* filterBox = group(QStringLiteral(" Szűrés "), QStringLiteral("gbSzures"), this);
    auto* filterLayout = new QVBoxLayout(filterBox);
    filterLayout->addWidget(filterGrid_, 1);
    auto* detail = new QHBoxLayout;
    for (QLabel* l : {lSzurNev_, lSzurFelt_, lSzurTol_, lTol_, lSzurIg_, lIg_})
        detail->addWidget(l);
    detail->addStretch();
    filterLayout->addLayout(detail);
    filterLayout->addWidget(
        platform::ButtonRow({platform::NamedButton(QStringLiteral("Új"), QStringLiteral("bSzurUj")),
                             platform::NamedButton(QStringLiteral("Módosít"), QStringLiteral("bSzurModos")),
                             platform::NamedButton(QStringLiteral("Töröl"), QStringLiteral("bSzurTorol"))}));
    const QList<std::pair<const char*, QChar>> filterModes{
        {"bSzurUj", u'I'}, {"bSzurModos", u'U'}, {"bSzurTorol", u'D'}};
    // The buttons are looked up by object name, which works only after the row has been added to
    // filterBox and so belongs to this window. This loop must stay below that addWidget call.
    for (const auto& [name, mode] : filterModes) {
        // A plain copy is needed because C++17 lambdas cannot capture a structured binding.
        const QChar m = mode;
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                platform::guarded([this, m] { filterDialog(m); }));
    }

    auto* previewBox = group(QStringLiteral(" Nézet "), QStringLiteral("gbNezet"), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(previewGrid_);

    auto* right = new QVBoxLayout;
    right->addWidget(filterBox, 1);
    right->addWidget(button(QStringLiteral("Paraméterek"), "bParam", &TfLista_gyerek::aParamExecute));
    right->addWidget(button(QStringLiteral("Fejléc/Labléc"), "bFejLab", &TfLista_gyerek::aFejLabExecute));
    right->addWidget(
        platform::ButtonRow({button(QStringLiteral("Ellenőr"), "bEllenor", &TfLista_gyerek::aEllenorExecute),
                             button(QStringLiteral("Text"), "bText", &TfLista_gyerek::aTextExecute),
                             button(QStringLiteral("Count"), "bCount", &TfLista_gyerek::aCountExecute)}));
    QPushButton* ok = platform::NamedButton(QStringLiteral("Ok"), QStringLiteral("bOk"));
    // This window holds no pending edits of its own, so Ok has nothing to save and just closes.
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
    right->addStretch();
    right->addWidget(ok, 0, Qt::AlignRight);

    auto* middle = new QHBoxLayout;
    middle->addWidget(fields, 3);
    middle->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(head);
    top->addStretch();
    top->addWidget(lId_);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(previewBox);
    resize(1180, 760);
}

// Out of line because EditorColumn and EditorFilter are only forward-declared in the header, while
// destroying the two QList members needs their full definitions.
TfLista_gyerek::~TfLista_gyerek() = default;

void TfLista_gyerek::Init(int listId)
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    // Drops the scratch rows of the previously shown list and zeroes previewId_, so the preview
    // built further down starts without an old key.
    removePreview();
    listId_ = listId;
    ui::ShowId(lId_, listId, context_);
    const listgen::ListEditorData editorData(engine.connection());
    eLista_->setText(editorData.listName(listId));
    eForras_->setText(editorData.sourceName(listId));
    // Must precede loadColumns, which takes the order from the radio buttons; a window used again
    // would otherwise keep the last choice.
    rbNincs_->setChecked(true);
    loadColumns(0);
    loadFilters();
}

// Turns the current grid row into a column id by using it as an index into columns_. This holds
// only while the grid shows the rows in the order they were loaded. With no current row,
// currentRow() is -1 and the result is 0, meaning no column.
int TfLista_gyerek::currentColumnId() const
{
    const int r = columnGrid_->currentRow();
    return r >= 0 && r < columns_.size() ? columns_.at(r).id : 0;
}

// Works like currentColumnId, over filters_; 0 means that no filter is selected.
int TfLista_gyerek::currentFilterId() const
{
    const int r = filterGrid_->currentRow();
    return r >= 0 && r < filters_.size() ? filters_.at(r).id : 0;
}

// Reads the columns again in the chosen order, refills the grid and refreshes everything derived
// from it. The row argument is a position and not an id, so after a change that moves columns the
// selection may rest on a different one.
void TfLista_gyerek::loadColumns(int row)
{
    // With neither Név nor Megjelenés checked the definition order applies, which is the case for
    // Nincs.
    const ColumnOrder order = rbNev_->isChecked()          ? ColumnOrder::Name
                              : rbMegjelenes_->isChecked() ? ColumnOrder::Shown
                                                           : ColumnOrder::Definition;
    columns_ = listgen::ListEditorData(ui::Engine(context_).connection()).columns(listId_, order);
    {
        // Refilling and selecting would emit currentCellChanged while the grid is half built. The
        // blocker lasts to the end of this inner scope, and the detail label is then refreshed
        // once by a direct call.
        const QSignalBlocker quiet(columnGrid_);
        columnGrid_->clearContents();
        columnGrid_->setRowCount(static_cast<int>(columns_.size()));
        for (int r = 0; r < columns_.size(); ++r) {
            const listgen::EditorColumn& c = columns_.at(r);
            // The values follow the header order from the constructor, and the two index lists
            // count in the same positions: 1 is Lát. and 6 is Rendezés. Moving a column means
            // changing the headers, the widths, these values and the indexes together.
            ui::SetRow(columnGrid_, r,
                       {c.fieldName, c.position, c.preview, c.alignment, c.totalled, c.subtotal, c.sortLevel,
                        c.wrap},
                       {1, 6}, {2, 3});
        }
        ui::SelectRow(columnGrid_, row);
    }
    showColumnDetail();
    buildPreview();
}

// Same pattern as loadColumns, but the selection returns to the first filter and the preview is
// left alone.
void TfLista_gyerek::loadFilters()
{
    filters_ = listgen::ListEditorData(ui::Engine(context_).connection()).filters(listId_);
    {
        const QSignalBlocker quiet(filterGrid_);
        filterGrid_->clearContents();
        filterGrid_->setRowCount(static_cast<int>(filters_.size()));
        for (int r = 0; r < filters_.size(); ++r) {
            const listgen::EditorFilter& f = filters_.at(r);
            ui::SetRow(filterGrid_, r, {f.fieldName, OperatorLookup(f.op, 1, 2), f.from, f.to});
        }
        ui::SelectRow(filterGrid_, 0);
    }
    showFilterDetail();
}

void TfLista_gyerek::showColumnDetail()
{
    const int r = columnGrid_->currentRow();
    lLeiras_->setText(r >= 0 && r < columns_.size() ? columns_.at(r).description : QString());
}

void TfLista_gyerek::showFilterDetail()
{
    const int r = filterGrid_->currentRow();
    // An empty EditorFilter stands in when no row is current, so the assignments below clear the
    // labels without a separate branch.
    const listgen::EditorFilter f = r >= 0 && r < filters_.size() ? filters_.at(r) : listgen::EditorFilter{};
    lSzurNev_->setText(f.fieldName);
    lSzurFelt_->setText(f.id != 0 ? OperatorLookup(f.op, 1, 2) : QString());
    lSzurTol_->setText(f.from);
    lSzurIg_->setText(f.to);
    // The suffixes appear only when there is an upper value: 10 and 20 read "10 -tól 20 -ig",
    // while a filter with just 10 shows the bare value.
    const bool range = !f.to.isEmpty();
    lTol_->setText(range ? QStringLiteral("-tól") : QString());
    lIg_->setText(range ? QStringLiteral("-ig") : QString());
}

// Reads the saved definition again, turns it into a layout, writes the layout's sort and sum texts
// as scratch rows, reads those back in sor order and cuts each into cells.
void TfLista_gyerek::buildPreview()
{
    TdataSzerk& engine = ui::Engine(context_);
    const listgen::LayoutPreview preview =
        listgen::LayoutPreview::of(listgen::ListDefinition::read(engine.connection(), listId_));
    // The previous id goes in and the returned one is kept, because both the query below and
    // removePreview find the rows by it.
    previewId_ = engine.snapshotRows().writeScratch(previewId_, preview.sortText, preview.sumText);

    platform::Query rows(engine.connection(),
                         QStringLiteral("SELECT ch400 FROM zrk_lista_szur_v WHERE id = :id ORDER BY sor"));
    rows.bind(QStringLiteral("id"), previewId_);
    rows.open();
    QStringList texts;
    for (rows.first(); !rows.eof(); rows.next())
        texts << rows.field(QStringLiteral("ch400")).asString();
    // Clears the cells but not the headers, so the loop sets a title for each column it shows.
    previewGrid_->clearContents();
    for (int k = 0; k < PreviewColumns; ++k) {
        // With 4 columns in the layout, indexes 0 to 3 are shown and 4 to 29 hidden. Layout
        // columns past the thirtieth do not appear.
        const bool used = k < preview.columns.size();
        previewGrid_->setColumnHidden(k, !used);
        if (!used)
            continue;
        const listgen::LayoutPreview::Column& c = preview.columns.at(k);
        const Qt::Alignment align = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        auto* title = new QTableWidgetItem(c.title);
        title->setTextAlignment(align);
        previewGrid_->setHorizontalHeaderItem(k, title);
        previewGrid_->setColumnWidth(k, c.pixels);
        // The grid was created with two rows, so further texts are ignored; with fewer texts the
        // remaining cells stay empty.
        for (int r = 0; r < texts.size() && r < 2; ++r) {
            // Cells are numbered from 1 in the text, so grid column 0 asks for cell 1.
            auto* item = new QTableWidgetItem(listgen::LayoutPreview::cell(texts.at(r), k + 1));
            item->setTextAlignment(align);
            previewGrid_->setItem(r, k, item);
        }
    }
}

// Does nothing when no preview exists, so Init and windowClosed can both call it at any time.
// previewId_ is zeroed after removeRun returns; if that throws, the id is still there for a later
// call.
void TfLista_gyerek::removePreview()
{
    if (previewId_ > 0 && context_.listEngine)
        context_.listEngine->removeRun(previewId_);
    previewId_ = 0;
}

void TfLista_gyerek::windowClosed()
{
    // The Ok button closes without a guard of its own, so the database work done on closing is
    // guarded here.
    platform::runGuarded([this] { removePreview(); });
}

void TfLista_gyerek::aParamExecute()
{
    // own is passed by reference and may end up as the dialog's owner, so it has to stay in scope
    // until showModal returns. The other dialog actions follow the same pattern. Nothing displayed
    // in this window depends on the page parameters or on the header and footer, so those two
    // actions reload nothing.
    std::unique_ptr<TfLista_gyerek_param> own;
    TfLista_gyerek_param* dialog = context_.findOrMake(own);
    dialog->Init(listId_);
    dialog->showModal();
}

void TfLista_gyerek::aFejLabExecute()
{
    std::unique_ptr<TfLista_gyerek_fejl> own;
    TfLista_gyerek_fejl* dialog = context_.findOrMake(own);
    dialog->Init(listId_);
    dialog->showModal();
}

// Serves both the Megjelenés button and a double click in the column grid. Without a current
// column it returns silently.
void TfLista_gyerek::aMegjelenExecute()
{
    const int column = currentColumnId();
    if (column == 0)
        return;
    // Taken before the dialog opens, so the reload can put the selection back at the same
    // position.
    const int row = columnGrid_->currentRow();
    std::unique_ptr<TfLista_gyerek_rek> own;
    TfLista_gyerek_rek* dialog = context_.findOrMake(own);
    dialog->Init(listId_, column);
    dialog->showModal();
    if (dialog->result())
        loadColumns(row);
}

void TfLista_gyerek::aSorrendExecute()
{
    // With no shown column there is nothing to arrange, so the dialog is not opened. The count
    // comes from the database and not from columns_.
    if (listgen::ListColumns(ui::Engine(context_).connection()).shownCount(listId_) == 0)
        return;
    const int row = columnGrid_->currentRow();
    std::unique_ptr<TfLista_gyerek_sor> own;
    TfLista_gyerek_sor* dialog = context_.findOrMake(own);
    dialog->Init(listId_);
    dialog->showModal();
    if (dialog->result())
        loadColumns(row);
}

void TfLista_gyerek::aRendExecute()
{
    // Sorting has the same precondition as the display order: at least one shown column.
    if (listgen::ListColumns(ui::Engine(context_).connection()).shownCount(listId_) == 0)
        return;
    const int row = columnGrid_->currentRow();
    std::unique_ptr<TfLista_gyerek_rend> own;
    TfLista_gyerek_rend* dialog = context_.findOrMake(own);
    dialog->Init(listId_);
    dialog->showModal();
    if (dialog->result())
        loadColumns(row);
}

void TfLista_gyerek::filterDialog(QChar mode)
{
    std::unique_ptr<TfLista_gyerek_szur> own;
    TfLista_gyerek_szur* dialog = context_.findOrMake(own);
    dialog->Init(mode, listId_, currentFilterId());
    dialog->showModal();
    if (dialog->result())
        loadFilters();
}

void TfLista_gyerek::aEllenorExecute()
{
    // Runs on the list itself by listId_, unlike the statement and count actions, which work from
    // a snapshot.
    const listgen::ListCheckResult check = ui::Engine(context_).check(listId_);
    context_.dialogs().information(check.passed ? noErrors : check.text);
}

void TfLista_gyerek::aTextExecute()
{
    TdataSzerk& engine = ui::Engine(context_);
    const int snapshot = engine.snapshot(listId_);
    QString error;
    const QString text = engine.selectText(snapshot, &error);
    // Removed before the error is examined, so the error return and the normal path both leave no
    // snapshot behind.
    engine.removeRun(snapshot);
    if (!error.isEmpty()) {
        // selectError ends with an opening bracket, which the appended character closes.
        context_.dialogs().error(selectError + error + QLatin1Char(')'));
        return;
    }
    std::unique_ptr<TfLista_gyerek_view> own;
    TfLista_gyerek_view* view = context_.findOrMake(own);
    view->Init(text);
    view->showModal();
}

// Goes through three stages, each of which must succeed before the next: compose the counting
// statement, try it, then run it and report the number.
void TfLista_gyerek::aCountExecute()
{
    TdataSzerk& engine = ui::Engine(context_);
    const int snapshot = engine.snapshot(listId_);
    const listgen::ListSelect select = engine.select(snapshot, listgen::SelectMode::Count);
    engine.removeRun(snapshot);
    if (!select.ok()) {
        context_.dialogs().error(selectError + select.error + QLatin1Char(')'));
        return;
    }
    // A non-empty return means that the trial failed; the user gets the fixed message, not the
    // returned text.
    if (!engine.testSelect(select).isEmpty()) {
        context_.dialogs().error(trialError);
        return;
    }
    platform::Query count(engine.connection(), select.select);
    // The statement's values have to be bound after the query is constructed and before it is
    // opened.
    select.bindTo(count);
    count.open();
    // The count is the first field of the first row, and a result without rows is reported as 0. A
    // value of 125 gives "A lista 125.db rekordot tartalmaz !".
    context_.dialogs().information(QStringLiteral("A lista %1.db rekordot tartalmaz !")
                                       .arg(count.isEmpty() ? 0 : count.field(0).asInt()));
}
