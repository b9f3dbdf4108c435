/*
 * Turns the month's determined, open sick pay rows into pay items, one for each row. The link in
 * jogc_id decides the path: a row whose item still exists only passes its amount on, while another
 * gets a new item and stores its id.
 */
#include "payroll/calculation/SickPayItems.h"

#include "core/procedures/CoreProcedures.h"
#include "payroll/calculation/CalculatedItem.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

void SickPayItems::bring(int person, int year, int month) const
{
    Query rows(
        instance_,
        QStringLiteral("SELECT t.id, t.kod, t.osszeg, j.id FROM zrk_tp_kiido t "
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
        // The left join gives null for a row never linked and also for one whose item has since
        // been deleted, so both get a new item.
        if (!rows.field(3).isNull()) {
            // The row's item: an open one follows a changed base, a closed one is paid.
            setOpenItemAmount(instance_, rows.field(3).asInt(), amount);
            continue;
        }
        const std::optional<database::TimeCodeElement> element =
            database::elementTakingTimeCode(instance_, rows.field(1).asInt());
        if (!element)
            continue;
        const int id = enterCalculatedItem(
            instance_, CalculatedItem{person, year, month, element->code, element->handling, amount});
        // Without this link the next call would enter a second item for the same row.
        Query(instance_, QStringLiteral("UPDATE zrk_tp_kiido SET jogc_id = :j WHERE id = :id"))
            .bind(QStringLiteral("j"), id)
            .bind(QStringLiteral("id"), caseId)
            .execSql();
    }
}

} // namespace payroll
