#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// The user stamp of the rows that the calculation writes.
inline const QString calculationUser = QStringLiteral("SZAMFEJT");

// An open item of the month-end run ('A') that the calculation enters itself, as a clerk would enter
// it: the person's personnel and payment number, the element's handling order, the entry stamp.
struct CalculatedItem {
    int person = 0;
    int year = 0;
    int month = 0;
    int element = 0;  // jogcim
    int handling = 0; // kezeles of the element
    QString amount;   // as the number text the item stores
};

// Writes the item and returns its id. Its calculated tax amounts (csk_04, csk_14) are 0: the items
// entered this way are earnings.
int enterCalculatedItem(platform::Connection& instance, const CalculatedItem& item);
// Sets the amount of the item while it is open; a closed item stays as paid.
void setOpenItemAmount(platform::Connection& instance, int itemId, const QString& amount);

} // namespace payroll
