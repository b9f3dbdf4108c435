#include "platform/data/HungarianCollator.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <memory>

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
    if (folded)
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

template <bool Folded> int sqliteCompare(void*, int lenA, const void* a, int lenB, const void* b)
{
    // Registered with SQLITE_UTF16 (native order): lengths are in bytes.
    const QStringView va(static_cast<const char16_t*>(a), lenA / 2);
    const QStringView vb(static_cast<const char16_t*>(b), lenB / 2);
    return compareWith(Folded, va, vb);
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

bool HungarianCollator::registerOnSqlite(sqlite3* handle)
{
    if (!handle)
        return false;
    return sqlite3_create_collation(handle, "hu", SQLITE_UTF16, nullptr, &sqliteCompare<false>) ==
               SQLITE_OK &&
           sqlite3_create_collation(handle, "hu_ci_ai", SQLITE_UTF16, nullptr, &sqliteCompare<true>) ==
               SQLITE_OK;
}

} // namespace platform
