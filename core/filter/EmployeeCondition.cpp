/*
 * Translates the typed values of an employee filter into one query condition by joining a part for
 * each filter row with AND. A part that does not apply is the always-true condition or is not
 * added, so it narrows nothing. One overload takes the firm's id ready-made; the other finds the
 * id by name in the database and then hands over to the first.
 */
#include "core/filter/EmployeeCondition.h"

#include "core/filter/EmployeeFilterData.h"
#include "core/query/CodeRange.h"
#include "core/query/Select.h"

using query::Column;
using query::Compare;
using query::Condition;

namespace {

// A checked range row over its person column.
Condition rangeCondition(const FilterRange& row, query::RangeKind kind)
{
    if (!row.checked)
        return Condition::always();
    return query::CodeRange{kind, row.from, row.to}.condition();
}

// Persons with at least one zrk_jogc row whose fokifsz is 0. The subquery has its own alias, oj,
// so its szem_id is not confused with that of the person table.
Condition hasOpenItems()
{
    return Condition::in(
        Column::person(QStringLiteral("szem_id")),
        query::Select()
            .column(QStringLiteral("oj.szem_id"))
            .from(QStringLiteral("zrk_jogc oj"))
            .where(Condition::equals(Column::of(QStringLiteral("oj"), QStringLiteral("fokifsz")), 0)));
}

// The choice counts only when its row is checked. For example, OpenItems gives szamfa = 'N'
// together with the open-item subquery, while NotCalculated gives szamfa = 'N' alone.
Condition calcState(const EmployeeFilterValues& values)
{
    if (!values.calcStateChecked)
        return Condition::always();
    const Column szamfa = Column::person(QStringLiteral("szamfa"));
    switch (values.calcState) {
    case CalcStateChoice::Calculated:
        return Condition::equals(szamfa, QStringLiteral("I"));
    case CalcStateChoice::NotCalculated:
        return Condition::equals(szamfa, QStringLiteral("N"));
    case CalcStateChoice::OpenItems:
        return Condition::equals(szamfa, QStringLiteral("N")) && hasOpenItems();
    case CalcStateChoice::All:
        // All leaves the switch and ends in the same always-true condition as an unchecked row.
        break;
    }
    return Condition::always();
}

Condition studentsOf(int companyId)
{
    return Condition::in(
        Column::person(QStringLiteral("szem_id")),
        query::Select()
            .column(QStringLiteral("zz.szem_id"))
            .from(QStringLiteral("zrk_dyx_kszt zz"))
            .where(Condition::equals(Column::of(QStringLiteral("zz"), QStringLiteral("ceg_id")), companyId)));
}

} // namespace

std::optional<int> WholeNumber(const QString& text)
{
    return query::CodeRange::wholeNumber(text);
}

Condition BuildEmployeeCondition(const EmployeeFilterValues& values, std::optional<int> companyId)
{
    Condition c;
    c &= rangeCondition(values.person, query::RangeKind::Person);
    c &= rangeCondition(values.name, query::RangeKind::PersonName);
    c &= rangeCondition(values.unit, query::RangeKind::Unit);
    c &= rangeCondition(values.payPlace, query::RangeKind::PayingPlace);
    // Without an id the part is left out, so a checked row with an unknown firm keeps everybody
    // instead of nobody.
    if (values.companyChecked && companyId)
        c &= studentsOf(*companyId);
    c &= calcState(values);
    // A checked row without a valid date is ignored. The bound is inclusive: with 2024-03-15, an
    // exit on that very day still passes.
    if (values.exitDateChecked && values.exitDate.isValid())
        c &= Condition::compare(Column::person(QStringLiteral("kilep")), Compare::GreaterOrEqual,
                                values.exitDate);
    return c;
}

Condition BuildEmployeeCondition(const EmployeeFilterValues& values, bool companyMode,
                                 platform::Connection& instance)
{
    // Stays empty outside company mode or with the row unchecked, which also saves the database
    // lookup.
    std::optional<int> companyId;
    if (companyMode && values.companyChecked)
        companyId = EmployeeFilterData(instance).companyId(values.companyName);
    return BuildEmployeeCondition(values, companyId);
}
