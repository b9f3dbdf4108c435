/*
 * Tests the small rule language that says how a certificate line is collected, first the parser
 * alone and then the yearly stored procedure that applies the rules. A rule is a list of "column =
 * source(arguments)" terms separated by semicolons. The database tests store a rule on a catalogue
 * line with setRule(), run collect() for a person and read the written line back with row(). The
 * rule must be stored before collect() runs, and several collections in one test work on the same
 * rows, so their order matters.
 */
#include "returns/procedures/CollectionRules.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/returns/CertificateFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::ParseCollectionRule;
using returns::RuleTerm;

TEST(CollectionRuleTest, ReadsTheTermsOrNamesTheOneItCannotRead)
{
    struct Case {
        const char* rule;
        int terms;
        const char* error; // a part of the error, empty for a sound rule
    };
    // Letter case, blanks and a closing semicolon do not matter. One unreadable term makes the
    // whole rule fail: "o1 = havi(adoelo); DROP TABLE zrk_kszt" gives 0 terms although its first
    // term is sound. A column may be set only once, a range must not run backwards, and the error
    // quotes the term at fault.
    const Case cases[] = {
        {"", 0, ""},
        {"o1 = elem(100-199, 300)", 1, ""},
        {" O2=ELEM( 100 - 199 ) ; ho = honap(100) ;", 2, ""},
        {"o3 = havi(adoelo); o4 = havih(rend)", 2, ""},
        {"o1 = elem(100); o1 = elem(200)", 0, "kétszer"},
        {"o5 = elem(100)", 0, "o5 = elem(100)"},
        {"o1 = osszeg(100)", 0, "osszeg"},
        {"o1 = elem(199-100)", 0, "elem(199-100)"},
        {"o1 = elem(1x)", 0, "elem(1x)"},
        {"o1 = havi(szem_id)", 0, "havi(szem_id)"},
        {"o1 = havi(adoelo); DROP TABLE zrk_kszt", 0, "DROP TABLE"},
        {"o1 = havih(ev)", 0, "havih(ev)"},
        {"1000-1999", 0, "1000-1999"},
    };
    for (const Case& c : cases) {
        const returns::ParsedRule parsed = ParseCollectionRule(QString::fromUtf8(c.rule));
        EXPECT_EQ(parsed.terms.size(), c.terms) << c.rule;
        // Looks at the first character, so an empty string means that the rule has to parse
        // without an error.
        if (*c.error)
            EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.error)))
                << c.rule << ": " << parsed.error.toStdString();
        else
            EXPECT_TRUE(parsed.ok()) << c.rule << ": " << parsed.error.toStdString();
    }
    const returns::ParsedRule ranges = ParseCollectionRule(QStringLiteral("ho = honap(100-199, 300)"));
    ASSERT_EQ(ranges.terms.size(), 1);
    // Target 0 stands for the ho column. A single code is kept as a range of itself, so 300
    // becomes {300, 300}.
    EXPECT_EQ(ranges.terms.at(0).target, 0);
    EXPECT_EQ(ranges.terms.at(0).source, RuleTerm::Source::Months);
    EXPECT_EQ(ranges.terms.at(0).codes, (QList<std::pair<int, int>>{{100, 199}, {300, 300}}));
}

class AnnualCollectionTest : public testsupport::CertificateFixture {
protected:
    // Runs the collection of the year, which has its own procedure, and returns the output
    // parameter that lists the skipped lines. It is empty when every rule could be read.
    QString collect(int person, int year = 2023)
    {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_ado_m30_gyujt_%1").arg(year));
        proc.declareParameters();
        proc.param(1).setValue(year);
        proc.param(2).setValue(person);
        proc.execProc();
        return proc.param(QStringLiteral("@hibas_sorok")).asString();
    }
};

// Each rule on line 1, the person's row after the collection as "ho o1 o2 o3 o4" (empty: no row).
TEST_F(AnnualCollectionTest, EachTermGivesItsColumnFromTheClosedItemsAndTheMonthResults)
{
    // The months of 2023 add up to 45000 + 46851.50 = 91851.50, rounded to 91852. The row of 2022
    // would make it 91951 if the year were ignored.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, adoelo, brutto) VALUES (1, 2023, 1, "
                       "45000, 300000), (1, 2023, 2, 46851.50, 312345.50), (1, 2022, 12, 99, 99)"));
    // The annual adoelo is 91851, one less than the rounded sum of the months, so a mix-up of havi
    // and havih shows in the result.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, rend, adoelo) VALUES (1, 1, 2023, 962345, "
                       "91851)"));
    struct Case {
        const char* rule;
        const char* row;
    };
    // honap counts different months and not items: the three closed items of 100 to 199 give 2.
    // For 100, 200 the sum is 300000 + 300000 + 50000 = 650000.
    const Case cases[] = {
        // closed items of 100 to 199 in 2023: 300000 + 300000 + 12345.50 (rounded); the open one and the
        // one of 2022 are left out
        {"o1 = elem(100-199)", "0 612346 0 0 0"},
        {"o2 = elem(100, 200); o4 = elem(150)", "0 0 650000 0 12346"},
        {"ho = honap(100-199)", "2 0 0 0 0"},
        {"ho = honap(100-299); o1 = elem(200-299)", "3 50000 0 0 0"},
        {"o3 = havi(adoelo)", "0 0 0 91852 0"},
        {"o1 = havih(rend); o2 = havih(adoelo)", "0 962345 91851 0 0"},
        {"o1 = elem(5000-5999)", ""}, // nothing to collect: no row
    };
    // The cases share one person and one line, so each collection meets the row of the case
    // before. Columns that the new rule does not name go back to 0, and the last case shows that
    // an existing row is removed when nothing is collected.
    for (const Case& c : cases) {
        setRule(1, QString::fromUtf8(c.rule));
        EXPECT_EQ(collect(1), QString()) << c.rule;
        EXPECT_EQ(row(1, 1), QString::fromUtf8(c.row)) << c.rule;
    }
}

TEST_F(AnnualCollectionTest, AnUnknownTermSkipsItsLineAndLinesWithoutARuleKeepWhatTheClerkEntered)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES "
                       "(1, 2, 1, 0, 777, 0, 0, 0), (2, 3, 1, 0, 888, 0, 0, 0), (3, 1, 2, 0, 5, 0, 0, 0)"));
    setRule(1, QStringLiteral("o1 = elem(100-199)"));
    setRule(3, QStringLiteral("o1 = fizetes(100)"));
    const QString skipped = collect(1);
    // The message names the line by its printed number "4.", not by its id 3, and quotes the term.
    EXPECT_TRUE(skipped.contains(QStringLiteral("4."))) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(QStringLiteral("fizetes(100)"))) << skipped.toStdString();
    EXPECT_EQ(row(1, 1), QStringLiteral("0 612346 0 0 0"));
    EXPECT_EQ(row(1, 2), QStringLiteral("0 777 0 0 0")); // no rule: kept
    EXPECT_EQ(row(1, 3), QStringLiteral("0 888 0 0 0")); // unreadable rule: kept
    EXPECT_EQ(row(2, 1), QStringLiteral("0 5 0 0 0"));   // another person: untouched

    // A second collection writes the line anew instead of adding a row.
    collect(1);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ado_tetel WHERE szem_id = 1 AND gyf_id = 1")),
        1);
    // The rules of 2023 do not touch the lines of 2022.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ado_tetel WHERE gyf_id = 7")), 0);
}

} // namespace
