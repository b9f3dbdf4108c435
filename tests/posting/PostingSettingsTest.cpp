/*
 * Checks the posting settings at two levels. The plain TESTs call the static rules of
 * PostingSettings, which turn class strings, years and typed letters into their normal form
 * without a database. The fixture tests load a PostingSettingsValues, change it, save it and then
 * look at the rows of zrk_puy directly, so that an error made alike in loading and saving cannot
 * hide. The position of an entry in the rows list decides which keys it is stored under.
 */
#include "posting/settings/PostingSettings.h"
#include "tests/support/SessionFixture.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using posting::PostingSettings;
using posting::PostingSettingsValues;

namespace {

class PostingSettingsTest : public testsupport::SessionFixture {
protected:
    // Builds a new object on each call, so a load after a save gets its values from the database
    // and not from the object that saved them. The callback supplies ids from the data module.
    PostingSettings settings()
    {
        return PostingSettings(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    QVariant value(const char* key)
    {
        // The stored name is upper-cased before the comparison, so the key has to be passed in
        // capitals.
        return instanceValue(
            QStringLiteral("SELECT kod FROM zrk_puy WHERE UPPER(nev) = '%1'").arg(QLatin1String(key)));
    }
    // Counts the rows of a key: 0 shows that nothing was inserted, and more than 1 that a save
    // added a row instead of updating the existing one.
    int rows(const char* key)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE UPPER(nev) = '%1'").arg(QLatin1String(key)));
    }
};

} // namespace

// The class strings read position by position (a shorter one clears the missing classes, a lower-case
// letter is no 'I') and are always saved as ten letters.
TEST(PostingSettingsRules, ClassStringsReadAndWriteTenClasses)
{
    const struct {
        const char* stored;
        const char* saved;
    } cases[] = {
        {"IINNNNNNNI", "IINNNNNNNI"}, {"II", "IINNNNNNNN"},           {"", "NNNNNNNNNN"},
        {"iNI", "NNINNNNNNN"},        {"IIIIIIIIIIII", "IIIIIIIIII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostingSettings::classText(PostingSettings::classesOf(QLatin1String(c.stored))),
                  QLatin1String(c.saved))
            << c.stored;
}

// The captions of rows 1-4 and 7 by the payroll year, compared as text; an empty year is before 2012.
TEST(PostingSettingsRules, CaptionsFollowThePayrollYear)
{
    const struct {
        const char* year;
        // Counted from zero, so 2 is the third row of the window and 6 the seventh.
        int row;
        const char* caption;
        bool enabled;
    } cases[] = {
        {"2011", 2, "Nyugdíjbiztosítási járulék :", true},
        {"", 2, "Nyugdíjbiztosítási járulék :", true},
        {"2011", 0, "Egészségbiztosítási járulék :", true},
        {"2011", 6, "27%-os egészségügyi  hozzájárulás :", true},
        {"2012", 2, "SZOCHO 2012 : ", true},
        {"2012", 1, "Egészségbiztosítási járulék (pénzbeli):", false},
        {"2012", 6, "27%-os egészségügyi  hozzájárulás :", true},
        {"2024", 2, "SZOCHO 2012-től : ", true},
        {"2024", 6, "14%-os egészségügyi  hozzájárulás : : ", true},
        {"2024", 3, "Munkaadói járulék :", false},
        {"2024", 4, "Egészségügyi hozzájárulás :", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " row " << c.row);
        // The captions are compared to the letter, including double blanks, trailing blanks and
        // repeated colons; tidying one up in the code breaks the test.
        EXPECT_EQ(PostingSettings::caption(c.row, QString::fromUtf8(c.year)), QString::fromUtf8(c.caption));
        EXPECT_EQ(PostingSettings::captionEnabled(c.row, QString::fromUtf8(c.year)), c.enabled);
    }
}

TEST(PostingSettingsRules, TheLetterFieldsTakeTheirLettersOnly)
{
    const struct {
        char typed;
        char grouping;
        char class6;
        bool groupingRejected;
    } cases[] = {{'j', 'J', 'N', false}, {'T', 'T', 'N', false}, {'o', 'O', 'N', false},
                 {'x', 'O', 'N', true},  {'i', 'O', 'I', true},  {'n', 'O', 'N', true}};
    for (const auto& c : cases) {
        // Reset for each letter, so that a rejection cannot carry over to the next case.
        bool rejected = false;
        EXPECT_EQ(PostingSettings::groupingLetter(QLatin1Char(c.typed), &rejected), QLatin1Char(c.grouping))
            << c.typed;
        EXPECT_EQ(rejected, c.groupingRejected) << c.typed;
        EXPECT_EQ(PostingSettings::primaryClass6Letter(QLatin1Char(c.typed)), QLatin1Char(c.class6))
            << c.typed;
    }
}

// A new instance holds the rows of the update-only keys, so the first save stores them; the flags and
// the accounts of rows 10-18 are inserted; each row's boxes go to that row's own keys.
TEST_F(PostingSettingsTest, SaveStoresEveryKeyAndLoadReadsItBack)
{
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
    // The loaded values are the base for the changes below; entries that are not touched go back
    // as they were loaded.
    PostingSettingsValues v = settings().load();
    EXPECT_EQ(v.year, QStringLiteral("2024"));
    EXPECT_TRUE(v.grouping.isEmpty());
    ASSERT_EQ(v.rows.size(), 18);
    v.grouping = QStringLiteral("J");
    v.primaryClass6 = QStringLiteral("N");
    v.fileLocation = QStringLiteral("C:\\Könyvelés\\feladás.txt");
    v.dimensionUsed = {true, false, true};
    v.requiredClasses[0] = PostingSettings::classesOf(QStringLiteral("IINNNNNNNI"));
    v.requiredClasses[1] = PostingSettings::classesOf(QStringLiteral("II"));
    // The four members are debit account, credit account and the two boxes. Entry 0 goes to
    // PWEUJT, PWEUJK and PWEUJ3, entry 8 to PWSTART3 and PWSTART4, entry 9 to the PW25SZJA keys.
    // Only one box is set in entries 1, 8 and 9, so swapped boxes or a shifted row would show.
    v.rows[0] = {QStringLiteral("4711"), QStringLiteral("5411"), false, false};
    v.rows[1] = {QStringLiteral("4712"), QStringLiteral("5412"), true, false};
    v.rows[8] = {QString(), QString(), true, false};
    v.rows[9] = {QStringLiteral("462"), QStringLiteral("569"), false, true};
    // save() returns the names of the keys it could not store; an empty list means that all went
    // in.
    EXPECT_TRUE(settings().save(v).isEmpty());

    const struct {
        const char* key;
        const char* value;
    } stored[] = {
        {"PWFGYUJT", "J"},
        {"PWFK6", "N"},
        {"PWDIM2SOR", "IINNNNNNNI"},
        {"PWDIM3SOR", "IINNNNNNNN"},
        {"PWDIM4SOR", "NNNNNNNNNN"},
        {"PWDIM2", "I"},
        {"PWDIM3", "N"},
        {"PWDIM4", "I"},
        {"PWEUJT", "4711"},
        {"PWEUJK", "5411"},
        {"PWEUJ3", "N"},
        {"PWEPJ3", "I"},
        {"PWSTART3", "I"},
        {"PWSTART4", "N"},
        {"PW25SZJAT", "462"},
        {"PW25SZJAK", "569"},
        {"PW25SZJA4", "I"},
        {"PWFTBJ3", "N"},
    };
    for (const auto& s : stored) {
        EXPECT_EQ(value(s.key).toString(), QString::fromUtf8(s.value)) << s.key;
        // Exactly one row per key, whether the save updated or inserted it.
        EXPECT_EQ(rows(s.key), 1) << s.key;
    }
    EXPECT_EQ(value("PWFKDIR").toString(), QStringLiteral("C:\\Könyvelés\\feladás.txt"));

    const PostingSettingsValues back = settings().load();
    EXPECT_EQ(back.grouping, QStringLiteral("J"));
    EXPECT_EQ(PostingSettings::classText(back.requiredClasses[0]), QStringLiteral("IINNNNNNNI"));
    EXPECT_TRUE(back.rows.at(1).third);
    EXPECT_FALSE(back.rows.at(0).third);
    EXPECT_EQ(back.rows.at(9).debit, QStringLiteral("462"));
    // The inner parentheses are needed: without them the macro would take the commas in the braces
    // for argument separators.
    EXPECT_EQ(back.dimensionUsed, (std::array<bool, 3>{true, false, true}));
}

// An update-only key whose row is gone is reported by name and nothing of it is stored; the other keys
// are saved. A stored key without its row gets one.
TEST_F(PostingSettingsTest, AnUpdateOnlyKeyWithoutItsRowIsReported)
{
    // One key of each kind loses its row: PWEUJT is only ever updated, while PW25SZJAT is inserted
    // when absent.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev IN ('PWEUJT', 'PW25SZJAT')"));
    PostingSettingsValues v = settings().load();
    v.rows[0].debit = QStringLiteral("4711");
    v.rows[0].credit = QStringLiteral("5411");
    v.rows[9].debit = QStringLiteral("462");
    // Only the debit key is named. The credit account of the same entry has its own key and is
    // still stored.
    EXPECT_EQ(settings().save(v), QStringList{QStringLiteral("PWEUJT")});
    EXPECT_EQ(rows("PWEUJT"), 0);
    EXPECT_EQ(value("PWEUJK").toString(), QStringLiteral("5411"));
    EXPECT_EQ(value("PW25SZJAT").toString(), QStringLiteral("462"));
}
