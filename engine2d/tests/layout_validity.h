/*
 * readResult copies everything the engine's getters report into plain ReadSheet and ReadResult
 * values. checkResult then works on that copy and reads the stock and demand tables again. For
 * each sheet it builds SheetRules from the stock's size, trims and holes and the engine's blade
 * width. It passes the sheet to checkReadSheet, which rebuilds a Chromosome for checkSheetLayout,
 * and then checks every piece against its demand entry. After all sheets it compares the number of
 * pieces seen, and each demand's placement getter, with what the sheets hold. Problems are
 * appended as text ending in "; ", so callers test for an empty string or search the text for a
 * phrase.
 */
#pragma once
// Checks a whole sheet-cutting result, read through the engine's getters
// inside its finish event, against the cutting rules alone: every sheet layout
// keeps the per-sheet rules (guillotine_layout_check.h; nested layouts need
// not come apart by guillotine cuts; the sheet's holes are read back too), lies on a distinct stock sheet of the
// run, holds each demand piece at most once in its own size or turned where
// turning is allowed, and agrees with the placement getters; staged layouts
// keep the level rule (a cut of level l is horizontal when l + D is even).

#include "engine2d/sheet_layout.h"
#include "engine2d/tcut2d.h"
#include "engine2d/tests/guillotine_layout_check.h"

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace engine2d::test {

// Guillotine runs every per-sheet check. Nested drops only the complaint that pieces cannot be cut
// apart by guillotine cuts. NStages adds, in checkResult, the check that each cut runs the way its
// level requires.
enum class LayoutKind { Guillotine, NStages, Nested };

// One sheet of a result as the getters give it.
struct ReadSheet {
    // Stays -1 until readResult fills it; checkResult reports any sheet whose index lies outside
    // the stock table.
    int32_t stockIndex = -1;
    intptr_t stockUserData = 0;
    std::vector<sheet_piece> pieces;
    std::vector<intptr_t> pieceUserData;
    std::vector<sheet_cut> cuts;
    std::vector<sheet_waste> wastes;
    double wasteSurface = 0.0;

    bool operator==(const ReadSheet& o) const
    {
        // Pieces match on corners, rotated flag and demand index only; width and height are left
        // out, since readResult derives them from the corners.
        auto samePieces = [](const std::vector<sheet_piece>& a, const std::vector<sheet_piece>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 || a[i].y2 != b[i].y2 ||
                    a[i].rotated != b[i].rotated || a[i].partIndex != b[i].partIndex)
                    return false;
            return true;
        };
        auto sameCuts = [](const std::vector<sheet_cut>& a, const std::vector<sheet_cut>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 || a[i].y2 != b[i].y2 ||
                    a[i].thickness != b[i].thickness || a[i].level != b[i].level)
                    return false;
            return true;
        };
        // Stock user data, piece user data and the waste surface take no part in equality; wastes
        // match on their corners alone.
        if (stockIndex != o.stockIndex || !samePieces(pieces, o.pieces) || !sameCuts(cuts, o.cuts) ||
            wastes.size() != o.wastes.size())
            return false;
        for (size_t i = 0; i < wastes.size(); ++i)
            if (wastes[i].x1 != o.wastes[i].x1 || wastes[i].y1 != o.wastes[i].y1 || wastes[i].x2 != o.wastes[i].x2 ||
                wastes[i].y2 != o.wastes[i].y2)
                return false;
        return true;
    }
};

// A whole result as the getters give it: the sheets and, per demand piece,
// its placement (sheet number and stock index; the stock count when unplaced).
struct ReadResult {
    std::vector<ReadSheet> sheets;
    std::vector<int32_t> placementSheet;
    std::vector<int32_t> placementStock;
    int32_t placed = 0;
    double totalWasteSurface = 0.0;

