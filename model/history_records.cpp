/*
 * Reads and writes history rows and whole history files as XML. Both row kinds share writeTexts
 * and readTexts for their four texts, then add two sizes through xmlcodec. The arrays keep their
 * rows in m_block, with items and count kept in step by recordblock. Reading counts the "row"
 * children, allocates exactly that many rows, then fills them in document order.
 */
#include "model/history_records.h"

#include "model/record_block.h"
#include "model/xml_codec.h"

namespace {

template <typename Row>
void writeTexts(pugi::xml_node e, const Row& r)
{
    xmlcodec::writeString(e, "time", r.time);
    xmlcodec::writeString(e, "material", r.material);
    xmlcodec::writeString(e, "filename", r.filename);
    xmlcodec::writeString(e, "comment", r.comment);
}

template <typename Row>
void readTexts(pugi::xml_node e, Row& r)
{
    xmlcodec::readString(e, "time", r.time);
    xmlcodec::readString(e, "material", r.material);
    xmlcodec::readString(e, "filename", r.filename);
    xmlcodec::readString(e, "comment", r.comment);
}

template <typename Row>
bool writeRows(pugi::xml_node history, const std::vector<Row>& block, int32_t count)
{
    // Only as many rows as recordblock::used reports for this block and count are written.
    const int32_t n = recordblock::used(block, count);
    for (int32_t i = 0; i < n; ++i)
        block[static_cast<size_t>(i)].write_xml(xmlcodec::addElement(history, "row"));
    return true;
}

template <typename Row>
bool readRows(pugi::xml_node history, std::vector<Row>& block, Row*& items, int32_t& count)
{
    // The old rows are cleared first; the children are then counted so the block is allocated
    // once, before items is indexed.
    recordblock::clear(block, items, count);
    int32_t n = 0;
    for (pugi::xml_node r = history.child("row"); r; r = r.next_sibling("row")) ++n;
    recordblock::allocate(block, items, count, n, n);
    int32_t i = 0;
    // The i < n bound keeps the fill within the allocated rows.
    for (pugi::xml_node r = history.child("row"); r && i < n; r = r.next_sibling("row"))
        items[i++].read_xml(r);
    // Count ends as the number of rows actually read.
    count = i;
    return true;
}

} // namespace

// --- rows --------------------------------------------------------------------

bool what_to_save_to_history_2d::write_xml(pugi::xml_node row) const
{
    writeTexts(row, *this);
    xmlcodec::writeFraction(row, "total_used_area", total_used_area);
    xmlcodec::writeFraction(row, "garbage_waste", garbage_waste);
    return true;
}

bool what_to_save_to_history_2d::read_xml(pugi::xml_node row)
{
    readTexts(row, *this);
    // A missing size child reads as 0.
    total_used_area = xmlcodec::readFraction(row, "total_used_area", 0);
    garbage_waste = xmlcodec::readFraction(row, "garbage_waste", 0);
    return true;
}

bool what_to_save_to_history_1d::write_xml(pugi::xml_node row) const
{
    writeTexts(row, *this);
    xmlcodec::writeFraction(row, "total_used_length", total_used_length);
    xmlcodec::writeFraction(row, "garbage_waste", garbage_waste);
    return true;
}

bool what_to_save_to_history_1d::read_xml(pugi::xml_node row)
{
    readTexts(row, *this);
    total_used_length = xmlcodec::readFraction(row, "total_used_length", 0);
    garbage_waste = xmlcodec::readFraction(row, "garbage_waste", 0);
    return true;
}

// --- arrays --------------------------------------------------------------------

what_to_save_to_history_2d_array::what_to_save_to_history_2d_array(const what_to_save_to_history_2d_array& other)
{
    // Items and count are set through copyFrom rather than copied member-wise, which would leave
    // items pointing into other's m_block.
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

what_to_save_to_history_2d_array& what_to_save_to_history_2d_array::operator=(
    const what_to_save_to_history_2d_array& other)
{
    // The self-assignment guard keeps copyFrom from getting this block as both source and
    // destination.
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void what_to_save_to_history_2d_array::clear()
{
    recordblock::clear(m_block, items, count);
}

void what_to_save_to_history_2d_array::resize(int32_t n)
{
    // Resize passes n twice, as readRows does, so the array holds n default rows.
    recordblock::allocate(m_block, items, count, n, n);
}

bool what_to_save_to_history_2d_array::write_xml(pugi::xml_node history) const
{
    return writeRows(history, m_block, count);
}

bool what_to_save_to_history_2d_array::read_xml(pugi::xml_node history)
{
    return readRows(history, m_block, items, count);
}

what_to_save_to_history_1d_array::what_to_save_to_history_1d_array(const what_to_save_to_history_1d_array& other)
{
    // As in the 2D array, copyFrom sets items and count instead of a member-wise copy.
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

what_to_save_to_history_1d_array& what_to_save_to_history_1d_array::operator=(
    const what_to_save_to_history_1d_array& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void what_to_save_to_history_1d_array::clear()
{
    recordblock::clear(m_block, items, count);
}

void what_to_save_to_history_1d_array::resize(int32_t n)
{
    recordblock::allocate(m_block, items, count, n, n);
}

bool what_to_save_to_history_1d_array::write_xml(pugi::xml_node history) const
{
    return writeRows(history, m_block, count);
}

bool what_to_save_to_history_1d_array::read_xml(pugi::xml_node history)
{
    return readRows(history, m_block, items, count);
}
