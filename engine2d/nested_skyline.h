#pragma once
// The two skylines of the nested engine. The x skyline runs along x: over
// each of its segments the sheet is free from the segment's level (a y) on.
// The y skyline runs along y: beside each segment the sheet is free from its
// level (an x) on. Both keep a blade width of clearance after every piece,
// except at the sheet's far edges.

#include <cstdint>
#include <vector>

struct SkylineSegment {
    int32_t start = 0;
    int32_t length = 0;
    int32_t level = 0;
};

struct NestedSkyline {
    std::vector<SkylineSegment> segments;

    int32_t size() const { return static_cast<int32_t>(segments.size()); }
    // One segment over the whole extent at level 0, with room reserved for
    // the segments n placements can make.
    void reset(int32_t extentAlong, int32_t itemCount);
};

struct NestedSkylines {
    NestedSkyline x;
    NestedSkyline y;

    void reset(int32_t sheetWidth, int32_t sheetHeight, int32_t itemCount)
    {
        x.reset(sheetWidth, itemCount);
        y.reset(sheetHeight, itemCount);
    }
};

// Empties segments without length or with a negative level, lowers levels
// above the extent across to it, and merges neighbours of equal level (and
// empty ones) until nothing changes.
void NormalizeSkyline(NestedSkyline& skyline, int32_t extentAlong, int32_t extentAcross);

// Raises both skylines over a piece laid at (x, y) with size pw x ph on a
// sheet of W x H with blade width k, and tidies them. A blade width of
// clearance is kept on the piece's near sides as well: the near split is
// made at the piece's edge, so a later neighbour there must leave a gap.
void UpdateNestedSkylines(NestedSkylines& skylines, int32_t x, int32_t y, int32_t pw, int32_t ph, int32_t W,
                          int32_t H, int32_t k);
