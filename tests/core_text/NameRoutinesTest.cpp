#include "core/text/NameRoutines.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct NameCase {
    std::string name;
    QString fullName;
    QString family; // 'V'
    QString given;  // 'K'
};

class NamePartTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NamePartTest, SplitsAtLastWord)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(NamePart(c.fullName, u'V'), c.family);
    EXPECT_EQ(NamePart(c.fullName, u'K'), c.given);
    EXPECT_EQ(NamePart(c.fullName, u'X'), u""_s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamePartTest,
    ::testing::Values(NameCase{"ThreeWords", u"Kovács Anna Mária"_s, u"Kovács Anna"_s, u"Mária"_s},
                      NameCase{"OneWord", u"Kovács"_s, u""_s, u"Kovács"_s},
                      NameCase{"ExtraBlanks", u"  Kiss   Péter  "_s, u"Kiss"_s, u"Péter"_s},
                      NameCase{"Blank", u"  "_s, u""_s, u""_s}),
    CaseName());

struct DirCase {
    std::string name;
    QString path;
    QString dir;
};

class ExtractDirPartTest : public ::testing::TestWithParam<DirCase>
{
};

TEST_P(ExtractDirPartTest, KeepsUpToLastSeparator)
{
    EXPECT_EQ(ExtractDirPart(GetParam().path), GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractDirPartTest,
    ::testing::Values(DirCase{"WindowsPath", u"d:\\Sql Backup\\cég.bak"_s, u"d:\\Sql Backup\\"_s},
                      DirCase{"EndsWithSeparator", u"d:\\mentes\\"_s, u"d:\\mentes\\"_s},
                      DirCase{"NoSeparator", u"mentes.bak"_s, u""_s}, DirCase{"Empty", u""_s, u""_s},
                      DirCase{"SlashPath", u"/srv/mentes/ceg.bak"_s, u"/srv/mentes/"_s},
                      DirCase{"MixedSeparators", u"c:/adat\\ceg.bak"_s, u"c:/adat\\"_s},
                      // A folder name longer than 100 characters does not hide the last separator.
                      DirCase{"LongFolderName", u"c:\\"_s + QString(150, u'x') + u"\\ceg.bak"_s,
                              u"c:\\"_s + QString(150, u'x') + u"\\"_s}),
    CaseName());

} // namespace
