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

// The journal row of a payment closing that has not finished (befejezetlen 1, with its run kind `ab`),
// which the next closing of the kind continues; the closings running now (zrk_zaras_fut: one row per
// kind, 'A' month-end and 'B' ad-hoc payment, 'H' month, with the user, the start and the session that
// holds it).
SchemaStep closingRunInstance2();

} // namespace database::schema
