/*
 * Checks that the forms of Hungarian comparison agree: on UTF-16 text, on UTF-8 bytes, by sort
 * key, and as the collations hu and hu_ci_ai in the database. A table of chosen pairs fixes the
 * expected order, a large generated set checks the forms against each other, and the last test
 * lets the database sort and match rows. The generated set takes compare() as its reference and
 * cannot notice a rule that is wrong in all forms alike; the table is there for that.
 */
#include "platform/data/HungarianCollator.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using platform::HungarianCollator;

namespace {

// Reduces a result to -1, 0 or 1, so that comparisons can be checked against each other whatever
// the size of the numbers they return.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

struct OrderCase {
    std::string name;
    const char* a;
    const char* b;
    int expected; // sign of compare(a, b) by Hungarian ordering
};

class HungarianOrder : public ::testing::TestWithParam<OrderCase> {};

// The UTF-8 comparison (SQLite's) and the UTF-16 one (the client's) give the same, expected order.
TEST_P(HungarianOrder, BothFormsAgree)
{
    const OrderCase& c = GetParam();
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    EXPECT_EQ(sign(HungarianCollator::compare(a, b)), c.expected);
    EXPECT_EQ(sign(HungarianCollator::compareUtf8(c.a, c.b)), c.expected);
    // Swapping the arguments must turn the sign round; equal texts stay at 0.
    EXPECT_EQ(sign(HungarianCollator::compareUtf8(c.b, c.a)), -c.expected);
}

// Double letters count as one letter: cs follows every plain c, so czár comes before csak. Hosszú
// reads as sz and sz, which puts it before Hoszu, where u follows the first sz. Long vowels differ
// from short ones only as accents, so Öz and Őa are decided by z against a. The text with the
// combining mark is split into two literals because a b straight after \x88 would be read as
// another hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(Cases, HungarianOrder,
                         ::testing::Values(OrderCase{"CzBeforeCs", "czár", "csak", -1},
                                           OrderCase{"CsAfterC", "cukor", "csak", -1},
                                           OrderCase{"CsBeforeD", "csak", "dió", -1},
                                           OrderCase{"SBeforeSz", "Sas", "Szabó", -1},
                                           OrderCase{"SzThenVowel", "Szabó", "Sziget", -1},
                                           OrderCase{"DzsAfterDz", "dzéta", "dzsungel", -1},
                                           OrderCase{"DoubledLetter", "Hosszú", "Hoszu", -1},
                                           OrderCase{"OumlautAfterO", "Oszkár", "Ödön", -1},
                                           OrderCase{"DoubleAcuteIsAnAccent", "Öz", "Őa", 1},
                                           OrderCase{"AcuteIsAnAccent", "Ábel", "abc", 1},
                                           OrderCase{"CaseOnlyBreaksTies", "kiss anna", "Kiss Anna", -1},
                                           OrderCase{"ShorterFirst", "Nagy", "Nagyné", -1},
                                           OrderCase{"MarriedName", "Kovácsné Szabó Anna", "Kovács Péter", 1},
                                           OrderCase{"DoctorPrefix", "Dr. Kiss Anna", "Deák Éva", 1},
                                           OrderCase{"CombiningDiaeresisIsTheLetter",
                                                     "o\xcc\x88"
                                                     "b",
                                                     "öa", 1},
                                           OrderCase{"CombiningEqualsComposed", "o\xcc\x88", "ö", 0},
                                           OrderCase{"Equal", "Tóth Ödön", "Tóth Ödön", 0}),
                         CaseName());

