/*
 * Checks that ScriptedDialogs answers dialogs from queued answers and records what was shown, so
 * code that asks the user can run unattended. Answers are queued before the dialog that takes them
 * is opened. A DialogsOverride makes the object the one returned by Dialogs::current() until the
 * override is destroyed.
 */
#include "platform/ui/ScriptedDialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

TEST(ScriptedDialogs, RecordsMessagesTitledWithTheApplicationTitle)
{
    // The default title is the application name. It is set for the whole process and stays set
    // after this test.
    QCoreApplication::setApplicationName(QStringLiteral("Kalinor Quvex program 2005"));
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    Dialogs::current().information(QStringLiteral("Kész."));
    // A title given by the caller replaces the application title.
    Dialogs::current().error(QStringLiteral("S0049-es hiba."), QStringLiteral("Saját cím"));

    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).kind, DialogKind::Information);
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("Kalinor Quvex program 2005"));
    EXPECT_EQ(dialogs.shown().at(1).kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("Saját cím"));
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Kész."), QStringLiteral("S0049-es hiba.")}));
}

TEST(ScriptedDialogs, AnswersFromTheQueuesInOrder)
{
    ScriptedDialogs dialogs;
    // The yes goes to confirm and the no to question, in the order queued; the text and the path
    // wait for the dialogs of their own kind.
    dialogs.answerYes()
        .answerNo()
        .enterText(QStringLiteral("elírás miatt"))
        .choosePath(QStringLiteral("/tmp/a.txt"));

    EXPECT_TRUE(dialogs.confirm(QStringLiteral("Valóban töröljem ?")));
    EXPECT_FALSE(dialogs.question(QStringLiteral("Folytatja ?")));
    // The 5 limits the text in characters, not bytes: "elírás miatt" is cut to "elírá", each
    // accented letter counting as one.
    const InputResult reason = dialogs.input({QStringLiteral("Törlés"), QStringLiteral("Indoka : "), {}, 5});
    EXPECT_TRUE(reason.accepted());
    EXPECT_EQ(reason.text, QStringLiteral("elírá")); // the field's maximum length holds
    EXPECT_EQ(dialogs.saveFile({{}, QStringLiteral("Szöveg (*.txt)"), QStringLiteral("a.txt")}),
              QStringLiteral("/tmp/a.txt"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().at(0).answer, QStringLiteral("IGEN"));
    EXPECT_EQ(dialogs.shown().at(1).answer, QStringLiteral("NEM"));
}

TEST(ScriptedDialogs, UnansweredDialogsGetTheNoOrCancelAnswerAndAreRecorded)
{
    ScriptedDialogs dialogs;
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Valóban ki akar lépni ?")));
    EXPECT_FALSE(dialogs.question(QStringLiteral("Folytatja ?")));
    // With nothing queued the input counts as cancelled, which differs from accepting an empty
    // text.
    EXPECT_EQ(dialogs.input({}).outcome, InputResult::Outcome::Cancelled);
    EXPECT_TRUE(dialogs.openFile({}).isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 4);
    // Filters by kind, so the question is left out although it is also answered with yes or no.
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm), QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    EXPECT_EQ(dialogs.shown().at(0).answer, QStringLiteral("NEM"));
}

TEST(ScriptedDialogs, OverrideEndsWithItsScope)
{
    Dialogs& before = Dialogs::current();
    {
        // Declared before the override, so it is destroyed after it and the override never refers
        // to a dead object.
        ScriptedDialogs dialogs;
        DialogsOverride scope(dialogs);
        EXPECT_EQ(&Dialogs::current(), &dialogs);
    }
    EXPECT_EQ(&Dialogs::current(), &before);
}
