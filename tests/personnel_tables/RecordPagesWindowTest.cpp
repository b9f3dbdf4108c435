// The person record's notes, posting page, name change dialog and range filter driven through their
// named controls on a real database.
#include "../personnel_record/PersonRows.h"
#include "core/ui/OpenForms.h"
#include "core/worklist/PersonDocumentsReport.h"
#include "core/worklist/WorkListReport.h"
#include "personnel/fields/FieldRules.h"
#include "personnel/presets/PresetPageHooks.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/dialogs/TfSztnevmod.h"
#include "personnel/record/dialogs/TfSztszures.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "personnel/tables/RecordDocuments.h"
#include "personnel/tables/RecordTableData.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Drives the record window and two of its dialogs as a user would, and then checks the controls,
// the edit state and the stored rows against each other. SetUp fills the tables, builds the
// window, connects saves, field rules and preset pages, and only then runs Init and shows it. A
// change in a field opens an edit, the page's OK button runs its save, and a successful save
// closes the edit again.
class RecordPagesWindowTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        // The types S1 to S6 have one code each; S has two, and K has one. Types are plain ASCII,
        // while the names hold accented letters and are therefore read as UTF-8 below.
        const std::tuple<const char*, int, const char*> codes[] = {
            {"S1", 1, "Munkaviszony"}, {"S2", 0, "Aktív állományú"},
            {"S3", 1, "Havibér"},      {"S4", 1, "Férfi"},
            {"S5", 1, "Összevont"},    {"S6", 1, "Igen"},
            {"S", 1, "Központ"},       {"S", 2, "Üzem"},
            {"K", 1, "Budapest"}};
        // One counter for all rows, so the ids run from 900 to 908 without a clash between types.
        int id = 900;
        for (const auto& [type, code, name] : codes) {
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :t, :k, :n)"));
            q.bind(QStringLiteral("id"), id++)
                .bind(QStringLiteral("t"), QString::fromLatin1(type))
                .bind(QStringLiteral("k"), code)
                .bind(QStringLiteral("n"), QString::fromUtf8(name))
                .execSql();
        }
        // Year 2024 and month 3 agree with the fixed clock of the fixture, and with row 802 of a
        // later test, which has to be the current month.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        // The window as the program registers it: with the pages' saves, field rules and preset pages.
        window = std::make_unique<TfSzt1>(windowContext());
        ConnectRecordSaves(*window, windowContext());
        ConnectFieldRules(*window, windowContext());
        ConnectPresetPages(*window, windowContext());
        // If Init fails, SetUp ends here and the test body does not run, so no test works with a
        // missing driver.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    void TearDown() override
    {
        // The driver refers to the window, so it is released first; the window follows while the
        // session is still open.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Opens a page inside the tab with index 7. Edit state is applied afterwards, because which
    // buttons are shown depends on the page that is open by then.
    void showFormsPage(int subPage)
    {
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(7);
        driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(subPage);
        window->ApplyEditState();
    }

    platform::ScriptedDialogs dialogs;
    // Takes effect as the fixture is constructed, before SetUp builds the window, so a message
    // raised during Init is caught too. The same holds for the clock below.
    platform::DialogsOverride scope{dialogs};
    platform::ScopedClock clock{QDate(2024, 3, 15)};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(RecordPagesWindowTest, NotesAreAddedModifiedAndACancelDropsThePendingOperation)
{
    const int person = window->personId();
    showFormsPage(7);
    // Nothing to modify or delete yet.
    driver->press(QStringLiteral("bModositalarm"));
    EXPECT_FALSE(window->editState().isEditing());

    driver->press(QStringLiteral("bFelvitelalarm"));
    // The panel and its buttons carry the number of the save page in their names, so the names are
    // built from the enum and not written out.
    EXPECT_TRUE(driver->isShown(QStringLiteral("pRendben%1").arg(static_cast<int>(TfSzt1::SavePage::Notes))));
    driver->get<QPlainTextEdit>(QStringLiteral("mFeljegyzes"))
        .setPlainText(QStringLiteral("Orvosi vizsgálat"));
    driver->press(QStringLiteral("btnOk%1").arg(static_cast<int>(TfSzt1::SavePage::Notes)));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_alarm WHERE szem_id = %1").arg(person)),
              1);
    // The reference is used again at the end of the test, after two more operations, so a reload
    // has to refill this grid and not put another in its place.
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgFeljegyzes"));
    ASSERT_EQ(grid.rowCount(), 1);
    // A note that was just added has no active mark and is shown in green.
    EXPECT_EQ(grid.item(0, 0)->background().color(), QColor(196, 255, 196));
    EXPECT_FALSE(window->editState().isEditing());

    // "Mégsem" of a modification restores the note and ends the edit.
    driver->press(QStringLiteral("bModositalarm"));
    driver->get<QPlainTextEdit>(QStringLiteral("mFeljegyzes")).setPlainText(QStringLiteral("Más szöveg"));
    // Both the text and the box are changed, so that the cancel has two things to put back.
    // Restoring only the text would leave the box ticked.
    driver->get<QCheckBox>(QStringLiteral("cbAktiv")).setChecked(true);
    driver->press(QStringLiteral("btnMegsem%1").arg(static_cast<int>(TfSzt1::SavePage::Notes)));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(driver->get<QPlainTextEdit>(QStringLiteral("mFeljegyzes")).toPlainText(),
              QStringLiteral("Orvosi vizsgálat"));
    EXPECT_FALSE(driver->get<QCheckBox>(QStringLiteral("cbAktiv")).isChecked());

    // A modification with the box ticked makes the note active (red).
    driver->press(QStringLiteral("bModositalarm"));
    // The box alone is changed this time; the text stays as it was stored.
    driver->get<QCheckBox>(QStringLiteral("cbAktiv")).setChecked(true);
    driver->press(QStringLiteral("btnOk%1").arg(static_cast<int>(TfSzt1::SavePage::Notes)));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT aktiv FROM zrk_alarm")).toString(), QStringLiteral("I"));
    EXPECT_EQ(grid.item(0, 0)->background().color(), QColor(255, 196, 196));
}

