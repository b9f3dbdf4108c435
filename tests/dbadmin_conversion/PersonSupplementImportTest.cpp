// The person supplement: the person row and the permanent address of the first reading, the tax
// flags of the current month of the second.
#include "dbadmin/conversion/PersonSupplementImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using conversion::PersonSupplementImport;
using conversiontest::fixedLine;

// Runs the two readings of the person supplement against persons added beforehand.
// PersonSupplementImport updates the person row and adds a permanent address to zrk_cim;
// PersonTaxFlagsImport takes the same kind of line and changes the month row in zrk_kszt2. The two
// depend on different things: the first needs the person row, the second also needs the month in
// the shared context. Refusals are read from the told list, and the rows show which statement was
// refused.
class PersonSupplementImportTest : public conversiontest::ConversionFixture {
protected:
    // Selects by szem_id, the id that addPerson returned, since the person exists before the
    // import here and keeps that id.
    QVariant person(const char* column, int id)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt WHERE szem_id = %2")
                                 .arg(QString::fromLatin1(column))
                                 .arg(id));
    }
};

// An address is a four-character postal code, a town of twenty and then the street, so the piece
// at 181 continues at 181 + 24 = 205, and 247 at 271. The first address is written as one piece,
// which is why its town carries six blanks by hand. Other pieces also run several fields together:
// 324 holds adosz, tajsz and szig in ten, nine and eight characters.
QString supplementLine(const QString& number, const QString& born)
{
    return fixedLine({{1, number},
                      {72, born},
                      {80, QStringLiteral("2")},
                      {91, QStringLiteral("0123Székesfehérvár")},
                      {115, QStringLiteral("8000Székesfehérvár      Árvíztűrő tükörfúrógép u. 12.")},
                      {181, QStringLiteral("1011Budapest")},
                      {205, QStringLiteral("Fő utca 1.")},
                      {247, QStringLiteral("9700Szombathely")},
                      {271, QStringLiteral("Pf. 12")},
                      {324, QStringLiteral("8123456789123456789AB123456")},
                      {355, QStringLiteral("        HU1234567   2015063012345678")},
                      {423, QStringLiteral("NI      100.0")},
                      {648, QStringLiteral("HU ")},
                      {691, QStringLiteral("  Kovács")},
                      {721, QStringLiteral("Mária Magdolna")},
                      {781, QString(30, u' ')},
                      {811, QString(30, u' ')}});
}

