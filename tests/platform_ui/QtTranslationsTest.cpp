// Qt's own dialogs speak Hungarian once the program has installed Qt's translations.
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, QtsDialogTextsBecomeHungarian)
{
    // Without the translation file nothing can be loaded, so the test is skipped instead of
    // failing.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_hu.qm")))
        GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
    ASSERT_TRUE(platform::InstallHungarianQtTranslations(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Mentés másként"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    // The installed translators are children of the application and would otherwise stay active
    // for later tests in the same process. findChildren returns its own list, so deleting a child
    // does not disturb the loop.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace
