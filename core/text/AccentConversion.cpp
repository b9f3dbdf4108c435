#include "core/text/AccentConversion.h"

#include <array>
#include <utility>

namespace {

// Code page 852 byte -> Windows-1250 byte of each Hungarian accented letter, in the order applied:
// Ú (E9) and Í (D6) are converted before é and Ö produce those bytes, so no byte is converted twice.
// The letter ű is FB in both pages and needs no step.
constexpr std::array<std::pair<unsigned char, unsigned char>, 17> dosToWinSteps = {{
    {0xA0, 0xE1}, // á
    {0xB5, 0xC1}, // Á
    {0xA3, 0xFA}, // ú
    {0xE9, 0xDA}, // Ú
    {0x82, 0xE9}, // é
    {0x90, 0xC9}, // É
    {0xA1, 0xED}, // í
    {0xD6, 0xCD}, // Í
    {0xA2, 0xF3}, // ó
    {0xE0, 0xD3}, // Ó
    {0x94, 0xF6}, // ö
    {0x99, 0xD6}, // Ö
    {0x8B, 0xF5}, // ő
    {0x8A, 0xD5}, // Ő
    {0x81, 0xFC}, // ü
    {0x9A, 0xDC}, // Ü
    {0xEB, 0xDB}, // Ű
}};

} // namespace

QByteArray DosToWinAccents(const QByteArray& bytes)
{
    QByteArray result = bytes;
    for (const auto& [dos, win] : dosToWinSteps)
        result.replace(char(dos), char(win));
    return result;
}
