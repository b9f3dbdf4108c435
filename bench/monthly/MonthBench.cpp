// The month after the calculation, step by step on the generated payroll company of 2024.03 (1,000
// persons, or --persons=N), each step through the same classes as its window, timed once, and in the
// same run the bare work that writes the same rows or bytes:
//
//   calculation        the workbench's group run; no bare here (bench_payroll pairs it with its writes)
//   payment closing    BatchRun 'A'; bare: per person one transaction updating its items and its mark,
//                      from the open state ours started from
//   transfer file      TransferSending + BuildTransferFile; bare: the run's transfer rows deleted and
//                      written again by one prepared insert, and the file's bytes written
//   pay-slip fill      PaymentLists::fill; bare: the list's rows deleted and written again, per person
//   layout and PDF     PayslipReport::writePdf (pages streamed into the file); bare: the PDF's bytes
//                      written to a file (the layout has no bare counterpart: the ratio is what laying
//                      out and drawing the pages costs over writing their bytes)
//   08 return          CollectionRun + WriteMonthlyReturn into a CheckedXmlStream; bare: the sheet rows
//                      deleted and written again, per person, and the file's bytes written
//   month closing      BatchRun 'H'; no honest bare counterpart (its steps reach many tables at once),
//                      its time is printed alone
//
// The company has January and February closed (items, month rows, totals), as March finds them.
// The steps run once each, as a month does; a step's bare work runs right after it. Prints a table of
// the times, their ratio, the time per person, the process's peak memory during each step (the kernel's
// high-water mark is set back to the resident size before the step, so the earlier steps and the row
// copies of the bare runs do not count in it) and how far the step raised it over where it started.
// The engine is SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names.
//
//   bench_monthly                    1,000 persons
//   bench_monthly --persons=10000    another size
#include "bench/common/SchemaCompany.h"
#include "bench/payroll/PayrollCompany.h"
#include "closing/payment/PaymentLists.h"
#include "closing/payment/PaymentReports.h"
#include "closing/procedures/ClosingProcedures.h"
#include "closing/procedures/payment/PaymentListProcedures.h"
#include "closing/procedures/run/RunProcedures.h"
#include "closing/procedures/transfer/TransferProcedures.h"
#include "closing/procedures/transfer/TransferRunProcedure.h"
#include "closing/run/BatchRun.h"
#include "closing/run/PaymentClosingData.h"
#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferRunReader.h"
#include "closing/transfer/TransferSending.h"
#include "core/procedures/PersonNames.h"
#include "core/session/DataModule.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/workbench/PayrollRuns.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kYear = 2024;
constexpr int kMonth = 3;

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 where the system has none.
long statusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Gives the memory freed so far back to the system and sets the high-water mark back to the resident
// size, so that the next step's peak is its own.
long resetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return statusKilobytes("VmRSS");
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct StepFigures {
    const char* name = "";
    double oursMs = 0;
    double bareMs = -1; // none
    long peakKb = 0;
    long raisedKb = 0;
    QString made; // what the step produced, to show that it did its work
};

void sql(platform::Connection& db, const QString& text)
{
    QSqlQuery q(db.database());
    if (!q.exec(text))
        throw platform::DbError(q.lastError().text(), text);
}

