/*
 * Runs version files against a real database and checks each outcome from up to four sides: the
 * returned result, the statements issued, the log lines and the database read back. A test builds
 * its records with file() and hands them to run(), which leaves the finished run in lastRun for
 * the checks that follow. Records refer to each other by number: a "t" line names its table's "T"
 * line, and an "i" line names its "I" line and the column's "t" line. The database stays the same
 * through a test, so the version recorded by one run decides whether the next file is accepted.
 */
#include "dbadmin/version/VersionRun.h"

#include "platform/clock/Clock.h"
#include "platform/data/Catalog.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/text/CodePage.h"
#include "tests/dbadmin_version/VersionRunFixture.h"
#include "tests/support/QtPrinters.h"

#include <QFile>

using namespace dbadmin;
using namespace versiontest;

namespace {

class VersionRunOnDatabase : public VersionRunFixture {
protected:
    // The database starts with 120.08 as its recorded version, so files numbered 200.01 and above
    // count as newer.
    void SetUp() override { useProgramDatabase(); }

    // Needs a run() before it, since lastRun is set by then. The whole line must match, leading
    // blanks included; to find a fragment, search log() instead.
    bool logHas(const QString& line) const { return lastRun->logLines().contains(line); }
    QString log() const { return lastRun->logLines().join(QLatin1Char('\n')); }

    // Reads the catalog anew on each call, so it sees what the latest run changed.
    platform::CatalogColumn column(const QString& table, const QString& name)
    {
        for (const platform::CatalogColumn& c : platform::Catalog(*connection).columns(table)) {
            if (c.name == name)
                return c;
        }
        // Marks the test as failed without stopping it; the empty column returned lets the
        // remaining expectations still report.
        ADD_FAILURE() << "no column " << name.toStdString();
        return {};
    }
};

// A table zrk_vt (a int, b nvarchar(20)) with an index zrk_vt_a on a.
const QStringList TableWithIndex{
    QStringLiteral("$$T$$100$$zrk_vt$$"),
    QStringLiteral("$$t$$101$$100$$1$$a$$56$$$$$$N$$$$"),
    QStringLiteral("$$t$$102$$100$$2$$b$$231$$20$$$$N$$$$"),
    QStringLiteral("$$I$$110$$100$$zrk_vt_a$$"),
    QStringLiteral("$$i$$111$$110$$101$$1$$"),
};

} // namespace

// The "I" in the column record asks for NOT NULL. Rows that exist already can only satisfy that if
// the default 'A' reaches them as the column is added.
TEST_F(VersionRunOnDatabase, AddsAMissingColumnWithItsDefaultSoExistingRowsReceiveIt)
{
    const int codes = count(QStringLiteral("zrk_kod"));
    // With an empty table the later comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(codes, 0);
    const VersionRunResult result =
        run(file(QStringLiteral("200.01"), {QStringLiteral("$$T$$1$$zrk_kod$$"),
                                            QStringLiteral("$$t$$2$$1$$1$$jelzo$$231$$5$$$$I$$'A'$$")}));
    ASSERT_FALSE(result.failed) << log().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE jelzo = 'A'")).toInt(), codes);
    EXPECT_TRUE(column(QStringLiteral("zrk_kod"), QStringLiteral("jelzo")).notNull);
    EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), QStringLiteral("200.01"));
    // The real clock runs here, so the fixed beginning of the line is enough. The full stamp is
    // checked where the clock is held still.
    EXPECT_TRUE(logHas(QStringLiteral("200.01. verzió leváltva ! ") +
                       platform::Clock::now().toString(QStringLiteral("yyyy.MM.dd"))) ||
                log().contains(QStringLiteral("200.01. verzió leváltva ! ")));
}

