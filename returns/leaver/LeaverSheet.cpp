/*
 * Reads, saves and fills the data sheet of a leaver, whose lines come from a yearly template while
 * the figures sit in the person's own 'K' rows. rows() joins the two, view() turns a joined row
 * into editor states, and store() writes one row back. collect() leaves the figures to a stored
 * procedure picked by the exit year. No rows are kept between calls, so a caller must run rows()
 * again to see what store() or collect() changed.
 */
#include "returns/leaver/LeaverSheet.h"

#include "personnel/presets/SheetTemplate.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace {

const char* const amountNames[] = {"a", "b", "c", "d", "e", "f"};

// Blank text counts as 0, and anything else must parse as a whole number. The thrown message
// begins with the given field caption, so the clerk can tell which editor to correct.
qint64 wholeAmount(const QString& text, const QString& field)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const std::optional<qint64> value = platform::WholeNumberFromText(trimmed);
    if (!value)
        throw platform::DbError(field + QStringLiteral(" ") + platform::NotWholeNumberMessage(trimmed), {});
    return *value;
}

} // namespace

LeaverSheet::LeaverSheet(platform::Connection& instance, QString userId)
    : db_(instance), user_(std::move(userId))
{
}

QList<LeaverSheetRow> LeaverSheet::rows(int personId, int year)
{
    // Has to come before the query: the template drives the result, so a code absent from
    // zrk_belap0 for this year would not appear even if the person had figures for it.
    SheetTemplate::ensure(db_, year);
    // The conditions on zrk_belap belong to the ON clause; in WHERE they would drop the template
    // rows for which the person has nothing stored. The fields are read by position below: 3 to 8
    // are the amounts, 9 the month, 10 to 16 the permissions.
    platform::Query q(
        db_,
        QStringLiteral("SELECT t.sor, t.szoveg, t.sorrend, b.osszeg_a, b.osszeg_b, b.osszeg_c, b.osszeg_d, "
                       "b.osszeg_e, b.osszeg_f, b.ho, t.lehet_a, t.lehet_b, t.lehet_c, t.lehet_d, "
                       "t.lehet_e, t.lehet_f, t.lehet_ho, b.sor FROM zrk_belap0 t LEFT JOIN zrk_belap b "
                       "ON b.szem_id = :p AND b.ev = t.ev AND b.rtip = 'K' AND b.sor = t.sor "
                       "WHERE t.ev = :ev ORDER BY t.sorrend, t.sor"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    QList<LeaverSheetRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        LeaverSheetRow r;
        r.code = q.field(0).asString().trimmed();
        r.text = q.field(1).asString().trimmed();
        r.order = q.field(2).asInt();
        // Field 17 is b.sor, a join column, so it is null only when no personal row matched. This
        // tells an unsaved row from one saved with zeros.
        r.stored = !q.field(17).isNull();
        for (int i = 0; i < 6; ++i)
            r.amounts[i] = r.stored ? platform::PlainNumberText(q.field(3 + i).value()) : QString();
        r.month = r.stored ? platform::PlainNumberText(q.field(9).value()) : QString();
        for (int i = 0; i < 7; ++i)
            r.columns[i] = q.field(10 + i).asString();
        rows << r;
    }
    return rows;
}

void LeaverSheet::store(int personId, int year, const QString& code, const std::array<QString, 6>& amounts,
                        const QString& month)
{
    std::array<qint64, 6> numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[i] = wholeAmount(amounts[i], QStringLiteral("%1 oszlop :").arg(QChar(u'A' + i)));
    const qint64 months = wholeAmount(month, QStringLiteral("Hónap :"));
    if (months < 0 || months > 12)
        throw platform::DbError(QStringLiteral("Hónap : a hónapok száma 0 és 12 között lehet."), {});

    platform::TransactionGuard transaction(db_);
    platform::Query exists(db_,
                           QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = :p AND ev = :ev "
                                          "AND rtip = 'K' AND sor = :sor"));
    exists.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("sor"), code)
        .open();
    const QDateTime now = platform::Clock::now();
    // The insert writes just the key and the creation stamp; the update below fills the figures
    // for new and existing rows alike. A first save therefore has the same time in crd and lmd.
    if (exists.field(0).asInt() == 0) {
        platform::Query(db_, QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, sor, rtip, crd, cru) VALUES "
                                            "(:p, :ev, :sor, 'K', :now, :user)"))
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("sor"), code)
            .bind(QStringLiteral("now"), now)
            .bind(QStringLiteral("user"), user_)
            .execSql();
    }
    platform::Query update(
        db_, QStringLiteral("UPDATE zrk_belap SET osszeg_a = :a, osszeg_b = :b, osszeg_c = :c, "
                            "osszeg_d = :d, osszeg_e = :e, osszeg_f = :f, ho = :ho, lmd = :now, "
                            "lmu = :user WHERE szem_id = :p AND ev = :ev AND rtip = 'K' AND "
                            "sor = :sor"));
    for (int i = 0; i < 6; ++i)
        update.bind(QString::fromLatin1(amountNames[i]), numbers[i]);
    update.bind(QStringLiteral("ho"), months)
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("sor"), code)
        .execSql();
    transaction.commit();
}

