// The monthly person data: the 2008 and 2009 person-month rows and the tax-flag row of one line.
#include "dbadmin/conversion/MonthDataImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

class MonthDataImportTest : public conversiontest::ConversionFixture {
protected:
    // The row is picked by its year alone, so a test may hold at most one person-month per year
    // when it calls this. The column name becomes part of the SQL text and can't be a bound
    // parameter.
    QVariant month(const char* column, int year = 2009)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_havi WHERE ev = %2")
                                 .arg(QString::fromLatin1(column))
                                 .arg(year));
    }
    // There is no condition here, so the table must hold a single tax-flag row for the answer to
    // be definite.
    QVariant flag(const char* column)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt2").arg(QString::fromLatin1(column)));
    }
};

// A whole line of the file (1347 columns) of person 101, month 3, with the given fields.
QString monthLine(std::initializer_list<std::pair<int, QString>> fields)
{
    // The blank at column 1347 stretches the line to its full length, so that fields not given are
    // blank rather than missing. The import treats the two differently.
    QString line = fixedLine(
        {{1, QStringLiteral("        101")}, {12, QStringLiteral(" 3")}, {1347, QStringLiteral(" ")}});
    // The line so far is laid down again from column 1 and the new field is put over it. A later
    // field thus replaces what stood there: passing column 12 with " 4" changes the month from 3
    // to 4, and passing column 1 changes the person.
    for (const auto& [start, text] : fields)
        line = fixedLine({{1, line}, {start, text}});
    return line;
}

