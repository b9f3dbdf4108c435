#pragma once

#include "dbadmin/version/VersionFile.h"

#include "database/SchemaModel.h"
#include "platform/data/ConnectionString.h"

#include <optional>

namespace dbadmin {

// The version text of the program's own schema at a version: "120.08" and the version in four digits,
// so that the texts sort as the versions do and after the "120.08" of a database not yet versioned.
QString ownVersionText(int schemaVersion);
// The schema version of such a text; nothing for any other text.
std::optional<int> ownSchemaVersion(const QString& versionText);

// The version file of a schema for one engine, made from the schema's data: the tables with their
// columns and the plain indexes as records; as scripts that may run again on any database of the
// program, the views (dropped before the tables change and made again at the end), the unique keys,
// the indexes over expressions, each version's data statements and its seed rows (inserted only when
// missing). Columns carry their server type numbers; the collation of folded text is not carried.
VersionFile ownVersionFile(const database::SchemaDefinition& schema, platform::Engine engine);

} // namespace dbadmin
