// The rehabilitation statistic: the database's shares per person and month, the window that computes a
// year only once and keeps the corrections, and the file written from what the window saved.
#include "core/registry/ProgramRegistry.h"
#include "core/ui/HandOffs.h"
#include "core/ui/OpenForms.h"
#include "efiling/EfilingRegistration.h"
#include "efiling/picker/PeriodYears.h"
#include "efiling/rehab/TfStatRehab.h"
#include "efiling/window/Tf08xml.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling/FilesFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QFile>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Stands in for the period picker: answers with its choice and remembers the kind it was asked for.
class ChosenPeriod : public QObject, public PeriodPicker {
public:
    PeriodChoice choice;
    // Starts at a value no test expects, so a click that never reaches the picker fails the check
    // of the kind instead of passing by chance.
    int askedKind = -1;
    PeriodChoice choosePeriod(int, int, int kind) override
    {
        askedKind = kind;
        return choice;
    }
};

// Wires the window under test to two partners through the context's hand-offs: the picker above,
// and a real Tf08xml that writes the file. Tests drive it by button and grid names and read the
// result back as texts.
class RehabWindowTest : public testsupport::FilesFixture {
protected:
    // The employment dates go in before the window computes anything, and the writer is built
    // before the window, which can ask for it by name. The hand-offs receive plain pointers; this
    // fixture keeps ownership of the picker and the writer.
    void SetUp() override
    {
        FilesFixture::SetUp();
        ResetOpenForms();
        setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        // Kiss Anna entered on 15 February, Varga Éva left on 10 May, Régi Rudolf in 2023; Szabó Péter
        // works all year.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2024-02-15' WHERE szem_id = 1"));
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-05-10' WHERE szem_id = 4"));
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2023-12-31' WHERE szem_id = 5"));
        RegisterEfiling(registry);
        WindowContext context = windowContext();
        context.dialogsOverride = &dialogs;
        writer = std::make_unique<Tf08xml>(context, registry.authorityFiles());
        // A name other than these two yields a null pointer. The conversion to QObject matters for
        // the picker, which has two base classes: the compiler picks the right base address here.
        context.handOffs = [this](const QString& name) -> QObject* {
            if (name == PeriodPicker::handOffName())
                return &picker;
            return name == AuthorityFileWriter::handOffName() ? writer.get() : nullptr;
        };
        window = std::make_unique<TfStatRehab>(context);
    }
    // The window goes first because its hand-offs lead to the writer, and both go before the base
    // fixture takes down what they were built on.
    void TearDown() override
    {
        window.reset();
        writer.reset();
        FilesFixture::TearDown();
    }
    // Finds the person by the name in column 1 and returns the cells from column 2 on, so index 0
    // is January, 11 is December, 12 is the empty cell and 13 the year's share. An unknown name
    // gives an empty list, which a test can use to show that a person is absent.
    QStringList row(const QString& name)
    {
        auto& grid = WindowDriver(*window).get<QTableWidget>(QStringLiteral("dbRehab"));
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (grid.item(r, 1)->text() == name) {
                QStringList cells;
                for (int c = 2; c < grid.columnCount(); ++c)
                    cells << grid.item(r, c)->text();
                return cells;
            }
        }
        return {};
    }
    static QStringList values(std::initializer_list<const char*> texts)
    {
        QStringList out;
        for (const char* t : texts)
            out << QString::fromUtf8(t);
        return out;
    }

    // The context holds this object's address, so it is declared ahead of the writer and the
    // window and is destroyed after them.
    platform::ScriptedDialogs dialogs;
    ProgramRegistry registry;
    ChosenPeriod picker;
    std::unique_ptr<Tf08xml> writer;
    std::unique_ptr<TfStatRehab> window;
};

