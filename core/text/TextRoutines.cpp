/*
 * Stateless text helpers that build on one another: trimming and the blank test share one
 * character test, the character translation runs on the general replacement, and field splitting,
 * space collapsing and the type-name test trim their input first. Positions passed in or out count
 * from 1 while Qt's indices count from 0, so the shift by one happens inside these functions.
 */
#include "core/text/TextRoutines.h"

#include "platform/text/CodePage.h"

#include <algorithm>

namespace {

bool isTrimmedAway(QChar ch)
{
    // Only codes up to U+0020 qualify, so a no-break space (U+00A0) survives trimming and makes a
    // text non-blank.
    return ch.unicode() <= u' ';
}

} // namespace

QString TrimText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmedAway(text[first]))
        ++first;
    // For an all-blank text the first loop has already moved first up to last, so this loop does
    // not run and the result is empty.
    while (last > first && isTrimmedAway(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool IsBlank(const QString& text)
{
    for (const QChar ch : text) {
        if (!isTrimmedAway(ch))
            return false;
    }
    return true;
}

QString DefaultIfBlank(const QString& text, const QString& defaultText)
{
    return IsBlank(text) ? defaultText : text;
}

int TextPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    // indexOf gives -1 when nothing is found, so adding one yields 0 for absent and 1 for a match
    // at the very start.
    return static_cast<int>(text.indexOf(sub, 0, Qt::CaseSensitive)) + 1;
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    // An empty search text would match at every position without moving from forward, and the loop
    // below would never end.
    if (search.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, from); at >= 0; at = text.indexOf(search, from)) {
        result.append(QStringView(text).mid(from, at - from));
        result.append(replacement);
        // The search goes on in the source text behind the match, so overlapping matches count
        // once: "aaa" with "aa" replaced by "b" gives "ba".
        from = at + search.size();
    }
    result.append(QStringView(text).mid(from));
    return result;
}

QString TranslateChars(const QString& text, const QString& from, const QString& to)
{
    QString result = text;
    const qsizetype steps = std::min(from.size(), to.size());
    // Each step works on the result of the one before: "ab" with from "ab" and to "bc" becomes
    // "bb", then "cc".
    for (qsizetype i = 0; i < steps; ++i)
        result = ReplaceAll(result, QString(from[i]), QString(to[i]));
    return result;
}

QString CollapseSpaces(const QString& text)
{
    const QString trimmed = TrimText(text);
    QString result;
    result.reserve(trimmed.size());
    for (const QChar ch : trimmed) {
        // Only U+0020 is collapsed; a tab inside the text stays and also separates two runs of
        // spaces.
        if (ch == u' ' && result.endsWith(u' '))
            continue;
        result.append(ch);
    }
    return result;
}

unsigned char CharCodeAt(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return 0;
    return static_cast<unsigned char>(CodePage::windows1250().byteOf(text[position - 1]));
}

QString FieldOf(const QString& text, int n, const QString& separator)
{
    if (n < 1)
        return {};
    const QString sep = TrimText(separator);
    // A separator made only of blanks is empty after trimming, so the whole text then counts as
    // field 1.
    if (sep.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype at = text.indexOf(sep, start);
        if (at < 0)
            return {};
        start = at + sep.size();
    }
    const qsizetype end = text.indexOf(sep, start);
    // For "a;b;c" and n = 2, start is 2 and end is 3, giving "b"; the last field has no separator
    // behind it, and -1 takes the rest.
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString PadLeft(const QString& text, int width, QChar fill)
{
    if (width < 1)
        return {};
    // Fill goes in front and the right end is kept: "7" at width 3 with '0' gives "0007", then
    // "007", while "12345" is cut to "345".
    return (QString(width, fill) + text).right(width);
}

QString PadRight(const QString& text, int width, QChar fill)
{
    if (width < 1)
        return {};
    // The last argument makes Qt cut longer texts, keeping the left end: "abcd" at width 3 gives
    // "abc".
    return text.leftJustified(width, fill, true);
}

QString Indent(int n)
{
    return n < 1 ? QString() : QString(2 * n, u' ');
}

// As with the two variants below, both values are evaluated before the call, so neither may depend
// on the condition being met.
QString IfThenStr(bool condition, const QString& ifTrue, const QString& ifFalse)
{
    return condition ? ifTrue : ifFalse;
}

int IfThenInt(bool condition, int ifTrue, int ifFalse)
{
    return condition ? ifTrue : ifFalse;
}

double IfThenReal(bool condition, double ifTrue, double ifFalse)
{
    return condition ? ifTrue : ifFalse;
}

bool IsNumericText(const QString& text)
{
    if (IsBlank(text))
        return false;
    for (const QChar ch : text) {
        const bool allowed = (ch >= u'0' && ch <= u'9') || ch == u',' || ch == u' ';
        if (!allowed)
            return false;
    }
    return true;
}

bool IsNumericType(const QString& typeName)
{
    const QString name = TrimText(typeName);
    for (const char* numeric : {"N", "I", "Numeric", "Int"}) {
        if (name.compare(QLatin1String(numeric), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
