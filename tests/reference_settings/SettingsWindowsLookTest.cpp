// The settings windows with long and accented values. With ZRK_WINDOW_SAMPLES set to a folder, each
// window (and each page of the parameters) is also written there as a PNG to look at.
#include "reference/settings/TfParam.h"
#include "reference/settings/TfTelepit.h"
#include "reference/settings/TfTelepitJarSzaz.h"

#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/settings/ProgramParameters.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Each test fills a window, shows it, takes a sample and measures its texts. Values kept as
// settings have to be stored before Init, which loads them; text put straight into a field is set
// after Init.
class SettingsWindowsLook : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
    }
    void shoot(QWidget& window, const QString& name) { testsupport::saveWindowSample(window, name); }
    // Every line edit shows its whole text: none is wider than its field.
    static void expectTextsFit(QWidget& window)
    {
        // findChildren also returns fields nested in tab pages. isVisibleTo(&window) is false for
        // a field on a tab that is not current, so one call covers just the pages on view and has
        // to be repeated after each change of tab.
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (!edit->isVisibleTo(&window) || edit->text().isEmpty())
                continue;
            // Both widths are in pixels, the text's measured in the field's own font. EXPECT_LE
            // lets the loop go on after a failure, so one run names every visible field that is
            // too narrow.
            const int width = edit->fontMetrics().horizontalAdvance(edit->text());
            EXPECT_LE(width, edit->contentsRect().width()) << edit->objectName().toStdString();
        }
    }
    void store(const QString& key, const QString& value)
    {
        dm().StoreSetting(key, QStringLiteral("C"), value, 80);
    }

    platform::ScriptedDialogs dialogs;
    // Needs dialogs to be declared first, since it is built from it and must be destroyed before
    // it.
    platform::DialogsOverride scope{dialogs};
};

TEST_F(SettingsWindowsLook, CompanySettingsShowLongAccentedValues)
{
    store(QStringLiteral("PWHN"),
          QStringLiteral("Árvíztűrő Tükörfúrógép Gyártó és Értékesítő Korlátolt Felelősségű Társaság"));
    store(QStringLiteral("PWCIMV"), QStringLiteral("Hódmezővásárhely"));
    store(QStringLiteral("PWCIMU"), QStringLiteral("Szőlőskertek útja 127/B. fsz. 3."));
    store(QStringLiteral("PWMNB"), QStringLiteral("117730166000000000000006"));
    store(QStringLiteral("PWKSH"), QStringLiteral("12345676-6201-113"));
    store(QStringLiteral("PWCOVID20"), QStringLiteral("X__X__XX"));
    TfTelepit window(windowContext());
    window.Init();
    testsupport::WindowDriver driver(window);
    driver.show();
    shoot(window, QStringLiteral("TfTelepit"));
    expectTextsFit(window);
}

TEST_F(SettingsWindowsLook, ContributionDefaultsShowBothPages)
{
    TfTelepitJarSzaz window(windowContext());
    window.Init();
    testsupport::WindowDriver driver(window);
    driver.show();
    // These two values go into the fields only; no setting is stored for them.
    driver.get<QLineEdit>(QStringLiteral("e1Dtb_s")).setText(QStringLiteral("18.5;15"));
    driver.get<QLineEdit>(QStringLiteral("e4Alkmin")).setText(QStringLiteral("1234567890"));
    shoot(window, QStringLiteral("TfTelepitJarSzaz_1"));
    expectTextsFit(window);
    // The tab must be changed before the second sample, because a tab widget shows one page at a
    // time.
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    shoot(window, QStringLiteral("TfTelepitJarSzaz_2"));
}

TEST_F(SettingsWindowsLook, ProgramParametersShowEveryPage)
{
    store(QStringLiteral("PWLI_SZULINAP_SZOVEG"),
          QStringLiteral("Boldog születésnapot kíván az Árvíztűrő Kft. vezetősége!"));
    store(QStringLiteral("PWTESZTBEMASOL_MIBOL"), QStringLiteral("ZRK_Őrszem_Éles_Adatbázis"));
    TfParam window(windowContext());
    window.Init();
    testsupport::WindowDriver driver(window);
    driver.show();
    auto& pages = driver.get<QTabWidget>(QStringLiteral("PageControl1"));
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        // A page may itself be a tab widget. If it is not, the cast gives null and the inner loop
        // runs once with tab 0, so a plain page 2 is sampled as TfParam_2_0, while the second
        // inner tab of page 1 becomes TfParam_1_1.
        auto* inner = qobject_cast<QTabWidget*>(pages.currentWidget());
        for (int tab = 0; tab < (inner ? inner->count() : 1); ++tab) {
            if (inner)
                inner->setCurrentIndex(tab);
            // Both calls see only the current page and inner tab, so they have to follow the two
            // setCurrentIndex calls.
            shoot(window, QStringLiteral("TfParam_%1_%2").arg(page).arg(tab));
            expectTextsFit(window);
        }
    }
}

} // namespace
