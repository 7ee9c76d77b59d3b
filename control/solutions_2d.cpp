// Sheet layouts from the rectangular engine's result: each cut sheet
// becomes a Solution2D in the user's units, trims put back, fractions for
// fractional input, and equal layouts merged into one with a count. Also
// the splitting and merging of counted layouts for the display option that
// groups similar layouts.
#include "control/cutting_software_2d.h"
#include "control/sheet_defects.h"
#include "control/unit_conversion.h"

#include "engine2d/tcut2d.h"

#include <utility>
#include <vector>

using unitconv::fromDouble;
using unitconv::roundToDecimals;

namespace {

// The tolerance handed to SameLayout when two sheet layouts are compared.
constexpr double kLayoutTolerance = 1e-6;

// Equal layouts cut from different stock rows stay apart: a layout leads
// back to one stock row, from which Accept takes all the sheets it counts.
bool sameSheetOfSameStockRow(const Solution2D& a, const Solution2D& b)
{
    return a.array_index == b.array_index && Solution2D::SameLayout(a, b, kLayoutTolerance);
}

// Corner coordinates of a rectangle in engine units, as the engine's sheet getters write them.
struct EngineRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

} // namespace

void _cutting_software_2d::on_progress_2d(void* controller)
{
    if (controller) static_cast<_cutting_software_2d*>(controller)->progressNow();
}

// The end of the rectangular run is where finish2d reads the result.
void _cutting_software_2d::on_finish_2d(void* controller)
{
    if (controller) static_cast<_cutting_software_2d*>(controller)->finish2d();
}

