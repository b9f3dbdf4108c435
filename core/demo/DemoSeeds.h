#pragma once

#include "platform/data/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What every subsystem's part of the demo company shares: the company's name and current period, and
// the writer of literal rows. Each subsystem keeps its parts in its demo/ folder and adds them with
// their order through its registration (ProgramRegistry::addDemoRows); the demo creation
// (core/startup/DemoData.cpp) runs them in that order.
namespace demo {

inline const QString InstanceName = QStringLiteral("Demo Kft.");
inline constexpr int PeriodYear = 2024;
inline constexpr int PeriodMonth = 3;

} // namespace demo

namespace demo::seeds {

// A settings row of the instance (zrk_puy).
struct Setting {
    const char* key;
    const char* type;
    QString value;
    int length;
};

// Runs the statement once per row, binding the row's values to the names in order.
void insertRows(platform::Connection& connection, const QString& sql, const QList<QVariantList>& rows,
                const QStringList& names);

} // namespace demo::seeds
