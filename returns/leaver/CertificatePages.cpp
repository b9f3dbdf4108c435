/*
 * Reads and writes the database answers behind a leaver's certificate pages. Two pairs of methods
 * mirror each other: employment() with storeEmployment(), and employer() with storeEmployer(),
 * each pair working on the person's main row plus side tables keyed by year, month or kind.
 * lostTimes() only reads, filtered by the fixed list of codes. Each store method makes its changes
 * in one transaction with a single time stamp, and takes ids for new rows from the nextId_
 * callback. Both pairs write feor in the same row, so the page stored last decides it.
 */
#include "returns/leaver/CertificatePages.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// Only a capital "I", with or without spaces around it, counts as yes; an empty text or any other
// letter is no.
bool yes(const QString& flag)
{
    return flag.trimmed() == QLatin1String("I");
}

// Writes an explicit "N" for false, which yes() reads back as false.
QString flagOf(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

LeaverCertificates::LeaverCertificates(platform::Connection& instance, std::function<int()> nextId,
                                       QString user)
    : db_(instance), nextId_(std::move(nextId)), user_(std::move(user))
{
}

// The list is built once on the first call, so the returned reference stays valid for later
// callers. It serves as a filter; the order of the codes does not affect the order of the rows in
// lostTimes().
const QList<int>& LeaverCertificates::lostTimeCodes()
{
    static const QList<int> codes{19, 22, 23, 24, 25, 26, 27, 28, 83, 84, 95, 42};
    return codes;
}

// Without a main row for the person the default Employment is returned at once, and neither the
// month nor the row 20 text is looked up.
LeaverCertificates::Employment LeaverCertificates::employment(int person, const QDate& exit)
{
    Employment e;
    Query p(db_,
            QStringLiteral("SELECT feor, kilepkod, rehabkieg, vegkiegho FROM zrk_kszt WHERE szem_id = :p"));
    p.bind(QStringLiteral("p"), person).open();
    if (p.isEmpty())
        return e;
    e.feor = p.field(0).asString().trimmed();
    const int reason = p.field(1).asInt();
    // A stored reason of 0 or less is replaced by 1, while 5 stays 5. Saving the page then writes
    // that 1 back.
    e.reason = reason > 0 ? reason : 1;
    e.rehabilitation = yes(p.field(2).asString());
    e.severanceMonths = p.field(3).asInt();
    // The average belongs to the month of the exit, so an invalid date skips it. No row for that
    // month leaves the average as Employment initialises it, whereas a row with a null amount
    // gives 0.0.
    if (exit.isValid()) {
        Query m(db_, QStringLiteral(
                         "SELECT atlkero FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
        m.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), exit.year())
            .bind(QStringLiteral("ho"), exit.month())
            .open();
        if (!m.isEmpty())
            e.average = m.field(0).isNull() ? 0.0 : m.field(0).asFloat();
    }
    // Should several 'HI' rows exist, the one with the lowest id is used. storeEmployment() later
    // reduces them to one.
    Query row20(
        db_, QStringLiteral("SELECT kodch2 FROM zrk_kszt3 WHERE szem_id = :p AND tipus = 'HI' ORDER BY id"));
    row20.bind(QStringLiteral("p"), person).open();
    if (!row20.isEmpty())
        e.row20 = row20.field(0).asString();
    return e;
}

// Gathers the page from four separate lookups. After the main row is found, each of the others may
// come back empty without stopping the rest; its fields then keep their defaults.
LeaverCertificates::Employer LeaverCertificates::employer(int person, int year)
{
    Employer e;
    Query p(db_, QStringLiteral("SELECT feor, vasut50, tartozik FROM zrk_kszt WHERE szem_id = :p"));
    p.bind(QStringLiteral("p"), person).open();
    if (p.isEmpty())
        return e;
    e.feor = p.field(0).asString().trimmed();
    e.railwayDiscount = yes(p.field(1).asString());
    e.debts = yes(p.field(2).asString());
    Query leave(db_, QStringLiteral("SELECT edkbetn FROM zrk_pszab WHERE szem_id = :p AND ev = :ev"));
    leave.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    if (!leave.isEmpty())
        e.sickLeaveDays = leave.field(0).asInt();
    // Only rows with a null kodch are typed descriptions, and the lowest id wins. UPPER lets both
    // 'Ki41' and 'KI41' match.
    Query text(db_,
               QStringLiteral("SELECT kodch3 FROM zrk_kszt3 WHERE szem_id = :p AND UPPER(tipus) = 'KI41' "
                              "AND kodch IS NULL ORDER BY id"));
    text.bind(QStringLiteral("p"), person).open();
    if (!text.isEmpty())
        e.debtText = text.field(0).asString();
    // The left join keeps a membership whose fund has no entry in zrk_ptar, so the code is still
    // filled. With several memberships only the first by tip and then penztar is taken.
    Query fund(db_,
               QStringLiteral("SELECT t.penztar, r.nev FROM zrk_ptag t LEFT JOIN zrk_ptar r ON r.penztar = "
                              "t.penztar WHERE t.szem_id = :p ORDER BY t.tip, t.penztar"));
    fund.bind(QStringLiteral("p"), person).open();
    if (!fund.isEmpty()) {
        e.fundCode = fund.field(0).asString().trimmed();
        e.fundName = fund.field(1).asString().trimmed();
    }
    return e;
}

QList<LeaverCertificates::LostTime> LeaverCertificates::lostTimes(int person)
{
    // The codes are the class's own integers, so they are joined into the IN list as text ("19,
    // 22, 23..."), while the person is bound as a parameter.
    QStringList codes;
    for (int code : lostTimeCodes())
        codes << QString::number(code);
    // The left join keeps a lost time whose code has no 'I' entry in zrk_kod; such a row is still
    // listed, without a name from the table.
    Query q(db_, QStringLiteral("SELECT k.nev, t.ev, t.honap, t.tol, t.ig, t.nap1, t.nap2 FROM zrk_tido t "
                                "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod WHERE t.szem_id = :p "
                                "AND t.kod IN (%1) ORDER BY t.ab, t.tol, t.ev, t.honap, t.id")
                     .arg(codes.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), person).open();
    QList<LostTime> rows;
    for (q.first(); !q.eof(); q.next())
        rows << LostTime{q.field(0).asString().trimmed(),
                         q.field(1).asInt(),
                         q.field(2).asInt(),
                         q.field(3).asInt(),
                         q.field(4).asInt(),
                         platform::PlainNumberText(q.field(5).value()),
                         platform::PlainNumberText(q.field(6).value())};
    return rows;
}

// Expects the main row to exist: the first update does not create one, and the later steps run
// whether or not it matched. The commit comes last, so an exception in any step leaves it
// unreached.
void LeaverCertificates::storeEmployment(int person, const QDate& exit, const Employment& answers)
{
    const QDateTime now = platform::Clock::now();
    platform::TransactionGuard transaction(db_);
    Query update(db_,
                 QStringLiteral("UPDATE zrk_kszt SET feor = :feor, kilepkod = :reason, vegkiegho = :months, "
                                "rehabkieg = :rehab, lmd = :now, lmu = :user WHERE szem_id = :p"));
    update.bind(QStringLiteral("feor"), answers.feor)
        .bind(QStringLiteral("reason"), answers.reason)
        .bind(QStringLiteral("months"), answers.severanceMonths)
        .bind(QStringLiteral("rehab"), flagOf(answers.rehabilitation))
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), person)
        .execSql();
    if (exit.isValid()) {
        Query found(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND "
                                        "honap = :ho"));
        // COUNT(*) gives one row even when nothing matches, so the field can be read without an
        // isEmpty() test.
        found.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), exit.year())
            .bind(QStringLiteral("ho"), exit.month())
            .open();
        if (found.field(0).asInt() == 0) {
            // Only the keys and ver are inserted; the update below then sets the average for new
            // and existing months alike.
            Query insert(db_,
                         QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (:id, :p, "
                                        ":ev, :ho, 3)"));
            insert.bind(QStringLiteral("id"), nextId_())
                .bind(QStringLiteral("p"), person)
                .bind(QStringLiteral("ev"), exit.year())
                .bind(QStringLiteral("ho"), exit.month())
                .execSql();
        }
        Query average(db_, QStringLiteral("UPDATE zrk_havi SET atlkero = :a WHERE szem_id = :p AND ev = :ev "
                                          "AND honap = :ho"));
        // An unset average is stored as 0.0, so the next employment() call for this month returns
        // 0.0 and no longer shows that it was missing.
        average.bind(QStringLiteral("a"), answers.average.value_or(0.0))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), exit.year())
            .bind(QStringLiteral("ho"), exit.month())
            .execSql();
    }
    // The text is replaced by deleting every 'HI' row and inserting one, which gets a new id each
    // time. An empty answer also leaves a row. The delete must come first, or it would remove the
    // new text.
    Query remove(db_, QStringLiteral("DELETE FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :kind"));
    remove.bind(QStringLiteral("p"), person).bind(QStringLiteral("kind"), QStringLiteral("HI")).execSql();
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch2, crd, cru) VALUES (:id, "
                                ":p, :kind, :text, :now, :user)"));
    insert.bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("kind"), QStringLiteral("HI"))
        .bind(QStringLiteral("text"), answers.row20)
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .execSql();
    transaction.commit();
}