// Three runs on one table: the first creates it, the second finds nothing to do and the third
// changes it in place.
TEST_F(VersionRunOnDatabase, AnUnchangedRerunIssuesNothingAndAChangedOneAltersOnlyWhatDiffers)
{
    ASSERT_FALSE(run(file(QStringLiteral("200.01"), TableWithIndex)).failed) << log().toStdString();
    // Both rows have a value in a, which the later NOT NULL needs. The NULL in b may stay, because
    // b remains nullable.
    sql(QStringLiteral("INSERT INTO zrk_vt (a, b) VALUES (1, 'első'), (2, NULL)"));
    ASSERT_FALSE(run(file(QStringLiteral("200.02"), TableWithIndex)).failed) << log().toStdString();
    // The higher number 200.02 gets the file past the version check, so an empty list means that
    // the table was compared and found equal.
    EXPECT_TRUE(lastRun->issuedStatements().isEmpty())
        << lastRun->issuedStatements().join(QLatin1Char('\n')).toStdString();

    // a becomes NOT NULL, b wider; the index takes b too. The rows and the index stay.
    const QStringList changed{
        QStringLiteral("$$T$$100$$zrk_vt$$"),
        QStringLiteral("$$t$$101$$100$$1$$a$$56$$$$$$I$$$$"),
        QStringLiteral("$$t$$102$$100$$2$$b$$231$$40$$$$N$$'x'$$"),
        QStringLiteral("$$I$$110$$100$$zrk_vt_a$$"),
        QStringLiteral("$$i$$111$$110$$101$$1$$"),
        QStringLiteral("$$i$$112$$110$$102$$2$$"),
    };
    ASSERT_FALSE(run(file(QStringLiteral("200.03"), changed)).failed) << log().toStdString();
    // Two columns and one index differ from the file. The exact count makes any further statement
    // show up.
    EXPECT_EQ(lastRun->issuedStatements().size(), 4)
        << lastRun->issuedStatements().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(column(QStringLiteral("zrk_vt"), QStringLiteral("a")).notNull);
    EXPECT_EQ(column(QStringLiteral("zrk_vt"), QStringLiteral("b")).size, 40);
    EXPECT_TRUE(column(QStringLiteral("zrk_vt"), QStringLiteral("b")).defaultSql.isEmpty())
        << "an existing column keeps its default";
    EXPECT_EQ(count(QStringLiteral("zrk_vt")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT b FROM zrk_vt WHERE a = 1")).toString(), QStringLiteral("első"));
    const std::optional<platform::CatalogIndex> index =
        platform::Catalog(*connection).index(QStringLiteral("zrk_vt_a"));
    ASSERT_TRUE(index.has_value());
    // The comparison is ordered: the last field of the "i" records puts a first and b second.
    EXPECT_EQ(index->columns, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The wider column still refuses a longer text on both engines.
    EXPECT_THROW(
        sql(QStringLiteral("INSERT INTO zrk_vt (a, b) VALUES (3, '%1')").arg(QString(41, QLatin1Char('y')))),
        platform::DbError);
}

TEST_F(VersionRunOnDatabase, AnIndexNameOfAnotherTableIsALoggedFailureThatLeavesItAlone)
{
    // Index record 120 belongs to table 100, zrk_vt, and covers column 101, a. Its name is already
    // taken by an index of zrk_kod.
    const QStringList records = TableWithIndex + QStringList{QStringLiteral("$$I$$120$$100$$zrk_kod_tipus$$"),
                                                             QStringLiteral("$$i$$121$$120$$101$$1$$")};
    const VersionRunResult result = run(file(QStringLiteral("200.01"), records));
    ASSERT_FALSE(result.failed) << log().toStdString();
    // "(elmegy)" marks a failure that the run passes over. A failure that fails the run is logged
    // as " HIBA " alone.
    EXPECT_TRUE(logHas(QStringLiteral(" HIBA  (elmegy)")));
    EXPECT_TRUE(logHas(QStringLiteral(" Az index neve már a(z) zrk_kod táblán foglalt.")))
        << log().toStdString();
    EXPECT_EQ(platform::Catalog(*connection).index(QStringLiteral("zrk_kod_tipus"))->table,
              QStringLiteral("zrk_kod"));
}

// The "E" in the fifth field of the step's record makes its failures tolerated. A step with that
// field empty fails the run instead.
TEST_F(VersionRunOnDatabase, AToleratedFailureIsLoggedAndTheVersionRecorded)
{
    // A statement runs on until a line that ends in "$$". The line comment has no such ending, so
    // it and the DROP behind it form one statement that begins with a comment. The five lines
    // below the step's record thus make four statements, of which two are issued.
    const VersionRunResult result =
        run(file(QStringLiteral("200.01"), {
                                               QStringLiteral("$$E$$1$$rossz$$1$$E$$$$"),
                                               QStringLiteral("SELECT * FROM nincs_ilyen$$"),
                                               QStringLiteral("-- csak megjegyzés"),
                                               QStringLiteral("DROP TABLE zrk_kod$$"),
                                               QStringLiteral("/* blokk */$$"),
                                               QStringLiteral("UPDATE zrk_dual SET dual = 'Y'$$"),
                                           }));
    ASSERT_FALSE(result.failed) << log().toStdString();
    EXPECT_TRUE(logHas(QStringLiteral(" HIBA  (elmegy)")));
    EXPECT_TRUE(logHas(QStringLiteral(" Utasítás : SELECT * FROM nincs_ilyen")));
    EXPECT_EQ(lastRun->issuedStatements(), (QStringList{QStringLiteral("SELECT * FROM nincs_ilyen"),
                                                        QStringLiteral("UPDATE zrk_dual SET dual = 'Y'")}))
        << "a statement that begins with a line comment is not run, and a comment alone is no statement";
    EXPECT_GT(count(QStringLiteral("zrk_kod")), 0);
    // The UPDATE comes after the failed SELECT and must still take effect, so a tolerated failure
    // may not spoil the statements behind it.
    EXPECT_EQ(value(QStringLiteral("SELECT dual FROM zrk_dual")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), QStringLiteral("200.01"));
}

TEST_F(VersionRunOnDatabase, AFailureThatFailsTheRunChangesNothing)
{
    // The table, the index and the first UPDATE succeed before the SELECT fails, which gives the
    // run real work to undo.
    const VersionRunResult result = run(file(
        QStringLiteral("200.01"), TableWithIndex + QStringList{
                                                       QStringLiteral("$$U$$9$$utana$$1$$$$$$"),
                                                       QStringLiteral("UPDATE zrk_dual SET dual = 'Z'$$"),
                                                       QStringLiteral("SELECT * FROM nincs_ilyen$$"),
                                                       QStringLiteral("UPDATE zrk_dual SET dual = 'W'$$"),
                                                   }));
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.reason, QStringLiteral("Hiba a vezió váltás közben !"));
    // Two statements for the table and its index plus the three of the step. The UPDATE to 'W' is
    // issued although the SELECT before it failed.
    EXPECT_EQ(lastRun->issuedStatements().size(), 5) << "the step finishes its statements";
    EXPECT_TRUE(logHas(QStringLiteral(" HIBA ")));
    // Only the tail is compared, because the lines before it include the engine's own message,
    // whose wording depends on the engine.
    EXPECT_EQ(lastRun->logLines().mid(lastRun->logLines().size() - 3),
              (QStringList{QString(), QStringLiteral("A verzióváltásban hiba volt !"),
                           QStringLiteral("A program nem indítható !")}));
    EXPECT_FALSE(platform::Catalog(*connection).hasTable(QStringLiteral("zrk_vt")));
    // 'X' is the starting value: neither the 'Z' written before the failure nor the 'W' after it
    // may remain.
    EXPECT_EQ(value(QStringLiteral("SELECT dual FROM zrk_dual")).toString(), QStringLiteral("X"));
    EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), QStringLiteral("120.08"));
}

