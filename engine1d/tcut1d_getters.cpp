// Reading the linear engine's tables and the result of its run, and the
// test whether the mitres of a bar's pieces meet.
#include "engine1d/tcut1d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The end angles of a piece as it lies on the bar.
struct EndAngles {
    double leading;
    double trailing;
};

// Applies the turns in the order Ox, Oy, Oz. For angles 60/100: Ox mirrors both to 120/80, then Oz
// swaps them to 80/120, giving a trailing angle of 120.
EndAngles turned(const part1d& part, const bar_piece& piece)
{
    double a1 = part.angle1;
    double a2 = part.angle2;
    if (piece.turn_ox) {
        a1 = 180.0 - a1;
        a2 = 180.0 - a2;
    }
    if (piece.turn_oy) {
        const double n1 = 180.0 - a2;
        const double n2 = 180.0 - a1;
        a1 = n1;
        a2 = n2;
    }
    if (piece.turn_oz) std::swap(a1, a2);
    return {a1, a2};
}

} // namespace

int32_t TCut1D::GetNumberOfDemandPieces() const
{
    return m_demand.count;
}

void TCut1D::GetNumberOfDemandPieces(int32_t* n) const
{
    if (n) *n = GetNumberOfDemandPieces();
}

void TCut1D::GetDemandPiece(int32_t index, int32_t* length, double* angle1, double* angle2, intptr_t* data) const
{
    // Checks both the count and the storage; an index out of either range writes nothing.
    if (index < 0 || index >= m_demand.count || index >= static_cast<int32_t>(m_demand.items.size())) return;
    const part1d& p = m_demand[index];
    if (length) *length = p.length;
    if (angle1) *angle1 = p.angle1;
    if (angle2) *angle2 = p.angle2;
    if (data) *data = p.data;
}

// Returns false and writes nothing for an unknown stock index; the getters that call it ignore the
// result.
bool TCut1D::stockDataAt(int32_t stockIndex, intptr_t* data) const
{
    if (stockIndex < 0 || stockIndex >= m_stock.count || stockIndex >= static_cast<int32_t>(m_stock.items.size()))
        return false;
    if (data) *data = m_stock[stockIndex].data;
    return true;
}

void TCut1D::GetDemandPiecePlacement(int32_t index, int32_t* barPosition, intptr_t* pieceData, int32_t* stockIndex,
                                     intptr_t* stockData) const
{
    if (index < 0 || index >= m_demand.count || index >= static_cast<int32_t>(m_demand.items.size())) return;
    // The piece's data is written before the placement check, so an uncut or refused piece still
    // reports it.
    if (pieceData) *pieceData = m_demand[index].data;
    int32_t stock = -1;
    // A part_stock shorter than the demand table counts as not cut.
    if (index < static_cast<int32_t>(m_solution.part_stock.size()))
        stock = m_solution.part_stock[static_cast<size_t>(index)];
    if (stock < 0) {
        if (barPosition) *barPosition = -1;
        if (stockIndex) *stockIndex = -1;
        if (stockData) *stockData = -1;
        return;
    }
    int32_t bar = -1;
    // stock_bar maps a stock record to its bar position; a stock beyond it reports bar -1 while
    // still giving its stock index.
    if (stock < static_cast<int32_t>(m_solution.stock_bar.size())) bar = m_solution.stock_bar[static_cast<size_t>(stock)];
    if (barPosition) *barPosition = bar;
    if (stockIndex) *stockIndex = stock;
    stockDataAt(stock, stockData);
}

int32_t TCut1D::GetNumberOfRepositoryPieces() const
{
    return m_stock.count;
}

void TCut1D::GetNumberOfRepositoryPieces(int32_t* n) const
{
    if (n) *n = GetNumberOfRepositoryPieces();
}

void TCut1D::GetRepositoryPiece(int32_t index, int32_t* length, double* price, int32_t* group, intptr_t* data) const
{
    if (index < 0 || index >= m_stock.count || index >= static_cast<int32_t>(m_stock.items.size())) return;
    const stock1d& s = m_stock[index];
    if (length) *length = s.length;
    if (price) *price = s.price;
    if (group) *group = s.group;
    if (data) *data = s.data;
}

void TCut1D::GetRepositoryPieceLength(int32_t index, int32_t* length, intptr_t* data) const
{
    GetRepositoryPiece(index, length, nullptr, nullptr, data);
}

int32_t TCut1D::GetNumberOfBars() const
{
    // While a run is working, m_idle is 0, so the counts read 0 rather than a partial result.
    return m_idle ? m_solution.bars.count : 0;
}

void TCut1D::GetNumberOfBars(int32_t* n) const
{
    if (n) *n = GetNumberOfBars();
}

int32_t TCut1D::GetNumberOfCutPieces() const
{
    return m_idle ? m_piecesCut : 0;
}

