// The bank account check, a person's transfer targets and court orders, on a real database.
#include "../personnel_record/PersonRows.h"

#include "personnel/payees/CourtOrders.h"
#include "personnel/payees/TransferTargets.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Tests the payee classes without a window. The procedures are registered because the account
// check is called by its stored procedure name, and the staff rows supply the persons that targets
// and orders belong to.
class PayeesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
    }

    // Returns a new object at each call, so every check reads the database and not something
    // remembered from an earlier step. Ids come from the session's counter through the callback,
    // and "7" is the user that later turns up in the lmu stamp.
    TransferTargets targets()
    {
        return TransferTargets(
            dm().adoPeldany, [this] { return dm().NextId(); }, QStringLiteral("7"));
    }
    CourtOrders orders()
    {
        return CourtOrders(
            dm().adoPeldany, [this] { return dm().NextId(); }, QStringLiteral("7"));
    }

    // Fills what isComplete() asks for and leaves the second purpose and the bank unset, so a test
    // needs to spoil only the field it is about.
    static TransferTarget target(int person, int code, const QString& name)
    {
        TransferTarget t;
        t.personId = person;
        t.code = code;
        t.name = name;
        t.postcode = QStringLiteral("6720");
        t.city = QStringLiteral("Szeged");
        t.street = QStringLiteral("Kárász u. 1.");
        t.account = QStringLiteral("1177301660000006");
        t.purpose = QStringLiteral("Gyerektartás");
        return t;
    }

    // add() reports just an outcome, so the new id is looked up by person and number, a pair that
    // is unique as long as the duplicate check holds.
    int addTarget(int person, int code, const QString& name)
    {
        EXPECT_EQ(targets().add(target(person, code, name)), TransferTargets::Outcome::Stored);
        return instanceCount(QStringLiteral("SELECT id FROM zrk_utalas WHERE szem_id = %1 AND kod = %2")
                                 .arg(person)
                                 .arg(code));
    }

    // Passes all the checks of validate() as it stands, with a total above 0 so that no warning
    // arises. payeeId takes the id of a target, not its number.
    static CourtOrder order(int person, const QString& decision, int payeeId)
    {
        CourtOrder o;
        o.personId = person;
        o.issuer = QStringLiteral("Szegedi Járásbíróság Végrehajtói Iroda");
        o.decision = decision;
        o.total = 1200000;
        o.minimum = 25000;
        o.percent = 33;
        o.arrears = 180000;
        o.payeeId = payeeId;
        o.kind = 1;
        return o;
    }

    // Calls the procedure by name, as a page would. The parameters have to be declared before they
    // can be set, and the code and text are read back from the two output parameters after the
    // run.
    std::pair<int, QString> checkAccount(const QString& account)
    {
        platform::StoredProc p(dm().adoPeldany, QStringLiteral("ZRK_ell_bankszamlaszam"));
        p.declareParameters();
        p.param(QStringLiteral("@bszam")).setValue(account);
        p.param(QStringLiteral("@hibakod")).setValue(0);
        p.param(QStringLiteral("@hiba")).setValue(QString());
        p.execProc();
        return {p.param(QStringLiteral("@hibakod")).value.toInt(),
                p.param(QStringLiteral("@hiba")).value.toString()};
    }
};

TEST_F(PayeesTest, TheAccountCheckGivesTheCodeAndTextOfEachFault)
{
    struct Case {
        const char* account;
        int code;
    };
    // 11773016-60000006 passes both blocks; 11773016 alone passes its check digit.
    const Case cases[] = {{"1177301660000006", 0},
                          {"117730166000000000000006", 0},
                          {" 1177301660000006 ", 0},
                          {"1177301560000006", 1},
                          {"1177301660000007", 2},
                          {"117730166000000000000007", 2},
                          {"11773016-6000000", 2},
                          {"11773016", 7},
                          {"", 7},
                          {"11773016600000060", 8},
                          {"1177301660000006000000060", 9}};
    for (const Case& c : cases) {
        const auto [code, text] = checkAccount(QString::fromLatin1(c.account));
        EXPECT_EQ(code, c.code) << c.account;
        // Compared with the shared text function, so the procedure and the C++ side cannot drift
        // apart; the literals after the loop pin the wording itself.
        EXPECT_EQ(text, database::BankAccountCheckText(c.code)) << c.account;
    }
    EXPECT_EQ(checkAccount(QStringLiteral("123")).second,
              QStringLiteral("A bankszámlaszám rövid (16 számjegynél rövidebb)"));
    EXPECT_EQ(checkAccount(QStringLiteral("1177301560000006")).second,
              QStringLiteral("A bankszámlaszám már az elso részében hibás, tovább nem lett vizsgálva"));
    EXPECT_TRUE(checkAccount(QStringLiteral("1177301660000006")).second.isEmpty());
}

