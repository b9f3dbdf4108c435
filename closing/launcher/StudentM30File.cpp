/*
 * Encodes lines as Windows-1250 text with CR LF endings and puts them on disk; save goes through
 * write, and write through bytes, so the encoding is done in one place.
 */
#include "closing/launcher/StudentM30File.h"

#include "platform/text/CodePage.h"
#include "platform/text/OutputPath.h"

#include <QFileInfo>
#include <QSaveFile>

namespace launcher {

QByteArray StudentM30File::bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += CodePage::windows1250().encode(line);
        out += "\r\n";
    }
    return out;
}

bool StudentM30File::write(QIODevice& device, const QStringList& lines)
{
    const QByteArray data = bytes(lines);
    return device.write(data) == data.size();
}

QString StudentM30File::save(const QString& path, const QStringList& lines)
{
    const QFileInfo info(path);
    const platform::OutputPath::Result target = platform::OutputPath::inFolder(info.path(), info.fileName());
    if (!target.ok())
        return target.error;
    QSaveFile file(target.path);
    // The tests stop at the first failure, so commit runs only after a complete write; without
    // commit QSaveFile leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file, lines) || !file.commit())
        return QStringLiteral("A fájl nem írható: ") + target.path;
    return {};
}

} // namespace launcher
