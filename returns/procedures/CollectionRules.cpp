/*
 * Turns the collection rules of a year's certificate lines into one person's rows of
 * zrk_ado_tetel. A rule text is split into terms and checked completely first; only a rule without
 * an error reaches the SQL, where each term becomes a scalar subquery with bound values. The
 * collection then deletes the person's old rows of the readable lines and writes the new ones with
 * a single INSERT. Lines with an unreadable rule come back to the caller as label and reason.
 */
#include "returns/procedures/CollectionRules.h"

#include "core/procedures/CoreProcedures.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

namespace returns {

namespace {

// These names serve the schema lookup only; termSql() writes the same two table names into its SQL
// by hand, so both places must change together.
const QString monthTable = QStringLiteral("zrk_havi");
const QString yearTable = QStringLiteral("zrk_havih");

// The amount columns of a table, keys and counters left out: what havi() and havih() may name.
bool isAmountColumn(const QString& table, const QString& column)
{
    // The table is a copy: its column is read while the copy lives.
    const auto definition = database::instanceSchema().table(table);
    // A name the table does not have gives a null pointer and so false, as does a column of
    // another type. termSql() puts the column name into the SQL text, and this check is what
    // limits it to real columns.
    const database::ColumnDef* c = definition.column(column);
    return c && c->type == platform::ColumnType::Decimal;
}

// One bad part rejects the whole list. "1000-1999, 3000" gives {1000, 1999} and {3000, 3000}; an
// empty argument is one empty part, which does not match, so elem() is an error and not an empty
// sum.
std::optional<QList<std::pair<int, int>>> parseCodes(const QString& text)
{
    QList<std::pair<int, int>> codes;
    // At most nine digits keep the number within an int, so toInt() below cannot overflow.
    static const QRegularExpression range(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    for (const QString& part : text.split(QLatin1Char(','))) {
        // Blanks inside a part are dropped as well: "10 00 - 1999" is read as 1000-1999.
        const QRegularExpressionMatch m = range.match(part.simplified().remove(QLatin1Char(' ')));
        if (!m.hasMatch())
            return std::nullopt;
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        // A reversed range such as 3000-1000 would match no row in BETWEEN and silently give 0, so
        // it is refused.
        if (to < from)
            return std::nullopt;
        codes.append({from, to});
    }
    return codes;
}

QString unknown(const QString& term)
{
    return QStringLiteral("ismeretlen gyűjtési tag: \"%1\"").arg(term.trimmed());
}

// The SQL of one term's value for the person and the year, every value bound under a name of its own.
QString termSql(const RuleTerm& t, int index, int year, int personId,
                QList<std::pair<QString, QVariant>>& bindings)
{
    // The index goes into every name because the terms of all lines end up in one statement: index
    // 10 gives p10, y10 and, for its first range, c10_0a and c10_0b.
    const QString p = QStringLiteral("p%1").arg(index);
    const QString y = QStringLiteral("y%1").arg(index);
    bindings.append({p, personId});
    bindings.append({y, year});
    QStringList ranges;
    for (int i = 0; i < t.codes.size(); ++i) {
        const QString from = QStringLiteral("c%1_%2a").arg(index).arg(i);
        const QString to = QStringLiteral("c%1_%2b").arg(index).arg(i);
        bindings.append({from, t.codes.at(i).first});
        bindings.append({to, t.codes.at(i).second});
        ranges << QStringLiteral("j.jogcim BETWEEN :%1 AND :%2").arg(from, to);
    }
    // The ranges are joined by OR in one WHERE, so an item covered by two overlapping ranges still
    // counts once. Column terms have no codes and do not use this text.
    const QString items =
        QStringLiteral("FROM zrk_jogc j WHERE j.szem_id = :%1 AND j.ev = :%2 AND j.fokifsz > 0 "
                       "AND (%3)")
            .arg(p, y, ranges.join(QStringLiteral(" OR ")));
    switch (t.source) {
    case RuleTerm::Source::Elements:
        // COALESCE turns the sum over no rows into 0; a NULL would spoil the comparison with 0
        // that decides whether the row is written.
        return QStringLiteral("(SELECT CAST(ROUND(COALESCE(SUM(j.osszeg), 0), 0) AS INTEGER) %1)").arg(items);
    case RuleTerm::Source::Months:
        return QStringLiteral("(SELECT COUNT(DISTINCT j.honap) %1)").arg(items);
    case RuleTerm::Source::MonthColumn:
        // A column name cannot be bound as a value, so it is written into the text.
        return QStringLiteral("(SELECT CAST(ROUND(COALESCE(SUM(h.%1), 0), 0) AS INTEGER) FROM zrk_havi h "
                              "WHERE h.szem_id = :%2 AND h.ev = :%3)")
            .arg(t.column, p, y);
    case RuleTerm::Source::YearColumn:
        return QStringLiteral("(SELECT CAST(ROUND(COALESCE(SUM(h.%1), 0), 0) AS INTEGER) FROM zrk_havih h "
                              "WHERE h.szem_id = :%2 AND h.ev = :%3)")
            .arg(t.column, p, y);
    }
    return QStringLiteral("0");
}

// Stops at the first bad term and may then return the terms read before it together with the
// error; ParseCollectionRule() drops those.
ParsedRule ParseTerms(const QString& rule)
{
    ParsedRule parsed;
    static const QRegularExpression termShape(
        QStringLiteral("^\\s*(o[1-4]|ho)\\s*=\\s*([a-z]+)\\s*\\(([^()]*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Indexed like RuleTerm::target: 0 for ho, 1 to 4 for o1 to o4.
    bool taken[5] = {};
    for (const QString& term : rule.split(QLatin1Char(';'))) {
        // Empty pieces are passed over, so a ';' at the end of a rule is allowed.
        if (term.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = termShape.match(term);
        if (!m.hasMatch()) {
            parsed.error = unknown(term);
            return parsed;
        }
        RuleTerm t;
        const QString target = m.captured(1).toLower();
        t.target = target == QLatin1String("ho") ? 0 : target.mid(1).toInt();
        // A second term for the same target would replace the first one's SQL in collect() but
        // leave its values in the bindings without a placeholder.
        if (taken[t.target]) {
            parsed.error = QStringLiteral("a(z) \"%1\" oszlop kétszer szerepel").arg(target);
            return parsed;
        }
        taken[t.target] = true;
        const QString source = m.captured(2).toLower();
        const QString argument = m.captured(3).trimmed();
        if (source == QLatin1String("elem") || source == QLatin1String("honap")) {
            t.source =
                source == QLatin1String("elem") ? RuleTerm::Source::Elements : RuleTerm::Source::Months;
            const auto codes = parseCodes(argument);
            if (!codes) {
                parsed.error = unknown(term);
                return parsed;
            }
            t.codes = *codes;
        } else if (source == QLatin1String("havi") || source == QLatin1String("havih")) {
            t.source = source == QLatin1String("havi") ? RuleTerm::Source::MonthColumn
                                                       : RuleTerm::Source::YearColumn;
            t.column = argument.toLower();
            if (!isAmountColumn(t.source == RuleTerm::Source::MonthColumn ? monthTable : yearTable,
                                t.column)) {
                parsed.error = unknown(term);
                return parsed;
            }
        } else {
            parsed.error = unknown(term);
            return parsed;
        }
        parsed.terms.append(t);
    }
    return parsed;
}

} // namespace

// A rule counts as a whole: "o1 = elem(1000); o2 = foo(1)" returns the error and no terms, not
// even the good o1.
ParsedRule ParseCollectionRule(const QString& rule)
{
    ParsedRule parsed = ParseTerms(rule);
    if (!parsed.ok())
        parsed.terms.clear();
    return parsed;
}

QList<SkippedLine> AnnualCollection::collect(int year, int personId) const
{
    platform::Query lines(
        instance_, QStringLiteral("SELECT id, sor, megjelen_sor, gyujtes FROM zrk_ado_gyf WHERE ev = :y "
                                  "AND gyujtes IS NOT NULL ORDER BY sorrend, sor, id"));
    lines.bind(QStringLiteral("y"), year).open();
    struct Ruled {
        int lineId;
        ParsedRule rule;
    };
    QList<Ruled> ruled;
    QList<SkippedLine> skipped;
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString text = lines.field(3).asString().trimmed();
        if (text.isEmpty())
            continue;
        ParsedRule rule = ParseCollectionRule(text);
        if (!rule.ok()) {
            const QString label = lines.field(2).asString().trimmed();
            skipped.append({label.isEmpty() ? lines.field(1).asString() : label, rule.error});
            continue;
        }
        // A rule of nothing but ';' gets here without terms: the line's old row is deleted and,
        // all values being 0, no new one is written.
        ruled.append({lines.field(0).asInt(), rule});
    }
    // Without a readable rule there is nothing to delete or write, and the empty IN () below would
    // not be valid SQL.
    if (ruled.isEmpty())
        return skipped;

    QStringList ids;
    for (const Ruled& r : ruled)
        ids << QString::number(r.lineId);
    platform::Query remove(instance_,
                           QStringLiteral("DELETE FROM zrk_ado_tetel WHERE szem_id = :p AND gyf_id IN "
                                          "(%1)")
                               .arg(ids.join(QLatin1Char(','))));
    // The delete has to come before the insert, which would otherwise leave two rows per line.
    // Skipped lines are not in the id list.
    remove.bind(QStringLiteral("p"), personId).execSql();

    // One statement writes the rows of every ruled line: a SELECT per line, joined by UNION ALL.
    const int top = database::drawNextId(instance_, static_cast<int>(ruled.size()));
    // The ids are taken as a block that ends at top: three lines and top 120 give 118, 119 and
    // 120. The id of a line whose values are all 0 stays unused.
    const int firstId = top - static_cast<int>(ruled.size()) + 1;
    QStringList selects;
    QList<std::pair<QString, QVariant>> bindings;
    for (int r = 0; r < ruled.size(); ++r) {
        const ParsedRule& rule = ruled.at(r).rule;
        QString values[5] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("0")};
        for (int i = 0; i < rule.terms.size(); ++i)
            values[rule.terms.at(i).target] = termSql(rule.terms.at(i), r * 8 + i, year, personId, bindings);
        bindings.append({QStringLiteral("id%1").arg(r), firstId + r});
        bindings.append({QStringLiteral("g%1").arg(r), ruled.at(r).lineId});
        bindings.append({QStringLiteral("s%1").arg(r), personId});
        // The inner SELECT names the five values so that the WHERE can test them without repeating
        // their subqueries.
        selects << QStringLiteral(
                       "SELECT CAST(:id%6 AS INTEGER) AS id, CAST(:g%6 AS INTEGER) AS gyf_id, CAST(:s%6 "
                       "AS INTEGER) AS szem_id, v.ho, v.o1, v.o2, v.o3, v.o4 FROM (SELECT %1 AS ho, %2 AS "
                       "o1, %3 AS o2, %4 AS o3, %5 AS o4 FROM zrk_dual) v WHERE v.ho <> 0 OR v.o1 <> 0 OR "
                       "v.o2 <> 0 OR v.o3 <> 0 OR v.o4 <> 0")
                       .arg(values[0], values[1], values[2], values[3], values[4])
                       .arg(r);
    }
    platform::Query insert(
        instance_, QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) ") +
                       selects.join(QStringLiteral(" UNION ALL ")));
    for (const auto& [name, value] : bindings)
        insert.bind(name, value);
    insert.execSql();
    return skipped;
}

// An empty list gives an empty text.
QString AnnualCollection::skippedText(const QList<SkippedLine>& skipped)
{
    QStringList lines;
    for (const SkippedLine& s : skipped)
        lines << QStringLiteral("A(z) %1 sor kimaradt: %2.").arg(s.label, s.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace returns
