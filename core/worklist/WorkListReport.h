#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QChar>

#include <optional>

namespace platform {
class Connection;
} // namespace platform

// The list printer's report of one work list: the rows of the list id in `zrk_wlist`, its layout
// rows in `zrk_wlista1` and the company block, laid out in the layout of a one-letter code.
// Computes the pages only; TfJcAnal_rep shows them.
//
// Datasets of the layouts:
//   body      rows with ssz > 0, by n1 then ssz: id, ssz, nev, szemely, ch0..ch2, ch3 (its first 9
//             characters, right-trimmed), n0
//   header    ch0 of the header texts (ssz from -99 to 0), by ssz
//   version   ch0 (database version), ch1 (program version) of the version row (ssz = -111); for
//             layout '8' the szam and exever of zrk_obj_ver
//   titles, headings, lines, footer1, footer2
//             layout rows of zrk_wlista1 (blokk1 0, 1, 10, and 2 with ssz 1 and 2), by ssz
//   titleHeadings, titleLines
//             the headings and lines of the first title (its apa_id)
// Variables: $company1..$company3 (the company block), $listId.
class WorkListReport {
public:
    // The pages of the list in the code's layout; nothing for a code without a layout. A list id
    // without rows gives the headers only. Database errors (DbError) reach the caller.
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId, QChar code,
                                                         const platform::ReportRunOptions& options = {});

    // Every dataset and variable that the layouts read.
    static platform::ReportData openData(platform::Connection& db, int listId, QChar code);

    // The layouts, read once from the window's template file.
    static const platform::LayoutBook& layouts();
};
