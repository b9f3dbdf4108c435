/*
 * Writes the complete set of rows for one new person and one payroll year: the person and address,
 * the year rows, twelve monthly rows in two tables, and working-time rows for the months the
 * payroll calendar has. The steps run in a fixed order on the given connection, and those run
 * through RunStep carry a code that tells which one failed. All ids besides the person's own come
 * from one draw at the start of the yearly part and are handed out by position. MasterDataTakeover
 * calls it inside its own transaction, which covers all these rows together.
 */
#include "student/takeover/NewWorkerRows.h"

#include "personnel/saves/PersonCreation.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDate>

namespace student {

using platform::Query;

NewWorkerRows::NewWorkerRows(platform::Connection& instance, QString user, const TakeoverSettings& settings,
                             Tell tell, DrawKeys drawKeys)
    : db_(instance), user_(std::move(user)), settings_(settings), tell_(std::move(tell)),
      drawKeys_(std::move(drawKeys))
{
}

void NewWorkerRows::write(const StagedRecord& r, const Worker& w, Codes codes)
{
    const bool hours = codes == Codes::Hours;
    // Each step has two codes and the caller's Codes value picks one: the first step reports
    // "A1/0" for Hours and "F1/0" for MasterData. The data written is the same in both cases.
    const auto code = [hours](const char* hoursCode, const char* masterCode) {
        return QString::fromLatin1(hours ? hoursCode : masterCode);
    };
    const QString kszt = QStringLiteral("zrk_kszt");
    // Read once, so that the person row and the twelve zrk_kszt2 rows carry the same crd.
    const QDateTime now = platform::Clock::now();
    const int year = settings_.year;

    // Creates the row with its keys and administrative columns only. The UPDATE that follows finds
    // it by szem_id and fills in the personal data, so the two must stay in this order.
    Query q(db_, QStringLiteral("INSERT INTO zrk_kszt (szemely, szem_id, nev, ev, dnap, ver, kezelo, szerv, "
                                "kifh, crd, cru, szamfa, szamfb) VALUES (:szemely, :p, :nev, :ev, :dnap, 1, "
                                "1, :szerv, :kifh, :crd, :cru, 'N', 'N')"));
    q.bind(QStringLiteral("szemely"), w.number)
        .bind(QStringLiteral("p"), w.personId)
        .bind(QStringLiteral("nev"), Fitted(kszt, QStringLiteral("nev"), r.name))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("dnap"), PersonCreation::dnapValue(settings_.month, now.date()))
        .bind(QStringLiteral("szerv"), w.unit)
        .bind(QStringLiteral("kifh"), w.payPlace)
        .bind(QStringLiteral("crd"), now)
        .bind(QStringLiteral("cru"), user_);
    RunStep(q, StepCode::two(code("A1/0", "F1/0")), tell_);

    // alkmin1 and jogvi are fixed for every new person. feor is bound even when no occupation is
    // configured, whereas the update of a known person in MasterDataTakeover leaves the column out
    // in that case.
    q.setSql(QStringLiteral(
        "UPDATE zrk_kszt SET lnev = :lnev, anev = :anev, neme = :neme, szuldat = :szuldat, szulh = :szulh, "
        "adosz = :adosz, tajsz = :tajsz, acimi = :acimi, acimv = :acimv, acimu = :acimu, allamp = :allamp, "
        "belep = :belep, kilep = :kilep, alkmin1 = '41', jogvi = 2, feor = :feor WHERE szem_id = :p"));
    q.bind(QStringLiteral("lnev"), Fitted(kszt, QStringLiteral("lnev"), r.lastName))
        .bind(QStringLiteral("anev"), Fitted(kszt, QStringLiteral("anev"), r.firstName))
        .bind(QStringLiteral("neme"), SexCode(r.sex))
        .bind(QStringLiteral("szuldat"), StagedDate(r.birthDate))
        .bind(QStringLiteral("szulh"), Fitted(kszt, QStringLiteral("szulh"), r.birthPlace))
        .bind(QStringLiteral("adosz"), Fitted(kszt, QStringLiteral("adosz"), r.taxId))
        .bind(QStringLiteral("tajsz"), Fitted(kszt, QStringLiteral("tajsz"), r.taj))
        .bind(QStringLiteral("acimi"), Fitted(kszt, QStringLiteral("acimi"), r.postcode))
        .bind(QStringLiteral("acimv"), Fitted(kszt, QStringLiteral("acimv"), r.town, 20))
        .bind(QStringLiteral("acimu"), Fitted(kszt, QStringLiteral("acimu"), r.street, 30))
        .bind(QStringLiteral("allamp"), Fitted(kszt, QStringLiteral("allamp"), r.citizenship, 3))
        .bind(QStringLiteral("belep"), w.entry)
        .bind(QStringLiteral("kilep"), w.exit)
        .bind(QStringLiteral("feor"), Fitted(kszt, QStringLiteral("feor"), settings_.occupation))
        .bind(QStringLiteral("p"), w.personId);
    RunStep(q, StepCode::two(code("A1/1", "F/1")), tell_);

