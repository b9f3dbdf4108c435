#include "platform/data/HungarianCollator.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace platform {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// Ordering follows the Hungarian alphabet (cs after c, ö after o). Folded equality uses the root
// rules at primary strength, so that case and every accent are ignored: "ŐRI" equals "ori".
CollatorPtr openCollator(bool folded)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(folded ? "" : "hu", &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        c = ucol_open("", &status);
    }
    if (folded && c)
        ucol_setStrength(c, UCOL_PRIMARY);
    return CollatorPtr(c);
}

// ICU collators are not shared between threads; each thread gets its own pair.
UCollator* collator(bool folded)
{
    thread_local CollatorPtr ordering = openCollator(false);
    thread_local CollatorPtr foldedOrdering = openCollator(true);
    return folded ? foldedOrdering.get() : ordering.get();
}

int compareWith(bool folded, QStringView a, QStringView b)
{
    const UCollationResult r = ucol_strcoll(
        collator(folded), reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// The alphabet position of a letter that begins at p (ASCII or a two-byte Hungarian accented letter),
// with its byte length; 1 for a blank, hyphen or full stop; 0 for anything else. Letters that differ only by
// accent or case share a position ("a" and "Á"); in the Hungarian alphabet "ö" and "ü" follow "o" and "u" as
// letters of their own (with "ő" and "ű"), while the folded rules put them with "o" and "u".
int letterRank(const unsigned char* p, int left, bool folded, int& length)
{
    const unsigned char c = p[0];
    if (c < 0x80) {
        length = 1;
        if (c == ' ' || c == '-' || c == '.')
            return 1; // separators order before every letter
        const unsigned char lower = c | 0x20;
        return lower >= 'a' && lower <= 'z' ? (lower - 'a' + 1) * 2 : 0;
    }
    length = 2;
    if (left < 2)
        return 0;
    const int umlaut = folded ? 0 : 1;
    const unsigned char d = p[1];
    if (c == 0xC3) {
        switch (d | 0x20) { // 0xC3 0x81..0x9C are the capitals of 0xA1..0xBC
        case 0xA1:
            return ('a' - 'a' + 1) * 2;
        case 0xA9:
            return ('e' - 'a' + 1) * 2;
        case 0xAD:
            return ('i' - 'a' + 1) * 2;
        case 0xB3:
            return ('o' - 'a' + 1) * 2;
        case 0xB6:
            return ('o' - 'a' + 1) * 2 + umlaut;
        case 0xBA:
            return ('u' - 'a' + 1) * 2;
        case 0xBC:
            return ('u' - 'a' + 1) * 2 + umlaut;
        default:
            return 0;
        }
    }
    if (c == 0xC5) {
        switch (d) {
        case 0x90:
        case 0x91:
            return ('o' - 'a' + 1) * 2 + umlaut; // Ő ő
        case 0xB0:
        case 0xB1:
            return ('u' - 'a' + 1) * 2 + umlaut; // Ű ű
        default:
            return 0;
        }
    }
    return 0;
}

// True when the letter before the first difference and the letter at it may belong to one
// Hungarian double or triple letter (cs, dz, dzs, gy, ly, ny, sz, ty, zs and their doubled forms
// such as ccs or ssz).
bool mayJoin(unsigned char before, unsigned char at)
{
    before |= 0x20;
    at |= 0x20;
    switch (before) {
    case 'c':
        return at == 'c' || at == 's';
    case 'd':
        return at == 'd' || at == 'z';
    case 'g':
    case 'l':
    case 'n':
    case 't':
        return at == before || at == 'y';
    case 's':
        return at == 's' || at == 'z';
    case 'z':
        return at == 'z' || at == 's';
    default:
        return false;
    }
}

// Most comparisons of names are settled by the first letter that differs: after an equal beginning,
// two letters of different alphabet positions order the texts whatever follows, unless the letter
// before them may join them into a double letter, or a combining accent follows one of them. Those
// cases, and equal positions (where accents and case decide later), go to ICU.
std::optional<int> quickCompare(const unsigned char* a, int lenA, const unsigned char* b, int lenB,
                                bool folded)
{
    const int common = std::min(lenA, lenB);
    int i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    if (i == lenA && i == lenB)
        return 0;
    while (i > 0 && i < common && (a[i] & 0xC0) == 0x80) // back to the first byte of the letter
        --i;
    // A combining accent after a letter would make another letter of it ("o" + U+0308 is "ö").
    const auto plainNext = [](const unsigned char* text, int len, int at) {
        return at >= len || text[at] < 0x80 || text[at] == 0xC3 || text[at] == 0xC5;
    };
    if (i == common) {
        // One text begins with the whole other: the shorter comes first when the longer goes on
        // with a letter or separator of its own.
        const unsigned char* longer = lenA > lenB ? a : b;
        const int longerLength = std::max(lenA, lenB);
        int length = 0;
        if (letterRank(longer + i, longerLength - i, folded, length) == 0 ||
            !plainNext(longer, longerLength, i + length) || (i > 0 && mayJoin(longer[i - 1], longer[i])))
            return std::nullopt;
        return lenA < lenB ? -1 : 1;
    }
    int lengthA = 0;
    int lengthB = 0;
    const int rankA = letterRank(a + i, lenA - i, folded, lengthA);
    const int rankB = letterRank(b + i, lenB - i, folded, lengthB);
    if (rankA == 0 || rankB == 0 || rankA == rankB)
        return std::nullopt;
    if (i > 0 && (mayJoin(a[i - 1], a[i]) || mayJoin(a[i - 1], b[i])))
        return std::nullopt;
    if (!plainNext(a, lenA, i + lengthA) || !plainNext(b, lenB, i + lengthB))
        return std::nullopt;
    return rankA < rankB ? -1 : 1;
}

int compareUtf8With(UCollator* c, bool folded, const char* a, int lenA, const char* b, int lenB)
{
    if (const std::optional<int> quick =
            quickCompare(reinterpret_cast<const unsigned char*>(a), lenA,
                         reinterpret_cast<const unsigned char*>(b), lenB, folded))
        return *quick;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(c, a, lenA, b, lenB, &status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// SQLite hands over its stored UTF-8 text with lengths in bytes, compared as it is, without
// converting either string. Each connection has its own collators (the callback's argument), so no
// thread-local lookup is needed per comparison.
struct SqliteCollation {
    CollatorPtr collator;
    bool folded;
};

int sqliteCompare(void* collation, int lenA, const void* a, int lenB, const void* b)
{
    const auto* c = static_cast<SqliteCollation*>(collation);
    return compareUtf8With(c->collator.get(), c->folded, static_cast<const char*>(a), lenA,
                           static_cast<const char*>(b), lenB);
}

void closeSqliteCollation(void* collation)
{
    delete static_cast<SqliteCollation*>(collation);
}

bool registerCollation(sqlite3* handle, const char* name, bool folded)
{
    auto collation = std::make_unique<SqliteCollation>(SqliteCollation{openCollator(folded), folded});
    if (!collation->collator)
        return false;
    // Once registered, SQLite owns the collation and deletes it with the connection (or when the
    // collation is replaced); a failed registration leaves it with us.
    if (sqlite3_create_collation_v2(handle, name, SQLITE_UTF8, collation.get(), &sqliteCompare,
                                    &closeSqliteCollation) != SQLITE_OK)
        return false;
    collation.release();
    return true;
}

} // namespace

int HungarianCollator::compare(QStringView a, QStringView b)
{
    return compareWith(false, a, b);
}

int HungarianCollator::compareFolded(QStringView a, QStringView b)
{
    return compareWith(true, a, b);
}

int HungarianCollator::compareUtf8(QByteArrayView a, QByteArrayView b)
{
    return compareUtf8With(collator(false), false, a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()));
}

int HungarianCollator::compareFoldedUtf8(QByteArrayView a, QByteArrayView b)
{
    return compareUtf8With(collator(true), true, a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()));
}

QByteArray HungarianCollator::sortKey(QStringView text)
{
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Most keys fit a first guess; a longer one is asked again with the size ICU reported.
    QByteArray key(static_cast<qsizetype>(length) * 3 + 16, Qt::Uninitialized);
    int32_t size = ucol_getSortKey(collator(false), chars, length, reinterpret_cast<uint8_t*>(key.data()),
                                   static_cast<int32_t>(key.size()));
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(collator(false), chars, length, reinterpret_cast<uint8_t*>(key.data()), size);
    }
    key.resize(size);
    return key;
}

bool HungarianCollator::registerOnSqlite(sqlite3* handle)
{
    if (!handle)
        return false;
    return registerCollation(handle, "hu", false) && registerCollation(handle, "hu_ci_ai", true);
}

} // namespace platform
