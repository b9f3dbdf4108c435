/*
 * Exercises the writer on the table zrk_kod, from the SQL text it builds to the values that reach
 * the database. Writers for that table come fresh from a small helper, and stored rows are read
 * back with plain SQL, so the checks do not rest on the writer itself. Writes that must fail
 * either go through a wrapper that hands back the error's message, or sit in a throw check
 * followed by a look at the stored row.
 */
#include "database/RowWriter.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using database::RowValues;
using database::RowWriter;

class RowWriterTest : public testsupport::SessionFixture {
protected:
    RowWriter codes() { return RowWriter(dm().adoPeldany, QStringLiteral("zrk_kod")); }

    // The type is pasted between quotes into the SQL text, so it must be a plain literal without
    // an apostrophe.
    int rowsOfType(const QString& type)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = '%1'").arg(type));
    }

    // The message of the refused write, which must have left no row of type 'XY'.
    QString refusal(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const platform::DbError& e) {
            // The count covers type 'XY' alone, so it proves something just for writes that set
            // tipus to 'XY', as both callers do.
            EXPECT_EQ(rowsOfType(QStringLiteral("XY")), 0);
            return e.message();
        }
        // FAIL would not compile in a function that returns a QString; ADD_FAILURE records the
        // error and lets the empty text be returned.
        ADD_FAILURE() << "the write went through";
        return {};
    }
};

// The columns come in the schema's order whatever the caller's; values are bound, never in the text.
TEST_F(RowWriterTest, StatementsFollowTheSchemaColumns)
{
    // The caller's "ID" matches the column id whatever its case, and the apostrophe in O'Brien
    // needs no escaping because the text holds placeholders alone.
    EXPECT_EQ(codes().insertSql({{QStringLiteral("nev"), QStringLiteral("O'Brien")},
                                 {QStringLiteral("ID"), 5},
                                 {QStringLiteral("tipus"), QStringLiteral("XY")}}),
              QStringLiteral("INSERT INTO zrk_kod (id, tipus, nev) VALUES (:v_id, :v_tipus, :v_nev)"));
    // The key comes first, the new values second. Both name id, so the prefixes keep them apart:
    // :k_id finds the row and :v_id sets it.
    EXPECT_EQ(
        codes().updateSql({{QStringLiteral("tipus"), QStringLiteral("XY")}, {QStringLiteral("id"), 5}},
                          {{QStringLiteral("nev"), QStringLiteral("x")}, {QStringLiteral("id"), 6}}),
        QStringLiteral("UPDATE zrk_kod SET id = :v_id, nev = :v_nev WHERE id = :k_id AND tipus = :k_tipus"));
}

TEST_F(RowWriterTest, InsertsAndUpdatesByKey)
{
    codes().insert({{QStringLiteral("tipus"), QStringLiteral("XY")},
                    {QStringLiteral("kod"), 1},
                    {QStringLiteral("nev"), QStringLiteral("Őrszoba")},
                    {QStringLiteral("id"), 901}});
    // An empty QVariant must arrive as NULL, and 80 two-byte letters must fit: the width counts
    // characters, not UTF-8 bytes.
    codes().insert({{QStringLiteral("tipus"), QStringLiteral("XY")},
                    {QStringLiteral("kod"), 2},
                    {QStringLiteral("kodch"), QVariant()},
                    {QStringLiteral("nev"), QString(80, QChar(0x0171))},
                    {QStringLiteral("id"), 902}});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kod WHERE id = 901")).toString(),
              QStringLiteral("Őrszoba"));
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kodch FROM zrk_kod WHERE id = 902")).isNull());

    // The key changes its own column: the value and the key are bound apart.
    EXPECT_EQ(codes().update({{QStringLiteral("tipus"), QStringLiteral("XY")}, {QStringLiteral("kod"), 1}},
                             {{QStringLiteral("kod"), 3}, {QStringLiteral("nev"), QStringLiteral("Porta")}}),
              1);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'XY' AND kod = 3")).toString(),
        QStringLiteral("Porta"));
    // Row 902 shares tipus 'XY' but has kod 2, so its name survives if the update matched on both
    // key columns.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kod WHERE id = 902")).toString(),
              QString(80, QChar(0x0171)));
    // A key that matches no row is no error; the result is a count of 0.
    EXPECT_EQ(codes().update({{QStringLiteral("id"), 999}}, {{QStringLiteral("nev"), QStringLiteral("x")}}),
              0);
}

// A text one character longer than its column, or a column the table lacks, is refused with a message
// naming the table and the column before anything is written, on both engines alike.
TEST_F(RowWriterTest, RefusesTooLongTextsAndUnknownColumns)
{
    const QString tooLong(81, QChar(0x0151));
    const QString message = refusal([&] {
        codes().insert({{QStringLiteral("tipus"), QStringLiteral("XY")},
                        {QStringLiteral("nev"), tooLong},
                        {QStringLiteral("id"), 1}});
    });
    EXPECT_EQ(message,
              QStringLiteral("A(z) zrk_kod tábla nev oszlopába legfeljebb 80 karakter írható, a megadott "
                             "érték 81 karakter."));

    EXPECT_EQ(
        refusal([&] {
            codes().insert({{QStringLiteral("tipus"), QStringLiteral("XY")}, {QStringLiteral("szin"), 1}});
        }),
        QStringLiteral("A(z) zrk_kod táblának nincs szin nevű oszlopa."));

    // Row 7 gives the refused updates something to hit; without it they could leave no trace to
    // check.
    instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (7, 'XZ', 1, 'Régi')"));
    EXPECT_THROW(
        codes().update({{QStringLiteral("id"), 7}}, {{QStringLiteral("tipus"), QStringLiteral("XYZ")}}),
        platform::DbError);
    // Here the unknown column stands in the key, not among the values.
    EXPECT_THROW(
        codes().update({{QStringLiteral("azonosito"), 7}}, {{QStringLiteral("nev"), QStringLiteral("Új")}}),
        platform::DbError);
    // One refused update would have changed tipus, the other nev, so the joined text checks both.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus || nev FROM zrk_kod WHERE id = 7")).toString(),
              QStringLiteral("XZRégi"));

    // The missing table is refused by the constructor, before any write is asked for.
    EXPECT_THROW(RowWriter(dm().adoPeldany, QStringLiteral("zrk_nincs_ilyen")), platform::DbError);
}

} // namespace
