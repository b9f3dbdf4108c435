#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "database/schema/PostingSchema.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "posting/accounts/ChartOfAccounts.h"
#include "posting/accounts/PayElementAccounts.h"
#include "posting/allocation/WageAllocation.h"
#include "posting/person/PersonPosting.h"
#include "tests/posting/PostingFixture.h"

#include <QFile>

#include <algorithm>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using posting::ChartOfAccounts;
using posting::PayElementAccounts;
using posting::PersonPosting;
using posting::WageAllocation;

namespace {

class PostingPeriphery : public testsupport::PostingFixture {
protected:
    QString text(const QString& sql) { return instanceValue(sql).toString(); }
    bool isNull(const QString& sql) { return instanceValue(sql).isNull(); }

    PayElementAccounts payElements()
    {
        return PayElementAccounts(dm().adoPeldany, {[] { return UserIdText(); }, [] { return UserName(); },
                                                    [this] { return dm().NextId(); }});
    }
    ChartOfAccounts chart()
    {
        return ChartOfAccounts(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    WageAllocation allocation()
    {
        return WageAllocation(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    PersonPosting persons() { return PersonPosting(dm().adoPeldany); }

    void build(int year, int month)
    {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_konyvel"));
        proc.declareParameters();
        proc.param(1).setValue(year);
        proc.param(2).setValue(month);
        proc.execProc();
    }
    // The allocated items of February, one text per row: number, debit and its dimensions 2-4, credit,
    // amount.
    QStringList allocated()
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT sorszam, szla, szla2, szla3, szla4, eszla, tartozik "
                                         "FROM zrk_pftet_felo WHERE ev = 2024 AND ho = 2 ORDER BY "
                                         "sorszam"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << (i == 6 ? platform::PlainNumberText(q.field(i).value()) : q.field(i).asString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    int itemId(int person, const QString& code)
    {
        return instanceCount(
            QStringLiteral("SELECT MIN(id) FROM zrk_pftet WHERE szem_id = %1 AND jkod = '%2'")
                .arg(person)
                .arg(code));
    }
};

const WageAllocation::Period allocationMonth{2024, 2};

WageAllocation::Input byTime(const QString& code, const QString& whole, const QString& part,
                             const QString& account, const QString& dimension2)
{
    return {code, true, whole, part, account, dimension2, QString(), QString()};
}

} // namespace

// The three flags land in positions 20-22 of the stored flags, the others kept; a blank account stores
// null, an account is trimmed; no history row is written. The master's own save keeps the text as typed.
TEST_F(PostingPeriphery, PayElementPostingSaveKeepsTheOtherFlagPositions)
{
    struct Case {
        QString stored;
        bool itemised, distributed, ledger;
        QString debit, credit;
        QString dio;
    };
    const QString tail = QStringLiteral("ABCDE");
    const QList<Case> cases{
        {QStringLiteral("IIIIIIIIIIIIIIIIIIINNI") + tail, true, false, false, QStringLiteral(" 5411 "),
         QString(), QStringLiteral("IIIIIIIIIIIIIIIIIIIINN") + tail},
        {QString(), true, true, true, QStringLiteral("541"), QStringLiteral("471"),
         QString(19, QLatin1Char(' ')) + QStringLiteral("III")},
        {QStringLiteral("NIN"), false, false, true, QStringLiteral("  "), QStringLiteral("471"),
         QStringLiteral("NIN                NNI")},
    };
    const int history = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt"));
    for (const Case& c : cases) {
        instanceSql(QStringLiteral("UPDATE zrk_jt SET dio = %1 WHERE jogcim = 100")
                        .arg(c.stored.isEmpty() ? QStringLiteral("NULL")
                                                : QLatin1Char('\'') + c.stored + QLatin1Char('\'')));
        PayElementAccounts::Posting p = payElements().load(100);
        p.itemised = c.itemised;
        p.distributed = c.distributed;
        p.ledger = c.ledger;
        p.debit = c.debit;
        p.credit = c.credit;
        payElements().save(100, p);
        EXPECT_EQ(text(QStringLiteral("SELECT dio FROM zrk_jt WHERE jogcim = 100")), c.dio)
            << c.stored.toStdString();
        const QString debit = c.debit.trimmed();
        if (debit.isEmpty()) {
            EXPECT_TRUE(isNull(QStringLiteral("SELECT szla FROM zrk_jt WHERE jogcim = 100")));
        } else {
            EXPECT_EQ(text(QStringLiteral("SELECT szla FROM zrk_jt WHERE jogcim = 100")), debit);
        }
        if (c.credit.isEmpty()) {
            EXPECT_TRUE(isNull(QStringLiteral("SELECT eszla FROM zrk_jt WHERE jogcim = 100")));
        }
        const PayElementAccounts::Posting back = payElements().load(100);
        EXPECT_EQ(back.itemised, c.itemised);
        EXPECT_EQ(back.distributed, c.distributed);
        EXPECT_EQ(back.ledger, c.ledger);
        EXPECT_EQ(back.flags, c.dio.trimmed());
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt")), history);
    EXPECT_FALSE(isNull(QStringLiteral("SELECT lmd FROM zrk_jt WHERE jogcim = 100")));

    // The master window's save passes the text as it stands.
    PayElements master(dm().adoPeldany, {[] { return UserIdText(); }, [] { return UserName(); },
                                         [this] { return dm().NextId(); }});
    master.savePosting(100, false, false, false, QStringLiteral(" 541"), QStringLiteral("471 "));
    EXPECT_EQ(text(QStringLiteral("SELECT szla FROM zrk_jt WHERE jogcim = 100")), QStringLiteral(" 541"));
}

// An account number the chart holds, trailing blanks not counted, is refused naming the account; a
// rename and a delete work on the row's id; the name lookup wants exactly one account.
TEST_F(PostingPeriphery, TheChartRefusesADoubledNumber)
{
    ChartOfAccounts c = chart();
    c.insert(QStringLiteral("4711"), QStringLiteral("Munkavállalókkal szembeni kötelezettség"));
    c.insert(QStringLiteral("541"), QStringLiteral("Bérköltség"));
    for (const QString& doubled : {QStringLiteral("4711"), QStringLiteral("4711     ")}) {
        try {
            c.insert(doubled, QStringLiteral("Másik név"));
            ADD_FAILURE() << doubled.toStdString();
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("4711"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Munkavállalókkal szembeni")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszlatuk")), 2);
    EXPECT_EQ(c.uniqueName(QStringLiteral("541")), QStringLiteral("Bérköltség"));
    EXPECT_EQ(c.uniqueName(QStringLiteral("54")), std::nullopt);
    EXPECT_EQ(c.uniqueName(QString()), std::nullopt);
    // A doubled number already stored (the index does not refuse it) names nothing.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (900, '541', 'Régi')"));
    EXPECT_EQ(c.uniqueName(QStringLiteral("541")), std::nullopt);
    EXPECT_EQ(payElements().accountName(QStringLiteral("541")), std::nullopt);
    EXPECT_EQ(payElements().accountName(QStringLiteral(" 4711 ")),
              QStringLiteral("Munkavállalókkal szembeni kötelezettség"));

    const ChartOfAccounts::Account account = *c.find(QStringLiteral("4711"));
    c.rename(account.id, QStringLiteral("Fizetendő bérek"));
    EXPECT_EQ(c.uniqueName(QStringLiteral("4711")), QStringLiteral("Fizetendő bérek"));
    c.remove(account.id);
    EXPECT_EQ(c.find(QStringLiteral("4711")), std::nullopt);

    EXPECT_EQ(c.bounds(), (std::pair{QStringLiteral("541"), QStringLiteral("541")}));
    c.insert(QStringLiteral("311"), QStringLiteral("Vevők"));
    c.insert(QStringLiteral("312"), QStringLiteral("Adott előlegek"));
    const auto names = [](const QList<ChartOfAccounts::Account>& list) {
        QStringList result;
        for (const auto& a : list)
            result << a.number.trimmed();
        return result;
    };
    EXPECT_EQ(names(c.range(QStringLiteral("311"), QStringLiteral("312"), true)),
              (QStringList{QStringLiteral("312"), QStringLiteral("311")}));
    EXPECT_EQ(names(c.range(QStringLiteral("311"), QStringLiteral("312"), false)),
              (QStringList{QStringLiteral("311"), QStringLiteral("312")}));
    EXPECT_TRUE(c.range(QStringLiteral("312"), QStringLiteral("311"), false).isEmpty());
}

// Lines of the chosen date are added with their number of nine places and a name of up to a hundred; a
// line of another date or too short is skipped, a number the chart holds is skipped and counted.
TEST_F(PostingPeriphery, TheChartExtensionFileAddsTheLinesOfItsDate)
{
    chart().insert(QStringLiteral("4711"), QStringLiteral("Meglévő"));
    QFile file(QStringLiteral(POSTING_GOLDEN_DIR "/szamlarend_bovites.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const ChartOfAccounts::Extension first = chart().extend(bytes, QDate(2024, 1, 1));
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.doubled, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT szoveg FROM zrk_pszlatuk WHERE szlaszam = '311      '")),
              QStringLiteral("Vevők"));
    const QString longName =
        text(QStringLiteral("SELECT szoveg FROM zrk_pszlatuk WHERE szlaszam = '54       '"));
    EXPECT_EQ(longName.size(), 100);
    EXPECT_TRUE(longName.startsWith(QStringLiteral("Bérköltség – árvíztűrő tükörfúrógép")))
        << longName.toStdString();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszlatuk WHERE szlaszam LIKE '312%'")),
              0);

    const ChartOfAccounts::Extension again = chart().extend(bytes, QDate(2024, 1, 1));
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.doubled, 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszlatuk")), 3);
}

// An item tied to a template code is split over the code's rows by time or by amount in whole forints,
// the remainder on the last row, on the rows' accounts and dimensions as debit with its own credit;
// the other items pass unchanged; rows are numbered from 1.
TEST_F(PostingPeriphery, TheAllocationSplitsTiedItemsOverTheirTemplateRows)
{
    build(2024, 2);
    WageAllocation a = allocation();
    // Code 1: a third and two thirds of the hours; code 2: amounts 100 of 300 and the rest.
    ASSERT_TRUE(a.insertTemplate(1, allocationMonth,
                                 byTime(QStringLiteral("1"), QStringLiteral("150"), QStringLiteral("50"),
                                        QStringLiteral("5411"), QStringLiteral("U1"))));
    ASSERT_TRUE(a.insertTemplate(1, allocationMonth,
                                 byTime(QStringLiteral("1"), QStringLiteral("150"), QStringLiteral("100"),
                                        QStringLiteral("5412"), QStringLiteral("U2"))));
    ASSERT_TRUE(a.insertTemplate(2, allocationMonth,
                                 {QStringLiteral("2"), false, QStringLiteral("300"), QStringLiteral("100"),
                                  QStringLiteral("5421"), QStringLiteral("F1"), QStringLiteral("D3"),
                                  QStringLiteral("D4")}));
    ASSERT_TRUE(a.insertTemplate(2, allocationMonth,
                                 {QStringLiteral("2"), false, QStringLiteral("300"), QStringLiteral("200,00"),
                                  QStringLiteral("5422"), QString(), QString(), QString()}));
    // Codes 0 or below store nothing; a code that is no whole number is refused naming the field.
    EXPECT_FALSE(a.insertTemplate(1, allocationMonth, byTime(QStringLiteral("0"), {}, {}, {}, {})));
    EXPECT_FALSE(a.insertTemplate(1, allocationMonth, byTime(QStringLiteral("-3"), {}, {}, {}, {})));
    for (const auto& [code, whole, field] :
         {std::tuple{QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("Kód")},
          std::tuple{QStringLiteral("1"), QStringLiteral("1 óra"), QStringLiteral("Idő")}}) {
        try {
            a.insertTemplate(1, allocationMonth, byTime(code, whole, {}, {}, {}));
            ADD_FAILURE() << field.toStdString();
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(field)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(a.templateCount(allocationMonth), 4);
    // Reading a template back shows its type and figures.
    const QList<WageAllocation::Template> second = a.templates(2, allocationMonth);
    ASSERT_EQ(second.size(), 2);
    EXPECT_FALSE(second.first().byTime);
    EXPECT_EQ(second.first().whole, QStringLiteral("300"));
    EXPECT_EQ(second.last().part, QStringLiteral("200"));

    // Person 1's base pay (450,000) on code 1; person 2's base pay (400,000, an odd third) on code 2.
    a.assignItem(1, allocationMonth, itemId(1, QStringLiteral("100")), 1, false);
    instanceSql(QStringLiteral("UPDATE zrk_pftet SET tartozik = 400001 WHERE szem_id = 2 AND jkod = '100'"));
    a.assignItem(2, allocationMonth, itemId(2, QStringLiteral("100")), 2, false);
    a.allocate(allocationMonth);
    const QStringList rows = allocated();
    const int items =
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE ev = 2024 AND ho = 2"));
    ASSERT_EQ(rows.size(), items + 2);
    const auto ending = [&rows](const QString& tail) {
        return std::count_if(rows.begin(), rows.end(),
                             [&tail](const QString& r) { return r.endsWith(tail); });
    };
    EXPECT_EQ(ending(QStringLiteral("|5411|U1|||471|150000")), 1)
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ending(QStringLiteral("|5412|U2|||471|300000")), 1)
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ending(QStringLiteral("|5421|F1|D3|D4|471|133334")), 1)
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ending(QStringLiteral("|5422||||471|266667")), 1) << rows.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows.at(i).startsWith(QString::number(i + 1) + QLatin1Char('|')))
            << rows.at(i).toStdString();
    // An item without a template passes with its own accounts.
    EXPECT_EQ(ending(QStringLiteral("|471||P1||462|67500")), 1) << rows.join(QLatin1Char('\n')).toStdString();

    // Again: the period's allocated items are replaced, not added to.
    a.allocate(allocationMonth);
    EXPECT_EQ(allocated().size(), rows.size());
}

// "Vált" and "0" follow the inherit flag to the derived items; "Mind" ties the person's items whether
// listed or not; without a template nothing is tied, but "Mind 0" still unties.
TEST_F(PostingPeriphery, TemplateTiesFollowTheInheritFlag)
{
    build(2024, 2);
    WageAllocation a = allocation();
    const int base = itemId(1, QStringLiteral("100"));
    const auto code = [this](const QString& where) {
        return instanceCount(QStringLiteral("SELECT MAX(pfelo_kod) FROM zrk_pftet WHERE szem_id = 1 AND ") +
                             where);
    };
    a.assignItem(1, allocationMonth, base, 2, true);
    EXPECT_EQ(code(QStringLiteral("id = %1").arg(base)), 0);
    a.insertTemplate(1, allocationMonth,
                     byTime(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), {}, {}));
    // The person's tax item derived from the base pay.
    instanceSql(
        QStringLiteral("UPDATE zrk_pftet SET apa_id = %1 WHERE szem_id = 1 AND jkod = 'MNJ'").arg(base));

    a.assignItem(1, allocationMonth, base, 2, true);
    EXPECT_EQ(code(QStringLiteral("id = %1").arg(base)), 2);
    EXPECT_EQ(code(QStringLiteral("apa_id = %1").arg(base)), 2);
    a.assignItem(1, allocationMonth, base, 0, true);
    EXPECT_EQ(code(QStringLiteral("apa_id = %1").arg(base)), 0);
    a.assignItem(1, allocationMonth, base, 3, false);
    EXPECT_EQ(code(QStringLiteral("id = %1").arg(base)), 3);
    EXPECT_EQ(code(QStringLiteral("apa_id = %1").arg(base)), 0);

    // The tax advance, whose element takes no part in the allocation, is not listed but is tied by "Mind".
    instanceSql(QStringLiteral(
        "UPDATE zrk_jt SET dio = SUBSTR(dio, 1, 20) || 'N' || SUBSTR(dio, 22) WHERE jogcim = 500"));
    const int listed = static_cast<int>(a.items(1, allocationMonth).size());
    EXPECT_LT(listed,
              instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 1 AND ho = 2")));
    a.assignAll(1, allocationMonth, 3);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 1 AND pfelo_kod <> 3")),
        0);
    a.clearAll(1, allocationMonth);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 1 AND pfelo_kod <> 0")),
        0);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szem_id = 2 AND pfelo_kod <> 0")),
        0);

