/*
 * Holds the settings that assign pay element codes to roles such as overtime or sick leave, along
 * with some other values. keys() describes them by tab and label, loadOrder() gives the sequence
 * for reading and writing, and load and save exchange the values as one map. The two lists name
 * the same 45 keys and must stay in step: a key added to keys() alone would be neither loaded nor
 * saved. elementName turns an entered code into the element's name.
 */
#include "reference/payrollsettings/RoleSettings.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace {

using Tab = RoleSettings::Tab;

// Builds an entry with both flags after the tab set and no hint. The keys are plain ASCII, while
// the labels hold accented letters and so need fromUtf8.
RoleSettings::Key code(const char* key, const char* label, Tab tab, bool required = false)
{
    return {QString::fromLatin1(key), QString::fromUtf8(label), tab, true, true, required, {}};
}

// Builds an entry with the same two flags off; it is never required but may carry a hint.
RoleSettings::Key plain(const char* key, const char* label, Tab tab, const QString& hint = {})
{
    return {QString::fromLatin1(key), QString::fromUtf8(label), tab, false, false, false, hint};
}

const QString sickLeaveHint =
    QStringLiteral("Betegszabadság jogcím(ek) vesszővel elválasztva SZOCHO kedvezmény számításhoz");

} // namespace

const QList<RoleSettings::Key>& RoleSettings::keys()
{
    // Built once by the lambda at the first call; the corrections in the loop run before the list
    // becomes const and shared.
    static const QList<Key> all = [] {
        QList<Key> k{
            code("PWKTUL1", "Túlóra 1 :", Tab::Earnings),
            code("PWKTUL2", "Túlóra 2 :", Tab::Earnings),
            code("PWKTUL3", "Túlóra 3 :", Tab::Earnings),
            code("PWKMUSZ1", "Műszakpótlék 1:", Tab::Earnings),
            code("PWKMUSZ2", "Műszakpótlék 2:", Tab::Earnings),
            code("PWKMUSZ3", "Műszakpótlék 3:", Tab::Earnings),
            code("PWKFUNN", "Fizetett ünnep:", Tab::Earnings),
            code("PWKSZAB11", "Szabadság :", Tab::Earnings),
            code("PWSZIN2SZ", "Betegszabadság jogcím :", Tab::Earnings),
            code("PWCSPOTL", "Családi pótlék jogcím :", Tab::Earnings),
            code("PWALLASIDO", "Állásidő jogcím :", Tab::Earnings),

            code("PWTBJ300", "Társadalombiztosítási járulék jogcím :", Tab::Deductions),
            code("PWTBJ301", "Nyugdíjbiztosítási járulék visszatérítés jogcím :", Tab::Deductions),
            code("PWNYB2LE", "Nyugdíjbiztosítási járulék jogcím :", Tab::Deductions),
            code("PWNYB2VI", "Nyugdíjbiztosítási járulék visszatérítés jogcím :", Tab::Deductions),
            code("PWNYB8LE", "Nyugdíjbiztosítási járulék jogcím :", Tab::Deductions, true),
            code("PWNYB8VI", "Nyugdíjbiztosítási járulék visszatérítés jogcím :", Tab::Deductions),
            code("PWNYTLE", "Nyugdíjbiztosítási tagdíj jogcím :", Tab::Deductions),
            code("PWNYTVI", "Nyugdíjbiztosítási tagdíj visszatérítés jogcím :", Tab::Deductions),
            code("PWNYTFKI", "Foglalkoztatói tagdíj kiegészítés :", Tab::Deductions),
            code("PWNYTMKI", "Munkavállalói tagdíj kiegészítés :", Tab::Deductions),
            code("PWEULE", "Egészségbiztosítási járulék jogcím :", Tab::Deductions, true),
            code("PWEUVI", "Egészségbiztosítási járulék visszatérítés jogcím :", Tab::Deductions),
            code("PWEPLE", "Egészségbiztosítási járulék (pénz) jogcím :", Tab::Deductions, true),
            code("PWMVJLE", "Munkavállalói járulék jogcím :", Tab::Deductions),
            code("PWMVJVI", "Munkavállalói járulék visszatérítés jogcím :", Tab::Deductions),
            code("PWADORLE", "Rendszeres adóelőleg jogcím :", Tab::Deductions, true),
            code("PWADORVI", "Rendszeres adóelőleg visszatérítés jogcím :", Tab::Deductions),
            code("PWADONLE", "Nem rendszeres adóelőleg jogcím :", Tab::Deductions),
            code("PWADONVI", "Nem rendszeres adóelőleg visszatérítés jogcím :", Tab::Deductions),
            code("PWADOLLE", "Lineáris adóelőleg jogcím :", Tab::Deductions),
            code("PWADOLVI", "Lineáris adóelőleg visszatérítés jogcím :", Tab::Deductions),
            code("PWBANKIUT", "100%-os banki utalás jogcím :", Tab::Deductions),

            plain("PWKVDALAPBER", "Alapbér :", Tab::Receiving),
            plain("PWKVDNAPIDIJ", "Napidíj :", Tab::Receiving),
            plain("PWKVDVIDEK", "Vidék :", Tab::Receiving),
            plain("PWKVDKULFOLD", "Külföld :", Tab::Receiving),
            plain("PWKVDMOZGO", "Mozgóbér :", Tab::Receiving),
            plain("PWKVDTULORA", "Túlóra :", Tab::Receiving),

            code("PW14EHOALAP", "14%-os EHO alap jogcím :", Tab::Designated),
            code("PW14EHOLEV", "14%-os EHO levonás jogcím :", Tab::Designated),
            plain("PW14EHOLEVHATAR", "A levonás határértéke", Tab::Designated,
                  QStringLiteral("2022-ben 624000 Ft")),
            code("PWALKALMIBER", "Alkalmi munkavállalói bér jogcím :", Tab::Designated),
            plain("PWBETEGSZABADSAGOK", "Betegszabadság jogcím(ek) :", Tab::Designated, sickLeaveHint),
            plain("PW_IK_jogcim", "Időkeretes elszámolás jogcíme", Tab::Designated, sickLeaveHint),
        };
        for (Key& key : k) {
            // The two supplements take any characters; the linear refund is kept but not shown.
            if (key.key == QLatin1String("PWNYTFKI") || key.key == QLatin1String("PWNYTMKI"))
                key.digits = false;
            // A hidden key stays in loadOrder(), so save writes it too. Whoever calls save has to
            // hand back the loaded value of PWADOLVI, or its setting is updated with an empty
            // text.
            if (key.key == QLatin1String("PWADOLVI"))
                key.hidden = true;
        }
        return k;
    }();
    return all;
}

