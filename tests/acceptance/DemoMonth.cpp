/*
 * Drives one payroll month against the demo database, from the data changes to the finished files,
 * and throws as soon as a step shows it has not done its work. Each payout goes through
 * calculation, closing and pay slips, and the closing's number ties the later steps to that
 * payout. Steps hand results on through members: `transferFile` needs `monthEndClosing_` and
 * leaves `transferBank_` for `taxPayments`. Finished files gather as bytes in `files_`, and
 * nothing goes into an output folder until `write` is called.
 */
#include "tests/acceptance/DemoMonth.h"

#include "closing/payment/PaymentLists.h"
#include "closing/pensionfund/ReturnFiles.h"
#include "closing/pensionfund/ReturnStore.h"
#include "closing/run/BatchRun.h"
#include "closing/run/PaymentClosingData.h"
#include "closing/transfer/TaxPaymentFile.h"
#include "closing/transfer/TaxPaymentList.h"
#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferRunReader.h"
#include "closing/transfer/TransferSending.h"
#include "core/session/DataModule.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "payroll/workbench/PayItems.h"
#include "payroll/workbench/PayrollRuns.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "posting/run/PostingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace acceptance {

namespace {

// Discards the progress of a closing run. Callers therefore have to ask `succeeded()` afterwards,
// as nothing here records a failure.
class QuietRun : public closing::RunProgress {
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void finished() override {}
};

// Ignores progress but keeps the failure messages, which `monthlyReturn` turns into an exception.
class QuietCollection : public efiling::CollectionProgress {
public:
    QStringList failures;

private:
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void personFailed(const QString& message) override { failures << message; }
    void finished() override {}
};

// Ids come in ascending order and without any filter, so leavers are included. An empty table
// gives an empty list.
QList<int> everyPerson(platform::Connection& db)
{
    platform::Query q(db, QStringLiteral("SELECT szem_id FROM zrk_kszt ORDER BY szem_id"));
    q.open();
    QList<int> ids;
    for (; !q.eof(); q.next())
        ids << q.field(0).asInt();
    return ids;
}

} // namespace

// Meant for one call per object: `files_` and `pensionFunds_` are appended to and not cleared, so
// a second call would list files twice.
void DemoMonth::run()
{
    enterPersonChanges();
    enterBonus();
    calculate(false);
    monthEndClosing_ = closePayout(false);
    monthEndPayslips_ = payslips(monthEndClosing_);
    // Has to follow the month-end closing, whose number selects the transfers, and precede
    // `taxPayments`, which would otherwise use bank 0.
    transferFile();
    calculate(true);
    adHocClosing_ = closePayout(true);
    adHocPayslips_ = payslips(adHocClosing_);
    pensionFundFiles();
    monthlyReturn();
    closeMonth();
    taxPayments();
    postingFile();
}

void DemoMonth::enterPersonChanges()
{
    // Nagy Péter's date of birth and tax number as his papers give them: he is under 25 this month.
    platform::Query young(dm_.adoPeldany,
                          QStringLiteral("UPDATE zrk_kszt SET szuldat = :szuldat, adosz = :adosz "
                                         "WHERE szem_id = 2"));
    // Born on 3 November 2000, he is 23 in March 2024 and turns 25 only in November 2025.
    young.bind(QStringLiteral("szuldat"), QDate(2000, 11, 3))
        .bind(QStringLiteral("adosz"), QStringLiteral("8488841027"));
    young.execSql();
    // Szabó Éva leaves at the end of the month.
    platform::Query leaver(dm_.adoPeldany,
                           QStringLiteral("UPDATE zrk_kszt SET kilep = :kilep WHERE szem_id = 3"));
    // Day 31 fits because `month` is 3. With a 30-day month such as April, `QDate(2024, 4, 31)`
    // would be an invalid date.
    leaver.bind(QStringLiteral("kilep"), QDate(year, month, 31));
    leaver.execSql();
}

void DemoMonth::enterBonus()
{
    payroll::PayItems items(dm_.adoPeldany, QStringLiteral("ADMIN"), [this] { return dm_.NextId(); });
    payroll::PayItemValues values;
    values.amount = bonusAmount;
    // The item is marked for the ad-hoc run and has to be stored before `calculate(true)`. Only
    // the amount is set; the other values keep their defaults.
    items.add(1, bonusElement, year, month, payroll::Run::AdHoc, values);
}

void DemoMonth::calculate(bool adHoc)
{
    payroll::PayrollRuns runs(dm_.adoPeldany, QStringLiteral("ADMIN"));
    // Both runs get the full list of persons, although the bonus entered above belongs to person 1
    // alone.
    runs.calculateGroup(everyPerson(dm_.adoPeldany), year, month,
                        adHoc ? payroll::Run::AdHoc : payroll::Run::MonthEnd);
}

