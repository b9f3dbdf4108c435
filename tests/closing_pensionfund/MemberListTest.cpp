/*
 * Checks which persons the pension fund member list selects and how its printed form is laid out.
 * The selection tests build a filter from the defaults read out of the database, narrow one bound
 * at a time and compare the names returned. The print test calls the stored procedure
 * ZRK_lista_mnyp instead and reads the finished text lines back from zrk_wlist.
 */
#include "closing/pensionfund/MemberList.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_pensionfund/PensionFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace pensionfund;

class MemberListTest : public testsupport::PensionFixture {
protected:
    // The widest filter for 2024.03: the person and name bounds come from the stored persons, so a
    // test has to change just the bound it is about. The cut-off of March 1 shuts out Szabó, who
    // left on February 29.
    MemberFilter filter(MemberFilter::Kind kind = MemberFilter::Kind::Private)
    {
        const MemberFilterDefaults d = MemberList::defaults(dm().adoPeldany);
        MemberFilter f;
        f.kind = kind;
        f.personFrom = d.personFrom;
        f.personTo = d.personTo;
        f.nameFrom = d.nameFrom;
        f.nameTo = d.nameTo;
        f.unitFrom = 0;
        f.unitTo = 99;
        f.payPointFrom = 0;
        f.payPointTo = 99;
        f.year = 2024;
        f.month = 3;
        f.cutOff = QDate(2024, 3, 1);
        return f;
    }

    // Keeps the order in which select returns the rows, so the comparisons check the sorting too.
    QStringList names(const MemberFilter& f)
    {
        QStringList result;
        for (const MemberRow& row : MemberList::select(dm().adoPeldany, f))
            result << row.nev;
        return result;
    }
};

TEST_F(MemberListTest, DefaultsAreTheLowestAndHighestPersonAndName)
{
    const MemberFilterDefaults d = MemberList::defaults(dm().adoPeldany);
    // The bounds span all four persons, including Szabó and Tóth, whom the private list for March
    // leaves out.
    EXPECT_EQ(d.personFrom, 101);
    EXPECT_EQ(d.personTo, 104);
    EXPECT_EQ(d.nameFrom, QStringLiteral("Kovács Éva"));
    EXPECT_EQ(d.nameTo, QStringLiteral("Tóth Zsuzsa"));
}

TEST_F(MemberListTest, ListsMembersOfTheMonthWithAMonthRowByKind)
{
    // Szabó left the fund before March; Tóth has no March row; the ended membership of Kovács is not
    // listed, the open-ended one of Nagy is.
    EXPECT_EQ(names(filter()), (QStringList{QStringLiteral("Kovács Éva"), QStringLiteral("Nagy Béla")}));
    MemberFilter f = filter();
    f.personFrom = 102;
    EXPECT_EQ(names(f), QStringList{QStringLiteral("Nagy Béla")});
    f = filter();
    // "Kovács Éva" sorts before "L" and "Nagy Béla" after it. The lower bound is still "Kovács
    // Éva" itself, so this also shows that the bound is inclusive.
    f.nameTo = QStringLiteral("L");
    EXPECT_EQ(names(f), QStringList{QStringLiteral("Kovács Éva")});

    // Tóth's voluntary membership is not enough by itself; the March row makes her appear.
    addMonth(4, 2024, 3, 250000, 0);
    EXPECT_EQ(names(filter(MemberFilter::Kind::Voluntary)), QStringList{QStringLiteral("Tóth Zsuzsa")});
}

TEST_F(MemberListTest, ThePrintedListHasOneReadyLinePerMemberAndTheHeadingOnTheLastRow)
{
    platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_lista_mnyp;1"));
    proc.declareParameters();
    // The values are positional and must keep the order of the procedure's parameters. The first,
    // 500, is the list id by which the rows are read back below.
    const QList<QVariant> values{500,
                                 2024,
                                 3,
                                 101,
                                 104,
                                 QStringLiteral("A"),
                                 QStringLiteral("Z"),
                                 0,
                                 99,
                                 0,
                                 99,
                                 0,
                                 999,
                                 1,
                                 0,
                                 QDateTime(QDate(2024, 3, 1), QTime())};
    // Parameter 0 is skipped, so values.at(0) goes to parameter 1 and the sixteenth value to
    // parameter 16.
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();

    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT ssz, ch0, ch1 FROM zrk_wlist WHERE id = 500 ORDER BY ssz"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(1).asString(),
              QStringLiteral(
                  "   101 Kovács Éva                     12        300000             24000  9999.12.31"));
    q.next();
    EXPECT_TRUE(q.field(1).asString().startsWith(QStringLiteral("   102 Nagy Béla")));
    // Field 2 is ch1; the query now stands on Nagy's row, the second and last.
    EXPECT_EQ(q.field(2).asString(),
              QStringLiteral("2024.03. havi magánnyugdíjpénztári tagok, kilépési határnap: 2024.03.01"));
}

} // namespace
