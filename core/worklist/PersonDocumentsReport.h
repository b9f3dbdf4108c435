#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QChar>

namespace platform {
class Connection;
} // namespace platform

// The person printer's report of one work list: documents printed person by person from the rows of
// the list id in `zrk_wlist`, in the layout of a one-letter code (any other code: the default
// layout). Rows of a person are matched by szem_id, rows of a document by n13. Computes the pages
// only; TfSzt1_rep shows them.
//
// Datasets of the layouts (every one of the list id, rows in ssz order unless told):
//   persons        distinct szem_id, szemely, nev; by szemely (order flag 0) or nev (flag 1)
//   personLines    szem_id, ch0, ch1 of every row
//   headingRows    rows with n0 = 1 (headings): szem_id, n13, ch0..ch3, n2, n12 (0 when null)
//   bodyRows       rows with n0 = 0: szem_id, n13, tipus ('F' when null), ch0..ch3
//   commonHeader   ch0 of the rows with n0 = the list id
//   tableRows      rows with n0 = 2: szemely, nev, ch0..ch3
//   documents      distinct szem_id, n13, szemely, nev, nt0 of the body rows, by nev (flag 1) or
//                  szemely, with head_ch0, head_ch1: the document's first header row
//   documentHeaders
//                  ch0, ch1, n2, n13 of the rows with n0 = the list id and n12 other than 2
// Variables: $company1..$company3 (the company block), $listId.
class PersonDocumentsReport {
public:
    enum Order { ByPersonnelNumber = 0, ByName = 1 };

    // The pages of the list; an order flag other than 1 orders by personnel number. Database errors
    // (DbError) reach the caller.
    static platform::ReportDocument build(platform::Connection& db, int listId, int orderFlag, QChar code,
                                          const platform::ReportRunOptions& options = {});

    static platform::ReportData openData(platform::Connection& db, int listId, int orderFlag);

    // The layouts, read once from the window's template file.
    static const platform::LayoutBook& layouts();
    // The layout that prints the code: its own, or the default one.
    static platform::ReportTemplate layoutFor(QChar code);
};
