// The sheet-cutting engine's getters: the input tables at any time, the
// result of the run inside its finish event, with the caller's user data
// handed back beside every piece and sheet.

#include "engine2d/tcut2d.h"

#include "engine2d/sheet_layout.h"

namespace {
// Every getter writes through this, so each null output pointer is skipped on its own rather than
// failing the call.
template <class T>
void put(T* to, const T& value)
{
    if (to) *to = value;
}
} // namespace

// Answers from the kept count, which outlives the table freed after a run. After a run the count
// can therefore be nonzero while GetDemandPiece, which checks the table, writes nothing.
int32_t TCut2D::GetNumberOfDemandPieces() const
{
    return m_demandCount;
}

int32_t TCut2D::GetNumberOfRepositoryPieces() const
{
    return m_stock.count;
}

// Gated by ready(), so it reads 0 while the search runs and the live count only before or after
// it.
int32_t TCut2D::GetNumberOfPlacedPieces() const
{
    return ready() ? m_placedCount : 0;
}

int32_t TCut2D::GetNumberOfSheets() const
{
    return ready() ? static_cast<int32_t>(m_sheetIndex.size()) : 0;
}

void TCut2D::GetDemandPiece(int32_t i, int32_t* width, int32_t* height, uint8_t* rotation, intptr_t* userData,
                            int32_t* value) const
{
    // Requires that m_demandUserData has one entry per demand record, since it is indexed by the
    // same i without its own bound check.
    if (!m_demand.items || i < 0 || i >= m_demand.count) return;
    const part2d& p = m_demand.items[i];
    put(width, p.width);
    put(height, p.height);
    put(rotation, p.rotation);
    put(userData, m_demandUserData[static_cast<size_t>(i)]);
    put(value, p.value);
}

void TCut2D::GetDemandPieceWithGrain(int32_t i, int32_t* width, int32_t* height, uint8_t* grain,
                                     intptr_t* userData, int32_t* value) const
{
    if (!m_demand.items || i < 0 || i >= m_demand.count) return;
    // The rotation output is passed as null, so this variant never reports rotation. The guard
    // above is repeated so that grain is not written for an index that is out of range.
    GetDemandPiece(i, width, height, nullptr, userData, value);
    put(grain, m_demand.items[i].grain);
}

void TCut2D::GetRepositoryPiece(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim, int32_t* leftTrim,
                                int32_t* bottomTrim, int32_t* rightTrim, intptr_t* userData, int32_t* value,
                                int32_t* holeCount) const
{
    if (!m_stock.items || i < 0 || i >= m_stock.count) return;
    const stock2d& s = m_stock.items[i];
    put(width, s.width);
    put(height, s.height);
    put(topTrim, s.topTrim);
    put(leftTrim, s.leftTrim);
    put(bottomTrim, s.bottomTrim);
    put(rightTrim, s.rightTrim);
    put(userData, m_stockUserData[static_cast<size_t>(i)]);
    put(value, s.value);
    put(holeCount, s.holeCount);
}

void TCut2D::GetRepositoryPieceWithArea(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim,
                                        int32_t* leftTrim, int32_t* bottomTrim, int32_t* rightTrim,
                                        intptr_t* userData, int32_t* value, int32_t* holeCount,
                                        double* area) const
{
    if (!m_stock.items || i < 0 || i >= m_stock.count) return;
    GetRepositoryPiece(i, width, height, topTrim, leftTrim, bottomTrim, rightTrim, userData, value, holeCount);
    put(area, m_stock.items[i].area);
}

void TCut2D::GetRepositoryPieceWithGrain(int32_t i, int32_t* width, int32_t* height, int32_t* topTrim,
                                         int32_t* leftTrim, int32_t* bottomTrim, int32_t* rightTrim,
                                         intptr_t* userData, int32_t* value, int32_t* holeCount,
                                         uint8_t* grain) const
{
    if (!m_stock.items || i < 0 || i >= m_stock.count) return;
    GetRepositoryPiece(i, width, height, topTrim, leftTrim, bottomTrim, rightTrim, userData, value, holeCount);
    put(grain, m_stock.items[i].grain);
}

void TCut2D::GetRepositoryPieceHole(int32_t i, int32_t h, int32_t* x1, int32_t* y1, int32_t* x2,
                                    int32_t* y2) const
{
    // Two guards: the sheet index first, then the hole index against that sheet's hole count and
    // hole array.
    if (!m_stock.items || i < 0 || i >= m_stock.count) return;
    const stock2d& s = m_stock.items[i];
    if (!s.holes || h < 0 || h >= s.holeCount) return;
    put(x1, s.holes[h].x1);
    put(y1, s.holes[h].y1);
    put(x2, s.holes[h].x2);
    put(y2, s.holes[h].y2);
}

// The common guard of every per-sheet result getter: null during the search or for a position
// outside the finish event's layout index.
const Chromosome* TCut2D::sheetAt(int32_t sheet) const
{
    if (!ready() || sheet < 0 || static_cast<size_t>(sheet) >= m_sheetIndex.size()) return nullptr;
    return m_sheetIndex[static_cast<size_t>(sheet)];
}

