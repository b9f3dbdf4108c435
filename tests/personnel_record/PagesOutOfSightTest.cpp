// The record's pages that read their own rows (transfer targets, court orders, leave, notes, benefit
// periods) read them when they come into sight: two persons shown in turn, the pages opened after the
// change, a save of a page that was not opened since, and the transfer targets taken from the load.
#include "RecordWindowFixture.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/PersonRepository.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PayeeStores.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class PagesOutOfSightTest : public personrows::RecordWindowFixture {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        // Person 1: two targets (one with blanks after its texts, no bank and no address), an order, a
        // note, a leave row and a benefit period; person 2 one of each of other values.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, "
            "bank) VALUES (301, 1, 2, 'Gyámhivatal  ', NULL, NULL, NULL, '10032000-00000000  ', "
            "'Tartásdíj ', NULL, NULL), (302, 1, 1, 'Zöld Ágnes', '6720', 'Szeged', 'Kárász utca 8.', "
            "'1177301660000006', 'Munkabér', 'március', 4), (303, 2, 1, 'Csonka Béla', '7400', "
            "'Kaposvár', 'Fő utca 12.', '1040000500000000', 'Munkabér', NULL, 1)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, "
                           "hatralek, utalas_id, ab) VALUES (401, 1, '12/2024', 'Budai Járásbíróság', "
                           "150000, 0, 33, 0, 301, 1), (402, 2, '7/2023', 'Kaposvári Törvényszék', 80000, "
                           "0, 10, 5000, 303, 2)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_alarm (id, szem_id, datum, szoveg, crd, aktiv) VALUES (501, 1, "
                           "'2024-04-02', 'Orvosi vizsgálat', '2024.03.01', 'I'), (502, 2, '2024-05-06', "
                           "'Munkavédelmi oktatás', '2024.03.02', 'N')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, potszab, max12, edk11, kormax) "
                           "VALUES (1, 2024, 25, 5, 3, 10, 25), (2, 2024, 20, 0, 4, 1, 20)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch2, tol, ig) VALUES "
                                   "(601, 1, '21', 0, 'CSED', '2024-01-10', '2024-06-30'), "
                                   "(602, 2, '22', 0, 'GYED', '2023-05-01', '2025-04-30')"));
    }
    void open() { openWindow(); }
    void showPerson(int personId)
    {
        for (int row = 0; row < window->listRowCount(); ++row) {
            if (window->personId() == personId)
                return;
            window->selectListRow(row);
        }
        ASSERT_EQ(window->personId(), personId);
    }
    void showPage(int page, int subPage = -1)
    {
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(page);
        if (subPage >= 0)
            driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(subPage);
        window->ApplyEditState();
    }
    QString cell(const QString& grid, int row, int column)
    {
        const QTableWidgetItem* item = driver->get<QTableWidget>(grid).item(row, column);
        return item ? item->text() : QString();
    }
    // What each page shows of the current person, each page opened in turn (a sample picture of each
    // named by the round).
    QStringList pagesShown(int round)
    {
        QStringList shown;
        const auto sample = [&](const char* page) {
            testsupport::saveWindowSample(
                *window, QStringLiteral("PagesOutOfSight_%1_%2").arg(round).arg(QLatin1String(page)));
        };
        showPage(EditState::TransferPage);
        sample("transfer");
        shown << cell(QStringLiteral("DBGrid4"), 0, 1) << driver->text(QStringLiteral("eNevUtalas"));
        showPage(EditState::FormsPage, 3);
        sample("orders");
        shown << cell(QStringLiteral("dbgVegzes"), 0, 0) << driver->text(QStringLiteral("eHatKiado"));
        showPage(EditState::FormsPage, 0);
        sample("leave");
        shown << driver->text(QStringLiteral("eMax12")) << driver->text(QStringLiteral("eEdk11"));
        showPage(EditState::FormsPage, 7);
        sample("notes");
        shown << cell(QStringLiteral("dbgFeljegyzes"), 0, 2)
              << driver->get<QPlainTextEdit>(QStringLiteral("mFeljegyzes")).toPlainText();
        showPage(EditState::FormsPage, 8);
        sample("benefits");
        shown << driver->text(QStringLiteral("eTb21_0")) << driver->text(QStringLiteral("eTb22_0"));
        showPage(EditState::EmploymentPage);
        return shown;
    }
    std::string periods()
    {
        QStringList rows;
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT szem_id, tipus, tol, ig FROM zrk_kszt3 WHERE tipus IN "
                                         "('21', '22', '23') ORDER BY szem_id, tipus"));
        for (q.open(); !q.eof(); q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.field(0).asInt())
                        .arg(q.field(1).asString().trimmed(), q.field(2).asDate().toString(Qt::ISODate),
                             q.field(3).asDate().toString(Qt::ISODate));
        return rows.join(QStringLiteral("; ")).toStdString();
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(PagesOutOfSightTest, APageOpenedAfterThePersonChangedShowsTheNewPerson)
{
    const QStringList first{QStringLiteral("Zöld Ágnes"),
                            QStringLiteral("Zöld Ágnes"),
                            QStringLiteral("12/2024"),
                            QStringLiteral("Budai Járásbíróság"),
                            QStringLiteral("3"),
                            QStringLiteral("10"),
                            QStringLiteral("Orvosi vizsgálat"),
                            QStringLiteral("Orvosi vizsgálat"),
                            QStringLiteral("2024"),
                            QString()};
    const QStringList second{QStringLiteral("Csonka Béla"),
                             QStringLiteral("Csonka Béla"),
                             QStringLiteral("7/2023"),
                             QStringLiteral("Kaposvári Törvényszék"),
                             QStringLiteral("4"),
                             QStringLiteral("1"),
                             QStringLiteral("Munkavédelmi oktatás"),
                             QStringLiteral("Munkavédelmi oktatás"),
                             QString(),
                             QStringLiteral("2023")};
    open();
    showPerson(1);
    EXPECT_EQ(pagesShown(1), first);
    // Each person shown while only the first page is in sight; every page opened afterwards.
    showPerson(2);
    EXPECT_EQ(pagesShown(2), second);
    showPerson(1);
    EXPECT_EQ(pagesShown(3), first);

    // A page in sight while the person changes shows the new person at once.
    showPage(EditState::FormsPage, 7);
    showPerson(2);
    EXPECT_EQ(cell(QStringLiteral("dbgFeljegyzes"), 0, 2), QStringLiteral("Munkavédelmi oktatás"));
}

