#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {
class Connection;
class ProcedureRegistry;
} // namespace platform

namespace database {

// Registers the posting subsystem's stored-procedure stand-ins (the build of a period's posting items,
// ZRK_konyvel) with the registry; registering again replaces them with the same.
void registerPostingProcedures(platform::ProcedureRegistry& registry);

// What a build of posting items covers: the period's closed pay items of every person (person 0) or of
// one, the items dated `performance` (default the month's last day) and stamped `created` (default now).
struct PostingBuildRequest {
    int year = 0;
    int month = 0;
    int person = 0;
    QDate performance;
    QDateTime created;
};

// Builds the posting items of the request on the connection, one INSERT ... SELECT per kind (items by
// pay item, items by person and element, the employer's social contribution tax); ZRK_konyvel runs it
// for every person, and a per-person build (ZRK_konyvel_szemely) is meant to run it for one. It deletes
// nothing: the caller removes the items it replaces. Throws DbError with a Hungarian message when the
// year's rate of the tax is missing and an item needs it.
void buildPostingItems(platform::Connection& connection, const PostingBuildRequest& request);

} // namespace database
