/*
 * Turns a key into a row count: the key picks a statement with its bound values, and run executes
 * it and takes the first column. The keys shared by both public lookups sit in a table built once,
 * and menuOnlyQuery adds those that the menu alone may ask for. The two settings keys and the two
 * rights keys bypass that table, the first giving a setting's own number, the second counting in
 * the common database. A key that no step recognises ends in a DbError.
 */
#include "core/session/StateCounts.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>

#include <optional>

namespace {

// One count: its statement and bound values.
struct CountQuery {
    // Holds named markers such as :ev; each needs an entry of the same name in binds.
    QString sql;
    QVariantMap binds;
};

// The table and condition go into the SQL text as they are, so they must come from the code's own
// constants; values belong in binds.
CountQuery rowsWhere(const QString& table, const QString& condition, const QVariantMap& binds = {})
{
    return {QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), binds};
}

CountQuery codesOfType(const QString& type)
{
    return rowsWhere(QStringLiteral("zrk_kod"), QStringLiteral("tipus = :t"), {{QStringLiteral("t"), type}});
}

// Open pay items of the year.
CountQuery openItems(int year)
{
    return rowsWhere(QStringLiteral("zrk_jogc"), QStringLiteral("fokifsz = 0 AND ev = :ev"),
                     {{QStringLiteral("ev"), year}});
}

// Monthly rows of the year.
CountQuery monthlyRows(int year)
{
    return rowsWhere(QStringLiteral("zrk_havi"), QStringLiteral("ev = :ev"), {{QStringLiteral("ev"), year}});
}

// The current year setting PWNAPEV at the year: its row found the way every read of a setting finds it.
CountQuery currentYearIs(int year)
{
    // The year is bound as text to match kod, so the count is 0 both when the setting has no row
    // and when it holds another year.
    return rowsWhere(
        QStringLiteral("zrk_puy"), InstanceSettings::keyCondition() + QStringLiteral(" AND kod = :kod"),
        {{QStringLiteral("nev"), QStringLiteral("PWNAPEV")}, {QStringLiteral("kod"), QString::number(year)}});
}

CountQuery annualTaxRows(int year)
{
    return rowsWhere(QStringLiteral("zrk_ado_gyf"), QStringLiteral("ev = :ev"),
                     {{QStringLiteral("ev"), year}});
}

// Compares the second and third characters of szam: "x20.08" yields "20". The comparison is
// between texts, which orders two-digit values as numbers would. The comparison argument has to
// contain the :v marker.
CountQuery versionRows(const QString& comparison, const QString& value)
{
    return rowsWhere(QStringLiteral("zrk_obj_ver"), QStringLiteral("SUBSTR(szam, 2, 2) ") + comparison,
                     {{QStringLiteral("v"), value}});
}

