#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace posting {

// Saves the posting files of a run: each file whole through QSaveFile, and a run's several files all
// or none.
class PostingFileSaver {
public:
    struct File {
        QString path;
        QByteArray bytes;
    };
    struct Result {
        QStringList written;
        QString error; // the clerk's message; empty when every file was saved
        bool ok() const { return error.isEmpty(); }
    };

    // Writes the bytes to an open device; the clerk's message when it refuses, else empty.
    static QString write(QIODevice& device, const QString& name, const QByteArray& bytes);
    // Every file written to its side file first; only when all were written whole are they put in place.
    static Result save(const QList<File>& files);

    // A name that a setting's prefix starts: the prefix's folder (backslashes are separators) and its
    // last part followed by `rest`, made safe as one file name.
    static QString prefixedName(const QString& prefix, const QString& rest);
    // The three Kulcs names: the setting's prefix followed by the year, the month without leading zero
    // and ".csv", ".001", ".002"; backslashes of the setting are separators.
    static QStringList kulcsNames(const QString& prefix, const QDate& period);
};

} // namespace posting
