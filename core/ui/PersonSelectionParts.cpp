/*
 * Assembles the common pieces of the person-selection windows from Qt widgets and fills the person
 * grid from a query. The functions keep no state: they work on the widgets handed in, and parents
 * and layouts take over what is created here. The object names set on the way are fixed strings,
 * apart from those the caller passes in.
 */
#include "core/ui/PersonSelectionParts.h"

#include "core/query/Select.h"
#include "platform/data/Query.h"
#include "platform/ui/ListTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

void StyleSelectionHeading(QLabel* heading, bool wordWrap)
{
    QFont font = heading->font();
    font.setBold(true);
    // The factor applies to the font the heading has now, so styling the same heading twice
    // enlarges it twice: 10 points become 13, then 16.9.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    if (wordWrap)
        heading->setWordWrap(true);
}

QTableWidget* MakePersonGrid(const QString& name, QWidget* parent)
{
    return platform::MakeListTable(name, {QStringLiteral("Dolgozó"), QStringLiteral("Név")}, parent);
}

int ShowPersons(QTableWidget* grid, platform::Connection& connection, const query::Select& persons)
{
    platform::Query q(connection);
    persons.render().applyTo(q);
    q.open();
    const int count = q.recordCount();
    // Going through 0 rows deletes the items of the previous selection before the new rows are
    // made. setItem adds no rows by itself, so the grid must have its full count before the loop;
    // with no persons the loop does not run and 0 is returned.
    grid->setRowCount(0);
    grid->setRowCount(count);
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(q[QStringLiteral("szemely")].asString()));
        grid->setItem(row, 1, new QTableWidgetItem(q[QStringLiteral("nev")].asString()));
    }
    return count;
}

void LayOutStartPanel(QWidget* panel, QPushButton* start, QPushButton* cancel, bool pushedRight)
{
    panel->setObjectName(QStringLiteral("pnlGombok"));
    start->setObjectName(QStringLiteral("btnOkKifh"));
    start->setDefault(true);
    cancel->setObjectName(QStringLiteral("btnNemKifh"));
    // Constructing the layout on the panel installs it there, so the panel must not have a layout
    // yet; addWidget then makes the panel the parent of both buttons.
    auto* buttons = new QHBoxLayout(panel);
    if (pushedRight)
        buttons->addStretch();
    else
        buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(start);
    buttons->addWidget(cancel);
}

OrderButtons BuildOrderPage(QWidget* page, const QString& groupTitle, const QString& groupName)
{
    page->setObjectName(QStringLiteral("tsRendezes"));
    auto* group = new QGroupBox(groupTitle, page);
    group->setObjectName(groupName);
    // Sharing one parent makes the two radio buttons exclusive. Neither is checked here, so the
    // starting order is left to the caller.
    OrderButtons buttons{new QRadioButton(QStringLiteral("Dolgozó azonosító"), group),
                         new QRadioButton(QStringLiteral("Név"), group)};
    buttons.byNumber->setObjectName(QStringLiteral("rbAzonosito"));
    buttons.byName->setObjectName(QStringLiteral("rbNev"));
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(buttons.byNumber);
    inner->addWidget(buttons.byName);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return buttons;
}

void LayOutBesidePersons(QWidget* window, QWidget* heading, QWidget* pages, QTableWidget* grid,
                         const QList<QWidget*>& below)
{
    auto* right = new QVBoxLayout;
    // Only the grid has a stretch factor, so it takes the spare height while the widgets below it,
    // added in list order, stay near their preferred heights.
    right->addWidget(grid, 1);
    for (QWidget* widget : below)
        right->addWidget(widget);
    auto* body = new QHBoxLayout;
    // Stretch 3 to 2 divides the width as far as the size limits of the widgets allow: of 700 free
    // pixels, 420 go to the pages and 280 to the right side.
    body->addWidget(pages, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    window->resize(798, 600);
}
