#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

struct sqlite3;

namespace platform {

// Hungarian comparison rules from ICU, the same on the client and in both engines:
// "hu" orders by the Hungarian alphabet; "hu_ci_ai" compares ignoring case and every accent.
class HungarianCollator {
public:
    // < 0, 0, > 0 by Hungarian ordering (case and accents break ties).
    static int compare(QStringView a, QStringView b);
    // As compare, but case and accents are ignored: "ÁRVÍZ" equals "arviz".
    static int compareFolded(QStringView a, QStringView b);

    // As compare and compareFolded, on UTF-8 text (as SQLite stores it), without converting it.
    static int compareUtf8(QByteArrayView a, QByteArrayView b);
    static int compareFoldedUtf8(QByteArrayView a, QByteArrayView b);

    static bool lessThan(const QString& a, const QString& b) { return compare(a, b) < 0; }

    // The ICU sort key of a text by Hungarian ordering: two keys compare byte by byte as compare
    // compares their texts. Sorting many rows computes each row's key once instead of running the
    // collator on every comparison.
    static QByteArray sortKey(QStringView text);

    // Registers the collations "hu" and "hu_ci_ai" on a SQLite connection handle.
    static bool registerOnSqlite(sqlite3* handle);
};

} // namespace platform
