#pragma once

#include <QChar>
#include <QString>

// Part of a full name: 'V' everything before the last word (the family name), 'K' the last word
// (the given name); empty for any other letter.
QString NamePart(const QString& fullName, QChar letter);

// The path up to and including its last folder separator ('\' or '/'); empty when it has none.
QString ExtractDirPart(const QString& path);
