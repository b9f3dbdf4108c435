#include "payroll/calculation/SickPayItems.h"

#include "database/procedures/core/CoreProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

namespace {
// The user stamp of rows that the calculation writes.
const QString calculationUser = QStringLiteral("SZAMFEJT");
} // namespace

void SickPayItems::bring(int person, int year, int month) const
{
    Query rows(instance_,
               QStringLiteral(
                   "SELECT t.id, t.kod, t.osszeg, j.id, j.fokifsz, k.szemely, k.aktkif FROM zrk_tp_kiido t "
                   "JOIN zrk_kszt k ON k.szem_id = t.szem_id "
                   "LEFT JOIN zrk_jogc j ON j.id = t.jogc_id AND j.szem_id = t.szem_id "
                   "WHERE t.szem_id = :p AND t.ev = :ev AND t.honap = :ho AND t.megallapitott = 'I' "
                   "AND COALESCE(t.fokifsz, 0) = 0 AND t.osszeg > 0 ORDER BY t.nap, t.id"));
    rows.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int caseId = rows.field(0).asInt();
        const QString amount = platform::PlainNumberText(rows.field(2).value());
        if (!rows.field(3).isNull()) {
            // The row's item: an open one follows a changed base, a closed one is paid.
            Query(
                instance_,
                QStringLiteral(
                    "UPDATE zrk_jogc SET osszeg = CAST(:o AS NUMERIC(15, 2)) WHERE id = :id AND fokifsz = 0"))
                .bind(QStringLiteral("o"), amount)
                .bind(QStringLiteral("id"), rows.field(3).asInt())
                .execSql();
            continue;
        }
        const std::optional<database::TimeCodeElement> element =
            database::elementTakingTimeCode(instance_, rows.field(1).asInt());
        if (!element)
            continue;
        const QDateTime now = platform::Clock::now();
        const int id = database::drawNextId(instance_);
        Query(instance_,
              QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, "
                             "fokifsz, osszeg, kezeles, dnap, crd, cru) VALUES (:id, :p, :szemely, "
                             ":jogcim, :ev, :ho, 'A', :kifsz, 0, CAST(:o AS NUMERIC(15, 2)), :kezeles, "
                             ":dnap, :crd, :cru)"))
            .bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("szemely"), rows.field(5).asInt())
            .bind(QStringLiteral("jogcim"), element->code)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("kifsz"), rows.field(6).asInt())
            .bind(QStringLiteral("o"), amount)
            .bind(QStringLiteral("kezeles"), element->handling)
            .bind(QStringLiteral("dnap"), month * 10000 + now.date().month() * 100 + now.date().day())
            .bind(QStringLiteral("crd"), now)
            .bind(QStringLiteral("cru"), calculationUser)
            .execSql();
        Query(instance_, QStringLiteral("UPDATE zrk_tp_kiido SET jogc_id = :j WHERE id = :id"))
            .bind(QStringLiteral("j"), id)
            .bind(QStringLiteral("id"), caseId)
            .execSql();
    }
}

} // namespace payroll