TEST_F(PayeesTest, ATargetNumberIsUniqueWithinThePersonOnAddAndOnChange)
{
    // Fixes the time so that the creation stamp can be compared exactly at the end.
    platform::ScopedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    const int own = addTarget(1, 1, QStringLiteral("Zöld Ágnes"));
    const int payee = addTarget(1, 2, QStringLiteral("Kovácsházi Erzsébet"));
    addTarget(2, 1, QStringLiteral("Csonka Béla")); // another person may have number 1

    // Adding number 1 again: refused, nothing stored, although an id was drawn.
    const int before = dm().NextId();
    EXPECT_EQ(targets().add(target(1, 1, QStringLiteral("Más"))), TransferTargets::Outcome::DuplicateCode);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_utalas WHERE szem_id = 1")), 2);
    // The refused add used up before + 1, so the next id drawn is before + 2. Gaps in the ids are
    // therefore normal.
    EXPECT_EQ(dm().NextId(), before + 2);

    // Changing the payee to number 1 would make the duplicate that an add refuses.
    TransferTarget t = targets().list(1).at(1);
    ASSERT_EQ(t.id, payee);
    t.code = 1;
    t.name = QStringLiteral("Átírt név");
    EXPECT_EQ(targets().modify(t), TransferTargets::Outcome::DuplicateCode);
    // The new name came with the taken number, and neither may be stored: a refused change leaves
    // the whole row as it was.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_utalas WHERE id = %1").arg(payee)).toString(),
              QStringLiteral("Kovácsházi Erzsébet"));

    // A change that keeps its own number, or takes a free one, is stored with its stamps.
    t.code = 3;
    // A bank without a value must come back as no value, and not as bank 0.
    t.bank.reset();
    EXPECT_EQ(targets().modify(t), TransferTargets::Outcome::Stored);
    const QList<TransferTarget> rows = targets().list(1);
    ASSERT_EQ(rows.size(), 2);
    // Number 1 comes before number 3, so the untouched target stays first in the list.
    EXPECT_EQ(rows.at(0).id, own);
    EXPECT_EQ(rows.at(1).code, 3);
    EXPECT_EQ(rows.at(1).name, QStringLiteral("Átírt név"));
    EXPECT_FALSE(rows.at(1).bank.has_value());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_utalas WHERE id = %1").arg(payee)).toString(),
              QStringLiteral("7"));
    // The clock stood at 14:30, yet the stamp reads 0:00: the creation date is kept without its
    // time of day.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT crd FROM zrk_utalas WHERE id = %1").arg(own)).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
}

// A target can be held in two ways: by a court order, through its id, or by a pay item of the same
// person, through its number.
TEST_F(PayeesTest, AReferencedTargetIsKeptAndAnUnreferencedOneDeleted)
{
    const int byOrder = addTarget(1, 2, QStringLiteral("Gyámhivatal"));
    const int byItem = addTarget(1, 3, QStringLiteral("Végrehajtó"));
    const int free = addTarget(1, 4, QStringLiteral("Senki"));
    orders().add(order(1, QStringLiteral("12.Pk.123/2024"), byOrder));
    // A pay item of the person names target 3 as its partner; another person's item with partner 4 does not
    // count.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg, "
                       "partner) VALUES (9001, 1, 100, 2024, 3, 'A', 1, 0, 1000, 3), "
                       "(9002, 2, 100, 2024, 3, 'A', 1, 0, 1000, 4)"));
    EXPECT_EQ(targets().remove(byOrder), TransferTargets::Outcome::Referenced);
    EXPECT_EQ(targets().remove(byItem), TransferTargets::Outcome::Referenced);
    EXPECT_EQ(targets().remove(free), TransferTargets::Outcome::Stored);
    // Removing the same id twice is no error in the database; the second call finds no row and
    // says so.
    EXPECT_EQ(targets().remove(free), TransferTargets::Outcome::Missing);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_utalas WHERE szem_id = 1")), 2);
}

