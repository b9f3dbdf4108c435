#pragma once

#include "database/SchemaModel.h"

// The transfer files' part of the instance schema: the rows of a transfer run and the settings rows
// that the transfer windows only ever update. SchemaSteps.cpp joins it into the one list of versions.
namespace database::schema {

// The transfer rows of a bank or postal transfer run and of a tax-payment run (zrk_wotpugiro), the
// settings row of the transfer file's path and of the tax-payment file's path, and the tax-type account
// and name rows that the tax-type settings window updates without creating them.
SchemaStep transferInstance1();

// The settings keys that transferInstance1() seeds, with their lengths.
struct SeededSetting {
    const char* key;
    int length;
};
const QList<SeededSetting>& transferSeededSettings();

} // namespace database::schema
