#pragma once

#include "efiling/returns/MonthlyReturn.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The accent table of the NYENYI import file: the Hungarian accented letters (and a few typographic
// characters) of Windows-1250 and the plain letters that replace them, pair by pair in order.
QString StripAccents(const QString& line);

// The NYENYI import XML of the data year 2009 (mode 'N' for employees, 'n' for individual
// entrepreneurs). The header and person procedures leave the file's lines in a new work list; the
// writer frames them, cleans the list, reads it back in order with the accents taken out and wraps it
// in the import root. The file declares UTF-8 and is saved so (FileEncoding::Utf8). The work-list
// rows stay in `zrk_wlist` under the list id.
class NyenyiImportWriter {
public:
    // nextId: the instance's id sequence, for the work list's id.
    NyenyiImportWriter(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The stages of a run ("Előfeldolgozás", "XML írása"), for the window's status line.
    std::function<void(const QString&)> onStage;

    // Throws ReturnError for a mode other than 'N' or 'n', DbError on the database's faults.
    QStringList write(QChar mode, const QString& periodText, const ReturnProgress& progress = {});

    // The list id of the last run.
    int listId() const { return listId_; }

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    int listId_ = 0;

    int nextOrdinal();
    void insertRow(int ordinal, const QString& text);
};

} // namespace efiling
