/*
 * Runs the list procedures against the fixture's month and compares what they write into
 * zrk_wlist, row by row, with expected text. A run takes a fresh id from NextId, declares the
 * procedure's parameters, fills them by position and executes it; the id it returns is the key for
 * reading the rows back. Rows with a positive ssz are the body of an analytics list, those below 1
 * its headers. The analytics lists, the reconciliation list and the pay cards differ in parameters
 * and columns, so they have their own run and read helpers, while the database and the id source
 * are shared.
 */
#include "tests/queries_analytics/AnalyticsFixture.h"

#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace {

// The arguments that vary between the analytics calls; the ranges of persons and units are fixed
// in run. What period means depends on kind: 2 with "K" is the second closing of the year, 2 with
// "H" is February.
struct AnalyticsCall {
    QString procedure;
    QString kind; // 'K' by closing, 'H' by month
    int year;
    int period;
    QString codes;
    int order;
    QString hideZeros;
};

// Shortens the cases by its defaults: ",##," takes all codes and order 0 sorts by personal number,
// where 1 sorts by name. The texts are read as Latin-1, so arguments should stay plain ASCII.
AnalyticsCall call(const char* procedure, const char* kind, int year, int period, const char* codes = ",##,",
                   int order = 0, const char* hideZeros = "")
{
    return {QString::fromLatin1(procedure),
            QString::fromLatin1(kind),
            year,
            period,
            QString::fromLatin1(codes),
            order,
            QString::fromLatin1(hideZeros)};
}

class AnalyticsProcedures : public AnalyticsFixture {
protected:
    int run(const AnalyticsCall& c)
    {
        const int listId = dm().NextId();
        platform::StoredProc proc(dm().adoPeldany, c.procedure);
        proc.declareParameters();
        // Numbers 101 to 104 cover all four persons of the fixture, so it is the ranges 1 to 1
        // after them that keep out Kívül Károly of unit 9.
        const QVariantList values{listId, c.year, c.period, 101, 104, 1, 1, 1, 1, c.codes, c.order, c.kind};
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        // Only the contribution procedures are given this parameter, so a hideZeros set in a
        // ZRK_jcanal call has no effect.
        if (c.procedure != QLatin1String("ZRK_jcanal"))
            proc.param(QStringLiteral("@HideZeros")).setValue(c.hideZeros);
        proc.execProc();
        return listId;
    }

    QStringList reconciliation(int listId)
    {
        // The reconciliation list keeps the personal number in ch0 and its three sums in ch1 to
        // ch3, unlike the columns that rows reads. There is no filter on ssz, so the closing total
        // row is included.
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ch0, nev, ch1, ch2, ch3 FROM zrk_wlist WHERE "
                                         "id = :id ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                  q.field(3).asString(), q.field(4).asString()}
                          .join(QLatin1Char('|'));
        return result;
    }
};

// Expected rows have the form of AnalyticsFixture::rows: "ssz|szemely|nev|n0|ch0|ch1". A total row
// has an empty number, as in "4||Alapbér összesen:|100|1 950 500|".
struct GoldenCase {
    const char* name;
    AnalyticsCall call;
    QStringList expected;
};

class AnalyticsGolden : public AnalyticsProcedures, public ::testing::WithParamInterface<GoldenCase> {};

// Kívül Károly (unit 9) stays out, so do the items of closing 2 of 2023 and of February's closing 1.
TEST_P(AnalyticsGolden, WritesTheRowsOfItsLayout)
{
    // The two lists are compared whole, so an extra, missing or misplaced row fails the case; the
    // written rows are printed for comparison.
    const QStringList written = rows(run(GetParam().call));
    EXPECT_EQ(written, GetParam().expected) << written.join(QLatin1Char('\n')).toStdString();
}

