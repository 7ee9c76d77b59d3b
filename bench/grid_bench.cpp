// Figures of the data grid with many colours: a materials catalog whose
// every material has its own colour, filled into the editor's grid as the
// opener fills it, at two sizes (the cost should grow as the size does), and
// a grid coloured afterwards, which must not pay for the catalog before it.
// The statistics' sheet list of one sheet of 20,000 pieces, a line each,
// is filled and its row fitted to the lines, once with Latin labels and once
// with Chinese ones: lines of another script are measured by Qt's layout of
// the whole text, and should cost no more than that layout.
// Run with QT_QPA_PLATFORM=offscreen.

#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/materials_types.h"
#include "model/materials_edgebands.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/user_locale.h"
#include "results/statistics_grids.h"
#include "model/solution2d.h"
#include "platform/tests/temp_home.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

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

// One sheet of `pieces` pieces of distinct sizes, each labelled with the
// stem and its number, as a run or a results file leaves it.
Solution2D sheetOfLabelledPieces(int32_t pieces, const std::u16string& stem)
{
    constexpr int32_t kAcross = 300;
    Solution2D plan;
    Solution2D* sheet = &plan;
    sheet->quantity = 1;
    sheet->material = my_w_string(u"Birch 12");
    sheet->length = kAcross * 1100;
    sheet->width = (pieces / kAcross + 1) * 200;
    sheet->allocatePieces(pieces);
    for (int32_t i = 0; i < pieces; ++i) {
        const int32_t length = 100 + i % 1000;
        const int32_t width = 50 + i / 1000;
        TFractionalPiece2D& p = sheet->pieces[i];
        p.length = length;
        p.width = width;
        p.top_x = (i % kAcross) * 1100;
        p.top_y = (i / kAcross) * 200;
        p.bottom_x = (i % kAcross) * 1100 + length;
        p.bottom_y = (i / kAcross) * 200 + width;
        p.label = my_w_string(stem + QString::number(i + 1).toStdU16String());
    }
    return plan;
}

// Once per process: the grids keep the last few measures of a text, so a
// second fill of the same list would measure nothing.
void sheetListCase(benchmark::State& state, std::u16string stem)
{
    constexpr int32_t kPieces = 20000;
    TLista sheets;
    PlanLists::append(sheets, sheetOfLabelledPieces(kPieces, stem));
    gui::DataGrid grid;
    SetSheetListTitles(grid);
    SetSheetListWidths(grid);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FillSheetList(grid, sheets, fractional_double());
        const auto filled = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(filled - start).count());
    }
    state.counters["row_height"] = grid.rowHeight(grid.fixedRows());
    PlanLists::clear<Solution2D>(sheets);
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
    // "Shelf" and the same word in Chinese.
    const std::pair<const char*, std::u16string> labels[] = {{"latin", u"Shelf "}, {"chinese", u"\u5c42\u677f"}};
    for (const auto& [name, stem] : labels) {
        benchmark::RegisterBenchmark((std::string("grid/sheet_list_lines_") + name + ":20000").c_str(), sheetListCase,
                                     stem)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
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
