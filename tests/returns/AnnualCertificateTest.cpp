/*
 * Checks the annual certificate against the fixture's persons and lines: who is listed for a year,
 * which lines a person gets and how they are saved, the hint texts, the take-over of master data
 * into declaration rows, and the brought-over mark. A certificate is made anew for each call, so
 * whatever carries from one step to the next lies in the instance database. Saved rows can be read
 * back with declaration or the fixture's row, which query the tables directly.
 */
#include "returns/certificate/AnnualCertificate.h"
#include "platform/data/Query.h"
#include "tests/returns/CertificateFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::AnnualCertificate;

class AnnualCertificateTest : public testsupport::CertificateFixture {
protected:
    AnnualCertificate certificate()
    {
        // The callback captures the fixture, so the certificate must not outlive the test.
        return AnnualCertificate(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    // Keeps the ids in the order the query returns them, so comparing with a QStringList checks
    // the sorting as well as the members. A selection without rows gives an empty list.
    QStringList listed(const query::Select& s)
    {
        platform::Query q(dm().adoPeldany);
        s.render().applyTo(q);
        q.open();
        QStringList ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.field(QStringLiteral("szem_id")).asString();
        return ids;
    }
    // Joins six columns of the person's row with bars, or gives an empty string when there is no
    // such row. Columns left unset show as nothing between the bars: "Régi Béla||||N|" comes from
    // a row where only nev1 and e123 were filled.
    QString declaration(int person)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT nev1, nev2, szuldat, neme, e123, e1551 FROM zrk_ado_45 "
                                         "WHERE szem_id = :p AND tipus = '0'"));
        q.bind(QStringLiteral("p"), person).open();
        if (q.isEmpty())
            return {};
        QStringList values;
        for (int i = 0; i < 6; ++i)
            values << q.field(i).asString().trimmed();
        return values.join(u'|');
    }
};

