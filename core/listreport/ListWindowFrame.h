#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// The frame of a list window: the heading on top, the grid of the selected rows beside the tabs of
// the choices, and "Lista indul" with the cancel button (which closes the window) at the bottom
// right. The window fills the tabs and wires "Lista indul".
struct ListWindowFrame {
    // The object names that differ between the list windows.
    struct Names {
        QString tabs = QStringLiteral("pcLista");
        QString cancel = QStringLiteral("bMegsem");
        QString heading; // none by default
    };

    QLabel* heading = nullptr;
    QTabWidget* tabs = nullptr;
    QPushButton* start = nullptr; // bListaIndul
    QPushButton* cancel = nullptr;

    // Lays the window out around its grid.
    static ListWindowFrame build(QWidget& window, const QString& heading, QWidget& grid, const Names& names);
    static ListWindowFrame build(QWidget& window, const QString& heading, QWidget& grid)
    {
        return build(window, heading, grid, Names{});
    }

    // A tab of radio buttons named prefix + their index, in a group whose ids are the indexes.
    QButtonGroup* addChoiceTab(const QString& title, const QString& prefix,
                               const QStringList& captions) const;
};
