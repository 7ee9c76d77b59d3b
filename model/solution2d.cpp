/*
 * Holds one sheet plan and its four owned arrays, and gives it deep-copy and swap-based move
 * semantics, a tolerant layout comparison, conversion to a stock row, and XML writing and reading.
 * Copy, move and both assignments all work through the private swap, which must exchange every
 * field. SameLayout checks the plain fields first, then pairs pieces and cuts one to one through
 * the file-local first-fit matcher. ReadXml rebuilds each array from the items actually present,
 * so the counts always come from the file's contents.
 */
#include "model/solution2d.h"

#include "model/owned_array.h"
#include "model/xml_codec.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Absolute difference of the two values as doubles, with the bound inclusive: with t = 1e-6, 100
// and 100.0000005 count as equal.
bool within(const fractional_double& a, const fractional_double& b, double t)
{
    return std::fabs(FractionToDouble(a) - FractionToDouble(b)) <= t;
}

// Two pieces are in the same place when all four corners agree within t and the bands, label,
// grinding, customer and demand-row grid row agree exactly. array_index is not compared.
bool samePlace(const TFractionalPiece2D& a, const TFractionalPiece2D& b, double t)
{
    return within(a.top_x, b.top_x, t) && within(a.top_y, b.top_y, t) &&
           within(a.bottom_x, b.bottom_x, t) && within(a.bottom_y, b.bottom_y, t) &&
           a.edge_band == b.edge_band && a.label.equals(b.label) && a.grinding == b.grinding &&
           a.customer.equals(b.customer) && a.source_row == b.source_row;
}

// Cuts carry only their end points here, so only the four coordinates are compared, each within t.
bool samePlace(const TFractionalCut& a, const TFractionalCut& b, double t)
{
    return within(a.top_x, b.top_x, t) && within(a.top_y, b.top_y, t) &&
           within(a.bottom_x, b.bottom_x, t) && within(a.bottom_y, b.bottom_y, t);
}

// Every item of b takes the first item of a, in order, that is still free
// and lies in the same place. The items' counts are already known equal.
template <typename T>
bool matchFirstFit(const T* a, const T* b, int32_t n, double t)
{
    // Marks the items of a already claimed, so no a item can match two b items. For a = [P, Q] and
    // b = [Q, P], b[0] takes a[1] and b[1] takes a[0], giving true.
    std::vector<bool> taken(static_cast<size_t>(n), false);
    for (int32_t j = 0; j < n; ++j) {
        bool found = false;
        // The scan stops at the first free match; later free matches for the same b item are not
        // tried.
        for (int32_t i = 0; i < n && !found; ++i) {
            if (!taken[static_cast<size_t>(i)] && samePlace(a[i], b[j], t)) {
                taken[static_cast<size_t>(i)] = true;
                found = true;
            }
        }
        // A single b item without a free match makes the whole comparison fail.
        if (!found) return false;
    }
    return true;
}

} // namespace

// Each array is copied with its source count, and each count is taken from ownedarray::usable on
// that same pointer and count, so the copy's count agrees with the array it now owns.
Solution2D::Solution2D(const Solution2D& o)
    : area_covered(o.area_covered),
      cuts(ownedarray::copy(o.cuts, o.num_cuts)),
      wastes(ownedarray::copy(o.wastes, o.num_wastes)),
      pieces(ownedarray::copy(o.pieces, o.num_pieces)),
      num_pieces(ownedarray::usable(o.pieces, o.num_pieces)),
      num_cuts(ownedarray::usable(o.cuts, o.num_cuts)),
      num_wastes(ownedarray::usable(o.wastes, o.num_wastes)),
      quantity(o.quantity),
      length(o.length),
      width(o.width),
      material(o.material),
      solution_cost(o.solution_cost),
      sheet_price(o.sheet_price),
      grain(o.grain),
      trim(o.trim),
      priority(o.priority),
      label(o.label),
      defects(ownedarray::copy(o.defects, o.num_defects)),
      num_defects(ownedarray::usable(o.defects, o.num_defects)),
      array_index(o.array_index),
      source_row(o.source_row),
      garbage_waste(o.garbage_waste),
      waste_surface(o.waste_surface),
      cut_length(o.cut_length),
      cut_waste(o.cut_waste)
{
}

// Members start at their defaults (null arrays, zero counts, grain 255), and the swap hands those
// to other. other's destructor then frees nothing, and other is left as a blank plan.
Solution2D::Solution2D(Solution2D&& other) noexcept
{
    swap(other);
}

