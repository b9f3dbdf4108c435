/*
 * Builds the small payroll data set the list tests run on and writes list definitions straight
 * into the tables. SetUp comes first, since the helpers reach the database through dm(). addList
 * returns the id that addFilter hangs its conditions on, and both look fields up in the same
 * source, lista_id 92. renderedRows then reads back what a run left in the work table.
 */
#include "tests/queries_listgen/ListFixture.h"

#include "platform/data/Query.h"

#include <QDate>

namespace testsupport {

void ListFixture::SetUp()
{
    // The base set-up goes first because the engine and the inserts below already use dm() and the
    // instance database.
    SessionFixture::SetUp();
    // Both callbacks capture this, so the engine must not be used after the fixture is gone.
    engine = std::make_unique<TdataSzerk>(
        dm().adoPeldany, [this] { return dm().NextId(); },
        [this](const QString& key) { return dm().GetSetting(key); });
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (11, 1, 'Kovács Ágnes'), "
                               "(12, 2, 'Nagy Péter'), (13, 3, 'Őri Zsófia')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (100, 'Alapbér'), (200, 'Prémium')"));
    // Item 904 is the only one in February: a filter on month 3 leaves three rows, one on year
    // 2024 keeps all four. The amount 50000.5 brings a fraction into the totals.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
        "(901, 11, 100, 2024, 3, 'A', 1, 0, 250000), (902, 11, 200, 2024, 3, 'A', 1, 0, 50000.5), "
        "(903, 12, 100, 2024, 3, 'A', 1, 0, 300000), (904, 13, 100, 2024, 2, 'A', 1, 0, 1000)"));
}

// Walks the fields of the source rather than the given columns, so a column naming an unknown
// field produces no row. If a field is named twice, the later entry wins.
int ListFixture::addList(const QString& name, const QList<Column>& columns, const QString& orientation,
                         const QString& kind, int indent)
{
    const int listId = dm().NextId();
    platform::Query head(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_lista_fej (id, nev, lista_id, leiras, p_tajol, p_osszes, "
                       "p_bal) VALUES (:id, :nev, 92, 'teszt', :tajol, :osszes, :bal)"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("tajol"), orientation)
        .bind(QStringLiteral("osszes"), kind)
        .bind(QStringLiteral("bal"), indent);
    head.execSql();
    platform::Query fields(
        dm().adoPeldany,
        QStringLiteral("SELECT id, fiz_nev, sor, fejlec FROM zrk_lista_mezo WHERE lista_id = 92"));
    fields.open();
    // A flag that is off is stored as NULL, not as a second letter.
    const auto flag = [](bool on) {
        return on ? QVariant(QStringLiteral("I")) : QVariant(QMetaType(QMetaType::QString));
    };
    for (fields.first(); !fields.eof(); fields.next()) {
        // A null field marks a source field the caller did not name; it keeps position 0 and is
        // therefore hidden.
        Column c{nullptr};
        for (const Column& named : columns) {
            if (fields.field(QStringLiteral("fiz_nev")).asString() == QLatin1String(named.field))
                c = named;
        }
        platform::Query row(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_lista_gyerek (id, fej_id, mezo_id, sor, fejlec, hossz, "
                           "igazit, lathat, lathat_sor, lathat_nyom, osszes, rendez, osszegf, uj_sor) "
                           "VALUES (:id, :fej, :mezo, :sor, :fejlec, :hossz, :igazit, :lathat, :pos, "
                           ":nyom, :osszes, :rendez, :osszegf, :uj)"));
        // The caption depends on whether the field was named, not on whether the caption is empty:
        // a named column without a caption gets an empty one, an unnamed field keeps that of the
        // source. Position and sort level are stored as text, 4 as "4" and 0 as NULL.
        row.bind(QStringLiteral("id"), dm().NextId())
            .bind(QStringLiteral("fej"), listId)
            .bind(QStringLiteral("mezo"), fields.field(QStringLiteral("id")).asInt())
            .bind(QStringLiteral("sor"), fields.field(QStringLiteral("sor")).asInt())
            .bind(QStringLiteral("fejlec"),
                  c.field ? QString::fromUtf8(c.caption) : fields.field(QStringLiteral("fejlec")).asString())
            .bind(QStringLiteral("hossz"), c.width)
            .bind(QStringLiteral("igazit"), QString::fromLatin1(c.field ? c.alignment : "B"))
            .bind(QStringLiteral("lathat"), flag(c.position > 0))
            .bind(QStringLiteral("pos"), c.position > 0 ? QVariant(QString::number(c.position))
                                                        : QVariant(QMetaType(QMetaType::QString)))
            .bind(QStringLiteral("nyom"), flag(c.preview))
            .bind(QStringLiteral("osszes"), flag(c.totalled))
            .bind(QStringLiteral("rendez"), c.sortLevel > 0 ? QVariant(QString::number(c.sortLevel))
                                                            : QVariant(QMetaType(QMetaType::QString)))
            .bind(QStringLiteral("osszegf"), flag(c.subtotal))
            .bind(QStringLiteral("uj"), flag(c.wrap));
        row.execSql();
    }
    return listId;
}

// The INSERT takes the field id from its SELECT, so a field name the source lacks adds no filter
// row.
void ListFixture::addFilter(int listId, const char* field, const char* op, const QString& from,
                            const QString& to)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_lista_szur (id, fej_id, mezo_id, szur, szur_tol, szur_ig) "
                       "SELECT :id, :fej, id, :szur, :tol, :ig FROM zrk_lista_mezo "
                       "WHERE lista_id = 92 AND fiz_nev = :mezo"));
    // An empty bound is stored as NULL, which is also what the default upper bound becomes.
    const auto textOrNull = [](const QString& t) {
        return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
    };
    q.bind(QStringLiteral("id"), dm().NextId())
        .bind(QStringLiteral("fej"), listId)
        .bind(QStringLiteral("szur"), QString::fromLatin1(op))
        .bind(QStringLiteral("tol"), textOrNull(from))
        .bind(QStringLiteral("ig"), textOrNull(to))
        .bind(QStringLiteral("mezo"), QString::fromLatin1(field));
    q.execSql();
}

QStringList ListFixture::renderedRows(int renderId)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT seged_kod, seged_kod2, ch400 FROM zrk_lista_tmp "
                                     "WHERE id = :id ORDER BY sor, seged_id"));
    // Rows with equal sor are ordered by seged_id, which keeps the result repeatable.
    q.bind(QStringLiteral("id"), renderId);
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QString line = q.field(QStringLiteral("ch400")).asString();
        // Only blanks at the end go; leading ones show the alignment of the first cell and must
        // stay.
        while (line.endsWith(u' '))
            line.chop(1);
        rows << q.field(QStringLiteral("seged_kod")).asString() +
                    q.field(QStringLiteral("seged_kod2")).asString() + u'|' + line;
    }
    return rows;
}

} // namespace testsupport