// Each element's rows are followed by its total, and ssz runs on across elements. Order 1 puts
// Ábel Ádám (102) before Kovács Éva (101). Contribution lists go by codes of their own: ",1,"
// brings the rows of element 510, ",2," leaves no row and no total either. With zeros shown, Zöld
// Zoltán adds the row "510|0|0" and moves the total from ssz 3 to 4, but its sums stay 1 700 500
// and 314 593. The check list carries a sentence in ch0 and the base in ch1.
INSTANTIATE_TEST_SUITE_P(
    Lists, AnalyticsGolden,
    ::testing::Values(
        GoldenCase{"PayElementsByClosing",
                   call("ZRK_jcanal", "K", 2024, 2, ",100,150,"),
                   {QStringLiteral("1|101|Kovács Éva|100|400 000|"),
                    QStringLiteral("2|102|Ábel Ádám|100|1 250 500|"),
                    QStringLiteral("3|103|Zöld Zoltán|100|300 000|"),
                    QStringLiteral("4||Alapbér összesen:|100|1 950 500|"),
                    QStringLiteral("5|102|Ábel Ádám|150|50 000|"),
                    QStringLiteral("6||Jutalom összesen:|150|50 000|")}},
        GoldenCase{"PayElementsByMonthAndName",
                   call("ZRK_jcanal", "H", 2024, 3, ",100,", 1),
                   {QStringLiteral("1|102|Ábel Ádám|100|1 250 500|"),
                    QStringLiteral("2|101|Kovács Éva|100|400 000|"),
                    QStringLiteral("3|103|Zöld Zoltán|100|300 000|"),
                    QStringLiteral("4||Alapbér összesen:|100|1 950 500|")}},
        GoldenCase{"PayElementsOfAnotherMonth",
                   call("ZRK_jcanal", "H", 2024, 2),
                   {QStringLiteral("1|101|Kovács Éva|100|390 000|"),
                    QStringLiteral("2||Alapbér összesen:|100|390 000|")}},
        GoldenCase{"ContributionsWithoutZeros",
                   call("ZRK_jarulekanal", "H", 2024, 3, ",##,", 0, "I"),
                   {QStringLiteral("1|101|Kovács Éva|510|400 000|74 000"),
                    QStringLiteral("2|102|Ábel Ádám|510|1 300 500|240 593"),
                    QStringLiteral("3||Társadalombiztosítási járulék összesen:|510|1 700 500|314 593")}},
        GoldenCase{"ContributionsWithZeros",
                   call("ZRK_jarulekanal", "K", 2024, 2, ",1,", 0, "N"),
                   {QStringLiteral("1|101|Kovács Éva|510|400 000|74 000"),
                    QStringLiteral("2|102|Ábel Ádám|510|1 300 500|240 593"),
                    QStringLiteral("3|103|Zöld Zoltán|510|0|0"),
                    QStringLiteral("4||Társadalombiztosítási járulék összesen:|510|1 700 500|314 593")}},
        GoldenCase{"ContributionOfAnotherCode", call("ZRK_jarulekanal", "H", 2024, 3, ",2,"), {}},
        // 1 300 500 × 18.5 % is 240 592.5: the amount at the rate rounds the half up.
        GoldenCase{
            "ContributionCheck",
            call("ZRK_jarulekEll", "H", 2024, 3, ",1,", 0, "I"),
            {QStringLiteral("1|101|Kovács Éva|510|101 Kovács Éva alap: 400 000 Ft, levont: 74 000 Ft, 18,5% "
                            "szerint: 74 000 Ft|400 000"),
             QStringLiteral("2|102|Ábel Ádám|510|102 Ábel Ádám alap: 1 300 500 Ft, levont: 240 593 Ft, 18,5% "
                            "szerint: 240 593 Ft|1 300 500"),
             QStringLiteral(
                 "3||Társadalombiztosítási járulék összesen:|510|Társadalombiztosítási járulék "
                 "összesen: alap: 1 700 500 Ft, levont: 314 593 Ft, 18,5% szerint: 314 593 Ft|1 700 "
                 "500")}}),
    [](const ::testing::TestParamInfo<GoldenCase>& p) { return std::string(p.param.name); });

