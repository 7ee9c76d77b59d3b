// Sheet-pattern column generation: one covering relaxation over the layouts
// of the genetic runs, whole copies of the chosen layouts cut onto the stock,
// and the unused pieces and sheets handed back.
//
// The layouts are the only columns and the call consumes them in its first
// pass, so a call is one pass: build the kinds, make the columns, solve the
// relaxation once, cut whole layouts, hand back what is left. A later pass
// would find no layout and end at once, whatever the stop rule decided.

#include "engine2d/applegate2d.h"

#include "engine1d/lp/simplex.h"
#include "engine2d/activity2d.h"
#include "engine2d/sheet_layout.h"
#include "model/lista.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr double kEps = TApplegate2D::kTolerance;

// The piece and stock kinds of one call with the maps from a demand piece's
// or stock sheet's index to its kind. During the call a kind's count is what
// is still unused and its first the table position of the first of those.
struct Kinds {
    part2d_array_merged parts;
    std::vector<int32_t> partOf;
    stock2d_array_merged stock;
    std::vector<int32_t> stockOf;

    int32_t partKind(int32_t index) const { return lookup(partOf, index); }
    int32_t stockKind(int32_t index) const { return lookup(stockOf, index); }

private:
    static int32_t lookup(const std::vector<int32_t>& map, int32_t index)
    {
        return index >= 0 && static_cast<size_t>(index) < map.size() ? map[static_cast<size_t>(index)] : -1;
    }
};

// The columns own their layouts; the list only points at them. The rows of
// the relaxation are the part kinds that some layout holds: a kind that none
// holds cannot be covered, and as a row it would make the whole relaxation
// infeasible (one piece too large for every sheet would then keep every
// layout from being cut). Such a kind simply stays for the genetic pass.
class Columns {
public:
    Columns() = default;
    Columns(const Columns&) = delete;
    Columns& operator=(const Columns&) = delete;
    ~Columns()
    {
        for (TActivity2D* c : m_items) delete c;
    }

    void add(TActivity2D* column)
    {
        m_items.push_back(column);
        list.Append(static_cast<TActivity*>(column));
    }
    int32_t size() const { return static_cast<int32_t>(m_items.size()); }
    TActivity2D& operator[](int32_t i) { return *m_items[static_cast<size_t>(i)]; }

    TLista list; // of TActivity, in column order, as the simplex reads it
    // The part kind of each row.
    std::vector<int32_t> rowKind;

private:
    std::vector<TActivity2D*> m_items;
};

// A layout with its stock kind and its piece count per part kind.
struct Pattern {
    std::unique_ptr<Chromosome> layout;
    int32_t stockKind = -1;
    std::vector<int32_t> perKind;
};

// The pattern of a layout, or false when the layout holds a piece or stands
// on a sheet that the tables do not know: such a layout cannot be copied onto
// the caller's stock.
bool patternOf(const Chromosome& layout, const Kinds& kinds, Pattern& pattern)
{
    pattern.stockKind = kinds.stockKind(layout.index_repository);
    if (pattern.stockKind < 0) return false;
    pattern.perKind.assign(static_cast<size_t>(kinds.parts.count), 0);
    const int32_t pieceCount = layout.pieces ? std::max(layout.pieceCount, 0) : 0;
    for (int32_t i = 0; i < pieceCount; ++i) {
        const int32_t kind = kinds.partKind(layout.pieces[i].partIndex);
        if (kind < 0) return false;
        ++pattern.perKind[static_cast<size_t>(kind)];
    }
    return true;
}

// Takes the layouts over: every usable one becomes a column, in list order;
// the others are freed.
void makeColumns(TSheetList& layouts, const Kinds& kinds, Columns& columns)
{
    std::vector<Pattern> patterns;
    for (TSheetListNode* node = layouts.head; node; node = node->next) {
        Pattern pattern;
        pattern.layout.reset(node->item);
        node->item = nullptr;
        if (pattern.layout && patternOf(*pattern.layout, kinds, pattern)) patterns.push_back(std::move(pattern));
    }
    layouts.Clear();

    for (int32_t k = 0; k < kinds.parts.count; ++k)
        for (const Pattern& p : patterns)
            if (p.perKind[static_cast<size_t>(k)] > 0) {
                columns.rowKind.push_back(k);
                break;
            }
    const int32_t rows = static_cast<int32_t>(columns.rowKind.size());

    for (Pattern& p : patterns) {
        auto* column = new TActivity2D(rows);
        for (int32_t r = 0; r < rows; ++r)
            column->counts[static_cast<size_t>(r)] = p.perKind[static_cast<size_t>(columns.rowKind[r])];
        column->waste = p.layout->waste_surface;
        column->used = p.layout->covered_area_by_parts_full;
        column->stock = p.stockKind;
        column->sheet = std::move(p.layout);
        columns.add(column);
    }
}

void solveRelaxation(Columns& columns, const Kinds& kinds)
{
    const int32_t rows = static_cast<int32_t>(columns.rowKind.size());
    const int32_t n = columns.size();
    if (rows < 1 || n < 1) return;
    std::vector<double> costs(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) costs[static_cast<size_t>(i)] = kinds.stock.items[columns[i].stock].area;
    std::vector<double> demands(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r)
        demands[static_cast<size_t>(r)] = kinds.parts.items[columns.rowKind[static_cast<size_t>(r)]].count;
    const std::vector<int32_t> fixed(static_cast<size_t>(n), -1);

    double objective = 0.0;
    std::vector<double> duals;
    std::vector<double> values;
    std::vector<int32_t> basis;
    std::vector<int32_t> columnMap;
    TSimplex simplex;
    if (!simplex.Solve(columns.list, rows, costs, demands, fixed, 0, objective, duals, values, basis, columnMap))
        return;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t b = basis[static_cast<size_t>(r)];
        const double v = values[static_cast<size_t>(r)];
        if (b >= 0 && static_cast<size_t>(b) < columnMap.size() && v > kEps)
            columns[columnMap[static_cast<size_t>(b)]].value = v;
    }
}

