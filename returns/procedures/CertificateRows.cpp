/*
 * Writes one person's certificate into zrk_wlist as numbered rows of one list. The constructor
 * reads the personal data once, and the line methods and inserts then work from that copy. Single
 * rows go through one shared insert statement, while the declaration lines are copied by a
 * statement of their own. Each insert numbers on from the highest row already in the list, so the
 * order of the calls is the order of the rows.
 */
#include "returns/procedures/CertificateRows.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"

namespace returns {

namespace {

// Highest row number in the list, 0 for an empty one, so the first row gets 1. The text brings its
// own parameter :lid, which every statement using it must bind beside :id, with the same list id.
const QString nextSsz =
    QStringLiteral("(SELECT COALESCE(MAX(w.ssz), 0) FROM zrk_wlist w WHERE w.id = CAST(:lid AS INTEGER))");

// Blank parts are dropped together with their separator: "Győr" and "" joined by ", " give "Győr",
// with no trailing comma.
QString joinedNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(separator);
}

} // namespace

CertificateRows::CertificateRows(platform::Connection& db, int listId, int personId)
    : db_(db), listId_(listId), person_(personId),
      insert_(db,
              QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, nt0, ch0, ch1, ch2, "
                             "n1, n2) SELECT CAST(:id AS INTEGER), %1 + 1, CAST(:p AS INTEGER), CAST(:sz AS "
                             "INTEGER), :nev, CAST(:n0 AS INTEGER), :nt0, :ch0, :ch1, :ch2, CAST(:n1 AS "
                             "BIGINT), CAST(:n2 AS BIGINT) FROM zrk_dual")
                  .arg(nextSsz))
{
    platform::Query q(db,
                      QStringLiteral("SELECT nev, szemely, adosz, lnev, anev, szulh, szuldat, acimi, acimv, "
                                     "acimu FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    // For an unknown person the text fields stay empty and only exists_ tells the difference.
    exists_ = !q.isEmpty();
    if (!exists_)
        return;
    const auto text = [&q](const char* column) {
        return q.field(QString::fromLatin1(column)).asString().trimmed();
    };
    name_ = text("nev");
    number_ = q.field(QStringLiteral("szemely")).asInt();
    taxId_ = text("adosz");
    birthName_ = text("lnev");
    mother_ = text("anev");
    birthPlace_ = text("szulh");
    born_ = q.field(QStringLiteral("szuldat")).asDate();
    postcode_ = text("acimi");
    town_ = text("acimv");
    street_ = text("acimu");
}

// An invalid date gives an empty text, which joinedNonEmpty then leaves out of the birth line.
QString CertificateRows::dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString CertificateRows::birthLine() const
{
    return QStringLiteral("Születési hely, idő: ") +
           joinedNonEmpty({birthPlace_, dateText(born_)}, QStringLiteral(", "));
}

QString CertificateRows::motherLine() const
{
    return QStringLiteral("Anyja neve: ") + mother_;
}

// Postcode and town are joined by a blank first, then the street by a comma: 9021, Győr and Fő u.
// 1. give "9021 Győr, Fő u. 1.". When all three are missing, the label stands alone.
QString CertificateRows::addressLine() const
{
    return QStringLiteral("Lakcím: ") +
           joinedNonEmpty({joinedNonEmpty({postcode_, town_}, QStringLiteral(" ")), street_},
                          QStringLiteral(", "));
}

// Each addend has its own COALESCE because a NULL would make the whole sum of its row NULL: 100000
// and NULL count as 100000. Rounding comes after the summing, so 0.4 and 0.4 give 1, not 0. An
// aggregate returns one row even without matches, here with zeros, so no empty check is needed.
std::pair<qint64, qint64> CertificateRows::yearTotals(int year) const
{
    platform::Query q(
        db_, QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(COALESCE(rend, 0) + COALESCE(nrend, 0)), "
                            "0), 0) AS BIGINT), CAST(ROUND(COALESCE(SUM(adoelo), 0), 0) AS BIGINT) "
                            "FROM zrk_havih WHERE szem_id = :p AND ev = :y"));
    q.bind(QStringLiteral("p"), person_).bind(QStringLiteral("y"), year).open();
    return {q.field(0).asInt64(), q.field(1).asInt64()};
}

std::pair<qint64, qint64> CertificateRows::familyAllowances(int year) const
{
    platform::Query q(
        db_, QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(csjkedv), 0), 0) AS BIGINT), "
                            "CAST(ROUND(COALESCE(SUM(csaladkedv), 0), 0) AS BIGINT) FROM zrk_havi WHERE "
                            "szem_id = :p AND ev = :y"));
    q.bind(QStringLiteral("p"), person_).bind(QStringLiteral("y"), year).open();
    return {q.field(0).asInt64(), q.field(1).asInt64()};
}

