/*
 * Builds the text lines of the return files and keeps each sheet's field ids apart. ElementLine
 * and FieldLine indent through Blanks and pass values through XmlEscape; SheetLines::field then
 * appends the finished line to the caller's list, where the first value given for an id wins.
 */
#include "efiling/returns/ReturnXml.h"

#include "platform/text/CodePage.h"
#include "platform/text/XmlText.h"

namespace efiling {

QString XmlEscape(const QString& text)
{
    const QString clean = XmlText(text);
    const CodePage& page = CodePage::windows1250();
    QString out;
    out.reserve(clean.size());
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar ch = clean.at(i);
        switch (ch.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            continue;
        case u'<':
            out += QStringLiteral("&lt;");
            continue;
        case u'>':
            out += QStringLiteral("&gt;");
            continue;
        case u'"':
            out += QStringLiteral("&quot;");
            continue;
        default:
            break;
        }
        // ASCII is tested first, so a character whose own byte equals the replacement byte still
        // stays itself. "ő" is in the code page and stays; "ā" (U+0101) is not and becomes
        // "&#257;".
        if (ch.unicode() < 0x80 || page.byteOf(ch) != CodePage::replacementByte) {
            out += ch;
            continue;
        }
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < clean.size() && clean.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(ch, clean.at(i + 1));
            ++i;
        }
        out += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
    }
    return out;
}

QString Blanks(int n)
{
    return QString(qMax(0, n), QLatin1Char(' '));
}

QString ElementLine(int blanks, const QString& tag, const QString& value)
{
    // The three-argument arg replaces in one pass, so a value containing "%1" is not expanded
    // again.
    return QStringLiteral("%1<%2>%3</%2>").arg(Blanks(blanks), tag, XmlEscape(value));
}

QString FieldLine(int blanks, const QString& id, const QString& value)
{
    return QStringLiteral("%1<mezo eazon=\"%2\">%3</mezo>")
        .arg(Blanks(blanks), XmlEscape(id), XmlEscape(value));
}

bool SheetLines::field(int blanks, const QString& id, const QString& value)
{
    if (written_.contains(id))
        return false;
    written_.insert(id);
    line(FieldLine(blanks, id, value));
    return true;
}

} // namespace efiling