// Cuts B whole copies of one column's layout. Every piece position of a copy
// takes the next unused demand piece of its own kind, so the copies hold
// distinct demand pieces.
void cutColumn(TActivity2D& column, const std::vector<int32_t>& rowKind, Kinds& kinds,
               const part2d_array& demand, const stock2d_array& stock, TGlobalSolution& target)
{
    if (column.value < 1.0 - kEps) return;
    MergedStock& stockKind = kinds.stock.items[column.stock];
    // The simplex may deliver 2 as 1.9999999: that is still two layouts.
    int64_t copies = std::min<int64_t>(static_cast<int64_t>(column.value + kEps), stockKind.count);
    for (int32_t r = 0; r < column.count; ++r) {
        const int64_t c = column.counts[static_cast<size_t>(r)];
        const int64_t remaining = kinds.parts.items[rowKind[static_cast<size_t>(r)]].count;
        if (c > 0 && remaining < c * copies) copies = remaining / c;
    }
    if (copies <= 0) return;

    const Chromosome& source = *column.sheet;
    for (int64_t j = 0; j < copies; ++j) {
        const stock2d& sheet = stock.items[stockKind.first + j];
        auto* layout = new Chromosome;
        layout->Assign(source);
        layout->index_repository = sheet.index;
        for (int32_t i = 0; i < layout->pieceCount; ++i) {
            sheet_piece& p = layout->pieces[i];
            MergedPart& kind = kinds.parts.items[kinds.partKind(source.pieces[i].partIndex)];
            const part2d& taken = demand.items[kind.first];
            p.partIndex = taken.index;
            p.userData = taken.userData;
            if (target.piecePlacement && taken.index >= 0 && taken.index < target.pieceCount)
                target.piecePlacement[taken.index] = sheet.index;
            ++kind.first;
        }
        if (target.stockUsage && sheet.index >= 0 && sheet.index < target.stockCount)
            target.stockUsage[sheet.index] = target.sheets.count;
        target.sheets.Add(layout);
        target.totalCovered += layout->covered_area_by_parts_full;
        target.totalWastes += layout->wasteCount;
        target.totalWasteSurface += layout->waste_surface;
    }

    for (int32_t r = 0; r < column.count; ++r)
        kinds.parts.items[rowKind[static_cast<size_t>(r)]].count -=
            static_cast<int32_t>(column.counts[static_cast<size_t>(r)] * copies);
    column.value -= static_cast<double>(copies);
    stockKind.count -= static_cast<int32_t>(copies);
    stockKind.first += static_cast<int32_t>(copies);
}

void handBack(const Kinds& kinds, const part2d_array& demand, const stock2d_array& stock,
              part2d_array& remainingPieces, stock2d_array& remainingSheets)
{
    int32_t pieces = 0;
    for (int32_t k = 0; k < kinds.parts.count; ++k) pieces += kinds.parts.items[k].count;
    remainingPieces.allocate(pieces);
    int32_t at = 0;
    for (int32_t k = 0; k < kinds.parts.count; ++k) {
        const MergedPart& kind = kinds.parts.items[k];
        for (int32_t i = 0; i < kind.count; ++i) remainingPieces.items[at++] = demand.items[kind.first + i];
    }

    int32_t sheets = 0;
    for (int32_t k = 0; k < kinds.stock.count; ++k) sheets += kinds.stock.items[k].count;
    remainingSheets.allocate(sheets);
    at = 0;
    for (int32_t k = 0; k < kinds.stock.count; ++k) {
        const MergedStock& kind = kinds.stock.items[k];
        for (int32_t i = 0; i < kind.count; ++i) remainingSheets.items[at++] = stock.items[kind.first + i];
    }
}

void freeLayouts(TSheetList& layouts)
{
    for (TSheetListNode* node = layouts.head; node; node = node->next) delete node->item;
    layouts.Clear();
}

} // namespace

void TApplegate2D::Solve(TGlobalSolution& target, const part2d_array& demand, const stock2d_array& stock,
                         int32_t /*bladeWidth*/, int32_t /*breakageX*/, int32_t /*breakageY*/,
                         int32_t /*maximalCutLength*/, part2d_array& remainingPieces,
                         stock2d_array& remainingSheets, TSheetList& layouts)
{
    remainingPieces.release();
    remainingSheets.release();

    Kinds kinds;
    BuildMergedParts(demand, kinds.parts, kinds.partOf);
    BuildMergedStock(stock, kinds.stock, kinds.stockOf);
    if (kinds.parts.count < 1 || kinds.stock.count < 1 || layouts.count < 1) {
        freeLayouts(layouts);
        return;
    }

    Columns columns;
    makeColumns(layouts, kinds, columns);
    solveRelaxation(columns, kinds);
    for (int32_t i = 0; i < columns.size(); ++i)
        cutColumn(columns[i], columns.rowKind, kinds, demand, stock, target);
    handBack(kinds, demand, stock, remainingPieces, remainingSheets);
}
