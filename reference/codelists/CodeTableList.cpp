/*
 * Reads code lists from the instance's database and turns a filtered list into a printable report.
 * One type, fundType, has its own table with codes kept as text, so byCode, byName and rows each
 * branch on it; the other types share zrk_kod. For a report, rows runs the filtered query,
 * reportData wraps the result with a title and company settings, and report joins that to a layout
 * chosen by the same test.
 */
#include "reference/codelists/CodeTableList.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "reports/ReportTemplates.h"

using platform::Query;

namespace {

// The book is loaded on the first call and kept for the life of the program, so later reports
// reuse it without another load.
const platform::LayoutBook& layouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKodtarlista")));
    return book;
}

// The rows of a list as a report dataset.
class RowsDataSet : public platform::ReportDataSet {
public:
    explicit RowsDataSet(QList<CodeTableList::Row> rows) : rows_(std::move(rows)) {}
    QStringList fieldNames() const override
    {
        return {QStringLiteral("kod"), QStringLiteral("nev"), QStringLiteral("szla")};
    }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    // Field numbers follow the order of fieldNames: 0 is the code, 1 the name, and anything else
    // the account. A change to one order has to be made in the other.
    QVariant value(int row, int field) const override
    {
        const CodeTableList::Row& r = rows_.at(row);
        return field == 0 ? r.code : field == 1 ? r.name : r.account;
    }

private:
    QList<CodeTableList::Row> rows_;
};

// Fund codes are digits kept as text; they compare as numbers.
const QString fundCode = QStringLiteral("CAST(NULLIF(TRIM(penztar), '') AS INTEGER)");

} // namespace

QList<CodeTableList::Type> CodeTableList::types() const
{
    Query q(instance_, QStringLiteral("SELECT tipus, nev FROM zrk_kodtar WHERE lathato = 'I' ORDER BY id"));
    q.open();
    QList<Type> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asString().trimmed(), q.field(1).asString()});
    return list;
}

// For funds, arg puts the same cast in place of every %1. A blank penztar becomes NULL through
// NULLIF and is left out; ' 12 ' becomes 12 and is labelled 12 followed by the name.
QList<CodeTableList::Entry> CodeTableList::byCode(const QString& type) const
{
    const bool funds = type == fundType;
    Query q(
        instance_,
        funds ? QStringLiteral("SELECT %1, nev FROM zrk_ptar WHERE %1 IS NOT NULL ORDER BY %1").arg(fundCode)
              : QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :t AND kod IS NOT NULL "
                               "ORDER BY kod"));
    // The fund query has no :t parameter, so there is nothing to bind for it.
    if (!funds)
        q.bind(QStringLiteral("t"), type);
    q.open();
    QList<Entry> list;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 code = q.field(0).asInt64();
        list.append(
            {code, q.field(1).asString(), QString::number(code) + QLatin1Char(' ') + q.field(1).asString()});
    }
    return list;
}

// Differs from byCode in order and label: names sort by the hu collation, equal names by code, and
// the label puts the name before the code.
QList<CodeTableList::Entry> CodeTableList::byName(const QString& type) const
{
    const bool funds = type == fundType;
    Query q(instance_,
            funds ? QStringLiteral("SELECT %1, nev FROM zrk_ptar WHERE %1 IS NOT NULL "
                                   "ORDER BY nev COLLATE hu, %1")
                        .arg(fundCode)
                  : QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :t AND kod IS NOT NULL "
                                   "ORDER BY nev COLLATE hu, kod"));
    if (!funds)
        q.bind(QStringLiteral("t"), type);
    q.open();
    QList<Entry> list;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 code = q.field(0).asInt64();
        list.append(
            {code, q.field(1).asString(), q.field(1).asString() + QLatin1Char(' ') + QString::number(code)});
    }
    return list;
}

QList<CodeTableList::Row> CodeTableList::rows(const Filter& f) const
{
    QList<Row> list;
    // Funds are filtered by code alone; the name limits and byName aren't used. The numeric
    // comparison puts 10 within 5 to 20, where a text comparison would not, while the row keeps
    // penztar as text, so '007' matches 7 but is listed as 007.
    if (f.type == fundType) {
        Query q(instance_,
                QStringLiteral("SELECT penztar, nev, szla FROM zrk_ptar WHERE %1 > 0 AND %1 >= :lo AND "
                               "%1 <= :hi ORDER BY %1")
                    .arg(fundCode));
        q.bind(QStringLiteral("lo"), f.codeFrom).bind(QStringLiteral("hi"), f.codeTo);
        q.open();
        for (q.first(); !q.eof(); q.next())
            list.append({q.field(0).asString().trimmed(), q.field(1).asString(), q.field(2).asString()});
        return list;
    }
    // Both ranges include their ends, and the name limits compare whole names: with an upper limit
    // of Ka, Kardos is left out. Only fixed text goes in for %1; the filter's values are bound.
    Query q(instance_,
            QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :t AND kod >= :lo AND kod <= :hi "
                           "AND nev COLLATE hu >= :nlo AND nev COLLATE hu <= :nhi ORDER BY %1")
                .arg(f.byName ? QStringLiteral("nev COLLATE hu, kod") : QStringLiteral("kod")));
    q.bind(QStringLiteral("t"), f.type)
        .bind(QStringLiteral("lo"), f.codeFrom)
        .bind(QStringLiteral("hi"), f.codeTo)
        .bind(QStringLiteral("nlo"), f.nameFrom)
        .bind(QStringLiteral("nhi"), f.nameTo);
    q.open();
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asString(), q.field(1).asString(), QString()});
    return list;
}

platform::ReportData CodeTableList::reportData(const Filter& filter, const QString& typeName) const
{
    platform::ReportData data;
    data.addDataSet(QStringLiteral("rows"), std::make_shared<RowsDataSet>(rows(filter)));
    const InstanceSettings settings(instance_);
    // typeName matters only for ordinary codes; funds have a fixed title.
    data.setVariable(QStringLiteral("title"), filter.type == fundType
                                                  ? QStringLiteral("Magánnyugdíjpénztárak")
                                                  : typeName + QStringLiteral(" kódlista"));
    data.setVariable(QStringLiteral("company"), settings.read(QStringLiteral("PWHN")));
    data.setVariable(QStringLiteral("address"),
                     settings.read(QStringLiteral("PWCIMI")) + QStringLiteral(", ") +
                         settings.read(QStringLiteral("PWCIMV")) + QLatin1Char(' ') +
                         settings.read(QStringLiteral("PWCIMU")));
    data.setVariable(QStringLiteral("taxNumber"), settings.read(QStringLiteral("PWADO")));
    return data;
}

platform::ReportDocument CodeTableList::report(const Filter& filter, const QString& typeName,
                                               const platform::ReportRunOptions& options) const
{
    // The template book has to define both names, because the engine is handed the template
    // itself.
    const std::optional<platform::ReportTemplate> layout =
        layouts().layout(filter.type == fundType ? QStringLiteral("funds") : QStringLiteral("codes"));
    return platform::ReportEngine::run(*layout, reportData(filter, typeName), options);
}
