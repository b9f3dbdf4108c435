#pragma once

#include <QDate>
#include <QString>

// A posting period is a year and a month; its date (`telj` of every item) is the month's last day.
namespace posting {

struct PostingPeriod {
    int year = 0;
    int month = 0;

    // The last day of the month, leap Februaries included; invalid for a month outside 1-12.
    QDate date() const;
    // The document number of the period's items: yyyymm.
    QString documentNumber() const;
    // "2024.03", as the re-posting's period list shows it.
    QString text() const;
    static PostingPeriod of(const QDate& date) { return {date.year(), date.month()}; }
};

// The class of an account: its first character as a digit 0-9; -1 when it does not begin with one.
int accountClass(const QString& account);

// Whether a ten-letter class string ('I' at position k + 1 for class k) requires the dimension beside an
// account of the class; a shorter string requires nothing for the missing classes.
bool classRequires(const QString& classFlags, int accountClass);

} // namespace posting
