/*
 * Checks the functions that read and build the positional flag strings of a pay element. Positions
 * count from 1 while QString indexes count from 0, so mid(19, 3) is positions 20 to 22. The save
 * builders differ in which positions they overwrite and which they carry over from the stored
 * string, and that split is what most of the expected strings pin down.
 */
#include "reference/payelements/PayElementFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(PayElementFlags, ANewElementsDioReadsAsSpecified)
{
    const QString dio = payflags::newElementDio();
    EXPECT_EQ(dio.size(), 40);
    EXPECT_FALSE(payflags::isSet(dio, 1));
    for (int p = 2; p <= 8; ++p)
        EXPECT_TRUE(payflags::isSet(dio, p)) << p;
    EXPECT_FALSE(payflags::isSet(dio, 9));
    EXPECT_TRUE(payflags::isSet(dio, 10));
    EXPECT_EQ(payflags::at(dio, 11), QLatin1Char(' '));
    EXPECT_TRUE(payflags::isSet(dio, 15));
    EXPECT_EQ(dio.mid(19, 3), QStringLiteral("NII"));
    EXPECT_FALSE(payflags::isSet(dio, 60)); // beyond the string: no
}

TEST(PayElementFlags, ShortStoredStringsReadAsPadded)
{
    // A blank turns into '_' just as the missing tail does, so one stored blank gives 100
    // underscores.
    const QString time = payflags::padded(QStringLiteral(" "), payflags::timeFactorLength);
    EXPECT_EQ(time, QString(100, QLatin1Char('_')));
    const QString base = payflags::padded(QStringLiteral("I N"), payflags::baseElementLength);
    EXPECT_EQ(base.size(), 530);
    EXPECT_EQ(base.left(4), QStringLiteral("I_N_"));
}

TEST(PayElementFlags, ACalculationSaveKeepsThePostingPositions)
{
    // calc[0] is position 2 and calc[15] is position 17; tax[0] to tax[6] are positions 23 to 29.
    const QList<bool> calc(16, true);
    QList<bool> tax(7, false);
    tax[0] = true; // position 23
    const QString stored = QStringLiteral("NIIIIIIINI    INN  INI");
    // Position 1 comes out as 'I' although the stored string has 'N' there, 18 and 19 become "__",
    // and "INI" at 20 to 22 is copied from the stored string.
    const QString dio = payflags::calculationDio(calc, stored, tax);
    EXPECT_EQ(dio, QStringLiteral("IIIIIIIIIIIIIIIII__INIINNNNNN_"));
    // A stored string too short for the posting positions gives blanks there, written as '_'.
    EXPECT_EQ(payflags::calculationDio(calc, QStringLiteral("N"), tax).mid(19, 3), QStringLiteral("___"));
}

TEST(PayElementFlags, APostingSaveKeepsEveryOtherPosition)
{
    const QString stored = QStringLiteral("IIIIIIIIIIIIIIIII__NNNIIIIIII_");
    const QString dio = payflags::postingDio(stored, true, false, true);
    EXPECT_EQ(dio.left(19), stored.left(19));
    EXPECT_EQ(dio.mid(19, 3), QStringLiteral("INI"));
    EXPECT_EQ(dio.mid(22), stored.mid(22));
}

TEST(PayElementFlags, TheReportingFieldsAreNormalisedAndDio2KeepsItsTail)
{
    EXPECT_EQ(payflags::yesNo(QStringLiteral("i")), QStringLiteral("I"));
    EXPECT_EQ(payflags::yesNo(QStringLiteral("x")), QStringLiteral("N"));
    EXPECT_EQ(payflags::yesNo(QString()), QStringLiteral("N"));
    EXPECT_EQ(payflags::returnColumn(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(payflags::returnColumn(QStringLiteral("_")), QStringLiteral("0"));
    EXPECT_EQ(payflags::returnColumn(QStringLiteral("0")), QStringLiteral("0"));
    const QString stored = QStringLiteral("N0NNNNNABCDEFGHIJKLMNOP");
    // Seven new characters replace the first seven stored ones, and the tail from 'A' on stays.
    // Feeding the result back in must change nothing.
    const QString once = payflags::reportingDio2(QStringLiteral("I3NNINN"), stored, false);
    EXPECT_EQ(once, QStringLiteral("I3NNINNABCDEFGHIJKLMNOP"));
    EXPECT_EQ(payflags::reportingDio2(QStringLiteral("I3NNINN"), once, false), once);
    EXPECT_EQ(payflags::reportingDio2(QStringLiteral("I3NNINN"), {}, true), QStringLiteral("I3NNINN"));
}

} // namespace