TEST_F(RecordPagesWindowTest, PostingPageKeepsTypedTaxNumberOnClickAndSaves)
{
    const int person = window->personId();
    showFormsPage(4);
    driver->type(QStringLiteral("eTvBsz"), QStringLiteral("12345678211"));
    // A click into the filled field must not replace what was typed. The value is checked before
    // the save, so a loss could not be hidden by a later reload.
    QTest::mouseClick(&driver->get<QLineEdit>(QStringLiteral("eTvBsz")), Qt::LeftButton);
    EXPECT_EQ(driver->text(QStringLiteral("eTvBsz")), QStringLiteral("12345678211"));
    driver->type(QStringLiteral("eTvNeve"), QStringLiteral("Példa Bt."));
    driver->press(QStringLiteral("btnOk%1").arg(static_cast<int>(TfSzt1::SavePage::Posting)));
    EXPECT_EQ(
        instanceValue(
            QStringLiteral("SELECT kodch FROM zrk_kszt3 WHERE tipus = 'TV' AND szem_id = %1").arg(person))
            .toString(),
        QStringLiteral("12345678211"));
    // The page still shows the company name after the save, so whatever is refreshed then does not
    // empty the field.
    EXPECT_EQ(driver->text(QStringLiteral("eTvNeve")), QStringLiteral("Példa Bt."));
}

