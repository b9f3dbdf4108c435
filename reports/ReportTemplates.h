#pragma once

#include <QString>

// The resource path of a printing window's template file (":/reports/TfJcAnal_rep.xml").
// Linking the library `reports` compiles every template into the program.
QString ReportTemplatePath(const QString& windowName);
