/*
 * Computes the documents of a list's persons over the data module's connection and opens them in
 * the report preview.
 */
#include "core/worklist/TfSzt1_rep.h"

#include "core/session/DataModule.h"
#include "core/worklist/PersonDocumentsReport.h"
#include "platform/data/DbError.h"
#include "platform/report_ui/ReportPreview.h"

TfSzt1_rep::TfSzt1_rep(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfSzt1_rep"));
}

platform::ReportPreview* TfSzt1_rep::PrintPersonDocuments(int listId, int orderFlag, QChar code)
{
    TDataModule1* dm =
        &context_.requireDataModule(QStringLiteral("A dokumentumok nem nyomtathatók: nincs adatkapcsolat."));
    // Every code yields a document, so there is no empty result to test before the preview opens.
    return platform::ReportPreview::showReport(
        PersonDocumentsReport::build(dm->adoPeldany, listId, orderFlag, code));
}
