#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool InstallHungarianQtTranslations(QCoreApplication& application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // "qt" is the catalogue of every Qt module's texts; "qtbase" alone where the former is missing.
    for (const char* catalogue : {"qt", "qtbase"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(hungarian, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace platform
