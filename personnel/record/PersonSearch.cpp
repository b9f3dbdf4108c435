/*
 * Turns the text of a quick search into a condition for the person list, but only once a count has
 * shown that somebody matches. QuickSearchBox follows the keys and settles whether the text is
 * read as digits or as a name; PersonSearch runs the count for that kind and returns the
 * condition, the order and the title to mark. The restriction narrows the counts only and is not
 * part of the condition returned.
 */
#include "personnel/record/PersonSearch.h"

#include "core/persons/PersonList.h"
#include "platform/data/Query.h"

#include <QDate>

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

void QuickSearchBox::keyPressed(const QString& textBefore, QChar key, bool backspace)
{
    // This test must come before the next one: with "K" in the box, an "o" first sets digits and
    // then characters, while a "2" typed after "1" stays with digits.
    if (textBefore.size() == 1)
        kind_ = Kind::Digits;
    if (!key.isDigit() && !backspace)
        kind_ = Kind::Characters;
}

PersonSearch::PersonSearch(platform::Connection& instance) : db_(instance) {}

int PersonSearch::count(const Condition& condition)
{
    const query::SqlStatement statement = query::Select()
                                              .column(QStringLiteral("COUNT(*)"), QStringLiteral("db"))
                                              .from(QStringLiteral("zrk_kszt s"))
                                              .personAlias(QStringLiteral("s"))
                                              .where(condition)
                                              .render();
    platform::Query q(db_);
    statement.applyTo(q);
    q.open();
    return q.eof() ? 0 : q.field(0).asInt();
}

Condition PersonSearch::activeFrom(int year, int month)
{
    // For March 2024 the limit is 2024-03-01: an exit on that day passes, one on 29 February does
    // not.
    return Condition::compare(Column::person(QStringLiteral("kilep")), Compare::GreaterOrEqual,
                              QDate(year, month, 1));
}

std::optional<SearchHit> PersonSearch::search(const QString& text, QuickSearchBox::Kind kind,
                                              const Condition& restriction)
{
    const QList<query::OrderTerm> byName{PersonList::orderTerm(QStringLiteral("nev"))};
    if (kind == QuickSearchBox::Kind::Digits) {
        bool isNumber = false;
        const qlonglong number = text.toLongLong(&isNumber);
        // The count asks for exactly this number, but the hit starts the list there and runs on. A
        // short number that matches nobody falls through to the tax id or TAJ comparison below.
        if (isNumber && text.size() < 8) {
            const Condition equal = Condition::equals(Column::person(QStringLiteral("szemely")), number);
            if (count(restriction && equal) > 0)
                return SearchHit{Condition::compare(Column::person(QStringLiteral("szemely")),
                                                    Compare::GreaterOrEqual, number),
                                 std::nullopt, PersonList::personnelNumberLabel};
        }
        const QString column =
            text.startsWith(QLatin1Char('8')) ? QStringLiteral("adosz") : QStringLiteral("tajsz");
        // Compared as text and not as the parsed number, so leading zeros count.
        const Condition equal = Condition::equals(Column::person(column), text);
        if (count(restriction && equal) > 0)
            return SearchHit{equal, byName, PersonList::nameLabel};
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    // "Begins with": the name's first characters equal the text, ignoring case and accents.
    const query::SqlStatement allowed = restriction.render(QStringLiteral("s"));
    platform::Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt s WHERE ") + allowed.sql +
                               QStringLiteral(" AND SUBSTR(s.nev, 1, :hossz) COLLATE hu_ci_ai = :eleje"));
    allowed.bindTo(q);
    q.bind(QStringLiteral("hossz"), static_cast<int>(text.size())).bind(QStringLiteral("eleje"), text);
    q.open();
    if (q.eof() || q.field(0).asInt() == 0)
        return std::nullopt;
    return SearchHit{Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual, text,
                                        Collation::Hungarian),
                     byName, PersonList::nameLabel};
}
