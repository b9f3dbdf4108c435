#pragma once

#include "database/SchemaModel.h"

// The payment and month closings' part of the instance schema. SchemaSteps.cpp joins it into the one
// list of versions.
namespace database::schema {

// The closing journal's columns on zrk_naplo (one row per closed payout: period, moment, closing
// number, the ranges and remark of the closing, the bank sends, the versions, and the columns that only
// the conversion of older data fills), and the reservation of the main payment numbers
// (zrk_kifzar_szam: the last number a payment closing of the year took).
SchemaStep closingRunInstance1();

} // namespace database::schema
