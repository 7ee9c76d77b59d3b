#pragma once
// The owned arrays of the plan records: one block of exactly `count`
// constructed elements (null for none), freed with its elements. Copies are
// deep, so two plans never share, and never both free, one block. Internal
// to the plan records.

#include <cstddef>
#include <cstdint>

namespace ownedarray {

// The usable length of an array: a null block or a negative count is empty.
template <typename T>
int32_t usable(const T* items, int32_t count)
{
    return items && count > 0 ? count : 0;
}

// A new block of n constructed elements, null for n of 0 or below.
template <typename T>
T* make(int32_t n)
{
    return n > 0 ? new T[static_cast<size_t>(n)] : nullptr;
}

template <typename T>
T* copy(const T* items, int32_t count)
{
    const int32_t n = usable(items, count);
    T* block = make<T>(n);
    for (int32_t i = 0; i < n; ++i) block[i] = items[i];
    return block;
}

template <typename T>
void release(T*& items, int32_t& count)
{
    delete[] items;
    items = nullptr;
    count = 0;
}

// Replaces the array by n fresh elements.
template <typename T>
void reset(T*& items, int32_t& count, int32_t n)
{
    release(items, count);
    items = make<T>(n);
    count = n > 0 ? n : 0;
}

} // namespace ownedarray
