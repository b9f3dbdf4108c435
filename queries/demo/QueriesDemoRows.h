#pragma once

namespace platform {
class Connection;
}

namespace demo::seeds {

// Two user-defined lists: the staff by name with their dates, and the month's pay items by person
// with subtotals per person and a grand total.
void seedListDemo(platform::Connection& db, int year, int month);

// A start-card holder with the allowance in his month results, for the start-card summary.
void seedSummaryDemo(platform::Connection& db, int year);
// The reconciliation list's three pay-element lists over the demo company's elements.
void seedReconciliationDemo(platform::Connection& db);

} // namespace demo::seeds
