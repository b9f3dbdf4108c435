/*
 * Builds one XML notification form covering one or more people, for leavers (mode "K"), entrants
 * ("B") or the third mode "S". build first checks the mode, person and date, then selects the
 * people and checks their number, and only after that writes lines, so a refused request produces
 * no output. readPersons turns the rows into trimmed text once; each person then gets a numbered
 * page, and an entrant a second one. The same loop collects the family of name parts that ends up
 * in the file name and in lastNamePart_.
 */
#include "returns/forms/T1041File.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/NameRoutines.h"
#include "efiling/files/FileText.h"
#include "efiling/files/FormEnvelope.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Query.h"
#include "returns/forms/FormSettings.h"

#include <QDate>

namespace returns {

namespace {

using efiling::Blanks;
using efiling::ReturnError;

// Gives dates as eight digits, year first, which lets the code below take the year with left(4).
QString digits(const QDate& date)
{
    return efiling::DateDigits(date, QStringLiteral("yyyyMMdd"));
}

// One reported person as the form reads it.
struct Person {
    int id = 0;
    QString name, birthName, motherName, birthPlace, birthDate, feor, citizenship, quality, entry, exit;
    QString taxId, taj, dailyHours;
};

// Copies the rows into plain values, so the page loop no longer depends on the query. The order of
// the query is kept and decides the page numbers.
QList<Person> readPersons(platform::Query& q)
{
    QList<Person> persons;
    for (q.first(); !q.eof(); q.next()) {
        auto text = [&q](const char* column) { return q.field(QString::fromLatin1(column)).asString(); };
        Person p;
        p.id = q.field(QStringLiteral("szem_id")).asInt();
        p.name = text("nev").trimmed();
        p.birthName = text("lnev").trimmed();
        p.motherName = text("anev").trimmed();
        p.birthPlace = text("szulh").trimmed();
        p.birthDate = digits(q.field(QStringLiteral("szuldat")).asDate());
        QString feor = text("feor");
        while (feor.startsWith(QLatin1Char(' ')))
            feor.remove(0, 1);
        p.feor = feor.trimmed();
        p.citizenship = text("allamp").trimmed();
        p.quality = text("alkmin2").trimmed();
        p.entry = digits(q.field(QStringLiteral("belep")).asDate());
        p.exit = digits(q.field(QStringLiteral("kilep")).asDate());
        p.taxId = text("adosz").trimmed();
        p.taj = text("tajsz").trimmed();
        // The daily working time: the hours times four plus the extra hours.
        const qint64 hours = efiling::ToFiller(q.field(QStringLiteral("mrendn")).value()) * 4 +
                             efiling::ToFiller(q.field(QStringLiteral("mrendr")).value());
        p.dailyHours = efiling::HundredthsText(hours);
        persons << p;
    }
    return persons;
}

} // namespace

// Besides its arguments, the result depends on the members dateText and, for leavers, groupRun,
// which have to be set before the call.
FormFile T1041File::build(const QString& mode, const QString& personId)
{
    const bool leaving = mode == QStringLiteral("K");
    const bool entering = mode == QStringLiteral("B");
    if (!leaving && !entering && mode != QStringLiteral("S"))
        throw ReturnError(
            QStringLiteral("A T1041-es bejelentőnek nincs „%1” módja; a fájl nem készült el.").arg(mode));
    bool idOk = false;
    // The identifier must be a whole number even in a group run of leavers, where it is not used
    // for the selection; an empty text is refused.
    const int id = personId.trimmed().toInt(&idOk);
    if (!idOk)
        throw ReturnError(
            QStringLiteral("A T1041-es bejelentő személye (%1) nem azonosító; a fájl nem készült el.")
                .arg(personId));
    // Leavers are chosen by date only when groupRun is set. In the other modes an identifier of 0
    // asks for the date: mode "B" with 0 takes everyone who entered that day, with 17 just person
    // 17.
    const bool byDate = leaving ? groupRun : id == 0;
    const QDate date = QDate::fromString(dateText.trimmed(), QStringLiteral("yyyy.MM.dd"));
    // A single leaver needs a valid date too, because it is written to the form's head below. A
    // single person in the other modes does not, so dateText may then be empty.
    if ((byDate || leaving) && !date.isValid())
        throw ReturnError(
            QStringLiteral("A T1041-es bejelentő dátuma (%1) nem év.hó.nap alakú; a fájl nem készült el.")
                .arg(dateText.trimmed()));

    // One condition with one placeholder is appended to this text. The branches here and the bind
    // calls below both follow byDate and must stay in step, or a placeholder would be left without
    // its value.
    QString sql =
        QStringLiteral("SELECT t.szem_id, t.nev, t.lnev, t.anev, t.szulh, t.szuldat, t.feor, t.allamp, "
                       "t.alkmin2, t.belep, t.kilep, t.adosz, t.tajsz, t.mrendn, t.mrendr FROM zrk_kszt t "
                       "WHERE ");
    if (!byDate)
        sql += QStringLiteral("t.szem_id = :szem");
    else if (leaving)
        sql += QStringLiteral("t.kilep = :datum");
    else
        sql += QStringLiteral("t.belep = :datum");
    sql += QStringLiteral(" ORDER BY t.nev COLLATE hu, t.szem_id");
    platform::Query q(instance_, sql);
    if (byDate)
        q.bind(QStringLiteral("datum"), date);
    else
        q.bind(QStringLiteral("szem"), id);
    q.open();
    // Checked before the rows are read, so an oversized selection is refused as a whole and not
    // cut short.
    if (q.recordCount() > maxPersons)
        throw ReturnError(
            QStringLiteral("A T1041-es bejelentőbe legfeljebb %1 személy kerülhet, a kiválasztásban %2 "
                           "van; a fájl nem készült el.")
                .arg(maxPersons)
                .arg(q.recordCount()));
    const QList<Person> persons = readPersons(q);
    const FormSettings s = FormSettings::read(instance_);

    FormFile file;
    QStringList& lines = file.lines;
    lines << efiling::Windows1250Prologue() << efiling::RootStartTag(s.formNamespace)
          << QStringLiteral("<nyomtatvany>") << QStringLiteral("<nyomtatvanyinformacio>")
          << efiling::ElementLine(2, QStringLiteral("nyomtatvanyazonosito"), formId);
    efiling::AppendTaxpayer(lines, 2, 4, efiling::FormTaxpayer::employer(s.companyName, s.companyTaxNo));
    lines << QStringLiteral("</nyomtatvanyinformacio>") << QStringLiteral("<mezok>");

    efiling::SheetLines fields(lines);
    auto field = [&fields](const QString& fieldId, const QString& value) { fields.field(4, fieldId, value); };
    auto head = [&field](const char* fieldId, const QString& value) {
        field(QString::fromLatin1(fieldId), value);
    };
    head("0A0001E001A", s.companyTaxNo);
    head("0A0001E008A", s.companyName);
    head("0A0001E009A", QStringLiteral("1"));
    head("0A0001E010A", s.postcode);
    head("0A0001E011A", s.town);
    head("0A0001E012A", s.street);
    head("0A0001E013A", s.streetKind);
    head("0A0001E014A", s.houseNumber);
    head("0A0001E028A", s.contactPerson);
    head("0A0001E029A", s.contactPhone);
    head("0A0001E030A", s.contactEmail);
    head("0A0001E047A", s.town);
    // Takes the requested date, not a person's own exit date; in the other modes the field is
    // absent.
    if (leaving)
        head("0A0001E048A", digits(date));
    head("0A0001E049A", s.contactPerson);

    // The name part starts with the first person's date: the exit of a leaver, the entry of an entrant
    // (whose exit date is still the open 9999.12.31).
    QString name = persons.isEmpty() ? QString() : (leaving ? persons.first().exit : persons.first().entry);
    int n = 0;
    for (const Person& p : persons) {
        ++n;
        // The page number is part of each identifier, which keeps people apart in the one
        // SheetLines of the form: the second person's D004A becomes "0B0002D004A".
        const QString page = efiling::ZeroFilled(n, 4);
        auto personField = [&](const char* code, const QString& value) {
            field(QStringLiteral("0B") + page + QString::fromLatin1(code), value);
        };
        // Binds the person's id, so the nine calls below differ only in which name and which part
        // of it they ask for.
        auto part = [this, &p](const char* which, const char* what) {
            return namePart_(p.id, QString::fromLatin1(which), QString::fromLatin1(what));
        };
        personField("A001A", QString::number(n));
        personField("B002A", s.companyTaxNo);
        personField("D002A", p.taxId);
        personField("D004A", p.taj);
        personField("D005A", part("N", "V"));
        personField("D006A", part("N", "K1"));
        personField("D007A", part("N", "K2"));
        personField("D008A", part("L", "V"));
        personField("D009A", part("L", "K1"));
        personField("D010A", part("L", "K2"));
        personField("D011A", part("A", "V"));
        personField("D012A", part("A", "K1"));
        personField("D013A", part("A", "K2"));
        personField("D014A", p.birthPlace);
        // This field needs the full code "HU" or "HUN", whereas the country name further down
        // needs only a code beginning with "HU".
        if (p.citizenship == QStringLiteral("HU") || p.citizenship == QStringLiteral("HUN"))
            personField("D015A", QStringLiteral("magyar"));
        personField("D016A", p.birthDate);
        personField("D017A", p.citizenship.left(2));
        if (p.citizenship.left(2) == QStringLiteral("HU"))
            personField("D018A", QStringLiteral("Magyarország"));
        // The empty test is needed because an empty text converts to 0, which would pass as a year
        // before 2008. "20071231" sets the mark, "20080101" does not.
        if (!p.entry.isEmpty() && p.entry.left(4).toInt() < 2008)
            personField("E002A", QStringLiteral("X"));
        // Leavers and entrants fill different columns of the same rows. The exit date goes to two
        // fields for a leaver, and feor is cut to four characters there but written whole for an
        // entrant.
        if (leaving) {
            personField("E001A", QStringLiteral("V"));
            personField("F0003BA", p.entry);
            personField("F0004DA", p.exit);
            personField("F0005BA", p.quality);
            personField("F0006BA", p.feor.left(4));
            personField("F0007BA", p.dailyHours);
            personField("F0010DA", p.exit);
        } else if (entering) {
            personField("E001A", QStringLiteral("U"));
            personField("F0003DA", p.entry);
            personField("F0005DA", p.quality);
            personField("F0006DA", p.feor);
            personField("F0007DA", p.dailyHours);
            // Only entrants get this second page. It reuses the number of the person's first page,
            // so the two belong together by number.
            const QString pageC = QStringLiteral("0C") + page;
            field(pageC + QStringLiteral("D001A"), p.taxId);
            field(pageC + QStringLiteral("D002A"), p.taj);
            field(pageC + QStringLiteral("D003A"), NamePart(p.name, QLatin1Char('V')));
            field(pageC + QStringLiteral("D004A"), NamePart(p.name, QLatin1Char('K')));
        } else {
            personField("E001A", QStringLiteral("V"));
        }
        // The length is tested before adding, so the last name may carry the text past 60. From
        // there each further person adds one dot, until 160 characters. Two people on one date
        // give "20200501_A_B"; the limits keep a large group from producing an endless file name.
        if (name.size() < 60)
            name += QLatin1Char('_') + NamePart(p.name, QLatin1Char('V'));
        else if (name.size() < 160)
            name += QLatin1Char('.');
    }
    lines << QStringLiteral("</mezok>") << QStringLiteral("</nyomtatvany>")
          << QStringLiteral("</nyomtatvanyok>");
    // Set only after the lines are complete, so a call that throws leaves the value of the
    // previous build in place.
    lastNamePart_ = name;
    file.fileName = efiling::FormFileName(InstanceSettings(instance_).read(QStringLiteral("PW41_XML_ELOTAG")),
                                          {}, name, QStringLiteral(".xml"));
    return file;
}

// Static, so it knows nothing of the last build: the caller passes the name part that belongs to
// the given file.
QString T1041File::savedMessage(const FormFile& file, const QString& namePart)
{
    return file.fileName + QStringLiteral(" néven elkészült az xml fájl - ") + formId + QLatin1Char(' ') +
           namePart + QStringLiteral(" részére");
}

} // namespace returns
