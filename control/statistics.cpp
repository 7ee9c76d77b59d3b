// The statistics of a run, rebuilt from all its layouts: the stock used,
// the pieces cut, the garbage and the reusable wastes, and the totals per
// material, each layout counting as many times as its quantity.
#include "control/cutting_software_2d.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The records of one statistics list, merged as the arrays' add_part and
// add_stock merge them (each into the first equal record before it, the
// quantities added up, in the order first seen), without comparing every
// record with every earlier one: equal records agree exactly in the
// fractions' numerators and denominators and in the texts (folded to one
// case), and their whole parts lie within 1e-6, so they share a cell of a
// thousandth or lie in neighbouring ones. A record is compared only with the
// records of its own cell and, when it lies that close to a border, of the
// cell across it.
template <typename Record>
class MergedRecords {
public:
    void add(const Record& record, int32_t quantity)
    {
        const Key key = keyOf(record);
        int32_t first = -1;
        for (int dl = -1; dl <= 1; ++dl) {
            if (dl != 0 && !nearBorder(record.length.whole, dl)) continue;
            for (int dw = -1; dw <= 1; ++dw) {
                if (dw != 0 && !nearBorder(record.width.whole, dw)) continue;
                const auto it = m_cells.find(cellHash(key, dl, dw));
                if (it == m_cells.end()) continue;
                for (const int32_t i : it->second) {
                    if (first >= 0 && i >= first) break;
                    if (m_records[static_cast<size_t>(i)] == record) {
                        first = i;
                        break;
                    }
                }
            }
        }
        if (first >= 0) {
            Record& r = m_records[static_cast<size_t>(first)];
            r.quantity = recordblock::addQuantity(r.quantity, quantity);
            return;
        }
        m_records.push_back(record);
        m_records.back().quantity = quantity;
        m_cells[cellHash(key, 0, 0)].push_back(static_cast<int32_t>(m_records.size() - 1));
    }

    // The merged records into the array, with room for at least `room`.
    template <typename Array>
    void moveTo(Array& array, int32_t room)
    {
        const int32_t n = static_cast<int32_t>(m_records.size());
        array.clear();
        array.allocate(std::max(room, n));
        for (int32_t i = 0; i < n; ++i) array.items[i] = std::move(m_records[static_cast<size_t>(i)]);
        array.count = n;
        m_records.clear();
        m_cells.clear();
    }

private:
    struct Key {
        uint64_t exact = 0;
        int64_t lengthCell = 0;
        int64_t widthCell = 0;
    };

    static int64_t cellOf(double whole)
    {
        // NaN equals nothing; huge sizes share the outermost cells.
        if (!(whole == whole)) return INT64_MIN;
        const double scaled = std::floor(whole * 1000.0);
        return static_cast<int64_t>(std::clamp(scaled, -9.0e15, 9.0e15));
    }

    // Whether a record with this whole part may equal one in the cell below
    // (side -1) or above (side 1).
    static bool nearBorder(double whole, int side)
    {
        if (!(whole == whole)) return false;
        const double scaled = whole * 1000.0;
        const double below = scaled - std::floor(scaled);
        return side < 0 ? below < 0.01 : below > 0.99;
    }

    static void mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; }

    static void mixText(uint64_t& h, const my_w_string& text)
    {
        for (const char16_t c : text.text) mix(h, platform::toLowerChar(c));
        mix(h, 0xFFFFu);
    }

    static Key keyOf(const Record& r)
    {
        Key k;
        uint64_t h = 1469598103934665603ull;
        mix(h, static_cast<uint64_t>(r.length.numerator));
        mix(h, static_cast<uint64_t>(r.length.denominator));
        mix(h, static_cast<uint64_t>(r.width.numerator));
        mix(h, static_cast<uint64_t>(r.width.denominator));
        mixText(h, r.material);
        mixText(h, r.label);
        k.exact = h;
        k.lengthCell = cellOf(r.length.whole);
        k.widthCell = cellOf(r.width.whole);
        return k;
    }

    static uint64_t cellHash(const Key& k, int dl, int dw)
    {
        uint64_t h = k.exact;
        mix(h, static_cast<uint64_t>(k.lengthCell + dl));
        mix(h, static_cast<uint64_t>(k.widthCell + dw));
        return h;
    }

    std::vector<Record> m_records;
    // Positions in m_records, ascending, by the hash of their cell.
    std::unordered_map<uint64_t, std::vector<int32_t>> m_cells;
};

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

    const parameters_as_number_2d& s = *parameters;
    for (TListaNode* node = solutions_2d.head; node; node = node->next) {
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
        for (int32_t j = 0; layout->wastes && j < layout->num_wastes; ++j) {
            const TFractionalWaste& w = layout->wastes[j];
            if (!(w.width > 0.0) || !(w.length > 0.0)) continue;
            garbage_waste_2d.add_2d(w, s.minimal_useful_size_2d, m, q);
            reused_waste_2d.add_2d(w, s.minimal_useful_size_2d, m, q);
        }
        stock_as_number_2d sheet;
        layout->ToStock(sheet);
        usedStock.add(sheet, q);
        material_utilization_2d.add_sheet(*layout);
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
    for (TListaNode* node = solutions_1d.head; node; node = node->next) {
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
        stock_as_number_2d bar;
        layout->ToStock(bar);
        usedStock.add(bar, q);
        material_utilization_1d.add_bar(*layout);
    }
    usedStock.moveTo(used_stock_1d, stock->count);
    usedParts.moveTo(used_parts_1d, parts->count);
}
