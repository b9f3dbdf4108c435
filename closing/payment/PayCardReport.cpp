/*
 * Assembles the data of the yearly pay card and runs the card layout over it. Two work lists are
 * involved: the id passed in leads only to a header row, and that row names the data list and the
 * year. Persons, pay elements, absences and jobs are then read from the data list, told apart by
 * ssz and nt0 and tied together by szem_id. The persons are formatted here row by row, while the
 * other three sets go to the report as their queries return them.
 */
#include "closing/payment/PaymentReports.h"

#include "core/settings/InstanceSettings.h"
#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "reports/ReportTemplates.h"

#include <QDate>
#include <QDateTime>

namespace payment {

namespace {

const platform::LayoutBook& layouts()
{
    // Loaded at the first report and kept for the rest of the program run, so a template changed
    // later is not picked up until a restart.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfBerkarton_rep")));
    return book;
}

QString dateText(const QVariant& value)
{
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
    if (!date.isValid()) {
        // Fallback for a value that does not convert to a date by itself: its first ten characters
        // are read as an ISO date, so "2023-05-01 08:30" gives "2023.05.01". When that fails too,
        // the text stays empty.
        const QDate parsed = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return parsed.isValid() ? parsed.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    }
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

QString joined(const QString& a, const QString& separator, const QString& b)
{
    // The separator appears only between two non-blank parts, so a missing part leaves no stray
    // comma: "A" and "B" give "A, B", while "A" and a blank give "A".
    return a.trimmed().isEmpty() || b.trimmed().isEmpty() ? a.trimmed() + b.trimmed()
                                                          : a.trimmed() + separator + b.trimmed();
}

} // namespace

platform::ReportData PayCardReport::openData(platform::Connection& db, int listId)
{
    using worklist::openListQuery;
    platform::Query header(db, QStringLiteral("SELECT n1, n2 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    header.bind(QStringLiteral("id"), listId);
    header.open();
    // Only the first row by ssz counts. The number is read as text and rounded, so "1234.0"
    // becomes 1234. Without a header row the data list is 0 and the year blank, and the queries
    // below still run, with id 0.
    const int dataList = header.isEmpty() ? 0 : qRound(header.field(0).asString().toDouble());
    const QString year =
        header.isEmpty() ? QString() : QString::number(qRound(header.field(1).asString().toDouble()));

    // The persons of the data list in their order, with their codes' names; only persons whose four
    // codes are in the code table.
    platform::Query persons(
        db, QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, j.nev AS jogvinev, a.nev AS allomnev, "
                           "k.kifh, kf.nev AS kifhnev, "
                           "k.szerv, sz.nev AS szervnev, k.belep, k.kilep, k.adosz, k.tajsz, k.szuldat, "
                           "k.lnev, k.szulhirsz, "
                           "k.szulh, k.acimi, k.acimv, k.acimu, k.anev FROM zrk_wlist w "
                           "JOIN zrk_kszt k ON k.szem_id = w.szem_id "
                           "JOIN zrk_kod j ON j.tipus = 'S1' AND j.kod = k.jogvi "
                           "JOIN zrk_kod a ON a.tipus = 'S2' AND a.kod = k.allom "
                           "JOIN zrk_kod kf ON kf.tipus = 'K' AND kf.kod = k.kifh "
                           "JOIN zrk_kod sz ON sz.tipus = 'S' AND sz.kod = k.szerv "
                           "WHERE w.id = :id AND w.ssz = 0 AND k.szemely > 0 ORDER BY w.k1, w.szem_id"));
    // Bound to the data list, not to the listId passed in. Rows with ssz = 0 stand for the persons
    // and those with ssz > 0 for their details. The persons are ordered by k1 and the details by
    // szem_id, so the sets have to be matched by szem_id and not by position.
    persons.bind(QStringLiteral("id"), dataList);
    persons.open();
    // Only a capital "I" turns on the unit and paying-place lines. With any other value both
    // columns stay in the set but are empty.
    const bool units =
        InstanceSettings(db).read(QStringLiteral("PWLI_BAK_SZERV")).trimmed() == QStringLiteral("I");
    // The rows below are filled by position, so a column added or moved here needs the same change
    // in addRow.
    auto personSet = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("szem_id"), QStringLiteral("jogvinev"), QStringLiteral("allomnev"),
                    QStringLiteral("person"), QStringLiteral("jogviszony"), QStringLiteral("adosz"),
                    QStringLiteral("tajsz"), QStringLiteral("szuldat"), QStringLiteral("lnev"),
                    QStringLiteral("szulhely"), QStringLiteral("lakcim"), QStringLiteral("anev"),
                    QStringLiteral("szervline"), QStringLiteral("kifhline")});
    for (persons.first(); !persons.eof(); persons.next()) {
        const auto f = [&](const char* name) {
            return persons.field(QString::fromLatin1(name)).asString().trimmed();
        };
        const QVariant exit = persons.field(QStringLiteral("kilep")).value();
        // 9999.12.31 stands for an open end and is printed as nothing, leaving "Jogviszony :
        // 2020.01.01 - ".
        const QString exitText = dateText(exit) == QStringLiteral("9999.12.31") ? QString() : dateText(exit);
        // The address is joined in two steps so that each gap is closed on its own: parts A, B and
        // C give "A, B C", without B "A C", and with C alone just "C".
        personSet->addRow(
            {persons.field(QStringLiteral("szem_id")).asInt(), f("jogvinev"), f("allomnev"),
             f("szemely") + QStringLiteral("  ") + f("nev"),
             QStringLiteral("Jogviszony : ") + dateText(persons.field(QStringLiteral("belep")).value()) +
                 QStringLiteral(" - ") + exitText,
             f("adosz"), f("tajsz"), dateText(persons.field(QStringLiteral("szuldat")).value()), f("lnev"),
             joined(f("szulhirsz"), QStringLiteral(", "), f("szulh")),
             joined(joined(f("acimi"), QStringLiteral(", "), f("acimv")), QStringLiteral(" "), f("acimu")),
             f("anev"),
             units
                 ? QStringLiteral("Szervezeti egység:  ") + f("szerv") + QStringLiteral(" / ") + f("szervnev")
                 : QString(),
             units ? QStringLiteral("Kifizető hely:  ") + f("kifh") + QStringLiteral(" / ") + f("kifhnev")
                   : QString()});
    }

