/*
 * Collects the data of a kept personnel list and hands it to the shared report shell, which turns
 * it into pages. The build step reads the kept choices back by list id, stops when there are none,
 * picks the layout from the content choice and then opens the data. That data is two sets sharing
 * szem_id: the persons in the chosen order, and detail rows extended with the first fund
 * membership. The person, detail and membership queries all repeat the same PersonnelList
 * condition with the same bound range, so that they cover the same persons.
 */
#include "personnel/lists/PersonnelListReport.h"

#include "core/listreport/ListReport.h"
#include "core/settings/InstanceSettings.h"
#include "core/worklist/CompanyBlock.h"
#include "personnel/lists/PersonnelList.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"

#include <QHash>

namespace {

using platform::Query;

// These names must stand in the order of the SELECT list of the details query, because the values
// are copied over by position and not by name. A column added to one belongs at the same place in
// the other, ahead of the three membership columns appended at the end.
const QStringList detailColumns{
    QStringLiteral("szem_id"),   QStringLiteral("belep"),     QStringLiteral("kilep"),
    QStringLiteral("szerv"),     QStringLiteral("szerv_nev"), QStringLiteral("kifh"),
    QStringLiteral("kifh_nev"),  QStringLiteral("jogvi_nev"), QStringLiteral("allom_nev"),
    QStringLiteral("feor"),      QStringLiteral("feor_nev"),  QStringLiteral("adosz"),
    QStringLiteral("tajsz"),     QStringLiteral("szulh"),     QStringLiteral("szulhirsz"),
    QStringLiteral("szuldat"),   QStringLiteral("anev"),      QStringLiteral("lnev"),
    QStringLiteral("acimi"),     QStringLiteral("acimv"),     QStringLiteral("acimu"),
    QStringLiteral("mrendn"),    QStringLiteral("mrendr"),    QStringLiteral("besbero"),
    QStringLiteral("berjelleg"), QStringLiteral("max11"),     QStringLiteral("edk11")};

// The person's first fund membership: "belépés:" with the join date without leading zeros, the fund
// code and the fund name.
struct Membership {
    QString text;
    QString fund;
    QString name;
};

// Reads the memberships of the listed persons sorted by szem_id, belep and id, and keeps the first
// row met for each person. Equal join dates are settled by the lower id. A person without a
// membership gets no entry in the result.
QHash<int, Membership> firstMemberships(platform::Connection& db, const PersonnelList::Range& r)
{
    // The LEFT JOIN with COALESCE keeps a membership whose fund code has no row in zrk_ptar; its
    // name is then empty.
    Query q(db, QStringLiteral("SELECT t.szem_id, t.belep, t.penztar, COALESCE(p.nev, '') FROM zrk_ptag t "
                               "LEFT JOIN zrk_ptar p ON p.penztar = t.penztar WHERE t.szem_id IN "
                               "(SELECT k.szem_id FROM zrk_kszt k WHERE ") +
                    PersonnelList::condition(true) + QStringLiteral(") ORDER BY t.szem_id, t.belep, t.id"));
    PersonnelList::bind(q, r, true);
    q.open();
    QHash<int, Membership> first;
    for (q.first(); !q.eof(); q.next()) {
        const int person = q.field(0).asInt();
        if (first.contains(person))
            continue;
        const QDate joined = q.field(1).asDate();
        // 5 March 2004 becomes "2004.3.5", since arg() writes integers without padding. Without a
        // valid date the final text is just "belépés:".
        const QString date =
            joined.isValid()
                ? QStringLiteral("%1.%2.%3").arg(joined.year()).arg(joined.month()).arg(joined.day())
                : QString();
        first.insert(person, {QStringLiteral("belépés:") + date, q.field(2).asString().trimmed(),
                              q.field(3).asString().trimmed()});
    }
    return first;
}

const ListReport& shell()
{
    // Built on the first call and reused afterwards. The second argument is the same name under
    // which openData adds the person data set.
    static const ListReport report(QStringLiteral("TfSztlista_rep"), QStringLiteral("persons"));
    return report;
}

} // namespace

// Any content other than Basic gives the extended layout "B", so a further content choice would
// need its own case here.
QString PersonnelListReport::layoutCode(int content)
{
    return content == PersonnelList::Basic ? QStringLiteral("A") : QStringLiteral("B");
}

