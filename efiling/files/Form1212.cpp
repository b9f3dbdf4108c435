/*
 * Builds form 1212 for one month as lines of XML. Form1212Period turns the caller's texts into a
 * checked period; write then reads the employer's settings and the month's two sums, and appends
 * the header, the fields and the closing tags in file order. Whether the settings hold an
 * individual employer's id decides which identity fields appear, in the header and on both sheets.
 */
#include "efiling/files/Form1212.h"

#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

ReturnPeriod Form1212Period(const QString& year, const QString& month, const QString& firstDay,
                            const QString& lastDay)
{
    bool yearOk = false;
    bool monthOk = false;
    const int y = year.toInt(&yearOk);
    const int m = month.toInt(&monthOk);
    // An empty text fails toInt, so an unset year or month ends here as well.
    if (!yearOk || !monthOk || y < 1900 || m < 1 || m > 12)
        throw ReturnError(QStringLiteral("Az 1212-es bevallás éve és hónapja nincs megadva."));
    // The month's own days are the defaults; a given day replaces its default as typed, apart from
    // trimming.
    ReturnPeriod period = ReturnPeriod::of(y, m);
    if (!firstDay.trimmed().isEmpty())
        period.firstDay = firstDay.trimmed();
    if (!lastDay.trimmed().isEmpty())
        period.lastDay = lastDay.trimmed();
    return period;
}

void Form1212Writer::write(QStringList& lines, const ReturnPeriod& period)
{
    const ReturnSettings s = ReturnSettings::read(instance_);
    const QString individual = s.individualEmployerId();
    const bool isIndividual = !individual.isEmpty();
    // The days carry no year of their own, so both ends of the period lie in the same year.
    const QString from = period.year + period.firstDay;
    const QString to = period.year + period.lastDay;

    // Without GROUP BY the query gives one row even for a month with no data. COALESCE makes the
    // sum 0 instead of null when the month has rows but their amounts are all null.
    platform::Query sums(
        instance_,
        QStringLiteral("SELECT SUM(COALESCE(szaklev, 0)), SUM(COALESCE(szakalap, 0)) FROM zrk_havi "
                       "WHERE ev = :ev AND honap = :ho"));
    sums.bind(QStringLiteral("ev"), period.yearNumber())
        .bind(QStringLiteral("ho"), period.monthNumber())
        .open();
    // Fillér to thousands of forints.
    const qint64 s1 = RoundHalfEven(ToFiller(sums.field(0).value()), 100 * 1000);
    // The divisor is 100 fillér times 1000 forints. 2,500 forints, or 250000 fillér, is an exact
    // half and gives 2, while 3,500 forints gives 4.
    const qint64 s2 = RoundHalfEven(ToFiller(sums.field(1).value()), 100 * 1000);

    lines << Windows1250Prologue();
    lines << Blanks(2) + RootStartTag(s.formNamespace);
    lines << Blanks(2) + QStringLiteral("<nyomtatvany>");
    lines << Blanks(2) + QStringLiteral("<nyomtatvanyinformacio>");
    lines << ElementLine(3, QStringLiteral("nyomtatvanyazonosito"), QStringLiteral("1212"));
    lines << Blanks(4) + QStringLiteral("<adozo>");
    lines << ElementLine(6, QStringLiteral("nev"), s.companyName);
    lines << ElementLine(6, QStringLiteral("adoszam"), s.companyTaxNo);
    // The individual's id is written in addition to the tax number, not in its place.
    if (isIndividual)
        lines << ElementLine(6, QStringLiteral("adoazonosito"), individual);
    lines << Blanks(4) + QStringLiteral("</adozo>");
    lines << Blanks(4) + QStringLiteral("<idoszak>");
    lines << ElementLine(5, QStringLiteral("tol"), from);
    lines << ElementLine(5, QStringLiteral("ig"), to);
    lines << Blanks(4) + QStringLiteral("</idoszak>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>");
    lines << Blanks(2) + QStringLiteral("<mezok>");

    // The fields go into the same list as the tags, so the order of the calls below is the order
    // in the file.
    SheetLines fields(lines);
    auto field = [&fields](const char* id, const QString& value, int blanks = 2) {
        fields.field(blanks, QString::fromLatin1(id), value);
    };
    field("0A0001C001A", s.companyTaxNo);
    if (isIndividual) {
        field("0A0001C002A", individual);
        field("0A0001C008A", s.ownerFamilyName);
        field("0A0001C009A", s.ownerGivenName);
    } else {
        field("0A0001C010A", s.companyName);
    }
    // The same five address parts are written under two sets of ids; the order of the address
    // array must match both.
    const char* seat[] = {"0A0001C013A", "0A0001C014A", "0A0001C015A", "0A0001C016A", "0A0001C017A"};
    const char* seat2[] = {"0A0001C024A", "0A0001C025A", "0A0001C026A", "0A0001C027A", "0A0001C028A"};
    const QString address[] = {s.postcode, s.town, s.street, s.streetKind, s.houseNumber};
    for (int i = 0; i < 5; ++i)
        field(seat[i], address[i]);
    for (int i = 0; i < 5; ++i)
        field(seat2[i], address[i]);
    // An empty contact setting leaves its field out altogether.
    if (!s.contactPerson.isEmpty())
        field("0A0001C033A", s.contactPerson, 4);
    if (!s.contactPhone.isEmpty())
        field("0A0001C034A", s.contactPhone, 4);
    field("0A0001D001A", from, 4);
    field("0A0001D002A", to, 4);
    field("0B0001B001A", s.companyTaxNo);
    if (isIndividual)
        field("0B0001B002A", individual);
    else
        field("0B0001B003A", s.companyName);
    // One sum fills two fields, here and in the last line of the sheet, so the two cannot differ.
    field("0B0001D0001CA", QString::number(s1));
    field("0B0001E0005CA", QString::number(s2));
    field("0B0001E0011CA", QString::number(s1));
    lines << Blanks(2) + QStringLiteral("</mezok>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvany>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyok>");
}

} // namespace efiling
