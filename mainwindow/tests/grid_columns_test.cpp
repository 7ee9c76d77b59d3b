/*
 * Tests for the demand and stock grids' column model: which fields the 2D sheet layout and the 1D
 * bar layout hold, where each field's column lies under the project's settings, which columns show
 * and merge under the option boxes, and what a workbook saved from such a grid holds.
 * SettingsFixture supplies `project`; MainWindowGrids builds a whole main window over it, and
 * OptionBoxPages clicks the boxes of the program's window `f2D`. The later tests cover the editor
 * each column opens, what a grain picture chosen in one writes back, the numeric comparison behind
 * sorting, and AppendGridRows, which stacks one grid's shown columns under another's rows with its
 * two header rows joined into one.
 */
#include "mainwindow/grid_columns.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/tf2d.h"

#include "mw_test_support.h"
#include "program_fixture.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/grid_export.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"

#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

using mwtest::SettingsFixture;

// Walks every field by its place in the enum, from 0 to the count, so a field added to the enum is
// checked against both layouts without a change here.
TEST(GridColumnFlags, SheetAndBarLayouts)
{
    for (int f = 0; f < sfCount; ++f) {
        // The sheet layout holds every stock field but the defects; the bar layout also drops the
        // top and bottom trims and the grain.
        EXPECT_EQ(layoutHasStockField(g_gridColumnFlags2D, StockField(f)), f != sfDefects) << f;
        const bool in1D = f != sfTrimTop && f != sfTrimBottom && f != sfDefects && f != sfGrain;
        EXPECT_EQ(layoutHasStockField(g_gridColumnFlags1D, StockField(f)), in1D) << f;
    }
    for (int f = 0; f < dfCount; ++f) {
        // On the demand side the sheet layout drops only the two angles, while the bar layout also
        // drops the top and bottom grinding, the rotation and the grain.
        EXPECT_EQ(layoutHasDemandField(g_gridColumnFlags2D, DemandField(f)), f != dfA1 && f != dfA2) << f;
        const bool in1D = f != dfGrindingTop && f != dfGrindingBottom && f != dfA1 && f != dfA2 &&
                          f != dfRotation && f != dfGrain;
        EXPECT_EQ(layoutHasDemandField(g_gridColumnFlags1D, DemandField(f)), in1D) << f;
    }
}

class ColumnModel : public SettingsFixture {};

TEST_F(ColumnModel, MapsFollowTheSettings)
{
    DemandColumnMap d = mainDemandColumns(project);
    // Indexed by the field's place in the enum, each entry is the grid column under the default
    // settings: the fields at places 17 and 18 stand at columns 5 and 6, so the fields at places 5
    // to 16 each stand two columns to the right of their place.
    const int expectedDemand[dfCount] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 5, 6};
    for (int f = 0; f < dfCount; ++f)
        EXPECT_EQ(d.col[f], expectedDemand[f]) << f;
    StockColumnMap s = mainStockColumns(project);
    // Likewise for stock: the last field (place 13) is column 5 and place 11 is column 7, so
    // places 5 to 10 shift to columns 6 and 8 to 12.
    const int expectedStock[sfCount] = {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 7, 13, 5};
    for (int f = 0; f < sfCount; ++f)
        EXPECT_EQ(s.col[f], expectedStock[f]) << f;

    // The main maps are read from the project's per-field column settings, so changing them moves
    // a field; the import maps come from the import column arrays, where -1 makes has() report the
    // field as absent.
    project.parts_label_col = 18;
    project.parts_customer_col = 7;
    project.DemandImportColumns[dfGrain] = -1;
    project.StockImportColumns[sfPrice] = 4;
    EXPECT_EQ(mainDemandColumns(project)[dfLabel], 18);
    EXPECT_EQ(mainDemandColumns(project)[dfCustomer], 7);
    EXPECT_FALSE(importDemandColumns(project).has(dfGrain));
    EXPECT_EQ(importStockColumns(project)[sfPrice], 4);
}

