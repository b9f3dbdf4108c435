/*
 * Produces the month's return as text lines and hands them to a sink one sheet at a time. The
 * employee ids are read once and fix both the order and the total; the records and the sheet data
 * then follow in parts of personsAtATime ids. One SheetContext, with the settings and the field
 * map, serves the employer sheet and all employee sheets. The overload that returns a list runs
 * the same code with a sink that collects the lines.
 */
#include "efiling/returns/MonthlyReturn.h"

#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

namespace {

// A missing or invalid date becomes an empty text, so callers need no null check of their own.
QString dateText(const platform::Field& field, const QString& format)
{
    const QDate date = field.asDate();
    return date.isValid() ? date.toString(format) : QString();
}

// Who is an employee of the month's return; `k` is the person's zrk_kszt row.
const QString employeeOfTheMonth =
    QStringLiteral("COALESCE(k.a08ba, 0) < 99 AND EXISTS (SELECT 1 FROM zrk_0608_j j WHERE j.szem_id = "
                   "k.szem_id AND j.ev = :ev AND j.ho = :ho)");

} // namespace

QList<int> ReturnPersonIds(platform::Connection& db, int year, int month)
{
    // EXISTS only tests for sheet rows, so a person with many of them in the month is still listed
    // once. The id as second sort key keeps the order fixed among people with the same name.
    platform::Query q(db,
                      QStringLiteral("SELECT k.szem_id FROM zrk_kszt k WHERE %1 ORDER BY k.nev COLLATE hu, "
                                     "k.szem_id")
                          .arg(employeeOfTheMonth));
    // Both placeholders stand inside employeeOfTheMonth, so a change to that condition must keep
    // :ev and :ho.
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    QList<int> ids;
    ids.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        ids << q.field(0).asInt();
    return ids;
}