TEST_F(RecordPagesWindowTest, TablePagesShowThePerson)
{
    const int person = window->personId();
    // The same month in two successive years. Both rows enter the hourly figure, while the amount
    // field shows only the 330000 of 2024.
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, tavbao, tavbai) VALUES "
                               "(801, %1, 2023, 3, 300000, 150), (802, %1, 2024, 3, 330000, 165)")
                    .arg(person));
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, dio, dio2, admod) VALUES "
                               "(150, 'Prémium és jutalom', 1, 'NN', 'I', 2)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, osszeg) VALUES "
                               "(810, %1, 150, 2024, 2, 125000)")
                    .arg(person));
    // The window loaded the person during SetUp, before these rows existed. Without a reload the
    // pages would still show the earlier state.
    window->ReloadPerson();
    showFormsPage(5);
    auto& tables = driver->get<QTabWidget>(QStringLiteral("PageControl3"));
    tables.setCurrentIndex(0);
    // The inner tab was set after showFormsPage had applied the state, so it is applied again for
    // the page now open.
    window->ApplyEditState();
    // 630000 Ft over 315 hours: 2000 Ft an hour.
    EXPECT_EQ(driver->text(QStringLiteral("eTavora")), QStringLiteral("2000.00"));
    EXPECT_EQ(driver->text(QStringLiteral("eAOsszeg")), QStringLiteral("330000"));
    // A typed average is stored on "Rendben" for the grid's month.
    driver->type(QStringLiteral("eAOsszeg"), QStringLiteral("340000"));
    driver->type(QStringLiteral("eAIdo"), QStringLiteral("170"));
    driver->press(QStringLiteral("btnOk%1").arg(static_cast<int>(TfSzt1::SavePage::AbsenceFee)));
    EXPECT_FALSE(window->editState().isEditing());
    // The typed average goes into columns of its own, in row 802 for March 2024.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT atloszu FROM zrk_havi WHERE id = 802")).toDouble(),
              340000.0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT atlidou FROM zrk_havi WHERE id = 802")).toDouble(), 170.0);
    // The non-regular income, collected.
    tables.setCurrentIndex(4);
    window->ApplyEditState();
    // The list is filled by this button and not by opening the page. It finds the single item of
    // February 2024 with its 125000.
    driver->press(QStringLiteral("bLegyujt"));
    ASSERT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgNrJov")).rowCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("eNrOsszeg")), QStringLiteral("125000"));
    // Its period, changed in the date field, is stored on "Rendben".
    auto& from = driver->get<QDateEdit>(QStringLiteral("dtNrTol"));
    from.setFocus();
    // Selects the month part, so that the Up key moves the date by one month; with another part
    // selected it would change the day or the year.
    from.setCurrentSection(QDateTimeEdit::MonthSection);
    // Read before the key press, so the expected date is worked out from what the field showed and
    // does not depend on how the period was first set.
    const QDate before = from.date();
    QTest::keyClick(&from, Qt::Key_Up);
    driver->press(QStringLiteral("btnOk%1").arg(static_cast<int>(TfSzt1::SavePage::IrregularIncome)));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT iszaktol FROM zrk_list_nrjov")).toDate(),
              before.addMonths(1));
    // The income certificate's months: the prior year's month rows are made once.
    tables.setCurrentIndex(3);
    // Leaves the page and opens it again, since it is the second opening that could add the month
    // rows twice.
    tables.setCurrentIndex(2);
    tables.setCurrentIndex(3);
    // Twelve in total: March 2023 was inserted above as row 801, so eleven are added and the
    // existing one is kept.
    EXPECT_EQ(
        instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2023 AND szem_id = %1").arg(person)),
        12);
    // Walks through every table page while the person has data, so each page is opened and drawn
    // at least once.
    for (int i = 0; i < tables.count(); ++i) {
        tables.setCurrentIndex(i);
        testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_tables_%1").arg(i));
    }
    // Page 5 is left out because the loop above has just gone through its inner pages.
    for (int s : {4, 6, 7, 8}) {
        showFormsPage(s);
        testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_forms_%1").arg(s));
    }
}

// A field of a page built outside the window's own field helper, and the page's save.
struct PageField {
    // Used as the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int subPage;   // of "Nyomtatványok"
    int tablePage; // of "Táblázatok"; -1 for a page of its own
    // The control's object name. Its widget type is not given here; the test finds it out by
    // looking the name up as one type after another.
    const char* field;
    TfSzt1::SavePage save;
};

class RecordPageFieldTest : public RecordPagesWindowTest, public ::testing::WithParamInterface<PageField> {};

