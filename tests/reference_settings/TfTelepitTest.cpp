/*
 * Opens the company data window on prepared settings, types into it and checks both the window's
 * state and the stored rows. The bank account governs the rest: the accept panel is shown only
 * while the account passes its check, so a test that saves has to store or type a valid one first.
 * The two sets of twelve month boxes are read from and written to strings with one character for
 * each month. The last test checks that conversion without a window.
 */
#include "reference/settings/TfTelepit.h"

#include "core/ui/OpenForms.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/settings/CompanySettings.h"
#include "tests/reference_settings/SettingsWindowFixture.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TfTelepitTest : public testsupport::SettingsWindowFixture<TfTelepit> {
protected:
    // The accept button stands for the whole panel: it is shown exactly when the window can be
    // saved.
    bool acceptShown() const { return driver->isShown(QStringLiteral("btnOk1")); }
    QLineEdit& field(const QString& name) const { return driver->get<QLineEdit>(name); }
};

struct StoredAccount {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* account;
    bool acceptable;
};

// A class of its own, so that the tests of TfTelepitTest run once and not once for each account.
class TfTelepitAccount : public TfTelepitTest, public ::testing::WithParamInterface<StoredAccount> {};

// A stored account that does not pass the check hides the accept panel from the start and marks the
// field; a valid one shows the panel.
TEST_P(TfTelepitAccount, StoredAccountDecidesWhetherTheWindowCanBeSaved)
{
    // Stored before the window opens, because the check of the loaded value is what is tested
    // here.
    store(QStringLiteral("PWMNB"), QString::fromLatin1(GetParam().account));
    open();
    EXPECT_EQ(acceptShown(), GetParam().acceptable);
    // Panel, mark and hint have to agree: the mark and the warning hint go with a hidden panel.
    EXPECT_EQ(window->isMarkedInvalid(&field(QStringLiteral("ePwmnb"))), !GetParam().acceptable);
    EXPECT_EQ(field(QStringLiteral("ePwmnb")).toolTip(),
              GetParam().acceptable ? TfTelepit::accountHint : TfTelepit::invalidAccount);
    EXPECT_EQ(OpenFormCount(), 1);
}

// With the weights 9, 7, 3, 1 of Hungarian account numbers, 11773016 sums to 80 and passes, so the
// first case fails on its length alone. The block 60000005 gives 54 + 5 = 59, which is not a
// multiple of ten; ending in 6 it gives 60. In the last case the sixteen digits after the first
// block also give 54 + 6 = 60.
INSTANTIATE_TEST_SUITE_P(
    Accounts, TfTelepitAccount,
    ::testing::Values(StoredAccount{"EightDigitsRightCheckDigit", "11773016", false},
                      StoredAccount{"Empty", "", false},
                      StoredAccount{"SixteenSecondBlockFails", "1177301660000005", false},
                      StoredAccount{"TwentyFourDigits", "117730166000000000000006", true}),
    [](const ::testing::TestParamInfo<StoredAccount>& account) { return std::string(account.param.name); });

TEST_F(TfTelepitTest, TypingAnAccountShowsTheAcceptPanelOnlyWhileValid)
{
    open();
    EXPECT_FALSE(acceptShown());
    driver->type(QStringLiteral("ePwmnb"), QStringLiteral("1177301660000006"));
    EXPECT_TRUE(acceptShown());
    // Fifteen digits are no valid length, so the panel disappears again while the user is typing.
    driver->type(QStringLiteral("ePwmnb"), QStringLiteral("117730166000000"));
    EXPECT_FALSE(acceptShown());
    EXPECT_EQ(platform::FieldColours::shownColour(&field(QStringLiteral("ePwmnb"))),
              platform::FieldColours::invalidColour);
}

