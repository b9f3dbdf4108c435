// The record's rules that need no database: flag strings, the transfer flag, the allowance texts,
// the keys, the edit state and the list's ordering.
#include "core/persons/PersonList.h"
#include "personnel/record/EditState.h"
#include "personnel/record/PersonFlags.h"
#include "personnel/record/PersonSearch.h"
#include "personnel/record/RecordKeys.h"
#include "personnel/record/RowValues.h"
#include "platform/data/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonFlagsTest, ShortFlagStringsReadAsEmptyPositions)
{
    // Positions count from 1, one character each: '1' is the guaranteed minimum, 'N' the
    // assessment choice, 'I' no employer assessment, '2' the family choice, 'R' the rehab mark. A
    // string that ends early is valid input and the rest takes defaults.
    const PersonFlags shortOne = PersonFlags::decode(QStringLiteral("1NI2R"));
    EXPECT_TRUE(shortOne.guaranteedMinimum);
    EXPECT_EQ(shortOne.assessmentChoice, QStringLiteral("N"));
    EXPECT_TRUE(shortOne.noEmployerAssessment);
    EXPECT_EQ(shortOne.adHocFamilyChoice, 2);
    EXPECT_EQ(shortOne.rehab, QStringLiteral("R"));
    // Positions 7 to 9 are missing: no time frame, a checked relationship, a fixed term.
    EXPECT_EQ(shortOne.timeFrameCaption(), QStringLiteral("Időkeretet nem használ"));
    EXPECT_TRUE(shortOne.employmentRelationship);
    EXPECT_EQ(shortOne.fixedTermCaption(), QStringLiteral("Határozott időre szóló szerződés"));

    // Position 4 serves two readings, a digit for the family choice or 'I' for a transferee, so
    // here the choice is 0 and the transferee flag is set. Position 8 'I' keeps the relationship,
    // position 9 'N' turns the fixed term off.
    const PersonFlags full = PersonFlags::decode(QStringLiteral("0__I___IN"));
    EXPECT_FALSE(full.guaranteedMinimum);
    EXPECT_EQ(full.adHocFamilyChoice, 0); // 'I' is no family choice
    EXPECT_TRUE(full.transferee);
    EXPECT_TRUE(full.employmentRelationship);
    EXPECT_FALSE(full.fixedTerm);
    EXPECT_EQ(full.fixedTermCaption(), QStringLiteral("Határozatlan időre szóló szerződés"));
    // An explicit 'N' at position 8 is needed to end the relationship, because a missing one
    // leaves it on.
    EXPECT_EQ(PersonFlags::decode(QStringLiteral("_______N")).relationshipCaption(),
              QStringLiteral("Foglalkozási viszonyt nem eredményező jogv."));
    // A digit outside the known family choices gives 0 and is not passed through: 2 was accepted
    // above, 7 is not.
    EXPECT_EQ(PersonFlags::decode(QStringLiteral("___7")).adHocFamilyChoice, 0);

    // The month's string has its own layout, apart from the person's. Its 'I' characters stand at
    // positions 2, 6 and 7 and match the three flags expected true; the one-character string at
    // the end leaves kata false.
    const MonthFlags month = MonthFlags::decode(QStringLiteral("NINNNIIN"));
    EXPECT_TRUE(month.kata);
    EXPECT_FALSE(month.fourChildren);
    EXPECT_TRUE(month.noMinimumBase);
    EXPECT_TRUE(month.under25);
    EXPECT_FALSE(month.mothersUnder30);
    EXPECT_FALSE(MonthFlags::decode(QStringLiteral("N")).kata);
}

// Holds isNull beside the text because a null column and an empty text toggle differently: null
// gives "___N", empty gives "___I". The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct ToggleCase {
    const char* name;
    QString stored;
    bool isNull;
    QString expected;
};

class TransferFlagTest : public ::testing::TestWithParam<ToggleCase> {};

