// The code tables of a converted instance: the catalogue and fixed codes beside the instance's own,
// then the older program's codes.
#include "dbadmin/conversion/CodeImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include "platform/data/Query.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

class CodeImportTest : public conversiontest::ConversionFixture {
protected:
    // Every code as "type|code|name|id".
    QStringList codeRows()
    {
        // The query has no ORDER BY, so callers may test whether a row is present but not where it
        // stands. A NULL column reads as an empty part, so a code without a number shows as
        // "S|||id".
        platform::Query q(dm().adoPeldany, QStringLiteral("SELECT tipus, kod, nev, id FROM zrk_kod"));
        q.open();
        QStringList rows;
        for (const QVariantList& r : q.rows())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString());
        return rows;
    }
    int doubledCodes()
    {
        // Counts the doubled pairs, not the surplus rows: a pair stored three times adds 1. GROUP
        // BY puts NULL codes of one type together, so two of them count as a doubled pair as well.
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT tipus, kod FROM zrk_kod GROUP BY tipus, kod "
                           "HAVING COUNT(*) > 1) d"));
    }
    int doubledTypes()
    {
        return instanceCount(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT tipus FROM zrk_kodtar GROUP BY tipus HAVING COUNT(*) > 1) d"));
    }
};

TEST_F(CodeImportTest, TheSeedsListTheCatalogueAndItsCodesOnce)
{
    // 21 types and 139 codes make the 160 seeds that the next test counts on; a change of either
    // number has to be carried over there.
    EXPECT_EQ(conversion::seedTypes().size(), 21);
    EXPECT_EQ(conversion::seedCodes().size(), 139);
    QSet<std::pair<QString, int>> codes;
    QSet<QString> types;
    for (const conversion::SeedType& t : conversion::seedTypes())
        types.insert(t.type);
    for (const conversion::SeedCode& c : conversion::seedCodes()) {
        EXPECT_TRUE(types.contains(c.type)) << c.type.toStdString();
        EXPECT_FALSE(codes.contains({c.type, c.code})) << c.type.toStdString() << c.code;
        codes.insert({c.type, c.code});
        EXPECT_EQ(c.id, c.type == QLatin1String("I") ? c.code : 0);
    }
}

TEST_F(CodeImportTest, ANewInstanceGetsOnlyWhatItLacksAndKeepsItsOwnRows)
{
    const int typesBefore = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kodtar"));
    const int codesBefore = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod"));
    ASSERT_GT(typesBefore, 0);
    // Taken before begin(), as the instance's own rows can't be told from seeded ones afterwards.
    const QStringList own = codeRows();

    conversion::CodeImport import(context());
    import.begin();
    EXPECT_EQ(doubledCodes(), 0);
    EXPECT_EQ(doubledTypes(), 0);
    const int added = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kodtar")) - typesBefore +
                      instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod")) - codesBefore;
    // Each of the 160 seeds is either inserted or skipped. If 5 were there already, the two tables
    // would grow by 155 together and skipped() would be 5.
    EXPECT_EQ(added + import.skipped(), 160);
    EXPECT_GT(import.skipped(), 0);
    ASSERT_EQ(import.notes().size(), 1);
    // The single note has to name the number skipped, so the person running the import learns of
    // it.
    EXPECT_TRUE(import.notes().first().contains(QString::number(import.skipped())));
    for (const conversion::SeedType& t : conversion::seedTypes())
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kodtar WHERE tipus = '%1'").arg(t.type)),
            1);
    for (const conversion::SeedCode& c : conversion::seedCodes())
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = '%1' AND kod = %2")
                                    .arg(c.type)
                                    .arg(c.code)),
                  1);
    const QStringList after = codeRows();
    // The id is part of the compared text, so a row deleted and inserted again under a new id
    // fails here too, even with the same type, code and name.
    for (const QString& row : own)
        EXPECT_TRUE(after.contains(row)) << row.toStdString();

    // A second seeding adds nothing.
    conversion::CodeImport again(context());
    again.begin();
    // The first seeding left every seed in place, so now the whole 160 are skipped, the types
    // included.
    EXPECT_EQ(again.skipped(), 160);
    EXPECT_EQ(doubledCodes(), 0);
}

TEST_F(CodeImportTest, EachLineOfTheCodeFileBecomesACode)
{
    conversion::CodeImport import(context());
    import.begin();
    // Counted after begin(), so that the growth of 3 below comes from the three lines alone.
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod"));
    import.importLine(fixedLine({{1, QStringLiteral("K")},
                                 {3, QStringLiteral("     120")},
                                 { 11,
                                   QStringLiteral("Győri telephely") }}));
    import.importLine(fixedLine({{1, QStringLiteral("I")},
                                 {3, QStringLiteral("      10")},
                                 { 11,
                                   QStringLiteral("Ledolgozott (régi)") }}));
    import.importLine(QStringLiteral("S"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod")), before + 3);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'K' AND kod = 120")).toString(),
        QStringLiteral("Győri telephely"));
    // Unlike the seeding, a line of the file is inserted even when its type and code exist: the
    // seeded row of I 10 stays and the imported one stands beside it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'I' AND kod = 10")),
              2);
    // The line is one character long, so both other fields lie past its end: the missing code
    // becomes NULL, the missing name an empty string.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'S' AND kod IS NULL AND nev = ''")),
              1);
    // instanceCount() serves here to read a whole number, the id itself; an imported code has to
    // get one above 10000.
    EXPECT_GT(instanceCount(QStringLiteral("SELECT MIN(id) FROM zrk_kod WHERE tipus = 'K' AND kod = 120")),
              10000);
}

} // namespace
