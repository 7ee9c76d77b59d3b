// The one-sheet optimiser's piece selection and geometry: which pieces are
// offered to an engine and how many the sheet can hold at most, the priority
// groups, the fit test at a position with the sheet's holes, and the sorted
// hole edges the engines try as positions.

#include "engine2d/single_sheet.h"

#include "engine2d/stable_order.h"

#include <algorithm>
#include <cmath>

namespace {
double rectArea(int32_t w, int32_t h)
{
    // The product is taken in double, so two large int32 sides cannot overflow.
    return static_cast<double>(w) * h;
}

// A run of identical list pieces [begin, end) that fits the sheet as it
// stands or only turned.
struct ListRun {
    // Index range [begin, end) into the piece list.
    int32_t begin = 0;
    int32_t end = 0;
    // Set only when the piece fits the sheet turned and not as it stands; the run is then offered
    // turned.
    bool turned = false;
};

// Walks the list in runs; visit(run) for each run that fits the sheet.
template <class Visit>
void walkRuns(const TCutSingleSheet2D& s, Visit visit)
{
    const sheet_region sheet = makeRegion(0, 0, s.sheetWidth, s.sheetHeight);
    const part2d* list = s.pieceList;
    const int32_t m = list ? s.pieceListCount : 0;
    int32_t b = 0;
    while (b < m) {
        const part2d& p = list[b];
        // A piece without extent covers nothing and would divide by a zero
        // area below; it is never offered and so stays unplaced.
        if (p.width <= 0 || p.height <= 0) {
            ++b;
            continue;
        }
        // With positionCheck false, x, y and the holes are ignored, so this checks only the
        // piece's sizes against the whole sheet and its trims.
        const bool unturned = s.FitsAt(p, sheet, false, 0, 0, false, s.holes, s.holeCount);
        // Turning is tried only when the piece does not fit as it stands and its rotation allows
        // it.
        const bool turned = !unturned && p.rotation != 0 && s.FitsAt(p, sheet, true, 0, 0, false, s.holes, s.holeCount);
        if (!unturned && !turned) {
            ++b;
            continue;
        }
        // A turned run must not sweep in a neighbour of the same size that has
        // to keep its orientation (rotation 0): it would be offered turned.
        int32_t e = b + 1;
        // Same width and height extend the run. An unturned run also needs the same rotation; a
        // turned run takes any neighbour whose rotation is nonzero.
        while (e < m && list[e].width == p.width && list[e].height == p.height &&
               (turned ? list[e].rotation != 0 : list[e].rotation == p.rotation))
            ++e;
        visit(ListRun{b, e, turned});
        b = e;
    }
}

// How many pieces of one run the sheet's area allows.
int32_t allowedByArea(const ListRun& run, double pieceArea, double sheetArea)
{
    // Counts pieces until their summed area would pass the sheet's. For example, a 1000 x 500
    // sheet (500000) and a run of ten 300 x 200 pieces (60000 each) gives 8, because 9 x 60000 =
    // 540000 is too much.
    int32_t counted = 0;
    for (int32_t i = run.begin; i < run.end; ++i) {
        if ((counted + 1) * pieceArea > sheetArea) break;
        ++counted;
    }
    return counted;
}
} // namespace

