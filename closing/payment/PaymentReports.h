#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QChar>
#include <QString>

class QIODevice;

namespace platform {
class Connection;
} // namespace platform

// The payment documents printed from work lists that a list producer has just filled. Each builder
// reads the rows of one list id from `zrk_wlist` section by section (section code in nt0, each block by
// ssz) and computes the pages; the printer windows show them in the preview. Every page starts with
// the company block ($company1..$company3). Database errors (DbError) reach the caller.
namespace payment {

// Payslips (reports/TfKiflis_rep.xml, layouts frxReport2, frxReport3, frxReport4 and frxVeltra).
// Datasets: persons (szem_id, szemely, nev, dat1) and one per section, linked by szem_id: s100, s0
// (nt0 0 with nt1 1), s1, s2, s3, s4, s14, s5, s60 (the person's first row only), s6, s9, s10, s7,
// s15, s8, s55, s56, s57.
class PayslipReport {
public:
    // The layout of a settings value (PWBERLAP_FORMA; "NORMAL" when missing) and the largest number of
    // one person's rows in the sections below 6: "VELTRA" gives the client layout, otherwise 30 lines
    // or more give frxReport4, fewer than 24 frxReport2, the rest frxReport3.
    static QString layoutCode(const QString& setting, int lines);
    static int lineCount(platform::Connection& db, int listId);
    static platform::ReportData openData(platform::Connection& db, int listId);
    static platform::ReportDocument build(platform::Connection& db, int listId,
                                          const platform::ReportRunOptions& options = {});
    // The pages of build() written as PDF into the device as they are laid out, none kept (a month's
    // payslips of every person in one file). Gives the page count; ReportError when the device
    // refuses the data.
    static int writePdf(platform::Connection& db, int listId, QIODevice& device,
                        const platform::ReportRunOptions& options = {});
};

// Payment summary (reports/TfKifOssz_rep.xml, layout "summary"). Datasets: head (ch0), s1 (nev, ch0),
// s2, s3, s4 (n1, ch0, n2, n3), s6 (ch0, n1, n2); variables $year, $month (two characters) and
// $monthName of the general calendar's month of the list, empty when that month is after the current
// period or missing.
class SummaryReport {
public:
    static platform::ReportData openData(platform::Connection& db, int listId);
    static platform::ReportDocument build(platform::Connection& db, int listId,
                                          const platform::ReportRunOptions& options = {});
};

// One printed line of the cash denomination list.
struct DenominationLine {
    QString ch0, ch1, ch2;
    bool operator==(const DenominationLine&) const = default;
};

// Signature list ('A'), cash denomination list ('C') and leave analytics ('S') in
// reports/TfAlairolista_rep.xml, one layout per letter.
// 'A' datasets: head (ch0), persons (szemely, nev, n1, n2, n3, ch1), totals (nev, n1, n2).
// 'C' dataset lines (ch0, ch1, ch2); variable $heading.
// 'S' dataset lines (ch0, ch1, ch3, ch4, n3).
class SignatureListReport {
public:
    // Nothing for another letter.
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId, QChar letter,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, int listId, QChar letter);

    // The printed lines of a denomination list by its break point (row ssz 0: nt0), and its heading.
    static QList<DenominationLine> denominationLines(platform::Connection& db, int listId);
    static QString denominationHeading(platform::Connection& db, int listId);
};

// Yearly pay and tax card (reports/TfBerkarton_rep.xml, layout "card", A4 landscape). The list id names a
// header row: n1 the data list, n2 the year. Datasets: persons (one per printed person: szem_id and the
// texts of the person block), elements, absences and jobs of the data list, linked by szem_id; variables
// $year and $dataList.
class PayCardReport {
public:
    static platform::ReportData openData(platform::Connection& db, int listId);
    static platform::ReportDocument build(platform::Connection& db, int listId,
                                          const platform::ReportRunOptions& options = {});
};

} // namespace payment
