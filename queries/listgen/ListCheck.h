#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace listgen {

// The check of a list's definition before it is run: whether it can be rendered, and the messages
// that say what is missing or what will not fit, each followed by LF and CR.
struct ListCheckResult {
    bool passed = false;
    QString text;
};

ListCheckResult CheckListDefinition(platform::Connection& db, int listId);

} // namespace listgen
