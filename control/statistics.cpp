// The statistics of a run, rebuilt from all its layouts: the stock used,
// the pieces cut, the garbage and the reusable wastes, and the totals per
// material, each layout counting as many times as its quantity.
#include "control/cutting_software_2d.h"

#include "model/bar_offcuts.h"
#include "model/sheet_offcuts.h"
#include "model/size_cells.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The records of one statistics list, merged as the arrays' add_part and
// add_stock merge them (each into the first equal record before it, the
// quantities added up, in the order first seen), without comparing every
// record with every earlier one: a record is compared only with the records
// of the size cells an equal one may lie in.
template <typename Record>
class MergedRecords {
public:
    void add(const Record& record, int32_t quantity)
    {
        const uint64_t exact = exactOf(record);
        const double length = record.length.whole;
        const double width = record.width.whole;
        int32_t first = -1;
        sizecells::forEachNearCell(exact, length, width, [&](uint64_t key) {
            const auto it = m_cells.find(key);
            if (it == m_cells.end()) return true;
            for (const int32_t i : it->second) {
                if (first >= 0 && i >= first) break;
                if (m_records[static_cast<size_t>(i)] == record) {
                    first = i;
                    break;
                }
            }
            return true;
        });
        if (first >= 0) {
            Record& r = m_records[static_cast<size_t>(first)];
            r.quantity = recordblock::addQuantity(r.quantity, quantity);
            return;
        }
        m_records.push_back(record);
        m_records.back().quantity = quantity;
        m_cells[sizecells::cellKey(exact, length, width)].push_back(static_cast<int32_t>(m_records.size() - 1));
    }

    // Room for that many records without moving them as the list grows.
    void reserve(size_t records) { m_records.reserve(records); }

    // The merged records into the array, with room for at least `room`.
    template <typename Array>
    void moveTo(Array& array, int32_t room)
    {
        const int32_t n = static_cast<int32_t>(m_records.size());
        m_records.resize(static_cast<size_t>(std::max(room, n)));
        array.adopt(std::move(m_records), n);
        m_records = {};
        m_cells.clear();
    }

private:
    static uint64_t exactOf(const Record& r)
    {
        uint64_t h = sizecells::kSeed;
        sizecells::mixFraction(h, r.length);
        sizecells::mixFraction(h, r.width);
        sizecells::mixFoldedText(h, r.material);
        sizecells::mixFoldedText(h, r.label);
        return h;
    }

    std::vector<Record> m_records;
    // Positions in m_records, ascending, by the key of their cell.
    std::unordered_map<uint64_t, std::vector<int32_t>> m_cells;
};

// The saw's width on a plan: that of its cuts (results loaded from a file
// were cut with their own), else the run's.
fractional_double kerfOf(const Solution2D& plan, const fractional_double& runKerf)
{
    for (int32_t i = 0; plan.cuts && i < plan.num_cuts; ++i)
        if (plan.cuts[i].thickness > 0.0) return plan.cuts[i].thickness;
    return runKerf;
}

} // namespace

void _cutting_software_2d::compute_statistics_2d()
{
    ensureRecords();
    // Room for every stock and demand row, or for more distinct records
    // should results loaded from a file hold more.
    MergedRecords<part_as_number_2d> usedParts;
    MergedRecords<stock_as_number_2d> usedStock;
    reused_waste_2d.clear();
    garbage_waste_2d.clear();
    material_utilization_2d.clear();

    // A results file of many distinct pieces makes a long list: its room is
    // taken once, for every piece and for the demand's rows after them.
    size_t pieces = 0;
    for (TListaNode* node = m_solutions_2d.head; node; node = node->next)
        if (const auto* layout = static_cast<const Solution2D*>(node->data); layout && layout->pieces)
            pieces += static_cast<size_t>(std::max(layout->num_pieces, 0));
    usedParts.reserve(std::max(pieces, static_cast<size_t>(std::max(parts->count, 0))));

    const parameters_as_number_2d& s = *parameters;
    for (TListaNode* node = m_solutions_2d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution2D*>(node->data);
        // A sheet plan emptied by hand uses no sheet.
        if (!layout || !layout->pieces || layout->num_pieces <= 0) continue;
        const int32_t q = layout->quantity;
        const my_w_string& m = layout->material;

        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            part_as_number_2d part;
            layout->pieces[j].ToPart(part, s.subtract_band_thickness_from_part_size != 0,
                                     s.add_grinding_thickness_to_part_size != 0);
            part.material = m;
            usedParts.add(part, q);
        }
        // Reused is what Accept returns to the stock, in the size it
        // returns; everything else no piece covers is thrown away, listed
        // part by part and the kerfs last, so that the list adds up to the
        // disposed area of the material statistics. The layout's wastes
        // are looked at once for all three lists.
        const SheetWasteFigures figures = WasteFiguresOf(*layout, s.minimal_useful_size_2d);
        for (const SheetOffcut& o : figures.returned)
            reused_waste_2d.count_2d(o.length(), o.width(), m, q);
        const DisposedParts& disposed = figures.disposed;
        for (const DisposedPart& p : disposed.parts)
            garbage_waste_2d.count_2d(p.rectangle.length, p.rectangle.width, m, q, p.kind);
        garbage_waste_2d.count_kerfs(disposed.kerfs * q, kerfOf(*layout, s.cutter_thickness_2d), m);
        stock_as_number_2d sheet;
        layout->ToStock(sheet);
        usedStock.add(sheet, q);
        material_utilization_2d.add_sheet(*layout, figures);
    }
    usedStock.moveTo(used_stock_2d, stock->count);
    usedParts.moveTo(used_parts_2d, parts->count);
}

void _cutting_software_2d::compute_statistics_1d()
{
    ensureRecords();
    MergedRecords<part_as_number_2d> usedParts;
    MergedRecords<stock_as_number_2d> usedStock;
    reused_waste_1d.clear();
    garbage_waste_1d.clear();
    material_utilization_1d.clear();

    const parameters_as_number_2d& s = *parameters;
    for (TListaNode* node = m_solutions_1d.head; node; node = node->next) {
        const auto* layout = static_cast<const Solution1D*>(node->data);
        if (!layout) continue;
        const int32_t q = layout->quantity;
        const my_w_string& m = layout->material;

        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            part_as_number_2d part;
            layout->pieces[j].ToPart(part, s.add_grinding_thickness_to_part_size != 0);
            part.material = m;
            usedParts.add(part, q);
        }
        if (layout->waste > 0.0) {
            garbage_waste_1d.add_1d(layout->waste, s.minimal_useful_size_1d, m, q);
            reused_waste_1d.add_1d(layout->waste, s.minimal_useful_size_1d, m, q);
        }
        // The rest of the bar no piece takes is thrown away too, listed as
        // the trims and the kerfs, so that the list adds up to the disposed
        // length of the material statistics.
        const BarDisposedParts disposed = DisposedPartsOfBar(*layout);
        garbage_waste_1d.count_1d(disposed.leftTrim, m, q, WasteKind::trim);
        garbage_waste_1d.count_1d(disposed.rightTrim, m, q, WasteKind::trim);
        garbage_waste_1d.count_kerfs_1d(disposed.kerfs * q, m);
        stock_as_number_2d bar;
        layout->ToStock(bar);
        usedStock.add(bar, q);
        material_utilization_1d.add_bar(*layout);
    }
    usedStock.moveTo(used_stock_1d, stock->count);
    usedParts.moveTo(used_parts_1d, parts->count);
}
