// The documents of one payout of the demo company, compared figure by figure: the payslips, the signature
// list and the payment summary take the same items and come to the same amounts, on the trial list and on
// the closed payouts; the sick-leave settlement sheet and the sick-pay voucher pay what the payslip pays.
#include "tests/acceptance/DemoMonth.h"
#include "tests/core_startup/DemoFolder.h"

#include "closing/payment/PaymentLists.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/Subsystems.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Amounts = QMap<QString, qint64>; // who or what -> amount

// "117 488 Ft", "33 568,00" -> the number.
double printedNumber(QString text)
{
    text.remove(QStringLiteral("Ft")).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

class PayoutDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSubsystems(program);
        folder = std::make_unique<DemoFolder>(QStringLiteral("zd"));
        ASSERT_TRUE(signInAsDemoAdministrator(folder->path()));
        dm = std::make_unique<TDataModule1>(program.procedures());
        dm->DataModuleCreate();
    }

    // The work list of a document of the payout for every person, as the payment lists window fills it.
    int fill(QChar mode, int closing, QChar run = u'A')
    {
        payment::PaymentListChoice choice;
        choice.mode = mode;
        choice.payout = {acceptance::DemoMonth::year, acceptance::DemoMonth::month, closing, {}};
        choice.runKind = run;
        choice.personTo = 99999999;
        choice.unitTo = 99999999;
        choice.payPlaceTo = 99999999;
        choice.payslipDate = platform::Clock::now();
        const int listId = dm->NextId();
        payment::PaymentLists::fill(dm->adoPeldany, choice, listId);
        return listId;
    }

    // Rows of (key, amount) of a statement over the list :id, summed by key.
    Amounts sums(const QString& sql, int listId)
    {
        platform::Query q(dm->adoPeldany, sql);
        q.bind(QStringLiteral("id"), listId).open();
        Amounts out;
        for (; !q.eof(); q.next())
            out[q.field(0).asString().trimmed()] += std::llround(printedNumber(q.field(1).asString()));
        return out;
    }

    // The payslips, the signature list and the summary of one payout agree: each person's payable amount,
    // the total payable, and each element's payable and not payable sums.
    void expectTheDocumentsAgree(const QString& payout, int payslips, int signatures, int summary)
    {
        const Amounts slipNet = sums(
            QStringLiteral("SELECT k.nev, w.ch1 FROM zrk_wlist w JOIN zrk_kszt k ON k.szem_id = w.szem_id "
                           "WHERE w.id = :id AND w.nt0 = '5'"),
            payslips);
        Amounts payable = slipNet; // the signature list lists the persons with an amount to pay
        payable.removeIf([](const auto& person) { return person.value() == 0; });
        const Amounts signed_ =
            sums(QStringLiteral("SELECT nev, n3 FROM zrk_wlist WHERE id = :id AND nt0 = '2'"), signatures);
        EXPECT_EQ(signed_, payable) << payout.toStdString() << ": the signature list against the payslips";
        qint64 slipTotal = 0;
        for (qint64 amount : slipNet)
            slipTotal += amount;
        EXPECT_EQ(
            sums(QStringLiteral("SELECT nev, n1 FROM zrk_wlist WHERE id = :id AND nt0 = '3'"), signatures)
                .value(QStringLiteral("Összesen:")),
            slipTotal)
            << payout.toStdString();
        EXPECT_EQ(sums(QStringLiteral("SELECT ch0, n1 FROM zrk_wlist WHERE id = :id AND nt0 = '6'"), summary)
                      .value(QStringLiteral("Kifizetendő összesen")),
                  slipTotal)
            << payout.toStdString();
        const Amounts slipElements = sums(
            QStringLiteral("SELECT CAST(jogcim AS VARCHAR(10)) || ' payable', n1 FROM zrk_wlist WHERE id = "
                           ":id AND nt0 IN ('2', '3', '4') UNION ALL SELECT CAST(jogcim AS VARCHAR(10)) || "
                           "' not payable', n2 FROM zrk_wlist WHERE id = :id AND nt0 IN ('2', '3', '4')"),
            payslips);
        const Amounts summaryElements = sums(
            QStringLiteral("SELECT CAST(CAST(n1 AS INTEGER) AS VARCHAR(10)) || ' payable', n2 FROM "
                           "zrk_wlist WHERE id = :id AND nt0 IN ('2', '3', '4') UNION ALL SELECT "
                           "CAST(CAST(n1 AS INTEGER) AS VARCHAR(10)) || ' not payable', n3 FROM zrk_wlist "
                           "WHERE id = :id AND nt0 IN ('2', '3', '4')"),
            summary);
        QStringList keys = slipElements.keys() + summaryElements.keys();
        keys.removeDuplicates();
        for (const QString& key : keys)
            EXPECT_EQ(summaryElements.value(key), slipElements.value(key))
                << payout.toStdString() << ", element " << key.toStdString();
    }

    void call(const QString& procedure, const QList<QVariant>& values)
    {
        platform::StoredProc proc(dm->adoPeldany, procedure);
        proc.declareParameters();
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        proc.execProc();
    }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 28), QTime(10, 0))};
    ProgramRegistry program;
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<TDataModule1> dm;
};

