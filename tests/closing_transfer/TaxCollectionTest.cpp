/*
 * Runs the two tax collection procedures against a seeded database and checks the rows they leave
 * in zrk_wotpugiro and zrk_adonemek. SetUp registers the procedures and stores items, accounts and
 * names; collect() then executes one procedure under the fixed run id 900, and rows() reads that
 * run back in ordinal order. A run consists of a header with ordinal 0, one row per tax type and a
 * totals row with ordinal 999999. The fixed-width text in fttip is checked by position, so a
 * shifted field shows up as a wrong substring.
 */
#include "closing/procedures/transfer/TransferProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// A closed March 2024 with tax and contribution items of three persons: income tax (103), the social
// contribution tax (258), the pension contribution (291, kept under the keys of 125) and the employee
// contribution (145), which is left out of the collection. Open items and another month do not count.
class TaxCollectionTest : public testsupport::SessionFixture {
protected:
    // The base session comes first because the registration and the inserts work on what it sets
    // up. The procedures have to be registered before collect() calls them by name.
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerTransferProcedures(procedures);
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, adonemkod) VALUES (501, 'SZJA', 2, 103), "
                           "(502, 'SZOCHO', 3, 258), (503, 'Nyugdíjjárulék', 3, 291), "
                           "(504, 'Munkavállalói járulék', 3, 145), (505, 'Alapbér', 1, 0)"));
        int id = 1;
        // Inserts one item for 2024 and takes the next id from the captured counter. The ids
        // therefore follow the order of the calls: id 1 is person 1's 501 item, which two tests
        // change by that id, so a new item belongs after it.
        const auto item = [&](int person, int element, int month, int closing, const char* amount) {
            instanceSql(
                QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                               "osszeg) VALUES (%1, %2, %3, 2024, %4, 'A', 1, %5, %6)")
                    .arg(id++)
                    .arg(person)
                    .arg(element)
                    .arg(month)
                    .arg(closing)
                    .arg(QLatin1String(amount)));
        };
        item(1, 501, 3, 4, "91800.00");
        // The fillér part tests the rounding: 91800.00 + 74700.49 = 166500.49, which is collected
        // as 166500.
        item(2, 501, 3, 4, "74700.49");
        item(1, 502, 3, 4, "79560.00");
        item(2, 502, 3, 4, "64740.00");
        item(1, 503, 3, 4, "61200.00");
        item(1, 504, 3, 4, "1000.00");
        item(1, 505, 3, 4, "612000.00");
        item(3, 501, 3, 0, "50000.00"); // open
        item(3, 501, 2, 3, "40000.00"); // February
        // The accounts are stored both with and without the hyphen, while the collected rows are
        // expected to show the hyphenated form in both cases. No PWE103_N is stored, which leaves
        // 103 to its built-in label.
        for (const auto& [key, value] :
             {std::pair{"PWE103", "10032000-06055912"}, std::pair{"PWE258", "1003200006055912"},
              std::pair{"PWE125", "1003200006056353"}, std::pair{"PWE145_KELL", "E"},
              std::pair{"PWADO", "12345676241"}, std::pair{"PWMNB", "117730166000000000000006"},
              std::pair{"PWHN", "Demo Kft."}, std::pair{"PWE258_N", "Szociális hozzájárulási adó"}})
            dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), QString::fromUtf8(value), 80);
    }

    // Executes the named procedure for March and bank 2 under run id 900. The dates are passed on
    // as text because the two procedures take different forms, "2024.04.05" and "20240405". The
    // parameters must be declared before param() can address them.
    void collect(const char* procedure, int year, const QString& debit, const QString& credit)
    {
        platform::StoredProc proc(dm().adoPeldany, QString::fromLatin1(procedure));
        proc.declareParameters();
        proc.param(QStringLiteral("@xbid")).setValue(900);
        proc.param(QStringLiteral("@xbev")).setValue(year);
        proc.param(QStringLiteral("@xbho")).setValue(3);
        proc.param(QStringLiteral("@xbbank")).setValue(2);
        proc.param(QStringLiteral("@xbdatum")).setValue(debit);
        proc.param(QStringLiteral("@xbdatum2")).setValue(credit);
        proc.execProc();
    }

    // Returns the run's rows as text, seven columns and then the nine-digit amount cut from the
    // ready line. The order by ssz puts the header first and the totals last, which the tests rely
    // on when they index the list.
    QList<QStringList> rows()
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ssz, szem_id, partner, jogcim, osszeg, bszam2, nev, fttip FROM "
                           "zrk_wotpugiro WHERE id = 900 ORDER BY ssz"));
        q.open();
        QList<QStringList> out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < 7; ++i)
                row << q.field(i).asString();
            // Offset 170 is the 171st character; nine characters from there reach the end of the
            // 179-character line.
            row << q.field(7).asString().mid(170, 9);
            out << row;
            EXPECT_EQ(q.field(7).asString().size(), 179);
        }
        return out;
    }
};

