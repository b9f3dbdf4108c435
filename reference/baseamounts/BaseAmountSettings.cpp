/*
 * Defines which settings the two base-amount windows show, and moves their texts between a hash by
 * key and the instance settings. The field lists drive the layout of the windows, while load() and
 * the save functions work on keys alone. The texts pass through without being parsed as numbers.
 * For the value sets the displayed groups and valueSetOrder() are separate lists that must hold
 * the same keys.
 */
#include "reference/baseamounts/BaseAmountSettings.h"

#include "core/settings/InstanceSettings.h"
#include "reference/settings/CompanySettings.h"

namespace baseamounts {

namespace {

const QString unusedWageNote =
    QStringLiteral("Nem használt mező. Értékét a Szervíz/Naptár menüpontban  nézheti meg");

} // namespace

// Both the window's rows and the loop in saveBaseAmounts() follow this list, so an entry added
// here is shown, loaded and saved with no further change.
const QList<Field>& baseAmountFields()
{
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. The other lists here work the same way.
    static const QList<Field> fields{
        {QStringLiteral("PWNYUGJH"), QStringLiteral("Nyugdíjjárulék alap maximális értéke :"),
         QStringLiteral("Nem használt fogalom ")},
        {QStringLiteral("PWMINBER"), QStringLiteral("Minimálbér értéke :"), unusedWageNote},
        {QStringLiteral("PWMINNYUG"), QStringLiteral("Minimál nyugdíj mértéke :"), QString()},
        {QStringLiteral("PWGARBER"), QStringLiteral("Garantált bérminimum : "), unusedWageNote}};
    return fields;
}

const QList<Field>& employeeValueSets()
{
    static const QList<Field> fields{
        {QStringLiteral("PWDEJ_S"), QStringLiteral("Egészségbiztosítási járulék :"),
         QStringLiteral("Természetbeni egészségbiztosítási járulék 2006-ban 4%")},
        {QStringLiteral("PWDEP_S"), QStringLiteral("Egészségbiztosítási járulék (pénz):"),
         QStringLiteral("Pénzbeli egészségbiztosítási járulék 2006-ban 2%")},
        {QStringLiteral("PWDNJ_S"), QStringLiteral("Nyugdíjbiztosítási járulék :"), QString()},
        {QStringLiteral("PWDTD_S"), QStringLiteral("Nyugdíjbiztosítási tagdíj járulék :"), QString()},
        {QStringLiteral("PWMVJ_S"), QStringLiteral("Dolgozói munkaerőpiaci járulék :"), QString()},
        {QStringLiteral("PWDTK_S"), QStringLiteral("Nyugdíjpénztári tagdíj kiegészítés :"), QString()},
        {QStringLiteral("PWDTB_S"), QStringLiteral("Társadalombiztosítási járulék :"), QString()}};
    return fields;
}

const QList<Field>& employerValueSets()
{
    static const QList<Field> fields{
        {QStringLiteral("PWMEJ_S"), QStringLiteral("Egészségbiztosítási járulék :"),
         QStringLiteral("Természetbeni egészségbiztosítási járulék 2006-ban 7%")},
        {QStringLiteral("PWMEP_S"), QStringLiteral("Egészségbiztosítási járulék (pénz):"),
         QStringLiteral("Pénzbeli egészségbiztosítási járulék 2006-ban 4%")},
        {QStringLiteral("PWMNJ_S"), QStringLiteral("SZOCHO (Nyugdíjjárulék) :"), QString()},
        {QStringLiteral("PWMMJ_S"), QStringLiteral("Foglalkoztatói munkaerőpiaci járulék :"), QString()},
        {QStringLiteral("PWMSH_S"), QStringLiteral("Szakképézési hozzájárulás :"), QString()}};
    return fields;
}

// Holds the seven employee keys and the five employer keys, but not in label order: PWMVJ_S comes
// before PWDTD_S, and PWDTB_S follows the employer's keys. A key added to a group but not here
// would get a field that is neither loaded nor saved.
const QStringList& valueSetOrder()
{
    static const QStringList order{
        QStringLiteral("PWDEJ_S"), QStringLiteral("PWDEP_S"), QStringLiteral("PWDNJ_S"),
        QStringLiteral("PWMVJ_S"), QStringLiteral("PWDTD_S"), QStringLiteral("PWDTK_S"),
        QStringLiteral("PWMEJ_S"), QStringLiteral("PWMEP_S"), QStringLiteral("PWMNJ_S"),
        QStringLiteral("PWMMJ_S"), QStringLiteral("PWMSH_S"), QStringLiteral("PWDTB_S")};
    return order;
}

// The result has an entry for each requested key, and the order of the keys does not affect it.
QHash<QString, QString> load(platform::Connection& instance, const QStringList& keys)
{
    QHash<QString, QString> values;
    for (const QString& key : keys)
        values.insert(key, companysettings::ReadSetting(instance, key));
    return values;
}

// The hash must hold all the keys of baseAmountFields(): value() gives an empty string for an
// absent key, and that empty string would be written.
void saveBaseAmounts(platform::Connection& instance, const std::function<int()>& nextId,
                     const QHash<QString, QString>& values)
{
    for (const Field& f : baseAmountFields()) {
        // This key alone can need a new row, hence nextId. Its text is trimmed before storing,
        // while the other amounts are passed on as typed.
        if (f.key == QLatin1String("PWGARBER"))
            InstanceSettings(instance).store(f.key, QStringLiteral("C"), values.value(f.key).trimmed(), 12,
                                             nextId);
        else
            companysettings::WriteSetting(instance, values.value(f.key), f.key);
    }
}

void saveValueSets(platform::Connection& instance, const QHash<QString, QString>& values)
{
    // WriteSetting takes the value before the key; both are strings, so swapped arguments would
    // still compile.
    for (const QString& key : valueSetOrder())
        companysettings::WriteSetting(instance, values.value(key), key);
}

} // namespace baseamounts