Solution2D& Solution2D::operator=(const Solution2D& other)
{
    if (this != &other) {
        // Copy-and-swap: if copying throws, *this is unchanged. The old arrays go to copy and are
        // freed when it is destroyed.
        Solution2D copy(other);
        swap(copy);
    }
    return *this;
}

Solution2D& Solution2D::operator=(Solution2D&& other) noexcept
{
    if (this != &other) {
        // Moving into a local first leaves other blank instead of holding this plan's old arrays,
        // which are freed with taken.
        Solution2D taken(std::move(other));
        swap(taken);
    }
    return *this;
}

Solution2D::~Solution2D()
{
    // Arrays must come from new[] (or be null, where delete[] does nothing). An array built any
    // other way cannot be handed to a plan.
    delete[] cuts;
    delete[] wastes;
    delete[] pieces;
    delete[] defects;
}

void Solution2D::swap(Solution2D& o) noexcept
{
    using std::swap;
    // Every field has to appear here. A field left out would not be moved and would not take part
    // in either assignment.
    swap(area_covered, o.area_covered);
    swap(cuts, o.cuts);
    swap(wastes, o.wastes);
    swap(pieces, o.pieces);
    swap(num_pieces, o.num_pieces);
    swap(num_cuts, o.num_cuts);
    swap(num_wastes, o.num_wastes);
    swap(quantity, o.quantity);
    swap(length, o.length);
    swap(width, o.width);
    // The strings are exchanged through their text members.
    swap(material.text, o.material.text);
    swap(solution_cost, o.solution_cost);
    swap(sheet_price, o.sheet_price);
    swap(grain, o.grain);
    swap(trim, o.trim);
    swap(priority, o.priority);
    swap(label.text, o.label.text);
    swap(defects, o.defects);
    swap(num_defects, o.num_defects);
    swap(array_index, o.array_index);
    swap(source_row, o.source_row);
    swap(garbage_waste, o.garbage_waste);
    swap(waste_surface, o.waste_surface);
    swap(cut_length, o.cut_length);
    swap(cut_waste, o.cut_waste);
}

void Solution2D::Clear()
{
    // Each release clears both the pointer and its count together, so the pair stays consistent.
    ownedarray::release(cuts, num_cuts);
    ownedarray::release(wastes, num_wastes);
    ownedarray::release(pieces, num_pieces);
    ownedarray::release(defects, num_defects);
    area_covered = fractional_double();
    label = my_w_string();
    // 255 is the "not set" grain value.
    grain = 255;
}

void Solution2D::allocatePieces(int32_t n)
{
    ownedarray::reset(pieces, num_pieces, n);
}

void Solution2D::allocateCuts(int32_t n)
{
    ownedarray::reset(cuts, num_cuts, n);
}

void Solution2D::allocateWastes(int32_t n)
{
    ownedarray::reset(wastes, num_wastes, n);
}

void Solution2D::allocateDefects(int32_t n)
{
    ownedarray::reset(defects, num_defects, n);
}

bool Solution2D::SameLayout(const Solution2D& a, const Solution2D& b, double t)
{
    // Cheap scalar checks run before the per-item matching. Counts use the same usable count that
    // the copy constructor uses.
    if (!within(a.length, b.length, t) || !within(a.width, b.width, t)) return false;
    const int32_t piecesA = ownedarray::usable(a.pieces, a.num_pieces);
    const int32_t cutsA = ownedarray::usable(a.cuts, a.num_cuts);
    if (piecesA != ownedarray::usable(b.pieces, b.num_pieces)) return false;
    if (cutsA != ownedarray::usable(b.cuts, b.num_cuts)) return false;
    if (!a.material.equals(b.material) || !a.label.equals(b.label)) return false;
    // The price uses the caller's tolerance t, not a fixed one.
    if (std::fabs(a.sheet_price - b.sheet_price) > t) return false;
    if (a.trim != b.trim || a.priority != b.priority || a.grain != b.grain) return false;
    const int32_t defectsA = ownedarray::usable(a.defects, a.num_defects);
    if (defectsA != ownedarray::usable(b.defects, b.num_defects)) return false;
    // Defects must match position by position, whereas pieces and cuts may appear in any order.
    for (int32_t i = 0; i < defectsA; ++i)
        if (a.defects[i] != b.defects[i]) return false;
    // Matching is quadratic in the number of items; cuts are matched only if every piece found a
    // partner.
    if (!matchFirstFit(a.pieces, b.pieces, piecesA, t)) return false;
    return matchFirstFit(a.cuts, b.cuts, cutsA, t);
}

