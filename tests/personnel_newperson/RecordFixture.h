/*
 * Prepares the data for a new-person test, then lets the test work a live record window by the
 * names of its controls. SetUp fills only the database and settings; open() creates the window,
 * attaches the save, entry and identity handlers and wraps the window in a driver. The helpers
 * felvitel, showPage, page and text go through that driver, so they need open() first. Dialog
 * input travels as a callable: filled() builds one, and felvitel() runs it inside the modal that
 * the button brings up.
 */
#pragma once

// A person record with the new-person entry, the identity marks and the pages' saves, on the staff of
// the list tests, with the codes, calendar and settings that an entry reads.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/newperson/IdentityMarks.h"
#include "personnel/newperson/NewPersonEntry.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace newpersontest {

class RecordFixture : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
        // Numbers in kod repeat from one tipus to the next (kod 1 occurs under S1, S2, S3 and
        // more), so a row is told apart by the pair of tipus and kod, while id runs on from 900 to
        // 913.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S1', 2, 'Megbízás'), (902, 'S2', 0, 'Aktív állományú'), (903, 'S2', 1, 'Nyugdíjas'), "
            "(904, 'S3', 1, 'Havibér'), (905, 'S4', 1, 'Férfi'), (906, 'S4', 2, 'Nő'), (907, 'S5', 1, "
            "'Összevont'), "
            "(908, 'S5', 2, 'Nem összevont'), (909, 'S6', 1, 'Igen'), (910, 'S6', 2, 'Nem'), "
            "(911, 'BA', 1, 'OTP Bank Nyrt.'), (912, 'K', 2, 'Központ'), (913, 'S', 3, 'Bérosztály')"));
        // One row per month of 2024 with the same day counts, so a test may move to another month
        // of that year and still find its row; m = 3 gives (0, 2024, 3, 20, 1, 8, 2).
        for (int m = 1; m <= 12; ++m)
            instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, napnm, naprm, napp, napu) "
                                       "VALUES (0, 2024, %1, 20, 1, 8, 2)")
                            .arg(m));
        // The pair 2024 and 3 matches one of the calendar rows just inserted; another year would
        // have none from here.
        setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        setting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
        setting(QStringLiteral("PW1ALKMIN2"), QStringLiteral("20"));
        setting(QStringLiteral("PW1DNJ_S"), QStringLiteral("10"));
        setting(QStringLiteral("PW1AADOJO"), QStringLiteral("I"));
    }
    void TearDown() override
    {
        // The driver was built on *window, so it goes first, and both go before the base tear-down
        // because the window was given the session's context.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void setting(const QString& key, const QString& value)
    {
        // Numbers are stored as text too, with the same 'C' and 20 for any key; a setting that
        // needs other arguments has to call StoreSetting itself.
        dm().StoreSetting(key, QStringLiteral("C"), value, 20);
    }

    void open()
    {
        window = std::make_unique<TfSzt1>(windowContext());
        ConnectRecordSaves(*window, windowContext());
        ConnectNewPersonEntry(*window, windowContext());
        ConnectIdentityMarks(*window, windowContext());
        // The handlers are connected before Init, so they are in place for whatever Init sets off.
        // A failed assertion leaves only this function, with driver still null.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
    }

    // "Felvitel" with the dialog filled by fill (which presses its buttons).
    void felvitel(std::function<void(testsupport::WindowDriver&)> fill)
    {
        // Registered before the press, because the dialog comes up during the press and fill must
        // already be waiting for it.
        testsupport::whenModalOpens([fill](QWidget& modal) {
            testsupport::WindowDriver d(modal);
            fill(d);
        });
        driver->press(QStringLiteral("btnFelvitel"));
    }

    // A dialog filled with a kind, a name and the tax id, then "Rendben".
    static std::function<void(testsupport::WindowDriver&)> filled(const QString& number, const QString& taxId,
                                                                  bool press = true)
    {
        // Captured by value, since the callable runs only when the dialog opens, after the
        // arguments of filled() may be gone.
        return [number, taxId, press](testsupport::WindowDriver& d) {
            d.pick(QStringLiteral("cbElovalaszt"),
                   QStringLiteral("Állományon belüli, nem nyugdíjpénztár tag, nem nyugdíjas"));
            // An empty number leaves eKod as the dialog shows it, which is how a test keeps the
            // number already there.
            if (!number.isEmpty())
                d.type(QStringLiteral("eKod"), number);
            d.type(QStringLiteral("eVez"), QStringLiteral("Szőke"));
            d.type(QStringLiteral("eKer1"), QStringLiteral("Ödön"));
            d.type(QStringLiteral("eAdosz"), taxId);
            d.type(QStringLiteral("eTAJsz"), QStringLiteral("123456788"));
            d.type(QStringLiteral("eFeor"), QStringLiteral("4122"));
            // With press false the dialog stays open and filled, so a caller can wrap this
            // callable, look at the fields and press a button of its own.
            if (press)
                d.press(QStringLiteral("btnOk1"));
        };
    }

    void showPage(int index)
    {
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(index);
    }
    int page() { return driver->get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(); }
    QString text(const QString& name) { return driver->text(name); }

    platform::ScriptedDialogs dialogs;
    // Built from dialogs, so it has to be declared after it: members are destroyed in reverse
    // order, and the override ends while dialogs still exists.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

} // namespace newpersontest
