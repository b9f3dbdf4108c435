/*
 * Shows the persons in a grid and tells the owning window which one is current. The query comes
 * from list_, its rows go into persons_, and titles_ sits between that model and the grid to style
 * the headers. Sorting and filtering both change list_ first, then the title marks, and end in
 * reload(), which runs the statement and emits personChanged. The window reads further values of
 * the current row through value().
 */
#include "core/persons/PersonPanel.h"

#include "core/filter/Tfksztszures.h"
#include "core/persons/TitleStyleModel.h"
#include "core/query/SqlStatement.h"
#include "core/session/DataModule.h"
#include "platform/data/Query.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

PersonPanel::PersonPanel(const WindowContext& context, const QString& gridName,
                         const QList<platform::QueryModel::Column>& columns, const QStringList& extraFields,
                         QWidget* parent)
    : QWidget(parent), context_(context), extraFields_(extraFields),
      grid_(platform::MakeListView(gridName, this)), persons_(new platform::QueryModel(this)),
      titles_(new TitleStyleModel(this))
{
    persons_->setColumns(columns);
    // The fields are kept in column order so that sortByColumn() can turn a clicked header section
    // into a field name.
    for (const platform::QueryModel::Column& column : columns)
        columnFields_ << column.field;
    titles_->setSourceModel(persons_);
    grid_->setModel(titles_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            platform::guarded([this](int section) { sortByColumn(section); }));
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { Q_EMIT personChanged(currentPersonId()); }));
}

void PersonPanel::reload(int keepRow)
{
    query::Select select = list_.statement();
    QStringList fields;
    // The further fields need the alias s, under which the list's statement reads zrk_kszt.
    for (const QString& field : extraFields_)
        fields << QStringLiteral("s.") + field;
    select.columns(fields);
    platform::Query q(
        context_.requireDataModule(QStringLiteral("A dolgozók listájához nincs adatkapcsolat.")).adoPeldany);
    select.render().applyTo(q);
    q.open();
    {
        // Without the block, filling the model and setting the row could emit personChanged
        // through the selection model too; the single emit after this scope reports the final row,
        // or 0 for an empty list.
        const QSignalBlocker block(grid_->selectionModel());
        persons_->setQuery(q);
        // With no rows the upper bound of std::clamp would be -1, below the lower bound, which is
        // undefined. With 3 rows, keepRow 7 becomes 2 and -1 becomes 0.
        if (persons_->rowCount() > 0)
            grid_->selectionModel()->setCurrentIndex(
                persons_->index(std::clamp(keepRow, 0, persons_->rowCount() - 1), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Q_EMIT personChanged(currentPersonId());
}

int PersonPanel::currentPersonId() const
{
    // An invalid QVariant converts to 0, which is how "no person" reaches the window.
    return value(QStringLiteral("szem_id")).toInt();
}

int PersonPanel::rowCount() const
{
    return persons_->rowCount();
}

QVariant PersonPanel::value(const QString& field) const
{
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    return current.isValid() ? persons_->value(current.row(), field) : QVariant();
}

void PersonPanel::sortByColumn(int section)
{
    if (section < 0 || section >= columnFields_.size())
        return;
    list_.sortByColumn(columnFields_.at(section));
    titles_->reset();
    // Style 1 is ascending and 2 descending; the reset before it removes the mark of the column
    // sorted earlier.
    titles_->setStyle(section, list_.isDescending() ? 2 : 1);
    Q_EMIT orderChanged();
    reload();
}

void PersonPanel::filter(const QString& callerKey)
{
    std::unique_ptr<Tfksztszures> own;
    Tfksztszures* dialog = context_.findOrMake(own);
    dialog->Init(callerKey);
    dialog->showModal();
    // applyFilter() returns to the base order, which belongs to no title click, so the title marks
    // are cleared along with it.
    titles_->reset();
    list_.applyFilter(dialog->GetFilterText());
    reload();
}
