// The statistics of a run, rebuilt from all its layouts: the stock used,
// the pieces cut, the garbage and the reusable wastes, and the totals per
// material, each layout counting as many times as its quantity.
#include "control/cutting_software_2d.h"

void _cutting_software_2d::compute_statistics_2d()
{
    ensureRecords();
    // Room for every stock and demand row; the arrays still grow should
    // results loaded from a file hold more distinct records.
    used_stock_2d.clear();
    used_stock_2d.allocate(stock->count);
    used_parts_2d.clear();
    used_parts_2d.allocate(parts->count);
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
            used_parts_2d.add_part(part, q);
        }
        for (int32_t j = 0; layout->wastes && j < layout->num_wastes; ++j) {
            const TFractionalWaste& w = layout->wastes[j];
            if (!(w.width > 0.0) || !(w.length > 0.0)) continue;
            garbage_waste_2d.add_2d(w, s.minimal_useful_size_2d, m, q);
            reused_waste_2d.add_2d(w, s.minimal_useful_size_2d, m, q);
        }
        stock_as_number_2d sheet;
        layout->ToStock(sheet);
        used_stock_2d.add_stock(sheet, q);
        material_utilization_2d.add_sheet(*layout);
    }
}

void _cutting_software_2d::compute_statistics_1d()
{
    ensureRecords();
    used_stock_1d.clear();
    used_stock_1d.allocate(stock->count);
    used_parts_1d.clear();
    used_parts_1d.allocate(parts->count);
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
            used_parts_1d.add_part(part, q);
        }
        if (layout->waste > 0.0) {
            garbage_waste_1d.add_1d(layout->waste, s.minimal_useful_size_1d, m, q);
            reused_waste_1d.add_1d(layout->waste, s.minimal_useful_size_1d, m, q);
        }
        stock_as_number_2d bar;
        layout->ToStock(bar);
        used_stock_1d.add_stock(bar, q);
        material_utilization_1d.add_bar(*layout);
    }
}
