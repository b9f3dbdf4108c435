/*
 * Loads a set of report templates from one XML text. A stream reader walks the outer structure and
 * checks codes and the default mark, while the text of each report element is cut out by character
 * offset and parsed as a separate template. Results go into a hash by code, a list in file order
 * and the default slot; an error throws, so no partial book is returned.
 */
#include "platform/report/LayoutBook.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QXmlStreamReader>

namespace platform {

namespace {

[[noreturn]] void fail(const QXmlStreamReader& xml, const QString& what)
{
    throw ReportError(QStringLiteral("Report layouts, line %1: %2").arg(xml.lineNumber()).arg(what));
}

// The <report> element that starts at `start` and ends before `end`, as a template of its own. The
// text before it becomes line feeds, so that the template's errors name the line of the whole file.
ReportTemplate readReport(const QString& text, qsizetype start, qsizetype end)
{
    QString single(text.left(start).count(u'\n'), u'\n');
    single += QStringView(text).mid(start, end - start);
    return ReportTemplate::fromXml(single.toUtf8());
}

} // namespace

LayoutBook LayoutBook::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Report layouts \"%1\" cannot be read: %2").arg(path, file.errorString()));
    return fromXml(file.readAll());
}

LayoutBook LayoutBook::fromXml(const QByteArray& xml)
{
    // The reader runs on this same string, because its character offsets serve below as positions
    // in the text.
    const QString text = QString::fromUtf8(xml);
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != u"reports")
        fail(reader, QStringLiteral("the root element must be <reports>"));

    LayoutBook book;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"layout")
            fail(reader, QStringLiteral("unknown element <%1>").arg(reader.name().toString()));
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& a : attributes) {
            if (a.name() != u"code" && a.name() != u"default")
                fail(reader, QStringLiteral("unknown attribute \"%1\" of <layout>").arg(a.name().toString()));
        }
        // The match is exact: a value such as 1 or True does not mark the default, and the layout
        // then needs a code.
        const bool isDefault = attributes.value(QStringLiteral("default")) == u"true";
        const QString code = attributes.value(QStringLiteral("code")).toString();
        if (!isDefault && code.isEmpty())
            fail(reader, QStringLiteral("a <layout> needs a code or default=\"true\""));
        if (!code.isEmpty() && book.layouts_.contains(code))
            fail(reader, QStringLiteral("the layout \"%1\" is given twice").arg(code));
        if (isDefault && book.default_)
            fail(reader, QStringLiteral("two layouts are marked default"));

        if (!reader.readNextStartElement() || reader.name() != u"report")
            fail(reader, QStringLiteral("a <layout> holds one <report>"));
        // The reader stands after the start tag; the tag begins at the last "<report" before it.
        const qsizetype start = text.lastIndexOf(QStringLiteral("<report"), reader.characterOffset() - 1);
        reader.skipCurrentElement();
        const qsizetype end = reader.characterOffset();
        // Must come before the cut: after a syntax error the offset need not be the end of the
        // element.
        if (reader.hasError())
            fail(reader, reader.errorString());
        ReportTemplate report = readReport(text, start, end);
        // With no second element this call consumes the layout's end tag, so the loop goes on with
        // the next layout.
        if (reader.readNextStartElement())
            fail(reader, QStringLiteral("a <layout> holds one <report>"));

        if (!code.isEmpty()) {
            book.codes_.append(code);
            book.layouts_.insert(code, report);
        }
        if (isDefault)
            book.default_ = std::move(report);
    }
    // The loop ends the same way at the root's end tag and at a syntax error; this check tells
    // them apart.
    if (reader.hasError())
        fail(reader, reader.errorString());
    return book;
}

std::optional<ReportTemplate> LayoutBook::layout(const QString& code) const
{
    const auto it = layouts_.constFind(code);
    if (it == layouts_.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace platform
