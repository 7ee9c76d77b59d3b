// Accepting a result: the pieces cut and the sheets and bars used leave the
// demand and the stock, reusable wastes and remnants join the stock, the
// demand's extra components leave the catalog, and the main window's grids
// are refilled. One Undo Accept restores everything from the copies kept.
#include "control/cutting_software_2d.h"
#include "control/sheet_defects.h"
#include "model/sheet_offcuts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Below this size an area or a length counts as zero. It keeps a per-sheet or per-bar price from
// being divided by zero.
constexpr double kTiny = 1e-6;

// At least the limit (not below it by more than the tolerance) and above 0.
bool reaches(const fractional_double& size, const fractional_double& limit)
{
    // The extra `size > 0.0` means a zero-length remnant never qualifies, even when the limit is
    // 0.
    return size >= limit && size > 0.0;
}

// Returns null for a missing array or an index outside [0, count). With count 3, both index 3 and
// index -1 give nullptr, so a layout pointing past the records is skipped rather than read.
template <typename Record>
Record* recordAt(Record* items, int32_t count, int32_t index)
{
    return items && index >= 0 && index < count ? &items[index] : nullptr;
}

// Works in 64 bits and clamps only at the int32 limits, so the result may go negative. For
// example, 5 minus 8 leaves -3.
void subtract(int32_t& quantity, int32_t q)
{
    const int64_t left = static_cast<int64_t>(quantity) - q;
    quantity = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

// Counts the kept items first so `kept` is sized once, then copies them in their original order.
// The assignment replaces the old records.
template <typename Array, typename Keep>
void keepOnly(Array& array, Keep keep)
{
    Array kept;
    int32_t n = 0;
    for (int32_t i = 0; i < array.count; ++i)
        if (keep(array.items[i])) ++n;
    kept.resize(n);
    n = 0;
    for (int32_t i = 0; i < array.count; ++i)
        if (keep(array.items[i])) kept.items[n++] = array.items[i];
    array = kept;
}

} // namespace