// Nagy Péter's ad-hoc bonus of 80,000 is open: the trial list of the ad-hoc run pays it on every
// document; the month-end run's documents agree among themselves.
TEST_F(PayoutDocuments, TheTrialListsDocumentsTakeTheOpenItemsOfTheirRun)
{
    for (const QChar run : {QChar(u'A'), QChar(u'B')}) {
        const QString payout = QStringLiteral("trial list ") + run;
        const int payslips = fill(u'K', 0, run);
        const int signatures = fill(u'A', 0, run);
        const int summary = fill(u'O', 0, run);
        expectTheDocumentsAgree(payout, payslips, signatures, summary);
        if (run == u'B') {
            EXPECT_EQ(sums(QStringLiteral("SELECT nev, n3 FROM zrk_wlist WHERE id = :id AND nt0 = '2'"),
                           signatures),
                      (Amounts{{QStringLiteral("Nagy Péter"), 80000}}));
        }
    }
}

TEST_F(PayoutDocuments, EveryDocumentOfAClosedPayoutHasThePayslipsFigures)
{
    acceptance::DemoMonth month(*dm);
    month.run();
    for (const auto& [payout, closing, payslips] :
         {std::tuple{"month-end", month.monthEndClosing(), month.monthEndPayslips()},
          std::tuple{"ad hoc", month.adHocClosing(), month.adHocPayslips()}})
        expectTheDocumentsAgree(QString::fromLatin1(payout), payslips, fill(u'A', closing),
                                fill(u'O', closing));
}

// Szabó Éva's five days of sick leave (paid from the time data at the absence fee) and seven days of sick
// pay (paid on the determined base): each case's settlement sheet and voucher print the amount of the
// payslip's line, with the daily average and percentage it comes from.
TEST_F(PayoutDocuments, TheSickCasesSheetAndVoucherPayWhatThePayslipPays)
{
    acceptance::DemoMonth month(*dm);
    month.run();
    const Amounts slip = sums(QStringLiteral("SELECT CAST(jogcim AS VARCHAR(10)), n1 + n2 FROM zrk_wlist "
                                             "WHERE id = :id AND szem_id = 3 AND nt0 = '2'"),
                              month.monthEndPayslips());
    for (const auto& [caseId, element, days] : {std::tuple{9301, "200", 5}, std::tuple{9302, "210", 7}}) {
        const qint64 paid = slip.value(QString::fromLatin1(element));
        ASSERT_GT(paid, 0) << "element " << element;

        call(QStringLiteral("ZRK_tp_lista_1"), {caseId});
        QMap<QString, QString> sheet;
        platform::Query lines(dm->adoPeldany,
                              QStringLiteral("SELECT ch0, ch1 FROM zrk_wlist WHERE id = :id AND n0 = 0"));
        lines.bind(QStringLiteral("id"), caseId).open();
        for (; !lines.eof(); lines.next())
            sheet[lines.field(0).asString()] = lines.field(1).asString();

        const int voucherId = dm->NextId();
        call(QStringLiteral("ZRK_tp_lista_kifizetesi_utalv"), {voucherId, caseId});
        QMap<QString, QString> voucher;
        platform::Query rows(dm->adoPeldany, QStringLiteral("SELECT lista FROM zrk_wlista1 WHERE id = :id "
                                                            "AND blokk1 = 10 ORDER BY ssz"));
        rows.bind(QStringLiteral("id"), voucherId).open();
        for (; !rows.eof(); rows.next()) {
            const QString line = rows.field(0).asString();
            voucher[line.left(24).trimmed()] = line.mid(24).trimmed();
        }

        for (const auto& [document, figures, amount] :
             {std::tuple{"settlement sheet", sheet, QStringLiteral("Összeg")},
              std::tuple{"voucher", voucher, QStringLiteral("Kifizetendő összeg")}}) {
            SCOPED_TRACE(
                QStringLiteral("case %1, %2").arg(caseId).arg(QString::fromLatin1(document)).toStdString());
            EXPECT_EQ(std::llround(printedNumber(figures.value(amount))), paid);
            const double average = printedNumber(figures.value(QStringLiteral("Napi átlag")));
            const double percent = printedNumber(figures.value(QStringLiteral("Százalék")));
            EXPECT_GT(average, 0);
            EXPECT_GT(percent, 0);
            EXPECT_NEAR(days * average * percent / 100.0, static_cast<double>(paid), days);
        }
    }
}

} // namespace
