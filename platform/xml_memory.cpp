#include "platform/xml_memory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform::xmlmemory {

namespace {

// Blocks below this come from malloc: the library's node pages are 32 KiB,
// its small strings far less.
constexpr size_t kLargeBlock = 16 * 1024;
constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kRegionSize = 32 * 1024 * 1024;
constexpr size_t kAlignment = 16;

struct Region {
    char* base = nullptr;
    size_t size = 0;
    size_t used = 0;
    size_t live = 0; // blocks handed out and not yet freed
};

std::mutex g_mutex;
std::vector<Region> g_regions;
thread_local int t_bulk = 0;

size_t roundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

#ifdef __linux__
// A region on large-page boundaries, so that the system can back it with
// large pages as it is touched; null when the system refuses.
char* mapRegion(size_t size)
{
    const size_t mapped = size + kHugePage;
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    char* start = static_cast<char*>(p);
    char* aligned = reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(start), kHugePage));
    if (aligned > start)
        ::munmap(start, static_cast<size_t>(aligned - start));
    char* end = start + mapped;
    if (end > aligned + size)
        ::munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
    ::madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}

void unmapRegion(const Region& r)
{
    ::munmap(r.base, r.size);
}
#else
char* mapRegion(size_t)
{
    return nullptr;
}

void unmapRegion(const Region&) {}
#endif

void* fromRegion(size_t size)
{
    const size_t need = roundUp(size, kAlignment);
    const std::lock_guard<std::mutex> lock(g_mutex);
    // Only the newest region grows: the blocks of one parse lie together.
    if (!g_regions.empty()) {
        Region& last = g_regions.back();
        if (last.size - last.used >= need) {
            void* block = last.base + last.used;
            last.used += need;
            ++last.live;
            return block;
        }
    }
    const size_t size2 = roundUp(std::max(need, kRegionSize), kHugePage);
    char* base = mapRegion(size2);
    if (!base)
        return nullptr;
    g_regions.push_back(Region{base, size2, need, 1});
    return base;
}

// True when the block was a region's.
bool toRegion(void* block)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    char* p = static_cast<char*>(block);
    for (size_t i = 0; i < g_regions.size(); ++i) {
        Region& r = g_regions[i];
        if (p < r.base || p >= r.base + r.size)
            continue;
        if (--r.live == 0) {
            unmapRegion(r);
            g_regions.erase(g_regions.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

void* allocate(size_t size)
{
    if (t_bulk > 0 && size >= kLargeBlock) {
        if (void* block = fromRegion(size))
            return block;
    }
    return std::malloc(size);
}

void deallocate(void* block)
{
    if (!block)
        return;
    if (!toRegion(block))
        std::free(block);
}

// Once per process, before the first bulk parse; blocks the library took
// from malloc before then are still freed to malloc.
void install()
{
    static std::once_flag once;
    std::call_once(once, [] { pugi::set_memory_management_functions(&allocate, &deallocate); });
}

} // namespace

BulkParse::BulkParse()
{
    install();
    ++t_bulk;
}

BulkParse::~BulkParse()
{
    --t_bulk;
}

int regionCount()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_regions.size());
}

} // namespace platform::xmlmemory
