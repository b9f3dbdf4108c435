/*
 * Turns a list id and a layout code into a report on screen: WorkListReport computes the pages
 * over the data module's connection and the preview takes them over.
 */
#include "core/worklist/TfJcAnal_rep.h"

#include "core/session/DataModule.h"
#include "core/worklist/WorkListReport.h"
#include "platform/data/DbError.h"
#include "platform/report_ui/ReportPreview.h"

TfJcAnal_rep::TfJcAnal_rep(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfJcAnal_rep"));
}

platform::ReportPreview* TfJcAnal_rep::PrintWorkList(int listId, QChar code)
{
    TDataModule1* dm =
        &context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    std::optional<platform::ReportDocument> document = WorkListReport::build(dm->adoPeldany, listId, code);
    // Empty means that the code has no layout; a list without rows still yields a document and
    // goes on to the preview.
    if (!document)
        return nullptr;
    return platform::ReportPreview::showReport(std::move(*document));
}
