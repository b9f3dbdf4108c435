/*
 * Keeps a person's full address in `zrk_cim` and a shortened copy of it in three columns of the
 * person row `zrk_kszt`. The trimmed kind code picks both the `zrk_cim` row and, through a
 * one-letter prefix, the three person columns. `save` trims the fields, writes the full row,
 * derives the summary from the same trimmed values and writes that too before it commits, so the
 * two tables change together. `read` goes only to the full row.
 */
#include "personnel/saves/AddressBook.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// The last argument of `leftJustified` turns on cutting, so the result has exactly `width`
// characters: "Pécs" at width 20 gains 16 blanks, and a longer text loses its end.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

Address trimmed(const Address& a)
{
    return Address{a.postcode.trimmed(), a.city.trimmed(),   a.street.trimmed(),
                   a.kind.trimmed(),     a.number.trimmed(), a.building.trimmed(),
                   a.stair.trimmed(),    a.floor.trimmed(),  a.door.trimmed()};
}

} // namespace

AddressBook::AddressBook(platform::Connection& db, QString user) : db_(db), user_(std::move(user)) {}

QString AddressBook::title(const QString& kind)
{
    const QString k = kind.trimmed();
    // A kind other than "ID" or "LE", an empty one included, is treated as the permanent address.
    // `summaryColumns` falls back the same way, so title and columns stay in step.
    if (k == QLatin1String("ID"))
        return QStringLiteral("Ideiglenes lakcím");
    if (k == QLatin1String("LE"))
        return QStringLiteral("Levelezési cím");
    return QStringLiteral("Állandó lakcím");
}

QStringList AddressBook::summaryColumns(const QString& kind)
{
    const QString k = kind.trimmed();
    const QString prefix = k == QLatin1String("ID")   ? QStringLiteral("i")
                           : k == QLatin1String("LE") ? QStringLiteral("l")
                                                      : QStringLiteral("a");
    return {prefix + QStringLiteral("cimi"), prefix + QStringLiteral("cimv"),
            prefix + QStringLiteral("cimu")};
}

QStringList AddressBook::summaryOf(const Address& address)
{
    const Address a = trimmed(address);
    // Empty parts still add their separator: "Fő", "utca", "5" and four empty parts give "Fő utca
    // 5" plus four blanks, 13 characters, which `padded` then fills to 30.
    const QString line =
        QStringList{a.street, a.kind, a.number, a.building, a.stair, a.floor, a.door}.join(QLatin1Char(' '));
    return {padded(a.postcode, 4), padded(a.city, 20), padded(line, 30)};
}

Address AddressBook::read(int personId, const QString& kind) const
{
    Query q(db_, QStringLiteral("SELECT irsz, varos, utca, jelleg, hazszam, epulet, lepcso, emelet, ajto "
                                "FROM zrk_cim WHERE szem_id = :p AND tipus = :t"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), kind.trimmed()).open();
    if (q.isEmpty())
        return {};
    const auto f = [&q](int i) { return q.field(i).asString(); };
    // The indexes follow the SELECT list, which has the order of the members of `Address`; a
    // change to one needs the same change in the other.
    return Address{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)};
}

void AddressBook::save(int personId, const QString& kind, const Address& address)
{
    const QString k = kind.trimmed();
    const Address a = trimmed(address);
    platform::TransactionGuard transaction(db_);
    Query existing(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_cim WHERE szem_id = :p AND tipus = :t"));
    existing.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), k).open();
    // The count decides between insert and update. Both statements use the same parameter names,
    // so one chain of binds serves either.
    Query row(db_, existing.field(0).asInt() == 0
                       ? QStringLiteral("INSERT INTO zrk_cim (irsz, varos, utca, jelleg, hazszam, epulet, "
                                        "lepcso, ajto, emelet, szem_id, tipus) VALUES (:irsz, :varos, :utca, "
                                        ":jelleg, :hazszam, :epulet, :lepcso, :ajto, :emelet, :p, :t)")
                       : QStringLiteral("UPDATE zrk_cim SET irsz = :irsz, varos = :varos, utca = :utca, "
                                        "jelleg = :jelleg, hazszam = :hazszam, epulet = :epulet, "
                                        "lepcso = :lepcso, ajto = :ajto, emelet = :emelet "
                                        "WHERE szem_id = :p AND tipus = :t"));
    row.bind(QStringLiteral("irsz"), a.postcode)
        .bind(QStringLiteral("varos"), a.city)
        .bind(QStringLiteral("utca"), a.street)
        .bind(QStringLiteral("jelleg"), a.kind)
        .bind(QStringLiteral("hazszam"), a.number)
        .bind(QStringLiteral("epulet"), a.building)
        .bind(QStringLiteral("lepcso"), a.stair)
        .bind(QStringLiteral("ajto"), a.door)
        .bind(QStringLiteral("emelet"), a.floor)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("t"), k);
    row.execSql();

    const QStringList columns = summaryColumns(k);
    const QStringList summary = summaryOf(a);
    // Column names cannot be bound as parameters, so they are put into the text; they come from
    // the fixed names `summaryColumns` builds, not from input.
    Query person(db_, QStringLiteral("UPDATE zrk_kszt SET %1 = :irsz, %2 = :varos, %3 = :utca, lmd = :now, "
                                     "lmu = :user WHERE szem_id = :p")
                          .arg(columns.at(0), columns.at(1), columns.at(2)));
    person.bind(QStringLiteral("irsz"), summary.at(0))
        .bind(QStringLiteral("varos"), summary.at(1))
        .bind(QStringLiteral("utca"), summary.at(2))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId);
    person.execSql();
    // An exception from either statement leaves the method before this point, so neither write is
    // committed alone.
    transaction.commit();
}
