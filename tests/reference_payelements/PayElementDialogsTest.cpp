#include "platform/ui/ScriptedDialogs.h"
#include "reference/payelements/PayElementCaptions.h"
#include "reference/payelements/TfIdo.h"
#include "reference/payelements/TfJtSzures.h"
#include "reference/payelements/TfJtjogcimek.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Expected captions and visibility of the pay element boxes for one payroll year.
struct YearCase {
    const char* name;
    const char* year;
    const char* box9;
    const char* box11;
    const char* box12;
    const char* box7;
    // Covers boxes 9, 11, 12 and 23 together, as they appear and disappear as a group.
    bool euhShown;
    bool box29Shown;
};

// Needs no session, because dioBoxes works from the year alone.
class YearCaptions : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearCaptions, FollowThePayrollYear)
{
    const YearCase& c = GetParam();
    const QMap<int, paycaptions::BoxCaption> boxes = paycaptions::dioBoxes(QString::fromLatin1(c.year));
    EXPECT_EQ(boxes.value(9).text, QString::fromUtf8(c.box9));
    EXPECT_EQ(boxes.value(11).text, QString::fromUtf8(c.box11));
    EXPECT_EQ(boxes.value(12).text, QString::fromUtf8(c.box12));
    EXPECT_EQ(boxes.value(7).text, QString::fromUtf8(c.box7));
    // The streamed number names the box in a failure message, since four boxes share this line.
    for (int p : {9, 11, 12, 23})
        EXPECT_EQ(boxes.value(p).visible, c.euhShown) << p;
    EXPECT_EQ(boxes.value(29).visible, c.box29Shown);
    // Box 27 is shown, and boxes 6 and 14 are hidden, whatever the year in the table.
    EXPECT_EQ(boxes.value(27).visible, true);
    EXPECT_FALSE(boxes.value(6).visible);
    EXPECT_FALSE(boxes.value(14).visible);
}

// Neighbouring cases differ in at least one value: from 2016 to 2017 the factor 1,19 becomes 1,18
// and 27% becomes 22%, and the last dated case hides the EÜH boxes and shows box 29. An empty year
// gives the same captions as 2011.
INSTANTIATE_TEST_SUITE_P(PayElements, YearCaptions,
                         ::testing::Values(YearCase{"Before2012", "2011", "27% EÜH", "27% EÜH", "27% EÜH",
                                                    "TB NYköteles járulék", true, false},
                                           YearCase{"Year2012", "2012", "1,19 * 10% EÜH", "1,19 * 27% EÜH",
                                                    "27% EÜH", "TB NYköteles járulék", true, false},
                                           YearCase{"Year2016", "2016", "1,19 * 14% EÜH", "1,19 * 27% EÜH",
                                                    "27% EÜH", "SZOCHO adó (Bér után)", true, false},
                                           YearCase{"Year2017", "2017", "1,18 * 14% EÜH", "1,18 * 22% EÜH",
                                                    "22% EÜH", "SZOCHO adó (Bér után)", true, false},
                                           YearCase{"Year2018", "2018", "1,18 * 14% EÜH", "1,18 * 19.5% EÜH",
                                                    "19.5% EÜH", "SZOCHO adó (Bér után)", true, false},
                                           YearCase{"From2019", "2024", "1,18 * 14% EÜH", "1,18 * 19.5% EÜH",
                                                    "19.5% EÜH", "SZOCHO adó (Bér után)", false, true},
                                           YearCase{"NoYear", "", "27% EÜH", "27% EÜH", "27% EÜH",
                                                    "TB NYköteles járulék", true, false}),
                         [](const ::testing::TestParamInfo<YearCase>& param) {
                             // gtest appends this to the test name, so each case needs a distinct
                             // name of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST(BaseElementMarks, ToggleFlipsOnlyPositionsInsideTheString)
{
    QString working(530, QLatin1Char('_'));
    EXPECT_TRUE(paycaptions::toggleBaseElement(working, 100));
    EXPECT_EQ(working.at(99), QLatin1Char('I'));
    EXPECT_TRUE(paycaptions::toggleBaseElement(working, 100));
    EXPECT_EQ(working.at(99), QLatin1Char('N'));
    // 531 is one past the end and 0 is before the first position. Both are refused, and the string
    // is not lengthened to make room.
    EXPECT_FALSE(paycaptions::toggleBaseElement(working, 531));
    EXPECT_FALSE(paycaptions::toggleBaseElement(working, 0));
    EXPECT_EQ(working.size(), 530);
}

// Supplies five pay elements whose codes, places and stored time factors cover the special cases
// of the dialogs.
class PayElementDialogsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, idoadat) VALUES "
            "(100, 'Alapbér', 10, 'NNNNNNNNNI'), (110, 'Pótlék', 20, NULL), "
            "(150, 'Jutalom', 30, NULL), (400, 'Új elem', 0, ' '), (0, 'Nem jogcím', 5, NULL)"));
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(PayElementDialogsTest, TimeFactorsOfANewElementStartUncheckedAndComeBackFull)
{
    TfIdo dialog(windowContext());
    WindowDriver driver(dialog);
    dialog.Init(QStringLiteral("400"));
    // The stored single blank comes back as 100 untouched positions as long as nothing has been
    // confirmed.
    EXPECT_EQ(dialog.Result(), QString(100, QLatin1Char('_')));
    EXPECT_FALSE(driver.get<QCheckBox>(QStringLiteral("cbIdo10")).isChecked());
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Új elem"));
    driver.press(QStringLiteral("bRendben"));
    const QString result = dialog.Result();
    ASSERT_EQ(result.size(), 100);
    // OK writes N for each unticked box, 53 in all, and leaves the other 47 positions as
    // underscores.
    EXPECT_EQ(result.count(QLatin1Char('N')), 53);
    // Positions 1 to 9 stay untouched; the first position written is 10.
    EXPECT_EQ(result.left(10), QStringLiteral("_________N"));

    // The stored value, not a pending one: code 10 is ticked; cancelling hands it back unchanged.
    dialog.Init(QStringLiteral("100"));
    EXPECT_TRUE(driver.get<QCheckBox>(QStringLiteral("cbIdo10")).isChecked());
    driver.show();
    // Ticked only to be thrown away: after cancel, position 11 must still be an underscore.
    driver.press(QStringLiteral("cbIdo11"));
    driver.press(QStringLiteral("bMegsem"));
    // The ten stored characters are padded with 90 underscores to the full length.
    EXPECT_EQ(dialog.Result(), QStringLiteral("NNNNNNNNNI").leftJustified(100, QLatin1Char('_')));
}

