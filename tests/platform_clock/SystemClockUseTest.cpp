/*
 * Scans the .cpp and .h files under the listed program folders for direct reads of the system date
 * or time and fails with the paths of those that have one. The files are searched as plain text,
 * so a match inside a comment or a string counts too.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Every "today" and "now" of the program comes from platform::Clock: no source of the program
// reads the system date or time itself, so tests can set the day they run on.
TEST(SystemClockUse, OnlyTheClockReadsTheSystemTime)
{
    static const QRegularExpression systemTime(
        QStringLiteral(R"(\b(QDate::currentDate|QDateTime::currentDateTime(Utc)?|QTime::currentTime|)"
                       R"(QDateTime::currentMSecsSinceEpoch|QDateTime::currentSecsSinceEpoch|std::time\s*\(|)"
                       R"(system_clock::now)\b)"));
    // Collected instead of asserted at once, so that one failure message names the offenders
    // together.
    QStringList offenders;
    const QString root = QStringLiteral(ZRK_SOURCE_DIR);
    for (const QString& folder :
         {QStringLiteral("app"), QStringLiteral("core"), QStringLiteral("database"),
          QStringLiteral("platform"), QStringLiteral("reports"), QStringLiteral("reference"),
          QStringLiteral("personnel"), QStringLiteral("payroll"), QStringLiteral("closing"),
          QStringLiteral("efiling"), QStringLiteral("posting"), QStringLiteral("returns"),
          QStringLiteral("queries"), QStringLiteral("student"), QStringLiteral("dbadmin")}) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral("platform/clock/Clock.cpp")))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            if (systemTime.match(QString::fromUtf8(file.readAll())).hasMatch())
                offenders.append(path.mid(root.size() + 1));
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral(", ")).toStdString();
}
