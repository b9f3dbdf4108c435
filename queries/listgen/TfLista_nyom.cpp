/*
 * Runs a user-defined list against a private snapshot of its filters. Init has the engine take the
 * snapshot and shows its filter rows in controls that the constructor built once. The preview,
 * print and file actions each begin by writing those controls back to the snapshot, because the
 * engine reads the filters from there and not from the window. Print and file then render under a
 * new id, which is remembered next to the snapshot id so that closing the window, or another Init,
 * can remove the work rows.
 */
#include "queries/listgen/TfLista_nyom.h"

#include "core/text/TextRoutines.h"
#include "core/ui/FilterOperators.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/ListDefinition.h"
#include "queries/listgen/ListFile.h"
#include "queries/listgen/ListValues.h"
#include "queries/listgen/TdataSzerk.h"
#include "queries/listgen/TfLista_rep.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A date box: the short date of the interface, "    .  .  " while empty.
QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // The space after the semicolon is the mask's blank character. The dots are separators and
    // stay in text() even when no digit is typed, so an untouched box is not an empty string.
    box->setInputMask(QStringLiteral("9999.99.99; "));
    box->setFixedWidth(90);
    return box;
}

// The value of a box as the snapshot stores it: blank, or an empty date box, is no value.
QString boxValue(const QLineEdit* box)
{
    // Dots are dropped only for the emptiness test; a filled box returns its trimmed text with
    // them, so 2024.05.31 is stored as typed. Text made of nothing but dots and spaces counts as
    // no value.
    const QString t = box->text().trimmed();
    return QString(t).remove(u'.').trimmed().isEmpty() ? QString() : t;
}

// The preview's rows, with the list's right-aligned columns ('J') right-aligned, titles as cells.
class PreviewModel : public platform::QueryModel {
public:
    using QueryModel::QueryModel;
    // Indexed by grid column. A column beyond the end of the list reads as false and is
    // left-aligned, so a short or empty list is harmless.
    QList<bool> rightAligned;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return alignment(index.column());
        return QueryModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
            return alignment(section);
        return QueryModel::headerData(section, orientation, role);
    }

private:
    QVariant alignment(int column) const
    {
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (rightAligned.value(column) ? Qt::AlignRight : Qt::AlignLeft));
    }
};

// Compares the whole word after trimming and upper-casing: " between " matches, while "between_d"
// does not and therefore shows no second box.
bool isBetween(const QString& op)
{
    return op.trimmed().toUpper() == QLatin1String("BETWEEN");
}

} // namespace

