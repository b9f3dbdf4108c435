#pragma once

#include <QList>
#include <QString>

#include <array>

namespace platform {
class Connection;
} // namespace platform

// The employer's master data kept in the instance settings: the keys of the company settings window,
// the two rows of month marks, and the window's read and update-only write of a key.
namespace companysettings {

// One field's key and the length written when the key's row is inserted.
struct Key {
    QString key;
    int length;
};

// The keys that "Rendben" stores, in the order it stores them (the postcode, city and street go in
// twice: under their key and under the second copy's key).
const QList<Key>& savedKeys();

// Month marks: character n of a stored month string is 'X' when month n falls under the decree.
using MonthMarks = std::array<bool, 12>;
// A shorter string leaves the missing months unmarked.
MonthMarks parseMonths(const QString& stored);
// Always twelve characters, January first: 'X' for a marked month, '_' for the rest.
QString monthText(const MonthMarks& marks);

// The trimmed value of the key's row; empty for a missing row or a null value. The key is bound.
QString ReadSetting(platform::Connection& instance, const QString& key);
// Sets the value of the key's row (both trimmed, bound); a key without a row changes nothing. It never
// inserts and leaves the type, length and audit columns alone.
void WriteSetting(platform::Connection& instance, const QString& value, const QString& key);

} // namespace companysettings
