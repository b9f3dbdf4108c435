/*
 * Turns the payroll settings into a year's rates and amounts and into the pay elements that fill
 * the calculation's roles. One query collects the settings into a map by upper-case name, and
 * rulesFrom and rolesFrom pick from that map without touching the database. A year's figure that
 * is absent or malformed throws MissingYearRules, whereas a role without a setting just becomes 0.
 */
#include "payroll/calculation/YearRules.h"

#include "platform/data/Query.h"

namespace payroll {

Money YearRules::familyAllowancePerDependant(int dependants) const
{
    if (dependants <= 0)
        return 0;
    // The last entry serves three dependants and more: 2 gives index 1, while 3 and 5 both give
    // index 2. The check above keeps the index from falling below 0.
    return familyPerDependant[qMin(dependants, 3) - 1];
}

QString PayrollSettings::yearKey(int year, const char* figure)
{
    // For 2024 and "SZJA" the key is "PWBR2024_SZJA". Figures must be given in capitals, because
    // read stores the names in upper case.
    return QStringLiteral("PWBR%1_%2").arg(year).arg(QString::fromLatin1(figure));
}

YearRules PayrollSettings::rulesFrom(int year, const QHash<QString, QString>& values)
{
    YearRules r;
    r.year = year;
    const auto text = [&](const char* figure) {
        const QString key = yearKey(year, figure);
        const QString value = values.value(key).trimmed();
        // A setting that holds only blanks counts as missing, like one with no row.
        if (value.isEmpty())
            throw MissingYearRules(
                QStringLiteral("A %1. év bérszámfejtési adata hiányzik: %2").arg(year).arg(key));
        return std::pair{key, value};
    };
    const auto money = [&](const char* figure) {
        const auto [key, value] = text(figure);
        bool ok = false;
        const Money m = parseMoney(value, &ok);
        if (!ok || m < 0)
            throw MissingYearRules(QStringLiteral("Hibás bérszámfejtési adat: %1 = %2").arg(key, value));
        return m;
    };
    const auto rate = [&](const char* figure) {
        const auto [key, value] = text(figure);
        bool ok = false;
        const int p = parseRate(value, &ok);
        // Rates are whole hundredths of a per cent, so 18.5 % is 1850 and the upper limit of 10000
        // is 100 %.
        if (!ok || p < 0 || p > 10000)
            throw MissingYearRules(QStringLiteral("Hibás bérszámfejtési adat: %1 = %2").arg(key, value));
        return p;
    };
    r.contributionRate = rate("TBJ");
    r.pensionRate = rate("NYJ");
    r.healthAndLabourRate = rate("EMJ");
    // Whole numbers make the comparison exact: parts of 1000 and 850 fit a total of 1850, and a
    // difference of a single hundredth is refused.
    if (r.pensionRate + r.healthAndLabourRate != r.contributionRate)
        throw MissingYearRules(
            QStringLiteral("A %1. év járulékrészei (%2, %3) együtt nem adják ki a társadalombiztosítási "
                           "járulékot (%4); javítsa a beállításokat.")
                .arg(year)
                .arg(yearKey(year, "NYJ"), yearKey(year, "EMJ"), yearKey(year, "TBJ")));
    r.taxRate = rate("SZJA");
    r.employerTaxRate = rate("SZOCHO");
    r.minimumWage = money("MINBER");
    r.guaranteedWage = money("GARBER");
    r.familyPerDependant[0] = money("CSK1");
    r.familyPerDependant[1] = money("CSK2");
    r.familyPerDependant[2] = money("CSK3");
    r.firstMarriage = money("FRISSH");
    r.under25Limit = money("U25HATAR");
    r.personalAllowance = money("SZEMKEDV");
    r.sickPayDailyCap = money("TPNAPMAX");
    // This key carries no year and bypasses the checks above, so a missing setting does not throw
    // here.
    r.rounding = roundingFromSetting(values.value(QStringLiteral("PWKEREKITES")));
    return r;
}

PayrollRoles PayrollSettings::rolesFrom(const QHash<QString, QString>& values)
{
    const auto code = [&](const char* key) {
        // Text that is not a number gives 0 just as a missing setting does, and 0 means that the
        // role has no element.
        return values.value(QString::fromLatin1(key)).trimmed().toInt();
    };
    PayrollRoles roles;
    roles.tax = code("PWADORLE");
    roles.contribution = code("PWTBJ300");
    roles.employerTax = code("PWSZOCHOLE");
    roles.garnishment = code("PWLETILTAS");
    roles.transfer = code("PWBANKIUT");
    return roles;
}

void PayrollSettings::read(int year, YearRules& rules, PayrollRoles& roles,
                           QList<PayElement>& roleElements) const
{
    // Each role key's row comes with the element its value names, when there is one.
    platform::Query q(
        instance_,
        QStringLiteral("SELECT p.nev, p.kod, e.jogcim, e.kezeles, e.tipus, e.admod, e.dio FROM zrk_puy p "
                       "LEFT JOIN zrk_jt e ON UPPER(p.nev) IN ('PWADORLE', 'PWTBJ300', 'PWSZOCHOLE', "
                       "'PWLETILTAS', 'PWBANKIUT') AND e.jogcim > 0 AND CAST(e.jogcim AS VARCHAR(12)) = "
                       "TRIM(p.kod) WHERE UPPER(p.nev) LIKE :prefix OR UPPER(p.nev) IN ('PWADORLE', "
                       "'PWTBJ300', 'PWSZOCHOLE', 'PWLETILTAS', 'PWBANKIUT', 'PWKEREKITES')"));
    // Only %1 is replaced; the closing % stays as the LIKE wildcard, so 2024 searches for
    // "PWBR2024%".
    q.bind(QStringLiteral("prefix"), QStringLiteral("PWBR%1%").arg(year));
    q.open();
    QHash<QString, QString> values;
    // Cleared so that a second call does not add to the elements of the first.
    roleElements.clear();
    for (q.first(); !q.eof(); q.next()) {
        values.insert(q.field(0).asString().trimmed().toUpper(), q.field(1).asString());
        if (!q.field(2).isNull())
            roleElements << PayElement{q.field(2).asInt(), q.field(3).asInt(), q.field(4).asInt(),
                                       q.field(5).asInt(), q.field(6).asString()};
    }
    // This can throw, and then rules and roles keep their former values although roleElements is
    // already filled anew.
    rules = rulesFrom(year, values);
    roles = rolesFrom(values);
}

} // namespace payroll
