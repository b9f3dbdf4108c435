/*
 * Checks the window that asks for a reason, from InputReason through the dialogs in force to the
 * text that comes back. One test presses the buttons of the real window, one answers from a
 * script, and one looks at the defaults set by Init. An answer has two sides: the optional text,
 * and a result word that also tells a cancelled window from a closed one. The open-window count is
 * shared, so the tests with a real window reset it first.
 */
#include "core/ui/TfSzovegBe.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include "CaseName.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using platform::DialogKind;
using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

struct InputCase {
    const char* name;
    const char* button; // empty: the close box
    // The word left in the window: "IGEN", "NEM", or "a" when it was closed without a button.
    const char* word;
    bool givesReason;
};

class TextInputWindow : public ::testing::TestWithParam<InputCase> {};

} // namespace

TEST_P(TextInputWindow, AnswersByTheButtonPressed)
{
    TfSzovegBe window;
    // The second argument is the text input window; the first, for yes/no questions, is not needed
    // here.
    CoreDialogs dialogs(nullptr, &window);
    DialogsOverride scope(dialogs);
    ResetOpenForms();
    const QString button = QString::fromLatin1(GetParam().button);
    QString caption;
    QString label;
    // Stays -1 if the window never opens, so the check for 1 below fails then.
    int openWhileShown = -1;
    // Must be registered before InputReason, which does not return until the window closes.
    // Caption, label and count are read here, while the window is still open.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        caption = modal.windowTitle();
        label = driver.text(QStringLiteral("lSzoveg"));
        openWhileShown = OpenFormCount();
        driver.type(QStringLiteral("eSzoveg"), QStringLiteral("Hibás rögzítés, újra kell számolni"));
        if (button.isEmpty())
            modal.close();
        else
            driver.press(button);
    });

    // The limit of 14 is exactly the length of "Hibás rögzítés", so the rest of the typed text is
    // lost.
    const std::optional<QString> reason = InputReason(QStringLiteral("Jogcímcsomag felszabadítás"), {}, 14);
    EXPECT_EQ(caption, QStringLiteral("Jogcímcsomag felszabadítás"));
    EXPECT_EQ(label, QStringLiteral("Indoka : "));
    EXPECT_EQ(openWhileShown, 1);
    EXPECT_EQ(OpenFormCount(), 0);
    // The window outlives the question, so its result word can still be read.
    EXPECT_EQ(window.GetResult(), QString::fromLatin1(GetParam().word));
    EXPECT_EQ(reason.has_value(), GetParam().givesReason);
    if (reason) {
        EXPECT_EQ(*reason, QStringLiteral("Hibás rögzítés")); // cut to the maximum length
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInputWindow,
                         ::testing::Values(InputCase{"Rendben", "bRendben", "IGEN", true},
                                           InputCase{"Megsem", "bMegsem", "NEM", false},
                                           InputCase{"CloseBox", "", "a", false}),
                         CaseName());

TEST(TextInput, ScriptedReasonAndItsResultWord)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    // Answers are used up in this order: the first question gets the text, the second is cancelled
    // and gives no value.
    dialogs.enterText(QStringLiteral("téves adat")).cancelInput();
    EXPECT_EQ(InputReason(QStringLiteral("Törlés")), QStringLiteral("téves adat"));
    EXPECT_EQ(InputReason(QStringLiteral("Törlés")), std::nullopt);
    EXPECT_EQ(dialogs.texts(DialogKind::Input),
              (QStringList{QStringLiteral("Indoka : "), QStringLiteral("Indoka : ")}));
    EXPECT_EQ(InputResultWord({platform::InputResult::Outcome::Closed, {}}), QStringLiteral("a"));
}

TEST(TextInputWindowDefaults, AnEmptyCaptionLabelAndLengthTakeTheDefaults)
{
    ResetOpenForms();
    TfSzovegBe window;
    // A length of 0 means the default of 80, not a field that takes nothing.
    window.Init({}, {}, {}, 0);
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Bekérés")));
    WindowDriver driver(window);
    EXPECT_EQ(driver.text(QStringLiteral("lSzoveg")), QStringLiteral("Szöveg : "));
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("eSzoveg")).maxLength(), 80);

    // What the caller gives stands.
    window.Init(QStringLiteral("Törlés"), QStringLiteral("Indoka : "), {}, 14);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Törlés"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzoveg")), QStringLiteral("Indoka : "));
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("eSzoveg")).maxLength(), 14);
    // The test does not close the window, so the shared count is put back to zero by hand.
    ResetOpenForms();
}
