// Bar statistics: merging equal bar plans, the waste and material grids,
// the cutting list and the sums of the miscellaneous grid.

#include "results/statistics_grids.h"

#include "control/cutting_software_2d.h"
#include "results/grid_writing.h"
#include "results/piece_groups_1d.h"
#include "languages/own_text_statistics.h"
#include "languages/slot_qstring.h"

#include <string>

using namespace results::detail;

namespace {

// The disposed list names what each row is, as the sheets' does; the reused
// list holds leftovers only.
template <class List>
void fillWastes1D(gui::DataGrid& grid, const List& wastes, bool withKind)
{
    // Four columns when the kind column is written (length, material, quantity, kind), three
    // otherwise. The rows are sized from the list's count first and trimmed by the last
    // setRowCount, because nodes without data are skipped and take no row.
    resetRows(grid, wastes.count, withKind ? 4 : 3);
    // Row 0 is the title row, so data starts at row 1.
    int row = 1;
    for (const TListaNode* n = wastes.head; n; n = n->next) {
        const statistical_waste* w = List::node_data(n);
        if (!w) continue;
        grid.setCellText(0, row, fractionText(w->length));
        grid.setCellText(1, row, wideText(w->material));
        grid.setCellInt(2, row, w->count);
        if (withKind) WriteWasteKindCell(grid, 3, row, w->kind);
        ++row;
    }
    // The row counter ends one past the last written row, so it is the title plus the rows
    // written. For example, three nodes with one null leave row at 3: the title and two data rows.
    grid.setRowCount(row);
}

} // namespace

void SetWasteGridTitles1D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtLength), lt(txtMaterial), lt(txtQuantity)});
    // Length and quantity are figure columns; the material column is not.
    setFigureColumns(grid, {0, 2});
}

void SetDisposedWasteTitles1D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtLength), lt(txtMaterial), lt(txtQuantity), lt(ownTxtWasteType)});
    setFigureColumns(grid, {0, 2});
    // Running this again after a change of language gives the kind cells their new words, and
    // their columns widen up to the disposed list's cap.
    WriteWasteKindWords(grid, kDisposedListColumnMaxWidth);
}

void SetMaterialStatisticsTitles1D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtMaterial), lt(txtTotalUsedLength), lt(txtReusedWaste), lt(txtDisposedWastes),
                       lt(txtSizeOfUsedBars), lt(txtPrice)});
    // Every column but the material is a figure.
    setFigureColumns(grid, {1, 2, 3, 4, 5});
}

void SetCuttingListTitles1D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtLength), lt(txtMaterial), lt(txtQuantity), lt(txtLabel), lt(txtWaste_2), lt(txtCuts)});
    setFigureColumns(grid, {0, 2, 4});
}

void SetMiscellaneousTitles1D(gui::DataGrid& grid)
{
    setTitleRow(grid, {lt(txtParameter), lt(txtValue)});
    setFigureColumns(grid, {1});
    // Six named rows; ClearStatistics1D empties the values of exactly rows 1 to 6.
    setRowNames(grid, {lt(txtTotalUsedLength), lt(txtAllRecycledWaste), lt(txtAllDiscardedWaste),
                       lt(txtSizeOfUsedBars), lt(txtPrice), lt(txtRunningTime)});
}

void MergeIdenticalBarPlans(TLista& bars)
{
    // Each plan is compared with every later node, so plans with equal layouts merge into the
    // earliest of them. The last node has nothing after it and ends the scan. For example, three
    // plans with quantities 2, 3 and 1, where the first and third share a layout, leave two plans
    // with quantities 3 and 3.
    for (TListaNode* p = bars.head; p && p->next; p = p->next) {
        auto* first = static_cast<Solution1D*>(p->data);
        if (!first) continue;
        TListaNode* q = p->next;
        while (q) {
            auto* other = static_cast<Solution1D*>(q->data);
            if (other && Solution1D::SameLayout(*first, *other)) {
                first->quantity += other->quantity;
                // The merged plan is emptied and taken out of the list. erase returns the node
                // after it, so the scan goes on from there without stepping twice.
                other->Clear();
                q = PlanLists::erase<Solution1D>(bars, q);
            } else {
                q = q->next;
            }
        }
    }
}

void FillReusedWaste1D(gui::DataGrid& grid, const reused_waste_list& wastes)
{
    fillWastes1D(grid, wastes, false);
}

void FillGarbageWaste1D(gui::DataGrid& grid, const garbage_waste_list& wastes)
{
    fillWastes1D(grid, wastes, true);
    // The names of the kinds are longer than the figures beside them.
    grid.widenColumnsToTexts(kDisposedListColumnMaxWidth);
}

void FillMaterialStatistics1D(gui::DataGrid& grid, const material_utilization_list& materials)
{
    resetRows(grid, materials.count, 6);
    int row = 1;
    for (const TListaNode* n = materials.head; n; n = n->next) {
        const material_utilization* m = material_utilization_list::node_data(n);
        if (!m) continue;
        grid.setCellText(0, row, wideText(m->material));
        grid.setCellText(1, row, fractionText(m->used));
        grid.setCellText(2, row, fractionText(m->reusable_waste));
        grid.setCellText(3, row, fractionText(m->garbage_waste));
        grid.setCellText(4, row, fractionText(m->stock_total));
        grid.setCellReal(5, row, m->cost);
        ++row;
    }
    grid.setRowCount(row);
}

