#pragma once

#include "closing/pensionfund/PensionReturn.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QIODevice;

namespace pensionfund {

// The three fixed-width files of a private pension fund return, in Windows-1250, every line ending
// with CR LF. Building a file throws FieldRangeError when an amount does not fit its field.
class ReturnFiles {
public:
    static inline const QString controlName = QStringLiteral("kontroll.txt");
    static inline const QString returnName = QStringLiteral("bevall.txt");
    static inline const QString turnoverName = QStringLiteral("forgalom.txt");

    // "kontroll.txt": period, company, contact phone, fund, data supply date and return type.
    static QByteArray control(const ReturnFileData& data);
    // "bevall.txt": the employer, the fund and the return's totals.
    static QByteArray returnFile(const ReturnFileData& data);
    // "forgalom.txt": one line per member line, in the given order.
    static QByteArray turnover(const ReturnFileData& data);
    // One line of "forgalom.txt" without its line end.
    static QString turnoverLine(const ReturnFileData& data, const MemberLine& line);
};

// Writes the three files into a folder from the settings, each whole or not at all.
class ReturnFileWriter {
public:
    struct Result {
        QStringList written; // full paths, in writing order
        QString error;       // empty when all three were written
        bool ok() const { return error.isEmpty(); }
    };

    // The folder of the setting PWNYFILE: backslashes are separators, so a value with or without a
    // trailing one names the same folder.
    static QString folderOf(const QString& setting);

    // Writes kontroll.txt, bevall.txt and forgalom.txt in that order; `progress` is told the full path
    // of each file before it is written. The contents are built first, so an amount that does not fit
    // writes no file; the three are written under temporary names and renamed only once all of them
    // are whole, so a file that cannot be written, or a run cut off, leaves the old set as it was.
    static Result write(const QString& setting, const ReturnFileData& data,
                        const std::function<void(const QString& path)>& progress = {});
};

} // namespace pensionfund
