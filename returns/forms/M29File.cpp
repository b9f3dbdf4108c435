/*
 * Builds one XML import file, an employer form followed by one form per selected employee, and
 * separately records a finished run in the log. build loads the employer's data into settings_
 * first, because both form writers read it from there, and all parts append to the same line list
 * in document order. Each form has its own SheetLines, so a field identifier can recur in the next
 * form but not within one. Certificate values pass from lineValues through addRuleField to
 * fieldIdFor: a clash becomes a note, a missing map entry throws. As the FormFile is returned only
 * at the end, a throw leaves the caller without a partial one.
 */
#include "returns/forms/M29File.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/NameRoutines.h"
#include "core/text/TextRoutines.h"
#include "efiling/files/FileText.h"
#include "efiling/files/FormEnvelope.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace returns {

namespace {

using efiling::Blanks;
using efiling::ReturnError;
using efiling::SheetLines;

// Does not test for an empty result, so permanentAddress returns before its first call here when
// there is no row.
QString text(const platform::Query& q, const char* column)
{
    return q.field(QString::fromLatin1(column)).asString();
}

// Cuts blanks at the end only: "  AB  " becomes "  AB". Leading blanks still count when a caller
// takes the first characters.
QString rightTrimmed(const QString& value)
{
    qsizetype n = value.size();
    // The n > 0 test comes first, so an empty or all-blank value ends as an empty string instead
    // of reading before its start.
    while (n > 0 && value.at(n - 1).isSpace())
        --n;
    return value.left(n);
}

// The person's first permanent address ('AL'), each part without trailing blanks.
struct Address {
    QString postcode, town, street, kind, number;
};

// A person without such an address yields five empty strings, not an error, so the employee's form
// is still built.
Address permanentAddress(platform::Connection& db, int personId)
{
    platform::Query q(db,
                      QStringLiteral("SELECT irsz, varos, utca, jelleg, hazszam FROM zrk_cim WHERE szem_id = "
                                     ":szem AND tipus = 'AL'"));
    q.bind(QStringLiteral("szem"), personId).open();
    Address a;
    if (q.isEmpty())
        return a;
    a.postcode = rightTrimmed(text(q, "irsz"));
    a.town = rightTrimmed(text(q, "varos"));
    a.street = rightTrimmed(text(q, "utca"));
    a.kind = rightTrimmed(text(q, "jelleg"));
    a.number = rightTrimmed(text(q, "hazszam"));
    return a;
}

// A declaration period ("mmddmmddX") read as the whole number the form's condition asks for.
qint64 periodNumber(const QString& value, const QString& column, const QString& personName)
{
    // ok turns false for an empty text, for letters and for a number beyond 64 bits. Leading zeros
    // are accepted: "010106309" reads as 10106309, so the result serves only as a test of the
    // value, while the date digits are cut from the text itself.
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        throw ReturnError(
            QStringLiteral("%1 nyilatkozatában a(z) %2 értéke (%3) nem egész szám; az M29 fájl nem "
                           "készült el.")
                .arg(personName, column, value));
    return number;
}

} // namespace

QList<std::pair<int, int>> M29File::lineValues(int line, int months, int o1, int o2, int o3, int o4)
{
    switch (line) {
    case 7:
        return {{o2, 2}, {o4, 4}};
    case 16:
    case 20:
        return {{o1, 1}, {o3, 3}, {o4, 4}, {months, 5}};
    case 24:
        // o1 and months share column 1. With o1 = 500 and months = 12, the 500 is written and the
        // 12 goes to the notes; with o1 = 0 the zero is skipped and the 12 takes the field.
        return {{o1, 1}, {o2, 2}, {o3, 3}, {o4, 4}, {months, 1}};
    case 33:
    case 34:
    case 38:
        // o2 and o3 both aim at column 3, so o3 is written only when o2 is zero.
        return {{o1, 1}, {o2, 3}, {o3, 3}, {o4, 4}, {months, 5}};
    case 49:
        return {{o3, 3}};
    case 55:
        // o2 and o4 share column 2, with o2 taking precedence when both are filled.
        return {{o1, 1}, {o2, 2}, {o3, 3}, {o4, 2}, {months, 5}};
    case 65:
    case 66:
    case 67:
        return {{o4, 2}};
    case 167:
    case 178:
    case 179:
        return {{o2, 4}, {o3, 5}};
    case 173:
        return {{o2, 3}, {o3, 4}};
    default:
        return {{o1, 1}, {o2, 2}, {o3, 3}, {o4, 4}, {months, 5}};
    }
}

