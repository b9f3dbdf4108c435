/*
 * Reads and writes a student's monthly performance rows and supplies the firm and wage lookups a
 * new row needs. Each method runs or builds one SQL statement and keeps no result, so callers read
 * the rows again after a write. A row's fokifsz value decides which list it belongs to: insert()
 * writes 0, which puts it among the open rows, and close() writes 1, which moves it to the closed
 * ones. Hours are handled as whole hundredths, so no floating-point sum is needed here.
 */
#include "student/performance/PerformanceEntry.h"

#include "core/query/Condition.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "student/wages/StudentFigures.h"

namespace student {

using platform::Query;

namespace {

// Expects an opened query that delivers the columns of rowColumns, since the fields are fetched by
// those names. No rows give an empty list.
QList<PerformanceRow> readRows(Query& q)
{
    QList<PerformanceRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        PerformanceRow r;
        r.id = q[QStringLiteral("id")].asInt();
        r.firmId = q[QStringLiteral("ceg_id")].asInt();
        r.firmName = q[QStringLiteral("megnevezes")].asString().trimmed();
        r.year = q[QStringLiteral("ev")].asInt();
        r.month = q[QStringLiteral("honap")].asInt();
        // Hours become an integer count of hundredths: 7.5 hours are 750.
        r.hundredths = HundredthsOf(q[QStringLiteral("ora")].value());
        r.amount = q[QStringLiteral("osszeg")].asInt64();
        r.hourlyWage = q[QStringLiteral("besbero")].asInt64();
        r.closing = q[QStringLiteral("fokifsz")].asInt();
        r.forPayroll = q[QStringLiteral("ab")].asString() == QLatin1String("I");
        rows << r;
    }
    return rows;
}

// The left join keeps a performance row even if its firm is not found. The text ends in a space
// because both callers append a further AND condition.
const QString rowColumns = QStringLiteral(
    "SELECT t.id, t.ceg_id, c.megnevezes, t.ev, t.honap, t.ora, t.osszeg, t.besbero, t.fokifsz, t.ab "
    "FROM zrk_dyx_telj t LEFT JOIN zrk_ceg c ON c.id = t.ceg_id WHERE t.szem_id = :s ");

// Surrounding spaces are allowed; empty text, "12.5" and numbers beyond qint64 are refused with
// the field's caption in the message. Both texts go into one arg() call, so a "%1" typed by the
// user is not replaced in turn.
qint64 wholeOrRefuse(const QString& caption, const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw platform::DbError(QStringLiteral("%1: \"%2\" nem egész szám.").arg(caption, text.trimmed()));
    return value;
}

} // namespace

// The connection is held by reference and must outlive this object. nextId is called once for each
// inserted row.
PerformanceEntry::PerformanceEntry(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

QList<PerformanceRow> PerformanceEntry::openRows(int personId) const
{
    // COALESCE makes a row with a null fokifsz count as open, the same as 0.
    Query q(db_, rowColumns + QStringLiteral("AND COALESCE(t.fokifsz, 0) = 0 ORDER BY t.fokifsz DESC, t.id"));
    q.bind(QStringLiteral("s"), personId).open();
    return readRows(q);
}

QList<PerformanceRow> PerformanceEntry::closedRows(int personId) const
{
    // A null fokifsz fails this comparison, so no row can appear in both lists.
    Query q(db_, rowColumns + QStringLiteral("AND t.fokifsz > 0 ORDER BY t.ev DESC, t.fokifsz DESC, t.id"));
    q.bind(QStringLiteral("s"), personId).open();
    return readRows(q);
}

// Builds the query without running it. The person's firms are picked by a subquery and not by a
// join, so a firm with several wage rows for the person is still listed once.
query::Select PerformanceEntry::firmsOfPerson(int personId)
{
    using query::Column;
    using query::Condition;
    return query::Select()
        .columns({QStringLiteral("megnevezes"), QStringLiteral("szekhely"), QStringLiteral("id")})
        .from(QStringLiteral("zrk_ceg"))
        .where(
            Condition::in(Column::plain(QStringLiteral("id")),
                          query::Select()
                              .column(QStringLiteral("ceg_id"))
                              .from(QStringLiteral("zrk_dyx_kszt"))
                              .where(Condition::equals(Column::plain(QStringLiteral("szem_id")), personId))))
        .orderBy(QStringLiteral("megnevezes"));
}

// If several firms share the name, the one with the lowest id is taken.
std::optional<int> PerformanceEntry::firmIdByName(const QString& name) const
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_ceg WHERE megnevezes = :n ORDER BY id"));
    q.bind(QStringLiteral("n"), name.trimmed()).open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asInt();
}

