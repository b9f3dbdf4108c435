/*
 * Reads and writes one person's leave row of one year in zrk_pszab and works out the page's
 * totals. load and store run SQL over the same connection, with column names assembled from the
 * kind number and the values passed as bound parameters. figures is plain arithmetic on a Values
 * map and touches no database. A column absent from the map counts as 0 throughout.
 */
#include "personnel/record/pages/LeaveSheet.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QStringList>

using platform::Query;

namespace {

// The order matters: load puts this list into the SELECT and then reads field i under the name at
// position i.
QStringList sheetColumns()
{
    QStringList c;
    for (int kind = 11; kind <= 20; ++kind)
        c << QStringLiteral("max%1").arg(kind) << QStringLiteral("edk%1").arg(kind);
    for (int kind = 11; kind <= 19; ++kind)
        c << QStringLiteral("eszab%1").arg(kind);
    c << QStringLiteral("potszab") << QStringLiteral("kormax") << QStringLiteral("maxbetn")
      << QStringLiteral("edkbetn") << QStringLiteral("szabmegv") << QStringLiteral("szabmegvki");
    return c;
}

} // namespace

LeaveSheet::Values LeaveSheet::load(int personId, int year) const
{
    const QStringList columns = sheetColumns();
    Query q(db_, QStringLiteral("SELECT %1 FROM zrk_pszab WHERE szem_id = :p AND ev = :ev")
                     .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    Values v;
    if (q.isEmpty())
        return v;
    v.found = true;
    for (int i = 0; i < columns.size(); ++i)
        v.columns.insert(columns.at(i), q.field(i).asInt());
    return v;
}

bool LeaveSheet::store(int personId, int year, int baseDays, const Values& v)
{
    // A base of 21 and 5 additional days give max11 = 26, which is written to eszab11 as well.
    const int max11 = baseDays + v.value(QStringLiteral("potszab"));
    QStringList sets{QStringLiteral("max11 = :max11"), QStringLiteral("eszab11 = :eszab11")};
    QHash<QString, int> values{{QStringLiteral("max11"), max11}, {QStringLiteral("eszab11"), max11}};
    for (int kind = 12; kind <= 19; ++kind) {
        const QString max = QStringLiteral("max%1").arg(kind);
        const QString initial = QStringLiteral("eszab%1").arg(kind);
        // arg replaces both markers, so kind 12 yields "max12 = :max12". The same names key the
        // values map, so a column added to sets needs an entry there to be bound.
        sets << QStringLiteral("%1 = :%1").arg(max) << QStringLiteral("%1 = :%1").arg(initial);
        values.insert(max, v.value(max));
        values.insert(initial, v.value(max));
    }
    for (int kind = 11; kind <= 18; ++kind) {
        const QString used = QStringLiteral("edk%1").arg(kind);
        sets << QStringLiteral("%1 = :%1").arg(used);
        values.insert(used, v.value(used));
    }
    for (const char* column : {"maxbetn", "edkbetn", "szabmegv", "szabmegvki", "potszab"}) {
        const QString name = QString::fromLatin1(column);
        sets << QStringLiteral("%1 = :%1").arg(name);
        values.insert(name, v.value(name));
    }
    Query q(db_, QStringLiteral("UPDATE zrk_pszab SET %1 WHERE szem_id = :p AND ev = :ev")
                     .arg(sets.join(QStringLiteral(", "))));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year);
    return q.execSql() > 0;
}

LeaveSheet::Figures LeaveSheet::figures(const Values& v)
{
    Figures f;
    // Kinds 18 and 19 stay out of the paid totals.
    for (int kind = 11; kind <= 17; ++kind) {
        const int entitled = v.value(QStringLiteral("max%1").arg(kind));
        const int used = v.value(QStringLiteral("edk%1").arg(kind));
        f.available.insert(kind, entitled - used);
        f.paidEntitled += entitled;
        f.paidUsed += used;
    }
    // 30 days entitled, 12 used and 3 paid out as redemption leave 15. The redemption lowers this
    // total but not the figures by kind, and the result may be negative.
    f.paidAvailable = f.paidEntitled - f.paidUsed - v.value(QStringLiteral("szabmegvki"));
    f.sickAvailable = v.value(QStringLiteral("maxbetn")) - v.value(QStringLiteral("edkbetn"));
    return f;
}
