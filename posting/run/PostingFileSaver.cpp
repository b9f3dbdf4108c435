/*
 * Writes a set of posting files so that a failure while preparing them leaves every target
 * untouched, and builds the file names from a configured prefix. save() first writes each file's
 * bytes to a QSaveFile and keeps it open, and commits them one by one only when all are written.
 * The result carries either an error text or the paths committed so far, or both if a later commit
 * fails.
 */
#include "posting/run/PostingFileSaver.h"

#include "platform/text/OutputPath.h"

#include <QSaveFile>

#include <memory>
#include <vector>

namespace posting {

namespace {

// The text says that none of the files was made, so it fits only failures before the first commit;
// the commit loop has its own message.
QString refused(const QString& name, const QString& reason)
{
    return QStringLiteral("A(z) %1 fájl nem írható (%2); egyik feladási fájl sem készült el.")
        .arg(name, reason);
}

} // namespace

QString PostingFileSaver::write(QIODevice& device, const QString& name, const QByteArray& bytes)
{
    // A short write counts as a failure too, since a truncated posting file must not be committed.
    if (!device.isWritable() || device.write(bytes) != bytes.size())
        return refused(name, device.errorString());
    return {};
}

PostingFileSaver::Result PostingFileSaver::save(const QList<File>& files)
{
    Result result;
    // A QSaveFile destroyed without commit() discards its temporary file, so each early return in
    // the first loop drops everything written so far.
    std::vector<std::unique_ptr<QSaveFile>> open;
    for (const File& file : files) {
        if (file.path.trimmed().isEmpty()) {
            result.error = QStringLiteral("A feladási fájl helye nincs megadva a könyvelési beállításokban; "
                                          "egyik feladási fájl sem készült el.");
            return result;
        }
        auto saveFile = std::make_unique<QSaveFile>(file.path);
        if (!saveFile->open(QIODevice::WriteOnly)) {
            result.error = refused(file.path, saveFile->errorString());
            return result;
        }
        result.error = write(*saveFile, file.path, file.bytes);
        if (!result.ok())
            return result;
        open.push_back(std::move(saveFile));
    }
    // Index i means the same file in both lists, because the first loop either appends a file or
    // returns. Files committed before a failing one stay in place and are listed in written.
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (!open[i]->commit()) {
            result.error = QStringLiteral("A(z) %1 fájl nem írható (%2).")
                               .arg(files.at(static_cast<int>(i)).path, open[i]->errorString());
            return result;
        }
        result.written << files.at(static_cast<int>(i)).path;
    }
    return result;
}

// Only the part after the last slash, joined with the rest, goes through safePart(), so the folder
// keeps its separators. "C:\out\KB" with "20243.csv" splits into the folder "C:/out" and the name
// "KB20243.csv"; a prefix without a slash gives a bare name, and "/KB" stays in the root.
QString PostingFileSaver::prefixedName(const QString& prefix, const QString& rest)
{
    QString p = prefix.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : p.left(slash);
    const QString name = platform::OutputPath::safePart((slash < 0 ? p : p.mid(slash + 1)) + rest);
    if (slash < 0)
        return name;
    return folder.isEmpty() ? QStringLiteral("/") + name : platform::OutputPath::inFolder(folder, name).path;
}

QStringList PostingFileSaver::kulcsNames(const QString& prefix, const QDate& period)
{
    // The month is not padded with a zero: March 2024 gives "20243", November "202411".
    const QString stem = QString::number(period.year()) + QString::number(period.month());
    QStringList names;
    for (const char* extension : {".csv", ".001", ".002"})
        names << prefixedName(prefix, stem + QString::fromLatin1(extension));
    return names;
}

} // namespace posting