    // The placement vectors compare whole, so results with different demand counts are unequal;
    // totalWasteSurface is not compared.
    bool operator==(const ReadResult& o) const
    {
        return sheets == o.sheets && placementSheet == o.placementSheet && placementStock == o.placementStock &&
               placed == o.placed;
    }
    // Counts demands whose sheet number equals stockCount, the value read for an unplaced demand;
    // with stockCount 2 and placementSheet {0, 2, 1, 2} it returns 2.
    int32_t unplaced(int32_t stockCount) const
    {
        int32_t n = 0;
        for (int32_t s : placementSheet)
            if (s == stockCount) ++n;
        return n;
    }
};

// Only inside the finish event.
inline ReadResult readResult(const TCut2D& engine)
{
    ReadResult r;
    r.placed = engine.GetNumberOfPlacedPieces();
    engine.GetTotalWasteSurface(&r.totalWasteSurface);
    for (int32_t s = 0; s < engine.GetNumberOfSheets(); ++s) {
        ReadSheet sheet;
        int32_t pieces = 0, cuts = 0, wastes = 0;
        // The piece count comes with the sheet's stock index and stock user data; the cut, waste
        // and surface getters below get nullptr for outputs this reader does not keep.
        engine.GetSheetNumberOfPieces(s, &pieces, &sheet.stockIndex, &sheet.stockUserData);
        engine.GetSheetNumberOfCuts(s, &cuts, nullptr, nullptr);
        engine.GetSheetNumberOfWastes(s, &wastes, nullptr, nullptr);
        engine.GetSheetWasteSurface(s, &sheet.wasteSurface, nullptr, nullptr);
        for (int32_t j = 0; j < pieces; ++j) {
            sheet_piece p;
            intptr_t data = 0;
            // Width and height are not asked for; the next lines derive them from the corners, so
            // a turned 300 x 200 piece reads back as 200 x 300.
            engine.GetSheetPiece(s, j, &p.x1, &p.y1, &p.x2, &p.y2, &p.rotated, nullptr, &p.partIndex, nullptr, &data);
            p.width = p.x2 - p.x1;
            p.height = p.y2 - p.y1;
            sheet.pieces.push_back(p);
            sheet.pieceUserData.push_back(data);
        }
        for (int32_t j = 0; j < cuts; ++j) {
            sheet_cut c;
            engine.GetSheetCut(s, j, &c.x1, &c.y1, &c.x2, &c.y2, &c.thickness, &c.level, nullptr, nullptr);
            sheet.cuts.push_back(c);
        }
        for (int32_t j = 0; j < wastes; ++j) {
            sheet_waste w;
            engine.GetSheetWaste(s, j, &w.x1, &w.y1, &w.x2, &w.y2, nullptr, nullptr);
            w.width = w.x2 - w.x1;
            w.height = w.y2 - w.y1;
            sheet.wastes.push_back(w);
        }
        r.sheets.push_back(sheet);
    }
    for (int32_t i = 0; i < engine.GetNumberOfDemandPieces(); ++i) {
        // Starts at -2, which is neither a sheet number nor the stock count, so a placement the
        // getter leaves unwritten fails the comparison in checkResult.
        int32_t sheet = -2, stock = -2;
        engine.GetDemandPiecePlacement(i, &sheet, &stock, nullptr, nullptr);
        r.placementSheet.push_back(sheet);
        r.placementStock.push_back(stock);
    }
    return r;
}

// The per-sheet rules on a layout read back; nested layouts need not come
// apart by guillotine cuts.
inline std::string checkReadSheet(const ReadSheet& sheet, const SheetRules& rules, LayoutKind kind)
{
    // The layout takes its size from the stock's rules, not from the read sheet, so pieces are
    // judged against the stock they were cut from.
    Chromosome layout;
    layout.width = rules.width;
    layout.height = rules.height;
    // Room for exactly the read counts is allocated before the copies below fill it and raise each
    // count one at a time.
    layout.allocatePieces(static_cast<int32_t>(sheet.pieces.size()));
    layout.allocateCuts(static_cast<int32_t>(sheet.cuts.size()));
    layout.allocateWastes(static_cast<int32_t>(sheet.wastes.size()));
    for (const sheet_piece& p : sheet.pieces) layout.pieces[layout.pieceCount++] = p;
    for (const sheet_cut& c : sheet.cuts) layout.cuts[layout.cutCount++] = c;
    for (const sheet_waste& w : sheet.wastes) layout.wastes[layout.wasteCount++] = w;
    std::string problems = checkSheetLayout(layout, rules);
    if (kind == LayoutKind::Nested) {
        const std::string guillotineOnly = "pieces cannot be cut apart by guillotine cuts; ";
        // Each pass searches again from the start after erasing, so every copy of the guillotine
        // complaint goes while the other problems keep their order.
        for (size_t at = problems.find(guillotineOnly); at != std::string::npos; at = problems.find(guillotineOnly))
            problems.erase(at, guillotineOnly.size());
    }
    return problems;
}

