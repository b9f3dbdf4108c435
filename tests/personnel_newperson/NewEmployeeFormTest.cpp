// The checks of the new employee dialog in their order, and the look-ups of a stored person by number
// and by tax id (an empty tax id names nobody).
#include "personnel/newperson/NewEmployeeForm.h"

#include "../personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using Field = NewEmployeeForm::Field;

class NewEmployeeFormTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertStaff(dm().adoPeldany);
    }

    static NewEmployeeEntry complete()
    {
        NewEmployeeEntry e;
        e.category = 1;
        e.number = QStringLiteral("77");
        e.familyName = QStringLiteral("Kő");
        e.givenName1 = QStringLiteral("Éva");
        e.name = NewEmployeeForm::joinedName(e.familyName, e.givenName1, e.givenName2);
        e.taxId = QStringLiteral("8449841003");
        e.taj = QStringLiteral("123456788");
        return e;
    }

    QStringList texts(const NewEmployeeEntry& e)
    {
        QStringList t;
        for (const NewEmployeeForm::Message& m : NewEmployeeForm(dm().adoPeldany).check(e))
            t << m.text + (m.failure ? QStringLiteral(" [!]") : QString());
        return t;
    }
};

TEST_F(NewEmployeeFormTest, ChecksInOrderAndTheFirstFailureEndsThem)
{
    EXPECT_TRUE(texts(complete()).isEmpty());
    // "Kő Éva " is four characters after trimming: accepted.
    EXPECT_EQ(complete().name, QStringLiteral("Kő Éva "));

    NewEmployeeEntry e = complete();
    e.category = 0;
    e.number.clear(); // not reached: the category failed first
    EXPECT_EQ(texts(e), QStringList{QStringLiteral("Kérem válasszon ! [!]")});

    e = complete();
    e.number = QStringLiteral(" ");
    EXPECT_EQ(texts(e), QStringList{QStringLiteral("Kötelező kitölteni ! [!]")});

    e = complete();
    e.name.clear();
    EXPECT_EQ(NewEmployeeForm(dm().adoPeldany).check(e).value(0).focus, Field::Name);

    // A family name only: the name is the family name and two blanks, which the length check trims.
    e = complete();
    e.name = NewEmployeeForm::joinedName(QStringLiteral("Kős"), {}, {});
    EXPECT_EQ(e.name, QStringLiteral("Kős  "));
    EXPECT_EQ(texts(e), QStringList{QStringLiteral("A névnek legalább 4 karakteresnek kell lennie ! [!]")});

    // The two advices do not stop the checks; a stored number does.
    e = complete();
    e.taxId.clear();
    e.taj.clear();
    e.number = QStringLiteral("030");
    EXPECT_EQ(texts(e), (QStringList{QStringLiteral("Az adóazonosító jelet érdemes itt kitölteni !"),
                                     QStringLiteral("Az TAJ számot érdemes itt kitölteni !"),
                                     QStringLiteral("Már van ilyen kód rögzítve ! [!]")}));
    EXPECT_EQ(NewEmployeeForm(dm().adoPeldany).check(e).last().focus, Field::Number);
}

TEST_F(NewEmployeeFormTest, ATaxIdNamesItsFirstOwnerAndAnEmptyOneNobody)
{
    const NewEmployeeForm form(dm().adoPeldany);
    EXPECT_EQ(form.taxIdOwner(QStringLiteral("8333333333")), QStringLiteral("30 Cukor Dénes"));
    EXPECT_TRUE(form.taxIdOwner(QStringLiteral("8449841003")).isEmpty());
    // Stored persons without a tax id (empty text or none) are no duplicates of an empty tax id.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '' WHERE szem_id = 2"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = NULL WHERE szem_id = 3"));
    EXPECT_TRUE(form.taxIdOwner(QString()).isEmpty());
    EXPECT_TRUE(form.taxIdOwner(QStringLiteral("  ")).isEmpty());
    EXPECT_FALSE(form.personalData(QString()).has_value());
}

TEST_F(NewEmployeeFormTest, ThePersonalDataOfTheFirstOwner)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anev = 'Nagy Mária', anev_vez = 'Nagy', anev_ker1 = "
                               "'Mária', lnev = 'Kis Ágnes', "
                               "lnev_vez = 'Kis', lnev_ker1 = 'Ágnes', szulh = 'Győr', szulhirsz = '9021', "
                               "neme = 2, allamp = 'HUN', "
                               "nev_vez = 'Zöld', nev_ker1 = 'Ágnes' WHERE szem_id = 1"));
    // A later person with the same tax id is not the one copied.
    personrows::insertPerson(dm().adoPeldany,
                             {7, 70, QStringLiteral("Zöld Ágnes Második"), QStringLiteral("8111111111"),
                              QStringLiteral("999999999"), QDate(9999, 12, 31)});
    const std::optional<PersonalData> d =
        NewEmployeeForm(dm().adoPeldany).personalData(QStringLiteral("8111111111"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->name, QStringLiteral("Zöld Ágnes"));
    EXPECT_EQ(d->taj, QStringLiteral("111111111"));
    EXPECT_EQ(d->motherName, QStringLiteral("Nagy Mária"));
    EXPECT_EQ(d->motherNameParts[1], QStringLiteral("Mária"));
    EXPECT_EQ(d->birthNameParts[0], QStringLiteral("Kis"));
    EXPECT_EQ(d->birthPlace, QStringLiteral("Győr"));
    EXPECT_EQ(d->birthPostcode, QStringLiteral("9021"));
    EXPECT_EQ(d->birth, QDate(1980, 1, 2));
    EXPECT_EQ(d->sex, 2);
    EXPECT_EQ(d->citizenship, QStringLiteral("HUN"));
    EXPECT_EQ(d->nameParts[0], QStringLiteral("Zöld"));
}

} // namespace
