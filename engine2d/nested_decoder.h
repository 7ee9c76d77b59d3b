#pragma once
// The nested decoder: lays the items of one individual out in its piece
// order, each at the lowest free y and then the lowest free x that the two
// skylines and the sheet's holes allow, in the orientation of its rotation
// gene or, when that places it better and it may turn, the other one.

#include "engine2d/nested_individual.h"
#include "engine2d/nested_skyline.h"
#include "engine2d/single_sheet.h"

#include <cstdint>
#include <functional>

// The holes of the working sheet with their sorted distinct edges.
struct NestedHoleSet {
    const stock_hole* holes = nullptr;
    int32_t count = 0;
    const int32_t* xs = nullptr;
    int32_t xCount = 0;
    const int32_t* ys = nullptr;
    int32_t yCount = 0;
};

// The best position found so far; it starts at the sheet's far corner with
// no orientation.
struct NestedPosition {
    int32_t x = 0;
    int32_t y = 0;
    // 0: as offered; 1: turned; -1: none yet.
    int32_t orientation = -1;

    bool found() const { return orientation >= 0; }
};

// The judge of every position search: lower y first, then lower x. An
// accepted candidate becomes the best.
bool IsLowerLeftPosition(int32_t orientation, int32_t x, int32_t y, NestedPosition& best);

// The three passes of the position search for one laid size (pw x ph) in one
// orientation: along the x skyline, along the y skyline and at the hole x
// edges. Only positions whose right edge can stay at or left of rightLimit
// are tried (see the compaction); keepsClear, when given, must accept a
// position of the two skyline passes.
void SearchNestedOrientation(const NestedSkylines& skylines, int32_t pw, int32_t ph, int32_t orientation,
                             int32_t W, int32_t H, int32_t k, const NestedHoleSet& holes, int64_t rightLimit,
                             const std::function<bool(int32_t x, int32_t y)>& keepsClear,
                             NestedPosition& best);

// The best position of one item laid by its rotation gene (and turned, when
// it may turn and is not square) on a sheet of W x H; true when one was
// found.
bool FindNestedPosition(const TCutSingleSheet2D& optimiser, const part2d& item, uint8_t rotationGene,
                        const NestedSkylines& skylines, int32_t W, int32_t H, NestedPosition& best,
                        const NestedHoleSet& holes);

// Places item p of the individual at its best position, if any: the piece is
// appended, the item's gene and flag, reach, covered area and skylines
// updated. False when the item found no position.
bool PlaceNestedItem(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual,
                     NestedSkylines& skylines, const part2d* items, int32_t p, int32_t W, int32_t H,
                     const NestedHoleSet& holes);

// Appends a piece laid at (x, y) and accounts for it: reach, covered area,
// both skylines.
void AppendNestedPiece(Cut2DXChromosomeNested& individual, NestedSkylines& skylines, const sheet_piece& piece,
                       int32_t W, int32_t H, int32_t k);

// Empties the individual's layout and both skylines for a sheet of W x H;
// every placement flag becomes -1.
void ResetNestedLayout(Cut2DXChromosomeNested& individual, NestedSkylines& skylines, int32_t W, int32_t H);

// Rewrites the individual's pieces, placement flags, covered area, reach and
// skyline sizes from its order and rotation genes. The layout has no wastes
// afterwards.
void DecodeNested(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual, const part2d* items,
                  int32_t n, const sheet_region& sheet, const NestedHoleSet& holes);
