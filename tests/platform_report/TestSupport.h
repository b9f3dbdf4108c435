#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasurer.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace reporttest {

// A dataset from field names and rows given as text ("a|b|c" per row, "" for null).
std::shared_ptr<platform::MemoryDataSet> dataSet(const QStringList& fields, const QStringList& rows);

// Lays the template out with deterministic metrics (2 mm per character and 4 mm per line at
// 10 pt) and a fixed moment 2024.03.05 14:30:00.
platform::ReportDocument layOut(const QString& templateXml, const platform::ReportData& data);

// "page 1: a, b | page 2: c": the texts of every page, for compact expectations.
QString pagesText(const platform::ReportDocument& document);

} // namespace reporttest