TEST_F(PayElementDialogsTest, BaseElementsListOnlyEarlierElementsAndKeepHiddenMarks)
{
    TfJtjogcimek dialog(windowContext());
    WindowDriver driver(dialog);
    auto& grid = driver.get<QTableWidget>(QStringLiteral("dbgJogcimek"));

    // An element without a place lists nothing.
    dialog.Init(QLatin1Char('J'), QStringLiteral(" "));
    // The last argument is the place of the edited element, and 0 means it has none.
    dialog.setMaster(nullptr, 400, QStringLiteral("Új elem"), 0);
    driver.show();
    EXPECT_EQ(grid.rowCount(), 0);
    dialog.hide();

    // Jutalom (place 30) lists the elements placed before it (the unplaced one too); the mark of
    // Jutalom itself (150) is not listed and is kept.
    QString stored(150, QLatin1Char('_'));
    // Index 149 is code 150, the element being edited.
    stored[149] = QLatin1Char('I');
    dialog.Init(QLatin1Char('J'), stored);
    dialog.setMaster(nullptr, 150, QStringLiteral("Jutalom"), 30);
    driver.show();
    // The rows follow the place: the unplaced element 400, then Alapbér at 10 and Pótlék at 20.
    // Code 0 has place 5, below 30, but is left out.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("Alapbér"));
    // A double click on row 2 marks Pótlék, code 110, and so sets index 109 of the result.
    Q_EMIT grid.cellDoubleClicked(2, 0);
    EXPECT_EQ(grid.item(2, 0)->background().color(), QColor(196, 196, 255));
    driver.press(QStringLiteral("bRendben"));
    const QString result = dialog.Result();
    // The 150 characters passed in are extended to the full 530.
    ASSERT_EQ(result.size(), 530);
    EXPECT_EQ(result.at(109), QLatin1Char('I'));
    EXPECT_EQ(result.at(149), QLatin1Char('I'));
    // Exactly two marks: the new one for 110 and the kept one for 150, which the grid did not
    // show.
    EXPECT_EQ(result.count(QLatin1Char('I')), 2);
}

TEST_F(PayElementDialogsTest, TheCodeFilterNeedsTwoKnownCodesInOrder)
{
    TfJtSzures dialog(windowContext());
    WindowDriver driver(dialog);
    // The value -1 is no code, so a callback that did not run would fail the last check.
    std::pair<int, int> applied{-1, -1};
    dialog.setApply([&applied](int from, int to) { applied = {from, to}; });
    driver.show();
    // The filter opens on the lowest and highest element codes, and code 0 is not taken as the
    // lowest.
    EXPECT_EQ(driver.text(QStringLiteral("ejogcimtol")), QStringLiteral("100"));
    EXPECT_EQ(driver.text(QStringLiteral("ejogcimig")), QStringLiteral("400"));
    EXPECT_EQ(driver.text(QStringLiteral("lJogcimig")), QStringLiteral("Új elem"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("bRendben")));

    driver.type(QStringLiteral("ejogcimig"), QStringLiteral("120")); // names no element
    // OK is hidden, not merely disabled, while the range cannot be used.
    EXPECT_FALSE(driver.isShown(QStringLiteral("bRendben")));
    EXPECT_TRUE(driver.text(QStringLiteral("lJogcimig")).isEmpty());
    driver.type(QStringLiteral("ejogcimig"), QStringLiteral("110"));
    // Both codes exist here, 150 and 110, so only their order keeps OK hidden.
    driver.type(QStringLiteral("ejogcimtol"), QStringLiteral("150")); // reversed
    EXPECT_FALSE(driver.isShown(QStringLiteral("bRendben")));
    driver.type(QStringLiteral("ejogcimtol"), QString());
    EXPECT_FALSE(driver.isShown(QStringLiteral("bRendben")));
    driver.type(QStringLiteral("ejogcimtol"), QStringLiteral("100"));
    driver.press(QStringLiteral("bRendben"));
    // The callback receives the two codes as numbers, with 110 as typed and not the 400 shown at
    // the start.
    EXPECT_EQ(applied, std::make_pair(100, 110));
}

} // namespace
