/*
 * Drives the status, placeholder, about and waiting windows as a user would and checks their
 * texts, how they close and the shared count of open forms. Widgets are looked up by object name,
 * so renaming one breaks a test at run time, not at compile time. The status window is filled by
 * Init and then shown, while the about box runs modally and gets its steps through whenModalOpens
 * before exec starts.
 */
#include "StatusTestBed.h"

#include "core/status/Pictures.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/TfTurelem.h"
#include "core/status/Tfplacebo.h"
#include "core/ui/OpenForms.h"
#include "platform/data/DbError.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

class StatusWindow : public testsupport::StatusTestBed {
protected:
    // The count of open forms outlives a single test, so a value left by an earlier one would
    // shift the expected 0 and 1.
    void SetUp() override
    {
        StatusTestBed::SetUp();
        ResetOpenForms();
    }
};

TEST_F(StatusWindow, ShowsTheFiguresAndClosesWithVissza)
{
    setting(QStringLiteral("PWHN"), QStringLiteral("Demo Kft."));
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    setting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
    person(1, 1, QStringLiteral("9999-12-31"), "I", "N");
    payItem(1, 2024, "B", 0);

    TfAllapot window{windowContext()};
    // Init reads the figures, so the rows above have to be in place before it runs.
    window.Init(dm());
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Állapot"));
    EXPECT_EQ(driver.text(QStringLiteral("lAdatbazisMeret")), QStringLiteral("Adadtbázis mérete : "));
    EXPECT_EQ(driver.text(QStringLiteral("eCegnev")), QStringLiteral("Demo Kft."));
    EXPECT_EQ(driver.text(QStringLiteral("eEv")), QStringLiteral("2024"));
    EXPECT_EQ(driver.text(QStringLiteral("eHonap")), QStringLiteral("3"));
    EXPECT_EQ(driver.text(QStringLiteral("eFelvett")), QStringLiteral("1"));
    EXPECT_EQ(driver.text(QStringLiteral("eAktiv")), QStringLiteral("1"));
    // The one item of 2024 has fokifsz 0, so the highest value is 0 and not an empty text. As a B
    // item it counts under eLezaratlanEseti and leaves eLezaratlan at 0.
    EXPECT_EQ(driver.text(QStringLiteral("eUtolsoKifsz")), QStringLiteral("0"));
    EXPECT_EQ(driver.text(QStringLiteral("eLezaratlan")), QStringLiteral("0"));
    EXPECT_EQ(driver.text(QStringLiteral("eLezaratlanEseti")), QStringLiteral("1"));
    EXPECT_EQ(driver.text(QStringLiteral("eAdatbazisNev")), QStringLiteral("Demo Kft."));
    EXPECT_EQ(driver.text(QStringLiteral("eAdatbazisMeret")), sizeOf(instance->name()));
    EXPECT_EQ(OpenFormCount(), 1);

    driver.press(QStringLiteral("bVissza"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(StatusWindow, AClickOnTheWindowClosesIt)
{
    TfAllapot window{windowContext()};
    window.Init(dm());
    WindowDriver driver(window);
    driver.show();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(StatusWindow, DatabaseErrorOfTheCountsLeavesNoOpenWindow)
{
    instanceSql(QStringLiteral("ALTER TABLE zrk_jogc RENAME TO zrk_jogc_el")); // a view over it stays
    TfAllapot window{windowContext()};
    // With the table renamed, the counting fails inside Init. The error must reach the caller and
    // leave the count at 0, because no window is shown that could lower it by closing.
    EXPECT_THROW(window.Init(dm()), platform::DbError);
    EXPECT_EQ(OpenFormCount(), 0);
}

struct ButtonCase {
    const char* name;
    const char* button;
};

// Runs without the session of StatusWindow and its SetUp, so the test body resets the count of
// open forms itself.
class PlaceholderWindow : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PlaceholderWindow, AnyButtonClosesAndRestoresTheOpenCount)
{
    ResetOpenForms();
    // Starting from 1 shows that closing takes back just the window's own share: 1, then 2 while
    // it shows, then 1. From 0, a full reset on closing would go unnoticed.
    IncOpenForms(); // the window that opened it
    Tfplacebo window;
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fejlesztés alatt"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzoveg")), QStringLiteral("Fejlesztés alatt"));
    EXPECT_EQ(OpenFormCount(), 2);
    driver.press(QString::fromLatin1(GetParam().button));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenFormCount(), 1);
    ResetOpenForms();
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlaceholderWindow,
                         ::testing::Values(ButtonCase{"Rendben", "bRendben"}, ButtonCase{"Megsem", "bMegsem"},
                                           ButtonCase{"Vissza", "bVissza"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(StatusWindow, AboutBoxShowsVersionsAndClosesOnAClick)
{
    instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET datum = '2024-04-09 13:45:30'"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_obj_vervalt (sor, datum, szoveg) VALUES "
        "(1, '2023-01-10 08:00:00', 'Régi változás'), (1, '2024-04-09 13:45:30', 'Új változás')"));
    TfNevjegy box{windowContext()};
    QString program;
    QString database;
    QString when;
    QString firstChange;
    // exec does not return until the box is closed, so the texts are read in this callback and the
    // click at its end lets exec come back. The captured strings belong to the test body and are
    // checked afterwards.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        program =
            driver.text(QStringLiteral("lProgramVerzio")) + driver.text(QStringLiteral("eProgramVerzio"));
        database =
            driver.text(QStringLiteral("lAdatbazisVerzio")) + driver.text(QStringLiteral("eAdatbazisVerzio"));
        when = driver.text(QStringLiteral("lValtasIdeje")) + driver.text(QStringLiteral("eValtasIdeje"));
        firstChange = driver.get<QListWidget>(QStringLiteral("lbValtozasok")).item(0)->text();
        QTest::mouseClick(&driver.get(QStringLiteral("eKiadas")), Qt::LeftButton);
    });
    box.exec();

    EXPECT_EQ(program, QStringLiteral("Zolvatrix1.exe verziószáma :   20.08"));
    EXPECT_EQ(database, QStringLiteral("Az adabázis verziószáma :   120.08"));
    EXPECT_EQ(when, QStringLiteral("A verzióváltás ideje : 2024.04.09 13:45"));
    EXPECT_EQ(firstChange, QStringLiteral("Új változás"));
    EXPECT_FALSE(box.isVisible());
}

