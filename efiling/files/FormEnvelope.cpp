/*
 * Writes the taxpayer and abev blocks of the form files as indented lines and composes the file
 * names; it keeps no state and only appends to the caller's list.
 */
#include "efiling/files/FormEnvelope.h"

#include "efiling/returns/ReturnXml.h"
#include "platform/text/OutputPath.h"

namespace efiling {

void AppendTaxpayer(QStringList& lines, int outer, int inner, const FormTaxpayer& taxpayer)
{
    lines << Blanks(outer) + QStringLiteral("<adozo>");
    lines << ElementLine(inner, QStringLiteral("nev"), taxpayer.name);
    // The element name follows the flag, so flag and number must be set together, as employer()
    // and person() do.
    lines << ElementLine(inner,
                         taxpayer.privatePerson ? QStringLiteral("adoazonosito") : QStringLiteral("adoszam"),
                         taxpayer.number);
    lines << Blanks(outer) + QStringLiteral("</adozo>");
}

void AppendAbev(QStringList& lines, int blanks, const QString& hash)
{
    lines << Blanks(blanks) + QStringLiteral("<abev>");
    lines << ElementLine(blanks, QStringLiteral("hibakszama"), QStringLiteral("0"));
    lines << ElementLine(blanks, QStringLiteral("hash"), hash);
    lines << ElementLine(blanks, QStringLiteral("programverzio"),
                         QString::fromLatin1(dataSheetProgramVersion));
    lines << Blanks(blanks) + QStringLiteral("</abev>");
}

QString FormFileName(const QString& prefix, const QString& head, const QString& dataPart, const QString& tail)
{
    // Only dataPart is cleaned, because the prefix may hold a folder path whose separators must
    // survive. Trimming keeps blanks at the end of the prefix out of the middle of the name.
    return prefix.trimmed() + head + platform::OutputPath::safePart(dataPart, QString()) + tail;
}

} // namespace efiling
