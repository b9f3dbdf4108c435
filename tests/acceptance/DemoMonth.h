#pragma once

#include "closing/pensionfund/PensionReturn.h"
#include "closing/transfer/TransferRun.h"
#include "posting/run/PostingRows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TDataModule1;

namespace acceptance {

// One file of the month as it is written into the output folder.
struct MonthFile {
    QString name;
    QByteArray bytes;
};

// The demo company's month run as a clerk runs it, through the plain classes the windows call: what the
// month brings beside the demo's rows (a person under 25, a leaver, a bonus in the ad-hoc run), the month-end
// and the ad-hoc calculation, both payment closings, the pay slips of each payout, the bank transfer file of
// the month-end payout, the private pension fund files, the month closing, the tax payments, the monthly
// return's collection and XML, and the posting file. Every file is kept in memory; `write` puts them into a
// folder.
class DemoMonth {
public:
    static constexpr int year = 2024;
    static constexpr int month = 3;
    // Kovács Anna's bonus of the ad-hoc run.
    static constexpr int bonusElement = 150;
    static constexpr qint64 bonusAmount = 150000;

    explicit DemoMonth(TDataModule1& dm) : dm_(dm) {}

    // Runs the whole month; throws what a step throws (DbError and the files' errors).
    void run();

    int monthEndClosing() const { return monthEndClosing_; }
    int adHocClosing() const { return adHocClosing_; }
    // The work lists of the pay slips of the two payouts.
    int monthEndPayslips() const { return monthEndPayslips_; }
    int adHocPayslips() const { return adHocPayslips_; }
    int transferBank() const { return transferBank_; }
    const transfer::TransferRunData& transferRun() const { return transferRun_; }
    int taxPaymentRun() const { return taxPaymentRun_; }
    // The private pension fund returns of the month, one per fund with members.
    const QList<pensionfund::ReturnFileData>& pensionFunds() const { return pensionFunds_; }
    const QStringList& returnLines() const { return returnLines_; }
    const QList<posting::PostingRow>& postingRows() const { return postingRows_; }
    const QList<MonthFile>& files() const { return files_; }

    // Writes every file into the folder (created when missing); false when one cannot be written.
    bool write(const QString& folder) const;

private:
    TDataModule1& dm_;
    int monthEndClosing_ = 0;
    int adHocClosing_ = 0;
    int monthEndPayslips_ = 0;
    int adHocPayslips_ = 0;
    int transferBank_ = 0;
    transfer::TransferRunData transferRun_;
    int taxPaymentRun_ = 0;
    QList<pensionfund::ReturnFileData> pensionFunds_;
    QStringList returnLines_;
    QList<posting::PostingRow> postingRows_;
    QList<MonthFile> files_;

    void enterPersonChanges();
    void enterBonus();
    void calculate(bool adHoc);
    int closePayout(bool adHoc);
    int payslips(int closing);
    void transferFile();
    void closeMonth();
    void taxPayments();
    void pensionFundFiles();
    void monthlyReturn();
    void postingFile();
};

} // namespace acceptance