// By name the persons run 2 (Árvíztűrő), 3 (Balogh), 4 (Csonka), 1 (Kovács), so the expected
// orders differ from id order. 2022 gives 4 and 1, the two with pay items of that year.
TEST_F(AnnualCertificateTest, TheListChoicesTakeThePersonsOfTheYearByName)
{
    using returns::PersonListChoice;
    // Person 3 left on the last day of 2023: on the list of everyone, not among those employed at its end.
    EXPECT_EQ(listed(AnnualCertificate::personList(2023, PersonListChoice::Everyone)),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(listed(AnnualCertificate::personList(2023, PersonListChoice::InServiceAtYearEnd)),
              (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(listed(AnnualCertificate::personList(2022, PersonListChoice::Everyone)),
              (QStringList{QStringLiteral("4"), QStringLiteral("1")}));

    const query::Select list = AnnualCertificate::personList(2023, PersonListChoice::Everyone);
    // The scope decides whether the last argument counts: SelectedPerson narrows the list to
    // person 3, while the AllListed call below is also given 3 and still returns person 1.
    EXPECT_EQ(listed(AnnualCertificate::runnerSelection(list, returns::RunScope::SelectedPerson, 3)),
              QStringList{QStringLiteral("3")});
    // Persons 1 and 4 carry the mark 'I'. The marked selection gives 1 alone because 4 is not on
    // the 2023 list, whereas markedPersons takes no year and counts both.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ado_45 (tipus, szem_id, e123) VALUES ('0', 1, 'I'), ('0', 2, 'N'), "
                       "('0', 4, 'I')"));
    EXPECT_EQ(listed(AnnualCertificate::markedSelection(list, returns::RunScope::AllListed, 3)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(certificate().markedPersons(), 2);
}

// The last argument of lines asks for saved lines only, but while nothing is saved it has no
// effect: five lines at first, one after the save, and five again when it is false.
TEST_F(AnnualCertificateTest, APersonWithoutRowsGetsEveryLineAndASavedLineKeepsOnlyTheColumnsItTakes)
{
    // The M29-only line 900 (hh " 2") is not part of the certificate.
    QList<returns::CertificateLine> lines = certificate().lines(2023, 1, true);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0).label, QStringLiteral("1."));
    EXPECT_EQ(lines.at(4).line, 655);

    returns::LineValues typed;
    typed.months = 12;
    typed.values[0] = 3600000;
    typed.values[1] = 360000;
    typed.values[2] = 999; // column 3 of line 1 is not taken
    typed.values[3] = -1500;
    certificate().saveLine(lines.at(0), 1, typed);
    EXPECT_EQ(row(1, 1), QStringLiteral("12 3600000 360000 0 -1500"));

    lines = certificate().lines(2023, 1, true);
    ASSERT_EQ(lines.size(), 1);
    typed.values[0] = 100;
    // Saving through the line read back updates the existing row: 3600000 becomes 100 and the
    // table still holds one row.
    certificate().saveLine(lines.at(0), 1, typed);
    EXPECT_EQ(row(1, 1), QStringLiteral("12 100 360000 0 -1500"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ado_tetel")), 1);
    EXPECT_EQ(certificate().lines(2023, 1, false).size(), 5);
}

TEST_F(AnnualCertificateTest, TheLinesOfFixedMeaningHintWhatToWrite)
{
    struct Case {
        int line;
        int o2;
        const char* hint1;
        const char* hint2;
    };
    const Case cases[] = {
        {653, 2500, "", "A dolgozónak 2500 Ft adótúlfizetése van"},
        {653, -1500, "", "A dolgozó 1500 Ft adóhátraléka van"},
        {653, 0, "", ""},
        {655, 0, "Irjon ide >1<-t ha adónyilatkozatra jogosult és a 2. mezőbe >0<-t ha nem",
         "Irjon ide >1<-t ha adónyilatkozatra nem jogosult és az 1. mezőbe >0<-t ha igen"},
        {657, 0, "Irjon ide >1<-t ha érvényesített és a 2. mezőbe >0<-t ha nem",
         "Irjon ide >1<-t ha nem érvényesített és az 1. mezőbe >0<-t ha igen"},
        {658, 1, "Irjon ide >1<-t ha nyilatkozott és a 2. mezőbe >0<-t ha nem",
         "Irjon ide >1<-t ha nem nyilatkozott és az 1. mezőbe >0<-t ha igen"},
        {1, 5, "", ""},
    };
    for (const Case& c : cases) {
        const auto [hint1, hint2] = AnnualCertificate::hints(c.line, c.o2);
        EXPECT_EQ(hint1, QString::fromUtf8(c.hint1)) << c.line;
        EXPECT_EQ(hint2, QString::fromUtf8(c.hint2)) << c.line;
    }
}

// Person 4 left in 2022 and still gets a row, so the take-over is not limited to the persons of
// the year. Names are split at the last space: "Kovács Anna" gives Kovács and Anna, and of person
// 2's four words the first three stay together.
TEST_F(AnnualCertificateTest, TheMasterDataTakeOverWritesEachPersonAloneAndAFailedOneKeepsItsOldRow)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ado_45 (tipus, szem_id, nev1, e123) VALUES ('0', 1, 'Régi', 'I'), "
                       "('0', 3, 'Régi Béla', 'N')"));
    // This entry makes the last column of person 2 a 1; persons 1 and 4, who have none, get 0.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, osszeg_a) VALUES (2, 2023, 'B', "
                       "'01.', 1000)"));
    // A sex code of two digits cannot be written into the declaration row.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET neme = 12 WHERE szem_id = 3"));
    ASSERT_TRUE(certificate().hasDeclarationRows());
    // A person who cannot be written is reported in the returned list instead of ending the
    // take-over, so the other three are still written.
    const QList<std::pair<int, QString>> failed = certificate().takeOverMasterData(2023);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).first, 3);
    EXPECT_EQ(declaration(3), QStringLiteral("Régi Béla||||N|"));
    // The mark for the declaration file, set outside the program, stays with the person.
    EXPECT_EQ(declaration(1), QStringLiteral("Kovács|Anna|19800506|2|I|0"));
    EXPECT_EQ(declaration(2), QStringLiteral("Árvíztűrő Tükörfúrógép Őrzője|Ödönnéné|19750102|2||1"));
    EXPECT_EQ(declaration(4), QStringLiteral("Csonka|Csaba|19850304|1||0"));
}

TEST_F(AnnualCertificateTest, TheBroughtOverMarkIsThePersonsOwn)
{
    // The fixture leaves hozott out of its insert, and that reads as not brought over.
    EXPECT_FALSE(certificate().broughtOver(1));
    certificate().setBroughtOver(1, true);
    EXPECT_TRUE(certificate().broughtOver(1));
    EXPECT_FALSE(certificate().broughtOver(2));
    certificate().setBroughtOver(1, false);
    // Clearing the mark stores 'N'; it does not empty the column.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT hozott FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
}

} // namespace
