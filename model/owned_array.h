#pragma once
// The owned arrays of the plan records: one block of exactly `count`
// constructed elements (null for none), freed with its elements. Copies are
// deep, so two plans never share, and never both free, one block. Internal
// to the plan records, like the XML lists of their items at the end.

#include "model/xml_codec.h"

#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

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

// A container element of the parent holding one element per item.
template <typename T>
void writeItems(pugi::xml_node parent, const char* container, const char* name, const T* items, int32_t count)
{
    pugi::xml_node list = xmlcodec::addElement(parent, container);
    for (int32_t i = 0; i < usable(items, count); ++i) items[i].WriteXml(xmlcodec::addElement(list, name));
}

// The items are the container's children of that name, in document order;
// how many the file claims elsewhere does not matter. Without the container
// there are none.
template <typename T>
void readItems(pugi::xml_node parent, const char* container, const char* name, T*& items, int32_t& count)
{
    release(items, count);
    const pugi::xml_node list = parent.child(container);
    if (!list) return;
    int32_t n = 0;
    for (pugi::xml_node c = list.child(name); c && n < INT32_MAX; c = c.next_sibling(name)) ++n;
    reset(items, count, n);
    int32_t i = 0;
    for (pugi::xml_node c = list.child(name); c && i < n; c = c.next_sibling(name)) items[i++].ReadXml(c);
}

} // namespace ownedarray
