// The full addresses of a person with their summaries, and the postcode register's rules, on both
// engines.
#include "personnel/saves/AddressBook.h"
#include "personnel/saves/PostcodeRegister.h"

#include "../personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Saves the addresses of one person through the address book, then reads back both the address row
// and the summary columns of the person's own row in zrk_kszt. The postcode register is tried
// twice: its lookup against the database the session fixture sets up, and its two city rules as
// plain functions with a stub lookup and no database. The database tests share the person with id
// 1 that SetUp inserts, and their queries on zrk_kszt name no person, so they count on that being
// the one row there.
class AddressBookTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
    }
    QVariant value(const QString& sql) { return instanceValue(sql); }
};

TEST_F(AddressBookTest, SaveInsertsThenUpdatesAndWritesThePaddedSummary)
{
    AddressBook book(dm().adoPeldany, QStringLiteral("7"));
    // Reading a type that was never saved gives a default Address, not an error.
    EXPECT_EQ(book.read(1, QStringLiteral("ID")), Address{});
    // The leading blank and the fifth digit of the postcode are deliberate: the address row keeps
    // "67201" without the blank, while the summary takes the first four characters, "6720".
    const Address first{QStringLiteral(" 67201"),  QStringLiteral("Szeged"), QStringLiteral("Kossuth Lajos"),
                        QStringLiteral("sugárút"), QStringLiteral("123/B"),  QString(),
                        QStringLiteral("II"),      QStringLiteral("10"),     QStringLiteral("45")};
    // The type carries a trailing blank here and none in the later save and read, yet all of them
    // must reach the same row.
    book.save(1, QStringLiteral("ID "), first);
    EXPECT_EQ(value(QStringLiteral("SELECT irsz FROM zrk_cim WHERE szem_id = 1 AND tipus = 'ID'")).toString(),
              QStringLiteral("67201"));
    EXPECT_EQ(value(QStringLiteral("SELECT icimi FROM zrk_kszt")).toString(), QStringLiteral("6720"));
    // The city is filled with blanks to 20 characters: 6 letters and 14 blanks.
    EXPECT_EQ(value(QStringLiteral("SELECT icimv FROM zrk_kszt")).toString(),
              QStringLiteral("Szeged              "));
    // The empty building keeps its blank; the line is cut at 30.
    EXPECT_EQ(value(QStringLiteral("SELECT icimu FROM zrk_kszt")).toString(),
              QStringLiteral("Kossuth Lajos sugárút 123/B  I"));
    // Saving the "ID" address must leave the summary columns of another address type empty.
    EXPECT_EQ(value(QStringLiteral("SELECT acimv FROM zrk_kszt")).toString(), QString());

    const Address moved{QStringLiteral("1051"),
                        QStringLiteral("Budapest"),
                        QStringLiteral("Nádor"),
                        QStringLiteral("utca"),
                        QStringLiteral("7."),
                        QString(),
                        QString(),
                        QString(),
                        QString()};
    book.save(1, QStringLiteral("ID"), moved);
    // The second save of the same person and type updates the row, so the count stays at 1.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 1);
    EXPECT_EQ(book.read(1, QStringLiteral("ID")).street, QStringLiteral("Nádor"));
    // A shorter line is padded to the same 30 characters: 13 of text and 17 blanks, so nothing of
    // the earlier, longer summary is left behind.
    EXPECT_EQ(value(QStringLiteral("SELECT icimu FROM zrk_kszt")).toString(),
              QStringLiteral("Nádor utca 7.                 "));
    // The "7" given to the AddressBook constructor is stamped on the person's row by the save.
    EXPECT_EQ(value(QStringLiteral("SELECT lmu FROM zrk_kszt")).toString(), QStringLiteral("7"));
}

TEST_F(AddressBookTest, TheRegisterGivesTheSeededCities)
{
    PostcodeRegister register_(dm().adoPeldany);
    // Blanks around the code are ignored by the lookup.
    EXPECT_EQ(register_.city(QStringLiteral(" 6720 ")), QStringLiteral("Szeged"));
    EXPECT_EQ(register_.city(QStringLiteral("1051")), QStringLiteral("Budapest"));
    EXPECT_EQ(register_.city(QStringLiteral("9021")), QStringLiteral("Győr"));
    // A code the register does not hold gives an empty string, which the city rules below take as
    // unknown.
    EXPECT_EQ(register_.city(QStringLiteral("9999")), QString());
}

struct CityCase {
    const char* name;
    const char* postcode;
    const char* city;
    const char* forRecord;
    const char* forDialog;
};

class CityRuleTest : public ::testing::TestWithParam<CityCase> {};

TEST_P(CityRuleTest, ThePostcodeFillsTheCity)
{
    // The stub knows 6720 alone. When 1051 still yields Budapest, the name comes from the rule
    // itself and not from the lookup.
    const auto lookup = [](const QString& code) {
        return code == QLatin1String("6720") ? QStringLiteral("Szeged") : QString();
    };
    const CityCase& c = GetParam();
    const QString postcode = QString::fromUtf8(c.postcode);
    const QString city = QString::fromUtf8(c.city);
    // Both rules get the same input, so each case shows where they part: the record may overwrite
    // or empty a typed city, the dialog just fills an empty one.
    EXPECT_EQ(PostcodeRegister::cityForRecord(postcode, city, lookup), QString::fromUtf8(c.forRecord));
    EXPECT_EQ(PostcodeRegister::cityForDialog(postcode, city, lookup), QString::fromUtf8(c.forDialog));
}

// With 6720 and "Szőreg" the record takes "Szeged" from the lookup while the dialog keeps
// "Szőreg". With 9999 the lookup is empty, so the record loses its city and the dialog keeps it.
// The name of each case becomes part of the test name, so it must be unique and hold no blanks or
// accents.
INSTANTIATE_TEST_SUITE_P(
    Rules, CityRuleTest,
    ::testing::Values(CityCase{"EmptyPostcode", "", "Szeged", "", "Szeged"},
                      CityCase{"BudapestFillsAnEmptyCity", "1051", "", "Budapest", "Budapest"},
                      CityCase{"BudapestKeepsATypedCity", "1051", "Pesterzsébet", "Pesterzsébet",
                               "Pesterzsébet"},
                      CityCase{"CountyReplacesBudapest", "6720", "Budapest", "Szeged", "Budapest"},
                      CityCase{"UnknownEmptiesTheRecordCity", "9999", "Budapest", "", "Budapest"},
                      CityCase{"DialogKeepsATypedCity", "6720", "Szőreg", "Szeged", "Szőreg"},
                      CityCase{"DialogFillsAnEmptyCity", "6720", "", "Szeged", "Szeged"}),
    [](const ::testing::TestParamInfo<CityCase>& param) { return std::string(param.param.name); });

} // namespace
