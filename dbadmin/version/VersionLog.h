#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace dbadmin {

// The log of one version run: every line goes at once to the file (Windows-1250, CR LF) and is kept
// for the caller. A file that cannot be made leaves the lines in memory only.
class VersionLog {
public:
    // Deletes the file of that path and starts it anew; false when it cannot be created.
    bool open(const QString& path);
    void close();
    // Closes the file and forgets the lines.
    void clear();
    void write(const QString& line);

    const QStringList& lines() const { return lines_; }
    bool isOpen() const { return file_.isOpen(); }

    // A duration as "hh:mm:ss".
    static QString elapsedText(qint64 milliseconds);

private:
    QFile file_;
    QStringList lines_;
};

} // namespace dbadmin