// Reads the rectangular engine's result sheet by sheet. Every coordinate is turned from engine
// units into the user's units and shifted by the top and left trims, because the engine's sheet
// begins inside those trims.
void _cutting_software_2d::finish2d()
{
    const TCut2D& engine = *cut2d;
    const parameters_as_number_2d& s = *parameters;
    const double sc = scale;
    const int32_t d = scale_decimals;
    const uint8_t dec = decimal_2d;

    sheet_count = engine.GetNumberOfSheets();
    placed_pieces_2d = engine.GetNumberOfPlacedPieces();

    for (int32_t i = 0; i < sheet_count; ++i) {
        Solution2D built;
        Solution2D* layout = &built;
        layout->quantity = 1;

        int32_t stockEntry = -1;
        intptr_t stockToken = 0;
        engine.GetSheetStock(i, &stockEntry, &stockToken);
        // When the token carries no user data there is no row, so the trim stays zero, no defects
        // are copied and the label and price keep their defaults.
        const user_data* stockData = userDataOf(stockToken);
        const stock_as_number_2d* row = nullptr;
        if (stockData) {
            layout->source_row = stockData->source_row;
            layout->array_index = stockData->array_index;
            if (stockData->array_index >= 0 && stockData->array_index < stock->count)
                row = &stock->items[stockData->array_index];
        }

        int32_t engineLength = 0, engineWidth = 0;
        double price = 0.0;
        engine.GetRepositoryPieceWithArea(stockEntry, &engineLength, &engineWidth, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, &price);

        trim_as_number_2d trim;
        if (row) {
            layout->label = row->label;
            trim = row->trim;
            layout->sheet_price = row->price;
            layout->grain = row->grain;
            layout->priority = row->priority;
            // The plan shows the sheet's defects where the user gave them.
            const std::vector<hole> defects = DefectsOnSheet(*row);
            // The defects are copied in the order DefectsOnSheet gives them, already clipped to
            // the sheet.
            layout->allocateDefects(static_cast<int32_t>(defects.size()));
            for (int32_t k = 0; k < layout->num_defects; ++k) layout->defects[k] = defects[static_cast<size_t>(k)];
        }
        layout->trim = trim;
        // These two offsets are added to every x and y read from the engine below: to pieces,
        // wastes and cuts alike.
        const double left = FractionToDouble(trim.left_thick);
        const double top = FractionToDouble(trim.top_thick);
        // The loaded size lacks the top and left trims, and the bottom and
        // right ones too when everything was trimmed from the beginning: put
        // them back so the layout has the stock sheet's full size.
        double fullLength = engineLength / sc + left;
        // For example, 24000 engine units at scale 10 with a left trim of 10 gives 2410; when
        // everything is trimmed from the beginning, a right trim of 10 makes it 2420.
        double fullWidth = engineWidth / sc + top;
        if (s.trim_everything_from_beginning) {
            fullLength += FractionToDouble(trim.right_thick);
            fullWidth += FractionToDouble(trim.bottom_thick);
        }
        layout->length = fromDouble(fullLength, dec, sc);
        layout->width = fromDouble(fullWidth, dec, sc);
        // Only the bottom and right trims are put into fraction form here; the left and top ones
        // are copied as the row gave them.
        unitconv::fractionForm(layout->trim.bottom_thick, dec, sc);
        unitconv::fractionForm(layout->trim.right_thick, dec, sc);

        int32_t pieceCount = 0;
        engine.GetSheetNumberOfPieces(i, &pieceCount, nullptr, nullptr);
        double cutLength = 0.0, wasteSurface = 0.0;
        engine.GetSheetCutLength(i, &cutLength, nullptr, nullptr);
        engine.GetSheetWasteSurface(i, &wasteSurface, nullptr, nullptr);
        layout->cut_length = fromDouble(cutLength / sc, dec, sc);
        // Waste surface is an area, so it is divided by the scale twice.
        layout->waste_surface = wasteSurface / sc / sc;
        // The covered area starts at zero and gains each piece's length times width in the loop
        // below.
        layout->area_covered = 0;

        layout->allocatePieces(pieceCount);
        for (int32_t j = 0; j < layout->num_pieces; ++j) {
            TFractionalPiece2D& piece = layout->pieces[j];
            EngineRect r;
            intptr_t partToken = 0;
            engine.GetSheetPiece(i, j, &r.x1, &r.y1, &r.x2, &r.y2, nullptr, nullptr, nullptr, nullptr, &partToken);
            // For example, an engine x1 of 1500 at scale 10 with a left trim of 10 gives a top_x
            // of 160.
            const double tx = r.x1 / sc + left, ty = r.y1 / sc + top;
            const double bx = r.x2 / sc + left, by = r.y2 / sc + top;
            if (const user_data* partData = userDataOf(partToken)) {
                piece.source_row = partData->source_row;
                piece.array_index = partData->array_index;
                if (partData->array_index >= 0 && partData->array_index < parts->count) {
                    // The row's own data is taken only when the index falls inside the parts
                    // array; the position and size are always set from the engine.
                    piece.TakeRowData(parts->items[partData->array_index]);
                }
            }
            piece.top_x = fromDouble(tx, dec, sc);
            piece.top_y = fromDouble(ty, dec, sc);
            piece.bottom_x = fromDouble(bx, dec, sc);
            piece.bottom_y = fromDouble(by, dec, sc);
            // Sizes are the difference of the two converted corners, rounded to the scale's
            // decimals, so that the subtraction leaves no floating residue in the size.
            piece.width = fromDouble(roundToDecimals(by - ty, d), dec, sc);
            piece.length = fromDouble(roundToDecimals(bx - tx, d), dec, sc);
            layout->area_covered += piece.length * piece.width;
        }

        const double covered = FractionToDouble(layout->area_covered);
        // The cost follows the 1D rule with areas. It uses the engine's price for the stock entry,
        // not the row's sheet_price. A 2400 x 1200 sheet with 1,440,000 covered at price 50 costs
        // 25; a sheet of no area costs 0.
        if (s.price_per_unit) {
            layout->solution_cost = covered * price;
        } else {
            const double area = FractionToDouble(layout->length) * FractionToDouble(layout->width);
            layout->solution_cost = area > 0.0 ? covered * price / area : 0.0;
        }
        // The covered area is in square units, so its fraction form uses the squared scale.
        unitconv::fractionForm(layout->area_covered, dec, sc * sc);

        int32_t wasteCount = 0;
        engine.GetSheetNumberOfWastes(i, &wasteCount, nullptr, nullptr);
        layout->allocateWastes(wasteCount);
        for (int32_t j = 0; j < layout->num_wastes; ++j) {
            TFractionalWaste& w = layout->wastes[j];
            EngineRect r;
            engine.GetSheetWaste(i, j, &r.x1, &r.y1, &r.x2, &r.y2, nullptr, nullptr);
            const double tx = r.x1 / sc + left, ty = r.y1 / sc + top;
            const double bx = r.x2 / sc + left, by = r.y2 / sc + top;
            w.top_x = fromDouble(tx, dec, sc);
            w.top_y = fromDouble(ty, dec, sc);
            w.bottom_x = fromDouble(bx, dec, sc);
            w.bottom_y = fromDouble(by, dec, sc);
            w.width = fromDouble(roundToDecimals(by - ty, d), dec, sc);
            w.length = fromDouble(roundToDecimals(bx - tx, d), dec, sc);
            // A waste that falls short of the minimal useful size in either direction is counted
            // as garbage, with its whole area.
            if (w.width < s.minimal_useful_size_2d || w.length < s.minimal_useful_size_2d)
                layout->garbage_waste += w.width * w.length;
        }

        int32_t cutCount = 0;
        engine.GetSheetNumberOfCuts(i, &cutCount, nullptr, nullptr);
        layout->allocateCuts(cutCount);
        for (int32_t j = 0; j < layout->num_cuts; ++j) {
            TFractionalCut& c = layout->cuts[j];
            EngineRect r;
            int32_t thickness = 0, level = 0;
            engine.GetSheetCut(i, j, &r.x1, &r.y1, &r.x2, &r.y2, &thickness, &level, nullptr, nullptr);
            c.top_x = fromDouble(r.x1 / sc + left, dec, sc);
            c.top_y = fromDouble(r.y1 / sc + top, dec, sc);
            c.bottom_x = fromDouble(r.x2 / sc + left, dec, sc);
            c.bottom_y = fromDouble(r.y2 / sc + top, dec, sc);
            // The cut's thickness is a width rather than a position, so no trim offset is added to
            // it; the level is copied as the engine gives it.
            c.thickness = fromDouble(thickness / sc, dec, sc);
            c.level = level;
        }

        // Equal sheets are merged as they are read: the first equal layout gains a count, and
        // layouts_merged records that a merge happened.
        Solution2D* equal = nullptr;
        for (TListaNode* node = m_solutions_2d.head; node && !equal; node = node->next) {
            auto* other = static_cast<Solution2D*>(node->data);
            if (other && sameSheetOfSameStockRow(*other, *layout)) equal = other;
        }
        if (equal) {
            equal->quantity += 1;
            layouts_merged = 1;
        } else {
            PlanLists::append(m_solutions_2d, std::move(built));
        }
    }
}

