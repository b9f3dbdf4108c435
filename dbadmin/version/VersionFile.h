#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace dbadmin {

// A version file: lines of Windows-1250 text ending in CR LF. Line 1 is the header, whose third
// "$$"-field is the version; the last line repeats the header. Every line that begins with "$$" is a
// record (its third character the kind), every other line is body text of the last script record.
class VersionFile {
public:
    VersionFile() = default;
    explicit VersionFile(QStringList lines) : lines_(std::move(lines)) {}

    static VersionFile fromBytes(const QByteArray& bytes);
    // The file of that path; nothing when it does not exist.
    static std::optional<VersionFile> read(const QString& path);
    QByteArray toBytes() const;

    const QStringList& lines() const { return lines_; }
    QString header() const { return lines_.value(0); }
    // The last line after the header; empty for a file of one line.
    QString lastLine() const { return lines_.size() > 1 ? lines_.last() : QString(); }
    // The third field of the header.
    QString version() const;
    // The last line is a copy of the header.
    bool intact() const { return header() == lastLine(); }

private:
    QStringList lines_;
};

// Field k (from 1) of a record given without its leading "$$": the text before the k-th "$$" after
// the one before it; a field without its closing "$$" is empty.
QString recordField(const QString& record, int k);

// True when the version installed sorts before the file's, character by character (a beginning of a
// longer text sorts first): only then is the file newer.
bool isNewerVersion(const QString& installed, const QString& candidate);

// The stored default of a column record: quotes removed, a NOT NULL column without one given "_",
// "19730823" or "0" by its type, then enclosed in "('...')" (text and date types) or "(...)".
QString columnDefault(const QString& typeCode, const QString& notNullFlag, const QString& field);

// A file that is refused before anything is loaded, with the reason in Hungarian.
class VersionFileError : public std::runtime_error {
public:
    explicit VersionFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The rows that a version file becomes in the object tables.
struct ObjectHeader { // zrk_obj_fej
    qint64 id = 0;
    QString kind;
    QString name;
    std::optional<qint64> order;
    QString errorMode;
    QString statementMode;
    std::optional<qint64> tableId; // of an index
};

struct ObjectChild { // zrk_obj_gyerek
    qint64 id = 0;
    qint64 parentId = 0;
    std::optional<qint64> columnId; // of an index column
    std::optional<qint64> position;
    QString name;
    std::optional<qint64> typeCode;
    std::optional<qint64> length;
    std::optional<qint64> scale;
    QString notNull;
    QString defaultText;
};

struct BodyPiece { // zrk_obj_szoveg
    qint64 ownerId = 0;
    int piece = 0;
    QString text;
};

struct VersionObjects {
    QList<ObjectHeader> headers;
    QList<ObjectChild> children;
    QList<BodyPiece> pieces;
};

// Reads the records and bodies of a file. Refuses with VersionFileError, before anything is stored, a
// body longer than the object tables hold and a body still open at the end of the file (neither is
// cut), an id or number that is not a whole number, and a name or flag wider than its column.
VersionObjects readObjects(const VersionFile& file);

inline constexpr int BodyPieceLength = 4000;
inline constexpr int BodyPieces = 20;

} // namespace dbadmin
