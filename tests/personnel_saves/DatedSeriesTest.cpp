// The dated series of payment place, unit and occupation: storing, deleting and the recompute that
// keeps the rows tiling time, on both engines.
#include "personnel/saves/DatedSeries.h"

#include "../personnel_record/PersonRows.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Stores dated rows for one person, recomputes their end dates and checks both the rows in
// zrk_kszt3 and the code copied to the person's row in zrk_kszt. A fresh DatedSeries is made for
// every call, so what carries over between calls is the database and the id counter of the
// fixture. Storing sets a row's code and start; the tests call recompute afterwards to settle the
// ends, whereas remove does that by itself. The parameterized tests at the end reuse the fixture
// for the checks made before a row is stored.
class DatedSeriesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        // Validation looks codes up here by type, so the K series knows 1, 2 and 3 and no others
        // from this list.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (901, 'K', 1, 'Központ'), "
                           "(902, 'K', 2, 'Győri telephely'), (903, 'K', 3, 'Debreceni telephely'), "
                           "(904, 'F', 4122, 'Bérszámfejtő'), (905, 'F', 2511, 'Szoftverfejlesztő')"));
    }

    DatedSeries series()
    {
        // The lambda captures the fixture, so ids run on across separate DatedSeries objects: the
        // first row stored gets 500, the second 501, the third 502. The tests below name rows by
        // these ids.
        return DatedSeries(
            dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    }

    void addRow(const QString& type, int code, const QDate& from)
    {
        // An id of 0 asks for a new row, and an empty result means success. A failed ASSERT leaves
        // just this helper; the calling test runs on.
        ASSERT_TRUE(series().store(1, type, 0, code, from).isEmpty());
    }

    // "code tol ig" of the person's rows of the type, oldest first.
    QStringList rows(const QString& type)
    {
        // Ordering by start date makes first() the earliest row, whatever order the rows were
        // stored in.
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT kod, tol, ig FROM zrk_kszt3 WHERE szem_id = 1 "
                                         "AND tipus = :t ORDER BY tol"));
        q.bind(QStringLiteral("t"), type).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.field(0).asInt())
                       .arg(q.field(1).asDate().toString(Qt::ISODate),
                            q.field(2).asDate().toString(Qt::ISODate));
        return out;
    }

    // A test may set this back to force an id that is already taken.
    int nextId_ = 500;
};

TEST_F(DatedSeriesTest, RecomputeTilesTheSeriesAndCopiesTheLatestCode)
{
    addRow(QStringLiteral("K"), 1, QDate(2020, 1, 1));
    addRow(QStringLiteral("K"), 2, QDate(2023, 7, 1));
    series().recompute(1, QStringLiteral("K"));
    // The first row ends on 2023-06-30, the day before the second starts, and the last one stays
    // open until 9999-12-31. That leaves no gap and no overlap.
    EXPECT_EQ(rows(QStringLiteral("K")), (QStringList{QStringLiteral("1 2020-01-01 2023-06-30"),
                                                      QStringLiteral("2 2023-07-01 9999-12-31")}));
    // instanceCount serves here to read a number: the result is the code 2 held in kifh, not a
    // count of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 2);

    // A row before the earliest ends the day before it; the latest still wins.
    addRow(QStringLiteral("K"), 3, QDate(2018, 3, 15));
    series().recompute(1, QStringLiteral("K"));
    EXPECT_EQ(rows(QStringLiteral("K")).first(), QStringLiteral("3 2018-03-15 2019-12-31"));
    // Code 3 was stored last but starts first, so the copied code stays 2: the start date decides,
    // not the order of storing.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 2);
    // Row 502 is the third one stored, and its type K gives it this label.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kodch2 FROM zrk_kszt3 WHERE id = 502")).toString(),
              QStringLiteral("Kifizető hely"));
}

TEST_F(DatedSeriesTest, TheOccupationSeriesWritesTheTextColumn)
{
    addRow(QStringLiteral("F"), 4122, QDate(2015, 1, 1));
    addRow(QStringLiteral("F"), 2511, QDate(2030, 1, 1)); // a future start still wins
    series().recompute(1, QStringLiteral("F"));
    // The occupation code goes to feor as text, unlike the number in kifh. Trimming keeps the
    // comparison independent of any padding in the column.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT feor FROM zrk_kszt WHERE szem_id = 1")).toString().trimmed(),
        QStringLiteral("2511"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kodch2 FROM zrk_kszt3 WHERE id = 500")).toString(),
              QStringLiteral("FEOR"));
}