// Every pair of short texts built from letters that form double letters, accents, case, combining
// marks and separators, and longer ones at random: the UTF-8 comparisons (with their shortcut) agree with
// ICU's on UTF-16, and sort keys order as the comparison does.
TEST(HungarianCollator, Utf8ComparisonAgreesWithIcuOnEveryPair)
{
    const QStringList letters = QString::fromUtf8("a á b c C s S z Z d y g n t o ó ö Ö ő u ü ű o\xcc\x88 - .")
                                    .split(QLatin1Char(' '));
    const QStringList joiners = QString::fromUtf8("c s z d y g ö a").split(QLatin1Char(' '));
    // Starts with the empty text. The 25 letters add 50 texts alone and 1250 in pairs, with and
    // without a space, the joiners add 8 * 8 * 8 = 512 and the random ones 1200: 3013 in all, or
    // some nine million pairs.
    QStringList texts{QString()};
    for (const QString& x : letters) {
        texts << x << x + QLatin1Char(' ');
        for (const QString& y : letters)
            texts << x + y << x + QLatin1Char(' ') + y;
    }
    // Three letters are needed for forms such as dzs and the doubled ssz, which the pairs above
    // cannot make.
    for (const QString& x : joiners) {
        for (const QString& y : joiners) {
            for (const QString& z : joiners)
                texts << x + y + z;
        }
    }
    // And longer texts made at random from the same letters, where the first level decides later.
    std::mt19937 random(7);
    // The generator's seed is fixed, so a failing pair turns up again in the next run. Each text
    // has 2 to 7 letters, as the remainder is 0 to 5.
    for (int n = 0; n < 1200; ++n) {
        QString t;
        const int length = 2 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k)
            t += letters.at(static_cast<qsizetype>(random() % static_cast<unsigned>(letters.size())));
        texts << t;
    }
    // Converted once in advance, since each text takes part in thousands of comparisons.
    QList<QByteArray> utf8;
    QList<QByteArray> keys;
    for (const QString& t : texts) {
        utf8 << t.toUtf8();
        keys << HungarianCollator::sortKey(t);
    }
    int mismatches = 0;
    // The limit of 10 mismatches is tested only between values of i, so a single text can still
    // report more than that. Each pair is visited in both orders, and each text is also compared
    // with itself.
    for (qsizetype i = 0; i < texts.size() && mismatches < 10; ++i) {
        for (qsizetype j = 0; j < texts.size(); ++j) {
            const int expected = sign(HungarianCollator::compare(texts.at(i), texts.at(j)));
            const int folded = sign(HungarianCollator::compareFolded(texts.at(i), texts.at(j)));
            // Keys are compared as plain bytes. The result is 0 only when neither key is smaller,
            // so texts have equal keys exactly when compare() calls them equal.
            const int byKey = keys.at(i) < keys.at(j) ? -1 : (keys.at(j) < keys.at(i) ? 1 : 0);
            if (sign(HungarianCollator::compareUtf8(utf8.at(i), utf8.at(j))) != expected ||
                sign(HungarianCollator::compareFoldedUtf8(utf8.at(i), utf8.at(j))) != folded ||
                byKey != expected) {
                ADD_FAILURE() << texts.at(i).toStdString() << " / " << texts.at(j).toStdString();
                ++mismatches;
            }
        }
    }
}

// The database orders by the same rules as the client, so that a range from the first to the last
// name of the client's list holds every row; folded equality ignores case and accents.
TEST(HungarianCollator, DatabaseOrdersAndFoldsAsTheClient)
{
    testsupport::ScratchDatabase scratch;
    platform::Connection db(scratch.connectionString());
    db.open();
    // The dialect's own set-up statements run first, because the queries below name the collations
    // hu and hu_ci_ai.
    for (const QString& s : db.dialect().databaseSetup())
        db.execute(s);
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER, nev VARCHAR(40))"));
    const QStringList names =
        QString::fromUtf8("Csonka Ödön|Czinege Anna|Cukor Béla|Dr. Kiss Anna|Kiss Anna|"
                          "kiss anna|Kissné Tóth Éva|Kis Ádám|Szabó-Nagy Ilona|Sas Péter|"
                          "Őri Zsolt|Ördög Ábel|Oláh Ferenc|Ujvári Ede|Újhelyi Ürmös|"
                          "Dzsida Gyula|Dévai Lajos|Zsoldos Gyöngyi|Zuhai Ede")
            .split(QLatin1Char('|'));
    for (int i = 0; i < names.size(); ++i) {
        platform::Query q(db, QStringLiteral("INSERT INTO t (id, nev) VALUES (:id, :nev)"));
        q.bind(QStringLiteral("id"), i).bind(QStringLiteral("nev"), names.at(i));
        q.execSql();
    }
    platform::Query q(db, QStringLiteral("SELECT nev FROM t ORDER BY nev COLLATE hu"));
    q.open();
    QStringList fromDatabase;
    for (q.first(); !q.eof(); q.next())
        fromDatabase << q.field(0).asString();
    // No two names compare as equal, since even "Kiss Anna" and "kiss anna" differ by case. The
    // order is therefore complete, and the two lists can be compared item by item.
    QStringList expected = names;
    std::stable_sort(expected.begin(), expected.end(), &HungarianCollator::lessThan);
    EXPECT_EQ(fromDatabase, expected);

    // Folded equality covers the whole value: KISS ANNA finds "Kiss Anna" and "kiss anna", which
    // makes 2, but not "Dr. Kiss Anna".
    platform::Query folded(db, QStringLiteral("SELECT COUNT(*) FROM t WHERE nev = :nev COLLATE hu_ci_ai"));
    folded.bind(QStringLiteral("nev"), QStringLiteral("KISS ANNA"));
    folded.open();
    EXPECT_EQ(folded.field(0).asInt(), 2);
    // The same query is bound and opened again. The plain o matches the Ő of "Őri Zsolt", the only
    // such row.
    folded.bind(QStringLiteral("nev"), QStringLiteral("ori zsolt"));
    folded.open();
    EXPECT_EQ(folded.field(0).asInt(), 1);
}

} // namespace
