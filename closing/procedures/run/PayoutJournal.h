#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

namespace platform {
class Connection;
}

namespace closing {

// The journal row of a payout (zrk_naplo with its closing number in fokifsz) while its payment closing
// runs. The closing writes it before its first person, marked unfinished with its run kind, in a
// transaction of its own, so that a payout cut off part-way is a journal row all the same: the windows
// that list payouts show it, and the next closing of the kind in the period continues it under its
// number. The closing marks it finished at its end; the journal writers then fill in its ranges and
// remark in place.
class PayoutJournal {
public:
    explicit PayoutJournal(platform::Connection& instance) : db_(instance) {}

    // The remark of a journal row whose closing has not finished.
    static QString unfinishedRemark();

    // The closing number of the run kind's unfinished payout in the period, 0 when there is none.
    int unfinished(int year, int month, QChar run) const;
    // Writes the unfinished row of a closing that starts; `id` is the row's new id.
    void open(int id, int year, int month, QChar run, int number) const;
    // Marks the payout's row finished.
    void finish(int year, int number) const;
    // The id of the row that a closing wrote for the payout (the latest when there are several), 0
    // when it has none: the journal writers fill that row in instead of adding one.
    int closingRowOf(int year, int number) const;

private:
    platform::Connection& db_;
};

} // namespace closing
