/*
 * Writes the employer's own sheet of the monthly return and holds two amount helpers that the
 * employee sheet can use too. WriteEmployerSheet() writes the form information and the employer's
 * data, then opens the fields for three parts, each with its own query: the allowance amounts, the
 * differences by tax kind and the list of persons. Money is turned into whole fillér by ToFiller()
 * and stays in integers until RoundHalfEven() makes the one rounding. Everything goes to the same
 * output in the order of the calls.
 */
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

#include <cmath>

namespace efiling {

// Null gives 0, so the sum over no rows needs no check by the caller. Text is taken apart digit by
// digit and never passes through a double.
qint64 ToFiller(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    // A double (SQLite's sum) is exact to the fillér at these sizes; text keeps a server's digits.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return std::llround(value.toDouble() * 100.0);
    QString text = value.toString().trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // The third decimal alone decides, and the sign is put back afterwards, so halves go away from
    // zero: "12.345" gives 1235 and "-12.345" gives -1235.
    const bool roundUp = fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5');
    // Padding makes one decimal count as tens: "12.5" has the fraction "50" and gives 1250.
    fraction = (fraction + QStringLiteral("00")).left(2);
    const qint64 filler = whole.toLongLong() * 100 + fraction.toLongLong() + (roundUp ? 1 : 0);
    return negative ? -filler : filler;
}

// Divides with ties going to the even neighbour: 5 / 2 gives 2 and 7 / 2 gives 4. The denominator
// must not be 0.
qint64 RoundHalfEven(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // C++ division cuts towards zero, so a negative result is moved down to get a remainder from 0
    // up. For -7 / 2 the pair -3 and -1 becomes -4 and 1; that is a tie, and -4 is even, so it
    // stays.
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const qint64 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && (quotient % 2 != 0)))
        ++quotient;
    return quotient;
}

