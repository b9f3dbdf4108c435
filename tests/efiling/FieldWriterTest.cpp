/*
 * Pins down how the values of a tax return become <mezo> lines and how those lines become a file.
 * The parameterised cases put one cell into a FieldMap, set up a FieldState, send a value through
 * one of the three write methods and compare the lines that SheetLines collected. The other tests
 * cover the errors that stop a run, escaping, rounding, and saving. A save has to leave either a
 * complete well-formed document or the folder exactly as it was.
 */
#include "efiling/returns/FieldWriter.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace efiling;

namespace {

// One cell and its expected output. The number is used by writers 'N' and 'C', the text by 'T'
// alone; alkmin1, pageMarker and row301Col2 go into the FieldState, which decides about some of
// the zeros. An empty expected list means that the cell must not be written at all.
struct FieldCase {
    const char* name;
    char writer; // 'N' number, 'T' text, 'C' code
    int row;
    int column;
    qint64 number;
    const char* text;
    const char* alkmin1;
    const char* pageMarker;
    qint64 row301Col2;
    QStringList expected;
};

class FieldWriterCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldWriterCases, WritesTheCellAsTheRulesSay)
{
    const FieldCase& c = GetParam();
    FieldMap map;
    // Builds the cell's id with the column as a letter: row 512, column 2 gives "0F0007D512BA".
    // The page part is 0007 here while the expected lines have 0001, so a writer that copied the
    // id from the map unchanged would fail.
    map.add(c.row, c.column, QStringLiteral("0F0007D%1%2A").arg(c.row).arg(QChar(u'A' + c.column - 1)));
    FieldState state;
    state.alkmin1 = QString::fromLatin1(c.alkmin1);
    // The same for all cases, so a zero may be written because of this value even where the case
    // itself sets no code.
    state.alkmin0 = QStringLiteral("8");
    state.pageMarker = QString::fromLatin1(c.pageMarker);
    state.row301Col2 = c.row301Col2;
    const FieldWriter writer(map, state);
    QStringList lines;
    SheetLines sheet(lines);
    if (c.writer == 'N')
        writer.writeNumber(sheet, c.number, c.column, c.row);
    else if (c.writer == 'T')
        writer.writeText(sheet, QString::fromUtf8(c.text), c.column, c.row);
    else
        writer.writeCode(sheet, c.number, c.column, c.row);
    EXPECT_EQ(lines, c.expected);
}

// Builds an expected line. The value is inserted as it is, so a case must give it already escaped.
// Both arguments are filled in by one arg() call, which keeps a "%1" inside a value from being
// replaced in turn.
QString line(int blanks, const char* id, const char* value)
{
    return QString(blanks, QLatin1Char(' ')) +
           QStringLiteral("<mezo eazon=\"%1\">%2</mezo>").arg(QLatin1String(id), QString::fromUtf8(value));
}

