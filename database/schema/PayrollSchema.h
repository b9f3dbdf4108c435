#pragma once

#include "database/SchemaModel.h"

namespace database::schema {

// The payroll calculation's part of the instance schema: every column of the pay items, the month
// bases the calculation writes, the cumulative totals of the re-accumulation, and the year's rates and
// limits as settings rows. `existing` are the tables as the versions before this one left them.
SchemaStep payrollInstance1(const QList<TableDef>& existing);
// The split of the employee's contribution into its pension part and its health and labour-market
// part for the years the program knows; the repayments of court orders by closed payouts.
SchemaStep payrollInstance2();
// The month row's income exempted by the allowance of mothers of four or more children.
SchemaStep payrollInstance3();

// The two calculated amounts of a pay item that the monthly return sums: `csk_04` the tax advance
// deducted (on the tax-advance item), `csk_14` the computed tax or contribution (on the items of
// elements of type 2 and 3); 0 on every other item.
SchemaStep payrollCalculatedAmounts1();

// The person-month time header: the month's schedule letters, the first and last day that count and the
// counts of the day kinds.
SchemaStep payrollTimeHeader1();

// The incapacity case rows of the sick-pay window: one row per stored period part, with the benefit
// base and amount once they were determined.
SchemaStep payrollSickPay1();

} // namespace database::schema