namespace {

struct TaxKindField {
    const char* code;
    const char* id;
};

// The fields are written in the order of this table, and a code that is not in it is never
// written.
const TaxKindField taxKindFields[] = {
    {"182", "0C0001D0043DA"}, {"290", "0E0001C0074EA"}, {"258", "0F0001C0109EA"}, {"291", "0F0001C0123EA"},
    {"187", "0F0001C0124EA"}, {"125", "0F0001C0125EA"}, {"124", "0F0001C0111EA"}, {"152", "0F0001C0139EA"},
    {"293", "0G0001C0153EA"}, {"197", "0G0001C0154EA"}, {"190", "0G0001C0155EA"}, {"193", "0G0001C0156EA"},
    {"191", "0G0001C0157EA"},
};

void writeAmounts(SheetContext& c, SheetLines& sheet)
{
    const int month = c.period.monthNumber();
    int fromMonth = month;
    // Quarterly forms carry the amounts in the last month of the quarter only: June sums months 4
    // to 6, May writes nothing.
    if (c.form.quarterlyAmounts()) {
        if (month % 3 != 0)
            return;
        fromMonth = month - 2;
    }
    // The first column depends on the form and a column name cannot be bound, so it is put into
    // the statement text.
    platform::Query q(
        c.instance,
        QStringLiteral("SELECT SUM(%1) AS f, SUM(szocho_emelt_alap) AS e, SUM(szocho_ceg_alap) AS c, "
                       "SUM(ado_ceg_alap) AS t, SUM(a1108_05) AS v FROM zrk_havi "
                       "WHERE ev = :ev AND honap BETWEEN :tol AND :ig")
            .arg(c.form.firstAmountColumn()));
    q.bind(QStringLiteral("ev"), c.period.yearNumber())
        .bind(QStringLiteral("tol"), fromMonth)
        .bind(QStringLiteral("ig"), month);
    q.open();
    const qint64 f = ToFiller(q.field(QStringLiteral("f")).value());
    const qint64 e = ToFiller(q.field(QStringLiteral("e")).value());
    const qint64 cb = ToFiller(q.field(QStringLiteral("c")).value());
    const qint64 t = ToFiller(q.field(QStringLiteral("t")).value());
    const qint64 v = ToFiller(q.field(QStringLiteral("v")).value());
    // Thousands of forints from fillér: rates in hundredths, 1.18 as 118/100, so one exact division.
    constexpr qint64 perThousandFt = 100 * 1000;
    // For f = 1 000 000 Ft, that is 100 000 000 fillér, times 118 * 15 is 177 000 000 000; divided
    // by 1 000 000 000 it gives 177 thousand forints. In the last amount only e is raised by 1.18;
    // cb gets 100 instead, so both share one denominator and are rounded together.
    const std::pair<QString, qint64> amounts[] = {
        {QStringLiteral("0B0001D0002CA"), RoundHalfEven(f * 118 * 15, 100 * 100 * perThousandFt)},
        {QStringLiteral("0B0001D0003CA"), RoundHalfEven(t * 15, 100 * perThousandFt)},
        {QStringLiteral("0B0001D0005CA"), RoundHalfEven(v * 118 * 15, 100 * 100 * perThousandFt)},
        {c.form.lastAmountFieldId(), RoundHalfEven(e * 118 * 13 + cb * 100 * 13, 100 * 100 * perThousandFt)},
    };
    // Zero and negative amounts get no field.
    for (const auto& [id, amount] : amounts)
        if (amount > 0)
            sheet.field(2, id, QString::number(amount));
}

void writeTaxKinds(SheetContext& c, SheetLines& sheet)
{
    platform::Query q(c.instance,
                      QStringLiteral("SELECT akod, SUM(elter) AS elter FROM zrk_adonemek "
                                     "WHERE ev = :ev AND honap = :ho AND elter <> 0 GROUP BY akod"));
    q.bind(QStringLiteral("ev"), c.period.yearNumber()).bind(QStringLiteral("ho"), c.period.monthNumber());
    q.open();
    QHash<QString, qint64> differences;
    // Codes are trimmed so that padding from the database does not keep them from matching the
    // table.
    for (q.first(); !q.eof(); q.next())
        differences.insert(q.field(0).asString().trimmed(), q.field(1).asInt64());
    for (const TaxKindField& kind : taxKindFields) {
        const QString code = QString::fromLatin1(kind.code);
        // A code without a row gives 0 and is skipped like a zero difference. Code 182 is also
        // left out in December.
        const qint64 difference = differences.value(code);
        if (difference == 0 || (code == QLatin1String("182") && c.period.monthNumber() == 12))
            continue;
        sheet.field(2, QString::fromLatin1(kind.id), QString::number(difference));
    }
}

// The persons are those listed in zrk_kszt3 for the month, under a key such as "2024.03". The left
// join keeps a person without a row in zrk_kszt, who then still takes a place in the list.
void writePersonList(SheetContext& c, SheetLines& sheet)
{
    const QString period = QStringLiteral("%1.%2").arg(
        c.period.year, QStringLiteral("%1").arg(c.period.monthNumber(), 2, 10, QLatin1Char('0')));
    platform::Query q(
        c.instance, QStringLiteral("SELECT k.adosz, k.tajsz, k.nev_vez, k.nev_ker1, k.lnev_vez, k.lnev_ker1, "
                                   "k.anev_vez, k.anev_ker1, k.szulh, k.szuldat, k.alkmin1 "
                                   "FROM zrk_kszt3 r LEFT JOIN zrk_kszt k ON k.szem_id = r.szem_id "
                                   "WHERE r.tipus = :tipus AND r.kodch = :idoszak "
                                   "ORDER BY k.nev_vez COLLATE hu, k.nev_ker1 COLLATE hu, r.szem_id"));
    q.bind(QStringLiteral("tipus"), QStringLiteral("08")).bind(QStringLiteral("idoszak"), period);
    q.open();
    // Runs parallel to values[] below: a change to one needs the same change at the same place in
    // the other, and in the loop's count of 12.
    static const char* const suffixes[] = {"AA", "BA", "DA", "EA", "FA", "GA",
                                           "HA", "IA", "JA", "KA", "MA", "NA"};
    int index = 0;
    for (q.first(); !q.eof(); q.next(), ++index) {
        // Three persons fit on one copy of the page. The fifth has index 4: copy 4 / 3 + 1 = 2 and
        // place 4 % 3 = 1, so the prefix is "0D0002C0051".
        const QString prefix =
            QStringLiteral("0D%1C005%2").arg(index / 3 + 1, 4, 10, QLatin1Char('0')).arg(index % 3);
        const QDate born = q.field(QStringLiteral("szuldat")).asDate();
        const QString values[] = {
            q.field(0).asString(),  q.field(1).asString(),
            q.field(2).asString(),  q.field(3).asString(),
            q.field(4).asString(),  q.field(5).asString(),
            q.field(6).asString(),  q.field(7).asString(),
            q.field(8).asString(),  born.isValid() ? born.toString(QStringLiteral("yyyyMMdd")) : QString(),
            q.field(10).asString(), QStringLiteral("X")};
        for (int i = 0; i < 12; ++i)
            sheet.field(2, prefix + QLatin1String(suffixes[i]), values[i]);
    }
}

} // namespace

