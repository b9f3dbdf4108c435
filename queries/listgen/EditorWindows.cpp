/*
 * Supplies the building blocks the list editors put their windows together from. Two functions
 * read the window context: one hands out the list engine or refuses, the other decides whether
 * record ids are visible. The rest create named, parented widgets or fill and position a grid, and
 * keep no state between calls.
 */
#include "queries/listgen/EditorWindows.h"

#include "core/session/DataModule.h"
#include "core/ui/WindowContext.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "platform/ui/ListTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QValidator>

#include <algorithm>

namespace listgen::ui {

namespace {

// Keeps a field's text in upper case as it is typed.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts it whatever it holds, so typing is converted and
    // never blocked.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TdataSzerk& Engine(const WindowContext& context)
{
    if (!context.listEngine)
        throw platform::DbError(QStringLiteral("A szerkeszthető listákhoz nincs adatkapcsolat."));
    return *context.listEngine;
}

bool IdebeShown(const WindowContext& context)
{
    return context.dataModule && context.dataModule->IdebeEnabled();
}

// Starts hidden with "0"; ShowId later supplies the number and decides on visibility.
QLabel* IdLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

void ShowId(QLabel* label, int id, const WindowContext& context)
{
    label->setText(QString::number(id));
    label->setVisible(IdebeShown(context));
}

QTableWidget* Grid(const QString& name, const QStringList& titles, QWidget* parent)
{
    QTableWidget* grid = platform::MakeListTable(name, titles, parent);
    grid->horizontalHeader()->setStretchLastSection(false);
    return grid;
}

// Row r must already exist, since only cells are set here. The grid takes ownership of each item,
// and a column named in both lists ends up right-aligned.
void SetRow(QTableWidget* grid, int r, const QStringList& texts, const QList<int>& right,
            const QList<int>& centred)
{
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts.at(c));
        if (right.contains(c))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (centred.contains(c))
            item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(r, c, item);
    }
}

void SelectRow(QTableWidget* grid, int r)
{
    // Without this return the upper bound below would be -1, and std::clamp needs its bounds in
    // order. With 5 rows, r = 9 selects row 4 and r = -1 selects row 0.
    if (grid->rowCount() == 0)
        return;
    grid->setCurrentCell(std::clamp(r, 0, grid->rowCount() - 1), 0);
}

QLineEdit* TextField(const QString& name, const QString& table, const QString& column, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    const int width = database::columnWidth(table, column);
    // A width of zero or less sets no limit and leaves the line edit's default maximum.
    if (width > 0)
        field->setMaxLength(width);
    return field;
}

QLineEdit* UpperCaseField(const QString& name, const QString& table, const QString& column, QWidget* parent)
{
    QLineEdit* field = TextField(name, table, column, parent);
    // The field is the validator's parent, so the two are destroyed together.
    field->setValidator(new UpperCase(field));
    return field;
}

QLabel* BoldLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace listgen::ui
