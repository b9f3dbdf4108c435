/*
 * Checks the count of open windows, which tells whether any window is still open. TfSzovegBe
 * windows keep it up to date themselves, and IncOpenForms and DecOpenForms change it directly. The
 * count is shared by the whole program, so each test starts with ResetOpenForms.
 */
#include "core/ui/OpenForms.h"
#include "core/ui/TfSzovegBe.h"

#include <gtest/gtest.h>

TEST(OpenForms, NoOpenFormsOnlyOnceBothWindowsHaveClosed)
{
    ResetOpenForms();
    TfSzovegBe first;
    TfSzovegBe second;
    first.Init(QStringLiteral("Első"), QStringLiteral("Indoka : "), {}, 10);
    second.Init(QStringLiteral("Második"), QStringLiteral("Indoka : "), {}, 10);
    first.show();
    second.show();
    EXPECT_EQ(OpenFormCount(), 2);
    EXPECT_FALSE(NoOpenForms());

    first.close();
    first.close(); // closing twice lowers the count once
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_FALSE(NoOpenForms());

    second.close();
    EXPECT_TRUE(NoOpenForms());
}

TEST(OpenForms, CounterRoutinesCountRaisesAndLowersAndResetMakesZero)
{
    ResetOpenForms();
    IncOpenForms();
    IncOpenForms();
    DecOpenForms();
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_FALSE(NoOpenForms());
    ResetOpenForms();
    EXPECT_TRUE(NoOpenForms());
}

// The reset has already taken this window out of the count, so its later close must leave 0 and
// not -1.
TEST(OpenForms, AWindowOpenAtTheResetDoesNotPushTheCountBelowZero)
{
    ResetOpenForms();
    TfSzovegBe window;
    window.Init(QStringLiteral("Ok"), QStringLiteral("Indoka : "), {}, 10);
    ResetOpenForms(); // the main window's exit command
    window.close();
    EXPECT_EQ(OpenFormCount(), 0);
}
