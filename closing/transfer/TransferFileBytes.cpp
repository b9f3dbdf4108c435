#include "closing/transfer/TransferFileBytes.h"

#include "closing/transfer/TransferFileError.h"
#include "platform/text/CodePage.h"
#include "platform/text/OutputPath.h"

#include <QSaveFile>

namespace transfer {

QByteArray EncodeTransferLines(const QStringList& lines, const TransferSettings& settings)
{
    const bool dos =
        settings.codePage == QLatin1String("852") && settings.convertLetters == QLatin1String("I");
    const CodePage& page = dos ? CodePage::dos852() : CodePage::windows1250();
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += page.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

void SaveTransferFile(const QString& path, const QByteArray& bytes)
{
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
