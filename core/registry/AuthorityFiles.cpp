#include "core/registry/AuthorityFiles.h"

#include <algorithm>

void AuthorityFiles::add(QStringView modes, const Writer& writer)
{
    for (const QChar mode : modes)
        writers_.insert(mode, writer);
}

const AuthorityFiles::Writer* AuthorityFiles::writer(QChar mode) const
{
    const auto it = writers_.constFind(mode);
    return it == writers_.constEnd() ? nullptr : &*it;
}

QString AuthorityFiles::modes() const
{
    QString letters;
    for (auto it = writers_.constBegin(); it != writers_.constEnd(); ++it)
        letters.append(it.key());
    std::sort(letters.begin(), letters.end());
    return letters;
}