// Both conditions must hold: (2016, true) gives "1", while (2015, true) and (2016, false) give
// "0". An entry year of 0, which addEmployeeForm passes for an invalid entry date, also gives "0".
QString M29File::broughtOverMark(int entryYear, bool broughtOver)
{
    return entryYear > 2015 && broughtOver ? QStringLiteral("1") : QStringLiteral("0");
}

// The order of calls is the order of the XML: prologue and root tag, employer form, employee
// forms, closing root tag. Nothing is saved or logged here; the notes collected on the way travel
// in the returned FormFile.
FormFile M29File::build(const Progress& progress)
{
    // Has to precede the root tag and both form writers, which take the namespace and the
    // employer's data from settings_.
    settings_ = FormSettings::read(instance_);
    {
        // Finds a wholly missing field map before any form is built. A gap for a single line and
        // column shows up only when fieldIdFor looks for it.
        platform::Query map(instance_, QStringLiteral("SELECT sor, oszlop FROM zrk_m29_xml WHERE ev = :ev"));
        map.bind(QStringLiteral("ev"), year).open();
        if (map.isEmpty())
            throw ReturnError(
                QStringLiteral("A %1-es M29 nyomtatvány mezőtáblája (zrk_m29_xml) üres: az éves "
                               "igazolás fájlja csak a %1-es évre készül, és ehhez nincs adat. "
                               "A fájl nem készült el.")
                    .arg(year));
    }

    FormFile file;
    file.lines << efiling::Windows1250Prologue() << efiling::RootStartTag(settings_.formNamespace);
    addEmployerForm(file.lines);

    // DISTINCT keeps repeated identical declaration rows from giving a person several forms.
    // szem_id as the last sort key fixes the order of people with the same name.
    platform::Query employees(instance_,
                              QStringLiteral("SELECT d.szem_id, d.nev1, d.nev2 FROM (SELECT DISTINCT "
                                             "szem_id, nev1, nev2 FROM zrk_ado_45 WHERE tipus = '0' AND "
                                             "e123 = 'I' AND adosz <> '0') d ORDER BY d.nev1 COLLATE hu, "
                                             "d.nev2 COLLATE hu, d.szem_id"));
    employees.open();
    for (employees.first(); !employees.eof(); employees.next()) {
        // The default argument is an empty std::function, and calling that would throw, hence the
        // test. The 17 blanks are added after trimmed(), which would otherwise remove them.
        if (progress)
            progress((text(employees, "nev1") + QLatin1Char(' ') + text(employees, "nev2")).trimmed() +
                     Blanks(17));
        addEmployeeForm(file.lines, employees.field(QStringLiteral("szem_id")).asInt(), file.notes);
    }
    file.lines << QStringLiteral("</nyomtatvanyok>");
    // The ending already carries ".xml", so the name and extension arguments stay empty.
    file.fileName = efiling::FormFileName(InstanceSettings(instance_).read(QStringLiteral("PW08_XML_ELOTAG")),
                                          QStringLiteral("__16M29.xml"), {}, {});
    return file;
}

// Static and independent of any built file: it sends the fixed code and text with the given user
// and cannot tell whether a save took place. The order of save and log therefore rests with the
// caller.
void M29File::logWritten(platform::Connection& instance, const QString& user)
{
    platform::StoredProc log(instance, QStringLiteral("ZRK_naplo_monitor"));
    log.declareParameters();
    log.param(QStringLiteral("@xt")).setValue(logCode);
    log.param(QStringLiteral("@nev")).setValue(logText);
    log.param(QStringLiteral("@cru")).setValue(user);
    log.execProc();
}

