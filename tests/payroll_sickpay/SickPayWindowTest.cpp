// The sick-pay window driven by its controls on a real database: the entry of new and continuing
// incapacities, the proposal and the decision dialog, the stop after a wrong interval, the child
// choice and the person search.
#include "database/procedures/sickpay/SickPayProcedures.h"
#include "payroll/sickpay/DateField.h"
#include "payroll/sickpay/SickPayPersons.h"
#include "payroll/sickpay/TfTappenz.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using payroll::sickpay::DateField;
using testsupport::WindowDriver;

class SickPayWindow : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerSickPayProcedures(platform::ProcedureRegistry::instance());
        instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES "
                                   "(1, 'PWNAPEV', 'N', '2024', 4), (2, 'PWNAPHO', 'N', '3', 2)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, tajsz, aktkif, belep) VALUES "
                           "(1, 101, 'Kovács Anna', '8414091016', '123456788', 2, '2015-03-01'), "
                           "(2, 102, 'Nagy Péter', '8459621022', '234567812', 1, '2020-09-01'), "
                           "(3, 103, 'Ábel Éva', '8395041039', '345678128', 1, '2010-01-15')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (0, 'I', 45, 'Gyermekápolási "
                           "táppénz'), (0, 'I', 88, 'Egyéb ellátás   ')"));
        window = std::make_unique<TfTappenz>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void choosePerson(int row)
    {
        driver->get<QTableWidget>(QStringLiteral("DBGrid11")).setCurrentCell(row, 0);
    }
    // Types a date as the user does: the digits, the mask places the points.
    void typeDate(const QString& field, const QString& date)
    {
        driver->type(field, QString(date).remove(QLatin1Char('.')));
    }
    QString dateOf(const QString& field) { return driver->get<DateField>(field).displayText(); }
    bool enabled(const QString& name) { return driver->get<QWidget>(name).isEnabled(); }
    bool visible(const QString& name) { return driver->get<QWidget>(name).isVisible(); }

    // A new incapacity of the kind from..to, up to "Tovább".
    void enter(const QString& kind, const QString& from, const QString& to)
    {
        driver->press(QStringLiteral("Button10"));
        driver->pick(QStringLiteral("cbIdojogcim1"), kind);
        typeDate(QStringLiteral("deKKtol1"), from);
        typeDate(QStringLiteral("deKKig1"), to);
    }

    // "ev.honap.nap x kod KFV" of the person's rows in date order.
    QStringList rows(int person = 1)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ev, honap, nap, x, kod, k, f, v FROM zrk_tp_kiido "
                                         "WHERE szem_id = :p ORDER BY ev, honap, nap"));
        q.bind(QStringLiteral("p"), person).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1.%2.%3 %4 %5 %6%7%8")
                       .arg(q.field(0).asInt())
                       .arg(q.field(1).asInt())
                       .arg(q.field(2).asInt())
                       .arg(q.field(3).asInt())
                       .arg(q.field(4).asInt())
                       .arg(q.field(5).asString(), q.field(6).asString(), q.field(7).asString());
        return out;
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfTappenz> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(SickPayWindow, SetUpOffersTheBenefitKindsAndShowsThePersonsCasesAndLeaveDays)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 4)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                       "osszeg) VALUES (70, 1, 2024, 2, 26, 4, 21, 5, 'I', NULL, 'N', 0), "
                       "(71, 1, 2024, 3, 1, 10, 22, 0, 'N', 'I', 'I', 48250.5)"));
    window->Init();
    const auto& kinds = driver->get<QComboBox>(QStringLiteral("cbIdojogcim1"));
    QStringList entries;
    for (int i = 0; i < kinds.count(); ++i)
        entries << kinds.itemText(i);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Válasszon"), QStringLiteral("22 Táppénz"),
                           QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("25 GYED"),
                           QStringLiteral("35 CSED"), QStringLiteral("45 Gyermekápolási táppénz"),
                           QStringLiteral("88 Egyéb ellátás")}));
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
    EXPECT_TRUE(enabled(QStringLiteral("DBGrid11")));
    EXPECT_FALSE(enabled(QStringLiteral("btnMehet1")));
    EXPECT_FALSE(visible(QStringLiteral("pRendbenIdoszak1")));

    // Newest first; the open row painted; a missing flag shows as 'N'.
    const auto& cases = driver->get<QTableWidget>(QStringLiteral("DBGrid12"));
    ASSERT_EQ(cases.rowCount(), 2);
    EXPECT_EQ(cases.item(0, 0)->text(), QStringLiteral("Táppénz"));
    EXPECT_EQ(cases.item(0, 1)->text(), QStringLiteral("2024.03.01"));
    EXPECT_EQ(cases.item(0, 2)->text(), QStringLiteral("2024.03.10"));
    EXPECT_EQ(cases.item(0, 4)->text(), QStringLiteral("NII"));
    EXPECT_EQ(cases.item(0, 5)->text(), QStringLiteral("48250.5"));
    EXPECT_EQ(cases.item(1, 4)->text(), QStringLiteral("INN"));
    EXPECT_EQ(cases.item(0, 0)->background().color(), QColor(255, 196, 196));
    EXPECT_NE(cases.item(1, 0)->background().color(), QColor(255, 196, 196));
    EXPECT_EQ(window->currentCaseId(), 70); // the list stands on its last row
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lBszNapok")).text(),
              QStringLiteral("BSz napok száma Össz: 15  Kivett: 4  Marad : 11"));
}

