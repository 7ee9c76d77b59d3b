/*
 * Holds one bar of a one-dimensional plan: its sizes, price, trim and an owned array of cut
 * pieces. The copy constructor copies the array through ownedarray. Both assignments build a
 * temporary and swap it in, and the destructor deletes the array. SameLayout treats two bars as
 * equal when their sizes, texts, trim, price and pieces agree within an absolute tolerance.
 * ToStock and the pieces' ToPart turn a bar and its pieces back into input rows, and WriteXml and
 * ReadXml store and restore a bar.
 */
#include "model/solution1d.h"

#include "model/owned_array.h"
#include "model/xml_codec.h"

#include <cmath>
#include <utility>

namespace {

// An absolute tolerance, the same for every size and price compared.
constexpr double kTolerance = 1e-6;

bool within(const fractional_double& a, const fractional_double& b)
{
    // Fractions are compared through their double values, so 1/3 and 0.3333335 count as equal.
    return std::fabs(FractionToDouble(a) - FractionToDouble(b)) <= kTolerance;
}

bool within(double a, double b)
{
    return std::fabs(a - b) <= kTolerance;
}

bool samePiece(const TFractionalPiece1D& a, const TFractionalPiece1D& b)
{
    // Rotation flags and priority are not compared, so pieces that differ only there still match.
    return within(a.length, b.length) && a.label.equals(b.label) && within(a.a1, b.a1) &&
           within(a.a2, b.a2) && a.customer.equals(b.customer) && a.source_row == b.source_row;
}

} // namespace

// --- TFractionalPiece1D -----------------------------------------------------

void TFractionalPiece1D::ToPart(part_as_number_2d& part, bool /*removeGrinding*/) const
{
    // As with 2D pieces, only the caller's material survives the reset.
    my_w_string material = part.material;
    part = part_as_number_2d();
    part.material = material;

    // A bar's piece is a kind 1 row with its width left at zero.
    part.kind = 1;
    part.length = length;
    part.width = fractional_double();
    part.quantity = 1;
    part.label = label;
    part.customer = customer;
    part.source_row = -1;
    part.useit = 1;
    part.a1 = 90.0;
    part.a2 = 90.0;
}

void TFractionalPiece1D::WriteXml(pugi::xml_node element) const
{
    xmlcodec::writeFraction(element, "length", length);
    xmlcodec::writeDouble(element, "a1", a1);
    xmlcodec::writeDouble(element, "a2", a2);
    xmlcodec::writeByte(element, "rotated_ox", rotated_ox);
    xmlcodec::writeByte(element, "rotated_oy", rotated_oy);
    xmlcodec::writeByte(element, "rotated_oz", rotated_oz);
    xmlcodec::writeInt(element, "priority", priority);
    xmlcodec::writeString(element, "label", label);
    xmlcodec::writeString(element, "customer", customer);
}

void TFractionalPiece1D::ReadXml(pugi::xml_node element)
{
    length = xmlcodec::readFraction(element, "length", 0);
    a1 = xmlcodec::readDouble(element, "a1", 0.0);
    a2 = xmlcodec::readDouble(element, "a2", 0.0);
    rotated_ox = xmlcodec::readByte(element, "rotated_ox", 0);
    rotated_oy = xmlcodec::readByte(element, "rotated_oy", 0);
    rotated_oz = xmlcodec::readByte(element, "rotated_oz", 0);
    priority = xmlcodec::readInt(element, "priority", 0);
    // Label and customer are reset before reading, so a missing child gives empty text.
    label = my_w_string();
    xmlcodec::readCellText(element, "label", label);
    customer = my_w_string();
    xmlcodec::readCellText(element, "customer", customer);
    // These indexes are not stored and read back as -1.
    array_index = -1;
    source_row = -1;
}

// --- Solution1D -------------------------------------------------------------

Solution1D::Solution1D(const Solution1D& o)
    : utilized_length(o.utilized_length),
      waste(o.waste),
      pieces(ownedarray::copy(o.pieces, o.num_pieces)),
      num_pieces(ownedarray::usable(o.pieces, o.num_pieces)),
      garbage_waste(o.garbage_waste),
      quantity(o.quantity),
      length(o.length),
      width(o.width),
      material(o.material),
      solution_cost(o.solution_cost),
      bar_price(o.bar_price),
      label(o.label),
      priority(o.priority),
      array_index(o.array_index),
      source_row(o.source_row),
      trim(o.trim)
{
}

Solution1D::Solution1D(Solution1D&& other) noexcept
{
    // Swapping with a freshly built object hands other this object's default members, so other no
    // longer holds the moved array.
    swap(other);
}

Solution1D& Solution1D::operator=(const Solution1D& other)
{
    if (this != &other) {
        // The copy is made before anything changes, so a failing copy leaves this bar as it was;
        // the old array is freed when the copy goes out of scope.
        Solution1D copy(other);
        swap(copy);
    }
    return *this;
}

Solution1D& Solution1D::operator=(Solution1D&& other) noexcept
{
    if (this != &other) {
        // The moved-from bar is emptied into a temporary, and this bar's old array is freed when
        // the temporary goes out of scope.
        Solution1D taken(std::move(other));
        swap(taken);
    }
    return *this;
}

