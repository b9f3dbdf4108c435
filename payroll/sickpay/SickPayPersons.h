#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QChar>
#include <QString>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace payroll::sickpay {

// How the search box reads its text: as a number (personnel number, tax id, TAJ) or as a name. The
// kind follows the keys typed, not the text: the second key makes it a number, any later key that is
// neither a digit nor backspace makes it a name again.
class SearchKind {
public:
    enum class Kind { Number, Text };

    // A key typed into the box while it held `textBefore` (Enter runs the search first).
    void keyTyped(QChar key, const QString& textBefore);
    Kind kind() const { return kind_; }

private:
    Kind kind_ = Kind::Text;
};

// Every person of `zrk_kszt`, narrowed by the employee filter or the search, in one ordering.
class SickPayPersons {
public:
    explicit SickPayPersons(platform::Connection& instance);

    // The employee filter's condition; the ordering goes back to the personnel number.
    void setFilter(const query::Condition& condition);
    // The search; true when it found persons and replaced the condition (ordered by orderColumn()),
    // false when the list stays as it was.
    bool search(const QString& text, SearchKind::Kind kind);
    // The persons whose name is at or after the text (all for an empty text), ordered by name.
    void fromName(const QString& text);
    // A click on the title of `column` ("szemely" or "nev"): this column ascending, or the other way
    // round when the list is ordered by it already.
    void sortBy(const QString& column);

    const QString& orderColumn() const { return orderColumn_; }
    bool descending() const { return descending_; }
    // "Dolgozó" or "Név", and " csökkenő" when descending.
    QString sortLabel() const;

    query::Select select() const;
    void open(platform::Query& query) const;

private:
    platform::Connection& db_;
    query::Condition condition_;
    QString orderColumn_ = QStringLiteral("szemely");
    bool descending_ = false;

    int count(const query::Condition& condition) const;
};

} // namespace payroll::sickpay
