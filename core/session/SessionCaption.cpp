/*
 * Builds the caption tail from the session's names and the period settings, leaving out a blank
 * name together with its separator.
 */
#include "core/session/SessionCaption.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/TextRoutines.h"
#include "platform/data/DbError.h"

QString SessionCaption(TDataModule1* dataModule)
{
    const QString separator = QStringLiteral(" * ");
    QString caption;
    if (!IsBlank(InstanceName()))
        caption += separator + InstanceName();
    if (!IsBlank(UserName()))
        caption += separator + UserName();
    QString year;
    QString month;
    if (dataModule) {
        // The year is read first, so it stays in the caption when only the month's read fails.
        try {
            year = dataModule->GetSetting(QStringLiteral("PWNAPEV"));
            month = dataModule->GetSetting(QStringLiteral("PWNAPHO"));
        } catch (const platform::DbError&) {
            // A title must not fail with the connection: the period stays blank.
        }
    }
    return caption + separator + year + QLatin1Char('.') + PadLeft(month, 2, QLatin1Char('0'));
}
