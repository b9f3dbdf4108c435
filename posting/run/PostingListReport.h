#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "posting/run/PostingRows.h"

#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The printed posting list of a run, by grouping: "Főkönyvi feladás" (itemised), "Összevont főkönyvi
// feladás" and "Főkönyvi feladás" / "Jogcímre összevont". Computes the pages only; TfKonyvfelad1 shows
// them.
//
// Dataset `items`: szoveg, jogcim, szla, eszla, szla2, eszla2, szla3, szla4, tartozik, one row per row of
// the grouping (the total row left out). Dataset `total`: osszesen. Variables: $company (PWHN),
// $taxNumber (PWADO), $period (yyyy.mm.dd).
class PostingListReport {
public:
    static std::optional<platform::ReportDocument> build(platform::Connection& db, const QDate& period,
                                                         Grouping grouping, const QList<PostingRow>& rows,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, const QDate& period,
                                         const QList<PostingRow>& rows);
};

} // namespace posting
