/*
 * Loads one adok_kapok row by its id into a plain value and rebuilds its status text. After read()
 * the record no longer depends on the query. Hours and the deduction become whole numbers on the
 * way in, so later steps calculate without fractions.
 */
#include "student/takeover/StagedRecord.h"

#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "student/wages/StudentFigures.h"

namespace student {

// Copying starts behind the old first character, so '0123' with state '9' gives '9123'. The
// default keep of 31 limits the result to 32 characters, and an empty status gives the state
// alone.
QString StagedRecord::statusWith(QChar state, int keep) const
{
    return QString(state) + status.mid(1, keep);
}

std::optional<StagedRecord> StagedRecord::read(platform::Connection& instance, qint64 id)
{
    platform::Query q(
        instance,
        QStringLiteral("SELECT id, tulajdonsagok, szem_id, adoazon, ceg_adoszam, ev, ho, nev, lnev, "
                       "anev, neme, szuldat, szulh, tajsz, irsz, varos, utca, allamp, bszam, "
                       "email, kifmod, adojov, belepes, kilepes, ora, besbero, rj_levonando "
                       "FROM adok_kapok WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).open();
    if (q.isEmpty())
        return std::nullopt;
    // A null column becomes an empty string, so missing and blank texts look the same in the
    // record.
    const auto text = [&q](const char* field) {
        const QVariant v = q[QString::fromLatin1(field)].value();
        return v.isNull() ? QString() : platform::PlainNumberText(v).trimmed();
    };
    StagedRecord r;
    r.id = q[QStringLiteral("id")].asInt64();
    // The status is not trimmed because its characters count by position: kind() reads the second
    // one.
    r.status = q[QStringLiteral("tulajdonsagok")].asString();
    r.matchedPerson = q[QStringLiteral("szem_id")].asInt();
    r.taxId = text("adoazon");
    r.firmNumber = q[QStringLiteral("ceg_adoszam")].asInt64();
    r.year = q[QStringLiteral("ev")].asInt();
    r.month = q[QStringLiteral("ho")].asInt();
    r.name = text("nev");
    r.lastName = text("lnev");
    r.firstName = text("anev");
    r.sex = text("neme");
    r.birthDate = text("szuldat");
    r.birthPlace = text("szulh");
    r.taj = text("tajsz");
    r.postcode = text("irsz");
    r.town = text("varos");
    r.street = text("utca");
    r.citizenship = text("allamp");
    r.account = text("bszam");
    r.email = text("email");
    r.paymentMethod = q[QStringLiteral("kifmod")].asInt();
    r.taxCredit = text("adojov");
    r.entry = text("belepes");
    r.exit = text("kilepes");
    // Hours are held in hundredths, so 7.5 hours become 750.
    r.hundredths = HundredthsOf(q[QStringLiteral("ora")].value());
    r.hourlyWage = q[QStringLiteral("besbero")].asInt64();
    // The amount passes through hundredths as well: 1250 becomes 125000 and comes back as 1250.
    r.deduction = RoundHalfEven(HundredthsOf(q[QStringLiteral("rj_levonando")].value()), 100);
    return r;
}

} // namespace student
