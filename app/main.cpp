/*
 * Reads the command line and then takes one of two paths: a console job under a plain
 * QCoreApplication, or the windowed startup under a GuardedApplication. The chosen path supplies
 * the exit code.
 */
#include "core/startup/ProgramOptions.h"
#include "core/startup/StartupSequence.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Collected by hand, because the choice of application object depends on them and
    // QCoreApplication::arguments() needs one to exist already.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Options that do one job run without a display.
    if (IsProgramOption(arguments)) {
        QCoreApplication app(argc, argv);
        QTextStream in(stdin);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunProgramOption(arguments, QDir::currentPath(), in, out, err);
    }

    platform::GuardedApplication app(argc, argv);
    platform::InstallHungarianQtTranslations(app);
    StartupSequence startup({QDir::currentPath(), arguments});
    return startup.run();
}
