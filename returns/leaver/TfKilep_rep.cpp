/*
 * Turns a work-list row into a previewed or printed leaver document, and writes the T1041 file.
 * Both jobs fetch the data module from the window context on each call, leave the content to a
 * helper object and turn its errors into messages. The T1041 selection is set by one call and read
 * by the next, so setT1041Selection has to come before WriteT1041Xml.
 */
#include "returns/leaver/TfKilep_rep.h"

#include "core/session/DataModule.h"
#include "efiling/returns/ReturnError.h"
#include "platform/data/DbError.h"
#include "platform/report/ReportPainter.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "returns/forms/T1041File.h"
#include "returns/leaver/LeaverDocuments.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TfKilep_rep::TfKilep_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), printerChooser_(showPrintDialog)
{
    setObjectName(QStringLiteral("TfKilep_rep"));
    setWindowTitle(QStringLiteral("Kilépő dolgozó riportok"));
}

platform::ReportPreview* TfKilep_rep::PrintFromWorkList(int id)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozó riportjához nincs adatkapcsolat."));
    std::optional<returns::LeaverPrintout> printout;
    try {
        returns::LeaverDocuments documents(dm.adoPeldany, [&dm] { return dm.NextId(); });
        printout = documents.prepare(id);
    } catch (const platform::DbError& e) {
        context_.dialogs().error(e.message());
        return nullptr;
    }
    if (!printout || !printout->document)
        return nullptr;
    // The document is moved into the preview, so the printout must not be used after this.
    if (printout->preview)
        return platform::ReportPreview::showReport(std::move(*printout->document), this);
    // The printer is set up from the document before the chooser runs, so the dialog opens on
    // those settings. A cancelled dialog prints nothing and gives no message; only a failed print
    // does.
    QPrinter printer(QPrinter::HighResolution);
    platform::ReportPrinting::setUpPrinter(*printout->document, printer);
    if (printerChooser_ && printerChooser_(printer, this) &&
        !platform::ReportPrinting::print(*printout->document, printer))
        context_.dialogs().error(QStringLiteral("A nyomtatás nem sikerült."));
    return nullptr;
}

void TfKilep_rep::setT1041Selection(bool groupRun, const QString& dateText)
{
    T1041GroupRun = groupRun;
    T1041DateText = dateText;
}

void TfKilep_rep::WriteT1041Xml(const QString& mode, const QString& personId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A T1041-es bejelentőhöz nincs adatkapcsolat."));
    returns::T1041File writer(dm.adoPeldany, [&dm](int person, const QString& which, const QString& part) {
        return dm.PersonNamePart(person, which, part);
    });
    writer.groupRun = T1041GroupRun;
    writer.dateText = T1041DateText;
    try {
        // Building and saving both come before the message, so a refusal in either one skips it.
        const returns::FormFile file = writer.build(mode, personId);
        file.save();
        context_.dialogs().information(returns::T1041File::savedMessage(file, writer.namePart()));
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
    }
}
