/*
 * Drives the pick list window TfAltszur on a real database, and the range row that opens it from a
 * filter page. PickListBase fills the tables on purpose out of order; a test then calls Init()
 * with a kind, shows the window, ends it by button, double click or close box, and reads the
 * result with GetChoice(). The argument of GetChoice() is the default that comes back when nothing
 * was chosen. One parameterised test covers the rows, headings and widths of the kinds, and the
 * others cover the ways of closing and the edge cases.
 */
#include "core/picklist/TfAltszur.h"
#include "core/picklist/CodeRangeRow.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::WindowDriver;

namespace {

// Builds one named placeholder for each column, such as "INSERT INTO t (a, b) VALUES (:a, :b)",
// and runs a new query for each row. A row needs a value for each column in the same order,
// because values are taken by position. Table and column names go into the SQL text itself, since
// only values can be bound.
void insert(platform::Connection& db, const QString& table, const QStringList& columns,
            const QList<QVariantList>& rows)
{
    QStringList placeholders;
    for (const QString& c : columns)
        placeholders << QLatin1Char(':') + c;
    for (const QVariantList& row : rows) {
        platform::Query q(
            db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
        for (int i = 0; i < columns.size(); ++i)
            q.bind(columns.at(i), row.at(i));
        q.execSql();
    }
}

// Holds the window under test and the rows it reads. The members are constructed before SetUp()
// inserts those rows, so the window has to fetch its list in Init() and not earlier.
class PickListBase : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The count of open forms is shared between tests, and the expectations of 1 and 0 need it
        // to start from nothing.
        ResetOpenForms();
        platform::Connection& db = dm().adoPeldany;
        insert(db, QStringLiteral("zrk_kszt"),
               {QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev")},
               {{1, 101, QStringLiteral("Zsiga Péter")},
                {2, 102, QStringLiteral("Ábel Ádám")},
                {3, 103, QStringLiteral("Csányi Anna")},
                {4, 104, QStringLiteral("Czakó Béla")}});
        // January and February occur in two years, so the month list must fold five rows into 1,
        // 2, 3 and the year list into 2024, 2023.
        insert(db, QStringLiteral("zrk_pszak"),
               {QStringLiteral("azonosito"), QStringLiteral("ev"), QStringLiteral("ho"),
                QStringLiteral("honev")},
               {{0, 2023, 1, QStringLiteral("Január")},
                {0, 2023, 2, QStringLiteral("Február")},
                {0, 2024, 1, QStringLiteral("Január")},
                {1, 2024, 2, QStringLiteral("Február")},
                {0, 2024, 3, QStringLiteral("Március")}});
        // The fixture's one time code stands in for the time codes that every new instance carries.
        instanceSql(QStringLiteral("DELETE FROM zrk_kod WHERE tipus = 'I'"));
        // Within a type the higher code comes first here (K has 2 before 1, S has 30 before 10),
        // so an ascending list proves that the window sorts.
        QList<QVariantList> codes{{QStringLiteral("K"), 2, QStringLiteral("Telephely")},
                                  {QStringLiteral("K"), 1, QStringLiteral("Központ")},
                                  {QStringLiteral("F"), 1110, QStringLiteral("Ügyvezető")},
                                  {QStringLiteral("S"), 30, QStringLiteral("Raktár")},
                                  {QStringLiteral("S"), 10, QStringLiteral("Bérosztály")},
                                  {QStringLiteral("I"), 5, QStringLiteral("Szabadság")},
                                  {QStringLiteral("IK"), 2, QStringLiteral("Negyedéves")},
                                  {QStringLiteral("IK"), 1, QStringLiteral("Havi")}};
        // JARULEK expects all ten of these codes, SZTJARULEK only seven, without 10, 12 and 30.
        // Having both 9 and 10 tells numeric order from text order, which would put 10 first.
        for (int code : {30, 24, 23, 18, 14, 13, 12, 10, 9, 1})
            codes.append({QStringLiteral("K1"), code, QStringLiteral("Járulék %1").arg(code)});
        int id = 1;
        // Puts a running id in front of each row to match the column order of the insert below.
        for (QVariantList& row : codes)
            row.prepend(id++);
        insert(db, QStringLiteral("zrk_kod"),
               {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")},
               codes);
        insert(db, QStringLiteral("zrk_jt"), {QStringLiteral("jogcim"), QStringLiteral("nev")},
               {{200, QStringLiteral("Alapbér")}, {100, QStringLiteral("Prémium")}});
        // Tax numbers ascend in the reverse order of the first three ids. The partner list expects
        // 11111111 and 33333333: Gamma appears once despite two waiting records, Béta drops out as
        // processed, and Delta has no record at all.
        insert(db, QStringLiteral("zrk_ceg"),
               {QStringLiteral("id"), QStringLiteral("megnevezes"), QStringLiteral("adoszam")},
               {{1, QStringLiteral("Gamma Zrt."), 33333333LL},
                {2, QStringLiteral("Béta Bt."), 22222222LL},
                {3, QStringLiteral("Alfa Kft."), 11111111LL},
                {4, QStringLiteral("Delta Kft."), 44444444LL}});
        // Staged records: Gamma twice, Alfa once waiting ('0' first); Béta's record is processed.
        insert(db, QStringLiteral("adok_kapok"),
               {QStringLiteral("id"), QStringLiteral("ceg_adoszam"), QStringLiteral("tulajdonsagok")},
               {{1, 33333333LL, QStringLiteral("00000000")},
                {2, 33333333LL, QStringLiteral("02000000")},
                {3, 11111111LL, QStringLiteral("01000000")},
                {4, 22222222LL, QStringLiteral("10000000")}});
    }

    // Reads the rows in the order shown; the first column also holds the value that a choice
    // returns.
    QStringList firstColumn() const
    {
        QStringList values;
        const QAbstractItemModel* model = window.grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, 0).data().toString();
        return values;
    }

    // Declaration order matters: scope refers to dialogs and driver to window, and destruction
    // runs backwards, so each user goes before what it uses.
    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
    TfAltszur window{windowContext()};
    WindowDriver driver{window};
};

// One kind of pick list with what it must show, and the answer expected when OK is pressed without
// moving from the initial row.
struct KindCase {
    const char* name;
    const char* heading;
    QStringList titles;
    QList<int> widths;
    QStringList firstColumn;
    const char* okValue;
};

class PickListKindRows : public PickListBase, public ::testing::WithParamInterface<KindCase> {};

// Decodes as UTF-8, because the expected texts contain accented letters.
QStringList words(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Each pair of widths adds up to 288, whichever column is the wide one. The names under DOLGOZONEV
// follow the Hungarian alphabet: Á sorts with A, and "cs" is a letter of its own after "cz", so
// Czakó precedes Csányi. Plain code point order would swap those two and put Ábel last.
const KindCase kindCases[] = {
    {"HONAP", "Hónap kiválasztása", words({"Hónap", "Hónév"}), {60, 228}, words({"1", "2", "3"}), "1"},
    {"EV", "Év kiválasztása", words({"Év", "Év"}), {60, 228}, words({"2024", "2023"}), "2024"},
    {"SZEMELY",
     "Dolgozó kiválasztása",
     words({"Személy", "Név"}),
     {60, 228},
     words({"101", "102", "103", "104"}),
     "101"},
    {"DOLGOZONEV",
     "Dolgozó kiválasztása",
     words({"Név", "Személy"}),
     {228, 60},
     words({"Ábel Ádám", "Czakó Béla", "Csányi Anna", "Zsiga Péter"}),
     "Ábel Ádám"},
    {"KIFH",
     "Kifizető hely kiválasztása",
     words({"Kifizető hely", "Megnevezés"}),
     {120, 168},
     words({"1", "2"}),
     "1"},
    {"FEOR", "FEOR kiválasztása", words({"FEOR", "Megnevezés"}), {120, 168}, words({"1110"}), "1110"},
    {"SZERV",
     "Szervezeti egység kiválasztása",
     words({"Szervezeti egység", "Megnevezés"}),
     {120, 168},
     words({"10", "30"}),
     "10"},
    {"JOGCIM", "Jogcím kiválasztása", words({"Jogcím", "Név"}), {60, 228}, words({"100", "200"}), "100"},
    {"IDOKOD", "Időjogcím kiválasztása", words({"Kód", "Név"}), {60, 228}, words({"5"}), "5"},
    {"JARULEK",
     "Járulék kiválasztása",
     words({"Kód", "Név"}),
     {30, 258},
     words({"1", "9", "10", "12", "13", "14", "18", "23", "24", "30"}),
     "1"},
    {"SZTJARULEK",
     "Járulék kiválasztása",
     words({"Kód", "Név"}),
     {30, 258},
     words({"1", "9", "13", "14", "18", "23", "24"}),
     "1"},
    {"ADOK_KAPOK",
     "Partnercég kiválasztása",
     words({"Kód", "Név"}),
     {30, 258},
     words({"11111111", "33333333"}),
     "11111111"},
    {"IDOKERET", "Időkeret kiválasztása", words({"Kód", "Név"}), {30, 258}, words({"1", "2"}), "1"},
};

} // namespace

// Takes one kind through its whole life: Init(), show, OK, GetChoice(). The default "alap" is not
// an expected value of any kind, so getting it back would reveal a lost choice.
TEST_P(PickListKindRows, ShowsTheRowsHeadingAndColumnsAndAnswersTheCurrentRow)
{
    const KindCase& c = GetParam();
    window.Init(QString::fromLatin1(c.name));
    driver.show();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.heading));
    EXPECT_EQ(driver.text(QStringLiteral("lFejlec")), QString::fromUtf8(c.heading));
    const QAbstractItemModel* model = window.grid()->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ((QStringList{model->headerData(0, Qt::Horizontal).toString(),
                           model->headerData(1, Qt::Horizontal).toString()}),
              c.titles);
    EXPECT_EQ((QList<int>{window.grid()->columnWidth(0), window.grid()->columnWidth(1)}), c.widths);
    EXPECT_EQ(firstColumn(), c.firstColumn);
    // The window counts as open only while it is shown; OK must bring the count back to 0.
    EXPECT_EQ(OpenFormCount(), 1);

    driver.press(QStringLiteral("bOK"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(window.GetChoice(QStringLiteral("alap")), QString::fromUtf8(c.okValue));
}

// Runs the test once for each element of kindCases, so a further kind needs only a further element
// there.
INSTANTIATE_TEST_SUITE_P(Kinds, PickListKindRows, ::testing::ValuesIn(kindCases), CaseName());

using PickList = PickListBase;

TEST_F(PickList, ClosingByTheCloseBoxAfterAnEarlierChoiceGivesTheDefault)
{
    window.Init(QStringLiteral("SZEMELY"));
    driver.show();
    // Row 2 is made current through its name column, yet the answer must be 103 from the first
    // column.
    window.grid()->setCurrentIndex(window.grid()->model()->index(2, 1));
    driver.press(QStringLiteral("bOK"));
    EXPECT_EQ(window.GetChoice(QStringLiteral("mező")), QStringLiteral("103"));

    // The same window is reused, so Init() has to forget the 103 chosen before; otherwise closing
    // without a choice would return it in place of the default.
    window.Init(QStringLiteral("SZEMELY"));
    driver.show();
    EXPECT_TRUE(driver.close());
    EXPECT_EQ(window.GetChoice(QStringLiteral("mező")), QStringLiteral("mező"));
    EXPECT_EQ(OpenFormCount(), 0);

    window.Init(QStringLiteral("SZEMELY"));
    driver.show();
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.GetChoice(QStringLiteral("mező")), QStringLiteral("mező"));
}