void Solution2D::ToStock(stock_as_number_2d& stock) const
{
    // The plan's quantity, costs and totals do not pass to the stock row; grain, trim and priority
    // do.
    stock.kind = 2;
    stock.length = length;
    stock.width = width;
    stock.quantity = 1;
    stock.grain = grain;
    stock.label = label;
    stock.source_row = -1;
    stock.material = material;
    stock.price = sheet_price;
    stock.trim = trim;
    stock.priority = priority;
    stock.useit = 1;
    // The defects are copied into the row's own vector, so the row does not share the plan's
    // array.
    stock.defects.assign(defects, defects + ownedarray::usable(defects, num_defects));
}

void Solution2D::WriteXml(pugi::xml_node element) const
{
    xmlcodec::writeFraction(element, "length", length);
    xmlcodec::writeFraction(element, "width", width);
    trim.write_xml(xmlcodec::addElement(element, "trim"));
    // The count written is the usable count, so it agrees with the number of items written.
    xmlcodec::writeInt(element, "num_pieces", ownedarray::usable(pieces, num_pieces));
    ownedarray::writeItems(element, "pieces", "piece", pieces, num_pieces);
    xmlcodec::writeInt(element, "num_cuts", ownedarray::usable(cuts, num_cuts));
    ownedarray::writeItems(element, "cuts", "cut", cuts, num_cuts);
    xmlcodec::writeInt(element, "num_wastes", ownedarray::usable(wastes, num_wastes));
    ownedarray::writeItems(element, "wastes", "waste", wastes, num_wastes);
    xmlcodec::writeFraction(element, "area_covered", area_covered);
    xmlcodec::writeInt(element, "quantity", quantity);
    xmlcodec::writeByte(element, "grain", grain);
    xmlcodec::writeString(element, "material", material);
    xmlcodec::writeString(element, "label", label);
    xmlcodec::writeInt(element, "priority", priority);
    xmlcodec::writeFraction(element, "garbage_waste", garbage_waste);
    xmlcodec::writeFraction(element, "waste_surface", waste_surface);
    xmlcodec::writeFraction(element, "cut_length", cut_length);
    xmlcodec::writeFraction(element, "cut_waste", cut_waste);
    xmlcodec::writeDouble(element, "sheet_price", sheet_price);
    xmlcodec::writeDouble(element, "solution_cost", solution_cost);
    // The defects element is written last, after all the totals.
    WriteDefectsXml(element, defects, ownedarray::usable(defects, num_defects));
}

void Solution2D::ReadXml(pugi::xml_node element)
{
    length = xmlcodec::readFraction(element, "length", 0);
    width = xmlcodec::readFraction(element, "width", 0);
    if (pugi::xml_node t = element.child("trim")) {
        trim.read_xml(t);
    } else {
        // Older files kept the trims as children of the sheet itself.
        trim.top_thick = xmlcodec::readFraction(element, "trim_top", 0);
        trim.left_thick = xmlcodec::readFraction(element, "trim_left", 0);
        trim.bottom_thick = xmlcodec::readFraction(element, "trim_bottom", 0);
        trim.right_thick = xmlcodec::readFraction(element, "trim_right", 0);
    }
    // Each call replaces the array and its count with the items found under the list element.
    ownedarray::readItems(element, "pieces", "piece", pieces, num_pieces);
    ownedarray::readItems(element, "cuts", "cut", cuts, num_cuts);
    ownedarray::readItems(element, "wastes", "waste", wastes, num_wastes);
    area_covered = xmlcodec::readFraction(element, "area_covered", 0);
    quantity = xmlcodec::readInt(element, "quantity", 0);
    grain = xmlcodec::readByte(element, "grain", 255);
    // Emptied before the read, as the whole plan is read afresh.
    material = my_w_string();
    xmlcodec::readCellText(element, "material", material);
    label = my_w_string();
    xmlcodec::readCellText(element, "label", label);
    priority = xmlcodec::readInt(element, "priority", 0);
    garbage_waste = xmlcodec::readFraction(element, "garbage_waste", 0);
    waste_surface = xmlcodec::readFraction(element, "waste_surface", 0);
    cut_length = xmlcodec::readFraction(element, "cut_length", 0);
    cut_waste = xmlcodec::readFraction(element, "cut_waste", 0);
    sheet_price = xmlcodec::readDouble(element, "sheet_price", 0.0);
    solution_cost = xmlcodec::readDouble(element, "solution_cost", 0.0);
    // Read into a vector first, so the array is sized to exactly the defects found before they are
    // copied in.
    const std::vector<hole> read = ReadDefectsXml(element);
    allocateDefects(static_cast<int32_t>(read.size()));
    for (int32_t i = 0; i < num_defects; ++i) defects[i] = read[static_cast<size_t>(i)];
    // These indices are never stored, so a read plan points at no controller row.
    array_index = -1;
    source_row = -1;
}
