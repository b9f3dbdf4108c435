// The person list's ordering, filter, quick search and active-only filter on both engines.
#include "PersonRows.h"

#include "core/persons/PersonList.h"
#include "personnel/record/PersonSearch.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using query::Column;
using query::Condition;

namespace {

class PersonListOnDatabase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertStaff(dm().adoPeldany);
    }

    // Personnel numbers in list order.
    QList<int> numbers(const PersonList& list)
    {
        platform::Query q(dm().adoPeldany);
        list.statement().render().applyTo(q);
        q.open();
        QList<int> result;
        for (; !q.eof(); q.next())
            result << q.field(QStringLiteral("szemely")).asInt();
        return result;
    }

    QList<int> found(const QString& text, QuickSearchBox::Kind kind, const PersonList& base = PersonList())
    {
        PersonSearch search(dm().adoPeldany);
        const std::optional<SearchHit> hit = search.search(text, kind, base.restriction());
        if (!hit)
            return {};
        PersonList list = base;
        list.showSearch(hit->condition, hit->order);
        return numbers(list);
    }
};

TEST_F(PersonListOnDatabase, SortsByHungarianNamesAndFilters)
{
    PersonList list;
    EXPECT_EQ(numbers(list), (QList<int>{10, 20, 30, 40, 50, 60}));
    list.sortByColumn(QStringLiteral("nev"));
    // Ábel, Abonyi, Cukor, Csonka (cs after c), Öreg, Zöld.
    EXPECT_EQ(numbers(list), (QList<int>{40, 50, 30, 20, 60, 10}));
    list.sortByColumn(QStringLiteral("nev"));
    EXPECT_EQ(numbers(list), (QList<int>{10, 60, 20, 30, 50, 40}));

    // The filter returns to the personnel-number order; sorting then keeps the filtered persons.
    list.applyFilter(
        Condition::compare(Column::person(QStringLiteral("szemely")), query::Compare::GreaterOrEqual, 30));
    EXPECT_EQ(numbers(list), (QList<int>{30, 40, 50, 60}));
    list.sortBy(QStringLiteral("nev"), QStringLiteral("Név"));
    EXPECT_EQ(numbers(list), (QList<int>{40, 50, 30, 60}));
}

TEST_F(PersonListOnDatabase, UnitOneRestrictionHoldsThroughSearches)
{
    PersonList list;
    list.restrictToUnitOne(true);
    EXPECT_EQ(numbers(list), (QList<int>{10, 30, 40, 50, 60}));
    EXPECT_TRUE(found(QStringLiteral("20"), QuickSearchBox::Kind::Digits, list).isEmpty());
    EXPECT_EQ(found(QStringLiteral("cs"), QuickSearchBox::Kind::Characters, list), QList<int>{});
}

TEST_F(PersonListOnDatabase, QuickSearchByNumberTaxIdTajAndName)
{
    // A personnel number: from that number on, in the list's order.
    EXPECT_EQ(found(QStringLiteral("30"), QuickSearchBox::Kind::Digits), (QList<int>{30, 40, 50, 60}));
    // No such number: a text beginning with 8 is a tax id, anything else a TAJ number.
    EXPECT_EQ(found(QStringLiteral("8444444444"), QuickSearchBox::Kind::Digits), QList<int>{40});
    EXPECT_EQ(found(QStringLiteral("222222222"), QuickSearchBox::Kind::Digits), QList<int>{20});
    EXPECT_TRUE(found(QStringLiteral("31"), QuickSearchBox::Kind::Digits).isEmpty());
    // A name's beginning, ignoring case and accents: from that name on, by name.
    EXPECT_EQ(found(QStringLiteral("ABE"), QuickSearchBox::Kind::Characters),
              (QList<int>{40, 50, 30, 20, 60, 10}));
    EXPECT_EQ(found(QStringLiteral("öreg"), QuickSearchBox::Kind::Characters), (QList<int>{60, 10}));
    EXPECT_TRUE(found(QStringLiteral("Xavér"), QuickSearchBox::Kind::Characters).isEmpty());
}

TEST_F(PersonListOnDatabase, EightDigitsAreNeverAPersonnelNumber)
{
    personrows::insertPerson(dm().adoPeldany,
                             {7, 12345678, QStringLiteral("Nyolc Jegyű"), QStringLiteral("8777777777"),
                              QStringLiteral("12345678"), QDate(9999, 12, 31)});
    // The TAJ number matches, the personnel number is not looked at.
    EXPECT_EQ(found(QStringLiteral("12345678"), QuickSearchBox::Kind::Digits), QList<int>{12345678});
    EXPECT_EQ(found(QStringLiteral("1234567"), QuickSearchBox::Kind::Digits), QList<int>{});
}

TEST_F(PersonListOnDatabase, ActiveOnlyKeepsThoseLeavingOnOrAfterTheFirstDay)
{
    PersonList list;
    list.showSearch(PersonSearch::activeFrom(2024, 5), std::nullopt);
    EXPECT_EQ(numbers(list), (QList<int>{10, 20, 40, 50, 60}));
}

TEST_F(PersonListOnDatabase, InStaffPersonsWithoutOccupationAreMarked)
{
    platform::Query q(dm().adoPeldany);
    PersonList().statement().render().applyTo(q);
    q.open();
    QList<int> marked;
    for (; !q.eof(); q.next()) {
        if (q.field(QStringLiteral("nofeor")).asInt() == 1)
            marked << q.field(QStringLiteral("szemely")).asInt();
    }
    // Person 50 has no occupation series; 60 has none either but is not in staff (jogvi 2).
    EXPECT_EQ(marked, QList<int>{50});
}

} // namespace
