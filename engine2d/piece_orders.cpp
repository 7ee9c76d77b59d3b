// Stock and piece orders, the seeding orders of the genetic engines and the
// random shuffle of identical runs.

#include "engine2d/piece_orders.h"

#include "platform/random.h"

#include <algorithm>
#include <vector>

namespace {
double area(int32_t w, int32_t h)
{
    return static_cast<double>(w) * h;
}

bool stockBefore(const stock2d& a, const stock2d& b)
{
    if (a.value != b.value) return a.value < b.value;
    const double aa = area(a.width, a.height);
    const double ab = area(b.width, b.height);
    // Areas within 0.0001 of each other count as equal, and the tie falls through to the index.
    if (ab - aa > 0.0001) return true;
    if (aa - ab > 0.0001) return false;
    return a.index < b.index;
}

bool partBefore(const part2d& a, const part2d& b)
{
    if (a.value != b.value) return a.value < b.value;
    if (a.fitCount != b.fitCount) return a.fitCount < b.fitCount;
    // The larger area comes first. Areas within 0.001 make the function return false both ways, so
    // the stable sort keeps their table order.
    return area(a.width, a.height) - area(b.width, b.height) > 0.001;
}

bool longerSideBefore(const part2d& a, const part2d& b)
{
    if (a.value != b.value) return a.value < b.value;
    if (a.fitCount != b.fitCount) return a.fitCount < b.fitCount;
    return std::max(a.width, a.height) > std::max(b.width, b.height);
}

bool shorterSideBefore(const part2d& a, const part2d& b)
{
    if (a.value != b.value) return a.value < b.value;
    if (a.fitCount != b.fitCount) return a.fitCount < b.fitCount;
    return std::min(a.width, a.height) > std::min(b.width, b.height);
}

template <class Before>
void sortIndexRange(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi, Before before)
{
    // Null tables leave the order untouched. The comparison sorts the entries of order by the
    // pieces they index, not the pieces themselves.
    if (!pieces || !order) return;
    engine2d::stableSortRange(order, lo, hi,
                              [&](int32_t a, int32_t b) { return before(pieces[a], pieces[b]); });
}

// A run of consecutive pieces of one width and height within a group; its
// block of the order array moves as one.
struct Run {
    // Table indices of the run's pieces, in ascending order.
    std::vector<int32_t> block;
    double totalArea = 0.0;
};

// The runs of the group first .. last, in table order.
std::vector<Run> splitRuns(const part2d* pieces, int32_t first, int32_t last)
{
    std::vector<Run> runs;
    for (int32_t i = first; i <= last; ++i) {
        // The empty check short-circuits before pieces[i - 1] is read at i == first. Runs are only
        // consecutive entries: sizes A A B A give runs {first, first+1}, {first+2}, {first+3}.
        if (runs.empty() || pieces[i].width != pieces[i - 1].width ||
            pieces[i].height != pieces[i - 1].height)
            runs.emplace_back();
        runs.back().block.push_back(i);
        runs.back().totalArea += area(pieces[i].width, pieces[i].height);
    }
    return runs;
}

void writeRuns(const std::vector<Run>& runs, int32_t* order, int32_t first)
{
    // The blocks together hold exactly last - first + 1 indices, so writing them back fills the
    // group's range and nothing beyond it.
    int32_t at = first;
    for (const Run& r : runs)
        for (int32_t i : r.block) order[at++] = i;
}

// Calls visit(first, last) for each priority group, clipped to the table.
template <class Visit>
void forEachGroup(int32_t n, const int32_t* groupEnds, int32_t groupCount, Visit visit)
{
    // groupEnds holds inclusive last indices. Ends past the table are clipped to n - 1, and a
    // group ending before first is skipped. Because first never moves back, items after the last
    // group end are never visited.
    if (!groupEnds) return;
    int32_t first = 0;
    for (int32_t g = 0; g < groupCount && first < n; ++g) {
        const int32_t last = std::min(groupEnds[g], n - 1);
        if (last >= first) visit(first, last);
        first = std::max(first, last + 1);
    }
}

template <class SwapNeeded>
void bubbleRuns(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                int32_t groupCount, SwapNeeded swapNeeded)
{
    if (!order || n <= 0) return;
    // The identity is written first, so positions outside every group keep their own item number.
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    if (!pieces) return;
    forEachGroup(n, groupEnds, groupCount, [&](int32_t first, int32_t last) {
        std::vector<Run> runs = splitRuns(pieces, first, last);
        bool exchanged = true;
        // This is a bubble sort over whole runs: neighbours swap while swapNeeded is true. The
        // predicates are strict, so equal runs never swap and keep table order.
        while (exchanged) {
            exchanged = false;
            for (size_t k = 0; k + 1 < runs.size(); ++k) {
                if (swapNeeded(runs[k], runs[k + 1])) {
                    std::swap(runs[k], runs[k + 1]);
                    exchanged = true;
                }
            }
        }
        writeRuns(runs, order, first);
    });
}
} // namespace

void SortStock(stock2d* table, int32_t lo, int32_t hi)
{
    engine2d::stableSortRange(table, lo, hi, stockBefore);
}

void SortParts(part2d* table, int32_t lo, int32_t hi)
{
    engine2d::stableSortRange(table, lo, hi, partBefore);
}

void SortPartIndexByArea(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi)
{
    sortIndexRange(pieces, order, lo, hi, partBefore);
}

void SortPartIndexByLongerSide(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi)
{
    sortIndexRange(pieces, order, lo, hi, longerSideBefore);
}

void SortPartIndexByShorterSide(const part2d* pieces, int32_t* order, int32_t lo, int32_t hi)
{
    sortIndexRange(pieces, order, lo, hi, shorterSideBefore);
}

void OrderRunsByCount(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                      int32_t groupCount)
{
    bubbleRuns(pieces, order, n, groupEnds, groupCount, [](const Run& a, const Run& b) {
        // A run with fewer pieces moves after a larger one. With equal counts, the smaller total
        // area moves back.
        if (a.block.size() != b.block.size()) return a.block.size() < b.block.size();
        return a.totalArea < b.totalArea;
    });
}

void OrderRunsByArea(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                     int32_t groupCount)
{
    bubbleRuns(pieces, order, n, groupEnds, groupCount,
               [](const Run& a, const Run& b) { return a.totalArea < b.totalArea; });
}

void ShuffleIdenticalRuns(const part2d* pieces, int32_t* order, int32_t n, const int32_t* groupEnds,
                          int32_t groupCount)
{
    if (!order || n <= 0) return;
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    if (!pieces) return;
    forEachGroup(n, groupEnds, groupCount, [&](int32_t first, int32_t last) {
        std::vector<Run> runs = splitRuns(pieces, first, last);
        // A group with fewer than two runs has nothing to swap. This check also keeps the modulus
        // r - 1 from being zero.
        const int64_t r = static_cast<int64_t>(runs.size());
        if (r < 2) return;
        // There are r(r - 1) / 2 random neighbour swaps. For r = 4 that is 6 swaps, each at k in 0
        // .. 2.
        const int64_t repeats = r * (r - 1) / 2;
        for (int64_t t = 0; t < repeats; ++t) {
            const int32_t k = platform::engineRand() % static_cast<int32_t>(r - 1);
            std::swap(runs[static_cast<size_t>(k)], runs[static_cast<size_t>(k) + 1]);
        }
        writeRuns(runs, order, first);
    });
}
