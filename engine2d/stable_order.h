#pragma once
// The one sort of the rectangular engines. Several of their orderings compare
// doubles with a tolerance and so are no strict weak order; std::sort may
// misbehave on them. The model's stable merge sort only moves an entry ahead
// when it must come first, so entries where neither precedes keep their
// original order: the original index breaks ties.

#include "model/stable_sort.h"

#include <cstdint>

namespace engine2d {

using ::stableSortBy;

// The same on the closed range lo .. hi, the engines' usual way of naming a
// part of a table; an empty or reversed range is left alone.
template <class T, class Before>
void stableSortRange(T* items, int32_t lo, int32_t hi, Before before)
{
    if (!items || lo < 0 || hi <= lo) return;
    stableSortBy(items + lo, hi - lo + 1, before);
}

} // namespace engine2d