    // The period-wide deletion takes every person's templates of the period and no other.
    a.insertTemplate(2, allocationMonth,
                     byTime(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), {}, {}));
    a.insertTemplate(2, {2024, 3},
                     byTime(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), {}, {}));
    EXPECT_EQ(a.deletePeriodTemplates(allocationMonth), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo")), 1);
    EXPECT_EQ(WageAllocation::startPeriod(2024, 5).month, 4);
    EXPECT_EQ(WageAllocation::startPeriod(2024, 1).month, 1);
}

// The take-over mode holds while received rows exist without templates; the take-over makes code 1 of
// the time type per person, one row per `uzem` with the person's hours and the `uzem`'s, valid rows only.
TEST_F(PostingPeriphery, ReceivedTimeRecordsBecomeTemplates)
{
    WageAllocation a = allocation();
    EXPECT_FALSE(a.takeOverMode(allocationMonth));
    const auto receive = [this](const char* ok, int number, int hours, int uzem) {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_fogad_kvd (ok, ev, ho, szemely, sorszam, datum, ora, mtip, uzem) "
                           "VALUES ('%1', 2024, 2, %2, 1, '2024-02-10', %3, 1, %4)")
                .arg(QString::fromLatin1(ok))
                .arg(number)
                .arg(hours)
                .arg(uzem));
    };
    receive("I", 1, 100, 11);
    receive("I", 1, 40, 12);
    receive("I", 1, 20, 12);
    receive("2", 1, 500, 13);
    receive("I", 2, 160, 11);
    EXPECT_TRUE(a.takeOverMode(allocationMonth));
    a.takeOver(allocationMonth);
    EXPECT_FALSE(a.takeOverMode(allocationMonth));
    const QList<WageAllocation::Template> first = a.templates(1, allocationMonth);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(0).code, 1);
    EXPECT_TRUE(first.at(0).byTime);
    EXPECT_EQ(first.at(0).dimension2, QStringLiteral("11"));
    EXPECT_EQ(first.at(0).whole, QStringLiteral("160"));
    EXPECT_EQ(first.at(0).part, QStringLiteral("100"));
    EXPECT_EQ(first.at(1).dimension2, QStringLiteral("12"));
    EXPECT_EQ(first.at(1).part, QStringLiteral("60"));
    EXPECT_EQ(a.templates(2, allocationMonth).size(), 1);
}

