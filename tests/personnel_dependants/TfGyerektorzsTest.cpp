// The dependants register driven through its named controls on a real database.
#include "personnel/dependants/TfGyerektorzs.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/personnel_record/PersonRows.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TfGyerektorzsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void open()
    {
        window = std::make_unique<TfGyerektorzs>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    QString stored(const QString& column, int person = 1)
    {
        return instanceValue(
                   QStringLiteral("SELECT %1 FROM zrk_csp WHERE szem_id = %2").arg(column).arg(person))
            .toString();
    }

    void selectPerson(int row)
    {
        auto& grid = driver->get<QTableView>(QStringLiteral("DBGrid1"));
        grid.selectionModel()->setCurrentIndex(
            grid.model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfGyerektorzs> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfGyerektorzsTest, ANewDependantKeepsTheMonthCodesAndNoBirthDate)
{
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(window->currentPersonId(), 1);
    driver->press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(window->mode(), QLatin1Char('I'));
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("bVege")).isEnabled());
    driver->type(QStringLiteral("eNevCsp"), QStringLiteral("Zöld Őrs Árpád"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(stored(QStringLiteral("nev")), QStringLiteral("Zöld Őrs Árpád"));
    EXPECT_EQ(stored(QStringLiteral("honapok")), QStringLiteral("000000000000000000000000"));
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp")).isNull());
    EXPECT_EQ(window->dependantCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("lGyerekszam")), QStringLiteral("Gyerekszám : 1"));

    // Modifying: "Mind 1", then March's quality code cleared; the codes stay 24 characters long.
    driver->press(QStringLiteral("bModositas"));
    driver->press(QStringLiteral("bMind1"));
    driver->type(QStringLiteral("eMin3"), QString());
    driver->get<QDateEdit>(QStringLiteral("eSzuldatCsp")).setDate(QDate(2015, 7, 14));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(stored(QStringLiteral("honapok")), QStringLiteral("11 111111111000000000000"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp")).toDate(), QDate(2015, 7, 14));
    EXPECT_EQ(driver->text(QStringLiteral("eMin3")), QString());

    // Long accented values, for a look at the window.
    driver->press(QStringLiteral("bModositas"));
    driver->type(QStringLiteral("eNevCsp"),
                 QStringLiteral("Őrszentmiklósi-Hódmezővásárhelyi Árvíztűrő Ödön"));
    driver->type(QStringLiteral("eVarosCsp"), QStringLiteral("Hódmezővásárhely-Kútvölgy"));
    driver->type(QStringLiteral("eUtcaCsp"), QStringLiteral("Szentháromság-Öreghegyi"));
    driver->type(QStringLiteral("eAnevCsp"), QStringLiteral("Zöldné Kovács-Szőllősi Éva Erzsébet Ágnes"));
    driver->press(QStringLiteral("bRendben"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfGyerektorzs"));
}

TEST_F(TfGyerektorzsTest, DeletingAsksAndNoKeepsTheDependant)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, honapok) VALUES (7, 1, 'Kis Ábel', "
                               "'000000000000000000000000')"));
    open();
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban töröljem ?")});
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 1);
    dialogs.answerYes();
    driver->press(QStringLiteral("bTorles"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 0);
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
}

TEST_F(TfGyerektorzsTest, BrowsingWritesNoMonthFlagAndAClickWritesIt)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, 'INNN')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (2, 2024, 3, 'NNNN')"));
    open();
    EXPECT_TRUE(driver->get<QCheckBox>(QStringLiteral("cb_k_gyerek_megoszt")).isChecked());
    selectPerson(1);
    EXPECT_EQ(window->currentPersonId(), 2);
    EXPECT_FALSE(driver->get<QCheckBox>(QStringLiteral("cb_k_gyerek_megoszt")).isChecked());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 1")).toString(),
              QStringLiteral("INNN"));
    driver->press(QStringLiteral("cb_k_gyerek_megoszt"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt2 WHERE szem_id = 2")).toString(),
              QStringLiteral("INNN"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(TfGyerektorzsTest, TheCloseBoxHonoursTheAnswerOutsideBrowsing)
{
    open();
    driver->press(QStringLiteral("bFelvitel"));
    window->close(); // answered "Nem": stays open, still editing
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->mode(), QLatin1Char('I'));
    dialogs.answerYes();
    window->close(); // "Igen": closes and drops the edit
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->mode(), QLatin1Char('Q'));
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_csp")), 0);

    // Browsing, the close box closes without a question.
    open();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(TfGyerektorzsTest, NameTitleSortsAscendingDescendingAscending)
{
    open();
    auto& grid = driver->get<QTableView>(QStringLiteral("DBGrid1"));
    const auto firstName = [&grid] { return grid.model()->index(0, 1).data().toString(); };
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(firstName(), QStringLiteral("Ábel Éva"));
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(firstName(), QStringLiteral("Zöld Ágnes"));
    grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(firstName(), QStringLiteral("Ábel Éva"));
}

} // namespace
