#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

// The quick search box of the person record: what kind of search the typed keys make, and the
// condition each search gives.
class QuickSearchBox {
public:
    enum class Kind { Digits, Characters };

    // A key pressed in the box (before its character reaches the text): with the box holding exactly
    // one character the kind becomes digits; a key that is neither a digit nor backspace makes it
    // characters. Enter therefore makes the next search a search by name.
    void keyPressed(const QString& textBefore, QChar key, bool backspace);
    void reset() { kind_ = Kind::Digits; }
    Kind kind() const { return kind_; }

private:
    Kind kind_ = Kind::Digits;
};

// What a search found: the condition to show, its order and the title to make bold.
struct SearchHit {
    query::Condition condition;
    std::optional<QList<query::OrderTerm>> order; // nothing: the list keeps its order
    QString boldTitle;                            // "Dolgozó" or "Név"
};

// The searches of the person record over the persons that `restriction` lets through. Each counts
// first and gives nothing when no person matches (the list then stays as it was). Texts are bound.
// - digits: a personnel number (fewer than eight characters) gives the persons from that number on;
//   otherwise a tax id (text beginning with 8) or a TAJ number, equal, ordered by name;
// - characters: the persons whose name begins with the text (ignoring case and accents) give the
//   persons from that name on in Hungarian order, ordered by name.
class PersonSearch {
public:
    explicit PersonSearch(platform::Connection& instance);

    std::optional<SearchHit> search(const QString& text, QuickSearchBox::Kind kind,
                                    const query::Condition& restriction);

    // The active-only filter: exit date on or after the first day of the payroll month.
    static query::Condition activeFrom(int year, int month);

private:
    platform::Connection& db_;

    int count(const query::Condition& condition);
};