// What a column's kind makes of it in a workbook saved from a grid of the
// layout (a result grid): every size, count and price that shows a plain
// number is a number cell a spreadsheet adds up, every name, label and
// customer stays the text it is, however much it looks like a number.
TEST_F(ColumnModel, AWorkbookHoldsFiguresAsNumbersAndNamesAsTexts)
{
    // Sets the separators for this scope so that the "2.50" written below is read as 2.5, as the
    // number checks expect.
    platform::ScopedSeparators separators('.', ',');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DemandColumnMap demand = mainDemandColumns(project);
    const StockColumnMap stock = mainStockColumns(project);
    // Only the fields named in these four lists are checked; the others, such as the index or the
    // grain, are left out of this test.
    const std::vector<DemandField> demandTexts = {dfMaterial, dfLabel,     dfBandTop, dfBandLeft,
                                                  dfBandBottom, dfBandRight, dfCustomer};
    const std::vector<DemandField> demandNumbers = {dfLength,      dfWidth,        dfQuantity,      dfGrindingTop,
                                                    dfGrindingLeft, dfGrindingBottom, dfGrindingRight};
    const std::vector<StockField> stockTexts = {sfMaterial, sfLabel};
    const std::vector<StockField> stockNumbers = {sfLength,   sfWidth,      sfQuantity,  sfTrimTop, sfTrimLeft,
                                                  sfTrimBottom, sfTrimRight, sfPriority, sfPrice};
    // Each grid: one header row, one row of "2.50" in every column; the
    // workbook's cells as "n" (a number) or "t" (a text) by column.
    auto written = [&](auto setFigures, int columns, const QString& name) {
        // One header row (row 0, fixed) and one data row (row 1); the grid's cell calls take the
        // column first, then the row.
        gui::DataGrid grid;
        grid.setColCount(columns);
        grid.setRowCount(2);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int col = 0; col < columns; ++col)
            grid.setCellText(col, 1, QStringLiteral("2.50"));
        // The caller marks the figure columns before the export, so what becomes a number cell is
        // decided by these calls alone.
        setFigures(grid);
        const std::string path = dir.filePath(name).toStdString();
        EXPECT_TRUE(gui::exportGridToXlsx(grid, path));
        const platform::SpreadsheetReadResult book = platform::readSpreadsheet(path);
        EXPECT_TRUE(book.ok) << book.error;
        // A cell that is neither the number 2.5 nor the text "2.50" keeps an empty entry, which
        // shows in the failure message as neither "n" nor "t".
        std::vector<std::string> kinds(static_cast<size_t>(columns));
        for (int col = 0; col < columns; ++col) {
            // The workbook's table takes the row first and the column second, the other way round
            // from the grid.
            const platform::SpreadsheetCell& cell = book.table.cell(1, col);
            if (cell.kind == platform::SpreadsheetCell::Kind::Number && cell.number == 2.5)
                kinds[static_cast<size_t>(col)] = "n";
            else if (cell.kind == platform::SpreadsheetCell::Kind::Text && cell.text == u"2.50")
                kinds[static_cast<size_t>(col)] = "t";
        }
        return kinds;
    };
    const std::vector<std::string> demandCells =
        written([&](gui::DataGrid& g) { SetDemandFigureColumns(g, demand); }, dfCount, QStringLiteral("demand.xlsx"));
    // The result is indexed by the column, so each field is looked up through the map: a field at
    // column 7 is checked at demandCells[7].
    for (DemandField f : demandNumbers)
        EXPECT_EQ(demandCells[static_cast<size_t>(demand[f])], "n") << f;
    for (DemandField f : demandTexts)
        EXPECT_EQ(demandCells[static_cast<size_t>(demand[f])], "t") << f;
    const std::vector<std::string> stockCells =
        written([&](gui::DataGrid& g) { SetStockFigureColumns(g, stock); }, sfCount, QStringLiteral("stock.xlsx"));
    for (StockField f : stockNumbers)
        EXPECT_EQ(stockCells[static_cast<size_t>(stock[f])], "n") << f;
    for (StockField f : stockTexts)
        EXPECT_EQ(stockCells[static_cast<size_t>(stock[f])], "t") << f;
}

