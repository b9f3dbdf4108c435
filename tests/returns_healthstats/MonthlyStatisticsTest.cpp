// The month's statistics on both engines: the collection per person and form line from the sick-pay
// stretches and its sum per line, the edits of page 4, the benefit payment list (each kind in its own
// column pair, code 48 counted once), the aid cash book's three grids, and the printouts' work-list rows.
#include "returns/healthstats/MonthlyStatistics.h"
#include "platform/data/StoredProc.h"
#include "tests/returns_healthstats/HealthStatsFixture.h"

#include "core/worklist/WorkListReport.h"
#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "returns/leaver/LeaverDocuments.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace returns::healthstats;

// Adds nine sick-pay stretches to the shared persons. The expected figures of the tests below are
// sums over these rows, so a changed or added stretch alters several of them at once.
class MonthlyStatisticsTest : public testsupport::HealthStatsFixture {
protected:
    void SetUp() override
    {
        HealthStatsFixture::SetUp();
        // The time codes stand in the code table (a code may stand there twice).
        for (int code : {21, 22, 22, 45, 48, 49})
            instanceSql(
                QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (%1, 'I', %2, 'Kód')")
                    .arg(++codeId)
                    .arg(code));
        stretch(1, 1, 2024, 8, 1, 5, 22, 60, 50000);
        stretch(2, 1, 2024, 8, 10, 3, 22, 60, 20000);
        stretch(3, 1, 2024, 8, 20, 2, 49, 50, 8000);
        stretch(4, 4, 2024, 8, 1, 3, 22, 50, 10000);
        // Same person, days, code and percent as the row above, with another amount. The two count
        // as one stretch of 3 days worth 10500, not as two stretches of 6 days.
        stretch(5, 4, 2024, 8, 1, 3, 22, 50, 500);
        stretch(6, 4, 2024, 8, 6, 2, 21, 0, 4000);
        stretch(7, 3, 2024, 8, 12, 4, 45, 60, 6000);
        stretch(8, 3, 2024, 8, 20, 1, 48, 60, 900);
        stretch(9, 3, 2024, 7, 20, 1, 22, 60, 900);
    }

    // Raised before use, so the code rows get the ids 90001 to 90006. Code 22 is stored under two
    // of them, and a plain join on the code would double its amounts.
    int codeId = 90000;

    // Fits procedures that need only a year and a month. The parameters must be declared before
    // they can be reached by name.
    void call(const QString& name, int year, int month)
    {
        platform::StoredProc proc(dm().adoPeldany, name);
        proc.declareParameters();
        proc.param(QStringLiteral("@ev")).setValue(year);
        proc.param(QStringLiteral("@ho")).setValue(month);
        proc.execProc();
    }
    // Page-4 rows as "szemely/sor: a b c d e".
    QStringList personLines()
    {
        // Reads August 2024 whatever month was collected last, which lets a test collect July and
        // see that August is unchanged. The rows come in the order of the names, so 202 stands
        // before 103.
        QStringList lines;
        for (const MonthlyRow& r : MonthlyStatistics(dm().adoPeldany).personRows(2024, 8))
            lines << QStringLiteral("%1/%2: %3 %4 %5 %6 %7")
                         .arg(r.personnelNumber)
                         .arg(r.line)
                         .arg(r.a)
                         .arg(r.b)
                         .arg(r.c)
                         .arg(r.d)
                         .arg(r.e);
        return lines;
    }
};

