/*
 * Checks two ways of keeping a file name inside its folder. safePart repairs a text by replacing
 * what cannot stand in a name, while inFolder changes nothing and refuses a bad name.
 */
#include "platform/text/OutputPath.h"

#include <gtest/gtest.h>

using platform::OutputPath;

TEST(OutputPathTest, SafePartReplacesWhatCouldLeaveTheFolder)
{
    // The three slashes become underscores and the two leading dots disappear. The inner dots may
    // stay, since without separators they no longer lead to a parent folder.
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("../../etc/passwd")), QStringLiteral("_.._etc_passwd"));
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("C:\\Windows\\x")), QStringLiteral("C__Windows_x"));
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("Kiss Árpádné 1967.03")),
              QStringLiteral("Kiss Árpádné 1967.03"));
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("a\tb\nc")), QStringLiteral("a_b_c"));
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("..")), QStringLiteral("_"));
    // Text of blanks only leaves no usable name, so the fallback given by the caller is returned.
    EXPECT_EQ(OutputPath::safePart(QStringLiteral("  "), QStringLiteral("lista")), QStringLiteral("lista"));
}

TEST(OutputPathTest, InFolderRefusesUnsafeNamesAndMissingFolder)
{
    const auto ok = OutputPath::inFolder(QStringLiteral("/data/out"), QStringLiteral("kontroll.txt"));
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.path, QStringLiteral("/data/out/kontroll.txt"));

    for (const QString& name :
         {QStringLiteral("../x.txt"), QStringLiteral("a/b.txt"), QStringLiteral("a\\b.txt"),
          QStringLiteral(".."), QStringLiteral(""), QStringLiteral("c:x.txt")}) {
        const auto refused = OutputPath::inFolder(QStringLiteral("/data/out"), name);
        EXPECT_FALSE(refused.ok()) << name.toStdString();
        // A refused name leaves the path empty, so no partly built path reaches the caller.
        EXPECT_TRUE(refused.path.isEmpty());
    }
    EXPECT_FALSE(OutputPath::inFolder(QString(), QStringLiteral("a.txt")).ok());
}
