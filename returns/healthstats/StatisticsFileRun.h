#pragma once

#include "returns/healthstats/StatCase.h"
#include "returns/healthstats/StatisticsFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace returns::healthstats {

// A statistics file ready to be saved: its full name and its lines.
struct PreparedFile {
    QString path;
    QStringList lines;
};

// Builds the statistics files from the settings (PWADO, PWKSH, PWSTATJEL_II, PWSTATJEL_CSED and the
// monthly folder PWSTATJEL_III) and saves them; the quarterly files are logged in the run log (code
// "08") after the save. Every refusal is a FileRefusal and leaves no file.
class StatisticsFileRun {
public:
    enum class Kind { Quarterly, Csed };

    static inline const QString logCode = QStringLiteral("08");

    StatisticsFileRun(platform::Connection& instance, QString user) : db_(instance), user_(std::move(user)) {}

    // The quarterly or CSED file of the open cases (in list order). Refused when the two quarterly
    // files would have one name.
    PreparedFile quarterly(Kind kind, const StatQuarter& quarter, const QList<StatCase>& openCases);
    // The monthly file of the month's form lines.
    PreparedFile monthly(int year, int month);

    // Saves a quarterly file and logs it.
    void saveQuarterly(const PreparedFile& file);
    void saveMonthly(const PreparedFile& file);

    // "Statjel " + the file name + " negyedéves írása rendben".
    static QString logText(const QString& path);

private:
    platform::Connection& db_;
    QString user_;

    EmployerCodes employer();
};

} // namespace returns::healthstats
