/*
 * Encodes line lists and stores them through QSaveFile, so the target is replaced only by a
 * complete file. A list held in memory goes through SaveCheckedXml, which encodes, checks and then
 * calls SaveBytes. A long return goes through CheckedXmlStream: the constructor opens the
 * temporary file, write is called for each part in order, and commit ends it once. The stream
 * feeds the same content to file, hash, size and parser, so these must advance together.
 */
#include "efiling/returns/ReturnFile.h"

#include "efiling/returns/ReturnXml.h"
#include "platform/text/CodePage.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace efiling {

QByteArray EncodeLines(const QStringList& lines, FileEncoding encoding)
{
    QByteArray bytes;
    const CodePage& page = CodePage::windows1250();
    for (const QString& line : lines) {
        bytes += encoding == FileEncoding::Utf8 ? line.toUtf8() : page.encode(line);
        // The last line gets its CR LF too, and an empty list gives no bytes at all.
        bytes += "\r\n";
    }
    return bytes;
}

void WriteLines(QIODevice& device, const QStringList& lines)
{
    const QByteArray bytes = EncodeLines(lines);
    if (device.write(bytes) != bytes.size())
        throw ReturnError(QStringLiteral("A fájl írása nem sikerült: %1").arg(device.errorString()));
}

void SaveLines(const QString& path, const QStringList& lines)
{
    SaveBytes(path, EncodeLines(lines));
}

void SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The conditions run in order and stop at the first failure, so commit is reached only after a
    // full write. Otherwise the QSaveFile is destroyed uncommitted and the target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReturnError(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(path, file.errorString()));
    // This reads the target itself after the rename, so a mismatch is reported when the earlier
    // file has already been replaced.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes)
        throw ReturnError(QStringLiteral("A(z) %1 fájl visszaolvasva nem egyezik a megírttal.").arg(path));
}

void SaveCheckedXml(const QString& path, const QStringList& lines, FileEncoding encoding)
{
    const QByteArray bytes = EncodeLines(lines, encoding);
    // The check works on the encoded bytes, not the lines, so it judges exactly what SaveBytes
    // would store, and a fault leaves the disk untouched.
    const QString fault = CheckSavedXml(bytes, encoding);
    if (!fault.isEmpty())
        throw ReturnError(
            QStringLiteral("A(z) %1 fájl nem lenne érvényes XML (%2); nem készült el.").arg(path, fault));
    SaveBytes(path, bytes);
}

CheckedXmlStream::CheckedXmlStream(const QString& path, FileEncoding encoding)
    : path_(path), encoding_(encoding), file_(path)
{
    if (!file_.open(QIODevice::WriteOnly))
        throw ReturnError(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(path_, file_.errorString()));
}

void CheckedXmlStream::write(const QStringList& lines)
{
    const QByteArray bytes = EncodeLines(lines, encoding_);
    if (file_.write(bytes) != bytes.size())
        throw ReturnError(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(path_, file_.errorString()));
    written_.addData(bytes);
    size_ += bytes.size();
    // A UTF-8 file is read as bytes under its own declaration, so bytes that are no UTF-8 fail.
    if (encoding_ == FileEncoding::Utf8)
        reader_.addData(bytes);
    else
        reader_.addData(CodePage::windows1250().decode(bytes));
    // Counted here because commit reports the number of lines written as the position of an
    // unfinished document.
    lineNumber_ += lines.size();
    readXml();
}

void CheckedXmlStream::readXml()
{
    // Running out of data sets PrematureEndOfDocumentError, from which QXmlStreamReader recovers
    // once more data is added. A part may therefore end inside an open element, as the employer
    // part does with the root still open.
    while (!reader_.atEnd())
        reader_.readNext();
    // The end of what was written so far: more may follow until the commit.
    if (reader_.hasError() && reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        refuse(QStringLiteral("%1 (%2. sor)").arg(reader_.errorString()).arg(reader_.lineNumber()));
}

void CheckedXmlStream::commit()
{
    // Now the premature end does count as a fault. The second test also catches a stream to which
    // nothing was written, where the parser has no error but has not seen a document end either.
    if (reader_.hasError() || !reader_.isEndDocument()) {
        const QString reason =
            reader_.hasError() ? reader_.errorString() : QStringLiteral("befejezetlen dokumentum");
        refuse(QStringLiteral("%1 (%2. sor)").arg(reason).arg(lineNumber_));
    }
    if (!file_.commit())
        throw ReturnError(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(path_, file_.errorString()));
    QFile saved(path_);
    // Comparing size and hash instead of the bytes lets a large file be verified without holding
    // it in memory.
    QCryptographicHash read(QCryptographicHash::Sha256);
    if (!saved.open(QIODevice::ReadOnly) || saved.size() != size_ || !read.addData(&saved) ||
        read.result() != written_.result())
        throw ReturnError(QStringLiteral("A(z) %1 fájl visszaolvasva nem egyezik a megírttal.").arg(path_));
}

void CheckedXmlStream::refuse(const QString& fault)
{
    // Cancelling makes QSaveFile discard the temporary file, and a later commit on it fails, so
    // the stream cannot be used after a refusal.
    file_.cancelWriting();
    throw ReturnError(
        QStringLiteral("A(z) %1 fájl nem lenne érvényes XML (%2); nem készült el.").arg(path_, fault));
}

QString CheckSavedXml(const QByteArray& bytes, FileEncoding encoding)
{
    // A UTF-8 file is read as bytes under its own declaration, so bytes that are no UTF-8 fail.
    QXmlStreamReader reader;
    if (encoding == FileEncoding::Utf8)
        reader.addData(bytes);
    else
        reader.addData(CodePage::windows1250().decode(bytes));
    while (!reader.atEnd())
        reader.readNext();
    // The bytes are the whole document here, so unlike in readXml a premature end is an error.
    if (!reader.hasError())
        return {};
    return QStringLiteral("%1 (%2. sor)").arg(reader.errorString()).arg(reader.lineNumber());
}

} // namespace efiling
