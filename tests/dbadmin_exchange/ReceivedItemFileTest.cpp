#include "dbadmin/exchange/ReceivedItemFile.h"

#include <QFile>

#include <gtest/gtest.h>

using exchange::cutReceivedLine;

namespace {

struct CutCase {
    const char* line;
    const char* name;
    const char* amount;
};

class CuttingALine : public ::testing::TestWithParam<CutCase> {};

TEST_P(CuttingALine, GivesTheNameAndTheAmount)
{
    const CutCase& c = GetParam();
    const exchange::ReceivedLine cut = cutReceivedLine(QString::fromUtf8(c.line));
    EXPECT_EQ(cut.name, QString::fromUtf8(c.name));
    EXPECT_EQ(cut.amountText, QString::fromUtf8(c.amount));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CuttingALine,
    ::testing::Values(
        // Three fields: the whole name and the whole amount.
        CutCase{"1;Kiss Anna;15000", "Kiss Anna", "15000"}, CutCase{"1;Kiss Anna;", "Kiss Anna", "0"},
        // Two fields, one field, an empty line: the name as it stands, no amount.
        CutCase{"1;Kiss Anna", "Kiss Anna", "0"}, CutCase{"Kiss Anna", "", "0"}, CutCase{"", "", "0"},
        // Four fields or more: the sender's rule, which drops the last character twice.
        CutCase{"1;Kiss Anna;15000;x;", "Kiss Anna", "15000"},
        CutCase{"1;Kiss Anna;15000;xy", "Kiss Anna", "15000"},
        CutCase{"1;Kiss Anna;15000;x", "Kiss Anna", "0"}, CutCase{"1;Kiss Anna;15000;", "Kiss Anna", "0"},
        CutCase{"1;Kiss Anna;;xy", "Kiss Anna", "0"},
        CutCase{"1;Őry Ödön;-250;megjegyzés;", "Őry Ödön", "-250"}));

TEST(ReceivedAmount, WholeForintsOnly)
{
    EXPECT_EQ(exchange::receivedAmount(QStringLiteral("15000")), 15000);
    EXPECT_EQ(exchange::receivedAmount(QStringLiteral(" 15 000 ")), 15000);
    EXPECT_EQ(exchange::receivedAmount(QStringLiteral("-250")), -250);
    EXPECT_FALSE(exchange::receivedAmount(QStringLiteral("12,5")));
    EXPECT_FALSE(exchange::receivedAmount(QStringLiteral("tizenöt")));
    EXPECT_FALSE(exchange::receivedAmount(QString()));
}

TEST(ReceivedFile, IsReadInTheWindowsCodePageLineByLine)
{
    QFile file(QStringLiteral(EXCHANGE_GOLDEN_DIR "/fogadas.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = exchange::receivedFileLines(file.readAll());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("x;Árvíztűrő Tükörfúró;1500"),
                                  QStringLiteral("2;Kovács Éva;-200;"), QStringLiteral(";")}));
    // A last line without its end counts; LF alone ends a line too.
    EXPECT_EQ(exchange::receivedFileLines("a\nb"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
