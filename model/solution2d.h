#pragma once
// One distinct sheet plan of a rectangular run: the sheet, the pieces placed
// on it, the cuts between them, the wastes left over and the plan's totals.
// Sheets cut the same way share one plan, `quantity` counting them.
//
// A plan owns its four arrays (pieces, cuts, wastes, defects); each count is
// the length of its array. Copies are deep. Callers may build the arrays
// themselves with new[] (a plan frees them with delete[]), or with the
// allocate functions below.
//
// XML: the container makes a "sheet" element and the plan writes its
// children into it, with "pieces", "cuts" and "wastes" holding one "piece",
// "cut" or "waste" element per item, and a "defects" element when the sheet
// has defects (hole.h). The two indices are not stored.

#include "model/fractional_double.h"
#include "model/hole.h"
#include "model/my_w_string.h"
#include "model/per_side_records.h"
#include "model/sheet_plan_items.h"
#include "model/stock_as_number_2d.h"

#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

class Solution2D {
public:
    fractional_double area_covered; // summed area of the pieces
    TFractionalCut* cuts = nullptr;
    TFractionalWaste* wastes = nullptr;
    TFractionalPiece2D* pieces = nullptr;
    int32_t num_pieces = 0;
    int32_t num_cuts = 0;
    int32_t num_wastes = 0;
    int32_t quantity = 0; // identical sheets this plan stands for
    fractional_double length; // sheet size, trims included
    fractional_double width;
    my_w_string material;
    double solution_cost = 0.0; // of one such sheet
    double sheet_price = 0.0;
    uint8_t grain = 255; // 255 not set
    trim_as_number_2d trim;
    int32_t priority = 0;
    my_w_string label;
    hole* defects = nullptr;
    int32_t num_defects = 0;
    int32_t array_index = -1; // the stock row in the controller's array
    int32_t source_row = -1;  // the stock row's grid row
    fractional_double garbage_waste; // area of the wastes too small to reuse
    fractional_double waste_surface; // area of all wastes
    fractional_double cut_length;
    fractional_double cut_waste;

    Solution2D() = default;
    Solution2D(const Solution2D& other);
    Solution2D(Solution2D&& other) noexcept;
    Solution2D& operator=(const Solution2D& other);
    Solution2D& operator=(Solution2D&& other) noexcept;
    ~Solution2D();

    // Frees the four arrays; counts and area_covered 0, label empty, grain
    // 255. The other fields remain.
    void Clear();

    // Replace one array by n freshly constructed items (none for n <= 0).
    void allocatePieces(int32_t n);
    void allocateCuts(int32_t n);
    void allocateWastes(int32_t n);
    void allocateDefects(int32_t n);

    // Whether a and b are the same layout within the tolerance t: sheet
    // size, counts of pieces and cuts, material, label, price, trims,
    // priority, grain and defects, and every piece and cut of b matched by a distinct
    // one of a in the same place (pieces also from the same demand row, with
    // the same bands, grinding, label and customer), in any order. Wastes,
    // quantity, costs and totals are not compared.
    static bool SameLayout(const Solution2D& a, const Solution2D& b, double t);
    bool SameLayout(const Solution2D& other, double t) const { return SameLayout(*this, other, t); }

    // The stock row of this sheet: quantity 1, kind 2, use flag 1, source
    // row -1, price the sheet price.
    void ToStock(stock_as_number_2d& stock) const;

    void WriteXml(pugi::xml_node element) const;
    // Reads the plan afresh: a missing child gives the default the file
    // format lists (grain 255, texts empty, no items); the counts come from
    // the items present, not from "num_pieces" and its kin. A file without
    // "trim" is read from the older "trim_top" ... "trim_right" children.
    void ReadXml(pugi::xml_node element);

private:
    void swap(Solution2D& other) noexcept;

    // On the heap a plan lives in the list that owns it (plan_lists.h),
    // which alone makes and frees it: what reads a plan cannot free it.
    friend class PlanLists;
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void* operator new[](std::size_t size) = delete;
    static void operator delete[](void* p) = delete;
};