// The rows of `table` that `where` picks, read once, and written again bare: per person one
// transaction that deletes the person's rows and inserts them through one prepared insert.
class BareRows {
public:
    BareRows(platform::Connection& db, const QString& table, const QString& where)
        : db_(db), table_(table), where_(where)
    {
        // The table's statistics as the server's autovacuum would have them after our step filled it:
        // with the ones of the empty table PostgreSQL plans the bare delete as a scan of the whole table.
        if (testsupport::TestServer::isPostgres())
            db.execute(QStringLiteral("ANALYZE %1").arg(table));
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        const QString select = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY szem_id").arg(table, where);
        if (!q.exec(select))
            throw platform::DbError(q.lastError().text(), select);
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c)
            columns_ << record.fieldName(c);
        personColumn_ = static_cast<int>(columns_.indexOf(QStringLiteral("szem_id")));
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < record.count(); ++c)
                row << q.value(c);
            rows_ << row;
        }
    }

    qsizetype count() const { return rows_.size(); }

    void write()
    {
        QStringList marks(columns_.size(), QStringLiteral("?"));
        const QString insertText =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table_, columns_.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        const QString removeText =
            QStringLiteral("DELETE FROM %1 WHERE %2 AND szem_id = ?").arg(table_, where_);
        QSqlQuery insert(db_.database());
        QSqlQuery remove(db_.database());
        if (!insert.prepare(insertText) || !remove.prepare(removeText))
            throw platform::DbError(insert.lastError().text() + remove.lastError().text(), insertText);
        for (qsizetype r = 0; r < rows_.size();) {
            const QVariant person = rows_.at(r).at(personColumn_);
            sql(db_, QStringLiteral("BEGIN"));
            remove.bindValue(0, person);
            if (!remove.exec())
                throw platform::DbError(remove.lastError().text(), removeText);
            for (; r < rows_.size() && rows_.at(r).at(personColumn_) == person; ++r) {
                for (int c = 0; c < columns_.size(); ++c)
                    insert.bindValue(c, rows_.at(r).at(c));
                if (!insert.exec())
                    throw platform::DbError(insert.lastError().text(), insertText);
            }
            sql(db_, QStringLiteral("COMMIT"));
        }
    }

private:
    platform::Connection& db_;
    QString table_;
    QString where_;
    QStringList columns_;
    int personColumn_ = -1;
    QList<QVariantList> rows_;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("the bare file cannot be written");
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the written file cannot be read back");
    return file.readAll();
}

class QuietRun : public closing::RunProgress {
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void finished() override {}
};

class QuietCollection : public efiling::CollectionProgress {
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void personFailed(const QString& message) override { throw platform::DbError(message); }
    void finished() override {}
};

class MonthSteps {
public:
    MonthSteps(TDataModule1& dm, int persons) : dm_(dm), db_(dm.adoPeldany), persons_(persons) {}

    QList<StepFigures> run()
    {
        step("calculation", [this] { calculate(); }, {});
        step(
            "payment closing", [this] { closePayout(); }, [this] { return closingBare(); });
        step(
            "transfer file", [this] { transferFile(); }, [this] { return transferBare(); });
        step(
            "pay-slip fill", [this] { fillPayslips(); }, [this] { return payslipBare(); });
        step(
            "layout and PDF", [this] { payslipPdf(); }, [this] { return pdfBare(); });
        step(
            "08 return", [this] { monthlyReturn(); }, [this] { return returnBare(); });
        step("month closing", [this] { closeMonth(); }, {});
        return figures_;
    }

private:
    TDataModule1& dm_;
    platform::Connection& db_;
    int persons_;
    QTemporaryDir files_;
    QList<StepFigures> figures_;
    QString made_;
    int payout_ = 0;
    int transferRun_ = 0;
    QByteArray transferBytes_;
    int payslipList_ = 0;
    QByteArray pdfBytes_;
    QByteArray returnBytes_;

    // Runs the step, then its bare work (a function that prepares it outside the clock and returns
    // the timed part).
    void step(const char* name, const std::function<void()>& ours,
              const std::function<std::function<void()>()>& bare)
    {
        StepFigures f;
        f.name = name;
        made_.clear();
        const long before = resetPeak();
        f.oursMs = millisecondsOf(ours);
        f.peakKb = statusKilobytes("VmHWM");
        f.raisedKb = f.peakKb - before;
        if (bare) {
            const std::function<void()> timed = bare();
            f.bareMs = millisecondsOf(timed);
        }
        f.made = made_;
        std::fprintf(stderr, "%s: %.1f ms\n", name, f.oursMs);
        figures_ << f;
    }

    QString path(const char* name) const { return files_.filePath(QString::fromLatin1(name)); }

    void calculate()
    {
        QList<int> ids;
        for (int p = 1; p <= persons_; ++p)
            ids << p;
        payroll::PayrollRuns(db_, QStringLiteral("ADMIN"))
            .calculateGroup(ids, kYear, kMonth, payroll::Run::MonthEnd);
    }

