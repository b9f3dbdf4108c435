/*
 * Prepares a statistics file in memory and saves it in a separate step, so that a caller can look
 * at the finished lines before anything reaches the disk. Preparing checks the employer codes,
 * works out the path from the settings and then has StatisticsFiles build the records; a refusal
 * at any of these points ends it by FileRefusal. Saving takes the prepared file as it stands and,
 * for the two quarterly kinds, adds a row to the run log.
 */
#include "returns/healthstats/StatisticsFileRun.h"

#include "core/settings/InstanceSettings.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDir>

namespace returns::healthstats {

using platform::Query;

namespace {

QString setting(platform::Connection& db, const QString& key)
{
    // Trimmed because checkEmployer counts characters: a blank around a stored code would push it
    // past 11 or 17.
    return InstanceSettings(db).read(key).trimmed();
}

} // namespace

EmployerCodes StatisticsFileRun::employer()
{
    EmployerCodes codes{setting(db_, QStringLiteral("PWADO")), setting(db_, QStringLiteral("PWKSH"))};
    StatisticsFiles::checkEmployer(codes);
    return codes;
}

QString StatisticsFileRun::logText(const QString& path)
{
    // The fixed words take 33 characters, 8 before the path and 25 after it. The width check in
    // quarterly measures this same text, so a longer wording shortens the longest path accepted.
    return QStringLiteral("Statjel ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" negyedéves írása rendben");
}

PreparedFile StatisticsFileRun::quarterly(Kind kind, const StatQuarter& quarter,
                                          const QList<StatCase>& openCases)
{
    const EmployerCodes codes = employer();
    const auto pathOf = [this, &quarter](const QString& key) {
        try {
            return StatisticsFiles::quarterlyPath(setting(db_, key), quarter.year, quarter.quarter);
        } catch (const FileRefusal& refusal) {
            throw FileRefusal(
                QStringLiteral("%1 (%2 beállítás) A fájl nem készült el.").arg(refusal.message(), key));
        }
    };
    // Both paths are worked out whichever kind is asked for, because the comparison below needs
    // the pair.
    const QString ordinaryPath = pathOf(QStringLiteral("PWSTATJEL_II"));
    const QString csedPath = pathOf(QStringLiteral("PWSTATJEL_CSED"));
    // The name behind the prefix is the same for both kinds, so only the settings keep the files
    // apart; with equal paths the second save would replace the first. Letter case is ignored, as
    // Windows file names do.
    if (QDir::cleanPath(ordinaryPath).compare(QDir::cleanPath(csedPath), Qt::CaseInsensitive) == 0)
        throw FileRefusal(
            QStringLiteral("A negyedéves és a CSED fájl neve azonos (%1): a PWSTATJEL_II és a "
                           "PWSTATJEL_CSED beállítás más helyet vagy előtagot adjon; a fájl nem készült "
                           "el.")
                .arg(QDir::toNativeSeparators(ordinaryPath)));
    PreparedFile file;
    file.path = kind == Kind::Quarterly ? ordinaryPath : csedPath;
    // The log row follows the file, so its text is measured before anything is written: a column
    // of 100 characters leaves 67 for the path. A width of 0 or less skips the check.
    const int logWidth = database::columnWidth(QStringLiteral("zrk_naplo"), QStringLiteral("nev"));
    if (logWidth > 0 && logText(file.path).size() > logWidth)
        throw FileRefusal(
            QStringLiteral("A fájl neve (%1) túl hosszú a futási naplóhoz; a beállításban rövidebb "
                           "helyet adjon meg. A fájl nem készült el.")
                .arg(QDir::toNativeSeparators(file.path)));
    file.lines = kind == Kind::Quarterly ? StatisticsFiles::quarterlyLines(codes, quarter.quarter, openCases)
                                         : StatisticsFiles::csedLines(codes, quarter.quarter, openCases);
    return file;
}

PreparedFile StatisticsFileRun::monthly(int year, int month)
{
    const EmployerCodes codes = employer();
    PreparedFile file;
    try {
        file.path = StatisticsFiles::monthlyPath(setting(db_, QStringLiteral("PWSTATJEL_III")), year, month);
    } catch (const FileRefusal& refusal) {
        throw FileRefusal(
            QStringLiteral("%1 (PWSTATJEL_III beállítás) A fájl nem készült el.").arg(refusal.message()));
    }
    // A month without rows gives an empty list, and the file's one line is then the header alone.
    Query q(db_,
            QStringLiteral(
                "SELECT sor, a, b, c, d, e FROM zrk_tp_oep_havi WHERE ev = :ev AND ho = :ho ORDER BY sor"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QList<MonthlyFormLine> lines;
    for (q.first(); !q.eof(); q.next())
        lines << MonthlyFormLine{q.field(0).asInt(),   q.field(1).asInt64(), q.field(2).asInt64(),
                                 q.field(3).asInt64(), q.field(4).asInt64(), q.field(5).asInt64()};
    file.lines << StatisticsFiles::monthlyLine(codes, year, month, lines);
    return file;
}

void StatisticsFileRun::saveQuarterly(const PreparedFile& file)
{
    // Saving comes first because it throws when the file cannot be written, so a failed file gets
    // no log row.
    StatisticsFiles::save(file.path, file.lines);
    platform::StoredProc log(db_, QStringLiteral("ZRK_naplo_monitor"));
    log.declareParameters();
    log.param(QStringLiteral("@xt")).setValue(logCode);
    log.param(QStringLiteral("@nev")).setValue(logText(file.path));
    log.param(QStringLiteral("@cru")).setValue(user_);
    log.execProc();
}

void StatisticsFileRun::saveMonthly(const PreparedFile& file)
{
    StatisticsFiles::save(file.path, file.lines);
}

} // namespace returns::healthstats