// The steps run in this order: take the undo copies, subtract the used quantities, build the
// offcut rows, drop finished parts, merge the stock, charge the components, then refill the grids.
void _cutting_software_2d::accept_solution(ClearGridFunction clear_demand_grid, PartsGridFunction fill_demand_grid,
                                           ClearGridFunction clear_stock_grid, StockGridFunction fill_stock_grid,
                                           ClearGridFunction clear_demand_components_grid,
                                           DemandComponentsGridFunction fill_demand_components_grid,
                                           ClearGridFunction clear_catalog_grid, CatalogGridFunction fill_catalog_grid)
{
    // An Accept that has not been undone blocks a second one. The undo copies therefore stay those
    // of the first Accept.
    if (undo_parts) return;
    ensureRecords();
    // Both copies are taken before any quantity changes; later steps read the original stock rows
    // from `undo_stock`.
    undo_parts = std::make_unique<parts_array_2d>(*parts);
    undo_stock = std::make_unique<stock_array_2d>(*stock);
    const parameters_as_number_2d& s = *parameters;

    for (TListaNode* node = m_solutions_2d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution2D*>(node->data);
        if (!layout) continue;
        // The quantity counts identical sheets cut to this layout. Each piece entry costs `q`, so
        // a piece listed twice on a layout of quantity 3 takes 6 from its part.
        const int32_t q = layout->quantity;
        if (stock_as_number_2d* row = recordAt(stock->items, stock->count, layout->array_index))
            subtract(row->quantity, q);
        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j)
            if (part_as_number_2d* p = recordAt(parts->items, parts->count, layout->pieces[j].array_index))
                subtract(p->quantity, q);
    }
    for (TListaNode* node = m_solutions_1d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution1D*>(node->data);
        if (!layout) continue;
        const int32_t q = layout->quantity;
        if (stock_as_number_2d* row = recordAt(stock->items, stock->count, layout->array_index))
            subtract(row->quantity, q);
        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j)
            if (part_as_number_2d* p = recordAt(parts->items, parts->count, layout->pieces[j].array_index))
                subtract(p->quantity, q);
    }

    // New stock rows from reusable wastes and remnants. A price per unit of
    // area or length stays what it is; a price per sheet or bar is shared out
    // by area or length.
    std::vector<stock_as_number_2d> fresh;
    for (TListaNode* node = m_solutions_2d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution2D*>(node->data);
        if (!layout) continue;
        // May be null when the layout's index falls outside the stock. The offcut is then priced 0
        // and takes its grain from the layout.
        const stock_as_number_2d* row = recordAt(undo_stock->items, undo_stock->count, layout->array_index);
        for (int32_t j = 0; layout->wastes && j < layout->num_wastes; ++j) {
            const TFractionalWaste& w = layout->wastes[j];
            // `ReturnedOffcut` decides whether this waste is big enough to keep; a waste it
            // rejects adds nothing.
            const std::optional<SheetOffcut> o = ReturnedOffcut(*layout, w, s.minimal_useful_size_2d);
            if (!o) continue;
            stock_as_number_2d r;
            r.length = o->length();
            r.width = o->width();
            r.trim = o->trim;
            // Each of the layout's identical sheets leaves one such offcut.
            r.quantity = layout->quantity;
            r.grain = row ? row->grain : layout->grain;
            r.source_row = layout->source_row;
            r.price = 0.0;
            if (row) {
                const double rowArea = FractionToDouble(row->length) * FractionToDouble(row->width);
                // Example of the per-sheet case: a 3000 x 2000 sheet priced 60 gives a 1000 x 600
                // offcut 60 / 3000 / 2000 * 1000 * 600 = 6.
                if (s.price_per_unit)
                    r.price = row->price;
                else if (rowArea > kTiny)
                    r.price = row->price / FractionToDouble(row->length) / FractionToDouble(row->width) *
                              FractionToDouble(r.length) * FractionToDouble(r.width);
            }
            r.label = my_w_string();
            r.material = layout->material;
            // A waste may hold a defect of its sheet: the offcut keeps it.
            r.defects = DefectsWithin(layout->defects, layout->num_defects, o->left, o->top, o->right, o->bottom);
            fresh.push_back(r);
        }
    }
    for (TListaNode* node = m_solutions_1d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution1D*>(node->data);
        // A bar layout yields at most one remnant, its `waste`, and only when `reaches` accepts it
        // against `minimal_useful_size_1d`.
        if (!layout || !reaches(layout->waste, s.minimal_useful_size_1d)) continue;
        const stock_as_number_2d* row = recordAt(undo_stock->items, undo_stock->count, layout->array_index);
        stock_as_number_2d r;
        r.length = layout->waste;
        // Width 0 marks a bar row, as in the sample stock.
        r.width = 0;
        r.quantity = layout->quantity;
        r.grain = row ? row->grain : r.grain;
        r.source_row = layout->source_row;
        r.price = 0.0;
        if (row) {
            const double rowLength = FractionToDouble(row->length);
            if (s.price_per_unit)
                r.price = row->price;
            else if (rowLength > kTiny)
                r.price = row->price / rowLength * FractionToDouble(r.length);
            // A bar without a length is priced by its width, which the new
            // remnant does not have: price 0.
        }
        r.label = my_w_string();
        r.material = layout->material;
        fresh.push_back(r);
    }

    // Only parts at exactly zero leave the demand. Parts still positive, or driven negative, stay.
    keepOnly(*parts, [](const part_as_number_2d& p) { return p.quantity != 0; });

    // Holds the old rows first and the new offcuts after them, so a merge keeps the earlier row.
    stock_array_2d joined;
    joined.resize(stock->count + static_cast<int32_t>(fresh.size()));
    for (int32_t i = 0; i < stock->count; ++i) joined.items[i] = stock->items[i];
    for (size_t k = 0; k < fresh.size(); ++k) joined.items[stock->count + static_cast<int32_t>(k)] = fresh[k];
    // Each row absorbs every later row equal to it under `operator==`. The absorbed rows fall to 0
    // and are dropped below. Example: A(2) with a later A(3) becomes A(5). Rows already at 0 are
    // skipped as targets.
    for (int32_t i = 0; i + 1 < joined.count; ++i) {
        if (joined.items[i].quantity == 0) continue;
        for (int32_t j = i + 1; j < joined.count; ++j) {
            if (!(joined.items[j] == joined.items[i])) continue;
            const int64_t sum = static_cast<int64_t>(joined.items[i].quantity) + joined.items[j].quantity;
            joined.items[i].quantity = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
            joined.items[j].quantity = 0;
        }
    }
    keepOnly(joined, [](const stock_as_number_2d& r) { return r.quantity != 0; });
    *stock = joined;

    // The component undo copies are taken only when the demand list exists. Otherwise earlier
    // copies are cleared so Undo Accept cannot restore them.
    if (demand_extra_components) {
        undo_demand_extra_components = std::make_unique<TSimpleExtraComponentsList>(*demand_extra_components);
        if (extra_components) undo_extra_components = std::make_unique<TExtraComponentsList>(*extra_components);
        // Each demand component is charged to the first catalog entry of the same name. Example:
        // catalog hinge 10, demand hinge 4 gives 6. A name not found becomes a new entry priced 0
        // with quantity -4.
        for (TListaNode* node = demand_extra_components->head; node && extra_components; node = node->next) {
            const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node);
            if (!c) continue;
            extra_component* entry = nullptr;
            for (TListaNode* e = extra_components->head; e && !entry; e = e->next) {
                extra_component* candidate = TExtraComponentsList::NodeData(e);
                if (candidate && candidate->name.equals(c->name)) entry = candidate;
            }
            if (entry) {
                entry->quantity -= c->quantity;
            } else {
                auto* added = new extra_component();
                added->name = c->name;
                added->price = 0.0;
                added->quantity = -c->quantity;
                extra_components->Append(added);
            }
        }
    } else {
        undo_demand_extra_components.reset();
        undo_extra_components.reset();
    }

    // Each grid is cleared and then filled with the changed records; an empty callback is skipped.
    if (clear_demand_grid) clear_demand_grid();
    if (fill_demand_grid) fill_demand_grid(parts.get());
    if (clear_stock_grid) clear_stock_grid();
    if (fill_stock_grid) fill_stock_grid(stock.get());
    if (demand_extra_components) {
        // The components went out with the accepted pieces.
        ClearExtraComponentsList(demand_extra_components);
        if (clear_demand_components_grid) clear_demand_components_grid();
        if (fill_demand_components_grid) fill_demand_components_grid(demand_extra_components);
    }
    if (extra_components) {
        if (clear_catalog_grid) clear_catalog_grid();
        if (fill_catalog_grid) fill_catalog_grid(extra_components);
    }
}

