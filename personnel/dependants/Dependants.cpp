/*
 * Reads and writes the dependants register's rows in zrk_csp and the month settings in zrk_kszt2,
 * and packs the 24 month codes into one text and back. Reads open a bound query and copy its rows
 * into plain structs. Writes build and bind their statement first, then pass its execution to
 * changing(), which runs it in one transaction with the clearing of the person's calculated marks.
 * Month rows are updated here but not inserted, so a person without a row for the month gets no
 * flag or rate stored.
 */
#include "personnel/dependants/Dependants.h"

#include "core/marks/CalculatedMarks.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QVariant>

#include <type_traits>

using platform::Query;

namespace monthcodes {

QString initial()
{
    return QString(2 * months, QLatin1Char('0'));
}

// The result has 24 characters whatever the lists hold: a list shorter than 12 is filled up with
// blanks and entries past the twelfth are ignored. Quality codes "1", "", "2" start the text as "1
// 2", so March stays at index 2, where at() looks for it.
QString join(const QStringList& quality, const QStringList& entitlement)
{
    QString out;
    for (const QStringList* row : {&quality, &entitlement})
        for (int m = 0; m < months; ++m) {
            const QString code = m < row->size() ? row->at(m) : QString();
            out += code.isEmpty() ? QLatin1Char(' ') : code.at(0);
        }
    return out;
}

// Reverses join() for one field: index 0 is January's quality code and index 12 January's
// entitlement code. The range check lets a short or empty stored text read as empty fields, so
// at("1 2", 1) and at("1 2", 5) both give an empty text.
QString at(const QString& stored, int position)
{
    if (position < 0 || position >= stored.size() || stored.at(position) == QLatin1Char(' '))
        return {};
    return stored.mid(position, 1);
}

} // namespace monthcodes

namespace {

// An empty field is bound as a null that still carries the text type, so the column becomes NULL
// and not an empty string.
QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Shared by insert() and update(), so both statements must contain each of these placeholders. The
// callers bind the id and the time stamp themselves. The month codes are bound as they are,
// without the change from empty to NULL.
void bindFields(Query& q, const Dependant& d)
{
    q.bind(QStringLiteral("nev"), textOrNull(d.name))
        .bind(QStringLiteral("adosz"), textOrNull(d.taxId))
        .bind(QStringLiteral("tajszam"), textOrNull(d.taj))
        .bind(QStringLiteral("szuldat"), dateOrNull(d.birthDate))
        .bind(QStringLiteral("szulhely"), textOrNull(d.birthPlace))
        .bind(QStringLiteral("anev"), textOrNull(d.motherName))
        .bind(QStringLiteral("fnev"), textOrNull(d.fatherName))
        .bind(QStringLiteral("irsz"), textOrNull(d.postcode))
        .bind(QStringLiteral("varos"), textOrNull(d.city))
        .bind(QStringLiteral("utca"), textOrNull(d.street))
        .bind(QStringLiteral("utcaj"), textOrNull(d.streetKind))
        .bind(QStringLiteral("hsz"), textOrNull(d.houseNumber))
        .bind(QStringLiteral("honapok"), d.months)
        .bind(QStringLiteral("hadosz"), textOrNull(d.spouseTaxId))
        .bind(QStringLiteral("hnev"), textOrNull(d.spouseName));
}

} // namespace

// The guard is opened before the marks are cleared, so the clearing and the write belong to the
// same transaction, and an exception from either skips the commit. The two branches exist because
// the result of a void write cannot be kept in a variable; otherwise the result is held until the
// commit is done and then returned.
template <class Write> auto DependantStore::changing(int personId, Write write)
{
    platform::TransactionGuard transaction(connection_);
    core::CalculatedMarks(connection_, user_).clear(personId, core::CalculatedMarks::Runs::Both);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        transaction.commit();
    } else {
        auto result = write();
        transaction.commit();
        return result;
    }
}

