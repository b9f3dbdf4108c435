/*
 * Supplies the fixed list of SZOCHO allowance types as display texts, whose order carries the
 * meaning of the stored number.
 */
#include "personnel/dependants/SzochoTypes.h"

QStringList SzochoAllowanceTypes()
{
    // The number printed in a text is not always its position. The first six entries, 0 to 5,
    // stand at their own number, but the two-digit ones start again at 01 in position 6, so their
    // position is the printed number plus 5: "10: GYED, GYES" is stored as 15 and the last entry,
    // "25", as 30. Inserting, removing or sorting entries would change what the values already
    // stored mean; a new type can be added only at the end. Entries marked as ended or as equal to
    // another one keep their place for the same reason.
    return {
        QStringLiteral("0 : Nincs"),
        QStringLiteral("1 : Start"),
        QStringLiteral("2 . Start Plusz"),
        QStringLiteral("3 : Start Extra"),
        QStringLiteral("4 : Start Bónus"),
        QStringLiteral("5 : Egyéni"),
        QStringLiteral("01: Részmunkaidős                       (~megszűnt 2019-ben)"),
        QStringLiteral("02: Közfoglalkoztatás                   (~2019->23)"),
        QStringLiteral("03: Megváltozott munkaképességű személy (~2019->22)"),
        QStringLiteral("04: Társas vállalkozás                  (~megszűnt 2019-ben)"),
        QStringLiteral("05: Szakképzettséget nem igényló mkör   (~2019->18)"),
        QStringLiteral("06: 25év alatti (kevesebb)              (~2019-ben kifut)"),
        QStringLiteral("07: 25 év alatti (több)                 (~megszűnt 2019-ben)"),
        QStringLiteral("08: 55 év feleltti                      (~megszűnt 2019-ben)"),
        QStringLiteral("09: A munkaerőpiacra lépő               (~2019-ben kifut)"),
        QStringLiteral("10: GYED, GYES                          (~2019-ben kifut)"),
        QStringLiteral("11: Szabad zóna                         (~megszűnt 2019-ben)"),
        QStringLiteral("12: Kutatók                             (~2019->25)"),
        QStringLiteral("13: PhD                                 (~2019->24)"),
        QStringLiteral("14: Fbrt. 2. par"),
        QStringLiteral("15: Mezőgazdasági munkakör              (~2019->19)"),
        QStringLiteral("16: Karrier Híd Program                 (~megszűnt 2019-ben)"),
        QStringLiteral("17: Védett korban elbocsátott köztisztviselő   (~2019->17)"),
        QStringLiteral("18: Szakképzettséget nem igénylő mkör   (05-össel megegyező)"),
        QStringLiteral("19: Mg munkakörben foglalkoztatott      (15-össel megegyező)"),
        QStringLiteral("20: Munkaerőpiacra lépők                (~2019-ben új)"),
        QStringLiteral("21: Három vagy több gyermeket nevelő    (~2019-ben új)"),
        QStringLiteral("22: Megváltozott munkaképességű sz      (03-assal megegyező)"),
        QStringLiteral("23: Közfoglalkoztatottak utáni          (~2019-ben új)"),
        QStringLiteral("24: PhD                                 (13-assal megegyező)"),
        QStringLiteral("25: Doktori képzésben résztvevők        (12-essel megegyező)"),
    };
}
