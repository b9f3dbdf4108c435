#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A demo folder on the test engine: the embedded ini on SQLite, an ini naming the test server (with unique
// database names beginning with the prefix) on PostgreSQL. The demo databases are created with it and
// dropped again when it goes.
class DemoFolder {
public:
    explicit DemoFolder(const QString& prefix);
    ~DemoFolder();
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

    QString path() const { return dir_.path(); }
    const QString& commonDb() const { return commonDb_; }
    const QString& instanceDb() const { return instanceDb_; }

private:
    QTemporaryDir dir_;
    QString commonDb_;
    QString instanceDb_;
};

// Signs the demo's administrator (ADMIN / ADMIN) in to the demo company of the folder, as the login
// window does; true when the session is signed in.
bool signInAsDemoAdministrator(const QString& folder);

// What a command-line option of one job printed and returned.
struct OptionRun {
    int code;
    QString out;
    QString err;
};

// Runs a command-line option in the folder with the input on its standard input.
OptionRun runOption(const QStringList& arguments, const QString& folder, const QString& input = {});
