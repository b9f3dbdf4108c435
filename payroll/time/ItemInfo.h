#pragma once

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace payroll {

// What the information box of the workbench shows of one pay item.
struct ItemInfo {
    int year = 0;
    int month = 0;
    int payment = 0; // kifsz
    int element = 0;
    QString elementName;
    int type = 0;          // tipus of the element
    int baseKind = 0;      // szalap of the element
    qint64 frame = 0;      // keret
    qint64 remainder = 0;  // hatralek
    qint64 correction = 0; // korrekcio
    QString line1;
    QString line2;

    static std::optional<ItemInfo> read(platform::Connection& instance, int itemId);
    // The extra lines by the element's kind: the tax's expected base, tax and credit; a contribution's
    // base by its base kind.
    void fillLines();
};

} // namespace payroll
