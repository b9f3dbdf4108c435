// The demo company's month run end to end, as a clerk runs it: every file and list of the month agrees
// with the payroll it comes from (each check names the person, the figure and both values), and the
// month's files are the stored bytes on every engine.
#include "tests/acceptance/DemoMonth.h"
#include "tests/core_startup/DemoFolder.h"

#include "closing/payment/PaymentReports.h"
#include "closing/pensionfund/PensionReturn.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/Subsystems.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "posting/run/PostingFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Amounts = QMap<QString, qint64>; // figure key -> amount

// The differences of one check, each naming who, which figure and both values.
class Mismatches {
public:
    void compare(const QString& who, const QString& figure, qint64 payroll, qint64 artefact)
    {
        if (payroll != artefact)
            lines_
                << QStringLiteral("%1, %2: payroll %3, file %4").arg(who, figure).arg(payroll).arg(artefact);
    }
    // Every key of either side; a key missing on one side counts as 0 there.
    void compare(const QString& figure, const Amounts& payroll, const Amounts& artefact)
    {
        QStringList keys = payroll.keys() + artefact.keys();
        keys.removeDuplicates();
        for (const QString& key : keys)
            compare(key, figure, payroll.value(key), artefact.value(key));
    }
    std::string text() const { return lines_.join(QLatin1Char('\n')).toStdString(); }
    bool empty() const { return lines_.isEmpty(); }

private:
    QStringList lines_;
};

class MonthEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSubsystems(program);
        folder = std::make_unique<DemoFolder>(QStringLiteral("za"));
        ASSERT_TRUE(signInAsDemoAdministrator(folder->path()));
        dm = std::make_unique<TDataModule1>(program.procedures());
        dm->DataModuleCreate();
        month = std::make_unique<acceptance::DemoMonth>(*dm);
        month->run();
    }

    // Rows of (key, amount) summed by key; the statement's first column is the key, its second the amount.
    Amounts sums(const QString& sql, const QList<std::pair<QString, QVariant>>& values = {})
    {
        platform::Query q(dm->adoPeldany, sql);
        for (const auto& [name, value] : values)
            q.bind(name, value);
        q.open();
        Amounts out;
        for (; !q.eof(); q.next())
            out[q.field(0).asString().trimmed()] += std::llround(q.field(1).asFloat());
        return out;
    }

    QString personName(int id)
    {
        platform::Query q(dm->adoPeldany, QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = :id"));
        q.bind(QStringLiteral("id"), id).open();
        return q.eof() ? QString::number(id) : q.field(0).asString();
    }

    QByteArray file(const QString& name) const
    {
        for (const acceptance::MonthFile& f : month->files())
            if (f.name == name)
                return f.bytes;
        return {};
    }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 28), QTime(10, 0))};
    ProgramRegistry program;
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<acceptance::DemoMonth> month;
};

// The closed items of a payout by person ("name") or by person and element ("name / element").
const QString closedItems = QStringLiteral(
    "FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim JOIN zrk_kszt k ON k.szem_id = j.szem_id "
    "WHERE j.ev = :ev AND j.honap = :ho AND j.fokifsz = :fokifsz ");

TEST_F(MonthEnd, TheBankFileCarriesTheTransferItemsOfThePayout)
{
    // The payroll: each person's items of the payout paid to a transfer target at the file's bank.
    const Amounts payroll = sums(
        QStringLiteral("SELECT k.nev, j.osszeg ") + closedItems +
            QStringLiteral("AND EXISTS (SELECT 1 FROM zrk_utalas u WHERE u.szem_id = j.szem_id AND u.kod = "
                           "j.partner AND u.bank = :bank)"),
        {{QStringLiteral("ev"), acceptance::DemoMonth::year},
         {QStringLiteral("ho"), acceptance::DemoMonth::month},
         {QStringLiteral("fokifsz"), month->monthEndClosing()},
         {QStringLiteral("bank"), month->transferBank()}});
    ASSERT_FALSE(payroll.isEmpty()) << "the payout transfers nothing";
    const transfer::TransferRunData& run = month->transferRun();
    Amounts items;
    qint64 itemTotal = 0;
    for (const transfer::TransferItem& item : run.items) {
        items[item.szemelynev] += item.osszeg;
        itemTotal += item.osszeg;
    }
    Mismatches m;
    m.compare(QStringLiteral("transferred"), payroll, items);
    qint64 payrollTotal = 0;
    for (qint64 amount : payroll)
        payrollTotal += amount;
    m.compare(QStringLiteral("the run"), QStringLiteral("total row"), payrollTotal, run.totals.osszeg);

    // The file: one item record per item, and the trailer's count and total.
    const QStringList lines = QString::fromLatin1(file(QStringLiteral("banki_feladas.cat")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    m.compare(QStringLiteral("the file"), QStringLiteral("item records"), run.items.size(),
              std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("02"); }));
    const QString trailer = lines.last();
    ASSERT_TRUE(trailer.startsWith(QLatin1String("03"))) << trailer.toStdString();
    m.compare(QStringLiteral("the file"), QStringLiteral("trailer count"), run.items.size(),
              trailer.mid(2, 6).toLongLong());
    m.compare(QStringLiteral("the file"), QStringLiteral("trailer total"), itemTotal,
              trailer.mid(8, 16).toLongLong());
    EXPECT_TRUE(m.empty()) << m.text();
}

