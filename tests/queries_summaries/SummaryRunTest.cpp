// The runs of the summaries dialog: which procedures each mode calls, in which order and with which
// values, and the period's defaults and clamping.
#include "queries/summaries/SummaryRun.h"
#include "platform/data/StoredProc.h"
#include "queries/procedures/SummaryProcedures.h"
#include "tests/queries_summaries/SummaryFixture.h"

#include <gtest/gtest.h>

namespace {

using queries::PayrollMonth;
using queries::SummaryChoices;

// SetUp looks up each name among the declared procedures and uses the result unchecked, so a name
// listed here must be registered there.
const QStringList summaryProcedures{
    QStringLiteral("ZRK_haviossz"),
    QStringLiteral("ZRK_lista_bertabla_dyx"),
    QStringLiteral("ZRK_jcanalII"),
    QStringLiteral("ZRK_lista_jarulek_bontas_2009"),
    QStringLiteral("ZRK_lista_startkartyasok"),
    QStringLiteral("ZRK_lista_statisztika_havi"),
    QStringLiteral("ZRK_lista_statisztika_havi_gy"),
    QStringLiteral("ZRK_lista_stat_havi"),
    QStringLiteral("ZRK_lista_jelenletiiv"),
    QStringLiteral("ZRK_bak_x"),
};

// The procedures as declared, each recording its call ("name(@p=v, ...)") instead of running.
class RecordedRun : public summarytest::SummaryFixture {
protected:
    void SetUp() override
    {
        // The database is filled first, although the recorded procedures do not read it.
        SummaryFixture::SetUp();
        platform::ProcedureRegistry declared;
        database::registerSummaryProcedures(declared);
        for (const QString& name : summaryProcedures) {
            // A copy keeps the declared name and parameters, and only the body is replaced. The
            // recorded text therefore follows the real declaration.
            platform::ProcedureDefinition d = *declared.find(name);
            // The definition is captured by value because the body runs long after this loop
            // variable is gone.
            d.body = [this, d](platform::ProcedureContext& ctx) {
                QStringList values;
                // Values are listed in the order of declaration, so reordering the parameters of a
                // procedure changes the expected texts below.
                for (const platform::ProcParameter& p : d.params)
                    values << p.name + u'=' + ctx.in(p.name).toString();
                calls << d.name + u'(' + values.join(QStringLiteral(", ")) + u')';
            };
            recording.add(d);
        }
        // The registry is handed over by address, so it must be a member and not a local of SetUp.
        dm().adoPeldany.setProcedures(&recording);
    }

    // Passes the optional on as it is, so that a test can see a mode that yields no id.
    std::optional<int> run(const SummaryChoices& c)
    {
        return queries::SummaryRun(dm().adoPeldany, [this] { return ++drawn; }).run(c);
    }

