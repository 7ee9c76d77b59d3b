// Copies and equality of pieces and stock sheets, and the merged tables that
// count runs of identical items once.

#include "engine2d/sheet_records.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Member initialisers run first, leaving holes null and holeCount 0, so the assignment starts from
// an empty table.
stock2d::stock2d(const stock2d& other)
{
    *this = other;
}

// Starts from no holes, so the swap in move assignment leaves the source with none to free.
stock2d::stock2d(stock2d&& other) noexcept
{
    *this = std::move(other);
}

namespace {
// Everything of a sheet but its holes.
void copySheetFields(stock2d& to, const stock2d& from)
{
    to.width = from.width;
    to.height = from.height;
    to.userData = from.userData;
    to.topTrim = from.topTrim;
    to.leftTrim = from.leftTrim;
    to.bottomTrim = from.bottomTrim;
    to.rightTrim = from.rightTrim;
    to.value = from.value;
    to.index = from.index;
    to.area = from.area;
    to.grain = from.grain;
}
} // namespace

stock2d& stock2d::operator=(const stock2d& other)
{
    if (this == &other) return *this;
    copySheetFields(*this, other);
    // A null hole table counts as no holes whatever holeCount says, and a negative count is taken
    // as 0.
    const int32_t n = other.holes ? std::max(other.holeCount, 0) : 0;
    // The old table is kept only when it already has exactly n entries: copying 3 holes onto a
    // sheet with 5 frees them and allocates 3, while onto a sheet with 3 it copies in place.
    if (holeCount != n || (n > 0 && !holes)) {
        delete[] holes;
        holes = n > 0 ? new stock_hole[static_cast<size_t>(n)] : nullptr;
    }
    for (int32_t i = 0; i < n; ++i) holes[i] = other.holes[i];
    holeCount = n;
    return *this;
}

stock2d& stock2d::operator=(stock2d&& other) noexcept
{
    if (this == &other) return *this;
    copySheetFields(*this, other);
    // The source receives this sheet's old holes, and its destructor frees them.
    std::swap(holes, other.holes);
    std::swap(holeCount, other.holeCount);
    return *this;
}

stock2d::~stock2d()
{
    delete[] holes;
}

void stock2d::resetHoles(int32_t count)
{
    delete[] holes;
    holes = nullptr;
    holeCount = 0;
    if (count > 0) {
        holes = new stock_hole[static_cast<size_t>(count)];
        holeCount = count;
    }
}

bool partsEqual(const part2d& a, const part2d& b)
{
    return a.width == b.width && a.height == b.height && a.rotation == b.rotation &&
           a.value == b.value && a.grain == b.grain;
}

bool stockEqual(const stock2d& a, const stock2d& b)
{
    if (a.width != b.width || a.height != b.height || a.topTrim != b.topTrim ||
        a.leftTrim != b.leftTrim || a.bottomTrim != b.bottomTrim || a.rightTrim != b.rightTrim ||
        a.value != b.value || a.holeCount != b.holeCount)
        return false;
    // The area is a double, so it is compared within a tolerance rather than exactly.
    if (std::fabs(a.area - b.area) > 0.000001) return false;
    if (a.grain != b.grain) return false;
    // Holes are compared position by position, so the same holes in another order make the sheets
    // differ.
    for (int32_t i = 0; i < a.holeCount; ++i) {
        const stock_hole& p = a.holes[i];
        const stock_hole& q = b.holes[i];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
    }
    return true;
}

namespace {
// The map covers indexes 0 .. the largest index; a negative index (never
// given by the component) has no slot.
template <class Item>
void prepareIndexMap(const Item* items, int32_t n, std::vector<int32_t>& map)
{
    int32_t largest = -1;
    // Starting at -1 gives an empty map when every index is negative or the table is empty.
    for (int32_t i = 0; i < n; ++i) largest = std::max(largest, items[i].index);
    map.assign(static_cast<size_t>(largest + 1), -1);
}

template <class Item>
void mapIndex(const Item& item, int32_t entry, std::vector<int32_t>& map)
{
    if (item.index >= 0) map[static_cast<size_t>(item.index)] = entry;
}

// One entry per run of equal neighbours (by equal): startRun fills an entry
// from the run's first item, whose position it is given; each further item
// of the run raises the count.
template <class Item, class Entry, class Equal, class StartRun>
void buildMerged(const RecordTable<Item>& sorted, RecordTable<Entry>& merged, std::vector<int32_t>& indexToEntry,
                 Equal equal, StartRun startRun)
{
    // A table without items counts as empty whatever its count says.
    const int32_t n = sorted.items ? sorted.count : 0;
    merged.release();
    indexToEntry.clear();
    if (n < 1) return;

    // A first pass counts the runs so that merged is allocated once at its exact size; sorted
    // items A A B A give 3 runs, because equal items that are not neighbours start separate
    // entries.
    int32_t runs = 1;
    for (int32_t i = 1; i < n; ++i)
        if (!equal(sorted.items[i], sorted.items[i - 1])) ++runs;
    prepareIndexMap(sorted.items, n, indexToEntry);
    merged.allocate(runs);

    int32_t entry = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Item& item = sorted.items[i];
        if (i == 0 || !equal(item, sorted.items[i - 1])) {
            // The entry moves on only at the start of each run after the first.
            if (i > 0) ++entry;
            Entry& m = merged.items[entry];
            startRun(m, item);
            m.count = 1;
            m.first = i;
        } else {
            ++merged.items[entry].count;
        }
        // For A A B the indexes of both As map to entry 0 and the index of B to entry 1.
        mapIndex(item, entry, indexToEntry);
    }
}
} // namespace

void BuildMergedParts(const part2d_array& sorted, part2d_array_merged& merged,
                      std::vector<int32_t>& indexToEntry)
{
    // Only the sizes are copied; the entry's rotation and grain keep their defaults of 1 and 255.
    buildMerged(sorted, merged, indexToEntry, partsEqual, [](MergedPart& m, const part2d& p) {
        m.width = p.width;
        m.height = p.height;
    });
}

void BuildMergedStock(const stock2d_array& sorted, stock2d_array_merged& merged,
                      std::vector<int32_t>& indexToEntry)
{
    // Holes and value are not carried over, although stockEqual compares them when forming runs.
    buildMerged(sorted, merged, indexToEntry, stockEqual, [](MergedStock& m, const stock2d& s) {
        m.width = s.width;
        m.height = s.height;
        m.grain = s.grain;
        m.topTrim = s.topTrim;
        m.leftTrim = s.leftTrim;
        m.bottomTrim = s.bottomTrim;
        m.rightTrim = s.rightTrim;
        m.area = s.area;
    });
}

sheet_region makeRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sheet_region r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    // Sizes are signed differences, so corners given in reverse give negative sizes:
    // makeRegion(10, 0, 4, 5) has width -6.
    r.width = x2 - x1;
    r.height = y2 - y1;
    return r;
}

sheet_region regionOf(const sheet_waste& w)
{
    sheet_region r;
    r.x1 = w.x1;
    r.y1 = w.y1;
    r.x2 = w.x2;
    r.y2 = w.y2;
    // The sizes are taken as the waste stores them, not recomputed from its corners.
    r.width = w.width;
    r.height = w.height;
    return r;
}
