// The actions on a sick-pay case row, with their printouts, on a real database.
#include "payroll/sickcases/SickPayCaseActions.h"
#include "payroll/sickcases/SickPayCaseMenu.h"

#include "payroll/procedures/sickbase/SickBaseProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

using sickcases::SickPayCaseActions;

namespace {

// Runs the actions on sick-pay case rows against a real database and checks their three outlets:
// the dialogs, the printed documents and the tables. SetUp stores one person with two cases, 501
// open in the current month and 502 closed in February, and most outcomes turn on that difference.
// Printed documents reach the tests through a callback that collects them in a list, which keeps
// growing during a test. The last test goes through the menu, which asks for the current row when
// an entry is triggered.
const QString longName = QStringLiteral("Szentgyörgyi-Kovács Árpádné Őrhalmi Éva");

class SickPayCaseActionsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerSickBaseProcedures(procedures);
        // The first two make March 2024 the current month, which puts row 501 in it and row 502
        // before it. The postcode is stored with leading blanks, and the sheet is expected to
        // print it without them.
        const QList<std::pair<const char*, QString>> settings{
            {"PWNAPEV", QStringLiteral("2024")},
            {"PWNAPHO", QStringLiteral("3")},
            {"PWHN", QStringLiteral("Árvíztűrő Tükörfúrógép Kft.")},
            {"PWCIMI", QStringLiteral("  1111")},
            {"PWCIMV", QStringLiteral("Budapest")},
            {"PWCIMU", QStringLiteral("Fő utca 1.")},
            {"PWADO", QStringLiteral("12345678-2-41")}};
        for (const auto& [key, value] : settings)
            dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 40);
        // The 'N' in szamfa means the regular run is not yet calculated; the voucher test depends
        // on starting from it.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES "
                                   "(1, 10, '%1', 'N', 'N')")
                        .arg(longName));
        // An open row of the current month and a row of February closed under the 3rd payment.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, kifsz, fokifsz, osszeg, irtol, "
            "irig, "
            "szamtol, szamig, rjov, nrjov, kiesoo, osztonap, ratlag, szazalek) VALUES "
            "(501, 1, 2024, 3, 4, 7, 22, 1, 0, 61234.50, '2023-01-01', '2023-12-31', '2023-01-01', "
            "'2023-12-31', 4380000, 120000, 0, 365, 12328.77, 60), "
            "(502, 1, 2024, 2, 26, 4, 22, 1, 3, 8000, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 60)"));
        // The id source and the display are passed as callbacks into this fixture. The display
        // callback takes over the document and moves it into the list.
        actions = std::make_unique<SickPayCaseActions>(
            dm().adoPeldany, [this] { return dm().NextId(); }, QStringLiteral("teszt"), dialogs,
            [this](platform::ReportDocument d) { shown.push_back(std::move(d)); });
    }

    // Counts the whole table whoever the rows belong to, so 0 means that nothing at all was left
    // behind.
    int rowsLeft(const char* table)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
    }
    void savePdf(const platform::ReportDocument& document, const QString& name)
    {
        // Without this variable no file is written, and the tests' outcome does not depend on it.
        const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                                   QDir(folder).filePath(name + QStringLiteral(".pdf")));
        }
    }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 20), QTime(9, 0))};
    platform::ScriptedDialogs dialogs;
    std::vector<platform::ReportDocument> shown;
    // Declared last and so destroyed first, while the dialogs and the list its callback fills
    // still exist.
    std::unique_ptr<SickPayCaseActions> actions;
};

