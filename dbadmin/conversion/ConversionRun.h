#pragma once

#include "dbadmin/conversion/ConversionContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class Connection;
}

namespace conversion {

// The folder of the conversion's files from the text of the folder edit: the text with one separator
// at its end, whether it was written with none, one or two; empty text gives the empty folder (the
// working directory).
QString conversionFolder(const QString& text);

// The lines of a file, decoded from code page 852 or read as Windows-1250 bytes as they stand, split at
// its line breaks (a break at the very end opens no further line). A file that cannot be read stops
// the run, naming it.
QStringList readFileLines(const QString& path, bool dos852);

// One pass of the run: its number in the order of the older program's files, the file, whether the
// file's letters come in code page 852, and the import that reads its lines.
struct ConversionPass {
    int number = 0;
    QString file;
    bool dos852 = true;
    std::function<std::unique_ptr<LineImport>(ConversionContext&)> import;
};

// What the window shows while a run works.
class ConversionProgress {
public:
    virtual ~ConversionProgress() = default;
    // A pass begins: its number among lastPass passes and the path of its file.
    virtual void passStarted(int pass, int lastPass, const QString& path) = 0;
    // The line of the given index (from 0) goes to the import; maximum is the line bar's end.
    virtual void lineReached(int index, int maximum) = 0;
};

// The conversion of the older program's export files into the instance: every pass in order, each line
// of a file but its last through the file's import, then the closing steps (citizenships without
// trailing blanks, the person-year and monthly rows of ZRK_konvertalas_utan_fut1 for 2009) and the
// version mark " 3.33 ". The run is one transaction: a failure anywhere stops it with its message and
// leaves the instance as it was, so a run after a failed one never doubles rows. Every file must be
// there before anything starts. The new rows' ids come from the instance's sequence a block at a time.
class ConversionRun {
public:
    ConversionRun(platform::Connection& db, QString user, std::function<void(const QString&)> inform);

    // The passes in the order they run.
    static QList<ConversionPass> passes();
    // The number the last pass of the older program's order carries (the pass bar's end).
    static constexpr int lastPass = 19;
    static inline const QString versionMark = QStringLiteral(" 3.33 ");

    // The persons the instance already holds (the window asks before it converts beside them).
    static int personCount(platform::Connection& db);
    // The files of the passes that the folder lacks.
    static QStringList missingFiles(const QString& folder);

    // Runs the conversion of the folder's files; the notes of the run log. Throws ConversionError or
    // platform::DbError with a Hungarian message, and the instance is unchanged.
    QStringList run(const QString& folder, ConversionProgress* progress = nullptr);

private:
    platform::Connection& db_;
    QString user_;
    std::function<void(const QString&)> inform_;

    void runPass(const ConversionPass& pass, const QString& folder, ConversionContext& context,
                 ConversionProgress* progress, QStringList& notes);
};

} // namespace conversion