    platform::ReportData data;
    data.addDataSet(QStringLiteral("persons"), personSet);
    // Detail rows with nt0 = '0'. A blank name is replaced by 'nincs szöveg' so that the line
    // still shows a label, and longer names are cut to 30 characters. The person conditions above
    // are not repeated here, so rows of a person left out there can still be in this set.
    data.addDataSet(
        QStringLiteral("elements"),
        openListQuery(
            db,
            QStringLiteral(
                "SELECT szem_id, jogcim, CASE WHEN TRIM(COALESCE(ch0, '')) = '' THEN 'nincs szöveg' "
                "ELSE SUBSTR(ch0, 1, 30) END AS nev, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, "
                "n12, n99 FROM zrk_wlist WHERE id = :id AND ssz > 0 AND nt0 = '0' ORDER BY szem_id, ssz"),
            dataList));
    // Same list and order as the elements, with nt0 = '1' selecting the absences; the jobs below
    // use '2'. A detail row with another nt0 value reaches none of the three sets.
    data.addDataSet(
        QStringLiteral("absences"),
        openListQuery(db,
                      QStringLiteral("SELECT szem_id, ch0, ch1, ch2 FROM zrk_wlist WHERE id = :id "
                                     "AND ssz > 0 AND nt0 = '1' ORDER BY szem_id, ssz"),
                      dataList));
    data.addDataSet(QStringLiteral("jobs"),
                    openListQuery(db,
                                  QStringLiteral("SELECT szem_id, ch0, ch1 FROM zrk_wlist WHERE id = :id "
                                                 "AND ssz > 0 AND nt0 = '2' ORDER BY szem_id, ssz"),
                                  dataList));
    // The year goes in as text, so a missing header prints a blank instead of 0; the data list
    // number does show 0 then.
    data.setVariable(QStringLiteral("year"), year);
    data.setVariable(QStringLiteral("dataList"), QString::number(dataList));
    CompanyBlock::read(db).setListVariables(data);
    return data;
}

platform::ReportDocument PayCardReport::build(platform::Connection& db, int listId,
                                              const platform::ReportRunOptions& options)
{
    // The template must contain a layout named "card", because the lookup result is dereferenced
    // directly. The layout is shared between reports, while the data is read afresh for each call.
    return platform::ReportEngine::run(*layouts().layout(QStringLiteral("card")), openData(db, listId),
                                       options);
}

} // namespace payment
