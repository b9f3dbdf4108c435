/*
 * Writes one leaver's data sheet as XML lines. build reads the person, the address, the company
 * settings and the filled sheet rows, then appends the head, the fixed fields, the amounts and the
 * closing tags in that order. section and fieldId turn a template row's order number and code into
 * the identifier of its field. build returns the lines without saving them and leaves the family
 * name in familyName_.
 */
#include "returns/forms/LeaverSheetXml.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/NameRoutines.h"
#include "efiling/files/FileText.h"
#include "efiling/files/FormEnvelope.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "returns/forms/FormSettings.h"

namespace returns {

namespace {

QString digits(const QDate& date)
{
    // An invalid date becomes an empty text; 5 March 2024 becomes 20240305.
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QDate dateOf(const platform::Field& field)
{
    // Null is caught before the conversion and gives an invalid date, which digits then writes as
    // empty.
    return field.isNull() ? QDate() : platform::variantToDateTime(field.value()).date();
}

} // namespace

QChar LeaverSheetXml::section(int order)
{
    // Only the first two digits count, however long the number is: 3301 gives 33 and section A,
    // 3401 gives 34 and B, 7101 gives 71 and C.
    const int lead = QString::number(order).left(2).toInt();
    return lead <= 33 ? u'A' : lead <= 70 ? u'B' : u'C';
}

// Joins section, column letter, filler, row part and amount column. Order 10 with code "01." and
// column A gives 0A0001D0001AA. The branches below change single parts for certain codes.
QString LeaverSheetXml::fieldId(int order, const QString& code, QChar column)
{
    QChar s = section(order);
    QChar letter = s == u'A' ? u'D' : u'C';
    QString filler = QStringLiteral("00");
    QString part = code.left(2);
    if (code.startsWith(QLatin1String("90")) || code.startsWith(QLatin1String("91")))
        part = code.mid(1, 2);
    // These codes go to section B whatever their order number says. The part has three digits and
    // the filler one, which keeps the length: 611 in column A gives 0B0001D0611AA.
    if (code.startsWith(QLatin1String("61"))) {
        s = u'B';
        letter = u'D';
        filler = QStringLiteral("0");
        part = code.left(3);
    }
    if (code.startsWith(QLatin1String("65")))
        letter = u'D';
    return QStringLiteral("0") + s + QStringLiteral("0001") + letter + filler + part + column +
           QLatin1Char('A');
}

FormFile LeaverSheetXml::build(int personId, const QDate& listDate)
{
    platform::Query person(
        instance_,
        QStringLiteral("SELECT nev, adosz, szuldat, szulh, kilep FROM zrk_kszt WHERE szem_id = :p"));
    person.bind(QStringLiteral("p"), personId).open();
    // Thrown before any line is built, so an unknown person yields no half-made file.
    if (person.isEmpty())
        throw efiling::ReturnError(
            QStringLiteral("A kilépő adatlap dolgozója (%1) nincs a törzsben; a fájl nem készült el.")
                .arg(personId));
    const QString name = person.field(0).asString().trimmed();
    const QString taxId = person.field(1).asString().trimmed();
    const QDate exit = dateOf(person.field(4));
    // The exit year names the form and selects the sheet rows below; it is 0 without an exit date.
    const int year = exit.isValid() ? exit.year() : 0;

    platform::Query address(instance_,
                            QStringLiteral("SELECT irsz, varos, utca, jelleg, hazszam FROM zrk_cim WHERE "
                                           "szem_id = :p AND tipus = 'AL'"));
    address.bind(QStringLiteral("p"), personId).open();
    QString postcode;
    QString place;
    if (!address.isEmpty()) {
        postcode = address.field(0).asString().trimmed();
        QStringList parts;
        // Column 0 is the postcode, which has a field of its own, so the joined place starts at
        // column 1. Without an address row both stay empty.
        for (int i = 1; i < 5; ++i)
            parts << address.field(i).asString().trimmed();
        place = parts.join(QLatin1Char(' '));
    }

    const FormSettings s = FormSettings::read(instance_);
    const InstanceSettings settings(instance_);
    FormFile file;
    // A reference into the result: what the helpers append to lines is already in the returned
    // file.
    QStringList& lines = file.lines;
    lines << efiling::Windows1250Prologue() << efiling::RootStartTag(s.formNamespace);
    efiling::AppendAbev(lines, 2, settings.read(QString::fromLatin1(efiling::dataSheetHashKey)));
    lines << QStringLiteral("<nyomtatvany>") << QStringLiteral("<nyomtatvanyinformacio>")
          << efiling::ElementLine(2, QStringLiteral("nyomtatvanyazonosito"),
                                  QStringLiteral("ADATLAP_%1").arg(year));
    efiling::AppendTaxpayer(lines, 2, 2, efiling::FormTaxpayer::person(name, taxId));
    lines << QStringLiteral("  </nyomtatvanyinformacio>") << QStringLiteral("    <mezok>");

    efiling::SheetLines fields(lines);
    const auto field = [&fields](const QString& id, const QString& value) { fields.field(2, id, value); };
    // The limit of 27 characters applies to the joined text, so a long address loses its end
    // first.
    const QString street = (s.town + QLatin1Char(' ') + s.street + QLatin1Char(' ') + s.streetKind +
                            QLatin1Char(' ') + s.houseNumber)
                               .left(27);
    field(QStringLiteral("0A0001C001A"), s.companyName);
    field(QStringLiteral("0A0001C002A"), s.postcode);
    field(QStringLiteral("0A0001C003A"), street);
    field(QStringLiteral("0A0001C004A"), s.companyTaxNo);
    field(QStringLiteral("0A0001C005A"), name);
    field(QStringLiteral("0A0001C006A"), taxId);
    field(QStringLiteral("0A0001C007A"), digits(dateOf(person.field(2))));
    field(QStringLiteral("0A0001C008A"), person.field(3).asString().trimmed());
    field(QStringLiteral("0A0001C009A"), postcode);
    field(QStringLiteral("0A0001C010A"), place);
    field(QStringLiteral("0A0001C011A"), digits(exit));

    // The rows the clerk or the collection filled completely, of the exit year.
    platform::Query rows(
        instance_,
        QStringLiteral("SELECT t.sorrend, t.sor, b.osszeg_a, b.osszeg_b, b.osszeg_c, b.osszeg_d, "
                       "b.osszeg_e, b.osszeg_f FROM zrk_belap0 t JOIN zrk_belap b ON b.szem_id = :p "
                       "AND b.ev = t.ev AND b.sor = t.sor AND b.rtip = 'K' WHERE t.ev = :ev AND "
                       "b.ho IS NOT NULL AND b.osszeg_a IS NOT NULL AND b.osszeg_b IS NOT NULL AND "
                       "b.osszeg_c IS NOT NULL AND b.osszeg_d IS NOT NULL ORDER BY t.sorrend, t.sor"));
    rows.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).open();
    bool sectionBOpened = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int order = rows.field(0).asInt();
        const QString code = rows.field(1).asString().trimmed();
        // The two head fields of section B are written once, right before the first row whose
        // order number falls in B. A sheet without such a row gets none.
        if (!sectionBOpened && section(order) == u'B') {
            field(QStringLiteral("0B0001B001A"), s.companyTaxNo);
            field(QStringLiteral("0B0001B002A"), taxId);
            sectionBOpened = true;
        }
        for (int i = 0; i < 6; ++i) {
            // Columns 2 to 7 of the query are the amounts A to F, so i = 2 reads osszeg_c and
            // writes column C. Zero and negative amounts produce no field.
            const qint64 amount = rows.field(2 + i).asInt64();
            if (amount > 0)
                field(fieldId(order, code, QChar(u'A' + i)), QString::number(amount));
        }
    }
    // Written after the loop and so present even when no row was found.
    field(QStringLiteral("0C0001F002A"), digits(listDate));
    // Closes the tags opened above, innermost first; the root element comes last.
    lines << QStringLiteral("</mezok>") << QStringLiteral("</nyomtatvany>")
          << QStringLiteral("</nyomtatvanyok>");

    // Set only when a build gets this far, so after an exception it still holds its earlier value.
    familyName_ = NamePart(name, QLatin1Char('V'));
    file.fileName = efiling::FormFileName(settings.read(QStringLiteral("PWKI_XML_ELOTAG")), {}, familyName_,
                                          QStringLiteral(".xml"));
    return file;
}

QString LeaverSheetXml::savedMessage(const FormFile& file, const QString& familyName)
{
    // The name comes in as an argument, so the message needs no new read of the person.
    return file.fileName + QStringLiteral(" néven elkészült az xml fájl - Kilépő adatlap ") + familyName +
           QStringLiteral(" részére");
}

} // namespace returns
