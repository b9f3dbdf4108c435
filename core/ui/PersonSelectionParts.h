#pragma once

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace platform {
class Connection;
}
namespace query {
class Select;
}

// The parts that the person-selection windows (launchers, analytics, pay card, reconciliation) build
// the same way.

// The window's heading: bold, 1.3 times the font, centred; wrapped on request.
void StyleSelectionHeading(QLabel* heading, bool wordWrap = false);

// The person grid: "Dolgozó" and "Név".
QTableWidget* MakePersonGrid(const QString& name, QWidget* parent);

// Runs the selection and shows its persons (szemely, nev) in the grid, one a row; returns how many.
int ShowPersons(QTableWidget* grid, platform::Connection& connection, const query::Select& persons);

// Names the start panel and its buttons (pnlGombok, btnOkKifh the default, btnNemKifh) and lays them
// side by side: pushed to the right, or flush left without margins.
void LayOutStartPanel(QWidget* panel, QPushButton* start, QPushButton* cancel, bool pushedRight = true);

// The order page "tsRendezes": a group with "Dolgozó azonosító" (rbAzonosito) and "Név" (rbNev) one
// under the other, at the top of the page.
struct OrderButtons {
    QRadioButton* byNumber;
    QRadioButton* byName;
};
OrderButtons BuildOrderPage(QWidget* page, const QString& groupTitle = {}, const QString& groupName = {});

// The heading above, the pages on the left (three fifths) and beside them the person grid over the
// widgets of the right side (the start panel last); the window starts at 798 x 600.
void LayOutBesidePersons(QWidget* window, QWidget* heading, QWidget* pages, QTableWidget* grid,
                         const QList<QWidget*>& below);
