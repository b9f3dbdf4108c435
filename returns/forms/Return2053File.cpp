/*
 * Builds a single-person XML form from the person master, the permanent address and one row of
 * yearly totals. An unknown person stops the build before any line is written, a missing address
 * only leaves its fields without text, and missing totals add a note. The lines are appended in
 * document order through one SheetLines, and the result is returned unsaved with its file name
 * set.
 */
#include "returns/forms/Return2053File.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/NameRoutines.h"
#include "efiling/files/FileText.h"
#include "efiling/files/FormEnvelope.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/Query.h"
#include "returns/forms/FormSettings.h"

namespace returns {

namespace {

using efiling::Blanks;

// Returns an empty string when the query has no row, which lets the address fields below be
// written without a separate branch.
QString text(const platform::Query& q, const char* column)
{
    return q.isEmpty() ? QString() : q.field(QString::fromLatin1(column)).asString();
}

} // namespace

FormFile Return2053File::build(int personId)
{
    platform::Query person(instance_,
                           QStringLiteral("SELECT nev, adosz, neme, lnev, anev, szulh, szuldat, acimi, "
                                          "acimv FROM zrk_kszt WHERE szem_id = :szem"));
    person.bind(QStringLiteral("szem"), personId).open();
    // The only refusal in this method; without it the empty-row handling of text() would lead to a
    // form without personal data.
    if (person.isEmpty())
        throw efiling::ReturnError(
            QStringLiteral("A kiválasztott személy nem található a személytörzsben; a 2053-as "
                           "fájl nem készült el."));
    const QString name = text(person, "nev").trimmed();
    const QString taxId = text(person, "adosz").trimmed();
    const QString birthName = text(person, "lnev");

    platform::Query address(instance_,
                            QStringLiteral("SELECT utca, jelleg, hazszam FROM zrk_cim WHERE szem_id = :szem "
                                           "AND tipus = 'AL'"));
    address.bind(QStringLiteral("szem"), personId).open();

    FormFile file;
    QStringList& lines = file.lines;
    lines << efiling::Windows1250Prologue()
          << efiling::RootStartTag(FormSettings::read(instance_).formNamespace)
          << QStringLiteral("<nyomtatvany>") << Blanks(2) + QStringLiteral("<nyomtatvanyinformacio>")
          << efiling::ElementLine(3, QStringLiteral("nyomtatvanyazonosito"), QStringLiteral("2053"));
    efiling::AppendTaxpayer(lines, 3, 3, efiling::FormTaxpayer::person(name, taxId));
    lines << Blanks(3) + QStringLiteral("</nyomtatvanyinformacio>") << Blanks(3) + QStringLiteral("<mezok>");

    efiling::SheetLines fields(lines);
    auto field = [&fields](const char* id, const QString& value) {
        fields.field(2, QString::fromLatin1(id), value);
    };
    field("0A0001E001A", taxId);
    // Each name part is cut to 40 characters after the split, so a long first part does not use up
    // the room of the second.
    field("0A0001E004A", NamePart(name, QLatin1Char('V')).left(40));
    field("0A0001E005A", NamePart(name, QLatin1Char('K')).left(40));
    field("0A0001E006A", text(person, "neme"));
    field("0A0001E007A", NamePart(birthName, QLatin1Char('V')).left(40));
    field("0A0001E008A", NamePart(birthName, QLatin1Char('K')).left(40));
    field("0A0001E009A",
          efiling::DateDigits(person.field(QStringLiteral("szuldat")).asDate(), QStringLiteral("yyyyMMdd")));
    field("0A0001E010A", text(person, "szulh").trimmed());
    field("0A0001E012A", text(person, "anev").trimmed());
    // These two fields come from the person master, while the next three come from the address
    // row. A person without an 'AL' address can therefore still have the former filled.
    field("0A0001E015A", text(person, "acimi").trimmed());
    field("0A0001E016A", text(person, "acimv").trimmed());
    field("0A0001E017A", text(address, "utca").trimmed());
    field("0A0001E018A", text(address, "jelleg").trimmed());
    field("0A0001E019A", text(address, "hazszam").trimmed());

    // Each part of the sum has its own COALESCE, since null plus a number is null in SQL: rend
    // 1000 with a null nrend gives 1000.
    platform::Query totals(
        instance_, QStringLiteral("SELECT COALESCE(rend, 0) + COALESCE(nrend, 0) AS jov, COALESCE(adoelo, 0) "
                                  "AS adoelo, COALESCE(k_gyerek, 0) AS k_gyerek, COALESCE(testi, 0) AS testi "
                                  "FROM zrk_havih WHERE szem_id = :szem AND ev = :ev ORDER BY id"));
    // There is no loop over the result, so if a person has several rows for the year, the one with
    // the lowest id supplies the totals.
    totals.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), year).open();
    if (totals.isEmpty()) {
        file.notes << QStringLiteral(
                          "A személynek nincs %1-as éves összesítője: a fájl csak a személyes adatokat "
                          "tartalmazza.")
                          .arg(year);
    } else {
        // Leaves out a total that is empty, zero or negative, judging by its text form: "1000" is
        // written, "0" and "-50" are not. The column names must match the aliases of the query
        // above.
        auto total = [&](const char* column, const char* id) {
            const QString amount = efiling::NumberText(totals.field(QString::fromLatin1(column)).value());
            if (!amount.isEmpty() && !amount.startsWith(QLatin1Char('-')) && amount != QStringLiteral("0"))
                field(id, amount);
        };
        total("jov", "0B0001C0001DA");
        total("adoelo", "0D0001C0065BA");
        total("k_gyerek", "0C0001D0027BA");
        total("testi", "0C0001F0045BA");
    }
    lines << Blanks(3) + QStringLiteral("</mezok>") << Blanks(3) + QStringLiteral("</nyomtatvany>")
          << Blanks(3) + QStringLiteral("</nyomtatvanyok>");
    // Uses the trimmed name, so blanks around the stored name do not reach the file name.
    file.fileName = efiling::FormFileName(InstanceSettings(instance_).read(QStringLiteral("PW08_XML_ELOTAG")),
                                          QStringLiteral("__2053__"), name, QStringLiteral(".xml"));
    return file;
}

} // namespace returns
