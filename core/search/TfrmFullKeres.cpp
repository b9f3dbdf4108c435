/*
 * Runs a caller's SELECT in a grid, lets the user re-order it and seek in it, and keeps one value
 * of the chosen row as the result. Init stores the statement and reads the rows; a title click
 * changes the ordering inside the stored statement and reads again through the same readRows. Init
 * and sortByTitle set sortedColumn_, and locate searches in that column. Init must therefore run
 * before the dialog is used, and GetChoice is meant to be read after it closes.
 */
#include "core/search/TfrmFullKeres.h"

#include "core/search/SearchOrdering.h"
#include "core/session/DataModule.h"
#include "core/text/TextRoutines.h"
#include "platform/data/HungarianCollator.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/ErrorGuard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using platform::guarded;

// The grid's rows with the title marks of the search: the column last clicked is bold, bold italic
// when its ordering is descending; every other title is plain.
class SearchGridModel : public platform::QueryModel {
public:
    using QueryModel::QueryModel;

    void setMark(int column, bool descending)
    {
        markedColumn_ = column;
        descending_ = descending;
        // All titles are announced as changed, because the previously marked one has to lose its
        // bold face too. Without columns the range would end at -1, so nothing is sent.
        if (columnCount() > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    void setTitleFont(const QFont& font) { titleFont_ = font; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::FontRole && orientation == Qt::Horizontal) {
            QFont font = titleFont_;
            // Both attributes are set either way, so a base font that is already bold does not
            // make every title look marked. Column -1 matches no section and leaves all titles
            // plain.
            font.setBold(section == markedColumn_);
            font.setItalic(section == markedColumn_ && descending_);
            return font;
        }
        return QueryModel::headerData(section, orientation, role);
    }

private:
    QFont titleFont_;
    int markedColumn_ = -1;
    bool descending_ = false;
};

TfrmFullKeres::TfrmFullKeres(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), label_(new QLabel(QStringLiteral("Keres"), this)),
      search_(new QLineEdit(this)), grid_(new QTableView(this)), model_(new SearchGridModel(this)),
      accept_(new QPushButton(QStringLiteral("Rendben"), this)),
      cancel_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfrmFullKeres"));
    setWindowTitle(QStringLiteral("Keres"));
    setModal(true);
    setMinimumSize(181, 161);
    resize(300, 360);
    label_->setObjectName(QStringLiteral("lKeres"));
    search_->setObjectName(QStringLiteral("eKeres"));
    grid_->setObjectName(QStringLiteral("gAlap"));
    accept_->setObjectName(QStringLiteral("bRendben"));
    cancel_->setObjectName(QStringLiteral("bMegsem"));
    label_->setBuddy(search_);

    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    model_->setTitleFont(grid_->horizontalHeader()->font());