// The pairs of neighbouring cases mark where a rule begins. A zero in row 301 column 3 is dropped
// while row301Col2 is 0 and written with 12 blanks once it is 4. Codes are padded to five digits
// in column 1 (1000 gives 01000) but to four in column 2 (999 gives 0999), and row 821 is not
// padded. The case name becomes part of the test name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cells, FieldWriterCases,
    ::testing::Values(
        FieldCase{"NegativeNumber", 'N', 512, 1, -12, "", "", "N", 0, {line(8, "0F0001D512AA", "-12")}},
        FieldCase{"PagePartWrittenAs0001", 'N', 512, 2, 7, "", "", "N", 0, {line(8, "0F0001D512BA", "7")}},
        FieldCase{"Row555Column2NeverWritten", 'N', 555, 2, 7, "", "", "N", 0, {}},
        FieldCase{"Row555Column3Written", 'N', 555, 3, 7, "", "", "N", 0, {line(8, "0F0001D555CA", "7")}},
        FieldCase{
            "Row403Column1IsACheckMark", 'N', 403, 1, 5, "", "", "N", 0, {line(8, "0F0001D403AA", "X")}},
        FieldCase{"Row444Column12NeverWritten", 'N', 444, 12, 5, "", "", "N", 0, {}},
        FieldCase{"ZeroLeftOut", 'N', 512, 3, 0, "", "", "N", 0, {}},
        FieldCase{"Zero301WhileColumn2IsZero", 'N', 301, 3, 0, "", "", "N", 0, {}},
        FieldCase{
            "Zero301OnceColumn2IsPositive", 'N', 301, 3, 0, "", "", "N", 4, {line(12, "0F0001D301CA", "0")}},
        FieldCase{"ZeroForQualityCode20", 'N', 673, 1, 0, "", "20", "N", 0, {line(8, "0F0001D673AA", "0")}},
        FieldCase{"ZeroForAnotherQualityCode", 'N', 673, 1, 0, "", "41", "N", 0, {}},
        // Meets the rules of code 30 with the page marker and of alkmin0 8: written once all the same.
        FieldCase{"ZeroMeetingTwoRulesWrittenOnce",
                  'N',
                  576,
                  3,
                  0,
                  "",
                  "30",
                  "I",
                  0,
                  {line(8, "0F0001D576CA", "0")}},
        FieldCase{"ZeroAlways", 'N', 365, 3, 0, "", "", "N", 0, {line(8, "0F0001D365CA", "0")}},
        FieldCase{"TextZeroLeftOut", 'T', 512, 1, 0, "0", "", "N", 0, {}},
        FieldCase{"TextEmptyLeftOut", 'T', 512, 1, 0, "", "", "N", 0, {}},
        FieldCase{
            "Text539AsFiveDigits", 'T', 539, 1, 0, "42", "", "N", 0, {line(8, "0F0001D539AA", "00042")}},
        FieldCase{
            "Text539OtherColumnAsItIs", 'T', 539, 2, 0, "42", "", "N", 0, {line(8, "0F0001D539BA", "42")}},
        FieldCase{"TextEscaped",
                  'T',
                  338,
                  2,
                  0,
                  "Kő & <Társ>",
                  "",
                  "N",
                  0,
                  {line(8, "0F0001D338BA", "Kő &amp; &lt;Társ&gt;")}},
        FieldCase{"Code999Column2", 'C', 700, 2, 999, "", "", "N", 0, {line(8, "0F0001D700BA", "0999")}},
        FieldCase{"Code1000Column2", 'C', 700, 2, 1000, "", "", "N", 0, {line(8, "0F0001D700BA", "1000")}},
        FieldCase{"Code1000Column1", 'C', 700, 1, 1000, "", "", "N", 0, {line(8, "0F0001D700AA", "01000")}},
        FieldCase{"CodeZeroLeftOut", 'C', 700, 2, 0, "", "", "N", 0, {}},
        FieldCase{"Code821AsItIs", 'C', 821, 1, 5, "", "", "N", 0, {line(8, "0F0001D821AA", "5")}}),
    [](const ::testing::TestParamInfo<FieldCase>& c) { return std::string(c.param.name); });

// The map knows column 1 of row 512 and the value goes to column 2. The value is 5 because a zero
// could be left out before the id is ever looked up.
TEST(FieldWriter, ACellMissingFromTheMapStopsTheRun)
{
    FieldMap map;
    map.add(512, 1, QStringLiteral("0F0001D512AA"));
    FieldState state;
    const FieldWriter writer(map, state);
    QStringList lines;
    SheetLines sheet(lines);
    try {
        writer.writeNumber(sheet, 5, 2, 512);
        // Reached when nothing was thrown; without it such a run would get past the check of the
        // message.
        FAIL() << "no error for a missing cell";
    } catch (const ReturnError& e) {
        // The message has to name the row and the column, as that is what leads to the missing map
        // entry.
        EXPECT_TRUE(e.message().contains(QStringLiteral("512. sor 2. oszlop"))) << e.message().toStdString();
    }
    EXPECT_TRUE(lines.isEmpty());
}

// Column 1 of row 539 is padded to five digits, which needs a number. A text such as "4x" must
// stop the run instead of reaching the return unpadded.
TEST(FieldWriter, A539TextThatIsNoNumberStopsTheRun)
{
    FieldMap map;
    map.add(539, 1, QStringLiteral("0F0001D539AA"));
    FieldState state;
    QStringList lines;
    SheetLines sheet(lines);
    EXPECT_THROW(FieldWriter(map, state).writeText(sheet, QStringLiteral("4x"), 1, 539), ReturnError);
}

