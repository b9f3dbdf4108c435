#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QList>
#include <QString>

// The person list of the leaving-employee window over `zrk_kszt s`, kept as a structured query.
// - The leaver list (mode K): the persons whose exit date lies before the year 9000 (9999.12.31 stands
//   for a person who has not left), latest exit first.
// - The all-persons list (modes J and M): every person, by personnel number.
// The employee filter's condition narrows either list and brings back its first order. A title click
// orders by the column: the column ordered ascending turns descending, one ordered descending turns
// ascending, another column starts ascending. The order label reads "Név" for the name, "Dolgozó"
// for any other column, with " csökkenő" when descending; before any click it reads "Személy".
class LeaverList {
public:
    enum class Kind { Leavers, AllPersons };

    static inline const QString initialLabel = QStringLiteral("Személy");

    explicit LeaverList(Kind kind = Kind::Leavers);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);

    void applyFilter(const query::Condition& filter);
    void sortByColumn(const QString& field);

    const QString& sortLabel() const { return sortLabel_; }
    const QString& sortedField() const { return sortedField_; }
    bool isDescending() const { return descending_; }
    const query::Condition& filter() const { return filter_; }

    query::Select statement() const;

    // The leavers' condition: an exit date before the year 9000.
    static query::Condition leftCondition();

private:
    Kind kind_;
    query::Condition filter_;
    QString sortedField_;
    bool descending_ = false;
    QString sortLabel_ = initialLabel;

    void restoreInitialOrder();
};
