/*
 * Carries the company's name, address and tax number from the instance settings into a report.
 * read fills a block, and one of the three setters then writes it into the data as company1 to
 * company3. The setters share these variable names and differ only in the punctuation of the
 * address and tax lines, so the choice of setter decides how the printed header looks.
 */
#include "core/worklist/CompanyBlock.h"

#include "core/settings/InstanceSettings.h"
#include "platform/report/ReportDataSet.h"

CompanyBlock CompanyBlock::read(platform::Connection& db)
{
    const InstanceSettings settings(db);
    CompanyBlock block;
    block.name = settings.read(QStringLiteral("PWHN"));
    block.postalCode = settings.read(QStringLiteral("PWCIMI"));
    block.town = settings.read(QStringLiteral("PWCIMV"));
    block.street = settings.read(QStringLiteral("PWCIMU"));
    block.taxNumber = settings.read(QStringLiteral("PWADO"));
    return block;
}

void CompanyBlock::setListVariables(platform::ReportData& data) const
{
    data.setVariable(QStringLiteral("company1"), name);
    // The separators are fixed text and stay when a part is empty: without a postal code the line
    // starts with ", ".
    data.setVariable(QStringLiteral("company2"), postalCode + QStringLiteral(", ") + town + u' ' + street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám: ") + taxNumber);
}

void CompanyBlock::setPersonVariables(platform::ReportData& data) const
{
    data.setVariable(QStringLiteral("company1"), name);
    data.setVariable(QStringLiteral("company2"), postalCode + u',' + town + u' ' + street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám : ") + taxNumber);
}

void CompanyBlock::setRangeListVariables(platform::ReportData& data) const
{
    // Pairs the list printer's address line with the person printer's tax line, so neither of the
    // other setters can stand in for this one.
    data.setVariable(QStringLiteral("company1"), name);
    data.setVariable(QStringLiteral("company2"), postalCode + QStringLiteral(", ") + town + u' ' + street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám : ") + taxNumber);
}
