#include "database/schema/SettingsSchema.h"

namespace database::schema {

namespace {

struct DefaultKey {
    const char* suffix;
    int length;
};

// The suffixes of the contribution defaults: thirteen rates, two tax-credit flags, two codes.
const DefaultKey defaultKeys[] = {
    {"DEJ_S", 5}, {"DEP_S", 5},  {"DNJ_S", 5},  {"DTD_S", 5},   {"MVJ_S", 5},    {"DTK_S", 5},
    {"EUH_S", 5}, {"DTB_S", 5},  {"MEJ_S", 5},  {"MEP_S", 5},   {"MNJ_S", 5},    {"MMJ_S", 5},
    {"MSH_S", 5}, {"AADOJO", 1}, {"KADOJO", 1}, {"ALKMIN", 10}, {"ALKMIN2", 10},
};

} // namespace

SchemaStep settingsInstance1()
{
    // The ids stay below the id sequence's first value, like the other seeded rows; the key is what
    // every reader looks up.
    QList<QVariantList> rows;
    for (int kind = 1; kind <= 5; ++kind) {
        for (const DefaultKey& key : defaultKeys)
            rows.append({0, QStringLiteral("PW%1%2").arg(kind).arg(QString::fromLatin1(key.suffix)),
                         QStringLiteral("C"), QVariant(), key.length});
    }
    SchemaStep s;
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        rows}};
    return s;
}

} // namespace database::schema