TEST_F(RehabWindowTest, TheSharesCountTheDaysEmployedUpToTheQuartersEnd)
{
    window->Init();
    WindowDriver driver(*window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lNegyedev")), QStringLiteral("4. negyedév"));
    EXPECT_EQ(window->Year(), 2024);
    // Kiss: 15 of 29 days in February; Varga: 10 of 31 days in May, nothing after.
    EXPECT_EQ(row(QStringLiteral("Kiss Anna")),
              values({"0", "0.52", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "", "0.88"}));
    EXPECT_EQ(row(QStringLiteral("Varga Éva")),
              values({"1", "1", "1", "1", "0.32", "0", "0", "0", "0", "0", "0", "0", "", "0.36"}));
    EXPECT_TRUE(row(QStringLiteral("Régi Rudolf")).isEmpty()) << "left before the year";
    // The total adds the persons month by month: February is 0.52 for Kiss, 1 for Varga and 1 for
    // Szabó, so 2.52. The last figure is the mean over twelve months, 26.84 / 12 = 2.24 rounded;
    // for Varga it is 4.32 / 12 = 0.36.
    EXPECT_EQ(row(QStringLiteral("Statisztikai állományi létszám összesen")),
              values({"2", "2.52", "3", "3", "2.32", "2", "2", "2", "2", "2", "2", "2", "", "2.24"}));

    // The second quarter through "Időszak": the calendar's years are offered, the year is computed again
    // after the question, only up to June.
    picker.choice = {true, 2024, 2};
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    dialogs.answerYes();
    driver.press(QStringLiteral("bDatum"));
    EXPECT_EQ(picker.askedKind, 3);
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{TfStatRehab::recollectQuestion.arg(2024)});
    EXPECT_EQ(driver.text(QStringLiteral("lNegyedev")), QStringLiteral("2. negyedév"));
    // Months after June are empty rather than 0, and the mean divides by the six months computed:
    // 4.52 / 6 = 0.75.
    EXPECT_EQ(row(QStringLiteral("Kiss Anna")),
              values({"0", "0.52", "1", "1", "1", "1", "", "", "", "", "", "", "", "0.75"}));
    testsupport::saveWindowSample(*window, QStringLiteral("TfStatRehab"));
}

TEST_F(RehabWindowTest, AHandCorrectionStaysOnReopeningAndReachesTheFile)
{
    window->Init();
    WindowDriver driver(*window);
    driver.show();
    // The second quarter is chosen so that May, the month corrected below, is among those
    // computed.
    picker.choice = {true, 2024, 2};
    dialogs.answerYes();
    driver.press(QStringLiteral("bDatum"));

    auto& grid = driver.get<QTableWidget>(QStringLiteral("dbRehab"));
    int varga = -1;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.item(r, 1)->text() == QStringLiteral("Varga Éva"))
            varga = r;
    }
    // Stops here if the person was not found, since a row of -1 would give no cell to write to.
    ASSERT_GE(varga, 0);
    // Two leading columns and then four months bring this to May, H05. Setting the text raises the
    // grid's change handling at once, so the message and the restored value can be checked on the
    // next lines.
    grid.item(varga, 2 + 4)->setText(QStringLiteral("x"));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("A(z) H05 oszlopban nem szám áll: \"x\" (legfeljebb két tizedes); az érték nem "
                             "változott."));
    EXPECT_EQ(grid.item(varga, 2 + 4)->text(), QStringLiteral("0.32"));
    // A decimal comma is accepted as well; the value comes back with a point, as 0.5, after
    // reopening.
    grid.item(varga, 2 + 4)->setText(QStringLiteral("0,5"));

    // Reopening keeps the year's rows; "Gyűjtés" answered no keeps them too.
    window->close();
    // Set-up runs again on the same window object, so what the grid shows afterwards has come
    // through a second Init and not from cells left alone.
    window->Init();
    driver.show();
    // Index 4 is May. value() gives an empty text if the row is missing, so that case fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(row(QStringLiteral("Varga Éva")).value(4), QStringLiteral("0.5"));
    dialogs.answerNo();
    driver.press(QStringLiteral("bEgy"));
    EXPECT_EQ(row(QStringLiteral("Varga Éva")).value(4), QStringLiteral("0.5"));

    // Registered before the click, because the click does not return until the modal window has
    // closed. The handler runs the writer with its own button and then closes it, which lets the
    // test go on.
    whenModalOpens([](QWidget& modal) {
        WindowDriver(modal).press(QStringLiteral("bRendben"));
        modal.close();
    });
    driver.press(QStringLiteral("Button2"));
    QFile saved(target(QStringLiteral("bev__rehab_2024.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(EFILING_GOLDEN_DIR "/rehab_window_2024.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so a wrong encoding or line end fails even where the decoded text
    // would look the same.
    EXPECT_EQ(saved.readAll(), golden.readAll()) << "Windows-1250, CR LF";
}

TEST_F(RehabWindowTest, TheCalendarKindOffersTheCalendarsYearsAndQuarters)
{
    // The third row has another azonosito, so its 2019 must not turn up among the years offered.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho) VALUES (0, 2023, 1), (0, 2024, 1), "
                               "(1, 2019, 1)"));
    EXPECT_EQ(efiling::PeriodYears::years(dm().adoPeldany, 3), (QList<int>{2023, 2024}));
    EXPECT_TRUE(efiling::PeriodYears::years(dm().adoPeldany, 0).isEmpty()) << "no posting items";
    EXPECT_EQ(efiling::PeriodYears::periods(3).value(1), QStringLiteral("2. negyedév"));
    // Indexes count from 0, so quarter 2 is entry 1. A quarter past the end, such as 7, gives 3,
    // the index of the fourth quarter.
    EXPECT_EQ(efiling::PeriodYears::periodIndex(3, 2), 1);
    EXPECT_EQ(efiling::PeriodYears::periodIndex(3, 7), 3);
}

} // namespace