int DemoMonth::closePayout(bool adHoc)
{
    const closing::PaymentRun kind = adHoc ? closing::PaymentRun::AdHoc : closing::PaymentRun::MonthEnd;
    const closing::PaymentClosingData data(dm_.adoPeldany, kind);
    // The default ranges are used twice, to select the persons and to write the journal, so both
    // cover the same selection.
    const closing::ClosingRanges r = data.defaults();
    closing::BatchRun run(dm_.adoPeldany, [this] { return dm_.NextId(); });
    run.setUp(adHoc ? QStringLiteral("B") : QStringLiteral("A"),
              data.persons(r.personFrom.value.toInt(), r.personTo.value.toInt(), r.unitFrom.value.toInt(),
                           r.unitTo.value.toInt(), r.pointFrom.value.toInt(), r.pointTo.value.toInt(),
                           closing::PaymentClosingData::defaultOrder(kind)),
              {});
    QuietRun progress;
    run.run(progress);
    // The progress object is silent, so this test is what stops the month before pay slips or
    // transfers are built on a payout that did not close.
    if (!run.succeeded())
        throw std::runtime_error(adHoc ? "the ad-hoc payout did not close"
                                       : "the month-end payout did not close");
    // Written only after the run, because the journal needs the payment number the run has
    // produced.
    data.writeJournal(r, adHoc ? QStringLiteral("Jutalom >> ") : QStringLiteral("Március >> "),
                      run.mainPaymentNumber());
    return run.mainPaymentNumber();
}

int DemoMonth::payslips(int closing)
{
    payment::PaymentListChoice choice;
    choice.mode = u'K';
    choice.payout = {year, month, closing, {}};
    // The three ranges from 0 to 99999999 are meant to leave nobody out; the closing number in
    // `payout` is what narrows the list to one payout.
    choice.personFrom = 0;
    choice.personTo = 99999999;
    choice.unitFrom = 0;
    choice.unitTo = 99999999;
    choice.payPlaceFrom = 0;
    choice.payPlaceTo = 99999999;
    choice.payslipDate = platform::Clock::now();
    // A new id for each call keeps the lists of the two payouts apart. The caller needs it to find
    // the filled rows again.
    const int listId = dm_.NextId();
    payment::PaymentLists::fill(dm_.adoPeldany, choice, listId);
    return listId;
}

void DemoMonth::transferFile()
{
    // The clerk picks the bank that holds the payout's transfers; the demo's accounts are all at one bank.
    platform::Query banks(
        dm_.adoPeldany,
        QStringLiteral("SELECT DISTINCT u.bank FROM zrk_jogc j JOIN zrk_utalas u ON u.szem_id = "
                       "j.szem_id AND u.kod = j.partner WHERE j.ev = :ev AND j.fokifsz = :fokifsz"));
    banks.bind(QStringLiteral("ev"), year).bind(QStringLiteral("fokifsz"), monthEndClosing_);
    // DISTINCT leaves one row per bank, so counting rows counts banks: no row means no transfers,
    // and a second row after `next()` means more than one bank. Both throw, since the file is
    // built for a single bank.
    banks.open();
    if (banks.eof())
        throw std::runtime_error("the month-end payout transfers nothing");
    transferBank_ = banks.field(0).asInt();
    banks.next();
    if (!banks.eof())
        throw std::runtime_error("the month-end payout transfers to more than one bank");
    transfer::TransferSending send(dm_.adoPeldany);
    const int bank = transferBank_;
    const int runId = dm_.NextId();
    send.prepare(runId, year, monthEndClosing_, bank);
    const QDate today = platform::Clock::today();
    // The second date is simply the next calendar day, with no regard to weekends: 28 March 2024
    // gives 29 March.
    send.storeRunParameters(runId, 1, today, today.addDays(1));
    // Read back by id after both the items and the run parameters are stored. The copy is kept so
    // that the file can be compared with the data it was built from.
    transferRun_ = transfer::TransferRunReader(dm_.adoPeldany).read(runId);
    const QString formatText = dm_.GetSetting(QStringLiteral("PWLI_BANK_FAJLFORMA")).trimmed();
    // A blank setting means format 0, and so does text that is not a number, because `toInt`
    // returns 0 for it.
    const transfer::TransferFile file =
        transfer::BuildTransferFile(transferRun_, formatText.isEmpty() ? 0 : formatText.toInt());
    // Only the file name is taken from the path, so `write` can place the file in whichever folder
    // it is given.
    files_ << MonthFile{QFileInfo(file.path).fileName(), file.bytes};
}

void DemoMonth::closeMonth()
{
    closing::BatchRun run(dm_.adoPeldany, [this] { return dm_.NextId(); });
    // Unlike the payouts, the month closing is set up with an empty list of persons.
    run.setUp(QStringLiteral("H"), {}, {});
    QuietRun progress;
    run.run(progress);
    if (!run.succeeded())
        throw std::runtime_error("the month did not close");
}

void DemoMonth::taxPayments()
{
    transfer::TaxPaymentList payments(dm_.adoPeldany);
    const int bank = transferBank_;
    taxPaymentRun_ = dm_.NextId();
    const QDate today = platform::Clock::today();
    // Collecting stores the lines under the new run id, and `readyLines` below reads them by that
    // id, so the order matters.
    payments.collect(taxPaymentRun_, QString::number(year), month, bank, today, today.addDays(1));
    files_ << MonthFile{QStringLiteral("adonemek.pay"),
                        transfer::TaxPaymentFile::bytes(
                            transfer::TaxPaymentFile::payLines(payments.readyLines(taxPaymentRun_)))};
}

