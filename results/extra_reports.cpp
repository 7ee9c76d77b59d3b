/*
 * Builds three report grids for a run: edge-band lengths and costs, extra components with units
 * and costs, and two cost totals. EdgeBandTotals sums band lengths over the sheet plans.
 * FillEdgeBandReport and FillExtraComponentsReport cut each grid back to its title row and append
 * one row per band or component, priced when a catalog or library name matches.
 * FillExtraReportTotals reads the cost columns back from those two grids, so it has to run after
 * both fills. SetExtraReportTitles only rewrites titles and leaves the figures alone.
 */
#include "results/extra_reports.h"

#include "languages/language_text.h"
#include "languages/slot_text.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/materials_edgebands.h"
#include "model/solution2d.h"
#include "platform/gui/data_grid.h"
#include "results/grid_writing.h"

namespace results {

namespace {

template <std::size_t N>
QString slot(const char16_t (&s)[N])
{
    return QString::fromStdU16String(slotText(s));
}

void addToTotals(std::vector<EdgeBandTotal>& totals, const my_w_string& name, const fractional_double& amount)
{
    // A side with an empty band name has no band and adds nothing.
    if (name.text.empty())
        return;
    for (EdgeBandTotal& t : totals) {
        // The first spelling of a name is kept; later matches through equals only add their
        // length.
        if (t.name.equals(name)) {
            t.length += amount;
            return;
        }
    }
    totals.push_back({name, amount});
}

// The data rows of a grid cut away, its title row kept.
void keepTitleRow(gui::DataGrid& grid, int cols)
{
    // Columns are only added, never removed.
    if (grid.colCount() < cols)
        grid.setColCount(cols);
    if (grid.fixedRows() != 1)
        grid.setFixedRows(1);
    grid.setRowCount(1);
}

// At least the columns and rows the titles need, one title row; the data
// rows stay.
void keepTitleShape(gui::DataGrid& grid, int cols, int rows)
{
    if (grid.colCount() < cols)
        grid.setColCount(cols);
    if (grid.rowCount() < rows)
        grid.setRowCount(rows);
    if (grid.fixedRows() != 1)
        grid.setFixedRows(1);
}

double sumOfColumn(const gui::DataGrid& grid, int col)
{
    double sum = 0.0;
    // Row 0 is the title row, so the sum starts at row 1.
    for (int row = 1; row < grid.rowCount(); ++row) {
        const gui::CellValue v = grid.cellValue(col, row);
        if (v.isBlank())
            continue;
        // A cell that holds no number counts as 0.
        sum += v.toNumber().value_or(0.0);
    }
    return sum;
}

} // namespace

std::vector<EdgeBandTotal> EdgeBandTotals(PlanListView<Solution2D> sheets, const fractional_double& tolerance)
{
    std::vector<EdgeBandTotal> totals;
    for (const Solution2D& sheet : sheets) {
        if (!sheet.pieces)
            continue;
        // Each piece is counted once per identical sheet of this plan.
        const int32_t k = sheet.quantity;
        for (int32_t i = 0; i < sheet.num_pieces; ++i) {
            const TFractionalPiece2D& p = sheet.pieces[i];
            const cant& band = p.edge_band;
            // Example: a 600×400 piece, tolerance 2, 3 sheets, one band on all sides gives 1806 +
            // 1206 + 1806 + 1206 = 6024.
            addToTotals(totals, band.top_name, (p.length + tolerance) * k);
            addToTotals(totals, band.left_name, (p.width + tolerance) * k);
            addToTotals(totals, band.bottom_name, (p.length + tolerance) * k);
            addToTotals(totals, band.right_name, (p.width + tolerance) * k);
        }
    }
    return totals;
}

gui::CellValue MultiplyCellValue(const gui::CellValue& value, double factor)
{
    // Example: 12.5 with factor 4 gives the real number 50.
    return gui::CellValue::fromReal(value.toNumber().value_or(0.0) * factor);
}

void SetExtraReportTitles(gui::DataGrid& bands, gui::DataGrid& components, gui::DataGrid& totals)
{
    // Only the titles: a change of language leaves the figures shown.
    keepTitleShape(bands, 3, 1);
    bands.setCellText(0, 0, slot(txtMaterial));
    bands.setCellText(1, 0, slot(txtLength));
    bands.setCellText(2, 0, slot(txtPrice));
    // The band lengths, quantities, prices and totals are figures; the
    // names and units stay texts in a workbook.
    results::detail::setFigureColumns(bands, {1, 2});
    keepTitleShape(components, 4, 1);
    components.setCellText(0, 0, slot(txtName));
    components.setCellText(1, 0, slot(txtMeasurementUnit));
    components.setCellText(2, 0, slot(txtQuantity));
    components.setCellText(3, 0, slot(txtPrice));
    results::detail::setFigureColumns(components, {2, 3});
    keepTitleShape(totals, 2, 3);
    totals.setCellText(0, 0, slot(txtParameter));
    totals.setCellText(1, 0, slot(txtValue));
    results::detail::setFigureColumns(totals, {1});
    // The row names stand in the first visible column.
    const int namesCol = totals.toAbsoluteCol(0);
    if (namesCol >= 0) {
        totals.setCellText(namesCol, 1, slot(txtBandsForEdges));
        totals.setCellText(namesCol, 2, slot(txtExtraComponents));
    }
}

void FillEdgeBandReport(gui::DataGrid& grid, const std::vector<EdgeBandTotal>& totals,
                        const edgebands_array& catalog)
{
    keepTitleRow(grid, 3);
    for (const EdgeBandTotal& t : totals) {
        const int row = grid.appendRow();
        grid.setCellText(0, row, QString::fromStdU16String(t.name.text));
        grid.setCellText(1, row, QString::fromStdU16String(FormatFraction(t.length)));
        // The price goes only with a catalog band of exactly this name.
        for (int32_t i = 0; catalog.items && i < catalog.count; ++i) {
            if (catalog.items[i].name.text == t.name.text) {
                // The cost is the band's total length times its catalog price.
                grid.setCellValue(2, row, MultiplyCellValue(gui::CellValue::fromReal(FractionToDouble(t.length)),
                                                            catalog.items[i].price));
                break;
            }
        }
    }
}

void FillExtraComponentsReport(gui::DataGrid& grid, const TSimpleExtraComponentsList* demand,
                               const TExtraComponentsList* library)
{
    keepTitleRow(grid, 4);
    // With no demand the grid keeps only its title row.
    if (!demand)
        return;
    for (const TListaNode* node = demand->head; node; node = node->next) {
        const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node);
        if (!c)
            continue;
        const int row = grid.appendRow();
        grid.setCellText(0, row, QString::fromStdU16String(c->name.text));
        grid.setCellReal(2, row, c->quantity);
        // A null library leaves both the unit and the cost empty.
        for (const TListaNode* entry = library ? library->head : nullptr; entry; entry = entry->next) {
            const extra_component* known = TExtraComponentsList::NodeData(entry);
            if (known && known->name.equals(c->name)) {
                grid.setCellText(1, row, QString::fromStdU16String(known->unit.text));
                grid.setCellValue(3, row, MultiplyCellValue(gui::CellValue::fromReal(c->quantity), known->price));
                break;
            }
        }
    }
}

void FillExtraReportTotals(gui::DataGrid& totals, const gui::DataGrid& bands, const gui::DataGrid& components)
{
    // Makes sure the title row and the two total rows exist before writing.
    if (totals.rowCount() < 3)
        totals.setRowCount(3);
    // The sums read the cost columns: column 2 of the band grid and column 3 of the component
    // grid.
    totals.setCellReal(1, 1, sumOfColumn(bands, 2));
    totals.setCellReal(1, 2, sumOfColumn(components, 3));
}

void ClearExtraReportTotals(gui::DataGrid& totals)
{
    // Only rows that exist are cleared; the names in column 0 stay.
    for (int row = 1; row <= 2 && row < totals.rowCount(); ++row)
        totals.clearCell(1, row);
}

} // namespace results