TEST_F(AnalyticsProcedures, HeadersNameThePeriodAndTheCodes)
{
    // One list of each kind, since the header words the period differently: closing 2 appears as
    // "2. kifizetés", month 3 by its name. Given codes are listed without their outer commas, and
    // ",##," appears as "mind".
    const int byClosing = run(call("ZRK_jcanal", "K", 2024, 2, ",100,150,"));
    const int byMonth = run(call("ZRK_jarulekEll", "H", 2024, 3));
    const auto headers = [this](int listId) {
        // The header rows have an ssz of 0 or less, so ascending order puts the title line with
        // the period before the line of codes.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND ssz < 1 ORDER BY ssz"));
        q.bind(QStringLiteral("id"), listId).open();
        QStringList texts;
        for (q.first(); !q.eof(); q.next())
            texts << q.field(0).asString();
        return texts;
    };
    EXPECT_EQ(headers(byClosing),
              (QStringList{QStringLiteral("Jogcím analitika – Kifizetés: 2024. év 2. kifizetés"),
                           QStringLiteral("Jogcímek: 100, 150")}));
    EXPECT_EQ(headers(byMonth), (QStringList{QStringLiteral("Ellenőrző lista – Időszak: 2024. március"),
                                             QStringLiteral("Járulékok: mind")}));
}

TEST_F(AnalyticsProcedures, TheOneColumnCopyHoldsTheTitleHeadersHeadingAndAFixedLinePerRow)
{
    // A single element with a single item keeps the copy short: title, two headers, column
    // heading, one person and one total. The code ends in column 6 and the number in column 15,
    // and the total row leaves the number blank so that its text starts under the names.
    const int listId = run(call("ZRK_jcanal", "K", 2024, 2, ",150,"));
    EXPECT_EQ(
        oneColumnLines(listId),
        (QStringList{
            QStringLiteral("Jogcím analitika"),
            QStringLiteral("Jogcím analitika – Kifizetés: 2024. év 2. kifizetés"),
            QStringLiteral("Jogcímek: 150"),
            QStringLiteral("Jogcím  Dolgozó Név                                                "
                           "Összeg"),
            QStringLiteral("   150      102 Ábel Ádám                                          50 000"),
            QStringLiteral("   150          Jutalom összesen:                                  50 000")}));
}

TEST_F(AnalyticsProcedures, ACheckListOfAYearWithoutItsRateIsRefusedAndWritesNothing)
{
    // The setting's name contains the year, so deleting this one row takes away the rate for 2024.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWBR2024_TBJ'"));
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist"));
    try {
        run(call("ZRK_jarulekEll", "H", 2024, 3));
        // Reached only if the procedure did not throw. FAIL ends the test at once, and the message
        // check in the handler makes sure that the error names the missing setting.
        FAIL() << "the check list ran without the year's rate";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PWBR2024_TBJ"))) << e.message().toStdString();
    }
    // The count covers the whole table and not one list, because run threw before it could return
    // an id.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), before);
}

// Closing numbers start again every year: Ábel Ádám's closing 2 of 2023 stays out of 2024's.
TEST_F(AnalyticsProcedures, TheReconciliationListSumsTheThreeSettingsPerPersonOfTheClosing)
{
    // The settings are given in three forms: with outer commas, without them, and empty. The first
    // adds 100 and 150, so Ábel Ádám gets 1 250 500 + 50 000 = 1 300 500; the empty one gives 0
    // for everybody.
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = ',100,150,' WHERE nev = 'PWEGYEZLIS1'"));
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '510' WHERE nev = 'PWEGYEZLIS2'"));
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '' WHERE nev = 'PWEGYEZLIS3'"));
    const int listId = dm().NextId();
    platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_egyeztetolista"));
    proc.declareParameters();
    // After the list id come the year, month 3 and closing 2. No unit range is passed here, so
    // Kívül Károly of unit 9 appears as well.
    const QVariantList values{listId, 2024, 3, 2, 1};
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
    // The rows are sorted by name, which is why the numbers run 102, 104, 101, 103. The total row
    // has no number.
    EXPECT_EQ(reconciliation(listId), (QStringList{QStringLiteral("102|Ábel Ádám|1 300 500|240 593|0"),
                                                   QStringLiteral("104|Kívül Károly|999 000|0|0"),
                                                   QStringLiteral("101|Kovács Éva|400 000|74 000|0"),
                                                   QStringLiteral("103|Zöld Zoltán|300 000|0|0"),
                                                   QStringLiteral("|Összesen:|2 999 500|314 593|0")}));
}

