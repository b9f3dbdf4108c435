#include "core/text/NameRoutines.h"

#include "core/text/TextRoutines.h"

#include <algorithm>

QString NamePart(const QString& fullName, QChar letter)
{
    const QString name = TrimText(fullName);
    const qsizetype lastBlank = name.lastIndexOf(u' ');
    if (letter == u'V')
        return lastBlank < 0 ? QString() : TrimText(name.left(lastBlank));
    if (letter == u'K')
        return name.mid(lastBlank + 1);
    return {};
}

QString ExtractDirPart(const QString& path)
{
    // Windows paths from settings use '\', paths from Qt's file dialogs '/': either ends the folder.
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.left(lastSeparator + 1);
}
