#include "platform/cut_write.h"

#include <algorithm>
#include <cstring>
#include <fstream>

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

// `now` as a kill leaves a write of `written` over `under` from the first
// byte: `written` up to a cut on a page or at its end, `under` after it, as
// long as the longer of the cut and `under` (the file was not yet cut to
// length: a kill after that left `written` whole).
bool killedWrite(std::string_view now, std::string_view written, std::string_view under)
{
    // The cut lies at or before the first byte that is not `written`'s,
    // and at or after the first from which every byte is `under`'s.
    const size_t shorter = std::min(now.size(), written.size());
    const size_t differs = static_cast<size_t>(
        std::mismatch(now.begin(), now.begin() + static_cast<long>(shorter), written.begin()).first - now.begin());
    size_t oldFrom = now.size();
    if (now.size() <= under.size())
        while (oldFrom > 0 && now[oldFrom - 1] == under[oldFrom - 1])
            --oldFrom;
    const auto lengthAfter = [&](size_t cut) { return std::max(cut, under.size()) == now.size(); };
    if (written.size() >= oldFrom && written.size() <= differs && lengthAfter(written.size()))
        return true;
    for (size_t cut = (oldFrom + kWritePage - 1) / kWritePage * kWritePage; cut <= std::min(differs, written.size());
         cut += kWritePage)
        if (lengthAfter(cut))
            return true;
    return false;
}

} // namespace

std::string machineRunId()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!std::getline(file, id) || id.size() > 64)
        return std::string();
    return id;
}

bool cutShortWrite(std::string_view now, std::string_view older, std::string_view newer, bool machineStopped)
{
    if (!machineStopped)
        return killedWrite(now, newer, older) || killedWrite(now, older, newer);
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
