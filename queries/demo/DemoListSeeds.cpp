/*
 * Seeds two sample user-defined lists as rows in the list tables. Each list starts with addList,
 * which writes the header and one column row per field of its source and returns the header's id;
 * addFilter and addLine then hang their rows on that id. The fields are looked up in
 * zrk_lista_mezo by source number and physical column name, so the source's field rows must be in
 * the database before seedListDemo runs.
 */
#include "core/demo/DemoSeeds.h"
#include "core/procedures/CoreProcedures.h"
#include "platform/data/Query.h"
#include "queries/demo/QueriesDemoRows.h"

namespace demo::seeds {

namespace {

using platform::Query;

// The sources that come with the database (zrk_lista).
constexpr int PersonSource = 91;
constexpr int PayItemSource = 92;

// How one field of the source shows on the list.
struct ColumnChoice {
    const char* column;
    int position = 0; // 0: hidden
    bool preview = false;
    int sortLevel = 0;
    bool subtotal = false;
    bool totalled = false;
};

// An empty text becomes a null that still has the string type, so the column is stored as NULL and
// not as an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Copies every field of the source into the new list, not just the chosen ones: a field without an
// entry in choices gets its row too, but with null position, sort level and flags. Heading, width
// and alignment come from the source's field row, while choices decides only visibility, order,
// preview, sorting and totals.
int addList(platform::Connection& db, int source, const QString& name, const QString& description,
            const char* orientation, const QList<ColumnChoice>& choices)
{
    // Drawn before the insert because the column rows below and the caller's filters and lines all
    // refer to the header by this id.
    const int listId = database::drawNextId(db);
    Query head(
        db, QStringLiteral("INSERT INTO zrk_lista_fej (id, nev, lista_id, leiras, p_tajol, p_osszes, p_bal) "
                           "VALUES (:id, :nev, :lista, :leiras, :tajol, 'T', 4)"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("lista"), source)
        .bind(QStringLiteral("leiras"), description)
        .bind(QStringLiteral("tajol"), QString::fromLatin1(orientation));
    head.execSql();

    Query fields(db, QStringLiteral("SELECT id, fiz_nev, sor, fejlec, hossz, igazit FROM zrk_lista_mezo "
                                    "WHERE lista_id = :source ORDER BY sor"));
    fields.bind(QStringLiteral("source"), source);
    fields.open();
    Query column(
        db, QStringLiteral("INSERT INTO zrk_lista_gyerek (id, fej_id, mezo_id, sor, fejlec, hossz, igazit, "
                           "lathat, lathat_sor, lathat_nyom, osszes, rendez, osszegf) VALUES (:id, :fej, "
                           ":mezo, :sor, :fejlec, :hossz, :igazit, :lathat, :lathat_sor, :nyom, :osszes, "
                           ":rendez, :osszegf)"));
    for (fields.first(); !fields.eof(); fields.next()) {
        // Starts from the hidden default for each field, so nothing carries over from the field
        // before. With {"nev", 2, true, 1} the field nev gets position 2, the preview flag and
        // sort level 1, and no totals.
        ColumnChoice choice{nullptr};
        for (const ColumnChoice& c : choices) {
            if (fields.field(QStringLiteral("fiz_nev")).asString() == QLatin1String(c.column))
                choice = c;
        }
        // A flag is stored as "I" when on and as null when off.
        const auto flag = [](bool on) { return textOrNull(on ? QStringLiteral("I") : QString()); };
        // One INSERT statement serves all fields, so the values of the previous row are dropped
        // before the new ones are bound.
        column.clearBindings();
        column.bind(QStringLiteral("id"), database::drawNextId(db))
            .bind(QStringLiteral("fej"), listId)
            .bind(QStringLiteral("mezo"), fields.field(QStringLiteral("id")).asInt())
            .bind(QStringLiteral("sor"), fields.field(QStringLiteral("sor")).asInt())
            .bind(QStringLiteral("fejlec"), fields.field(QStringLiteral("fejlec")).asString())
            .bind(QStringLiteral("hossz"), fields.field(QStringLiteral("hossz")).asInt())
            .bind(QStringLiteral("igazit"), fields.field(QStringLiteral("igazit")).asString())
            .bind(QStringLiteral("lathat"), flag(choice.position > 0))
            .bind(QStringLiteral("lathat_sor"),
                  textOrNull(choice.position > 0 ? QString::number(choice.position) : QString()))
            .bind(QStringLiteral("nyom"), flag(choice.preview))
            .bind(QStringLiteral("osszes"), flag(choice.totalled))
            .bind(QStringLiteral("rendez"),
                  textOrNull(choice.sortLevel > 0 ? QString::number(choice.sortLevel) : QString()))
            .bind(QStringLiteral("osszegf"), flag(choice.subtotal));
        column.execSql();
    }
    return listId;
}

// The field's id is found by the SELECT inside the INSERT, from the source and the physical column
// name. If the source has no such field, the SELECT yields nothing and no filter row is written,
// without an error. An empty value is stored as a null lower bound.
void addFilter(platform::Connection& db, int listId, int source, const char* column, const char* op,
               const QString& value)
{
    Query q(db,
            QStringLiteral(
                "INSERT INTO zrk_lista_szur (id, fej_id, mezo_id, szur, szur_tol) SELECT :id, :fej, m.id, "
                ":szur, :tol FROM zrk_lista_mezo m WHERE m.lista_id = :source AND m.fiz_nev = :mezo"));
    q.bind(QStringLiteral("id"), database::drawNextId(db))
        .bind(QStringLiteral("fej"), listId)
        .bind(QStringLiteral("szur"), QString::fromLatin1(op))
        .bind(QStringLiteral("tol"), textOrNull(value))
        .bind(QStringLiteral("source"), source)
        .bind(QStringLiteral("mezo"), QString::fromLatin1(column));
    q.execSql();
}

// The list's header ('F') or footer ('L') line.
void addLine(platform::Connection& db, int listId, const char* kind, const QString& text)
{
    // The line number is fixed at 1, so a list gets one line of each kind from here.
    Query q(db, QStringLiteral(
                    "INSERT INTO zrk_lista_lec (id, fej_id, tipus, sor, szoveg) VALUES (:id, :fej, :tipus, "
                    "1, :szoveg)"));
    q.bind(QStringLiteral("id"), database::drawNextId(db))
        .bind(QStringLiteral("fej"), listId)
        .bind(QStringLiteral("tipus"), QString::fromLatin1(kind))
        .bind(QStringLiteral("szoveg"), text);
    q.execSql();
}

} // namespace

void seedListDemo(platform::Connection& db, int year, int month)
{
    // Sorted by name at level 1. The first four columns carry the preview flag; kilep and szerv
    // are visible at positions 5 and 6 but leave it off.
    const int staff = addList(db, PersonSource, QStringLiteral("DOLGOZÓK BELÉPÉSI ADATAI"),
                              QStringLiteral("A dolgozók névsora születési és belépési dátummal"), "A",
                              {{"szemely", 1, true},
                               {"nev", 2, true, 1},
                               {"szuldat", 3, true},
                               {"belep", 4, true},
                               {"kilep", 5},
                               {"szerv", 6}});
    // Both staff filters are stored with their operator but no value.
    addFilter(db, staff, PersonSource, "szuldat", "between", QString());
    addFilter(db, staff, PersonSource, "nev", "like", QString());
    addLine(db, staff, "F", QStringLiteral("Belső használatra"));
    addLine(db, staff, "L", QStringLiteral("Készült a bérszámfejtő program szerkeszthető listáiból"));

    // Sorted by person first and by pay element within the person. The subtotal flag sits on
    // szemely, the column that forms the groups, and the total flag on osszeg, the column that is
    // added up; the 0 and false before it only fill the sort level and subtotal places.
    const int items = addList(db, PayItemSource, QStringLiteral("HAVI JOGCÍMTÉTELEK DOLGOZÓNKÉNT"),
                              QStringLiteral("A hónap számfejtett tételei dolgozónként, összesennel"), "A",
                              {{"szemely", 1, true, 1, true},
                               {"nev", 2, true},
                               {"jogcim", 3, true, 2},
                               {"jogcim_nev", 4, true},
                               {"osszeg", 5, true, 0, false, true}});
    // Unlike the staff list's filters, these are stored with values: the year and month passed in
    // and the fixed "A".
    addFilter(db, items, PayItemSource, "ev", "=", QString::number(year));
    addFilter(db, items, PayItemSource, "honap", "=", QString::number(month));
    addFilter(db, items, PayItemSource, "ab", "=", QStringLiteral("A"));
}

} // namespace demo::seeds