// Creates the twelve filter rows once; Init later refills, shows or hides them. The widgets belong
// to this window, and the FilterRow entries hold plain pointers to them.
TfLista_nyom::TfLista_nyom(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), wait_(new QLabel(waitText, this)),
      grid_(new platform::DataGrid(this)), model_(new PreviewModel(this))
{
    setObjectName(QStringLiteral("TfLista_nyom"));
    setWindowTitle(caption);

    auto* filters = new QGridLayout;
    filters->setVerticalSpacing(6);
    // n counts from 1 to match the snapshot's sor and the control names, while rows_ and the grid
    // layout use n - 1.
    for (int n = 1; n <= FilterRows; ++n) {
        FilterRow row;
        row.caption = new QLabel(this);
        row.caption->setObjectName(QStringLiteral("Label%1").arg(n));
        row.caption->setMinimumWidth(160);
        row.op = new QComboBox(this);
        row.op->setObjectName(QStringLiteral("ComboBox%1").arg(n));
        row.fromText = new QLineEdit(this);
        row.fromText->setObjectName(QStringLiteral("Edit%1").arg(n));
        row.toText = new QLineEdit(this);
        row.toText->setObjectName(QStringLiteral("EditIg%1").arg(n));
        row.fromDate = dateBox(this, QStringLiteral("DateTol%1").arg(n));
        row.toDate = dateBox(this, QStringLiteral("DateIg%1").arg(n));
        for (QLineEdit* box : {row.fromText, row.toText})
            box->setFixedWidth(180);
        auto* values = new QHBoxLayout;
        // The text and date boxes of one side sit next to each other, since showFilterRow shows at
        // most one of the two.
        for (QWidget* w : std::initializer_list<QWidget*>{row.fromText, row.fromDate, row.toText, row.toDate})
            values->addWidget(w);
        values->addStretch();
        filters->addWidget(row.caption, n - 1, 0);
        filters->addWidget(row.op, n - 1, 1);
        filters->addLayout(values, n - 1, 2);
        filters->setRowMinimumHeight(n - 1, 26);
        // The handler captures the row number and not the local row, which goes out of scope once
        // it has been copied into rows_.
        connect(row.op, &QComboBox::currentIndexChanged, this,
                platform::guarded([this, n] { operatorChanged(n); }));
        rows_ << row;
    }

    auto* buttons = new QHBoxLayout;
    // Taking the click method as a member pointer lets the three actions share one guarded
    // connection; "Vissza" just closes and is connected on its own.
    const auto button = [&](const char* name, const QString& text, void (TfLista_nyom::*click)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, platform::guarded([this, click] { (this->*click)(); }));
        buttons->addWidget(b);
        return b;
    };
    button("btnElonezet", QStringLiteral("Előnézet"), &TfLista_nyom::btnElonezetClick);
    button("btnLista", QStringLiteral("Lista"), &TfLista_nyom::btnListaClick);
    button("btnFile", QStringLiteral("File"), &TfLista_nyom::btnFileClick);
    auto* back = new QPushButton(QStringLiteral("Vissza"), this);
    back->setObjectName(QStringLiteral("btnVissza"));
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    buttons->addStretch();
    wait_->setObjectName(QStringLiteral("lTurelem"));
    wait_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    wait_->hide();
    buttons->addWidget(wait_);
    buttons->addStretch();
    buttons->addWidget(back);

    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQueryModel(model_);
    grid_->setMinimumSize(900, 260);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
}

TfLista_nyom::~TfLista_nyom() = default;

// Access to the engine goes through this check, so an action without a connection ends in a
// readable error instead of a null pointer. removeRuns tests the pointer first because it must
// also work without an engine.
TdataSzerk& TfLista_nyom::engine() const
{
    if (!context_.listEngine)
        throw platform::DbError(QStringLiteral("A lista nem futtatható: nincs adatkapcsolat."));
    return *context_.listEngine;
}

// The runs of an earlier list are removed before the new snapshot is taken, as its id overwrites
// the old one and those rows could no longer be found. listId_ must be set before
// setUpPreviewColumns, which reads it.
void TfLista_nyom::Init(int listId)
{
    beginSetUp();
    removeRuns();
    listId_ = listId;
    model_->clear();
    snapshotId_ = engine().snapshot(listId);
    setUpPreviewColumns();

    const QList<listgen::SnapshotRow> filters = engine().snapshotRows().rows(snapshotId_);
    Loading loading(*this);
    for (int n = 1; n <= FilterRows; ++n) {
        FilterRow& row = rows_[n - 1];
        // Filling an empty combo box changes its current index; without the blocker
        // operatorChanged would react to that half-filled row.
        const QSignalBlocker quiet(row.op);
        row.op->clear();
        // The items are the display texts of column 2. storeFilterRows maps the chosen text back
        // to column 1, the form kept in the snapshot.
        for (int i = 1; i <= 10; ++i)
            row.op->addItem(OperatorCell(i, 2));
        // Stays null when no filter has this number, which hides the row. If two filters share a
        // number, the later one is shown. A filter numbered above FilterRows gets no controls and
        // keeps its snapshot values.
        const listgen::SnapshotRow* filter = nullptr;
        for (const listgen::SnapshotRow& f : filters) {
            if (f.sor == n)
                filter = &f;
        }
        showFilterRow(n, filter);
    }
}