const QStringList& RoleSettings::loadOrder()
{
    // Not the order of keys(): PWEPLE comes before PWEUVI here but after it there. Each inner line
    // of the literal needs its closing blank to keep the keys apart.
    static const QStringList order =
        QString::fromLatin1("PWTBJ300 PWTBJ301 PWNYB2LE PWNYB2VI PWNYB8LE PWNYB8VI PWNYTLE PWNYTVI "
                            "PWNYTFKI PWNYTMKI PWEULE PWEPLE PWEUVI PWMVJLE PWMVJVI PWADORLE PWADORVI "
                            "PWADONLE PWADONVI PWADOLLE PWADOLVI PWSZIN2SZ PWCSPOTL PWKTUL1 PWKTUL2 "
                            "PWKTUL3 PWKMUSZ1 PWKMUSZ2 PWKMUSZ3 PWKFUNN PWKSZAB11 PWKVDNAPIDIJ "
                            "PWKVDVIDEK PWKVDKULFOLD PWKVDMOZGO PWKVDTULORA PWKVDALAPBER PWBANKIUT "
                            "PW14EHOALAP PW14EHOLEV PW14EHOLEVHATAR PWALKALMIBER PWALLASIDO "
                            "PWBETEGSZABADSAGOK PW_IK_jogcim")
            .split(QLatin1Char(' '));
    return order;
}

QHash<QString, QString> RoleSettings::load() const
{
    // One query object serves all 45 reads instead of a new one per key.
    platform::Query query(instance_);
    QHash<QString, QString> values;
    for (const QString& key : loadOrder())
        values.insert(key, InstanceSettings::read(query, key));
    return values;
}

// Gives noElement for a blank code or 0, the name for a code found in zrk_jt, and an empty string
// for anything else. So 0012 looks up element 12, while a list such as 101,102 fails toInt and
// gives the empty string without a query.
QString RoleSettings::elementName(const QString& code) const
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("0"))
        return noElement;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok)
        return {};
    platform::Query query(instance_, QStringLiteral("SELECT nev FROM zrk_jt WHERE jogcim = :jogcim"));
    query.bind(QStringLiteral("jogcim"), number);
    query.open();
    return query.isEmpty() ? QString() : query.field(0).asString();
}

// Adds a missing key with the value 0, the code that elementName treats as no element; a row that
// exists is left untouched, value included.
void RoleSettings::ensureKey(const QString& key) const
{
    const QString trimmed = key.trimmed();
    if (InstanceSettings(instance_).exists(trimmed))
        return;
    platform::Query insert(instance_, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) "
                                                     "VALUES (0, :nev, 'N', '0', 8)"));
    insert.bind(QStringLiteral("nev"), trimmed);
    insert.execSql();
}

void RoleSettings::save(const QHash<QString, QString>& values) const
{
    // Rows first, values second: update needs an existing row, and because all rows are ensured
    // beforehand, an exception in this loop leaves before any value has been updated.
    for (const QString& key : loadOrder())
        ensureKey(key);
    const InstanceSettings settings(instance_);
    // values should hold all 45 keys; a missing one reaches update as an empty text, not as 0.
    for (const QString& key : loadOrder())
        settings.update(key, values.value(key).trimmed());
}
