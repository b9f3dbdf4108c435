/*
 * Previews the certificates of a work list. CertificateReport builds the complete document from
 * the session's database before anything opens, so a result of false means that nothing appeared
 * on the screen.
 */
#include "returns/certificate/Tflista_ado_07M30_nyomtat.h"

#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "returns/certificate/CertificateReports.h"

Tflista_ado_07M30_nyomtat::Tflista_ado_07M30_nyomtat(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("Tflista_ado_07M30_nyomtat"));
}

bool Tflista_ado_07M30_nyomtat::PrintCertificates(int listId, const QString& form, int year)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    // The clock is read once here, and the build gets that single time through its options.
    options.now = platform::Clock::now();
    std::optional<platform::ReportDocument> document =
        returns::CertificateReport::build(dm.adoPeldany, listId, form, year, options);
    if (!document)
        return false;
    platform::ReportPreview::showReport(*document, parentWidget());
    return true;
}
