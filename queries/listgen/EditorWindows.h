#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class TdataSzerk;
struct WindowContext;

// What the list definition's windows share: the list engine, the diagnostic id labels, the grids and
// the upper-case name fields.
namespace listgen::ui {

inline const QString required = QStringLiteral("Kötelező kitölteni !");

// The list engine of the context; throws DbError with a Hungarian refusal when there is none.
TdataSzerk& Engine(const WindowContext& context);
// Whether the diagnostic labels (record ids) show.
bool IdebeShown(const WindowContext& context);
// A label for a record id, shown only while the diagnostics are on.
QLabel* IdLabel(const QString& name, QWidget* parent);
void ShowId(QLabel* label, int id, const WindowContext& context);

// A read-only grid of whole rows with the titles.
QTableWidget* Grid(const QString& name, const QStringList& titles, QWidget* parent);
// Fills row r with the texts; the columns in `centred` are centred, those in `right` right-aligned.
void SetRow(QTableWidget* grid, int r, const QStringList& texts, const QList<int>& right = {},
            const QList<int>& centred = {});
// Makes the row current (the last one when it is beyond the end; nothing for an empty grid).
void SelectRow(QTableWidget* grid, int r);

// A field whose text is kept in upper case, at most the column's width of characters.
QLineEdit* UpperCaseField(const QString& name, const QString& table, const QString& column, QWidget* parent);
// A field of at most the column's width of characters.
QLineEdit* TextField(const QString& name, const QString& table, const QString& column, QWidget* parent);
// A bold label.
QLabel* BoldLabel(const QString& name, QWidget* parent);

} // namespace listgen::ui
