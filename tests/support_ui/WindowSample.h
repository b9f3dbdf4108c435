#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace testsupport {

// Writes a picture of the window into the folder that ZRK_WINDOW_SAMPLES names (nothing when unset),
// to look at a window with long and accented values.
inline void saveWindowSample(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace testsupport
