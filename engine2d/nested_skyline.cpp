// The skylines of the nested engine: how the free boundary along x and along
// y is raised over a newly placed piece, and how a skyline is tidied.

#include "engine2d/nested_skyline.h"

#include "model/geometry_helpers.h"

#include <algorithm>
#include <climits>

void NestedSkyline::reset(int32_t extentAlong, int32_t itemCount)
{
    segments.clear();
    segments.reserve(static_cast<size_t>(5 * std::max(itemCount, 0) + 1));
    SkylineSegment whole;
    whole.start = 0;
    whole.length = extentAlong;
    whole.level = 0;
    segments.push_back(whole);
}

void NormalizeSkyline(NestedSkyline& skyline, int32_t extentAlong, int32_t extentAcross)
{
    std::vector<SkylineSegment>& s = skyline.segments;
    for (SkylineSegment& seg : s) {
        // A negative level means free from the sheet's edge on; dropping the
        // segment's length would leave a stretch of the sheet no segment
        // covers, and the position search would count it as free width.
        if (seg.level < 0) seg.level = 0;
        if (seg.length < 1) {
            seg.length = 0;
            seg.level = 0;
        }
        if (seg.level > extentAcross) seg.level = extentAcross;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        size_t i = 0;
        while (i + 1 < s.size()) {
            const SkylineSegment& next = s[i + 1];
            if (next.level == s[i].level || next.length < 1) {
                const int64_t length = int64_t(s[i].length) + next.length;
                s[i].length = static_cast<int32_t>(std::min<int64_t>(length, int64_t(extentAlong) - s[i].start));
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

namespace {
int32_t segmentEnd(const SkylineSegment& s)
{
    return s.start + s.length;
}

// The update of one skyline for a piece spanning near .. far along it and
// nearAcross .. farAcross across it.
void updateSkyline(NestedSkyline& skyline, int32_t nearAlong, int32_t nearAcross, int32_t farAlong,
                   int32_t farAcross, int32_t extentAlong, int32_t extentAcross, int32_t k)
{
    std::vector<SkylineSegment>& s = skyline.segments;
    const int64_t clearAlong = int64_t(farAlong) + k;
    const int64_t clearAcross = int64_t(farAcross) + k;
    const int32_t reach = static_cast<int32_t>(std::min<int64_t>(extentAlong, clearAlong));
    const int32_t raised = static_cast<int32_t>(std::min<int64_t>(extentAcross, clearAcross));

    int32_t a = -1;
    int32_t b = -1;
    int32_t aOld = 0;
    int32_t bOld = 0;
    int32_t highest = INT_MIN;
    for (int32_t i = 0; i < static_cast<int32_t>(s.size()); ++i) {
        SkylineSegment& seg = s[static_cast<size_t>(i)];
        if (seg.start <= nearAlong) {
            a = i;
            aOld = seg.level;
        }
        if (SegmentsOverlap(seg.start, segmentEnd(seg), nearAlong, reach)) {
            b = i;
            bOld = seg.level;
            highest = std::max(highest, seg.level);
            if (seg.level < clearAcross) seg.level = raised;
        }
    }
    if (b < 0) return;

    // The part of segment a before the piece keeps its old level, unless the
    // piece sits lower than something it overlaps (then the whole segment
    // stays raised, which only gives space away).
    if (a >= 0 && s[static_cast<size_t>(a)].start != nearAlong && nearAcross >= highest &&
        segmentEnd(s[static_cast<size_t>(a)]) > nearAlong) {
        SkylineSegment& seg = s[static_cast<size_t>(a)];
        SkylineSegment after;
        after.start = nearAlong;
        after.length = segmentEnd(seg) - nearAlong;
        after.level = seg.level;
        seg.length = nearAlong - seg.start;
        seg.level = aOld;
        s.insert(s.begin() + a + 1, after);
        if (b >= a) ++b;
    }

    // Beyond the piece and its blade gap, segment b is as free as before.
    SkylineSegment& last = s[static_cast<size_t>(b)];
    if (last.start < clearAlong && clearAlong < segmentEnd(last)) {
        const int32_t split = static_cast<int32_t>(clearAlong);
        SkylineSegment beyond;
        beyond.start = split;
        beyond.length = segmentEnd(last) - split;
        beyond.level = bOld;
        last.length = split - last.start;
        s.insert(s.begin() + b + 1, beyond);
    }
}
} // namespace

void UpdateNestedSkylines(NestedSkylines& skylines, int32_t x, int32_t y, int32_t pw, int32_t ph, int32_t W,
                          int32_t H, int32_t k)
{
    const int32_t x2 = x + pw;
    const int32_t y2 = y + ph;
    updateSkyline(skylines.x, x, y, x2, y2, W, H, k);
    updateSkyline(skylines.y, y, x, y2, x2, H, W, k);
    NormalizeSkyline(skylines.x, W, H);
    NormalizeSkyline(skylines.y, H, W);
}
