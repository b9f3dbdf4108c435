#pragma once

#include "efiling/returns/ReturnXml.h"

#include <QHash>
#include <QString>

namespace platform {
class Connection;
}

namespace efiling {

// The field map of one year of the 08 return: the field id of each (row, column) cell of the
// per-employee sheet, read once from zrk_0608_xml.
class FieldMap {
public:
    FieldMap() = default;
    // Every cell of the year; where a cell has several rows, the first by `kod` wins.
    static FieldMap load(platform::Connection& connection, int year);

    void add(int row, int column, const QString& id);
    // The cell's id; a cell that the map lacks stops the run (ReturnError naming the cell), because
    // a value written under a made-up id would be filed in the wrong place or refused.
    QString id(int row, int column) const;
    bool isEmpty() const { return ids_.isEmpty(); }

private:
    int year_ = 0;
    QHash<quint64, QString> ids_;
};

// What the field writers read of the run and the current employee.
struct FieldState {
    QString covidFlag;                        // the month's flag of PWCOVID20_2, set by the employer sheet
    qint64 row301Col2 = 0;                    // column 2 of the employee's row 301
    QString pageMarker = QStringLiteral("N"); // "I" when page 90 or 92 found its single row
    QString alkmin0;                          // the employee's employment-quality codes
    QString alkmin1;
};

// The three writers of looked-up fields of the per-employee sheets. Each writes one (row, column) cell
// under the id of the field map, with the page part of the id written as "0001".
class FieldWriter {
public:
    FieldWriter(const FieldMap& map, const FieldState& state) : map_(map), state_(state) {}

    // The id written for the cell.
    QString fieldId(int row, int column) const;

    // A whole number: written unless it is zero, but for the cells that a zero must reach the
    // receiver; a few cells are never written or written as a check mark.
    void writeNumber(SheetLines& sheet, qint64 value, int column, int row) const;
    // A text: not written when empty or "0"; row 539 column 1 as five digits.
    void writeText(SheetLines& sheet, const QString& text, int column, int row) const;
    // A code: written only when above 0, with a leading "0" below 1000 (row 821 as it is).
    void writeCode(SheetLines& sheet, qint64 number, int column, int row) const;

    // The leading blanks of a zero written for the cell, or -1 when a zero is not written there.
    int zeroBlanks(int column, int row) const;

private:
    const FieldMap& map_;
    const FieldState& state_;
    void write(SheetLines& sheet, int blanks, int column, int row, const QString& value) const;
};

} // namespace efiling