Solution1D::~Solution1D()
{
    delete[] pieces;
}

void Solution1D::swap(Solution1D& o) noexcept
{
    using std::swap;
    swap(utilized_length, o.utilized_length);
    swap(waste, o.waste);
    swap(pieces, o.pieces);
    swap(num_pieces, o.num_pieces);
    swap(garbage_waste, o.garbage_waste);
    swap(quantity, o.quantity);
    swap(length, o.length);
    swap(width, o.width);
    // Only the text member of each string is swapped.
    swap(material.text, o.material.text);
    swap(solution_cost, o.solution_cost);
    swap(bar_price, o.bar_price);
    swap(label.text, o.label.text);
    swap(priority, o.priority);
    swap(array_index, o.array_index);
    swap(source_row, o.source_row);
    swap(trim, o.trim);
}

void Solution1D::Clear()
{
    // Only the pieces, the utilized length and the label are reset; sizes, price, trim and the
    // other fields stay as they were.
    ownedarray::release(pieces, num_pieces);
    utilized_length = fractional_double();
    label = my_w_string();
}

void Solution1D::allocatePieces(int32_t n)
{
    ownedarray::reset(pieces, num_pieces, n);
}

bool Solution1D::SameLayout(const Solution1D& a, const Solution1D& b)
{
    // The cheap tests come first. The pieces are then compared in order, so the same pieces in
    // another order do not make the same layout.
    if (!within(a.length, b.length) || !within(a.width, b.width) ||
        !within(a.utilized_length, b.utilized_length))
        return false;
    // Both counts go through ownedarray::usable, the count the copy constructor and WriteXml also
    // use.
    const int32_t n = ownedarray::usable(a.pieces, a.num_pieces);
    if (n != ownedarray::usable(b.pieces, b.num_pieces)) return false;
    if (!a.material.equals(b.material) || !a.label.equals(b.label)) return false;
    if (a.trim != b.trim) return false;
    if (!within(a.bar_price, b.bar_price)) return false;
    for (int32_t i = 0; i < n; ++i)
        if (!samePiece(a.pieces[i], b.pieces[i])) return false;
    return true;
}

void Solution1D::ToStock(stock_as_number_2d& stock) const
{
    // The bar goes back as one kind 2 stock row with zero width and grain code 0, carrying the
    // bar's price, trim and priority.
    stock.kind = 2;
    stock.length = length;
    stock.width = fractional_double();
    stock.quantity = 1;
    stock.grain = 0;
    stock.label = label;
    stock.source_row = -1;
    stock.material = material;
    stock.price = bar_price;
    stock.trim = trim;
    stock.priority = priority;
    stock.useit = 1;
}

void Solution1D::WriteXml(pugi::xml_node element) const
{
    xmlcodec::writeFraction(element, "length", length);
    xmlcodec::writeFraction(element, "width", width);
    // The piece count is written as its own child as well as through the listed items.
    xmlcodec::writeInt(element, "num_pieces", ownedarray::usable(pieces, num_pieces));
    ownedarray::writeItems(element, "pieces", "piece", pieces, num_pieces);
    xmlcodec::writeFraction(element, "utilized_length", utilized_length);
    xmlcodec::writeInt(element, "quantity", quantity);
    xmlcodec::writeString(element, "material", material);
    xmlcodec::writeString(element, "label", label);
    xmlcodec::writeInt(element, "priority", priority);
    xmlcodec::writeFraction(element, "waste", waste);
    xmlcodec::writeFraction(element, "garbage_waste", garbage_waste);
    xmlcodec::writeDouble(element, "bar_price", bar_price);
    xmlcodec::writeDouble(element, "solution_cost", solution_cost);
    trim.write_xml(xmlcodec::addElement(element, "trim"));
}

void Solution1D::ReadXml(pugi::xml_node element)
{
    length = xmlcodec::readFraction(element, "length", 0);
    width = xmlcodec::readFraction(element, "width", 0);

    ownedarray::readItems(element, "pieces", "piece", pieces, num_pieces);

    utilized_length = xmlcodec::readFraction(element, "utilized_length", 0);
    quantity = xmlcodec::readInt(element, "quantity", 0);
    material = my_w_string();
    xmlcodec::readCellText(element, "material", material);
    label = my_w_string();
    xmlcodec::readCellText(element, "label", label);
    priority = xmlcodec::readInt(element, "priority", 0);
    waste = xmlcodec::readFraction(element, "waste", 0);
    garbage_waste = xmlcodec::readFraction(element, "garbage_waste", 0);
    bar_price = xmlcodec::readDouble(element, "bar_price", 0.0);
    solution_cost = xmlcodec::readDouble(element, "solution_cost", 0.0);
    // A bar with a "trim" child reads all four sides from it; without one only the two end trims
    // are read and the other sides stay at zero.
    if (pugi::xml_node t = element.child("trim")) {
        trim.read_xml(t);
    } else {
        // Older files kept a bar's two end trims as children of the bar.
        trim = trim_as_number_2d();
        trim.left_thick = xmlcodec::readFraction(element, "trim_left", 0);
        trim.right_thick = xmlcodec::readFraction(element, "trim_right", 0);
    }
    // As with pieces, these indexes are not stored and read back as -1.
    array_index = -1;
    source_row = -1;
}
