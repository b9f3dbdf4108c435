/*
 * Checks how pay items are added, changed, refused and listed, and which fields and captions the
 * item form shows for them. The database tests use one person and one month: they prepare rows,
 * call the repository that items() returns, and read the table back with plain SQL. Two rules run
 * through them: a closed item cannot be altered, and a saved change of an open item clears the
 * calculated marks of both runs. The form tests need no database, since the field set, the
 * captions and the account hint are computed from their arguments alone.
 */
#include "payroll/workbench/PayItems.h"
#include "payroll/workbench/PayItemForm.h"
#include "payroll/workbench/PayrollRuns.h"
#include "platform/clock/Clock.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"

#include <gtest/gtest.h>

#include <functional>

using payroll::PayItems;
using payroll::PayItemValues;
using payroll::Run;

namespace {

class PayItemsTest : public testsupport::WorkbenchFixture {};

TEST_F(PayItemsTest, ANewItemCopiesThePersonAndElementAndStampsTheEntry)
{
    // Set before the add, because the entry stamp dnap is taken from the current date.
    platform::ScopedClock clock(QDateTime(QDate(2024, 3, 18), QTime(9, 30)));
    PayItemValues values;
    values.amount = 400000;
    values.correction = 1500;
    values.partner = 2;
    const int id = items().add(person, 100, year, month, Run::MonthEnd, values);

    // Columns the caller did not pass: szemely is copied from the person, kezeles from the
    // element. instanceCount serves here as a reader of one whole number.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT szemely FROM zrk_jogc WHERE id = %1").arg(id)), 101);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kezeles FROM zrk_jogc WHERE id = %1").arg(id)), 10);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifsz FROM zrk_jogc WHERE id = %1").arg(id)), 3);
    // The correction is stored in the column szazalek, whatever that column's name suggests.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szazalek FROM zrk_jogc WHERE id = %1").arg(id)).toDouble(),
              1500);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT dnap FROM zrk_jogc WHERE id = %1").arg(id)), 30318);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT d3e FROM zrk_jogc WHERE id = %1").arg(id)).toString(),
              QStringLiteral("K1"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT d4 FROM zrk_jogc WHERE id = %1").arg(id)).toString(),
              QStringLiteral("P2"));

    const std::optional<payroll::PayItem> item = items().item(id);
    // Ends the test when the item is not found, because the lines below dereference the optional.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->values.amount, 400000);
    EXPECT_EQ(item->values.partner, 2);
    EXPECT_EQ(item->closing, 0);
    EXPECT_EQ(item->elementName, QStringLiteral("Jogcím 100"));
}

// The check looks at open items of the same person, month, element and run. The closed item lets
// the first add through, and that add then blocks the second one.
TEST_F(PayItemsTest, AnElementWithAnOpenItemIsRefusedAndAClosedOneDoesNotCount)
{
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), person, 7); // closed
    items().add(person, 100, year, month, Run::MonthEnd, {});
    EXPECT_THROW(items().add(person, 100, year, month, Run::MonthEnd, {}), std::invalid_argument);
    // The other run has items of its own.
    EXPECT_NO_THROW(items().add(person, 100, year, month, Run::AdHoc, {}));
    // An element code that does not exist is refused with the same exception type, before any row
    // can refer to it.
    EXPECT_THROW(items().add(person, 4242, year, month, Run::MonthEnd, {}), std::invalid_argument);
}

TEST_F(PayItemsTest, ARefusalTellsTheClerkInHungarianWhatFailedAndWhatToDo)
{
    items().add(person, 100, year, month, Run::MonthEnd, {});
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), person, 7);
    // Only one row has closing 7, so the query gives exactly its id.
    const int closed = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE fokifsz = 7"));
    // Returns the text of the refusal, or an empty string when the action goes through, so a
    // missing refusal fails the comparison. An exception of another type is not caught and fails
    // the test.
    const auto refusal = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const std::invalid_argument& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { items().add(person, 100, year, month, Run::MonthEnd, {}); }),
              QStringLiteral("A(z) 100 jogcímnek már van nyitott tétele ebben a hónapban. A meglévő tételt "
                             "módosítsa."));
    EXPECT_EQ(refusal([&] { items().add(person, 4242, year, month, Run::MonthEnd, {}); }),
              QStringLiteral("A(z) 4242 jogcím nem létezik, a tétel nem rögzíthető. Válasszon a jogcímek "
                             "közül."));
    EXPECT_EQ(
        refusal([&] { items().add(4242, 100, year, month, Run::MonthEnd, {}); }),
        QStringLiteral("A dolgozó nem található, a tétel nem rögzíthető. Válassza ki újra a dolgozót."));
    // The item exists but is closed. The message also names deletion, whereas an id that was never
    // there gets the text of the next check.
    EXPECT_EQ(refusal([&] { items().remove(closed); }),
              QStringLiteral("A tétel már lezárt vagy törölték, nem módosítható. Frissítse a listát."));
    EXPECT_EQ(refusal([&] { items().changePartner(987654, 1); }),
              QStringLiteral("A tétel nem található, talán törölték. Frissítse a listát."));
}

