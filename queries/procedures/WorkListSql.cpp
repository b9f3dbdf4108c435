/*
 * Builds SQL text fragments for summary lists and writes the header and fixed-width text rows of
 * those lists. The formatting helpers return expressions for a caller's query, while ListScope
 * turns one selection into a filter, a caption and a sort order. Row order rests on ssz: headers
 * take zero and below in zrk_wlist, leaving the lines those from 1. writeOneColumnCopy reads both
 * groups back by list id, so it has to run after they are written.
 */
#include "queries/procedures/WorkListSql.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace database::worklistsql {

using platform::Query;
using query::Column;
using query::Compare;
using query::Condition;

// The argument is pasted in many times, so it should be a cheap expression without side effects.
// For -1234567 the digits have length 7, so the second branch joins '1', '234' and '567' behind
// the sign into '-1 234 567'. Beyond 12 digits the leading group simply grows longer than three.
QString groupedWhole(const QString& x)
{
    const QString t = QStringLiteral("CAST(ABS(%1) AS VARCHAR(20))").arg(x);
    const QString len = QStringLiteral("LENGTH(%1)").arg(t);
    const auto part = [&](int fromEnd) {
        return QStringLiteral("SUBSTR(%1, %2 - %3, 3)").arg(t, len).arg(fromEnd - 1);
    };
    return QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || CASE "
                          "WHEN %2 > 9 THEN SUBSTR(%3, 1, %2 - 9) || ' ' || %4 || ' ' || %5 || ' ' || %6 "
                          "WHEN %2 > 6 THEN SUBSTR(%3, 1, %2 - 6) || ' ' || %5 || ' ' || %6 "
                          "WHEN %2 > 3 THEN SUBSTR(%3, 1, %2 - 3) || ' ' || %6 ELSE %3 END)")
        .arg(x, len, t, part(9), part(6), part(3));
}

// SUM over no rows is NULL, which COALESCE turns into 0; rounding comes before the cast so the
// cast has no fraction left to handle.
QString wholeSum(const QString& column)
{
    return QStringLiteral("CAST(ROUND(COALESCE(SUM(%1), 0), 0) AS BIGINT)").arg(column);
}

// The period is matched against fokifsz when selecting by closing, otherwise against honap, where
// rows with fokifsz of 0 or less are left out. All three ranges include both ends. The query using
// this condition must give its item table the alias j.
Condition ListScope::items() const
{
    const auto item = [](const char* name) {
        return Column::of(QStringLiteral("j"), QString::fromLatin1(name));
    };
    const auto person = [](const char* name) { return Column::person(QString::fromLatin1(name)); };
    Condition c = Condition::equals(item("ev"), year);
    if (byClosing) {
        c &= Condition::equals(item("fokifsz"), period);
    } else {
        c &= Condition::equals(item("honap"), period);
        c &= Condition::compare(item("fokifsz"), Compare::Greater, 0);
    }
    c &= Condition::compare(person("szemely"), Compare::Greater, 0);
    const auto between = [&](const char* name, int from, int to) {
        c &= Condition::compare(person(name), Compare::GreaterOrEqual, from);
        c &= Condition::compare(person(name), Compare::LessOrEqual, to);
    };
    between("szemely", personFrom, personTo);
    between("szerv", unitFrom, unitTo);
    between("kifh", placeFrom, placeTo);
    return c;
}

QString ListScope::periodText() const
{
    if (byClosing)
        return QStringLiteral("Kifizetés: %1. év %2. kifizetés").arg(year).arg(period);
    return QStringLiteral("Időszak: %1. %2").arg(year).arg(MonthName(period).toLower());
}

// szemely breaks ties between equal names, so rows of two namesakes do not mix.
QString ListScope::personOrder(const QString& alias) const
{
    if (byName)
        return QStringLiteral("%1.nev COLLATE hu, %1.szemely").arg(alias);
    return QStringLiteral("%1.szemely").arg(alias);
}

void bindAll(Query& query, const query::Parameters& parameters)
{
    query::SqlStatement{QString(), parameters.bindings()}.bindTo(query);
}

void writeHeaders(platform::Connection& db, int listId, const QStringList& texts)
{
    Query head(db, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (:id, :ssz, :ch0)"));
    // Numbering ends at 0 whatever the count: three texts get -2, -1 and 0.
    int ssz = 1 - static_cast<int>(texts.size());
    for (const QString& text : texts) {
        head.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ssz++)
            .bind(QStringLiteral("ch0"), text)
            .execSql();
    }
}

namespace {

// COALESCE matters because one NULL column would make the whole concatenated line NULL. At width
// 5, a right-aligned '42' becomes '   42', while '1234567' keeps its last five characters,
// '34567'; left alignment keeps the first five instead.
QString fitted(const LineColumn& c)
{
    const QString blanks = QStringLiteral("'%1'").arg(QString(c.width, QLatin1Char(' ')));
    const QString value = QStringLiteral("COALESCE(%1, '')").arg(c.expression);
    if (c.right)
        return QStringLiteral("SUBSTR(%1 || %2, LENGTH(%2) + 1, %3)").arg(blanks, value).arg(c.width);
    return QStringLiteral("SUBSTR(%1 || %2, 1, %3)").arg(value, blanks).arg(c.width);
}

} // namespace

// Output order comes from separate ssz bands: title 0, header texts 1 to 100, column heading 101,
// lines from 1001. The header query's lower bound of -100 keeps shifted texts from reaching the
// title's 0. At least one column is required, since the line expression fills a place in the
// select list.
void writeOneColumnCopy(platform::Connection& db, int listId, const QString& title,
                        const QList<LineColumn>& columns)
{
    const QString insert = QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, "
                                          "oszlop1, oszlop2, fontstyle1, fontsize1, fontstyle2, fontsize2) ");
    Query titleRow(db, insert + QStringLiteral("VALUES (:id, 1, 0, :lista, 0, 0, '', '', 1, 0, 0, 0)"));
    titleRow.bind(QStringLiteral("id"), listId).bind(QStringLiteral("lista"), title).execSql();

    // The header texts, then the column heading, as the title's headings.
    Query headers(db, insert +
                          QStringLiteral("SELECT w.id, 1, w.ssz + 100, w.ch0, 1, 0, '', '', 0, 0, 0, 0 "
                                         "FROM zrk_wlist w WHERE w.id = :id AND w.ssz < 1 AND w.ssz > -100"));
    headers.bind(QStringLiteral("id"), listId).execSql();

    QString heading;
    QString line;
    for (const LineColumn& c : columns) {
        const QString cut = c.heading.left(c.width);
        // Headings get the same width, alignment and single-space separator as the values, so they
        // line up in a fixed-pitch font.
        heading += (heading.isEmpty() ? QString() : QStringLiteral(" ")) +
                   (c.right ? cut.rightJustified(c.width) : cut.leftJustified(c.width));
        line += (line.isEmpty() ? QString() : QStringLiteral(" || ' ' || ")) + fitted(c);
    }
    Query headingRow(db, insert + QStringLiteral("VALUES (:id, 1, 101, :lista, 1, 0, '', '', 1, 0, 0, 0)"));
    headingRow.bind(QStringLiteral("id"), listId).bind(QStringLiteral("lista"), heading).execSql();
    Query lines(db, insert + QStringLiteral("SELECT w.id, 1, w.ssz + 1000, %1, 10, 0, '', '', 0, 0, 0, 0 "
                                            "FROM zrk_wlist w WHERE w.id = :id AND w.ssz > 0")
                                 .arg(line));
    lines.bind(QStringLiteral("id"), listId).execSql();
}

} // namespace database::worklistsql
