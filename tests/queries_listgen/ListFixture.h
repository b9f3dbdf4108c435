#pragma once

#include "queries/listgen/TdataSzerk.h"
#include "tests/support/SessionFixture.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

// A signed-in session with the list engine and a small company: two persons with three pay items of
// March 2024, and lists over the pay-item source that come with the database (zrk_lista 2).
class ListFixture : public SessionFixture {
protected:
    void SetUp() override;

    struct Column {
        const char* field; // fiz_nev of the pay-item source
        int position = 0;  // 0: hidden
        int width = 0;
        const char* alignment = "B";
        const char* caption = "";
        int sortLevel = 0;
        bool subtotal = false;
        bool totalled = false;
        bool preview = false;
        bool wrap = false;
    };
    // A list over the pay-item source with a column row for every field of the source; the fields
    // not named stay hidden. Returns the list id.
    int addList(const QString& name, const QList<Column>& columns,
                const QString& orientation = QStringLiteral("A"), const QString& kind = QStringLiteral("T"),
                int indent = 0);
    void addFilter(int listId, const char* field, const char* op, const QString& from,
                   const QString& to = {});

    // The rows of a run as "kind|line" in print order, each line without its trailing blanks; "kind|"
    // for a NULL line.
    QStringList renderedRows(int renderId);

    std::unique_ptr<TdataSzerk> engine;
};

} // namespace testsupport
