#pragma once

#include <QString>

namespace platform {
class Connection;
} // namespace platform

// The instance setting that switches the rights on; while it is not "I", every right is granted.
inline const QString RightsSettingKey = QStringLiteral("PW_JOGOSULTSAG");

// Whether the current instance's rights setting is on (exactly "I" after trimming).
bool RightsEnforced(platform::Connection& instance);

// Whether the signed-in user holds the named right in the current instance: always while the rights
// setting is off; otherwise when a group that the user belongs to in this instance holds it. The user
// is matched by login name, the instance by its name; names compare without case and accents.
// The rights live in the common database. Reads the databases at every call (nothing is cached) and throws
// DbError on a database failure.
bool HasRight(platform::Connection& instance, platform::Connection& common, const QString& right);

// A restricting right ("SZAMFEJTESLEKERDEZO", "SZERVEZET $$1$$") is in force only when the rights
// setting is on and the user holds it.
bool RestrictionApplies(platform::Connection& instance, platform::Connection& common, const QString& right);

// Whether the session may change data: never for the query-only user, whatever the rights say.
bool MayChangeData();

// Whether the payroll data is offered for query only: always for the query-only user; for other users
// when the restricting right "SZAMFEJTESLEKERDEZO" is in force.
bool PayrollQueryOnly(platform::Connection& instance, platform::Connection& common);
