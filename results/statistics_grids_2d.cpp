// Sheet statistics: the waste and material grids, the cutting list, the
// sheet list and the sums of the miscellaneous grid.

#include "results/statistics_grids.h"

#include "control/cutting_software_2d.h"
#include "platform/gui/grid_painter.h"
#include "results/grid_writing.h"
#include "languages/own_text_statistics.h"
#include "languages/slot_qstring.h"
#include "model/size_cells.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

using namespace results::detail;

namespace {

std::u16string F(const fractional_double& f)
{
    return FormatFraction(f);
}

// The disposed list names what each row is; the reused list holds offcuts
// only.
template <class List>
void fillWastes2D(gui::DataGrid& grid, const List& wastes, bool withKind)
{
    resetRows(grid, wastes.count, withKind ? 5 : 4);
    int row = 1;
    for (const TListaNode* n = wastes.head; n; n = n->next) {
        const statistical_waste* w = List::node_data(n);
        if (!w) continue;
        grid.setCellText(0, row, fractionText(w->length));
        grid.setCellText(1, row, fractionText(w->width));
        grid.setCellText(2, row, wideText(w->material));
        grid.setCellInt(3, row, w->count);
        if (withKind) WriteWasteKindCell(grid, 4, row, w->kind);
        ++row;
    }
    grid.setRowCount(row);
}

} // namespace

void SetWasteGridTitles2D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtLength), lt(txtWidth_2), lt(txtMaterial), lt(txtQuantity)});
    setFigureColumns(grid, {0, 1, 3});
}

void SetDisposedWasteTitles2D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtLength), lt(txtWidth_2), lt(txtMaterial), lt(txtQuantity), lt(ownTxtWasteType)});
    setFigureColumns(grid, {0, 1, 3});
    WriteWasteKindWords(grid, kDisposedListColumnMaxWidth);
}

void SetMaterialStatisticsTitles2D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtMaterial), lt(txtTotalUsedArea), lt(txtReusedWaste), lt(txtDisposedWastes),
                       lt(txtAreaOfUsedSheets), lt(txtTheLengthOfTheCut), lt(txtPrice), lt(txtNumberOfUtilizedParts)});
    setFigureColumns(grid, {1, 2, 3, 4, 5, 6, 7});
}

void SetCuttingListTitles2D(gui::DataGrid& grid)
{
    // "CNC" reads the same in every language.
    setTitleRow(grid, {lt(txtLength), lt(txtWidth_2), lt(txtMaterial), lt(txtQuantity), lt(txtLabel), lt(txtCuts),
                       QStringLiteral("CNC")});
    setFigureColumns(grid, {0, 1, 3});
}

void SetSheetListTitles(gui::DataGrid& grid)
{
    setVisibleTitleRow(grid, {lt(txtLength), lt(txtWidth_2), lt(txtQuantity), lt(txtMaterial), lt(txtPARTS),
                              lt(txtWaste_2)});
    setFigureColumns(grid, {0, 1, 2});
    WriteWasteKindWords(grid, kSheetListColumnMaxWidth);
}

void SetSheetListWidths(gui::DataGrid& grid)
{
    if (grid.colCount() < 6) grid.setColCount(6);
    for (int col = 0; col < grid.colCount(); ++col)
        grid.setColWidth(col, 70);
    grid.setColWidth(4, 150);
    grid.setColWidth(5, 150);
}

void SetMiscellaneousTitles2D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtParameter), lt(txtValue)});
    setFigureColumns(grid, {1});
    setRowNames(grid, {lt(txtTotalUsedArea), lt(txtAllRecycledWaste), lt(txtAllDiscardedWaste),
                       lt(txtAreaOfUsedSheets), lt(txtTheLengthOfTheCut), lt(txtPrice), lt(txtNumberOfUtilizedParts),
                       lt(txtRunningTime)});
}

void FillReusedWaste2D(gui::DataGrid& grid, const reused_waste_list& wastes)
{
    fillWastes2D(grid, wastes, false);
}

void FillGarbageWaste2D(gui::DataGrid& grid, const garbage_waste_list& wastes)
{
    fillWastes2D(grid, wastes, true);
    // The names of the kinds are longer than the figures beside them.
    grid.widenColumnsToTexts(kDisposedListColumnMaxWidth);
}