TEST_F(SickPayWindow, TheCaseListsMenuClosesTheCurrentRowUnderItsMonthsClosingNumber)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
                               "osszeg) VALUES (900, 1, 1, 100, 2024, 3, 'A', 1, 5, 1000)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                               "osszeg) VALUES (71, 1, 2024, 3, 1, 10, 22, 0, 'I', 'N', 'I', 0)"));
    window->Init();
    ASSERT_EQ(window->currentCaseId(), 71);
    QAction* close = nullptr;
    for (QAction* action : window->caseMenu()->actions()) {
        if (action->objectName() == QStringLiteral("Lezr1"))
            close = action;
    }
    ASSERT_NE(close, nullptr);
    close->trigger();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tp_kiido WHERE id = 71")), 5);
    const auto& cases = driver->get<QTableWidget>(QStringLiteral("DBGrid12"));
    EXPECT_NE(cases.item(0, 0)->background().color(), QColor(255, 196, 196)); // no longer painted as open
}

TEST_F(SickPayWindow, AnyKindButSickPayIsBenefitForTheWholeIncapacityAndIsStored)
{
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.03.20"),
          QStringLiteral("2024.04.05"));
    EXPECT_EQ(window->screenState(), QLatin1Char('8'));
    EXPECT_FALSE(visible(QStringLiteral("pRendbenIdoszak1")));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('7'));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.20"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.04.05"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("17"));
    EXPECT_FALSE(enabled(QStringLiteral("DBGrid11")));

    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2024.3.20 12 24 INN"), QStringLiteral("2024.4.1 5 24 NIN")}));
    EXPECT_EQ(window->storedRowId(),
              instanceCount(QStringLiteral("SELECT id FROM zrk_tp_kiido WHERE szem_id = 1 AND honap = 3")));
    EXPECT_EQ(window->screenState(), QLatin1Char('5'));
    const auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lEllatas")).text(),
              QStringLiteral("Ellátás: Terhességi gyermekágyi segély"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("DBGrid12")).rowCount(), 2);

    driver->press(QStringLiteral("btnAdatNem1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
    EXPECT_EQ(pages.currentIndex(), 0);
}

TEST_F(SickPayWindow, SickPayIsProposedFromTheLeaveDaysAndTheDecisionCanMoveItAllToTheBenefit)
{
    // 3 sick-leave days left.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 12)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.13"));
    testsupport::whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("TfTb_2"));
        WindowDriver(modal).press(QStringLiteral("BitBtn1")); // "Betegszabadságból": the proposal stands
    });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QStringLiteral("2024.03.04"));
    EXPECT_EQ(dateOf(QStringLiteral("deBszIg1")), QStringLiteral("2024.03.06"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.07"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.03.13"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("7"));

    // "Tovább" again, now "Csak TB terhére": the benefit runs from the sick leave's first day.
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn2")); });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(dateOf(QStringLiteral("deBszIg1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.04"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.03.13"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("10"));
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024.3.4 10 22 INN")});
}

