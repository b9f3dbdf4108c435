/*
 * Turns a person's absences in the time data into numbered fields of the employer certificate.
 * AbsencePeriods reads the rows of zrk_tido for the codes it is given, and WriteAbsenceFields
 * takes two such results, sick pay and other absences. The code kept in a period is used only for
 * the other absences, where AbsenceKindText makes a third field of it. Both lists are measured
 * before the first field is written, so a refusal leaves no half-filled certificate.
 */
#include "efiling/files/AbsenceFields.h"

#include "efiling/returns/ReturnXml.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

namespace {

QString dayText(int year, int month, int day)
{
    // A row without a year gives an empty text; month and day are padded but not checked. 2024, 3,
    // 5 becomes 20240305.
    if (year <= 0)
        return {};
    return QStringLiteral("%1%2%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

void refuseLongList(const QString& personName, const QString& what, qsizetype count)
{
    // Exactly 20 periods still pass; 21 stop the file.
    if (count <= absenceRowsOfForm)
        return;
    throw ReturnError(
        QStringLiteral("%1 %2 száma (%3) több, mint amennyit a nyomtatvány befogad (%4); a fájl "
                       "nem készült el.")
            .arg(personName.trimmed(), what)
            .arg(count)
            .arg(absenceRowsOfForm));
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

const QList<int>& SickPayCodes()
{
    static const QList<int> codes{21};
    return codes;
}

const QList<int>& OtherAbsenceCodes()
{
    // Each code here has a case in AbsenceKindText; a code added only here would be written with
    // an empty kind.
    static const QList<int> codes{22, 23, 24, 25, 26, 27, 35, 37, 42, 43, 44, 45, 46};
    return codes;
}

QString AbsenceKindText(int code)
{
    switch (code) {
    case 22:
    case 37:
        return QStringLiteral("tp.");
    case 23:
        return QStringLiteral("bal.tb.");
    case 24:
        return QStringLiteral("Thgys");
    case 25:
        return QStringLiteral("GYED");
    case 26:
        return QStringLiteral("GYES");
    case 27:
        return QStringLiteral("ápolási d.");
    case 35:
        return QStringLiteral("CSED");
    case 42:
        return QStringLiteral("ig.nem fiz.táv");
    case 43:
        return QStringLiteral("ig.-lan táv.");
    case 44:
        return QStringLiteral("fiz.nélk.szab.");
    case 45:
    case 46:
        return QStringLiteral("GYÁP");
    default:
        return {};
    }
}

QList<AbsencePeriod> AbsencePeriods(platform::Connection& db, int personId, int fromYear,
                                    const QList<int>& codes)
{
    // One placeholder per code, :k0, :k1 and so on; the bind loop below must keep the same
    // numbering.
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i)
        marks << QStringLiteral(":k%1").arg(i);
    platform::Query q(
        db, QStringLiteral("SELECT ev, honap, tol, ig, kod FROM zrk_tido WHERE szem_id = :szem AND ev >= "
                           ":ev AND kod IN (%1) ORDER BY ev, honap, tol, id")
                .arg(marks.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), fromYear);
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("k%1").arg(i), codes.at(i));
    q.open();
    QList<AbsencePeriod> periods;
    for (q.first(); !q.eof(); q.next()) {
        const int year = q.field(0).asInt();
        const int month = q.field(1).asInt();
        // Both days take the row's year and month, so a period stays within one month and
        // adjoining rows are not merged.
        periods << AbsencePeriod{dayText(year, month, q.field(2).asInt()),
                                 dayText(year, month, q.field(3).asInt()), q.field(4).asInt()};
    }
    return periods;
}

void WriteAbsenceFields(SheetLines& fields, const QString& personName, const QList<AbsencePeriod>& sickPay,
                        const QList<AbsencePeriod>& otherAbsences)
{
    refuseLongList(personName, QStringLiteral("táppénzes időszakainak"), sickPay.size());
    refuseLongList(personName, QStringLiteral("egyéb távolléteinek"), otherAbsences.size());
    for (int i = 1; i <= sickPay.size(); ++i) {
        const AbsencePeriod& p = sickPay.at(i - 1);
        // Two numbers per period: the first takes 01 and 02, the second 03 and 04, the twentieth
        // 39 and 40.
        fields.field(6, QStringLiteral("0D0001C0%1A").arg(twoDigits(2 * i - 1)), p.firstDay);
        fields.field(6, QStringLiteral("0D0001C0%1A").arg(twoDigits(2 * i)), p.lastDay);
    }
    for (int i = 1; i <= otherAbsences.size(); ++i) {
        const AbsencePeriod& p = otherAbsences.at(i - 1);
        // Three numbers per absence: the second takes 04, 05 and 06, and the twentieth ends at 60,
        // so two digits are enough.
        fields.field(6, QStringLiteral("0D0001D0%1A").arg(twoDigits(3 * i - 2)), p.firstDay);
        fields.field(6, QStringLiteral("0D0001D0%1A").arg(twoDigits(3 * i - 1)), p.lastDay);
        fields.field(6, QStringLiteral("0D0001D0%1A").arg(twoDigits(3 * i)), AbsenceKindText(p.code));
    }
}

} // namespace efiling
