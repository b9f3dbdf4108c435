/*
 * Builds the new flag text purely from the stored text and the choices; reading the old string and
 * writing the new one is left to the caller. yesNo and digit each yield exactly one character,
 * which is what keeps every later position in its place.
 */
#include "personnel/fields/FlagStrings.h"

namespace flagstrings {

namespace {

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("I") : QStringLiteral("N");
}

QString digit(int choice)
{
    // Any choice outside 0 to 2, such as -1, becomes "0", so the result never grows beyond one
    // character.
    return QString::number(choice >= 0 && choice <= 2 ? choice : 0);
}

} // namespace

QString withAdHocFamilyChoice(const QString& stored, bool isNull, int choice)
{
    if (isNull)
        return QStringLiteral("___") + digit(choice);
    QString head = stored.left(3);
    while (head.size() < 3)
        head += QLatin1Char('_');
    // "AB" with choice 2 gives "AB_2", and "ABCDEFGH" gives "ABC2EFGH"; mid(4) is empty for a
    // shorter string.
    return head + digit(choice) + stored.mid(4);
}

QString withFixedTerm(const QString& stored, bool fixedTerm)
{
    return stored.leftJustified(8, QLatin1Char(' '), true) + yesNo(fixedTerm);
}

QString otherDataPersonFlags(const QString& stored, const PersonFlagInput& in)
{
    const QString assessment =
        in.assessmentChoice.trimmed().isEmpty() ? QStringLiteral("N") : in.assessmentChoice.trimmed().left(1);
    // mid counts from 0, so index 5 is position 6.
    const QString sixth = stored.size() >= 6 ? stored.mid(5, 1) : QStringLiteral("_");
    return (in.guaranteedMinimum ? QStringLiteral("1") : QStringLiteral("0")) + assessment +
           yesNo(in.employerAssessment) + digit(in.adHocFamilyChoice) + yesNo(in.rehab) + sixth +
           yesNo(in.usesTimeFrame) + yesNo(in.relationship) + stored.mid(8);
}

QString otherDataMonthFlags(const QString& stored, const MonthFlagInput& in)
{
    const QString first = stored.isEmpty() ? QStringLiteral("N") : stored.left(1);
    return first + yesNo(in.kata) + yesNo(in.fourChildren) + digit(in.adHocFamilyChoice) + yesNo(in.rehab) +
           yesNo(in.noMinimumBase) + yesNo(in.under25) + yesNo(in.mothersUnder30);
}

} // namespace flagstrings
