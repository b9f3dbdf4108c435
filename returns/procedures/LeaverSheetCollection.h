#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Connection;
}

namespace returns {

// The collected part of a leaver's data sheet: the person's 'K' rows "01." and "28." of zrk_belap for
// the exit year, from the year's pay items of the months 1 to the exit month.
// - "01.": C the whole income (items of elements of `tipus` 1), B the income of the partial months, A
//   the income of the whole months (C - B), `ho` the months with income. A month is partial only when
//   the fractional-month flag is 'I': the entry month when the person entered in the exit year after
//   the month's first day, the exit month when the exit lies before the month's last day.
// - "28.": A the tax advance deducted (`csk_04` of the items of the tax advance's element, setting
//   PWADORLE), D its part on the income that is not regular (`adoelnr` of the month rows, zrk_havi).
// The other rows of the sheet are the clerk's and stay as they are. A person without items gets both
// rows with zeros; a person unknown to zrk_kszt changes nothing.
struct LeaverSheetCollection {
    int person = 0;
    int year = 0;
    int exitMonth = 0;
    bool partialMonths = false; // the flag 'I'

    void run(platform::Connection& db) const;

    // The months of the year up to the exit month that are partial for a person of these dates.
    static QList<int> partialMonthsOf(int year, int exitMonth, const QDate& entry, const QDate& exit);
};

} // namespace returns
