#include "model/stock_as_number_2d.h"

#include "model/record_block.h"
#include "model/stable_sort.h"
#include "model/xml_codec.h"

#include <cmath>

// --- stock_as_number_2d -----------------------------------------------------

bool stock_as_number_2d::operator==(const stock_as_number_2d& other) const
{
    return length == other.length && width == other.width && grain == other.grain &&
           useit == other.useit && material.equals(other.material) && label.equals(other.label) &&
           std::fabs(price - other.price) <= 1e-6 && trim == other.trim &&
           priority == other.priority && kind == other.kind;
}

bool stock_as_number_2d::is_rectangular() const
{
    return kind == 2 && length > 1e-6 && width > 1e-6;
}

bool stock_as_number_2d::is_linear() const
{
    if (kind == 1) return true;
    if (kind != 2) return false;
    return length == 0.0 || width == 0.0;
}

void stock_as_number_2d::write_xml(pugi::xml_node row) const
{
    xmlcodec::writeFraction(row, "length", length);
    xmlcodec::writeFraction(row, "width", width);
    xmlcodec::writeInt(row, "quantity", quantity);
    xmlcodec::writeByte(row, "grain", grain);
    xmlcodec::writeString(row, "label", label);
    xmlcodec::writeString(row, "material", material);
    trim.write_xml(xmlcodec::addElement(row, "trim"));
    xmlcodec::writeDouble(row, "price", price);
    xmlcodec::writeInt(row, "priority", priority);
    xmlcodec::writeFlag(row, "useit", useit);
}

void stock_as_number_2d::read_xml(pugi::xml_node row)
{
    if (row.child("height")) {
        width = xmlcodec::readFraction(row, "height", 0);
        length = xmlcodec::readFraction(row, "width", 0);
    } else {
        length = xmlcodec::readFraction(row, "length", 0);
        width = xmlcodec::readFraction(row, "width", 0);
    }
    quantity = xmlcodec::readInt(row, "quantity", 1);
    grain = xmlcodec::readByte(row, "grain", 0);
    xmlcodec::readString(row, "label", label);
    xmlcodec::readString(row, "material", material);
    price = xmlcodec::readDouble(row, "price", 0.0);
    if (pugi::xml_node t = row.child("trim")) {
        trim.read_xml(t);
    } else {
        // The older layout kept the trim in the row itself.
        trim.top_thick = xmlcodec::readFraction(row, "trim_top", 0);
        trim.left_thick = xmlcodec::readFraction(row, "trim_left", 0);
        trim.bottom_thick = xmlcodec::readFraction(row, "trim_bottom", 0);
        trim.right_thick = xmlcodec::readFraction(row, "trim_right", 0);
    }
    priority = xmlcodec::readInt(row, "priority", 0);
    useit = xmlcodec::readFlag(row, "useit", 1);
}

// --- stock_array_2d ---------------------------------------------------------

stock_array_2d::stock_array_2d(const stock_array_2d& other)
{
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

stock_array_2d& stock_array_2d::operator=(const stock_array_2d& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void stock_array_2d::clear()
{
    recordblock::clear(m_block, items, count);
}

void stock_array_2d::allocate(int32_t room)
{
    recordblock::allocate(m_block, items, count, room, 0);
}

void stock_array_2d::resize(int32_t n)
{
    recordblock::allocate(m_block, items, count, n, n);
}

void stock_array_2d::add_stock(const stock_as_number_2d& stock, int32_t quantity)
{
    recordblock::addMerging(m_block, items, count, stock, quantity);
}

void stock_array_2d::append(const stock_array_2d& other)
{
    recordblock::append(m_block, items, count, other.m_block, other.count);
}

void stock_array_2d::write_xml(pugi::xml_node parent) const
{
    const int32_t n = recordblock::used(m_block, count);
    for (int32_t i = 0; i < n; ++i) items[i].write_xml(xmlcodec::addElement(parent, "row"));
}

void stock_array_2d::read_xml(pugi::xml_node parent)
{
    int32_t rows = 0;
    for (pugi::xml_node r = parent.child("row"); r; r = r.next_sibling("row")) ++rows;
    resize(rows);
    int32_t i = 0;
    for (pugi::xml_node r = parent.child("row"); r && i < rows; r = r.next_sibling("row"))
        items[i++].read_xml(r);
}

// --- sorting by area --------------------------------------------------------

double stockSortArea(const stock_as_number_2d& s)
{
    if (s.length > 0.0) {
        if (s.width > 0.0) return FractionToDouble(s.length * s.width);
        return FractionToDouble(s.length);
    }
    if (s.width > 0.0) return FractionToDouble(s.width);
    return 0.0;
}

int CompareStockAreaAscending(const stock_as_number_2d& a, const stock_as_number_2d& b)
{
    const double areaA = stockSortArea(a);
    const double areaB = stockSortArea(b);
    if (std::fabs(areaA - areaB) <= 1e-6) return 0;
    return areaA < areaB ? -1 : 1;
}

int CompareStockAreaDescending(const stock_as_number_2d& a, const stock_as_number_2d& b)
{
    return -CompareStockAreaAscending(a, b);
}

void SortStockByAreaAscending(stock_array_2d& stock)
{
    const int32_t n = std::min<int32_t>(stock.count, stock.room());
    if (n > 1) stableSortTolerant(stock.items, stock.items + n, CompareStockAreaAscending);
}

void SortStockByAreaDescending(stock_array_2d& stock)
{
    const int32_t n = std::min<int32_t>(stock.count, stock.room());
    if (n > 1) stableSortTolerant(stock.items, stock.items + n, CompareStockAreaDescending);
}