// Depends on settings_ being filled by build. The form opens and closes its own "nyomtatvany"
// element, so it can be appended between the root tags as a whole.
void M29File::addEmployerForm(QStringList& lines) const
{
    const FormSettings& s = settings_;
    lines << QStringLiteral("<nyomtatvany>") << Blanks(2) + QStringLiteral("<nyomtatvanyinformacio>")
          << efiling::ElementLine(3, QStringLiteral("nyomtatvanyazonosito"), QStringLiteral("16M29A"));
    efiling::AppendTaxpayer(lines, 4, 6, efiling::FormTaxpayer::employer(s.companyName, s.companyTaxNo));
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>") << Blanks(2) + QStringLiteral("<mezok>");
    SheetLines fields(lines);
    // The indent defaults to two blanks; only the contact fields pass another one.
    auto field = [&fields](const char* id, const QString& value, int blanks = 2) {
        fields.field(blanks, QString::fromLatin1(id), value);
    };
    field("0A0001C001A", s.companyTaxNo);
    field("0A0001C004A", s.companyName);
    field("0A0001C005A", s.postcode);
    field("0A0001C006A", s.town);
    field("0A0001C007A", s.street);
    field("0A0001C008A", s.streetKind);
    field("0A0001C009A", s.houseNumber);
    // The same address from the settings goes out a second time, under identifiers 014 to 018
    // after 005 to 009, so a change to one block usually concerns the other.
    field("0A0001C014A", s.postcode);
    field("0A0001C015A", s.town);
    field("0A0001C016A", s.street);
    field("0A0001C017A", s.streetKind);
    field("0A0001C018A", s.houseNumber);
    // The contact fields are left out when empty, whereas the fields above are handed to
    // SheetLines whatever their value.
    if (!s.contactPerson.isEmpty())
        field("0A0001C023A", s.contactPerson, 4);
    if (!s.contactPhone.isEmpty())
        field("0A0001C024A", s.contactPhone, 4);
    lines << QStringLiteral("</mezok>") << QStringLiteral("</nyomtatvany>");
}