TEST_F(PayeesTest, ATargetIsCompleteWithNumberPayeeAccountAddressAndFirstPurpose)
{
    TransferTarget t = target(1, 2, QStringLiteral("Gyámhivatal"));
    EXPECT_TRUE(t.isComplete()); // second purpose and bank empty
    // Pointers to members let one loop blank one field at a time in a new copy, so a false result
    // can come only from that field. Two blanks are used to show that white space counts as empty.
    QString TransferTarget::*const required[] = {&TransferTarget::name,     &TransferTarget::account,
                                                 &TransferTarget::postcode, &TransferTarget::city,
                                                 &TransferTarget::street,   &TransferTarget::purpose};
    for (QString TransferTarget::*member : required) {
        TransferTarget missing = t;
        missing.*member = QStringLiteral("  ");
        EXPECT_FALSE(missing.isComplete());
    }
    // A number of 0 stands for no number, so a target with all its texts filled is still
    // incomplete.
    t.code = 0;
    EXPECT_FALSE(t.isComplete());
}

TEST_F(PayeesTest, TheOwnAddressesComeFromThePersonRow)
{
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET acimi = '6720', acimv = 'Szeged', acimu = 'Kárász u. 1.', "
                       "lcimi = '1051', lcimv = 'Budapest', lcimu = 'Október 6. u. 12.' WHERE szem_id = 1"));
    EXPECT_EQ(
        targets().ownAddress(1, QStringLiteral("AL")),
        (QStringList{QStringLiteral("6720"), QStringLiteral("Szeged"), QStringLiteral("Kárász u. 1.")}));
    EXPECT_EQ(targets().ownAddress(1, QStringLiteral("LE")).at(1), QStringLiteral("Budapest"));
    // An address that is not filled in still gives three entries, all empty, so callers can take
    // postcode, city and street by position without checking the size.
    EXPECT_EQ(targets().ownAddress(1, QStringLiteral("ID")), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(targets().hasTargets(1));
    addTarget(1, 1, QStringLiteral("Zöld Ágnes"));
    EXPECT_TRUE(targets().hasTargets(1));
}

