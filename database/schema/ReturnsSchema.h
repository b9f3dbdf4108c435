#pragma once

#include "database/SchemaModel.h"

// The returns and certificates' part of the instance schema. SchemaSteps.cpp joins it into the one list
// of versions.
namespace database::schema {

// The annual certificate's line catalogue (zrk_ado_gyf, which held only a year per row until now: the
// rows get a key and the catalogue's columns; szem_id stays and is unused), the per-person declaration
// data (zrk_ado_45) and the M29 form's field map (zrk_m29_xml).
SchemaStep returnsInstance1(const QList<TableDef>& existing);

// The person's mark "Hozott adatot tartalmaz" of the annual certificate (zrk_kszt.hozott, 'I' or 'N'),
// beside the Varial code, which keeps its own column.
SchemaStep returnsInstance2();

// The text templates of the income certificate and the commuting statement (zrk_szd, one row per
// template key): the texts, the signer and position, the date tick and the pay-element lists.
SchemaStep returnsInstance3();
// The health-insurance statistics: the quarter's benefit cases (zrk_tp_statjel), the month's
// statistics per person and line (zrk_tp_oep_havi_a) and per line of the form (zrk_tp_oep_havi).
SchemaStep returnsInstance4();

} // namespace database::schema