TEST_F(TaxCollectionTest, OneRowPerIncludedTaxTypeWithItsAccountAndTheRunsTotal)
{
    collect("ZRK_Adonemut_2012", 2024, QStringLiteral("2024.04.05"), QStringLiteral("2024.04.08"));
    // The totals row holds the sum in the jogcim column and 0 in osszeg: 166500 + 144300 + 61200 =
    // 372000. The 1000 of tax type 145 is missing from it, as are the open item and the February
    // one.
    const QList<QStringList> expected{
        {QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0"),
         QString(), QStringLiteral("Adónemek utalása"), QStringLiteral("000000000")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("103"), QStringLiteral("166500"),
         QStringLiteral("166500"), QStringLiteral("10032000-06055912"), QString(),
         QStringLiteral("000166500")},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("258"), QStringLiteral("144300"),
         QStringLiteral("144300"), QStringLiteral("10032000-06055912"),
         QStringLiteral("Szociális hozzájárulási adó"), QStringLiteral("000144300")},
        {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("291"), QStringLiteral("61200"),
         QStringLiteral("61200"), QStringLiteral("10032000-06056353"),
         QStringLiteral("Nyugdíjbiztosítási Alapot megillető bevételek"), QStringLiteral("000061200")},
        {QStringLiteral("999999"), QStringLiteral("0"), QString(), QStringLiteral("372000"),
         QStringLiteral("0"), QString(), QStringLiteral("Összesen"), QStringLiteral("000372000")},
    };
    // The copy is not const because the name of row 1 is checked on its own and then cleared to
    // match the empty name in the expected list.
    QList<QStringList> actual = rows();
    // 103 has no name stored: its designed label stands in.
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual[1][6], QStringLiteral("Személyi jövedelemadó"));
    actual[1][6].clear();
    EXPECT_EQ(actual, expected);
    // The first 53 characters are 2 for the kind, 8 and 8 for the dates, 8 for the tax number, 24
    // for the company account and 3 for the tax type. Only the first eight digits of the stored
    // tax number 12345676241 are used.
    const QString ready =
        instanceValue(QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE id = 900 AND ssz = 1"))
            .toString();
    // Kind, debit and credit date, tax number, company account, tax-type code, account, name.
    EXPECT_EQ(ready.left(53), QStringLiteral("02202404052024040812345676117730166000000000000006103"));
    // The account loses its hyphen here, and its 16 digits are filled up to 24 with blanks.
    EXPECT_EQ(ready.mid(53, 24), QStringLiteral("1003200006055912        "));
    EXPECT_EQ(ready.mid(109, 6), QStringLiteral("202403"));
}

TEST_F(TaxCollectionTest, TheOlderProcedureTakesEightCharacterDatesAndRoundsToHundreds)
{
    // The sum becomes 91849.00 + 74700.49 = 166549.49, so the exact and the rounded amount differ
    // visibly: 166549 against 166500.
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 91849.00 WHERE id = 1"));
    collect("ZRK_Adonemutalas", 2024, QStringLiteral("20240405"), QStringLiteral("20240408"));
    const QList<QStringList> actual = rows();
    // Stops the test before row 1 is indexed in a list that is too short.
    ASSERT_GE(actual.size(), 2);
    EXPECT_EQ(actual[1][3], QStringLiteral("166549")); // exact
    EXPECT_EQ(actual[1][4], QStringLiteral("166500")); // rounded to hundreds, half up
    // Skips the two-character kind and takes both dates, which stand there without separators.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE id = 900 AND ssz = 1"))
                  .toString()
                  .mid(2, 16),
              QStringLiteral("2024040520240408"));
}

// The month's amounts per tax kind: kerek transferred, havi exact; a row the returns keep (elter) gets
// them beside its own value, and a second collection replaces them instead of adding.
TEST_F(TaxCollectionTest, TheMonthsAmountsPerTaxKindAreTheLatestCollections)
{
    // Both rows exist before the collection with only elter filled. 258 is collected and must keep
    // its 12; 145 is left out, so its amounts must stay empty.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_adonemek (ev, honap, akod, elter) VALUES (2024, 3, '258', 12), "
                       "(2024, 3, '145', 3)"));
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 91849.00 WHERE id = 1"));
    collect("ZRK_Adonemut_2012", 2024, QStringLiteral("2024.04.05"), QStringLiteral("2024.04.08"));
    // The same collection runs twice on purpose. If the second one added its amounts, 103 would
    // show 333000 instead of 166500.
    collect("ZRK_Adonemut_2012", 2024, QStringLiteral("2024.04.05"), QStringLiteral("2024.04.08"));
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT akod, kerek, havi, elter FROM zrk_adonemek WHERE "
                                     "ev = 2024 AND honap = 3 ORDER BY akod"));
    q.open();
    QStringList rows;
    // Joins each row as akod/kerek/havi/elter. A null havi becomes an empty text, so that a
    // missing amount is not mistaken for zero.
    for (q.first(); !q.eof(); q.next())
        rows << QStringList{q.field(0).asString().trimmed(), q.field(1).asString(),
                            q.field(2).isNull() ? QString() : QString::number(q.field(2).asFloat(), 'f', 0),
                            q.field(3).asString()}
                    .join(QLatin1Char('/'));
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("103/166500/166549/"), QStringLiteral("145///3"),
                           QStringLiteral("258/144300/144300/12"), QStringLiteral("291/61200/61200/")}));
}

} // namespace
