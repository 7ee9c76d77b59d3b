#include "platform/cut_write.h"

#include <algorithm>
#include <cstring>
#include <ctime>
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

// The first byte below `limit` at which `a` and `b` differ (`limit` where
// none): a page at a time, then byte by byte within the page that differs.
size_t firstDifference(const char* a, const char* b, size_t limit)
{
    size_t at = 0;
    while (at < limit) {
        const size_t n = std::min(kWritePage, limit - at);
        if (std::memcmp(a + at, b + at, n) != 0)
            break;
        at += n;
    }
    while (at < limit && a[at] == b[at])
        ++at;
    return at;
}

// The first byte from which `a` and `b` agree up to `limit`: a page at a
// time from the end, then byte by byte within the page that differs.
size_t agreeFrom(const char* a, const char* b, size_t limit)
{
    size_t from = limit;
    while (from > 0) {
        const size_t n = std::min(kWritePage, from);
        if (std::memcmp(a + from - n, b + from - n, n) != 0)
            break;
        from -= n;
    }
    while (from > 0 && a[from - 1] == b[from - 1])
        --from;
    return from;
}

// `now` as a kill leaves a write of `written` over `under` from the first
// byte: `written` up to a cut on a page or at its end, `under` after it, as
// long as the longer of the cut and `under` (the file was not yet cut to
// length: a kill after that left `written` whole).
bool killedWrite(std::string_view now, std::string_view written, std::string_view under)
{
    // The cut lies at or before the first byte that is not `written`'s,
    // and at or after the first from which every byte is `under`'s.
    const size_t differs = firstDifference(now.data(), written.data(), std::min(now.size(), written.size()));
    const size_t oldFrom = now.size() <= under.size() ? agreeFrom(now.data(), under.data(), now.size()) : now.size();
    const auto lengthAfter = [&](size_t cut) { return std::max(cut, under.size()) == now.size(); };
    if (written.size() >= oldFrom && written.size() <= differs && lengthAfter(written.size()))
        return true;
    for (size_t cut = (oldFrom + kWritePage - 1) / kWritePage * kWritePage; cut <= std::min(differs, written.size());
         cut += kWritePage)
        if (lengthAfter(cut))
            return true;
    return false;
}

// `now` as a kill leaves the old content written back over a cut write of
// the new one (a repair killed in its own write): the old content up to a
// page, or whole, then what the cut write left there.
bool killedBackOverCut(std::string_view now, std::string_view older, std::string_view newer)
{
    const size_t agrees = firstDifference(now.data(), older.data(), std::min(now.size(), older.size()));
    const size_t page = agrees / kWritePage * kWritePage;
    if (page > 0 && page < newer.size() && page <= older.size() &&
        killedWrite(now.substr(page), newer.substr(page), older.substr(page)))
        return true;
    // The old content whole, the file not yet cut to its length: past it,
    // the cut write's new bytes up to their cut.
    return agrees == older.size() && now.size() > older.size() && now.size() <= newer.size() &&
           (now.size() % kWritePage == 0 || now.size() == newer.size()) &&
           std::memcmp(now.data() + older.size(), newer.data() + older.size(), now.size() - older.size()) == 0;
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

bool cutShortWrite(std::string_view now, std::string_view older, std::string_view newer, bool machineStopped,
                   bool wentBack)
{
    if (!machineStopped)
        return killedWrite(now, newer, older) ||
               (wentBack && (killedWrite(now, older, newer) || killedBackOverCut(now, older, newer)));
    if (!lengthOfACutWrite(now.size(), older.size(), newer.size()))
        return false;
    // Each block the new content's or the old one's, in any mix: a power
    // cut leaves any block of a write unwritten, whichever way it went.
    for (size_t from = 0; from < now.size(); from += kDiskBlock) {
        const size_t to = std::min(from + kDiskBlock, now.size());
        if (!blockOf(now, newer, older, from, to) && !blockOf(now, older, newer, from, to))
            return false;
    }
    return true;
}

bool savedAfterWriter(FileTime changed, FileTime stamped, bool restarted, FileTime machineStart, long long tickNs)
{
    const auto ns = [](FileTime t) { return static_cast<__int128>(t.seconds) * 1000000000 + t.nanoseconds; };
    if (restarted)
        return ns(changed) > ns(machineStart);
    return ns(changed) > ns(stamped) + tickNs;
}

long long fileClockTickNs()
{
    struct timespec tick {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0)
        return 10000000; // the coarsest the kernel ticks: 100 Hz
    return static_cast<long long>(tick.tv_sec) * 1000000000 + tick.tv_nsec;
}

FileTime machineStartTime()
{
    struct timespec now {};
    struct timespec up {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    ::clock_gettime(CLOCK_BOOTTIME, &up);
    long long nanoseconds = static_cast<long long>(now.tv_nsec) - up.tv_nsec;
    long long seconds = static_cast<long long>(now.tv_sec) - up.tv_sec;
    if (nanoseconds < 0) {
        nanoseconds += 1000000000;
        --seconds;
    }
    return FileTime{seconds, nanoseconds};
}

} // namespace platform
