#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The person list of the record window over `zrk_kszt s`, kept as a structured query: the rights
// restriction (organisational unit 1 only), the employee filter's condition, an optional quick
// search or active-only condition that stands in place of the filter, and the ordering.
// - A title click sorts by its column: ascending first, then alternating; the sort label reads "Név"
//   for the name, "Dolgozó" for every other column, with " csökkenő" when descending.
// - A "Rendezés" entry orders by its expression (ascending) and shows its own label.
// - Filtering starts again from the base: the filter's condition, ordered by personnel number.
// - Sorting keeps whatever condition is shown (filter or search).
// Each row carries `nofeor` = 1 for an in-staff person (`jogvi` 1) without an occupation series, for
// the grid's light red mark.
class PersonList {
public:
    static inline const QString personnelNumberLabel = QStringLiteral("Dolgozó");
    static inline const QString nameLabel = QStringLiteral("Név");

    PersonList();

    // Only persons of organisational unit 1 (the user holds both restricting rights).
    void restrictToUnitOne(bool on);
    bool isRestricted() const { return restricted_; }

    // "Szűrés": the employee filter's condition; drops the search and returns to the base order.
    void applyFilter(const query::Condition& filter);
    // The quick search or the active-only filter: shown in place of the filter (which stays kept);
    // the order given, or the kept order when none.
    void showSearch(const query::Condition& condition, std::optional<QList<query::OrderTerm>> order);
    bool isSearchShown() const { return search_.has_value(); }

    // A title click on a column (a field of zrk_kszt).
    void sortByColumn(const QString& field);
    // A "Rendezés" entry: one field or several separated by commas, with the label to show.
    void sortBy(const QString& expression, const QString& label);

    const QString& sortLabel() const { return sortLabel_; }
    // The field sorted by through a title (empty after a "Rendezés" entry) and its direction.
    const QString& sortedField() const { return sortedField_; }
    bool isDescending() const { return descending_; }

    // The condition in force (restriction and filter or search), for counts over the same persons.
    query::Condition shownCondition() const;
    // The restriction alone (what a search keeps).
    query::Condition restriction() const;
    const QList<query::OrderTerm>& order() const { return order_; }

    // The statement of the list.
    query::Select statement() const;

    // The order term of a person column: names in Hungarian order.
    static query::OrderTerm orderTerm(const QString& field, bool descending = false);
    // The base order: by personnel number.
    static QList<query::OrderTerm> baseOrder();

private:
    bool restricted_ = false;
    query::Condition filter_;
    std::optional<query::Condition> search_;
    QList<query::OrderTerm> order_;
    QString sortLabel_ = personnelNumberLabel;
    QString sortedField_;
    bool descending_ = false;
};
