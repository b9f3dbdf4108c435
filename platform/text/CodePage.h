#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <utility>

// An 8-bit code page of the program's files: Windows-1250 (the program's own files and exports) and
// code page 852 (older DOS data files). Conversion runs through our own 256-entry tables, so the result
// never depends on the platform's codecs. Bytes 0x00-0x7F are ASCII in both pages.
class CodePage {
public:
    static const CodePage& windows1250();
    static const CodePage& dos852();

    // The byte written for a character that the page lacks.
    static constexpr char replacementByte = '?';
    // The character read for a byte that the page leaves undefined (five bytes of Windows-1250).
    static constexpr char16_t undefinedChar = u'\uFFFD';

    QString name() const { return QString::fromLatin1(m_name); }

    // Text to bytes; every character the page lacks (a surrogate pair counts as one) becomes '?'.
    QByteArray encode(QStringView text) const;
    // Bytes to text; an undefined byte becomes U+FFFD.
    QString decode(QByteArrayView bytes) const;

    // The byte of one UTF-16 character, '?' when the page lacks it.
    char byteOf(QChar ch) const;
    // The character of one byte, U+FFFD when the byte is undefined.
    QChar charOf(unsigned char byte) const { return QChar(m_chars[byte]); }

    // Re-encodes bytes of one page into another; what the target lacks becomes '?'.
    static QByteArray recode(QByteArrayView bytes, const CodePage& from, const CodePage& to);

private:
    using Table = std::array<char16_t, 256>;
    CodePage(const char* name, const Table& chars);

    const char* m_name;
    const Table& m_chars;
    // Characters of the upper half with their bytes, sorted by character, for encoding.
    std::array<std::pair<char16_t, unsigned char>, 128> m_reverse{};
    int m_reverseSize = 0;
};

// Reads bytes of a code page 852 file as text.
QString DecodeDos852(QByteArrayView bytes);
