/*
 * Checks how a version file is read, from the smallest step up. Fields are cut out between $$
 * marks, column defaults and version order follow fixed rules, bytes become lines, and the first
 * line is compared with the last. readObjects then sorts the records into headers, children and
 * script pieces, or refuses the file with a VersionFileError. Everything works on lines in memory,
 * so no database is needed.
 */
#include "dbadmin/version/VersionFile.h"

#include "platform/text/CodePage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dbadmin;

namespace {

// Takes the lines as they are, past the decoding and splitting that fromBytes does.
VersionFile fileOf(const QStringList& lines)
{
    return VersionFile(lines);
}

// Used as first and last line alike, as an intact file requires.
const QString Header = QStringLiteral("$$V$$2.10$$teszt$$");

} // namespace

// Field k is the text that ends at the k-th mark, counted from 1. In "E$$12$$név$$3$$E$$$$" the
// sixth field lies between the last two marks and is empty. Text with no mark after it is not a
// field, and asking for one beyond the last gives an empty text.
TEST(RecordFields, FieldsStandBetweenMarksAsTheyAre)
{
    struct Case {
        const char* record;
        int k;
        const char* field;
    };
    const Case cases[] = {
        {"E$$12$$név$$3$$E$$$$", 1, "E"},
        {"E$$12$$név$$3$$E$$$$", 3, "név"},
        {"E$$12$$név$$3$$E$$$$", 6, ""},              // empty field between two marks
        {"t$$5$$1$$2$$ab$$231$$30$$$$I$$$$", 9, "I"}, // an empty scale does not shift the flag
        {"T$$1$$ zrk_a $$", 3, " zrk_a "},            // not trimmed
        {"T$$1$$zrk_a", 3, ""},                       // no closing mark
        {"T$$1$$zrk_a", 4, ""},
        {"$$V$$2.10$$x$$", 3, "2.10"}, // a header: field 1 is the empty text before the first mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordField(QString::fromUtf8(c.record), c.k), QString::fromUtf8(c.field))
            << c.record << " field " << c.k;
}

// An empty default is filled in only for a column flagged "I": '_' for the types 231, 167 and 175,
// a fixed date for 61, and 0 for the others shown. Any other default is put in parentheses as it
// stands, blanks included. A pair of quotes with nothing between them counts as empty, and without
// the flag an empty default stays empty.
TEST(ColumnDefaults, FollowTheLoadersRule)
{
    struct Case {
        const char* type;
        const char* notNull;
        const char* field;
        const char* stored;
    };
    const Case cases[] = {
        {"231", "I", "", "('_')"},       {"167", "I", "", "('_')"}, {"175", "I", "", "('_')"},
        {"61", "I", "", "('19730823')"}, {"56", "I", "", "(0)"},    {"106", "I", "", "(0)"},
        {"231", "N", "'N'", "('N')"},    {"56", "N", "5", "(5)"},   {"231", "N", "", ""},
        {"231", "I", "''", "('_')"},     {"0231", "I", "", "(0)"}, // the type is compared as text
        {"56", "", " 7 ", "( 7 )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnDefault(QString::fromLatin1(c.type), QString::fromLatin1(c.notNull),
                                QString::fromLatin1(c.field)),
                  QString::fromLatin1(c.stored))
            << c.type << " " << c.notNull << " " << c.field;
}

// In "2.9" against "2.10" the third characters decide, and 9 sorts after 1, so 2.10 is not newer.
// The blank in front of " 3.33 " sorts before every digit, so even 1.00 counts as newer; trimming
// the text would turn this case around.
TEST(VersionOrder, ComparesTextsCharacterByCharacter)
{
    struct Case {
        const char* installed;
        const char* file;
        bool newer;
    };
    const Case cases[] = {
        {"2.9", "2.10", false}, // texts, not numbers
        {"2.10", "2.9", true},
        {"2.10", "2.10", false},
        {" 3.33 ", "1.00", true},       // a converted version
        {"120.08", "120.080028", true}, // a beginning sorts first
        {"120.080028", "120.080029", true},
        {"1.0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.installed), QString::fromLatin1(c.file)), c.newer)
            << c.installed << " -> " << c.file;
}

TEST(VersionFiles, ReadWindows1250LinesEndingInCrLf)
{
    // ű and ő have a place in Windows-1250 but not in Latin-1, so a wrong code page would show up
    // in them.
    const QByteArray bytes = CodePage::windows1250().encode(
        QStringLiteral("$$V$$1.0$$Árvíztűrő$$\r\n$$T$$1$$zrk_ő$$\r\n$$V$$1.0$$Árvíztűrő$$\r\n"));
    const VersionFile file = VersionFile::fromBytes(bytes);
    // The CR LF at the end closes the third line and does not begin a fourth. toBytes has to write
    // it again for the bytes to match.
    ASSERT_EQ(file.lines().size(), 3);
    EXPECT_EQ(file.lines().at(1), QStringLiteral("$$T$$1$$zrk_ő$$"));
    EXPECT_EQ(file.version(), QStringLiteral("1.0"));
    EXPECT_TRUE(file.intact());
    EXPECT_EQ(file.toBytes(), bytes);

    QTemporaryDir dir;
    // A file that is not there gives no value; nothing is thrown.
    EXPECT_FALSE(VersionFile::read(dir.filePath(QStringLiteral("verzio.ver"))).has_value());
}

TEST(VersionFiles, IntegrityCompareTheHeaderWithTheLastLine)
{
    EXPECT_FALSE(fileOf({Header}).intact()) << "a file of one line has an empty last line";
    EXPECT_TRUE(fileOf({}).intact()) << "an empty file";
    EXPECT_TRUE(fileOf({QString()}).intact());
    EXPECT_EQ(fileOf({}).version(), QString());
    // The two lines are compared exactly, so one blank at the end is enough to break the match.
    // The line between them plays no part.
    EXPECT_FALSE(fileOf({Header, QStringLiteral("x"), Header + QLatin1Char(' ')}).intact());
}

TEST(VersionObjectsReading, RecordsBecomeTheirRows)
{
    const VersionObjects o = readObjects(fileOf({
        Header,
        QStringLiteral("$$E$$10$$elso$$2$$E$$E$$"),
        QStringLiteral("SELECT 1$$"),
        QStringLiteral("$$T$$20$$zrk_a$$"),
        QStringLiteral("$$t$$21$$20$$1$$nev$$231$$30$$$$I$$$$"),
        QStringLiteral("$$t$$22$$20$$2$$db$$56$$$$$$N$$5$$"),
        QStringLiteral("$$I$$30$$20$$zrk_a_nev$$"),
        QStringLiteral("$$i$$31$$30$$21$$1$$"),
        Header,
    }));
    ASSERT_EQ(o.headers.size(), 3);
    EXPECT_EQ(o.headers.at(0).kind, QStringLiteral("E"));
    EXPECT_EQ(o.headers.at(0).name, QStringLiteral("elso"));
    EXPECT_EQ(o.headers.at(0).order, 2);
    EXPECT_EQ(o.headers.at(0).errorMode, QStringLiteral("E"));
    EXPECT_EQ(o.headers.at(0).statementMode, QStringLiteral("E"));
    EXPECT_EQ(o.headers.at(2).name, QStringLiteral("zrk_a_nev"));
    EXPECT_EQ(o.headers.at(2).tableId, 20);
    ASSERT_EQ(o.children.size(), 3);
    EXPECT_EQ(o.children.at(0).defaultText, QStringLiteral("('_')"));
    EXPECT_EQ(o.children.at(0).length, 30);
    // An empty scale is kept as no value, which is different from a scale of 0.
    EXPECT_FALSE(o.children.at(0).scale.has_value());
    EXPECT_EQ(o.children.at(0).notNull, QStringLiteral("I"));
    EXPECT_EQ(o.children.at(1).defaultText, QStringLiteral("(5)"));
    EXPECT_EQ(o.children.at(2).columnId, 21);
    ASSERT_EQ(o.pieces.size(), 1);
    EXPECT_EQ(o.pieces.at(0).ownerId, 10);
    // A body begins with the line break that ends its record line, and the marks at the end of the
    // text stay in it.
    EXPECT_EQ(o.pieces.at(0).text, QStringLiteral("\r\nSELECT 1$$"));
}

// "a" directly follows the U record and gets a line break in front. After the T record, "b" and
// "c" still go to script 7, not to table 8, but as a new piece, and they are joined to "bc" with
// nothing between.
TEST(VersionObjectsReading, BodyLinesAfterOtherRecordsJoinTheLastScriptWithoutBreaks)
{
    const VersionObjects o = readObjects(fileOf({
        Header,
        QStringLiteral("$$U$$7$$utan$$1$$$$$$"),
        QStringLiteral("a"),
        QStringLiteral("$$T$$8$$zrk_b$$"),
        QStringLiteral("b"),
        QStringLiteral("c"),
        Header,
    }));
    ASSERT_EQ(o.pieces.size(), 2);
    EXPECT_EQ(o.pieces.at(0).text, QStringLiteral("\r\na"));
    EXPECT_EQ(o.pieces.at(1).ownerId, 7);
    EXPECT_EQ(o.pieces.at(1).text, QStringLiteral("bc"));
}

// The first and last lines are read as records like the others. They normally leave no row because
// their kind is V; with kind T the same table comes out twice.
TEST(VersionObjectsReading, AHeaderWithARecordKindIsReadTwice)
{
    const QString header = QStringLiteral("$$T$$1$$zrk_c$$");
    const VersionObjects o = readObjects(fileOf({header, header}));
    EXPECT_EQ(o.headers.size(), 2);
}

TEST(VersionObjectsReading, LongBodiesArePiecesUpToTheirLimitAndLongerOnesRefuseTheFile)
{
    const auto withBody = [](qsizetype length) {
        // The body begins with CR LF: the rest is one line.
        return fileOf({Header, QStringLiteral("$$E$$1$$hosszu$$1$$$$E$$"),
                       QString(length - 2, QLatin1Char('x')), Header});
    };
    // 80,000 characters fill 20 pieces of 4,000 exactly. Pieces are numbered from 1, so the last
    // is number 20 and is full. One character more is refused, and the message names the length.
    const VersionObjects full = readObjects(withBody(80000));
    ASSERT_EQ(full.pieces.size(), 20);
    EXPECT_EQ(full.pieces.last().piece, 20);
    EXPECT_EQ(full.pieces.last().text.size(), 4000);
    try {
        readObjects(withBody(80001));
        FAIL() << "a body of 80,001 characters was accepted";
    } catch (const VersionFileError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("80001 karakter")))
            << error.message().toStdString();
    }
}

TEST(VersionObjectsReading, RefusesWhatTheTablesCannotHoldBeforeAnythingIsStored)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* reason;
    };
    const QList<Case> cases{
        {"open body at the end",
         {QStringLiteral("V1"), QStringLiteral("$$E$$1$$a$$1$$$$$$"), QStringLiteral("x")},
         "nincs lezárva"},
        {"id not a number", {Header, QStringLiteral("$$T$$x1$$zrk_a$$"), Header}, "nem egész szám: „x1”"},
        {"script id missing",
         {Header, QStringLiteral("$$E$$$$a$$1$$$$$$"), Header},
         "hiányzik a(z) azonosító"},
        {"name too long",
         {Header, QStringLiteral("$$T$$1$$%1$$").arg(QString(31, QLatin1Char('n'))), Header},
         "hosszabb 30"},
        {"flag too long",
         {Header, QStringLiteral("$$E$$1$$a$$1$$EE$$$$"), Header},
         "egy karakternél hosszabb"},
        {"size not a number",
         {Header, QStringLiteral("$$t$$2$$1$$1$$a$$231$$3x$$$$$$$$"), Header},
         "2. sorában a(z) hossz"},
    };
    for (const Case& c : cases) {
        // A case that is wrongly accepted is recorded with ADD_FAILURE, which does not leave the
        // test, so the remaining cases still run.
        try {
            readObjects(fileOf(c.lines));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const VersionFileError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason)))
                << c.name << ": " << error.message().toStdString();
        }
    }
}
