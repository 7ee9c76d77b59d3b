#include "platform/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    constexpr int kMapAbove = 32 * 1024 * 1024;
    constexpr int kKeepUpTo = 256 * 1024 * 1024;
    // Both are set: setting one alone stops the library from raising its
    // mapping threshold as large blocks come and go.
    ::mallopt(M_MMAP_THRESHOLD, kMapAbove);
    ::mallopt(M_TRIM_THRESHOLD, kKeepUpTo);
#endif
}

} // namespace platform