// Writes a text row. n1 and n2 are bound as NULL explicitly, since the statement is shared with
// amounts and each call has to set every parameter.
void CertificateRows::fact(const QString& kind, int n0, const QString& ch0, const QString& ch1,
                           const QString& ch2)
{
    insert_.bind(QStringLiteral("lid"), listId_)
        .bind(QStringLiteral("id"), listId_)
        .bind(QStringLiteral("p"), person_)
        .bind(QStringLiteral("sz"), number_)
        .bind(QStringLiteral("nev"), name_)
        .bind(QStringLiteral("n0"), n0)
        .bind(QStringLiteral("nt0"), kind)
        .bind(QStringLiteral("ch0"), ch0)
        .bind(QStringLiteral("ch1"), ch1)
        .bind(QStringLiteral("ch2"), ch2)
        .bind(QStringLiteral("n1"), QVariant())
        .bind(QStringLiteral("n2"), QVariant())
        .execSql();
}

// The counterpart of fact for a pair of numbers: ch1 and ch2 are bound empty for the same reason.
void CertificateRows::amounts(const QString& kind, int n0, const QString& ch0, qint64 n1, qint64 n2)
{
    insert_.bind(QStringLiteral("lid"), listId_)
        .bind(QStringLiteral("id"), listId_)
        .bind(QStringLiteral("p"), person_)
        .bind(QStringLiteral("sz"), number_)
        .bind(QStringLiteral("nev"), name_)
        .bind(QStringLiteral("n0"), n0)
        .bind(QStringLiteral("nt0"), kind)
        .bind(QStringLiteral("ch0"), ch0)
        .bind(QStringLiteral("ch1"), QString())
        .bind(QStringLiteral("ch2"), QString())
        .bind(QStringLiteral("n1"), n1)
        .bind(QStringLiteral("n2"), n2)
        .execSql();
}

// lineCondition and ch2Sql become part of the SQL and are not bound as values, so they must be
// expressions over t and g. The brackets around the condition keep an OR inside it from bypassing
// the person and year filters.
void CertificateRows::certificateLines(const QString& kind, int n0, int year, const QString& lineCondition,
                                       const QString& ch2Sql)
{
    platform::Query q(
        db_,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, nt0, ch0, ch1, ch2, n1, n2, n3, n4, "
            "n10) "
            "SELECT CAST(:id AS INTEGER), %1 + ROW_NUMBER() OVER (ORDER BY g.sorrend, g.sor, g.id), "
            "t.szem_id, CAST(:sz AS INTEGER), :nev, CAST(:n0 AS INTEGER), :nt0, TRIM(TRIM(COALESCE("
            "g.megjelen_sor, '')) || ' ' || TRIM(COALESCE(g.szoveg, ''))), CASE WHEN g.sor IN (655, 657, "
            "658) "
            "THEN CASE WHEN t.o1 = 1 THEN 'igen' WHEN t.o2 = 1 THEN 'nem' ELSE '' END ELSE '' END, %3, "
            "COALESCE(t.o1, 0), COALESCE(t.o2, 0), COALESCE(t.o3, 0), COALESCE(t.o4, 0), COALESCE(t.ho, 0) "
            "FROM zrk_ado_tetel t JOIN zrk_ado_gyf g ON g.id = t.gyf_id WHERE t.szem_id = :p AND g.ev = :y "
            "AND (%2)")
            .arg(nextSsz, lineCondition, ch2Sql));
    q.bind(QStringLiteral("lid"), listId_)
        .bind(QStringLiteral("id"), listId_)
        .bind(QStringLiteral("sz"), number_)
        .bind(QStringLiteral("nev"), name_)
        .bind(QStringLiteral("n0"), n0)
        .bind(QStringLiteral("nt0"), kind)
        .bind(QStringLiteral("p"), person_)
        .bind(QStringLiteral("y"), year)
        .execSql();
}

} // namespace returns
