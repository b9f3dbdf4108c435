#pragma once

#include <QString>

namespace platform {
class Connection;
}

// "Átlépő ki/be" of the leaving-employee window: switches the fourth character of the person's flag
// string `dio` between 'I' and 'N' by the person record's rule (ToggledTransferFlag), a missing or
// shorter value first filled up with '_' to four characters, so an empty or missing flag string becomes
// "___I". (The record reads a missing flag string as "___I", so its first switch there gives 'N'.)
// The new value is stored with the modify stamp; the flag string as stored afterwards.
QString ToggleTransferee(platform::Connection& db, int personId, const QString& userId);
