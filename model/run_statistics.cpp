/*
 * Sums a run's plans into waste tallies and per-material figures. The two waste lists count
 * entries by size, kind and material: countWaste adds to a matching entry in the material's
 * trailing run at the tail, or appends a new one when the caller's test allows it, and keeps the
 * material's kerfs entry after it. Kerfs gather into one entry per trailing run, growing in
 * length. The utilization list keeps one entry per material, searched over the whole list, and
 * adds each plan's figures times its quantity. Every list owns its entries and deletes them in
 * clear.
 */
#include "model/run_statistics.h"

#include "model/bar_offcuts.h"
#include "model/sheet_offcuts.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A sheet width at or below this counts as no width, and a bar waste shorter than this gets no new
// entry in either list.
constexpr double kTiny = 1e-6;

// Rounding a size up can leave 6 + 0/16 where another size reads 6 + 0/1;
// both are the size 6 and must be counted as one.
fractional_double zeroFractionAsOne(fractional_double f)
{
    // Only the denominator changes, so the value is untouched; a nonzero fraction such as 1/16 is
    // left as it is.
    if (f.numerator == 0) f.denominator = 1;
    return f;
}

bool sameValue(const fractional_double& a, const fractional_double& b)
{
    return zeroFractionAsOne(a) == zeroFractionAsOne(b);
}

int32_t clampCount(int64_t v)
{
    // Saturates instead of wrapping: counts summing past 2147483647 stay at that value.
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The size of a waste entry; a bar waste has width 0 and compares its length
// alone.
struct WasteSize {
    fractional_double length;
    fractional_double width;
    bool bar = false;
    WasteKind kind = WasteKind::disposed;

    bool matches(const statistical_waste& e) const
    {
        // A bar entry has width 0, so only its length and kind are compared; the kind keeps, for
        // example, a trim and a disposed rest of one size in separate entries.
        return e.kind == kind && sameValue(e.length, length) && (bar || sameValue(e.width, width));
    }
};

// Looks back over the trailing run of entries of this material only: an entry
// of another material ends the search, so a size that reappears after another
// material starts a new entry.
statistical_waste* findInTrailingRun(const TLista& list, const WasteSize& size, const my_w_string& material)
{
    // Walks back from the tail and stops at the first entry that matches or belongs to another
    // material. With entries [oak 10x5, pine 3x3, oak 4x4], adding oak 10x5 passes oak 4x4, then
    // pine ends the search, so a new oak 10x5 entry is made.
    for (TListaNode* node = list.tail; node; node = node->prev) {
        auto* entry = static_cast<statistical_waste*>(node->data);
        // A null node is skipped; it does not end the run.
        if (!entry) continue;
        if (size.matches(*entry) || !entry->material.equals(material))
            return entry->material.equals(material) ? entry : nullptr;
    }
    return nullptr;
}

void countWaste(TLista& list, const WasteSize& size, const my_w_string& material, int32_t count,
                bool belongs)
{
    if (statistical_waste* entry = findInTrailingRun(list, size, material)) {
        // A found entry is added to whatever `belongs` says; that test only decides whether a new
        // entry may be made.
        entry->count = clampCount(int64_t(entry->count) + count);
        return;
    }
    if (!belongs) return;
    auto* entry = new statistical_waste();
    entry->length = zeroFractionAsOne(size.length);
    // A bar entry stores width 0, so later matches on it compare the length alone.
    entry->width = size.bar ? fractional_double() : zeroFractionAsOne(size.width);
    entry->count = count;
    entry->material = material;
    entry->kind = size.kind;
    list.Append(entry);
    // The material's kerfs stand after its other entries: a rest or a trim
    // of a later plan goes before them, never between two of its rests.
    TListaNode* before = list.tail ? list.tail->prev : nullptr;
    const auto* kerfs = before ? static_cast<const statistical_waste*>(before->data) : nullptr;
    // Only the data pointers swap, moving the new entry one place ahead of the kerfs; one swap is
    // enough because a trailing run holds at most one kerfs entry.
    if (kerfs && kerfs->kind == WasteKind::kerfs && kerfs->material.equals(material))
        std::swap(before->data, list.tail->data);
}

WasteSize sheetWaste(const TFractionalWaste& w)
{
    // The kind stays disposed even in the reused list, so add_2d entries are never merged with
    // count_2d entries of kind reused of the same size.
    return WasteSize{w.length, w.width, false};
}

WasteSize barWaste(const fractional_double& l)
{
    return WasteSize{l, fractional_double(), true};
}

bool reusableSheetWaste(const TFractionalWaste& w, const fractional_double& m)
{
    // The garbage test below is the exact negation of this one. With m = 10, a 12x0 waste is
    // reusable and a 12x4 waste is garbage.
    return w.length >= m && (w.width >= m || w.width <= kTiny);
}

bool garbageSheetWaste(const TFractionalWaste& w, const fractional_double& m)
{
    return w.length < m || (w.width < m && w.width > kTiny);
}

// Adds the kerfs' length to the material's one kerfs entry, looked for as
// the other entries are: back over the material's trailing run. A sheet's
// kerfs are a strip `width` wide, a bar's have width 0.
void addKerfs(TLista& list, const fractional_double& length, const fractional_double& width,
              const my_w_string& material)
{
    // No size match is needed here: the material's first kerfs entry in its trailing run takes the
    // length, and `width` is used only when a new entry is made.
    for (TListaNode* node = list.tail; node; node = node->prev) {
        auto* entry = static_cast<statistical_waste*>(node->data);
        if (!entry) continue;
        if (!entry->material.equals(material)) break;
        if (entry->kind == WasteKind::kerfs) {
            entry->length += length;
            return;
        }
    }
    auto* entry = new statistical_waste();
    entry->length = length;
    entry->width = width;
    entry->count = 1;
    entry->material = material;
    entry->kind = WasteKind::kerfs;
    list.Append(entry);
}

template <typename Entry>
void deleteEntries(TLista& list)
{
    for (TListaNode* node = list.head; node; node = node->next) {
        delete static_cast<Entry*>(node->data);
        node->data = nullptr;
    }
    // The qualified call clears TLista's nodes directly, not through the lists' own Clear, which
    // leads back here.
    list.TLista::Clear();
}

} // namespace

