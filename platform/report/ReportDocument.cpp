/*
 * Collects the texts of a page's items in layout order, skipping lines and rectangles.
 */
#include "platform/report/ReportDocument.h"

namespace platform {

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const ReportItem& item : items) {
        if (item.kind == ReportItemKind::Text)
            result.append(item.text);
    }
    return result;
}

} // namespace platform
