#include "closing/checks/TfBankszamos_rep.h"

#include "closing/checks/BankCheckReport.h"
#include "core/session/DataModule.h"
#include "platform/report_ui/ReportPreview.h"

TfBankszamos_rep::TfBankszamos_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfBankszamos_rep"));
}

platform::ReportPreview* TfBankszamos_rep::PrintCheckList(int listId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    std::optional<platform::ReportDocument> document = closing::BankCheckReport::build(dm, listId);
    if (!document)
        return nullptr;
    return platform::ReportPreview::showReport(std::move(*document));
}
