// Persons from the person file: the person row, its three records and its leave entitlement.
#include "dbadmin/conversion/PersonImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

// Feeds fixed-width person lines to PersonImport and reads back what they left in zrk_kszt,
// zrk_kszt3 and zrk_pszab. A line built by personLine goes into importLine; person() then looks
// the row up by the number the line carried, and the szem_id found there leads on to the record
// and leave rows. The instance and the import context come from the fixture. One test follows a
// full line column by column, the others a blank entry date and an entry date that is no date.
class PersonImportTest : public conversiontest::ConversionFixture {
protected:
    // Looks up by szemely, the number in the line, because szem_id is drawn during the import and
    // the test does not know it beforehand. The column name is spliced into the SQL as text, so it
    // has to be a plain ASCII identifier.
    QVariant person(const char* column, int number)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt WHERE szemely = %2")
                                 .arg(QString::fromLatin1(column))
                                 .arg(number));
    }
};

// The numbers are 1-based start columns, and the widths matter as much as the digits: "  2" at 44
// fills 44 to 46. Several pieces hold more than one field, so 183 carries four leave figures of
// three characters, and 167 carries two dates of eight. Changing the length of such a piece shifts
// the fields behind it. Number, marks and entry date are left to the caller.
QString personLine(const QString& number, const QString& marks, const QString& entry)
{
    return fixedLine({{1, number},
                      {12, QStringLiteral("dr.")},
                      {15, QStringLiteral("Őri-Szűcs Árpádné Gyöngyvér")},
                      {42, marks},
                      {44, QStringLiteral("  2")},
                      {49, QStringLiteral("    3141")},
                      {57, QStringLiteral("K-0100   ")},
                      {99, QStringLiteral("    12")},
                      {105, QStringLiteral("   305")},
                      {111, QStringLiteral("1 1")},
                      {114, QStringLiteral("N 20")},
                      {118, QStringLiteral("A12 07")},
                      {146, QStringLiteral("I 1 2")},
                      {151, entry},
                      {159, QStringLiteral("        ")},
                      {167, QStringLiteral("2009060120090831")},
                      {183, QStringLiteral(" 20  5 10  2")},
                      {195, QStringLiteral("  1  2  3  4  5  6")},
                      {213, QStringLiteral(" 11 12 13 14 15")},
                      {232, QStringLiteral("   250000.00")},
                      {244, QStringLiteral("   180000.50")},
                      {424, QStringLiteral("101")}});
}

