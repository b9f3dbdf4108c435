#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The contribution values, tax-credit choices and employment codes that a new person record of each of
// the five kinds of new employee starts with: the settings keys "PW" + kind (1 to 5) + suffix.
namespace contributiondefaults {

enum class Input { Rate, YesNo, Free };

struct Suffix {
    QString suffix;
    QString caption;
    Input input;
    bool employer; // in the group of the employer's obligations
};

// The seventeen suffixes in the order of the window's fields.
const QList<Suffix>& suffixes();
// The key of a kind and a suffix, such as "PW1DEJ_S".
QString key(int kind, const QString& suffix);
// All 85 keys, kind 1 first.
QStringList allKeys();
// The object name of a field: "e" + kind + the suffix in lower case with a capital first letter
// ("e1Dej_s", "e5Aadojo").
QString fieldName(int kind, const QString& suffix);

// The characters that a rate field takes.
inline const QString rateCharacters = QStringLiteral("0123456789.;");

} // namespace contributiondefaults
