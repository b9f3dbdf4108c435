/*
 * Builds the starting values of a new person's record by asking the caller's reader for one
 * setting per field, so nothing here touches a window or the database.
 */
#include "personnel/newperson/NewPersonDefaults.h"

NewPersonDefaults NewPersonDefaults::read(const std::function<QString(const QString&)>& setting, int category)
{
    // The category becomes part of each key: category 3 with the suffix "DEJ_S" reads "PW3DEJ_S".
    const QString prefix = QStringLiteral("PW") + QString::number(category);
    static const std::pair<const char*, const char*> keys[] = {
        {"eDej_s", "DEJ_S"}, {"eDep_s", "DEP_S"},    {"eDnj_s", "DNJ_S"},     {"eDtd_s", "DTD_S"},
        {"eMvj_s", "MVJ_S"}, {"eDtk_s", "DTK_S"},    {"eVaj_s", "VAJ_S"},     {"eMej_s", "MEJ_S"},
        {"eMep_s", "MEP_S"}, {"eMnj_s", "MNJ_S"},    {"eMmj_s", "MMJ_S"},     {"eEuh", "EUH_S"},
        {"eMsh_s", "MSH_S"}, {"eAlkmin1", "ALKMIN"}, {"eAlkmin2", "ALKMIN2"}, {"eDtb_s", "DTB_S"}};
    NewPersonDefaults d;
    for (const auto& [field, suffix] : keys)
        d.fields.append({QString::fromLatin1(field), setting(prefix + QString::fromLatin1(suffix))});
    // The small-business tax rate starts at 0.
    d.fields.append({QStringLiteral("eKiva_s"), QStringLiteral("0")});
    // Only "I" counts as yes, blanks around it ignored; an empty setting therefore picks item 1 of
    // the combo.
    const auto yes = [&](const char* suffix) {
        return setting(prefix + QString::fromLatin1(suffix)).trimmed() == QLatin1String("I");
    };
    d.taxCreditIndex = yes("AADOJO") ? 0 : 1;
    d.taxCredit3Index = yes("KADOJO") ? 0 : 1;
    return d;
}
