// Stand-ins of the dependants' procedures: the month's count of a person's dependants and the birth
// date a tax id holds.
#include "personnel/procedures/PersonnelProcedures.h"

#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// ZRK_cspszam: writes into the person's month row of zrk_havi (csp1) how many of the person's dependants
// count in that month: those whose quality code for the month (character m of honapok) is one of
// '1' to '5' (entitled, dependant, cared for alternately, sick child, sick child cared for alternately).
// '0' (not counted), a blank and a missing character count for nothing. A dependant without month
// codes (entered in the benefit base data, which keeps the allowance code instead) counts in every
// month from its birth unless its code is "Nem számít be" (9). A month without its row, or a month
// outside 1..12, changes nothing.
void countDependants(ProcedureContext& ctx)
{
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    if (month < 1 || month > 12)
        return;
    const QDate monthEnd = QDate(year, month, 1).addMonths(1).addDays(-1);
    Query q(ctx.connection(),
            QStringLiteral("UPDATE zrk_havi SET csp1 = (SELECT COUNT(*) FROM zrk_csp "
                           "WHERE zrk_csp.szem_id = :p1 AND (SUBSTR(zrk_csp.honapok, :m1, 1) IN "
                           "('1', '2', '3', '4', '5') OR ((zrk_csp.honapok IS NULL OR "
                           "LENGTH(zrk_csp.honapok) = 0) AND COALESCE(zrk_csp.kod, 0) <> 9 AND "
                           "(zrk_csp.szuldat IS NULL OR zrk_csp.szuldat <= :end)))) "
                           "WHERE szem_id = :p2 AND ev = :ev AND honap = :m2"));
    q.bind(QStringLiteral("p1"), person)
        .bind(QStringLiteral("m1"), month)
        .bind(QStringLiteral("end"), monthEnd)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("m2"), month)
        .execSql();
}

// ZRK_bf_adosztoszuldat: the birth date that a tax id of ten digits holds (digits 2 to 6: days since
// 1867.01.01) as yyyy.mm.dd into @szuldat; any other text leaves @szuldat as it came.
void birthDateFromTaxId(ProcedureContext& ctx)
{
    const QString taxId = ctx.inText(QStringLiteral("@adosz")).trimmed();
    bool digits = taxId.size() == 10;
    for (const QChar c : taxId)
        digits = digits && c.isDigit();
    if (!digits)
        return;
    const QDate born = QDate(1867, 1, 1).addDays(taxId.mid(1, 5).toInt());
    ctx.setOut(QStringLiteral("@szuldat"), born.toString(QStringLiteral("yyyy.MM.dd")));
}

using procparams::in;

} // namespace

void registerDependantProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_cspszam"),
         {in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho")), in(QStringLiteral("@xbszem_id"))},
         &countDependants});
    ProcParameter taxId;
    taxId.name = QStringLiteral("@adosz");
    taxId.type = ParamType::Text;
    taxId.size = 10;
    ProcParameter born;
    born.name = QStringLiteral("@szuldat");
    born.type = ParamType::Text;
    born.size = 16;
    born.direction = platform::ParamDirection::InputOutput;
    registry.add({QStringLiteral("ZRK_bf_adosztoszuldat"), {taxId, born}, &birthDateFromTaxId});
}

} // namespace database
