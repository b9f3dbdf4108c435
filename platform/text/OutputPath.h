#pragma once

#include <QString>

namespace platform {

// File names that the program builds from data (a person's name, a tax id, a period) and the folders
// the settings give for them. A generated part must never move the file out of its folder: path
// separators, drive colons, wildcard and control characters are replaced or refused, and a name that is
// only dots is not a name.
class OutputPath {
public:
    // The part with every character that may not stand in a file name replaced by '_', trimmed, leading
    // dots removed; `fallback` when nothing is left. For names the user sees and may still change.
    static QString safePart(const QString& part, const QString& fallback = QStringLiteral("_"));

    // True when the part can stand as a file name as it is (nothing safePart would change).
    static bool isSafePart(const QString& part);

    struct Result {
        QString path;  // folder + '/' + file name when accepted
        QString error; // the user's message when refused
        bool ok() const { return error.isEmpty(); }
    };

    // The file `fileName` in `folder`. Refused when the folder is not set or the name is not a safe part,
    // with a message that names the refused value; the folder itself comes from the settings and is
    // taken as it is (its own separators are the user's choice).
    static Result inFolder(const QString& folder, const QString& fileName);
};

} // namespace platform
