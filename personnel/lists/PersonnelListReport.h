#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <optional>

namespace platform {
class Connection;
}

// The report of the personnel list ("Személytörzs lista"): the choices kept under a work-list id (by
// ZRK_ures_szt) read back, the persons of that range who left on or after the exit border and joined
// before the entry border, one block each. Layout "A" is the basic list (portrait), "B" the extended
// one (landscape). Computes the pages only; TfSztlista_rep shows them.
//
// Dataset `persons`: szem_id, szemely, nev. Dataset `details` (linked on szem_id; a person without a
// row prints with number and name only): belep, kilep, szerv, szerv_nev, kifh, kifh_nev, jogvi_nev,
// allom_nev, feor, feor_nev, adosz, tajsz, szulh, szulhirsz, szuldat, anev, lnev, acimi, acimv, acimu,
// mrendn, mrendr, besbero, berjelleg, max11, edk11, tagsag, ptkod, ptnev. Variables: $company1 ..
// $company3.
class PersonnelListReport {
public:
    // The layout code of the content choice.
    static QString layoutCode(int content);
    // The pages of the list; nothing when the range holds no person (an unknown list id included).
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, int listId);
};