TEST_F(MonthlyStatisticsTest, TheMonthIsCollectedPerPersonAndLineAndSummedPerLine)
{
    call(QStringLiteral("ZRK_tp_oep_havi_gyujt"), 2024, 8);
    // Árvíz Anna, then Béla Bea, then Cseh Csaba; the sick leave has no line.
    EXPECT_EQ(personLines(),
              (QStringList{QStringLiteral("101/8: 2 8 0 0 70000"), QStringLiteral("101/10: 1 2 0 0 8000"),
                           QStringLiteral("202/11: 1 4 0 0 6000"), QStringLiteral("202/14: 1 1 0 0 900"),
                           QStringLiteral("103/9: 1 3 0 0 10500")}));
    MonthlyStatistics stats(dm().adoPeldany);
    // A person's line edited by hand, one added, then the sum per line.
    MonthlyRow key = stats.personRows(2024, 8).at(0);
    // The key keeps the row as it was read and only the copy is changed, because the modification
    // finds the row by the first and writes the second.
    MonthlyRow values = key;
    values.e = 71000;
    stats.modifyPersonRow(key, values);
    // An add that is refused returns a text, and one that succeeds returns nothing. Person 999
    // does not exist, and the text has to name the number; value_or turns an unexpected success
    // into a failed check instead of a bad access.
    EXPECT_EQ(stats.addPersonRow(2024, 8, 999, 8, values).value_or(QString()).contains(QStringLiteral("999")),
              true);
    EXPECT_TRUE(stats.addPersonRow(2024, 8, 101, 8, values).has_value());
    EXPECT_FALSE(stats.addPersonRow(2024, 8, 103, 8, values).has_value());
    // The sum is taken from the stored person rows, so it has to run after the edits to include
    // them.
    call(QStringLiteral("ZRK_tp_oep_osszesit_a"), 2024, 8);
    const QList<MonthlyRow> form = stats.formRows(2024, 8);
    ASSERT_EQ(form.size(), 5);
    EXPECT_EQ(form.at(0).line, 8);
    EXPECT_EQ(form.at(0).name, QStringLiteral("Táppénz 60 %"));
    // The added row copied the case count 2 from person 101, which gives 2 + 2 = 4. Its amount was
    // copied after the edit, hence 71000 twice.
    EXPECT_EQ(form.at(0).a, 4);
    EXPECT_EQ(form.at(0).e, 71000 + 71000);
    EXPECT_EQ(form.at(1).line, 9);
    EXPECT_EQ(form.at(1).e, 10500);

    // The month collected again replaces its rows; another month keeps its own.
    stats.removePersonRow(stats.personRows(2024, 8).at(0));
    // Five of the six rows are left after the removal. Collecting again brings back the removed
    // line and drops the one added by hand, so the count is five again; a collection that only
    // appended would give more.
    call(QStringLiteral("ZRK_tp_oep_havi_gyujt"), 2024, 8);
    EXPECT_EQ(personLines().size(), 5);
    call(QStringLiteral("ZRK_tp_oep_havi_gyujt"), 2024, 7);
    EXPECT_EQ(personLines().size(), 5);
}

TEST_F(MonthlyStatisticsTest, ThePaymentListPutsEachKindInItsColumnsAndCountsCodeFortyEightOnce)
{
    // The statement takes year and month as named parameters, and both must be bound before it is
    // opened.
    platform::Query q(dm().adoPeldany, MonthlyStatistics::paymentListSql());
    q.bind(QStringLiteral("ev"), 2024).bind(QStringLiteral("ho"), 8).open();
    // Rows by name and first day; the two rows of one stretch are one stretch.
    ASSERT_EQ(q.recordCount(), 7);
    // Row 0 is Anna's first stretch, 5 days from the 1st at 60 percent. The loop walks through all
    // the payment kinds, so an amount that also lands in a foreign column pair fails by that
    // column's name.
    q.first();
    EXPECT_EQ(q.field(QStringLiteral("nev")).asString(), QStringLiteral("Árvíz Anna"));
    EXPECT_EQ(q.field(QStringLiteral("tol")).asInt(), 1);
    EXPECT_EQ(q.field(QStringLiteral("ig")).asInt(), 5);
    for (const MonthlyStatistics::PaymentKind& k : MonthlyStatistics::paymentKinds()) {
        const bool own = k.amount == QLatin1String("a22o6");
        EXPECT_EQ(q.field(k.amount).asInt(), own ? 50000 : 0) << k.amount.toStdString();
        EXPECT_EQ(q.field(k.days).asInt(), own ? 5 : 0) << k.days.toStdString();
    }
    EXPECT_EQ(q.field(QStringLiteral("sosszeg")).asInt(), 50000);
    // Positions count from 0: Anna has rows 0 to 2, and Bea's code 45 of the 12th is row 3. Code
    // 48 has a second amount column, which must stay 0 so that the row's total is 900 and not
    // 1800.
    q.moveTo(4); // Béla Bea's code 48
    EXPECT_EQ(q.field(QStringLiteral("a48o")).asInt(), 900);
    EXPECT_EQ(q.field(QStringLiteral("a48po")).asInt(), 0);
    EXPECT_EQ(q.field(QStringLiteral("sosszeg")).asInt(), 900);
    // The doubled stretch adds up its amounts, 10000 + 500, but keeps its 3 days.
    q.moveTo(5);
    EXPECT_EQ(q.field(QStringLiteral("nev")).asString(), QStringLiteral("Cseh Csaba"));
    EXPECT_EQ(q.field(QStringLiteral("a22o5")).asInt(), 10500);
    EXPECT_EQ(q.field(QStringLiteral("a22n5")).asInt(), 3);
}

