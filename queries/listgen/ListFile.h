#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace platform {
class Connection;
}

namespace listgen {

// The list file: the lines of a run rendered for the file, in print order, each ended by CR LF, in
// Windows-1250 (a character the code page lacks becomes '?').
class ListFile {
public:
    // The lines of a render id by `sor` (a NULL line is an empty one).
    static QStringList lines(platform::Connection& db, int renderId);

    static void write(QIODevice& device, const QStringList& lines);
    // Writes the whole file or nothing (QSaveFile); false with the reason in error when it could not.
    static bool save(const QString& path, const QStringList& lines, QString* error);
};

} // namespace listgen