void TCutSingleSheet2D::SelectOffered(std::vector<part2d>& offered, int32_t& n, int32_t& capacity) const
{
    offered.clear();
    n = 0;
    capacity = 0;
    const double sheetArea = rectArea(sheetWidth, sheetHeight);

    std::vector<AreaRun> runs;
    // First pass: n becomes the total allowed by area, and each run records its piece area and its
    // full length.
    walkRuns(*this, [&](const ListRun& run) {
        const part2d& p = pieceList[run.begin];
        const double a = rectArea(p.width, p.height);
        n += allowedByArea(run, a, sheetArea);
        runs.push_back(AreaRun{a, run.end - run.begin});
    });

    SortAreaRuns(runs.data(), static_cast<int32_t>(runs.size()));
    double rest = sheetArea;
    // Runs are taken largest area first. Each adds ceil(rest / area), capped at the run's length.
    // For example, rest 500000 and a run of area 200000 with count 5 adds 3, leaving -100000, so
    // the loop stops.
    for (const AreaRun& r : runs) {
        if (rest <= 0.01) break;
        const double k = std::min(std::ceil(rest / r.area), static_cast<double>(r.count));
        capacity += static_cast<int32_t>(k);
        rest -= k * r.area;
    }

    // With nothing allowed, offered stays empty and n zero, which runMethod treats as an empty
    // sheet.
    if (n == 0) return;
    // n is counted again as pieces are pushed. The second walk sees the same runs, because nothing
    // it reads has changed.
    n = 0;
    offered.reserve(static_cast<size_t>(std::max(capacity, 0)));
    walkRuns(*this, [&](const ListRun& run) {
        const part2d& first = pieceList[run.begin];
        // All pieces of a run share one size, so the first piece's area serves the whole run.
        const int32_t allowed = allowedByArea(run, rectArea(first.width, first.height), sheetArea);
        // Only the first allowed pieces of a run are offered; the rest of the run is never handed
        // to the engine.
        for (int32_t i = run.begin; i < run.begin + allowed; ++i) {
            const part2d& p = pieceList[i];
            part2d o;
            // A turned run is handed over already turned, with its sides swapped and turned set.
            o.width = run.turned ? p.height : p.width;
            o.height = run.turned ? p.width : p.height;
            o.rotation = p.rotation;
            o.turned = run.turned ? 1 : p.turned;
            // The list index lets runMethod map the engine's placements back to listed pieces.
            o.index = p.index;
            o.userData = p.userData;
            o.value = p.value;
            o.fitCount = p.fitCount;
            offered.push_back(o);
            ++n;
        }
    });
}

void TCutSingleSheet2D::SortAreaRuns(AreaRun* runs, int32_t count)
{
    // Largest area first. Areas within 0.01 of each other count as equal and keep their list
    // order.
    engine2d::stableSortBy(runs, count, [](const AreaRun& a, const AreaRun& b) { return b.area - a.area > 0.01; });
}

void TCutSingleSheet2D::GroupPieces(const part2d* pieces, int32_t n)
{
    // Arrays from an earlier call are released first. Null or empty input leaves no groups.
    FreeGroups();
    if (!pieces || n <= 0) return;
    groupCount = 1;
    // A group is a run of adjacent pieces with equal value. Equal values that are not adjacent
    // form separate groups. For values 5,5,3,3,3: groupCount 2, groupEnds {1,4}, groupOfPiece
    // {0,0,1,1,1}.
    for (int32_t i = 0; i < n - 1; ++i)
        if (pieces[i].value != pieces[i + 1].value) ++groupCount;
    groupEnds = new int32_t[static_cast<size_t>(groupCount)];
    groupOfPiece = new int32_t[static_cast<size_t>(n)];
    sameSize = new uint8_t[static_cast<size_t>(groupCount)];

    int32_t g = 0;
    for (int32_t i = 0; i < n; ++i) {
        groupOfPiece[i] = g;
        if (i == n - 1 || pieces[i].value != pieces[i + 1].value) groupEnds[g++] = i;
    }
    int32_t first = 0;
    // sameSize[g] is 1 only when every piece of the group has the first piece's width and height.
    for (g = 0; g < groupCount; ++g) {
        uint8_t same = 1;
        for (int32_t i = first; i <= groupEnds[g]; ++i)
            if (pieces[i].width != pieces[first].width || pieces[i].height != pieces[first].height) same = 0;
        sameSize[g] = same;
        first = groupEnds[g] + 1;
    }
}

void TCutSingleSheet2D::FreeGroups()
{
    delete[] groupEnds;
    delete[] groupOfPiece;
    delete[] sameSize;
    // The pointers are nulled, so a second call deletes nothing twice.
    groupEnds = nullptr;
    groupOfPiece = nullptr;
    sameSize = nullptr;
    groupCount = 0;
}

