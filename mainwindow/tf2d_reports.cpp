// The extra reports of a run: the edge bands the placed pieces take, the
// extra components of the demand, and what both cost.

#include "control/cutting_software_2d.h"
#include "mainwindow/tf2d.h"
#include "model/parameters_2d.h"
#include "model/fractional_double.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "results/extra_reports.h"

#include <optional>

void Tf2D::FillExtraReports()
{
    // Titles first, so they follow the language chosen since the last fill.
    results::SetExtraReportTitles(*pgCant, *pgExtra, *pgMiscExtra);
    fractional_double tolerance;
    if (g_engine && g_engine->parameters)
        tolerance = g_engine->parameters->edge_band_tollerance;
    else
        tolerance = project.parameters.edge_band_tollerance;
    const std::vector<results::EdgeBandTotal> totals =
        g_engine ? results::EdgeBandTotals(g_engine->solutions_2d(), tolerance) : std::vector<results::EdgeBandTotal>{};
    results::FillEdgeBandReport(*pgCant, totals, project.edge_band_catalog);
    results::FillExtraComponentsReport(*pgExtra, g_engine ? g_engine->demand_extra_components : nullptr,
                                       g_engine ? g_engine->extra_components : nullptr);
    results::FillExtraReportTotals(*pgMiscExtra, *pgCant, *pgExtra);
    applyReportTexts();
}

namespace {

// A price cell as a number: a number held as such, a decimal text, or a
// fraction as the statistics write their sums; a blank cell adds nothing.
double priceCell(const gui::DataGrid* grid, int col, int row)
{
    if (!grid || row >= grid->rowCount() || col >= grid->colCount())
        return 0.0;
    const gui::CellValue value = grid->cellValue(col, row);
    if (value.isBlank())
        return 0.0;
    if (const std::optional<double> number = value.toNumber())
        return *number;
    fractional_double fraction;
    if (TryParseFraction(gui::trimBlanksAndControls(value.text()).toStdU16String(), fraction))
        return FractionToDouble(fraction);
    return 0.0;
}

} // namespace

void Tf2D::miComputePriceClick()
{
    if (RunInProgress)
        return;
    // The edge bands and extra components, then the bars and the sheets.
    const double total = priceCell(pgMiscExtra, 1, 1) + priceCell(pgMiscExtra, 1, 2) + priceCell(pgMiscel1D, 1, 5) +
                         priceCell(pgMiscel2D, 1, 6);
    gui::Interaction::message(gui::MessageIcon::None, gui::formatCellReal(total));
}
