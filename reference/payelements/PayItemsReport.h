#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

// The report of the older list of pay items by person: its template is a page without bands, so it
// reads no data. Computes the pages only; Txjogcim previews them.
class PayItemsReport {
public:
    static platform::ReportDocument build(const platform::ReportRunOptions& options = {});
    // The layouts, read once from the window's template file.
    static const platform::LayoutBook& layouts();
};