QList<Dependant> DependantStore::list(int personId) const
{
    // The id in the sort order gives dependants with the same birth date, such as twins, a fixed
    // order. The fields below are read by position, so a column added to the SELECT anywhere but
    // at its end shifts the indexes after it.
    Query q(
        connection_,
        QStringLiteral("SELECT id, szem_id, nev, adosz, tajszam, szuldat, szulhely, anev, fnev, irsz, varos, "
                       "utca, utcaj, hsz, honapok, hadosz, hnev, testi FROM zrk_csp WHERE szem_id = :p "
                       "ORDER BY szuldat, id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<Dependant> out;
    for (q.first(); !q.eof(); q.next()) {
        Dependant d;
        d.id = q.field(0).asInt();
        d.personId = q.field(1).asInt();
        d.name = q.field(2).asString();
        d.taxId = q.field(3).asString();
        d.taj = q.field(4).asString();
        // A NULL date becomes an invalid QDate, the form that dateOrNull() turns back into NULL
        // when the row is saved.
        d.birthDate = q.field(5).isNull() ? QDate() : q.field(5).asDate();
        d.birthPlace = q.field(6).asString();
        d.motherName = q.field(7).asString();
        d.fatherName = q.field(8).asString();
        d.postcode = q.field(9).asString();
        d.city = q.field(10).asString();
        d.street = q.field(11).asString();
        d.streetKind = q.field(12).asString();
        d.houseNumber = q.field(13).asString();
        d.months = q.field(14).asString();
        d.spouseTaxId = q.field(15).asString();
        d.spouseName = q.field(16).asString();
        d.disabled = q.field(17).asString();
        out << d;
    }
    return out;
}

// The key comes from the id parameter and d.id is ignored, while d.personId decides both the owner
// of the row and whose marks are cleared.
void DependantStore::insert(const Dependant& d, int id, const QDateTime& now)
{
    Query q(connection_,
            QStringLiteral(
                "INSERT INTO zrk_csp (id, szem_id, nev, adosz, tajszam, szuldat, szulhely, anev, fnev, "
                "irsz, varos, utca, utcaj, hsz, honapok, hadosz, hnev, kod, crd) VALUES (:id, :p, "
                ":nev, :adosz, :tajszam, :szuldat, :szulhely, :anev, :fnev, :irsz, :varos, :utca, "
                ":utcaj, :hsz, :honapok, :hadosz, :hnev, 0, :crd)"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("p"), d.personId).bind(QStringLiteral("crd"), now);
    bindFields(q, d);
    changing(d.personId, [&q] { q.execSql(); });
}

// The row is found by d.id alone. d.personId is used just for clearing the marks, so it must be
// the person who owns that row.
void DependantStore::update(const Dependant& d, const QDateTime& now)
{
    Query q(connection_,
            QStringLiteral(
                "UPDATE zrk_csp SET nev = :nev, adosz = :adosz, tajszam = :tajszam, szuldat = :szuldat, "
                "szulhely = :szulhely, anev = :anev, fnev = :fnev, irsz = :irsz, varos = :varos, "
                "utca = :utca, utcaj = :utcaj, hsz = :hsz, honapok = :honapok, hadosz = :hadosz, "
                "hnev = :hnev, lmd = :lmd WHERE id = :id"));
    bindFields(q, d);
    q.bind(QStringLiteral("lmd"), now).bind(QStringLiteral("id"), d.id);
    changing(d.personId, [&q] { q.execSql(); });
}

// The marks are kept by person but the caller gives a dependant's id, so the owner has to be read
// before the row is gone. An id without a row returns before a transaction is started.
void DependantStore::remove(int id)
{
    Query owner(connection_, QStringLiteral("SELECT szem_id FROM zrk_csp WHERE id = :id"));
    owner.bind(QStringLiteral("id"), id).open();
    if (owner.isEmpty())
        return;
    Query q(connection_, QStringLiteral("DELETE FROM zrk_csp WHERE id = :id"));
    q.bind(QStringLiteral("id"), id);
    changing(owner.field(0).asInt(), [&q] { q.execSql(); });
}

DependantStore::MonthFlags DependantStore::monthFlags(int personId, int year, int month) const
{
    Query q(
        connection_,
        QStringLiteral("SELECT egyedul, dio FROM zrk_kszt2 WHERE szem_id = :p AND ev = :e AND honap = :h"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), year)
        .bind(QStringLiteral("h"), month)
        .open();
    MonthFlags f;
    if (!q.isEmpty()) {
        f.singleParent = q.field(0).asString() == QStringLiteral("I");
        f.jointClaim = q.field(1).asString().startsWith(QLatin1Char('I'));
    }
    return f;
}

// With on false, a dio of "INI" becomes "NNI": the first character is replaced and characters 2 to
// 20 are kept. COALESCE is needed for a NULL dio, because joining NULL to the flag would give NULL
// and lose the flag.
void DependantStore::setJointClaim(int personId, int year, int month, bool on)
{
    Query q(connection_,
            QStringLiteral("UPDATE zrk_kszt2 SET dio = :flag || COALESCE(SUBSTR(dio, 2, 19), '') "
                           "WHERE szem_id = :p AND ev = :e AND honap = :h"));
    q.bind(QStringLiteral("flag"), on ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), year)
        .bind(QStringLiteral("h"), month);
    changing(personId, [&q] { q.execSql(); });
}

void DependantStore::setSingleParent(int personId, int year, int month, bool on, const QString& nowText,
                                     const QString& userId)
{
    Query q(connection_, QStringLiteral("UPDATE zrk_kszt2 SET egyedul = :f, lmd = :lmd, lmu = :lmu "
                                        "WHERE szem_id = :p AND ev = :e AND honap = :h"));
    // nowText must follow this pattern exactly, as in "2024.03.05 08:15:00"; for other text
    // fromString() gives an invalid date and time.
    q.bind(QStringLiteral("f"), on ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("lmd"), QDateTime::fromString(nowText, QStringLiteral("yyyy.MM.dd HH:mm:ss")))
        .bind(QStringLiteral("lmu"), userId)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), year)
        .bind(QStringLiteral("h"), month);
    changing(personId, [&q] { q.execSql(); });
}