// The fourth character turns from 'I' to 'N', and from another value to 'I', so a stored family
// choice of 2 is overwritten by the mark. Characters on both sides must survive, as the ninth does
// in "NNN2NNNNI".
TEST_P(TransferFlagTest, SwitchesPositionFourOnly)
{
    EXPECT_EQ(ToggledTransferFlag(GetParam().stored, GetParam().isNull), GetParam().expected);
}

// Padding uses '_' and stops at the fourth position: "1" becomes "1__I", not a string of full
// length.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferFlagTest,
    ::testing::Values(ToggleCase{"NullReadsAsMarked", {}, true, QStringLiteral("___N")},
                      ToggleCase{"ShortIsPadded", QStringLiteral("1"), false, QStringLiteral("1__I")},
                      ToggleCase{"MarkedBecomesUnmarked", QStringLiteral("NNNINNNN"), false,
                                 QStringLiteral("NNNNNNNN")},
                      ToggleCase{"FamilyChoiceBecomesMarked", QStringLiteral("NNN2NNNNI"), false,
                                 QStringLiteral("NNNINNNNI")},
                      ToggleCase{"EmptyText", QString(), false, QStringLiteral("___I")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AllowanceTest, FifteenPercentRoundedHalfToEven)
{
    // 15 percent of 33335 is 5000.25, which rounds down to 5000.
    EXPECT_EQ(allowance::Tax(QStringLiteral("33335")), 5000);
    EXPECT_EQ(allowance::TaxLabel(QStringLiteral("33335")), QStringLiteral("(5000 Ft szja)"));
    // The three halves tell the rounding rule apart: 1.5 goes to 2 and 7.5 to 8, but 4.5 goes to
    // 4, where rounding half up would give 5.
    EXPECT_EQ(allowance::Tax(QStringLiteral("10")), 2);     // 1.5
    EXPECT_EQ(allowance::Tax(QStringLiteral("30")), 4);     // 4.5
    EXPECT_EQ(allowance::Tax(QStringLiteral("50")), 8);     // 7.5
    EXPECT_EQ(allowance::Tax(QStringLiteral("100.5")), 15); // 15.075
    EXPECT_EQ(allowance::TaxLabel(QStringLiteral("0")), QStringLiteral("(0 Ft szja)"));
    // An empty amount is labelled like a zero, so a blank field needs no check by the caller.
    EXPECT_EQ(allowance::TaxLabel(QString()), QStringLiteral("(0 Ft szja)"));
    // A negative amount is held at 0 and does not give -15.
    EXPECT_EQ(allowance::Tax(QStringLiteral("-100")), 0);
    EXPECT_EQ(allowance::Under25Caption(false), QStringLiteral("25 év alattiak szja kedvezményét nem  kéri"));
}

TEST(EditStateTest, LoadingNeverStartsEditingAndNewPersonsReachOnlyTheFirstPages)
{
    EditState state;
    {
        // The pause works by its lifetime: while it exists a field change is refused and leaves
        // the state alone, and the closing brace ends it. Widgets filled during a load must
        // therefore be filled inside such a scope.
        EditState::Pause loading(state);
        EXPECT_FALSE(state.fieldChanged());
    }
    EXPECT_FALSE(state.isEditing());
    EXPECT_TRUE(state.fieldChanged());
    // One changed field is enough to show the star and the accept panel and to lock the lists and
    // actions. The page stays fixed and closing needs a question until the edit ends.
    EditState::Controls c = state.controls(EditState::EmploymentPage);
    EXPECT_TRUE(c.star);
    EXPECT_TRUE(c.acceptPanel);
    EXPECT_FALSE(c.listsEnabled);
    EXPECT_FALSE(c.actionsEnabled);
    EXPECT_TRUE(c.hiddenTabs.isEmpty());
    EXPECT_FALSE(state.mayChangePage());
    EXPECT_TRUE(state.closeNeedsQuestion());

    // A new person may change page although the edit is still open. Which tabs are hidden depends
    // on the page asked for: six on the tax page, none on the labour page.
    state.setNewPerson(true);
    EXPECT_TRUE(state.mayChangePage());
    EXPECT_EQ(state.controls(EditState::TaxPage).hiddenTabs,
              (QList<int>{EditState::AddressPage, EditState::MembershipPage, EditState::PresetPage,
                          EditState::TransferPage, EditState::FormsPage, EditState::SeriesPage}));
    EXPECT_TRUE(state.controls(EditState::LabourPage).hiddenTabs.isEmpty());

    state.finish();
    // Deleting a row locks the page's fields, since there is nothing to type. Starting a new row
    // replaces that mode without a finish in between, and reset then clears both the mode and the
    // star.
    state.startRow(EditState::RowMode::DeleteRow);
    EXPECT_FALSE(state.controls(EditState::MembershipPage).pageFieldsEnabled);
    state.startRow(EditState::RowMode::NewRow);
    EXPECT_TRUE(state.controls(EditState::MembershipPage).pageFieldsEnabled);
    state.reset();
    EXPECT_EQ(state.rowMode(), EditState::RowMode::None);
    EXPECT_FALSE(state.controls(EditState::MembershipPage).star);
}

TEST(RecordKeysTest, KeysByPageAndState)
{
    using Kind = RecordKeyAction::Kind;
    RecordKeyContext c;
    // Page indexes start at 0, so F3 gives 2 and Alt+F2 gives sub-page 1 of page 7.
    EXPECT_EQ(RecordKeyFor(Qt::Key_F3, Qt::NoModifier, c).page, 2);
    const RecordKeyAction sub = RecordKeyFor(Qt::Key_F2, Qt::AltModifier, c);
    EXPECT_EQ(sub.kind, Kind::ShowSubPage);
    EXPECT_EQ(sub.page, 7);
    EXPECT_EQ(sub.subPage, 1);
    EXPECT_EQ(RecordKeyFor(Qt::Key_Escape, Qt::NoModifier, c).kind, Kind::Close);
    // The same letter leads to different fields by page: M goes to cbjogvi here and to eABelep on
    // page 7, sub-page 1, where the panel has to be shown as well.
    EXPECT_EQ(RecordKeyFor(Qt::Key_M, Qt::NoModifier, c).focus, QStringLiteral("cbjogvi"));
    EXPECT_EQ(RecordKeyFor(Qt::Key_N, Qt::ShiftModifier, c).kind, Kind::NameChange);
    EXPECT_EQ(RecordKeyFor(Qt::Key_F, Qt::NoModifier, c).kind, Kind::None); // page 0 has no list
    c.page = 5;
    EXPECT_EQ(RecordKeyFor(Qt::Key_F, Qt::NoModifier, c).kind, Kind::AddRow);
    EXPECT_EQ(RecordKeyFor(Qt::Key_T, Qt::NoModifier, c).kind, Kind::DeleteRow);
    // While the search is active letters belong to the typed text, so F adds no row, but function
    // keys still change the page.
    c.searchActive = true;
    EXPECT_EQ(RecordKeyFor(Qt::Key_F, Qt::NoModifier, c).kind, Kind::None);
    EXPECT_EQ(RecordKeyFor(Qt::Key_F1, Qt::NoModifier, c).kind, Kind::ShowPage);
    c.searchActive = false;
    c.page = 7;
    c.subPage = 1;
    const RecordKeyAction entry = RecordKeyFor(Qt::Key_M, Qt::NoModifier, c);
    EXPECT_EQ(entry.focus, QStringLiteral("eABelep"));
    EXPECT_TRUE(entry.showPanel);
    // Escape closed the record earlier with the same keys; with editing on it does nothing.
    c.editing = true;
    EXPECT_EQ(RecordKeyFor(Qt::Key_Escape, Qt::NoModifier, c).kind, Kind::None);
}

TEST(QuickSearchBoxTest, EnterMakesTheNextSearchOneByName)
{
    QuickSearchBox box;
    // The first argument is the text as it stood before the key, so typing 123 passes "", "1" and
    // "12".
    box.keyPressed(QString(), QLatin1Char('1'), false);
    box.keyPressed(QStringLiteral("1"), QLatin1Char('2'), false);
    box.keyPressed(QStringLiteral("12"), QLatin1Char('3'), false);
    EXPECT_EQ(box.kind(), QuickSearchBox::Kind::Digits);
    // Enter switches the kind to characters even though the box holds nothing but digits.
    box.keyPressed(QStringLiteral("123"), QLatin1Char('\r'), false);
    EXPECT_EQ(box.kind(), QuickSearchBox::Kind::Characters);
    // A name typed from an empty box; its second key turns digits on and off again.
    box.reset();
    box.keyPressed(QString(), QLatin1Char('K'), false);
    box.keyPressed(QStringLiteral("K"), QLatin1Char('o'), false);
    EXPECT_EQ(box.kind(), QuickSearchBox::Kind::Characters);
    // With one character in the box the kind goes to digits, and without a letter in the key
    // nothing turns it back, unlike the 'o' before.
    box.keyPressed(QStringLiteral("K"), QChar(), true);
    EXPECT_EQ(box.kind(), QuickSearchBox::Kind::Digits);
}

TEST(PersonListTest, TitleClicksAlternateAndFilteringReturnsToTheBaseOrder)
{
    PersonList list;
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Dolgozó"));
    list.sortByColumn(QStringLiteral("nev"));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Név"));
    EXPECT_FALSE(list.isDescending());
    // Comparing the end of the statement keeps the test independent of the selected columns.
    EXPECT_TRUE(list.statement().render().sql.endsWith(QStringLiteral("ORDER BY s.nev COLLATE hu")));
    list.sortByColumn(QStringLiteral("nev"));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Név csökkenő"));
    EXPECT_TRUE(list.statement().render().sql.endsWith(QStringLiteral("ORDER BY s.nev COLLATE hu DESC")));
    // The third click is ascending again; there is no unsorted step in the cycle.
    list.sortByColumn(QStringLiteral("nev"));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Név"));
    list.sortByColumn(QStringLiteral("szuldat"));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Dolgozó"));
    // A list of columns is split at the comma, and every part gets its own alias and collation.
    list.sortBy(QStringLiteral("acimv,acimu"), QStringLiteral("Város, utca"));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Város, utca"));
    EXPECT_TRUE(list.statement().render().sql.endsWith(
        QStringLiteral("ORDER BY s.acimv COLLATE hu, s.acimu COLLATE hu")));
    // A filter drops the chosen order, so a sort that should hold has to be set after it.
    list.applyFilter(query::Condition::equals(query::Column::person(QStringLiteral("szerv")), 2));
    EXPECT_TRUE(list.statement().render().sql.endsWith(QStringLiteral("ORDER BY s.szemely")));
    EXPECT_EQ(list.sortLabel(), QStringLiteral("Dolgozó"));
}

TEST(RowValuesTest, NumbersReadTheSameOnBothEngines)
{
    // The same value may arrive as text with trailing zeros or as a number, and both must print
    // alike. Zeros before the decimal point stay, so "612000.00" keeps its thousands; a null gives
    // an empty text, not "0".
    EXPECT_EQ(platform::PlainNumberText(QStringLiteral("18.50")), QStringLiteral("18.5"));
    EXPECT_EQ(platform::PlainNumberText(18.5), QStringLiteral("18.5"));
    EXPECT_EQ(platform::PlainNumberText(QStringLiteral("612000.00")), QStringLiteral("612000"));
    EXPECT_EQ(platform::PlainNumberText(7), QStringLiteral("7"));
    EXPECT_EQ(platform::PlainNumberText(QVariant()), QString());
}

} // namespace
