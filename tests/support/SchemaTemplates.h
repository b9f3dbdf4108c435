#pragma once

#include "database/SchemaModel.h"

#include <QString>

namespace testsupport {

// Databases at the current version of a schema, copied from a template that is built once per test
// run instead of running every schema step for every test. A run is one ctest invocation (ctest starts
// each test as a process of its own, so the templates are shared through the server or the file
// system); a test process started otherwise builds templates of its own and removes them at its end.
// SQLite copies the template's file, PostgreSQL creates the database with the template as TEMPLATE.
class SchemaTemplates {
public:
    // Creates the named database on the test server as a copy of the schema's template.
    static void createCopy(const database::SchemaDefinition& schema, const QString& name);
};

} // namespace testsupport