// --- statistical_waste ------------------------------------------------------

statistical_waste::statistical_waste(const TFractionalWaste& waste)
    : length(waste.length), width(waste.width)
{
}

bool statistical_waste::same_size(const TFractionalWaste& waste) const
{
    // The width is compared too, so a bar entry (width 0) matches only a waste of width 0.
    return sameValue(length, waste.length) && sameValue(width, waste.width);
}

// --- reused_waste_list ------------------------------------------------------

reused_waste_list::~reused_waste_list()
{
    // Deletes the owned entries before TLista's destructor runs.
    clear();
}

void reused_waste_list::add_2d(const TFractionalWaste& waste, const fractional_double& minimal_useful_size,
                               const my_w_string& material, int32_t count)
{
    countWaste(*this, sheetWaste(waste), material, count, reusableSheetWaste(waste, minimal_useful_size));
}

void reused_waste_list::add_1d(const fractional_double& waste_length,
                               const fractional_double& minimal_useful_size, const my_w_string& material,
                               int32_t count)
{
    // With a minimal size of 100, a rest of 100 is reusable, a rest of 99 is garbage, and a rest
    // of 0 goes to neither list.
    const bool reusable = waste_length >= minimal_useful_size && waste_length >= kTiny;
    countWaste(*this, barWaste(waste_length), material, count, reusable);
}

void reused_waste_list::count_2d(const fractional_double& length, const fractional_double& width,
                                 const my_w_string& material, int32_t count)
{
    countWaste(*this, WasteSize{length, width, false, WasteKind::reused}, material, count, true);
}

void reused_waste_list::clear()
{
    deleteEntries<statistical_waste>(*this);
}

statistical_waste* reused_waste_list::node_data(const TListaNode* node)
{
    return static_cast<statistical_waste*>(NodeData(node));
}

// --- garbage_waste_list -----------------------------------------------------

garbage_waste_list::~garbage_waste_list()
{
    clear();
}

void garbage_waste_list::add_2d(const TFractionalWaste& waste, const fractional_double& minimal_useful_size,
                                const my_w_string& material, int32_t count)
{
    countWaste(*this, sheetWaste(waste), material, count, garbageSheetWaste(waste, minimal_useful_size));
}

void garbage_waste_list::add_1d(const fractional_double& waste_length,
                                const fractional_double& minimal_useful_size, const my_w_string& material,
                                int32_t count)
{
    const bool garbage = waste_length < minimal_useful_size && waste_length >= kTiny;
    countWaste(*this, barWaste(waste_length), material, count, garbage);
}

void garbage_waste_list::count_2d(const fractional_double& length, const fractional_double& width,
                                  const my_w_string& material, int32_t count, WasteKind kind)
{
    // Always allowed to make an entry; the kind keeps disposed wastes and trims of one size apart.
    countWaste(*this, WasteSize{length, width, false, kind}, material, count, true);
}

void garbage_waste_list::count_kerfs(const fractional_double& area, const fractional_double& kerf,
                                     const my_w_string& material)
{
    // A zero or negative area adds nothing.
    if (!(area > 0.0)) return;
    // An area of 300 with a kerf of 3 gives a strip 100 long and 3 wide; with width 1 the length
    // equals the area.
    const fractional_double width = kerf > 0.0 ? kerf : fractional_double(1);
    fractional_double length;
    length = FractionToDouble(area) / FractionToDouble(width);
    addKerfs(*this, length, width, material);
}

