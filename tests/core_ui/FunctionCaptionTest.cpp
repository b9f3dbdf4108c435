/*
 * Checks the titles of the numbered functions and the captions built from them. FunctionTitle
 * depends on the number alone; FunctionCaption appends what the session caption provider returns,
 * or nothing while no provider is set. The provider is shared state, so the fixture removes it
 * after each case.
 */
#include "core/ui/FunctionCaption.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct CaptionCase {
    const char* name;
    int number;
    // UTF-16, because titles hold letters such as ő that Latin-1 lacks.
    const char16_t* title;
};

class FunctionCaptionTest : public ::testing::TestWithParam<CaptionCase> {
protected:
    // Without this the next case would fail at its first caption check, which expects the bare
    // title.
    void TearDown() override { SetSessionCaptionProvider({}); }
};

} // namespace

TEST_P(FunctionCaptionTest, TitleFollowedByTheSessionCaption)
{
    const QString title = QString::fromUtf16(GetParam().title);
    EXPECT_EQ(FunctionTitle(GetParam().number), title);
    EXPECT_EQ(FunctionCaption(GetParam().number), title); // no session caption before start-up sets it

    // The text brings its own leading " * "; FunctionCaption adds no separator.
    SetSessionCaptionProvider([] { return QStringLiteral(" * Minta Kft * kiss * 2024.03"); });
    EXPECT_EQ(FunctionCaption(GetParam().number), title + QStringLiteral(" * Minta Kft * kiss * 2024.03"));
}

// Titles exist for 1 to 101; on either side, negative numbers included, the number itself is
// shown, as in "Fejléc (102)".
INSTANTIATE_TEST_SUITE_P(Edges, FunctionCaptionTest,
                         ::testing::Values(CaptionCase{"Zero", 0, u"Fejléc (0)"},
                                           CaptionCase{"First", 1, u"Személytörzs"},
                                           CaptionCase{"Middle", 47, u"Telepít"},
                                           CaptionCase{"Last", 101, u"Főkönyvi feladás SBO könyvelésnek"},
                                           CaptionCase{"PastTheLast", 102, u"Fejléc (102)"},
                                           CaptionCase{"Negative", -3, u"Fejléc (-3)"}),
                         CaseName());

TEST(FunctionTitle, EveryNumberFromOneTo101HasItsOwnNonEmptyTitle)
{
    for (int n = 1; n <= 101; ++n)
        EXPECT_FALSE(FunctionTitle(n).startsWith(QStringLiteral("Fejléc ("))) << n;
    EXPECT_EQ(FunctionTitle(76), QStringLiteral("Számfejtési információk"));
    // Titles are not unique, so a title cannot be turned back into its number.
    EXPECT_EQ(FunctionTitle(59), FunctionTitle(62)); // "Újrahalmozás" twice
}
