#include "core/worklist/TfSzt1_rep.h"

#include "core/session/DataModule.h"
#include "core/worklist/PersonDocumentsReport.h"
#include "platform/data/DbError.h"
#include "platform/report_ui/ReportPreview.h"

TfSzt1_rep::TfSzt1_rep(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfSzt1_rep"));
}

platform::ReportPreview* TfSzt1_rep::PrintPersonDocuments(int listId, int orderFlag, QChar code)
{
    TDataModule1* dm = DataModule1();
    if (!dm)
        throw platform::DbError(QStringLiteral("A dokumentumok nem nyomtathatók: nincs adatkapcsolat."));
    return platform::ReportPreview::showReport(PersonDocumentsReport::build(*dm, listId, orderFlag, code));
}
