/*
 * Turns one staged record into personnel data on the instance connection and queues the matching
 * changes for the outside connection. takeOver reads the record, works out its dates and partner
 * code, and counts the persons with its tax number: with none, NewWorkerRows writes a new person,
 * otherwise the existing person's rows are updated or replaced. Both paths share two lambdas for
 * zrk_utalas, which read result.personId, so it must be set before they run. Outside changes are
 * collected while the transaction is open and run only after its commit.
 */
#include "student/takeover/MasterDataTakeover.h"

#include "personnel/saves/PersonCreation.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "student/takeover/NewWorkerRows.h"
#include "student/takeover/PendingTransfers.h"
#include "student/takeover/StagedRecord.h"

#include <QDateTime>

namespace student {

using platform::Query;

namespace {

const QString table = QStringLiteral("zrk_utalas");

} // namespace

MasterDataTakeover::MasterDataTakeover(platform::Connection& instance, platform::Connection& outside,
                                       std::function<int()> nextId, QString user, TakeoverSettings settings,
                                       Tell tell)
    : db_(instance), outside_(outside), nextId_(std::move(nextId)), user_(std::move(user)),
      settings_(std::move(settings)), tell_(std::move(tell))
{
}

// A text of nothing but blanks counts as missing, just like an empty one. takeOver passes the
// result on to StagedDate.
QString MasterDataTakeover::exitText(const QString& exit)
{
    return exit.trimmed().isEmpty() ? QStringLiteral("9999.12.31") : exit.trimmed();
}

QString MasterDataTakeover::entryText(const QString& entry, int year, int month)
{
    if (!entry.trimmed().isEmpty())
        return entry.trimmed();
    // The month is padded to two digits to keep the yyyy.MM.dd form: year 2024 and month 3 give
    // "2024.03.01".
    return QString::number(year) + QLatin1Char('.') +
           QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral(".01");
}

// Only a TakeoverFailed becomes an empty result with taken false. The record that is no longer
// found is thrown as a DbError instead, before anything has been written.
MasterDataTakeover::Result MasterDataTakeover::takeOver(qint64 recordId)
{
    // Declared outside the try block because it is filled inside the transaction but run after it.
    // A failure returns before the run, so the queued statements are dropped with this object.
    OutsideWrites outside;
    Result result;
    try {
        platform::TransactionGuard transaction(db_);
        const std::optional<StagedRecord> found = StagedRecord::read(db_, recordId);
        if (!found)
            throw platform::DbError(QStringLiteral("A rekord már nem szerepel az átveendők között."));
        const StagedRecord& r = *found;
        const QVariant exit = StagedDate(exitText(r.exit));
        const QVariant entry = StagedDate(entryText(r.entry, settings_.year, settings_.month));
        const int partner = PartnerCode(r.paymentMethod);
        // Captures by reference, so result.personId is read when the lambda is called, not here.
        // The person id fills both szem_id and id; kod comes from the caller, while bank takes the
        // partner code in both paths.
        const auto insertTransferRow = [&](int accountCode) {
            Query q(db_,
                    QStringLiteral("INSERT INTO zrk_utalas (szem_id, kod, nev, acimi, acimv, acimu, bszam, "
                                   "szoveg, bank, id, crd, cru) VALUES (:s, :kod, :nev, :acimi, :acimv, "
                                   ":acimu, :bszam, 'munkabér', :bank, :id, :crd, :cru)"));
            q.bind(QStringLiteral("s"), result.personId)
                .bind(QStringLiteral("kod"), accountCode)
                .bind(QStringLiteral("nev"), Fitted(table, QStringLiteral("nev"), r.name))
                .bind(QStringLiteral("acimi"), Fitted(table, QStringLiteral("acimi"), r.postcode))
                .bind(QStringLiteral("acimv"), Fitted(table, QStringLiteral("acimv"), r.town, 20))
                .bind(QStringLiteral("acimu"), Fitted(table, QStringLiteral("acimu"), r.street))
                .bind(QStringLiteral("bszam"), Fitted(table, QStringLiteral("bszam"), r.account))
                .bind(QStringLiteral("bank"), partner)
                .bind(QStringLiteral("id"), result.personId)
                .bind(QStringLiteral("crd"), QDateTime(platform::Clock::today(), QTime(0, 0)))
                .bind(QStringLiteral("cru"), user_);
            RunTitled(q, QStringLiteral("Utalas hiba"), tell_);
        };
        // Removes every transfer row of the person, so that the insert called right after it
        // leaves exactly one.
        const auto deleteTransferRows = [&] {
            Query(db_, QStringLiteral("DELETE FROM zrk_utalas WHERE szem_id = :s"))
                .bind(QStringLiteral("s"), result.personId)
                .execSql();
        };

        Query count(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE adosz = :a"));
        count.bind(QStringLiteral("a"), r.taxId).open();
        QString status;
        if (count.field(0).asInt() < 1) {
            result.created = true;
            // Set before write and the two lambdas, which all store their rows under this id.
            result.personId = nextId_();
            result.number = PersonCreation::nextPersonnelNumber(db_, settings_.numberFrom);
            // The two ones become szerv and kifh of the new person. The callback draws ids in bulk
            // on the same connection, whereas nextId_ gives one at a time.
            NewWorkerRows(db_, user_, settings_, tell_, [this](int keys) { return DrawIds(db_, keys); })
                .write(r, {result.personId, result.number, 1, 1, entry, exit},
                       NewWorkerRows::Codes::MasterData);
            deleteTransferRows();
            // With accountCodeIsNumber a new worker gets 0 as kod, while a known person gets the
            // personnel number. Without it both paths write the partner code.
            insertTransferRow(settings_.accountCodeIsNumber ? 0 : partner);
            status = r.statusWith(QLatin1Char('1'));
            // The same status and number go to adok_kapok on both connections: here at once, as
            // part of the transaction, and through the queue below after the commit.
            Query(db_,
                  QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t, szemely = :n WHERE id = :id"))
                .bind(QStringLiteral("t"), status)
                .bind(QStringLiteral("n"), result.number)
                .bind(QStringLiteral("id"), r.id)
                .execSql();
            outside.add(
                {QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t, szemely = :n WHERE id = :id"),
                 {{QStringLiteral("t"), status},
                  {QStringLiteral("n"), result.number},
                  {QStringLiteral("id"), r.id}},
                 OutsideWrites::OnFailure::Titled,
                 QStringLiteral("Update hiba"),
                 {}});
        } else {
            // Several persons may share the tax number; the order makes the choice repeatable.
            // With szemely 12 / szem_id 900 and szemely 7 / szem_id 950, the second is taken:
            // number 7, person id 950.
            Query known(
                db_, QStringLiteral(
                         "SELECT szem_id, szemely FROM zrk_kszt WHERE adosz = :a ORDER BY szemely, szem_id"));
            known.bind(QStringLiteral("a"), r.taxId).open();
            result.personId = known.field(0).asInt();
            result.number = known.field(1).asInt();
            // Must be read before the UPDATE below overwrites acimi, acimv and acimu, otherwise
            // compareAddress would be given the new address as the stored one.
            const QStringList stored = PendingTransfers::storedAddress(db_, result.personId);

            const QString kszt = QStringLiteral("zrk_kszt");
            // Without a configured occupation the person keeps the present feor. The flag governs
            // both the SQL fragment and its bind further down, which have to stay in step.
            const bool occupation = !settings_.occupation.isEmpty();
            Query person(db_, QStringLiteral(
                                  "UPDATE zrk_kszt SET lnev = :lnev, anev = :anev, neme = :neme, szuldat = "
                                  ":szuldat, szulh = :szulh, tajsz = :tajsz, acimi = :acimi, acimv = :acimv, "
                                  "acimu = :acimu, allamp = :allamp, belep = :belep, kilep = :kilep") +
                                  (occupation ? QStringLiteral(", feor = :feor") : QString()) +
                                  QStringLiteral(" WHERE szem_id = :p"));
            person.bind(QStringLiteral("lnev"), Fitted(kszt, QStringLiteral("lnev"), r.lastName))
                .bind(QStringLiteral("anev"), Fitted(kszt, QStringLiteral("anev"), r.firstName))
                .bind(QStringLiteral("neme"), SexCode(r.sex))
                .bind(QStringLiteral("szuldat"), StagedDate(r.birthDate))
                .bind(QStringLiteral("szulh"), Fitted(kszt, QStringLiteral("szulh"), r.birthPlace))
                .bind(QStringLiteral("tajsz"), Fitted(kszt, QStringLiteral("tajsz"), r.taj))
                .bind(QStringLiteral("acimi"), Fitted(kszt, QStringLiteral("acimi"), r.postcode))
                .bind(QStringLiteral("acimv"), Fitted(kszt, QStringLiteral("acimv"), r.town, 20))
                .bind(QStringLiteral("acimu"), Fitted(kszt, QStringLiteral("acimu"), r.street, 30))
                .bind(QStringLiteral("allamp"), Fitted(kszt, QStringLiteral("allamp"), r.citizenship, 3))
                .bind(QStringLiteral("belep"), entry)
                .bind(QStringLiteral("kilep"), exit)
                .bind(QStringLiteral("p"), result.personId);
            if (occupation)
                person.bind(QStringLiteral("feor"),
                            Fitted(kszt, QStringLiteral("feor"), settings_.occupation));
            RunStep(person, StepCode::two(QStringLiteral("T1/1")), tell_);

            PendingTransfers pending(db_, result.personId);
            pending.compareAddress(stored, r);

            const QString cim = QStringLiteral("zrk_cim");
            // Only the 'AL' row is replaced; address rows of other types stay. Deleting first
            // means the insert works the same whether or not the person had such a row.
            Query q(db_, QStringLiteral("DELETE FROM zrk_cim WHERE szem_id = :p AND tipus = 'AL'"));
            q.bind(QStringLiteral("p"), result.personId);
            RunStep(q, StepCode::two(QStringLiteral("T1/2/1")), tell_);
            q.setSql(QStringLiteral(
                "INSERT INTO zrk_cim (tipus, szem_id, irsz, varos, utca) VALUES ('AL', :p, :irsz, "
                ":varos, :utca)"));
            q.bind(QStringLiteral("p"), result.personId)
                .bind(QStringLiteral("irsz"), Fitted(cim, QStringLiteral("irsz"), r.postcode))
                .bind(QStringLiteral("varos"), Fitted(cim, QStringLiteral("varos"), r.town))
                .bind(QStringLiteral("utca"), Fitted(cim, QStringLiteral("utca"), r.street));
            RunStep(q, StepCode::two(QStringLiteral("T1/2")), tell_);

            // The delete does not depend on the record having an e-mail, so an empty one removes
            // the stored 'CE' row and puts nothing in its place. An id is drawn only when a new
            // row is written.
            q.setSql(QStringLiteral("DELETE FROM zrk_kszt3 WHERE szem_id = :p AND tipus = 'CE'"));
            q.bind(QStringLiteral("p"), result.personId);
            RunStep(q, StepCode::two(QStringLiteral("T1/2/1")), tell_);
            if (!r.email.isEmpty()) {
                q.setSql(QStringLiteral(
                    "INSERT INTO zrk_kszt3 (tipus, szem_id, id, kodch) VALUES ('CE', :p, :id, :e)"));
                q.bind(QStringLiteral("p"), result.personId)
                    .bind(QStringLiteral("id"), nextId_())
                    .bind(QStringLiteral("e"),
                          Fitted(QStringLiteral("zrk_kszt3"), QStringLiteral("kodch"), r.email));
                RunStep(q, StepCode::two(QStringLiteral("T1/2")), tell_);
            }

            // Has to come before deleteTransferRows, while the person's old transfer row is still
            // in the table. A return value of 0 leads to reflagWhenPending as well.
            if (pending.compareTransferRow(r, PendingTransfers::NameMatch::Exact) == 0)
                pending.reflagWhenPending();
            deleteTransferRows();
            insertTransferRow(settings_.accountCodeIsNumber ? result.number : partner);
            pending.apply(partner, outside, tell_);

            // Touches just the row of the payroll year and month; the flags of the person's other
            // months stay. Both adojo and adojo5 get the same value.
            Query credit(db_, QStringLiteral(
                                  "UPDATE zrk_kszt2 SET adojo = :f, adojo5 = :f5 WHERE szem_id = :s AND ev = "
                                  ":ev AND honap = :ho"));
            const QString flag = TaxCreditFlag(r.taxCredit);
            credit.bind(QStringLiteral("f"), flag)
                .bind(QStringLiteral("f5"), flag)
                .bind(QStringLiteral("s"), result.personId)
                .bind(QStringLiteral("ev"), settings_.year)
                .bind(QStringLiteral("ho"), settings_.month);
            RunStep(credit, StepCode::one(QStringLiteral("T4/1"), QStringLiteral("0")), tell_);

            // Unlike the path for a new worker, only tulajdonsagok is written here, on both
            // connections; szemely in adok_kapok stays as it is.
            status = r.statusWith(QLatin1Char('2'), 30);
            outside.add({QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t WHERE id = :id"),
                         {{QStringLiteral("t"), status}, {QStringLiteral("id"), r.id}},
                         OutsideWrites::OnFailure::Titled,
                         QStringLiteral("Update hiba"),
                         {}});
            Query(db_, QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t WHERE id = :id"))
                .bind(QStringLiteral("t"), status)
                .bind(QStringLiteral("id"), r.id)
                .execSql();
        }
        // The commit comes before the outside run, so if it throws, the outside database has not
        // been given a status for data that was never stored.
        transaction.commit();
        result.taken = true;
    } catch (const TakeoverFailed&) {
        // Returns a fresh Result, because result may already hold a person id, a number or created
        // = true for rows that have just been undone.
        return {};
    }
    // The instance data is final by now, so an outside failure does not undo the takeover.
    outside.run(outside_, tell_);
    return result;
}

} // namespace student
