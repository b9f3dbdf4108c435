/*
 * Turns a run into the bytes of its file and saves them, as two separate steps. BuildTransferFile
 * picks the format, settles the path, lets the format produce its lines and encodes them.
 * SaveTransferFile then puts the finished bytes on disk. Failures found here are thrown as
 * TransferFileError with a text for the user.
 */
#include "closing/transfer/TransferFileBytes.h"

#include "closing/transfer/TransferFileError.h"
#include "platform/text/CodePage.h"
#include "platform/text/OutputPath.h"

#include <QSaveFile>

#include <cstddef>

namespace transfer {

namespace {

// The accented Hungarian letters in Windows-1250 and their code page 852 codes (ű is the same in both).
// Only these change: every other character keeps its Windows-1250 byte.
constexpr unsigned char windows1250Letters[] = {0xFC, 0xE1, 0xC1, 0xDA, 0xE9, 0xC9, 0xED, 0xCD, 0xF3,
                                                0xD3, 0xF6, 0xD6, 0xD5, 0xF5, 0xFA, 0xDC, 0xDB};
// Paired with the array above by position, so a new letter needs its entry at the same index in
// both. The static_assert notices only a differing length, not a wrong order.
constexpr unsigned char dos852Letters[] = {0x81, 0xA0, 0xB5, 0xE9, 0x82, 0x90, 0xA1, 0xD6, 0xA2,
                                           0xE0, 0x94, 0x99, 0x8A, 0x8B, 0xA3, 0x9A, 0xEB};
static_assert(sizeof(windows1250Letters) == sizeof(dos852Letters));

void convertLetters(QByteArray& bytes)
{
    for (char& byte : bytes) {
        for (std::size_t i = 0; i < sizeof(windows1250Letters); ++i) {
            if (static_cast<unsigned char>(byte) == windows1250Letters[i]) {
                byte = static_cast<char>(dos852Letters[i]);
                // Needed for correctness, not just speed: without it a converted byte could match
                // a later entry. 0xDA becomes 0xE9, which is itself the next entry and would turn
                // into 0x82.
                break;
            }
        }
    }
}

} // namespace

QByteArray EncodeTransferLines(const QStringList& lines, const TransferSettings& settings)
{
    const bool dos =
        settings.codePage == QLatin1String("852") && settings.convertLetters == QLatin1String("I");
    QByteArray bytes;
    for (const QString& line : lines) {
        // Encoded before the letters are exchanged, as the table works on Windows-1250 bytes. Each
        // exchange is one byte for one byte, so the field widths stay as the format set them.
        QByteArray encoded = CodePage::windows1250().encode(line);
        if (dos)
            convertLetters(encoded);
        bytes += encoded;
        bytes += "\r\n";
    }
    return bytes;
}

void SaveTransferFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failed or
    // short write never reaches commit, so the temporary file is dropped.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw TransferFileError(
            QStringLiteral("A feladási állomány nem írható: %1 (%2)").arg(path, file.errorString()));
}

TransferFile BuildTransferFile(const TransferRunData& run, int format, const std::function<void()>& itemDone)
{
    const auto writer = TransferFileFormat::make(format);
    if (!writer)
        throw TransferFileError(
            QStringLiteral("Ismeretlen utalási fájlformátum (%1); a feladási állomány nem készült el.")
                .arg(format));
    const TransferTarget target = writer->target(run);
    // The path is settled before any line is built, so a refused name stops the run before the
    // first itemDone call.
    const platform::OutputPath::Result path = platform::OutputPath::inFolder(target.folder, target.fileName);
    if (!path.ok())
        throw TransferFileError(path.error);
    TransferFile file;
    file.path = path.path;
    file.bytes = EncodeTransferLines(writer->lines(run, itemDone), run.settings);
    file.itemCount = static_cast<int>(run.items.size());
    return file;
}

} // namespace transfer
