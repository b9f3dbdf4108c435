/*
 * Checks two text splitters: NamePart divides a full name at its last word, and ExtractDirPart
 * cuts a path after its last separator. Both give an empty string for a part that is not there,
 * not an error. A row of the name table holds both halves, so the two selectors are tested on the
 * same input.
 */
#include "core/text/NameRoutines.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string name;
    QString fullName;
    QString family; // 'V'
    QString given;  // 'K'
};

class NamePartTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamePartTest, SplitsAtLastWord)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(NamePart(c.fullName, u'V'), c.family);
    EXPECT_EQ(NamePart(c.fullName, u'K'), c.given);
    // A selector other than V and K gives an empty text, not the whole name.
    EXPECT_EQ(NamePart(c.fullName, u'X'), QStringLiteral(""));
}

// The words before the last one form the family part, so Anna stays with Kovács. A single word
// goes to the given part. Outer blanks and the run of blanks at the split are dropped.
INSTANTIATE_TEST_SUITE_P(Cases, NamePartTest,
                         ::testing::Values(NameCase{"ThreeWords", QStringLiteral("Kovács Anna Mária"),
                                                    QStringLiteral("Kovács Anna"), QStringLiteral("Mária")},
                                           NameCase{"OneWord", QStringLiteral("Kovács"), QStringLiteral(""),
                                                    QStringLiteral("Kovács")},
                                           NameCase{"ExtraBlanks", QStringLiteral("  Kiss   Péter  "),
                                                    QStringLiteral("Kiss"), QStringLiteral("Péter")},
                                           NameCase{"Blank", QStringLiteral("  "), QStringLiteral(""),
                                                    QStringLiteral("")}),
                         CaseName());

struct DirCase {
    std::string name;
    QString path;
    QString dir;
};

class ExtractDirPartTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(ExtractDirPartTest, KeepsUpToLastSeparator)
{
    EXPECT_EQ(ExtractDirPart(GetParam().path), GetParam().dir);
}

// The separator stays in the result, so a file name can be appended directly, and a path that ends
// in one comes back unchanged. Both kinds of slash count, and the later one decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractDirPartTest,
    ::testing::Values(
        DirCase{"WindowsPath", QStringLiteral("d:\\Sql Backup\\cég.bak"), QStringLiteral("d:\\Sql Backup\\")},
        DirCase{"EndsWithSeparator", QStringLiteral("d:\\mentes\\"), QStringLiteral("d:\\mentes\\")},
        DirCase{"NoSeparator", QStringLiteral("mentes.bak"), QStringLiteral("")},
        DirCase{"Empty", QStringLiteral(""), QStringLiteral("")},
        DirCase{"SlashPath", QStringLiteral("/srv/mentes/ceg.bak"), QStringLiteral("/srv/mentes/")},
        DirCase{"MixedSeparators", QStringLiteral("c:/adat\\ceg.bak"), QStringLiteral("c:/adat\\")},
        // A folder name longer than 100 characters does not hide the last separator.
        DirCase{"LongFolderName", QStringLiteral("c:\\") + QString(150, u'x') + QStringLiteral("\\ceg.bak"),
                QStringLiteral("c:\\") + QString(150, u'x') + QStringLiteral("\\")}),
    CaseName());

} // namespace