// The single click comes first, as it does with a real mouse. visualRect() gives viewport
// coordinates, so the events go to the viewport and not to the grid itself.
TEST_F(PickList, ADoubleClickChoosesTheRow)
{
    window.Init(QStringLiteral("DOLGOZONEV"));
    driver.show();
    const QModelIndex row = window.grid()->model()->index(3, 0);
    window.grid()->setCurrentIndex(row);
    const QPoint at = window.grid()->visualRect(row).center();
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.grid()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetChoice({}), QStringLiteral("Zsiga Péter"));
}

// OK with no row differs from cancelling: it yields an empty string, while cancelling would give
// back the default "100".
TEST_F(PickList, AnEmptyTableGivesAnEmptyChoiceOnOk)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_jt"));
    window.Init(QStringLiteral("JOGCIM"));
    driver.show();
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);
    driver.press(QStringLiteral("bOK"));
    EXPECT_EQ(window.GetChoice(QStringLiteral("100")), QString());
}

// The heading acts as a button in one kind only. For KIFH the press leaves the window open, and
// cancelling returns the default; for ADOK_KAPOK it closes the window with PickAllPartners as the
// choice.
TEST_F(PickList, TheHeadingPicksEveryPartnerOnlyInThePartnerList)
{
    window.Init(QStringLiteral("KIFH"));
    driver.show();
    driver.press(QStringLiteral("lFejlec"));
    EXPECT_TRUE(window.isVisible());
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.GetChoice(QStringLiteral("1")), QStringLiteral("1"));

    window.Init(QStringLiteral("ADOK_KAPOK"));
    driver.show();
    driver.press(QStringLiteral("lFejlec"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetChoice(QStringLiteral("0")), PickAllPartners);
    EXPECT_EQ(OpenFormCount(), 0);
}

