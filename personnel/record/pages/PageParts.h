#pragma once

#include "personnel/record/EditState.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>

class QGridLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

// The widget pieces the person record's pages are made of, so that every page is laid out alike.
namespace recordpage {

// A page with a grid layout of the record's spacing; the layout is handed back in layout.
QWidget* gridPage(QGridLayout*& layout);
// Stretch below the last row and right of the last column: the controls stay at the page's top left.
void finishGrid(QGridLayout* layout);
QPushButton* namedButton(const QString& caption, const QString& name, QWidget* parent = nullptr);
// A page's read-only list: whole-row single selection, no row header, the last column stretched, rows
// kept to one line and room for a few of them.
QTableWidget* listGrid(const QString& name, const QStringList& titles);
// The row actions "Felvitel", "Módosítás" and "Törlés" in a panel named panelName, the buttons named by
// buttonNames in that order. A click starts the button's row mode; context ends the connections.
QWidget* rowActions(const QString& panelName, const std::array<QString, 3>& buttonNames, QObject* context,
                    const std::function<void(EditState::RowMode)>& start);

// Puts the rows into the grid, one text a cell from column 0, the cells from column rightFrom on
// right-aligned (-1: none). The cells that already show their text are kept. True when a text or the
// number of rows changed: only then do the columns need sizing again.
bool showRows(QTableWidget* grid, const QList<QStringList>& rows, int rightFrom = -1);

// Shows the text in the field. A field that already shows it, unedited, is left as it is: loading a
// person sets every field, and most keep their text from one person to the next.
void showText(QLineEdit* field, const QString& text);

} // namespace recordpage
