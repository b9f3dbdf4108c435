#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// The row template of a year (zrk_belap0) that both data sheets read: the entry data sheet of the
// person record and the leaver data sheet. One set of rows serves both, each row with the columns
// that either sheet fills in it.
class SheetTemplate {
public:
    struct Row {
        QString code;    // `sor`
        QString text;    // `szoveg`
        int order = 0;   // `sorrend`
        QString columns; // `lehet_a` .. `lehet_f`, `lehet_ho`: 'I' may be filled, 'N' may not
    };

    // Every row of the shared set, in template order.
    static const QList<Row>& rows();
    // The row codes that the entry data sheet shows.
    static const QStringList& entryCodes();

    // Writes the rows of the set that the year's template lacks: all of them for a new year; for a
    // year whose template was written before some rows joined the set, the missing rows, and the
    // "01." row opens the columns that both sheets fill in it. One transaction; the rows written.
    static int ensure(platform::Connection& db, int year);
};