std::u16string PiecesText1D(const Solution1D& bar, bool groupIdenticalParts)
{
    std::u16string text;
    // A null piece array or no pieces gives an empty text.
    if (!bar.pieces || bar.num_pieces <= 0) return text;
    // Each group ends in "; ", even the last. It is written "N x (L; label)" when labelled and
    // repeated, "(L; label)" when labelled once, "N x L" when unlabelled and repeated, and "L"
    // alone otherwise.
    if (groupIdenticalParts) {
        int32_t groupCount = 0;
        // The number of groups comes back through groupCount, and the loop is bounded by it.
        const auto groups = GroupEqualPieces1D(bar.pieces, bar.num_pieces, groupCount);
        for (int32_t i = 0; i < groupCount; ++i) {
            const TFractionalPiece1D_Q& g = groups[i];
            const std::u16string s = FormatFraction(g.length);
            const bool labelled = !g.label.text.empty();
            if (labelled && g.count > 1)
                text += countText(g.count) + u" x (" + s + u"; " + g.label.text + u"); ";
            else if (labelled)
                text += u"(" + s + u"; " + g.label.text + u"); ";
            else if (g.count > 1)
                text += countText(g.count) + u" x " + s + u"; ";
            else
                text += s + u"; ";
        }
        return text;
    }
    // Pieces are joined by "+" with nothing after the last, for example "L1+(L2; label)".
    for (int32_t i = 0; i < bar.num_pieces; ++i) {
        const TFractionalPiece1D& p = bar.pieces[i];
        const bool labelled = !p.label.text.empty();
        if (labelled) text += u"(";
        text += FormatFraction(p.length);
        if (labelled) text += u"; " + p.label.text + u")";
        if (i + 1 < bar.num_pieces) text += u"+";
    }
    return text;
}

void FillCuttingList1D(gui::DataGrid& grid, PlanListView<Solution1D> bars, bool groupIdenticalParts)
{
    // Six columns: length, material, quantity, label, waste and the pieces text.
    resetRows(grid, bars.count(), 6);
    int row = 1;
    for (const Solution1D& b : bars) {
        grid.setCellText(0, row, fractionText(b.length));
        grid.setCellText(1, row, wideText(b.material));
        grid.setCellInt(2, row, b.quantity);
        grid.setCellText(3, row, wideText(b.label));
        grid.setCellText(4, row, fractionText(b.waste));
        grid.setCellText(5, row, QString::fromStdU16String(PiecesText1D(b, groupIdenticalParts)));
        ++row;
    }
    grid.setRowCount(row);
}

void FillMiscellaneous1D(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds)
{
    // The sums are read from the material grid as it stands, so that grid must be filled first;
    // FillStatistics1D keeps this order.
    fillMiscellaneous(grid, materialGrid, seconds, 5);
}

void SetStatisticsTitles1D(const StatisticsGrids1D& g)
{
    // Each grid left null is skipped.
    if (g.reusedWaste) SetWasteGridTitles1D(*g.reusedWaste);
    if (g.garbageWaste) SetDisposedWasteTitles1D(*g.garbageWaste);
    if (g.materialStatistics) SetMaterialStatisticsTitles1D(*g.materialStatistics);
    if (g.cuttingList) SetCuttingListTitles1D(*g.cuttingList);
    if (g.miscellaneous) SetMiscellaneousTitles1D(*g.miscellaneous);
}

void FillStatistics1D(const StatisticsGrids1D& g, _cutting_software_2d& c, const PlansKey& key, bool groupIdenticalParts)
{
    // Merging comes first, so that the picture, the used grids and the cutting list all see the
    // merged plans with their summed quantities.
    MergeIdenticalBarPlans(c.solutions_1d(key));
    // The main window's fills run only when they are set.
    if (g.fillGraphic) g.fillGraphic();
    if (g.fillUsedStock) g.fillUsedStock();
    if (g.fillUsedParts) g.fillUsedParts();
    if (g.reusedWaste) FillReusedWaste1D(*g.reusedWaste, c.reused_waste_1d);
    if (g.garbageWaste) FillGarbageWaste1D(*g.garbageWaste, c.garbage_waste_1d);
    if (g.materialStatistics) FillMaterialStatistics1D(*g.materialStatistics, c.material_utilization_1d);
    if (g.cuttingList) FillCuttingList1D(*g.cuttingList, c.solutions_1d(), groupIdenticalParts);
    if (g.miscellaneous) {
        // Without a material grid, an empty local grid is summed instead, so the miscellaneous
        // values are computed from no material rows.
        if (g.materialStatistics) {
            FillMiscellaneous1D(*g.miscellaneous, *g.materialStatistics, c.seconds_1d);
        } else {
            gui::DataGrid empty;
            FillMiscellaneous1D(*g.miscellaneous, empty, c.seconds_1d);
        }
    }
}

void ClearStatistics1D(const StatisticsGrids1D& g)
{
    // These four grids go back to their title row alone.
    for (gui::DataGrid* grid : {g.reusedWaste, g.garbageWaste, g.materialStatistics, g.cuttingList})
        if (grid) grid->setRowCount(1);
    if (g.miscellaneous)
        for (int r = 1; r <= 6 && r < g.miscellaneous->rowCount(); ++r) g.miscellaneous->clearCell(1, r);
}
