#pragma once

#include <QByteArray>
#include <QStringList>

namespace exchange {

// The developer's scripts made of a comma-separated field-map file of the monthly return: every line
// but the first, nine fields cut at ',' and the rest of the line as the tenth, the third padded with
// blanks to 20 characters and cut to 20.
class FieldMapScripts {
public:
    // One "do xmlfel with" line per field.
    static QStringList berbeLines(const QStringList& lines);
    // One statement per field that would insert it into the return's field map `zrk_0608_xml` for 2024;
    // the texts quoted with their quotes doubled. The statements are written, not run.
    static QStringList fieldMapStatements(const QStringList& lines);
    // The lines as a file of the program: Windows code page, CR LF after every line.
    static QByteArray fileBytes(const QStringList& lines);
};

} // namespace exchange