void FillMaterialStatistics2D(gui::DataGrid& grid, const material_utilization_list& materials)
{
    resetRows(grid, materials.count, 8);
    int row = 1;
    for (const TListaNode* n = materials.head; n; n = n->next) {
        const material_utilization* m = material_utilization_list::node_data(n);
        if (!m) continue;
        grid.setCellText(0, row, wideText(m->material));
        grid.setCellText(1, row, fractionText(m->used));
        grid.setCellText(2, row, fractionText(m->reusable_waste));
        grid.setCellText(3, row, fractionText(m->garbage_waste));
        grid.setCellText(4, row, fractionText(m->stock_total));
        grid.setCellText(5, row, fractionText(m->cut_length));
        grid.setCellReal(6, row, m->cost);
        grid.setCellInt(7, row, m->num_pieces);
        ++row;
    }
    grid.setRowCount(row);
}

std::u16string CutsText2D(const Solution2D& sheet, bool withLevels)
{
    std::u16string text;
    // A plan's cut ends already lie on the full sheet, the left and top trims
    // included (the controller puts them back, as for pieces and wastes, and
    // the results file and the layout editor keep them so): adding the trims
    // here again would list every cut shifted, past the sheet's far edges.
    for (int32_t i = 0; i < sheet.num_cuts && sheet.cuts; ++i) {
        const TFractionalCut& c = sheet.cuts[i];
        if (i > 0) text += u"+";
        // Appended piece by piece: GCC 12 warns falsely of overlapping copies
        // in a chain of string additions here.
        text.append(u"(").append(F(c.top_x)).append(u";").append(F(c.top_y)).append(u"-");
        text.append(F(c.bottom_x)).append(u";").append(F(c.bottom_y)).append(u")");
        if (withLevels) {
            const std::string level = std::to_string(c.level);
            text.append(u"(").append(level.begin(), level.end()).append(u")");
        }
    }
    return text;
}

void FillCuttingList2D(gui::DataGrid& grid, PlanListView<Solution2D> sheets, const parameters_as_number_2d* parameters)
{
    const bool withLevels = parameters && parameters->which_optimization_engine == 2;
    resetRows(grid, sheets.count(), 7);
    int row = 1;
    for (const Solution2D& s : sheets) {
        grid.setCellText(0, row, fractionText(s.length));
        grid.setCellText(1, row, fractionText(s.width));
        grid.setCellText(2, row, wideText(s.material));
        grid.setCellInt(3, row, s.quantity);
        grid.setCellText(4, row, wideText(s.label));
        grid.setCellText(5, row, QString::fromStdU16String(CutsText2D(s, withLevels)));
        // A plan carries no machine program after a run.
        grid.setCellText(6, row, QString());
        ++row;
    }
    grid.setRowCount(row);
}

