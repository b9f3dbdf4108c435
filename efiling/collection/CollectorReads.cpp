/*
 * Reads a person's month from the zrk_ tables and turns it into plain structs for the collector.
 * The person and the month's figures can each come from a row the caller already holds or from a
 * query run here; both ways of reading the person end in the same conversion, so its defaults are
 * written once. Small helpers turn text into amounts, dates and flags, with -1, an invalid date or
 * 'I' for a missing value. Nothing is kept between calls and nothing is written to the database.
 */
#include "efiling/collection/CollectorReads.h"

#include "efiling/returns/ReturnError.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace efiling::currentyear {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar ch : text)
        if (ch.isDigit())
            digits += ch;
    return digits;
}

// The text is parsed in the C locale, so "266800.00" gives 266800, while a decimal comma or an
// empty text gives -1. A caller that cannot use a negative amount has to handle the -1 itself.
qint64 amountOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? qRound64(value) : -1;
}

// A setting without a row comes out of the hash as an empty text and so takes the fallback of its
// conversion: false, 0, -1 or an empty string.
CollectionSettings readSettings(platform::Connection& db, int year)
{
    // For 2024 the key is PWBR2024_MINBER. Keys must be in upper case here, because both the query
    // and the hash compare them with UPPER(nev).
    const QString yearWage = QStringLiteral("PWBR%1_MINBER").arg(year);
    const QStringList keys{QStringLiteral("PWKIVA"),
                           QStringLiteral("PWCOVID20"),
                           QStringLiteral("PWMINBER"),
                           QStringLiteral("PWEULE"),
                           QStringLiteral("PWEPLE"),
                           QStringLiteral("PWNYB8LE"),
                           QStringLiteral("PWADO"),
                           QStringLiteral("PW08_ADALAP_ADOSZAM"),
                           yearWage};
    QStringList placeholders;
    for (int i = 0; i < keys.size(); ++i)
        placeholders << QStringLiteral(":k%1").arg(i);
    Query q(db, QStringLiteral("SELECT UPPER(nev), kod FROM zrk_puy WHERE UPPER(nev) IN (%1)")
                    .arg(placeholders.join(QStringLiteral(", "))));
    // The bind names have to match the placeholders built above, :k0 for the first key, so both
    // loops run over the same list.
    for (int i = 0; i < keys.size(); ++i)
        q.bind(QStringLiteral("k%1").arg(i), keys.at(i));
    q.open();
    QHash<QString, QString> values;
    // If two names differ only in case they share one key, and the row read last wins.
    for (q.first(); !q.eof(); q.next())
        values.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    // A missing or non-numeric element becomes 0, which the collector takes as "no such element"
    // and skips its sum.
    const auto element = [&](const char* key) { return values.value(QString::fromLatin1(key)).toInt(); };
    CollectionSettings s;
    s.smallBusinessTax = values.value(QStringLiteral("PWKIVA")) == QLatin1String("I");
    s.covidMonths = values.value(QStringLiteral("PWCOVID20"));
    // The -1 of an unreadable amount is raised to 0, so that the 30 % limit computed from it
    // cannot turn negative.
    s.minimumWage = qMax<qint64>(0, amountOf(values.value(QStringLiteral("PWMINBER"))));
    s.healthElement = element("PWEULE");
    s.cashHealthElement = element("PWEPLE");
    s.pensionElement = element("PWNYB8LE");
    s.companyTaxNumber = values.value(QStringLiteral("PWADO"));
    s.employerTaxNumber = values.value(QStringLiteral("PW08_ADALAP_ADOSZAM"));
    // A missing row and a text that is not a number both end as -1, so one test in wageThresholds
    // covers the two cases.
    s.yearMinimumWage = values.contains(yearWage) ? amountOf(values.value(yearWage)) : -1;
    return s;
}