TEST_F(SickPayWindow, SickLeaveAndSickPayOfOneClosedIncapacityAreStoredAsItsParts)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 13)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.08"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("bLezar1"));
    EXPECT_TRUE(visible(QStringLiteral("deKeresokepes1")));
    EXPECT_EQ(dateOf(QStringLiteral("deKeresokepes1")), QStringLiteral("2024.03.09"));
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2024.3.4 2 21 INN"), QStringLiteral("2024.3.6 3 22 NII")}));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lEllatas")).text(), QStringLiteral("Ellátás: Táppénz"));
}

TEST_F(SickPayWindow, SickLeaveAloneIsStoredWithoutABenefitPeriod)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 0)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.08"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("0"));
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024.3.4 5 21 INN")});
    EXPECT_EQ(window->storedRowId(), 0);
    EXPECT_TRUE(driver->get<QLabel>(QStringLiteral("lIdoszak")).text().isEmpty());
    EXPECT_EQ(window->screenState(), QLatin1Char('5'));
}

TEST_F(SickPayWindow, AWrongIntervalStopsTheEntry)
{
    // "Tovább" without a kind only moves the focus.
    driver->press(QStringLiteral("Button10"));
    typeDate(QStringLiteral("deKKtol1"), QStringLiteral("2024.03.10"));
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.03.01"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('1'));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A reversed interval after a good proposal: the message, the proposal gone, "Rendben" not usable.
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.03.01"),
          QStringLiteral("2024.03.10"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_TRUE(enabled(QStringLiteral("btnOk11")));
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.02.20"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Rossz intervallum!")});
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("0"));
    EXPECT_FALSE(enabled(QStringLiteral("btnOk11")));
    // An empty last day is no interval either.
    typeDate(QStringLiteral("deKKig1"), QString());
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(enabled(QStringLiteral("btnOk11")));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido")), 0);

    // "Mégsem" goes back to idle.
    driver->press(QStringLiteral("btnNem11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
}

TEST_F(SickPayWindow, AContinuingIncapacityStartsTheDayAfterTheLatestPart)
{
    // Without a case: only the kind list and the data page's panel are usable.
    driver->press(QStringLiteral("Button11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('6'));
    EXPECT_TRUE(enabled(QStringLiteral("cbIdojogcim1")));
    EXPECT_FALSE(enabled(QStringLiteral("deKKtol1")));
    EXPECT_FALSE(enabled(QStringLiteral("btnMehet1")));

    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, kifsz, fokifsz) VALUES "
        "(80, 1, 2024, 2, 20, 10, 21, 2, 0), (81, 1, 2024, 3, 10, 5, 24, 2, 0)"));
    driver->press(QStringLiteral("Button11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('2'));
    EXPECT_EQ(dateOf(QStringLiteral("deKKtol1")), QStringLiteral("2024.03.15"));
    EXPECT_EQ(dateOf(QStringLiteral("deKKig1")), QStringLiteral("    .  .  "));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbIdojogcim1")).currentText(),
              QStringLiteral("24 Terhességi gyermekágyi segély"));
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.03.20"));
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows().last(), QStringLiteral("2024.3.15 6 24 NIN"));
}

TEST_F(SickPayWindow, ChildCareWarnsOfAChildOverOneYearAndKeepsTheChoice)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, szuldat) VALUES "
                       "(501, 1, 'Kovács Bence', '2023-02-01'), (502, 1, 'Kovács Lili', '2024-01-10')"));
    enter(QStringLiteral("45 Gyermekápolási táppénz"), QStringLiteral("2024.03.07"),
          QStringLiteral("2024.03.08"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_TRUE(visible(QStringLiteral("pGyerekkivalaszt")));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(),
              QStringLiteral("Nincs kiválasztott gyerek"));
    auto& children = driver->get<QTableWidget>(QStringLiteral("dbgGyerekkivalaszt"));
    ASSERT_EQ(children.rowCount(), 2);
    EXPECT_EQ(children.item(0, 0)->text(), QStringLiteral("Kovács Lili")); // youngest first
    EXPECT_EQ(children.item(0, 1)->text(), QStringLiteral("2024.01.10"));

    children.setCurrentCell(1, 0); // 400 days old
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(),
              QStringLiteral("A gyerek idősebb mint 1 éves!"));
    EXPECT_TRUE(visible(QStringLiteral("lGyerekKor2")));
    children.setCurrentCell(0, 0);
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(), QStringLiteral("A gyerek 57 napos"));
    EXPECT_FALSE(visible(QStringLiteral("lGyerekKor2")));
    QTest::mouseClick(children.viewport(), Qt::LeftButton, {},
                      children.visualItemRect(children.item(1, 0)).center());
    driver->press(QStringLiteral("bGyerekkivalaszt_Ok"));
    EXPECT_FALSE(visible(QStringLiteral("pGyerekkivalaszt")));
    EXPECT_EQ(window->entry().childId, 501);
}

