#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

namespace platform {
class Connection;
}

namespace listgen {

// The printed list of a list's run rendered for print, in the layout of its orientation ("A" portrait,
// "F" landscape, from the template of TfLista_rep). Every text shows the rendered line as it stands,
// in a fixed-pitch face, so the columns line up.
//
// Datasets: title (the A A row), header (the A C rows), body (the rows of kinds B to L), each with
// ch400 in `sor` order. Variables: $company1..$company3 (the company block), $title (the list's name),
// $header (the header rows, one line each), $listHeader and $listFooter (the list's header and
// footer line of zrk_lista_lec, printed on every page).
class ListReport {
public:
    // Any orientation other than "F" prints portrait. Database errors (DbError) reach the caller.
    static platform::ReportDocument build(platform::Connection& db, int listId, int renderId,
                                          const QString& orientation,
                                          const platform::ReportRunOptions& options = {});

    static platform::ReportData openData(platform::Connection& db, int listId, int renderId);

    static const platform::LayoutBook& layouts();
};

} // namespace listgen
