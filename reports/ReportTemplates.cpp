/*
 * Joins prefix, window name and suffix without checking that the resource exists.
 */
#include "reports/ReportTemplates.h"

QString ReportTemplatePath(const QString& windowName)
{
    return QStringLiteral(":/reports/") + windowName + QStringLiteral(".xml");
}
