#pragma once

#include "payroll/time/DayCells.h"

#include <QDate>
#include <QList>
#include <QString>

namespace payroll {

// One of the 42 cells of the "Időadatok" calendar: eight texts, named as the day-array viewer shows
// them.
struct DayText {
    QString sor;        // "Sor": the cell number
    QString naptariNap; // "Naptári_nap": the day of the month shown (neighbouring months too)
    QString munkarend;  // "Munkarend": the schedule letter
    QString kilep;      // "Kilép": display letter, "x" outside the person's days
    QString jogcim;     // "Jogcím": the day's time code, "x" when none
    QString megjelen;   // "Megjelen": the display key
    QString szoveg;     // "Szöveg": code name or day-type name
    QString kijelolt;   // "Kijelölt": "X" while selected

    QString field(int column) const; // 1..8 in the order above
};

// The day array of the "Időadatok" calendar, built from the person's schedule letters, entry and leave
// dates and time rows of the month; cell k (1..42) sits in grid row (k-1) / 7 + 1, column (k-1) % 7.
class DayTexts {
public:
    static constexpr int count = 42;

    static QString ShiftLetter(const QString& letter);
    static QString DisplayKey(const QString& letter, const QString& code);
    static QString DayTypeName(const QString& key, const QString& text);
    static const QStringList& fieldNames();

    void reset();
    void build(int year, int month, const QString& munkarend, const QDate& entry, const QDate& leave,
               const QList<TimeRowDays>& rows);
    // Selects the cells between the two inclusive that are inside the person's days; with
    // `outsideToo` (a person of state 11 in legal relation 2) the outside ones as well.
    void markRange(int fromCell, int toCell, bool outsideToo);
    void clearSelection();
    QList<int> selectedCells() const;

    const DayText& cell(int k) const { return cells_[k - 1]; }

private:
    DayText cells_[count];
};

} // namespace payroll