TEST_F(ColumnModel, FractionDenominatorFollowsTheRoundingChoice)
{
    // Each index from 0 to 4 doubles the denominator, from 2 up to 32.
    const int expected[] = {2, 4, 8, 16, 32};
    for (int k = 0; k < 5; ++k) {
        project.parameters.round_to_fractional_index = k;
        EXPECT_EQ(fractionDenominator(project), expected[k]);
    }
    // An index outside 0 to 4, such as 40, gives 16.
    project.parameters.round_to_fractional_index = 40;
    EXPECT_EQ(fractionDenominator(project), 16);
}

TEST_F(ColumnModel, DemandVisibilityUnderBoxesAndFlags)
{
    auto grid = mwtest::demandGrid(1);
    const DemandColumnMap m = mainDemandColumns(project);
    // Grain on: the grain column shows, rotation hides.
    SetupDemandGridColumns(*grid, false, true, false, false, false, true, g_gridColumnFlags2D);
    EXPECT_TRUE(grid->isColVisible(m[dfGrain]));
    EXPECT_FALSE(grid->isColVisible(m[dfRotation]));
    EXPECT_FALSE(grid->isColVisible(m[dfIndex]));
    EXPECT_FALSE(grid->isColVisible(m[dfBandTop]));
    EXPECT_FALSE(grid->isColVisible(m[dfGrindingLeft]));
    EXPECT_FALSE(grid->isColVisible(m[dfA1]));
    EXPECT_TRUE(grid->isColVisible(m[dfCustomer]));
    EXPECT_TRUE(grid->isColVisible(m[dfLength]));
    // Grain off: rotation shows instead.
    SetupDemandGridColumns(*grid, true, false, true, true, true, false, g_gridColumnFlags2D);
    EXPECT_FALSE(grid->isColVisible(m[dfGrain]));
    EXPECT_TRUE(grid->isColVisible(m[dfRotation]));
    EXPECT_TRUE(grid->isColVisible(m[dfIndex]));
    for (DemandField f : {dfBandTop, dfBandLeft, dfBandBottom, dfBandRight, dfGrindingTop, dfGrindingLeft,
                          dfGrindingBottom, dfGrindingRight, dfA1, dfA2})
        EXPECT_TRUE(grid->isColVisible(m[f])) << f;
    EXPECT_FALSE(grid->isColVisible(m[dfCustomer]));
    // Bars: neither grain nor rotation, and only the side grinding columns.
    for (bool grain : {true, false}) {
        SetupDemandGridColumns(*grid, false, grain, false, true, false, true, g_gridColumnFlags1D);
        EXPECT_FALSE(grid->isColVisible(m[dfGrain]));
        EXPECT_FALSE(grid->isColVisible(m[dfRotation]));
        EXPECT_FALSE(grid->isColVisible(m[dfGrindingTop]));
        EXPECT_FALSE(grid->isColVisible(m[dfGrindingBottom]));
        EXPECT_TRUE(grid->isColVisible(m[dfGrindingLeft]));
        EXPECT_TRUE(grid->isColVisible(m[dfGrindingRight]));
    }
}

TEST_F(ColumnModel, StockVisibilityUnderBoxesAndFlags)
{
    auto grid = mwtest::stockGrid(1);
    const StockColumnMap m = mainStockColumns(project);
    // Here the second argument gives the grain column and the third the trims, and the bar flags
    // hide the top and bottom trims.
    SetupStockGridColumns(*grid, false, true, true, false, false, g_gridColumnFlags1D);
    EXPECT_FALSE(grid->isColVisible(m[sfTrimTop]));
    EXPECT_FALSE(grid->isColVisible(m[sfTrimBottom]));
    EXPECT_TRUE(grid->isColVisible(m[sfTrimLeft]));
    EXPECT_TRUE(grid->isColVisible(m[sfTrimRight]));
    // The grain column follows the box alone, even in the bar layout.
    EXPECT_TRUE(grid->isColVisible(m[sfGrain]));
    EXPECT_FALSE(grid->isColVisible(m[sfPriority]));
    // The Defects column follows its box, whatever the flags say.
    SetupStockGridColumns(*grid, true, false, false, true, true, g_gridColumnFlags1D);
    EXPECT_TRUE(grid->isColVisible(m[sfDefects]));
    EXPECT_TRUE(grid->isColVisible(m[sfPriority]));
    EXPECT_TRUE(grid->isColVisible(m[sfIndex]));
    EXPECT_FALSE(grid->isColVisible(m[sfGrain]));
    for (StockField f : {sfTrimTop, sfTrimLeft, sfTrimBottom, sfTrimRight})
        EXPECT_FALSE(grid->isColVisible(m[f]));
    // The same trim argument with the sheet flags shows all four trims.
    SetupStockGridColumns(*grid, true, false, true, false, false, g_gridColumnFlags2D);
    for (StockField f : {sfTrimTop, sfTrimLeft, sfTrimBottom, sfTrimRight})
        EXPECT_TRUE(grid->isColVisible(m[f]));
}

