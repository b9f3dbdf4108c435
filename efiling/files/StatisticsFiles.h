#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The attendance sheet of a month (mode 'J'): a header of tab-separated titles and one line per
// attendance row of the list (`zrk_jiv`), in its order: personnel number, name, the 31 day values,
// overtime, shift allowances and correction.
class AttendanceSheetWriter {
public:
    explicit AttendanceSheetWriter(platform::Connection& instance) : instance_(instance) {}
    QStringList write(const QString& listId);

private:
    platform::Connection& instance_;
};

// The rehabilitation statistic of a year (mode 'S'): a header and one semicolon-separated line per row
// of `zrk_stat_rehab`, ordered by kind and name: name, January to December, the year's value.
class RehabStatisticWriter {
public:
    explicit RehabStatisticWriter(platform::Connection& instance) : instance_(instance) {}
    QStringList write(const QString& year);

private:
    platform::Connection& instance_;
};

// The text files' saved form: Windows-1250, every line ended by CR LF.
QByteArray TextFileBytes(const QStringList& lines);

} // namespace efiling
