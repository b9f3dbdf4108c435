#include "efiling/returns/MonthlyReturn.h"

#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

namespace {

QString dateText(const platform::Field& field, const QString& format)
{
    const QDate date = field.asDate();
    return date.isValid() ? date.toString(format) : QString();
}

} // namespace

QList<ReturnPerson> ReturnPersons(platform::Connection& db, int year, int month)
{
    platform::Query q(db,
                      QStringLiteral("SELECT k.szem_id, k.nev, k.adosz, k.tajsz, k.allamp, k.neme, k.szulh, "
                                     "k.szuldat, k.osterm_ig, k.dio, k.belep, k.kilep, k.alkmin0, k.alkmin1, "
                                     "k.starttipus, k.startig, k.jogvi, k.a08 FROM zrk_kszt k "
                                     "WHERE COALESCE(k.a08ba, 0) < 99 AND EXISTS (SELECT 1 FROM zrk_0608_j j "
                                     "WHERE j.szem_id = k.szem_id AND j.ev = :ev AND j.ho = :ho) "
                                     "ORDER BY k.nev COLLATE hu, k.szem_id"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    QList<ReturnPerson> persons;
    for (q.first(); !q.eof(); q.next()) {
        ReturnPerson p;
        p.id = q.field(QStringLiteral("szem_id")).asInt();
        p.name = q.field(QStringLiteral("nev")).asString();
        p.taxId = q.field(QStringLiteral("adosz")).asString();
        p.taj = q.field(QStringLiteral("tajsz")).asString();
        p.citizenship = q.field(QStringLiteral("allamp")).asString();
        while (p.citizenship.endsWith(QLatin1Char(' ')))
            p.citizenship.chop(1);
        p.citizenship = p.citizenship.left(2);
        p.sex = q.field(QStringLiteral("neme")).asString();
        p.birthPlace = q.field(QStringLiteral("szulh")).asString();
        p.birthDate = dateText(q.field(QStringLiteral("szuldat")), QStringLiteral("yyyyMMdd"));
        p.producerCertificate = q.field(QStringLiteral("osterm_ig")).asString();
        const platform::Field dio = q.field(QStringLiteral("dio"));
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
        p.a08First = a08.isNull() ? QStringLiteral("I") : a08.asString().left(1);
        persons << p;
    }
    return persons;
}

void WriteMonthlyReturn(platform::Connection& db, const NamePartSource& namePart,
                        const MonthlyReturnRequest& request, const ReturnLineSink& sink,
                        const ReturnProgress& progress)
{
    SheetContext context{db, namePart, request.form, request.period, ReturnSettings::read(db), {}, {}};
    const QList<ReturnPerson> persons =
        ReturnPersons(db, request.period.yearNumber(), request.period.monthNumber());
    if (!persons.isEmpty())
        context.fieldMap = FieldMap::load(db, request.period.yearNumber());

    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    lines << QStringLiteral("<nyomtatvanyok xmlns=\"%1\">").arg(XmlEscape(context.settings.formNamespace));
    lines << QStringLiteral("<nyomtatvany>");
    WriteEmployerSheet(context, lines);
    lines << QStringLiteral("</nyomtatvany>");
    sink(lines);
    int done = 0;
    for (const ReturnPerson& person : persons) {
        if (progress && !progress(done, static_cast<int>(persons.size()), person.name))
            throw ReturnError(QStringLiteral("A bevallás írása megszakítva; a fájl nem készült el."));
        lines.clear();
        WriteEmployeeSheet(context, person, lines);
        sink(lines);
        ++done;
    }
    if (progress)
        progress(done, static_cast<int>(persons.size()), QString());
    sink({QStringLiteral("</nyomtatvanyok>")});
}

QStringList WriteMonthlyReturn(platform::Connection& db, const NamePartSource& namePart,
                               const MonthlyReturnRequest& request, const ReturnProgress& progress)
{
    QStringList all;
    WriteMonthlyReturn(
        db, namePart, request, [&all](const QStringList& lines) { all += lines; }, progress);
    return all;
}

QString ReturnLogText(const ReturnForm& form, const ReturnPeriod& period)
{
    return QStringLiteral("%1-as %2(%3) havi írása rendben")
        .arg(QString::number(form.code()) + QStringLiteral("08"), period.month, QString(period.kind));
}

} // namespace efiling