// Only inside the finish event, where the input tables are still readable.
// An empty text when the result keeps every rule, else what it breaks.
inline std::string checkResult(const TCut2D& engine, LayoutKind kind)
{
    std::ostringstream out;
    const ReadResult r = readResult(engine);
    const int32_t stockCount = engine.GetNumberOfRepositoryPieces();
    const int32_t demandCount = engine.GetNumberOfDemandPieces();
    // Any first direction other than 1 counts as 0, so the parity test below sees only 0 or 1.
    const int32_t direction = engine.firstDirectionMultiStages() == 1 ? 1 : 0;
    // Stock indices seen so far; a failed insert means a second sheet names the same stock.
    std::set<int32_t> stockUsed;
    // Per demand, the sheet it was last found on; -1 means no sheet holds it, and the placement
    // check at the end then expects the unplaced value.
    std::vector<int32_t> pieceSheet(static_cast<size_t>(demandCount), -1);
    // Counts every piece on a sheet with a valid stock index, even one naming an unknown demand,
    // for comparison with the engine's placed count.
    int32_t placed = 0;

    for (size_t s = 0; s < r.sheets.size(); ++s) {
        const ReadSheet& sheet = r.sheets[s];
        // A sheet naming no known stock is reported and skipped whole: there are no rules to read,
        // and its pieces are neither counted nor checked.
        if (sheet.stockIndex < 0 || sheet.stockIndex >= stockCount) {
            out << "sheet " << s << " names stock " << sheet.stockIndex << "; ";
            continue;
        }
        if (!stockUsed.insert(sheet.stockIndex).second) out << "stock " << sheet.stockIndex << " used twice; ";
        SheetRules rules;
        int32_t holes = 0;
        // 255 marks a grain the getter did not write; the grain rule below applies only when the
        // sheet's grain was read and is nonzero.
        uint8_t sheetGrain = 255;
        engine.GetRepositoryPieceWithGrain(sheet.stockIndex, &rules.width, &rules.height, &rules.topTrim,
                                           &rules.leftTrim, &rules.bottomTrim, &rules.rightTrim, nullptr, nullptr,
                                           &holes, &sheetGrain);
        // The blade width is read from the engine rather than from the stock, so every sheet gets
        // the same value.
        rules.blade = engine.bladeWidth();
        for (int32_t h = 0; h < holes; ++h) {
            stock_hole hole;
            engine.GetRepositoryPieceHole(sheet.stockIndex, h, &hole.x1, &hole.y1, &hole.x2, &hole.y2);
            rules.holes.push_back(hole);
        }
        const std::string problems = checkReadSheet(sheet, rules, kind);
        if (!problems.empty()) out << "sheet " << s << ": " << problems;

        for (size_t j = 0; j < sheet.pieces.size(); ++j) {
            const sheet_piece& p = sheet.pieces[j];
            ++placed;
            // A demand index outside the table is reported and skips the per-demand checks, which
            // would read past the demand table.
            if (p.partIndex < 0 || p.partIndex >= demandCount) {
                out << "sheet " << s << " piece " << j << " names demand " << p.partIndex << "; ";
                continue;
            }
            // A demand met a second time is reported, and the later sheet overwrites the first in
            // pieceSheet.
            if (pieceSheet[static_cast<size_t>(p.partIndex)] != -1) out << "demand " << p.partIndex << " placed twice; ";
            pieceSheet[static_cast<size_t>(p.partIndex)] = static_cast<int32_t>(s);
            int32_t w = 0, h = 0;
            uint8_t rotation = 255, grain = 255;
            engine.GetDemandPiece(p.partIndex, &w, &h, &rotation, nullptr, nullptr);
            engine.GetDemandPieceWithGrain(p.partIndex, nullptr, nullptr, &grain, nullptr, nullptr);
            // Both flags hold for a square piece, so a square passes whichever way it lies.
            const bool asGiven = p.width == w && p.height == h;
            const bool turned = p.width == h && p.height == w;
            bool mayStay = true;
            // A rotation value of 0 forbids turning.
            bool mayTurn = rotation != 0;
            // When the sheet and the demand both have a nonzero grain, grain alone decides and
            // overrides the rotation value. Equal grains force the piece to stay as given, and
            // different grains force it to be turned. With sheet grain 1 and demand grain 2, only
            // the turned shape passes.
            if (sheetGrain != 255 && grain != 0 && sheetGrain != 0) {
                mayStay = grain == sheetGrain;
                mayTurn = grain != sheetGrain;
            }
            if (!(asGiven && mayStay) && !(turned && mayTurn))
                out << "sheet " << s << " piece " << j << " is " << p.width << " x " << p.height << " for demand "
                    << p.partIndex << " of " << w << " x " << h << "; ";
            // The user data a piece hands back must equal the demand table's user data for its
            // demand index.
            intptr_t data = 0;
            engine.GetDemandPiece(p.partIndex, nullptr, nullptr, nullptr, &data, nullptr);
            if (sheet.pieceUserData[j] != data)
                out << "sheet " << s << " piece " << j << " hands back user data " << sheet.pieceUserData[j] << "; ";
            // The rotated flag must be 0 for a piece lying as given and 1 for a turned one;
            // squares are skipped, since their shape cannot tell which way they lie.
            if (w != h && p.rotated != (asGiven ? 0 : 1))
                out << "sheet " << s << " piece " << j << " has rotated flag " << int(p.rotated) << "; ";
        }

        // The level rule is checked only for staged layouts on sheets with no top or left trim and
        // no holes.
        if (kind == LayoutKind::NStages && rules.topTrim == 0 && rules.leftTrim == 0 && holes == 0) {
            for (size_t j = 0; j < sheet.cuts.size(); ++j) {
                const sheet_cut& c = sheet.cuts[j];
                const bool horizontal = c.y1 == c.y2;
                // A cut counts as horizontal when its ends share a y. With direction 0, a level 0
                // cut must be horizontal and a level 1 cut vertical; with direction 1 the two
                // swap.
                if (((c.level + direction) % 2 == 0) != horizontal)
                    out << "sheet " << s << " cut " << j << " of level " << c.level << " runs the wrong way; ";
            }
        }
    }

    // Pieces found on valid sheets must match the engine's own placed count.
    if (placed != r.placed) out << "placed count " << r.placed << " but " << placed << " pieces on the sheets; ";
    for (int32_t i = 0; i < demandCount; ++i) {
        const int32_t s = pieceSheet[static_cast<size_t>(i)];
        // A demand that no sheet holds should read the stock count as both sheet and stock. One
        // found on sheet s should read s and that sheet's stock index. With two stocks, an
        // unplaced demand expects sheet 2, stock 2.
        const int32_t wantSheet = s < 0 ? stockCount : s;
        const int32_t wantStock = s < 0 ? stockCount : r.sheets[static_cast<size_t>(s)].stockIndex;
        if (r.placementSheet[static_cast<size_t>(i)] != wantSheet ||
            r.placementStock[static_cast<size_t>(i)] != wantStock)
            out << "demand " << i << " placement reads sheet " << r.placementSheet[static_cast<size_t>(i)]
                << " stock " << r.placementStock[static_cast<size_t>(i)] << "; ";
    }
    return out.str();
}

} // namespace engine2d::test
