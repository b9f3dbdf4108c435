#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace reporttest {

// Reads the members of a zip archive (stored or deflated) through its central directory.
// Just enough to look inside the XLSX files the tests write.
QMap<QString, QByteArray> readZip(const QByteArray& archive);

} // namespace reporttest