TEST_F(PersonSupplementImportTest, ALineCompletesThePersonAndAddsThePermanentAddress)
{
    // The supplement completes an existing person and creates none, so the row has to be there
    // first.
    const int id = addPerson(101);
    PersonSupplementImport import(context());
    import.importLine(supplementLine(QStringLiteral("00000000101"), QStringLiteral("19800115")));

    EXPECT_EQ(person("szuldat", id).toDate(), QDate(1980, 1, 15));
    EXPECT_EQ(person("neme", id).toString(), QStringLiteral("2"));
    EXPECT_EQ(person("szulhirsz", id).toString(), QStringLiteral("0123"));
    EXPECT_EQ(person("szulh", id).toString(), QStringLiteral("Székesfehérvár      "));
    // Town and street keep the blanks of their fields: the town fills twenty characters, and the
    // street of 29 gets one blank to reach thirty.
    EXPECT_EQ(person("acimi", id).toString() + u'|' + person("acimv", id).toString() + u'|' +
                  person("acimu", id).toString(),
              QStringLiteral("8000|Székesfehérvár      |Árvíztűrő tükörfúrógép u. 12. "));
    EXPECT_EQ(person("icimv", id).toString().trimmed() + person("icimu", id).toString().trimmed(),
              QStringLiteral("BudapestFő utca 1."));
    EXPECT_EQ(person("lcimi", id).toString() + person("lcimu", id).toString().trimmed(),
              QStringLiteral("9700Pf. 12"));
    // The 27 characters at column 324 are cut without separators: ten for this number, the next
    // nine for tajsz and the last eight for szig.
    EXPECT_EQ(person("adosz", id).toString(), QStringLiteral("8123456789"));
    EXPECT_EQ(person("tajsz", id).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(person("szig", id).toString(), QStringLiteral("AB123456"));
    // A blank validity is the far date; the passport's is read.
    EXPECT_EQ(person("szigig", id).toDate(), QDate(9999, 12, 31));
    EXPECT_EQ(person("utlev", id).toString(), QStringLiteral("HU1234567   "));
    EXPECT_EQ(person("utlevig", id).toDate(), QDate(2015, 6, 30));
    EXPECT_EQ(person("nytszam", id).toString(), QStringLiteral("12345678 "));
    EXPECT_EQ(person("allamp", id).toString(), QStringLiteral("HU "));
    // The first part has two leading blanks in the line and is stored without them. The two parts
    // lie thirty columns apart, at 691 and 721.
    EXPECT_EQ(person("anev", id).toString(), QStringLiteral("Kovács Mária Magdolna"));
    // Both parts of this name are blank, and the joining blank alone remains; the column is not
    // empty.
    EXPECT_EQ(person("lnev", id).toString(), QStringLiteral(" "));
    // A null would read as an empty string as well, so this shows that no mark was set, not how
    // its absence is stored.
    EXPECT_EQ(person("vasut50", id).toString() + person("rehabkieg", id).toString() +
                  person("tartozik", id).toString(),
              QString());
    // The change stamp is the time held in the context, not the clock, which is what makes an
    // exact comparison possible.
    EXPECT_EQ(person("lmd", id).toDateTime(), context().now);
    EXPECT_EQ(person("lmu", id).toString(), QStringLiteral("7"));

    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 1);
    // The permanent address repeats the first address of the line, which is also stored in the
    // acim columns of the person row. The types AL and utca are not taken from the line.
    EXPECT_EQ(instanceValue(QStringLiteral(
                                "SELECT tipus || '|' || irsz || '|' || varos || '|' || utca || '|' || jelleg "
                                "FROM zrk_cim WHERE szem_id = %1")
                                .arg(id))
                  .toString(),
              QStringLiteral("AL|8000|Székesfehérvár      |Árvíztűrő tükörfúrógép u. 12. |utca"));
    // The counting helper is used here to read the id itself: the single row must have a positive
    // one.
    EXPECT_GT(instanceCount(QStringLiteral("SELECT id FROM zrk_cim")), 0);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(PersonSupplementImportTest, TheTwoNamePartsJoinWithOneBlankWithinThirtyCharacters)
{
    const struct {
        // Three cases: blanks around both parts, two empty parts, and a name that is too long. In
        // the last one 27 characters and the blank make 28, so two letters of the second part
        // still fit: "Er".
        QString first, second, joined;
    } cases[] = {
        {QStringLiteral("  Kovács   "), QStringLiteral("Mária  "), QStringLiteral("Kovács Mária")},
        {QString(), QString(), QStringLiteral(" ")},
        {QStringLiteral("Szentgyörgyvölgyi-Kisfaludy"), QStringLiteral("Erzsébet"),
         QStringLiteral("Szentgyörgyvölgyi-Kisfaludy Er")},
    };
    // The second argument is the column where the first part begins; the second part follows
    // thirty columns later. The "x" at 61 lies behind both fields and makes the line reach past
    // them, and it must not turn up in the result.
    for (const auto& c : cases)
        EXPECT_EQ(PersonSupplementImport::joinedName(
                      fixedLine({{1, c.first}, {31, c.second}, {61, QStringLiteral("x")}}), 1),
                  c.joined)
            << c.first.toStdString();
}

TEST_F(PersonSupplementImportTest, ARefusedStatementNamesThePersonAndTheLineGoesOn)
{
    const int id = addPerson(101);
    PersonSupplementImport import(context());
    // No such person: nothing changes and nothing is told.
    import.importLine(supplementLine(QStringLiteral("        999"), QStringLiteral("19800115")));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 0);
    EXPECT_TRUE(told.isEmpty());

    // A birth date that is no date refuses the person row; the address still comes.
    import.importLine(supplementLine(QStringLiteral("        101"), QStringLiteral("19801345")));
    // The message is the number exactly as the line writes it, blanks included, so it can be
    // searched for in the file.
    EXPECT_EQ(told, QStringList{QStringLiteral("        101")});
    EXPECT_TRUE(person("szuldat", id).isNull());
    // The address columns of the person row are still empty, because date and address belong to
    // one refused update. The row in zrk_cim is a separate statement and gets through.
    EXPECT_TRUE(person("acimi", id).isNull());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 1);

    // A second line of the person: its row is updated, its second permanent address refused.
    told.clear();
    import.importLine(supplementLine(QStringLiteral("00000000101"), QStringLiteral("19800116")));
    // The message looks the same whichever statement was refused; the new birth date and the
    // unchanged address count show that it was the address this time.
    EXPECT_EQ(told, QStringList{QStringLiteral("00000000101")});
    EXPECT_EQ(person("szuldat", id).toDate(), QDate(1980, 1, 16));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 1);
}

TEST_F(PersonSupplementImportTest, TheSecondReadingSetsTheTaxFlagsOfTheCurrentMonthOnly)
{
    const int id = addPerson(101);
    // Two months start out alike, so a change in month 2 would show that the update is not limited
    // to the current month.
    for (int month : {2, 3})
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, adojo, adomod) VALUES (%1, 2009, %2, "
                           "'N', 'N')")
                .arg(id)
                .arg(month));
    const QString line = supplementLine(QStringLiteral("        101"), QStringLiteral("19800115"));
    // Joins both flags and the amount into one text; -1 stands for an amount that is still null.
    // Month rows start as "NN|-1".
    const auto flags = [&](int month) {
        return instanceValue(
                   QStringLiteral("SELECT adomod || adojo || '|' || COALESCE(CAST(ak100ig AS INTEGER), -1) "
                                  "FROM zrk_kszt2 WHERE szem_id = %1 AND honap = %2")
                       .arg(id)
                       .arg(month))
            .toString();
    };

    // Without the settings' month nothing changes.
    conversion::PersonTaxFlagsImport(context()).importLine(line);
    // The month in the context is set by reading the settings, so this reading has to come after
    // them to have an effect.
    EXPECT_EQ(flags(3), QStringLiteral("NN|-1"));

    // context() hands out the fixture's own object, so the change reaches the imports created from
    // it afterwards. The month is given with leading blanks, as the settings line delivers it, and
    // must still match month 3.
    context().currentMonth = QStringLiteral("  3");
    conversion::PersonTaxFlagsImport(context()).importLine(line);
    conversion::PersonTaxFlagsImport(context()).importLine(
        supplementLine(QStringLiteral("        999"), QStringLiteral("19800115")));
    EXPECT_EQ(flags(3), QStringLiteral("NI|100"));
    EXPECT_EQ(flags(2), QStringLiteral("NN|-1"));
}

} // namespace
