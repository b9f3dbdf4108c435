/*
 * Runs one command-line job and turns its outcome into an exit code. IsProgramOption tells the
 * caller whether the arguments ask for such a job, and RunProgramOption compares the first one
 * with the known options. Helpers read passwords and names from the input stream and throw on
 * unusable passwords, before anything is stored. Prompts and errors go to the error stream and
 * results to the output stream, so a result can be redirected by itself.
 */
#include "core/startup/ProgramOptions.h"

#include "core/login/InstallationSettings.h"
#include "core/login/LoginFiles.h"
#include "core/login/LoginFlow.h"
#include "core/session/SessionState.h"
#include "core/startup/DemoData.h"
#include "dbadmin/version/CommonDatabase.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DbError.h"

#include <QDir>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

// Goes to the output stream for --help and to the error stream for an unknown option.
const char* const kUsage =
    "Usage: quvex [--create-demo | --create-common-database | --protect-password | --set-maker-password |\n"
    "              --set-query-password | --set-admin-password | --set-default-sql-password | --help]\n"
    "       quvex [$$ [A | text] [text]]\n"
    "The options work in the current folder; passwords are read from standard input.\n";

// Reads one line without echo when standard input is a terminal.
QString readSecret(QTextStream& in, QTextStream& out, const QString& prompt)
{
    // With piped or redirected input there is no prompt and the terminal settings are left alone,
    // so the options also work from scripts.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        out << prompt << Qt::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only echo is switched off, in a copy; the saved settings stay as they were for the
        // restore after the read.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QString line = in.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed either, so the line break is written here to keep later
        // output off the prompt's line.
        out << Qt::endl;
    }
    return line;
}

// An empty line and the end of input are treated alike: readLine gives an empty string for both,
// and the throw keeps the caller from reaching its store step.
QString readPassword(QTextStream& in, QTextStream& prompts, const QString& prompt)
{
    const QString password = readSecret(in, prompts, prompt);
    if (password.isEmpty())
        throw std::runtime_error("the password is empty; nothing was changed");
    return password;
}

// A password typed into the login window: at most as long as its password field, and not blank
// (the window trims what is typed and asks again for a blank password).
QString readLoginPassword(QTextStream& in, QTextStream& prompts, const QString& prompt)
{
    const QString password = readPassword(in, prompts, prompt);
    // The length is taken before any trimming, so outer spaces count; a password of exactly
    // kFieldLength characters is accepted.
    if (password.size() > LoginFlow::kFieldLength)
        throw std::runtime_error("the password is longer than the " +
                                 std::to_string(LoginFlow::kFieldLength) +
                                 " characters that the login window takes; nothing was changed");
    if (password.trimmed().isEmpty())
        throw std::runtime_error("the password is blank; nothing was changed");
    return password;
}

int createDemo(const QString& folder, QTextStream& out)
{
    // False for a folder that already has an ini: that file is kept, and the demo databases go to
    // whatever server it names.
    if (demo::WriteEmbeddedIni(folder))
        out << "Wrote " << ConnectionIni::fileName() << " for the embedded engine (data/ in this folder)."
            << Qt::endl;
    demo::CreateDemoDatabases(folder);
    out << "Created the demo databases. Sign in as " << demo::AdminLogin << " with the password "
        << demo::AdminPassword << " and choose \"" << demo::InstanceName << "\"." << Qt::endl;
    return 0;
}

