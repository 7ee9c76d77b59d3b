#pragma once
// The storage shared by the demand and stock arrays: a block of records, of
// which the first `count` are in use, reached through the arrays' public
// `items` pointer. These helpers keep `items` pointing at the block and
// never let `count` pass its end. Internal to those arrays.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace recordblock {

template <typename T>
void sync(std::vector<T>& block, T*& items)
{
    items = block.empty() ? nullptr : block.data();
}

// The records in use, never more than the block holds.
template <typename T>
int32_t used(const std::vector<T>& block, int32_t count)
{
    return std::clamp<int32_t>(count, 0, static_cast<int32_t>(block.size()));
}

template <typename T>
void allocate(std::vector<T>& block, T*& items, int32_t& count, int32_t room, int32_t inUse)
{
    if (room < 0) room = 0;
    std::vector<T>(static_cast<size_t>(room)).swap(block);
    sync(block, items);
    count = std::clamp<int32_t>(inUse, 0, room);
}

template <typename T>
void clear(std::vector<T>& block, T*& items, int32_t& count)
{
    std::vector<T>().swap(block);
    items = nullptr;
    count = 0;
}

template <typename T>
void copyFrom(std::vector<T>& block, T*& items, int32_t& count, const std::vector<T>& otherBlock,
              int32_t otherCount)
{
    const int32_t n = used(otherBlock, otherCount);
    std::vector<T>(otherBlock.begin(), otherBlock.begin() + n).swap(block);
    sync(block, items);
    count = n;
}

template <typename T>
void append(std::vector<T>& block, T*& items, int32_t& count, const std::vector<T>& otherBlock,
            int32_t otherCount)
{
    const int32_t mine = used(block, count);
    const int32_t theirs = used(otherBlock, otherCount);
    if (theirs == 0) return;
    std::vector<T> joined;
    joined.reserve(static_cast<size_t>(mine) + static_cast<size_t>(theirs));
    joined.insert(joined.end(), block.begin(), block.begin() + mine);
    joined.insert(joined.end(), otherBlock.begin(), otherBlock.begin() + theirs);
    joined.swap(block);
    sync(block, items);
    count = mine + theirs;
}

inline int32_t addQuantity(int32_t a, int32_t b)
{
    int32_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return sum;
}

// Raises the quantity of the first equal record, or fills the next slot with
// a copy whose quantity is the one given. A full block grows rather than
// being written past.
template <typename T>
void addMerging(std::vector<T>& block, T*& items, int32_t& count, const T& record, int32_t quantity)
{
    const int32_t n = used(block, count);
    for (int32_t i = 0; i < n; ++i) {
        if (block[static_cast<size_t>(i)] == record) {
            block[static_cast<size_t>(i)].quantity = addQuantity(block[static_cast<size_t>(i)].quantity, quantity);
            return;
        }
    }
    if (static_cast<size_t>(n) >= block.size()) {
        T copy = record; // the record may live in the block about to move
        block.resize(std::max<size_t>(4, block.size() * 2));
        sync(block, items);
        block[static_cast<size_t>(n)] = copy;
    } else {
        block[static_cast<size_t>(n)] = record;
    }
    block[static_cast<size_t>(n)].quantity = quantity;
    count = n + 1;
}

} // namespace recordblock
