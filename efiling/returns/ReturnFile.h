#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace efiling {

// The saved form of a writer's line list: Windows-1250, every line ended by CR LF.
QByteArray EncodeLines(const QStringList& lines);
void WriteLines(QIODevice& device, const QStringList& lines);

// Saves the lines whole or not at all: written to a temporary file beside the target and renamed over
// it, so a failed run leaves the earlier file (or none), never half a file. Throws ReturnError with
// the system's reason.
void SaveLines(const QString& path, const QStringList& lines);

// Saves an XML file of the writer: the bytes are checked to be well-formed before anything is
// written, saved whole (SaveLines) and read back from the disk, so a file the program reports as saved
// is the one it meant to write. Throws ReturnError.
void SaveCheckedXml(const QString& path, const QStringList& lines);

// Reads a saved XML file of the writer back (Windows-1250) and checks that it is well-formed; returns
// an empty text when it is, else the parser's reason with the line number.
QString CheckSavedXml(const QByteArray& bytes);

} // namespace efiling
