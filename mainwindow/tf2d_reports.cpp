// The extra reports of a run: the edge bands the placed pieces take, the
// extra components of the demand, and what both cost.

#include "control/cutting_software_2d.h"
#include "mainwindow/tf2d.h"
#include "model/parameters_2d.h"
#include "model/project_settings.h"
#include "results/extra_reports.h"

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
        g_engine ? results::EdgeBandTotals(g_engine->solutions_2d, tolerance) : std::vector<results::EdgeBandTotal>{};
    results::FillEdgeBandReport(*pgCant, totals, project.edge_band_catalog);
    results::FillExtraComponentsReport(*pgExtra, g_engine ? g_engine->demand_extra_components : nullptr,
                                       g_engine ? g_engine->extra_components : nullptr);
    results::FillExtraReportTotals(*pgMiscExtra, *pgCant, *pgExtra);
}
