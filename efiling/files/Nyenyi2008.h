#pragma once

#include "efiling/returns/MonthlyReturn.h"

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The NYENYI text file of a data year before 2009: numbered fixed-layout records, each ended by "|",
// from the NYENYI data table `zrk_nyedat` and the person master. Records 01 and 02 carry the year and
// the employer; each person gets 04, 07, the optional 08 to 12 and the trailer 90 that counts them.
class Nyenyi2008Writer {
public:
    explicit Nyenyi2008Writer(platform::Connection& instance) : instance_(instance) {}

    QStringList write(int year, const ReturnProgress& progress = {});

    // The records of one person for the year, appended to the list.
    void writePerson(QStringList& lines, int personId, int year);

private:
    platform::Connection& instance_;
};

} // namespace efiling