TEST(ReturnXml, EscapesAndKeepsWhatTheCodePageCannotHoldAsReferences)
{
    EXPECT_EQ(XmlEscape(QStringLiteral("a&b<c>d\"e")), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e"));
    // These letters exist in Windows-1250, so they stay as letters and are not turned into
    // references.
    EXPECT_EQ(XmlEscape(QStringLiteral("Őrző Űrhajó")), QStringLiteral("Őrző Űrhajó"));
    // Characters outside the code page become decimal references. The last one is a surrogate pair
    // in the QString, yet has to give one reference, 128512, and not one for each half.
    EXPECT_EQ(XmlEscape(QStringLiteral("Ñ中\U0001F600")), QStringLiteral("&#209;&#20013;&#128512;"));
    // XML 1.0 does not allow this control character even as a reference, so it is dropped.
    EXPECT_EQ(XmlEscape(QStringLiteral("a\u0001b")), QStringLiteral("ab"));
}

// The sheet remembers the ids it has written. The first value wins, and the second call returns
// false and adds no line, although its value and indentation differ.
TEST(ReturnXml, ASheetWritesEachFieldIdOnce)
{
    QStringList lines;
    SheetLines sheet(lines);
    EXPECT_TRUE(sheet.field(2, QStringLiteral("0A0001C001A"), QStringLiteral("1")));
    EXPECT_FALSE(sheet.field(4, QStringLiteral("0A0001C001A"), QStringLiteral("2")));
    EXPECT_EQ(lines, QStringList{QStringLiteral("  <mezo eazon=\"0A0001C001A\">1</mezo>")});
}

TEST(ReturnArithmetic, RoundsHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(375, 1000), 0);
    EXPECT_EQ(RoundHalfEven(2500, 1000), 2);
    EXPECT_EQ(RoundHalfEven(3500, 1000), 4);
    EXPECT_EQ(RoundHalfEven(2501, 1000), 3);
    EXPECT_EQ(RoundHalfEven(-2500, 1000), -2);
    EXPECT_EQ(RoundHalfEven(-2600, 1000), -3);
    // ToFiller gives hundredths as a whole number. Here 1234.565 is 123456.5 hundredths and the
    // result is 123457, not the even neighbour 123456, so this conversion does not follow the
    // half-even rule above. A null value counts as 0.
    EXPECT_EQ(ToFiller(QVariant(QStringLiteral("1234.565"))), 123457);
    EXPECT_EQ(ToFiller(QVariant(QStringLiteral("-12.5"))), -1250);
    EXPECT_EQ(ToFiller(QVariant(1234.56)), 123456);
    EXPECT_EQ(ToFiller(QVariant()), 0);
}

} // namespace

namespace {

TEST(ReturnFile, SavesOnlyWellFormedXmlWholeInWindows1250)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bev.xml"));
    // Neither element is closed, so the save is refused before a file appears under the final
    // name.
    EXPECT_THROW(SaveCheckedXml(path, {QStringLiteral("<a>"), QStringLiteral("<b>")}), ReturnError);
    EXPECT_FALSE(QFile::exists(path));
    SaveCheckedXml(path, {QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"),
                          QStringLiteral("<a>Őz</a>")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The letter Ő is the single byte D5 in Windows-1250, and the last line ends in "\r\n" too.
    EXPECT_EQ(file.readAll(),
              QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<a>\xD5z</a>\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bev.xml")});
}

// The streamed file: bytes as the whole-file save writes them; a fault on the way, a document left
// unfinished or a run that stops before the commit leaves the earlier file as it was and no temporary
// file behind.
TEST(ReturnFile, AStreamedXmlFileIsSavedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bev.xml"));
    const QStringList prologue{QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"),
                               QStringLiteral("<a>")};
    {
        // The lines may arrive in several pieces, with <a> opened in the first write and closed in
        // the last. The block ends the stream's life before the file is read back.
        CheckedXmlStream file(path);
        file.write(prologue);
        file.write({QStringLiteral("<b>Őz</b>"), QStringLiteral("<b>Ű</b>")});
        file.write({QStringLiteral("</a>")});
        file.commit();
    }
    const QByteArray whole("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<a>\r\n<b>\xD5z</b>\r\n"
                           "<b>\xDB</b>\r\n</a>\r\n");
    // Opens the file afresh at each call. A file that is missing or cannot be opened gives empty
    // bytes, which then fail the comparison with the full content.
    const auto saved = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(saved(), whole);

    // Three ways to end without a good document, run one after another over the file saved above.
    // The second reaches commit() with <a> still open; the third raises no error itself and relies
    // on the destructor to discard what was written.
    const std::vector<std::pair<const char*, std::function<void(CheckedXmlStream&)>>> spoiled{
        {"a fault on the way",
         [&](CheckedXmlStream& f) {
             f.write(prologue);
             f.write({QStringLiteral("<b></c>")});
         }},
        {"unfinished",
         [&](CheckedXmlStream& f) {
             f.write(prologue);
             f.commit();
         }},
        {"stopped before the commit", [&](CheckedXmlStream& f) { f.write(prologue); }},
    };
    for (const auto& [what, run] : spoiled) {
        SCOPED_TRACE(what);
        try {
            // Declared inside the try block, so the stream is destroyed before the folder is
            // checked, whether the run threw or simply ended.
            CheckedXmlStream file(path);
            run(file);
        } catch (const ReturnError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("nem lenne érvényes XML")))
                << e.message().toStdString();
        }
        EXPECT_EQ(saved(), whole);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bev.xml")});
    }
}

} // namespace
