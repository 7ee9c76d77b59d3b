// Linear run results: deep copies, appending, and which of two results is better.
#include "engine1d/solution_cut1d.h"

#include "engine1d/bar_utilization.h"

#include <algorithm>
#include <cmath>

SolutionCut1D::~SolutionCut1D()
{
    Clear();
}

void SolutionCut1D::deleteBars()
{
    DeleteBarList(bars);
}

void SolutionCut1D::zeroTotals()
{
    cut_length = 0;
    bar_length = 0;
    bars_with_waste = 0;
    waste = 0.0;
    price = 0.0;
    weight = 0.0;
    gross_waste = 0.0;
}

void SolutionCut1D::Clear()
{
    deleteBars();
    zeroTotals();
    part_stock.clear();
    part_stock.shrink_to_fit();
    stock_bar.clear();
    stock_bar.shrink_to_fit();
    stock_count = 0;
    part_count = 0;
}

void SolutionCut1D::Reset()
{
    deleteBars();
    // Sizing the maps to the counts (not only when missing) keeps a map that
    // was made for other counts from being read or written past its end.
    part_stock.assign(static_cast<size_t>(std::max(part_count, 0)), -1);
    stock_bar.assign(static_cast<size_t>(std::max(stock_count, 0)), -1);
    zeroTotals();
}

void SolutionCut1D::Assign(const SolutionCut1D& other)
{
    if (this == &other) return;
    Clear();
    CopyBarList(bars, other.bars);
    cut_length = other.cut_length;
    bar_length = other.bar_length;
    bars_with_waste = other.bars_with_waste;
    waste = other.waste;
    price = other.price;
    weight = other.weight;
    gross_waste = other.gross_waste;
    stock_count = other.stock_count;
    part_count = other.part_count;
    part_stock = other.part_stock;
    stock_bar = other.stock_bar;
}

namespace {
double largestBarWaste(const TLista& bars)
{
    double w = 0.0;
    bool first = true;
    for (const TListaNode* p = bars.head; p; p = p->next) {
        const double v = static_cast<const BarUtilization*>(p->data)->waste;
        if (first || v > w) w = v;
        first = false;
    }
    return w;
}
} // namespace

bool SolutionCut1D::IsBetter(const SolutionCut1D& other, double tolerance) const
{
    if (bars.count == 0) return false;
    if (other.bars.count == 0) return true;
    if (cut_length != other.cut_length) return cut_length > other.cut_length;
    if (bar_length != other.bar_length) return bar_length < other.bar_length;
    // At equal piece and bar lengths the leftovers differ only by what the
    // saw cuts take: more leftover means less lost to cuts.
    if (std::fabs(waste - other.waste) > tolerance) return waste > other.waste;
    if (bars_with_waste != other.bars_with_waste) return bars_with_waste < other.bars_with_waste;
    return largestBarWaste(bars) > largestBarWaste(other.bars) + tolerance;
}

void SolutionCut1D::Append(SolutionCut1D& other)
{
    const int32_t n = bars.count;
    if (other.bars.head) {
        if (bars.tail) {
            bars.tail->next = other.bars.head;
            other.bars.head->prev = bars.tail;
        } else {
            bars.head = other.bars.head;
        }
        bars.tail = other.bars.tail;
        bars.count += other.bars.count;
        other.bars.head = nullptr;
        other.bars.tail = nullptr;
        other.bars.count = 0;
    }

    const size_t stocks = std::min(stock_bar.size(), other.stock_bar.size());
    for (size_t s = 0; s < stocks; ++s)
        if (stock_bar[s] == -1 && other.stock_bar[s] != -1) stock_bar[s] = other.stock_bar[s] + n;
    const size_t parts = std::min(part_stock.size(), other.part_stock.size());
    for (size_t p = 0; p < parts; ++p)
        if (part_stock[p] == -1 && other.part_stock[p] != -1) part_stock[p] = other.part_stock[p];

    cut_length += other.cut_length;
    bar_length += other.bar_length;
    bars_with_waste += other.bars_with_waste;
    waste += other.waste;
    price += other.price;
    weight += other.weight;
    gross_waste += other.gross_waste;
}