struct Payout {
    const char* name;
    int closing;
    int payslips;
};

TEST_F(MonthEnd, EachPayslipShowsThePersonsItemsAndMonthRow)
{
    const QString transferElement = dm->GetSetting(QStringLiteral("PWBANKIUT")).trimmed();
    Mismatches m;
    Amounts paidOut;    // per person: what the payouts so far paid, in cash or by the net's transfer
    Amounts grossSoFar; // per person: the earnings of the payouts so far
    for (const Payout& payout : {Payout{"month-end", month->monthEndClosing(), month->monthEndPayslips()},
                                 Payout{"ad hoc", month->adHocClosing(), month->adHocPayslips()}}) {
        const QList<std::pair<QString, QVariant>> items{{QStringLiteral("ev"), acceptance::DemoMonth::year},
                                                        {QStringLiteral("ho"), acceptance::DemoMonth::month},
                                                        {QStringLiteral("fokifsz"), payout.closing}};
        const QList<std::pair<QString, QVariant>> list{{QStringLiteral("id"), payout.payslips}};
        const QString slip = QStringLiteral("FROM zrk_wlist w JOIN zrk_kszt k ON k.szem_id = w.szem_id "
                                            "WHERE w.id = :id ");
        const QString label = QString::fromLatin1(payout.name);
        // Every element line of the earnings, contributions and deductions blocks.
        m.compare(
            label + QStringLiteral(" element line"),
            sums(QStringLiteral("SELECT k.nev || ' / ' || CAST(j.jogcim AS VARCHAR(10)), j.osszeg ") +
                     closedItems,
                 items),
            sums(QStringLiteral("SELECT k.nev || ' / ' || CAST(w.jogcim AS VARCHAR(10)), w.n1 + w.n2 ") +
                     slip + QStringLiteral("AND w.nt0 IN ('2', '3', '4')"),
                 list));
        // The amount payable: the items that count in it, earnings less the others.
        const Amounts payable =
            sums(QStringLiteral("SELECT k.nev, CASE WHEN t.tipus = 1 THEN j.osszeg ELSE -j.osszeg END ") +
                     closedItems + QStringLiteral("AND SUBSTR(COALESCE(t.dio, ''), 15, 1) = 'I'"),
                 items);
        Amounts printed;
        platform::Query net(dm->adoPeldany, QStringLiteral("SELECT k.nev, w.ch1 ") + slip +
                                                QStringLiteral("AND w.nt0 = '5'"));
        net.bind(QStringLiteral("id"), payout.payslips).open();
        for (; !net.eof(); net.next())
            printed[net.field(0).asString()] = net.field(1).asString().remove(QLatin1Char(' ')).toLongLong();
        m.compare(label + QStringLiteral(" \"Kifizetendő összeg\""), payable, printed);
        // Each payslip names its month and payout.
        platform::Query period(dm->adoPeldany, QStringLiteral("SELECT k.nev, w.ch0, w.ch1 ") + slip +
                                                   QStringLiteral("AND w.nt0 = '0' AND w.nt1 = '1'"));
        period.bind(QStringLiteral("id"), payout.payslips).open();
        int periods = 0;
        for (; !period.eof(); period.next(), ++periods) {
            EXPECT_EQ(period.field(1).asString(), QStringLiteral("Időszak: 2024. március"))
                << period.field(0).asString().toStdString();
            EXPECT_EQ(period.field(2).asString(), QStringLiteral("Kifizetés: %1").arg(payout.closing));
        }
        EXPECT_EQ(periods, printed.size()) << payout.name;
        for (auto it = payable.begin(); it != payable.end(); ++it)
            paidOut[it.key()] += it.value();
        const Amounts transferred =
            sums(QStringLiteral("SELECT k.nev, j.osszeg ") + closedItems +
                     QStringLiteral("AND CAST(j.jogcim AS VARCHAR(10)) = :transfer"),
                 items + QList<std::pair<QString, QVariant>>{{QStringLiteral("transfer"), transferElement}});
        for (auto it = transferred.begin(); it != transferred.end(); ++it)
            paidOut[it.key()] += it.value();

        // The month row as it stood at the payout: the gross and net income of the month's payouts so far.
        const Amounts earnings =
            sums(QStringLiteral("SELECT k.nev, j.osszeg ") + closedItems + QStringLiteral("AND t.tipus = 1"),
                 items);
        for (auto it = earnings.begin(); it != earnings.end(); ++it)
            grossSoFar[it.key()] += it.value();
        Amounts onSlip;
        for (auto it = printed.begin(); it != printed.end(); ++it) {
            onSlip[it.key() + QStringLiteral(" / Bruttó jövedelem")] = grossSoFar.value(it.key());
            onSlip[it.key() + QStringLiteral(" / Nettó jövedelem")] = paidOut.value(it.key());
        }
        m.compare(label + QStringLiteral(" month row"), onSlip,
                  sums(QStringLiteral("SELECT k.nev || ' / ' || w.ch0, w.n3 ") + slip +
                           QStringLiteral("AND w.nt0 = '10'"),
                       list));
        // The month's allowances, on the slip of each person's last payout of the month (an earlier slip
        // shows them as they stood then).
        for (const auto& [text, column] : {std::pair{"Személyi kedvezmény", "szemkedv"},
                                           {"Első házasok kedvezménye", "frisshkedv"},
                                           {"Családi kedvezmény", "csaladkedv"},
                                           {"Családi járulékkedvezmény", "csjkedv"},
                                           {"25 év alattiak kedvezménye", "u25mentes"}})
            m.compare(
                label + QStringLiteral(" ") + QString::fromUtf8(text),
                sums(QStringLiteral("SELECT k.nev, h.%1 FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = "
                                    "h.szem_id WHERE h.ev = 2024 AND h.honap = 3 AND h.%1 <> 0 AND "
                                    "h.szem_id IN (SELECT w.szem_id FROM zrk_wlist w WHERE w.id = :id) AND "
                                    ":fokifsz = (SELECT MAX(j.fokifsz) FROM zrk_jogc j WHERE j.szem_id = "
                                    "h.szem_id AND j.ev = h.ev AND j.honap = h.honap)")
                         .arg(QLatin1String(column)),
                     list + QList<std::pair<QString, QVariant>>{{QStringLiteral("fokifsz"), payout.closing}}),
                sums(QStringLiteral("SELECT k.nev, w.n4 ") + slip +
                         QStringLiteral(
                             "AND w.nt0 = '9' AND w.ch0 = :text AND :fokifsz = (SELECT MAX(j.fokifsz) "
                             "FROM zrk_jogc j WHERE j.szem_id = w.szem_id AND j.ev = 2024 AND "
                             "j.honap = 3)"),
                     list + QList<std::pair<QString, QVariant>>{
                                {QStringLiteral("text"), QString::fromUtf8(text)},
                                {QStringLiteral("fokifsz"), payout.closing}}));
    }
    // The month's net income is what the two payouts paid the person.
    m.compare(QStringLiteral("net income paid out"),
              sums(QStringLiteral("SELECT k.nev, h.netto FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = "
                                  "h.szem_id WHERE h.ev = 2024 AND h.honap = 3")),
              paidOut);
    EXPECT_TRUE(m.empty()) << m.text();
}

