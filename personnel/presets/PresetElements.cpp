/*
 * Reads and writes a person's rows of zrk_kjt, whose twelve month flags sit in the columns a1 to
 * a12. The month parts of the statements are generated in loops, and add and modify share
 * bindValues, so their parameter names have to agree. On reading, loadedFlag brings each flag to
 * "X" or one blank; on writing, anything but an exact "X" becomes a blank. The static functions
 * hold the flag and caption rules that the page uses without touching the database.
 */
#include "personnel/presets/PresetElements.h"

#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace {

// Gives "a1, a2, ..., a12". Reading, inserting and binding all rely on January being first.
QString monthColumns()
{
    QStringList c;
    for (int m = 1; m <= 12; ++m)
        c << QStringLiteral("a%1").arg(m);
    return c.join(QStringLiteral(", "));
}

// "12,5" becomes "12.5" and a blank text "0". Whether the text is a number is not checked here; it
// goes to the CAST in the statement as it is.
QString decimalText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// Binds the parameters that the insert and the update have in common; the id, the person and the
// element code are left to the callers.
void bindValues(platform::Query& q, const PresetElement& e)
{
    q.bind(QStringLiteral("osszeg"), decimalText(e.amount))
        .bind(QStringLiteral("szaz"), decimalText(e.percent))
        .bind(QStringLiteral("keret"), decimalText(e.limit))
        .bind(QStringLiteral("hatralek"), decimalText(e.arrears));
    // The array counts from 0 and the columns from 1: months[0] goes to a1, months[11] to a12. An
    // element whose flags were never filled is stored with twelve blanks.
    for (int m = 0; m < 12; ++m)
        q.bind(QStringLiteral("a%1").arg(m + 1),
               e.months[m] == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral(" "));
}

// The order here has to follow the insert's column list: osszeg, szaz, keret, hatralek.
const QString values = QStringLiteral("CAST(:osszeg AS NUMERIC(15, 2)), CAST(:szaz AS NUMERIC(9, 2)), "
                                      "CAST(:keret AS NUMERIC(15, 2)), CAST(:hatralek AS NUMERIC(15, 2))");

} // namespace

PresetElements::PresetElements(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

QList<PresetElement> PresetElements::list(int personId)
{
    // The replace turns "a1, a2" into "k.a1, k.a2"; it works because the letter occurs in that
    // text only as the columns' prefix. The left join keeps rows whose code is missing from
    // zrk_jt, with an empty name.
    platform::Query q(
        db_, QStringLiteral("SELECT k.id, k.jogcim, j.nev, j.kezeles, k.osszeg, k.szaz, k.keret, "
                            "k.hatralek, %1 FROM zrk_kjt k LEFT JOIN zrk_jt j ON j.jogcim = k.jogcim "
                            "WHERE k.szem_id = :p ORDER BY j.kezeles, k.jogcim, k.id")
                 .arg(monthColumns().replace(QStringLiteral("a"), QStringLiteral("k.a"))));
    q.bind(QStringLiteral("p"), personId).open();
    QList<PresetElement> rows;
    for (q.first(); !q.eof(); q.next()) {
        PresetElement e;
        e.id = q.field(0).asInt();
        e.code = q.field(1).asInt();
        e.name = q.field(2).asString().trimmed();
        e.handling = q.field(3).asInt();
        e.amount = platform::PlainNumberText(q.field(4).value());
        e.percent = platform::PlainNumberText(q.field(5).value());
        e.limit = platform::PlainNumberText(q.field(6).value());
        e.arrears = platform::PlainNumberText(q.field(7).value());
        // Eight fixed columns come first, so January is field 8 and December field 19. A column
        // added to the select before them shifts this start.
        for (int m = 0; m < 12; ++m)
            e.months[m] = loadedFlag(q.field(8 + m).asString());
        rows << e;
    }
    return rows;
}

int PresetElements::add(int personId, const PresetElement& e)
{
    // Kept in a variable because the same id goes into the row and back to the caller.
    const int id = nextId_();
    QStringList monthParams;
    // Must run in the same order as monthColumns, as the insert pairs columns and values by
    // position.
    for (int m = 1; m <= 12; ++m)
        monthParams << QStringLiteral(":a%1").arg(m);
    platform::Query q(
        db_, QStringLiteral("INSERT INTO zrk_kjt (id, szem_id, jogcim, osszeg, szaz, keret, hatralek, "
                            "%1) VALUES (:id, :p, :jogcim, %2, %3)")
                 .arg(monthColumns(), values, monthParams.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("jogcim"), e.code);
    bindValues(q, e);
    q.execSql();
    return id;
}

void PresetElements::modify(const PresetElement& e)
{
    QStringList sets;
    // One arg call replaces both places, giving "a3 = :a3" for March. The element code is not
    // among the columns set, so a modified row keeps its code.
    for (int m = 1; m <= 12; ++m)
        sets << QStringLiteral("a%1 = :a%1").arg(m);
    platform::Query q(
        db_, QStringLiteral("UPDATE zrk_kjt SET osszeg = CAST(:osszeg AS NUMERIC(15, 2)), "
                            "szaz = CAST(:szaz AS NUMERIC(9, 2)), keret = CAST(:keret AS NUMERIC(15, 2)), "
                            "hatralek = CAST(:hatralek AS NUMERIC(15, 2)), %1 WHERE id = :id")
                 .arg(sets.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("id"), e.id);
    bindValues(q, e);
    q.execSql();
}

void PresetElements::remove(int rowId)
{
    platform::Query(db_, QStringLiteral("DELETE FROM zrk_kjt WHERE id = :id"))
        .bind(QStringLiteral("id"), rowId)
        .execSql();
}

// An element stored with a blank name gives the same empty result as a code that does not exist.
QString PresetElements::elementName(int code)
{
    platform::Query q(db_, QStringLiteral("SELECT nev FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

// COUNT gives one row even for a person without elements, so the field can be read without testing
// for an empty result.
bool PresetElements::hasAny(int personId)
{
    platform::Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kjt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    return q.field(0).asInt() > 0;
}

int PresetElements::countFlagged(int personId, int month)
{
    // The month becomes part of a column name, which cannot be a bound parameter, so it must be
    // checked first: 13 would ask for a column a13.
    if (month < 1 || month > 12)
        return 0;
    platform::Query q(
        db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kjt WHERE szem_id = :p AND a%1 = 'X'").arg(month));
    q.bind(QStringLiteral("p"), personId).open();
    return q.field(0).asInt();
}

// Blanks around the flag and its case do not matter: "x " loads as "X".
QString PresetElements::loadedFlag(const QString& stored)
{
    return stored.trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? QStringLiteral("X")
                                                                                  : QStringLiteral(" ");
}

// An emptied field is not one blank, so deleting the character marks the month as well; only
// typing a blank clears it.
QString PresetElements::typedFlag(const QString& text)
{
    return text == QLatin1String(" ") ? text : QStringLiteral("X");
}

QString PresetElements::handOverCaption(int count)
{
    return QString::number(count) + QStringLiteral(" jogcím");
}
