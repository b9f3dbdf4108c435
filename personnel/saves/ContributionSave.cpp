/*
 * Saves the contribution page into two tables: the month's row in `zrk_kszt2` and the person row
 * in `zrk_kszt`. Both statements are assembled at run time, the first from the list of rate
 * columns and the second from the dates that are filled, and the binds repeat the same loops so
 * that placeholders and values match. One time stamp and one transaction cover both updates. The
 * month row is only updated, never inserted.
 */
#include "personnel/saves/ContributionSave.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

constexpr int rateWidth = 5;
constexpr int dateWidth = 10;

QString yesNo(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

// Each name serves three times: as column, as bind parameter and as key into
// `ContributionPage::rates`. A new rate therefore needs an entry here and a text under the same
// key.
const QStringList ContributionSave::rateColumns{
    QStringLiteral("mvj_s"), QStringLiteral("dej_s"), QStringLiteral("dep_s"), QStringLiteral("dnj_s"),
    QStringLiteral("dtd_s"), QStringLiteral("dtb_s"), QStringLiteral("dtk_s"), QStringLiteral("vaj_s"),
    QStringLiteral("mej_s"), QStringLiteral("mep_s"), QStringLiteral("mnj_s"), QStringLiteral("kiva_s"),
    QStringLiteral("mmj_s"), QStringLiteral("msh_s")};

// Null and a missing row both come back as empty text, so a caller cannot tell them apart.
QString StoredMonthFlags(platform::Connection& db, int personId, int year, int month)
{
    Query q(db, QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

ContributionSave::ContributionSave(platform::Connection& db, QString user) : db_(db), user_(std::move(user))
{
}

void ContributionSave::save(int personId, int year, int month, const ContributionPage& page)
{
    platform::TransactionGuard transaction(db_);
    // Taken once, so that the month row and the person row carry the same `lmd`.
    const QDateTime now = platform::Clock::now();

    QString sql = QStringLiteral("UPDATE zrk_kszt2 SET ");
    for (const QString& column : rateColumns)
        sql += column + QStringLiteral(" = CAST(:") + column + QStringLiteral(" AS NUMERIC(5, 2)), ");
    sql += QStringLiteral("dio = :dio, jfizmin = :jfizmin, jkorkedv = :jkorkedv, euh4 = :euh4, "
                          "euh = CAST(:euh AS NUMERIC(15, 2)), besbero = CAST(:wage AS NUMERIC(15, 2)), "
                          "besberj = :unit, szochotipus = :tipus, lmd = :now, lmu = :user "
                          "WHERE szem_id = :p AND ev = :ev AND honap = :ho");
    Query months(db_, sql);
    // The text is cut before `DecimalText` sees it: "100.25" goes in as "100.2". A column with no
    // entry in the hash passes an empty text.
    for (const QString& column : rateColumns)
        months.bind(column, pagevalues::DecimalText(page.rates.value(column).left(rateWidth)));
    // The stored `dio` is read here, before the update runs, because the new value is built from
    // the old one and the page's flags. A blank wage is bound as null, whereas the health
    // contribution goes through `DecimalText` even when empty.
    months
        .bind(QStringLiteral("dio"),
              pagevalues::MonthFlagText(StoredMonthFlags(db_, personId, year, month), page.flags))
        .bind(QStringLiteral("jfizmin"), yesNo(page.minimumWageBase))
        .bind(QStringLiteral("jkorkedv"), yesNo(page.earlyRetirement))
        .bind(QStringLiteral("euh4"), yesNo(page.healthService))
        .bind(QStringLiteral("euh"), pagevalues::DecimalText(page.healthContribution))
        .bind(QStringLiteral("wage"), page.wage.trimmed().isEmpty()
                                          ? QVariant(QMetaType(QMetaType::QString))
                                          : QVariant(pagevalues::DecimalText(page.wage)))
        .bind(QStringLiteral("unit"), page.wageUnitIndex == 0 ? QStringLiteral("H") : QStringLiteral("O"))
        .bind(QStringLiteral("tipus"), page.allowanceType)
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    months.execSql();

    // The allowance dates only when filled; the simplified-contribution choice as its digit.
    const std::pair<const char*, QString> dates[] = {
        {"starttol", page.allowanceFrom}, {"starttol2", page.allowanceCard}, {"startig", page.allowanceTo}};
    QString personSql = QStringLiteral("UPDATE zrk_kszt SET starttipus = :tipus, ");
    // A date that is not filled gets no assignment at all; binding an empty value instead would
    // overwrite the stored date.
    for (const auto& [column, text] : dates) {
        if (pagevalues::IsFilled(text))
            personSql += QString::fromLatin1(column) + QStringLiteral(" = :") + QString::fromLatin1(column) +
                         QStringLiteral(", ");
    }
    personSql += QStringLiteral("ekho = :ekho, tajsz = :taj, lmd = :now, lmu = :user WHERE szem_id = :p");
    Query person(db_, personSql);
    // Has to apply the same `IsFilled` test as the loop that built the text, or a placeholder and
    // its value would no longer pair up.
    for (const auto& [column, text] : dates) {
        if (pagevalues::IsFilled(text))
            person.bind(QString::fromLatin1(column), pagevalues::Cut(text, dateWidth));
    }
    // Only the first character after trimming counts: " 2 " gives "2", and a blank text becomes
    // "0" in the bind below.
    const QString ekho = page.ekho.trimmed().left(1);
    // The allowance type goes into both tables, as `szochotipus` of the month and `starttipus` of
    // the person.
    person.bind(QStringLiteral("tipus"), page.allowanceType)
        .bind(QStringLiteral("ekho"), ekho.isEmpty() ? QStringLiteral("0") : ekho)
        .bind(QStringLiteral("taj"), page.taj.trimmed())
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId);
    person.execSql();
    transaction.commit();
}
