#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

class SheetLines;

// One absence of the person's time data: its first and last day (yyyyMMdd) and its time code.
struct AbsencePeriod {
    QString firstDay;
    QString lastDay;
    int code = 0;
};

// The person's time rows of the codes since the first day of the year `fromYear`, ordered by year,
// month and first day.
QList<AbsencePeriod> AbsencePeriods(platform::Connection& db, int personId, int fromYear,
                                    const QList<int>& codes);

// The text of an absence kind on the employer certificate ("tp.", "GYÁP"); empty for another code.
QString AbsenceKindText(int code);

// The time codes of the certificate's list of sick-pay periods, and of its list of other absences.
const QList<int>& SickPayCodes();
const QList<int>& OtherAbsenceCodes();

// The certificate's room for each list.
inline constexpr int absenceRowsOfForm = 20;

// Writes the sick-pay periods (0D0001C001A, 0D0001C002A, ...) and the other absences (0D0001D001A,
// ...) of the certificate. A list longer than the form's twenty rows is refused with ReturnError: the
// form has no continuation for it and a cut list would misstate the person's absences.
void WriteAbsenceFields(SheetLines& fields, const QString& personName, const QList<AbsencePeriod>& sickPay,
                        const QList<AbsencePeriod>& otherAbsences);

} // namespace efiling