void TCut1D::GetNumberOfCutPieces(int32_t* n) const
{
    if (n) *n = GetNumberOfCutPieces();
}

double TCut1D::GetTotalWaste() const
{
    return m_idle ? m_solution.waste : 0.0;
}

void TCut1D::GetTotalWaste(double* waste) const
{
    if (waste) *waste = GetTotalWaste();
}

void TCut1D::indexBars()
{
    m_barIndex.clear();
    // The pointer array gives barAt direct access instead of walking the list for each bar.
    m_barIndex.reserve(static_cast<size_t>(m_solution.bars.count));
    for (const TListaNode* p = m_solution.bars.head; p; p = p->next)
        m_barIndex.push_back(static_cast<const BarUtilization*>(p->data));
}

const BarUtilization* TCut1D::barAt(int32_t position) const
{
    // Returns null while a run is working or when the position is outside the solution's bars.
    if (!m_idle || position < 0 || position >= m_solution.bars.count) return nullptr;
    // The index is rebuilt before every event that reads results; a caller
    // reading at another time gets the slow walk.
    if (static_cast<int32_t>(m_barIndex.size()) == m_solution.bars.count)
        return m_barIndex[static_cast<size_t>(position)];
    return static_cast<const BarUtilization*>(m_solution.bars.GetAt(position));
}

void TCut1D::GetBarStock(int32_t bar, int32_t* stockIndex, intptr_t* stockData) const
{
    const BarUtilization* b = barAt(bar);
    if (!b) return;
    if (stockIndex) *stockIndex = b->stock;
    stockDataAt(b->stock, stockData);
}

void TCut1D::GetBarNumberOfPieces(int32_t bar, int32_t* count, int32_t* stockIndex, intptr_t* stockData) const
{
    // Unlike the other bar getters, this one writes a count of 0 while a run is working instead of
    // writing nothing.
    if (!m_idle) {
        if (count) *count = 0;
        return;
    }
    const BarUtilization* b = barAt(bar);
    if (!b) return;
    if (count) *count = b->count;
    if (stockIndex) *stockIndex = b->stock;
    stockDataAt(b->stock, stockData);
}

void TCut1D::GetBarWaste(int32_t bar, double* waste, int32_t* stockIndex, intptr_t* stockData) const
{
    const BarUtilization* b = barAt(bar);
    if (!b) return;
    if (waste) *waste = b->waste;
    if (stockIndex) *stockIndex = b->stock;
    stockDataAt(b->stock, stockData);
}

void TCut1D::GetBarPiece(int32_t bar, int32_t piece, int32_t* stockIndex, int32_t* partIndex, int32_t* turnOx,
                         int32_t* turnOy, int32_t* turnOz, intptr_t* stockData, intptr_t* partData) const
{
    const BarUtilization* b = barAt(bar);
    // With an empty demand table nothing is written. The piece index must fit both the bar's count
    // and its stored pieces.
    if (!b || m_demand.count <= 0) return;
    if (piece < 0 || piece >= b->count || piece >= static_cast<int32_t>(b->pieces.size())) return;
    const bar_piece& p = b->pieces[static_cast<size_t>(piece)];
    if (stockIndex) *stockIndex = b->stock;
    if (partIndex) *partIndex = p.part;
    if (turnOx) *turnOx = p.turn_ox ? 1 : 0;
    if (turnOy) *turnOy = p.turn_oy ? 1 : 0;
    if (turnOz) *turnOz = p.turn_oz ? 1 : 0;
    stockDataAt(b->stock, stockData);
    // Part data is written only when the piece's part index lies inside the demand table.
    if (partData && p.part >= 0 && p.part < m_demand.count && p.part < static_cast<int32_t>(m_demand.items.size()))
        *partData = m_demand[p.part].data;
}

bool TCut1D::AnglesMatch(const bar_piece* pieces, int32_t n) const
{
    // A null array or fewer than two pieces counts as matching, so a single piece's leading end is
    // never checked.
    if (!pieces || n < 2) return true;
    const int32_t parts = std::min<int32_t>(m_demand.count, static_cast<int32_t>(m_demand.items.size()));
    auto known = [parts](int32_t part) { return part >= 0 && part < parts; };
    for (int32_t i = 0; i + 1 < n; ++i) {
        const bar_piece& x = pieces[i];
        const bar_piece& y = pieces[i + 1];
        // A piece whose part is outside the demand table fails the match.
        if (!known(x.part) || !known(y.part)) return false;
        const EndAngles a = turned(m_demand[x.part], x);
        const EndAngles b = turned(m_demand[y.part], y);
        // For example, pieces 90/45 and 45/90, unturned: the first leads with 90, and trailing 45
        // meets leading 45, so they match.
        if (i == 0 && std::fabs(a.leading - 90.0) > kTolerance) return false;
        if (std::fabs(a.trailing - b.leading) > kTolerance) return false;
    }
    return true;
}
