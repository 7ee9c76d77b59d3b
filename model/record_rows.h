#pragma once
// The demand and stock arrays' common part: a block of records of which the
// first `count` are in use, reached through the public `items` pointer (see
// record_block.h), with deep copies, and written and read as one "row"
// element per record; and what demand and stock rows share: how their sizes
// tell a sheet from a bar and how the sizes are read. Internal to those
// arrays.

#include "model/fractional_double.h"
#include "model/record_block.h"
#include "model/xml_codec.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

namespace recordrows {

// Kind 2 and both sizes above 1e-6 (tolerant).
inline bool isRectangular(uint8_t kind, const fractional_double& length, const fractional_double& width)
{
    return kind == 2 && length > 1e-6 && width > 1e-6;
}

// Kind 1; or kind 2 with a size of exactly 0.
inline bool isLinear(uint8_t kind, const fractional_double& length, const fractional_double& width)
{
    if (kind == 1) return true;
    if (kind != 2) return false;
    return length == 0.0 || width == 0.0;
}

// "length" and "width"; the older layout named them "width" (the length) and
// "height" (the width).
inline void readSizes(pugi::xml_node row, fractional_double& length, fractional_double& width)
{
    if (row.child("height")) {
        width = xmlcodec::readFraction(row, "height", 0);
        length = xmlcodec::readFraction(row, "width", 0);
    } else {
        length = xmlcodec::readFraction(row, "length", 0);
        width = xmlcodec::readFraction(row, "width", 0);
    }
}

} // namespace recordrows

template <typename T>
class RecordRows {
public:
    T* items = nullptr;
    int32_t count = 0;

    RecordRows() = default;
    ~RecordRows() = default;
    RecordRows(const RecordRows& other) { recordblock::copyFrom(m_block, items, count, other.m_block, other.count); }
    // A deep copy of the other's records in use.
    RecordRows& operator=(const RecordRows& other)
    {
        if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
        return *this;
    }
    // Takes the other's records, which is left empty: a large array read
    // from a file reaches its owner without a copy.
    RecordRows(RecordRows&& other) noexcept { take(other); }
    RecordRows& operator=(RecordRows&& other) noexcept
    {
        if (this != &other) take(other);
        return *this;
    }

    void clear() { recordblock::clear(m_block, items, count); }
    // A new block of `room` default records, none in use yet (count 0), for
    // adding records. resize makes `n` default records in use.
    void allocate(int32_t room) { recordblock::allocate(m_block, items, count, room, 0); }
    void resize(int32_t n) { recordblock::allocate(m_block, items, count, n, n); }
    // Takes a block made elsewhere as this array's, its first `inUse`
    // records in use: a long list is not copied once more on its way in.
    void adopt(std::vector<T>&& block, int32_t inUse)
    {
        m_block = std::move(block);
        recordblock::sync(m_block, items);
        count = std::clamp<int32_t>(inUse, 0, static_cast<int32_t>(m_block.size()));
    }
    int32_t room() const { return static_cast<int32_t>(m_block.size()); }

    // One "row" child of the parent per record.
    void write_xml(pugi::xml_node parent) const
    {
        const int32_t n = recordblock::used(m_block, count);
        for (int32_t i = 0; i < n; ++i) items[i].write_xml(xmlcodec::addElement(parent, "row"));
    }
    // Replaces the records by the "row" children of the parent.
    void read_xml(pugi::xml_node parent)
    {
        int32_t rows = 0;
        for (pugi::xml_node r = parent.child("row"); r; r = r.next_sibling("row")) ++rows;
        resize(rows);
        int32_t i = 0;
        for (pugi::xml_node r = parent.child("row"); r && i < rows; r = r.next_sibling("row"))
            items[i++].read_xml(r);
    }

protected:
    void take(RecordRows& other) noexcept
    {
        m_block = std::move(other.m_block);
        count = other.count;
        recordblock::sync(m_block, items);
        other.m_block.clear();
        other.count = 0;
        recordblock::sync(other.m_block, other.items);
    }

    // Adds `quantity` to the first equal record, or copies the record into
    // the next slot with that quantity (the record's own is ignored). A full
    // block grows: pointers to records are then no longer valid.
    void addMerging(const T& record, int32_t quantity)
    {
        recordblock::addMerging(m_block, items, count, record, quantity);
    }
    // This array's records followed by copies of the other's.
    void appendRows(const RecordRows& other)
    {
        recordblock::append(m_block, items, count, other.m_block, other.count);
    }

    std::vector<T> m_block;
};
