#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace transfer {

// The printable transfer list of a run: the rows of zrk_wotpugiro that ZRK_otpugiro prepared, written
// under the run id as layout rows of the list printer's layout '1' (a title, the column headings, one
// blank-aligned line per transfer, a name or payee longer than its column going on in that column on
// the lines below, the end mark and the total).
class TransferList {
public:
    explicit TransferList(platform::Connection& db) : db_(db) {}

    // The lines of the run's transfers in ssz order (a long name on more lines), then the end mark
    // and the total.
    QStringList lines(int runId) const;
    static QString headings();
    // Writes the title (with the bank's text), the headings and the lines; replaces earlier layout
    // rows of the run.
    void write(int runId, const QString& bankText) const;

private:
    platform::Connection& db_;
};

} // namespace transfer
