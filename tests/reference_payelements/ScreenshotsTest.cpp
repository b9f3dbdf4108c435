// With ZRK_WINDOW_SAMPLES set to a folder, grabs every pay-element window with long and accented values
// into PNG files there, to be looked at; without it the test only lays the windows out.
#include "platform/ui/ScriptedDialogs.h"
#include "reference/payelements/TfIdo.h"
#include "reference/payelements/TfJt.h"
#include "reference/payelements/TfJtSzures.h"
#include "reference/payelements/TfJtjogcimek.h"
#include "reference/payelements/TfJtlista.h"
#include "reference/payelements/TuJtFelvitel.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens the windows one after another on the same rows and hands each to save(). The checks cover
// only that a window can be laid out and grabbed; how it looks is left to the person viewing the
// images.
class PayElementScreenshots : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Long names, wide letters and large amounts show whether a field cuts its text. The NULL
        // and blank columns cover elements without stored flags, and kezeles 0 an element without
        // a place.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, forras, szmod, szalap, admod, adalap, dio, "
            "dio2, "
            "idoadat, jogcok, szla, eszla, szszaz, szossz, adcsok, adocsok) VALUES "
            "(100, 'Árvíztűrő tükörfúrógép pótlék', 10, 1, 0, 2, 23, 1, 2, 'IIIIINIININNINIII__NIINNNNNNN_', "
            "'I5NNINI', 'NNNNNNNNNI', 'I', '541', '4731', 12.5, 99999999, 12345678, 87654321), "
            "(9999, 'Műszakpótlék éjjel WWWWWWWWWWW', 20, 1, 0, 1, 4, 1, 2, NULL, NULL, ' ', ' ', ' ', ' ', "
            "0, "
            "0, 0, 0), (500, 'Személyi jövedelemadó', 0, 2, 5, 4, 23, 1, 2, NULL, NULL, ' ', ' ', ' ', ' ', "
            "15, 0, "
            "0, 0)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (1, '541', "
                                   "'Bérköltség és egyéb személyi jellegű ráfordítások összesen'), "
                                   "(2, '4731', 'Társadalombiztosítási járulék elszámolása')"));
        // The master window reads its year from this setting, and the year decides which boxes it
        // shows.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '2024', 4)"));
    }

    // Sizes the window to its content before showing it, then runs the event loop for 50 ms so
    // that pending layout and painting are done before the grab.
    void save(QWidget& w, const QString& name)
    {
        w.adjustSize();
        testsupport::WindowDriver(w).show();
        QTest::qWait(50);
        EXPECT_FALSE(w.grab().isNull());
        testsupport::saveWindowSample(w, name);
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

TEST_F(PayElementScreenshots, EveryWindow)
{
    TfJt master(windowContext());
    master.Init();
    // The first image is taken on the tab the window opens with; the loop below covers the other
    // three.
    master.selectCode(100);
    save(master, QStringLiteral("TfJt_1"));
    for (int tab : {TfJt::ReportingTab, TfJt::PostingTab, TfJt::OrderTab}) {
        // The function keys follow the tab indexes, F1 being tab 0, so adding the index to Key_F1
        // gives the tab's own key. File names count from 1, which gives TfJt_2 to TfJt_4.
        QTest::keyClick(&master, static_cast<Qt::Key>(Qt::Key_F1 + tab));
        save(master, QStringLiteral("TfJt_%1").arg(tab + 1));
    }
    // Closed before the next window opens, so that each one is grabbed without the earlier ones on
    // screen.
    master.close();

    TfIdo ido(windowContext());
    ido.Init(QStringLiteral("100"));
    save(ido, QStringLiteral("TfIdo"));
    ido.hide();

    TfJtjogcimek jogcimek(windowContext());
    jogcimek.Init(QLatin1Char('J'), QStringLiteral("I"));
    // The longest name from the rows above, given directly, with no master window behind it.
    jogcimek.setMaster(nullptr, 9999, QStringLiteral("Műszakpótlék éjjel WWWWWWWWWWW"), 20);
    save(jogcimek, QStringLiteral("TfJtjogcimek"));
    jogcimek.hide();

    TfJtSzures szures(windowContext());
    save(szures, QStringLiteral("TfJtSzures"));
    szures.hide();

    TuJtFelvitel felvitel(windowContext());
    felvitel.Init(QLatin1Char('T'), QStringLiteral("100"), 12);
    save(felvitel, QStringLiteral("TuJtFelvitel"));
    felvitel.hide();

    TfJtlista lista(windowContext());
    lista.Init();
    save(lista, QStringLiteral("TfJtlista"));
    lista.close();
}

} // namespace