// A person's build is dated the month's last day; with the cost-centre rule on, the person's class-5
// items take the cost centre as third dimension, the others keep theirs.
TEST_F(PostingPeriphery, PostingAPersonDatesTheItemsAndAppliesTheCostCentreRule)
{
    PersonPosting p = persons();
    ASSERT_EQ(p.unpostedPersons(2024, 2).size(), 2);
    EXPECT_TRUE(p.postedPersons(2024, 2).isEmpty());
    const QDateTime now(QDate(2024, 3, 4), QTime(9, 0));

    p.post(2, 2024, 2, now);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT MIN(telj) FROM zrk_pftet WHERE szem_id = 2")).toDate(),
              QDate(2024, 2, 29));
    EXPECT_EQ(text(QStringLiteral("SELECT szla3 FROM zrk_pftet WHERE szem_id = 2 AND jkod = '100'")),
              QStringLiteral("PX"));
    ASSERT_EQ(p.postedPersons(2024, 2).size(), 1);
    EXPECT_EQ(p.unpostedPersons(2024, 2).size(), 1);

    setting(PersonPosting::costCentreRuleKey, QStringLiteral("I"));
    p.post(1, 2024, 2, now);
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(szla3) FROM zrk_pftet WHERE szem_id = 1 AND jkod = '100'")),
              QStringLiteral("K100"));
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(szla3) FROM zrk_pftet WHERE szem_id = 1 AND jkod = '500'")),
              QStringLiteral("P1"));
    EXPECT_TRUE(p.unpostedPersons(2024, 2).isEmpty());
}