void TfLista_nyom::showFilterRow(int n, const listgen::SnapshotRow* filter)
{
    FilterRow& row = rows_[n - 1];
    const QList<QWidget*> controls{row.caption, row.op, row.fromText, row.toText, row.fromDate, row.toDate};
    // The hidden caption is the mark of an unused row: operatorChanged and storeFilterRows test it
    // and skip the row.
    if (!filter) {
        for (QWidget* w : controls) {
            w->hide();
            w->setEnabled(false);
        }
        return;
    }
    row.caption->setText(filter->caption);
    row.caption->show();
    row.caption->setEnabled(true);
    row.op->show();
    row.op->setEnabled(true);
    {
        // row.dates still belongs to the previous content here, so operatorChanged must not run
        // until it has been set below.
        const QSignalBlocker quiet(row.op);
        row.op->setCurrentIndex(OperatorIndex(filter->op));
    }
    const bool between = isBetween(filter->op);
    // Decides which pair of boxes the row uses from now on; the other methods rely on this flag. A
    // date type normally gets the masked boxes, but with the operator "between_d" it gets the text
    // boxes.
    row.dates = listgen::IsDateBoxType(filter->type) && filter->op != QLatin1String("between_d");
    QLineEdit* from = row.dates ? row.fromDate : row.fromText;
    QLineEdit* to = row.dates ? row.toDate : row.toText;
    // Both pairs are reset, so a value from a previous list cannot remain in a box that is shown
    // again later.
    for (QLineEdit* box : {row.fromText, row.toText, row.fromDate, row.toDate}) {
        box->hide();
        box->clear();
        box->setEnabled(true);
    }
    // Numeric rows take digits only in their "from" box.
    row.fromText->setValidator(
        !row.dates && IsNumericType(filter->type)
            ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), row.fromText)
            : nullptr);
    from->setText(filter->from);
    from->show();
    if (between) {
        to->setText(filter->to);
        to->show();
    }
}

void TfLista_nyom::operatorChanged(int n)
{
    FilterRow& row = rows_[n - 1];
    // isHidden reports an explicit hide, not whether the window is on screen, so the test also
    // holds before the window is shown.
    if (row.caption->isHidden())
        return;
    QLineEdit* to = row.dates ? row.toDate : row.toText;
    // The "to" box is cleared in both branches: switching away from BETWEEN and back starts with
    // an empty upper bound instead of reviving the old one.
    if (isBetween(OperatorLookup(row.op->currentText(), 2, 1))) {
        to->clear();
        to->show();
        to->setEnabled(true);
    } else {
        to->clear();
        to->hide();
    }
}

void TfLista_nyom::storeFilterRows()
{
    for (int n = 1; n <= FilterRows; ++n) {
        const FilterRow& row = rows_[n - 1];
        if (row.caption->isHidden())
            continue;
        const QLineEdit* from = row.dates ? row.fromDate : row.fromText;
        const QLineEdit* to = row.dates ? row.toDate : row.toText;
        const QString op = OperatorLookup(row.op->currentText(), 2, 1).trimmed();
        // A hidden "to" box stores no value. With BETWEEN, a date row 3 from 2024.01.01 to
        // 2024.01.31 writes both dates under number 3; with a one-value operator just the first.
        engine().snapshotRows().update(snapshotId_, n, op, boxValue(from),
                                       to->isHidden() ? QString() : boxValue(to));
    }
}