TEST_F(ColumnModel, HeaderMerges)
{
    auto grid = mwtest::demandGrid(1);
    const DemandColumnMap m = mainDemandColumns(project);
    SetupDemandGridColumns(*grid, true, true, true, true, true, true, g_gridColumnFlags2D);
    // mergedArea takes (column, row) and returns the merged rectangle as left, top, right, bottom:
    // the length title spans both header rows of its own column.
    EXPECT_EQ(grid->mergedArea(m[dfLength], 1), (gui::GridRect{m[dfLength], 0, m[dfLength], 1}));
    EXPECT_FALSE(grid->isMerged(m[dfRotation], 0)); // row 1 keeps the header check box
    // The band group's title spans row 0 from its top column to its right column, while row 1
    // keeps one title per column.
    EXPECT_EQ(grid->mergedArea(m[dfBandLeft], 0), (gui::GridRect{m[dfBandTop], 0, m[dfBandRight], 0}));
    EXPECT_FALSE(grid->isMerged(m[dfBandLeft], 1));
    EXPECT_EQ(grid->mergedArea(m[dfGrindingRight], 0),
              (gui::GridRect{m[dfGrindingTop], 0, m[dfGrindingRight], 0}));
    // A re-layout shows hidden columns first and keeps contents.
    grid->setCellText(m[dfCustomer], 2, QStringLiteral("Ann"));
    SetupDemandGridColumns(*grid, false, true, false, false, false, false, g_gridColumnFlags2D);
    EXPECT_FALSE(grid->isColVisible(m[dfCustomer]));
    EXPECT_EQ(grid->cellText(m[dfCustomer], 2), QStringLiteral("Ann"));

    auto stock = mwtest::stockGrid(1);
    const StockColumnMap s = mainStockColumns(project);
    SetupStockGridColumns(*stock, true, true, true, true, true, g_gridColumnFlags2D);
    EXPECT_EQ(stock->mergedArea(s[sfTrimBottom], 0), (gui::GridRect{s[sfTrimTop], 0, s[sfTrimRight], 0}));
    // The price title covers both header rows, unlike the trims, whose title covers row 0 across
    // the group.
    EXPECT_EQ(stock->mergedArea(s[sfPrice], 0), (gui::GridRect{s[sfPrice], 0, s[sfPrice], 1}));
}

class MainWindowGrids : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // ApplyOptionLayouts sets the grids' columns from the boxes, so the tests below start from
        // the layout the settings give.
        window = std::make_unique<Tf2D>();
        window->ApplyOptionLayouts();
    }
    void TearDown() override
    {
        // The window is destroyed before the settings fixture tears down, so it never outlives the
        // settings it was built from.
        window.reset();
        SettingsFixture::TearDown();
    }
    std::unique_ptr<Tf2D> window;
};

TEST_F(MainWindowGrids, GrainBoxesMoveTogether)
{
    gui::DataGrid& parts = *window->sgParts;
    gui::DataGrid& stock = *window->sgStock;
    EXPECT_TRUE(parts.isColVisible(project.parts_grain_col));
    EXPECT_FALSE(parts.isColVisible(project.parts_rotation_col));
    EXPECT_TRUE(stock.isColVisible(project.stock_grain_col));

    // The two grain boxes are linked: clearing the demand one also clears the stock one, and both
    // grids hide their grain column while the parts grid shows the rotation column instead.
    window->cbDemandGrainDirection->setChecked(false);
    EXPECT_FALSE(window->cbInventoryGrainDirection->isChecked());
    EXPECT_FALSE(parts.isColVisible(project.parts_grain_col));
    EXPECT_TRUE(parts.isColVisible(project.parts_rotation_col));
    EXPECT_FALSE(stock.isColVisible(project.stock_grain_col));

    window->cbInventoryGrainDirection->setChecked(true);
    EXPECT_TRUE(window->cbDemandGrainDirection->isChecked());
    EXPECT_TRUE(parts.isColVisible(project.parts_grain_col));
    EXPECT_TRUE(stock.isColVisible(project.stock_grain_col));
}