TEST_F(PagesOutOfSightTest, ASaveOfAPageNotOpenedSinceThePersonChangedKeepsTheRows)
{
    const std::string stored = "1 21 2024-01-10 2024-06-30; 2 22 2023-05-01 2025-04-30";
    open();
    showPerson(1);
    showPage(EditState::FormsPage, 8);
    showPage(EditState::EmploymentPage);
    showPerson(2);
    // The benefit periods' save while its page still holds the first person's fields.
    ASSERT_TRUE(window->pageSave(TfSzt1::SavePage::BenefitPeriods)());
    EXPECT_EQ(periods(), stored);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Leave days typed for the first person and left unsaved are dropped when the second is shown.
    showPerson(1);
    showPage(EditState::FormsPage, 0);
    driver->type(QStringLiteral("eMax12"), QStringLiteral("9"));
    ASSERT_TRUE(driver->isShown(QStringLiteral("btnOkSzab")));
    showPage(EditState::FormsPage, 7);
    showPerson(2);
    showPage(EditState::FormsPage, 0);
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnOkSzab")));
    EXPECT_EQ(driver->text(QStringLiteral("eMax12")), QStringLiteral("4"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT max12 FROM zrk_pszab WHERE szem_id = 1")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT max12 FROM zrk_pszab WHERE szem_id = 2")), 4);
}

// The transfer page takes the targets of the person's load: they read as the store's own list does.
TEST_F(PagesOutOfSightTest, TheLoadedTargetsReadAsTheStoresList)
{
    PersonRepository repository(dm().adoPeldany);
    const TransferTargets store = recordpage::transferTargets(windowContext());
    for (int person : {1, 2, 3}) {
        SCOPED_TRACE(person);
        const QList<TransferTarget> listed = store.list(person);
        const QList<RowValues> loaded = repository.load(person, 2024, 3).transfers;
        ASSERT_EQ(loaded.size(), listed.size());
        for (int i = 0; i < listed.size(); ++i) {
            const TransferTarget a = recordpage::transferTargetOf(loaded.at(i));
            const TransferTarget& b = listed.at(i);
            EXPECT_EQ(
                QStringList({QString::number(a.id), QString::number(a.personId), QString::number(a.code),
                             a.name, a.postcode, a.city, a.street, a.account, a.purpose, a.purpose2}),
                QStringList({QString::number(b.id), QString::number(b.personId), QString::number(b.code),
                             b.name, b.postcode, b.city, b.street, b.account, b.purpose, b.purpose2}));
            EXPECT_EQ(a.bank, b.bank);
        }
    }
    EXPECT_EQ(store.list(1).size(), 2);
}

} // namespace
