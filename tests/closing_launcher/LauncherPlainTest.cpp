// The launcher's plain rules without a database: the year each mode preselects, the exit-date defaults
// and the student M30 file's bytes.
#include "closing/launcher/LauncherModes.h"
#include "closing/launcher/StudentM30File.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using launcher::YearPick;

// One row of the table below. The expected index is a position in `years`, and -1 means that no
// year is selected.
struct PickCase {
    const char* name;
    QList<int> years;
    YearPick pick;
    int currentYear;
    int expectedIndex;
};

// The rule test runs once for each `PickCase` handed to it.
class YearPicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(YearPicks, SelectTheYearOfTheRule)
{
    const PickCase& c = GetParam();
    EXPECT_EQ(launcher::PickYear(c.years, c.pick, c.currentYear), c.expectedIndex);
}

// The year lists are ascending. With 2024 as the current year, LatestBeforeNow on {2023, 2024,
// 2025} passes over 2025 and gives index 1, so the current year itself counts. If the list holds a
// single year, both LatestBeforeNow and BeforeLatest fall back to index 0 instead of selecting
// nothing. The lambda turns each case's name into its test name, so the names must be unique and
// free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Launcher, YearPicks,
    ::testing::Values(
        PickCase{"EmptyListSelectsNothing", {}, YearPick::Latest, 2024, -1},
        PickCase{"Latest", {2022, 2023, 2025}, YearPick::Latest, 2024, 2},
        PickCase{"LatestBeforeNowSkipsAFutureYear", {2023, 2024, 2025}, YearPick::LatestBeforeNow, 2024, 1},
        PickCase{"LatestBeforeNowKeepsTheCurrentYear", {2023, 2024}, YearPick::LatestBeforeNow, 2024, 1},
        PickCase{"LatestBeforeNowWithOneFutureYear", {2025}, YearPick::LatestBeforeNow, 2024, 0},
        PickCase{"BeforeLatest", {2022, 2023, 2024}, YearPick::BeforeLatest, 2024, 1},
        PickCase{"BeforeLatestOfOneYear", {2024}, YearPick::BeforeLatest, 2024, 0}),
    [](const ::testing::TestParamInfo<PickCase>& param) { return std::string(param.param.name); });

TEST(LauncherModes, EveryLetterHasItsSetUpAndTheExitDateDefaults)
{
    // Case matters here: M and m, S and s, D and d, U and u are separate modes. The equal size
    // together with a successful lookup of each letter shows that the table has no further mode,
    // so a new mode must be added to this string too.
    const QString letters = QStringLiteral("BCDEJKLMRSTUdmnopsuv");
    EXPECT_EQ(launcher::LauncherModes().size(), letters.size());
    for (QChar letter : letters)
        EXPECT_NE(launcher::FindLauncherMode(letter), nullptr) << letter.toLatin1();
    // An unknown letter gives a null pointer, so callers have to check before they use the result.
    EXPECT_EQ(launcher::FindLauncherMode(u'x'), nullptr);
    // The closings take every calculated person, whatever the exit date.
    EXPECT_EQ(launcher::FindLauncherMode(u'B')->exitDate, launcher::ExitDefault::Hidden);
    EXPECT_EQ(launcher::FindLauncherMode(u'E')->exitDate, launcher::ExitDefault::Hidden);

    using launcher::ExitDefault;
    // The day after a leap day makes Yesterday cross a month end, to 29 February. The two
    // year-based defaults work from the separate year argument: 2024 gives 1 January 2024 and 31
    // December 2023.
    const QDate today(2024, 3, 1);
    EXPECT_EQ(launcher::ExitDateDefault(ExitDefault::Yesterday, today, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(launcher::ExitDateDefault(ExitDefault::Today, today, 2024), today);
    EXPECT_EQ(launcher::ExitDateDefault(ExitDefault::YearStart, today, 2024), QDate(2024, 1, 1));
    EXPECT_EQ(launcher::ExitDateDefault(ExitDefault::PreviousYearEnd, today, 2024), QDate(2023, 12, 31));
    EXPECT_FALSE(launcher::ExitDateDefault(ExitDefault::Hidden, today, 2024).isValid());
}

TEST(StudentM30File, WritesTheLinesInWindows1250WithCrLfAsTheGoldenFile)
{
    QFile golden(QStringLiteral(LAUNCHER_GOLDEN_DIR "/m30_small.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The second line has two letters that Windows-1250 contains and one sign, U+2713, that it
    // lacks, so conversion and replacement are both compared.
    const QStringList lines{QStringLiteral("M30;2023;8123456789;Kovács Éva;2;150000;0;0;1"),
                            QStringLiteral("Név ő ű \u2713")};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(launcher::StudentM30File::write(buffer, lines));
    EXPECT_EQ(buffer.data(), golden.readAll()) << "a character the page lacks becomes '?'";

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("m30.txt"));
    // The old content is longer than the new one, so bytes left over from it would show in the
    // comparison. It is closed first so that its content is on disk before the save.
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older and much longer file that must be replaced whole");
    existing.close();
    // `save` returns an error text, and an empty text means success. The single line "A" also gets
    // its line end, which makes three bytes.
    EXPECT_TRUE(launcher::StudentM30File::save(path, {QStringLiteral("A")}).isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("A\r\n"));
    EXPECT_FALSE(launcher::StudentM30File::save(folder.filePath(QStringLiteral("a*b.txt")), {}).isEmpty())
        << "a name that cannot stand in the folder is refused";
}

} // namespace