// The fields of each employee's sheet of the return by the person's name ("name / field id").
Amounts sheetFields(const QStringList& lines, const QStringList& ids)
{
    Amounts out;
    QString person;
    static const QRegularExpression name(QStringLiteral("^\\s*<nev>(.*)</nev>$"));
    static const QRegularExpression field(QStringLiteral("<mezo eazon=\"([^\"]+)\">([^<]*)</mezo>"));
    bool employee = false;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("<munkavallalo>")))
            employee = true;
        if (employee) {
            const QRegularExpressionMatch n = name.match(line);
            if (n.hasMatch()) {
                person = n.captured(1);
                employee = false;
            }
        }
        const QRegularExpressionMatch f = field.match(line);
        if (f.hasMatch() && !person.isEmpty() && ids.contains(f.captured(1)))
            out[person + QStringLiteral(" / ") + f.captured(1)] += f.captured(2).toLongLong();
    }
    return out;
}

TEST_F(MonthEnd, TheMonthlyReturnCarriesBothRunsOfTheMonth)
{
    // The return's figures from the month's closed items of both runs, by the element's tax type: the
    // tax base and the tax advance (103), the social contribution tax's base and amount (258) and the
    // social security contribution's base (407).
    const QString items = QStringLiteral(
        "FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim JOIN zrk_kszt k ON k.szem_id = j.szem_id "
        "WHERE j.ev = 2024 AND j.honap = 3 AND j.fokifsz > 0 AND t.adonemkod = %1");
    const struct {
        const char* field;
        const char* column;
        int taxType;
        int row;
        int value;
    } figures[] = {
        {"0B0001D300DA", "alap", 103, 300, 4}, {"0B0001D300EA", "osszeg", 103, 300, 5},
        {"0B0001D385CA", "alap", 258, 385, 3}, {"0B0001D386CA", "osszeg", 258, 386, 3},
        {"0J0001D628CA", "alap", 407, 628, 3},
    };
    Amounts payroll;
    Amounts rows;
    QStringList ids;
    for (const auto& f : figures) {
        const QString id = QString::fromLatin1(f.field);
        ids << id;
        const Amounts person =
            sums(QStringLiteral("SELECT k.nev || ' / %1', j.%2 ").arg(id, QLatin1String(f.column)) +
                 items.arg(f.taxType));
        for (auto it = person.begin(); it != person.end(); ++it)
            payroll[it.key()] += it.value();
        const Amounts stored =
            sums(QStringLiteral(
                     "SELECT k.nev || ' / %1', r.ertek_%2 FROM zrk_0608_j r JOIN zrk_kszt k ON k.szem_id = "
                     "r.szem_id WHERE r.ev = 2024 AND r.ho = 3 AND r.sor = %3")
                     .arg(id)
                     .arg(f.value)
                     .arg(f.row));
        for (auto it = stored.begin(); it != stored.end(); ++it)
            rows[it.key()] += it.value();
    }
    Mismatches m;
    m.compare(QStringLiteral("sheet row"), payroll, rows);
    const Amounts written = sheetFields(month->returnLines(), ids);
    m.compare(QStringLiteral("return field"), payroll, written);

    // A leaver's sheet ends the employment on the leave date; nobody else's has one.
    const QString leaveField = QStringLiteral("0F0001D541BA");
    Amounts leavers;
    platform::Query left(
        dm->adoPeldany,
        QStringLiteral("SELECT nev, kilep FROM zrk_kszt WHERE kilep BETWEEN :first AND :last"));
    left.bind(QStringLiteral("first"), QDate(2024, 3, 1))
        .bind(QStringLiteral("last"), QDate(2024, 3, 31))
        .open();
    for (; !left.eof(); left.next())
        leavers[left.field(0).asString() + QStringLiteral(" / ") + leaveField] =
            left.field(1).asDate().toString(QStringLiteral("yyyyMMdd")).toLongLong();
    ASSERT_FALSE(leavers.isEmpty());
    m.compare(QStringLiteral("leave date"), leavers, sheetFields(month->returnLines(), {leaveField}));
    // The employer's totals of the return are the sums of its employees' figures, and those of the payroll.
    for (const auto& f : figures) {
        const QString id = QString::fromLatin1(f.field);
        qint64 employees = 0;
        for (auto it = written.begin(); it != written.end(); ++it)
            if (it.key().endsWith(id))
                employees += it.value();
        const Amounts company =
            sums(QStringLiteral("SELECT 'x', j.%1 ").arg(QLatin1String(f.column)) + items.arg(f.taxType));
        m.compare(QStringLiteral("the employer"), id, company.value(QStringLiteral("x")), employees);
    }
    EXPECT_TRUE(m.empty()) << m.text();
}