QList<ReturnPerson> ReturnPersons(platform::Connection& db, int year, int month, const QList<int>& ids)
{
    // Without this return the statement would end in an empty IN (), which standard SQL does not
    // accept.
    if (ids.isEmpty())
        return {};
    QStringList idTexts;
    idTexts.reserve(ids.size());
    for (int id : ids)
        idTexts << QString::number(id);
    // The ids are the program's own numbers, written into the statement.
    platform::Query q(
        db, QStringLiteral("SELECT k.szem_id, k.nev, k.adosz, k.tajsz, k.allamp, k.neme, k.szulh, "
                           "k.szuldat, k.osterm_ig, k.dio, k.belep, k.kilep, k.alkmin0, k.alkmin1, "
                           "k.starttipus, k.startig, k.jogvi, k.a08, s.szem_id AS havi, s.dio AS "
                           "havi_dio, s.k_gyerek FROM zrk_kszt k LEFT JOIN zrk_kszt2 s ON s.szem_id = "
                           "k.szem_id AND s.ev = :ev AND s.honap = :ho WHERE k.szem_id IN (%1)")
                .arg(idTexts.join(QLatin1Char(','))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    // The statement has no ORDER BY, so the records are collected by id here and put in the order
    // of `ids` afterwards.
    QHash<int, ReturnPerson> read;
    read.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        ReturnPerson p;
        p.id = q.field(QStringLiteral("szem_id")).asInt();
        p.name = q.field(QStringLiteral("nev")).asString();
        p.taxId = q.field(QStringLiteral("adosz")).asString();
        p.taj = q.field(QStringLiteral("tajsz")).asString();
        p.citizenship = q.field(QStringLiteral("allamp")).asString();
        // Only trailing blanks are removed; a leading one would stay and count as one of the two
        // characters kept.
        while (p.citizenship.endsWith(QLatin1Char(' ')))
            p.citizenship.chop(1);
        p.citizenship = p.citizenship.left(2);
        p.sex = q.field(QStringLiteral("neme")).asString();
        p.birthPlace = q.field(QStringLiteral("szulh")).asString();
        p.birthDate = dateText(q.field(QStringLiteral("szuldat")), QStringLiteral("yyyyMMdd"));
        p.producerCertificate = q.field(QStringLiteral("osterm_ig")).asString();
        const platform::Field dio = q.field(QStringLiteral("dio"));
        // Index 7 is the eighth character: "NNNNNNNI" gives "I". A dio shorter than eight
        // characters gives an empty text, not "N".
        p.flag8 = dio.isNull() ? QStringLiteral("N") : dio.asString().mid(7, 1);
        p.entryShort = dateText(q.field(QStringLiteral("belep")), QStringLiteral("yyMMdd"));
        p.entry = dateText(q.field(QStringLiteral("belep")), QStringLiteral("yyyyMMdd"));
        p.leave = dateText(q.field(QStringLiteral("kilep")), QStringLiteral("yyyyMMdd"));
        p.alkmin0 = q.field(QStringLiteral("alkmin0")).asString().trimmed();
        p.alkmin1 = q.field(QStringLiteral("alkmin1")).asString().trimmed();
        p.startType = q.field(QStringLiteral("starttipus")).asString().trimmed();
        p.startUntil = dateText(q.field(QStringLiteral("startig")), QStringLiteral("yyyyMM"));
        p.jogvi = q.field(QStringLiteral("jogvi")).asInt();
        const platform::Field a08 = q.field(QStringLiteral("a08"));
        // Only a null a08 counts as "I"; one that is present but empty gives an empty text.
        p.a08First = a08.isNull() ? QStringLiteral("I") : a08.asString().left(1);
        // The joined szem_id is null when the person has no zrk_kszt2 row for the month, and the
        // defaults of false and 0 then remain.
        if (!q.field(QStringLiteral("havi")).isNull()) {
            p.sharing = q.field(QStringLiteral("havi_dio")).asString().left(1) == QLatin1String("I");
            // qRound64 rounds halves away from zero, so 1.5 children become 2.
            p.children = qRound64(q.field(QStringLiteral("k_gyerek")).asFloat());
        }
        read.insert(p.id, p);
    }
    QList<ReturnPerson> persons;
    persons.reserve(ids.size());
    // An id without a record is skipped silently, so the result can be shorter than `ids`.
    for (int id : ids) {
        const auto it = read.constFind(id);
        if (it != read.constEnd())
            persons << it.value();
    }
    return persons;
}

QList<ReturnPerson> ReturnPersons(platform::Connection& db, int year, int month)
{
    return ReturnPersons(db, year, month, ReturnPersonIds(db, year, month));
}

void WriteMonthlyReturn(platform::Connection& db, const NamePartSource& namePart,
                        const MonthlyReturnRequest& request, const ReturnLineSink& sink,
                        const ReturnProgress& progress)
{
    SheetContext context{db, namePart, request.form, request.period, ReturnSettings::read(db), {}, {}};
    const int year = request.period.yearNumber();
    const int month = request.period.monthNumber();
    const QList<int> ids = ReturnPersonIds(db, year, month);
    // The map is needed for employee sheets, so a month without employees does not read it.
    if (!ids.isEmpty())
        context.fieldMap = FieldMap::load(db, year);

    QStringList lines;
    // The declaration binds the encoding: these lines have to be saved as
    // FileEncoding::Windows1250, the default of the save functions.
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    lines << QStringLiteral("<nyomtatvanyok xmlns=\"%1\">").arg(XmlEscape(context.settings.formNamespace));
    lines << QStringLiteral("<nyomtatvany>");
    // The employer sheet has to come before the employees, because it sets the month's covid flag
    // that FieldWriter later reads from the state.
    WriteEmployerSheet(context, lines);
    lines << QStringLiteral("</nyomtatvany>");
    sink(lines);
    // The employees are read a part at a time: their records and what their sheets read.
    const int total = static_cast<int>(ids.size());
    // A step of zero or less would keep `from` from advancing and the loop would not end. With
    // 1200 ids and a step of 500 the parts start at 0, 500 and 1000, the last holding 200.
    const int step = qMax(1, request.personsAtATime);
    int done = 0;
    for (int from = 0; from < total; from += step) {
        const QList<int> part = ids.mid(from, step);
        const QList<ReturnPerson> persons = ReturnPersons(db, year, month, part);
        const QHash<int, EmployeeReads> reads = ReadEmployees(context, part);
        for (const ReturnPerson& person : persons) {
            // Progress is asked before the sheet is made, so `done` counts finished sheets. Those
            // already given to the sink are not taken back on a stop; the receiver must discard
            // them, as a CheckedXmlStream does when it is never committed.
            if (progress && !progress(done, total, person.name))
                throw ReturnError(QStringLiteral("A bevallás írása megszakítva; a fájl nem készült el."));
            lines.clear();
            // A person without an entry in `reads` gets a default-built EmployeeReads, not an
            // error.
            WriteEmployeeSheet(context, person, reads.value(person.id), lines);
            sink(lines);
            ++done;
        }
    }
    // The closing call has an empty name and its answer is ignored, since no employee is left to
    // stop before. If ids were skipped for want of a record, `done` stays below `total` here.
    if (progress)
        progress(done, total, QString());
    sink({QStringLiteral("</nyomtatvanyok>")});
}

QStringList WriteMonthlyReturn(platform::Connection& db, const NamePartSource& namePart,
                               const MonthlyReturnRequest& request, const ReturnProgress& progress)
{
    QStringList all;
    // If the run throws, the exception passes through and the lines collected so far are lost with
    // `all`.
    WriteMonthlyReturn(
        db, namePart, request, [&all](const QStringList& lines) { all += lines; }, progress);
    return all;
}

QString ReturnLogText(const ReturnForm& form, const ReturnPeriod& period)
{
    // Form code 24, month "3" and kind "E" give "2408-as 3(E) havi írása rendben". The three texts
    // are filled in by one arg call, so a percent sign in one of them is not taken for a
    // placeholder.
    return QStringLiteral("%1-as %2(%3) havi írása rendben")
        .arg(QString::number(form.code()) + QStringLiteral("08"), period.month, QString(period.kind));
}

} // namespace efiling
