/*
 * Carries the lines of a finished render from the work table to a file: lines() fetches them, and
 * save() opens the target and has write() encode them.
 */
#include "queries/listgen/ListFile.h"

#include "platform/data/Query.h"
#include "platform/text/CodePage.h"

#include <QSaveFile>

namespace listgen {

QStringList ListFile::lines(platform::Connection& db, int renderId)
{
    // seged_id settles the order of rows that share a sor.
    platform::Query q(
        db, QStringLiteral("SELECT ch400 FROM zrk_lista_tmp WHERE id = :id ORDER BY sor, seged_id"));
    q.bind(QStringLiteral("id"), renderId);
    q.open();
    QStringList result;
    for (q.first(); !q.eof(); q.next())
        result << q.field(QStringLiteral("ch400")).asString();
    return result;
}

void ListFile::write(QIODevice& device, const QStringList& lines)
{
    const CodePage& page = CodePage::windows1250();
    for (const QString& line : lines) {
        device.write(page.encode(line));
        device.write("\r\n");
    }
}

bool ListFile::save(const QString& path, const QStringList& lines, QString* error)
{
    QSaveFile file(path);
    // Opened without the Text flag, so Qt passes on the CR LF pair as write() sends it.
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    write(file, lines);
    // An earlier failed write also makes commit() return false, and a file already at the path
    // then stays as it was.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace listgen