void _cutting_software_2d::undo_accept(ClearGridFunction clear_demand_grid, PartsGridFunction fill_demand_grid,
                                       ClearGridFunction clear_stock_grid, StockGridFunction fill_stock_grid,
                                       ClearGridFunction clear_demand_components_grid,
                                       DemandComponentsGridFunction fill_demand_components_grid,
                                       ClearGridFunction clear_catalog_grid, CatalogGridFunction fill_catalog_grid)
{
    // Without `undo_parts` there is no Accept to undo. The flag is cleared below, so each Accept
    // can be undone once.
    if (!undo_parts) return;
    ensureRecords();
    // The records are taken over in place: the arrays themselves stay the
    // ones the main window knows.
    *parts = *undo_parts;
    undo_parts.reset();
    // Accept sets `undo_stock` together with `undo_parts`.
    if (undo_stock) *stock = *undo_stock;
    undo_stock.reset();
    if (undo_demand_extra_components) {
        // `Assign` refills the main window's own list objects rather than replacing the pointers
        // the window holds.
        if (demand_extra_components) demand_extra_components->Assign(*undo_demand_extra_components);
        undo_demand_extra_components.reset();
    }
    if (undo_extra_components) {
        if (extra_components) extra_components->Assign(*undo_extra_components);
        undo_extra_components.reset();
    }

    // Unlike Accept, all four grid pairs are refreshed. The list pointers are passed on even when
    // the window set none.
    if (clear_demand_grid) clear_demand_grid();
    if (fill_demand_grid) fill_demand_grid(parts.get());
    if (clear_stock_grid) clear_stock_grid();
    if (fill_stock_grid) fill_stock_grid(stock.get());
    if (clear_demand_components_grid) clear_demand_components_grid();
    if (fill_demand_components_grid) fill_demand_components_grid(demand_extra_components);
    if (clear_catalog_grid) clear_catalog_grid();
    if (fill_catalog_grid) fill_catalog_grid(extra_components);
}

