/*
 * Turns a work list into a declaration preview in two steps: DeclarationReport builds the document
 * from the session's database, and a preview opens only when a document came back.
 */
#include "returns/certificate/TfAdotetel_rep1.h"

#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "returns/certificate/CertificateReports.h"

TfAdotetel_rep1::TfAdotetel_rep1(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfAdotetel_rep1"));
}

bool TfAdotetel_rep1::PrintList(int listId, int kind)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    std::optional<platform::ReportDocument> document =
        returns::DeclarationReport::build(dm.adoPeldany, listId, kind, options);
    if (!document)
        return false;
    // The preview gets this widget's parent, because the widget itself stays hidden.
    platform::ReportPreview::showReport(*document, parentWidget());
    return true;
}
