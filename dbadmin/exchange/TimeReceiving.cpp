/*
 * Takes in a semicolon-separated time file and later turns its accepted items into time rows of
 * the payroll store. The header cut from the first line supplies the period: mayReceive compares
 * it with the payroll period, and receive files each item under it, whatever the item's own date
 * says. The list from rows is the input of process, because the person id it groups by comes from
 * the join there. The column feldolg carries the state between the two stages: 'N' on insert, 'I'
 * once an item has become a time row.
 */
#include "dbadmin/exchange/TimeReceiving.h"

#include "payroll/time/TimeStore.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QMap>
#include <QRegularExpression>

namespace exchange {

using platform::Query;

TimeFileHeader TimeFileHeader::of(const QStringList& lines)
{
    // A first line "202403 00017" gives "2024", "03" and "00017"; the character at index 6 is
    // skipped. An empty file gives empty texts, so year and month read as 0.
    const QString first = lines.isEmpty() ? QString() : lines.first();
    return TimeFileHeader{first.mid(0, 4), first.mid(4, 2), first.mid(7, 5)};
}

TimeReceiving::TimeReceiving(platform::Connection& instance, QString user, std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

bool TimeReceiving::mayReceive(const TimeFileHeader& header, int payrollYear, int payrollMonth)
{
    if (header.year() != payrollYear || header.month() != payrollMonth)
        return false;
    // One stored item is enough to refuse the period, whatever its status, so removePeriod has to
    // run before the same month can be received again.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_fogad_kvd WHERE ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("ev"), payrollYear).bind(QStringLiteral("ho"), payrollMonth).open();
    return q.field(0).asInt() == 0;
}

std::pair<QString, int> TimeReceiving::timeCodeOf(int type)
{
    switch (type) {
    case 1:
        return {QStringLiteral("C"), 10};
    case 2:
        return {QStringLiteral("C"), 11};
    case 3:
        return {QStringLiteral("C"), 21};
    case 93:
        return {QStringLiteral("C"), 22};
    case 73:
        return {QStringLiteral("C"), 31};
    case 6:
        return {QStringLiteral("B"), 61};
    case 7:
        return {QStringLiteral("B"), 62};
    default:
        // Code 0 is what process tests to pass over an item, which then stays stored as
        // unprocessed.
        return {QString(), 0};
    }
}

namespace {

[[noreturn]] void refuseLine(int lineNumber, const QString& field, const QString& value)
{
    // The exception leaves receive before its commit, which is why one bad field keeps the whole
    // file out. Field and value go into a single arg call so that a percent sign in the value is
    // not taken for a placeholder.
    throw ExchangeError(
        QStringLiteral("Az időadat-fájl %1. sorában a(z) %2 mező hibás: \"%3\". Javítsa a fájlt, "
                       "és olvassa be újra; semmi sem került be.")
            .arg(lineNumber)
            .arg(field, value));
}

} // namespace

TimeReceivingResult TimeReceiving::receive(const QStringList& lines, const TimeFileHeader& header)
{
    // The order is that of the fields in a line, and the names double as placeholders of the
    // insert. The checks below go by position: 2 is the date, 5 and 6 are the optional numbers.
    static const QStringList names{
        QStringLiteral("szemely"), QStringLiteral("sorszam"), QStringLiteral("datum"),
        QStringLiteral("ora"),     QStringLiteral("mtip"),    QStringLiteral("uzem"),
        QStringLiteral("utk"),     QStringLiteral("napidij"), QStringLiteral("videk"),
        QStringLiteral("kulfeur"), QStringLiteral("kulfusd"), QStringLiteral("mozgo")};
    static const QRegularExpression number(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
    TimeReceivingResult result;
    platform::TransactionGuard transaction(db_);
    Query person(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely = :szemely"));
    Query insert(
        db_, QStringLiteral("INSERT INTO zrk_fogad_kvd (ok, ev, ho, szemely, sorszam, datum, ora, mtip, "
                            "uzem, utk, napidij, videk, kulfeur, kulfusd, mozgo, feldolg) VALUES (:ok, :ev, "
                            ":ho, :szemely, :sorszam, :datum, :ora, :mtip, :uzem, :utk, :napidij, :videk, "
                            ":kulfeur, :kulfusd, :mozgo, 'N')"));
    // Index 3 is the fourth line, so a file of three lines or fewer stores nothing and returns
    // zero counts. A blank line is refused at its first field, since empty text is not a whole
    // number.
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        QStringList fields;
        const QString& line = lines.at(i);
        for (int f = 0; f < 11; ++f)
            fields << line.section(u';', f, f);
        // The last field takes the rest of the line, so a surplus separator ends up in it, as in
        // "5;9", and fails the whole number check instead of being dropped.
        fields << line.section(u';', 11);
        QList<QVariant> values;
        for (int f = 0; f < fields.size(); ++f) {
            const QString value = fields.at(f).trimmed();
            if (f == 2) {
                // The parts are cut by position: "2024.03.15" gives 2024, 3 and 15, with any
                // separator. Text that is not a number becomes 0, which makes the date invalid.
                const QDate date(value.mid(0, 4).toInt(), value.mid(5, 2).toInt(), value.mid(8, 2).toInt());
                if (!date.isValid())
                    refuseLine(lineNumber, names.at(f), value);
                values << date;
            } else if (f == 5 || f == 6) {
                if (!value.isEmpty() && !number.match(value).hasMatch())
                    refuseLine(lineNumber, names.at(f), value);
                // Empty becomes null; "12,5" is passed on as the text "12.5".
                values << (value.isEmpty() ? QVariant() : QVariant(QString(value).replace(u',', u'.')));
            } else {
                bool ok = false;
                const int whole = value.toInt(&ok);
                if (!ok)
                    refuseLine(lineNumber, names.at(f), value);
                values << whole;
            }
        }
        person.bind(QStringLiteral("szemely"), values.at(0)).open();
        const QString date = fields.at(2).trimmed();
        QString status;
        // An unknown person outranks a wrong month. With header "2024" and "03", the date
        // "2024.04.01" of a known person gets '2'. Faulty items are stored as well, only counted
        // apart.
        if (person.field(0).asInt() == 0)
            status = QStringLiteral("1");
        else if (date.mid(0, 4) == header.yearText && date.mid(5, 2) == header.monthText)
            status = QStringLiteral("I");
        else
            status = QStringLiteral("2");
        insert.bind(QStringLiteral("ok"), status)
            .bind(QStringLiteral("ev"), header.year())
            .bind(QStringLiteral("ho"), header.month());
        for (int f = 0; f < names.size(); ++f)
            insert.bind(names.at(f), values.at(f));
        insert.execSql();
        if (status == QLatin1String("I"))
            ++result.valid;
        else
            ++result.faulty;
    }
    transaction.commit();
    return result;
}

QList<ReceivedTimeRow> TimeReceiving::rows(int year, int month)
{
    QString sql =
        QStringLiteral("SELECT r.ok, r.ev, r.ho, k.szem_id, r.szemely, r.sorszam, r.datum, r.ora, r.mtip, "
                       "r.uzem, r.utk, r.feldolg, r.kulf FROM zrk_fogad_kvd r JOIN zrk_kszt k ON "
                       "k.szemely = r.szemely");
    // The two placeholders exist only with this condition, so the binding below must depend on the
    // same test.
    if (year != 0)
        sql += QStringLiteral(" WHERE r.ev = :ev AND r.ho = :ho");
    sql += QStringLiteral(" ORDER BY r.szemely, r.sorszam, r.ev, r.ho");
    Query q(db_, sql);
    if (year != 0)
        q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    QList<ReceivedTimeRow> list;
    for (q.first(); !q.eof(); q.next()) {
        ReceivedTimeRow row;
        row.status = q[QStringLiteral("ok")].asString();
        row.year = q[QStringLiteral("ev")].asInt();
        row.month = q[QStringLiteral("ho")].asInt();
        row.personId = q[QStringLiteral("szem_id")].asInt();
        row.personNumber = q[QStringLiteral("szemely")].asInt();
        row.serial = q[QStringLiteral("sorszam")].asInt();
        row.date = q[QStringLiteral("datum")].asDate();
        row.hours = q[QStringLiteral("ora")].asInt();
        row.type = q[QStringLiteral("mtip")].asInt();
        row.plant = q[QStringLiteral("uzem")].asString();
        row.vehicle = q[QStringLiteral("utk")].asString();
        row.processed = q[QStringLiteral("feldolg")].asString() == QLatin1String("I");
        list.append(row);
    }
    return list;
}

void TimeReceiving::removePeriod(int year, int month)
{
    // Processed items go too, while the time rows already made from them are not touched here.
    Query(db_, QStringLiteral("DELETE FROM zrk_fogad_kvd WHERE ev = :ev AND ho = :ho"))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
}

int TimeReceiving::process(const QList<ReceivedTimeRow>& rows)
{
    // The person's rows in the grid's order, persons in the order they first appear.
    QList<int> persons;
    // The map sorts by id, so the separate list keeps the order of appearance: ids 7, 3, 7 are
    // handled as 7, then 3.
    QMap<int, QList<ReceivedTimeRow>> byPerson;
    for (const ReceivedTimeRow& row : rows) {
        if (!byPerson.contains(row.personId))
            persons.append(row.personId);
        byPerson[row.personId].append(row);
    }
    const payroll::TimeStore store(db_, user_, nextId_);
    Query mark(db_, QStringLiteral("UPDATE zrk_fogad_kvd SET feldolg = 'I' WHERE szemely = :szemely AND "
                                   "sorszam = :sorszam AND ev = :ev AND ho = :ho AND ok = 'I'"));
    int done = 0;
    for (const int personId : persons) {
        const std::optional<payroll::TimePerson> who = store.person(personId);
        if (!who)
            continue;
        // A failure at a later person leaves the earlier ones committed together with their marks.
        platform::TransactionGuard transaction(db_);
        QList<std::pair<int, int>> months;
        bool written = false;
        for (const ReceivedTimeRow& row : byPerson.value(personId)) {
            // Months are noted before the skip test, so a person whose items are all passed over
            // is still consolidated and counted.
            if (!months.contains(std::pair{row.year, row.month}))
                months.append({row.year, row.month});
            const auto [origin, code] = timeCodeOf(row.type);
            // The processed flag is the one rows read, not a fresh look at the table, so a list
            // must be loaded again after a run.
            if (row.status != QLatin1String("I") || row.processed || code == 0)
                continue;
            payroll::TimeRow time;
            time.code = code;
            time.origin = origin;
            // An item covers a single day, so both ends are the same: the 15th gives 15 to 15.
            // Status 'I' ensures that this day belongs to the row's month.
            time.from = row.date.day();
            time.to = row.date.day();
            time.hours = row.hours;
            store.insertRowKeepingMark(*who, row.year, row.month, time);
            // Marking shares the transaction with the insert, so a time row and its mark are kept
            // or lost together.
            mark.bind(QStringLiteral("szemely"), row.personNumber)
                .bind(QStringLiteral("sorszam"), row.serial)
                .bind(QStringLiteral("ev"), row.year)
                .bind(QStringLiteral("ho"), row.month)
                .execSql();
            written = true;
        }
        if (written)
            store.clearCalculated(personId);
        // Consolidation comes after all inserts of the person, once per month instead of once per
        // item.
        for (const auto& [year, month] : months)
            store.consolidate(personId, year, month);
        transaction.commit();
        ++done;
    }
    return done;
}

} // namespace exchange