// Names and defaults from a file become part of SQL text, so one that could end its place in the
// statement has to stop the run before the first statement.
TEST_F(VersionRunOnDatabase, NamesAndDefaultsThatAreNoSqlOfTheirKindAreRefusedAndNeverRun)
{
    struct Case {
        const char* name;
        QStringList records;
        const char* message;
    };
    // The default would close its definition, add a DROP and comment out the rest. The quoted name
    // holds a double quote, which would end a quoted identifier, so putting quotes around a name
    // is not enough.
    const QList<Case> cases{
        {"table name", {QStringLiteral("$$T$$1$$zrk_x;DROP TABLE zrk_kod$$")}, "név nem használható"},
        {"column name",
         {QStringLiteral("$$T$$1$$zrk_kod$$"),
          QStringLiteral("$$t$$2$$1$$1$$a int; DROP TABLE zrk_kod$$56$$$$$$N$$$$")},
         "név nem használható"},
        {"default",
         {QStringLiteral("$$T$$1$$zrk_kod$$"),
          QStringLiteral("$$t$$2$$1$$1$$uj$$56$$$$$$N$$0); DROP TABLE zrk_kod; --$$")},
         "alapértéke nem használható"},
        {"quoted name",
         {QStringLiteral("$$T$$1$$zrk_\"kod$$"), QStringLiteral("$$t$$2$$1$$1$$a$$56$$$$$$N$$$$")},
         "név nem használható"},
    };
    for (const Case& c : cases) {
        // Each case can use 200.01 again, because a failed run does not record its version.
        const VersionRunResult result = run(file(QStringLiteral("200.01"), c.records));
        EXPECT_TRUE(result.failed) << c.name;
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.message))) << c.name << "\n" << log().toStdString();
        EXPECT_TRUE(lastRun->issuedStatements().isEmpty()) << c.name;
        EXPECT_TRUE(platform::Catalog(*connection).hasTable(QStringLiteral("zrk_kod"))) << c.name;
    }
}

