#pragma once

namespace platform {
class Connection;
}

namespace demo::seeds {

// Student employment's part of the demo company, after the firms and wages of the personnel demo:
// a firm with a long accented name and an 11-digit number, the automatic firm numbering, and pending
// staging records of every kind (hours, master data of a new worker, cost reimbursement, leave
// compensation, meal contribution, one with a faulty tax identifier).
void seedStudentDemo(platform::Connection& db, int year, int month);

} // namespace demo::seeds