TEST_F(MainWindowGrids, IndexBoxesSetTheFixedColumn)
{
    // The stock grid starts with no fixed column and the index column hidden; checking the index
    // box makes that column the one fixed column.
    EXPECT_EQ(window->sgStock->fixedCols(), 0);
    EXPECT_FALSE(window->sgStock->isColVisible(project.stock_index_col));
    window->cbInventoryIndex->setChecked(true);
    EXPECT_EQ(window->sgStock->fixedCols(), 1);
    EXPECT_TRUE(window->sgStock->isColVisible(project.stock_index_col));
    EXPECT_EQ(window->sgParts->fixedCols(), 0);
    window->cbDemandIndex->setChecked(true);
    EXPECT_EQ(window->sgParts->fixedCols(), 1);
    window->cbDemandIndex->setChecked(false);
    EXPECT_EQ(window->sgParts->fixedCols(), 0);
}

TEST_F(MainWindowGrids, OptionBoxesShowTheirColumnsAndTitlesSurvive)
{
    gui::DataGrid& parts = *window->sgParts;
    EXPECT_FALSE(parts.isColVisible(project.parts_band_top_col));
    window->cbCant->setChecked(true);
    EXPECT_TRUE(parts.isColVisible(project.parts_band_top_col));
    // The titles asked for here are in rows 0 and 1, the two header rows, and must still read as
    // before once the box has shown the columns.
    EXPECT_EQ(parts.cellText(project.parts_band_top_col, 0), QStringLiteral("Bands for edges (Name)"));
    EXPECT_EQ(parts.cellText(project.parts_band_left_col, 1), QStringLiteral("Left"));
    EXPECT_EQ(parts.cellText(project.parts_length_col, 0), QStringLiteral("Length"));
    EXPECT_EQ(parts.cellText(project.parts_a1_col, 0), QStringLiteral("Angle1"));
    window->cbTrim->setChecked(true);
    EXPECT_TRUE(window->sgStock->isColVisible(project.stock_trim_top_col));
    EXPECT_EQ(window->sgStock->cellText(project.stock_trim_top_col, 0), QStringLiteral("Trim"));
    window->cbRepositoryPriority->setChecked(true);
    EXPECT_TRUE(window->sgStock->isColVisible(project.stock_priority_col));
    // The customer box starts checked, unlike the band, trim and priority boxes, so here it is
    // cleared to hide its column.
    window->cbCustomerName->setChecked(false);
    EXPECT_FALSE(parts.isColVisible(project.parts_customer_col));
}

// Edge band, Grinding and Trim are turned on to type into their columns:
// the data page comes forward, and is the page shown when data and results,
// side by side at the click, are pages again. Turned off, they leave the
// page as it was.
class OptionBoxPages : public mwtest::EmptyJobTest {
protected:
    static void click(QAbstractButton* box)
    {
        // Clicks 8 pixels in from the box's left edge at half its height, then lets the queued
        // events run so the window has reacted before anything is checked.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }
    // The results page shown on its tab, then data and results side by side,
    // where the option boxes are in reach.
    void leaveTheResultsPageForward()
    {
        // Brings cbTwoPanels to checked first, so that the one click after the tab is chosen
        // leaves it unchecked, with the results page current on pcMain.
        if (!f2D->cbTwoPanels->isChecked())
            click(f2D->cbTwoPanels);
        QTabBar* tabs = f2D->pcMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(f2D->pcMain->indexOf(f2D->tsResults)).center());
        ASSERT_EQ(f2D->pcMain->currentWidget(), f2D->tsResults);
        click(f2D->cbTwoPanels);
        ASSERT_FALSE(f2D->cbTwoPanels->isChecked());
    }
};

