// The income certificate's and the commuting statement's templates, months and placeholders, and the
// window's pages of modes J and M, on both engines.
#include "returns/leaver/IncomeCertificate.h"
#include "platform/data/DbError.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExporter.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/leaver/TfKilep.h"
#include "tests/returns/FormsFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using platform::DialogKind;

// Works on person 5, whose data are chosen to be awkward: an apostrophe in the name, stray blanks
// in the address and a temporary address without a town. The pay items are small enough to check
// the averages by hand.
class IncomeCertificateTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // The current period is March 2024. The window test relies on it when it expects 2023 as
        // the year before and December to February as the last three months.
        setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        setting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
        // Replaces the town of the base fixture. The leading blanks must be gone in the printed
        // "Győr,  2024.03.20".
        setting(QStringLiteral("PWCIMV"), QStringLiteral("  Győr"));
        // The doubled quote is SQL for the single one in O'Brien. The town and the street end in a
        // blank, which the printed address has to lose.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, anev, szulh, szuldat, belep, kilep, acimi, acimv, "
            "acimu, "
            "icimi, icimv, icimu) VALUES (5, 105, 'O''Brien Ödön', 'Kiss Éva', 'Pécs', '1980-07-09', "
            "'2015-03-01', '9999-12-31', '9021', 'Győr ', 'Király utca 5. ', '1111', '', 'Fő utca 1.')"));
        // January: elements 1 and 2; February: element 1; the deduction 17 in both; March nothing.
        int id = 0;
        // Element 5 belongs to neither list of incomeTemplate(), so its 999 would show up in the
        // sums if the elements were not filtered. The items have fokifsz 0 and are counted all the
        // same.
        for (const auto& [jogcim, month, amount] : {std::tuple{1, 1, 60000},
                                                    {2, 1, 40000},
                                                    {1, 2, 110000},
                                                    {17, 1, 20000},
                                                    {17, 2, 20000},
                                                    {5, 1, 999}})
            instanceSql(
                QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                               "osszeg) VALUES (%1, 5, %2, 2024, %3, 'A', 1, 0, %4)")
                    .arg(++id)
                    .arg(jogcim)
                    .arg(month)
                    .arg(amount));
        // The only item of the year before. The id 50 keeps clear of the numbers 1 to 6 given out
        // above.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
            "VALUES (50, 5, 1, 2023, 12, 'A', 1, 1, 90000)"));
    }
    // The built-in texts with the fields filled that a certificate needs: elements 1 and 2 are
    // income and 17 is deducted from it to get the net amount.
    CertificateTemplate incomeTemplate()
    {
        CertificateTemplate t = CertificateTemplates::builtIn(CertificateTemplates::incomeKey);
        t.incomeElements = QStringLiteral("1, 2");
        t.deductionElements = QStringLiteral("17");
        t.signer = QStringLiteral("Nagy Béla");
        t.dated = true;
        return t;
    }
};

TEST_F(IncomeCertificateTest, TheFirstSetUpStoresTheBuiltInTextsAndSavingKeepsEveryCharacter)
{
    // The second argument supplies the ids for new template rows; loading needs it too, since the
    // first load of a key stores the built-in texts.
    CertificateTemplates templates(dm().adoPeldany, [this] { return dm().NextId(); });
    const CertificateTemplate first = templates.load(CertificateTemplates::incomeKey);
    EXPECT_TRUE(first.text.startsWith(
        QStringLiteral("Alulírott {ALAIRO} az {CEGNEV} ({CEGCIM}) {BEOSZTAS} igazolom, \n")));
    // The second set-up reads the texts back instead of an empty row.
    const CertificateTemplate second = templates.load(CertificateTemplates::incomeKey);
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(second.closing, first.closing);
    // Two loads of the same key leave one row, so the second one did not store the texts again.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_szd")), 1);
    const CertificateTemplate commuting = templates.load(CertificateTemplates::commutingKey);
    EXPECT_EQ(commuting.text.split(QLatin1Char('\n')).size(), 36);
    EXPECT_TRUE(commuting.closing.endsWith(QStringLiteral("szóló Kormányrendelete előírja,")));

    CertificateTemplate typed = incomeTemplate();
    // Outer blanks, both kinds of quotes and markup characters together: the text must come back
    // exactly, neither trimmed nor escaped.
    typed.text = QStringLiteral("  O'Brien \"idézet\" & <jel>  ");
    templates.save(CertificateTemplates::incomeKey, typed);
    const CertificateTemplate read = templates.load(CertificateTemplates::incomeKey);
    EXPECT_EQ(read.text, typed.text);
    EXPECT_EQ(read.incomeElements, QStringLiteral("1, 2"));
    EXPECT_TRUE(read.dated);
}

