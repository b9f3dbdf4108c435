/*
 * Turns a rendered run into a report: PrintList takes the connection from the session's data
 * module, has ListReport build the report and passes it to the preview.
 */
#include "queries/listgen/TfLista_rep.h"

#include "core/session/DataModule.h"
#include "platform/report_ui/ReportPreview.h"
#include "queries/listgen/ListReport.h"

TfLista_rep::TfLista_rep(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfLista_rep"));
}

platform::ReportPreview* TfLista_rep::PrintList(int listId, int renderId, const QString& orientation)
{
    // Without a data module the call ends here with this message, before building starts.
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    return platform::ReportPreview::showReport(
        listgen::ListReport::build(dm.adoPeldany, listId, renderId, orientation));
}