TEST_F(SickPayCaseActionsTest, TheSettlementSheetShowsTheCaseAndLeavesNoWorkListRows)
{
    // The run is not calculated here and the sheet prints all the same; that condition belongs to
    // the voucher.
    actions->PrintSettlementSheet(501);
    ASSERT_EQ(shown.size(), 1u);
    // A reference into the list, good only as long as no further document is added.
    const platform::ReportDocument& sheet = shown.front();
    savePdf(sheet, QStringLiteral("TfTappenz_elszamolo"));
    ASSERT_EQ(sheet.pageCount(), 1);
    const QStringList texts = sheet.pages.front().texts();
    // Each text must match a whole printed piece, not a part of one. The period starts on day 4
    // and lasts 7 days, so it ends on 4 + 7 - 1 = 10 March; 61234.50 is printed in whole forints,
    // with the half rounded up.
    for (const QString& expected :
         {QStringLiteral("Árvíztűrő Tükörfúrógép Kft."), QStringLiteral("1111, Budapest Fő utca 1."),
          QStringLiteral("Adószám : 12345678-2-41"), QStringLiteral("Táppénz elszámoló lap"), longName,
          QStringLiteral("10"), QStringLiteral("2024.03.04 - 2024.03.10"), QStringLiteral("61 235 Ft"),
          QStringLiteral("12 328,77")})
        EXPECT_TRUE(texts.contains(expected))
            << expected.toStdString() << " in " << texts.join(QLatin1Char('|')).toStdString();
    // Printing leaves its work table empty.
    EXPECT_EQ(rowsLeft("zrk_wlist"), 0);
}

TEST_F(SickPayCaseActionsTest, TheVoucherOfTheCurrentMonthNeedsACalculatedRun)
{
    // Current month, regular run not calculated: refused before anything is written.
    EXPECT_FALSE(actions->printPaymentVoucher(501));
    EXPECT_EQ(dialogs.messages(), QStringList{SickPayCaseActions::notCalculated});
    EXPECT_TRUE(shown.empty());

    // An earlier month prints whatever the run's state.
    dialogs.clear();
    // Row 502 belongs to February, so the run that is still not calculated does not hold it back.
    EXPECT_TRUE(actions->printPaymentVoucher(502));
    ASSERT_EQ(shown.size(), 1u);
    savePdf(shown.front(), QStringLiteral("TfTappenz_utalvany"));
    // Joined into one string because the texts sought below may be parts of longer pieces.
    const QString all = shown.front().pages.front().texts().join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Kifizetési utalvány")));
    EXPECT_TRUE(all.contains(QStringLiteral("Dolgozó: 10  ") + longName));
    // 26 + 4 - 1 = 29, the last day of February in a leap year.
    EXPECT_TRUE(all.contains(QStringLiteral("2024.02.26 - 2024.02.29")));
    EXPECT_TRUE(all.contains(QStringLiteral("8 000 Ft")));
    EXPECT_EQ(rowsLeft("zrk_wlista1"), 0);

    // Once calculated, the current month prints too.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
    EXPECT_TRUE(actions->printPaymentVoucher(501));
    // The refused attempt added no document, so the two are the February voucher and this one.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(SickPayCaseActionsTest, AnOpenRowIsDeletedOnlyWhenAskedAndAClosedOneNotAtAll)
{
    dialogs.answerNo();
    EXPECT_FALSE(actions->deleteCase(501));
    // The question names the person, the kind and the period, so the user can see which case is
    // about to go.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Question),
              QStringList{longName + QStringLiteral("  Táppénz 2024.03.04-2024.03.10 törlését szeretné?")});
    EXPECT_EQ(dialogs.messages(), QStringList{SickPayCaseActions::notDeleted});
    // A "no" must leave both rows in place and still be answered with a message.
    EXPECT_EQ(rowsLeft("zrk_tp_kiido"), 2);

    // Clearing the recorded texts lets the next comparison cover the complete list of messages.
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_TRUE(actions->deleteCase(501));
    EXPECT_EQ(dialogs.messages(), QStringList{SickPayCaseActions::deleted});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido WHERE id = 501")), 0);

    // Closed under the 3rd payment: the warning names it, nothing is asked and the row stays.
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(actions->deleteCase(502));
    // The 3 is the row's closing number (fokifsz). The amount appears as 8000Ft, without the
    // thousands gap that the voucher prints.
    EXPECT_EQ(
        dialogs.messages(),
        (QStringList{longName +
                         QStringLiteral("  3. kifizetésben  már ez az összeg - 8000Ft - el lett számolva!!"),
                     SickPayCaseActions::closedNotDeleted}));
    // A "yes" is ready, so this shows that the row is kept by its closing and not by an answer.
    EXPECT_EQ(dialogs.count(platform::DialogKind::Question), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido WHERE id = 502")), 1);
}

TEST_F(SickPayCaseActionsTest, TheUnpaidPayItemMadeOfARowGoesWithIt)
{
    // Row 501 was paid by item 40 of the month-end run, still open; another person's row shares nothing.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I' WHERE szem_id = 1"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (40, 1, 210, 2024, 3, 'A', 1, 0, 61234.50), "
                       "(41, 1, 100, 2024, 3, 'A', 1, 0, 400000)"));
    // This link is what ties item 40 to the case; item 41 belongs to the same person and month but
    // is not linked, so it has to survive.
    instanceSql(QStringLiteral("UPDATE zrk_tp_kiido SET jogc_id = 40 WHERE id = 501"));
    dialogs.answerYes();
    EXPECT_TRUE(actions->deleteCase(501));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 1);
    // Removing a pay item makes the calculated run out of date, so the person's mark goes back to
    // 'N'.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
}

