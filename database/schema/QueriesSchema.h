#pragma once

#include "database/SchemaModel.h"

// The user-defined lists' part of the instance schema. SchemaSteps.cpp joins it into the one list of
// versions.
namespace database::schema {

// The list generator's objects: the catalogue of sources and their fields (zrk_lista, zrk_lista_mezo)
// with two sources of its own (persons; pay items with person and pay-element names), the list
// definitions (zrk_lista_fej, zrk_lista_gyerek, zrk_lista_szur, zrk_lista_lec, zrk_lista_ment), the
// work table of the runs (zrk_lista_tmp) and the filter snapshot view over it (zrk_lista_szur_v).
SchemaStep queriesInstance1();

// The monthly labour statistics: the per-person month rows (zrk_stat_havi_a), the titles of the
// statistics rows (zrk_stat_havi0) and the later form's rows (zrk_stat_a).
SchemaStep queriesInstance2();

// The settings rows of the reconciliation list's pay-element lists (PWEGYEZLIS1 to 3).
SchemaStep queriesInstance3();

} // namespace database::schema
