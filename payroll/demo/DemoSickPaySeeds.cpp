// The demo's incapacity case: Szabó Éva is ill from 4 to 15 March of the period, five days of sick
// leave and then sick pay ("Táppénz"), the incapacity closed; both parts still open for payment and
// taken into the time data. The sick pay's base is determined and stored, so the month-end calculation
// pays it, and the sick leave at 70 % of her absence fee.
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"

#include "payroll/procedures/MonthTimeRows.h"
#include "payroll/procedures/sickpay/SickPayBase.h"
#include "platform/data/Query.h"

namespace demo::seeds {

void seedSickPayDemo(platform::Connection& db, int year, int month)
{
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, ora, kod, kifsz, fokifsz, "
                       "k, f, v, osszeg, dio, megallapitott, csp_id, jogc_id) VALUES (:id, 3, :ev, :honap, "
                       ":nap, :x, 0, :kod, 1, 0, :k, :f, :v, 0, 'I', 'N', 0, 0)"),
        {{9301, year, month, 4, 5, 21, QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("N")},
         {9302, year, month, 9, 7, 22, QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("I")}},
        {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("nap"),
         QStringLiteral("x"), QStringLiteral("kod"), QStringLiteral("k"), QStringLiteral("f"),
         QStringLiteral("v")});
    const database::sickpay::SickPayBaseResult base =
        database::sickpay::SickPayBase(db).determine(3, QDate(year, month, 9), 9302);
    const double total =
        database::sickpay::SickPayBase::roundTotal(7 * base.rate * base.dailyAverage / 100.0);
    platform::Query(
        db, QStringLiteral("UPDATE zrk_tp_kiido SET irtol = :irtol, irig = :irig, szamtol = :szamtol, "
                           "szamig = :szamig, rjov = :rjov, nrjov = 0, kiesoo = :kiesoo, "
                           "osztonap = :oszto, ratlag = :atlag, szazalek = :rate, osszeg = :total, "
                           "megallapitott = 'I' WHERE id = 9302"))
        .bind(QStringLiteral("irtol"), base.referenceFrom)
        .bind(QStringLiteral("irig"), base.referenceTo)
        .bind(QStringLiteral("szamtol"), base.calculationFrom)
        .bind(QStringLiteral("szamig"), base.calculationTo)
        .bind(QStringLiteral("rjov"), base.regularIncome)
        .bind(QStringLiteral("kiesoo"), base.lostDays)
        .bind(QStringLiteral("oszto"), base.divisorDays)
        .bind(QStringLiteral("atlag"), base.dailyAverage)
        .bind(QStringLiteral("rate"), base.rate)
        .bind(QStringLiteral("total"), total)
        .execSql();
    // Both parts in the time data, as "Rendben" of the data page takes them over.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, ora, ab, "
                       "kifsz, fokifsz) VALUES (:id, 3, 3, :ev, :honap, :kod, :tol, :ig, 0, 'C', 0, 0)"),
        {{9311, year, month, 21, 4, 8}, {9312, year, month, 22, 9, 15}},
        {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("kod"),
         QStringLiteral("tol"), QStringLiteral("ig")});
    database::MonthTimeRows(db).consolidate(3, year, month);
}

} // namespace demo::seeds