    const QString cim = QStringLiteral("zrk_cim");
    q.setSql(
        QStringLiteral("INSERT INTO zrk_cim (tipus, szem_id, irsz, varos, utca) VALUES ('AL', :p, :irsz, "
                       ":varos, :utca)"));
    q.bind(QStringLiteral("p"), w.personId)
        .bind(QStringLiteral("irsz"), Fitted(cim, QStringLiteral("irsz"), r.postcode))
        .bind(QStringLiteral("varos"), Fitted(cim, QStringLiteral("varos"), r.town))
        .bind(QStringLiteral("utca"), Fitted(cim, QStringLiteral("utca"), r.street));
    RunStep(q, StepCode::two(code("A1/2", "F1/2")), tell_);

    // The year row's id and each month's two ids, drawn at once.
    const QList<int> ids = drawKeys_(25);
    // The 25 ids are 1 + 2 * 12. Position 0 is used here, position 2m - 1 for month m in zrk_havi
    // and 2m in zrk_ido: January takes 1 and 2, December 23 and 24. Changing the count or one
    // formula means changing the others.
    q.setSql(QStringLiteral("INSERT INTO zrk_havih (szem_id, id, ev, ver) VALUES (:p, :id, :ev, 1)"));
    q.bind(QStringLiteral("p"), w.personId)
        .bind(QStringLiteral("id"), ids.at(0))
        .bind(QStringLiteral("ev"), year);
    RunStep(q, StepCode::oneTight(code("A2", "F2")), tell_);