TEST_F(SickPayWindow, TheSearchFollowsTheKeysTyped)
{
    auto& list = driver->get<QTableWidget>(QStringLiteral("DBGrid11"));
    // A tax id of ten digits: never a personnel number.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("8459621022"));
    driver->press(QStringLiteral("bKeres"));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Nagy Péter"));
    EXPECT_TRUE(list.horizontalHeaderItem(1)->font().bold());

    // A personnel number: from it on, in number order.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("102"));
    driver->press(QStringLiteral("bKeres"));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("102"));
    EXPECT_TRUE(list.horizontalHeaderItem(0)->font().bold());
    EXPECT_FALSE(list.horizontalHeaderItem(1)->font().bold());

    // A name, whatever its case and accents.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("kov"));
    driver->press(QStringLiteral("bKeres"));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Kovács Anna"));
    // Nothing found: the list stays.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("Zz"));
    driver->press(QStringLiteral("bKeres"));
    EXPECT_EQ(list.rowCount(), 2);

    // A click on the title the list is ordered by turns the order round.
    Q_EMIT list.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lRendezes")).text(), QStringLiteral("Név csökkenő"));
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Nagy Péter"));
}

struct KeysCase {
    const char* name;
    QString keys;
    payroll::sickpay::SearchKind::Kind kind;
};

class SearchKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SearchKeys, DecideTheKind)
{
    payroll::sickpay::SearchKind kind;
    QString text;
    for (QChar key : GetParam().keys) {
        kind.keyTyped(key, text);
        if (key == QLatin1Char('\b'))
            text.chop(1);
        else
            text += key;
    }
    EXPECT_EQ(kind.kind(), GetParam().kind);
}

using Kind = payroll::sickpay::SearchKind::Kind;
INSTANTIATE_TEST_SUITE_P(
    Box, SearchKeys,
    ::testing::Values(KeysCase{"Digits", QStringLiteral("102"), Kind::Number},
                      KeysCase{"OneDigitIsNoNumberYet", QStringLiteral("1"), Kind::Text},
                      KeysCase{"Letters", QStringLiteral("Kov"), Kind::Text},
                      KeysCase{"LetterAfterDigits", QStringLiteral("12a"), Kind::Text},
                      KeysCase{"BackspaceKeepsNumber", QStringLiteral("12\b3"), Kind::Number}),
    [](const ::testing::TestParamInfo<KeysCase>& param) { return std::string(param.param.name); });

TEST_F(SickPayWindow, LongAccentedValuesFit)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Szentgyörgyvölgyi-Árvai Zsófia Erzsébet', "
                               "szemely = 1234567 WHERE szem_id = 1"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                       "osszeg) VALUES (90, 1, 2024, 3, 1, 31, 24, 0, 'I', 'N', 'N', 1234567.5)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, szuldat, szulhely) VALUES "
                       "(601, 1, 'Szentgyörgyvölgyi-Árvai Örs Ödön', '2024-01-10', 'Hódmezővásárhely')"));
    window->Init();
    enter(QStringLiteral("45 Gyermekápolási táppénz"), QStringLiteral("2024.03.07"),
          QStringLiteral("2024.03.08"));
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("bLezar1"));
    QTest::qWait(50);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    testsupport::saveWindowSample(*window, QStringLiteral("TfTappenz"));
}

} // namespace