// A new installation: the common database that the folder's connection ini names, with the
// installation's administrator, and the first company's database with the program's schema.
int createCommonDatabase(const QString& folder, QTextStream& in, QTextStream& out, QTextStream& err)
{
    // Fails before the questions are asked when the folder has no ini, since both the server and
    // the common database's name come from it.
    const InstallationSettings settings(folder);
    const std::optional<ConnectionIni> ini = ReadConnectionIni(folder, settings);
    if (!ini)
        throw std::runtime_error("no " + ConnectionIni::fileName().toStdString() + " in " +
                                 folder.toStdString());
    platform::DataLocation::setDefaultFolder(QDir(folder).filePath(QStringLiteral("data")));
    // These prompts appear even when input is piped, unlike the password prompts. The company name
    // is read first and the database name second, one line each, so a script must supply them in
    // that order.
    err << "Company name: " << Qt::flush;
    const QString company = in.readLine().trimmed();
    err << "Company database name: " << Qt::flush;
    const QString database = in.readLine().trimmed();
    const QString server =
        BuildConnectionString(ini->server, QStringLiteral("master"), ini->sqlLogin, ini->sqlPassword);
    // The administrator's password is passed as the stored hash and is not asked for here.
    // CreateInstallation reports a refusal as returned text, where an empty string means success;
    // errors it throws are handled in RunProgramOption.
    const QString problem = dbadmin::CreateInstallation(server, ini->commonDb, company, database,
                                                        settings.administratorPasswordHash());
    if (!problem.isEmpty()) {
        err << "quvex: " << problem << Qt::endl;
        return 1;
    }
    out << "Created the common database " << ini->commonDb << " and the company database " << database
        << ". Sign in as ZRKQV with the installation's administrator password." << Qt::endl;
    return 0;
}

} // namespace

bool IsProgramOption(const QStringList& arguments)
{
    // Tests the prefix only, so a mistyped option such as --create-dmo ends with the usage text
    // and exit code 2 and is not taken for a sign-in argument.
    return !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"));
}

// Returns 0 when the job is done, 1 when it failed with a message, and 2 when the option is
// unknown.
int RunProgramOption(const QStringList& arguments, const QString& folder, QTextStream& in, QTextStream& out,
                     QTextStream& err)
{
    // value(0) gives an empty string for an empty list, which then ends in the unknown-option
    // branch.
    const QString option = arguments.value(0);
    try {
        // Handled before the settings object below is built, because this job may first have to
        // write the folder's ini; CreateDemoDatabases then opens settings of its own.
        if (option == QLatin1String("--create-demo"))
            return createDemo(folder, out);
        InstallationSettings settings(folder);
        if (option == QLatin1String("--protect-password")) {
            // The prompt goes to err, so out carries nothing but the protected text and can be
            // redirected into a file.
            out << settings.protector().protect(readPassword(in, err, QStringLiteral("Password: ")))
                << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--set-maker-password")) {
            settings.setMakerPassword(readLoginPassword(in, err, QStringLiteral("Maker's password: ")));
            out << "Stored the maker's password in " << settings.filePath() << "." << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--set-query-password")) {
            settings.setQueryPassword(readLoginPassword(in, err, QStringLiteral("Query-only password: ")));
            out << "Stored the query-only password in " << settings.filePath() << "." << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--create-common-database"))
            return createCommonDatabase(folder, in, out, err);
        if (option == QLatin1String("--set-admin-password")) {
            settings.setAdministratorPassword(
                readLoginPassword(in, err, QStringLiteral("New common database's administrator password: ")));
            out << "Stored the administrator's initial password in " << settings.filePath() << "."
                << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--set-default-sql-password")) {
            // Uses readPassword and not readLoginPassword: this one is not typed into the login
            // window, so the field's length limit and the blank check do not apply.
            settings.setDefaultSqlPassword(readPassword(in, err, QStringLiteral("Default SQL password: ")));
            out << "Stored the default SQL password in " << settings.filePath() << "." << Qt::endl;
            return 0;
        }
        if (option == QLatin1String("--help")) {
            out << kUsage;
            return 0;
        }
        err << "Unknown option " << option << "\n" << kUsage << Qt::flush;
        return 2;
    } catch (const platform::DbError& error) {
        err << "quvex: " << error.message() << Qt::endl;
    } catch (const std::exception& error) {
        err << "quvex: " << error.what() << Qt::endl;
    }
    // Reached only from the two handlers above; every path inside the try returns its own code.
    return 1;
}
