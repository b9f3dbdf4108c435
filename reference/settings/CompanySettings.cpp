/*
 * Holds the key list of the company settings and converts month marks between a bool array and
 * their stored text. Reading and writing a key go through a temporary InstanceSettings on the
 * caller's connection, so nothing is cached here.
 */
#include "reference/settings/CompanySettings.h"

#include "core/settings/InstanceSettings.h"

namespace companysettings {

const QList<Key>& savedKeys()
{
    static const QList<Key> keys{
        {QStringLiteral("PWHN"), 80},        {QStringLiteral("PWCIMI"), 4},
        {QStringLiteral("PWCCIMI"), 4},      {QStringLiteral("PWCIMV"), 20},
        {QStringLiteral("PWCCIMV"), 20},     {QStringLiteral("PWCIMU"), 30},
        {QStringLiteral("PWCCIMU"), 30},     {QStringLiteral("PWMNB"), 24},
        {QStringLiteral("PWADO"), 14},       {QStringLiteral("PWADOJEL"), 10},
        {QStringLiteral("PWTBSZ"), 14},      {QStringLiteral("PWKSH"), 17},
        {QStringLiteral("PWFK"), 1},         {QStringLiteral("PWTB"), 1},
        {QStringLiteral("PWTEAOR"), 8},      {QStringLiteral("PWHN_EV1"), 80},
        {QStringLiteral("PWHN_EV2"), 80},    {QStringLiteral("PWKIVA"), 1},
        {QStringLiteral("PWCOVID20"), 12},   {QStringLiteral("PWCOVID20_502"), 2},
        {QStringLiteral("PWIDOKERETES"), 1}, {QStringLiteral("PWCOVID20_2"), 12},
    };
    return keys;
}

// The array starts all false and only a capital 'X' sets a mark: "X_X" marks January and March.
// Characters after the twelfth are ignored.
MonthMarks parseMonths(const QString& stored)
{
    MonthMarks marks{};
    for (int i = 0; i < 12 && i < stored.size(); ++i)
        marks[i] = stored.at(i) == QLatin1Char('X');
    return marks;
}

// parseMonths turns this text back into the same marks.
QString monthText(const MonthMarks& marks)
{
    QString text;
    for (bool marked : marks)
        text += marked ? QLatin1Char('X') : QLatin1Char('_');
    return text;
}

QString ReadSetting(platform::Connection& instance, const QString& key)
{
    return InstanceSettings(instance).read(key);
}

// The value comes before the key, and both are strings, so swapped arguments would still compile.
void WriteSetting(platform::Connection& instance, const QString& value, const QString& key)
{
    InstanceSettings(instance).update(key.trimmed(), value.trimmed());
}

} // namespace companysettings