TEST_F(SickPayCaseActionsTest, ClosingTakesTheHighestClosingNumberOfTheMonthsPayItems)
{
    EXPECT_EQ(actions->closeCase(501), 0); // no pay item: stays open
    // Items 1 to 3 are the person's own of March, with closing numbers 4, 7 and 0, so 7 wins. The
    // higher 9 is April's and the 11 another person's. Item 2 counts although its ab and kifsz
    // differ from those of item 1.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (1, 1, 100, 2024, 3, 'A', 1, 4, 1000), (2, 1, 200, 2024, 3, 'B', 2, 7, 1000), "
                       "(3, 1, 100, 2024, 3, 'A', 3, 0, 1000), (4, 1, 100, 2024, 4, 'A', 1, 9, 1000), "
                       "(5, 2, 100, 2024, 3, 'A', 1, 11, 1000)"));
    EXPECT_EQ(actions->closeCase(501), 7);
    // The number is also written to the row; instanceCount serves here to read a single number,
    // not to count.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tp_kiido WHERE id = 501")), 7);
    // An unknown case gives no value at all, which keeps it apart from the 0 of a case that stayed
    // open.
    EXPECT_EQ(actions->closeCase(999), std::nullopt);
}

TEST_F(SickPayCaseActionsTest, TheMenuOffersTheFourActionsOnTheCurrentRow)
{
    QMenu menu;
    int current = 501;
    int reloads = 0;
    // Both callbacks capture local variables by reference, so changing current later changes the
    // row that the next trigger works on.
    sickcases::fillCaseMenu(menu, *actions, {[&] { return current; }, [&] { ++reloads; }});
    QStringList entries;
    for (const QAction* a : menu.actions())
        entries << (a->isSeparator() ? QStringLiteral("|") : a->text());
    const QString tildes(17, QLatin1Char('~'));
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Elszámoló lap nyomtatás"), QStringLiteral("Kifizetési utalvány"),
                           QStringLiteral("|"), tildes, QStringLiteral("|"), QStringLiteral("Eset törlése"),
                           QStringLiteral("|"), tildes, QStringLiteral("Lezár"), tildes}));

    // Finds the entry by its object name, not its text; the name must be one set by fillCaseMenu,
    // since findChild gives null for any other.
    const auto trigger = [&menu](const char* name) {
        menu.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    };
    trigger("Lista1");
    EXPECT_EQ(shown.size(), 1u);
    // Gives the month a pay item with closing number 2; without one the case would stay open.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (1, 1, 100, 2024, 3, 'A', 1, 2, 1000)"));
    trigger("Lezr1");
    // A single reload after two actions: closing changes the row and reloads the list, while
    // printing the sheet before it did not.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tp_kiido WHERE id = 501")), 2);
    // No current row: nothing runs.
    current = 0;
    trigger("Esettrlse1");
    // Not even the deletion question appears, and the closing and the printing above showed no
    // dialog either.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(reloads, 1);
}

} // namespace