    q.setSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, maxbetn) VALUES (:p, :ev, 0, 0)"));
    q.bind(QStringLiteral("p"), w.personId).bind(QStringLiteral("ev"), year);
    RunStep(q, StepCode::one(code("A3", "F3")), tell_);

    const QString flag = TaxCreditFlag(r.taxCredit);
    // The twelve month rows and base rows, each table in one statement (a failure names the first month).
    QStringList monthRows;
    QStringList baseRows;
    // The month number serves both as a suffix that keeps the placeholders apart and as the
    // literal honap value. For March the base row reads "(:p3, :id3, :ev3, 3, 1)".
    for (int m = 1; m <= 12; ++m) {
        monthRows << QStringLiteral("(:p%1, :ev%1, %1, 1, :crd%1, :cru%1, :flag%1, :flagb%1)").arg(m);
        baseRows << QStringLiteral("(:p%1, :id%1, :ev%1, %1, 1)").arg(m);
    }
    Query month(db_, QStringLiteral(
                         "INSERT INTO zrk_kszt2 (szem_id, ev, honap, ver, crd, cru, adojo, adojo5) VALUES ") +
                         monthRows.join(QStringLiteral(", ")));
    Query base(db_, QStringLiteral("INSERT INTO zrk_havi (szem_id, id, ev, honap, ver) VALUES ") +
                        baseRows.join(QStringLiteral(", ")));
    // Binds the names built above, so a placeholder added to either row pattern needs its bind
    // here too.
    for (int m = 1; m <= 12; ++m) {
        const QString n = QString::number(m);
        month.bind(QStringLiteral("p") + n, w.personId)
            .bind(QStringLiteral("ev") + n, year)
            .bind(QStringLiteral("crd") + n, now)
            .bind(QStringLiteral("cru") + n, user_)
            .bind(QStringLiteral("flag") + n, flag)
            .bind(QStringLiteral("flagb") + n, flag);
        base.bind(QStringLiteral("p") + n, w.personId)
            .bind(QStringLiteral("id") + n, ids.at(2 * m - 1))
            .bind(QStringLiteral("ev") + n, year);
    }
    RunStep(month, StepCode::one(code("A4/1", "F4/1"), QStringLiteral("1")), tell_);
    RunStep(base, StepCode::one(code("A4/2", "F4/2"), QStringLiteral("1")), tell_);
    // The working-time rows of the months in the payroll calendar, in one statement; should it fail,
    // month by month again, so that the failure names its month.
    Query calendar(db_, QStringLiteral("SELECT ho, munkarend, napnm, naprm, napp, napu FROM zrk_pszak WHERE "
                                       "azonosito = 0 AND ev = :ev AND ho BETWEEN 1 AND 12 ORDER BY ho"));
    // A year without calendar rows ends the work here without an error: the person then has no
    // zrk_ido rows, but keeps everything written before.
    calendar.bind(QStringLiteral("ev"), year).open();
    if (calendar.isEmpty())
        return;
    QStringList timeRows;
    // The suffix is the position in the calendar result, not the month, since the calendar may
    // lack months. The column order has to match the INSERT below, where kifsz, fokifsz and ver
    // are the literal zeros.
    for (int row = 1; row <= calendar.recordCount(); ++row)
        timeRows << QStringLiteral("(:mr%1, :nm%1, :rm%1, :pp%1, :pu%1, :p%1, :ev%1, :ho%1, 0, 0, :id%1, 0, "
                                   ":first%1, :last%1)")
                        .arg(row);
    Query year12(db_, QStringLiteral("INSERT INTO zrk_ido (munkarend, napnm, naprm, napp, napu, szem_id, ev, "
                                     "honap, kifsz, fokifsz, id, ver, datt, dati) VALUES ") +
                          timeRows.join(QStringLiteral(", ")));
    int row = 0;
    for (calendar.first(); !calendar.eof(); calendar.next()) {
        // Position and month part ways here. If the calendar holds only March and May, they are
        // rows 1 and 2, with :ho1 = 3 and :ho2 = 5, yet their ids are still taken by month, from
        // positions 6 and 10.
        const QString n = QString::number(++row);
        const int m = calendar[QStringLiteral("ho")].asInt();
        // The last day is found by going one month on and one day back, which handles month
        // lengths and leap years: 2024-02-01 becomes 2024-03-01, then 2024-02-29.
        const QDate first(year, m, 1);
        year12.bind(QStringLiteral("mr") + n, calendar[QStringLiteral("munkarend")].value())
            .bind(QStringLiteral("nm") + n, calendar[QStringLiteral("napnm")].value())
            .bind(QStringLiteral("rm") + n, calendar[QStringLiteral("naprm")].value())
            .bind(QStringLiteral("pp") + n, calendar[QStringLiteral("napp")].value())
            .bind(QStringLiteral("pu") + n, calendar[QStringLiteral("napu")].value())
            .bind(QStringLiteral("p") + n, w.personId)
            .bind(QStringLiteral("ev") + n, year)
            .bind(QStringLiteral("ho") + n, m)
            .bind(QStringLiteral("id") + n, ids.at(2 * m))
            .bind(QStringLiteral("first") + n, first)
            .bind(QStringLiteral("last") + n, first.addMonths(1).addDays(-1));
    }
    // The attempt has a guard of its own, which is left uncommitted when the statement fails.
    // Success returns at once, as the loop below would insert the same months again. A DbError is
    // swallowed on purpose, because that loop repeats the work and reports the failure.
    try {
        platform::TransactionGuard together(db_);
        year12.execSql();
        together.commit();
        return;
    } catch (const platform::DbError&) {
    }
    // Takes the calendar values by INSERT ... SELECT, so a month without a calendar row inserts
    // nothing and the loop can run over all twelve. The year and month are bound twice under
    // different names, once as stored values and once for the filter.
    Query time(db_,
               QStringLiteral("INSERT INTO zrk_ido (munkarend, napnm, naprm, napp, napu, szem_id, ev, honap, "
                              "kifsz, fokifsz, id, ver, datt, dati) SELECT c.munkarend, c.napnm, c.naprm, "
                              "c.napp, c.napu, :p, :ev, :ho, 0, 0, :id, 0, :first, :last FROM zrk_pszak c "
                              "WHERE c.azonosito = 0 AND c.ev = :ev2 AND c.ho = :ho2"));
    for (int m = 1; m <= 12; ++m) {
        // The ids are the ones the failed batch would have used, so no second draw is needed. The
        // first day also goes into the step code, so a failure in March names 2024.03.01 if the
        // payroll year is 2024.
        const QDate first(year, m, 1);
        time.bind(QStringLiteral("p"), w.personId)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), m)
            .bind(QStringLiteral("id"), ids.at(2 * m))
            .bind(QStringLiteral("first"), first)
            .bind(QStringLiteral("last"), first.addMonths(1).addDays(-1))
            .bind(QStringLiteral("ev2"), year)
            .bind(QStringLiteral("ho2"), m);
        RunStep(time, StepCode::withDay(code("A5", "F5"), first.toString(QStringLiteral("yyyy.MM.dd"))),
                tell_);
    }
}

} // namespace student
