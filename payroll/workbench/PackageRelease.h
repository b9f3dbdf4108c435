#pragma once

#include "payroll/workbench/PayItems.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace platform {
class Connection;
}

namespace payroll {

// One row of the overview's package list: a person's pay items (or time rows) of one year, month,
// payment number and closing number; `run` is the items' run kind ('A' for time-data packages).
struct Package {
    int personId = 0;
    int year = 0;
    int month = 0;
    int payment = 0; // kifsz
    int closing = 0; // fokifsz, 0 while open
    QString run = QStringLiteral("A");
};

// A release or a deletion failed: the messages to show, the coded one first. Nothing of it was kept.
class ReleaseError : public std::runtime_error {
public:
    explicit ReleaseError(QStringList messages);
    const QStringList& messages() const { return messages_; }

private:
    QStringList messages_;
};

// The release of closed packages and the deletion of open ones. A release is one transaction: the
// items, time rows and sick-pay day rows of the closing number go back to open, what its garnishments
// repaid of the court orders is taken back, the person's run is
// marked not calculated, the event is logged with the reason and the closing journal row goes once no
// item of that closing number is left; a failing step shows its coded message and leaves everything
// as it was. The re-accumulation of the person's totals (batch job 'L') is the caller's next step.
class PackageRelease {
public:
    PackageRelease(platform::Connection& instance, QString user);

    // A package can be released when it is closed and belongs to the workbench's year and month.
    static bool releasable(const Package& package, int year, int month);

    // Release of a pay-item package; the event "CsomagTörlése". The run's calculated mark is reset:
    // `szamfa` for a month-end package, `szamfb` for an ad-hoc one.
    void releasePayItems(const Package& package, const QString& reason);
    // Release of closed time rows of the package's month; the event "Időadat felszab".
    void releaseTimeRows(const Package& package, const QString& reason);

    // Deletes the person's open items of the run in the year and month; returns how many went. Only
    // the chosen period: an open item of another month is that month's work.
    int deleteOpenRunItems(int personId, int year, int month, Run run);
    // Deletes the person's open items (any run) of the year and month with the payment number.
    int deleteOpenPaymentItems(int personId, int year, int month, int payment);

private:
    platform::Connection& db_;
    QString user_;
};

} // namespace payroll