QList<DependantStore::Contribution> DependantStore::contributions(int personId, int year) const
{
    // The left join keeps a month row whose allowance type has no 'M2' code, so the month still
    // appears in the list.
    Query q(
        connection_,
        QStringLiteral("SELECT k.ev, k.honap, k.dej_s, k.dep_s, k.dnj_s, k.mvj_s, k.mnj_s, k.msh_s, k.testi, "
                       "k.szochotipus, c.nev FROM zrk_kszt2 k LEFT JOIN zrk_kod c ON c.tipus = 'M2' "
                       "AND c.kod = k.szochotipus WHERE k.szem_id = :p AND k.ev = :e ORDER BY k.honap"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("e"), year).open();
    QList<Contribution> out;
    const auto rate = [&q](int i) { return QString::number(q.field(i).asFloat(), 'f', 2); };
    for (q.first(); !q.eof(); q.next()) {
        Contribution c;
        c.year = q.field(0).asInt();
        c.month = q.field(1).asInt();
        c.dej = rate(2);
        c.dep = rate(3);
        c.dnj = rate(4);
        c.mvj = rate(5);
        c.mnj = rate(6);
        c.msh = rate(7);
        c.allowance = q.field(8).isNull() ? 0 : q.field(8).value().toLongLong();
        c.szochoType = q.field(9).asInt();
        c.szochoName = q.field(10).asString();
        out << c;
    }
    return out;
}

bool DependantStore::saveContribution(int personId, const Contribution& c)
{
    Query q(connection_,
            QStringLiteral("UPDATE zrk_kszt2 SET dej_s = :dej, dep_s = :dep, dnj_s = :dnj, mvj_s = :mvj, "
                           "mnj_s = :mnj, msh_s = :msh, testi = :testi, szochotipus = :t "
                           "WHERE szem_id = :p AND ev = :e AND honap = :h"));
    q.bind(QStringLiteral("dej"), c.dej.toDouble())
        .bind(QStringLiteral("dep"), c.dep.toDouble())
        .bind(QStringLiteral("dnj"), c.dnj.toDouble())
        .bind(QStringLiteral("mvj"), c.mvj.toDouble())
        .bind(QStringLiteral("mnj"), c.mnj.toDouble())
        .bind(QStringLiteral("msh"), c.msh.toDouble())
        .bind(QStringLiteral("testi"), c.allowance)
        .bind(QStringLiteral("t"), c.szochoType)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), c.year)
        .bind(QStringLiteral("h"), c.month);
    // The result tells whether a month row was matched. The marks are cleared and the transaction
    // is committed in either case.
    return changing(personId, [&q] { return q.execSql() > 0; });
}
