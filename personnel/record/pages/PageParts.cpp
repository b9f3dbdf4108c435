/*
 * Builds and fills the common widgets of the record's pages with free functions that keep no state
 * between calls. gridPage and rowActions return widgets without a parent, so the caller has to
 * place them in a layout or own them.
 */
#include "personnel/record/pages/PageParts.h"

#include "platform/ui/ListTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace recordpage {

QWidget* gridPage(QGridLayout*& layout)
{
    auto* w = new QWidget;
    layout = new QGridLayout(w);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    return w;
}

void finishGrid(QGridLayout* layout)
{
    // rowCount and columnCount lie one past the last index in use, so this has to run after the
    // last control was added.
    layout->setRowStretch(layout->rowCount(), 1);
    layout->setColumnStretch(layout->columnCount(), 1);
}

QPushButton* namedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QTableWidget* listGrid(const QString& name, const QStringList& titles)
{
    QTableWidget* g = platform::MakeListTable(name, titles, nullptr);
    g->setWordWrap(false);
    g->setMinimumHeight(110);
    return g;
}

QWidget* rowActions(const QString& panelName, const std::array<QString, 3>& buttonNames, QObject* context,
                    const std::function<void(EditState::RowMode)>& start)
{
    auto* w = new QWidget;
    w->setObjectName(panelName);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, EditState::RowMode> actions[] = {
        {"Felvitel", EditState::RowMode::NewRow},
        {"Módosítás", EditState::RowMode::ModifyRow},
        {"Törlés", EditState::RowMode::DeleteRow}};
    for (int i = 0; i < 3; ++i) {
        auto* b = namedButton(QString::fromUtf8(actions[i].first), buttonNames[i]);
        const EditState::RowMode mode = actions[i].second;
        // The lambda holds its own copies of start and mode, so the caller's function object may
        // go out of scope.
        QObject::connect(b, &QPushButton::clicked, context, [start, mode] { start(mode); });
        row->addWidget(b);
    }
    row->addStretch();
    return w;
}

bool showRows(QTableWidget* grid, const QList<QStringList>& rows, int rightFrom)
{
    bool changed = grid->rowCount() != rows.size();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        // The loop runs over the row's own texts, so a row should bring one for each column; cells
        // past its last text are not visited.
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            if (item && item->text() == cells.at(c))
                continue;
            changed = true;
            if (item) {
                item->setText(cells.at(c));
                continue;
            }
            item = new QTableWidgetItem(cells.at(c));
            // The alignment is set when an item is created, not when it is reused, so a grid needs
            // the same rightFrom at each call. With 2, columns 0 and 1 keep the default.
            if (rightFrom >= 0 && c >= rightFrom)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    return changed;
}

void showText(QLineEdit* field, const QString& text)
{
    // An edited field is set even when the text is equal, because setText also resets Qt's
    // modified flag.
    if (field->isModified() || field->text() != text)
        field->setText(text);
}

} // namespace recordpage
