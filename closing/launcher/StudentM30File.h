#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace launcher {

// The student M30 text file: the lines the procedure left in the work table, unchanged, each ended by
// carriage return and line feed, in Windows-1250 (a character the page lacks becomes '?').
class StudentM30File {
public:
    static QByteArray bytes(const QStringList& lines);
    // Writes the bytes to the device; false when the device did not take them all.
    static bool write(QIODevice& device, const QStringList& lines);
    // Writes the file at the path whole or not at all (an existing file is replaced). The file name must
    // be a safe name in its folder. Returns the error text, empty on success.
    static QString save(const QString& path, const QStringList& lines);
};

} // namespace launcher
