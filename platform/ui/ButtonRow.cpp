/*
 * Builds named buttons and left-aligned rows. Buttons start without a parent; adding them to a
 * row's layout makes the row their owner, while the row itself is the caller's to place.
 */
#include "platform/ui/ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace platform {

QPushButton* NamedButton(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QWidget* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : buttons)
        layout->addWidget(b);
    layout->addStretch();
    return w;
}

} // namespace platform
