#pragma once

#include <QDate>
#include <QString>

// One range row of the employee filter: whether it takes part, and its bounds as typed (either
// bound may be empty).
struct FilterRange {
    bool checked = false;
    QString from;
    QString to;

    bool operator==(const FilterRange&) const = default;
};

// The calculation-state choices of the filter, in the order of its list.
enum class CalcStateChoice {
    All = 0,           // "Minden"
    Calculated = 1,    // "Csak számfejtett"
    NotCalculated = 2, // "Még nem számfejtett"
    OpenItems = 3,     // "Nem számfejtett állapotú": not calculated and has open pay items
};

// The values of one filter: what a caller's slot keeps between two openings of the dialog.
struct EmployeeFilterValues {
    FilterRange person;   // personnel number (`szemely`)
    FilterRange name;     // name (`nev`)
    FilterRange payPlace; // paying place (`kifh`, code table type 'K')
    FilterRange unit;     // organisational unit (`szerv`, code table type 'S')
    bool companyChecked = false;
    QString companyName;
    bool calcStateChecked = false;
    CalcStateChoice calcState = CalcStateChoice::All;
    bool exitDateChecked = false;
    QDate exitDate;

    bool operator==(const EmployeeFilterValues&) const = default;

    // The values a slot starts with: everything empty and unchecked, the exit date checked with the day.
    static EmployeeFilterValues initial(const QDate& today);
    // Every range, the company, the calculation state (back to "Minden") and the exit date unchecked.
    void clearChecks();
};
