// Demand piece records and the merging of identical pieces into kinds.
#include "engine1d/part1d.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSameKindTolerance = 1e-6;
}

// Length must match exactly as an integer, while both angles and the weight may differ by up to
// the absolute tolerance. So 45.0 and 45.0000005 match, and 45.0 and 45.00001 do not. The placed,
// value, data and index fields are not compared, so records at different demand positions can be
// one kind.
bool part1d::SameAs(const part1d& other) const
{
    return length == other.length && std::fabs(angle1 - other.angle1) <= kSameKindTolerance
           && std::fabs(angle2 - other.angle2) <= kSameKindTolerance
           && std::fabs(weight - other.weight) <= kSameKindTolerance;
}

void part1d_array::allocate(int32_t n)
{
    items.clear();
    if (n > 0) items.assign(static_cast<size_t>(n), part1d{});
    // A negative n leaves an empty table with count 0, never a negative count.
    count = std::max<int32_t>(n, 0);
}

void part1d_array::clear()
{
    items.clear();
    items.shrink_to_fit();
    count = 0;
}

void part1d_array::assign(const part1d_array& other)
{
    if (this == &other) return;
    // Clamping to the block means a count larger than the block copies only the records present.
    // The copy's block is then exactly count records long.
    const int32_t n = std::clamp<int32_t>(other.count, 0, static_cast<int32_t>(other.items.size()));
    items.assign(other.items.begin(), other.items.begin() + n);
    count = n;
}

void part1d_array_merged::clear()
{
    items.clear();
    items.shrink_to_fit();
    count = 0;
}

void part1d_array_merged::Build(const part1d_array& parts, part1d_array_merged& merged, std::vector<int32_t>& map)
{
    const int32_t n = std::clamp<int32_t>(parts.count, 0, static_cast<int32_t>(parts.items.size()));
    Build(parts.items.data(), n, merged, map);
}

void part1d_array_merged::Build(const part1d* parts, int32_t count, part1d_array_merged& merged,
                                std::vector<int32_t>& map)
{
    merged.clear();
    map.clear();
    // Both outputs are cleared first, so a null pointer or a non-positive count leaves an empty
    // merged table and an empty map.
    if (!parts || count <= 0) return;

    // Kinds are counted as changes between neighbours, so only runs merge: A,A,B,A gives three
    // kinds. The same pass finds the largest index to size the map.
    int32_t kinds = 1;
    int32_t largest = parts[0].index;
    for (int32_t i = 1; i < count; ++i) {
        if (!parts[i].SameAs(parts[i - 1])) ++kinds;
        largest = std::max(largest, parts[i].index);
    }
    // When every index is negative the map stays empty; the writes below skip negative indices, so
    // they stay inside the map.
    if (largest >= 0) map.assign(static_cast<size_t>(largest) + 1, -1);

    merged.items.assign(static_cast<size_t>(kinds), part1d_merged{});
    merged.count = kinds;
    int32_t current = 0;
    merged.items[0].length = parts[0].length;
    merged.items[0].angle1 = parts[0].angle1;
    merged.items[0].angle2 = parts[0].angle2;
    merged.items[0].count = 1;
    merged.items[0].first = 0;
    // first is the position in the input array, not the record's index. For lengths 100,100,80
    // with indices 0,2,1: merged = {100, count 2, first 0}, {80, count 1, first 2}, and map =
    // [0,1,0].
    if (parts[0].index >= 0) map[static_cast<size_t>(parts[0].index)] = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (parts[i].SameAs(parts[i - 1])) {
            ++merged.items[static_cast<size_t>(current)].count;
        } else {
            part1d_merged& e = merged.items[static_cast<size_t>(++current)];
            e.length = parts[i].length;
            e.angle1 = parts[i].angle1;
            e.angle2 = parts[i].angle2;
            e.count = 1;
            e.first = i;
        }
        // When two records share an index, the later record's kind is the one kept in the map.
        if (parts[i].index >= 0) map[static_cast<size_t>(parts[i].index)] = current;
    }
}
