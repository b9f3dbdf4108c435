/*
 * Derives the writer's file names and its window caption by string work alone; no file is opened
 * or checked here. The names grow out of the trimmed prefixes and the cleaned period and text, and
 * the shown name is picked from them last.
 */
#include "efiling/returns/WriterModes.h"

#include "platform/text/OutputPath.h"

namespace efiling {

namespace {

// A part of a file name that came from a caller or a setting, made safe (it stays in the prefix's
// folder); a blank part stays empty.
QString CleanNamePart(const QString& part)
{
    return platform::OutputPath::safePart(part, QString());
}

} // namespace

// The prefixes are only trimmed because they may carry a folder. With prefix "ki/08_", cleaned
// period "202403" and kind 'H' the return is "ki/08_202403_H.xml" and the hours file
// "ki/08_202403_ora_osszesito.txt".
WriterTargets WriterTargets::build(QChar mode, const QString& text, const QString& period, QChar returnKind,
                                   const QString& prefix08, const QString& prefix12)
{
    WriterTargets t;
    const QString prefix = prefix08.trimmed();
    const QString cleanPeriod = CleanNamePart(period);
    t.returnFile = prefix + cleanPeriod +
                   (returnKind == QLatin1Char('H') ? QStringLiteral("_H.xml") : QStringLiteral(".xml"));
    t.form1212File = prefix12.trimmed().isEmpty()
                         ? t.returnFile + QStringLiteral("_12_") + cleanPeriod + QStringLiteral(".xml")
                         : prefix12.trimmed() + cleanPeriod + QStringLiteral(".xml");
    t.hoursFile = prefix + cleanPeriod + QStringLiteral("_ora_osszesito.txt");
    t.rehabFile = prefix + QStringLiteral("_rehab_") + CleanNamePart(text) + QStringLiteral(".txt");
    t.shownFile = mode == QLatin1Char('o')   ? t.hoursFile
                  : mode == QLatin1Char('S') ? t.rehabFile
                                             : t.returnFile;
    // The 10 is the length of the compared text, so the two must change together.
    t.serviceMenuPrefix = t.returnFile.left(10) == QStringLiteral("A Szervíz/");
    return t;
}

QString WriterCaption(QChar mode)
{
    // Digits are answered before the switch. The letters are case-sensitive: 'N' and 'n', or 'O'
    // and 'o', are different modes.
    if (mode.isDigit())
        return QStringLiteral("XML irás");
    switch (mode.unicode()) {
    case u'U':
        return QStringLiteral("22T1041-es irás, belépő");
    case u'T':
        return QStringLiteral("22T1041-es irás, kilépő");
    case u'J':
        return QStringLiteral("Jelenléti ív írása");
    case u'N':
        return QStringLiteral("NYENYI adatállomány írása");
    case u'n':
        return QStringLiteral("NYENYI adatállomány írása egyéni vállalkozó");
    case u'O':
        return QStringLiteral("Foglalkoztatói Igazolás");
    case u'E':
        return QStringLiteral("Egyszerüsített foglalkoztatás");
    case u'F':
        return QStringLiteral("OEP Folyamatos keresőképtelenség");
    case u'S':
        return QStringLiteral("Rehab statisztika írása");
    case u'o':
        return QStringLiteral("Óra összesítő");
    default:
        return {};
    }
}

} // namespace efiling
