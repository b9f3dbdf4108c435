// The demo company's incapacity collects into one open case of the statistics quarter, and the quarterly,
// CSED and monthly statistics files can be written from the demo's settings.
#include "DemoFolder.h"
#include "core/demo/DemoSeeds.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/Subsystems.h"
#include "returns/healthstats/QuarterCases.h"
#include "returns/healthstats/StatisticsFileRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace returns::healthstats;

TEST(DemoHealthStats, TheDemoIncapacityIsOneCaseAndTheFilesAreWritten)
{
    ProgramRegistry program;
    RegisterSubsystems(program);
    // Declared before the data module, so it is destroyed after it: the module is gone before the
    // folder drops its databases.
    DemoFolder folder(QStringLiteral("zh"));
    ASSERT_TRUE(signInAsDemoAdministrator(folder.path()));
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();

    QuarterCases cases(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, QStringLiteral("teszt"));
    const StatQuarter quarter = cases.currentQuarter();
    // Integer division: a March period gives (3 - 2) / 3 + 1 = 1, April still gives 1 and May
    // gives 2.
    EXPECT_EQ(quarter, (StatQuarter{demo::PeriodYear, (demo::PeriodMonth - 2) / 3 + 1}));
    cases.collect(quarter);
    const QList<StatCase> open = cases.openCases();
    // A fatal check, because the lines below read element 0.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.at(0).name, QStringLiteral("Szabó Éva"));
    EXPECT_EQ(open.at(0).category, QStringLiteral("3"));
    EXPECT_EQ(open.at(0).sickLeaveDays, 5);
    // Only the sum is fixed; how the 7 days divide between the two rates is left open.
    EXPECT_EQ(open.at(0).days50 + open.at(0).days60, 7);

    // The demo's folders are the working folder; here they point into the demo folder.
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWSTATJEL_III")), QStringLiteral("."));
    // The II and CSED settings end in the beginning of a file name, while III holds a bare folder.
    // All three are stored before the files are prepared, and the demo's own III value had to be
    // read before it is replaced here.
    dm.StoreSetting(QStringLiteral("PWSTATJEL_II"), QStringLiteral("C"),
                    QDir(folder.path()).filePath(QStringLiteral("II_")), 30);
    dm.StoreSetting(QStringLiteral("PWSTATJEL_CSED"), QStringLiteral("C"),
                    QDir(folder.path()).filePath(QStringLiteral("CSED_")), 30);
    dm.StoreSetting(QStringLiteral("PWSTATJEL_III"), QStringLiteral("C"), folder.path(), 30);
    StatisticsFileRun files(dm.adoPeldany, QStringLiteral("teszt"));
    const PreparedFile ordinary = files.quarterly(StatisticsFileRun::Kind::Quarterly, quarter, open);
    ASSERT_EQ(ordinary.lines.size(), 1);
    EXPECT_EQ(ordinary.lines.at(0).size(), 143);
    files.saveQuarterly(ordinary);
    // No case falls under this kind, yet the empty file is saved too: the loop at the end expects
    // it to exist.
    const PreparedFile csed = files.quarterly(StatisticsFileRun::Kind::Csed, quarter, open);
    EXPECT_TRUE(csed.lines.isEmpty());
    files.saveQuarterly(csed);
    const PreparedFile monthly = files.monthly(demo::PeriodYear, demo::PeriodMonth);
    files.saveMonthly(monthly);
    for (const PreparedFile* f : {&ordinary, &csed, &monthly})
        EXPECT_TRUE(QFile::exists(f->path)) << f->path.toStdString();
}

} // namespace
