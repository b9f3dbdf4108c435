/*
 * Computes a stored list's pages through a supplied report function and opens them in a preview,
 * and stores a list's choices under a fresh id for it.
 */
#include "core/listreport/ListPrinter.h"

#include "core/session/DataModule.h"
#include "platform/report_ui/ReportPreview.h"

#include <utility>

ListPrinter::ListPrinter(const QString& name, const WindowContext& context, Report report, QWidget* parent)
    : QWidget(parent), context_(context), report_(std::move(report))
{
    setObjectName(name);
}

platform::ReportPreview* ListPrinter::preview(int listId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    std::optional<platform::ReportDocument> document = report_(dm.adoPeldany, listId);
    if (!document)
        return nullptr;
    return platform::ReportPreview::showReport(std::move(*document));
}

// The id is returned only after keep succeeded; if keep throws, the caller gets no id to preview.
int ListPrinter::keepUnderNewId(const WindowContext& context, const Keep& keep, const QString& refusal)
{
    TDataModule1& dm = context.requireDataModule(refusal);
    const int id = dm.NextId();
    keep(dm.adoPeldany, id);
    return id;
}
