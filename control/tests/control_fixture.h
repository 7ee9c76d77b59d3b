#pragma once
// Builders of demand and stock rows for the controller's tests, and a
// stand-in for the sheet engine's search that lays out a fixed result.

#include "control/cutting_software_2d.h"

#include "engine2d/sheet_layout.h"
#include "engine2d/tcut2d.h"
#include "model/fractional_text.h"

#include <functional>
#include <string>
#include <vector>

namespace controltest {

inline fractional_double F(const char* text)
{
    fractional_double f;
    ParseFractionAnsi(f, text, '.');
    return f;
}

inline my_w_string W(const char* text)
{
    return my_w_string(text);
}

struct PartSpec {
    const char* length;
    const char* width;
    int32_t quantity;
    const char* material;
    const char* label = "";
    int32_t sourceRow = -1;
};

struct StockSpec {
    const char* length;
    const char* width;
    int32_t quantity;
    const char* material;
    const char* label = "";
    double price = 0.0;
    int32_t sourceRow = -1;
};

inline part_as_number_2d makePart(const PartSpec& s)
{
    part_as_number_2d p;
    p.length = F(s.length);
    p.width = F(s.width);
    p.quantity = s.quantity;
    p.material = W(s.material);
    p.label = W(s.label);
    p.source_row = s.sourceRow;
    p.allow_rotation = 1;
    return p;
}

inline stock_as_number_2d makeStock(const StockSpec& s)
{
    stock_as_number_2d r;
    r.length = F(s.length);
    r.width = F(s.width);
    r.quantity = s.quantity;
    r.material = W(s.material);
    r.label = W(s.label);
    r.price = s.price;
    r.source_row = s.sourceRow;
    return r;
}

inline void setParts(_cutting_software_2d& c, const std::vector<part_as_number_2d>& rows)
{
    c.parts->resize(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) c.parts->items[i] = rows[i];
}

inline void setStock(_cutting_software_2d& c, const std::vector<stock_as_number_2d>& rows)
{
    c.stock->resize(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) c.stock->items[i] = rows[i];
}

// Settings that keep the engines quick and the arithmetic plain.
inline void plainSettings(parameters_as_number_2d& p)
{
    p = parameters_as_number_2d();
    p.optimization_level = 1;
    p.maximal_cut_length = 0;
    p.price_per_unit = 0;
}

inline std::vector<const Solution2D*> sheets(const _cutting_software_2d& c)
{
    std::vector<const Solution2D*> out;
    for (const Solution2D& s : c.solutions_2d()) out.push_back(&s);
    return out;
}

inline std::vector<const Solution1D*> bars(const _cutting_software_2d& c)
{
    std::vector<const Solution1D*> out;
    for (const Solution1D& b : c.solutions_1d()) out.push_back(&b);
    return out;
}

inline double V(const fractional_double& f)
{
    return FractionToDouble(f);
}

// The layout of one sheet as the stand-in returns it, in engine units.
struct PlacedPiece {
    int32_t entry;
    int32_t x, y;
    bool turned = false;
};
struct FreeRect {
    int32_t x1, y1, x2, y2;
};
struct StandInSheet {
    int32_t stockEntry;
    std::vector<PlacedPiece> pieces;
    std::vector<FreeRect> wastes;
};

// Stands in for the multi-sheet search of the sheet engine: loads the tables
// as the controller fed them, lets the test look at them, and returns the
// sheets the test asked for.
class StandInSheetEngine : public TCut2D {
public:
    std::vector<StandInSheet> sheetsToReturn;
    std::function<void(TCut2D&)> duringSearch;

private:
    void runMultiSheetDriver() override
    {
        if (duringSearch) duringSearch(*this);
        TGlobalSolution& r = this->result();
        r.setTableSizes(stockTable().count, demandTable().count);
        r.Reset();
        for (const StandInSheet& s : sheetsToReturn) {
            const stock2d& stockSheet = stockTable().items[s.stockEntry];
            auto* c = new Chromosome;
            c->width = stockSheet.width;
            c->height = stockSheet.height;
            c->index_repository = s.stockEntry;
            c->allocatePieces(static_cast<int32_t>(s.pieces.size()));
            c->pieceCount = static_cast<int32_t>(s.pieces.size());
            for (size_t i = 0; i < s.pieces.size(); ++i) {
                const PlacedPiece& p = s.pieces[i];
                const part2d& part = demandTable().items[p.entry];
                const int32_t w = p.turned ? part.height : part.width;
                const int32_t h = p.turned ? part.width : part.height;
                c->pieces[i] = sheet_piece{p.x, p.y, p.x + w, p.y + h, w, h, uint8_t(p.turned), p.entry, 0};
                r.piecePlacement[p.entry] = s.stockEntry;
            }
            c->allocateWastes(static_cast<int32_t>(s.wastes.size()));
            c->wasteCount = static_cast<int32_t>(s.wastes.size());
            for (size_t i = 0; i < s.wastes.size(); ++i) {
                const FreeRect& w = s.wastes[i];
                c->wastes[i].x1 = w.x1;
                c->wastes[i].y1 = w.y1;
                c->wastes[i].x2 = w.x2;
                c->wastes[i].y2 = w.y2;
                c->wastes[i].width = w.x2 - w.x1;
                c->wastes[i].height = w.y2 - w.y1;
            }
            r.stockUsage[s.stockEntry] = r.sheets.count;
            r.sheets.Add(c);
        }
        r.ComputeTotals(minimalUsefulSize());
    }
};

// Puts a stand-in in place of the controller's sheet engine, wired to the
// controller's events as the real one is.
inline StandInSheetEngine& useStandIn(_cutting_software_2d& c)
{
    auto engine = std::make_unique<StandInSheetEngine>();
    StandInSheetEngine& ref = *engine;
    engine->OnProgress = {&_cutting_software_2d::on_progress_2d, &c};
    engine->OnFinish = {&_cutting_software_2d::on_finish_2d, &c};
    c.cut2d = std::move(engine);
    return ref;
}

} // namespace controltest
