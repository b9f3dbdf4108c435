// The monthly return window Tf08ossz: its period, the run rows it hands to the run window, and the
// pay elements' return rows with their colour marks, "Rendben" and "Mégsem".
#include "core/ui/OpenForms.h"
#include "efiling/collection/Tf08ossz_csik.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returnwindow/Tf08ossz.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling_collection/CollectionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Runs the return window against the fixture's database with scripted answers in place of real
// dialogs. The run window is a real one, created here and handed over by name, so a test can look
// at what the return window passed to it.
class ReturnWindowTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        // The record of open forms outlives a single test, so it is emptied before the next
        // windows are made.
        ResetOpenForms();
        // Comes after the base set-up, which prepares what windowContext() builds on.
        runWindow = std::make_unique<Tf08ossz_csik>(context());
    }
    WindowContext context()
    {
        WindowContext c = windowContext();
        c.dialogsOverride = &dialogs;
        // Looks the window up at the time of the call, so it also works for contexts made before
        // runWindow is set. The fixture keeps ownership, and other names give a null pointer.
        c.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("Tf08ossz_csik") ? runWindow.get() : nullptr;
        };
        return c;
    }
    // Must be called before the return window is made and initialised, because Init() takes the
    // shown month from these settings.
    void payrollPeriod(int year, int month)
    {
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QString::number(year), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QString::number(month), 2);
    }
    void fieldMapRow(int year, int row)
    {
        // The row number fills kod, sor and the middle of eazon, as arg() replaces each %2 at
        // once: 300 gives '0B0001D300AA'.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_0608_xml (ev, kod, sor, oszlop, eazon) VALUES (%1, %2, %2, 1, "
                           "'0B0001D%2AA')")
                .arg(year)
                .arg(row));
    }
    void element(int code, const QString& name, int firstRow)
    {
        addPayElement(code, 1);
        // Sets all four row codes, so that only the first can earn a colour mark. The name goes
        // straight into the SQL text and must hold no apostrophe or percent marker.
        instanceSql(
            QStringLiteral("UPDATE zrk_jt SET nev = '%1', g081 = %2, g082 = 0, g083 = 0, g084 = 0 WHERE "
                           "jogcim = %3")
                .arg(name)
                .arg(firstRow)
                .arg(code));
    }
    // The list index is also the row of the table dbgJt, which the tests rely on when they pick a
    // cell. Gives -1 for an element that is not listed.
    int tableRowOf(const Tf08ossz& window, int element)
    {
        for (int r = 0; r < window.payElements().size(); ++r)
            if (window.payElements().at(r).element == element)
                return r;
        return -1;
    }

    // Declared before runWindow and so destroyed after it: the window's context holds a pointer to
    // these dialogs.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<Tf08ossz_csik> runWindow;
};

TEST_F(ReturnWindowTest, OpensOnTheMonthBeforeThePayrollPeriod)
{
    struct Case {
        int payrollMonth;
        int shownMonth;
        const char* monthName;
    };
    // Payroll month 7 shows June and 12 shows November, but month 1 stays on January of the same
    // year and does not go back to December 2023.
    for (const Case& c : {Case{1, 1, "Január"}, Case{7, 6, "Június"}, Case{12, 11, "November"}}) {
        payrollPeriod(2024, c.payrollMonth);
        Tf08ossz window(context());
        window.Init();
        WindowDriver driver(window);
        EXPECT_EQ(window.shownMonth().year, 2024);
        EXPECT_EQ(window.shownMonth().month, c.shownMonth);
        EXPECT_EQ(driver.text(QStringLiteral("lHo")), QString::fromUtf8(c.monthName));
        // The XML file is locked when the window opens; the check or a confirmed click on the year
        // unlocks it.
        EXPECT_FALSE(driver.get<QPushButton>(QStringLiteral("aXml_file_2")).isEnabled());
        EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("aHalmozas_2")).isHidden());
        window.close();
    }
}

// Row codes that the shown year's field map does not know are light red, strong red when the element
// has pay items of the month; a negative code is checked by its row, 0 feeds no row.
TEST_F(ReturnWindowTest, MarksRowCodesTheShownYearsFieldMapDoesNotKnow)
{
    // Payroll month 4 shows March 2024, so the field map of 2024 applies and the pay item below is
    // dated to month 3.
    payrollPeriod(2024, 4);
    fieldMapRow(2024, 300);
    fieldMapRow(2024, 305);
    fieldMapRow(2023, 999); // known to 2023 only
    element(100, QStringLiteral("Alapbér"), 300);
    element(110, QStringLiteral("Levonás"), -305);
    element(120, QStringLiteral("Régi sor"), 999);
    element(130, QStringLiteral("Régi sor tétellel"), 999);
    element(140, QStringLiteral("Nem gyűjtött"), 0);
    addPerson({1, QStringLiteral("Kiss Anna")});
    // Elements 120 and 130 share the unknown row 999; this item is the only difference between
    // them and turns the light red of 130 into strong red.
    addPayItem(1, 2024, 3, 130, 5000);

    Tf08ossz window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    struct Mark {
        int element;
        bool unknown;
        bool withItems;
    };
    for (const Mark& m : {Mark{100, false, false}, Mark{110, false, false}, Mark{120, true, false},
                          Mark{130, true, true}, Mark{140, false, false}}) {
        const int row = tableRowOf(window, m.element);
        // Has to stop the test here, since -1 would be out of range for the list and the table.
        ASSERT_GE(row, 0) << m.element;
        EXPECT_EQ(window.payElements().at(row).unknownCode, m.unknown) << m.element;
        EXPECT_EQ(window.payElements().at(row).unknownWithItems, m.withItems) << m.element;
        const QTableWidgetItem* cell = driver.get<QTableWidget>(QStringLiteral("dbgJt")).item(row, 1);
        // The stronger mark is tested first, because an element with items is unknown as well and
        // would otherwise be expected in light red.
        const QColor expected = m.withItems ? QColor(255, 100, 100)
                                : m.unknown ? QColor(255, 196, 196)
                                            : QColor();
        if (m.unknown) {
            EXPECT_EQ(cell->background().color(), expected) << m.element;
        } else {
            // An unmarked cell is told by its brush style: a brush that was never set still
            // reports a colour, so comparing colours would prove nothing.
            EXPECT_EQ(cell->background().style(), Qt::NoBrush) << m.element;
        }
        if (m.withItems) {
            EXPECT_EQ(cell->toolTip(),
                      QStringLiteral("Hibás érték - nem létező 08-as sor van rá gyűjtendő rekord!"));
        }
    }
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    // Element 120 has no items, so the hint is the short text, without the part about records to
    // collect that the tooltip of 130 carries.
    driver.get<QTableWidget>(QStringLiteral("dbgJt")).setCurrentCell(tableRowOf(window, 120), 0);
    EXPECT_EQ(driver.text(QStringLiteral("lHint")), QStringLiteral("Hibás érték - nem létező 08-as sor"));
    testsupport::saveWindowSample(window, QStringLiteral("Tf08ossz"));
}