// Expands every counted layout into that many single layouts, each followed in the list by its
// copies. Returns whether any layout had a quantity other than 1.
bool _cutting_software_2d::ungroup_layouts(const PlansKey&)
{
    std::vector<Solution2D*> taken;
    bool split = false;
    // Every node is taken off first, so that appending to the same list never revisits a layout
    // just added.
    while (m_solutions_2d.head) {
        taken.push_back(static_cast<Solution2D*>(m_solutions_2d.head->data));
        m_solutions_2d.RemoveFirst();
    }
    for (Solution2D* layout : taken) {
        if (!layout) continue;
        const int32_t k = layout->quantity;
        // A quantity of 0 or below also counts as a split; the layout then stays as one copy with
        // quantity 1.
        if (k != 1) split = true;
        layout->quantity = 1;
        m_solutions_2d.Append(layout);
        // For example, a layout counted 3 is put back once with quantity 1, followed by 2 copies.
        for (int32_t copy = 1; copy < k; ++copy) PlanLists::append(m_solutions_2d, Solution2D(*layout));
    }
    layouts_merged = 0;
    return split;
}

// Merges each later layout that equals an earlier one into it, comparing every pair, and returns
// whether anything was merged.
bool _cutting_software_2d::group_identical_layouts(const PlansKey&)
{
    layouts_merged = 0;
    // Each layout goes into the first one before it that it equals.
    for (TListaNode* p = m_solutions_2d.head; p; p = p->next) {
        auto* kept = static_cast<Solution2D*>(p->data);
        if (!kept) continue;
        for (TListaNode* q = p->next; q;) {
            const auto* other = static_cast<const Solution2D*>(q->data);
            if (!other || !sameSheetOfSameStockRow(*kept, *other)) {
                q = q->next;
                continue;
            }
            // Each taken layout counts what it stands for: grouping is asked
            // for on an ungrouped list, where that is one.
            kept->quantity += other->quantity > 0 ? other->quantity : 1;
            layouts_merged = 1;
            // erase returns the node after q, so q is not advanced again on this path.
            q = PlanLists::erase<Solution2D>(m_solutions_2d, q);
        }
    }
    return layouts_merged != 0;
}
