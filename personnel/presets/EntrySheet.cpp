/*
 * Combines the fixed rows of a year's template with what a person has entered, and writes one such
 * row back. Reading first completes the template for the year, then takes the template rows as the
 * base and attaches the person's "B" rows where they exist. Writing converts the texts to whole
 * numbers, makes sure the person's row exists and updates it within one transaction. Apart from
 * the connection and the user id for the stamps, the object keeps no state between calls.
 */
#include "personnel/presets/EntrySheet.h"

#include "personnel/presets/SheetTemplate.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

int EntrySheet::ensureTemplate(int year)
{
    return SheetTemplate::ensure(db_, year);
}

EntrySheet::EntrySheet(platform::Connection& instance, QString userId)
    : db_(instance), user_(std::move(userId))
{
}

namespace {

// The template rows of the entry sheet: ":c0, :c1, ...".
QString codePlaceholders()
{
    // Produces one placeholder per code, so three codes give ":c0, :c1, :c2". `rows` binds the
    // values under the same numbered names, and both loops must run over the same list.
    QStringList names;
    for (int i = 0; i < SheetTemplate::entryCodes().size(); ++i)
        names << QStringLiteral(":c%1").arg(i);
    return names.join(QStringLiteral(", "));
}

} // namespace

QList<EntrySheetRow> EntrySheet::rows(int personId, int year)
{
    ensureTemplate(year);
    // The conditions on the person's row stand in the ON part and not in WHERE, so a template row
    // without an entry is still returned, with nulls in the `b` columns.
    platform::Query q(
        db_, QStringLiteral("SELECT t.sor, t.szoveg, b.osszeg_a, b.osszeg_b, b.osszeg_c, b.osszeg_d, "
                            "b.ho, t.lehet_a, t.lehet_b, t.lehet_c, t.lehet_d, t.lehet_ho, b.sor "
                            "FROM zrk_belap0 t LEFT JOIN zrk_belap b ON b.szem_id = :p AND "
                            "b.ev = t.ev AND b.rtip = 'B' AND b.sor = t.sor "
                            "WHERE t.ev = :ev AND t.sor IN (%1) ORDER BY t.ev, t.sor")
                 .arg(codePlaceholders()));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year);
    for (int i = 0; i < SheetTemplate::entryCodes().size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), SheetTemplate::entryCodes().at(i));
    q.open();
    QList<EntrySheetRow> rows;
    // Only "N" closes a field; other flag texts, the empty one included, leave it open.
    const auto fillable = [](const platform::Field& f) {
        return f.asString().trimmed() != QLatin1String("N");
    };
    for (q.first(); !q.eof(); q.next()) {
        EntrySheetRow r;
        r.code = q.field(0).asString().trimmed();
        r.text = q.field(1).asString().trimmed();
        // `b.sor` is part of the join condition, so it is null exactly when the person has no row
        // of this code.
        r.entered = !q.field(12).isNull();
        // Amounts A to D are result columns 2 to 5 and their flags columns 7 to 10, with the month
        // between them at 6. For column C, i is 2, which reads fields 4 and 9.
        for (int i = 0; i < 4; ++i) {
            r.amounts[i] = r.entered ? platform::PlainNumberText(q.field(2 + i).value()) : QString();
            r.fillable[i] = fillable(q.field(7 + i));
        }
        r.month = r.entered ? platform::PlainNumberText(q.field(6).value()) : QString();
        r.monthFillable = fillable(q.field(11));
        rows << r;
    }
    return rows;
}

void EntrySheet::store(int personId, int year, const QString& code, const std::array<QString, 4>& amounts,
                       const QString& month)
{
    // All five texts are converted before the transaction opens, so a conversion that throws
    // leaves the database untouched.
    std::array<qint64, 4> numbers{};
    for (int i = 0; i < 4; ++i)
        numbers[i] = platform::RequireWholeNumber(amounts[i]);
    const qint64 monthNumber = platform::RequireWholeNumber(month);

    platform::TransactionGuard transaction(db_);
    platform::Query exists(db_,
                           QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = :p AND ev = :ev "
                                          "AND rtip = 'B' AND sor = :sor"));
    exists.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("sor"), code);
    exists.open();
    // The new row gets only its key and creation stamps; the amounts and the month follow from the
    // update below.
    if (exists.field(0).asInt() == 0) {
        platform::Query(db_, QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, sor, rtip, crd, cru) "
                                            "VALUES (:p, :ev, :sor, 'B', :now, :user)"))
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("sor"), code)
            .bind(QStringLiteral("now"), platform::Clock::now())
            .bind(QStringLiteral("user"), user_)
            .execSql();
    }
    // Runs for new and existing rows alike, so a first entry also receives the modification
    // stamps. Every amount is written, and the caller has to pass those it did not change as well.
    platform::Query(db_, QStringLiteral("UPDATE zrk_belap SET osszeg_a = :a, osszeg_b = :b, osszeg_c = :c, "
                                        "osszeg_d = :d, ho = :ho, lmd = :now, lmu = :user "
                                        "WHERE szem_id = :p AND ev = :ev AND rtip = 'B' AND sor = :sor"))
        .bind(QStringLiteral("a"), numbers[0])
        .bind(QStringLiteral("b"), numbers[1])
        .bind(QStringLiteral("c"), numbers[2])
        .bind(QStringLiteral("d"), numbers[3])
        .bind(QStringLiteral("ho"), monthNumber)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("sor"), code)
        .execSql();
    transaction.commit();
}

// Gives the mark shown beside a field: "*" where the template allows an entry.
QString EntrySheet::statusText(bool fillable)
{
    return fillable ? QStringLiteral("*") : QStringLiteral("Nem választható");
}