TEST_F(VersionRunOnDatabase, RefusesAMissingDamagedOrNotNewerFileBeforeAnyChange)
{
    // The refusals quote this version and time, so both are set to known values: 13:45:30 on
    // 2024-04-09 appears as "2024.04.09 13:45:30".
    sql(QStringLiteral("UPDATE zrk_obj_ver SET szam = '2.9', datum = '2024-04-09 13:45:30'"));
    struct Case {
        const char* name;
        std::optional<VersionFile> file;
        QString reason;
    };
    // A file needs a header line and an identical last line, so a single line counts as damaged. A
    // file without lines gets the "already installed" answer instead. 2.10 is refused against 2.9
    // because "1" sorts before "9" at the first difference, although 10 would follow 9 if the
    // parts were compared.
    const QList<Case> cases{
        {"missing", std::nullopt, QStringLiteral("Nincs meg a verzió file !")},
        {"one line", VersionFile({QStringLiteral("$$V$$3.0$$")}), QStringLiteral("Hibás a verzió file !")},
        {"last line differs", VersionFile({QStringLiteral("$$V$$3.0$$"), QStringLiteral("$$V$$3.1$$")}),
         QStringLiteral("Hibás a verzió file !")},
        {"same version", file(QStringLiteral("2.9"), TableWithIndex),
         QStringLiteral("A(z) \"2.9\" verziót már 2024.04.09 13:45:30 telepítette !")},
        {"texts not numbers", file(QStringLiteral("2.10"), TableWithIndex),
         QStringLiteral("A(z) \"2.9\" verziót már 2024.04.09 13:45:30 telepítette !")},
        {"empty file", VersionFile(),
         QStringLiteral("A(z) \"2.9\" verziót már 2024.04.09 13:45:30 telepítette !")},
    };
    for (const Case& c : cases) {
        const VersionRunResult result = run(c.file);
        EXPECT_TRUE(result.failed) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_TRUE(logHas(c.reason)) << c.name;
        EXPECT_FALSE(platform::Catalog(*connection).hasTable(QStringLiteral("zrk_vt"))) << c.name;
        // An unchanged version also keeps the next case valid, since the cases share one database.
        EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), QStringLiteral("2.9"))
            << c.name;
    }

    // With blanks around it the recorded version no longer blocks a file, even one with a lower
    // number such as 1.00.
    sql(QStringLiteral("UPDATE zrk_obj_ver SET szam = ' 3.33 '"));
    EXPECT_FALSE(run(file(QStringLiteral("1.00"), {})).failed) << "a converted version accepts any file";
    // The run before recorded 1.00, so 9.00 would be accepted as newer. Only the missing right to
    // write can refuse it.
    setup.sessionMayWrite = false;
    const VersionRunResult readOnly = run(file(QStringLiteral("9.00"), TableWithIndex));
    EXPECT_TRUE(readOnly.failed);
    EXPECT_FALSE(readOnly.reason.isEmpty());
    EXPECT_FALSE(platform::Catalog(*connection).hasTable(QStringLiteral("zrk_vt")));
}

