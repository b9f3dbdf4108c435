#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The rows a new common database starts with: one administrator, one instance the administrator may
// open, and the common id counter.
struct CommonSeed {
    int administratorId = 1;
    QString administratorName;
    QString administratorLogin;
    QString passwordHash; // as the user register stores it (HashPassword)
    int instanceId = 1;
    QString instanceName;
    QString instanceDatabase;
    int idCounter = 30; // the common id counter's start
};

// Inserts the seed rows into zrk_user, zrk_peldany, zrk_pld_user and zrk_param, values bound.
void SeedCommonRows(platform::Connection& common, const CommonSeed& seed);
