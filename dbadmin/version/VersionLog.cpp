/*
 * Holds a run's log lines in memory and, while a file is open, also appends each of them to it;
 * write() works the same way for the caller with or without a file.
 */
#include "dbadmin/version/VersionLog.h"

#include "platform/text/CodePage.h"

namespace dbadmin {

bool VersionLog::open(const QString& path)
{
    close();
    lines_.clear();
    file_.setFileName(path);
    if (file_.exists())
        file_.remove();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void VersionLog::close()
{
    if (file_.isOpen())
        file_.close();
}

void VersionLog::clear()
{
    close();
    lines_.clear();
}

void VersionLog::write(const QString& line)
{
    lines_ << line;
    if (!file_.isOpen())
        return;
    file_.write(CodePage::windows1250().encode(line + QStringLiteral("\r\n")));
    // Flushed line by line, so the file shows how far a broken-off run came.
    file_.flush();
}

QString VersionLog::elapsedText(qint64 milliseconds)
{
    // 3725000 ms is 3725 seconds, shown as 01:02:05.
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace dbadmin
