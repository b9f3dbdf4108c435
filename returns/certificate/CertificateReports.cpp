/*
 * Builds the printed certificates and declarations from the zrk_wlist rows stored under one list
 * id. CertificateReport chooses its data by form name, and for M30 also by year, while
 * DeclarationReport chooses by a kind number; both then run a layout from a template book over the
 * data sets. For certificates the column nt0 tells person rows from detail rows, for declarations
 * n0 does the grouping. The code reads the list and does not fill it, so the rows must be there
 * beforehand. A form, year or kind it does not know gives nullopt instead of a document.
 */
#include "returns/certificate/CertificateReports.h"

#include "core/query/Condition.h"
#include "core/settings/InstanceSettings.h"
#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "platform/report_query/QueryDataSet.h"
#include "reports/ReportTemplates.h"

namespace returns {

namespace {

using worklist::openListQuery;

const platform::LayoutBook& certificateLayouts()
{
    // Loaded at the first call and kept until the program ends, so the returned reference stays
    // valid and a template changed on disk is not picked up by a running program.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("Tflista_ado_07M30_nyomtat")));
    return book;
}

const platform::LayoutBook& declarationLayouts()
{
    // A book of its own, loaded when the first declaration is built, independent of the
    // certificate book.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfAdotetel_rep1")));
    return book;
}

// The section kinds of the M30 layout, each a dataset "s<kind>" linked to its person by n0.
const QList<int> m30Kinds{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 86};

// The headings of the sections that the years name differently.
QString sectionHeading(int kind, int year)
{
    // Section 4 changes its heading between 2013 and 2014, and section 6 has none from 2016 on.
    // Kinds without a case, such as 0, 7 or 86, get an empty heading.
    switch (kind) {
    case 1:
        return QStringLiteral("I. AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK (BEVÉTELEK)");
    case 2:
        return QStringLiteral("II. KÜLÖN ADÓZÓ JÖVEDELMEK");
    case 3:
        return QStringLiteral("III. ADÓELŐLEG ÉS LEVONT ADÓ");
    case 4:
        return year <= 2013 ? QStringLiteral("IV. KEDVEZMÉNYEK") : QStringLiteral("IV. JÁRULÉKOK");
    case 5:
        return QStringLiteral("V. EGYÉB ADATOK");
    case 6:
        return year >= 2016 ? QString() : QStringLiteral("VI. TOVÁBBI ADATOK");
    default:
        return {};
    }
}

void setCompanyHeader(platform::Connection& db, platform::ReportData& data)
{
    const InstanceSettings settings(db);
    data.setVariable(QStringLiteral("companyName"), settings.read(QStringLiteral("PWHN")));
    QString address = settings.read(QStringLiteral("PWCIMI"));
    // The comma follows the first part only if there is one, and the loop adds a space only
    // between parts. Parts A, B and C give "A, B C"; without A the result is "B C".
    if (!address.isEmpty())
        address += QLatin1Char(',');
    for (const char* key : {"PWCIMV", "PWCIMU"}) {
        const QString part = settings.read(QString::fromLatin1(key));
        if (!part.isEmpty())
            address += (address.isEmpty() ? QString() : QStringLiteral(" ")) + part;
    }
    data.setVariable(QStringLiteral("companyAddress"), address);
    data.setVariable(QStringLiteral("companyTaxNumber"),
                     SplitTaxNumber(settings.read(QStringLiteral("PWADO"))));
}

platform::ReportData m30Data(platform::Connection& db, int listId, const M30Year& form, int year)
{
    platform::ReportData data;
    data.addDataSet(
        QStringLiteral("persons"),
        openListQuery(db,
                      QStringLiteral("SELECT n0, ch0, ch1 FROM zrk_wlist WHERE id = :id AND nt0 = '10' "
                                     "ORDER BY ssz"),
                      listId));
    // Goes through all of m30Kinds, not just the kinds of the year, so that each data set and
    // heading variable exists whatever the year. A kind the year does not use gets the condition 1
    // = 0: in 2014, s5 has its columns but no rows.
    for (int kind : m30Kinds) {
        const bool used = form.kinds.contains(kind);
        data.addDataSet(
            QStringLiteral("s%1").arg(kind),
            openListQuery(db,
                          QStringLiteral("SELECT n0, ch0, ch1, ch2, n1, n2, n3, n4, n10 FROM zrk_wlist "
                                         "WHERE id = :id AND nt0 = '%1'%2 ORDER BY n0, ssz")
                              .arg(kind)
                              .arg(used ? QString() : QStringLiteral(" AND 1 = 0")),
                          listId));
        data.setVariable(QStringLiteral("heading%1").arg(kind), sectionHeading(kind, year));
    }
    data.setVariable(QStringLiteral("codeLine"), form.codeLine);
    data.setVariable(QStringLiteral("title"), form.title);
    setCompanyHeader(db, data);
    return data;
}

platform::ReportData personFormData(platform::Connection& db, int listId, const QString& form)
{
    platform::ReportData data;
    // T29 lists the persons by ch0 in Hungarian collation, with ssz deciding between equal values;
    // the other form keeps the plain ssz order.
    const bool notice = form == QStringLiteral("T29");
    // Column n1 is delivered under the name n2 here and in the texts below, while the values data
    // set keeps n1 and n2 apart.
    data.addDataSet(
        QStringLiteral("persons"),
        openListQuery(db,
                      QStringLiteral("SELECT szem_id, n0, ch0, ch1, n1 AS n2, n3, n4 FROM zrk_wlist WHERE "
                                     "id = :id AND nt0 = '73' ORDER BY ") +
                          (notice ? QStringLiteral("ch0") + query::CollationSql(query::Collation::Hungarian) +
                                        QStringLiteral(", ssz")
                                  : QStringLiteral("ssz")),
                      listId));
    data.addDataSet(
        QStringLiteral("texts"),
        openListQuery(db,
                      QStringLiteral("SELECT szem_id, ch0, ch1, ch2, n1 AS n2, n3, n4 FROM zrk_wlist WHERE "
                                     "id = :id AND nt0 = '0' ORDER BY szem_id, ssz"),
                      listId));
    // nt0 is compared as text, so the kinds are listed one by one: a text range from '1' to '69'
    // would also let in '100'. The list leaves out '0' and '73', which the two data sets above
    // read.
    QStringList valueKinds;
    for (int kind = 1; kind <= 69; ++kind)
        valueKinds << QStringLiteral("'%1'").arg(kind);
    data.addDataSet(
        QStringLiteral("values"),
        openListQuery(
            db,
            QStringLiteral("SELECT szem_id, ch0, n1, n2, n3, n4, ch13, nt0, ssz, n13 FROM zrk_wlist "
                           "WHERE id = :id AND nt0 IN (%1) ORDER BY szem_id, ssz")
                .arg(valueKinds.join(QStringLiteral(", "))),
            listId));
    const CompanyBlock company = CompanyBlock::read(db);
    company.setListVariables(data);
    data.setVariable(QStringLiteral("companyTaxNumber"), company.taxNumber);
    return data;
}

} // namespace

// Cuts by position, so the input must be bare digits without hyphens: 12345678242 becomes
// 12345678-2-42. Eight characters or fewer come back trimmed but undivided, an empty text stays
// empty, and anything after the eleventh character is dropped.
QString SplitTaxNumber(const QString& taxNumber)
{
    const QString digits = taxNumber.trimmed();
    QStringList parts{digits.left(8)};
    if (digits.size() > 8)
        parts << digits.mid(8, 1);
    if (digits.size() > 9)
        parts << digits.mid(9, 2);
    return parts.join(QLatin1Char('-'));
}

std::optional<M30Year> M30YearFor(int year)
{
    // The range is wider than the one the runner prints, so lists of earlier years can be opened
    // too.
    if (year < 2007 || year > 2023)
        return std::nullopt;
    const QString y = QString::number(year);
    M30Year form;
    // Padded to two digits: 2007 gives "07M30 " with the trailing space, where a plain remainder
    // would give 7.
    form.codeLine = QStringLiteral("%1M30 ").arg(year % 100, 2, 10, QLatin1Char('0'));
    if (year <= 2010) {
        form.title = QStringLiteral("A munkáltató (társas vállalkozás, pjt) által kiadott igazolás a ") + y +
                     QStringLiteral(" évi szja bevalláshoz");
        form.kinds = {0, 1, 2, 3, 4, 5, 6};
    } else if (year <= 2015) {
        form.title = QStringLiteral("A munkáltató, kifizető összesitett igazolása a ") + y +
                     QStringLiteral(" évi szja bevalláshoz");
        // 2014 adds kinds 8 and 11, and 2015 then drops 2 and 3. A kind named in this function
        // must also stand in m30Kinds, or m30Data creates no data set for it.
        form.kinds = year <= 2013   ? QList<int>{0, 1, 2, 3, 4}
                     : year == 2014 ? QList<int>{0, 1, 2, 3, 4, 8, 11}
                                    : QList<int>{0, 1, 4, 8, 11};
    } else {
        form.title =
            QStringLiteral("A munkáltató, kifizető összesített igazolása a ") + y + QStringLiteral(". évi ");
        form.kinds = {0, 1, 6, 7, 8, 11, 86};
    }
    return form;
}

std::optional<platform::ReportData> CertificateReport::openData(platform::Connection& db, int listId,
                                                                const QString& form, int year)
{
    // The year decides only for M30; T29 and XXX are opened whatever year is passed.
    if (form == QStringLiteral("M30")) {
        const std::optional<M30Year> m30 = M30YearFor(year);
        if (!m30)
            return std::nullopt;
        return m30Data(db, listId, *m30, year);
    }
    if (form == QStringLiteral("T29") || form == QStringLiteral("XXX"))
        return personFormData(db, listId, form);
    return std::nullopt;
}

std::optional<platform::ReportDocument> CertificateReport::build(platform::Connection& db, int listId,
                                                                 const QString& form, int year,
                                                                 const platform::ReportRunOptions& options)
{
    // Comes before the layout lookup, so the lookup sees only the three form names openData
    // accepts. The form name is also the layout name, which means the template must hold a layout
    // for each of them.
    std::optional<platform::ReportData> data = openData(db, listId, form, year);
    if (!data)
        return std::nullopt;
    return platform::ReportEngine::run(*certificateLayouts().layout(form), *data, options);
}

std::optional<platform::ReportDocument> DeclarationReport::build(platform::Connection& db, int listId,
                                                                 int kind,
                                                                 const platform::ReportRunOptions& options)
{
    platform::ReportData data;
    // Kind 1 has one group for each distinct n0, and its lines come in the same n0 order. An empty
    // list is not turned away here, unlike in kind 2.
    if (kind == 1) {
        data.addDataSet(
            QStringLiteral("groups"),
            openListQuery(db, QStringLiteral("SELECT DISTINCT n0 FROM zrk_wlist WHERE id = :id ORDER BY n0"),
                          listId));
        data.addDataSet(
            QStringLiteral("lines"),
            openListQuery(db, QStringLiteral("SELECT n0, ch0 FROM zrk_wlist WHERE id = :id ORDER BY n0, ssz"),
                          listId));
        return platform::ReportEngine::run(*declarationLayouts().layout(QStringLiteral("declaration")), data,
                                           options);
    }
    if (kind == 2) {
        platform::Query persons(
            db, QStringLiteral("SELECT id, ch0, szem_id, nev FROM zrk_wlist WHERE id = :id AND n0 "
                               "= :n0 ORDER BY ssz"));
        // The list id is bound twice: person rows carry it in n0 as well, while the detail lines
        // below have n0 = 0. The id must therefore not be 0, or both queries would read the same
        // rows.
        persons.bind(QStringLiteral("id"), listId).bind(QStringLiteral("n0"), listId).open();
        // Without person rows there is no document, and the caller gets the same nullopt as for an
        // unknown kind.
        if (persons.isEmpty())
            return std::nullopt;
        data.addDataSet(QStringLiteral("persons"), std::make_shared<platform::QueryDataSet>(persons));
        data.addDataSet(
            QStringLiteral("lines"),
            openListQuery(db,
                          QStringLiteral("SELECT szem_id, ch0 FROM zrk_wlist WHERE id = :id AND n0 = 0 "
                                         "ORDER BY szem_id, ssz"),
                          listId));
        return platform::ReportEngine::run(*declarationLayouts().layout(QStringLiteral("specialTax")), data,
                                           options);
    }
    return std::nullopt;
}

} // namespace returns