TEST_F(MonthlyStatisticsTest, TheCashBookGridsTakeTheLaterPaymentDates)
{
    // Payment 1 is dated within August and payment 2 on 5 September. Only the second counts as
    // later for the month, and payment 3, used by one row below, has no date at all.
    instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, fokifsz, datum) VALUES (801, 2024, 8, 1, "
                               "'2024-08-31 10:00:00'), (802, 2024, 8, 2, '2024-09-05 10:00:00')"));
    // The two equal rows of 500 must both be counted, giving 1000. A query that removed duplicates
    // would lose one of them.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
        "(1, 1, 4, 2024, 8, 'A', 1, 1, 1000), (2, 1, 4, 2024, 8, 'A', 2, 2, 2000), "
        "(3, 4, 93, 2024, 8, 'A', 2, 2, 500), (4, 4, 93, 2024, 8, 'A', 2, 2, 500), "
        "(5, 4, 130, 2024, 8, 'A', 3, 3, 700), (6, 4, 156, 2024, 8, 'A', 2, 2, 50), "
        "(7, 4, 100, 2024, 8, 'A', 2, 2, 99999)"));
    // Opens one of the three statements and hands it over by pointer, so the result stays open
    // after the lambda returns. The year and month joined into one number, 2024 * 100 + 8 =
    // 202408, are bound only for the statements that look for later payments.
    const auto open = [this](const QString& sql, bool later) {
        auto q = std::make_unique<platform::Query>(dm().adoPeldany, sql);
        q->bind(QStringLiteral("ev"), 2024).bind(QStringLiteral("ho"), 8);
        if (later)
            q->bind(QStringLiteral("evho"), 202408);
        q->open();
        return q;
    };
    // Payment 1 drops out because its date is still in August, so t4 holds 2000 and not 3000. The
    // stored time of day is not shown in the date.
    auto byDate = open(MonthlyStatistics::cashBookByDateSql(), true);
    ASSERT_EQ(byDate->recordCount(), 1);
    EXPECT_EQ(byDate->field(QStringLiteral("datum")).asString(), QStringLiteral("2024.09.05"));
    EXPECT_EQ(byDate->field(QStringLiteral("t4")).asInt(), 2000);
    EXPECT_EQ(byDate->field(QStringLiteral("t93")).asInt(), 1000);
    // The amount of 50 was entered under title 156 and appears in column t104.
    EXPECT_EQ(byDate->field(QStringLiteral("t104")).asInt(), 50);

    // The same later payments, split by person: Anna has the 2000, and the next row, Cseh Csaba,
    // the two amounts of 500.
    auto byPerson = open(MonthlyStatistics::cashBookByPersonSql(), true);
    ASSERT_EQ(byPerson->recordCount(), 2);
    EXPECT_EQ(byPerson->field(QStringLiteral("nev")).asString(), QStringLiteral("Árvíz Anna"));
    EXPECT_EQ(byPerson->field(QStringLiteral("t4")).asInt(), 2000);
    byPerson->next();
    EXPECT_EQ(byPerson->field(QStringLiteral("t93")).asInt(), 1000);

    // The total ignores payment dates: t4 is 1000 + 2000, and the 700 of the undated payment 3 is
    // included as well.
    auto total = open(MonthlyStatistics::cashBookTotalSql(), false);
    ASSERT_EQ(total->recordCount(), 1);
    EXPECT_EQ(total->field(QStringLiteral("t4")).asInt(), 3000);
    EXPECT_EQ(total->field(QStringLiteral("t130")).asInt(), 700);
    EXPECT_EQ(total->field(QStringLiteral("t1_3")).asInt(), 0);
}

