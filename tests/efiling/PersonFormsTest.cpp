/*
 * Checks three forms written for one person: the employer certificate, the simplified employment
 * form and the incapacity record. A test stores a request row in zrk_wlist and passes its id as
 * text; the writer takes the person and the dates from that row and returns the lines together
 * with a file name. The good cases are compared with golden files, the others cover odd names,
 * missing settings, overlong lists and missing rows. The reading of date texts is tested
 * separately and needs no database.
 */
#include "efiling/files/PersonForms.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "tests/efiling/FilesFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GoldenLines;

class PersonFormsTest : public testsupport::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        // Sick pay of 2022 (before the year preceding the form's), 2023 and 2024; other absences.
        timeRow(1, 2022, 11, 21, 3, 4);
        // The arguments are person, year, month, code, first day and last day, with hours as an
        // optional seventh. This row and the next are the two sick-pay rows that count for a 2024
        // form, and the test of the list's length relies on there being two.
        timeRow(1, 2024, 2, 21, 5, 9);
        timeRow(1, 2023, 1, 21, 10, 12);
        timeRow(1, 2023, 6, 27, 1, 10);
        timeRow(1, 2024, 1, 45, 1, 31);
        timeRow(1, 2024, 2, 46, 1, 29);
        timeRow(1, 2024, 3, 10, 1, 31, 168); // worked hours: on neither list
    }
    // Stores one request: person in ch1, date or first day in ch2, last day in ch3 and code in
    // ch4. Omitted texts are stored as empty strings. The three texts are filled in by a single
    // arg call, so a percent sign in one of them is not taken for a placeholder.
    QString row(const QString& date, const QString& last = {}, const QString& code = {}, int person = 1)
    {
        const int id = dm().NextId();
        instanceSql(
            QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch1, ch2, ch3, ch4) VALUES (%1, 1, '%2', '%3', "
                           "'%4', '%5')")
                .arg(id)
                .arg(person)
                .arg(date, last, code));
        return QString::number(id);
    }
    // Initialised while the fixture is being constructed, after the base class but before SetUp
    // runs.
    efiling::PersonFormWriter writer{dm().adoPeldany};
};

TEST_F(PersonFormsTest, TheEmployerCertificateMatchesTheGoldenFile)
{
    // The blanks and the trailing point are deliberate: the date must come out the same as a
    // plainly written one.
    const efiling::PersonForm form = writer.writeEmployerCertificate(row(QStringLiteral(" 2024.03.15. ")));
    EXPECT_EQ(form.lines, GoldenLines(QStringLiteral("employer_certificate.xml")));
    EXPECT_EQ(form.fileName, target(QStringLiteral("bev__oep_Kiss Anna.xml")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(form.lines)), QString());
}

TEST_F(PersonFormsTest, TheSimplifiedEmploymentFormMatchesTheGoldenFile)
{
    const efiling::PersonForm form = writer.writeSimplifiedEmployment(row(QStringLiteral("2024.03.15")));
    EXPECT_EQ(form.lines, GoldenLines(QStringLiteral("simplified_employment.xml")));
    EXPECT_EQ(form.fileName, target(QStringLiteral("bev__EGYSZ_Kiss Anna.xml")));
}

TEST_F(PersonFormsTest, TheIncapacityRecordMatchesTheGoldenFile)
{
    const efiling::PersonForm form = writer.writeIncapacityRecord(
        row(QStringLiteral("20240301"), QStringLiteral("20240320"), QStringLiteral("23")));
    EXPECT_EQ(form.lines, GoldenLines(QStringLiteral("incapacity_record.xml")));
    // The first day of the incapacity is part of this file name, unlike those of the other two
    // forms.
    EXPECT_EQ(form.fileName, target(QStringLiteral("bev__OEP_FOLY_20240301__Kiss Anna.xml")));
}

TEST_F(PersonFormsTest, TheIncapacityCodeMarksItsOwnBox)
{
    // An empty box name stands for a code that marks no box.
    for (const auto& [code, box] : {std::pair{"22", "0A0001C002A"}, {"45", "0A0001C004A"}, {"10", ""}}) {
        const QStringList lines =
            writer
                .writeIncapacityRecord(
                    row(QStringLiteral("20240301"), QStringLiteral("20240302"), QString::fromLatin1(code)))
                .lines;
        const QString text = lines.join(QLatin1Char('\n'));
        // One X is in the form whatever the code, so a known code gives two and code 10 leaves
        // one.
        EXPECT_EQ(text.count(QStringLiteral(">X</mezo>")), *box ? 2 : 1) << code;
        if (*box) {
            EXPECT_TRUE(text.contains(QStringLiteral("<mezo eazon=\"%1\">X</mezo>").arg(QLatin1String(box))));
        }
    }
}

