#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Command-line options that do one job in the working folder and end, without windows:
//   --create-demo                 the demo databases on the server the connection ini names (and,
//                                 when the folder has no ini, an ini for the embedded engine first)
//   --create-common-database      a new installation on the server the connection ini names: its
//                                 common database with the administrator ZRKQV (password set with
//                                 --set-admin-password) and the first company's database, whose
//                                 name and database name are read from standard input
//   --protect-password            reads a password from standard input and prints its protected form
//                                 (for field 4 of the connection ini or line 2 of the login ini)
//   --set-maker-password          reads the maker's login password and stores its hash
//   --set-query-password          reads the query-only user's password and stores its hash
//   --set-admin-password          reads the initial password of a new common database's administrator
//   --set-default-sql-password    reads the SQL password used when the ini leaves it empty
//   --help
// Passwords are read from standard input, never from the command line (other users can see that).

// True when the first argument is one of these options (or any other "--" word).
bool IsProgramOption(const QStringList& arguments);

// Runs the option; the process exit code.
int RunProgramOption(const QStringList& arguments, const QString& folder, QTextStream& in, QTextStream& out,
                     QTextStream& err);
