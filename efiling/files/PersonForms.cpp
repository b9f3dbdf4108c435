/*
 * Fills in three XML forms about one person and returns each as lines with a file name. A
 * work-list row names the person and supplies dates or a code; the person's master row and the
 * employer's settings supply most of the rest. Each writer reads its inputs, opens the frame with
 * openForm, appends fields through a SheetLines bound to the form's own lines, closes the frame
 * and builds the name. The order of these calls is the order of the XML, so a field added outside
 * the mezok tags would land outside the field block.
 */
#include "efiling/files/PersonForms.h"

#include "core/settings/InstanceSettings.h"
#include "efiling/files/AbsenceFields.h"
#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnForm.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/text/OutputPath.h"

#include <QDate>
#include <QRegularExpression>

namespace efiling {

namespace {

// The caller's work-list row.
struct InputRow {
    bool found = false;
    QString ch1, ch2, ch3, ch4;
};

// Takes the first row by ssz. A list id that is not a number, or a list without rows, gives empty
// texts and no error, so it is left to each writer how to react.
InputRow readInputRow(platform::Connection& db, const QString& listId)
{
    InputRow row;
    bool ok = false;
    const int id = listId.trimmed().toInt(&ok);
    if (!ok)
        return row;
    platform::Query q(db,
                      QStringLiteral("SELECT ch1, ch2, ch3, ch4 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), id).open();
    if (q.isEmpty())
        return row;
    row.found = true;
    row.ch1 = q.field(0).asString();
    row.ch2 = q.field(1).asString();
    row.ch3 = q.field(2).asString();
    row.ch4 = q.field(3).asString();
    return row;
}

// The person master's columns the forms read; empty texts when the person has no row.
struct PersonData {
    // Stays 0 when the person text is not a number, but keeps the number when no row matches it.
    // The certificate's account, address and absence lookups use it in either case.
    int id = 0;
    QString name, taxId, taj, birthPlace, birthDate, entry, postcode, town, a08, schedule;
};

PersonData readPerson(platform::Connection& db, const QString& personText)
{
    PersonData p;
    bool ok = false;
    p.id = personText.trimmed().toInt(&ok);
    if (!ok)
        return p;
    platform::Query q(
        db, QStringLiteral("SELECT nev, adosz, tajsz, szulh, szuldat, belep, acimi, acimv, a08, mrendn, "
                           "mrendr FROM zrk_kszt WHERE szem_id = :szem"));
    q.bind(QStringLiteral("szem"), p.id).open();
    if (q.isEmpty())
        return p;
    auto text = [&q](const char* column) { return q.field(QString::fromLatin1(column)).asString(); };
    p.name = text("nev");
    p.taxId = text("adosz");
    p.taj = text("tajsz");
    p.birthPlace = text("szulh");
    p.birthDate = DateDigits(q.field(QStringLiteral("szuldat")).asDate(), QStringLiteral("yyyyMMdd"));
    p.entry = DateDigits(q.field(QStringLiteral("belep")).asDate(), QStringLiteral("yyyyMMdd"));
    p.postcode = text("acimi");
    p.town = text("acimv");
    p.a08 = text("a08");
    // The work schedule: the daily hours times four plus the rest hours.
    const qint64 schedule = ToFiller(q.field(QStringLiteral("mrendn")).value()) * 4 +
                            ToFiller(q.field(QStringLiteral("mrendr")).value());
    // The sum is made in hundredths: with mrendn 8 and mrendr 8 it is 3200 + 800 = 4000, that is
    // 40 hours.
    p.schedule = HundredthsText(schedule);
    return p;
}

// namePart, which contains the person's name, goes through safePart; the prefix setting is used as
// stored apart from the trimming.
QString formFileName(platform::Connection& db, const QString& namePart)
{
    return InstanceSettings(db).read(QStringLiteral("PW08_XML_ELOTAG")).trimmed() +
           platform::OutputPath::safePart(namePart) + QStringLiteral(".xml");
}

// The frame lines of a form up to its field block: prologue, root, sheet, form id.
void openForm(QStringList& lines, const QString& formNamespace, const QString& formId)
{
    // Leaves nyomtatvanyinformacio open. Each writer closes it, and writeSimplifiedEmployment
    // first adds a block of its own inside.
    lines << Windows1250Prologue();
    lines << Blanks(2) + RootStartTag(formNamespace);
    lines << Blanks(2) + QStringLiteral("<nyomtatvany>");
    lines << Blanks(2) + QStringLiteral("<nyomtatvanyinformacio>");
    lines << ElementLine(3, QStringLiteral("nyomtatvanyazonosito"), formId);
}

// Ends the field block, the form and the root in that order, all at one indent.
// writeIncapacityRecord writes the three tags itself, as it indents the first one deeper than the
// others.
void closeForm(QStringList& lines, int blanks)
{
    lines << Blanks(blanks) + QStringLiteral("</mezok>");
    lines << Blanks(blanks) + QStringLiteral("</nyomtatvany>");
    lines << Blanks(blanks) + QStringLiteral("</nyomtatvanyok>");
}

// Shared by the certificate and the incapacity record; the simplified employment form takes
// formNamespace from the return settings instead.
QString generalNamespace(platform::Connection& db)
{
    return InstanceSettings(db).read(QString::fromLatin1(generalFormNamespaceKey)).trimmed();
}

} // namespace

// Turns 2024.03.05, with or without a final dot, into 20240305; 2024.3.5 gives an empty text, as
// month and day need two digits. The shape is checked, not the calendar. Callers treat an empty
// result differently: writeEmployerCertificate throws, while writeSimplifiedEmployment passes it
// on as the field's value.
QString FormDateDigits(const QString& text)
{
    // Static, so that the expression is built once and not at each call.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})\\.?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return match.captured(1) + match.captured(2) + match.captured(3);
}

// Gathers all database values for the fields before the first line is written. The person has to
// be read ahead of the account, address and absence lookups, because they search by the id it
// yields.
PersonForm PersonFormWriter::writeEmployerCertificate(const QString& listId)
{
    const InputRow row = readInputRow(instance_, listId);
    const QString date = FormDateDigits(row.ch2);
    // Tested before anything else is read, because the year for the absence lookups is cut from
    // this date.
    if (date.isEmpty())
        throw ReturnError(
            QStringLiteral("A foglalkoztatói igazolás dátuma (%1) nem év.hó.nap alakú; a fájl nem "
                           "készült el.")
                .arg(row.ch2.trimmed()));
    const int year = date.left(4).toInt();
    const PersonData person = readPerson(instance_, row.ch1);
    const ReturnSettings s = ReturnSettings::read(instance_);

    // Stays empty when the person has no row with kod 1; both account fields are then given an
    // empty text.
    QString account;
    {
        platform::Query q(instance_,
                          QStringLiteral("SELECT bszam FROM zrk_utalas WHERE szem_id = :szem AND kod = 1"));
        q.bind(QStringLiteral("szem"), person.id).open();
        if (!q.isEmpty())
            account = q.field(0).asString();
    }
    // These three stay empty without an address row of type AL. Town and postcode do not depend on
    // it, as they come from the person's master row.
    QString street, streetKind, houseNumber;
    {
        platform::Query q(instance_, QStringLiteral("SELECT utca, jelleg, hazszam FROM zrk_cim WHERE szem_id "
                                                    "= :szem AND tipus = 'AL'"));
        q.bind(QStringLiteral("szem"), person.id).open();
        if (!q.isEmpty()) {
            street = q.field(0).asString().trimmed();
            streetKind = q.field(1).asString().trimmed();
            houseNumber = q.field(2).asString().trimmed();
        }
    }
    // Both lookups are given the year before that of the certificate: a date of 20240305 passes
    // 2023. They differ in their code sets alone.
    const QList<AbsencePeriod> sickPay = AbsencePeriods(instance_, person.id, year - 1, SickPayCodes());
    const QList<AbsencePeriod> other = AbsencePeriods(instance_, person.id, year - 1, OtherAbsenceCodes());

    PersonForm form;
    // Refers to the list inside the form that is returned, so what openForm, SheetLines and
    // closeForm append needs no copying back.
    QStringList& lines = form.lines;
    openForm(lines, generalNamespace(instance_), QStringLiteral("ONYFEBPENZ_MAK_fogl_ig"));
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>");
    lines << Blanks(2) + QStringLiteral("<mezok>");
    SheetLines fields(lines);
    // The indent defaults to 6; the two contact fields further down ask for 4.
    auto field = [&fields](const char* id, const QString& value, int blanks = 6) {
        fields.field(blanks, QString::fromLatin1(id), value);
    };
    field("0A0001B001A", QStringLiteral("Táppénz"));
    field("0A0001B002A", QStringLiteral("Határozatlan idejű munkaviszonyban áll"));
    field("0A0001B004A", QStringLiteral("X"));
    field("0A0001C001A", person.name.trimmed());
    field("0A0001C002A", person.taj);
    field("0A0001C003A", person.birthDate);
    field("0A0001C004A", person.taxId);
    field("0A0001C005A", person.town.trimmed());
    field("0A0001C006A", person.postcode.trimmed());
    field("0A0001C007A", street);
    field("0A0001C008A", streetKind);
    field("0A0001C009A", houseNumber);
    field("0A0001C015A", QStringLiteral("X"));
    // The account is split by position: the first 8 characters go here and up to 16 more into the
    // next field. A number of 16 characters gives 8 and 8, and one of 8 or fewer leaves the second
    // part empty.
    field("0A0001C016A", account.left(8));
    field("0A0001C017A", account.mid(8, 16).trimmed());
    field("0A0001D001A", s.companyName);
    field("0A0001D002A", s.companyTaxNo);
    field("0A0001D003A", s.town);
    field("0A0001D004A", s.postcode);
    field("0A0001D005A", s.street);
    field("0A0001D006A", s.streetKind);
    field("0A0001D007A", s.houseNumber);
    field("0A0001E001A", person.entry);
    field("0A0001E008A", person.schedule);
    field("0C0001G001A", s.town);
    field("0C0001G002A", date);
    // An empty contact setting leaves its field out, whereas the fields above are passed on
    // whatever their value.
    if (!s.contactPerson.isEmpty())
        field("0C0001G003A", s.contactPerson, 4);
    if (!s.contactPhone.isEmpty())
        field("0C0001G004A", s.contactPhone, 4);
    field("0D0001B001A", person.name);
    field("0D0001B002A", person.taj);
    // Adds to the same field block, so it has to come before closeForm ends that block.
    WriteAbsenceFields(fields, person.name, sickPay, other);
    closeForm(lines, 5);
    // The marks _oep_, _EGYSZ_ and _OEP_FOLY_ differ from form to form, which keeps the forms of
    // one person from sharing a file name.
    form.fileName = formFileName(instance_, QStringLiteral("_oep_") + person.name.trimmed());
    return form;
}

PersonForm PersonFormWriter::writeSimplifiedEmployment(const QString& listId)
{
    const InputRow row = readInputRow(instance_, listId);
    const QString date = FormDateDigits(row.ch2);
    const PersonData person = readPerson(instance_, row.ch1);
    const ReturnSettings s = ReturnSettings::read(instance_);
    // The second character of a08, or empty when a08 is shorter. Field 0B0001D0007AA puts a 0
    // before it: an a08 of 12 gives 2 here and 02 there, while a blank or missing character leaves
    // just 0.
    const QString simplified = person.a08.size() >= 2 ? person.a08.mid(1, 1) : QString();

    PersonForm form;
    QStringList& lines = form.lines;
    openForm(lines, s.formNamespace, QStringLiteral("24T1042E"));
    // Written while nyomtatvanyinformacio is still open, so this tax number belongs to the form's
    // information; the field block repeats it in its first field.
    lines << Blanks(6) + QStringLiteral("<adozo>");
    lines << ElementLine(10, QStringLiteral("adoszam"), s.companyTaxNo);
    lines << Blanks(6) + QStringLiteral("</adozo>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>");
    lines << Blanks(2) + QStringLiteral("<mezok>");
    SheetLines fields(lines);
    auto field = [&fields](const char* id, const QString& value) {
        fields.field(6, QString::fromLatin1(id), value);
    };
    field("0A0001C0001AA", s.companyTaxNo);
    if (!s.contactPerson.isEmpty())
        field("0A0001E001A", s.contactPerson);
    if (!s.contactPhone.isEmpty())
        field("0A0001E002A", s.contactPhone);
    field("0B0001C0001AA", person.name.trimmed());
    field("0B0001C0002AA", person.taxId.trimmed());
    field("0B0001C0003AA", person.taj.trimmed());
    field("0B0001D0005AA", QStringLiteral("U"));
    field("0B0001D0007AA", QStringLiteral("0") + simplified.trimmed());
    field("0B0001D0008AA", date);
    closeForm(lines, 2);
    form.fileName = formFileName(instance_, QStringLiteral("_EGYSZ_") + person.name.trimmed());
    return form;
}

// Uses all four texts of the work-list row: ch1 finds the person, ch2 and ch3 fill fields, and ch4
// chooses which box is marked.
PersonForm PersonFormWriter::writeIncapacityRecord(const QString& listId)
{
    const InputRow row = readInputRow(instance_, listId);
    const PersonData person = readPerson(instance_, row.ch1);
    const ReturnSettings s = ReturnSettings::read(instance_);
    const QString code = row.ch4.trimmed();

    PersonForm form;
    QStringList& lines = form.lines;
    openForm(lines, generalNamespace(instance_), QStringLiteral("OEP_adatlap_foly_ker_kept"));
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyinformacio>");
    lines << Blanks(4) + QStringLiteral("<mezok>");
    SheetLines fields(lines);
    auto field = [&fields](int blanks, const char* id, const QString& value) {
        fields.field(blanks, QString::fromLatin1(id), value);
    };
    field(6, "0A0001C001A", QStringLiteral("X"));
    // The code can equal just one of the three values, so at most one of these boxes is marked.
    // With another code, or none, all three are left out and the form is still written.
    if (code == QStringLiteral("22"))
        field(6, "0A0001C002A", QStringLiteral("X"));
    if (code == QStringLiteral("23"))
        field(6, "0A0001C003A", QStringLiteral("X"));
    if (code == QStringLiteral("45"))
        field(6, "0A0001C004A", QStringLiteral("X"));
    field(10, "0A0001D001A", s.companyName);
    field(10, "0A0001D002A", s.companyTaxNo);
    field(6, "0A0001E001A", person.name.trimmed());
    field(6, "0A0001E002A", person.birthPlace.trimmed());
    field(6, "0A0001E003A", person.birthDate);
    field(6, "0A0001E004A", person.taj.trimmed());
    // ch2 and ch3 are passed on as stored, without FormDateDigits, so their format is settled by
    // whoever fills the work-list row.
    field(10, "0A0001B0001AA", row.ch2);
    field(10, "0A0001B0001BA", row.ch3);
    field(10, "0A0001B0001CA", QStringLiteral("8"));
    field(10, "0A0001B010A", s.town);
    lines << Blanks(4) + QStringLiteral("</mezok>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvany>");
    lines << Blanks(2) + QStringLiteral("</nyomtatvanyok>");
    // ch2 is part of the name so that records of one person with different ch2 texts can be told
    // apart; it passes through safePart together with the person's name.
    form.fileName = formFileName(instance_, QStringLiteral("_OEP_FOLY_") + row.ch2 + QStringLiteral("__") +
                                                person.name.trimmed());
    return form;
}

} // namespace efiling
