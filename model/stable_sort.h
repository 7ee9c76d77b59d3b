#pragma once
// A stable sort for comparators with tolerances. Such comparators (sizes
// within 1e-6 count as equal) are not strict weak orders, so std::sort may
// misbehave on them; this merge sort is well defined for any three-way
// comparator and keeps elements that compare equal in their original order.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

// compare(a, b) < 0: a goes before b; 0: keep their order; > 0: b first.
template <typename RandomIt, typename Compare>
void stableSortTolerant(RandomIt first, RandomIt last, Compare compare)
{
    using T = typename std::iterator_traits<RandomIt>::value_type;
    const size_t n = static_cast<size_t>(last - first);
    if (n < 2) return;
    std::vector<T> buffer;
    buffer.reserve(n);
    // Bottom-up: merge runs of width 1, 2, 4, ...
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo + width < n; lo += 2 * width) {
            const size_t mid = lo + width;
            const size_t hi = (n - mid > width) ? mid + width : n;
            buffer.clear();
            size_t i = lo, j = mid;
            while (i < mid && j < hi) {
                // The right element goes first only when it is strictly
                // before the left one: ties keep their order.
                if (compare(first[j], first[i]) < 0)
                    buffer.push_back(std::move(first[j++]));
                else
                    buffer.push_back(std::move(first[i++]));
            }
            while (i < mid) buffer.push_back(std::move(first[i++]));
            while (j < hi) buffer.push_back(std::move(first[j++]));
            for (size_t k = 0; k < buffer.size(); ++k) first[lo + k] = std::move(buffer[k]);
        }
    }
}

// The same with a predicate: before(a, b) tells that a must come before b.
// Entries where neither comes first keep their order. A count below 2 (or
// null items) leaves the table alone.
template <typename T, typename Before>
void stableSortBy(T* items, std::ptrdiff_t count, Before before)
{
    if (!items || count < 2) return;
    stableSortTolerant(items, items + count, [&before](const T& a, const T& b) { return before(a, b) ? -1 : 0; });
}

template <typename T, typename Before>
void stableSortBy(std::vector<T>& items, size_t count, Before before)
{
    stableSortBy(items.data(), static_cast<std::ptrdiff_t>(count < items.size() ? count : items.size()), before);
}