// A missing wage row and a row with a null wage give the same empty result.
std::optional<qint64> PerformanceEntry::wageAt(int personId, int firmId) const
{
    Query q(db_, QStringLiteral("SELECT besbero FROM zrk_dyx_kszt WHERE szem_id = :s AND ceg_id = :c"));
    q.bind(QStringLiteral("s"), personId).bind(QStringLiteral("c"), firmId).open();
    if (q.isEmpty() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asInt64();
}

// The order of the tests decides which field is reported when several are empty. Spaces alone
// count as empty. Year and hourly wage are not tested: insert() refuses an empty year and stores
// an empty wage as null.
std::optional<QString> PerformanceEntry::firstMissing(const Entry& e)
{
    if (e.firm.trimmed().isEmpty())
        return QStringLiteral("firm");
    if (e.month.trimmed().isEmpty())
        return QStringLiteral("month");
    if (e.hours.trimmed().isEmpty())
        return QStringLiteral("hours");
    if (e.amount.trimmed().isEmpty())
        return QStringLiteral("amount");
    return std::nullopt;
}

// Gives no value if either text is not a number. A wage of 1500 and "7,5" hours are 1500 and 750
// hundredths, which makes 11250; a wage of 1001 for "0,5" hours is 500.5 and rounds to 500.
std::optional<qint64> PerformanceEntry::amountOf(const QString& hourlyWage, const QString& hours)
{
    bool ok = false;
    const qint64 wage = hourlyWage.trimmed().toLongLong(&ok);
    const std::optional<qint64> hundredths = HundredthsFromText(hours);
    if (!ok || !hundredths)
        return std::nullopt;
    return WageAmount(wage, *hundredths);
}

// Every field is converted before an id is drawn, so a refused entry uses up no id and writes
// nothing.
int PerformanceEntry::insert(int personId, const Entry& e) const
{
    const qint64 month = wholeOrRefuse(QStringLiteral("Hónap"), e.month);
    if (month < 1 || month > 12)
        throw platform::DbError(QStringLiteral("Hónap: 1 és 12 közötti egész szám legyen."));
    const qint64 year = wholeOrRefuse(QStringLiteral("Év"), e.year);
    const std::optional<qint64> hours = HundredthsFromText(e.hours);
    if (!hours)
        throw platform::DbError(QStringLiteral("Óra: \"%1\" nem szám.").arg(e.hours.trimmed()));
    // The amount may be typed with decimals but is stored whole. It is read as hundredths and
    // divided by 100 with halves going to the even number: "1250,50" is 125050 and becomes 1250,
    // "1251,50" becomes 1252.
    const std::optional<qint64> amount = HundredthsFromText(e.amount);
    if (!amount)
        throw platform::DbError(QStringLiteral("Bér: \"%1\" nem szám.").arg(e.amount.trimmed()));
    // An empty wage is bound as a null that still has an integer type; a typed one must be a whole
    // number.
    const QVariant wage = e.hourlyWage.trimmed().isEmpty()
                              ? QVariant(QMetaType(QMetaType::LongLong))
                              : QVariant(wholeOrRefuse(QStringLiteral("Órabér"), e.hourlyWage));
    const int id = nextId_();
    Query(db_,
          QStringLiteral("INSERT INTO zrk_dyx_telj (id, szem_id, ceg_id, ev, honap, ora, osszeg, besbero, "
                         "besberj, ab, kifsz, fokifsz) VALUES (:id, :s, :c, :ev, :ho, :ora, :osszeg, :ber, "
                         "'O', :ab, 0, 0)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("c"), e.firmId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ora"), HoursValue(*hours))
        .bind(QStringLiteral("osszeg"), RoundHalfEven(*amount, 100))
        .bind(QStringLiteral("ber"), wage)
        .bind(QStringLiteral("ab"), e.forPayroll ? QStringLiteral("I") : QStringLiteral("N"))
        .execSql();
    return id;
}

// Goes by the id alone and doesn't look at whether the row is closed; the caller chooses the row.
// An unknown id deletes nothing.
void PerformanceEntry::remove(int id) const
{
    Query(db_, QStringLiteral("DELETE FROM zrk_dyx_telj WHERE id = :id"))
        .bind(QStringLiteral("id"), id)
        .execSql();
}

// The new value is worked out inside the UPDATE, so the flag need not be read first. A null flag
// is not equal to 'I' and therefore becomes 'I'.
void PerformanceEntry::toggleForPayroll(int id) const
{
    Query(db_, QStringLiteral(
                   "UPDATE zrk_dyx_telj SET ab = CASE WHEN ab = 'I' THEN 'N' ELSE 'I' END WHERE id = :id"))
        .bind(QStringLiteral("id"), id)
        .execSql();
}

// Sets both closing columns that insert() starts at 0. It is fokifsz that takes the row out of
// openRows() and into closedRows().
void PerformanceEntry::close(int id) const
{
    Query(db_, QStringLiteral("UPDATE zrk_dyx_telj SET kifsz = 1, fokifsz = 1 WHERE id = :id"))
        .bind(QStringLiteral("id"), id)
        .execSql();
}

} // namespace student