TEST_F(IncomeCertificateTest, TheMonthsAndTheAverageCountEveryChosenMonth)
{
    PersonCertificates certificates(dm().adoPeldany);
    // The third argument holds the chosen months of the year before, the fourth those of the given
    // year.
    const PersonCertificates::Income two =
        certificates.income(5, 2024, {}, {1, 2}, incomeTemplate(), QDate(2024, 3, 20));
    ASSERT_EQ(two.months.size(), 2);
    // January is 60000 + 40000 = 100000 gross, less the deduction of 20000 gives 80000 net.
    // February is 110000 and 90000, so the averages are 210000 / 2 = 105000 and 170000 / 2 =
    // 85000.
    EXPECT_EQ(two.months.at(0).gross, 100000);
    EXPECT_EQ(two.months.at(0).net, 80000);
    EXPECT_EQ(two.months.at(1).gross, 110000);
    EXPECT_EQ(two.months.at(1).net, 90000);
    EXPECT_EQ(two.averageGross, 105000);
    EXPECT_EQ(two.averageNet, 85000);
    EXPECT_EQ(two.placeAndDate, QStringLiteral("Győr,  2024.03.20"));
    // The opening is a list of lines. The name with its apostrophe, the birth data and the
    // mother's name are filled into the second, the address and the starting date into the third.
    EXPECT_EQ(two.opening.value(1),
              QStringLiteral("hogy O'Brien Ödön.  (született: Pécs.,1980.07.09, anyja neve: "
                             "Kiss Éva, lakcím: "));
    EXPECT_EQ(two.opening.value(2),
              QStringLiteral("9021  Győr Király utca 5.) 2015.03.01.-tól  {CEGNEV} {JOGVISZONY}."));
    // A chosen month without items prints no row but counts; the year before has its own row.
    const PersonCertificates::Income four =
        certificates.income(5, 2024, {12}, {1, 2, 3}, incomeTemplate(), QDate(2024, 3, 20));
    // Four months are chosen but March has no items, so three rows remain, the oldest first. The
    // averages still divide by four: (90000 + 100000 + 110000) / 4 = 75000 gross and (90000 +
    // 80000 + 90000) / 4 = 65000 net.
    ASSERT_EQ(four.months.size(), 3);
    EXPECT_EQ(four.months.at(0).year, 2023);
    EXPECT_EQ(four.averageGross, 75000);
    EXPECT_EQ(four.averageNet, 65000);
}

