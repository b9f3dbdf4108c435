#include "personnel/record/pages/PageParts.h"

#include "platform/ui/ListTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
        QObject::connect(b, &QPushButton::clicked, context, [start, mode] { start(mode); });
        row->addWidget(b);
    }
    row->addStretch();
    return w;
}

} // namespace recordpage
