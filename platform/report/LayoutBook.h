#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The layouts of one printing window, kept in the window's one template file:
//
//   <reports>
//     <layout code="J"> <report name="Jogcím analitika"> ... </report> </layout>
//     <layout default="true"> <report name="..."> ... </report> </layout>
//   </reports>
//
// Each <report> is an ordinary template (platform/report/ReportTemplate.h); errors name the line of
// the file. Codes are matched exactly, letter case included ('M' and 'm' are two layouts).
class LayoutBook {
public:
    // Reads every layout of the file (or resource); a malformed one throws ReportError.
    static LayoutBook load(const QString& path);
    static LayoutBook fromXml(const QByteArray& xml);

    // The codes in the order of the file.
    const QStringList& codes() const { return codes_; }
    bool contains(const QString& code) const { return layouts_.contains(code); }
    // The layout of the code; nothing for an unknown code.
    std::optional<ReportTemplate> layout(const QString& code) const;
    // The layout marked default="true"; nothing when the file has none.
    const std::optional<ReportTemplate>& defaultLayout() const { return default_; }

private:
    QStringList codes_;
    QHash<QString, ReportTemplate> layouts_;
    std::optional<ReportTemplate> default_;
};

} // namespace platform