    void closePayout()
    {
        const closing::PaymentClosingData data(db_, closing::PaymentRun::MonthEnd);
        const closing::ClosingRanges r = data.defaults();
        closing::BatchRun run(db_, [this] { return dm_.NextId(); });
        run.setUp(QStringLiteral("A"),
                  data.persons(r.personFrom.value.toInt(), r.personTo.value.toInt(), r.unitFrom.value.toInt(),
                               r.unitTo.value.toInt(), r.pointFrom.value.toInt(), r.pointTo.value.toInt(),
                               closing::PaymentClosingData::defaultOrder(closing::PaymentRun::MonthEnd)),
                  {});
        QuietRun progress;
        run.run(progress);
        if (!run.succeeded() || run.personsClosed() != persons_)
            throw std::runtime_error("the payout did not close every person");
        data.writeJournal(r, QStringLiteral("Március >> "), run.mainPaymentNumber());
        payout_ = run.mainPaymentNumber();
        made_ = QStringLiteral("%1 persons closed under number %2").arg(run.personsClosed()).arg(payout_);
    }

    std::function<void()> closingBare()
    {
        // The payout's items and marks open again, as ours found them, so that the bare moves the same
        // index entries.
        db_.execute(
            QStringLiteral("UPDATE zrk_jogc SET fokifsz = 0 WHERE ev = 2024 AND honap = 3 AND ab = 'A' "
                           "AND fokifsz = %1")
                .arg(payout_));
        db_.execute(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
        return [this] {
            QSqlQuery items(db_.database());
            QSqlQuery mark(db_.database());
            items.prepare(
                QStringLiteral("UPDATE zrk_jogc SET fokifsz = ?, kifsz = kifsz WHERE szem_id = ? AND "
                               "ev = 2024 AND honap = 3 AND ab = 'A'"));
            mark.prepare(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N' WHERE szem_id = ?"));
            for (int p = 1; p <= persons_; ++p) {
                sql(db_, QStringLiteral("BEGIN"));
                items.bindValue(0, payout_);
                items.bindValue(1, p);
                mark.bindValue(0, p);
                if (!items.exec() || !mark.exec())
                    throw platform::DbError(items.lastError().text() + mark.lastError().text());
                sql(db_, QStringLiteral("COMMIT"));
            }
        };
    }

    void transferFile()
    {
        platform::Query banks(db_, QStringLiteral("SELECT MIN(u.bank) FROM zrk_jogc j JOIN zrk_utalas u ON "
                                                  "u.szem_id = j.szem_id AND u.kod = j.partner WHERE j.ev = "
                                                  ":ev AND j.fokifsz = :fokifsz"));
        banks.bind(QStringLiteral("ev"), kYear).bind(QStringLiteral("fokifsz"), payout_);
        banks.open();
        const int bank = banks.eof() ? 0 : banks.field(0).asInt();
        transfer::TransferSending send(db_);
        transferRun_ = dm_.NextId();
        send.prepare(transferRun_, kYear, payout_, bank);
        const QDate today = platform::Clock::today();
        send.storeRunParameters(transferRun_, 1, today, today.addDays(1));
        const transfer::TransferFile file =
            transfer::BuildTransferFile(transfer::TransferRunReader(db_).read(transferRun_), 0);
        transfer::SaveTransferFile(path("transfer.txt"), file.bytes);
        transferBytes_ = file.bytes;
        made_ = QStringLiteral("%1 transfers, %2 bytes").arg(file.itemCount).arg(file.bytes.size());
    }

    std::function<void()> transferBare()
    {
        auto rows = std::make_shared<BareRows>(db_, QStringLiteral("zrk_wotpugiro"),
                                               QStringLiteral("id = %1").arg(transferRun_));
        return [this, rows] {
            rows->write();
            writeBytes(path("transfer-bare.txt"), transferBytes_);
        };
    }

    void fillPayslips()
    {
        payment::PaymentListChoice choice;
        choice.mode = u'K';
        choice.payout = {kYear, kMonth, payout_, {}};
        choice.personFrom = 0;
        choice.personTo = 99999999;
        choice.unitFrom = 0;
        choice.unitTo = 99999999;
        choice.payPlaceFrom = 0;
        choice.payPlaceTo = 99999999;
        choice.payslipDate = platform::Clock::now();
        payslipList_ = dm_.NextId();
        payment::PaymentLists::fill(db_, choice, payslipList_);
        platform::Query rows(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id"));
        rows.bind(QStringLiteral("id"), payslipList_).open();
        made_ = QStringLiteral("%1 list rows").arg(rows.field(0).asInt());
    }

    std::function<void()> payslipBare()
    {
        auto rows =
            std::make_shared<BareRows>(db_, QStringLiteral("zrk_wlist"),
                                       QStringLiteral("id = %1 AND szem_id IS NOT NULL").arg(payslipList_));
        return [rows] { rows->write(); };
    }

    void payslipPdf()
    {
        QFile file(path("payslips.pdf"));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the PDF cannot be written");
        const int pages = payment::PayslipReport::writePdf(db_, payslipList_, file);
        file.close();
        pdfBytes_ = readBytes(path("payslips.pdf"));
        made_ = QStringLiteral("%1 pages, %2 MB").arg(pages).arg(pdfBytes_.size() / 1e6, 0, 'f', 1);
    }

    std::function<void()> pdfBare()
    {
        return [this] { writeBytes(path("payslips-bare.pdf"), pdfBytes_); };
    }

    void monthlyReturn()
    {
        efiling::CollectionRun collection(db_, efiling::ReturnMonth{kYear, kMonth},
                                          efiling::ProgramCollectors());
        QuietCollection progress;
        collection.collect(progress);
        efiling::MonthlyReturnRequest request;
        request.period = efiling::ReturnPeriod::of(kYear, kMonth, QLatin1Char('N'));
        database::PersonNamePartReader names(db_);
        const efiling::NamePartSource namePart = [&names](int personId, const QString& which,
                                                          const QString& part) {
            return names.part(personId, which, part);
        };
        efiling::CheckedXmlStream file(path("return.xml"));
        efiling::WriteMonthlyReturn(db_, namePart, request,
                                    [&file](const QStringList& lines) { file.write(lines); });
        file.commit();
        // The file is read back for the bare write outside the step, so its bytes do not count in
        // the step's memory.
        made_ = QStringLiteral("%1 MB file").arg(QFileInfo(path("return.xml")).size() / 1e6, 0, 'f', 1);
    }

    std::function<void()> returnBare()
    {
        returnBytes_ = readBytes(path("return.xml"));
        auto rows = std::make_shared<BareRows>(db_, QStringLiteral("zrk_0608_j"),
                                               QStringLiteral("ev = 2024 AND ho = 3"));
        return [this, rows] {
            rows->write();
            writeBytes(path("return-bare.xml"), returnBytes_);
        };
    }

    void closeMonth()
    {
        closing::BatchRun run(db_, [this] { return dm_.NextId(); });
        run.setUp(QStringLiteral("H"), {}, {});
        QuietRun progress;
        run.run(progress);
        if (!run.succeeded())
            throw std::runtime_error("the month did not close");
    }
};

// January and February closed, as a company's March finds them: each person's March items also paid
// in both months under payment numbers 1 and 2, their month rows, the year's totals row and the
// per-element totals of both months. The ids lie above any the generator or the month's run uses.
void closeEarlierMonths(platform::Connection& db)
{
    const QString earlierMonths = QStringLiteral("(SELECT 1 AS m UNION ALL SELECT 2) mo");
    db.execute(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "SELECT j.id + 10000000 * mo.m, j.szem_id, j.jogcim, j.ev, mo.m, j.ab, mo.m, mo.m, "
                       "j.osszeg FROM zrk_jogc j CROSS JOIN %1 WHERE j.ev = 2024 AND j.honap = 3")
            .arg(earlierMonths));
    db.execute(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) SELECT 30000000 + 1000000 * mo.m "
                       "+ p.szem_id, p.szem_id, 2024, mo.m, 1 FROM zrk_kszt p CROSS JOIN %1")
            .arg(earlierMonths));
    db.execute(
        QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, ver) SELECT 33000000 + szem_id, szem_id, "
                       "2024, 1 FROM zrk_kszt"));
    db.execute(
        QStringLiteral("INSERT INTO zrk_halm (szem_id, ev, honap, jogcim, osszeg, halm) SELECT j.szem_id, "
                       "j.ev, mo.m, j.jogcim, SUM(CASE WHEN j.honap = mo.m THEN j.osszeg ELSE 0 END), "
                       "SUM(j.osszeg) FROM %1 JOIN zrk_jogc j ON j.honap <= mo.m WHERE j.ev = 2024 AND "
                       "j.honap >= 1 AND j.fokifsz > 0 GROUP BY mo.m, j.szem_id, j.ev, j.jogcim")
            .arg(earlierMonths));
}