TEST_F(PersonFormsTest, FileNamesFromPersonNamesStayInTheFolder)
{
    // The three slashes, the colon and the star each become an underscore, while points may stay:
    // without separators they cannot lead out of the folder.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = '../../Kiss/Anna:*' WHERE szem_id = 1"));
    const efiling::PersonForm form = writer.writeSimplifiedEmployment(row(QStringLiteral("2024.03.15")));
    EXPECT_EQ(form.fileName, target(QStringLiteral("bev__EGYSZ_.._.._Kiss_Anna__.xml")));
}

TEST_F(PersonFormsTest, WithoutContactPersonOrPhoneTheirFieldsAreLeftOut)
{
    // With an empty setting the field's element is missing altogether, not written with an empty
    // value.
    setting(QStringLiteral("PWK_SZEM"), QString());
    setting(QStringLiteral("PWK_TEL"), QString());
    const QString certificate =
        writer.writeEmployerCertificate(row(QStringLiteral("2024.03.15"))).lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(certificate.contains(QStringLiteral("0C0001G003A")));
    EXPECT_FALSE(certificate.contains(QStringLiteral("0C0001G004A")));
    const QString simplified =
        writer.writeSimplifiedEmployment(row(QStringLiteral("2024.03.15"))).lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(simplified.contains(QStringLiteral("0A0001E001A")));
    EXPECT_FALSE(simplified.contains(QStringLiteral("0A0001E002A")));
}

TEST_F(PersonFormsTest, AnAbsenceListLongerThanTheFormIsRefusedNotCut)
{
    // Nineteen single days, 1 to 19 March, each form a row of their own although they adjoin.
    for (int day = 1; day <= 19; ++day)
        timeRow(1, 2024, 3, 21, day, day); // 21 sick-pay rows with the two of the fixture
    const QString listId = row(QStringLiteral("2024.03.31"));
    // Caught by hand, because the message has to name the number of rows and the person. FAIL
    // reports the case where nothing is thrown.
    try {
        writer.writeEmployerCertificate(listId);
        FAIL() << "a list of 21 rows was written";
    } catch (const efiling::ReturnError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("(21)"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Kiss Anna"))) << e.message().toStdString();
    }
    // Twenty rows fit: the last pair of fields is 0D0001C039A and 0D0001C040A.
    instanceSql(
        QStringLiteral("DELETE FROM zrk_tido WHERE ev = 2024 AND honap = 3 AND kod = 21 AND tol = 19"));
    // Each row fills two numbered fields, so row 20 takes 39 and 40. With 19 March deleted, the
    // last field holds 18 March. The same request id is used again after the refusal.
    const QString text = writer.writeEmployerCertificate(listId).lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("<mezo eazon=\"0D0001C040A\">20240318</mezo>")));
}

TEST_F(PersonFormsTest, AMissingRowFailsTheCertificateButNotTheSimplifiedForm)
{
    EXPECT_THROW(writer.writeEmployerCertificate(QStringLiteral("987654")), efiling::ReturnError);
    // For the same unknown id the simplified form is still written, with its personal fields
    // present but empty.
    const QStringList lines = writer.writeSimplifiedEmployment(QStringLiteral("987654")).lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("      <mezo eazon=\"0B0001C0001AA\"></mezo>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("      <mezo eazon=\"0B0001D0008AA\"></mezo>")));
}

struct DateCase {
    // Becomes part of the test's name, so it must be unique and free of blanks and punctuation.
    const char* name;
    const char* text;
    const char* digits;
};

class FormDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormDateTest, ReadsYearMonthDay)
{
    EXPECT_EQ(efiling::FormDateDigits(QString::fromLatin1(GetParam().text)),
              QString::fromLatin1(GetParam().digits));
}

// Blanks around the date and a point at its end are tolerated. Other separators or a one-digit
// month give an empty text, never a partly read date.
INSTANTIATE_TEST_SUITE_P(Texts, FormDateTest,
                         ::testing::Values(DateCase{"plain", "2024.03.15", "20240315"},
                                           DateCase{"trailingPointAndBlanks", " 2024.03.15. ", "20240315"},
                                           DateCase{"dashes", "2024-03-15", ""}, DateCase{"empty", "", ""},
                                           DateCase{"oneDigitMonth", "2024.3.15", ""}),
                         [](const ::testing::TestParamInfo<DateCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