bool TCut2D::stockUserDataOf(int32_t stockIndex, intptr_t* userData) const
{
    // Bounded by the user-data vector, not by the stock table. A false result leaves the output
    // untouched and tells GetDemandPiecePlacement that the stock index names no sheet.
    if (stockIndex < 0 || static_cast<size_t>(stockIndex) >= m_stockUserData.size()) return false;
    put(userData, m_stockUserData[static_cast<size_t>(stockIndex)]);
    return true;
}

bool TCut2D::partUserDataOf(int32_t partIndex, intptr_t* userData) const
{
    if (partIndex < 0 || static_cast<size_t>(partIndex) >= m_demandUserData.size()) return false;
    put(userData, m_demandUserData[static_cast<size_t>(partIndex)]);
    return true;
}

void TCut2D::GetSheetNumberOfPieces(int32_t sheet, int32_t* count, int32_t* stockIndex,
                                    intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    // The count is written even for an invalid sheet (as 0), while the stock outputs are written
    // only for a valid one.
    put(count, s ? s->pieceCount : 0);
    if (s) GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetNumberOfCuts(int32_t sheet, int32_t* count, int32_t* stockIndex,
                                  intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    put(count, s ? s->cutCount : 0);
    if (s) GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetNumberOfWastes(int32_t sheet, int32_t* count, int32_t* stockIndex,
                                    intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    put(count, s ? s->wasteCount : 0);
    if (s) GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetStock(int32_t sheet, int32_t* stockIndex, intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    if (!s) return;
    // index_repository is the stock table index of the layout's sheet. The index is always
    // written, but the user data only when that index is inside the user-data vector.
    put(stockIndex, s->index_repository);
    stockUserDataOf(s->index_repository, stockUserData);
}

void TCut2D::GetSheetPiece(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                           uint8_t* rotated, int32_t* stockIndex, int32_t* partIndex, intptr_t* stockUserData,
                           intptr_t* partUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    // Besides the sheet, it checks the layout's piece array and j against pieceCount. The part
    // user data comes from the demand table through partIndex, not from the layout.
    if (!s || !s->pieces || j < 0 || j >= s->pieceCount) return;
    const sheet_piece& p = s->pieces[j];
    put(x1, p.x1);
    put(y1, p.y1);
    put(x2, p.x2);
    put(y2, p.y2);
    put(rotated, p.rotated);
    put(partIndex, p.partIndex);
    partUserDataOf(p.partIndex, partUserData);
    GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetCut(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                         int32_t* thickness, int32_t* level, int32_t* stockIndex, intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    // Same pattern for cuts; thickness and level come straight from the layout's cut record.
    if (!s || !s->cuts || j < 0 || j >= s->cutCount) return;
    const sheet_cut& c = s->cuts[j];
    put(x1, c.x1);
    put(y1, c.y1);
    put(x2, c.x2);
    put(y2, c.y2);
    put(thickness, c.thickness);
    put(level, c.level);
    GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetWaste(int32_t sheet, int32_t j, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                           int32_t* stockIndex, intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    if (!s || !s->wastes || j < 0 || j >= s->wasteCount) return;
    const sheet_waste& w = s->wastes[j];
    put(x1, w.x1);
    put(y1, w.y1);
    put(x2, w.x2);
    put(y2, w.y2);
    GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetWasteSurface(int32_t sheet, double* surface, int32_t* stockIndex,
                                  intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    if (!s) return;
    // Reads the figure stored in the layout; nothing is recomputed here.
    put(surface, s->waste_surface);
    GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetSheetCutLength(int32_t sheet, double* length, int32_t* stockIndex, intptr_t* stockUserData) const
{
    const Chromosome* s = sheetAt(sheet);
    if (!s) return;
    put(length, s->cut_length);
    GetSheetStock(sheet, stockIndex, stockUserData);
}

void TCut2D::GetTotalWasteSurface(double* surface) const
{
    // Total of the whole result held in m_result, written only outside the search.
    if (ready()) put(surface, m_result.totalWasteSurface);
}

void TCut2D::GetDemandPiecePlacement(int32_t i, int32_t* sheet, int32_t* stockIndex, intptr_t* partUserData,
                                     intptr_t* stockUserData) const
{
    // Outside the search, a valid index always gets its part user data, placed or not.
    if (!ready() || !m_demand.items || i < 0 || i >= m_demand.count) return;
    put(partUserData, m_demandUserData[static_cast<size_t>(i)]);

    int32_t placedOn = -1;
    // A chain of lookups: piece i to the stock index it was placed on, then that stock index to
    // its position among the result's layouts. Missing tables or a negative entry leave -1, which
    // counts as unplaced. Example: piecePlacement[3] = 5 and stockUsage[5] = 2 give sheet 2 and
    // stock index 5.
    if (m_result.piecePlacement && i < m_result.pieceCount) placedOn = m_result.piecePlacement[i];
    int32_t position = -1;
    if (placedOn >= 0 && m_result.stockUsage && placedOn < m_result.stockCount)
        position = m_result.stockUsage[placedOn];
    if (position < 0 || static_cast<size_t>(position) >= m_sheetIndex.size() ||
        !stockUserDataOf(placedOn, stockUserData)) {
        // Unplaced: every stock output is the stock count, which names no sheet.
        const int32_t none = m_stock.count;
        put(sheet, none);
        put(stockIndex, none);
        put(stockUserData, static_cast<intptr_t>(none));
        return;
    }
    // The stock user data was already written by stockUserDataOf inside the condition above.
    put(sheet, position);
    put(stockIndex, placedOn);
}