TEST_F(PayItemsTest, ACompanionComesOnceAndOnlyForItsOwnRun)
{
    // From now on, adding element 100 or 150 has to bring an item of element 600 along.
    instanceSql(QStringLiteral("UPDATE zrk_jt SET felveszvele = 600 WHERE jogcim IN (100, 150)"));
    addItem(600, QStringLiteral("500"), QStringLiteral("B")); // the other run's companion does not count
    PayItemValues values;
    values.amount = 5000;
    values.partner = 1;
    items().add(person, 100, year, month, Run::MonthEnd, values);
    // The companion starts empty: amount 0 and partner 0, although the item that brings it has
    // 5000 and partner 1. Handling order and person code are filled in as for an entered item.
    const QString companions = QStringLiteral(
        "SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = 600 AND ab = 'A' AND fokifsz = 0 AND osszeg = 0 "
        "AND partner = 0 AND kezeles = 60 AND szemely = 101");
    EXPECT_EQ(instanceCount(companions), 1);
    items().add(person, 150, year, month, Run::MonthEnd, values);
    // Element 150 asks for the same companion, but an open one of this run is already there, so
    // the count stays 1.
    EXPECT_EQ(instanceCount(companions), 1);
}

// Every saved change of an open item makes the run not calculated, the amount change too: the
// computed items no longer follow from the entered ones. The month is taxed as a whole, so the month's
// other run, which bears what the month owes beyond this one, is not calculated either.
struct ChangeCase {
    const char* name;
    // Receives the id of an open item made by the test. A case that adds a new item can ignore it.
    std::function<void(PayItems&, int id)> change;
};

class PayItemChangeTest : public testsupport::WorkbenchFixture,
                          public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PayItemChangeTest, ClearsTheCalculatedMarksOfTheMonthsRuns)
{
    const int id = items().add(person, 100, year, month, Run::MonthEnd, {});
    // Set after the add, because adding an item clears the marks too. Otherwise the test would
    // pass without the change doing anything.
    setMark(person, QStringLiteral("I"));
    setMark(person, QStringLiteral("I"), QStringLiteral("szamfb"));
    // A named object, since the change takes a non-const reference and a temporary cannot bind to
    // it.
    PayItems repository = items();
    GetParam().change(repository, id);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(markOf(person, QStringLiteral("szamfb")), QStringLiteral("N"));
}

