/*
 * Reads and writes the filter rows of a list and holds the type rules and macro texts for editing
 * them. Both filter readers share one SELECT and turn the current row into a FilterRecord through
 * recordOf. insert and update share valuesOf, so they store operator, values and flags by the same
 * rules, while the row's id, list and field are set on insert alone. New ids come from the
 * function given to the constructor. No method here opens a transaction, so a caller that needs
 * several changes to hold together must provide one.
 */
#include "queries/listgen/ListFilters.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "queries/listgen/EditValues.h"

namespace listgen {

namespace {

using platform::Query;

const QString FilterTable = QStringLiteral("zrk_lista_szur");

// The LEFT JOIN keeps a filter whose field row is gone; its name and type then read as empty. The
// text ends in a space because the callers append their WHERE to it.
const QString SelectFilters = QStringLiteral(
    "SELECT s.id, s.fej_id, s.mezo_id, s.szur, s.szur_tol, s.szur_ig, s.szur_fix, s.szur_kot, m.nev, m.tipus "
    "FROM zrk_lista_szur s LEFT JOIN zrk_lista_mezo m ON m.id = s.mezo_id ");

QString trimmed(const Query& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString().trimmed();
}

FilterRecord recordOf(const Query& q)
{
    FilterRecord r;
    r.id = q.field(QStringLiteral("id")).asInt();
    r.listId = q.field(QStringLiteral("fej_id")).asInt();
    r.fieldId = q.field(QStringLiteral("mezo_id")).asInt();
    r.fieldName = trimmed(q, "nev");
    r.fieldType = trimmed(q, "tipus");
    r.op = trimmed(q, "szur");
    r.from = trimmed(q, "szur_tol");
    r.to = trimmed(q, "szur_ig");
    // Just a capital 'I' counts as set; NULL or another letter reads as false.
    r.fixed = trimmed(q, "szur_fix") == QLatin1String("I");
    r.mandatory = trimmed(q, "szur_kot") == QLatin1String("I");
    return r;
}

// mezo_id is left out on purpose of the update, which must not move a filter to another field;
// insert adds it itself.
database::RowValues valuesOf(const FilterInput& input)
{
    return {{QStringLiteral("szur"), TextOrNull(input.op)},
            {QStringLiteral("szur_tol"), TextOrNull(input.from)},
            {QStringLiteral("szur_ig"), TextOrNull(input.to)},
            {QStringLiteral("szur_fix"), FlagValue(input.fixed)},
            {QStringLiteral("szur_kot"), FlagValue(input.mandatory)}};
}

} // namespace

bool IsFilterDateType(const QString& typeName)
{
    // " d " becomes "D" and matches, while "DATE" does not.
    const QString t = typeName.trimmed().toUpper();
    return t == QLatin1String("DATETIME") || t == QLatin1String("D");
}

bool IsFilterDigitsType(const QString& typeName)
{
    return typeName.trimmed().toUpper() == QLatin1String("INT");
}

const QList<std::pair<QString, QString>>& PeriodMacros()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<std::pair<QString, QString>> macros{
        {QStringLiteral("Előző havi"), QStringLiteral("$EHavi$")},
        {QStringLiteral("Tárgy havi"), QStringLiteral("$THavi$")},
        {QStringLiteral("Előző negyedéves"), QStringLiteral("$E4ev$")},
        {QStringLiteral("Előző féléves"), QStringLiteral("$EFev$")}};
    return macros;
}

ListFilters::ListFilters(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

QString ListFilters::listName(int listId) const
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_lista_fej WHERE id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    return q.isEmpty() ? QString() : trimmed(q, "nev");
}

QList<FilterField> ListFilters::fields(int listId) const
{
    // A field is offered when the list has it as a column, whether that column is shown or hidden.
    Query q(db_, QStringLiteral("SELECT m.id, m.nev, m.tipus FROM zrk_lista_gyerek g "
                                "JOIN zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.fej_id = :list "
                                "ORDER BY m.sor, m.id"));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<FilterField> rows;
    for (q.first(); !q.eof(); q.next())
        rows << FilterField{q.field(QStringLiteral("id")).asInt(), trimmed(q, "nev"), trimmed(q, "tipus")};
    return rows;
}

FilterRecord ListFilters::filter(int filterId) const
{
    Query q(db_, SelectFilters + QStringLiteral("WHERE s.id = :id"));
    q.bind(QStringLiteral("id"), filterId);
    q.open();
    return q.isEmpty() ? FilterRecord{} : recordOf(q);
}

QList<FilterRecord> ListFilters::filters(int listId) const
{
    Query q(db_, SelectFilters + QStringLiteral("WHERE s.fej_id = :list ORDER BY s.id"));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<FilterRecord> rows;
    for (q.first(); !q.eof(); q.next())
        rows << recordOf(q);
    return rows;
}

int ListFilters::insert(int listId, const FilterInput& input)
{
    // The id is drawn before the row is written and handed back, so the caller can find the new
    // row with filter().
    const int id = nextId_();
    database::RowValues values{{QStringLiteral("id"), id},
                               {QStringLiteral("fej_id"), listId},
                               {QStringLiteral("mezo_id"), input.fieldId}};
    values << valuesOf(input);
    database::RowWriter(db_, FilterTable).insert(values);
    return id;
}

void ListFilters::update(int filterId, const FilterInput& input)
{
    database::RowWriter(db_, FilterTable).update({{QStringLiteral("id"), filterId}}, valuesOf(input));
}

void ListFilters::remove(int filterId)
{
    // An id that no row has matches nothing.
    Query q(db_, QStringLiteral("DELETE FROM zrk_lista_szur WHERE id = :id"));
    q.bind(QStringLiteral("id"), filterId);
    q.execSql();
}

} // namespace listgen
