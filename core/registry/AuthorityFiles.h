#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>

class TDataModule1;

// What the writer of an authority file is given: the caller's set-up of the writer window and the
// window's progress display.
struct AuthorityFileJob {
    QChar mode;
    QString text;   // the caller's text: a work-list id, a year, ...
    QString period; // the caller's period text, as given
    QString file;   // the file that the set-up named for the mode (from the prefix settings)
    // The monthly return's kind and period fields as its callers set them (empty where not set).
    QChar returnKind = QLatin1Char(' ');
    QString year;
    QString month;
    QString firstDay;
    QString lastDay;
    QString periodFrom;
    QString periodTo;

    // Told after each person of a long collection; returning false stops it.
    std::function<bool(int done, int total, const QString& name)> progress;
    // Told the stage of a collection that runs in stages.
    std::function<void(const QString& stage)> stage;
    // Told when the collection is over, with the file that is saved next.
    std::function<void(const QString& file)> saving;
};

// The writers of the authority files by mode letter, as the subsystems registered them
// (ProgramRegistry::addAuthorityFile). A writer saves its file whole or not at all and returns the
// saved file's name; it throws with the reason in Hungarian (the e-filing's ReturnError, a DbError).
class AuthorityFiles {
public:
    using Writer = std::function<QString(TDataModule1& dm, const AuthorityFileJob& job)>;

    // The writer under each of the letters (a letter registered again takes the later writer).
    void add(QStringView modes, const Writer& writer);
    // The writer of the mode (nullptr when none is registered).
    const Writer* writer(QChar mode) const;

private:
    QHash<QChar, Writer> writers_;
};
