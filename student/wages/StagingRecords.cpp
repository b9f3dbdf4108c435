/*
 * Builds the SELECT texts behind the wages window's lists and writes the corrected month and hours
 * of one record. The list texts hold no connection, so the caller runs each on the database that
 * has its tables. All three name their leading columns szemely, nev and szuldat, which lets one
 * grid show any of them.
 */
#include "student/wages/StagingRecords.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "student/wages/StatusText.h"
#include "student/wages/StudentFigures.h"

namespace student {

// Here nev is the matched person's s_nev, and the record's own name comes as sajat_nev. With
// oneFirm the caller must bind :firm before opening.
QString StagingRecords::pendingHoursSql(bool oneFirm)
{
    return QStringLiteral(
               "SELECT a.id, a.szemely, a.s_nev AS nev, a.szuldat, a.s_szemely, a.s_nev, a.s_szuldat, "
               "a.adoazon, a.ev, a.ho, a.ora, a.besbero, a.ceg_adoszam, c.megnevezes AS cegnev, "
               "c.ertekhatar, a.ora * a.besbero AS aktber, COALESCE(a.kifmod, 0) AS kifmod, "
               "a.nev AS sajat_nev, a.lnev, a.anev, a.tajsz, a.szulh, a.neme, a.irsz, a.varos, a.utca, "
               "a.bszam, a.allamp, a.email, a.adojov, a.tulajdonsagok "
               "FROM adok_kapok a JOIN zrk_ceg c ON c.adoszam = a.ceg_adoszam WHERE ") +
           StatusText::prefixCondition(QStringLiteral("a.tulajdonsagok"), StatusText::hoursPrefixes()) +
           QStringLiteral(" and 1 = 1") +
           (oneFirm ? QStringLiteral(" and a.ceg_adoszam = :firm") : QString()) +
           QStringLiteral(" ORDER BY a.id");
}

// The id closes the ordering, so records equal in number, name and entry time keep their places
// when the list is reopened.
QString StagingRecords::pendingMasterSql()
{
    return QStringLiteral(
               "SELECT a.id, a.szemely, a.nev, a.szuldat, a.adoazon, a.lnev, a.anev, a.tajsz, a.szulh, "
               "a.neme, a.irsz, a.varos, a.utca, a.eirsz, a.evaros, a.eutca, a.allamp, a.adojov, "
               "a.bszam, a.email, a.belepes, a.kilepes, a.tulajdonsagok FROM adok_kapok a WHERE ") +
           StatusText::prefixCondition(QStringLiteral("a.tulajdonsagok"), StatusText::masterPrefixes()) +
           QStringLiteral(" ORDER BY a.szemely, a.nev, a.felvitel_datuma, a.id");
}

// The aliases fit the shared grid: szemely carries adoszam and szuldat carries telefon1.
QString StagingRecords::outsideFirmsSql()
{
    return QStringLiteral(
        "SELECT adoszam AS szemely, nev, telefon1 AS szuldat, szekhely_irszam, szekhely_varos, "
        "szekhely_cim, koordinatorok FROM tbl_cegek ORDER BY nev");
}

// Hundredths are written as a decimal number: 750 is stored as 7.5.
void StagingRecords::storeHours(qint64 recordId, int month, qint64 hundredths) const
{
    platform::Query(db_, QStringLiteral("UPDATE adok_kapok SET ora = :ora, ho = :ho WHERE id = :id"))
        .bind(QStringLiteral("ora"), HoursValue(hundredths))
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("id"), recordId)
        .execSql();
}

} // namespace student
