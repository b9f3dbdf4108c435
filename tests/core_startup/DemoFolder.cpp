/*
 * Builds a throwaway demo installation for a test and drives the login and the command-line
 * options against it. The constructor writes an ini for the engine in use and only then creates
 * the databases from that folder; the destructor takes them away again. Callers pass the folder's
 * path to the two free functions. Signing in changes the shared session, which is therefore reset
 * at both ends of a folder's life.
 */
#include "DemoFolder.h"

#include "core/login/LoginFlow.h"
#include "core/session/SessionState.h"
#include "core/startup/DemoData.h"
#include "core/startup/ProgramOptions.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

using testsupport::TestServer;

DemoFolder::DemoFolder(const QString& prefix)
{
    ResetSession();
    if (TestServer::isPostgres()) {
        // With prefix "zj", process 4321 and random number 77 the names are "zjc_4321_77" and
        // "zji_4321_77", which keeps test processes on one server apart.
        const QString tag = QStringLiteral("%1_%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::global()->bounded(1000000));
        commonDb_ = prefix + QStringLiteral("c_") + tag;
        instanceDb_ = prefix + QStringLiteral("i_") + tag;
        // The file object ends with this branch and closes the file, so the text is on disk before
        // the databases are created.
        QFile ini(QDir(dir_.path()).filePath(QStringLiteral("RUDAVEZiv_oru.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the ini of the demo folder");
        ini.write(QStringList{TestServer::server(), commonDb_, TestServer::login(), TestServer::password(),
                              demo::InstanceName}
                      .join(QStringLiteral("$$"))
                      .toUtf8());
    } else {
        if (!demo::WriteEmbeddedIni(dir_.path()))
            throw std::runtime_error("cannot write the ini of the demo folder");
        commonDb_ = QStringLiteral("ZRK_Quvex");
        instanceDb_ = demo::InstanceDb;
    }
    demo::CreateDemoDatabases(dir_.path(), instanceDb_);
}

DemoFolder::~DemoFolder()
{
    ResetSession();
    if (TestServer::isPostgres()) {
        // PostgreSQL cannot drop the database a connection is in, so the drops go through another
        // one.
        const platform::DatabaseServer server(TestServer::connectionString(QStringLiteral("master")));
        server.drop(instanceDb_);
        server.drop(commonDb_);
    }
    platform::DataLocation::setDefaultFolder(QString());
}

OptionRun runOption(const QStringList& arguments, const QString& folder, const QString& input)
{
    QString inText = input;
    QString outText;
    QString errText;
    QTextStream in(&inText);
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = RunProgramOption(arguments, folder, in, out, err);
    out.flush();
    err.flush();
    return {code, outText, errText};
}

bool signInAsDemoAdministrator(const QString& folder)
{
    LoginFlow login(folder);
    if (login.init({}) != LoginCode::ReadyToShow)
        return false;
    // The first step carries the name and password, the second neither; the result counts only
    // after both.
    login.step(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), 0);
    login.step(QString(), QString(), 0);
    return login.result() == LoginCode::SignedIn;
}