QDate dateOf(const platform::Field& field)
{
    const QDate date = field.asDate();
    // A null column ends here with an invalid date; only a non-null value that did not convert is
    // tried as text.
    if (date.isValid() || field.isNull())
        return date;
    const QString text = field.asString().trimmed();
    // The whole text has to match a format, so "2024.03.15." with its closing dot needs an entry
    // of its own.
    for (const char* format : {"yyyy.MM.dd", "yyyy.MM.dd.", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate parsed = QDate::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

bool isOneOf(const QString& value, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (value == QLatin1String(v))
            return true;
    return false;
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (value == v)
            return true;
    return false;
}

// A null or empty column counts as 'I'. Only the first character is taken, without trimming or
// changing case, and the callers compare it with a capital 'N'.
QChar returnFlagOf(const platform::Field& field)
{
    const QString a08 = field.asString();
    return field.isNull() || a08.isEmpty() ? QLatin1Char('I') : a08.at(0);
}

PersonData readPerson(const platform::Query& q, bool disabilityFromTesti)
{
    // An empty result means that the person has no master record; a missing month row alone does
    // not lead here, because that join is a LEFT JOIN.
    if (q.isEmpty())
        throw ReturnError(QStringLiteral("A dolgozó törzsadatai hiányoznak"));
    const auto f = [&q](const char* name) { return q.field(QString::fromLatin1(name)); };
    PersonData d;
    d.personnelNumber = f("szemely").asInt64();
    d.staff = f("allom").asInt();
    bool numeric = false;
    // Only the first four characters count: "2421 x" gives 2421. Text that is not a number gives
    // 0, which otherRelationshipRows treats as no occupation.
    const qint64 occupation = f("feor").asString().left(4).trimmed().toLongLong(&numeric);
    d.feor = numeric ? occupation : 0;
    // Four times the first value plus the second: 8 and 6 give 4 * 8 + 6 = 38. The sum is rounded
    // only at the end.
    d.weeklyHours = qRound64(4 * f("s_mrendn").asFloat() + f("s_mrendr").asFloat());
    d.secondQuality = f("alkmin0").asInt();
    d.relationship = f("jogvi").asInt();
    d.returnFlag = returnFlagOf(f("a08"));
    d.familyAllowance = f("s_k_gyerek").asInt64();
    d.disabilityBase = disabilityFromTesti ? f("s_testi").asInt64() : f("s_testi_alap").asInt64();
    d.newlywedAllowance = f("s_k_frisshazas").asInt64();
    d.entry = dateOf(f("belep"));
    d.leave = dateOf(f("kilep"));
    d.baseWage = f("s_besbero").asInt64();
    d.wageKind = f("s_besberj").asString().trimmed();
    d.monthFlags = f("s_dio").asString();
    d.startEnd = dateOf(f("startig"));
    d.startKind = f("starttipus").asInt();
    return d;
}

PersonData readPerson(platform::Connection& db, const ReturnMonth& m, int person, bool disabilityFromTesti)
{
    // The aliases are the names the other overload looks up, so a column added there must be added
    // here too. The year and month conditions stand in the ON clause; in the WHERE they would drop
    // a person who has no month row.
    Query q(db,
            QStringLiteral(
                "SELECT k.szemely, k.allom, k.feor, s.mrendn AS s_mrendn, s.mrendr AS s_mrendr, k.alkmin0, "
                "k.jogvi, k.a08, s.k_gyerek AS s_k_gyerek, s.testi_alap AS s_testi_alap, s.testi AS "
                "s_testi, s.k_frisshazas AS s_k_frisshazas, k.belep, k.kilep, s.besbero AS s_besbero, "
                "s.besberj AS s_besberj, s.dio AS s_dio, k.startig, k.starttipus FROM zrk_kszt k LEFT "
                "JOIN zrk_kszt2 s ON s.szem_id = k.szem_id AND s.ev = :ev AND s.honap = :ho WHERE "
                "k.szem_id = :p"));
    bindPersonMonth(q, person, m);
    q.open();
    return readPerson(q, disabilityFromTesti);
}

QList<LinkedRecord> readLinkedSet(platform::Connection& db, int person, qint64 personnelNumber)
{
    // The person's own record comes first, then the others by id. Without the "> 0" test a
    // personnel number of 0 would link every record whose szemely08_apa is 0.
    Query q(db, QStringLiteral("SELECT szem_id, alkmin0, jogvi, a08 FROM zrk_kszt WHERE szem_id = :p OR "
                               "(szemely08_apa = :sz AND szemely08_apa > 0) ORDER BY CASE WHEN szem_id = "
                               ":p THEN 0 ELSE 1 END, szem_id"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("sz"), personnelNumber).open();
    QList<LinkedRecord> records;
    for (q.first(); !q.eof(); q.next())
        records.append(
            {q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), returnFlagOf(q.field(3))});
    return records;
}

MonthFigures readFigures(const platform::Query& record)
{
    MonthFigures f;
    // A null h_szem_id marks a person without a month row, and all figures then stay 0.
    if (record.isEmpty() || record.field(QStringLiteral("h_szem_id")).isNull())
        return f;
    f.base = record.field(QStringLiteral("h_alap")).asInt64();
    f.employerAllowance = record.field(QStringLiteral("h_szochokedv")).asInt64();
    f.healthBase = record.field(QStringLiteral("h_dtbjalap")).asInt64();
    f.flatBase = record.field(QStringLiteral("h_ftbjalap")).asInt64();
    f.flatContribution = record.field(QStringLiteral("h_ftbjlev")).asInt64();
    return f;
}

MonthFigures readFigures(platform::Connection& db, const ReturnMonth& m, int person)
{
    // COALESCE keeps one null part from making the whole sum null. With several month rows the one
    // with the lowest id is used.
    Query q(db,
            QStringLiteral("SELECT COALESCE(tbjalapn, 0) + COALESCE(startalap, 0) + "
                           "COALESCE(szochokedvalap, 0), szochokedv, dtbjalap, ftbjalap, ftbjlev FROM "
                           "zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho ORDER BY id LIMIT 1"));
    bindPersonMonth(q, person, m);
    q.open();
    MonthFigures f;
    if (q.isEmpty())
        return f;
    f.base = q.field(0).asInt64();
    f.employerAllowance = q.field(1).asInt64();
    f.healthBase = q.field(2).asInt64();
    f.flatBase = q.field(3).asInt64();
    f.flatContribution = q.field(4).asInt64();
    return f;
}

qint64 itemSum(platform::Connection& db, const ReturnMonth& m, int person, const QString& column,
               const QString& where, int element)
{
    // Both texts become part of the statement, so they must never hold outside input. They are put
    // in together, so a percent sign in the condition is not taken for another place marker.
    Query q(db, QStringLiteral("SELECT SUM(j.%1) FROM zrk_jogc j JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE "
                               "j.szem_id = :p AND j.ev = :ev AND j.honap = :ho AND %2")
                    .arg(column, where));
    bindPersonMonth(q, person, m);
    // The element is bound only when the condition names :el, since otherwise the statement has no
    // such parameter.
    if (where.contains(QLatin1String(":el")))
        q.bind(QStringLiteral("el"), element);
    q.open();
    return q.field(0).asInt64();
}

qint64 elementSum(platform::Connection& db, const ReturnMonth& m, int person, int element, const char* column)
{
    return itemSum(db, m, person, QString::fromLatin1(column), QStringLiteral("j.jogcim = :el"), element);
}

ContributionItems contributionItems(platform::Connection& db, const ReturnMonth& m, int person)
{
    // The CASE branches have no ELSE, so items that do not match are null and SUM skips them. An
    // aggregate without GROUP BY returns one row even when the person has no items.
    Query q(db,
            QStringLiteral("SELECT SUM(CASE WHEN j.jogcim = 300 THEN j.csk_14 END), SUM(CASE WHEN j.jogcim "
                           "<> 300 AND e.tipus = 3 AND e.szalap = 13 THEN j.csk_14 END) FROM zrk_jogc j "
                           "JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE j.szem_id = :p AND j.ev = :ev AND "
                           "j.honap = :ho"));
    bindPersonMonth(q, person, m);
    q.open();
    return {q.field(0).asInt64(), q.field(1).asInt64()};
}

} // namespace efiling::currentyear