    platform::ProcedureRegistry recording;
    QStringList calls;
    // Incremented before use, so the first id is 501. A value still at 500 proves that no id was
    // drawn.
    int drawn = 500;
};

// The upper pay point is 3 and the upper unit 2, so a mix-up of the two ranges would show in the
// recorded calls. The period spans two months, which separates modes that use both ends from those
// that use the start alone.
SummaryChoices choices(QChar mode, PayrollMonth start = {2024, 1, {}}, PayrollMonth end = {2024, 2, {}})
{
    SummaryChoices c;
    c.mode = mode;
    c.start = start;
    c.end = end;
    c.unitFrom = 1;
    c.unitTo = 2;
    c.payPointFrom = 1;
    c.payPointTo = 3;
    c.personFrom = QStringLiteral("10");
    c.personTo = QStringLiteral("30");
    return c;
}

// Modes B, s, S, T and J pass the start month alone, while O, j, v, U and e also pass the end. An
// empty code list arrives as two commas, and the third comma in the expected text is the separator
// between values. In modes S and U the calls that collect come before the one that gathers, under
// the same id.
TEST_F(RecordedRun, EachModeCallsItsProceduresInOrderWithTheChosenValues)
{
    struct Case {
        QChar mode;
        QStringList expected;
    };
    const QString ranges = QStringLiteral("@szervtol=1, @szervig=2, @kifhtol=1, @kifhig=3");
    const QList<Case> cases{
        {u'O',
         {QStringLiteral(
             "ZRK_haviossz(@xbid=501, @xbev=2024, @xbho=1, @xbszervtol=1, @xbszervig=2, @xbkifhtol=1, "
             "@xbkifhig=3, @xbszemtol=10, @xbszemig=30, @xbevig=2024, @xbhoig=2)")}},
        // The wage table passes the chosen pay point.
        {u'B', {QStringLiteral("ZRK_lista_bertabla_dyx(@xbid=501, @xbev=2024, @xbho=1, @xbkifh=1)")}},
        {u'j',
         {QStringLiteral(
             "ZRK_jcanalII(@xbid=501, @xbev1=2024, @xbev2=2024, @xbhonap1=1, @xbhonap2=2, @xbszemtol=10, "
             "@xbszemig=30, @xbszervtol=1, @xbszervig=2, @xbkifhtol=1, @xbkifhig=3, @xbjogcimek=,,, "
             "@xborder=-1)")}},
        {u'v',
         {QStringLiteral(
             "ZRK_lista_jarulek_bontas_2009(@xbid=501, @xbev=2024, @xbho=1, @xbszervtol=1, @xbszervig=2, "
             "@xbkifhtol=1, @xbkifhig=3, @xbszemtol=10, @xbszemig=30, @xbevig=2024, @xbhoig=2)")}},
        {u's', {QStringLiteral("ZRK_lista_startkartyasok(@xbid=501, @xbev=2024, @xbho=1)")}},
        // 'S' takes the start month only, and passes it twice to the gathering.
        {u'S',
         {QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2024, @ho=1, ") + ranges + u')',
          QStringLiteral(
              "ZRK_lista_statisztika_havi_gy(@id=501, @evtol=2024, @evig=2024, @hotol=1, @hoig=1)")}},
        {u'U',
         {QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2024, @ho=1, ") + ranges + u')',
          QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2024, @ho=2, ") + ranges + u')',
          QStringLiteral(
              "ZRK_lista_statisztika_havi_gy(@id=501, @evtol=2024, @evig=2024, @hotol=1, @hoig=2)")}},
        {u'T', {QStringLiteral("ZRK_lista_stat_havi(@id=501, @ev=2024, @ho=1, ") + ranges + u')'}},
        {u'J', {QStringLiteral("ZRK_lista_jelenletiiv(@id=501, @xbev=2024, @xbhonap=1, ") + ranges + u')'}},
        {u'e', {QStringLiteral("ZRK_bak_x(@xbid=501, @xbev1=2024, @xbev2=2024, @xbho1=1, @xbho2=2)")}},
    };
    for (const Case& c : cases) {
        // Calls and counter start afresh for each case, so that each expects id 501 and its own
        // calls alone.
        calls.clear();
        drawn = 500;
        EXPECT_EQ(run(choices(c.mode)), 501) << QString(c.mode).toStdString();
        EXPECT_EQ(calls, c.expected) << QString(c.mode).toStdString();
    }
}

// Mode i is accepted without an error but gives no id, so callers have to handle the empty result.
TEST_F(RecordedRun, TheTimeDataAnalyticsRunsNothingAndDrawsNoId)
{
    EXPECT_EQ(run(choices(u'i')), std::nullopt);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(drawn, 500);
}

// November to February gives four collecting calls, with month 12 followed by month 1 of the next
// year. The gathering call then receives a first month of 11 and a last month of 2, so the months
// have a meaning only together with their years.
TEST_F(RecordedRun, StatisticsTwoCollectsEveryMonthAcrossTheYearEnd)
{
    ASSERT_EQ(run(choices(u'U', {2023, 11, {}}, {2024, 2, {}})), 501);
    const QString ranges = QStringLiteral(", @szervtol=1, @szervig=2, @kifhtol=1, @kifhig=3)");
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2023, @ho=11") + ranges,
                           QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2023, @ho=12") + ranges,
                           QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2024, @ho=1") + ranges,
                           QStringLiteral("ZRK_lista_statisztika_havi(@id=501, @ev=2024, @ho=2") + ranges,
                           QStringLiteral("ZRK_lista_statisztika_havi_gy(@id=501, @evtol=2023, @evig=2024, "
                                          "@hotol=11, @hoig=2)")}));
}

