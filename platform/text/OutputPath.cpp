/*
 * Cleans generated file names and joins them to a folder. The check reuses the cleaning: a name is
 * accepted when cleaning would leave it unchanged, so both follow the same rules.
 */
#include "platform/text/OutputPath.h"

#include <QDir>

namespace platform {

namespace {

bool isForbidden(QChar c)
{
    return QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 32 || c.unicode() == 127;
}

} // namespace

QString OutputPath::safePart(const QString& part, const QString& fallback)
{
    QString result;
    result.reserve(part.size());
    for (const QChar c : part)
        result.append(isForbidden(c) ? QChar(u'_') : c);
    result = result.trimmed();
    // Runs after trimming, so dots behind leading blanks go too: " ..\a" becomes ".._a", then
    // "_a".
    while (result.startsWith(u'.'))
        result.remove(0, 1);
    return result.isEmpty() ? fallback : result;
}

bool OutputPath::isSafePart(const QString& part)
{
    // With an empty fallback, a name of dots only cleans to an empty text and is refused.
    return !part.isEmpty() && safePart(part, QString()) == part;
}

OutputPath::Result OutputPath::inFolder(const QString& folder, const QString& fileName)
{
    Result result;
    if (folder.trimmed().isEmpty()) {
        result.error =
            QStringLiteral("Nincs megadva a könyvtár, ahová a(z) \"%1\" fájl kerülne.").arg(fileName);
        return result;
    }
    if (!isSafePart(fileName)) {
        result.error = QStringLiteral("A fájlnév nem megengedett karaktert tartalmaz: \"%1\"").arg(fileName);
        return result;
    }
    // filePath returns an absolute name without the folder; the check above has already refused
    // separators and colons.
    result.path = QDir(QDir::fromNativeSeparators(folder)).filePath(fileName);
    return result;
}

} // namespace platform
