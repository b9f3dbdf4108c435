#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QChar>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Connection;
}

namespace returns {

// What a parameter row of the work list asks the leaver documents' printer for.
struct LeaverPrintRequest {
    int id = 0;                   // the parameter row's id
    std::optional<int> selection; // the persons' list (PrintSelection); none: every person
    QChar letter;                 // the document; null: none
    bool direct = false;          // `ch3` "I": print without preview
    int innerList = 0;            // `n1`: the list of the certificate's prepared lines
};

// A document ready to show or print.
struct LeaverPrintout {
    QString layout;                                   // the layout's code in the template file
    bool preview = true;                              // shown in the preview (else printed directly)
    std::optional<platform::ReportDocument> document; // none for a letter without a document
};

// The documents of a leaving employee and the certificates whose lines a procedure has prepared,
// printed from one parameter row of the work list (`zrk_wlist`): `ch1` the persons (a PrintSelection
// reference, or empty for every person), `ch2` the letter (its first character), `ch3` "I" to print
// without preview, `n1` the inner list. The layouts are in reports/TfKilep_rep.xml, one per letter:
//   A  the leaver's data sheet of the exit year, with funds and the previous-employer note
//   B, b  the employer's certificates of contributions, each person with its year's sums
//   C  "Igazolólap" up to payroll year 2023, "Foglalkoztatási igazolás" (layout "C2024", always in
//      the preview) from 2024
//   D  the employer's certificate at the end of employment; the debt lines of every selected person
//      are rebuilt first
//   E  income certificate; F and f maintenance obligations; P supplement sheet; S incomes and times
//      (P and S always in the preview)
//   e, h  the one-column list of the layout rows under the handed id, portrait and landscape (always
//      in the preview)
// Data sets: frxdbKszt (persons), frxdbPuy (company), frxdbPtag (funds), frxdbHozott (the note),
// frxdbKilap (sheet rows), frxdbKszt3 (debt lines), frxdbHaviH (sums), frxdbJovIgList,
// frxList_NrJov1, frxList_NrJov2 (inner list rows), frxEgyFejlec, frxEgyTetel (layout rows).
class LeaverDocuments {
public:
    LeaverDocuments(platform::Connection& instance, std::function<int()> nextId);

    // The parameter row of the id; nothing when there is none. A `ch1` that is no selection
    // reference is refused (DbError, in Hungarian).
    std::optional<LeaverPrintRequest> request(int parameterRowId);

    // Reads everything the row's document needs and lays it out; then deletes the layout rows
    // (zrk_wlista1) under the row's inner list, whatever the letter. Nothing without a parameter row.
    // Database errors reach the caller, and then nothing is deleted.
    std::optional<LeaverPrintout> prepare(int parameterRowId, const platform::ReportRunOptions& options = {});

    // The data of a request's layout.
    platform::ReportData openData(const LeaverPrintRequest& request, const QString& layout);

    // The layout of a letter; C depends on the payroll year. Empty for a letter without a document.
    static QString layoutOf(QChar letter, const QString& payrollYear, bool hasPersons);
    static bool alwaysPreviewed(const QString& layout);
    static const platform::LayoutBook& layouts();

private:
    platform::Connection& db_;
    std::function<int()> nextId_;

    QString payrollYear() const;
    std::shared_ptr<const platform::ReportDataSet> sheetRows(const platform::ReportDataSet& persons);
    QList<int> personsOf(const LeaverPrintRequest& request);
};

} // namespace returns