TEST_F(RecordedRun, AnalyticsPassTheCodeListAndOrderAsChosen)
{
    SummaryChoices c = choices(u'j');
    c.codes = QStringLiteral(",100,160,");
    c.order = 2;
    ASSERT_EQ(run(c), 501);
    // Needed before first(), which requires a list that is not empty.
    ASSERT_EQ(calls.size(), 1);
    // The code list reaches the procedure with its outer commas; the second comma after 160
    // separates the values.
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("@xbjogcimek=,100,160,, @xborder=2)")))
        << calls.first().toStdString();
}

// The first case leaves the lower bound empty, the second has a letter in the upper one. The
// messages name the field, and for the bad text also its content.
TEST_F(RecordedRun, AMissingPeriodOrABadPersonBoundIsRefusedBeforeAnIdIsDrawn)
{
    struct Case {
        QString from;
        QString to;
        QString message;
    };
    for (const Case& c :
         {Case{QString(), QStringLiteral("30"),
               QStringLiteral("A(z) „Dolgozó (-tól)” mező üres: adjon meg egy személyi számot.")},
          Case{QStringLiteral("10"), QStringLiteral("3x"),
               QStringLiteral("A(z) „Dolgozó (-ig)” mezőben csak számjegyek állhatnak (most: 3x).")}}) {
        SummaryChoices s = choices(u'v');
        s.personFrom = c.from;
        s.personTo = c.to;
        try {
            run(s);
            // Reached only when run() returns normally. It records the failure and lets the
            // remaining cases go on.
            ADD_FAILURE() << "no refusal";
        } catch (const queries::SummaryError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    try {
        // Months built from empty braces stand for a dialog that had no period to offer.
        run(choices(u'O', {}, {}));
        ADD_FAILURE() << "no refusal";
    } catch (const queries::SummaryError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Nincs választható időszak: a bérszámfejtési naptárban nincs hónap a "
                                 "folyó időszakig."));
    }
    // Checked after all three refusals, so none of them may have called a procedure or used up an
    // id.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(drawn, 500);
}

// --- the period ---

class PeriodLists : public summarytest::SummaryFixture {};

// The key is year * 100 + month, so 2024/2 gives 202402 and keys compare in calendar order. The
// text pads the month to two places, hence the double space before a single digit.
TEST_F(PeriodLists, StopAtTheCurrentPeriodAndStartAtTheMonthBefore)
{
    const queries::PeriodChoice periods(queries::readPayrollMonths(dm().adoPeldany));
    ASSERT_EQ(periods.months().size(), 5); // 2023/11 .. 2024/3, the other calendar left out
    EXPECT_EQ(periods.months().first().text(), QStringLiteral("2023 11 november"));
    EXPECT_EQ(periods.months().at(3).text(), QStringLiteral("2024  2 február"));
    EXPECT_EQ(periods.start().key(), 202402);
    EXPECT_EQ(periods.end().key(), 202402);
}

TEST(PeriodChoice, TheEndNeverLiesBeforeTheStart)
{
    QList<PayrollMonth> months;
    for (int m = 1; m <= 6; ++m)
        months.append({2024, m, QString()});
    queries::PeriodChoice p(months);
    // Of six months the fifth is preselected, at index 4: the last entry is the current period and
    // the choice starts one before it.
    EXPECT_EQ(p.startIndex(), 4);
    // Start is now February and end still May.
    p.chooseStart(1); // before the end: the end stays
    EXPECT_EQ(p.end().key(), 202405);
    // January lies before the February start, so the end becomes February.
    p.chooseEnd(0); // before the start: back on the start
    EXPECT_EQ(p.end().key(), 202402);
    p.chooseEnd(3);
    // The end was April, and choosing June as the start pulls it to June.
    p.chooseStart(5); // after the end: the end moves along
    EXPECT_EQ(p.end().key(), 202406);
    // With a single month there is none before it, so the choice falls on that month.
    EXPECT_EQ(queries::PeriodChoice({{2024, 1, {}}}).start().key(), 202401);
    // An empty list has no valid index, and -1 says so.
    EXPECT_EQ(queries::PeriodChoice().startIndex(), -1);
}

} // namespace
