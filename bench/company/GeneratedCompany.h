#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// A generated company for the benchmarks: persons with Hungarian names (accents, "Dr." prefixes,
// married names ending in "-né", double family names, two given names), their paying places and
// units, and six pay items each in the months before and of the current period 2024.03. Every
// tenth person keeps one item of February open, for the month-closing alarm. The same count gives
// the same company every time.
class GeneratedCompany {
public:
    static constexpr int kItemsPerPerson = 6;
    static constexpr int kPayingPlaces = 20;
    static constexpr int kUnits = 60;
    static constexpr int kYear = 2024;
    static constexpr int kMonth = 3;

    // The names of the first `count` persons, in personnel number order.
    static QStringList names(int count);

    // Empties the persons, codes and pay items of the instance and writes `persons` persons.
    static void fill(platform::Connection& instance, int persons);
};
