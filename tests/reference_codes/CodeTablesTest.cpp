/*
 * Exercises the storage of code tables without a window: reading the type catalogue, adding,
 * renaming and deleting codes, and choosing the page and third label for a type. Numeric and
 * character codes share zrk_kod and are told apart by tipus, while funds live in zrk_ptar. Writes
 * go through CodeTables and are often checked by counting rows with SQL, so that a reading method
 * cannot mask a wrong write. The page rule is static and is tested without a session.
 */
#include "reference/codes/CodeTables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a CodeTables of its own on the session's database, next to direct SQL access for
// checking what was written.
class CodeTablesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // New ids are drawn through a callback into the data module. The lambda captures the
        // fixture, which owns tables and so outlives it.
        tables = std::make_unique<CodeTables>(dm().adoPeldany, [this] { return dm().NextId(); });
    }

    // The condition is appended as raw SQL, so callers write the quotes around text values
    // themselves.
    int rows(const QString& condition)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE ") + condition);
    }

    std::unique_ptr<CodeTables> tables;
};

TEST_F(CodeTablesTest, NewInstanceCarriesTheCatalogueAndThePayElementValueLists)
{
    QStringList visible;
    for (const CodeTables::CodeType& t : tables->types(false))
        visible << t.type;
    EXPECT_EQ(visible, (QStringList{QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("F"),
                                    QStringLiteral("B"), QStringLiteral("BA"), QStringLiteral("P"),
                                    QStringLiteral("IK"), QStringLiteral("OR")}));
    // Passing true adds the hidden types: 23 in all against the 8 above, so 15 are hidden.
    EXPECT_EQ(tables->types(true).size(), 23);

    const QList<CodeTables::Code> kinds = tables->numericCodes(QStringLiteral("J2"));
    ASSERT_EQ(kinds.size(), 6);
    EXPECT_EQ(kinds.first().name, QStringLiteral("Járandóság"));
    // Base 23 (the given pay elements) is entry 23 of its list.
    EXPECT_EQ(tables->numericName(QStringLiteral("J4"), 23), QStringLiteral("Adott jogcímek"));
    EXPECT_EQ(tables->numericCodes(QStringLiteral("I")).size(), 53);
    EXPECT_EQ(tables->numericName(QStringLiteral("I"), 68), QStringLiteral("Túlóra 8"));
}

TEST_F(CodeTablesTest, ABankKeepsItsAccountInARowOfTheSameCodeAndId)
{
    // One add writes two rows: BA holds the name and BB the account number.
    ASSERT_EQ(tables->addNumeric(QStringLiteral("BA"), QStringLiteral("12"),
                                 QStringLiteral("Minta Bank Zrt."),
                                 QStringLiteral("117730161111101800000000")),
              CodeTables::AddOutcome::Stored);
    EXPECT_EQ(rows(QStringLiteral("tipus = 'BA' AND kod = 12 AND nev = 'Minta Bank Zrt.'")), 1);
    EXPECT_EQ(rows(QStringLiteral("tipus = 'BB' AND kod = 12 AND nev = '117730161111101800000000'")), 1);
    // One distinct id over both rows shows that the pair shares it, instead of drawing a second id
    // for the account.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(DISTINCT id) FROM zrk_kod WHERE kod = 12 AND tipus IN ('BA', 'BB')")),
              1);
    // The caller asks with BA; finding the BB row is the work of thirdField.
    EXPECT_EQ(tables->thirdField(QStringLiteral("BA"), 12), QStringLiteral("117730161111101800000000"));

    // Deleting by BA has to take the BB row along, or the account would stay behind without its
    // bank.
    tables->deleteNumeric(QStringLiteral("BA"), 12);
    EXPECT_EQ(rows(QStringLiteral("kod = 12 AND tipus IN ('BA', 'BB')")), 0);
}

TEST_F(CodeTablesTest, RenamingABankWithoutAccountAddsTheAccountRow)
{
    // Inserted with SQL because the case needs a bank that has no BB row.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (555, 'BA', 3, 'Régi Bank')"));
    tables->modifyNumeric(QStringLiteral("BA"), 3, QStringLiteral("Új Bank"), QStringLiteral("12345678"));
    EXPECT_EQ(rows(QStringLiteral("tipus = 'BA' AND kod = 3 AND nev = 'Új Bank'")), 1);
    // The added account row takes over id 555 from the bank row.
    EXPECT_EQ(rows(QStringLiteral("tipus = 'BB' AND kod = 3 AND id = 555 AND nev = '12345678'")), 1);
    // A second rename updates the same account row.
    tables->modifyNumeric(QStringLiteral("BA"), 3, QStringLiteral("Új Bank"), QStringLiteral("87654321"));
    EXPECT_EQ(rows(QStringLiteral("tipus = 'BB' AND kod = 3")), 1);
    EXPECT_EQ(tables->thirdField(QStringLiteral("BA"), 3), QStringLiteral("87654321"));
}