void DemoMonth::pensionFundFiles()
{
    const pensionfund::ReturnStore store(dm_.adoPeldany);
    const pensionfund::Period period{year, month};
    for (const pensionfund::Fund& fund : store.funds()) {
        store.collect(fund.code, period);
        // Lines exist only after `collect`, so the test comes second. A fund with no lines gets no
        // head, no hand-off and no files.
        if (store.lines(fund.code, period).isEmpty())
            continue;
        // The head is inserted only when the period has none, which keeps a repeated run from
        // adding a second one.
        if (store.headCount(fund.code, period) == 0)
            store.insertHead(fund.code, period, platform::Clock::today(),
                             dm_.GetSetting(QStringLiteral("PWK_SZEM")),
                             dm_.GetSetting(QStringLiteral("PWK_TEL")));
        const int listId = dm_.NextId();
        // `returnData` is given nothing but the list id, so the period and fund must be stored
        // under it first.
        store.storeHandOff(listId, {period, fund.code, platform::Clock::today()});
        const std::optional<pensionfund::ReturnFileData> data = store.returnData(listId);
        if (!data)
            throw std::runtime_error("the pension fund return has no hand-off row");
        pensionFunds_ << *data;
        // The fund's code keeps the names apart, as every fund has the same three files: code 12
        // would give names beginning with "penztar_12_".
        const QString prefix = QStringLiteral("penztar_%1_").arg(fund.code);
        files_ << MonthFile{prefix + pensionfund::ReturnFiles::controlName,
                            pensionfund::ReturnFiles::control(*data)}
               << MonthFile{prefix + pensionfund::ReturnFiles::returnName,
                            pensionfund::ReturnFiles::returnFile(*data)}
               << MonthFile{prefix + pensionfund::ReturnFiles::turnoverName,
                            pensionfund::ReturnFiles::turnover(*data)};
    }
}

void DemoMonth::monthlyReturn()
{
    efiling::CollectionRun collection(dm_.adoPeldany, efiling::ReturnMonth{year, month},
                                      efiling::ProgramCollectors());
    QuietCollection progress;
    collection.collect(progress);
    // All failed persons are reported together, one message per line, and the return is not
    // written from an incomplete collection.
    if (!progress.failures.isEmpty())
        throw std::runtime_error(progress.failures.join(QLatin1Char('\n')).toStdString());
    efiling::MonthlyReturnRequest request;
    request.period = efiling::ReturnPeriod::of(year, month);
    returnLines_ = efiling::WriteMonthlyReturn(
        dm_.adoPeldany,
        [this](int personId, const QString& which, const QString& part) {
            return dm_.PersonNamePart(personId, which, part);
        },
        request);
    // The same lines serve the file and `returnLines_`. The name is fixed text and does not follow
    // `year` or `month`.
    files_ << MonthFile{QStringLiteral("bevallas_2408.xml"), efiling::EncodeLines(returnLines_)};
}

void DemoMonth::postingFile()
{
    platform::StoredProc build(dm_.adoPeldany, QStringLiteral("ZRK_konyvel"));
    build.declareParameters();
    build.param(1).setValue(year);
    build.param(2).setValue(month);
    // The procedure runs for the year and month before any posting row is read, as the rows below
    // are its result.
    build.execProc();
    const posting::PostingRows rows(dm_.adoPeldany, false);
    // Picks the stored posting period that falls in this month; if several do, the last one listed
    // is used.
    QDate period;
    for (const posting::PostingRows::Period& p : rows.periods())
        if (p.date.year() == year && p.date.month() == month)
            period = p.date;
    postingRows_ = rows.rows(period, posting::Grouping::Itemised, posting::Order::Original, false);
    posting::PostingFileSettings settings;
    // Only "I", after trimming, turns this on; a blank setting counts as off.
    settings.primaryClass6 = dm_.GetSetting(QStringLiteral("PWFK6")).trimmed() == QLatin1String("I");
    settings.dimension2Classes = dm_.GetSetting(QStringLiteral("PWDIM2SOR"));
    settings.dimension3Classes = dm_.GetSetting(QStringLiteral("PWDIM3SOR"));
    settings.dimension4Classes = dm_.GetSetting(QStringLiteral("PWDIM4SOR"));
    posting::PostingFiles files(u'A', posting::Grouping::Itemised, settings);
    files.build(postingRows_);
    files_ << MonthFile{QStringLiteral("libra3s.txt"), posting::PostingFiles::bytes(files.singleFile())};
}

bool DemoMonth::write(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        return false;
    for (const MonthFile& f : files_) {
        QFile out(QDir(folder).filePath(f.name));
        // A short write counts as a failure too. Files written before it stay in the folder, and
        // existing files of the same name are replaced.
        if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size())
            return false;
    }
    return true;
}

} // namespace acceptance