TEST_F(MonthEnd, TheTaxPaymentsAreTheMonthsTaxAndContributionItems)
{
    const Amounts payroll =
        sums(QStringLiteral("SELECT CAST(t.adonemkod AS VARCHAR(10)), j.osszeg FROM zrk_jogc j JOIN zrk_jt t "
                            "ON t.jogcim = j.jogcim "
                            "WHERE j.ev = 2024 AND j.honap = 3 AND j.fokifsz > 0 AND t.adonemkod > 0"));
    ASSERT_FALSE(payroll.isEmpty());
    const QList<std::pair<QString, QVariant>> run{{QStringLiteral("id"), month->taxPaymentRun()}};
    Mismatches m;
    m.compare(QStringLiteral("exact amount"), payroll,
              sums(QStringLiteral("SELECT partner, jogcim FROM zrk_wotpugiro WHERE id = :id AND szem_id > 0"),
                   run));
    // The transfer of each type is its amount rounded to hundreds, half up; the file's lines carry it.
    Amounts rounded;
    for (auto it = payroll.begin(); it != payroll.end(); ++it)
        rounded[it.key()] = (it.value() + 50) / 100 * 100;
    m.compare(QStringLiteral("transferred"), rounded,
              sums(QStringLiteral("SELECT partner, osszeg FROM zrk_wotpugiro WHERE id = :id AND szem_id > 0"),
                   run));
    const QStringList lines = QString::fromLatin1(file(QStringLiteral("adonemek.pay")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    qint64 inFile = 0;
    qint64 total = 0;
    for (const QString& line : lines) {
        const qint64 amount = line.mid(170, 9).toLongLong();
        if (line.startsWith(QLatin1String("02")))
            inFile += amount;
        if (line.startsWith(QLatin1String("03")))
            total = amount;
    }
    qint64 expected = 0;
    for (qint64 amount : rounded)
        expected += amount;
    m.compare(QStringLiteral("the file"), QStringLiteral("item lines"), expected, inFile);
    m.compare(QStringLiteral("the file"), QStringLiteral("totals line"), expected, total);
    EXPECT_TRUE(m.empty()) << m.text();
}

TEST_F(MonthEnd, ThePostingFileBalancesAndCarriesTheItemsByAccount)
{
    // The payroll: every closed item of the month on its element's accounts, where the element is posted.
    const QString items = QStringLiteral(
        "FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim WHERE j.ev = 2024 AND j.honap = 3 AND "
        "j.fokifsz > 0 AND SUBSTR(COALESCE(t.dio, ''), 22, 1) = 'I' ");
    Amounts payroll = sums(QStringLiteral("SELECT 'T ' || t.szla, j.osszeg ") + items);
    const Amounts credits = sums(QStringLiteral("SELECT 'K ' || t.eszla, j.osszeg ") + items);
    for (auto it = credits.begin(); it != credits.end(); ++it)
        payroll[it.key()] += it.value();
    // The employer's social contribution tax of the month rows, on the accounts of the settings, where no
    // pay element posts it.
    const QString employerTax = dm->GetSetting(QStringLiteral("PWSZOCHOLE")).trimmed();
    platform::Query posted(dm->adoPeldany,
                           QStringLiteral("SELECT SUBSTR(COALESCE(dio, ''), 22, 1) FROM zrk_jt "
                                          "WHERE CAST(jogcim AS VARCHAR(10)) = :code"));
    posted.bind(QStringLiteral("code"), employerTax).open();
    if (posted.eof() || posted.field(0).asString() != QLatin1String("I")) {
        const qint64 tax =
            sums(QStringLiteral("SELECT 'x', tbjlevn FROM zrk_havi WHERE ev = 2024 AND honap = 3"))
                .value(QStringLiteral("x"));
        payroll[QStringLiteral("T ") + dm->GetSetting(QStringLiteral("PWNYJT")).trimmed()] += tax;
        payroll[QStringLiteral("K ") + dm->GetSetting(QStringLiteral("PWNYJK")).trimmed()] += tax;
    }
    payroll.remove(QStringLiteral("T "));
    payroll.remove(QStringLiteral("K "));

    Amounts file;
    qint64 debit = 0;
    qint64 credit = 0;
    for (const posting::PostingRow& row : month->postingRows()) {
        const qint64 amount = posting::PostingFiles::wholeForints(row.amount);
        file[QStringLiteral("T ") + row.debit()] += amount;
        file[QStringLiteral("K ") + row.credit()] += amount;
        debit += row.debit().isEmpty() ? 0 : amount;
        credit += row.credit().isEmpty() ? 0 : amount;
    }
    Mismatches m;
    m.compare(QStringLiteral("the posting"), QStringLiteral("debits against credits"), debit, credit);
    m.compare(QStringLiteral("posted"), payroll, file);
    const QStringList lines = QString::fromLatin1(this->file(QStringLiteral("libra3s.txt")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    m.compare(QStringLiteral("the file"), QStringLiteral("lines"), month->postingRows().size() + 1,
              lines.size());
    EXPECT_TRUE(m.empty()) << m.text();
}

TEST_F(MonthEnd, ThePensionFundFilesCarryTheMembersMonthRows)
{
    ASSERT_FALSE(month->pensionFunds().isEmpty());
    Mismatches m;
    for (const pensionfund::ReturnFileData& fund : month->pensionFunds()) {
        const QList<std::pair<QString, QVariant>> code{{QStringLiteral("fund"), fund.fund.code}};
        // The payroll: each member's private pension base and fee of the month row, and the employer's
        // supplement by the membership (its percentage of the base and its amount).
        const QString members =
            QStringLiteral("FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = h.szem_id JOIN zrk_ptag g ON "
                           "g.szem_id = h.szem_id "
                           "AND TRIM(g.penztar) = :fund WHERE h.ev = 2024 AND h.honap = 3 ");
        const Amounts base = sums(QStringLiteral("SELECT k.nev, h.nyjalapt ") + members, code);
        const Amounts fee = sums(QStringLiteral("SELECT k.nev, h.nyjlevt ") + members, code);
        const Amounts supplement =
            sums(QStringLiteral(
                     "SELECT k.nev, ROUND(h.nyjalapt * COALESCE(g.szaz, 0) / 100) + COALESCE(g.osszeg, 0) ") +
                     members,
                 code);
        Amounts fileBase;
        Amounts fileFee;
        Amounts fileSupplement;
        const QStringList lines =
            QString::fromLatin1(file(QStringLiteral("penztar_%1_forgalom.txt").arg(fund.fund.code)))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size() && i < fund.lines.size(); ++i) {
            // The file lists the members in the return's order; its names are Windows-1250 bytes.
            const QString& who = fund.lines.at(i).nev;
            fileBase[who] = lines.at(i).mid(69, 8).toLongLong();
            fileFee[who] = lines.at(i).mid(77, 7).toLongLong();
            fileSupplement[who] = lines.at(i).mid(84, 7).toLongLong();
        }
        m.compare(fund.fund.code + QStringLiteral(" member lines"), QStringLiteral("count"), base.size(),
                  lines.size());
        m.compare(fund.fund.code + QStringLiteral(" base"), base, fileBase);
        m.compare(fund.fund.code + QStringLiteral(" fee"), fee, fileFee);
        m.compare(fund.fund.code + QStringLiteral(" employer's supplement"), supplement, fileSupplement);
        qint64 baseTotal = 0;
        qint64 feeTotal = 0;
        for (qint64 v : base)
            baseTotal += v;
        for (qint64 v : fee)
            feeTotal += v;
        m.compare(fund.fund.code, QStringLiteral("return's base total"), baseTotal, fund.head.jalap);
        m.compare(fund.fund.code, QStringLiteral("return's fee total"), feeTotal, fund.head.tagdij);
    }
    EXPECT_TRUE(m.empty()) << m.text();
}

// The month's files are the stored ones byte for byte (names, code page, line ends, amounts, dates), so
// every engine writes the same month alike. A changed file is written beside the test's folder for review.
TEST_F(MonthEnd, TheMonthsFilesAreTheStoredBytesOnEveryEngine)
{
    const QDir golden(QStringLiteral(MONTH_GOLDEN_DIR));
    QStringList stored = golden.entryList(QDir::Files, QDir::Name);
    QStringList written;
    for (const acceptance::MonthFile& f : month->files())
        written << f.name;
    written.sort();
    EXPECT_EQ(written.join(QStringLiteral(", ")).toStdString(),
              stored.join(QStringLiteral(", ")).toStdString());
    for (const acceptance::MonthFile& f : month->files()) {
        QFile file(golden.filePath(f.name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray expected = file.readAll();
        if (expected == f.bytes)
            continue;
        const QList<QByteArray> want = expected.split('\n');
        const QList<QByteArray> got = f.bytes.split('\n');
        qsizetype line = 0;
        while (line < want.size() && line < got.size() && want.at(line) == got.at(line))
            ++line;
        ADD_FAILURE() << f.name.toStdString() << " differs from line " << line + 1
                      << ":\n  stored:  " << want.value(line).toStdString()
                      << "\n  written: " << got.value(line).toStdString();
    }
}

} // namespace