TEST_F(TfTelepitTest, SavingWritesEveryKeyWithTheAddressCopiesAndTwelveMonthMarks)
{
    // Without a valid account the accept button pressed below would not be shown.
    store(QStringLiteral("PWMNB"), QStringLiteral("1177301660000006"));
    // Shorter than twelve places: the marks are for the first and fourth month, and the months
    // after them count as blank.
    store(QStringLiteral("PWCOVID20"), QStringLiteral("X__X"));
    open();
    for (const char* month : {"eJan", "eApr"})
        EXPECT_EQ(field(QString::fromLatin1(month)).text(), QStringLiteral("X"));
    // Unmarked months show a blank, not the underscore they are stored as. eJan2 belongs to the
    // second set, for which nothing was stored.
    for (const char* month : {"eEfeb", "eMar", "eMay", "eDec", "eJan2"})
        EXPECT_EQ(field(QString::fromLatin1(month)).text(), QStringLiteral(" "));

    driver->type(QStringLiteral("ePwhn"), QStringLiteral("Öntödei és Gépgyártó Árvíztűrő Kft."));
    driver->type(QStringLiteral("ePwcimi"), QStringLiteral("9024"));
    driver->type(QStringLiteral("ePwcimv"), QStringLiteral("Győr"));
    driver->type(QStringLiteral("ePwcimu"), QStringLiteral("Szent István út 12."));
    // Whatever character is typed, the box turns it into a mark, here in the twelfth place of the
    // second set.
    driver->type(QStringLiteral("eDec2"), QStringLiteral("a"));
    driver->press(QStringLiteral("btnOk1"));

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Öntödei és Gépgyártó Árvíztűrő Kft."));
    // The address is typed once and stored under two keys for each part. The short mark string
    // comes back filled up to twelve places.
    for (const auto& [key, value] :
         {std::pair{"PWCIMI", "9024"}, std::pair{"PWCCIMI", "9024"}, std::pair{"PWCIMV", "Győr"},
          std::pair{"PWCCIMV", "Győr"}, std::pair{"PWCCIMU", "Szent István út 12."},
          std::pair{"PWCOVID20", "X__X________"}, std::pair{"PWCOVID20_2", "___________X"}})
        EXPECT_EQ(dm().GetSetting(QString::fromLatin1(key)), QString::fromUtf8(value)) << key;
    // One place for each month.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWCOVID20_2'")).toInt(),
              12);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWKSH'")).toInt(), 17);
}

TEST_F(TfTelepitTest, MonthBoxesMarkAnyCharacterAndMoveOn)
{
    open();
    // The box needs the focus first, or its moving on could not be seen. The last box of the first
    // set hands the focus to the first box of the second.
    driver->focus(QStringLiteral("eDec"));
    driver->type(QStringLiteral("eDec"), QStringLiteral("q"));
    EXPECT_EQ(field(QStringLiteral("eDec")).text(), QStringLiteral("X"));
    EXPECT_TRUE(field(QStringLiteral("eJan2")).hasFocus());
    // An emptied box is marked too; a blank clears the month.
    driver->type(QStringLiteral("eMar"), QString());
    EXPECT_EQ(field(QStringLiteral("eMar")).text(), QStringLiteral("X"));
    driver->type(QStringLiteral("eMar"), QStringLiteral(" "));
    EXPECT_EQ(field(QStringLiteral("eMar")).text(), QStringLiteral(" "));
}

TEST_F(TfTelepitTest, YesNoFieldsTakeOnlyCapitalIAndN)
{
    open();
    QLineEdit& kiva = field(QStringLiteral("ePwKiva"));
    kiva.setFocus();
    // x and the small i are refused; the capital N is taken.
    QTest::keyClicks(&kiva, QStringLiteral("xiN"));
    EXPECT_EQ(kiva.text(), QStringLiteral("N"));
    // Backspace is refused too, so the key cannot empty a filled field.
    QTest::keyClick(&kiva, Qt::Key_Backspace);
    EXPECT_EQ(kiva.text(), QStringLiteral("N"));
}

// The update-only pair: a missing key gets no row; a value with an apostrophe is stored as it is.
TEST_F(TfTelepitTest, WriteSettingUpdatesExistingRowsOnly)
{
    open();
    // The value comes first and the key second.
    window->WriteSetting(QStringLiteral("x"), QStringLiteral("PWNINCSILYEN"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWNINCSILYEN'")), 0);
    EXPECT_EQ(window->ReadSetting(QStringLiteral("PWNINCSILYEN")), QString());

    // Blanks around the value and the key are removed and the key is put in capitals, so this call
    // meets the row PW1ALKMIN.
    window->WriteSetting(QStringLiteral("  O'Brien Kft. "), QStringLiteral(" pw1alkmin "));
    EXPECT_EQ(window->ReadSetting(QStringLiteral("PW1ALKMIN")), QStringLiteral("O'Brien Kft."));
    // The length column does not follow the text: O'Brien Kft. has 12 characters, and the row
    // still says 10.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PW1ALKMIN'")).toInt(), 10);
}

TEST(CompanyMonthMarks, ShortStringsLeaveTheMissingMonthsBlank)
{
    // Four places for twelve months: the first and the last are marked, the third is a small x.
    const companysettings::MonthMarks marks = companysettings::parseMonths(QStringLiteral("X_xX"));
    EXPECT_TRUE(marks[0]);
    EXPECT_FALSE(marks[2]); // only a capital X marks a month
    EXPECT_TRUE(marks[3]);
    EXPECT_EQ(companysettings::monthText(marks), QStringLiteral("X__X________"));
    // An empty setting gives twelve unmarked months, not an empty string.
    EXPECT_EQ(companysettings::monthText(companysettings::parseMonths(QString())),
              QString(12, QLatin1Char('_')));
}

} // namespace