// Walks validate() through its order of checks: issuer, decision number, kind, and last the
// comparison with the person's other orders. The flag says whether orders are compared, and the
// zero output may be left out.
TEST_F(PayeesTest, CourtOrderChecksRunInOrderAndCompareDecisionsOnAddAndChange)
{
    const int payee = addTarget(1, 2, QStringLiteral("Gyámhivatal"));
    CourtOrder o = order(1, QStringLiteral("12.Pk.123/2024"), payee);
    bool zero = false;
    EXPECT_EQ(orders().validate(o, true, &zero), CourtOrders::Check::Ok);
    EXPECT_FALSE(zero);
    orders().add(o);
    orders().add(order(1, QStringLiteral("3.Pk.9/2023"), payee));

    // The blanks around the number must not hide the duplicate, so decisions are compared trimmed.
    CourtOrder next = order(1, QStringLiteral(" 12.Pk.123/2024 "), payee);
    EXPECT_EQ(orders().validate(next, true), CourtOrders::Check::DuplicateDecision);
    EXPECT_EQ(orders().validate(next, false), CourtOrders::Check::Ok); // a deletion is not compared
    next.decision = QStringLiteral("12.Pk.123/2024"); // another person's order does not count
    next.personId = 2;
    EXPECT_EQ(orders().validate(next, true), CourtOrders::Check::Ok);

    // A change to the decision number of another order is refused; keeping its own is accepted.
    CourtOrder stored = orders().list(1).at(1);
    ASSERT_EQ(stored.decision, QStringLiteral("3.Pk.9/2023"));
    // The stored order carries its id, which keeps it from being found as a duplicate of itself.
    EXPECT_EQ(orders().validate(stored, true), CourtOrders::Check::Ok);
    stored.decision = QStringLiteral("12.Pk.123/2024");
    EXPECT_EQ(orders().validate(stored, true), CourtOrders::Check::DuplicateDecision);

    // Each check only while the earlier ones pass; a total of 0 warns once the texts are filled.
    CourtOrder empty = order(1, QString(), payee);
    empty.issuer = QStringLiteral(" ");
    empty.total = 0;
    empty.kind = 0;
    EXPECT_EQ(orders().validate(empty, true, &zero), CourtOrders::Check::IssuerMissing);
    // The total is 0 already, but the missing issuer ends the checks before the total is looked
    // at.
    EXPECT_FALSE(zero);
    empty.issuer = QStringLiteral("Bíróság");
    EXPECT_EQ(orders().validate(empty, true, &zero), CourtOrders::Check::DecisionMissing);
    // This number is already taken by a stored order of person 1, and the answer is still
    // KindZero: the kind is checked before the duplicates.
    empty.decision = QStringLiteral("12.Pk.123/2024");
    EXPECT_EQ(orders().validate(empty, true, &zero), CourtOrders::Check::KindZero);
    EXPECT_TRUE(zero);
    EXPECT_EQ(CourtOrders::messageOf(CourtOrders::Check::KindZero),
              QStringLiteral("A >>0<< nem választható!"));
    EXPECT_EQ(CourtOrders::messageOf(CourtOrders::Check::DecisionMissing),
              QStringLiteral("Kötelező kitölteni !"));
}

TEST_F(PayeesTest, CourtOrdersKeepExactAmountsAndListOnlyThoseWithAPayee)
{
    platform::ScopedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    const int payee = addTarget(1, 2, QStringLiteral("Gyámhivatal"));
    CourtOrder big = order(1, QStringLiteral("B/2"), payee);
    // Both amounts are far beyond the 32-bit limit of about 2.1 thousand million, and their last
    // digits would show any rounding.
    big.total = 999999999999;
    big.arrears = 123456789013;
    orders().add(big);
    orders().add(order(1, QStringLiteral("A/1"), payee));
    // An order without a kind reads as kind 0; an order whose payee is gone is not listed.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id) VALUES "
                       "(9100, 1, 'C/3', 'Bíróság', 5000, %1), (9101, 1, 'D/4', 'Bíróság', 1, 777)")
            .arg(payee));
    QList<CourtOrder> rows = orders().list(1);
    // Three of the four orders appear: 9101 points to payee 777, which does not exist.
    ASSERT_EQ(rows.size(), 3);
    // A/1 was added after B/2 but is listed first, so the list goes by decision number and not by
    // age.
    EXPECT_EQ(rows.at(0).decision, QStringLiteral("A/1"));
    EXPECT_EQ(rows.at(1).total, 999999999999);
    EXPECT_EQ(rows.at(1).arrears, 123456789013);
    // The order stores only the payee's id; number and name are taken from the target when the
    // list is read.
    EXPECT_EQ(rows.at(1).payeeCode, 2);
    EXPECT_EQ(rows.at(1).payeeName, QStringLiteral("Gyámhivatal"));
    EXPECT_EQ(rows.at(2).kind, 0);

    // Changes a row taken from the list, which brings its id along; modify() needs that to find
    // the order.
    CourtOrder changed = rows.at(0);
    changed.minimum = 31000;
    changed.kind = 2;
    orders().modify(changed);
    EXPECT_EQ(orders().list(1).at(0).minimum, 31000);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT lmu FROM zrk_bvmtk WHERE id = %1").arg(changed.id)).toString(),
        QStringLiteral("7"));
    orders().remove(changed.id);
    // B/2 and C/3 remain; the order without a payee is still left out of the count.
    EXPECT_EQ(orders().list(1).size(), 2);
}

} // namespace