TEST_F(ReturnWindowTest, RendbenStoresTheFourRowCodesWithTheStampsAndMegsemDropsTheEdits)
{
    payrollPeriod(2024, 4);
    element(100, QStringLiteral("Alapbér"), 300);
    Tf08ossz window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    // The edits follow the current row of the table, so an element must be selected before
    // anything is typed.
    driver.get<QTableWidget>(QStringLiteral("dbgJt")).setCurrentCell(tableRowOf(window, 100), 0);
    EXPECT_EQ(driver.text(QStringLiteral("e081")), QStringLiteral("300"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pJt")));

    // "Mégsem": the edits come back from the row, nothing is stored.
    driver.type(QStringLiteral("e082"), QStringLiteral("305"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("pJt")));
    // The table is locked while an edit is pending, so the current row cannot change under the
    // typed values.
    EXPECT_FALSE(driver.get<QTableWidget>(QStringLiteral("dbgJt")).isEnabled());
    driver.press(QStringLiteral("btnNemJt"));
    EXPECT_EQ(driver.text(QStringLiteral("e082")), QStringLiteral("0"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pJt")));
    // Reads the database as well as the edit: the typed 305 must not have reached the stored row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 100 AND g082 = 0")),
              1);

    // "Rendben": a cleared edit stores 0; the user and the time are stamped.
    driver.type(QStringLiteral("e081"), QString());
    driver.type(QStringLiteral("e082"), QStringLiteral("-305"));
    driver.press(QStringLiteral("btnOkJt"));
    // Read straight from the table, so the result does not depend on what the window shows.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT g081, g082, lmu, lmd FROM zrk_jt WHERE jogcim = 100"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);
    EXPECT_EQ(q.field(1).asInt(), -305);
    EXPECT_FALSE(q.field(2).asString().trimmed().isEmpty());
    EXPECT_FALSE(q.field(3).isNull());
    EXPECT_FALSE(driver.isShown(QStringLiteral("pJt")));
    // After storing, the edit shows the stored value, sign included.
    EXPECT_EQ(driver.text(QStringLiteral("e082")), QStringLiteral("-305"));

    // The three empty codes are allowed and count as 0, as the cleared edit showed, so the refusal
    // is due to "3a": a number followed by a letter is not cut to 3.
    EXPECT_THROW(efiling::PayElementReturnRows::parseCodes({QStringLiteral("3a"), {}, {}, {}}),
                 efiling::ReturnError);
}

// The run actions write the run row of the shown month and hand it to the run window; the correction
// runs the XML step with 'H' whatever the year.
TEST_F(ReturnWindowTest, RunActionsHandTheShownMonthToTheRunWindow)
{
    payrollPeriod(2024, 4);
    Tf08ossz window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    struct Action {
        const char* button;
        int step;
        QChar kind;
    };
    for (const Action& a :
         {Action{"aGyujt_2", 1, QLatin1Char(' ')}, Action{"aEllenor_2", 3, QLatin1Char(' ')},
          Action{"aHXml", 4, QLatin1Char('H')}}) {
        // Start values that match no action: if no run window opens, step stays 0 and the
        // comparison fails.
        int step = 0;
        QChar kind;
        // Set up before the button is pressed, because the press does not return while the modal
        // window is open. The callback copies the step and kind while the window is up and then
        // closes it, which lets the press return.
        whenModalOpens([&](QWidget& modal) {
            step = runWindow->step();
            kind = runWindow->ReturnKind;
            modal.close();
        });
        driver.press(QString::fromLatin1(a.button));
        EXPECT_EQ(step, a.step) << a.button;
        EXPECT_EQ(kind, a.kind) << a.button;
    }
    // After the check the XML file may be written.
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("aXml_file_2")).isEnabled());
}

TEST_F(ReturnWindowTest, TheYearLabelEnablesTheXmlFileOnlyAfterAConfirmation)
{
    payrollPeriod(2024, 4);
    Tf08ossz window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // The answer is queued before the click, since the question is asked and answered within it.
    dialogs.answerNo();
    window.yearClicked();
    EXPECT_FALSE(driver.get<QPushButton>(QStringLiteral("aXml_file_2")).isEnabled());
    // Drops the question of the first click from the record. Without this the count at the end
    // would be 2 instead of 1.
    dialogs.clear();
    dialogs.answerYes();
    window.yearClicked();
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("aXml_file_2")).isEnabled());
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm).size(), 1);
}

} // namespace