// The first change the user makes starts the edit; "Rendben" runs the page's save and ends it.
TEST_P(RecordPageFieldTest, ChangeStartsTheEditAndRendbenSaves)
{
    const PageField& c = GetParam();
    int saves = 0;
    // Replaces the save connected in SetUp by a counter, so the test covers the way from the field
    // to the hook and writes nothing. Returning true reports success, which is what lets the edit
    // end. The function refers to a local variable and must not run after the test body.
    window->setPageSave(c.save, [&saves] {
        ++saves;
        return true;
    });
    showFormsPage(c.subPage);
    if (c.tablePage >= 0) {
        driver->get<QTabWidget>(QStringLiteral("PageControl3")).setCurrentIndex(c.tablePage);
        window->ApplyEditState();
    }
    const QString ok = QStringLiteral("btnOk%1").arg(static_cast<int>(c.save));
    // The button must be hidden at first; otherwise finding it shown after the change would prove
    // nothing.
    ASSERT_FALSE(driver->isShown(ok));
    const QString field = QString::fromLatin1(c.field);
    // The change is made in the way that suits the control: a key press for a date, the last item
    // for a list, typed digits for the rest. Going through the widget matters, because the edit
    // has to start from its own change signal.
    if (auto* date = driver->find<QDateEdit>(field)) {
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Up);
    } else if (auto* box = driver->find<QComboBox>(field)) {
        driver->pick(field, box->itemText(box->count() - 1));
    } else {
        driver->type(field, QStringLiteral("12"));
    }
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_TRUE(window->hasPendingEdits());
    ASSERT_TRUE(driver->isShown(ok));
    EXPECT_TRUE(driver->get<QWidget>(ok).isEnabled());
    driver->press(ok);
    // Exactly one call, so a page connected to the button twice would be noticed.
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_FALSE(driver->isShown(ok));

    // After the save the next change starts a new edit.
    if (!driver->find<QDateEdit>(field) && !driver->find<QComboBox>(field)) {
        // Typed as 3 after 12, so the text really changes. Date and list fields are left out of
        // this second round.
        driver->type(field, QStringLiteral("3"));
        EXPECT_TRUE(driver->isShown(ok));
    }
}

// The benefit fields carry type and position in their names: eTb21_0 is the start year of type 21,
// the first of six parts, and eTb23_5 the end day of type 23, the last. They stand on a page of
// their own, hence -1 for the table page.
INSTANTIATE_TEST_SUITE_P(
    Pages, RecordPageFieldTest,
    ::testing::Values(PageField{"AbsenceFeeAmount", 5, 0, "eAOsszeg", TfSzt1::SavePage::AbsenceFee},
                      PageField{"AbsenceFeeMultiplier", 5, 0, "eTavtelj", TfSzt1::SavePage::AbsenceFee},
                      PageField{"NonRegularIncomeStart", 5, 4, "dtNrTol", TfSzt1::SavePage::IrregularIncome},
                      PageField{"NonRegularIncomeEnd", 5, 4, "dtNrIg", TfSzt1::SavePage::IrregularIncome},
                      PageField{"MonthRate", 5, 7, "eAdatDej", TfSzt1::SavePage::MonthRates},
                      PageField{"MonthAllowance", 5, 7, "eAdatTesti", TfSzt1::SavePage::MonthRates},
                      PageField{"MonthAllowanceType", 5, 7, "cbAdatSzochoTipus",
                                TfSzt1::SavePage::MonthRates},
                      PageField{"BenefitPeriodYear", 8, -1, "eTb21_0", TfSzt1::SavePage::BenefitPeriods},
                      PageField{"BenefitPeriodEndDay", 8, -1, "eTb23_5", TfSzt1::SavePage::BenefitPeriods}),
    [](const ::testing::TestParamInfo<PageField>& c) { return std::string(c.param.name); });

