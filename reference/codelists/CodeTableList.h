#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
class ReportData;
} // namespace platform

// The code-table lists: the codes of one visible code type of zrk_kod, or the pension funds of
// zrk_ptar (type 'P'), narrowed by a code range and a name range and ordered by code or name, and
// their report.
//
// Report datasets and variables (reports/TfKodtarlista.xml):
//   rows      kod, nev, szla (szla for the funds only)
//   $title    the type's name followed by "kódlista", or "Magánnyugdíjpénztárak"
//   $company, $address, $taxNumber   PWHN; PWCIMI, ", ", PWCIMV, " ", PWCIMU; PWADO
class CodeTableList {
public:
    static inline const QString fundType = QStringLiteral("P");

    struct Type {
        QString type;
        QString name;
    };
    // An entry of a range list.
    struct Entry {
        qint64 code = 0;
        QString name;
        QString text; // "code name" in the code lists, "name code" in the name lists
    };
    struct Row {
        QString code;
        QString name;
        QString account;
    };
    struct Filter {
        QString type;
        qint64 codeFrom = 0;
        qint64 codeTo = 0;
        QString nameFrom;
        QString nameTo;
        bool byName = false;
    };

    explicit CodeTableList(platform::Connection& instance) : instance_(instance) {}

    // The visible types in catalogue order.
    QList<Type> types() const;
    // The entries of the range lists: by code, and by name (funds: every fund, code 0 included).
    QList<Entry> byCode(const QString& type) const;
    QList<Entry> byName(const QString& type) const;
    // The rows inside both ranges (both ends included); funds above 0 in the code range by code.
    QList<Row> rows(const Filter& filter) const;

    // The report's data and its pages.
    platform::ReportData reportData(const Filter& filter, const QString& typeName) const;
    platform::ReportDocument report(const Filter& filter, const QString& typeName,
                                    const platform::ReportRunOptions& options = {}) const;

private:
    platform::Connection& instance_;
};
