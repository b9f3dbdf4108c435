#pragma once

#include "closing/transfer/TransferFormats.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace transfer {

// The bytes of a transfer file: every record in the file's code page, each followed by CR LF (the last
// one too). The text is the database's own (Unicode); it becomes code page 852 when PWLI_BANK_KODLAP is
// "852" and PWLI_BANK_KODKONVERZ is "I", else Windows-1250. A text is converted exactly once, so a
// letter that is already right is never turned into another.
QByteArray EncodeTransferLines(const QStringList& lines, const TransferSettings& settings);

// Writes the file of a run whole or not at all (a failed write leaves the earlier file, or none);
// throws TransferFileError with the reason.
void SaveTransferFile(const QString& path, const QByteArray& bytes);

// The file of a run in one format: its path (the target's name checked as a safe file name in the
// target's folder) and its bytes. Throws TransferFileError when a value does not fit or the name is
// refused. `itemDone` is called once per item record.
struct TransferFile {
    QString path;
    QByteArray bytes;
    int itemCount = 0;
};
TransferFile BuildTransferFile(const TransferRunData& run, int format,
                               const std::function<void()>& itemDone = {});

} // namespace transfer