TEST_F(RecordPagesWindowTest, NameChangeTakesThePartsOfThePersonAndStaysOpenWhenTheSaveFails)
{
    const int person = window->personId();
    // Sets the separate name parts, which the dialog shows in its fields. It is done before Init,
    // where the dialog reads the person.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev_vez = 'Zöld', nev_ker1 = 'Ágnes' WHERE szem_id = %1")
                    .arg(person));
    TfSztnevmod dialog(windowContext());
    WindowDriver d(dialog);
    dialog.Init(QString::number(window->personId()));
    d.show();
    EXPECT_EQ(d.text(QStringLiteral("eVez")), QStringLiteral("Zöld"));
    d.type(QStringLiteral("eVez"), QStringLiteral("Kék"));
    // The full name follows each change of a part. The blank at the end comes from the empty
    // second given name.
    EXPECT_EQ(d.text(QStringLiteral("eNev")), QStringLiteral("Kék Ágnes "));
    // Marks the change as a change of name, so the save also needs a history row. Only with that
    // row can the occupied id below stop it.
    d.get<QRadioButton>(QStringLiteral("rbNevvaltozas")).setChecked(true);
    // The history row's id is taken: the save fails, nothing changes, the dialog keeps its entries.
    const int nextId = instanceCount(QStringLiteral("SELECT id FROM zrk__sys_id_seq")) + 1;
    // Takes the id that the sequence will give next, which is its present value plus one. The row
    // belongs to person 0 and type X, so it stays apart from real data and can be deleted by its
    // type.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus) VALUES (%1, 0, 'X')").arg(nextId));
    EXPECT_FALSE(dialog.accept());
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The family name is still the old one in the database while the dialog keeps the new one, so
    // the user can try again without typing.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev_vez FROM zrk_kszt WHERE szem_id = %1").arg(person))
                  .toString(),
              QStringLiteral("Zöld"));
    EXPECT_EQ(d.text(QStringLiteral("eVez")), QStringLiteral("Kék"));
    testsupport::saveWindowSample(dialog, QStringLiteral("TfSztnevmod"));
    // Once the occupied id is free, the same entries are saved by a second accept. The single EN
    // row then shows that the failed attempt left none behind.
    instanceSql(QStringLiteral("DELETE FROM zrk_kszt3 WHERE tipus = 'X'"));
    EXPECT_TRUE(dialog.accept());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'EN'")), 1);

    // The next use starts from the person row, not from what this use left.
    dialog.Init(QStringLiteral("2"));
    // The dialog object is used again for person 2, so this shows that Init replaces the fields
    // and does not keep the earlier entry.
    EXPECT_NE(d.text(QStringLiteral("eVez")), QStringLiteral("Kék"));
}

TEST_F(RecordPagesWindowTest, RangeFilterNarrowsTheList)
{
    // The last part of the context looks up windows by name. It returns the window of this test,
    // which is how the filter reaches the list it has to narrow.
    TfSztszures filter(WindowContext{module.get(), nullptr, nullptr, [this](const QString& name) -> QWidget* {
                                         return name == QStringLiteral("TfSzt1") ? window.get() : nullptr;
                                     }});
    WindowDriver d(filter);
    d.show(); // its activation fills the bounds
    EXPECT_TRUE(filter.acceptShown());
    // Taken before the filter is applied, as the number to compare with at the end.
    const int all = window->listRowCount();
    const QString highest = d.text(QStringLiteral("eszurig"));
    // One above the upper end makes an empty range, so it is refused. Equal ends, set next, are
    // accepted and leave one person number.
    d.type(QStringLiteral("eszurtol"), QString::number(highest.toInt() + 1));
    EXPECT_FALSE(filter.acceptShown());
    d.type(QStringLiteral("eszurtol"), highest);
    // Narrows a second range as well; the filter has to stay acceptable with both set.
    d.type(QStringLiteral("eszervig"), QStringLiteral("1"));
    ASSERT_TRUE(filter.acceptShown());
    testsupport::saveWindowSample(filter, QStringLiteral("TfSztszures"));
    // Up to here the filter was only checked. This call applies it to the window's list.
    filter.accept();
    EXPECT_LT(window->listRowCount(), all);
}

// Every text of the pages, joined with "|".
QString pageTexts(const platform::ReportDocument& document)
{
    // The separator keeps neighbouring items apart, so a searched text is found only when it
    // stands within one item.
    QStringList texts;
    for (const platform::ReportPage& page : document.pages)
        for (const platform::ReportItem& item : page.items)
            texts << item.text;
    return texts.join(QLatin1Char('|'));
}

