#pragma once

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace listgen {

// One header or footer line of a list (zrk_lista_lec); id 0 when the list has none of the kind.
struct HeaderFooterLine {
    int id = 0;
    QString text;
};

struct HeaderFooter {
    HeaderFooterLine header; // tipus 'F'
    HeaderFooterLine footer; // tipus 'L'
};

// The header and footer line of a list: the first line of each kind by line number. A blank text
// deletes the line, a text for a kind without a line inserts line 1.
class ListHeaderFooter {
public:
    ListHeaderFooter(platform::Connection& db, std::function<int()> nextId);

    HeaderFooter read(int listId) const;
    // Writes both lines against what was read; one transaction.
    void save(int listId, const HeaderFooter& loaded, const QString& header, const QString& footer);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;

    HeaderFooterLine line(int listId, const QString& kind) const;
    void saveLine(int listId, const QString& kind, const HeaderFooterLine& loaded, const QString& text);
};

} // namespace listgen