    auto* top = new QHBoxLayout;
    top->addWidget(label_);
    top->addWidget(search_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(accept_);
    bottom->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addLayout(bottom);

    // Sorting reads the database and may throw, hence the guarded wrapper around this slot.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this](int column) { sortByTitle(column); }));
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    connect(accept_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel_, &QPushButton::clicked, this, &TfrmFullKeres::reject);
    // textEdited reports typing only, so clearing the field in Init does not start a search.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { locate(text); });
}

TfrmFullKeres::~TfrmFullKeres() = default;

void TfrmFullKeres::Init(const query::Select& statement, const QString& titles, const QString& text,
                         int resultColumn)
{
    text_ = text;
    // The caller counts from 1. A 0 becomes -1, which choose treats as no result column.
    resultIndex_ = resultColumn - 1;
    statement_ = statement;
    // The padding ensures that both fields exist: "Név" becomes "Név$$$$", whose second field is
    // empty.
    const QString padded = titles + QStringLiteral("$$$$");
    titles_ = {FieldOf(padded, 1, QStringLiteral("$")), FieldOf(padded, 2, QStringLiteral("$"))};
    sortedColumn_ = orderedColumn();
    model_->setMark(-1, false);
    search_->clear();
    readRows();
}

void TfrmFullKeres::readRows()
{
    platform::Query q(
        context_.requireDataModule(QStringLiteral("A keresés nem futtatható: nincs adatkapcsolat."))
            .adoPeldany);
    model_->setColumns({});
    model_->setQuery(q); // the grid stays empty when the statement fails
    fieldNames_.clear();
    statement_.render().applyTo(q);
    q.open();
    model_->setQuery(q);
    fieldNames_ = q.fieldNames();
    QList<platform::QueryModel::Column> columns;
    // The first two columns take the caller's titles, even empty ones; later columns fall back to
    // their field names.
    for (int i = 0; i < q.fieldCount(); ++i)
        columns.append({q.fieldNames().at(i), i < titles_.size() ? titles_.at(i) : q.fieldNames().at(i)});
    model_->setColumns(columns);
    for (int i = 0; i < q.fieldCount(); ++i) {
        // Hidden columns stay in the model, so choose can still return their values, for example
        // index 2 for result column 3.
        grid_->setColumnHidden(i, i >= 2);
        if (i < 2)
            grid_->setColumnWidth(i, 120);
    }
    // Makes the first row current, so that accepting at once has a row to take the value from.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

QString TfrmFullKeres::orderExpression(int column) const
{
    const QList<query::SelectItem>& items = statement_.items();
    // Only with equal counts does the column's position identify its select item.
    if (items.size() == model_->columnCount())
        return items.at(column).expression;
    // A select list that does not map one to one onto the result columns ("*"): order by the
    // result column's name, which must be a plain identifier.
    const QString field = fieldNames_.value(column);
    query::RequirePlainIdentifier(field, "result column");
    return field;
}

bool TfrmFullKeres::isTextColumn(int column) const
{
    // The first value that is not null decides. A column with nothing but nulls, or a grid without
    // rows, counts as not text and is ordered without the Hungarian collation.
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QVariant v = model_->data(model_->index(row, column), Qt::EditRole);
        if (!v.isNull())
            return v.typeId() == QMetaType::QString;
    }
    return false;
}

void TfrmFullKeres::sortByTitle(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    const query::Collation collation =
        isTextColumn(column) ? query::Collation::Hungarian : query::Collation::None;
    const bool descending = OrderByTitleClick(statement_, orderExpression(column), collation);
    sortedColumn_ = column;
    readRows();
    model_->setMark(column, descending);
}

// Finds the column that the statement is already ordered by, so that typing searches there from
// the start. The first order term may match an item's expression or its result name: with items a
// and b, ordering by B gives 1. No ordering or no match gives column 0.
int TfrmFullKeres::orderedColumn() const
{
    if (statement_.order().isEmpty())
        return 0;
    const QString first = statement_.order().first().expression;
    const QList<query::SelectItem>& items = statement_.items();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).expression.compare(first, Qt::CaseInsensitive) == 0 ||
            items.at(i).resultName().compare(first, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

void TfrmFullKeres::locate(const QString& text)
{
    // The column can lie beyond the model when a failed statement has left the grid without
    // columns.
    if (text.isEmpty() || sortedColumn_ >= model_->columnCount())
        return;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString value = model_->data(model_->index(row, sortedColumn_), Qt::DisplayRole).toString();
        // Only as many characters as were typed are compared: "ko" is held against "Ko" of
        // "Kovács". If no row matches, the current row stays where it was.
        if (platform::HungarianCollator::compareFolded(QStringView(value).left(text.size()), text) == 0) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return;
        }
    }
}

void TfrmFullKeres::choose()
{
    // Cleared first, because the dialog is reused and an earlier choice must not come back when
    // there is no current row or the result column is out of range. The dialog is accepted in
    // those cases too, with an empty result.
    result_.clear();
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && resultIndex_ >= 0 && resultIndex_ < model_->columnCount()) {
        const QVariant v = model_->data(model_->index(current.row(), resultIndex_), Qt::EditRole);
        result_ = v.isNull() ? QString() : TrimText(v.toString());
    }
    accept();
}

void TfrmFullKeres::reject()
{
    // Esc and the close box also end in reject, so clearing here covers every way of cancelling.
    result_.clear();
    QDialog::reject();
}
