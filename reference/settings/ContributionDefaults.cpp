/*
 * Builds the settings keys and the field names for the starting contribution values from a single
 * suffix table. Both names derive from the same kind and suffix, so a new table row brings a key
 * and a field name for each of the five kinds without further code.
 */
#include "reference/settings/ContributionDefaults.h"

namespace contributiondefaults {

// Built on the first call and shared afterwards; its order is also the order of keys within a kind
// in allKeys().
const QList<Suffix>& suffixes()
{
    static const QList<Suffix> list{
        {QStringLiteral("DEJ_S"), QStringLiteral("Egészségbiztosítási járulék :"), Input::Rate, false},
        {QStringLiteral("DEP_S"), QStringLiteral("Egészségbiztosítási járulék (pénz):"), Input::Rate, false},
        {QStringLiteral("DNJ_S"), QStringLiteral("Nyugdíjbiztosítási járulék :"), Input::Rate, false},
        {QStringLiteral("DTD_S"), QStringLiteral("Nyugdíjbiztosítási tagdíj járulék :"), Input::Rate, false},
        {QStringLiteral("MVJ_S"), QStringLiteral("Munkavállalói járulék :"), Input::Rate, false},
        {QStringLiteral("DTK_S"), QStringLiteral("Nyugdíjpénztári tagdíj kiegészítés :"), Input::Rate, false},
        {QStringLiteral("EUH_S"), QStringLiteral("Egészségügyi hozzájárulás:"), Input::Rate, false},
        {QStringLiteral("DTB_S"), QStringLiteral("Társadalombiztosítási járulék:"), Input::Rate, false},
        {QStringLiteral("MEJ_S"), QStringLiteral("Egészségbiztosítási járulék :"), Input::Rate, true},
        {QStringLiteral("MEP_S"), QStringLiteral("Egészségbiztosítási járulék (pénz):"), Input::Rate, true},
        {QStringLiteral("MNJ_S"), QStringLiteral("SZOCHO adó :"), Input::Rate, true},
        {QStringLiteral("MMJ_S"), QStringLiteral("Munkaadói járulék :"), Input::Rate, true},
        {QStringLiteral("MSH_S"), QStringLiteral("Szakképézési hozzájárulás :"), Input::Rate, true},
        {QStringLiteral("AADOJO"), QStringLiteral("Adójóváírás :"), Input::YesNo, false},
        {QStringLiteral("KADOJO"), QStringLiteral("Adójóváírás alap/kiegészítő:"), Input::YesNo, false},
        {QStringLiteral("ALKMIN"), QStringLiteral("Alkalmazás minősége kód : "), Input::Free, false},
        {QStringLiteral("ALKMIN2"), QString(), Input::Free, false},
    };
    return list;
}

// Kind 3 with "MNJ_S" gives "PW3MNJ_S"; the kind is not checked against 1 to 5.
QString key(int kind, const QString& suffix)
{
    return QStringLiteral("PW") + QString::number(kind) + suffix;
}

// Five kinds times seventeen suffixes make the 85 keys; all of kind 1 come before "PW2DEJ_S".
QStringList allKeys()
{
    QStringList keys;
    for (int kind = 1; kind <= 5; ++kind) {
        for (const Suffix& s : suffixes())
            keys << key(kind, s.suffix);
    }
    return keys;
}

// Lowering the whole suffix first leaves one capital: kind 2 with "ALKMIN2" becomes "alkmin2" and
// then "e2Alkmin2".
QString fieldName(int kind, const QString& suffix)
{
    const QString lower = suffix.toLower();
    return QStringLiteral("e") + QString::number(kind) + lower.left(1).toUpper() + lower.mid(1);
}

} // namespace contributiondefaults
