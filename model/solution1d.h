#pragma once
// One distinct bar plan of a linear run: the bar, the pieces cut from it in
// their order along the bar, the length they take and what is left over.
// Bars cut the same way share one plan, `quantity` counting them.
//
// A plan owns its piece array (`num_pieces` long); copies are deep. Callers
// may build the array themselves with new[] (the plan frees it with
// delete[]) or with allocatePieces.
//
// XML: the container makes a "bar" element and the plan writes its children
// into it, with "pieces" holding one "piece" element per piece. The indices
// of the plan and of its pieces are not stored.

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/part_as_number_2d.h"
#include "model/per_side_records.h"
#include "model/stock_as_number_2d.h"

#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

class TFractionalPiece1D {
public:
    fractional_double length;
    my_w_string label;
    double a1 = 90.0; // end angles as placed, in degrees
    double a2 = 90.0;
    // Half turns against the demand row, applied in this order: about the
    // bar's axis (a1, a2 -> 180 - a1, 180 - a2), about the axis across the
    // bar (-> 180 - a2, 180 - a1), about the axis out of the drawing
    // (a1 and a2 exchanged).
    uint8_t rotated_ox = 0;
    uint8_t rotated_oy = 0;
    uint8_t rotated_oz = 0;
    my_w_string customer;
    int32_t priority = 0;
    int32_t array_index = -1; // the demand row in the controller's array
    int32_t source_row = -1;  // the demand row's grid row

    // The linear demand row of the piece: length, label and customer, kind
    // 1, width 0, quantity 1, use flag 1, source row -1, both angles 90 (the
    // placed angles are not carried over). The material is left as the
    // caller had it; every other field is set. A bar piece carries no
    // grinding, so the grinding flag some callers pass changes nothing.
    void ToPart(part_as_number_2d& part, bool removeGrinding = false) const;

    void WriteXml(pugi::xml_node element) const;
    // A missing "a1" or "a2" reads 0 (not the constructor's 90); missing
    // texts read empty; the indices read back as -1.
    void ReadXml(pugi::xml_node element);
};

class Solution1D {
public:
    fractional_double utilized_length; // summed length of the pieces
    fractional_double waste;           // length left over
    TFractionalPiece1D* pieces = nullptr;
    int32_t num_pieces = 0;
    fractional_double garbage_waste; // part of the waste too short to reuse
    int32_t quantity = 0;            // identical bars this plan stands for
    fractional_double length;        // bar length, trims included
    fractional_double width;         // of the stock row; 0 for a linear one
    my_w_string material;
    double solution_cost = 0.0; // of one such bar
    double bar_price = 0.0;
    my_w_string label;
    int32_t priority = 0;
    int32_t array_index = -1; // the stock row in the controller's array
    int32_t source_row = -1;  // the stock row's grid row
    trim_as_number_2d trim;   // a bar uses the left and right trims

    Solution1D() = default;
    Solution1D(const Solution1D& other);
    Solution1D(Solution1D&& other) noexcept;
    Solution1D& operator=(const Solution1D& other);
    Solution1D& operator=(Solution1D&& other) noexcept;
    ~Solution1D();

    // Frees the pieces; num_pieces and utilized_length 0, label empty. The
    // other fields remain.
    void Clear();
    // Replaces the pieces by n freshly constructed ones (none for n <= 0).
    void allocatePieces(int32_t n);

    // Whether a and b are the same bar layout: bar length, width and
    // utilized length within 1e-6, material, label, trims and price, and the
    // same pieces in the same order (length, label, angles, customer and
    // demand row). Quantity, waste, costs and priority are not compared.
    static bool SameLayout(const Solution1D& a, const Solution1D& b);
    bool SameLayout(const Solution1D& other) const { return SameLayout(*this, other); }

    // The stock row of this bar: width 0 with kind 2 (a linear stock row),
    // quantity 1, grain 0, use flag 1, source row -1, price the bar price.
    void ToStock(stock_as_number_2d& stock) const;

    void WriteXml(pugi::xml_node element) const;
    // Reads the plan afresh; the number of pieces is the number of "piece"
    // elements, whatever "num_pieces" says. A file without "trim" is read
    // from the older "trim_left" and "trim_right" children.
    void ReadXml(pugi::xml_node element);

private:
    void swap(Solution1D& other) noexcept;

    // On the heap a plan lives in the list that owns it (plan_lists.h),
    // which alone makes and frees it: what reads a plan cannot free it.
    friend class PlanLists;
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void* operator new[](std::size_t size) = delete;
    static void operator delete[](void* p) = delete;
};