// A name outside the known kinds is no error: the title and the list stay empty, and the window
// can still be cancelled.
TEST_F(PickList, AnUnknownKindShowsAnEmptyList)
{
    window.Init(QStringLiteral("NINCS"));
    driver.show();
    EXPECT_EQ(window.windowTitle(), QString());
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.GetChoice(QStringLiteral("x")), QStringLiteral("x"));
}

// The range row of the filter pages: the pick button puts the chosen value into its end; an end left
// empty reads as its default meanwhile and gets it back when the focus leaves it.
TEST_F(PickList, RangeRowPicksIntoItsEndAndFallsBackToItsDefaults)
{
    // Owns the row and the other field as their parent, so neither is deleted by hand.
    QWidget page;
    auto* places = new CodeRangeRow(windowContext(), query::RangeKind::PayingPlace,
                                    QStringLiteral("cbKifhTol"), QStringLiteral("cbKifhIg"), &page);
    // A second field that exists only to take the focus away from the range row later on.
    auto* other = new QLineEdit(&page);
    other->setObjectName(QStringLiteral("eMas"));
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(places);
    layout->addWidget(other);
    WindowDriver pageDriver{page};
    pageDriver.show();
    int edits = 0;
    QObject::connect(places, &CodeRangeRow::edited, [&edits] { ++edits; });

    places->setDefaults(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(pageDriver.text(QStringLiteral("lKifhTol")), QStringLiteral("1"));
    EXPECT_EQ(pageDriver.text(QStringLiteral("cbKifhIg")), QStringLiteral("2"));
    // Setting the defaults counts as two edits, for the two ends of the range.
    EXPECT_EQ(edits, 2);

    // While the field is empty, value() already answers with the default 2; the visible text
    // returns only when the focus moves to the other field.
    pageDriver.type(QStringLiteral("cbKifhIg"), QString());
    const query::CodeRange range = places->value();
    EXPECT_EQ(range.kind, query::RangeKind::PayingPlace);
    EXPECT_EQ(range.to, QStringLiteral("2"));
    pageDriver.focus(QStringLiteral("eMas"));
    EXPECT_EQ(pageDriver.text(QStringLiteral("cbKifhIg")), QStringLiteral("2"));

    // The pick list opens on the kind's rows (paying places 1 and 2); OK takes the second.
    QTimer::singleShot(0, [] {
        // Queued before the button is pressed, because the press does not return until the pick
        // list closes. The timer fires while the list is open and answers it from inside.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* list = qobject_cast<TfAltszur*>(w);
            // The fixture's own window is a TfAltszur too but is never shown in this test, so the
            // visibility check singles out the list that the row opened.
            if (!list || !list->isVisible())
                continue;
            list->grid()->setCurrentIndex(list->grid()->model()->index(1, 0));
            list->findChild<QPushButton*>(QStringLiteral("bOK"))->click();
        }
    });
    pageDriver.press(QStringLiteral("cbKifhTolButton"));
    // Row 1 of the list is paying place 2, which replaces the default 1 in the lower end.
    EXPECT_EQ(pageDriver.text(QStringLiteral("cbKifhTol")), QStringLiteral("2"));
    places->setDefaultsShown(false);
    EXPECT_FALSE(pageDriver.isShown(QStringLiteral("lKifhIg")));
}
