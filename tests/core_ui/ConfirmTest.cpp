/*
 * Checks the yes/no question from the call of Confirm to the word it returns, "IGEN" or "NEM",
 * which ConfirmAnswer keeps afterwards. The first test answers from a script without a window; the
 * parameterised one drives the real TfrmDialogus through CoreDialogs. A DialogsOverride has to be
 * in force before Confirm is called, and for the real window the action must be registered first
 * too, because Confirm does not return until the window closes.
 */
#include "core/ui/Confirm.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/TfrmDialogus.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLabel>
#include <QPushButton>

#include "CaseName.h"

#include <gtest/gtest.h>

using platform::DialogKind;
using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

TEST(Confirm, GoesThroughTheDialogsAndKeepsTheAnswer)
{
    ScriptedDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    DialogsOverride scope(dialogs);
    // Two answers for three questions: the third finds the script used up and must come out as
    // "NEM".
    dialogs.answerYes().answerNo();
    EXPECT_EQ(Confirm(QStringLiteral("Indulhat a zárás ?")), QStringLiteral("IGEN"));
    EXPECT_EQ(ConfirmAnswer(), QStringLiteral("IGEN"));
    EXPECT_EQ(Confirm(QStringLiteral("Valóban töröljem ?")), QStringLiteral("NEM"));
    EXPECT_EQ(Confirm(QStringLiteral("Nincs rá válasz")), QStringLiteral("NEM"));
    EXPECT_EQ(ConfirmAnswer(), QStringLiteral("NEM"));
    // The unanswered question is recorded as well.
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm).size(), 3);
}

namespace {

struct ConfirmCase {
    const char* name;
    const char* action; // the button to press; empty: close the window with its close box
    const char* answer;
};

// The cases share one window, so whatever an earlier question leaves in it is still there for the
// next.
class ConfirmWindow : public ::testing::TestWithParam<ConfirmCase> {
protected:
    // One window for every question, as the program reuses the one created at start-up.
    static TfrmDialogus& window()
    {
        // Created at the first call, not at namespace scope, because a QWidget needs the
        // QApplication to exist.
        static TfrmDialogus dialog;
        return dialog;
    }
};

} // namespace

TEST_P(ConfirmWindow, AnswersByTheWayItWasClosed)
{
    CoreDialogs dialogs(&window(), nullptr);
    DialogsOverride scope(dialogs);
    SetConfirmAnswer(QStringLiteral("IGEN")); // the answer of an earlier question must not leak through
    const QString action = QString::fromLatin1(GetParam().action);
    QString shownText;
    // Runs inside Confirm while the window is open, so the captured locals are still alive. The
    // text is read before the action closes the window.
    whenModalOpens([&](QWidget& modal) {
        shownText = WindowDriver(modal).text(QStringLiteral("lSzoveg"));
        if (action.isEmpty())
            modal.close();
        else
            WindowDriver(modal).press(action);
    });
    EXPECT_EQ(Confirm(QStringLiteral("Valóban lezárja a hónapot ?")), QString::fromLatin1(GetParam().answer));
    EXPECT_EQ(shownText, QStringLiteral("Valóban lezárja a hónapot ?"));
    // The window is hidden, not destroyed, and can take the next question.
    EXPECT_FALSE(window().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmWindow,
                         ::testing::Values(ConfirmCase{"Igen", "bIgen", "IGEN"},
                                           ConfirmCase{"Nem", "bNem", "NEM"},
                                           ConfirmCase{"CloseBox", "", "NEM"}),
                         CaseName());

TEST(ConfirmWindowLayout, HasNoCaptionACloseBoxOnlyAndAFixedSize)
{
    TfrmDialogus dialog;
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.textLabel()->text(), QStringLiteral("Valóban töröljem ?"));
    EXPECT_EQ(dialog.yesButton()->text(), QStringLiteral("Igen"));
    EXPECT_EQ(dialog.noButton()->text(), QStringLiteral("Nem"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The result is zero only if none of the three hints is set.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // Masked, because the alignment may hold a vertical flag as well.
    EXPECT_EQ(dialog.textLabel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}
