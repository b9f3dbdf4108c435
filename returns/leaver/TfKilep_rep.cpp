#include "returns/leaver/TfKilep_rep.h"

#include "core/session/DataModule.h"
#include "efiling/returns/ReturnError.h"
#include "platform/ui/Dialogs.h"
#include "returns/forms/T1041File.h"

TfKilep_rep::TfKilep_rep(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKilep_rep"));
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
        const returns::FormFile file = writer.build(mode, personId);
        file.save();
        context_.dialogs().information(returns::T1041File::savedMessage(file, writer.namePart()));
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
    }
}
