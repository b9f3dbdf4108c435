#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

// The payroll's base amounts and the value sets of the person record's contribution rates, kept in
// the instance settings. Reads and update-only writes go through the company settings' helpers; the
// guaranteed wage minimum is stored (inserted when missing, type 'C', length 12).
namespace baseamounts {

struct Field {
    QString key;
    QString label;
    QString note; // beside the field; empty: none
};

// "Számfejtési alapadatok", in the order "Rendben" writes them (the guaranteed minimum last).
const QList<Field>& baseAmountFields();
// "Járulék százalékok lehetséges értékei": the employee's and the employer's contributions, each group
// in the order of its labels.
const QList<Field>& employeeValueSets();
const QList<Field>& employerValueSets();
// The order in which the value sets are read and written.
const QStringList& valueSetOrder();
// The characters a value-set field takes.
inline const QString valueSetCharacters = QStringLiteral("0123456789.,;");

QHash<QString, QString> load(platform::Connection& instance, const QStringList& keys);
// nextId: the instance's id sequence, for the row of the guaranteed minimum when it is missing.
void saveBaseAmounts(platform::Connection& instance, const std::function<int()>& nextId,
                     const QHash<QString, QString>& values);
void saveValueSets(platform::Connection& instance, const QHash<QString, QString>& values);

} // namespace baseamounts
