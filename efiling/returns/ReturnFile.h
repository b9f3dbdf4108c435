#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

class QIODevice;

namespace efiling {

// The code page of a saved file: Windows-1250 for the forms that declare it (and the text files), UTF-8
// for a file whose XML declaration says UTF-8.
enum class FileEncoding { Windows1250, Utf8 };

// The saved form of a writer's line list: every line ended by CR LF, in the file's encoding.
QByteArray EncodeLines(const QStringList& lines, FileEncoding encoding = FileEncoding::Windows1250);
void WriteLines(QIODevice& device, const QStringList& lines);

// Saves the lines whole or not at all: written to a temporary file beside the target and renamed over
// it, so a failed run leaves the earlier file (or none), never half a file. Throws ReturnError with
// the system's reason.
void SaveLines(const QString& path, const QStringList& lines);

// The same for a file whose bytes are ready (the text files of the writers).
void SaveBytes(const QString& path, const QByteArray& bytes);

// Saves an XML file of the writer: the bytes are checked to be well-formed before anything is
// written, saved whole (SaveLines) and read back from the disk, so a file the program reports as saved
// is the one it meant to write. Throws ReturnError.
void SaveCheckedXml(const QString& path, const QStringList& lines,
                    FileEncoding encoding = FileEncoding::Windows1250);

// An XML file of a writer written as it is made, so the memory does not grow with the file: each part
// is encoded, written to a temporary file beside the target and checked as XML on the way. `commit`
// checks that the document is whole and well-formed, renames the file over the target and reads it
// back against what was written. Without a commit (a failure or a stop on the way) the temporary file
// is dropped and an earlier file stays as it was. Throws ReturnError.
class CheckedXmlStream {
public:
    explicit CheckedXmlStream(const QString& path, FileEncoding encoding = FileEncoding::Windows1250);

    void write(const QStringList& lines);
    void commit();

private:
    QString path_;
    FileEncoding encoding_;
    QSaveFile file_;
    QXmlStreamReader reader_;
    QCryptographicHash written_{QCryptographicHash::Sha256};
    qint64 size_ = 0;
    qint64 lineNumber_ = 0;

    void readXml();
    [[noreturn]] void refuse(const QString& fault);
};

// Reads a saved XML file of the writer back (in its encoding) and checks that it is well-formed;
// returns an empty text when it is, else the parser's reason with the line number.
QString CheckSavedXml(const QByteArray& bytes, FileEncoding encoding = FileEncoding::Windows1250);

} // namespace efiling
