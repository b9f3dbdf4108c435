// demo_month <folder>: creates the demo company in <folder>/demo as `quvex --create-demo` does, runs its
// month as the acceptance test does (same inputs, same clock) and writes the month's files into
// <folder>/files, the pay slips of both payouts as PDF beside them, and prints the month's figures.
#include "tests/acceptance/DemoMonth.h"

#include "closing/payment/PaymentReports.h"
#include "core/login/LoginFlow.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/ProgramOptions.h"
#include "core/startup/Subsystems.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "posting/run/PostingFiles.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <exception>

namespace {

// Prints stored results and the figures kept by the month, so it can be called only after `run()`
// has finished.
void printFigures(TDataModule1& dm, const acceptance::DemoMonth& month, QTextStream& out)
{
    platform::Query nets(
        dm.adoPeldany,
        QStringLiteral("SELECT k.nev, h.brutto, h.netto FROM zrk_havi h JOIN zrk_kszt k ON "
                       "k.szem_id = h.szem_id WHERE h.ev = :ev AND h.honap = :ho ORDER BY k.szemely"));
    nets.bind(QStringLiteral("ev"), acceptance::DemoMonth::year)
        .bind(QStringLiteral("ho"), acceptance::DemoMonth::month)
        .open();
    for (; !nets.eof(); nets.next())
        out << nets.field(0).asString() << ": gross " << nets.field(1).asInt64() << ", net "
            << nets.field(2).asInt64() << Qt::endl;
    qint64 bank = 0;
    for (const transfer::TransferItem& item : month.transferRun().items)
        bank += item.osszeg;
    out << "Bank file: " << month.transferRun().items.size() << " transfers, total " << bank << Qt::endl;
    qint64 posted = 0;
    // Each amount is brought to whole forints before it is added, so the total agrees with the sum
    // of the rounded rows rather than with a rounded sum.
    for (const posting::PostingRow& row : month.postingRows())
        posted += posting::PostingFiles::wholeForints(row.amount);
    out << "Posting: " << month.postingRows().size() << " rows, debits = credits = " << posted << Qt::endl;
    // In these rows `jogcim` holds the exact amount and `osszeg` the amount transferred, rounded
    // half up to hundreds: 12349 becomes 12300 and 12350 becomes 12400.
    platform::Query taxes(dm.adoPeldany,
                          QStringLiteral("SELECT partner, nev, jogcim, osszeg FROM zrk_wotpugiro "
                                         "WHERE id = :id AND szem_id > 0 ORDER BY ssz"));
    taxes.bind(QStringLiteral("id"), month.taxPaymentRun()).open();
    for (; !taxes.eof(); taxes.next())
        out << "Tax type " << taxes.field(0).asString() << " " << taxes.field(1).asString() << ": "
            << taxes.field(2).asInt64() << ", transferred " << taxes.field(3).asInt64() << Qt::endl;
}

// Builds each report from the work list that `payslips` filled, using the list id and not the
// closing number. The folder has to exist already.
void writePayslips(TDataModule1& dm, const acceptance::DemoMonth& month, const QString& folder)
{
    const std::pair<int, const char*> lists[] = {{month.monthEndPayslips(), "berjegyzek_havi.pdf"},
                                                 {month.adHocPayslips(), "berjegyzek_soronkivuli.pdf"}};
    for (const auto& [listId, name] : lists)
        platform::ReportExporter::exportToFile(payment::PayslipReport::build(dm.adoPeldany, listId),
                                               platform::ExportFormat::Pdf,
                                               QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be set before QApplication is created, which reads it to choose its platform plugin.
    // "offscreen" lets the program run without a display, while a value set by the user is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Exit code 2 stands for wrong usage, 1 for a failure while working and 0 for success.
    if (argc != 2) {
        err << "usage: demo_month <folder>" << Qt::endl;
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString demoFolder = root.filePath(QStringLiteral("demo"));
    const QString filesFolder = root.filePath(QStringLiteral("files"));
    // A month already run would change the starting data and so the files, hence an existing demo
    // folder is refused and not reused.
    if (QDir(demoFolder).exists()) {
        err << "demo_month: " << demoFolder << " exists already; give a new folder" << Qt::endl;
        return 1;
    }
    if (!QDir().mkpath(demoFolder)) {
        err << "demo_month: cannot create " << demoFolder << Qt::endl;
        return 1;
    }
    // The month's clock is the acceptance test's, so the files are the test's stored bytes.
    const platform::ScopedClock clock(QDateTime(QDate(2024, 3, 28), QTime(10, 0)));
    try {
        QString none;
        QTextStream in(&none);
        if (RunProgramOption({QStringLiteral("--create-demo")}, demoFolder, in, out, err) != 0)
            return 1;
        // The subsystems are registered before the login and the data module, which is handed the
        // registry's procedures. `program` is declared first so that it outlives `dm`, and `dm`
        // outlives `month`, which holds a reference to it.
        ProgramRegistry program;
        RegisterSubsystems(program);
        LoginFlow login(demoFolder);
        login.init({});
        login.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
        login.step(QString(), QString(), 0);
        // The outcome is judged once, after both login steps; without a completed sign-in no data
        // module is created.
        if (login.result() != LoginCode::SignedIn) {
            err << "demo_month: cannot sign in to the demo company" << Qt::endl;
            return 1;
        }
        TDataModule1 dm(program.procedures());
        dm.DataModuleCreate();
        acceptance::DemoMonth month(dm);
        month.run();
        // Comes before the pay slips because `write` creates the folder they are exported to.
        if (!month.write(filesFolder)) {
            err << "demo_month: cannot write the files into " << filesFolder << Qt::endl;
            return 1;
        }
        writePayslips(dm, month, filesFolder);
        printFigures(dm, month, out);
        out << "The month's files are in " << filesFolder << Qt::endl;
    } catch (const platform::DbError& e) {
        // Database errors have their own branch so that `message()` can be printed. Either branch
        // ends with code 1, and files already written stay where they are.
        err << "demo_month: " << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << "demo_month: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