TEST_F(PersonImportTest, APersonLineGivesThePersonItsRecordsAndItsLeave)
{
    conversion::PersonImport import(context());
    import.importLine(
        personLine(QStringLiteral("00000000101"), QStringLiteral("T "), QStringLiteral("20090302")));

    EXPECT_EQ(person("enev", 101).toString(), QStringLiteral("dr."));
    EXPECT_EQ(person("nev", 101).toString(), QStringLiteral("Őri-Szűcs Árpádné Gyöngyvér"));
    EXPECT_EQ(person("szamfa", 101).toString() + person("szamfb", 101).toString(), QStringLiteral("IN"));
    EXPECT_EQ(person("aktkif", 101).toInt(), 2);
    // The person row keeps this code as text with its leading blanks, whereas the F record below
    // holds it as the number 3141.
    EXPECT_EQ(person("feor", 101).toString(), QStringLiteral("    3141"));
    EXPECT_EQ(person("kolts", 101).toString(), QStringLiteral("K-0100   "));
    EXPECT_EQ(person("kifh", 101).toInt(), 12);
    EXPECT_EQ(person("szerv", 101).toInt(), 305);
    EXPECT_EQ(person("jogvi", 101).toInt(), 1);
    EXPECT_EQ(person("allom", 101).toInt(), 1);
    EXPECT_EQ(person("paszjel", 101).toString(), QStringLiteral("N"));
    EXPECT_EQ(person("alkmin1", 101).toString(), QStringLiteral("20"));
    EXPECT_EQ(person("alkmin2", 101).toString(), QStringLiteral("A12 "));
    EXPECT_EQ(person("alkmin3", 101).toString(), QStringLiteral("07"));
    EXPECT_EQ(person("atlagbaber", 101).toString(), QStringLiteral("I"));
    // Two adjacent two-character fields, " 1" and " 2", checked in one go: 1 * 10 + 2 = 12.
    // Swapped columns would give 21.
    EXPECT_EQ(person("kjovirho", 101).toInt() * 10 + person("jovirho", 101).toInt(), 12);
    EXPECT_EQ(person("belep", 101).toDate(), QDate(2009, 3, 2));
    // Eight blanks in the exit date stand for an open end, stored as 9999-12-31 and not as null.
    EXPECT_EQ(person("kilep", 101).toDate(), QDate(9999, 12, 31));
    EXPECT_EQ(person("passzivtol", 101).toDate(), QDate(2009, 6, 1));
    EXPECT_EQ(person("passzivig", 101).toDate(), QDate(2009, 8, 31));
    EXPECT_DOUBLE_EQ(person("maxrend", 101).toDouble(), 250000);
    EXPECT_DOUBLE_EQ(person("maxber", 101).toDouble(), 180000.5);
    EXPECT_TRUE(person("maxadoe", 101).isNull());
    // The three digits "101" at column 424 go to a1, a2 and a3 one by one; weighting them by 100,
    // 10 and 1 gives 101 again and would expose a swap of neighbouring digits.
    EXPECT_DOUBLE_EQ(person("a1", 101).toDouble() * 100 + person("a2", 101).toDouble() * 10 +
                         person("a3", 101).toDouble(),
                     101);
    // From here on the values are not found in the line: the import fills them itself, or takes
    // them from the context.
    EXPECT_DOUBLE_EQ(person("mrendn", 101).toDouble(), 8);
    EXPECT_DOUBLE_EQ(person("tavtelj", 101).toDouble(), 1);
    EXPECT_EQ(person("ev", 101).toInt(), 2009);
    EXPECT_EQ(person("dnap", 101).toInt(), 200911);
    EXPECT_EQ(person("kezelo", 101).toInt(), 10);
    EXPECT_EQ(person("vegkiegho", 101).toInt(), 0);
    EXPECT_EQ(person("adosz", 101).toString(), QString());
    // toString() gives an empty string for null as well, so this second check is what tells an
    // empty text from a null one.
    EXPECT_FALSE(person("adosz", 101).isNull());
    EXPECT_TRUE(person("szuldat", 101).isNull());
    EXPECT_EQ(person("cru", 101).toString(), QStringLiteral("7"));

    const int id = person("szem_id", 101).toInt();
    const QString records =
        QStringLiteral("SELECT tipus, kod, tol, ig, kodch FROM zrk_kszt3 WHERE szem_id = %1 ORDER BY id")
            .arg(id);
    // The query sorts by id, so the expected order K, S, F is also the order in which the ids were
    // given.
    platform::Query q(dm().adoPeldany, records);
    q.open();
    // An assertion that ends the test, since the loop below reads three rows without checking for
    // the end.
    ASSERT_EQ(q.recordCount(), 3);
    // The codes are those of the person row: 12 from kifh, 305 from szerv and 3141 from feor. All
    // three records start at the entry date and stay open.
    const std::pair<const char*, int> expected[] = {{"K", 12}, {"S", 305}, {"F", 3141}};
    for (const auto& [type, code] : expected) {
        EXPECT_EQ(q.field(0).asString(), QString::fromLatin1(type));
        EXPECT_EQ(q.field(1).asInt(), code) << type;
        EXPECT_EQ(q.field(2).value().toDate(), QDate(2009, 3, 2));
        EXPECT_EQ(q.field(3).value().toDate(), QDate(9999, 12, 31));
        EXPECT_EQ(q.field(4).asString(), QString());
        q.next();
    }

    // The leave row is found by person id and year together; the year 2009 matches the ev checked
    // on the person row.
    const auto leave = [&](const QString& column) {
        return instanceValue(
            QStringLiteral("SELECT %1 FROM zrk_pszab WHERE szem_id = %2 AND ev = 2009").arg(column).arg(id));
    };
    EXPECT_EQ(leave(QStringLiteral("maxfisz")).toInt(), 20);
    EXPECT_EQ(leave(QStringLiteral("edkfisz")).toInt(), 5);
    EXPECT_EQ(leave(QStringLiteral("maxbetn")).toInt(), 10);
    EXPECT_EQ(leave(QStringLiteral("edkbetn")).toInt(), 2);
    // The piece at 195 holds 1 to 6 in steps of three characters, so max11 must be 1 and max16
    // must be 6.
    for (int kind = 11; kind <= 16; ++kind)
        EXPECT_EQ(leave(QStringLiteral("max%1").arg(kind)).toInt(), kind - 10);
    // One kind fewer than above: the piece at 213 has five figures, and each equals its own column
    // number, which makes a shifted column visible.
    for (int kind = 11; kind <= 15; ++kind)
        EXPECT_EQ(leave(QStringLiteral("edk%1").arg(kind)).toInt(), kind);
    // Neither figure is in the line. A null would count as 0 here too, which is why edk20 is
    // tested for null separately.
    EXPECT_EQ(leave(QStringLiteral("max20")).toInt() + leave(QStringLiteral("edk16")).toInt(), 0);
    EXPECT_FALSE(leave(QStringLiteral("edk20")).isNull());
    EXPECT_EQ(leave(QStringLiteral("dnap")).toInt(), 200911);
    EXPECT_DOUBLE_EQ(leave(QStringLiteral("ver")).toDouble(), 1.01);
    EXPECT_EQ(leave(QStringLiteral("kezelo")).toInt(), 0);
}