platform::ReportData PersonnelListReport::openData(platform::Connection& db, int listId)
{
    // A list id without a row selects nothing.
    PersonnelList::Range none;
    none.numberFrom = 1;
    const PersonnelList::Range r = PersonnelList(db).kept(listId).value_or(none);

    // The chosen order is applied to this query alone; the detail rows come unsorted and belong to
    // a person through szem_id.
    Query persons(db, QStringLiteral("SELECT k.szem_id, k.szemely, k.nev FROM zrk_kszt k WHERE ") +
                          PersonnelList::condition(true) +
                          PersonnelList::orderClause(r.order, QStringLiteral("k.")));
    PersonnelList::bind(persons, r, true);
    persons.open();

    // One row per person that has every code, its month row and its leave row of the period.
    Query details(
        db,
        QStringLiteral(
            "SELECT p.szem_id, p.belep, p.kilep, p.szerv, s.nev AS szerv_nev, p.kifh, kf.nev AS kifh_nev, "
            "j.nev AS jogvi_nev, a.nev AS allom_nev, TRIM(p.feor) AS feor, f.nev AS feor_nev, p.adosz, "
            "p.tajsz, "
            "p.szulh, p.szulhirsz, p.szuldat, p.anev, p.lnev, p.acimi, p.acimv, p.acimu, p.mrendn, p.mrendr, "
            "m.besbero, CASE WHEN m.besberj = 'H' THEN 'Havibér' ELSE 'Órabér' END AS berjelleg, sz.max11, "
            "sz.edk11 FROM zrk_kszt p "
            "JOIN zrk_kod s ON s.tipus = 'S' AND s.kod = p.szerv "
            "JOIN zrk_kod kf ON kf.tipus = 'K' AND kf.kod = p.kifh "
            "JOIN zrk_kod j ON j.tipus = 'S1' AND j.kod = p.jogvi "
            "JOIN zrk_kod a ON a.tipus = 'S2' AND a.kod = p.allom "
            "JOIN zrk_kod f ON f.tipus = 'F' AND CAST(f.kod AS VARCHAR(20)) = TRIM(p.feor) "
            "JOIN zrk_kszt2 m ON m.szem_id = p.szem_id AND m.ev = :ev1 AND m.honap = :ho "
            "JOIN zrk_pszab sz ON sz.szem_id = p.szem_id AND sz.ev = :ev2 "
            "WHERE p.szem_id IN (SELECT k.szem_id FROM zrk_kszt k WHERE ") +
            PersonnelList::condition(true) + QStringLiteral(")"));
    // The settings are texts: toInt gives 0 for a blank or non-numeric one, and the joins below
    // then look for rows of year 0 or month 0.
    const int year = InstanceSettings(db).read(QStringLiteral("PWNAPEV")).trimmed().toInt();
    const int month = InstanceSettings(db).read(QStringLiteral("PWNAPHO")).trimmed().toInt();
    // The year is bound twice because the statement names it separately for the month row and for
    // the leave row.
    details.bind(QStringLiteral("ev1"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year);
    PersonnelList::bind(details, r, true);
    details.open();

    // The positions are looked up by name, giving 1, 2 and 15 with the present list, so they
    // follow when columns are moved.
    const QList<int> dateColumns{static_cast<int>(detailColumns.indexOf(QStringLiteral("belep"))),
                                 static_cast<int>(detailColumns.indexOf(QStringLiteral("kilep"))),
                                 static_cast<int>(detailColumns.indexOf(QStringLiteral("szuldat")))};
    const QHash<int, Membership> funds = firstMemberships(db, r);
    // The rows are copied into a memory set because the membership columns come from another query
    // and text dates have to be converted on the way.
    auto detailSet = std::make_shared<platform::MemoryDataSet>(
        detailColumns +
        QStringList{QStringLiteral("tagsag"), QStringLiteral("ptkod"), QStringLiteral("ptnev")});
    detailSet->reserve(details.recordCount());
    for (int row = 0; row < details.recordCount(); ++row) {
        QList<QVariant> values;
        for (int column = 0; column < details.fieldCount(); ++column) {
            // For a text date only the first ten characters are parsed, so "1975-06-01 00:00:00"
            // is read as "1975-06-01".
            const QVariant value = details.value(row, column);
            // SQLite gives the dates as ISO texts: the report prints dates as dates.
            if (dateColumns.contains(column) && value.typeId() == QMetaType::QString)
                values << QVariant(QDate::fromString(value.toString().left(10), Qt::ISODate));
            else
                values << value;
        }
        // Column 0 is szem_id, the key of the membership hash. A person missing there gets a
        // default Membership, so three empty texts still fill the row up to the full column count.
        const Membership fund = funds.value(values.value(0).toInt());
        values << fund.text << fund.fund << fund.name;
        detailSet->addRow(values);
    }

    platform::ReportData data;
    data.addDataSet(QStringLiteral("persons"), std::make_shared<platform::QueryDataSet>(persons));
    data.addDataSet(QStringLiteral("details"), detailSet);
    CompanyBlock::read(db).setRangeListVariables(data);
    return data;
}

std::optional<platform::ReportDocument> PersonnelListReport::build(platform::Connection& db, int listId,
                                                                   const platform::ReportRunOptions& options)
{
    // Checked before any data is opened, because openData would replace a missing range with its
    // own fallback instead of reporting it.
    const std::optional<PersonnelList::Range> kept = PersonnelList(db).kept(listId);
    if (!kept)
        return std::nullopt;
    return shell().build(layoutCode(kept->content), openData(db, listId), options);
}