TEST_F(OptionBoxPages, TurningOnEdgeBandGrindingOrTrimBringsTheDataPageForward)
{
    // The three boxes start unchecked; each one is turned on and then off again, so the next box
    // starts from the same state.
    for (gui::CheckBox* box : {f2D->cbCant, f2D->cbGrinding, f2D->cbTrim}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->isChecked());
        leaveTheResultsPageForward();
        click(box);
        ASSERT_TRUE(box->isChecked());
        EXPECT_EQ(f2D->pcMain->currentWidget(), f2D->tsData);
        // After the box is turned on, another click on cbTwoPanels must leave the box visible and
        // tbMirror disabled.
        click(f2D->cbTwoPanels);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(f2D->tbMirror->isEnabled());

        leaveTheResultsPageForward();
        click(box);
        ASSERT_FALSE(box->isChecked());
        // Turning the box off leaves the results page current, as it was before the click.
        EXPECT_EQ(f2D->pcMain->currentWidget(), f2D->tsResults);
    }
}

TEST_F(MainWindowGrids, EditorsByColumn)
{
    material_as_number_2d m;
    m.name.assign_ansi("Oak");
    project.materials_catalog.add(m);
    // The material combo lists the items of cbTipuriMateriale, blank first, so the list is rebuilt
    // here to know exactly what to expect.
    window->cbTipuriMateriale->clear();
    window->cbTipuriMateriale->addItem(QString());
    window->cbTipuriMateriale->addItem(QStringLiteral("Oak"));
    window->cbEdgeBand->addItem(QStringLiteral("ABS"));

    gui::GridEditor e;
    // The editor is filled in place through `e`; it is reset between calls so no field carries
    // over from the previous column.
    window->sgPartsGetEditControl(*window->sgParts, project.parts_material_col, 2, e);
    EXPECT_EQ(e.kind, gui::GridEditor::Kind::Combo);
    EXPECT_EQ(e.items, (QStringList{QString(), QStringLiteral("Oak")}));
    e = gui::GridEditor();
    window->sgPartsGetEditControl(*window->sgParts, project.parts_band_bottom_col, 2, e);
    EXPECT_EQ(e.items, QStringList{QStringLiteral("ABS")});
    e = gui::GridEditor();
    // The grain column opens a list of three pictures, with all three shown in the drop-down at
    // once.
    window->sgPartsGetEditControl(*window->sgParts, project.parts_grain_col, 2, e);
    EXPECT_EQ(e.kind, gui::GridEditor::Kind::PictureList);
    EXPECT_EQ(e.pictures.size(), 3);
    EXPECT_EQ(e.dropDownCount, 3);
    e = gui::GridEditor();
    window->sgPartsGetEditControl(*window->sgParts, project.parts_label_col, 2, e);
    EXPECT_EQ(e.kind, gui::GridEditor::Kind::Text);
    e = gui::GridEditor();
    window->sgStockGetEditControl(*window->sgStock, project.stock_grain_col, 2, e);
    EXPECT_EQ(e.kind, gui::GridEditor::Kind::PictureList);
    e = gui::GridEditor();
    window->sgStockGetEditControl(*window->sgStock, project.stock_label_col, 2, e);
    EXPECT_EQ(e.kind, gui::GridEditor::Kind::Text);
}

TEST_F(MainWindowGrids, ChoosingAGrainPicture)
{
    gui::DataGrid& parts = *window->sgParts;
    QString text = QStringLiteral("x");
    // For the grain column the chosen index is written as the cell's data and its picture from
    // imGrain, and the text is cleared so it shows no words over the picture; the demand is marked
    // changed.
    window->sgPartsGetEditControlResult(parts, project.parts_grain_col, 2, text, 1);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(parts.cellData(project.parts_grain_col, 2), 1);
    EXPECT_TRUE(parts.hasPicture(project.parts_grain_col, 2));
    EXPECT_EQ(parts.cellPicture(project.parts_grain_col, 2).toImage(), window->imGrain[1].toImage());
    EXPECT_TRUE(window->DemandChanged);

    text = QStringLiteral("Oak");
    // On a column that is not the grain column the chosen index is ignored and the text is left as
    // typed.
    window->sgPartsGetEditControlResult(parts, project.parts_material_col, 2, text, 0);
    EXPECT_EQ(text, QStringLiteral("Oak"));

    QString stockText;
    // The stock grid does the same for its grain column and marks the stock changed.
    window->sgStockGetEditControlResult(*window->sgStock, project.stock_grain_col, 2, stockText, 2);
    EXPECT_EQ(window->sgStock->cellData(project.stock_grain_col, 2), 2);
    EXPECT_TRUE(window->StockChanged);
}