TEST_F(StatusWindow, AboutBoxOpensOnTheFirstPageEveryTime)
{
    TfNevjegy box{windowContext()};
    // Stays -1 if the second callback does not run, so the final check cannot pass by accident.
    int pageAtSecondShow = -1;
    // The first round leaves the second page selected, so that the second showing of the same box
    // has something to set back.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver(modal).get<QTabWidget>(QStringLiteral("pcNevjegy")).setCurrentIndex(1);
        modal.close();
    });
    box.exec();
    whenModalOpens([&](QWidget& modal) {
        pageAtSecondShow = WindowDriver(modal).get<QTabWidget>(QStringLiteral("pcNevjegy")).currentIndex();
        // A list widget receives its mouse events through the viewport, so the click is sent
        // there.
        QTest::mouseClick(WindowDriver(modal).get<QListWidget>(QStringLiteral("lbValtozasok")).viewport(),
                          Qt::LeftButton);
    });
    box.exec();
    EXPECT_EQ(pageAtSecondShow, 0);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(StatusWindow, AboutBoxIsCentredOnTheScreenWithItsPicture)
{
    // The picture comes in while the box shows and makes it larger: the box is centred at the size
    // it has with the picture, inside the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The size follows the screen, leaving room for the rest of the box: on an area of 1200 by 900
    // the picture is 800 by 300.
    QPixmap picture(area.width() * 2 / 3, area.height() / 3);
    picture.fill(Qt::darkBlue);
    SetAboutPictureSource([&picture] { return picture; });
    TfNevjegy box{windowContext()};
    QRect frame;
    whenModalOpens([&](QWidget& modal) {
        frame = modal.frameGeometry();
        modal.close();
    });
    box.exec();
    // The source outlives the box and its lambda refers to the local picture, so it is cleared
    // before picture goes out of scope.
    SetAboutPictureSource({});
    EXPECT_GT(frame.width(), picture.width());
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << ' ' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    // One pixel of difference is allowed, as the centre of a QRect is rounded to whole pixels.
    EXPECT_LE(qAbs(frame.center().x() - area.center().x()), 1);
}

TEST(WaitingWindow, ClockTakesTheFocusWhenActivated)
{
    TfTurelem window;
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("~~~~~~~~~~~~Betöltés folyik~~~~~~~~~~~"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzoveg")), QStringLiteral("Az adatok betöltése folyik"));
    // focusWidget is null while no widget of the program has the focus, so show must also have
    // activated the window.
    EXPECT_EQ(QApplication::focusWidget(), window.clock());
}

} // namespace
