/*
 * Turns the position-coded flag strings of the person and month rows into named values and
 * captions, and builds the string with the transfer mark switched. Both decoders read through at,
 * so a short text does not fail: flags that need a certain letter stay off, and those that only
 * exclude 'N' come out on.
 */
#include "personnel/record/PersonFlags.h"

namespace {

QString at(const QString& text, int position)
{
    // Positions count from 1, while mid counts from 0.
    return position <= text.size() ? text.mid(position - 1, 1) : QString();
}

} // namespace

PersonFlags PersonFlags::decode(const QString& dio)
{
    PersonFlags f;
    f.guaranteedMinimum = at(dio, 1) == QStringLiteral("1");
    f.assessmentChoice = at(dio, 2);
    f.noEmployerAssessment = at(dio, 3) == QStringLiteral("I");
    const QString fourth = at(dio, 4);
    // Position 4 has two uses, a choice of 1 or 2 or the mark 'I', so a choice and the mark cannot
    // both be set.
    f.adHocFamilyChoice =
        (fourth == QStringLiteral("1") || fourth == QStringLiteral("2")) ? fourth.toInt() : 0;
    f.transferee = fourth == QStringLiteral("I");
    f.rehab = at(dio, 5);
    f.usesTimeFrame = at(dio, 7) == QStringLiteral("I");
    f.employmentRelationship = at(dio, 8) != QStringLiteral("N");
    f.fixedTerm = at(dio, 9) != QStringLiteral("N");
    return f;
}

QString PersonFlags::timeFrameCaption() const
{
    return usesTimeFrame ? QStringLiteral("Időkeretet használ") : QStringLiteral("Időkeretet nem használ");
}

QString PersonFlags::relationshipCaption() const
{
    return employmentRelationship ? QStringLiteral("Foglalkozási viszonyt eredményező jogv.")
                                  : QStringLiteral("Foglalkozási viszonyt nem eredményező jogv.");
}

QString PersonFlags::fixedTermCaption() const
{
    return fixedTerm ? QStringLiteral("Határozott időre szóló szerződés")
                     : QStringLiteral("Határozatlan időre szóló szerződés");
}

MonthFlags MonthFlags::decode(const QString& dio)
{
    MonthFlags f;
    const auto yes = [&dio](int position) { return at(dio, position) == QStringLiteral("I"); };
    f.kata = yes(2);
    f.fourChildren = yes(3);
    f.noMinimumBase = yes(6);
    f.under25 = yes(7);
    f.mothersUnder30 = yes(8);
    return f;
}

QString ToggledTransferFlag(const QString& dio, bool isNull)
{
    // A stored "1" becomes "1__I"; null becomes "___N", so the first switch of a null turns the
    // mark off.
    const QString stored = isNull ? QStringLiteral("___I") : dio;
    QString head = stored.left(3);
    while (head.size() < 3)
        head += QLatin1Char('_');
    const QString flag = at(stored, 4) == QStringLiteral("I") ? QStringLiteral("N") : QStringLiteral("I");
    return head + flag + stored.mid(4);
}
