/*
 * Brings records from the outside staging table into the instance's table of the same name and
 * checks them, in three phases that run calls in a fixed order. The first gives ids to outside
 * rows without one, the second copies new rows with the matching person and marks them outside,
 * and the third validates the pending local rows and writes the verdict back. Each phase has its
 * own transactions, and nearly all row updates are small steps, so a bad row is reported through
 * tell while the rest go on. Persons are matched by tax number, from maps loaded before the loops.
 */
#include "student/wages/OutsideIntake.h"

#include "core/text/DateRoutines.h"
#include "core/text/TextRoutines.h"
#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "student/wages/IdentityCodes.h"
#include "student/wages/StatusText.h"
#include "student/wages/StudentFigures.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <optional>

namespace student {

using platform::Query;

namespace {

// Blanks of fixed width stand for a person who was not found, so the name and birth date fields
// get text and not null.
const QString noName = QString(30, QLatin1Char(' '));
const QString noBirthDate = QString(10, QLatin1Char(' '));
const QString openEnd = QStringLiteral("9999.12.31");

const QStringList& prefixesOf(OutsideIntake::Kind kind)
{
    return kind == OutsideIntake::Kind::Hours ? StatusText::hoursPrefixes() : StatusText::masterPrefixes();
}

// A value of the outside row as the staging table's text: a date as the program writes dates, other
// values as their text.
QString textOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Dates are handled before the general conversion because QVariant would write them in ISO
    // form, with hyphens. A date with a time loses the time.
    if (value.typeId() == QMetaType::QDate)
        return DateText(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return DateText(value.toDateTime().date());
    return value.toString();
}

// Blank text counts as missing too: null and "  " both become 0, while "12" passes through
// unchanged with its own type.
QVariant orZero(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty() ? QVariant(0) : value;
}

QVariant orOne(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty() ? QVariant(1) : value;
}

// Null stays null, but empty text stays empty text. A width of 5 turns "123456" into "12345"; the
// default of -1 leaves the length alone.
QVariant textOrNull(const QVariant& value, int width = -1)
{
    if (value.isNull())
        return {};
    const QString t = textOf(value);
    return width > 0 ? t.left(width) : t;
}

// The transactions of one phase: the outside connection's (none when it is the instance's) and the
// instance's; the instance commits first.
class PhaseTransactions {
public:
    PhaseTransactions(platform::Connection& instance, platform::Connection* outside)
    {
        if (outside)
            outside_.emplace(*outside);
        instance_.emplace(instance);
    }
    void commit()
    {
        // The order matters if one commit fails. If the instance's fails, the outside marks are
        // not committed, so no record is marked without its copy. If only the outside's fails, the
        // copies exist already, and the next fetch recognizes them by id and does not insert them
        // twice.
        instance_->commit();
        if (outside_)
            outside_->commit();
    }

private:
    std::optional<platform::TransactionGuard> outside_;
    std::optional<platform::TransactionGuard> instance_;
};

// One statement as a step of its own within the phase's transaction: a failure undoes it alone. SQLite
// undoes a failing statement by itself and keeps the transaction; PostgreSQL needs a savepoint.
template <class Statement> void step(platform::Connection& db, Statement&& statement)
{
    if (db.engine() == platform::Engine::Sqlite) {
        statement();
        return;
    }
    // When the statement throws, the commit below is skipped and the guard undoes just this step;
    // the exception goes on to the caller, which reports it.
    platform::TransactionGuard one(db);
    statement();
    one.commit();
}

} // namespace

// Two connection objects with the same connection string count as one database, so that a second
// transaction is not opened beside the first and rows are not marked twice.
OutsideIntake::OutsideIntake(platform::Connection& instance, platform::Connection& outside, Settings settings,
                             std::function<int()> nextId, std::function<void(const QString&)> report)
    : instance_(instance), outside_(outside),
      sameDatabase_(&instance == &outside || instance.connectionString() == outside.connectionString()),
      settings_(settings), nextId_(std::move(nextId)), report_(std::move(report))
{
}

QString OutsideIntake::rejectedText(int rejected)
{
    return rejected > 0 ? QString::number(rejected) + QStringLiteral(" rekord kimaradt a feldolgozásból")
                        : QString();
}

// The month is padded to two digits: 2024 and 3 give "2024.03.01".
QString OutsideIntake::monthStartText(int year, int month)
{
    return QStringLiteral("%1.%2.01").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

// Does nothing without a report callback. The values follow the error one to a line, and the line
// break after the error is there even when the list is empty.
void OutsideIntake::tell(const QString& prefix, const QString& error, const QStringList& values) const
{
    if (report_)
        report_(prefix + error + QLatin1Char('\n') + values.join(QLatin1Char('\n')));
}

OutsideIntake::Result OutsideIntake::run(Kind kind, const std::function<QString()>& chooseFirm)
{
    // Must come first, because fetch skips rows whose id is null or 0.
    assignIds(kind);
    Result result = fetch(kind);
    QString firm = QStringLiteral("0");
    // The firm is asked for only after fetch has committed, so the records that just arrived are
    // already in the table when the callback runs. The master intake never asks.
    if (kind == Kind::Hours && chooseFirm)
        firm = chooseFirm();
    const Result checked = validate(kind, firm);
    // The fetched and marked counts come from fetch, the rejected and validated counts from
    // validate, so only these two are carried over.
    result.rejected = checked.rejected;
    result.validated = checked.validated;
    return result;
}

void OutsideIntake::assignIds(Kind kind)
{
    const QString prefix =
        kind == Kind::Hours ? QStringLiteral("qM_h.SQL.Text: ") : QStringLiteral("T:qM_h.SQL.Text: ");
    Query fresh(outsideDb(),
                QStringLiteral("SELECT unique_id FROM adok_kapok WHERE (id IS NULL OR id = 0) AND ") +
                    StatusText::prefixCondition(QStringLiteral("tulajdonsagok"), prefixesOf(kind)));
    // If the list cannot be read, the phase ends before a transaction is opened, and run still
    // goes on to fetch the rows that have ids.
    try {
        fresh.open();
    } catch (const platform::DbError& e) {
        tell(prefix, QString::fromUtf8(e.what()), {});
        return;
    }
    PhaseTransactions transactions(instance_, sameDatabase_ ? nullptr : &outside_);
    // Rows are addressed by unique_id, as they have no usable id yet.
    Query assign(outsideDb(), QStringLiteral("UPDATE adok_kapok SET id = :id WHERE unique_id = :u"));
    for (const QVariantList& row : fresh.rows()) {
        try {
            step(outsideDb(), [&] {
                assign.bind(QStringLiteral("id"), nextId_()).bind(QStringLiteral("u"), row.at(0)).execSql();
            });
        } catch (const platform::DbError& e) {
            // The failed row stays without an id, so this run's fetch passes over it and the next
            // run tries it again.
            tell(prefix, QString::fromUtf8(e.what()), {row.at(0).toString()});
        }
    }
    transactions.commit();
}

// Maps trimmed tax numbers to persons. Rows come in szem_id order and the first one is kept, so
// with the same tax number on szem_id 12 and 40 the map holds 12. Blank tax numbers are left out,
// as they would match unrelated records.
QHash<QString, OutsideIntake::Person> OutsideIntake::payrollPersons() const
{
    QHash<QString, Person> persons;
    Query q(instance_, QStringLiteral("SELECT adosz, szem_id, szemely, nev, szuldat FROM zrk_kszt "
                                      "WHERE adosz IS NOT NULL ORDER BY szem_id"));
    q.open();
    for (const QVariantList& row : q.rows()) {
        const QString taxId = row.at(0).toString().trimmed();
        if (taxId.isEmpty() || persons.contains(taxId))
            continue;
        persons.insert(taxId, Person{row.at(1).toInt(), row.at(2).toInt(),
                                     CollapseSpaces(row.at(3).toString()), textOf(row.at(4)).left(10)});
    }
    return persons;
}

// Finds persons that earlier staged records were matched to. The newest record comes first and
// wins, and only those with a personnel number above 0 count. The keys are not trimmed here, so
// the lookup must use the tax number as it stands in the row.
QHash<QString, OutsideIntake::Person> OutsideIntake::stagedPersons() const
{
    QHash<QString, Person> persons;
    Query q(instance_, QStringLiteral("SELECT adoazon, szem_id, szemely, nev, szuldat FROM adok_kapok "
                                      "WHERE szemely > 0 AND adoazon IS NOT NULL ORDER BY id DESC"));
    q.open();
    for (const QVariantList& row : q.rows()) {
        const QString taxId = row.at(0).toString();
        if (!persons.contains(taxId))
            persons.insert(taxId, Person{row.at(1).toInt(), row.at(2).toInt(),
                                         CollapseSpaces(row.at(3).toString()), textOf(row.at(4)).left(10)});
    }
    return persons;
}

QSet<qint64> OutsideIntake::localIds() const
{
    QSet<qint64> ids;
    Query q(instance_, QStringLiteral("SELECT id FROM adok_kapok"));
    q.open();
    for (const QVariantList& row : q.rows())
        ids.insert(row.at(0).toLongLong());
    return ids;
}

// Copies each outside row that is not yet local, then marks it outside. A failure to open the
// query returns zero counts; a failure on a single row is reported and the loop goes on.
OutsideIntake::Result OutsideIntake::fetch(Kind kind)
{
    Result result;
    const bool hours = kind == Kind::Hours;
    Query rows(
        outsideDb(),
        QStringLiteral("SELECT id, tulajdonsagok, ev, ho, adoazon, ceg_adoszam, ora, besbero, nap, "
                       "rj_levonando, nev, anev, lnev, neme, szuldat, szulh, tajsz, irsz, varos, utca, "
                       "eirsz, evaros, eutca, kifh, szerv, kifmod, adojov, email, bankszla, allampkod, "
                       "belepes, kilepes FROM adok_kapok WHERE id IS NOT NULL AND id <> 0 AND ") +
            StatusText::prefixCondition(QStringLiteral("tulajdonsagok"), prefixesOf(kind)) +
            QStringLiteral(" ORDER BY id"));
    try {
        rows.open();
    } catch (const platform::DbError& e) {
        tell(QStringLiteral("qM_h.SQL.Text: "), QString::fromUtf8(e.what()), {});
        return result;
    }
    const QHash<QString, Person> payroll = payrollPersons();
    QHash<QString, Person> staged = hours ? stagedPersons() : QHash<QString, Person>();
    // Read once and kept up to date in the loop. When both connections lead to the same database,
    // the ids of the fetched rows are in it already, so nothing is copied and only the personnel
    // number is refreshed.
    QSet<qint64> local = localIds();
    const database::RowWriter copies(instance_, QStringLiteral("adok_kapok"));
    PhaseTransactions transactions(instance_, sameDatabase_ ? nullptr : &outside_);
    Query markOutside(
        outsideDb(), QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t, szemely = :s WHERE id = :id"));
    Query markLocal(instance_, QStringLiteral("UPDATE adok_kapok SET szemely = :s WHERE id = :id"));
    const QString monthStart = monthStartText(settings_.payrollYear, settings_.payrollMonth);

    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 id = rows[QStringLiteral("id")].asInt64();
        const QString taxId = rows[QStringLiteral("adoazon")].asString();
        // Stays as it is when nothing matches. Payroll is searched first, and earlier staged
        // records only for hours and only when payroll has no such tax number, so payroll data
        // takes precedence.
        Person person{0, 0, noName, noBirthDate};
        if (const auto found = payroll.constFind(taxId.trimmed()); found != payroll.constEnd())
            person = *found;
        else if (const auto earlier = staged.constFind(taxId); hours && earlier != staged.constEnd())
            person = *earlier;
        const QString number = QString::number(person.number);
        const auto value = [&rows](const char* name) { return rows[QString::fromLatin1(name)].value(); };

        bool copied = false;
        // An id can be local while its outside row is still unmarked, when an earlier run stored
        // the copy but could not store the mark. Such a row skips the insert and goes on to the
        // marking.
        if (!local.contains(id)) {
            QString entry = textOf(value("belepes")).trimmed();
            QString exit = textOf(value("kilepes")).trimmed();
            // Missing values get defaults here: 0 for year and month, 1 for kifh and szerv, the
            // start of the payroll month for the entry date and 9999.12.31 for the exit date.
            // Postcodes are cut to 5 characters and the e-mail to 30 for master records only;
            // hours records keep them whole.
            database::RowValues copy{
                {QStringLiteral("id"), id},
                {QStringLiteral("szem_id"), person.personId},
                {QStringLiteral("szemely"), person.number},
                {QStringLiteral("ev"), orZero(value("ev"))},
                {QStringLiteral("ho"), orZero(value("ho"))},
                {QStringLiteral("kifh"), orOne(value("kifh"))},
                {QStringLiteral("szerv"), orOne(value("szerv"))},
                {QStringLiteral("nev"), CollapseSpaces(textOf(value("nev")))},
                {QStringLiteral("tulajdonsagok"), value("tulajdonsagok")},
                {QStringLiteral("adoazon"), value("adoazon")},
                {QStringLiteral("tajsz"), textOrNull(value("tajsz"))},
                {QStringLiteral("anev"), textOrNull(value("anev"))},
                {QStringLiteral("lnev"), textOrNull(value("lnev"))},
                {QStringLiteral("neme"), textOrNull(value("neme"))},
                {QStringLiteral("szulh"), textOrNull(value("szulh"))},
                {QStringLiteral("szuldat"), textOrNull(value("szuldat"), 10)},
                {QStringLiteral("irsz"), textOrNull(value("irsz"), hours ? -1 : 5)},
                {QStringLiteral("varos"), textOrNull(value("varos"))},
                {QStringLiteral("utca"), textOrNull(value("utca"))},
                {QStringLiteral("eirsz"), textOrNull(value("eirsz"), hours ? -1 : 5)},
                {QStringLiteral("evaros"), textOrNull(value("evaros"))},
                {QStringLiteral("eutca"), textOrNull(value("eutca"))},
                {QStringLiteral("kifmod"), value("kifmod")},
                {QStringLiteral("adojov"), textOrNull(value("adojov"))},
                {QStringLiteral("email"), textOrNull(value("email"), hours ? -1 : 30)},
                {QStringLiteral("bszam"), textOrNull(value("bankszla"))},
                {QStringLiteral("allamp"), textOrNull(value("allampkod"))},
                {QStringLiteral("belepes"), entry.isEmpty() ? monthStart : entry},
                {QStringLiteral("kilepes"), exit.isEmpty() ? openEnd : exit},
            };
            if (hours) {
                // Text that cannot be read as a number becomes 0 hours instead of stopping the
                // copy. Validation then rejects the record for having no whole hours.
                const std::optional<qint64> hundredths =
                    HundredthsFromText(platform::PlainNumberText(value("ora")));
                copy << std::pair{QStringLiteral("ceg_adoszam"), orZero(value("ceg_adoszam"))}
                     << std::pair{QStringLiteral("ora"), HoursValue(hundredths.value_or(0))}
                     << std::pair{QStringLiteral("besbero"), orZero(value("besbero"))}
                     << std::pair{QStringLiteral("nap"), orZero(value("nap"))}
                     << std::pair{QStringLiteral("rj_levonando"), orZero(value("rj_levonando"))}
                     << std::pair{QStringLiteral("s_nev"), person.name}
                     << std::pair{QStringLiteral("s_szemely"), person.number}
                     << std::pair{QStringLiteral("s_szuldat"), person.birthDate.left(10)};
            }
            try {
                step(instance_, [&] { copies.insert(copy); });
            } catch (const platform::DbError& e) {
                // Not marked: the record is fetched again by the next run.
                tell(QStringLiteral("qMunka.SQL.Text: "), QString::fromUtf8(e.what()),
                     {number, QString::number(id)});
                continue;
            }
            // Entered only after the insert succeeded, so a second outside row with the same id is
            // not inserted again.
            local.insert(id);
            copied = true;
            ++result.fetched;
            if (hours && person.number > 0)
                staged.insert(taxId, person);
        }

        const QString status = rows[QStringLiteral("tulajdonsagok")].asString();
        if (!sameDatabase_) {
            try {
                step(outsideDb(), [&] {
                    // Replaces the first character with E and keeps up to 31 more, so "0abc"
                    // becomes "Eabc" and the text never exceeds 32 characters.
                    markOutside.bind(QStringLiteral("t"), QStringLiteral("E") + status.mid(1, 31))
                        .bind(QStringLiteral("s"), person.number)
                        .bind(QStringLiteral("id"), id)
                        .execSql();
                });
                ++result.marked;
            } catch (const platform::DbError& e) {
                tell(QStringLiteral("qMunka_H.SQL.Text:"), QString::fromUtf8(e.what()),
                     {number, QString::number(id)});
            }
        }
        if (copied)
            continue; // the copy holds the matched personnel number already
        // A row that was local before this run gets the current match, which is 0 if the person is
        // not found now.
        try {
            step(instance_, [&] {
                markLocal.bind(QStringLiteral("s"), person.number).bind(QStringLiteral("id"), id).execSql();
            });
        } catch (const platform::DbError& e) {
            tell(QStringLiteral("qMunka.SQL.Text:"), QString::fromUtf8(e.what()),
                 {number, QString::number(id)});
        }
    }
    transactions.commit();
    return result;
}

// Checks all pending local rows of the kind, including those left from earlier runs, not just the
// ones fetched now. Errors are noted in a working copy of the status text. A rejected row gets
// that text, while a passed row gets the matched person's data and keeps its own status digits.
OutsideIntake::Result OutsideIntake::validate(Kind kind, const QString& firm)
{
    Result result;
    const bool hours = kind == Kind::Hours;
    QString sql =
        QStringLiteral("SELECT id, tulajdonsagok, besbero, ora, adoazon, tajsz, szuldat FROM adok_kapok "
                       "WHERE ") +
        StatusText::prefixCondition(QStringLiteral("tulajdonsagok"), prefixesOf(kind));
    const bool oneFirm = hours && firm != AllFirms;
    if (oneFirm)
        sql += QStringLiteral(" AND ceg_adoszam = :firm");
    Query pending(instance_, sql + QStringLiteral(" ORDER BY id"));
    // The firm is bound as a number, matching the numeric comparison; text that is not a number
    // would turn into 0.
    if (oneFirm)
        pending.bind(QStringLiteral("firm"), firm.trimmed().toLongLong());
    try {
        pending.open();
    } catch (const platform::DbError& e) {
        tell(QStringLiteral("qMunka.SQL.Text: "), QString::fromUtf8(e.what()),
             {QStringLiteral("0"), hours ? QStringLiteral("##12") : QStringLiteral("##13")});
        return result;
    }
    const IdentityCodes checks(instance_);
    // Loaded anew instead of relying on the match stored at fetch, since a pending row may have
    // been copied by an earlier run.
    const QHash<QString, Person> payroll = payrollPersons();
    PhaseTransactions transactions(instance_, sameDatabase_ ? nullptr : &outside_);
    Query reject(outsideDb(), QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t WHERE id = :id"));
    Query passOutside(
        outsideDb(), QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = :t, szemely = :s WHERE id = :id"));
    Query passLocal(instance_,
                    QStringLiteral("UPDATE adok_kapok SET s_nev = :n, s_szemely = :s WHERE id = :id"));
    Query passLocalBirth(instance_, QStringLiteral("UPDATE adok_kapok SET s_nev = :n, s_szemely = :s, "
                                                   "s_szuldat = :d WHERE id = :id"));

    for (pending.first(); !pending.eof(); pending.next()) {
        // Counts each row examined, so rejected rows are part of this number too.
        ++result.validated;
        const qint64 id = pending[QStringLiteral("id")].asInt64();
        const QString status = pending[QStringLiteral("tulajdonsagok")].asString();
        QString working = status.left(31);
        // Counts the findings that reject a record: a wage of 0, no whole hours, or a bad tax
        // number. The first two are tested for hours records only.
        int errors = 0;
        if (hours) {
            if (pending[QStringLiteral("besbero")].asInt64() == 0) {
                working = StatusText::withPosition(working, 4, QStringLiteral("1"));
                ++errors;
            }
            if (WholeHours(HundredthsOf(pending[QStringLiteral("ora")].value())) == 0) {
                working = StatusText::withPosition(working, 5, QStringLiteral("1"));
                ++errors;
            }
        }
        const QString taxId = pending[QStringLiteral("adoazon")].asString();
        const int taxCode =
            checks.taxIdCode(taxId, BirthDateOf(pending[QStringLiteral("szuldat")].asString()));
        // The code itself is written at position 6. A check that could not run gives 7 and
        // therefore rejects the record as well.
        if (taxCode > 0) {
            working = StatusText::withPosition(working, 6, QString::number(taxCode));
            ++errors;
        }
        // A bad TAJ number is noted but not added to errors, so alone it does not reject. Its code
        // is stored only if another finding rejects the record, because the passing branch writes
        // from status and not from working.
        const int tajCode = checks.tajCode(pending[QStringLiteral("tajsz")].asString());
        if (tajCode > 0)
            working = StatusText::withPosition(working, 7, QString::number(tajCode));
        working = working.left(31);

        if (errors > 0) {
            ++result.rejected;
            try {
                // With separate databases the first character becomes 2; with a shared one the row
                // keeps its own first character, and only the error positions change. Together
                // with the 30 characters from working, the text is at most 31 long.
                reject
                    .bind(QStringLiteral("t"),
                          (sameDatabase_ ? status.left(1) : QStringLiteral("2")) + working.mid(1, 30))
                    .bind(QStringLiteral("id"), id)
                    .execSql();
            } catch (const platform::DbError& e) {
                tell(QStringLiteral("qMunka_H.SQL.Text: "), QString::fromUtf8(e.what()),
                     {QString::number(id)});
            }
            // Rejected rows must not reach the updates below, which would store a match and put E
            // back as the first character outside.
            continue;
        }

        const auto found = payroll.constFind(taxId.trimmed());
        const Person person = found != payroll.constEnd() ? *found : Person{0, 0, noName, noBirthDate};
        const QString number = QString::number(person.number);
        try {
            // Without a payroll match the birth date column is left as fetch filled it, while the
            // name and number are reset to blanks and 0. Only the other statement has the :d
            // parameter, which is why it is bound under the same condition.
            Query& local = found != payroll.constEnd() ? passLocalBirth : passLocal;
            local.bind(QStringLiteral("n"), person.name)
                .bind(QStringLiteral("s"), person.number)
                .bind(QStringLiteral("id"), id);
            if (found != payroll.constEnd())
                local.bind(QStringLiteral("d"), person.birthDate.left(10));
            step(instance_, [&] { local.execSql(); });
        } catch (const platform::DbError& e) {
            tell(QStringLiteral("qMunka2.SQL.Text: "), QString::fromUtf8(e.what()),
                 {number, QString::number(id)});
        }
        // With one database there is no second row to mark, and the local update above has done
        // everything for a passed record.
        if (sameDatabase_)
            continue;
        try {
            step(outsideDb(), [&] {
                // Built from the untouched status, so notes made in working, such as a TAJ code,
                // do not appear in a passed record.
                passOutside.bind(QStringLiteral("t"), QStringLiteral("E") + status.mid(1, 31))
                    .bind(QStringLiteral("s"), person.number)
                    .bind(QStringLiteral("id"), id)
                    .execSql();
            });
        } catch (const platform::DbError& e) {
            tell(QStringLiteral("qMunka2.SQL.Text:"), QString::fromUtf8(e.what()),
                 {number, QString::number(id)});
        }
    }
    // Reached even when single rows failed: those were reported, and the updates that succeeded
    // are kept.
    transactions.commit();
    return result;
}

} // namespace student