namespace {

// One group per distinct item, in the order of the first item of each, with
// the number of items from that first one on that equal it: each group is a
// line "n" + "x - " + length + "x" + width of the sheet list. Items are equal
// when their sizes are (whole parts within 1e-6, fractions alike) and, with
// labels, their labels without regard to case.
// A sheet may hold tens of thousands of pieces, so items are not compared
// pairwise: identical items form one class, and a class is compared only
// with the classes whose whole parts share its cell of a thousandth or,
// near a border, the cell across it; the groups keep the order and counts
// of the pairwise rule.
struct SizeGroup {
    int64_t count = 0;
    int32_t first = 0;
};

template <class Item>
std::vector<SizeGroup> groupedSizes(const Item* items, int32_t count, bool withLabel)
{
    std::vector<SizeGroup> groups;
    if (!items || count <= 0) return groups;
    auto same = [withLabel](const Item& a, const Item& b) {
        if (!(a.length == b.length && a.width == b.width)) return false;
        return !withLabel || a.label.equals(b.label);
    };
    // The fractions and the folded label: what equal items share exactly.
    auto exactPart = [withLabel](const Item& it) {
        uint64_t h = sizecells::kSeed;
        sizecells::mixFraction(h, it.length);
        sizecells::mixFraction(h, it.width);
        if (withLabel) sizecells::mixFoldedText(h, it.label);
        return h;
    };
    auto identical = [withLabel](const Item& a, const Item& b) {
        return a.length.whole == b.length.whole && a.length.numerator == b.length.numerator &&
               a.length.denominator == b.length.denominator && a.width.whole == b.width.whole &&
               a.width.numerator == b.width.numerator && a.width.denominator == b.width.denominator &&
               (!withLabel || a.label.equals(b.label));
    };

    // Classes of identical items, in the order first seen, each with its
    // members ascending; the classes of each cell.
    std::vector<std::vector<int32_t>> members;
    std::vector<uint64_t> exactOf;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells;
    for (int32_t k = 0; k < count; ++k) {
        const Item& it = items[k];
        const uint64_t exact = exactPart(it);
        const uint64_t home = sizecells::cellKey(exact, it.length.whole, it.width.whole);
        std::vector<int32_t>& cell = cells[home];
        int32_t cls = -1;
        for (const int32_t c : cell)
            if (identical(items[members[static_cast<size_t>(c)].front()], it)) {
                cls = c;
                break;
            }
        if (cls < 0) {
            cls = static_cast<int32_t>(members.size());
            members.emplace_back();
            exactOf.push_back(exact);
            cell.push_back(cls);
        }
        members[static_cast<size_t>(cls)].push_back(k);
    }

    for (size_t c = 0; c < members.size(); ++c) {
        const int32_t k = members[c].front();
        const Item& it = items[k];
        bool seen = false;
        int64_t n = static_cast<int64_t>(members[c].size());
        sizecells::forEachNearCell(exactOf[c], it.length.whole, it.width.whole, [&](uint64_t key) {
            const auto found = cells.find(key);
            if (found == cells.end()) return true;
            for (const int32_t d : found->second) {
                if (static_cast<size_t>(d) == c) continue;
                const std::vector<int32_t>& other = members[static_cast<size_t>(d)];
                if (!same(items[other.front()], it)) continue;
                if (other.front() < k) {
                    seen = true;
                    return false;
                }
                n += other.end() - std::lower_bound(other.begin(), other.end(), k);
            }
            return true;
        });
        if (!seen) groups.push_back({n, k});
    }
    return groups;
}

// Appended in place: a sheet of many pieces has a line for each.
template <class Item>
void appendSizeLine(std::u16string& text, const SizeGroup& g, const Item& it)
{
    text += countText(static_cast<int>(g.count));
    text += u"x - ";
    text += FormatFraction(it.length);
    text += u'x';
    text += FormatFraction(it.width);
}

// A waste's kind as the label the wastes are grouped by: one character,
// whatever the kinds are called in the language.
my_w_string kindLabel(WasteKind kind)
{
    return my_w_string(std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(kind))));
}

WasteKind kindOfLabel(const my_w_string& label)
{
    return label.text.empty() ? WasteKind::disposed : static_cast<WasteKind>(label.text.front() - u'0');
}

} // namespace