bool TCutSingleSheet2D::FitsAt(int32_t width, int32_t height, const sheet_region& waste, bool turned,
                               int32_t x, int32_t y, bool positionCheck, const stock_hole* sheetHoles,
                               int32_t sheetHoleCount) const
{
    const int32_t sizeX = turned ? height : width;
    const int32_t sizeY = turned ? width : height;
    // A piece larger than the waste fails before any trim is considered.
    if (sizeX > waste.width || sizeY > waste.height) return false;

    const SheetTrims trims{topTrim, leftTrim, bottomTrim, rightTrim};
    const TrimsApplying applying = trimsApplying(sheetWidth, sheetHeight, trims, waste);
    int64_t availableX = waste.width;
    int64_t availableY = waste.height;
    // The piece sits at the larger of the trim margin and its requested offset from the waste's
    // corner. The space left is reduced by that offset. The arithmetic is done in int64.
    if (positionCheck) {
        const int64_t ox = std::max(trimMargin(applying.left, leftTrim, breakageX, bladeWidth),
                                    int64_t(x) - waste.x1);
        const int64_t oy = std::max(trimMargin(applying.top, topTrim, breakageY, bladeWidth),
                                    int64_t(y) - waste.y1);
        availableX -= ox;
        availableY -= oy;
        if (sheetHoles && sheetHoleCount >= 1) {
            // The rectangle the piece would take at that offset is tested against every hole.
            const sheet_region placed = makeRegion(static_cast<int32_t>(waste.x1 + ox),
                                                   static_cast<int32_t>(waste.y1 + oy),
                                                   static_cast<int32_t>(waste.x1 + ox + sizeX),
                                                   static_cast<int32_t>(waste.y1 + oy + sizeY));
            if (HitsHole(placed, sheetHoles, sheetHoleCount)) return false;
        }
    }
    return fitRulesAllow(sizeX, availableX, sizeY, availableY, applying, trims, breakageX, breakageY,
                         bladeWidth);
}

bool TCutSingleSheet2D::FitsAt(const part2d& piece, const sheet_waste& waste, bool turned, int32_t x,
                               int32_t y, bool positionCheck, const stock_hole* sheetHoles,
                               int32_t sheetHoleCount) const
{
    // The waste is turned into a region and the piece's own sizes are used; the check itself is
    // the same.
    return FitsAt(piece.width, piece.height, regionOf(waste), turned, x, y, positionCheck, sheetHoles,
                  sheetHoleCount);
}

bool TCutSingleSheet2D::FitsAt(const part2d& piece, const sheet_region& waste, bool turned, int32_t x,
                               int32_t y, bool positionCheck, const stock_hole* sheetHoles,
                               int32_t sheetHoleCount) const
{
    return FitsAt(piece.width, piece.height, waste, turned, x, y, positionCheck, sheetHoles, sheetHoleCount);
}

bool TCutSingleSheet2D::HitsHole(const sheet_region& region, const stock_hole* sheetHoles,
                                 int32_t sheetHoleCount)
{
    // A null table or a count below 1 hits nothing.
    for (int32_t i = 0; sheetHoles && i < sheetHoleCount; ++i)
        if (RectanglesOverlap(region, sheetHoles[i])) return true;
    return false;
}

namespace {
void distinctFrom(std::vector<int32_t>& values, int32_t lowest, CoordinateList& out)
{
    // Sorted ascending, so duplicates become adjacent.
    engine2d::stableSortBy(values.data(), static_cast<int32_t>(values.size()),
                           [](int32_t a, int32_t b) { return CompareIntsAscending(a, b) < 0; });
    std::vector<int32_t> kept;
    for (int32_t v : values) {
        // Values below lowest are dropped. For {40,10,40,5} with lowest 8, the result is 10, 40.
        if (v < lowest) continue;
        if (kept.empty() || kept.back() != v) kept.push_back(v);
    }
    // Any earlier list is released before the new one is built. An empty result leaves out empty.
    out.release();
    if (kept.empty()) return;
    out.values = new int32_t[kept.size()];
    std::copy(kept.begin(), kept.end(), out.values);
    out.count = static_cast<int32_t>(kept.size());
}
} // namespace

void TCutSingleSheet2D::HoleCoordinates(const stock_hole* sheetHoles, int32_t sheetHoleCount,
                                        CoordinateList& xs, CoordinateList& ys) const
{
    // Both lists are freed first, so a call without holes returns them empty.
    FreeCoordinateLists(xs, ys);
    if (!sheetHoles || sheetHoleCount <= 0) return;
    std::vector<int32_t> x;
    std::vector<int32_t> y;
    // Both edges of each hole become candidate positions.
    for (int32_t i = 0; i < sheetHoleCount; ++i) {
        x.push_back(sheetHoles[i].x1);
        x.push_back(sheetHoles[i].x2);
        y.push_back(sheetHoles[i].y1);
        y.push_back(sheetHoles[i].y2);
    }
    // x edges are kept from leftTrim on and y edges from topTrim on.
    distinctFrom(x, leftTrim, xs);
    distinctFrom(y, topTrim, ys);
}

void TCutSingleSheet2D::FreeCoordinateLists(CoordinateList& xs, CoordinateList& ys)
{
    xs.release();
    ys.release();
}
