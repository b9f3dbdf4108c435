#include "core/login/LoginFiles.h"

#include "core/login/InstallationSettings.h"
#include "core/text/TextRoutines.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

const QString kSeparator = QStringLiteral("$$");

QString firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    QString line = end < 0 ? text : text.left(end);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

QString revealed(const QString& value, const InstallationSettings& settings)
{
    return settings.protector().reveal(value).value_or(QString());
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
    auto field = [&](int n) { return TrimText(FieldOf(first, n, kSeparator)); };
    ConnectionIni ini;
    ini.server = field(1);
    ini.commonDb = DefaultIfBlank(field(2), defaultCommonDb());
    ini.sqlLogin = DefaultIfBlank(field(3), defaultSqlLogin());
    const QString password = field(4);
    ini.sqlPassword = password.isEmpty() ? settings.defaultSqlPassword() : revealed(password, settings);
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
    if (lines.size() > 1)
        ini.password = revealed(TrimText(lines.at(1)), settings);
    return ini;
}

std::optional<QString> ReadIniText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePage::windows1250().decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<ConnectionIni> ReadConnectionIni(const QString& folder, const InstallationSettings& settings)
{
    const std::optional<QString> text = ReadIniText(QDir(folder).filePath(ConnectionIni::fileName()));
    if (!text)
        return std::nullopt;
    return ConnectionIni::parse(*text, settings);
}

std::optional<LoginIni> ReadLoginIni(const QString& folder, const InstallationSettings& settings)
{
    const std::optional<QString> text = ReadIniText(QDir(folder).filePath(LoginIni::fileName()));
    if (!text)
        return std::nullopt;
    return LoginIni::parse(*text, settings);
}
