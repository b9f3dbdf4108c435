/*
 * Turns a pension fund return or a stored member list into report data, then runs a layout on that
 * data to give a document. The three document methods each pair one layout with its data method,
 * so the values can also be had without printing. The names under which values are set must match
 * those the layouts of the two template books use. The summary also depends on the inserts,
 * because it lays them out itself to learn their page count. Amounts, rates and dates of the
 * return reach the layouts as finished text from the three text functions.
 */
#include "closing/pensionfund/PensionReports.h"
#include "platform/data/NumberText.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "reports/ReportTemplates.h"

namespace pensionfund {

namespace {

// Loaded at the first call and kept until the program ends, so the reference stays valid and the
// template is not loaded again for each print.
const platform::LayoutBook& returnLayouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfMnypfelad_rep")));
    return book;
}

// Kept apart from returnLayouts, so printing a member list does not load the book of the return.
const platform::LayoutBook& listLayouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfMnyptagok")));
    return book;
}

// Shared by both data methods of the return. memberListData does without it, as it sets the name
// as "company" and reads the settings itself.
void setEmployer(platform::ReportData& data, const EmployerData& e)
{
    data.setVariable(QStringLiteral("name"), e.name);
    data.setVariable(QStringLiteral("taxNumber"), e.taxNumber);
}

} // namespace

QString amountText(qint64 value)
{
    return platform::GroupedWholeNumber(value);
}

