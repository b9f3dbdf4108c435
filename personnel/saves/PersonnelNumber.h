#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The personnel number (`szemely`) is unique within an instance: the schema keeps a unique index on it,
// and every write of a number checks it first inside the writer's transaction, so that the user gets a
// clear message instead of the engine's.
namespace personnelnumber {

// The message of a number that another person holds.
QString takenMessage(qint64 number);

// Whether a person other than exceptPersonId holds the number.
bool isTaken(platform::Connection& db, qint64 number, int exceptPersonId = 0);

} // namespace personnelnumber