std::u16string SheetPartsText(const Solution2D& sheet)
{
    std::u16string text;
    for (const SizeGroup& g : groupedSizes(sheet.pieces, sheet.num_pieces, true)) {
        const TFractionalPiece2D& it = sheet.pieces[g.first];
        appendSizeLine(text, g, it);
        if (!it.label.text.empty()) {
            text += u'-';
            text += it.label.text;
        }
        text += u'\n';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<WasteKindLine> SheetWasteLines(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    std::vector<WasteKindLine> lines;
    if (!sheet.wastes || sheet.num_wastes <= 0) return lines;
    // Each waste named by what becomes of it, as the statistics list it: an
    // offcut back to the stock, a trim strip or a waste thrown away.
    std::vector<TFractionalWaste> named(sheet.wastes, sheet.wastes + sheet.num_wastes);
    for (TFractionalWaste& w : named) w.label = kindLabel(KindOfWaste(sheet, w, minimalUsefulSize));
    for (const SizeGroup& g : groupedSizes(named.data(), static_cast<int32_t>(named.size()), true)) {
        const TFractionalWaste& it = named[static_cast<size_t>(g.first)];
        std::u16string line;
        appendSizeLine(line, g, it);
        lines.push_back({QString::fromStdU16String(line), kindOfLabel(it.label)});
    }
    return lines;
}

std::u16string SheetWastesText(const Solution2D& sheet, const fractional_double& minimalUsefulSize)
{
    return WasteKindLinesText(SheetWasteLines(sheet, minimalUsefulSize)).toStdU16String();
}

void FillSheetList(gui::DataGrid& grid, PlanListView<Solution2D> sheets, const fractional_double& minimalUsefulSize)
{
    if (grid.colCount() < 6) grid.setColCount(6);
    const int fixed = grid.fixedRows();
    grid.setRowCount(fixed + sheets.count());
    int row = fixed;
    for (const Solution2D& s : sheets) {
        grid.setCellText(0, row, fractionText(s.length));
        grid.setCellText(1, row, fractionText(s.width));
        grid.setCellInt(2, row, s.quantity);
        grid.setCellText(3, row, wideText(s.material));
        grid.setCellText(4, row, QString::fromStdU16String(SheetPartsText(s)));
        WriteWasteKindLines(grid, 5, row, SheetWasteLines(s, minimalUsefulSize));
        ++row;
    }
    grid.setRowCount(row);
    // A line per distinct piece or waste: each row shows them all. Fitted
    // together, as the grid works out its shape once for all of them.
    gui::fitRowHeightsToLines(grid, fixed, row - 1);
}

namespace results::detail {

// Column c of the material grid summed into row c of the miscellaneous
// grid, for c = 1 .. sums; the last row gets the run time.
void fillMiscellaneous(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds, int sums)
{
    const int rows = sums + 2; // title, the sums, the run time
    if (grid.colCount() < 2) grid.setColCount(2);
    if (grid.rowCount() < rows) grid.setRowCount(rows);
    for (int r = 1; r <= sums + 1; ++r) grid.setCellInt(1, r, 0);
    grid.setCellText(1, sums + 1, gui::formatCellReal(seconds) + QStringLiteral("s"));
    const int lastCol = std::min(sums, materialGrid.colCount() - 1);
    for (int r = std::max(1, materialGrid.fixedRows()); r < materialGrid.rowCount(); ++r) {
        for (int c = 1; c <= lastCol; ++c) {
            const fractional_double sum = ParseFraction(grid.cellText(1, c).toStdU16String()) +
                                          ParseFraction(materialGrid.cellText(c, r).toStdU16String());
            grid.setCellText(1, c, fractionText(sum));
        }
    }
}

} // namespace results::detail

void FillMiscellaneous2D(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds)
{
    fillMiscellaneous(grid, materialGrid, seconds, 7);
}

void SetStatisticsTitles2D(const StatisticsGrids2D& g)
{
    if (g.reusedWaste) SetWasteGridTitles2D(*g.reusedWaste);
    if (g.garbageWaste) SetDisposedWasteTitles2D(*g.garbageWaste);
    if (g.materialStatistics) SetMaterialStatisticsTitles2D(*g.materialStatistics);
    if (g.cuttingList) SetCuttingListTitles2D(*g.cuttingList);
    if (g.miscellaneous) SetMiscellaneousTitles2D(*g.miscellaneous);
    if (g.sheetList) SetSheetListTitles(*g.sheetList);
}

void FillStatistics2D(const StatisticsGrids2D& g, const _cutting_software_2d& c)
{
    if (g.fillUsedStock) g.fillUsedStock();
    if (g.fillUsedParts) g.fillUsedParts();
    if (g.reusedWaste) FillReusedWaste2D(*g.reusedWaste, c.reused_waste_2d);
    if (g.garbageWaste) FillGarbageWaste2D(*g.garbageWaste, c.garbage_waste_2d);
    if (g.materialStatistics) FillMaterialStatistics2D(*g.materialStatistics, c.material_utilization_2d);
    if (g.cuttingList) FillCuttingList2D(*g.cuttingList, c.solutions_2d(), c.parameters.get());
    if (g.miscellaneous) {
        if (g.materialStatistics) {
            FillMiscellaneous2D(*g.miscellaneous, *g.materialStatistics, c.seconds_2d);
        } else {
            gui::DataGrid empty;
            FillMiscellaneous2D(*g.miscellaneous, empty, c.seconds_2d);
        }
    }
    if (g.sheetList)
        FillSheetList(*g.sheetList, c.solutions_2d(),
                      c.parameters ? c.parameters->minimal_useful_size_2d : fractional_double());
}

void ClearStatistics2D(const StatisticsGrids2D& g)
{
    for (gui::DataGrid* grid : {g.reusedWaste, g.garbageWaste, g.materialStatistics, g.cuttingList})
        if (grid) grid->setRowCount(1);
    if (g.miscellaneous)
        for (int r = 1; r <= 8 && r < g.miscellaneous->rowCount(); ++r) g.miscellaneous->clearCell(1, r);
}
