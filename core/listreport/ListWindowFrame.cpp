/*
 * Creates the widgets that list windows share and arranges them around a grid supplied by the
 * caller. build makes the heading, an empty tab widget and the two buttons and returns pointers to
 * them; addChoiceTab then adds pages to that tab widget, so it needs a frame that came from build.
 * The widgets belong to the window through Qt's parent chain, so the frame struct can be copied or
 * dropped without deleting them.
 */
#include "core/listreport/ListWindowFrame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

ListWindowFrame ListWindowFrame::build(QWidget& window, const QString& heading, QWidget& grid,
                                       const Names& names)
{
    ListWindowFrame frame;
    frame.heading = new QLabel(heading, &window);
    if (!names.heading.isEmpty())
        frame.heading->setObjectName(names.heading);
    QFont big = frame.heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    frame.heading->setFont(big);

    frame.tabs = new QTabWidget(&window);
    frame.tabs->setObjectName(names.tabs);
    frame.start = new QPushButton(QStringLiteral("Lista indul"), &window);
    frame.start->setObjectName(QStringLiteral("bListaIndul"));
    frame.cancel = new QPushButton(QStringLiteral("Mégsem"), &window);
    frame.cancel->setObjectName(names.cancel);
    QObject::connect(frame.cancel, &QPushButton::clicked, &window, &QWidget::close);

    auto* middle = new QHBoxLayout;
    middle->addWidget(&grid, 1);
    middle->addWidget(frame.tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(frame.start);
    buttons->addWidget(frame.cancel);
    // Constructing the layout on the window installs it, so the window must not have a layout yet.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(frame.heading);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    return frame;
}

QButtonGroup* ListWindowFrame::addChoiceTab(const QString& title, const QString& prefix,
                                            const QStringList& captions) const
{
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), page);
        button->setObjectName(prefix + QString::number(i));
        // The explicit id makes checkedId() return the caption's index; without it Qt would hand
        // out negative ids. No button is checked here, so checkedId() is -1 until one is selected.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    tabs->addTab(page, title);
    return group;
}
