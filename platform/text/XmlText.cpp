/*
 * Filters text down to the characters XML 1.0 permits, walking it by UTF-16 unit but treating a
 * surrogate pair as one character.
 */
#include "platform/text/XmlText.h"

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        // A valid pair encodes U+10000 to U+10FFFF, all of it permitted, so both halves are copied
        // without a range check.
        if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            out.append(ch);
            out.append(text.at(++i));
            continue;
        }
        if (!ch.isSurrogate() && IsXmlChar(ch.unicode()))
            out.append(ch);
    }
    return out;
}
