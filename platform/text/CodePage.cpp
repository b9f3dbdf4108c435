/*
 * Converts text to and from 8-bit code pages through 256-entry character tables. Each page is a
 * shared object built on first use; its constructor turns the upper half of the table into a
 * sorted reverse list. Decoding indexes the table directly, while encoding searches that list.
 * Recoding chains the two, one byte at a time.
 */
#include "platform/text/CodePage.h"

#include "platform/text/CodePageTables.h"

#include <algorithm>

const CodePage& CodePage::windows1250()
{
    static const CodePage page("Windows-1250", codepage_tables::windows1250);
    return page;
}

const CodePage& CodePage::dos852()
{
    static const CodePage page("CP852", codepage_tables::dos852);
    return page;
}

CodePage::CodePage(const char* name, const Table& chars) : m_name(name), m_chars(chars)
{
    // Undefined bytes stay out of the list, so U+FFFD encodes to '?' and not to one of them.
    // Windows-1250 leaves five bytes undefined and thus fills 123 of the 128 slots.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (m_chars[byte] != undefinedChar)
            m_reverse[m_reverseSize++] = {m_chars[byte], static_cast<unsigned char>(byte)};
    }
    // The binary search in byteOf needs this order; the unused slots past m_reverseSize must stay
    // out of it.
    std::sort(m_reverse.begin(), m_reverse.begin() + m_reverseSize);
}

char CodePage::byteOf(QChar ch) const
{
    const char16_t code = ch.unicode();
    if (code < 0x80)
        return static_cast<char>(code);
    const auto end = m_reverse.begin() + m_reverseSize;
    const auto found = std::lower_bound(m_reverse.begin(), end, code,
                                        [](const auto& entry, char16_t c) { return entry.first < c; });
    // lower_bound gives the first entry not below the code, which may be a different character,
    // hence the equality test.
    if (found == end || found->first != code)
        return replacementByte;
    return static_cast<char>(found->second);
}

QByteArray CodePage::encode(QStringView text) const
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A character beyond the 16-bit range is one character: one '?' for the pair.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(byteOf(ch));
    }
    return bytes;
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(m_chars[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray CodePage::recode(QByteArrayView bytes, const CodePage& from, const CodePage& to)
{
    QByteArray result;
    result.reserve(bytes.size());
    // Example from code page 852 to Windows-1250: byte 0x8A reads as U+0150, which is written as
    // 0xD5.
    for (const char byte : bytes)
        result.append(to.byteOf(from.charOf(static_cast<unsigned char>(byte))));
    return result;
}

QString DecodeDos852(QByteArrayView bytes)
{
    return CodePage::dos852().decode(bytes);
}
