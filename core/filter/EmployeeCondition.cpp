#include "core/filter/EmployeeCondition.h"

#include "core/filter/EmployeeFilterData.h"
#include "core/query/Select.h"

#include <QRegularExpression>

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

namespace {

// A range over a numeric person column; bounds that are not whole numbers are left out.
Condition numberRange(const FilterRange& range, const QString& column)
{
    if (!range.checked)
        return Condition::always();
    Condition c;
    if (const std::optional<int> from = WholeNumber(range.from))
        c &= Condition::compare(Column::person(column), Compare::GreaterOrEqual, *from);
    if (const std::optional<int> to = WholeNumber(range.to))
        c &= Condition::compare(Column::person(column), Compare::LessOrEqual, *to);
    return c;
}

Condition nameRange(const FilterRange& range)
{
    if (!range.checked)
        return Condition::always();
    Condition c;
    if (!range.from.isEmpty())
        c &= Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual, range.from,
                                Collation::Hungarian);
    if (!range.to.isEmpty())
        c &= Condition::compare(Column::person(QStringLiteral("nev")), Compare::LessOrEqual, range.to,
                                Collation::Hungarian);
    return c;
}

Condition hasOpenItems()
{
    return Condition::in(
        Column::person(QStringLiteral("szem_id")),
        query::Select()
            .column(QStringLiteral("oj.szem_id"))
            .from(QStringLiteral("zrk_jogc oj"))
            .where(Condition::equals(Column::of(QStringLiteral("oj"), QStringLiteral("fokifsz")), 0)));
}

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
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

Condition BuildEmployeeCondition(const EmployeeFilterValues& values, std::optional<int> companyId)
{
    Condition c;
    c &= numberRange(values.person, QStringLiteral("szemely"));
    c &= nameRange(values.name);
    c &= numberRange(values.unit, QStringLiteral("szerv"));
    c &= numberRange(values.payPlace, QStringLiteral("kifh"));
    if (values.companyChecked && companyId)
        c &= studentsOf(*companyId);
    c &= calcState(values);
    if (values.exitDateChecked && values.exitDate.isValid())
        c &= Condition::compare(Column::person(QStringLiteral("kilep")), Compare::GreaterOrEqual,
                                values.exitDate);
    return c;
}

Condition BuildEmployeeCondition(const EmployeeFilterValues& values, bool companyMode,
                                 platform::Connection& instance)
{
    std::optional<int> companyId;
    if (companyMode && values.companyChecked)
        companyId = EmployeeFilterData(instance).companyId(values.companyName);
    return BuildEmployeeCondition(values, companyId);
}