TEST_F(IncomeCertificateTest, NoChosenMonthOrABadElementListPrintsNothing)
{
    PersonCertificates certificates(dm().adoPeldany);
    // Returns the message of the refusal, or an empty string when the certificate was made after
    // all; the startsWith() checks then fail.
    const auto refusal = [&](const QList<int>& months, const CertificateTemplate& t) {
        try {
            certificates.income(5, 2024, {}, months, t, QDate(2024, 3, 20));
        } catch (const platform::DbError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(refusal({}, incomeTemplate())
                    .startsWith(QStringLiteral("Figyelembe vett időszak : nincs kijelölt hónap")));
    CertificateTemplate bad = incomeTemplate();
    // A sound number followed by other text. The whole list is refused and quoted with the name of
    // its field, and January is chosen so that the missing month cannot be the reason.
    bad.deductionElements = QStringLiteral("17; DROP TABLE zrk_jogc");
    EXPECT_TRUE(
        refusal({1}, bad).startsWith(QStringLiteral("Levonás jogcímek : a(z) \"17; DROP TABLE zrk_jogc\"")));
    // Six items of 2024 and one of 2023: the table is still there and complete.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 7);
}

TEST_F(IncomeCertificateTest, TheCommutingStatementFillsTheAddressesAndAnIncompleteOneIsEmpty)
{
    PersonCertificates certificates(dm().adoPeldany);
    CertificateTemplate t = CertificateTemplates::builtIn(CertificateTemplates::commutingKey);
    // The statement comes as separate lines, so the checks go by position: 0 has the name, 2 the
    // home address and 6 the temporary one.
    const auto [lines, placeAndDate] = certificates.commuting(5, t, QDate(2024, 3, 20));
    EXPECT_EQ(lines.at(0), QStringLiteral("Alulírott O'Brien Ödön"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Lakóhelyem : 9021  Győr Király utca 5."));
    EXPECT_EQ(lines.at(6), QStringLiteral("Tartózkodási helyem:  ")); // the temporary address has no town
    // The built-in template is used without turning its date on, so there is no place and date
    // either.
    EXPECT_TRUE(placeAndDate.isEmpty());
}

TEST_F(IncomeCertificateTest, TheLastThreeMonthsReachIntoTheYearBefore)
{
    using Boxes = QList<std::pair<int, int>>;
    // The first number of a pair is 1 for the current year and 0 for the year before, the second
    // is the month. The current month itself is left out and the latest comes first: from February
    // that is January, then December and November of the year before.
    EXPECT_EQ(PersonCertificates::lastThreeMonths(6), (Boxes{{1, 5}, {1, 4}, {1, 3}}));
    EXPECT_EQ(PersonCertificates::lastThreeMonths(3), (Boxes{{1, 2}, {1, 1}, {0, 12}}));
    EXPECT_EQ(PersonCertificates::lastThreeMonths(2), (Boxes{{1, 1}, {0, 12}, {0, 11}}));
    EXPECT_EQ(PersonCertificates::lastThreeMonths(1), (Boxes{{0, 12}, {0, 11}, {0, 10}}));
}

TEST_F(IncomeCertificateTest, TheWindowPrintsTheCertificateOfTheChosenMonths)
{
    platform::ScriptedDialogs dialogs;
    // The dialogs are declared before the window, which keeps a pointer to them, and so are
    // destroyed after it.
    platform::DialogsOverride scope{dialogs};
    TfKilep window(WindowContext{module.get(), &dialogs, nullptr, {}});
    window.Init(QStringLiteral("J"));
    testsupport::WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lEvElozo")), QStringLiteral("2023"));
    driver.type(QStringLiteral("eJovJogcim"), QStringLiteral("1,2"));
    driver.type(QStringLiteral("eLevJogcim"), QStringLiteral("17"));
    driver.type(QStringLiteral("eAlairo"), QStringLiteral("Nagy Béla"));
    // Pressed on purpose before a month is chosen: the refusal has to arrive as one error dialog.
    driver.press(QStringLiteral("bNyomtatJ"));
    EXPECT_EQ(dialogs.texts(DialogKind::Error).size(), 1); // no month chosen yet
    driver.press(QStringLiteral("bUtolso3"));              // March: February, January and December before
    // A month button shows its number while it is chosen and "0" when it is not. The ho1 buttons
    // are the year before, the ho2 buttons the current year.
    EXPECT_EQ(driver.text(QStringLiteral("ho1_12")), QStringLiteral("12"));
    EXPECT_EQ(driver.text(QStringLiteral("ho2_2")), QStringLiteral("2"));
    // Takes December out again. The average printed below is then (100000 + 110000) / 2 = 105000;
    // with December's 90000 it would be 100000.
    driver.press(QStringLiteral("ho1_12"));
    EXPECT_EQ(driver.text(QStringLiteral("ho1_12")), QStringLiteral("0"));
    platform::ReportPreview* preview = window.PrintCertificate();
    ASSERT_NE(preview, nullptr);
    const QStringList texts = preview->document().pages.at(0).texts();
    // The PDF is written only when the variable names a folder, so an ordinary run leaves no files
    // behind.
    const QString samples = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    if (!samples.isEmpty())
        platform::ReportExporter::exportToFile(preview->document(), platform::ExportFormat::Pdf,
                                               samples + QStringLiteral("/TfKilep_JovIg.pdf"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Jövedelem Igazolás")));
    EXPECT_TRUE(texts.contains(QStringLiteral("105 000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Nagy Béla")));
    testsupport::saveWindowSample(window, QStringLiteral("TfKilep_JovIg"));
    // Saving stores the element list as it was typed, "1,2" without a blank.
    driver.press(QStringLiteral("bMentesJ"));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT c8 FROM zrk_szd WHERE kod = 'Jövedelemigazolás1'")).toString(),
        QStringLiteral("1,2"));
    preview->close();
}

TEST_F(IncomeCertificateTest, TheWindowPrintsTheCommutingStatementOfTheCurrentPerson)
{
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    TfKilep window(WindowContext{module.get(), &dialogs, nullptr, {}});
    window.Init(QStringLiteral("M"));
    testsupport::WindowDriver driver(window);
    driver.show();
    // The editor shows the template with [NEV] still in it. The name is put in for the printout
    // only, as the check for "Alulírott O'Brien Ödön" below shows.
    EXPECT_TRUE(driver.get<QPlainTextEdit>(QStringLiteral("mNyilatkozat"))
                    .toPlainText()
                    .startsWith(QStringLiteral("Alulírott [NEV]\nNyilatkozom, hogy")));
    // Turns on the place and date, which the built-in template leaves out.
    driver.get<QCheckBox>(QStringLiteral("cbDatumM")).setChecked(true);
    platform::ReportPreview* preview = window.PrintCertificate();
    ASSERT_NE(preview, nullptr);
    const QStringList texts = preview->document().pages.at(0).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Nyilatkozat / Kérelem")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Alulírott O'Brien Ödön")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Munkavállaló aláírása")));
    // Looks for the town and the separator only, so the check does not depend on the date that
    // follows.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("Győr,  ")); }));
    const QString samples = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    if (!samples.isEmpty())
        platform::ReportExporter::exportToFile(preview->document(), platform::ExportFormat::Pdf,
                                               samples + QStringLiteral("/TfKilep_Munkabajaras.pdf"));
    preview->close();
}

} // namespace