// The literals 1, 2024 and 3 are the fixture's person, year and month and have to stay equal to
// them. The new item uses element 150, because the test already has an open item of element 100
// and a second one would be refused.
INSTANTIATE_TEST_SUITE_P(
    Changes, PayItemChangeTest,
    ::testing::Values(ChangeCase{"Amount", [](PayItems& p, int id) { p.changeAmount(id, 123456); }},
                      ChangeCase{"Values",
                                 [](PayItems& p, int id) {
                                     PayItemValues v;
                                     v.amount = 1;
                                     p.change(id, 2024, 3, v);
                                 }},
                      ChangeCase{"Partner", [](PayItems& p, int id) { p.changePartner(id, 2); }},
                      ChangeCase{"Delete", [](PayItems& p, int id) { p.remove(id); }},
                      ChangeCase{"NewItem",
                                 [](PayItems& p, int) { p.add(1, 150, 2024, 3, Run::MonthEnd, {}); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

// A refused change must have no side effect: the amount stays 1000, and the mark stays 'I', so the
// run still counts as calculated.
TEST_F(PayItemsTest, AClosedItemIsNeitherChangedNorDeleted)
{
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), person, 7);
    const int closed = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE fokifsz = 7"));
    setMark(person, QStringLiteral("I"));
    EXPECT_THROW(items().changeAmount(closed, 5), std::invalid_argument);
    EXPECT_THROW(items().remove(closed), std::invalid_argument);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE id = %1").arg(closed)).toDouble(),
        1000);
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
}

TEST_F(PayItemsTest, OpenItemsFollowTheHandlingOrderAndGiveTheNetPayable)
{
    addItem(600, QStringLiteral("2000"));
    addItem(100, QStringLiteral("300000"));
    addItem(520, QStringLiteral("39000")); // does not count in the payable amount
    addItem(500, QStringLiteral("45000"));
    addItem(160, QStringLiteral("10000"));
    addItem(100, QStringLiteral("999"), QStringLiteral("B"));
    // The items were added in mixed order, and the 'B' item must not be in the list. Element 600
    // comes before 500, so the order follows the handling number and not the element code.
    const QList<payroll::PayItem> list = items().openItems(person, year, month, Run::MonthEnd);
    QList<int> order;
    for (const payroll::PayItem& i : list)
        order << i.element;
    EXPECT_EQ(order, (QList<int>{100, 160, 600, 500, 520}));
    // Earnings less deductions, 263000. The 39000 of element 520 is in the list but left out of
    // the sum.
    EXPECT_EQ(payroll::NetPayable(list), 300000 + 10000 - 2000 - 45000);
    // The search offers the elements without an open item of the run.
    QList<int> offered;
    // Each entry is a pair of code and name. The five elements with an open item of run 'A' are
    // missing from the offer.
    for (const auto& [code, name] : items().elementsWithoutOpenItem(person, year, month, Run::MonthEnd))
        offered << code;
    EXPECT_EQ(offered, (QList<int>{150, 210, 510, 610, 950}));
}

struct FieldCase {
    const char* name;
    int calcMode, type, taxBase;
    QString shown; // l h c f r p
    QString correctionLabel;
};

class PayItemFieldsTest : public ::testing::TestWithParam<FieldCase> {};

// Turns the six switches into one string of letters in a fixed order, so one comparison covers the
// fields that must be shown and those that must be hidden, and a failure prints the whole set.
TEST_P(PayItemFieldsTest, ShowsTheElementsFields)
{
    const payroll::PayItemFields f =
        payroll::PayItemFields::of(GetParam().calcMode, GetParam().type, GetParam().taxBase);
    QString shown;
    for (auto [on, letter] :
         {std::pair{f.low, 'l'}, std::pair{f.high, 'h'}, std::pair{f.correction, 'c'},
          std::pair{f.frame, 'f'}, std::pair{f.remainder, 'r'}, std::pair{f.partner, 'p'}})
        if (on)
            shown += QLatin1Char(letter);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(f.correctionLabel, GetParam().correctionLabel);
}

// The correction label is filled in even when the correction field is hidden, as for mode 3. Modes
// 2 and 10 have the second label, the other modes the first.
const QString taxFree = QStringLiteral("Adómentes rész :");
const QString correction = QStringLiteral("Korrekció :");

// In mode 1 the type and the tax base decide: type 6 shows the partner, while type 0 shows the
// correction with tax base 2 and nothing with tax base 1. Mode 4 shows the partner for type 6 and
// nothing for type 0. Mode 5 shows all six fields.
INSTANTIATE_TEST_SUITE_P(
    Modes, PayItemFieldsTest,
    ::testing::Values(FieldCase{"Mode1EarningTaxBase3", 1, 1, 3, QStringLiteral("c"), taxFree},
                      FieldCase{"Mode1Deduction", 1, 6, 0, QStringLiteral("p"), taxFree},
                      FieldCase{"Mode1NoTypeTaxBase1", 1, 0, 1, QString(), taxFree},
                      FieldCase{"Mode1NoType", 1, 0, 2, QStringLiteral("c"), taxFree},
                      FieldCase{"Mode2", 2, 1, 0, QStringLiteral("c"), correction},
                      FieldCase{"Mode3", 3, 1, 0, QString(), taxFree},
                      FieldCase{"Mode4NoType", 4, 0, 0, QString(), taxFree},
                      FieldCase{"Mode4", 4, 6, 0, QStringLiteral("p"), taxFree},
                      FieldCase{"Mode5", 5, 2, 0, QStringLiteral("lhcfrp"), taxFree},
                      FieldCase{"Mode10", 10, 1, 0, QStringLiteral("c"), correction}),
    [](const ::testing::TestParamInfo<FieldCase>& param) { return std::string(param.param.name); });

// A capital letter means the month-end run and a small one the ad-hoc run, which the caption
// repeats in brackets. 'U' has a caption without a run, and an unknown letter gives the action
// Invalid.
TEST(PayItemModeTest, CaptionsAndRunsFollowTheLettersCase)
{
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('F')).caption,
              QStringLiteral("Új tétel felvitele (Havi)"));
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('m')).caption, QStringLiteral("Tétel módosítása (Eseti)"));
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('m')).run, Run::AdHoc);
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('T')).caption, QStringLiteral("Tétel törlése (Havi)"));
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('y')).caption, QStringLiteral("Módosítás (Eseti)"));
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('U')).caption,
              QStringLiteral("Kedvezményezett módosítás"));
    EXPECT_EQ(payroll::PayItemMode::of(QLatin1Char('Q')).action, payroll::PayItemMode::Action::Invalid);
    EXPECT_EQ(payroll::BeneficiaryHint(0, {}), QStringLiteral("Utalási cél nincs megadva!"));
    // A partner without an account number still gets both dashes, with nothing between them. The
    // 24 digits below are cut into three groups of eight.
    EXPECT_EQ(payroll::BeneficiaryHint(5, {}), QStringLiteral("Bankszámlaszám: --"));
    EXPECT_EQ(payroll::BeneficiaryHint(1, QStringLiteral("117730160000000112345678")),
              QStringLiteral("Bankszámlaszám: 11773016-00000001-12345678"));
}

} // namespace
