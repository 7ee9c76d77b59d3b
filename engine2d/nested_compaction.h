#pragma once
// The compaction of a guillotine layout into a nested one: its pieces, taken
// towards the origin, slide one after another to the lowest and then
// leftmost position the skylines allow without moving right of where they
// stood; the items it left out are then placed as the nested decoder does.

#include "engine2d/guillotine_individual.h"
#include "engine2d/nested_decoder.h"
#include "engine2d/nested_individual.h"
#include "engine2d/single_sheet.h"

#include <cstdint>

// The order in which pieces are compacted: -1 when p comes before q (p lies
// above q without sharing columns, or, sharing columns, higher; sharing rows,
// further left), else 1.
int CompareSheetPiecesBottomLeft(const sheet_piece& p, const sheet_piece& q);

// Exchanges every pair of positions i < j whose pieces the order above puts
// the other way round.
void OrderPiecesBottomLeft(sheet_piece* pieces, int32_t count);

// Whether piece `piece` of the guillotine layout, laid at (x, y), keeps a
// blade width clear of every later piece of that layout.
bool KeepsClearOfLaterPieces(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                             int32_t piece, int32_t x, int32_t y);

// The new position of piece `piece` of the guillotine layout, in its own
// orientation and no further right than it stood; true when one was found.
bool FindCompactedPosition(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                           int32_t piece, const NestedSkylines& skylines, int32_t W, int32_t H,
                           NestedPosition& best, const NestedHoleSet& holes);

// Rebuilds the guillotine layout as a compacted nested layout in target
// (sized for the same n items). An item whose piece finds no new position is
// marked not placed before the left-out items are placed.
void CompactGuillotineLayout(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeGuillotine& layout,
                             Cut2DXChromosomeNested& target, const part2d* items, int32_t n,
                             const sheet_region& sheet, const NestedHoleSet& holes);
