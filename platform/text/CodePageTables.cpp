/*
 * Holds the character tables that the code page conversion indexes by byte. Only the upper 128
 * characters of each page are written out; a compile-time helper puts the ASCII half in front of
 * them. The position of an entry is its meaning, so entries can't be reordered or left out.
 */
#include "platform/text/CodePageTables.h"

namespace codepage_tables {
namespace {

// Keeps the place of a byte without a character, so that the entries after it stay at their own
// bytes. It must equal CodePage::undefinedChar, which the reverse list is filtered by.
constexpr char16_t undefined = u'\uFFFD';

// Bytes 0x00-0x7F are ASCII; the upper half comes from the page's chart.
constexpr std::array<char16_t, 256> withAsciiLowerHalf(const std::array<char16_t, 128>& upper)
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 128; ++byte)
        table[byte] = char16_t(byte);
    // Entry i belongs to byte 0x80 + i: windows1250Upper[0x55] is U+0150 and becomes the character
    // of byte 0xD5.
    for (int i = 0; i < 128; ++i)
        table[128 + i] = upper[i];
    return table;
}

// clang-format off
constexpr std::array<char16_t, 128> windows1250Upper = {
    // 0x80
    u'\u20AC', undefined, u'\u201A', undefined, u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    undefined, u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179',
    // 0x90
    undefined, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    undefined, u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A',
    // 0xA0
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C',
    // 0xC0
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7',
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E',
    // 0xD0
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7',
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF',
    // 0xE0
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7',
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F',
    // 0xF0
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7',
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9',
};

// Sixteen entries follow each row comment, so the byte is the row's value plus the place in the
// row: the eleventh entry of row 0x80 is byte 0x8A, U+0150. An entry too many doesn't compile, but
// a missing one does: the later characters move down a byte and the last slot becomes U+0000. This
// page defines all its upper bytes, so it has no placeholder.
constexpr std::array<char16_t, 128> dos852Upper = {
    // 0x80
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u016F', u'\u0107', u'\u00E7',
    u'\u0142', u'\u00EB', u'\u0150', u'\u0151', u'\u00EE', u'\u0179', u'\u00C4', u'\u0106',
    // 0x90
    u'\u00C9', u'\u0139', u'\u013A', u'\u00F4', u'\u00F6', u'\u013D', u'\u013E', u'\u015A',
    u'\u015B', u'\u00D6', u'\u00DC', u'\u0164', u'\u0165', u'\u0141', u'\u00D7', u'\u010D',
    // 0xA0
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u0104', u'\u0105', u'\u017D', u'\u017E',
    u'\u0118', u'\u0119', u'\u00AC', u'\u017A', u'\u010C', u'\u015F', u'\u00AB', u'\u00BB',
    // 0xB0
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u00C1', u'\u00C2', u'\u011A',
    u'\u015E', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u017B', u'\u017C', u'\u2510',
    // 0xC0
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u0102', u'\u0103',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u00A4',
    // 0xD0
    u'\u0111', u'\u0110', u'\u010E', u'\u00CB', u'\u010F', u'\u0147', u'\u00CD', u'\u00CE',
    u'\u011B', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u0162', u'\u016E', u'\u2580',
    // 0xE0
    u'\u00D3', u'\u00DF', u'\u00D4', u'\u0143', u'\u0144', u'\u0148', u'\u0160', u'\u0161',
    u'\u0154', u'\u00DA', u'\u0155', u'\u0170', u'\u00FD', u'\u00DD', u'\u0163', u'\u00B4',
    // 0xF0
    u'\u00AD', u'\u02DD', u'\u02DB', u'\u02C7', u'\u02D8', u'\u00A7', u'\u00F7', u'\u00B8',
    u'\u00B0', u'\u00A8', u'\u02D9', u'\u0171', u'\u0158', u'\u0159', u'\u25A0', u'\u00A0',
};
// clang-format on

} // namespace

// The helper and its arguments are constexpr, so both tables are filled before any dynamic
// initialization runs, and a static object elsewhere may use them. CodePage keeps a reference to
// its table, not a copy, so the tables must last as long as the pages do. The header's extern
// declarations give these const objects external linkage.
const std::array<char16_t, 256> windows1250 = withAsciiLowerHalf(windows1250Upper);
const std::array<char16_t, 256> dos852 = withAsciiLowerHalf(dos852Upper);

} // namespace codepage_tables
