/*
 * Checks how a window gets at a service that another object provides. WindowContext::handOff asks
 * the context's handOffs function for an object by the interface's name and returns it as that
 * interface; if there is none, it shows an error and returns null. The caller therefore only has
 * to test the pointer and needs no message of its own.
 */
#include "core/query/Select.h"
#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// A provider of the batch runner that keeps what it was asked.
class RecordingRunner : public QObject, public BatchRunner {
public:
    bool runJob(const QString& jobText, const query::Select&, int year) override
    {
        // Job and year in one text, so that a single comparison checks both: "L" and 2024 give
        // "L/2024".
        asked = jobText + QLatin1Char('/') + QString::number(year);
        return true;
    }
    bool runTimeAnalytics(const query::Select&, const TimeAnalyticsChoices& choices) override
    {
        asked = QStringLiteral("I/") + QString(choices.kind);
        return true;
    }
    QString asked;
};

class HandOffTest : public ::testing::Test {
protected:
    // Every call builds a new context on the same dialogs and runner. The function in it captures
    // the fixture, so a context must not outlive the test.
    WindowContext context()
    {
        WindowContext c;
        c.dialogsOverride = &dialogs;
        c.handOffs = [this](const QString& name) -> QObject* {
            return name == BatchRunner::handOffName() ? &runner : nullptr;
        };
        return c;
    }

    platform::ScriptedDialogs dialogs;
    RecordingRunner runner;
};

TEST_F(HandOffTest, TheContextFindsTheProviderByTheHandOffsName)
{
    BatchRunner* found = context().handOff<BatchRunner>();
    // ASSERT, because the next line calls through the pointer.
    ASSERT_EQ(found, &runner);
    EXPECT_TRUE(found->runJob(QStringLiteral("L"), query::Select{}, 2024));
    EXPECT_EQ(runner.asked, QStringLiteral("L/2024"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(HandOffTest, AMissingProviderTellsTheClerkThatTheActionCannotStart)
{
    // No window provides the writer; a context without providers at all (a test's) finds none either.
    EXPECT_EQ(context().handOff<AuthorityFileWriter>(), nullptr);
    // Its handOffs function is left empty, so handOff must cope with having nothing to call.
    WindowContext bare;
    bare.dialogsOverride = &dialogs;
    EXPECT_EQ(bare.handOff<BatchRunner>(), nullptr);
    // One message for each failed request, in the order of the requests.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{AuthorityFileWriter::shownName() +
                               QStringLiteral(" nem érhető el ebben a programban; a művelet nem indult."),
                           BatchRunner::shownName() +
                               QStringLiteral(" nem érhető el ebben a programban; a művelet nem indult.")}));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 2);
}

} // namespace
