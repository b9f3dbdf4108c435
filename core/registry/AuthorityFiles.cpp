/*
 * Files one writer under several mode letters; a pointer from writer() may not survive a later
 * add().
 */
#include "core/registry/AuthorityFiles.h"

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