namespace {

// Width 0 marks a bar piece, as in the stock rows.
struct SamplePart {
    int32_t length, width, quantity;
    uint8_t grain;
    const char* label;
    const char* material;
};

struct SampleStock {
    int32_t length, width, quantity;
    uint8_t grain;
    const char* label;
    const char* material;
};

} // namespace

// Replaces the demand and stock outright. It leaves the undo copies alone, so a pending Undo
// Accept still restores the records held before the Accept.
void _cutting_software_2d::fill_sample_data(PartsGridFunction fill_demand_grid, StockGridFunction fill_stock_grid)
{
    // Five glass sheet parts and one pipe bar part, drawn against one glass sheet size and one
    // pipe bar length below.
    static const SamplePart kParts[] = {
        {620, 570, 3, 1, "john", "glass"},  {600, 500, 5, 2, "mike", "glass"},
        {650, 540, 7, 1, "jenny", "glass"}, {890, 510, 6, 2, "alice", "glass"},
        {740, 680, 3, 2, "jason", "glass"}, {457, 0, 30, 255, "1D", "pipe"},
    };
    static const SampleStock kStock[] = {
        {3000, 2000, 10, 2, "2D", "glass"},
        {2800, 0, 100, 0, "1D", "pipe"},
    };

    ensureRecords();
    // Replacing the arrays frees the records they held.
    parts_array_2d sampleParts;
    // One record per table entry, filled field by field below.
    sampleParts.resize(static_cast<int32_t>(std::size(kParts)));
    for (int32_t i = 0; i < sampleParts.count; ++i) {
        const SamplePart& src = kParts[i];
        part_as_number_2d& p = sampleParts.items[i];
        p.length = src.length;
        p.width = src.width;
        p.quantity = src.quantity;
        // Every sample piece may be turned.
        p.allow_rotation = 1;
        p.grain = src.grain;
        // `assign_ansi` converts the narrow table text into the record's string.
        p.label.assign_ansi(src.label);
        p.material.assign_ansi(src.material);
    }
    *parts = sampleParts;
    if (fill_demand_grid) fill_demand_grid(parts.get());

    stock_array_2d sampleStock;
    sampleStock.resize(static_cast<int32_t>(std::size(kStock)));
    for (int32_t i = 0; i < sampleStock.count; ++i) {
        const SampleStock& src = kStock[i];
        stock_as_number_2d& s = sampleStock.items[i];
        s.length = src.length;
        s.width = src.width;
        s.quantity = src.quantity;
        s.grain = src.grain;
        s.label.assign_ansi(src.label);
        s.material.assign_ansi(src.material);
    }
    *stock = sampleStock;
    // Only fill callbacks are taken here, and no grid is cleared first.
    if (fill_stock_grid) fill_stock_grid(stock.get());
}
