#pragma once

#include "closing/pensionfund/PensionReturn.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

namespace platform {
class Connection;
class ReportData;
} // namespace platform

namespace pensionfund {

// Whole forints with thousands grouping ("1 234 567").
QString amountText(qint64 value);
// A percentage with three decimals ("0,625").
QString rateText(double value);
// yyyy.MM.dd; empty for a missing date.
QString dateText(const QDate& date);

// The printouts of the pension fund return and of the member list.
//
// reports/TfMnypfelad_rep.xml, layout "summary": dataset head (one row); variables $year, $month,
//   $bevtip, $pages (the insert sheets of layout "inserts"), $name, $address, $taxNumber, $bankAccount,
//   $contact, $fundName, $fundCode, $db, $jalap, $tagdij, $fkieg, $fkiegSz, $mkieg, $kespot, $befiz,
//   $vissza1, $vissza2, $dateText (the data supply date).
// Layout "inserts": dataset lines (nev, tajsz, jalap, tagdij, fkieg, mkieg, te_jalap, te_tagdij,
//   te_fkieg, te_mkieg, osszeg, mkieg_sz, forgkod, belep, kilep, te_kezdet, te_vege, jogcimkod,
//   te_jogcimkod, as texts); variables $fundCode, $period (the head's idoszak), $name, $taxNumber,
//   $taxId (PWADOJEL).
// reports/TfMnyptagok.xml, layout "list": dataset lines (ch0, szemely, nev, penztar, alap, tagdij,
//   kilep); variables $company, $address,
//   $taxNumber, $heading.
class PensionReports {
public:
    static platform::ReportData summaryData(const ReturnFileData& data);
    static platform::ReportData insertData(const ReturnFileData& data, const QString& taxId);
    static platform::ReportDocument summary(const ReturnFileData& data,
                                            const platform::ReportRunOptions& options = {});
    static platform::ReportDocument inserts(const ReturnFileData& data, const QString& taxId,
                                            const platform::ReportRunOptions& options = {});

    // The members of the list procedure's run `listId` (dataset "lines": the ready line ch0 and its
    // columns szemely, nev, penztar, alap, tagdij, kilep) and its heading (ch1 of the last row).
    static platform::ReportData memberListData(platform::Connection& instance, int listId);
    static platform::ReportDocument memberList(platform::Connection& instance, int listId,
                                               const platform::ReportRunOptions& options = {});
};

} // namespace pensionfund