// The current period 2024.03, and the units and paying places that the persons spread over.
void openMonth(TDataModule1& dm)
{
    dm.StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QString::number(kYear), 4);
    dm.StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QString::number(kMonth), 2);
    platform::Connection& db = dm.adoPeldany;
    platform::TransactionGuard transaction(db);
    platform::Query code(db, QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev) VALUES (:t, :k, :n)"));
    for (int unit = 1; unit <= 60; ++unit)
        code.bind(QStringLiteral("t"), QStringLiteral("S"))
            .bind(QStringLiteral("k"), unit)
            .bind(QStringLiteral("n"), QStringLiteral("Egység %1").arg(unit))
            .execSql();
    for (int place = 1; place <= 20; ++place)
        code.bind(QStringLiteral("t"), QStringLiteral("K"))
            .bind(QStringLiteral("k"), place)
            .bind(QStringLiteral("n"), QStringLiteral("Kifizetőhely %1").arg(place))
            .execSql();
    // Every bank account at one bank.
    db.execute(QStringLiteral("UPDATE zrk_utalas SET bank = 1, bszam = '11773016-' || CAST(10000000 + id AS "
                              "VARCHAR(8))"));
    db.execute(QStringLiteral("UPDATE zrk_kszt SET szerv = 1 + szem_id % 60, kifh = 1 + szem_id % 20"));
    closeEarlierMonths(db);
    transaction.commit();
}

