#pragma once

#include "returns/healthstats/StatCase.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace returns::healthstats {

// The employer's part of every record: the tax number (PWADO, 11 characters) and the statistical
// number (PWKSH, 17 characters), both written as stored.
struct EmployerCodes {
    QString taxNumber;
    QString statisticalNumber;
};

// One line of the monthly statistics form (`zrk_tp_oep_havi`).
struct MonthlyFormLine {
    int line = 0;
    qint64 a = 0, b = 0, c = 0, d = 0, e = 0;
};

// The fixed-width health-insurance statistics files: the quarterly file of the ordinary cases, the
// CSED file and the monthly form's one line. Numbers are written with leading zeros to their width; a
// value that does not fit or is negative refuses the file (FileRefusal) naming the case.
class StatisticsFiles {
public:
    // The identifier of the statistics, in every record and every file name.
    static inline const QString statisticsId = QStringLiteral("0159841810");

    // Refuses a tax number that is not of 11 characters or a statistical number not of 17.
    static void checkEmployer(const EmployerCodes& codes);

    // The records of the open cases in list order; a case's record number is its position in the list,
    // the cases of the other kind counted too.
    static QStringList quarterlyLines(const EmployerCodes& codes, int quarter, const QList<StatCase>& cases);
    static QStringList csedLines(const EmployerCodes& codes, int quarter, const QList<StatCase>& cases);

    static QString quarterlyRecord(const EmployerCodes& codes, int quarter, int recordNumber,
                                   const StatCase& c);
    static QString csedRecord(const EmployerCodes& codes, int quarter, int recordNumber, const StatCase& c);

    // The daily base as six integer digits, a decimal comma and two decimals (012345,60).
    static QString dailyBaseText(double value, const StatCase& c);

    // The monthly form's line: the header, then the segments of lines 5 to 37 in line order (a line
    // missing from the form gives none).
    static QString monthlyLine(const EmployerCodes& codes, int year, int month,
                               const QList<MonthlyFormLine>& lines);

    // "<yy>0<q>_0159841810.txt" and "ES<yy><mm>1_0159841810.txt".
    static QString quarterlyFileName(int year, int quarter);
    static QString monthlyFileName(int year, int month);

    // The full name of a quarterly file from its setting (a folder and a name prefix, C:\stat\II_);
    // refused when the setting names no folder.
    static QString quarterlyPath(const QString& prefixSetting, int year, int quarter);
    // The full name of the monthly file in its folder setting (PWSTATJEL_III).
    static QString monthlyPath(const QString& folderSetting, int year, int month);

    // Saves the lines whole as Windows-1250 text, every line ended by CR LF; refused when the file cannot
    // be written.
    static void save(const QString& path, const QStringList& lines);
};

} // namespace returns::healthstats
