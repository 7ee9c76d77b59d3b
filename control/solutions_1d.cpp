// Bar layouts from the linear engine's result: each cut bar becomes a
// Solution1D in the user's units, with its full length, the placed end
// angles of its pieces, its cost and its waste, and equal layouts merged
// into one with a count.
#include "control/cutting_software_2d.h"
#include "control/unit_conversion.h"

#include "engine1d/tcut1d.h"

#include <utility>

using unitconv::fromDouble;

// Each engine event carries the controller as its context pointer; a null context is ignored, and
// otherwise the event only refreshes the run's progress, as the next-method event below does too.
void _cutting_software_2d::on_progress_1d(void* controller)
{
    if (controller) static_cast<_cutting_software_2d*>(controller)->progressNow();
}

void _cutting_software_2d::on_next_method_1d(void* controller)
{
    if (controller) static_cast<_cutting_software_2d*>(controller)->progressNow();
}

void _cutting_software_2d::on_length_run_1d(void* /*controller*/)
{
    // A run of the controller never sweeps stock lengths.
}

// The end of the linear run is the point where the engine's result is read back, through finish1d.
void _cutting_software_2d::on_finish_1d(void* controller)
{
    if (controller) static_cast<_cutting_software_2d*>(controller)->finish1d();
}

// Reads the linear engine's result bar by bar and turns each bar into a Solution1D; cut1d,
// parameters, stock and parts must be set before the engine finishes.
void _cutting_software_2d::finish1d()
{
    const TCut1D& engine = *cut1d;
    const parameters_as_number_2d& s = *parameters;
    const double sc = scale;
    const uint8_t dec = decimal_1d;

    // The counts come straight from the engine; bar_count also bounds the loop below.
    bar_count = engine.GetNumberOfBars();
    placed_pieces_1d = engine.GetNumberOfCutPieces();

    for (int32_t i = 0; i < bar_count; ++i) {
        Solution1D built;
        Solution1D* layout = &built;
        layout->quantity = 1;

        // When the stock token carries no user data, source_row, array_index and row are left
        // unset, so the layout keeps its default width, label and trims.
        int32_t stockEntry = -1;
        intptr_t stockToken = 0;
        engine.GetBarStock(i, &stockEntry, &stockToken);
        const stock_as_number_2d* row = nullptr;
        if (const user_data* stockData = userDataOf(stockToken)) {
            layout->source_row = stockData->source_row;
            layout->array_index = stockData->array_index;
            // The index is checked against stock->count before the row is read, so a stale token
            // gives no row rather than a read past the array.
            if (stockData->array_index >= 0 && stockData->array_index < stock->count)
                row = &stock->items[stockData->array_index];
        }

        int32_t engineLength = 0;
        double price = 0.0;
        engine.GetRepositoryPiece(stockEntry, &engineLength, &price, nullptr, nullptr);
        layout->bar_price = price;

        // The engine's length lacks the left and right trims, so both are added back: 6000 engine
        // units at scale 10 is 600, and trims of 5 and 5 make a full length of 610.
        double fullLength = engineLength / sc;
        if (row) {
            layout->width = row->width;
            layout->label = row->label;
            layout->priority = row->priority;
            layout->trim.left_thick = row->trim.left_thick;
            layout->trim.right_thick = row->trim.right_thick;
            fullLength += FractionToDouble(row->trim.left_thick) + FractionToDouble(row->trim.right_thick);
        }
        unitconv::fractionForm(layout->width, dec, sc);
        layout->length = fromDouble(fullLength, dec, sc);

        int32_t pieceCount = 0;
        engine.GetBarNumberOfPieces(i, &pieceCount, nullptr, nullptr);
        layout->allocatePieces(pieceCount);
        for (int32_t j = 0; j < layout->num_pieces; ++j) {
            TFractionalPiece1D& piece = layout->pieces[j];
            int32_t partEntry = -1;
            int32_t ox = 0, oy = 0, oz = 0;
            intptr_t partToken = 0;
            engine.GetBarPiece(i, j, nullptr, &partEntry, &ox, &oy, &oz, nullptr, &partToken);
            piece.rotated_ox = ox ? 1 : 0;
            piece.rotated_oy = oy ? 1 : 0;
            piece.rotated_oz = oz ? 1 : 0;

            // The end angles are turned to match how the piece was placed. Flipping about ox
            // mirrors each angle, flipping about oy swaps the ends and mirrors them, and flipping
            // about oz swaps the ends only; they apply in that order. For example, a1 = 45 and a2
            // = 90 flipped about oy become 90 and 135.
            double a1 = 90.0, a2 = 90.0;
            engine.GetDemandPiece(partEntry, nullptr, &a1, &a2, nullptr);
            if (piece.rotated_ox) {
                a1 = 180.0 - a1;
                a2 = 180.0 - a2;
            }
            if (piece.rotated_oy) {
                const double n1 = 180.0 - a2;
                const double n2 = 180.0 - a1;
                a1 = n1;
                a2 = n2;
            }
            if (piece.rotated_oz) std::swap(a1, a2);
            piece.a1 = a1;
            piece.a2 = a2;

            if (const user_data* partData = userDataOf(partToken)) {
                piece.array_index = partData->array_index;
                piece.source_row = partData->source_row;
                if (partData->array_index >= 0 && partData->array_index < parts->count) {
                    const part_as_number_2d& p = parts->items[partData->array_index];
                    // The row's own length: the grinding handed to the engine
                    // is not part of the piece.
                    piece.length = p.length;
                    piece.customer = p.customer;
                    piece.label = p.label;
                }
            }
            unitconv::fractionForm(piece.length, dec, sc);
            // The utilized length sums the pieces' lengths in the user's units, after their
            // fraction form.
            layout->utilized_length += piece.length;
        }

        const double used = FractionToDouble(layout->utilized_length);
        // With a price per unit, the cost is the length used times that price. Otherwise the bar's
        // price is spread over its length: 450 used of a 600 bar priced 20 costs 15. A bar of no
        // length costs 0, so nothing is divided by zero.
        if (s.price_per_unit) {
            layout->solution_cost = used * layout->bar_price;
        } else {
            const double length = FractionToDouble(layout->length);
            layout->solution_cost = length > 0.0 ? used * layout->bar_price / length : 0.0;
        }

        double waste = 0.0;
        engine.GetBarWaste(i, &waste, nullptr, nullptr);
        layout->waste = fromDouble(waste / sc, dec, sc);
        // Waste below the minimal useful size is counted as garbage; waste at or above it is not.
        if (layout->waste < s.minimal_useful_size_1d) layout->garbage_waste += layout->waste;

        // This is a linear search for an earlier layout from the same stock row with the same
        // layout. A match only gains a count, and the built layout is dropped; otherwise the built
        // layout is moved into the list.
        Solution1D* equal = nullptr;
        for (TListaNode* node = m_solutions_1d.head; node && !equal; node = node->next) {
            auto* other = static_cast<Solution1D*>(node->data);
            // Bars of different stock rows stay apart: Accept takes all the
            // bars a layout counts from its one stock row.
            if (other && other->array_index == layout->array_index && Solution1D::SameLayout(*other, *layout))
                equal = other;
        }
        if (equal) {
            equal->quantity += 1;
        } else {
            PlanLists::append(m_solutions_1d, std::move(built));
        }
    }
}