TEST_F(PersonImportTest, ABlankEntryDateStartsTheRecordsAtTheEndOfTimeAndEachLineDrawsFourIds)
{
    conversion::PersonImport import(context());
    // Drawing an id here fixes the starting point: the import's first draw must be before + 1.
    const int before = dm().NextId();
    import.importLine(
        personLine(QStringLiteral("        201"), QStringLiteral("tT"), QStringLiteral("        ")));
    import.importLine(
        personLine(QStringLiteral("        202"), QStringLiteral("  "), QStringLiteral("20090101")));

    EXPECT_EQ(person("szem_id", 201).toInt(), before + 1);
    // The first line used before + 1 to before + 4, the person taking the first of them, so the
    // second person gets before + 5. An extra draw anywhere in the import would move this number.
    EXPECT_EQ(person("szem_id", 202).toInt(), before + 5);
    // The marks "tT" give N and I: a small t does not count as a mark.
    EXPECT_EQ(person("szamfa", 201).toString() + person("szamfb", 201).toString(), QStringLiteral("NI"));
    EXPECT_EQ(person("szamfa", 202).toString() + person("szamfb", 202).toString(), QStringLiteral("NN"));
    EXPECT_EQ(person("belep", 201).toDate(), QDate(9999, 12, 31));
    // With a blank entry date the records begin on the same far day on which they end, so tol = ig
    // holds for all three.
    EXPECT_EQ(
        instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = %1 AND tol = ig").arg(before + 1)),
        3);
}

TEST_F(PersonImportTest, AnInvalidEntryDateStopsTheLineNamingTheField)
{
    conversion::PersonImport import(context());
    try {
        import.importLine(
            personLine(QStringLiteral("        301"), QStringLiteral("T "), QStringLiteral("20091301")));
        // Reached only when importLine returns normally; month 13 has to throw before this.
        ADD_FAILURE();
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("belep"))) << e.message().toStdString();
    }
}

} // namespace