TEST_F(MainWindowGrids, NumericSortPutsBlanksFirstAndComparesFractions)
{
    gui::DataGrid& parts = *window->sgParts;
    const int len = project.parts_length_col;
    // Two header rows come first, so rows 2 to 6 are the data; row 6 is left unset.
    parts.setRowCount(2 + 5);
    parts.setCellText(len, 2, QStringLiteral("0.75"));
    parts.setCellText(len, 3, QStringLiteral(" "));
    parts.setCellText(len, 4, QStringLiteral("1/2"));
    parts.setCellText(len, 5, QStringLiteral("2/4"));
    // Row 6 keeps an unset length.
    const gui::GridCoord threeQuarters{len, 2}, blank{len, 3}, half{len, 4}, halfAgain{len, 5}, unset{len, 6};
    // A cell holding only a space sorts before any figure.
    EXPECT_EQ(window->sgPartsCompareCells(parts, blank, half), -1);
    EXPECT_EQ(window->sgPartsCompareCells(parts, half, blank), 1);
    EXPECT_EQ(window->sgPartsCompareCells(parts, blank, unset), -1);
    EXPECT_EQ(window->sgPartsCompareCells(parts, unset, blank), -1);
    // Fractions compare by value: 1/2 is 0.5, below 0.75, and equal to 2/4.
    EXPECT_EQ(window->sgPartsCompareCells(parts, half, threeQuarters), -1);
    EXPECT_EQ(window->sgPartsCompareCells(parts, threeQuarters, half), 1);
    EXPECT_EQ(window->sgPartsCompareCells(parts, half, halfAgain), 0);

    // Cuts the grid back to rows 2 to 4, so the sort sees " ", "1/2" and "0.75", and ascending
    // order gives the blank, then 0.5, then 0.75.
    parts.setRowCount(2 + 3);
    parts.sortByColumn(len, true);
    EXPECT_EQ(parts.cellText(len, 2), QStringLiteral(" "));
    EXPECT_EQ(parts.cellText(len, 3), QStringLiteral("1/2"));
    EXPECT_EQ(parts.cellText(len, 4), QStringLiteral("0.75"));

    // Quantity is left to the grid's own comparison.
    const int qty = project.parts_quantity_col;
    parts.setCellInt(qty, 2, 10);
    parts.setCellInt(qty, 3, 9);
    // On the quantity column the result must equal the grid's defaultCompare for the same two
    // cells.
    EXPECT_EQ(window->sgPartsCompareCells(parts, {qty, 2}, {qty, 3}), parts.defaultCompare({qty, 2}, {qty, 3}));

    gui::DataGrid& stock = *window->sgStock;
    const int trim = project.stock_trim_left_col;
    // "1 1/2" reads as 1.5, which is more than 1.25, so the comparison gives 1; appendRow adds the
    // row 3 the second text goes into.
    stock.setCellText(trim, 2, QStringLiteral("1 1/2"));
    stock.appendRow();
    stock.setCellText(trim, 3, QStringLiteral("1.25"));
    EXPECT_EQ(window->sgStockCompareCells(stock, {trim, 2}, {trim, 3}), 1);
}