// Page A, certificate values, declarations and dependants all write through one SheetLines. That
// shared record of identifiers is what detects clashing values and keeps page headers from being
// repeated, so the parts must not get separate SheetLines objects.
void M29File::addEmployeeForm(QStringList& lines, int personId, QStringList& notes) const
{
    const FormSettings& s = settings_;
    platform::Query person(instance_,
                           QStringLiteral("SELECT nev, adosz, neme, lnev, anev, szulh, allamp, szuldat, "
                                          "belep FROM zrk_kszt WHERE szem_id = :szem"));
    person.bind(QStringLiteral("szem"), personId).open();
    const QString name = text(person, "nev");
    const QString taxId = text(person, "adosz");
    const QString birthName = text(person, "lnev");
    const QString motherName = text(person, "anev");
    const QDate entry = person.field(QStringLiteral("belep")).asDate();
    // Year 0 stands for an invalid entry date; it falls below the 2015 limit, so the brought-over
    // query is skipped and the mark becomes "0".
    const int entryYear = entry.isValid() ? entry.year() : 0;
    const Address address = permanentAddress(instance_, personId);
    // The collapsed form is for the employee element and for messages; the name fields on the
    // pages are split from the name as stored.
    const QString shownName = CollapseSpaces(name);

    lines << QStringLiteral("<nyomtatvany>") << Blanks(2) + QStringLiteral("<nyomtatvanyinformacio>")
          << efiling::ElementLine(4, QStringLiteral("nyomtatvanyazonosito"), QStringLiteral("16M29M"));
    efiling::AppendTaxpayer(lines, 4, 6, efiling::FormTaxpayer::employer(s.companyName, s.companyTaxNo));
    lines << Blanks(4) + QStringLiteral("<munkavallalo>")
          << efiling::ElementLine(6, QStringLiteral("nev"), shownName)
          << efiling::ElementLine(6, QStringLiteral("adoazonosito"), taxId)
          << Blanks(4) + QStringLiteral("</munkavallalo>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>") << Blanks(2) + QStringLiteral("<mezok>");

    SheetLines fields(lines);
    // Takes the identifier as a QString because later pages assemble theirs from parts; pageA
    // wraps it for the fixed identifiers and their four-blank indent.
    auto field = [&fields](const QString& id, const QString& value, int blanks) {
        fields.field(blanks, id, value);
    };
    auto pageA = [&field](const char* id, const QString& value) { field(QString::fromLatin1(id), value, 4); };
    pageA("0A0001C001A", s.companyTaxNo);
    pageA("0A0001C002A", s.companyName);
    pageA("0A0001C003A", taxId);
    pageA("0A0001C007A", NamePart(name, QLatin1Char('V')));
    pageA("0A0001C008A", NamePart(name, QLatin1Char('K')));
    pageA("0A0001C009A", text(person, "neme"));
    pageA("0A0001C010A", NamePart(birthName, QLatin1Char('V')));
    pageA("0A0001C011A", NamePart(birthName, QLatin1Char('K')));
    pageA("0A0001C012A",
          efiling::DateDigits(person.field(QStringLiteral("szuldat")).asDate(), QStringLiteral("yyyyMMdd")));
    pageA("0A0001C013A", text(person, "szulh"));
    // Only the first two characters of the code are used, so a longer code is shortened and a
    // shorter one stays as it is.
    pageA("0A0001C014A", rightTrimmed(text(person, "allamp")).left(2));
    pageA("0A0001C015A", NamePart(motherName, QLatin1Char('V')));
    pageA("0A0001C016A", NamePart(motherName, QLatin1Char('K')));
    pageA("0A0001C017A", address.postcode.trimmed());
    pageA("0A0001C018A", address.town.trimmed());
    pageA("0A0001C019A", address.street.trimmed());
    pageA("0A0001C020A", address.kind.trimmed());
    pageA("0A0001C021A", address.number.trimmed());

    bool broughtOver = false;
    // For earlier or unknown entry years the mark is "0" whatever the sheet holds, so the query is
    // not needed.
    if (entryYear > 2015) {
        // An aggregate without GROUP BY returns one row even when nothing matches, so field(0) can
        // be read without a test. In that case SUM is null, the comparison is not true and ELSE
        // gives 0. COALESCE keeps one null amount from voiding its row: 400 + null + 600 + null
        // counts as 1000.
        platform::Query sheet(
            instance_, QStringLiteral("SELECT CASE WHEN SUM(COALESCE(osszeg_a, 0) + COALESCE(osszeg_b, 0) + "
                                      "COALESCE(osszeg_c, 0) + COALESCE(osszeg_d, 0)) >= 1 THEN 1 ELSE 0 "
                                      "END FROM zrk_belap "
                                      "WHERE szem_id = :szem AND ev = :ev AND sor IN ('01.', '02.', '03.') "
                                      "AND rtip <> 'K'"));
        sheet.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), year).open();
        broughtOver = sheet.field(0).asInt() == 1;
    }
    pageA("0A0001D001A", broughtOverMark(entryYear, broughtOver));

    // The certificate values of the M29 lines that are not the per-person certificate's own.
    platform::Query values(
        instance_, QStringLiteral("SELECT g.sor, t.ho, t.o1, t.o2, t.o3, t.o4 FROM zrk_ado_tetel t JOIN "
                                  "zrk_ado_gyf g ON g.id = t.gyf_id WHERE t.szem_id = :szem AND g.ev = :ev "
                                  "AND g.tipus = 'M29' AND TRIM(COALESCE(g.hh, '')) <> '1' ORDER BY "
                                  "g.sorrend, g.sor"));
    // Rows come by sorrend, then sor. This order matters when two lines map to one field: the
    // earlier row keeps it and the later value ends in the notes.
    values.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), year).open();
    for (values.first(); !values.eof(); values.next()) {
        const int line = values.field(0).asInt();
        // Fields are read by position, so the SELECT list and these indexes must change together:
        // 0 is the line, 1 the months, 2 to 5 the values o1 to o4.
        const auto valuesOfLine =
            lineValues(line, values.field(1).asInt(), values.field(2).asInt(), values.field(3).asInt(),
                       values.field(4).asInt(), values.field(5).asInt());
        for (const auto& [value, column] : valuesOfLine)
            addRuleField(fields, value, column, line, shownName, notes);
    }

    // Declarations.
    platform::Query declaration(instance_,
                                QStringLiteral("SELECT e1541, e1542, e1551, e1552, e156 FROM zrk_ado_45 "
                                               "WHERE szem_id = :szem AND tipus = '2' AND ev = :ev"));
    declaration.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), year).open();
    const QString declarationHeader = QStringLiteral("0E0001B001A");
    // Both the mark and the period branch need this header, and either may come first or be
    // absent. Testing its first identifier writes the block once and leaves it out when neither
    // branch applies.
    auto writeDeclarationHeader = [&] {
        if (fields.hasField(declarationHeader))
            return;
        field(declarationHeader, QStringLiteral("1"), 8);
        field(QStringLiteral("0E0001B002A"), s.companyTaxNo, 8);
        field(QStringLiteral("0E0001B003A"), s.companyName, 8);
        field(QStringLiteral("0E0001B004A"), taxId, 8);
        field(QStringLiteral("0E0001B006A"), NamePart(name, QLatin1Char('V')), 8);
        field(QStringLiteral("0E0001B007A"), NamePart(name, QLatin1Char('K')), 8);
    };
    if (!declaration.isEmpty()) {
        // A null turns into "0", which is too short to open the period branch and is skipped by
        // period. An empty text stays empty, and periodNumber refuses it if the other period opens
        // the branch.
        auto orZero = [&declaration](const char* column) {
            const platform::Field f = declaration.field(QString::fromLatin1(column));
            return f.isNull() ? QStringLiteral("0") : f.asString().trimmed();
        };
        const QString from = orZero("e1541");
        const QString to = orZero("e1542");
        const QString mark = text(declaration, "e1551").trimmed();
        // The mark counts as set for "1", "x" or "X"; other contents leave the three fields out.
        if (mark == QStringLiteral("1") || mark.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0) {
            writeDeclarationHeader();
            field(QStringLiteral("0E0001G002A"), QStringLiteral("X"), 8);
            field(QStringLiteral("0E0001G003A"), text(declaration, "e156").trimmed(), 8);
            field(QStringLiteral("0E0001G004A"), text(declaration, "e1552").trimmed(), 8);
        }
        // One long value is enough to enter, and then both are checked, so a non-numeric text in
        // either column stops the file.
        if (from.size() > 1 || to.size() > 1) {
            writeDeclarationHeader();
            const QString yearText = QString::number(year);
            // Cuts a value into start, end and closing character: "010106309" gives "20160101",
            // "20160630" and "9". A value of zero or below writes none of the three fields.
            auto period = [&](const QString& value, const QString& column, const char* a, const char* b,
                              const char* c) {
                if (periodNumber(value, column, shownName) <= 0)
                    return;
                field(QString::fromLatin1(a), yearText + value.mid(0, 4), 8);
                field(QString::fromLatin1(b), yearText + value.mid(4, 4), 8);
                field(QString::fromLatin1(c), value.mid(8, 1), 8);
            };
            period(from, QStringLiteral("e1541"), "0E0001F0154AA", "0E0001F0154BA", "0E0001F0154CA");
            period(to, QStringLiteral("e1542"), "0E0001F0154DA", "0E0001F0154EA", "0E0001F0154FA");
        }
    }

    // Dependants: three to a copy of page E (blocks D, E, F), the copies numbered from 0001.
    platform::Query dependants(
        instance_, QStringLiteral("SELECT adosz, nev1, honapok FROM zrk_ado_45 WHERE szem_id = :szem AND "
                                  "tipus = '3' AND ev = :ev AND LENGTH(TRIM(COALESCE(adosz, ''))) > 6 "
                                  "ORDER BY sor, adosz"));
    dependants.bind(QStringLiteral("szem"), personId).bind(QStringLiteral("ev"), year).open();
    int n = 0;
    for (dependants.first(); !dependants.eof(); dependants.next()) {
        // Counting starts at zero: n = 0, 1, 2 give copy 1 with blocks D, E, F, and the fifth
        // dependant (n = 4) gets copy 2, block E, hence prefix "0E0002E".
        const int copy = n / 3 + 1;
        const QChar block = QStringLiteral("DEF").at(n % 3);
        ++n;
        const QString page = QStringLiteral("0E") + efiling::ZeroFilled(copy, 4);
        // Written for the first dependant of each copy. For copy 1 this is the same identifier as
        // declarationHeader, so it is skipped if the declarations have already written it.
        if (!fields.hasField(page + QStringLiteral("B001A")))
            field(page + QStringLiteral("B001A"), QString::number(copy), 8);
        const QString prefix = page + block;
        field(prefix + QStringLiteral("001A"), text(dependants, "adosz").trimmed(), 8);
        field(prefix + QStringLiteral("002A"), text(dependants, "nev1").trimmed(), 8);
        const QString months = text(dependants, "honapok");
        // Month m goes to number m + 2, as 001 and 002 hold the tax number and name: January is
        // 003, December 014, and 015 follows below. mid() past the end returns an empty string, so
        // a short or empty month text fills the rest with "0".
        for (int m = 1; m <= 12; ++m)
            field(prefix + efiling::ZeroFilled(m + 2, 3) + QLatin1Char('A'),
                  months.mid(m - 1, 1) == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0"), 8);
        field(prefix + QStringLiteral("015A"), QStringLiteral("X"), 8);
    }

    lines << Blanks(2) + QStringLiteral("</mezok>") << QStringLiteral("</nyomtatvany>");
}

