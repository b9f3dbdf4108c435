/*
 * Produces the lines of an XML import file by way of a database work list. Stored procedures are
 * run with a fresh list id, NyenyiImportWriter adds enclosing tags as further zrk_wlist rows, and
 * the finished list is read back in ssz order, altered line by line and put inside the root
 * element. The steps share listId_, so it has to be set before the first procedure or insertRow
 * runs. The mode chooses the procedures, the closing tags and one renaming in the text.
 */
#include "efiling/files/NyenyiImport.h"

#include "core/settings/InstanceSettings.h"
#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CodePage.h"

#include <QDate>

namespace efiling {

namespace {

// Windows-1250 bytes (or plain characters) and their replacements, in the order they are applied.
struct AccentPair {
    unsigned char byte;
    char to;
};
// Each pair swaps one character for one plain ASCII character, and each byte lies above 0x7F, so a
// later pair cannot touch what an earlier one put in.
constexpr AccentPair accentTable[] = {
    {0xFC, 'u'}, {0xE1, 'a'}, {0xC1, 'A'}, {0xDA, 'U'}, {0xE9, 'e'}, {0xC9, 'E'}, {0xED, 'i'}, {0xCD, 'I'},
    {0xF3, 'o'}, {0xD3, 'O'}, {0xF6, 'o'}, {0xD6, 'O'}, {0xD5, 'O'}, {0xF5, 'o'}, {0xFA, 'u'}, {0xDC, 'U'},
    {0xDB, 'U'}, {0x93, ' '}, {0x96, ' '}, {0x8F, 'A'}, {0x90, 'E'}, {0x8A, 'O'}, {0xFB, 'u'}};

// The names ending in 2 serve mode 'n', the other two mode 'N'.
const QString headerProcedure = QStringLiteral("ZRK_xml_nyenyi_fej");
const QString headerProcedure2 = QStringLiteral("ZRK_xml_nyenyi_fej2");
const QString personProcedure = QStringLiteral("ZRK_xml_nyenyi_adat");
const QString personProcedure2 = QStringLiteral("ZRK_xml_nyenyi_adat2");

} // namespace

QString StripAccents(const QString& line)
{
    // The code page is needed because a QString holds Unicode characters, not Windows-1250 bytes,
    // and the two codes can differ for the same character.
    const CodePage& page = CodePage::windows1250();
    QString out = line;
    for (const AccentPair& pair : accentTable) {
        const QChar from = page.charOf(pair.byte);
        if (from.unicode() == CodePage::undefinedChar)
            continue; // a byte the code page leaves undefined stands for no character of a text
        out.replace(from, QLatin1Char(pair.to));
    }
    return out;
}

int NyenyiImportWriter::nextOrdinal()
{
    // MAX without grouping returns one row even for an empty list, so the result is read without
    // an emptiness check. With 12 as the highest ssz the answer is 13.
    platform::Query q(instance_, QStringLiteral("SELECT MAX(ssz) FROM zrk_wlist WHERE id = :id"));
    q.bind(QStringLiteral("id"), listId_).open();
    return q.field(0).asInt() + 1;
}

void NyenyiImportWriter::insertRow(int ordinal, const QString& text)
{
    platform::Query q(instance_,
                      QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (:id, :ssz, :ch0)"));
    q.bind(QStringLiteral("id"), listId_)
        .bind(QStringLiteral("ssz"), ordinal)
        .bind(QStringLiteral("ch0"), text);
    q.execSql();
}

QStringList NyenyiImportWriter::write(QChar mode, const QString& periodText, const ReturnProgress& progress)
{
    const bool entrepreneurs = mode == QLatin1Char('n');
    // Checked before nextId_ and the procedures, so a wrong mode uses up no id and adds no rows.
    if (mode != QLatin1Char('N') && !entrepreneurs)
        throw ReturnError(QStringLiteral("A NYENYI állomány módja csak N vagy n lehet; fájl nem készült."));
    auto stage = [this](const QString& text) {
        if (onStage)
            onStage(text);
    };
    stage(QStringLiteral("Előfeldolgozás"));
    listId_ = nextId_();

    // Has to run before nextOrdinal is asked, so that the opening tags are numbered after the
    // header's rows.
    platform::StoredProc header(instance_, entrepreneurs ? headerProcedure2 : headerProcedure);
    header.declareParameters();
    header.param(QStringLiteral("@ev")).setValue(periodText);
    header.param(QStringLiteral("@wlist_id")).setValue(listId_);
    header.execProc();

    const int n = nextOrdinal();
    insertRow(n, QStringLiteral("<szolgaltatandoAdatok>"));
    // The number skipped in mode 'N' does no harm: reading back sorts by ssz and does not need the
    // values to be continuous.
    insertRow(entrepreneurs ? n + 1 : n + 2, QStringLiteral(" <jogviszonyAlapu>"));

    // The persons reported for the year: still reported after 2008 and entered before 2010.
    platform::Query persons(
        instance_, QStringLiteral("SELECT szem_id, nev FROM zrk_kszt WHERE anyeba > 2008 AND belep < "
                                  ":eleje ORDER BY szem_id"));
    persons.bind(QStringLiteral("eleje"), QDate(2010, 1, 1)).open();
    platform::StoredProc person(instance_, entrepreneurs ? personProcedure2 : personProcedure);
    // The parameters are declared once, and the same procedure object then runs for each person
    // with its three values set again.
    person.declareParameters();
    const int total = persons.recordCount();
    int done = 0;
    for (persons.first(); !persons.eof(); persons.next()) {
        if (progress && !progress(done, total, persons.field(QStringLiteral("nev")).asString()))
            throw ReturnError(QStringLiteral("Az állomány írása megszakítva; a fájl nem készült el."));
        person.param(QStringLiteral("@ev")).setValue(periodText);
        person.param(QStringLiteral("@wlist_id")).setValue(listId_);
        person.param(QStringLiteral("@szem_id")).setValue(persons.field(QStringLiteral("szem_id")).asInt());
        person.execProc();
        ++done;
    }

    platform::StoredProc clean(instance_, QStringLiteral("ZRK_xml_nyenyi_tisztit"));
    clean.declareParameters();
    clean.param(QStringLiteral("@wlist_id")).setValue(listId_);
    clean.execProc();

    // Asked anew, because the person procedures and the cleaning may have changed the highest ssz;
    // the closing tags must sort after everything else.
    const int m = nextOrdinal();
    if (entrepreneurs) {
        // This and the next three closing tags have no start tag written by this method, so the
        // procedures' rows must leave those elements open, nested in this order.
        insertRow(m, QStringLiteral("     </foTevekenyseg>"));
        insertRow(m + 1, QStringLiteral("    </egyeniVallalkozoSajatTevekenyseg>"));
        insertRow(m + 2, QStringLiteral("   </nyenyiOkmany>"));
        insertRow(m + 3, QStringLiteral("  </biztositottOkmanyaival>"));
        insertRow(m + 4, QStringLiteral(" </jogviszonyAlapu>"));
        insertRow(m + 6, QStringLiteral("</szolgaltatandoAdatok>"));
    } else {
        insertRow(m, QStringLiteral(" </jogviszonyAlapu>"));
        insertRow(m + 2, QStringLiteral("</szolgaltatandoAdatok>"));
    }

    stage(QStringLiteral("XML írása"));
    // Escaped because the setting goes into two attribute values, where a bare ampersand would
    // break the XML.
    const QString importNamespace =
        XmlEscape(InstanceSettings(instance_).read(QString::fromLatin1(nyenyiNamespaceKey)).trimmed());
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lines << QStringLiteral("<nyenyiImport xmlns=\"%1\"").arg(importNamespace);
    lines << QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
    // The root's start tag spans three list entries and ends with the closing bracket of this one,
    // so nothing but attributes may come between them.
    lines << QStringLiteral("xsi:schemaLocation=\"%1 ENyenyiImportSchema.xsd \">").arg(importNamespace);

    platform::Query rows(instance_, QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    rows.bind(QStringLiteral("id"), listId_).open();
    const int rowCount = rows.recordCount();
    // The progress count starts over: the first pass counted persons and passed their names, this
    // one counts rows and passes their text. Stopping in this pass returns no lines, but the work
    // list has already been filled.
    int written = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString text = rows.field(0).asString();
        if (progress && !progress(written, rowCount, text))
            throw ReturnError(QStringLiteral("Az állomány írása megszakítva; a fájl nem készült el."));
        QString line = StripAccents(text);
        // Replaces the word wherever it occurs in the line, inside longer names too:
        // foglalkoztatoAdat would become egyeniVallalkozoAdat.
        if (entrepreneurs)
            line.replace(QStringLiteral("foglalkoztato"), QStringLiteral("egyeniVallalkozo"));
        lines << line;
        ++written;
    }
    lines << QStringLiteral("</nyenyiImport>");
    return lines;
}

} // namespace efiling
