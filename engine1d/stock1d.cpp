// Stock bar records and the merging of identical bars into kinds.
#include "engine1d/stock1d.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSameStockTolerance = 1e-6;
}

bool stock1d::SameAs(const stock1d& other) const
{
    return length == other.length && group == other.group && std::fabs(price - other.price) <= kSameStockTolerance;
}

void stock1d_array::allocate(int32_t n)
{
    items.clear();
    if (n > 0) items.assign(static_cast<size_t>(n), stock1d{});
    count = std::max<int32_t>(n, 0);
}

void stock1d_array::clear()
{
    items.clear();
    items.shrink_to_fit();
    count = 0;
}

void stock1d_array::assign(const stock1d_array& other)
{
    if (this == &other) return;
    const int32_t n = std::clamp<int32_t>(other.count, 0, static_cast<int32_t>(other.items.size()));
    items.assign(other.items.begin(), other.items.begin() + n);
    count = n;
}

void stock1d_array_merged::clear()
{
    items.clear();
    items.shrink_to_fit();
    count = 0;
}

void stock1d_array_merged::Build(const stock1d_array& stock, stock1d_array_merged& merged, std::vector<int32_t>& map)
{
    const int32_t n = std::clamp<int32_t>(stock.count, 0, static_cast<int32_t>(stock.items.size()));
    Build(stock.items.data(), n, merged, map);
}

void stock1d_array_merged::Build(const stock1d* stock, int32_t count, stock1d_array_merged& merged,
                                 std::vector<int32_t>& map)
{
    merged.clear();
    map.clear();
    if (!stock || count <= 0) return;

    int32_t kinds = 1;
    int32_t largest = stock[0].index;
    for (int32_t i = 1; i < count; ++i) {
        if (!stock[i].SameAs(stock[i - 1])) ++kinds;
        largest = std::max(largest, stock[i].index);
    }
    if (largest >= 0) map.assign(static_cast<size_t>(largest) + 1, -1);

    merged.items.assign(static_cast<size_t>(kinds), stock1d_merged{});
    merged.count = kinds;
    int32_t current = 0;
    merged.items[0].length = stock[0].length;
    merged.items[0].price = stock[0].price;
    merged.items[0].count = 1;
    merged.items[0].first = 0;
    if (stock[0].index >= 0) map[static_cast<size_t>(stock[0].index)] = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (stock[i].SameAs(stock[i - 1])) {
            ++merged.items[static_cast<size_t>(current)].count;
        } else {
            stock1d_merged& e = merged.items[static_cast<size_t>(++current)];
            e.length = stock[i].length;
            e.price = stock[i].price;
            e.count = 1;
            e.first = i;
        }
        if (stock[i].index >= 0) map[static_cast<size_t>(stock[i].index)] = current;
    }
}
