/*
 * Reads and writes the dependants, month figures and single-parent flag of a person on the
 * connection it was given. Dependants travel as plain structs; insert and update share one binding
 * helper, while removal runs in a transaction because it also clears the person's calculated
 * marks. The month figure csp1 is only read here and never written directly: recount() leaves that
 * to a stored procedure, so a caller has to read the months again afterwards.
 */
#include "personnel/benefits/BenefitBase.h"

#include "core/marks/CalculatedMarks.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>

using platform::Query;

const QStringList& BenefitBase::allowanceCodes()
{
    // The position in this list is the stored kod, so entries must not be moved or dropped. The
    // six placeholders hold positions 3 to 8 and keep the last text at 9; with one of them removed
    // it would slide to 8 and rows stored with 9 would find no text.
    static const QStringList codes{QStringLiteral("Nem jár, de beszámít"), QStringLiteral("Családi pótlék"),
                                   QStringLiteral("Emelt családi pótlék"), QStringLiteral("~~~~~~~~~~~~~~"),
                                   QStringLiteral("~~~~~~~~~~~~~~"),       QStringLiteral("~~~~~~~~~~~~~~"),
                                   QStringLiteral("~~~~~~~~~~~~~~"),       QStringLiteral("~~~~~~~~~~~~~~"),
                                   QStringLiteral("~~~~~~~~~~~~~~"),       QStringLiteral("Nem számít be")};
    return codes;
}