void garbage_waste_list::count_1d(const fractional_double& length, const my_w_string& material, int32_t count,
                                  WasteKind kind)
{
    if (!(length > 0.0)) return;
    countWaste(*this, WasteSize{length, fractional_double(), true, kind}, material, count, true);
}

void garbage_waste_list::count_kerfs_1d(const fractional_double& length, const my_w_string& material)
{
    if (!(length > 0.0)) return;
    addKerfs(*this, length, fractional_double(), material);
}

void garbage_waste_list::clear()
{
    deleteEntries<statistical_waste>(*this);
}

statistical_waste* garbage_waste_list::node_data(const TListaNode* node)
{
    return static_cast<statistical_waste*>(NodeData(node));
}

// --- material_utilization_list ----------------------------------------------

namespace {

material_utilization* findMaterial(const TLista& list, const my_w_string& material)
{
    // The whole list is searched, unlike the waste lists' trailing run, so a material keeps one
    // entry even when plans of other materials come between.
    for (TListaNode* node = list.tail; node; node = node->prev) {
        auto* entry = static_cast<material_utilization*>(node->data);
        if (entry && entry->material.equals(material)) return entry;
    }
    return nullptr;
}

// Adds the figures to the material's entry, or appends them as a new one.
// Bars have no cut length, and their entries' cut length is left untouched.
void addFigures(TLista& list, const my_w_string& material, const material_utilization& figures,
                bool withCutLength)
{
    material_utilization* entry = findMaterial(list, material);
    if (!entry) {
        // A new entry copies every figure, cut length included; for bars that is the 0 of a fresh
        // material_utilization.
        entry = new material_utilization(figures);
        entry->material = material;
        list.Append(entry);
        return;
    }
    entry->used += figures.used;
    entry->reusable_waste += figures.reusable_waste;
    entry->garbage_waste += figures.garbage_waste;
    entry->stock_total += figures.stock_total;
    if (withCutLength) entry->cut_length += figures.cut_length;
    entry->cost += figures.cost;
    // Saturating: 2000000000 pieces plus 500000000 stays at 2147483647.
    entry->num_pieces = clampCount(int64_t(entry->num_pieces) + figures.num_pieces);
}

} // namespace

material_utilization_list::~material_utilization_list()
{
    clear();
}

namespace {

void addSheet(material_utilization_list& list, const Solution2D& plan, const fractional_double& returned,
              const fractional_double& disposed)
{
    const int32_t q = plan.quantity;
    material_utilization f;
    const fractional_double sheet = plan.length * plan.width;
    // Each figure is the per-sheet value times q. A 2800x2070 sheet with q = 3 adds 17388000 to
    // stock_total.
    f.used = plan.area_covered * q;
    f.reusable_waste = returned * q;
    f.garbage_waste = disposed * q;
    f.stock_total = sheet * q;
    f.cut_length = plan.cut_length * q;
    f.cost = q * plan.solution_cost;
    // Widened to 64 bits before the product, so pieces times quantity cannot overflow before it is
    // clamped.
    f.num_pieces = clampCount(int64_t(plan.num_pieces) * q);
    addFigures(list, plan.material, f, true);
}

} // namespace

void material_utilization_list::add_sheet(const Solution2D& plan, const fractional_double& minimal_useful_size)
{
    // Works out the returned and disposed areas from the plan; the other overload takes them
    // ready-made, and both feed addSheet.
    addSheet(*this, plan, ReturnedArea(plan, minimal_useful_size), DisposedArea(plan, minimal_useful_size));
}

void material_utilization_list::add_sheet(const Solution2D& plan, const SheetWasteFigures& figures)
{
    addSheet(*this, plan, figures.returnedArea, figures.disposedArea);
}

void material_utilization_list::add_bar(const Solution1D& plan)
{
    const int32_t q = plan.quantity;
    material_utilization f;
    f.used = plan.utilized_length * q;
    // Reusable is the plan's waste less its garbage part: a waste of 450 with 50 of garbage gives
    // 400 per bar.
    f.reusable_waste = (plan.waste - plan.garbage_waste) * q;
    f.garbage_waste = DisposedLength(plan) * q;
    f.stock_total = plan.length * q;
    f.cost = q * plan.solution_cost;
    f.num_pieces = clampCount(int64_t(plan.num_pieces) * q);
    // False: a bar plan adds no cut length to its material's entry.
    addFigures(*this, plan.material, f, false);
}

void material_utilization_list::clear()
{
    deleteEntries<material_utilization>(*this);
}

material_utilization* material_utilization_list::node_data(const TListaNode* node)
{
    return static_cast<material_utilization*>(NodeData(node));
}