TEST_F(CodeTablesTest, AFrameKindKeepsItsMonthsInTheCharacterCode)
{
    // The third field of this type is a number of months, passed and returned as text.
    tables->addNumeric(QStringLiteral("IK"), QStringLiteral("2"), QStringLiteral("Negyedéves keret"),
                       QStringLiteral("3"));
    EXPECT_EQ(tables->thirdField(QStringLiteral("IK"), 2), QStringLiteral("3"));
    // Name and months are changed by the same call, so both are read back.
    tables->modifyNumeric(QStringLiteral("IK"), 2, QStringLiteral("Féléves keret"), QStringLiteral("6"));
    EXPECT_EQ(tables->thirdField(QStringLiteral("IK"), 2), QStringLiteral("6"));
    EXPECT_EQ(tables->numericName(QStringLiteral("IK"), 2), QStringLiteral("Féléves keret"));
}

TEST_F(CodeTablesTest, CodesThatAreNotPositiveOrExistAlreadyAreNotStored)
{
    // Code 0 is reported as NotStored, which callers can tell apart from Duplicate.
    EXPECT_EQ(tables->addNumeric(QStringLiteral("K"), QStringLiteral("0"), QStringLiteral("Nulla hely"), {}),
              CodeTables::AddOutcome::NotStored);
    EXPECT_EQ(tables->addNumeric(QStringLiteral("K"), QStringLiteral("7"), QStringLiteral("Telephely"), {}),
              CodeTables::AddOutcome::Stored);
    EXPECT_EQ(tables->addNumeric(QStringLiteral("K"), QStringLiteral("7"), QStringLiteral("Másik"), {}),
              CodeTables::AddOutcome::Duplicate);
    // The same code of another type is no duplicate.
    EXPECT_EQ(tables->addNumeric(QStringLiteral("S"), QStringLiteral("7"), QStringLiteral("Egység"), {}),
              CodeTables::AddOutcome::Stored);
    // Exactly two rows remain, code 7 of K and code 7 of S: neither the zero nor the second K 7
    // was written.
    EXPECT_EQ(rows(QStringLiteral("kod IN (0, 7) AND tipus IN ('K', 'S')")), 2);

    EXPECT_EQ(
        tables->addCharacter(QStringLiteral("OR"), QStringLiteral("HU"), QStringLiteral("Magyarország")),
        CodeTables::AddOutcome::Stored);
    EXPECT_EQ(tables->addCharacter(QStringLiteral("OR"), QStringLiteral("HU"), QStringLiteral("Más")),
              CodeTables::AddOutcome::Duplicate);
    // The code HU is the key and stays; only the name changes.
    tables->modifyCharacter(QStringLiteral("OR"), QStringLiteral("HU"), QStringLiteral("Magyar Köztársaság"));
    EXPECT_EQ(tables->characterName(QStringLiteral("OR"), QStringLiteral("HU")),
              QStringLiteral("Magyar Köztársaság"));
}

TEST_F(CodeTablesTest, FundsAreAddedWithoutADuplicateCheckAndNamesKeepApostrophes)
{
    // The apostrophe would end an SQL literal early if the name were pasted in unescaped.
    const CodeTables::Fund fund{QStringLiteral("0012"), QStringLiteral("Dolgozók' Pénztára"),
                                QStringLiteral("1177"), QStringLiteral("123"), QStringLiteral("146")};
    EXPECT_TRUE(tables->addFund(fund));
    // Adding the same fund again succeeds and leaves a second row, unlike the codes of zrk_kod.
    EXPECT_TRUE(tables->addFund(fund));
    EXPECT_FALSE(tables->addFund({QStringLiteral("0"), QStringLiteral("Semmi"), {}, {}, {}}));
    // ver and kezelo are not given in the Fund above; addFund fills them in.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_ptar WHERE penztar = '0012' AND ver = '0' AND kezelo = '99'")),
              2);
    EXPECT_EQ(tables->funds().first().nev, QStringLiteral("Dolgozók' Pénztára"));
    // Deletion goes by fund code, so both rows of "0012" disappear in one call.
    tables->deleteFund(QStringLiteral("0012"));
    EXPECT_TRUE(tables->funds().isEmpty());
}

// One row of the page table: a type code with the page and the third field label it must lead to.
struct PageCase {
    const char* name;
    const char* type;
    CodeTables::Page page;
    // UTF-8 text; an empty string means that the type has no label for a third field.
    const char* thirdLabel;
};

// Derives from the plain gtest class because pageOf and thirdFieldLabel are static and need no
// database.
class CodeTypePage : public ::testing::TestWithParam<PageCase> {};

TEST_P(CodeTypePage, TypeChoosesThePage)
{
    EXPECT_EQ(CodeTables::pageOf(QString::fromLatin1(GetParam().type)), GetParam().page);
    EXPECT_EQ(CodeTables::thirdFieldLabel(QString::fromLatin1(GetParam().type)),
              QString::fromUtf8(GetParam().thirdLabel));
}

// Unchanged is the answer for a hidden list such as J1: the type names no page, and the window
// stays on the one it shows.
INSTANTIATE_TEST_SUITE_P(
    Types, CodeTypePage,
    ::testing::Values(PageCase{"Fund", "P", CodeTables::Page::Funds, ""},
                      PageCase{"Country", "OR", CodeTables::Page::Character, ""},
                      PageCase{"PayPoint", "K", CodeTables::Page::Numeric, ""},
                      PageCase{"Bank", "BA", CodeTables::Page::Numeric, "Bankszámlaszám"},
                      PageCase{"FrameKind", "IK", CodeTables::Page::Numeric, "Hónapok száma :"},
                      PageCase{"HiddenList", "J1", CodeTables::Page::Unchanged, ""}),
    CaseName());

} // namespace
