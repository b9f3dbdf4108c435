#pragma once

#include <QString>

#include <optional>

class InstallationSettings;

// The connection ini "RUDAVEZiv_oru.ini": the first line holds five fields separated by "$$", each
// trimmed; further lines are ignored. The program never writes it (the demo set-up does, once).
struct ConnectionIni {
    QString server;        // empty or "local": SQLite files in data/ beside the ini
    QString commonDb;      // "ZRK_Quvex" when empty
    QString sqlLogin;      // the server administrator's login when empty
    QString sqlPassword;   // revealed; the installation's default SQL password when empty
    QString queryInstance; // the instance the query-only user opens
    // Why the password field (or the default SQL password) could not be opened: the key file's path
    // and what is wrong with it; empty when the password was read. Never holds the secret.
    QString passwordProblem;

    static QString fileName();        // "RUDAVEZiv_oru.ini"
    static QString defaultCommonDb(); // "ZRK_Quvex"
    static QString defaultSqlLogin(); // "postgres", the PostgreSQL server's administrator

    // The fields of a first line with the defaults applied. A protected password field is opened
    // with the installation's key; one that does not open reads as an empty password.
    static ConnectionIni parse(const QString& firstLine, const InstallationSettings& settings);
};

// The login ini "KALINORdb_log.ini" (optional): line 1 the user name, line 2 the password (plain or
// protected), both trimmed.
struct LoginIni {
    QString userName;
    QString password;
    QString passwordProblem; // as in ConnectionIni

    static QString fileName(); // "KALINORdb_log.ini"
    static LoginIni parse(const QString& text, const InstallationSettings& settings);
};

// One of the small settings files read whole. Only a regular file (a link to one is followed) of at
// most kMaxIniFileSize bytes is read: a device, a FIFO or a folder in its place would hang or exhaust
// the program. The text is UTF-8 when the bytes are valid UTF-8, otherwise Windows-1250, the code page
// of files written by older installations.
struct IniFileRead {
    enum class Status { Missing, Read, Refused };
    static constexpr qint64 kMaxIniFileSize = 64 * 1024;

    Status status = Status::Missing;
    QString text;  // Read: the decoded text
    QString error; // Refused: the file's path and what is wrong with it
};
IniFileRead ReadIniFile(const QString& path);

// Reads the ini files of a folder; nothing when the file is missing or refused, and then error (when
// given) tells which file is wrong and why (empty for a missing file).
std::optional<ConnectionIni> ReadConnectionIni(const QString& folder, const InstallationSettings& settings,
                                               QString* error = nullptr);
std::optional<LoginIni> ReadLoginIni(const QString& folder, const InstallationSettings& settings,
                                     QString* error = nullptr);