TEST_F(DatedSeriesTest, DeletingTheLatestOpensTheOtherAndTheLastRowStays)
{
    addRow(QStringLiteral("K"), 1, QDate(2020, 1, 1));
    addRow(QStringLiteral("K"), 2, QDate(2023, 7, 1));
    series().recompute(1, QStringLiteral("K"));
    // Row 501 is the later of the two. No recompute follows, so remove itself must reopen row 500
    // to 9999-12-31 and set kifh back to 1.
    EXPECT_TRUE(series().remove(1, QStringLiteral("K"), 501));
    EXPECT_EQ(rows(QStringLiteral("K")), QStringList{QStringLiteral("1 2020-01-01 9999-12-31")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifh FROM zrk_kszt WHERE szem_id = 1")), 1);

    // A series must keep at least one row: removing the sole one returns false and deletes
    // nothing.
    EXPECT_FALSE(series().remove(1, QStringLiteral("K"), 500));
    EXPECT_EQ(series().count(1, QStringLiteral("K")), 1);
}

TEST_F(DatedSeriesTest, ModifyingUpdatesTheRowAndAFailedInsertIsCoded)
{
    addRow(QStringLiteral("S"), 1, QDate(2020, 1, 1));
    // A nonzero id updates that row in place, changing its code and start together.
    EXPECT_TRUE(series().store(1, QStringLiteral("S"), 500, 2, QDate(2021, 2, 1)).isEmpty());
    // The first 12 characters hold the code and the start, "2 2021-02-01". The end date is left
    // out because no recompute has run.
    EXPECT_EQ(rows(QStringLiteral("S")).first().left(12), QStringLiteral("2 2021-02-01"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_kszt3 WHERE id = 500")).toString().trimmed(),
              QStringLiteral("7"));

    nextId_ = 500; // the id is taken: the insert fails
    // The failure comes back as text rather than as an exception: a message with the code A7, a
    // line break, then the SQL statement. Comparing just the start leaves the rest of the
    // statement free to change.
    const QString failure = series().store(1, QStringLiteral("S"), 0, 3, QDate(2022, 1, 1));
    EXPECT_TRUE(
        failure.startsWith(QStringLiteral("Hiba lépett fel!  A hiba kódja: A7. Kérem, hogy a következő "
                                          "üzenetet továbbítsa a fejlesztőnek!\nINSERT INTO zrk_kszt3")))
        << failure.toStdString();
}

struct CheckCase {
    const char* name;
    QString code;
    QDate from;
    bool adding;
    DatedSeries::Check expected;
};

// The fixture is already a gtest test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DatedSeriesCheckTest : public DatedSeriesTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DatedSeriesCheckTest, ChecksTheRowInOrder)
{
    addRow(QStringLiteral("K"), 1, QDate(2020, 1, 1));
    const CheckCase& c = GetParam();
    // The fixed date 2015-01-01 is the entry date that the start is compared with.
    EXPECT_EQ(series().validate(1, QStringLiteral("K"), c.code, c.from, QDate(2015, 1, 1), c.adding),
              c.expected);
}

// The row stored beforehand starts on 2020-01-01, which makes that date taken. A code of one blank
// counts as missing, and 2014-12-31 is refused for being one day before entry. The last case has
// both an unknown code and a taken date, yet passes: with adding false neither check applies.
INSTANTIATE_TEST_SUITE_P(
    Rows, DatedSeriesCheckTest,
    ::testing::Values(
        CheckCase{"Valid", QStringLiteral("2"), QDate(2021, 1, 1), true, DatedSeries::Check::Ok},
        CheckCase{"EmptyCode", QStringLiteral(" "), QDate(2021, 1, 1), true, DatedSeries::Check::CodeMissing},
        CheckCase{"EmptyDate", QStringLiteral("2"), QDate(), true, DatedSeries::Check::DateMissing},
        CheckCase{"BeforeEntry", QStringLiteral("2"), QDate(2014, 12, 31), true,
                  DatedSeries::Check::BeforeEntry},
        CheckCase{"UnknownCode", QStringLiteral("9"), QDate(2021, 1, 1), true,
                  DatedSeries::Check::UnknownCode},
        CheckCase{"TakenDate", QStringLiteral("2"), QDate(2020, 1, 1), true, DatedSeries::Check::DateTaken},
        CheckCase{"TakenDateOnModify", QStringLiteral("9"), QDate(2020, 1, 1), false,
                  DatedSeries::Check::Ok}),
    [](const ::testing::TestParamInfo<CheckCase>& c) { return std::string(c.param.name); });

} // namespace
