#include "core/worklist/CompanyBlock.h"

#include "core/session/DataModule.h"
#include "platform/report/ReportDataSet.h"

CompanyBlock CompanyBlock::read(TDataModule1& dm)
{
    CompanyBlock block;
    block.name = dm.GetSetting(QStringLiteral("PWHN"));
    block.postalCode = dm.GetSetting(QStringLiteral("PWCIMI"));
    block.town = dm.GetSetting(QStringLiteral("PWCIMV"));
    block.street = dm.GetSetting(QStringLiteral("PWCIMU"));
    block.taxNumber = dm.GetSetting(QStringLiteral("PWADO"));
    return block;
}

void CompanyBlock::setListVariables(platform::ReportData& data) const
{
    data.setVariable(QStringLiteral("company1"), name);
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
    data.setVariable(QStringLiteral("company1"), name);
    data.setVariable(QStringLiteral("company2"), postalCode + QStringLiteral(", ") + town + u' ' + street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám : ") + taxNumber);
}