bool LeaverSheet::collect(int personId, const QDate& entry, const QDate& exit)
{
    if (!exit.isValid() || exit >= QDate(9999, 12, 31))
        return false;
    const QString procedure = procedureFor(exit.year());
    if (procedure.isEmpty())
        return false;
    platform::StoredProc proc(db_, procedure);
    proc.declareParameters();
    proc.param(QStringLiteral("@xbszem_id")).setValue(personId);
    proc.param(QStringLiteral("@xbev")).setValue(exit.year());
    proc.param(QStringLiteral("@xbkilepho")).setValue(exit.month());
    proc.param(QStringLiteral("@xbtortho")).setValue(partialMonthFlag(entry));
    proc.execProc();
    return true;
}

SheetRowView LeaverSheet::view(const LeaverSheetRow& row)
{
    SheetRowView v;
    // The editors leave out columns E and F, so the fifth one takes its permission from index 6,
    // where rows() puts lehet_ho.
    const int columnOf[] = {0, 1, 2, 3, 6}; // A, B, C, D and the month among the permissions
    for (int i = 0; i < 5; ++i) {
        const bool closed = row.columns[columnOf[i]] == QLatin1String("N");
        v.editors[i] = {!closed, closed ? closedStatus : openStatus};
    }
    // Comes after the loop so that these labels replace the general status, while the enabled flag
    // stays as the template decided.
    if (row.code.startsWith(QLatin1String("01."))) {
        v.editors[1].status = QStringLiteral("Törthavi");
        v.editors[2].status = QStringLiteral("Teljes jövedelem");
    } else if (row.code.startsWith(QLatin1String("28."))) {
        v.editors[0].status = QStringLiteral("Adóelőleg");
        v.editors[1].status = QStringLiteral("Végkielégítésre jutó adóelőleg");
        v.editors[3].status = QStringLiteral("A nemrendszeresre eső adóelőleg");
    }
    return v;
}

// An entry on Friday 30 April 2021 steps three days to 3 May and gives "N"; Thursday 29 April 2021
// steps to the 30th and gives "I". An invalid date also gives "I".
QString LeaverSheet::partialMonthFlag(const QDate& entry)
{
    if (!entry.isValid())
        return QStringLiteral("I");
    // Friday: three days later; Saturday: two; any other day: the next.
    const int step = entry.dayOfWeek() == Qt::Friday ? 3 : entry.dayOfWeek() == Qt::Saturday ? 2 : 1;
    return entry.addDays(step).month() != entry.month() ? QStringLiteral("N") : QStringLiteral("I");
}

QString LeaverSheet::procedureFor(int exitYear)
{
    if (exitYear < 2017 || exitYear > 2024)
        return {};
    // The year is cut to two digits: 2017 % 100 is 17, hence "ZRK_kilap17". Widening the range
    // above needs a procedure of the matching name in the database.
    return QStringLiteral("ZRK_kilap%1").arg(exitYear % 100, 2, 10, QLatin1Char('0'));
}
