#pragma once

#include "payroll/time/TimeStore.h"

#include <QList>
#include <QString>

#include <optional>

namespace payroll {

// The caption of a month-level category in the hours dialog ("Túlóra I.:" ...); "Rendszerhiba" for a
// code that has none.
QString CategoryCaption(int code);

// What the "Egyéb" modes of the hours dialog write: a month-level row with a code and days and hours
// ('C' for "Z" and "V", 'M' for "M"), or a release correction ('K', mode "Y") with its first and last
// day and the released package's month, payment and closing numbers.
struct OtherItem {
    QChar mode;
    int code = 0;
    double first = 0;  // "Nap" / "Tól- "
    double second = 0; // "Munkanap" / "Ig- "
    double third = 0;  // "Óra" / "Üres "
    int month = 0;     // mode "Y": the released month
    int payment = 0;
    int closing = 0;
};

// Month-level time items (rows with tol = ig = 0) and the edits of single time rows.
class MonthItems {
public:
    explicit MonthItems(const TimeStore& store) : store_(store) {}

    // The person's first month-level row of the code.
    std::optional<TimeRow> monthRow(int personId, int year, int month, int code) const;

    // "Időadat N": the month's overtime or shift-allowance hours of a code. More than 0 inserts a 'B'
    // row or updates the code's month-level rows, 0 deletes them, a negative value changes nothing.
    // True when something was written (the person's calculated flag is then cleared).
    bool setMonthOvertime(const TimePerson& who, int year, int month, int code, double value) const;

    // "Időadatok": the value the dialog starts with: for code 82 the days to pay off of the
    // entitlement, else the row's days; for the others 8 hours a day to pay off, else the row's hours.
    double itemStartValue(int personId, int year, int month, int code,
                          const std::optional<double>& paidOff) const;
    // The month item's new value: more than 0 (or a negative number of days paid off) updates or
    // inserts, 0 deletes the row; the calculated flag is cleared in every case.
    void setMonthItem(const TimePerson& who, int year, int month, int code, double value) const;

    // "Időadat N": "Módosítás" and "Törlés" of a row of an overtime or shift code (61-74); other rows
    // are left alone. Returns whether the row was of such a code.
    bool changeDayHours(const TimePerson& who, const TimeRow& row, double value) const;
    bool deleteDayHours(const TimePerson& who, const TimeRow& row) const;

    // "Időadatok": whether "Módosítás" and "Törlés" may touch the row: codes 61-79, 82, 91-93 or an
    // entered ('C') row.
    static bool editable(const TimeRow& row);

    // The first month-level row whose code is neither 61-73 nor 82 (what the "Egyéb" modes edit).
    std::optional<TimeRow> otherRow(int personId, int year, int month) const;
    // The codes the "Egyéb" modes offer: every time code but 61-73 and 82.
    QList<std::pair<int, QString>> otherCodes() const;
    // Writes the "Egyéb" item: updates the row `rowId` (when given) or inserts one; returns its id.
    int writeOther(const TimePerson& who, int year, int month, std::optional<int> rowId,
                   const OtherItem& item) const;

private:
    const TimeStore& store_;
};

} // namespace payroll
