/*
 * Compares, writes and reads stock rows, and orders a stock array by area. The area of a row is a
 * product for sheets and one size for bars; two areas within 1e-6 compare as equal. Both sorts
 * hand that three-way comparison to stableSortTolerant.
 */
#include "model/stock_as_number_2d.h"

#include "model/record_block.h"
#include "model/stable_sort.h"
#include "model/xml_codec.h"

#include <cmath>

// --- stock_as_number_2d -----------------------------------------------------

bool stock_as_number_2d::operator==(const stock_as_number_2d& other) const
{
    // Sizes are compared with == and no tolerance, unlike price. The defects must match in the
    // same order.
    return length == other.length && width == other.width && grain == other.grain &&
           useit == other.useit && material.equals(other.material) && label.equals(other.label) &&
           std::fabs(price - other.price) <= 1e-6 && trim == other.trim &&
           priority == other.priority && kind == other.kind && defects == other.defects;
}

bool stock_as_number_2d::is_rectangular() const
{
    return recordrows::isRectangular(kind, length, width);
}

bool stock_as_number_2d::is_linear() const
{
    return recordrows::isLinear(kind, length, width);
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
    WriteDefectsXml(row, defects.data(), static_cast<int32_t>(defects.size()));
}

void stock_as_number_2d::read_xml(pugi::xml_node row)
{
    // Sizes go through readSizes, which also accepts the older size names.
    recordrows::readSizes(row, length, width);
    // A missing quantity reads as 1 and a missing use flag as 1, matching the constructor's
    // defaults.
    quantity = xmlcodec::readInt(row, "quantity", 1);
    grain = xmlcodec::readByte(row, "grain", 0);
    xmlcodec::readCellText(row, "label", label);
    xmlcodec::readCellText(row, "material", material);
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
    // The defects vector is replaced by the defects read, not added to.
    defects = ReadDefectsXml(row);
}

// --- sorting by area --------------------------------------------------------

double stockSortArea(const stock_as_number_2d& s)
{
    // Examples: a 2000 × 1000 sheet gives 2,000,000; a 6000 bar with width 0 gives 6000; length 0
    // with width 500 gives 500.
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
    // Areas of 1000.0000004 and 1000 return 0, so the stable sort keeps their order.
    if (std::fabs(areaA - areaB) <= 1e-6) return 0;
    return areaA < areaB ? -1 : 1;
}

int CompareStockAreaDescending(const stock_as_number_2d& a, const stock_as_number_2d& b)
{
    // Negating keeps ties at 0, so equal rows keep their order in both directions.
    return -CompareStockAreaAscending(a, b);
}

void SortStockByAreaAscending(stock_array_2d& stock)
{
    // The sort covers no more rows than both count and room() report.
    const int32_t n = std::min<int32_t>(stock.count, stock.room());
    if (n > 1) stableSortTolerant(stock.items, stock.items + n, CompareStockAreaAscending);
}

void SortStockByAreaDescending(stock_array_2d& stock)
{
    const int32_t n = std::min<int32_t>(stock.count, stock.room());
    if (n > 1) stableSortTolerant(stock.items, stock.items + n, CompareStockAreaDescending);
}
