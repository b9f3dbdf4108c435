#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// The debt lines of the employer's certificate at the end of employment: for each open court order
// of the person (zrk_bvmtk with `ab` 2 and an amount not yet repaid, whose payee's transfer target
// is the person's own), six lines in the person's 'Ki41' rows of zrk_kszt3: issuer and decision
// number, payee, the amounts, the payee's account, the payee's address, a separator. The generated
// lines carry their line number 1 to 6 in `kodch`, `kod` the payee's code and an id of their own; the
// description the clerk typed on the certificate's sub-page (a 'Ki41' row without a line number)
// stays and prints with them.
class DebtLines {
public:
    DebtLines(platform::Connection& instance, std::function<int()> nextId);

    // Replaces the person's generated lines with those of the open orders now; the lines written.
    // One transaction.
    int rebuild(int personId);

    // The six lines of one order (each cut to 80 characters).
    struct Order {
        QString issuer, decision, payee, account, postcode, town, street;
        QString total, minimum, paid; // whole amounts as text
        double rate = 0;
    };
    static QStringList linesOf(const Order& order);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};