// The keys of the data module's state counts.
std::optional<CountQuery> stateCountQuery(const QString& key)
{
    // Filled by a lambda on the first call and constant from then on, so later calls cost one hash
    // lookup.
    static const QHash<QString, CountQuery> table = [] {
        QHash<QString, CountQuery> t;
        t.insert(QStringLiteral("BANKKOD"), codesOfType(QStringLiteral("BA")));
        t.insert(QStringLiteral("KIFIZETO"), codesOfType(QStringLiteral("K")));
        t.insert(QStringLiteral("SZERVHELY"), codesOfType(QStringLiteral("S")));
        t.insert(QStringLiteral("FEOR"), codesOfType(QStringLiteral("F")));
        t.insert(QStringLiteral("SZEMELY"),
                 rowsWhere(QStringLiteral("zrk_kszt"), QStringLiteral("szemely > 0")));
        t.insert(QStringLiteral("JOGCIM"), rowsWhere(QStringLiteral("zrk_jt"), QStringLiteral("jogcim > 0")));
        t.insert(QStringLiteral("HONAPZARAS"),
                 rowsWhere(QStringLiteral("zrk_jogc"), QStringLiteral("fokifsz = 0")));
        t.insert(QStringLiteral("KILEPETTD"),
                 rowsWhere(QStringLiteral("zrk_kszt"), QStringLiteral("kilep IS NOT NULL AND kilep < :limit"),
                           {{QStringLiteral("limit"), QDate(9000, 1, 1)}}));
        // Other years are unknown to stateCount; menuCount gets them through menuOnlyQuery.
        for (int year = 2014; year <= 2023; ++year)
            t.insert(QStringLiteral("ZRK_ADO_GYF%1").arg(year), annualTaxRows(year));
        // Here the two years in the key matter: 2013_EVZARAS_2014_EVRE counts the open items of
        // 2013, while 2013_EVZARAS_2013_EVRE below counts the monthly rows of 2013.
        t.insert(QStringLiteral("2013_EVZARAS_2014_EVRE"), openItems(2013));
        t.insert(QStringLiteral("2014_EVZARAS_2015_EVRE"), openItems(2014));
        t.insert(QStringLiteral("2013_EVZARAS_2013_EVRE"), monthlyRows(2013));
        t.insert(QStringLiteral("2014_EVZARAS_2014_EVRE"), monthlyRows(2014));
        t.insert(QStringLiteral("2015_EVZARAS_2015_EVRE"), monthlyRows(2015));
        t.insert(QStringLiteral("2013_EVZARAS_2013_EVE"), currentYearIs(2013));
        t.insert(QStringLiteral("2014_EVZARAS_2014_EVE"), currentYearIs(2014));
        for (int year = 2015; year <= 2023; ++year) {
            t.insert(QStringLiteral("%1_EVZARAS_JOGC").arg(year), openItems(year));
            // The monthly rows are those of the following year: 2015_EVZARAS_HAVI counts ev =
            // 2016, and the last key, for 2023, counts ev = 2024.
            t.insert(QStringLiteral("%1_EVZARAS_HAVI").arg(year), monthlyRows(year + 1));
            t.insert(QStringLiteral("%1_EVZARAS_PUY").arg(year), currentYearIs(year));
        }
        for (int year = 2017; year <= 2023; ++year)
            t.insert(QStringLiteral("%1_DEC_LEZARVA").arg(year),
                     rowsWhere(QStringLiteral("zrk_pszak"),
                               QStringLiteral("ho = 12 AND lezarva = 'I' AND azonosito = 0 AND ev = :ev"),
                               {{QStringLiteral("ev"), year}}));
        t.insert(QStringLiteral("2020_VERZIO"), versionRows(QStringLiteral("= :v"), QStringLiteral("14")));
        t.insert(QStringLiteral("2021_VERZIO"), versionRows(QStringLiteral("= :v"), QStringLiteral("15")));
        t.insert(QStringLiteral("2022_VERZIO"), versionRows(QStringLiteral("= :v"), QStringLiteral("16")));
        // From this key on the test is "at least" instead of "equal": a szam with 18 counts for
        // 2023_VERZIO only, one with 20 for both 2023_VERZIO and 2024_VERZIO.
        t.insert(QStringLiteral("2023_VERZIO"), versionRows(QStringLiteral(">= :v"), QStringLiteral("17")));
        t.insert(QStringLiteral("2024_VERZIO"), versionRows(QStringLiteral(">= :v"), QStringLiteral("20")));
        return t;
    }();
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// The keys that only the main menu counts.
std::optional<CountQuery> menuOnlyQuery(const QString& key)
{
    static const QString taxPrefix = QStringLiteral("ZRK_ADO_GYF");
    // Exactly four characters must follow the prefix and read as a number: ZRK_ADO_GYF2012 passes,
    // ZRK_ADO_GYF12 and ZRK_ADO_GYF20A4 do not.
    if (key.startsWith(taxPrefix) && key.size() == taxPrefix.size() + 4) {
        bool ok = false;
        const int year = key.mid(taxPrefix.size()).toInt(&ok);
        if (ok)
            return annualTaxRows(year);
    }
    if (key == QLatin1String("2009_EVZARAS_2010_EVRE"))
        return openItems(2009);
    if (key == QLatin1String("2010_EVZARAS_2010_EVRE"))
        return monthlyRows(2010);
    if (key == QLatin1String("2009_EVZARAS_2009_EVE"))
        return currentYearIs(2009);
    return std::nullopt;
}

int run(platform::Connection& instance, const CountQuery& count)
{
    platform::Query q(instance, count.sql);
    for (auto it = count.binds.cbegin(); it != count.binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

} // namespace

int StateCounts::stateCount(const QString& key)
{
    // These give the setting's value, not a number of rows: a stored "3" returns 3. A missing,
    // blank or non-numeric value returns 0.
    if (key == QLatin1String("PWNAPEV") || key == QLatin1String("PWNAPHO"))
        return InstanceSettings(instance_).read(key).toInt();
    const std::optional<CountQuery> count = stateCountQuery(key);
    // An unknown key must not return 0, since that is a valid count and would hide a mistyped key.
    if (!count)
        throw platform::DbError(QStringLiteral("Ismeretlen állapotkulcs: %1").arg(key));
    return run(instance_, *count);
}

int StateCounts::rightsTableCount(const QString& key)
{
    QString table;
    if (key == QLatin1String("EJOG"))
        table = QStringLiteral("zrk_ejog");
    else if (key == QLatin1String("ECSOPORT"))
        table = QStringLiteral("zrk_csoport");
    else
        throw platform::DbError(QStringLiteral("Ismeretlen jogosultsági kulcs: %1").arg(key));
    // A table name cannot be a bound value, so the text takes one of the two literals chosen above
    // and never the key itself.
    platform::Query q(common_, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    q.open();
    return q.field(0).asInt();
}

int StateCounts::menuCount(const QString& key)
{
    if (key == QLatin1String("EJOG") || key == QLatin1String("ECSOPORT"))
        return rightsTableCount(key);
    // The shared table goes first, so menuOnlyQuery is asked only about keys it lacks. What
    // neither knows falls through to stateCount, which answers PWNAPEV and PWNAPHO and throws for
    // the rest.
    if (!stateCountQuery(key)) {
        if (const std::optional<CountQuery> count = menuOnlyQuery(key))
            return run(instance_, *count);
    }
    return stateCount(key);
}
