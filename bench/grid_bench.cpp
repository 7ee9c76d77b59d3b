// Figures of the data grid with many colours: a materials catalog whose
// every material has its own colour, filled into the editor's grid as the
// opener fills it, at two sizes (the cost should grow as the size does), and
// a grid coloured afterwards, which must not pay for the catalog before it.
// Run with QT_QPA_PLATFORM=offscreen.

#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/materials_types.h"
#include "model/materials_edgebands.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/user_locale.h"
#include "platform/tests/temp_home.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

materials_array_2d colourfulCatalog(int32_t count)
{
    materials_array_2d catalog;
    for (int32_t i = 0; i < count; ++i) {
        material_as_number_2d m;
        m.name.text = u"material " + QString::number(i).toStdU16String();
        // Spread over the colour cube, each its own.
        m.color = static_cast<int32_t>((uint32_t(i) * 2654435761u) & 0xFFFFFFu);
        catalog.add(m);
    }
    return catalog;
}

// Fills and empties the editor's grid, as each showing of the editor does.
void fillCatalogCase(benchmark::State& state, int32_t materials)
{
    TfChooseColorPattern chooser;
    TfMaterialsTypes2D editor(chooser);
    const materials_array_2d catalog = colourfulCatalog(materials);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MaterialTypesToGrid(catalog, *editor.pgMaterialsTypes, QString());
        const auto filled = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(filled - start).count());
        FreeMaterialCellData(*editor.pgMaterialsTypes);
    }
    state.counters["materials"] = materials;
}

// A grid of 20,000 rows, each coloured in a colour of its own, after the
// big catalog was shown and emptied: as fast as with no catalog before it.
void colourAfterCatalogCase(benchmark::State& state, bool catalogBefore)
{
    if (catalogBefore) {
        TfChooseColorPattern chooser;
        TfMaterialsTypes2D editor(chooser);
        MaterialTypesToGrid(colourfulCatalog(100000), *editor.pgMaterialsTypes, QString());
        FreeMaterialCellData(*editor.pgMaterialsTypes);
    }
    constexpr int kRows = 20000;
    gui::DataGrid grid;
    for (auto _ : state) {
        grid.setRowCount(grid.fixedRows() + kRows);
        const auto start = std::chrono::steady_clock::now();
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
            grid.setCellBackground(1, row, QColor::fromRgb(QRgb(0xFF000000u | uint32_t(row) * 977u)));
        const auto done = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(done - start).count());
        grid.setRowCount(grid.fixedRows());
    }
}

void registerGridBenchmarks()
{
    for (const int32_t materials : {20000, 100000}) {
        const std::string name = "grid/colourful_catalog_fill:" + std::to_string(materials);
        benchmark::RegisterBenchmark(name.c_str(), fillCatalogCase, materials)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    for (const bool before : {false, true}) {
        const std::string name = std::string("grid/colour_20000_rows_after_catalog:") + (before ? "1" : "0");
        benchmark::RegisterBenchmark(name.c_str(), colourAfterCatalogCase, before)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerGridBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        platform::test::TempHome home;
        QApplication app(argc, argv);
        gui::useDesktopLocale();
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