TEST_F(MonthDataImportTest, ALineGivesThreeRowsWithTheOverlappingFieldsReadWhereTheyStand)
{
    const int person = addPerson(101);
    // This takes an id, so the next one handed out is firstId + 1. That is the id the 2009 row
    // must carry.
    const int firstId = dm().NextId();
    conversion::MonthDataImport import(context());
    import.importLine(monthLine({{14, QStringLiteral("    250000I")},
                                 {61, QStringLiteral("      1234")},
                                 {71, QStringLiteral("   300000.50")},
                                 {119, QStringLiteral("I")},
                                 {145, QStringLiteral("        5000")},
                                 {193, QStringLiteral("        7000")},
                                 {649, QStringLiteral("        20090301")},
                                 {665, QStringLiteral("T")},
                                 {717, QStringLiteral("Táppénz, Ősz")},
                                 {912, QStringLiteral("        1234")},
                                 {948, QStringLiteral("         777")},
                                 {972, QStringLiteral("  123.5 8.25")},
                                 {987, QStringLiteral("  200.0 4.00")},
                                 {1061, QStringLiteral(" 7.00")},
                                 {1178, QStringLiteral("12")},
                                 { 1300,
                                   QStringLiteral("         900") }}));

    // The 2008 row carries the two averages of columns 972 and 979, and nothing else of the line.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = %1").arg(person)),
              2);
    // Column 972 starts twelve characters that hold two averages: seven columns "  123.5" and five
    // columns " 8.25". The 2009 row stores the same pair as atloszr and atlidor.
    EXPECT_EQ(month("honap", 2008).toInt(), 3);
    EXPECT_DOUBLE_EQ(month("atloszu", 2008).toDouble(), 123.5);
    EXPECT_DOUBLE_EQ(month("atlidou", 2008).toDouble(), 8.25);
    EXPECT_TRUE(month("id", 2008).isNull());
    EXPECT_TRUE(month("rend", 2008).isNull());

    // The 2009 row: the same averages as the year before's, its own from 987 and 994; EUH25 begins
    // inside EUH11ALAP and EUH25ALAP two columns before SZAKALAP.
    const std::pair<const char*, double> figures[] = {
        {"rend", 300000.5}, {"euh", 7000},     {"adojovir5", 5000}, {"euh11alap", 1234}, {"euh25", 34},
        {"szakalap", 777},  {"euh25alap", 7},  {"atloszr", 123.5},  {"atlidor", 8.25},   {"atloszu", 200},
        {"atlidou", 4},     {"kulonado", 900}, {"nber", 0},         {"kezelo", 12},      {"ver", 1}};
    // Two of these figures come from shared columns. EUH11ALAP reads 1234 from 912 to 923, and
    // EUH25 starts at 922, so it gets the last two digits, 34. SZAKALAP reads 777 from 948 to 959,
    // while EUH25ALAP starts at 946 and ends at 957, where it meets just the first 7.
    for (const auto& [column, value] : figures)
        EXPECT_DOUBLE_EQ(month(column).toDouble(), value) << column;
    // One line uses one id, for the 2009 row; the 2008 row has none.
    EXPECT_EQ(month("id").toInt(), firstId + 1);
    EXPECT_EQ(month("honap").toInt(), 3);
    // Blank optional decimals and dates: no value, and the far date.
    EXPECT_TRUE(month("atlkero").isNull());
    EXPECT_EQ(month("kiest1").toDate(), QDate(9999, 12, 31));
    // The sixteen characters from column 649 are two dates of eight: a blank one, which becomes
    // the far date, and 20090301.
    EXPECT_EQ(month("kiesi1").toDate(), QDate(2009, 3, 1));
    EXPECT_EQ(month("kiesi4").toDate(), QDate(9999, 12, 31));
    EXPECT_EQ(month("kiesj1").toString(), QStringLiteral("T"));
    // Text keeps the blanks up to the width of its field.
    EXPECT_EQ(month("jegyz1").toString(), QStringLiteral("Táppénz, Ősz        "));

    EXPECT_EQ(flag("honap").toInt(), 3);
    // The eleven characters "    250000I" split into an amount of ten columns and a one-letter
    // flag.
    EXPECT_DOUBLE_EQ(flag("besbero").toDouble(), 250000);
    EXPECT_EQ(flag("besberj").toString(), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(flag("utsor").toDouble(), 1234);
    EXPECT_EQ(flag("adojo").toString(), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(flag("euh").toDouble(), 7000);
    // A blank decimal inside the line is stored as null. The same field beyond the end of a short
    // line is an error, as the last test of this suite shows.
    EXPECT_TRUE(flag("dej_s").isNull());
    EXPECT_DOUBLE_EQ(flag("mej_s").toDouble(), 7);
    // A blank flag is stored as N. The next test writes X in column 1201 and finds it here.
    EXPECT_EQ(flag("jfizmin").toString(), QStringLiteral("N"));
    EXPECT_EQ(flag("szemely").toInt(), 1);
    EXPECT_EQ(flag("adomod").toString(), QStringLiteral("N"));
    EXPECT_EQ(flag("cru").toString(), QStringLiteral("7"));
    EXPECT_TRUE(told.isEmpty());
}

// The x in column 924 falls inside EUH25, which starts at 922, and makes it unreadable. That
// doesn't stop the run: the row is stored with some values missing, and the texts needed to find
// the line are reported.
TEST_F(MonthDataImportTest, AnUnreadableLastValueIsToldAndTheRowIsWrittenWithoutIt)
{
    addPerson(101);
    conversion::MonthDataImport import(context());
    import.importLine(monthLine({{145, QStringLiteral("        5000")},
                                 {924, QStringLiteral("x")},
                                 {946, QStringLiteral("12")},
                                 {1178, QStringLiteral("12")},
                                 {1201, QStringLiteral("X")},
                                 { 1300,
                                   QStringLiteral("         900") }}));
    // The report gives the person, the month and two field texts exactly as cut, blanks included.
    // The 12 written at column 946 is the start of EUH25ALAP, so that field reads as "12" followed
    // by ten blanks.
    EXPECT_EQ(told, (QStringList{QStringLiteral("        101"), QStringLiteral(" 3"),
                                 QStringLiteral("12          "), QStringLiteral("        5000")}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2009")), 1);
    EXPECT_EQ(month("kezelo").toInt(), 12);
    EXPECT_GT(month("id").toInt(), 0);
    EXPECT_TRUE(month("euh25").isNull());
    // The 5000 and the 900 are readable numbers, yet adojovir5 and kulonado are left null together
    // with the unreadable euh25. Kezelo and the id are still written.
    EXPECT_TRUE(month("adojovir5").isNull());
    EXPECT_TRUE(month("kulonado").isNull());
    // The tax-flag row is written as well, in spite of the unreadable month value.
    EXPECT_EQ(flag("jfizmin").toString(), QStringLiteral("X"));
}

TEST_F(MonthDataImportTest, ALineOfNoPersonUsesAnIdAndAShortLineStopsAtItsFirstMissingDecimal)
{
    conversion::MonthDataImport import(context());
    const int before = dm().NextId();
    import.importLine(monthLine({{ 1, QStringLiteral("        999") }}));
    // The line took before + 1 although it stored nothing, and this call takes before + 2. Ids
    // therefore have gaps where lines were passed over.
    EXPECT_EQ(dm().NextId(), before + 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi")), 0);

    addPerson(101);
    try {
        import.importLine(monthLine({}).left(1025));
        ADD_FAILURE() << "a line without DEJ_S was read";
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("dej_s"))) << e.message().toStdString();
    }
    // The error comes before the tax-flag row is written, so no part of it is left behind.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2")), 0);
    // A decimal that the line's end cuts short is read for what it holds: the next one stops.
    try {
        import.importLine(monthLine({{12, QStringLiteral(" 4")},
                                     { 1026,
                                       QStringLiteral(" 4.00") }})
                              .left(1028));
        // Cutting at 1028 leaves " 4." of DEJ_S, which still reads as a number. The error must
        // therefore name DNJ_S, the first decimal with no character left in the line.
        ADD_FAILURE() << "a line without DNJ_S was read";
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("dnj_s"))) << e.message().toStdString();
    }
}

} // namespace