void printTable(const QList<StepFigures>& figures, int persons)
{
    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    std::printf("\nthe month of %d persons on %s\n", persons, engine);
    std::printf("%-18s %10s %10s %7s %10s %9s %9s  %s\n", "step", "ours ms", "bare ms", "ratio", "ms/person",
                "peak MB", "raised MB", "made");
    double total = 0;
    for (const StepFigures& f : figures) {
        total += f.oursMs;
        const double perPerson = f.oursMs / persons;
        if (f.bareMs >= 0)
            std::printf("%-18s %10.1f %10.1f %7.2f %10.3f %9.1f %9.1f  %s\n", f.name, f.oursMs, f.bareMs,
                        f.oursMs / f.bareMs, perPerson, f.peakKb / 1024.0, f.raisedKb / 1024.0,
                        qPrintable(f.made));
        else
            std::printf("%-18s %10.1f %10s %7s %10.3f %9.1f %9.1f  %s\n", f.name, f.oursMs, "-", "-",
                        perPerson, f.peakKb / 1024.0, f.raisedKb / 1024.0, qPrintable(f.made));
    }
    std::printf("%-18s %10.1f %10s %7s %10.3f\n", "whole month", total, "", "", total / persons);
}

} // namespace

int main(int argc, char* argv[])
{
    const int persons = bench::personsArgument(argc, argv, 1000);
    QGuiApplication app(argc, argv);

    bench::SchemaEnvironment e;
    e.persons = persons;
    database::registerPayrollProcedures(e.procedures);
    database::registerClosingProcedures(e.procedures);
    database::registerClosingRunProcedures(e.procedures);
    database::registerPaymentListProcedures(e.procedures);
    database::registerTransferProcedures(e.procedures);
    database::registerTransferRunProcedure(e.procedures);
    database::registerEfilingProcedures(e.procedures);
    e.open();
    QElapsedTimer timer;
    timer.start();
    bench::generatePayrollCompany(e.dm->adoPeldany, persons);
    openMonth(*e.dm);
    if (testsupport::TestServer::isPostgres())
        e.dm->adoPeldany.execute(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "generated %d persons in %.1f s\n", persons, timer.elapsed() / 1000.0);

    int status = 0;
    try {
        printTable(MonthSteps(*e.dm, persons).run(), persons);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the month stopped: %s\n", error.what());
        status = 1;
    }
    e.close();
    return status;
}
