// The free rectangles of a nested layout: the grid of the pieces' edges grown
// by a blade width, its free cells joined down each column and then along x,
// and a blade width taken off one of every two wastes that meet side by side.

#include "engine2d/nested_wastes.h"

#include "engine2d/stable_order.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

bool PointInsideAnyPiece(const TCutSingleSheet2D& optimiser, const Cut2DXChromosomeNested& individual,
                         int32_t x, int32_t y)
{
    const int64_t k = optimiser.bladeWidth;
    for (int32_t i = 0; individual.pieces && i < individual.pieceCount; ++i) {
        const sheet_piece& p = individual.pieces[i];
        if (p.x1 - k < x && x < p.x2 + k && p.y1 - k < y && y < p.y2 + k) return true;
    }
    return false;
}

namespace {
// The same test at doubled coordinates, so that the true centre of a cell one
// unit wide or high is tested rather than its edge.
bool doubledPointInsideAnyPiece(const Cut2DXChromosomeNested& individual, int64_t k, int64_t x2, int64_t y2)
{
    for (int32_t i = 0; individual.pieces && i < individual.pieceCount; ++i) {
        const sheet_piece& p = individual.pieces[i];
        if (2 * (p.x1 - k) < x2 && x2 < 2 * (p.x2 + k) && 2 * (p.y1 - k) < y2 && y2 < 2 * (p.y2 + k))
            return true;
    }
    return false;
}

std::vector<int32_t> gridLines(std::vector<int32_t> values)
{
    engine2d::stableSortBy(values.data(), static_cast<int32_t>(values.size()),
                           [](int32_t a, int32_t b) { return a < b; });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

void setSizes(sheet_waste& w)
{
    w.width = w.x2 - w.x1;
    w.height = w.y2 - w.y1;
}

void loseRight(sheet_waste& w, int32_t k)
{
    w.x2 -= k;
    if (w.x2 < w.x1) w.x2 = w.x1;
    setSizes(w);
}

void loseLeft(sheet_waste& w, int32_t k)
{
    w.x1 += k;
    if (w.x1 > w.x2) w.x1 = w.x2;
    setSizes(w);
}
} // namespace

void BuildNestedWastes(const TCutSingleSheet2D& optimiser, Cut2DXChromosomeNested& individual, int32_t /*n*/,
                       const sheet_region& sheet)
{
    const int32_t W = sheet.width;
    const int32_t H = sheet.height;
    const int32_t k = optimiser.bladeWidth;
    const int32_t pieceCount = individual.pieces ? individual.pieceCount : 0;

    std::vector<int32_t> xs{0, W};
    std::vector<int32_t> ys{0, H};
    for (int32_t i = 0; i < pieceCount; ++i) {
        const sheet_piece& p = individual.pieces[i];
        if (int64_t(p.x1) - k >= 0) xs.push_back(p.x1 - k);
        if (int64_t(p.x2) + k <= W) xs.push_back(p.x2 + k);
        if (int64_t(p.y1) - k >= 0) ys.push_back(p.y1 - k);
        if (int64_t(p.y2) + k <= H) ys.push_back(p.y2 + k);
    }
    xs = gridLines(std::move(xs));
    ys = gridLines(std::move(ys));

    // Free cells, column by column; a cell right below the last waste of its
    // column extends it.
    std::vector<sheet_waste> wastes;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const int32_t xa = xs[i];
        const int32_t xb = xs[i + 1];
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const int32_t ya = ys[j];
            const int32_t yb = ys[j + 1];
            const bool taken = doubledPointInsideAnyPiece(individual, k, int64_t(xa) + xb, int64_t(ya) + yb) ||
                               PointInsideAnyPiece(optimiser, individual, xa, ya) ||
                               PointInsideAnyPiece(optimiser, individual, xb, ya) ||
                               PointInsideAnyPiece(optimiser, individual, xa, yb) ||
                               PointInsideAnyPiece(optimiser, individual, xb, yb);
            if (taken) continue;
            if (!wastes.empty() && wastes.back().x1 == xa && wastes.back().x2 == xb && wastes.back().y2 == ya) {
                wastes.back().y2 = yb;
                continue;
            }
            sheet_waste w;
            w.x1 = xa;
            w.y1 = ya;
            w.x2 = xb;
            w.y2 = yb;
            w.cutY1 = w.cutX1 = w.cutY2 = w.cutX2 = -1;
            wastes.push_back(w);
        }
    }

    // Join wastes of equal height that continue each other along x.
    size_t d = 0;
    while (d < wastes.size()) {
        bool merged = false;
        for (size_t e = d + 1; e < wastes.size() && wastes[e].x1 <= wastes[d].x2; ++e) {
            if (wastes[e].x1 == wastes[d].x2 && wastes[e].y1 == wastes[d].y1 && wastes[e].y2 == wastes[d].y2) {
                wastes[d].x2 = wastes[e].x2;
                wastes.erase(wastes.begin() + static_cast<std::ptrdiff_t>(e));
                merged = true;
                break;
            }
        }
        if (!merged) ++d;
    }
    for (sheet_waste& w : wastes) setSizes(w);

    const int32_t count = static_cast<int32_t>(wastes.size());
    individual.allocateWastes(count);
    individual.wasteCount = count;
    std::copy(wastes.begin(), wastes.end(), individual.wastes);

    // Two wastes that meet side by side are parted by a cut: the lower-lying
    // or shorter one gives up the blade width.
    sheet_waste* t = individual.wastes;
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            sheet_waste& a = t[i];
            sheet_waste& b = t[j];
            if (a.x2 != b.x1) continue;
            if (std::llabs(int64_t(a.y1) + a.y2 - b.y1 - b.y2) >= int64_t(a.height) + b.height) continue;
            if (a.y1 == b.y1) {
                if (a.y2 < b.y2)
                    loseRight(a, k);
                else
                    loseLeft(b, k);
            } else if (b.y1 < a.y1) {
                loseRight(a, k);
            } else {
                loseLeft(b, k);
            }
        }
    }

    individual.DropEmptyWastes();
    individual.ComputeWasteStatistics();
}