// Files without records leave only the tool's own tables to handle. These differ in what survives
// a run: the counter keeps its value, while the object tables are emptied.
TEST_F(VersionRunOnDatabase, KeepsTheCountersRowsAndRewritesTheTargetsRecordWithoutAPassword)
{
    sql(QStringLiteral("UPDATE zrk__sys_id_seq SET id = 12345"));
    ASSERT_FALSE(run(file(QStringLiteral("200.01"), {})).failed) << log().toStdString();
    // The second run meets the tables as the first left them, so a row inserted twice would give a
    // count of 2.
    ASSERT_FALSE(run(file(QStringLiteral("200.02"), {})).failed) << log().toStdString();
    EXPECT_EQ(count(QStringLiteral("zrk__sys_id_seq")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT id FROM zrk__sys_id_seq")).toInt(), 12345);
    EXPECT_EQ(count(QStringLiteral("zrk_dual")), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_sys_sa")), 1);
    platform::Query sa(*connection, QStringLiteral("SELECT saname, sapwd, sadb, olvan FROM zrk_sys_sa"));
    sa.open();
    EXPECT_EQ(sa.field(0).asString(), QStringLiteral("sa_teszt"));
    EXPECT_TRUE(sa.field(1).asString().isEmpty());
    EXPECT_EQ(sa.field(2).asString(), db->name());
    EXPECT_EQ(sa.field(3).asString(), QStringLiteral("NNNNNNNNNN"));
    EXPECT_EQ(count(QStringLiteral("zrk_obj_fej")), 0) << "the object tables start anew";

    sql(QStringLiteral("DELETE FROM zrk_dual"));
    // Five "N" switch the steps off, where the default "IIIII" runs them. The missing zrk_dual row
    // is put back all the same, so that repair does not depend on the mask.
    ASSERT_FALSE(run(file(QStringLiteral("200.03"), {}), QStringLiteral("NNNNN")).failed);
    EXPECT_EQ(value(QStringLiteral("SELECT dual FROM zrk_dual")).toString(), QStringLiteral("X"));
    EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(), QStringLiteral("200.03"))
        << "a mask without steps still records the version";
}

TEST_F(VersionRunOnDatabase, WritesItsLogLineByLineInWindows1250)
{
    // Holds the time at 14:30:00 until the test ends, so each elapsed time is 00:00:00 and the
    // closing stamp of the second run is known.
    const platform::ScopedClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 30, 0)));
    // The records give every step something to log. The failing one stands in the last step and
    // has an accented letter in its statement, so the earlier steps finish first and the error
    // line tests the encoding too.
    const VersionRunResult result = run(
        file(QStringLiteral("200.01"),
             TableWithIndex +
                 QStringList{
                     QStringLiteral("$$E$$1$$előfutó$$1$$$$$$"),
                     QStringLiteral("UPDATE zrk_dual SET dual = 'X'$$"),
                     QStringLiteral("$$P$$2$$eljaras$$1$$E$$$$"),
                     QStringLiteral("create function zrk_ver_f() returns integer as 'select 1' language sql"),
                     QStringLiteral("$$U$$3$$utánfutó$$1$$$$$$"),
                     QStringLiteral("SELECT ótvar FROM nincs_ilyen$$"),
                 }));
    EXPECT_TRUE(result.failed);
    // The tool's seven own tables come first, then the loading of the file, then the steps in the
    // order they run, each closed by its time and an empty line.
    QStringList expected{
        QStringLiteral("ZRK_OBJ_FEJ Ok"),
        QStringLiteral("ZRK_OBJ_GYEREK Ok"),
        QStringLiteral("ZRK_OBJ_SZOVEG Ok"),
        QStringLiteral("ZRK_OBJ_VER Ok"),
        QStringLiteral("ZRK__SYS_ID_SEQ Ok"),
        QStringLiteral("ZRK_DUAL Ok"),
        QStringLiteral("ZRK_SYS_SA Ok"),
        QStringLiteral("A verzio.ver betöltve !"),
        QStringLiteral("Előfutó kész ! (00:00:00)"),
        QString(),
        QStringLiteral("zrk_vt"),
        QStringLiteral("Tábla kész ! (00:00:00)"),
        QString(),
        QStringLiteral("zrk_vt_a"),
        QStringLiteral("zrk_vt_a"),
        QStringLiteral("Index kész ! (00:00:00)"),
        QString(),
        QStringLiteral("ZRK_VER_F"),
    };
    // An engine without stored procedures adds one tolerated line here and goes on.
    if (!connection->dialect().keepsProcedures())
        expected << QStringLiteral(" Az adatbázis nem tárol eljárást, a(z) ZRK_VER_F kimarad (elmegy)");
    expected << QStringLiteral("Procedure kész ! (00:00:00)") << QString() << QStringLiteral(" HIBA ")
             << QStringLiteral(" Utasítás : SELECT ótvar FROM nincs_ilyen");
    const QStringList lines = lastRun->logLines();
    // Guards the slices below. The line at index expected.size() is the engine's message; it is
    // left out, and the slice after it starts one further on.
    ASSERT_GT(lines.size(), expected.size() + 1);
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << lines.join(QLatin1Char('\n')).toStdString();
    // The engine's own message, then the end of the step and of the run.
    EXPECT_EQ(lines.mid(expected.size() + 1),
              (QStringList{QStringLiteral("Utánfutó kész ! (00:00:00)"), QString(), QString(),
                           QStringLiteral("A verzióváltásban hiba volt !"),
                           QStringLiteral("A program nem indítható !")}));

    QFile written(folder.filePath(db->name() + QStringLiteral("_verzio.log")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Every line ends in CR LF, the last one included. The file is opened without text mode, so
    // these bytes arrive unchanged. Windows-1250 has one byte for "ő" and "ű", which Latin-1
    // lacks.
    EXPECT_EQ(written.readAll(),
              CodePage::windows1250().encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // A second run deletes the first one's log.
    ASSERT_FALSE(run(file(QStringLiteral("200.02"), {})).failed);
    // The first readAll() left the position at the end, so the file is opened again to read what
    // the second run wrote from its first byte.
    written.close();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("ZRK_OBJ_FEJ Ok\r\n"));
    EXPECT_EQ(lastRun->logLines().last(), QStringLiteral("200.02. verzió leváltva ! 2024.05.06 14:30:00"));
}

TEST(VersionLogTimes, ShowHoursMinutesAndSeconds)
{
    // 3,723,999 ms is 1 h 2 min 3 s and 999 ms. The rest below a second is cut off, not rounded up
    // to 01:02:04.
    EXPECT_EQ(VersionLog::elapsedText(((1 * 60 + 2) * 60 + 3) * 1000 + 999), QStringLiteral("01:02:03"));
    EXPECT_EQ(VersionLog::elapsedText(59 * 1000), QStringLiteral("00:00:59"));
}
