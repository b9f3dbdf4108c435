/*
 * Checks the filter that removes characters XML 1.0 does not allow. The table gives small inputs
 * with their exact results, and the last test sends every 16-bit code unit through the filter, a
 * stream writer and a stream reader to show that the filtered text is accepted and comes back.
 */
#include "platform/text/XmlText.h"
#include "tests/support/QtPrinters.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <string>

namespace {

struct XmlTextCase {
    std::string name;
    QString in;
    QString out;
};

class XmlTextTable : public ::testing::TestWithParam<XmlTextCase> {};

TEST_P(XmlTextTable, DropsWhatXml10ForbidsAndKeepsTheRest)
{
    EXPECT_EQ(XmlText(GetParam().in), GetParam().out);
}

// A high and a low surrogate form one character only in this order: 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600.
const QChar kHigh(0xD83D);
const QChar kLow(0xDE00); // with kHigh: U+1F600

// In LoneSurrogatesDropped the low half comes first and the high half last with a letter between
// them, so neither has a partner and only "a" remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextTable,
    ::testing::Values(
        XmlTextCase{"PlainAndAccented", QStringLiteral("Árvíztűrő <&> \"x\""),
                    QStringLiteral("Árvíztűrő <&> \"x\"")},
        XmlTextCase{"TabLineFeedReturnKept", QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        XmlTextCase{"ControlCharactersDropped",
                    QStringLiteral("a") + QChar(0x1) + QChar(0x0) + QChar(0x1F) + QStringLiteral("b") +
                        QChar(0x8),
                    QStringLiteral("ab")},
        XmlTextCase{"DeleteAndC1Kept", QStringLiteral("a") + QChar(0x7F) + QChar(0x85),
                    QStringLiteral("a") + QChar(0x7F) + QChar(0x85)},
        XmlTextCase{"NonCharactersFFFEAndFFFFDropped", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF),
                    QStringLiteral("x")},
        XmlTextCase{"SurrogatePairKept", QString(kHigh) + kLow, QString(kHigh) + kLow},
        XmlTextCase{"LoneSurrogatesDropped", QString(kLow) + QLatin1Char('a') + kHigh, QStringLiteral("a")},
        XmlTextCase{"Empty", QString(), QString()}),
    CaseName());

TEST(XmlText, EveryCharacterOfTheBasicPlaneWritesAndReadsBackOnceFiltered)
{
    QString all;
    // The loop stops short of 0xFFFF because a char16_t would wrap to 0 after it, so that last
    // unit is appended separately. In ascending order 0xDBFF meets 0xDC00, which makes one valid
    // pair amid the lone surrogates.
    for (char16_t c = 0; c < 0xFFFF; ++c)
        all.append(QChar(c));
    all.append(QChar(0xFFFF));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeTextElement(QStringLiteral("t"), XmlText(all));
    writer.writeEndDocument();
    ASSERT_FALSE(writer.hasError());

    QXmlStreamReader reader(buffer.data());
    QString read;
    // A parse error ends the loop through Invalid, and the check after it then reports the error.
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (reader.isStartElement())
            read = reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A carriage return standing alone reads back as a line feed, as XML's line-end rule says.
    EXPECT_EQ(read, XmlText(all).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

} // namespace
