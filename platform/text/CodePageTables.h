#pragma once

#include <array>

// The 256 characters (UTF-16) of each code page, indexed by byte; U+FFFD marks an undefined byte.
namespace codepage_tables {
extern const std::array<char16_t, 256> windows1250;
extern const std::array<char16_t, 256> dos852;
} // namespace codepage_tables