// Writes from the form information to the end of mezok; the nyomtatvany element around them is
// neither opened nor closed here.
void WriteEmployerSheet(SheetContext& c, QStringList& output)
{
    const ReturnSettings& s = c.settings;
    const int month = c.period.monthNumber();
    // One character for each month, March being the third. A text too short for the month gives an
    // empty flag, so no earlier value stays in the shared state.
    c.state.covidFlag =
        month >= 1 && month <= s.covidFlags.size() ? s.covidFlags.mid(month - 1, 1) : QString();

    SheetLines sheet(output);
    sheet.line(QStringLiteral("  <nyomtatvanyinformacio>"));
    sheet.element(3, QStringLiteral("nyomtatvanyazonosito"), c.form.employerFormId());
    sheet.line(QStringLiteral("    <adozo>"));
    sheet.element(6, QStringLiteral("nev"), s.companyName);
    sheet.element(6, QStringLiteral("adoszam"), s.companyTaxNo);
    const QString individual = s.individualEmployerId();
    if (!individual.isEmpty())
        sheet.element(6, QStringLiteral("adoazonosito"), individual);
    sheet.line(QStringLiteral("    </adozo>"));
    sheet.line(QStringLiteral("    <idoszak>"));
    const QString first = c.period.year + c.period.firstDay;
    const QString last = c.period.year + c.period.lastDay;
    sheet.element(5, QStringLiteral("tol"), first);
    sheet.element(5, QStringLiteral("ig"), last);
    sheet.line(QStringLiteral("    </idoszak>"));
    sheet.line(QStringLiteral("  </nyomtatvanyinformacio>"));
    sheet.line(QStringLiteral("  <mezok>"));

    sheet.field(2, QStringLiteral("0A0001C002A"), s.companyTaxNo);
    if (individual.isEmpty()) {
        sheet.field(2, QStringLiteral("0A0001C014A"), s.companyName);
    } else {
        sheet.field(2, QStringLiteral("0A0001C004A"), individual);
        sheet.field(2, QStringLiteral("0A0001C009A"), s.ownerFamilyName);
        sheet.field(2, QStringLiteral("0A0001C010A"), s.ownerGivenName);
    }
    sheet.field(2, QStringLiteral("0A0001C017A"), s.postcode);
    sheet.field(2, QStringLiteral("0A0001C018A"), s.town);
    sheet.field(2, QStringLiteral("0A0001C019A"), s.street);
    sheet.field(2, QStringLiteral("0A0001C020A"), s.streetKind);
    sheet.field(2, QStringLiteral("0A0001C021A"), s.houseNumber);
    if (!s.contactPerson.isEmpty())
        sheet.field(4, QStringLiteral("0A0001C026A"), s.contactPerson);
    if (!s.contactPhone.isEmpty())
        sheet.field(4, QStringLiteral("0A0001C027A"), s.contactPhone);
    sheet.field(4, QStringLiteral("0A0001C028A"), first);
    sheet.field(4, QStringLiteral("0A0001C029A"), last);
    if (c.period.isCorrection())
        sheet.field(10, QStringLiteral("0A0001C030A"), QStringLiteral("H"));
    if (s.kiva == QLatin1String("I"))
        sheet.field(4, QStringLiteral("0A0001C035A"), QStringLiteral("X"));

    writeAmounts(c, sheet);
    writeTaxKinds(c, sheet);
    writePersonList(c, sheet);
    sheet.line(QStringLiteral("  </mezok>"));
}

} // namespace efiling
