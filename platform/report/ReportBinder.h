#pragma once

#include "platform/report/LayoutModel.h"

#include <QDateTime>

namespace platform {
class ReportData;
}

namespace platform::layout {

// Binds a template to its data: resolves every dataset, field, variable and aggregate that the
// texts, links and group keys name, and compiles the bands. Date, Time and Now become literals of
// the given moment; variables become literals of their values.
class ReportBinder {
public:
    // Throws ReportError naming the template line when the data lacks a dataset, field or variable.
    static BoundReport bind(const ReportTemplate& report, const ReportData& data, const QDateTime& now);
};

} // namespace platform::layout