// A pay-card run writes two lists: a header row under the id that bak3 returns, and the cards
// under an inner id kept in that row's n1. Tests have to go through n1 to reach the cards.
class PayCards : public AnalyticsProcedures {
protected:
    int bak3(const QString& nameFrom, const QString& nameTo, int order)
    {
        const int listId = dm().NextId();
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_bak3"));
        proc.declareParameters();
        // The number range 101 to 104 takes in everybody, so the names and the ranges of 1 to 1
        // decide who gets a card.
        const QVariantList values{listId, 2024, 101, 104, nameFrom, nameTo, 1, 1, 1, 1, order};
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        proc.execProc();
        return listId;
    }
    QStringList cardRows(int listId, const QString& where = QStringLiteral("1 = 1"))
    {
        // The condition is pasted in after AND; the default "1 = 1" keeps the statement valid when
        // nothing is to be filtered. Sorting by k1 first puts the cards in their printing order.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ssz, szem_id, nt0, jogcim, ch0, ch1, n2, n3, n99, k1 FROM zrk_wlist "
                           "WHERE id = :id AND %1 ORDER BY k1, szem_id, ssz")
                .arg(where));
        q.bind(QStringLiteral("id"), listId).open();
        QStringList result;
        for (q.first(); !q.eof(); q.next()) {
            QStringList fields;
            // Null becomes an empty part. QString::number keeps six significant digits, so 790000
            // stays as it is while 1250500 would read "1.2505e+06"; an expectation with larger
            // amounts has to allow for that. The two text columns are put back as text after the
            // loop.
            for (int i = 0; i < 10; ++i)
                fields << (q.field(i).isNull() ? QString() : QString::number(q.field(i).asFloat()));
            fields[4] = q.field(4).asString();
            fields[5] = q.field(5).asString();
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
};

// Whole names: "Ábel Ádám" to "Kovács Éva" holds Ábel Ádám and Kovács Éva (Kívül Károly is of another
// unit); by first letters alone "K" would already stop before Kovács.
TEST_F(PayCards, TheHeaderNamesTheInnerListOfTheCardsOfThePersonsInTheRanges)
{
    const int listId = bak3(QStringLiteral("Ábel Ádám"), QStringLiteral("Kovács Éva"), 1);
    platform::Query header(dm().adoPeldany,
                           QStringLiteral("SELECT n1, n2, ch1 FROM zrk_wlist WHERE id = :id"));
    header.bind(QStringLiteral("id"), listId).open();
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(qRound(header.field(1).asFloat()), 2024);
    EXPECT_EQ(header.field(2).asString(), QStringLiteral("N"));
    const int inner = qRound(header.field(0).asFloat());
    // Rows with ssz 0 stand for one card each, and k1 holds the card's place. With order 1 it
    // follows the names: person 2 (Ábel Ádám) is first and person 1 (Kovács Éva) second.
    EXPECT_EQ(cardRows(inner, QStringLiteral("ssz = 0")),
              (QStringList{QStringLiteral("0|2|0|||||||1"), QStringLiteral("0|1|0|||||||2")}));
}

TEST_F(PayCards, APersonsCardHoldsTheRowsOfThePayCardJob)
{
    // The same name at both ends of the range selects a single person, so the inner list can be
    // compared with one run of ZRK_bak4.
    const int listId = bak3(QStringLiteral("Kovács Éva"), QStringLiteral("Kovács Éva"), 0);
    const int inner = qRound(
        instanceValue(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = %1").arg(listId)).toDouble());
    const int job = dm().NextId();
    platform::StoredProc card(dm().adoPeldany, QStringLiteral("ZRK_bak4"));
    card.declareParameters();
    const QVariantList values{job, 2024, 1, 1};
    for (int i = 0; i < values.size(); ++i)
        card.param(i + 1).setValue(values.at(i));
    card.execProc();
    // The first check holds the two procedures together whatever they write, the second fixes the
    // actual figures. In the pay row, n2 is February's 390000, n3 March's 400000 and n99 their
    // sum, 790000.
    EXPECT_EQ(cardRows(inner), cardRows(job));
    EXPECT_EQ(cardRows(inner, QStringLiteral("nt0 = '0' AND ssz > 0")),
              (QStringList{QStringLiteral("1|1|0|100|Alapbér||390000|400000|790000|"),
                           QStringLiteral("2|1|0|510|Társadalombiztosítási járulék||0|74000|74000|")}));
}

} // namespace