// The build and the cost-centre rule are one transaction: a failing build leaves no item.
TEST_F(PostingPeriphery, AFailedPersonBuildLeavesNothing)
{
    setting(PersonPosting::costCentreRuleKey, QStringLiteral("I"));
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = NULL WHERE nev = 'PWBR2024_SZOCHO'"));
    EXPECT_THROW(persons().post(1, 2024, 2, QDateTime(QDate(2024, 3, 4), QTime(9, 0))), platform::DbError);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet")), 0);
}

// The month's last day by the Gregorian rule.
TEST_F(PostingPeriphery, PostingAPersonUsesTheMonthsLastDay)
{
    struct Case {
        int year, month;
        QDate end;
    };
    for (const Case& c : {Case{2024, 2, QDate(2024, 2, 29)}, Case{2023, 2, QDate(2023, 2, 28)},
                          Case{2024, 4, QDate(2024, 4, 30)}}) {
        instanceSql(QStringLiteral("UPDATE zrk_jogc SET ev = %1, honap = %2 WHERE szem_id = 2")
                        .arg(c.year)
                        .arg(c.month));
        setting(QStringLiteral("PWBR%1_SZOCHO").arg(c.year), QStringLiteral("13"));
        persons().post(2, c.year, c.month, QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT MAX(telj) FROM zrk_pftet WHERE ev = %1 AND ho = %2")
                                    .arg(c.year)
                                    .arg(c.month))
                      .toDate(),
                  c.end);
    }
}

