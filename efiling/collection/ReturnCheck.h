#pragma once

#include "efiling/collection/ReturnMonth.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
class ReportData;
} // namespace platform

namespace efiling {

// The check of a month's 08 return: the database check ZRK_08_ellenor writes one work-list line per
// finding under a fresh list id, and the error list "frx08Hibalista" prints them under the company
// block.
//
// Report datasets and variables (reports/Tf08ossz_csik.xml):
//   frxWlist08   ch0, ch1 of the list's lines in ssz order
//   $company, $address, $taxNumber   PWHN; PWCIMI, ", ", PWCIMV, " ", PWCIMU; PWADO
class ReturnCheck {
public:
    struct Finding {
        QString person; // ch0: personnel number and name
        QString text;   // ch1
    };

    ReturnCheck(platform::Connection& instance, std::function<int()> nextId)
        : db_(instance), nextId_(std::move(nextId))
    {
    }

    // Runs the check of the month and returns the list id of its lines.
    int run(const ReturnMonth& month);
    QList<Finding> findings(int listId) const;

    platform::ReportData reportData(int listId) const;
    platform::ReportDocument report(int listId, const platform::ReportRunOptions& options = {}) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace efiling