TEST_F(MonthlyStatisticsTest, ThePrintoutsWriteTheirWorkListRows)
{
    // Both steps are needed in this order, since the form prints the sums per line and the sums
    // are built from the collected person rows.
    call(QStringLiteral("ZRK_tp_oep_havi_gyujt"), 2024, 8);
    call(QStringLiteral("ZRK_tp_oep_osszesit_a"), 2024, 8);
    platform::StoredProc form(dm().adoPeldany, QStringLiteral("ZRK_Lista_Tb_havistat"));
    form.declareParameters();
    // Here the caller chooses the work-list id, while the two lists further down assign their own
    // and return it.
    form.param(QStringLiteral("@xbid")).setValue(4711);
    form.param(QStringLiteral("@ev")).setValue(2024);
    form.param(QStringLiteral("@ho")).setValue(8);
    form.execProc();
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = 4711 AND blokk1 = 10")), 5);
    const QString first =
        instanceValue(
            QStringLiteral("SELECT lista FROM zrk_wlista1 WHERE id = 4711 AND blokk1 = 10 ORDER BY ssz"))
            .toString();
    // The line number and the amount are padded with spaces on the left, and the exact number of
    // spaces belongs to the expected layout.
    EXPECT_TRUE(first.startsWith(QStringLiteral("  8 Táppénz 60 %"))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("        70000"))) << first.toStdString();

    for (const char* name : {"ZRK_tp_lista_fizetesi_jegyzek", "ZRK_tp_lista_segelyezesi"}) {
        SCOPED_TRACE(name);
        platform::StoredProc list(dm().adoPeldany, QString::fromLatin1(name));
        list.declareParameters();
        list.param(QStringLiteral("@ev")).setValue(2024);
        list.param(QStringLiteral("@ho")).setValue(8);
        list.execProc();
        // An output parameter, filled only once the procedure has run. It is the one way to find
        // the rows this run wrote.
        const int id = list.param(QStringLiteral("@id")).asInt();
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch2 FROM zrk_wlist WHERE id = %1").arg(id)).toString(),
                  QStringLiteral("h"));
        // Block 0 has to hold exactly one row, whereas block 1 needs at least one, as its length
        // depends on the list.
        EXPECT_EQ(
            instanceCount(
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1 AND blokk1 = 0").arg(id)),
            1);
        EXPECT_GE(
            instanceCount(
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1 AND blokk1 = 1").arg(id)),
            1);
    }
    // Three is the number of Anna's stretches in August. The query covers both lists marked 'h',
    // so a line starting with her name in the second one would raise the count.
    const int paymentLines =
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 w JOIN zrk_wlist p ON p.id = w.id "
                                     "WHERE p.ch2 = 'h' AND w.blokk1 = 1 AND "
                                     "w.lista LIKE 'Árvíz Anna%'"));
    EXPECT_EQ(paymentLines, 3);
}

// The printers lay the rows out: the form through the list printer's layout '1', the two lists through
// the leaver documents' printer's letter 'h' (a picture of each as PDF when ZRK_WINDOW_SAMPLES names a
// folder).
TEST_F(MonthlyStatisticsTest, ThePrintersLayTheRowsOut)
{
    call(QStringLiteral("ZRK_tp_oep_havi_gyujt"), 2024, 8);
    call(QStringLiteral("ZRK_tp_oep_osszesit_a"), 2024, 8);
    // Empty when the variable is not set, and then no file is written and only the checks run.
    const QString samples = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
    // Joins the texts of all pages, so a check does not depend on the page a text falls on.
    const auto pageText = [](const platform::ReportDocument& document) {
        QStringList texts;
        for (const platform::ReportPage& page : document.pages)
            texts << page.texts();
        return texts.join(QLatin1Char('\n'));
    };
    platform::StoredProc form(dm().adoPeldany, QStringLiteral("ZRK_Lista_Tb_havistat"));
    form.declareParameters();
    form.param(QStringLiteral("@xbid")).setValue(4712);
    form.param(QStringLiteral("@ev")).setValue(2024);
    form.param(QStringLiteral("@ho")).setValue(8);
    form.execProc();
    // The id must be the one given to the procedure above, as the builder finds the rows by it.
    // The assertion guards the dereferences that follow.
    const auto formDocument = WorkListReport::build(dm().adoPeldany, 4712, QLatin1Char('1'));
    ASSERT_TRUE(formDocument);
    EXPECT_TRUE(pageText(*formDocument).contains(QStringLiteral("Gyermekápolási táppénz")));
    if (!samples.isEmpty())
        platform::ReportExporter::exportToFile(*formDocument, platform::ExportFormat::Pdf,
                                               QDir(samples).filePath(QStringLiteral("oep_havi.pdf")));

    returns::LeaverDocuments printer(dm().adoPeldany, [] { return 0; });
    for (const char* name : {"ZRK_tp_lista_fizetesi_jegyzek", "ZRK_tp_lista_segelyezesi"}) {
        SCOPED_TRACE(name);
        platform::StoredProc list(dm().adoPeldany, QString::fromLatin1(name));
        list.declareParameters();
        list.param(QStringLiteral("@ev")).setValue(2024);
        list.param(QStringLiteral("@ho")).setValue(8);
        list.execProc();
        // Preparing builds the document and also deletes the list's rows, so the document has to
        // carry its texts itself, and a second call with the same id would find no rows to lay
        // out.
        const auto printout = printer.prepare(list.param(QStringLiteral("@id")).asInt());
        // Checks the result before the document inside it, because a printout may come back
        // without one.
        ASSERT_TRUE(printout && printout->document);
        EXPECT_EQ(printout->layout, QStringLiteral("h"));
        EXPECT_TRUE(pageText(*printout->document).contains(QStringLiteral("2024. Augusztus")));
        // The printed rows are cleared.
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1")
                                    .arg(list.param(QStringLiteral("@id")).asInt())),
                  0);
        if (!samples.isEmpty())
            platform::ReportExporter::exportToFile(
                *printout->document, platform::ExportFormat::Pdf,
                QDir(samples).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
    }
}

} // namespace
