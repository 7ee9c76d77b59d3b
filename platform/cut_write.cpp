#include "platform/cut_write.h"

#include <algorithm>
#include <cstring>

namespace platform {

size_t writeStepAt(size_t size)
{
    const size_t step = size / 2 / kWritePage * kWritePage;
    return step == 0 ? size : step;
}

namespace {

bool same(std::string_view a, std::string_view b, size_t from, size_t to)
{
    return from >= to || std::memcmp(a.data() + from, b.data() + from, to - from) == 0;
}

// A length the write can leave: the old one (cut within it, or the longer
// length never reached the disk), the new one (written whole, or cut to
// it), or a page boundary between, where the write had made the file
// longer when it stopped.
bool lengthOfACutWrite(size_t length, size_t older, size_t newer)
{
    return length == older || length == newer ||
           (length > std::min(older, newer) && length < std::max(older, newer) && length % kWritePage == 0);
}

// The block [from, to) of `now` as a write of `written` over `under` can
// leave it: `written`'s bytes up to its end, `under`'s after that end.
bool blockOf(std::string_view now, std::string_view written, std::string_view under, size_t from, size_t to)
{
    const size_t end = std::max(from, std::min(to, written.size()));
    return same(now, written, from, end) && (end == to || (to <= under.size() && same(now, under, end, to)));
}

} // namespace

bool cutShortWrite(std::string_view now, std::string_view older, std::string_view newer)
{
    if (!lengthOfACutWrite(now.size(), older.size(), newer.size()))
        return false;
    // Each block the new content's or the old one's: the new written over
    // the old, or (a batch going back) the old written back over the new.
    for (size_t from = 0; from < now.size(); from += kDiskBlock) {
        const size_t to = std::min(from + kDiskBlock, now.size());
        if (!blockOf(now, newer, older, from, to) && !blockOf(now, older, newer, from, to))
            return false;
    }
    return true;
}

} // namespace platform