// QString::number ignores the system's locale and writes a point, so the swap gives the same text
// on any machine: 1.5 becomes "1.500" and then "1,500".
QString rateText(double value)
{
    return QString::number(value, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A default QDate is invalid and gives empty text, so fields such as kilep or te_kezdet print
// blank when unset.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// Takes the month from d.period but the amounts, contact and return type from d.head, so the
// caller must fill both for the same period.
platform::ReportData PensionReports::summaryData(const ReturnFileData& d)
{
    platform::ReportData data;
    auto head = std::make_shared<platform::MemoryDataSet>(QStringList{QStringLiteral("idoszak")});
    head->addRow({d.head.idoszak});
    data.addDataSet(QStringLiteral("head"), head);
    const ReturnHead& h = d.head;
    const EmployerData& e = d.employer;
    setEmployer(data, e);
    data.setVariable(QStringLiteral("year"), d.period.yearText());
    data.setVariable(QStringLiteral("month"), d.period.monthText());
    data.setVariable(QStringLiteral("bevtip"), h.bevtip);
    // The insert sheets that print, each holding as many member lines as its page takes.
    const int sheets = d.lines.empty()
                           ? 0
                           : platform::ReportEngine::run(*returnLayouts().layout(QStringLiteral("inserts")),
                                                         insertData(d, QString()), {})
                                 .pageCount();
    // The number comes from a real run of the inserts layout, so it follows changes to that
    // template with no constant to keep in step. The tax id is passed empty because just the count
    // is used. A return without lines gives 0 and skips the run.
    data.setVariable(QStringLiteral("pages"), QString::number(sheets));
    // Blank just when postal code, town and street are all empty, as in the EmployerData that
    // ReturnStore::employer gives when a setting is missing. The test keeps a lone space and comma
    // off the sheet.
    data.setVariable(QStringLiteral("address"),
                     e.postalCode.isEmpty() && e.town.isEmpty() && e.street.isEmpty()
                         ? QString()
                         : e.postalCode + QStringLiteral(" ") + e.town + QStringLiteral(", ") + e.street);
    data.setVariable(QStringLiteral("bankAccount"), e.bankAccount);
    // The contact is the one saved in the return's head, whereas the return files take theirs from
    // the employer settings, so the two may differ.
    data.setVariable(QStringLiteral("contact"), h.kSzem.isEmpty() && h.kTel.isEmpty()
                                                    ? QString()
                                                    : h.kSzem + QStringLiteral(", ") + h.kTel);
    data.setVariable(QStringLiteral("fundName"), d.fund.name);
    data.setVariable(QStringLiteral("fundCode"), d.fund.code);
    data.setVariable(QStringLiteral("db"), amountText(h.db));
    data.setVariable(QStringLiteral("jalap"), amountText(h.jalap));
    data.setVariable(QStringLiteral("tagdij"), amountText(h.tagdij));
    data.setVariable(QStringLiteral("fkieg"), amountText(h.fkieg));
    // A rate must go through rateText: amountText takes a whole number and would cut 0.625 to 0.
    data.setVariable(QStringLiteral("fkiegSz"), rateText(h.fkiegSz));
    data.setVariable(QStringLiteral("mkieg"), amountText(h.mkieg));
    data.setVariable(QStringLiteral("kespot"), amountText(h.kespot));
    data.setVariable(QStringLiteral("befiz"), amountText(h.befiz));
    data.setVariable(QStringLiteral("vissza1"), amountText(h.vissza1));
    data.setVariable(QStringLiteral("vissza2"), amountText(h.vissza2));
    data.setVariable(QStringLiteral("dateText"), dateText(d.supplyDate));
    return data;
}

// summaryData counts pages with this data too, so a change to the rows or texts here can change
// the sheet count printed on the summary.
platform::ReportData PensionReports::insertData(const ReturnFileData& d, const QString& taxId)
{
    platform::ReportData data;
    // Column names and the values of addRow below are matched by position, 19 of each. A new
    // column has to go to the same place in both lists.
    auto lines = std::make_shared<platform::MemoryDataSet>(QStringList{
        QStringLiteral("nev"), QStringLiteral("tajsz"), QStringLiteral("jalap"), QStringLiteral("tagdij"),
        QStringLiteral("fkieg"), QStringLiteral("mkieg"), QStringLiteral("te_jalap"),
        QStringLiteral("te_tagdij"), QStringLiteral("te_fkieg"), QStringLiteral("te_mkieg"),
        QStringLiteral("osszeg"), QStringLiteral("mkieg_sz"), QStringLiteral("forgkod"),
        QStringLiteral("belep"), QStringLiteral("kilep"), QStringLiteral("te_kezdet"),
        QStringLiteral("te_vege"), QStringLiteral("jogcimkod"), QStringLiteral("te_jogcimkod")});
    for (const MemberLine& m : d.lines)
        lines->addRow({m.nev, m.tajsz, amountText(m.jalap), amountText(m.tagdij), amountText(m.fkieg),
                       amountText(m.mkieg), amountText(m.teJalap), amountText(m.teTagdij),
                       amountText(m.teFkieg), amountText(m.teMkieg), amountText(m.osszeg),
                       rateText(m.mkiegSz), m.forgkod, dateText(m.belep), dateText(m.kilep),
                       dateText(m.teKezdet), dateText(m.teVege), m.jogcimkod, m.teJogcimkod});
    data.addDataSet(QStringLiteral("lines"), lines);
    setEmployer(data, d.employer);
    data.setVariable(QStringLiteral("fundCode"), d.fund.code);
    // Read from the head and not from d.period; a head for March 2024 prints 202403.
    data.setVariable(QStringLiteral("period"), QString::number(d.head.idoszak));
    data.setVariable(QStringLiteral("taxId"), taxId);
    return data;
}

platform::ReportDocument PensionReports::summary(const ReturnFileData& data,
                                                 const platform::ReportRunOptions& options)
{
    return platform::ReportEngine::run(*returnLayouts().layout(QStringLiteral("summary")), summaryData(data),
                                       options);
}

platform::ReportDocument PensionReports::inserts(const ReturnFileData& data, const QString& taxId,
                                                 const platform::ReportRunOptions& options)
{
    return platform::ReportEngine::run(*returnLayouts().layout(QStringLiteral("inserts")),
                                       insertData(data, taxId), options);
}

// Draws two things from the rows of one list id: the rows with a person become the table, and the
// heading comes from the last row of all, with or without a person. ssz gives the order for both.
platform::ReportData PensionReports::memberListData(platform::Connection& instance, int listId)
{
    platform::ReportData data;
    platform::Query q(instance,
                      QStringLiteral("SELECT ch0, ch1, szemely, nev, ch2, n1, n2, ch3 FROM zrk_wlist "
                                     "WHERE id = :id AND szem_id IS NOT NULL ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    auto lines = std::make_shared<platform::MemoryDataSet>(QStringList{
        QStringLiteral("ch0"), QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("penztar"),
        QStringLiteral("alap"), QStringLiteral("tagdij"), QStringLiteral("kilep")});
    // Field numbers follow the SELECT, not the data set: 4, 5, 6 and 7 are ch2, n1, n2 and ch3,
    // which fill penztar, alap, tagdij and kilep. A column put into the SELECT before them shifts
    // these numbers.
    for (q.first(); !q.eof(); q.next())
        lines->addRow({q.field(0).asString(), q.field(2).value(), q.field(3).asString().trimmed(),
                       q.field(4).asString(), q.field(5).value(), q.field(6).value(), q.field(7).asString()});
    platform::Query last(instance,
                         QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = :id ORDER BY ssz DESC"));
    last.bind(QStringLiteral("id"), listId);
    last.open();
    // Descending order makes the run's last row the first record. A list id without rows gives an
    // empty heading beside an empty table.
    const QString heading = last.eof() ? QString() : last.field(0).asString();
    data.addDataSet(QStringLiteral("lines"), lines);
    data.setVariable(QStringLiteral("heading"), heading);
    // Settings are read one by one here, without the all-or-nothing test of ReturnStore::employer.
    const InstanceSettings settings(instance);
    data.setVariable(QStringLiteral("company"), settings.read(QStringLiteral("PWHN")));
    data.setVariable(QStringLiteral("address"),
                     settings.read(QStringLiteral("PWCIMI")) + QStringLiteral(", ") +
                         settings.read(QStringLiteral("PWCIMV")) + QStringLiteral(" ") +
                         settings.read(QStringLiteral("PWCIMU")));
    data.setVariable(QStringLiteral("taxNumber"), settings.read(QStringLiteral("PWADO")));
    return data;
}

platform::ReportDocument PensionReports::memberList(platform::Connection& instance, int listId,
                                                    const platform::ReportRunOptions& options)
{
    return platform::ReportEngine::run(*listLayouts().layout(QStringLiteral("list")),
                                       memberListData(instance, listId), options);
}

} // namespace pensionfund