// The item pages by state, the account correction and the return of a rejected item; the pay items of
// an unposted person come with the month row's contributions.
TEST_F(PostingPeriphery, ItemsMoveBetweenTheStatePages)
{
    PersonPosting p = persons();
    const QList<PersonPosting::PayItem> pay = p.payItems(1, 2024, 2);
    QStringList names;
    for (const auto& item : pay)
        names << item.name;
    EXPECT_TRUE(names.contains(QStringLiteral("SZOCHO")));
    EXPECT_TRUE(names.contains(QStringLiteral("KEDV SZOCHO")));
    EXPECT_TRUE(names.contains(QStringLiteral("SZAKKK")));
    EXPECT_TRUE(names.contains(QStringLiteral("Alapbér")));

    build(2024, 2);
    const int base = itemId(1, QStringLiteral("100"));
    instanceSql(QStringLiteral(
                    "UPDATE zrk_pftet SET statusz = 'H', hcode = 'E1', hmsg = 'Hibás számla' WHERE id = %1")
                    .arg(base));
    instanceSql(QStringLiteral("UPDATE zrk_pftet SET statusz = 'K' WHERE szem_id = 2"));
    using Page = PersonPosting::Page;
    EXPECT_EQ(p.items(1, 2024, 2, Page::Rejected).size(), 1);
    EXPECT_EQ(p.items(2, 2024, 2, Page::AllRejected).size(), 1);
    EXPECT_FALSE(p.items(2, 2024, 2, Page::Posted).isEmpty());
    const int unposted = static_cast<int>(p.items(1, 2024, 2, Page::Unposted).size());

    p.saveAccounts(base, QStringLiteral("5419"), QStringLiteral("479"), QStringLiteral("K9"), QString());
    p.sendBack(base);
    EXPECT_TRUE(p.items(1, 2024, 2, Page::Rejected).isEmpty());
    EXPECT_TRUE(p.items(1, 2024, 2, Page::AllRejected).isEmpty());
    const QList<PersonPosting::Item> now = p.items(1, 2024, 2, Page::Unposted);
    EXPECT_EQ(now.size(), unposted + 1);
    EXPECT_TRUE(isNull(QStringLiteral("SELECT hmsg FROM zrk_pftet WHERE id = %1").arg(base)));
    EXPECT_EQ(text(QStringLiteral("SELECT szla FROM zrk_pftet WHERE id = %1").arg(base)),
              QStringLiteral("5419"));
}

// A database whose SBO firm was named by its name gets the rule's own setting on; others do not.
TEST_F(PostingPeriphery, TheFirmsNameTurnsTheCostCentreSettingOn)
{
    const auto upgrade = [this] {
        for (const QString& statement : database::schema::postingInstance2().statements)
            instanceSql(statement);
    };
    setting(QStringLiteral("SBO_MELYCEG"), QStringLiteral("MASIK"));
    upgrade();
    EXPECT_FALSE(persons().costCentreRule());
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = 'RUSTEKA' WHERE nev = 'SBO_MELYCEG'"));
    upgrade();
    upgrade();
    EXPECT_TRUE(persons().costCentreRule());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'SBO_KOLTSHELY'")), 1);
}