// With ZRK_REPORT_SAMPLES set, the PDF of a printout goes to that folder.
void writeSample(const platform::ReportDocument& document, const QString& name)
{
    // Unset and empty are treated alike, so a normal run writes no files and the tests do not
    // depend on the folder.
    if (qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES"))
        return;
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    // Creates missing parent folders too and does no harm if the folder is already there.
    QDir().mkpath(folder);
    platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                           QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

TEST_F(RecordPagesWindowTest, PrintoutsLayOutThePersonsFigures)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, dio, dio2, admod) VALUES "
                       "(100, 'Alapbér', 1, 'NI', 'N', 1), (150, 'Prémium és jutalom', 1, 'NN', 'I', 2)"));
    // Each round adds a month name for 2024 and an amount of 612000 for 2023, with ids 701 to 712.
    // The later item uses 800 and stays clear of them.
    for (int m = 1; m <= 12; ++m) {
        // The placeholder %1 occurs twice, and one arg call fills both, giving for example 3 and
        // 'Hónap 3'.
        instanceSql(QStringLiteral(
                        "INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2024, %1, 'Hónap %1')")
                        .arg(m));
        instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, osszeg) VALUES "
                                   "(%1, 1, 100, 2023, %2, 612000)")
                        .arg(700 + m)
                        .arg(m));
    }
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, osszeg) VALUES (800, "
                               "1, 150, 2024, 2, 1250000)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_csp (szem_id, nev, adosz) VALUES (1, 'Zöld Bence Árpád', '8412345678')"));
    RecordTableData data(dm().adoPeldany, [this] { return dm().NextId(); });
    // Collects item 150 of February 2024 first, because the supplement sheet further down is
    // expected to name it.
    data.collectNonRegularIncome(1, 2024);

    // Printing has two steps: the data class writes the list and returns its id, then the report
    // is built from the rows with that id. The result may be empty, so it is checked before it is
    // used.
    const auto income =
        WorkListReport::build(dm().adoPeldany, data.incomeCertificateList(1, 2024), QLatin1Char('2'));
    ASSERT_TRUE(income.has_value());
    EXPECT_TRUE(pageTexts(*income).contains(QStringLiteral("Jövedelemigazolás - Zöld Ágnes (10)")));
    // The sum of the prior year, 12 times 612000, printed with blanks between the groups of
    // thousands.
    EXPECT_TRUE(pageTexts(*income).contains(QStringLiteral("7 344 000")));
    writeSample(*income, QStringLiteral("jovedelemigazolas"));

    const auto supplement =
        WorkListReport::build(dm().adoPeldany, data.supplementSheetList(1, 2024), QLatin1Char('1'));
    ASSERT_TRUE(supplement.has_value());
    EXPECT_TRUE(pageTexts(*supplement).contains(QStringLiteral("Prémium és jutalom")));
    writeSample(*supplement, QStringLiteral("potlap"));

    // Takes its ids from the same source as the table data above, so the lists of both get
    // different ids in the shared table.
    RecordDocuments docs(
        dm().adoPeldany, [this] { return dm().NextId(); }, QStringLiteral("7"));
    const auto family = PersonDocumentsReport::build(
        dm().adoPeldany, docs.declarationList(QStringLiteral("ZRK_lista_csaladikedv_2020"), 1, 2024), 0,
        QLatin1Char('G'));
    // The dependant's line has to reach the page as one item; if it were split, the separator
    // would stand inside the searched text.
    EXPECT_TRUE(pageTexts(family).contains(
        QStringLiteral("Eltartott: Zöld Bence Árpád, adóazonosító jel: 8412345678")));
    writeSample(family, QStringLiteral("csaladi"));
    const auto marriage = PersonDocumentsReport::build(
        dm().adoPeldany, docs.declarationList(QStringLiteral("ZRK_lista_elsohazas_2020"), 1, 2024), 0,
        QLatin1Char('J'));
    EXPECT_TRUE(pageTexts(marriage).contains(QStringLiteral("Első házasok kedvezménye nyilatkozat")));
    writeSample(marriage, QStringLiteral("elsohazas"));
}

} // namespace
