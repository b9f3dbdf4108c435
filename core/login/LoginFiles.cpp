/*
 * Reads the small ini files behind the connection and the login and turns their text into structs.
 * ReadIniFile does the guarded reading and reports the file as missing, refused or read; readIni
 * passes the text to a parse function only after a successful read. Both parse functions resolve
 * passwords through the given InstallationSettings, and one that does not open leaves the password
 * empty with a reason in passwordProblem, while the other fields stay usable. InstallationSettings
 * calls ReadIniFile for its own file too.
 */
#include "core/login/LoginFiles.h"

#include "core/login/InstallationSettings.h"
#include "core/text/TextRoutines.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

const QString kSeparator = QStringLiteral("$$");

QString firstLine(const QString& text)
{
    // Text without a line feed is taken whole, and the carriage return of a Windows line ending is
    // dropped.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    QString line = end < 0 ? text : text.left(end);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// The secret behind a field; empty with the reason in problem when a protected value does not open.
QString revealed(const QString& value, const InstallationSettings& settings, QString& problem)
{
    const std::optional<QString> secret = settings.protector().reveal(value);
    if (!secret)
        problem = settings.protector().lastError();
    return secret.value_or(QString());
}

QString decoded(const QByteArray& bytes)
{
    // UTF-8 is tried first because accented Windows-1250 text is seldom valid UTF-8: an á stored
    // as the byte E1 before a plain letter is an error. The whole input is then decoded again from
    // the start. Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePage::windows1250().decode(bytes);
    // A byte order mark left in place would become part of the first field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

IniFileRead refused(const QString& path, const QString& what)
{
    IniFileRead read;
    read.status = IniFileRead::Status::Refused;
    read.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what);
    return read;
}

template <typename Ini>
std::optional<Ini> readIni(const QString& path, QString* error,
                           const std::function<Ini(const QString&)>& parse)
{
    const IniFileRead file = ReadIniFile(path);
    // Overwritten on each call, so no old message survives. Both a missing and a refused file give
    // nullopt; the text set by refused() tells them apart.
    if (error)
        *error = file.error;
    if (file.status != IniFileRead::Status::Read)
        return std::nullopt;
    return parse(file.text);
}

} // namespace

QString ConnectionIni::fileName()
{
    return QStringLiteral("RUDAVEZiv_oru.ini");
}

QString ConnectionIni::defaultCommonDb()
{
    return QStringLiteral("ZRK_Quvex");
}

QString ConnectionIni::defaultSqlLogin()
{
    return QStringLiteral("postgres");
}

ConnectionIni ConnectionIni::parse(const QString& line, const InstallationSettings& settings)
{
    const QString first = firstLine(line);
    // Fields count from 1. If only the first and fifth are filled, the server and queryInstance
    // come from the line, and the common database, login and password from the defaults.
    auto field = [&](int n) { return TrimText(FieldOf(first, n, kSeparator)); };
    ConnectionIni ini;
    ini.server = field(1);
    ini.commonDb = DefaultIfBlank(field(2), defaultCommonDb());
    ini.sqlLogin = DefaultIfBlank(field(3), defaultSqlLogin());
    const QString password = field(4);
    // Either source leaves its reason for failure in passwordProblem.
    ini.sqlPassword = password.isEmpty() ? settings.defaultSqlPassword(&ini.passwordProblem)
                                         : revealed(password, settings, ini.passwordProblem);
    ini.queryInstance = field(5);
    return ini;
}

QString LoginIni::fileName()
{
    return QStringLiteral("KALINORdb_log.ini");
}

LoginIni LoginIni::parse(const QString& text, const InstallationSettings& settings)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    LoginIni ini;
    if (!lines.isEmpty())
        ini.userName = TrimText(lines.at(0));
    // A file with a single line leaves the password empty, and lines after the second are ignored.
    if (lines.size() > 1)
        ini.password = revealed(TrimText(lines.at(1)), settings, ini.passwordProblem);
    return ini;
}

IniFileRead ReadIniFile(const QString& path)
{
    // Opened without blocking, so a FIFO cannot hang the open; its type and size are then taken
    // from the open file itself.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        // Only a name with no entry at all is a missing file; a link that leads nowhere is not.
        struct stat entry {};
        // open follows links and reports ENOENT for a dangling one as well; lstat looks at the
        // name itself, so it fails with ENOENT only when nothing is there.
        if (openError == ENOENT && ::lstat(native.constData(), &entry) != 0 && errno == ENOENT)
            return {};
        // entry starts zeroed, so if lstat failed this test is false and the error from open is
        // reported below.
        if (openError == ENOENT && S_ISLNK(entry.st_mode))
            return refused(path, QStringLiteral("a hivatkozás nem létező fájlra mutat"));
        return refused(path, QString::fromLocal8Bit(std::strerror(openError)));
    }
    struct stat info {};
    // Failures from here on are collected instead of returned at once, so that the descriptor is
    // closed on every path.
    QString problem;
    if (::fstat(fd, &info) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        problem = QStringLiteral("nem közönséges fájl");
    else if (info.st_size > IniFileRead::kMaxIniFileSize)
        problem = QStringLiteral("nagyobb %1 bájtnál").arg(IniFileRead::kMaxIniFileSize);
    QByteArray bytes;
    if (problem.isEmpty()) {
        // One byte more than allowed: a file that grew since fstat is still caught.
        bytes.resize(static_cast<qsizetype>(IniFileRead::kMaxIniFileSize) + 1);
        qsizetype total = 0;
        // A read may deliver less than was asked for, so the loop goes on until the end of the
        // file or a full buffer. A call interrupted by a signal is simply repeated.
        while (total < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                problem = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        // The buffer was sized for the largest case, so the part that was not filled is cut off
        // before decoding.
        bytes.truncate(total);
        if (problem.isEmpty() && total > IniFileRead::kMaxIniFileSize)
            problem = QStringLiteral("nagyobb %1 bájtnál").arg(IniFileRead::kMaxIniFileSize);
    }
    ::close(fd);
    if (!problem.isEmpty())
        return refused(path, problem);
    IniFileRead read;
    read.status = IniFileRead::Status::Read;
    read.text = decoded(bytes);
    return read;
}

std::optional<ConnectionIni> ReadConnectionIni(const QString& folder, const InstallationSettings& settings,
                                               QString* error)
{
    // The lambda may hold settings by reference because readIni calls it before returning.
    return readIni<ConnectionIni>(QDir(folder).filePath(ConnectionIni::fileName()), error,
                                  [&](const QString& text) { return ConnectionIni::parse(text, settings); });
}

std::optional<LoginIni> ReadLoginIni(const QString& folder, const InstallationSettings& settings,
                                     QString* error)
{
    return readIni<LoginIni>(QDir(folder).filePath(LoginIni::fileName()), error,
                             [&](const QString& text) { return LoginIni::parse(text, settings); });
}