void TfLista_nyom::setUpPreviewColumns()
{
    QList<platform::QueryModel::Column> columns;
    QList<int> widths;
    QList<bool> right;
    const listgen::ListDefinition definition = listgen::ListDefinition::read(engine().connection(), listId_);
    for (const listgen::ListColumn& c : definition.shownByPosition()) {
        if (!c.preview || columns.size() == PreviewColumns)
            continue;
        // The name counts the columns kept so far, not the list position: if the first and third
        // columns are for preview, they become mz1 and mz2.
        columns.append({QStringLiteral("mz%1").arg(columns.size() + 1), c.caption});
        // Converts the defined width to pixels, so a width of 8 gives 120.
        widths << c.width * 15;
        right << (c.alignment == QLatin1String("J"));
    }
    // The cast holds because the constructor creates model_ as a PreviewModel and nothing replaces
    // it. The flags go in before setColumns so that a view reacting to the new columns finds
    // matching alignments.
    static_cast<PreviewModel*>(model_)->rightAligned = right;
    model_->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        grid_->setColumnWidth(i, widths.at(i));
}

void TfLista_nyom::btnElonezetClick()
{
    storeFilterRows();
    const listgen::ListSelect select = engine().select(snapshotId_, listgen::SelectMode::Preview);
    // An empty text means the statement passed. On an error the method returns before the model is
    // cleared, so the previous preview stays visible.
    QString error = engine().testSelect(select);
    if (!error.isEmpty()) {
        // selectError ends with an opening bracket, which is closed here.
        context_.dialogs().error(selectError + error + QLatin1Char(')'));
        return;
    }
    model_->clear();
    setUpPreviewColumns();
    platform::Query rows(engine().connection(), select.select + select.orderBy);
    select.bindTo(rows);
    rows.open();
    model_->setQuery(rows);
    // Applied again after setQuery so that the definition's captions, alignment and widths have
    // the last word.
    setUpPreviewColumns();
}

void TfLista_nyom::btnListaClick()
{
    storeFilterRows();
    // Read before the wait label appears, so a database error here cannot leave the label on
    // screen.
    const listgen::ListDefinition definition = listgen::ListDefinition::read(engine().connection(), listId_);
    wait_->show();
    // Rendering blocks the event loop; processing events first lets the label be painted.
    QApplication::processEvents();
    int renderId = 0;
    try {
        renderId = engine().render(snapshotId_, listgen::RenderMode::Print);
    } catch (...) {
        wait_->hide();
        throw;
    }
    wait_->hide();
    // Recorded before printing, so the rows are still removed on closing if PrintList throws.
    renderIds_ << renderId;
    std::unique_ptr<TfLista_rep> own;
    context_.findOrMake(own)->PrintList(listId_, renderId, definition.head.orientation);
}

void TfLista_nyom::btnFileClick()
{
    storeFilterRows();
    wait_->show();
    QApplication::processEvents();
    QStringList lines;
    try {
        const int renderId = engine().render(snapshotId_, listgen::RenderMode::File);
        // Kept before the lines are read, so a failed read, or a cancelled file dialog later,
        // still leaves the run registered for removal.
        renderIds_ << renderId;
        lines = listgen::ListFile::lines(engine().connection(), renderId);
    } catch (...) {
        wait_->hide();
        throw;
    }
    wait_->hide();
    const QString path =
        context_.dialogs().saveFile({QString(), QStringLiteral("Minden file (*.*)"), QString()});
    // An empty path means the dialog was cancelled; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    QString error;
    if (!listgen::ListFile::save(path, lines, &error))
        context_.dialogs().error(QStringLiteral("A lista nem írható ki a(z) %1 fájlba: %2").arg(path, error));
}

void TfLista_nyom::removeRuns()
{
    if (!context_.listEngine)
        return;
    if (snapshotId_ > 0)
        engine().removeRun(snapshotId_);
    // The ids are forgotten only after the removals have gone through. If one throws, they stay
    // and a later call tries them again.
    for (int id : renderIds_)
        engine().removeRun(id);
    snapshotId_ = 0;
    renderIds_.clear();
}

void TfLista_nyom::windowClosed()
{
    // Guarded because this runs while the window closes, where no button handler would take an
    // error from the database.
    platform::runGuarded([this] { removeRuns(); });
}
