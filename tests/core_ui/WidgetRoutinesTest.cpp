/*
 * Checks small helpers for windows: setting the focus, reporting a faulty field, showing debug
 * messages and fitting a window to its panel. ShowFieldError joins several effects: it shows the
 * message, focuses the field and clears the caller's flag. The focus tests need a window that is
 * really shown, and the messages go to scripted dialogs so that nothing waits for a click.
 */
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::WindowDriver;

namespace {

// The window must stay the first member: the fields are created with it as their parent, and it
// deletes them.
struct TwoFields {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);

    TwoFields()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
    }
};

} // namespace

TEST(SafeFocus, OnAHiddenWindowDoesNothing)
{
    TwoFields form;
    SafeFocus(form.second);
    EXPECT_FALSE(form.second->hasFocus());
    // A null pointer is accepted and ignored.
    SafeFocus(nullptr);
}

TEST(SafeFocus, FocusesOnlyAControlThatCanTakeTheFocus)
{
    TwoFields form;
    WindowDriver(form.window).show();
    // The first field serves as witness: a refused SafeFocus must leave the focus here.
    form.first->setFocus();

    form.second->setEnabled(false);
    SafeFocus(form.second);
    EXPECT_TRUE(form.first->hasFocus());

    // Enabled again, so that being hidden is the only obstacle left.
    form.second->setEnabled(true);
    form.second->hide();
    SafeFocus(form.second);
    EXPECT_TRUE(form.first->hasFocus());

    form.second->show();
    SafeFocus(form.second);
    EXPECT_TRUE(form.second->hasFocus());
}

TEST(ShowFieldError, ShowsTheMessageFocusesTheFieldAndClearsOk)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    TwoFields form;
    WindowDriver(form.window).show();
    form.first->setFocus();
    bool ok = true;
    ShowFieldError(QStringLiteral("Hiányzik a név !"), form.second, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hiányzik a név !")});
    EXPECT_TRUE(form.second->hasFocus());
}

TEST(DebugMessage, ShowsOnlyWhileTheMarkerFileExistsInTheCurrentDirectory)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope(dialogs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The current directory belongs to the whole process, so it is saved here and restored below.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    DebugMessage(QStringLiteral("rejtett"));
    QFile marker(QStringLiteral("olvan.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    DebugMessage(QStringLiteral("látható"));
    marker.remove();
    // The file is looked for at every call, so removing it silences the messages at once.
    DebugMessage(QStringLiteral("újra rejtett"));

    QDir::setCurrent(before);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("látható")});
}

TEST(FitFormToPanel, SizesTheWindowToThePanelAndMovesThePanel)
{
    QWidget form;
    form.setFixedSize(200, 100);
    auto* panel = new QWidget(&form);
    panel->setGeometry(40, 40, 500, 300);
    bool busy = true;
    FitFormToPanel(&form, panel, busy);
    EXPECT_FALSE(busy);
    // The panel's size plus 30 and 50: 500 + 30 = 530 and 300 + 50 = 350. The fixed size of 200 x
    // 100 has to be lifted for this and is set again at the new size.
    EXPECT_EQ(form.size(), QSize(530, 350));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // still not resizable
    EXPECT_EQ(panel->pos(), QPoint(2, 2));
}
