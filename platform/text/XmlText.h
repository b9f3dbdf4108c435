#pragma once

#include <QString>

// Text for an XML 1.0 document: the characters that XML 1.0 does not allow anywhere (the control
// characters other than tab, line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF)
// are dropped, so a writer never fails on text that came from the database or a user. Everything
// else is kept as it is; escaping stays the writer's job.
QString XmlText(const QString& text);

// True when the character may stand in an XML 1.0 document (a surrogate only as part of a pair).
bool IsXmlChar(char32_t codePoint);
