#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// The persons a leaver document is printed for, handed to the document printer as a list of its own
// in the work list: one row per person (`szem_id`) under a list id drawn for it, `ssz` the print order.
// The printer's parameter row names the list in `ch1` as the reference text "#<list id>"; an empty
// `ch1` means every person.
class PrintSelection {
public:
    // Writes the persons in their order under a new list id (from nextId) in one transaction; the
    // reference text for `ch1`.
    static QString write(platform::Connection& db, const std::function<int()>& nextId,
                         const QList<int>& persons);

    // The list id of a reference text: nothing for an empty text (no person condition); a text that is
    // no reference throws DbError "A nyomtatás személyfeltétele nem értelmezhető: ..." .
    static std::optional<int> listOf(const QString& reference);
    static QString reference(int listId) { return QStringLiteral("#%1").arg(listId); }

    // The persons of a list, in print order.
    static QList<int> persons(platform::Connection& db, int listId);
};