// Returns whether the person has a leave row for the year. False means that the sick leave days
// were not stored, though everything else was.
bool LeaverCertificates::storeEmployer(int person, int year, const Employer& answers)
{
    const QDateTime now = platform::Clock::now();
    platform::TransactionGuard transaction(db_);
    Query update(db_, QStringLiteral("UPDATE zrk_kszt SET feor = :feor, vasut50 = :rail, tartozik = :debts, "
                                     "lmd = :now, lmu = :user WHERE szem_id = :p"));
    update.bind(QStringLiteral("feor"), answers.feor)
        .bind(QStringLiteral("rail"), flagOf(answers.railwayDiscount))
        .bind(QStringLiteral("debts"), flagOf(answers.debts))
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), person)
        .execSql();
    Query leave(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = :p AND ev = :ev"));
    leave.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    // Kept in a variable because it both decides the update and is the result handed back after
    // the commit. A missing leave row is not created here.
    const bool hasLeaveRow = leave.field(0).asInt() > 0;
    if (hasLeaveRow) {
        Query days(db_, QStringLiteral("UPDATE zrk_pszab SET edkbetn = :d WHERE szem_id = :p AND ev = :ev"));
        // An unset number of days overwrites the stored value with 0.
        days.bind(QStringLiteral("d"), answers.sickLeaveDays.value_or(0))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .execSql();
    }
    // The description is every typed 'Ki41' row's text; the generated debt lines keep theirs.
    Query count(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = :p AND UPPER(tipus) = "
                                    "'KI41' AND kodch IS NULL"));
    count.bind(QStringLiteral("p"), person).open();
    // The count chooses between updating and inserting, so repeated saves do not pile up rows.
    if (count.field(0).asInt() > 0) {
        Query text(db_, QStringLiteral("UPDATE zrk_kszt3 SET kodch3 = :text, lmd = :now, lmu = :user WHERE "
                                       "szem_id = :p AND UPPER(tipus) = 'KI41' AND kodch IS NULL"));
        // Both branches cut the text to its first 80 characters, so a text of 100 loses its last
        // 20 without a message.
        text.bind(QStringLiteral("text"), answers.debtText.left(80))
            .bind(QStringLiteral("now"), now)
            .bind(QStringLiteral("user"), user_)
            .bind(QStringLiteral("p"), person)
            .execSql();
    } else {
        // The column list leaves out kodch, on whose null value the lookups for typed rows depend.
        // The mixed case 'Ki41' is found again through their UPPER, and kod receives the person's
        // id.
        Query insert(db_, QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch3, crd, cru) "
                                         "VALUES (:id, :p, :kind, :kod, :text, :now, :user)"));
        insert.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("kind"), QStringLiteral("Ki41"))
            .bind(QStringLiteral("kod"), person)
            .bind(QStringLiteral("text"), answers.debtText.left(80))
            .bind(QStringLiteral("now"), now)
            .bind(QStringLiteral("user"), user_)
            .execSql();
    }
    transaction.commit();
    return hasLeaveRow;
}