// A refused write is not an error: the value is named in the notes and the build goes on. Only a
// missing map entry, thrown by fieldIdFor, ends it.
void M29File::addRuleField(SheetLines& fields, int value, int column, int line, const QString& personName,
                           QStringList& notes) const
{
    // Must stand before the lookup: a zero for a line and column without a map entry is then
    // harmless, while a non-zero one stops the file.
    if (value == 0)
        return;
    const QString id = fieldIdFor(line, column);
    if (!fields.field(8, id, QString::number(value)))
        notes << QStringLiteral(
                     "%1: a(z) %2. sor %3. oszlopának értéke (%4) kimaradt, mert a(z) %5 mező már ki "
                     "van töltve.")
                     .arg(personName)
                     .arg(line)
                     .arg(column)
                     .arg(value)
                     .arg(id);
}

// Turns the stored identifier into the one for the first page by replacing its characters 3 to 6
// with "0001": "0B####C0007CA" becomes "0B0001C0007CA".
QString M29File::fieldIdFor(int line, int column) const
{
    platform::Query q(instance_,
                      QStringLiteral("SELECT eazon FROM zrk_m29_xml WHERE ev = :ev AND sor = :sor AND "
                                     "oszlop = :oszlop"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("sor"), line)
        .bind(QStringLiteral("oszlop"), column)
        .open();
    const QString id = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    // Seven characters are the least that leave something after the replaced part. No row and a
    // blank or shorter identifier all end in the same error.
    if (id.size() < 7)
        throw ReturnError(
            QStringLiteral("A %1-es M29 mezőtáblában (zrk_m29_xml) nincs mezőazonosító a(z) %2. sor "
                           "%3. oszlopához; az M29 fájl nem készült el.")
                .arg(year)
                .arg(line)
                .arg(column));
    return id.left(2) + QStringLiteral("0001") + id.mid(6);
}

} // namespace returns
