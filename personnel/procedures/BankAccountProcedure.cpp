// Stand-in of the bank account check of a transfer target: the account number's blocks of eight digits
// with the weights 9, 7, 3, 1 (16 or 24 digits), answered as a code and a text for the record window.
#include "personnel/procedures/PersonnelProcedures.h"

#include "core/text/BankAccount.h"
#include "database/ProcParameters.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using procparams::in;
using procparams::inOut;

// ZRK_ell_bankszamlaszam: @hibakod 0 and an empty @hiba for a valid number; otherwise the code of the
// fault (1 first block wrong, 2 first block right but the rest wrong, 7 short, 8 a length between 16 and
// 24, 9 long) and its text. Blanks around the number do not count.
void bankAccountCheck(ProcedureContext& ctx)
{
    const bankaccount::CheckCode code = bankaccount::check(ctx.inText(QStringLiteral("@bszam")).trimmed());
    ctx.setOut(QStringLiteral("@hibakod"), static_cast<int>(code));
    ctx.setOut(QStringLiteral("@hiba"), BankAccountCheckText(code));
}

} // namespace

QString BankAccountCheckText(int code)
{
    switch (code) {
    case bankaccount::FirstBlockWrong:
        return QStringLiteral("A bankszámlaszám már az elso részében hibás, tovább nem lett vizsgálva");
    case bankaccount::SecondBlockWrong:
        return QStringLiteral("A bankszámlaszám hibás, de az elso részében jó");
    case bankaccount::TooShort:
        return QStringLiteral("A bankszámlaszám rövid (16 számjegynél rövidebb)");
    case bankaccount::LengthBetween:
        return QStringLiteral("A bankszámlaszám hossza hibás (24 és 16 számjegy közé esik)");
    case bankaccount::TooLong:
        return QStringLiteral("A bankszámlaszám hosszú");
    default:
        return {};
    }
}

void registerBankAccountProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_ell_bankszamlaszam"),
                  {in(QStringLiteral("@bszam"), ParamType::Text, 24),
                   inOut(QStringLiteral("@hibakod"), ParamType::Integer),
                   inOut(QStringLiteral("@hiba"), ParamType::Text, 80)},
                  &bankAccountCheck});
}

} // namespace database