TEST(AppendGridRows, StacksOneHeaderRowAndDataRows)
{
    gui::DataGrid source;
    source.setColCount(4);
    source.setRowCount(4);
    // Two header rows over two data rows; column 1 is hidden and must not reach the destination.
    source.setFixedRows(2);
    source.setCellText(0, 0, QStringLiteral("A"));
    source.setCellText(1, 0, QStringLiteral("B-hidden"));
    source.setCellText(2, 0, QStringLiteral("C"));
    source.setCellText(0, 1, QStringLiteral("second header"));
    source.setColVisible(1, false);
    source.setCellText(0, 2, QStringLiteral("a1"));
    source.setCellCheckBox(2, 2, true);
    source.setChecked(2, 2, true);
    QPixmap pm(8, 8);
    pm.fill(Qt::green);
    source.setCellPicture(3, 3, pm);
    source.setCellInt(0, 3, 7);

    gui::DataGrid destination;
    destination.setColCount(2);
    destination.setRowCount(1);
    destination.setCellText(0, 0, QStringLiteral("existing"));
    // The destination already has one row, which must stay where it is, ahead of the appended
    // rows.
    AppendGridRows(destination, source);

    // One existing row, one joined header row and the two data rows make 4; the destination widens
    // from 2 columns to the source's 3 shown columns.
    ASSERT_EQ(destination.rowCount(), 4);
    ASSERT_EQ(destination.colCount(), 3); // three shown source columns
    EXPECT_EQ(destination.cellText(0, 0), QStringLiteral("existing"));
    // The two header rows join with "-" into one bold italic title, and the hidden "B" column
    // drops out, so "C" moves to column 1.
    EXPECT_EQ(destination.cellText(0, 1), QStringLiteral("A-second header"));
    EXPECT_EQ(destination.cellText(1, 1), QStringLiteral("C"));
    EXPECT_TRUE(destination.cellFont(0, 1).bold());
    EXPECT_TRUE(destination.cellFont(0, 1).italic());
    EXPECT_EQ(destination.cellText(0, 2), QStringLiteral("a1"));
    // Data cells move with their columns: the check box from source column 2 lands in column 1,
    // and the picture and the number 7 keep their rows, shifted down past the existing row and the
    // one header row.
    EXPECT_TRUE(destination.hasCheckBox(1, 2));
    EXPECT_TRUE(destination.isChecked(1, 2));
    EXPECT_TRUE(destination.hasPicture(2, 3));
    EXPECT_EQ(destination.cellValue(0, 3), gui::CellValue::fromInt(7));
    EXPECT_FALSE(destination.cellFont(0, 2).bold());
}

// Titles over two header rows come out in one: a title over both rows as
// it is, each column of a group with the group's title and its own, also
// when the group's first column is hidden (a bar's trims: only Left and
// Right show), so the rows of a saved table stand where a script expects
// them whichever columns are shown.
TEST(AppendGridRows, GroupTitlesJoinTheirColumnsInOneRow)
{
    struct Case {
        const char* name;
        bool topShown;
        QStringList titles;
    };
    const Case cases[] = {
        {"every trim shown", true, {"Length", "Trim-Top", "Trim-Left", "Trim-Right"}},
        {"the first trim hidden", false, {"Length", "Trim-Left", "Trim-Right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::DataGrid source;
        source.setColCount(4);
        source.setRowCount(3);
        source.setFixedRows(2);
        source.setCellText(0, 0, QStringLiteral("Length"));
        source.mergeCells(0, 0, 0, 1);
        source.setCellText(1, 0, QStringLiteral("Trim"));
        // mergeCells takes left, top, right, bottom: "Length" covers both header rows of column 0,
        // and "Trim" covers row 0 over columns 1 to 3.
        source.mergeCells(1, 0, 3, 0);
        source.setCellText(1, 1, QStringLiteral("Top"));
        source.setCellText(2, 1, QStringLiteral("Left"));
        source.setCellText(3, 1, QStringLiteral("Right"));
        source.setColVisible(1, c.topShown);
        source.setCellText(0, 2, QStringLiteral("6000"));

        gui::DataGrid destination;
        destination.setColCount(1);
        // The header row lands at whatever row count the empty destination starts with, so the
        // checks use this `top` rather than row 0.
        const int top = destination.rowCount();
        AppendGridRows(destination, source);
        // One joined header row and the single data row (source row 2) make two.
        ASSERT_EQ(destination.rowCount(), top + 2);
        for (int col = 0; col < c.titles.size(); ++col)
            EXPECT_EQ(destination.cellText(col, top), c.titles[col]) << col;
        EXPECT_EQ(destination.cellText(0, top + 1), QStringLiteral("6000"));
    }
}

} // namespace
