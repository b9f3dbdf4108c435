#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's own Hungarian texts (file choice, print and page set-up dialogs, standard buttons,
// tool tips of the widgets) from the system's Qt translations (Debian: qt6-translations-l10n). False
// when they are not installed: Qt's dialogs then speak English, and nothing else changes.
bool InstallHungarianQtTranslations(QCoreApplication& application);

} // namespace platform