QList<BenefitDependant> BenefitBase::dependants(int personId) const
{
    // The loop below reads the columns by position, 0 to 8, so the select list and the loop have
    // to change together.
    Query q(connection_, QStringLiteral("SELECT id, szem_id, nev, tajszam, adosz, szuldat, kod, anev, fnev "
                                        "FROM zrk_csp WHERE szem_id = :p ORDER BY szuldat, id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<BenefitDependant> list;
    for (q.first(); !q.eof(); q.next()) {
        BenefitDependant d;
        d.id = q.field(0).asInt();
        d.personId = q.field(1).asInt();
        d.name = q.field(2).asString().trimmed();
        d.taj = q.field(3).asString().trimmed();
        d.taxId = q.field(4).asString().trimmed();
        d.birthDate = q.field(5).asDate();
        d.code = q.field(6).asInt();
        d.motherName = q.field(7).asString().trimmed();
        d.fatherName = q.field(8).asString().trimmed();
        list.append(d);
    }
    return list;
}

namespace {

// Binds the seven parameters that the insert and the update have in common, so both statements
// must use exactly these names. The caller binds the row id, and for an insert the person too.
void bindFields(Query& q, const BenefitDependant& d)
{
    // An empty number is stored as NULL and not as an empty string. The null still carries the
    // string type, as the missing birth date below carries the date type. Names are bound as they
    // are, even when empty.
    const auto textOrNull = [](const QString& text) {
        return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
    };
    q.bind(QStringLiteral("nev"), d.name)
        .bind(QStringLiteral("anev"), d.motherName)
        .bind(QStringLiteral("fnev"), d.fatherName)
        .bind(QStringLiteral("tajszam"), textOrNull(d.taj))
        .bind(QStringLiteral("adosz"), textOrNull(d.taxId))
        .bind(QStringLiteral("szuldat"),
              d.birthDate.isValid() ? QVariant(d.birthDate) : QVariant(QMetaType(QMetaType::QDate)))
        .bind(QStringLiteral("kod"), d.code);
}

} // namespace

// The new row's key is the id argument; d.id is not looked at.
void BenefitBase::insert(const BenefitDependant& d, int id)
{
    Query q(connection_,
            QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, anev, fnev, tajszam, adosz, "
                           "szuldat, kod) VALUES (:id, :p, :nev, :anev, :fnev, :tajszam, :adosz, "
                           ":szuldat, :kod)"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("p"), d.personId);
    bindFields(q, d);
    q.execSql();
}

// The row is found by its id alone and szem_id is not among the columns set, so an update cannot
// move a dependant to another person.
void BenefitBase::update(const BenefitDependant& d)
{
    Query q(connection_,
            QStringLiteral("UPDATE zrk_csp SET nev = :nev, anev = :anev, fnev = :fnev, tajszam = "
                           ":tajszam, adosz = :adosz, szuldat = :szuldat, kod = :kod WHERE id = :id"));
    q.bind(QStringLiteral("id"), d.id);
    bindFields(q, d);
    q.execSql();
}

void BenefitBase::remove(int id)
{
    // The deletion and the clearing of the marks belong together; commit() is reached only when
    // both have gone through.
    platform::TransactionGuard transaction(connection_);
    // The person has to be looked up before the deletion, since afterwards no row links this id to
    // a person. An unknown id ends here with nothing changed.
    Query person(connection_, QStringLiteral("SELECT szem_id FROM zrk_csp WHERE id = :id"));
    person.bind(QStringLiteral("id"), id).open();
    if (person.isEmpty())
        return;
    const int personId = person.field(0).asInt();
    Query q(connection_, QStringLiteral("DELETE FROM zrk_csp WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
    core::CalculatedMarks(connection_, user_).clear(personId, core::CalculatedMarks::Runs::Both);
    transaction.commit();
}

Query BenefitBase::months(int personId, int year) const
{
    // The left join keeps a month that has no zrk_kszt2 row; its egyedul is then NULL. The query
    // is returned already open.
    Query q(connection_,
            QStringLiteral(
                "SELECT h.ev, h.honap, h.szem_id, h.csp1, k.egyedul FROM zrk_havi h LEFT JOIN zrk_kszt2 k "
                "ON k.szem_id = h.szem_id AND k.ev = h.ev AND k.honap = h.honap WHERE h.szem_id = :p "
                "AND h.ev = :e AND h.honap > 0 ORDER BY h.honap"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("e"), year).open();
    return q;
}

std::optional<int> BenefitBase::monthCount(int personId, int year, int month) const
{
    Query q(connection_,
            QStringLiteral("SELECT csp1 FROM zrk_havi WHERE szem_id = :p AND ev = :e AND honap = :h"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), year)
        .bind(QStringLiteral("h"), month)
        .open();
    // No row is reported apart from a count of 0, so that the window can leave its labels blank
    // instead of showing a figure.
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asInt();
}

bool BenefitBase::singleParent(int personId, int year, int month) const
{
    Query q(connection_,
            QStringLiteral("SELECT egyedul FROM zrk_kszt2 WHERE szem_id = :p AND ev = :e AND honap = :h"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("e"), year)
        .bind(QStringLiteral("h"), month)
        .open();
    // A month without a row counts as not single, as does any text other than "I". Trimming lets a
    // value padded with blanks match.
    return !q.isEmpty() && q.field(0).asString().trimmed() == QStringLiteral("I");
}

QString BenefitBase::singleParentStatement()
{
    // The parameter names here must match the binds in setSingleParent(), which runs this same
    // text.
    return QStringLiteral(
        "UPDATE zrk_kszt2 SET egyedul = :egyedul, lmd = :lmd, lmu = :lmu WHERE szem_id = :szem_id "
        "AND ev = :ev AND honap = :honap");
}

void BenefitBase::setSingleParent(int personId, int year, int month, bool on, const QString& nowText,
                                  const QString& userId)
{
    Query q(connection_, singleParentStatement());
    // nowText has to follow the pattern used for the stamp below; any other form parses to an
    // invalid date and time.
    q.bind(QStringLiteral("egyedul"), on ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("lmd"), QDateTime::fromString(nowText, QStringLiteral("yyyy.MM.dd HH:mm:ss")))
        .bind(QStringLiteral("lmu"), userId)
        .bind(QStringLiteral("szem_id"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("honap"), month)
        .execSql();
}

void BenefitBase::recount(int personId, int year, int month)
{
    platform::StoredProc proc(connection_, QStringLiteral("ZRK_cspszam;1"));
    // The parameters have to be declared before they can be looked up by name.
    proc.declareParameters();
    proc.param(QStringLiteral("@xbev")).setValue(year);
    proc.param(QStringLiteral("@xbho")).setValue(month);
    proc.param(QStringLiteral("@xbszem_id")).setValue(personId);
    proc.execProc();
}
