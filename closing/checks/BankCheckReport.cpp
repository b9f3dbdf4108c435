/*
 * Reads a kept range back from the work list, runs the person and account queries for it and hands
 * both results to the list's report layout. build() is the entry for printing and stops early for
 * an unknown id, while openData() can also be called alone and then yields empty datasets.
 */
#include "closing/checks/BankCheckReport.h"

#include "closing/checks/BankCheckList.h"
#include "core/listreport/ListReport.h"
#include "core/worklist/CompanyBlock.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"

namespace closing {

using platform::Query;

namespace {

// Created on the first call and reused by later builds.
const ListReport& shell()
{
    static const ListReport report(QStringLiteral("TfBankszamos_rep"));
    return report;
}

} // namespace

platform::ReportData BankCheckReport::openData(platform::Connection& db, int listId)
{
    // A list id without a row selects nothing.
    BankCheckList::Range none;
    // With numberTo left at 0, the condition asks for numbers from 1 to 0, which no person meets.
    none.numberFrom = 1;
    const BankCheckList::Range r = BankCheckList(db).kept(listId).value_or(none);

    Query persons(db);
    BankCheckList::persons(r).render().applyTo(persons);
    persons.open();

    Query accounts(db);
    BankCheckList::accounts(r).render().applyTo(accounts);
    accounts.open();
    // The accounts are copied into memory because szamla and cim are put together here and are not
    // columns of the query. The values added below must keep the order of these names.
    auto accountSet = std::make_shared<platform::MemoryDataSet>(QStringList{
        QStringLiteral("szem_id"), QStringLiteral("bank"), QStringLiteral("kod"), QStringLiteral("szamla"),
        QStringLiteral("szoveg"), QStringLiteral("nev"), QStringLiteral("cim")});
    accountSet->reserve(accounts.recordCount());
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        const auto text = [&accounts](const char* column) {
            return accounts[QString::fromLatin1(column)].asString().trimmed();
        };
        accountSet->addRow(
            {accounts[QStringLiteral("szem_id")].asInt(), text("bank"), text("kod"),
             BankCheckList::accountText(text("bszam")), text("szoveg"), text("nev"),
             text("acimi") + QStringLiteral(", ") + text("acimv") + QLatin1Char(' ') + text("acimu")});
    }

    platform::ReportData data;
    data.addDataSet(QStringLiteral("persons"), std::make_shared<platform::QueryDataSet>(persons));
    data.addDataSet(QStringLiteral("accounts"), accountSet);
    CompanyBlock::read(db).setRangeListVariables(data);
    return data;
}

std::optional<platform::ReportDocument> BankCheckReport::build(platform::Connection& db, int listId,
                                                               const platform::ReportRunOptions& options)
{
    // Without this check an unknown id would give a document without persons instead of no
    // document.
    if (!BankCheckList(db).kept(listId))
        return std::nullopt;
    return shell().build(QStringLiteral("A"), openData(db, listId), options);
}

} // namespace closing
