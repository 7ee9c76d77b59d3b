#pragma once
// The statistics of a run, summed over its plans: the reusable wastes and
// the garbage wastes counted by size and material, and per material the
// used, wasted and consumed stock, the cut length, the cost and the pieces.
// The controller keeps one list of each kind for sheets and one for bars.
//
// Every size comparison here takes the 1e-6 tolerance of fractional_double.
// Each waste counts in exactly one of the two waste lists: the lists' tests
// are complements of each other.
//
// The lists own their entries: clear() and the destructors delete them. They
// append at the tail and never reorder.

#include "model/fractional_double.h"
#include "model/lista.h"
#include "model/my_w_string.h"
#include "model/sheet_offcuts.h"
#include "model/sheet_plan_items.h"
#include "model/solution1d.h"
#include "model/solution2d.h"

#include <cstdint>

class statistical_waste {
public:
    fractional_double length;
    fractional_double width; // 0 for a bar waste
    int32_t count = 0;
    my_w_string material;
    // What the entry counts; the kerfs' entry of a material holds their
    // area as a strip the saw's width wide (count 1), so that every list
    // adds up as length x width x count; a bar list's kerfs entry holds
    // their length (count 1) and adds up as length x count.
    WasteKind kind = WasteKind::disposed;

    statistical_waste() = default;
    // The waste's size; count 0, no material.
    explicit statistical_waste(const TFractionalWaste& waste);

    // Length and width equal to the waste's as fractional_double values. A
    // fraction of 0/N counts as 0/1: a size rounded up to 6 + 0/16 is the
    // same size as 6.
    bool same_size(const TFractionalWaste& waste) const;
};

// Wastes at or above the minimal useful size.
class reused_waste_list : public TLista {
public:
    reused_waste_list() = default;
    ~reused_waste_list() override;

    // Counts `count` wastes of that size and material when they are
    // reusable: the length reaches the minimal useful size and the width
    // does too or is 0.
    void add_2d(const TFractionalWaste& waste, const fractional_double& minimal_useful_size,
                const my_w_string& material, int32_t count);
    // Counts `count` bar wastes of that length when it reaches the minimal
    // useful size.
    void add_1d(const fractional_double& waste_length, const fractional_double& minimal_useful_size,
                const my_w_string& material, int32_t count);
    // Counts `count` pieces of that size whatever their size: a sheet's
    // offcuts are judged by what Accept returns (model/sheet_offcuts.h).
    void count_2d(const fractional_double& length, const fractional_double& width, const my_w_string& material,
                  int32_t count);
    void clear();
    // The list's own Clear would leave the entries behind.
    void Clear() { clear(); }
    static statistical_waste* node_data(const TListaNode* node);
};

// Wastes below the minimal useful size.
class garbage_waste_list : public TLista {
public:
    garbage_waste_list() = default;
    ~garbage_waste_list() override;

    void add_2d(const TFractionalWaste& waste, const fractional_double& minimal_useful_size,
                const my_w_string& material, int32_t count);
    void add_1d(const fractional_double& waste_length, const fractional_double& minimal_useful_size,
                const my_w_string& material, int32_t count);
    // As reused_waste_list::count_2d: a sheet's wastes that Accept does not
    // return and its trim strips, each entry of one kind.
    void count_2d(const fractional_double& length, const fractional_double& width, const my_w_string& material,
                  int32_t count, WasteKind kind = WasteKind::disposed);
    // Adds that area of kerfs to the material's kerfs entry: a strip
    // `kerf` wide (1 wide when the saw has no width). Nothing for no area.
    void count_kerfs(const fractional_double& area, const fractional_double& kerf, const my_w_string& material);
    // The bar counterparts (width 0): `count` pieces of a bar of that
    // length and kind whatever their length, a bar's trims; and that length
    // of kerfs added to the material's kerfs entry. Nothing for no length.
    void count_1d(const fractional_double& length, const my_w_string& material, int32_t count, WasteKind kind);
    void count_kerfs_1d(const fractional_double& length, const my_w_string& material);
    void clear();
    // The list's own Clear would leave the entries behind.
    void Clear() { clear(); }
    static statistical_waste* node_data(const TListaNode* node);
};

// The figures of one material. For sheets areas, for bars lengths; bars
// leave cut_length 0.
class material_utilization {
public:
    my_w_string material;
    fractional_double used;           // taken by pieces
    fractional_double reusable_waste; // waste returned to the stock
    fractional_double garbage_waste;
    fractional_double stock_total; // the sheets or bars consumed
    fractional_double cut_length;
    double cost = 0.0;
    int32_t num_pieces = 0;
};

class material_utilization_list : public TLista {
public:
    material_utilization_list() = default;
    ~material_utilization_list() override;

    // Adds the plan's figures, each times the plan's quantity, to the entry
    // of its material (found without regard to case), or to a new entry.
    // A sheet's reusable waste is what Accept returns to the stock, offcuts
    // with the trims they keep; the rest of the sheet that no piece covers
    // (wastes too small or in a trim strip, the trims, the kerfs) is
    // disposed of, so that used, reusable and disposed add up to the sheet.
    void add_sheet(const Solution2D& plan, const fractional_double& minimal_useful_size);
    // The same with the figures of the plan's wastes already worked out.
    void add_sheet(const Solution2D& plan, const SheetWasteFigures& figures);
    // A bar's reusable waste is its leftover when it is long enough to
    // keep; the leftover too short to keep, the trims and the kerfs are
    // disposed of, so that the figures add up to the bar.
    void add_bar(const Solution1D& plan);
    void clear();
    void Clear() { clear(); }
    static material_utilization* node_data(const TListaNode* node);
};
