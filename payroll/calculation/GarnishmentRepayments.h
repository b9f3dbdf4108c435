#pragma once

#include "payroll/calculation/GrossToNet.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace payroll {

// What closed payouts have repaid of a person's court orders (zrk_bvmtk.torlesztve). A payment closing
// books the garnishment items of the run it closes: each order's share is added to its `torlesztve` and
// noted with the closing number (zrk_bvmtk_torl); a release or a deletion of the closing takes the
// noted shares back. The caller gives the transaction.
class GarnishmentRepayments {
public:
    explicit GarnishmentRepayments(platform::Connection& instance) : instance_(instance) {}

    // Books the person's open garnishment items of the run, before they are closed with `closing`.
    void book(int person, int year, int month, const QString& run, int closing,
              const std::function<int()>& nextId) const;
    // The same from the rows of bookingRead(), read before the items were closed: a closing that
    // closes them in the same statement gives its rows here.
    void book(const platform::Query& read, int person, int year, int month, const QString& run, int closing,
              const std::function<int()>& nextId) const;

    // What a booking starts from, in one select: the garnishment settings and the person's open items
    // of the run that may be garnishments. Its parameters are :gp (person), :gev, :gho and :gab.
    static QString bookingRead();
    static void bindBookingRead(platform::Query& q, int person, int year, int month, const QString& run);
    // Takes back what the closing of the year and month booked: of one person, or of every person
    // when `person` is 0.
    void takeBack(int year, int month, int closing, const QString& user, int person = 0) const;

    // The item's amount shared out over the orders: each first up to what the calculation's rule gives
    // it now (`computed`), what is left then to the limited orders up to what they still owe, in order.
    static QList<Money> shares(Money itemAmount, const QList<Money>& computed,
                               const QList<CourtOrder>& orders);

private:
    platform::Connection& instance_;
};

} // namespace payroll
