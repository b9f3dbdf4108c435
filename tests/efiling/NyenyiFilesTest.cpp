/*
 * Runs the two NYENYI writers against the fixture's database and compares the lines they return:
 * pipe-separated text records for 2008, and import XML for 2009 in the variants 'N' and 'n'. Tests
 * change the stored rows first and call the writer afterwards. The writers return text lines;
 * turning those into bytes is a separate step through EncodeLines, and CheckSavedXml then judges
 * the bytes against an encoding. The accent table is tested on its own, without a database.
 */
#include "efiling/files/Nyenyi2008.h"
#include "efiling/files/NyenyiImport.h"
#include "efiling/returns/ReturnFile.h"
#include "tests/efiling/FilesFixture.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using testsupport::GoldenLines;

class NyenyiFilesTest : public testsupport::FilesFixture {
protected:
    // The stage callback is attached before write, otherwise the list of stages would stay empty.
    // The stage check does not abort, so the caller still gets its lines and can report its own
    // differences.
    QStringList import(QChar mode)
    {
        efiling::NyenyiImportWriter writer(dm().adoPeldany, [this] { return dm().NextId(); });
        QStringList stages;
        writer.onStage = [&stages](const QString& s) { stages << s; };
        const QStringList lines = writer.write(mode, QStringLiteral("2009"));
        EXPECT_EQ(stages, (QStringList{QStringLiteral("Előfeldolgozás"), QStringLiteral("XML írása")}));
        return lines;
    }
};

TEST_F(NyenyiFilesTest, TheTextFileOf2008MatchesTheGoldenRecords)
{
    // Szabó Péter has every record kind (two fund rows and two contribution rows of which the first
    // is written, an occupation name cut to 60); Varga Éva gets 04, 07 and a trailer of 00003; Régi
    // Rudolf is no longer reported in 2008 and Kiss Anna entered later.
    EXPECT_EQ(efiling::Nyenyi2008Writer(dm().adoPeldany).write(2008),
              GoldenLines(QStringLiteral("nyenyi_2008.txt")));
}

TEST_F(NyenyiFilesTest, TheTextFileWithoutPersonsHoldsItsTwoHeaderRecords)
{
    // With no rows at all the writer still returns its header records. The size is asserted first
    // because reading an element past the end of a QStringList is not allowed.
    instanceSql(QStringLiteral("DELETE FROM zrk_nyedat"));
    const QStringList lines = efiling::Nyenyi2008Writer(dm().adoPeldany).write(2008);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("012008|"));
}

TEST(NyenyiAccents, TheTableReplacesItsCharactersAndLeavesTheRest)
{
    // Each replacement is one character for one, so the length of the text is kept.
    EXPECT_EQ(efiling::StripAccents(QStringLiteral("áéőŰ üÜöÖóÓúÚíÍ")), QStringLiteral("aeoU uUoOoOuUiI"));
    // The dash turns into a blank, so blank, dash, blank comes out as three blanks. The lower and
    // closing quotation marks and ä are not in the table and stay.
    EXPECT_EQ(efiling::StripAccents(QStringLiteral("„idézet” – Jägerné")),
              QStringLiteral("„idezet”   Jägerne"));
    EXPECT_EQ(efiling::StripAccents(QStringLiteral("“a–b")), QStringLiteral(" a b"));
}

TEST_F(NyenyiFilesTest, TheImportXmlFramesTheProceduresLinesAndIsWellFormedUtf8)
{
    // The ä passes the accent table unchanged, so the file holds a character whose bytes differ
    // between the encodings. With plain letters only, the encoding checks below would prove
    // nothing.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anev = 'Jäger Ilona' WHERE szem_id = 3"));
    const QStringList lines = import(QLatin1Char('N'));
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(lines.at(1), QStringLiteral("<nyenyiImport xmlns=\"urn:teszt:nyenyi\""));
    EXPECT_EQ(lines.at(2), QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
    EXPECT_EQ(lines.at(3),
              QStringLiteral("xsi:schemaLocation=\"urn:teszt:nyenyi ENyenyiImportSchema.xsd \">"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<szolgaltatandoAdatok>")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" <foglalkoztato>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   <nev>Szabo Peter</nev>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   <anyjaNeve>Jager Ilona</anyjaNeve>")) == false);
    EXPECT_TRUE(lines.contains(QStringLiteral("   <anyjaNeve>Jäger Ilona</anyjaNeve>")));
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral(" </jogviszonyAlapu>"), QStringLiteral("</szolgaltatandoAdatok>"),
                           QStringLiteral("</nyenyiImport>")}));
    // One person: Szabó Péter (Varga Éva's reporting ended in 2008, Kiss Anna entered in 2019).
    EXPECT_EQ(lines.count(QStringLiteral("  <biztositott>")), 1);

    const QByteArray bytes = efiling::EncodeLines(lines, efiling::FileEncoding::Utf8);
    // The hex escape ends at g because g is no hex digit; a letter from a to f in that place would
    // be read as part of it.
    EXPECT_TRUE(bytes.contains("J\xC3\xA4ger")); // ä as UTF-8, as the declaration says
    // An empty result means accepted; any complaint comes back as text.
    EXPECT_EQ(efiling::CheckSavedXml(bytes, efiling::FileEncoding::Utf8), QString());
    // The same bytes in Windows-1250 would contradict the declaration.
    EXPECT_NE(efiling::CheckSavedXml(efiling::EncodeLines(lines), efiling::FileEncoding::Utf8), QString());
}

TEST_F(NyenyiFilesTest, TheEntrepreneursFileRenamesTheEmployerAndClosesItsDocumentBlocks)
{
    // The case of the mode letter matters: 'n' gives the entrepreneur's variant and 'N' the
    // employer's.
    const QStringList lines = import(QLatin1Char('n'));
    EXPECT_TRUE(lines.contains(QStringLiteral(" <egyeniVallalkozo>")));
    // The lines are joined so that the word is found anywhere, in opening and closing tags alike,
    // not just as a whole line.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("foglalkoztato")));
    EXPECT_EQ(lines.count(QStringLiteral("  <biztositottOkmanyaival>")), 1);
    EXPECT_EQ(
        lines.mid(lines.size() - 7),
        (QStringList{QStringLiteral("     </foTevekenyseg>"),
                     QStringLiteral("    </egyeniVallalkozoSajatTevekenyseg>"),
                     QStringLiteral("   </nyenyiOkmany>"), QStringLiteral("  </biztositottOkmanyaival>"),
                     QStringLiteral(" </jogviszonyAlapu>"), QStringLiteral("</szolgaltatandoAdatok>"),
                     QStringLiteral("</nyenyiImport>")}));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines, efiling::FileEncoding::Utf8),
                                     efiling::FileEncoding::Utf8),
              QString());
}

TEST_F(NyenyiFilesTest, NoPersonLeavesTheHeaderAndTheFrameAndTheRunsRowsStay)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anyeba = 2008"));
    // The writer is built here and not through import, because its list id is needed after the
    // run.
    efiling::NyenyiImportWriter writer(dm().adoPeldany, [this] { return dm().NextId(); });
    const QStringList lines = writer.write(QLatin1Char('N'), QStringLiteral("2009"));
    EXPECT_EQ(lines.count(QStringLiteral("  <biztositott>")), 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("  <adoszam>12345678-2-42</adoszam>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  <nev>Proba &amp; Tarsa Kft.</nev>")));
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines, efiling::FileEncoding::Utf8),
                                     efiling::FileEncoding::Utf8),
              QString());
    // The list rows stay, without the empty ones the cleaning takes out.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(writer.listId())),
        lines.size() - 5);
}

} // namespace
