#pragma once

#include "database/SchemaModel.h"

// The personnel subsystem's postcode register: the part it adds to the instance database.
namespace database::schema {

// The postcode register zrk_pirsz (postcode, city, county), read by the address lookups, seeded with
// the Budapest district postcodes and the main postcode of each county seat.
SchemaStep personnelPostcodes1();

} // namespace database::schema
