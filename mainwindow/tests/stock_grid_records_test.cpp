/*
 * Tests how stock records move between the arrays and the stock grid: StockToStockGrid fills data
 * rows from row 2 on, ReadStockGridForSave and ReadStockGridForRun read them back,
 * StockFromCheckedImportRows reads the checked rows of an import preview, and
 * ResetStockGridToOneRow empties the grid. Each row's Defects cell owns its defect list through a
 * shared pointer, so the tests hold weak pointers to check that refilling, resetting or deleting a
 * row releases the old list. The main window's wrappers for the same readers and writers are also
 * covered.
 */
#include "mainwindow/grid_cells.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"

#include "mw_test_support.h"
#include "model/fractional_text.h"

namespace {

using mwtest::SettingsFixture;

// Parses through ParseFraction, the same path grid text takes, so values like "6000 1/4" compare
// exactly with what the grid shows.
fractional_double frac(const char* text)
{
    return ParseFraction(QString::fromUtf8(text).toStdU16String());
}

// Record 0 sets every field to a non-default value and carries two defects; any other n gives zero
// or empty values and no defects, so one array covers both a full and a bare row.
stock_as_number_2d sampleStock(int n)
{
    stock_as_number_2d s;
    s.length = frac(n == 0 ? "2800" : "6000 1/4");
    s.width = frac(n == 0 ? "2070.5" : "0");
    s.quantity = 10 + n;
    s.material.assign_ansi(n == 0 ? "Oak" : "Steel");
    s.label.assign_ansi(n == 0 ? "rack A" : "");
    s.price = n == 0 ? 45.75 : 0.0;
    s.trim.top_thick = frac("10");
    s.trim.left_thick = frac("1/4");
    s.trim.right_thick = frac("3 1/8");
    s.priority = n == 0 ? 2 : 0;
    s.grain = n == 0 ? 1 : 0;
    s.useit = n == 0 ? 0 : 1;
    if (n == 0) {
        hole knot;
        knot.left = frac("100 1/2");
        knot.top = frac("40");
        knot.right = frac("180");
        knot.bottom = frac("95.25");
        // The crack copies the knot's top 40 and bottom 95.25; only its left and right change.
        hole crack = knot;
        crack.left = frac("2000");
        crack.right = frac("2010");
        s.defects = {knot, crack};
    }
    return s;
}

// Each field is also checked on its own so a failure names it; the first record's kind must be 2
// whatever the second holds.
void expectSameFields(const stock_as_number_2d& a, const stock_as_number_2d& b)
{
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.kind, 2);
    EXPECT_DOUBLE_EQ(a.price, b.price);
    EXPECT_EQ(a.grain, b.grain);
    EXPECT_EQ(a.useit, b.useit);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.label.text, b.label.text);
    EXPECT_TRUE(a.trim == b.trim);
    EXPECT_TRUE(a.defects == b.defects);
}

// images is indexed by grain value: grain 1 gives a green picture and images[2] goes with grain
// data 2. map gives each StockField's column from the project.
class StockRecords : public SettingsFixture {
protected:
    QList<QPixmap> images = mwtest::grainImages();
    StockColumnMap map = mainStockColumns(project);
};

// The grid starts with 4 data rows and a list already in row 3; filling it from 2 records must
// shrink it to rows 2 and 3 and free that list.
TEST_F(StockRecords, GridRoundTripKeepsEveryField)
{
    stock_array_2d stock;
    stock.add_stock(sampleStock(0), 10);
    stock.add_stock(sampleStock(1), 11);
    auto grid = mwtest::stockGrid(4);
    // The weak pointer watches the list without keeping it alive; when the inner scope ends, the
    // grid holds the only owner.
    std::weak_ptr<StockDefectsCellData> oldList;
    {
        auto list = std::make_shared<StockDefectsCellData>();
        list->holes.resize(2);
        oldList = list;
        grid->setCellObject(map[sfDefects], 3, std::move(list));
    }
    StockToStockGrid(stock, *grid, project, images);

    EXPECT_TRUE(oldList.expired());
    ASSERT_EQ(grid->dataRowCount(), 2);
    EXPECT_EQ(grid->cellText(map[sfLength], 3), QStringLiteral("6000 1/4"));
    EXPECT_EQ(grid->cellText(map[sfTrimRight], 2), QStringLiteral("3 1/8"));
    EXPECT_EQ(grid->cellValue(map[sfPrice], 2), gui::CellValue::fromReal(45.75));
    EXPECT_EQ(grid->cellValue(map[sfPriority], 2), gui::CellValue::fromInt(2));
    EXPECT_EQ(grid->cellData(map[sfGrain], 2), 1);
    EXPECT_EQ(mwtest::pictureColor(grid->cellPicture(map[sfGrain], 2)), QColor(Qt::green));
    EXPECT_FALSE(grid->hasPicture(map[sfGrain], 3));
    // Record 0 has useit 0, which shows as an unchecked index box; record 1 has useit 1 and is
    // checked.
    EXPECT_FALSE(grid->isChecked(map[sfIndex], 2));
    EXPECT_EQ(grid->cellFontColor(map[sfMaterial], 2), QColor(Qt::red));
    EXPECT_TRUE(grid->isChecked(map[sfIndex], 3));
    // Column 0 numbers data rows from 1, so row 3 shows 2.
    EXPECT_EQ(grid->cellValue(0, 3), gui::CellValue::fromInt(2));
    // Each row gets a list of its own holding the record's defects.
    for (int row : {2, 3}) {
        const StockDefectsCellData* list = stockDefects(*grid, row, map[sfDefects]);
        ASSERT_NE(list, nullptr) << row;
        EXPECT_TRUE(list->holes == stock.items[row - 2].defects) << row;
    }
    // The Defects column holds the count: 2 for the knot and crack, 0 for the bare record.
    EXPECT_EQ(grid->cellValue(map[sfDefects], 2), gui::CellValue::fromInt(2));
    EXPECT_EQ(grid->cellValue(map[sfDefects], 3), gui::CellValue::fromInt(0));
    // Two rows never share one list, even when both would be empty.
    EXPECT_NE(stockDefects(*grid, 2, map[sfDefects]), stockDefects(*grid, 3, map[sfDefects]));

    stock_array_2d saved;
    ReadStockGridForSave(saved, *grid, map);
    ASSERT_EQ(saved.count, 2);
    for (int i = 0; i < 2; ++i) {
        expectSameFields(saved.items[i], stock.items[i]);
        // source_row keeps the grid row each record came from, 2 for the first.
        EXPECT_EQ(saved.items[i].source_row, 2 + i);
    }
}

// Row 2 has grain only as text and row 3 only as cell data. The fourth argument of the run reader
// turns grain on; with it off every row reads 255.
TEST_F(StockRecords, GrainBySaveRunAndImportReaders)
{
    auto grid = mwtest::stockGrid(2);
    grid->setCellText(map[sfGrain], 2, QStringLiteral("1")); // text, no data
    grid->setCellData(map[sfGrain], 3, 2);
    stock_array_2d saved, runOn, runOff;
    ReadStockGridForSave(saved, *grid, map);
    ReadStockGridForRun(runOn, *grid, map, true, true);
    ReadStockGridForRun(runOff, *grid, map, false, false);
    EXPECT_EQ(saved.items[0].grain, 0); // the text is not read
    EXPECT_EQ(saved.items[1].grain, 2);
    EXPECT_EQ(runOn.items[0].grain, 0);
    EXPECT_EQ(runOn.items[1].grain, 2);
    EXPECT_EQ(runOff.items[0].grain, 255);
    EXPECT_EQ(runOff.items[1].grain, 255);

    // The defects go with a save always, with a run only under their option.
    SetStockDefects(*grid, 2, map[sfDefects], sampleStock(0).defects);
    ReadStockGridForSave(saved, *grid, map);
    ReadStockGridForRun(runOn, *grid, map, true, true);
    ReadStockGridForRun(runOff, *grid, map, true, false);
    EXPECT_TRUE(saved.items[0].defects == sampleStock(0).defects);
    EXPECT_TRUE(runOn.items[0].defects == sampleStock(0).defects);
    EXPECT_TRUE(runOff.items[0].defects.empty());

    // The import reads the text.
    grid->setCellText(map[sfLength], 2, QStringLiteral("100"));
    grid->setCellText(map[sfLength], 3, QStringLiteral("100"));
    stock_array_2d imported;
    ASSERT_TRUE(StockFromCheckedImportRows(imported, *grid, map));
    ASSERT_EQ(imported.count, 2);
    EXPECT_EQ(imported.items[0].grain, 1);
    EXPECT_EQ(imported.items[1].grain, 2);
}

// The preview has one header row and data rows 1 to 3, all checked in column 0. Row 1 gives length
// and width only, so quantity 1 and priority 0 are defaults; row 2 gives width, quantity 4 and
// priority 3 without a length; row 3 is blank and is dropped.
TEST_F(StockRecords, ImportDefaultsAndFailures)
{
    gui::DataGrid preview;
    preview.setColCount(5);
    preview.setRowCount(1 + 3);
    preview.setFixedRows(1);
    preview.setColCheckBoxes(0, true);
    preview.setColChecked(0, true);
    StockColumnMap m;
    // -1 marks a field with no column in the preview, such as Grain here, which then reads 255.
    for (int& c : m.col)
        c = -1;
    m.col[sfIndex] = 0;
    m.col[sfLength] = 1;
    m.col[sfWidth] = 2;
    m.col[sfQuantity] = 3;
    m.col[sfPriority] = 4;
    preview.setCellText(1, 1, QStringLiteral("2800"));
    preview.setCellText(2, 1, QStringLiteral("2070"));
    preview.setCellText(2, 2, QStringLiteral("30"));
    preview.setCellText(3, 2, QStringLiteral("4"));
    preview.setCellText(4, 2, QStringLiteral("3"));
    // Row 3 holds no size.
    stock_array_2d stock;
    ASSERT_TRUE(StockFromCheckedImportRows(stock, preview, m));
    ASSERT_EQ(stock.count, 2);
    EXPECT_EQ(stock.items[0].quantity, 1);
    EXPECT_EQ(stock.items[0].priority, 0);
    EXPECT_EQ(stock.items[0].grain, 255); // no Grain column
    EXPECT_EQ(stock.items[0].useit, 1);
    EXPECT_EQ(stock.items[1].quantity, 4);
    EXPECT_EQ(stock.items[1].priority, 3);
    EXPECT_EQ(stock.items[1].source_row, 2);

    // Nothing checked: true, the array as it was.
    preview.setColChecked(0, false);
    // With no row checked the call still returns true and leaves the existing record in place
    // rather than clearing the array.
    stock_array_2d untouched;
    untouched.add_stock(sampleStock(0), 1);
    EXPECT_TRUE(StockFromCheckedImportRows(untouched, preview, m));
    EXPECT_EQ(untouched.count, 1);

    // A grain text that is no integer makes the import fail.
    preview.setColChecked(0, true);
    // Column 5 becomes Grain, and only row 2 gets the text "x"; row 1 is read before row 2 throws.
    preview.setColCount(6);
    m.col[sfGrain] = 5;
    preview.setCellText(5, 2, QStringLiteral("x"));
    stock_array_2d failed;
    EXPECT_THROW(StockFromCheckedImportRows(failed, preview, m), GridConversionError);
    EXPECT_EQ(failed.count, 1); // the row read before stays
}

// Row 2's empty price text reads as 0 and the row is kept; row 3's "12,5x" throws, though that row
// has no length.
TEST_F(StockRecords, MainReadersReportBadNumbersAndReadEmptyPriceAsNone)
{
    auto grid = mwtest::stockGrid(2);
    grid->setCellText(map[sfLength], 2, QStringLiteral("100"));
    grid->setCellInt(map[sfQuantity], 2, 1);
    grid->setCellText(map[sfPrice], 2, QString()); // tidying leaves an empty price text
    grid->setCellText(map[sfPrice], 3, QStringLiteral("12,5x"));
    stock_array_2d stock;
    EXPECT_THROW(ReadStockGridForSave(stock, *grid, map), GridConversionError);
    ASSERT_EQ(stock.count, 1);
    EXPECT_DOUBLE_EQ(stock.items[0].price, 0.0);
}

// Three rows each get a one-hole list; resetting must free all three and leave a single blank row
// numbered 1.
TEST_F(StockRecords, EmptyingAndEmptyArrays)
{
    auto grid = mwtest::stockGrid(3);
    std::vector<std::weak_ptr<StockDefectsCellData>> lists;
    for (int row = 2; row < 5; ++row) {
        auto list = std::make_shared<StockDefectsCellData>();
        list->holes.resize(1);
        lists.push_back(list);
        grid->setCellObject(map[sfDefects], row, std::move(list));
    }
    ResetStockGridToOneRow(*grid, project);
    for (const auto& list : lists)
        EXPECT_TRUE(list.expired());
    ASSERT_EQ(grid->dataRowCount(), 1);
    EXPECT_EQ(grid->cellValue(0, 2), gui::CellValue::fromInt(1));
    // The blank row gets a list of its own, empty, and shows it.
    ASSERT_NE(stockDefects(*grid, 2, map[sfDefects]), nullptr);
    EXPECT_TRUE(stockDefects(*grid, 2, map[sfDefects])->holes.empty());
    EXPECT_EQ(grid->cellText(map[sfDefects], 2), QStringLiteral("0"));

    // Refilling from an empty array still leaves one blank row, with its own list and a checked
    // index box.
    stock_array_2d empty;
    StockToStockGrid(empty, *grid, project, images);
    ASSERT_EQ(grid->dataRowCount(), 1);
    EXPECT_NE(stockDefects(*grid, 2, map[sfDefects]), nullptr);
    EXPECT_TRUE(grid->isChecked(map[sfIndex], 2));
}

TEST_F(StockRecords, MainWindowReadersAndWriters)
{
    // Five records alternate the two samples, and each gets priority i so rows can be told apart
    // after a delete.
    Tf2D window;
    window.ApplyOptionLayouts();
    stock_array_2d stock;
    for (int i = 0; i < 5; ++i) {
        stock_as_number_2d s = sampleStock(i % 2);
        s.priority = i;
        stock.add_stock(s, 1);
    }
    window.StockToMainStockGrid(&stock);
    ASSERT_EQ(window.sgStock->dataRowCount(), 5);
    for (int row = 2; row < 7; ++row)
        EXPECT_NE(stockDefects(*window.sgStock, row, project.stock_defects_col), nullptr);

    std::weak_ptr<StockDefectsCellData> third;
    {
        // Deleting a row releases its list.
        StockDefectsCellData* raw = stockDefects(*window.sgStock, 4, project.stock_defects_col);
        ASSERT_NE(raw, nullptr);
        auto replacement = std::make_shared<StockDefectsCellData>();
        third = replacement;
        window.sgStock->setCellObject(project.stock_defects_col, 4, std::move(replacement));
    }
    window.sgStock->deleteRow(4);
    EXPECT_TRUE(third.expired());

    stock_array_2d saved, run;
    window.StockFromMainStockGrid(saved);
    // Row 4 held priority 2; after the delete the third record is the old row 5 with priority 3,
    // now read from row 4 as rows shift up.
    ASSERT_EQ(saved.count, 4);
    EXPECT_EQ(saved.items[2].priority, 3);
    EXPECT_EQ(saved.items[2].source_row, 4);
    // Unchecking the inventory grain box turns grain off for the run reader, giving 255.
    window.cbInventoryGrainDirection->setChecked(false);
    window.StockFromMainStockGridForRun(run);
    EXPECT_EQ(run.items[0].grain, 255);

    window.ClearMainStockGrid();
    EXPECT_EQ(window.sgStock->dataRowCount(), 1);
}

} // namespace

namespace {

// Cells set by hand are read into records and written to a grid that starts with 5 rows; every
// text, number, grain and check must come back as it was. Row 2 is unchecked and row 3 carries
// grain 2 with its picture.
TEST_F(StockRecords, GridToRecordsToGridGivesTheSameCells)
{
    auto source = mwtest::stockGrid(2);
    const StockField textFields[] = {sfLength, sfWidth, sfMaterial, sfLabel, sfTrimTop, sfTrimLeft, sfTrimBottom,
                                     sfTrimRight};
    const char* rows[2][8] = {{"2800", "2070 1/2", "Oak", "A", "10", "0", "1/4", "5"},
                              {"6000", "0", "Steel", "", "0", "2.5", "0", "0"}};
    for (int r = 0; r < 2; ++r) {
        for (int f = 0; f < 8; ++f)
            source->setCellText(map[textFields[f]], 2 + r, QString::fromUtf8(rows[r][f]));
        source->setCellInt(map[sfQuantity], 2 + r, 3 + r);
        source->setCellInt(map[sfPriority], 2 + r, r);
        source->setCellReal(map[sfPrice], 2 + r, 12.5 * (r + 1));
    }
    source->setCellPicture(map[sfGrain], 3, images[2]);
    source->setCellData(map[sfGrain], 3, 2);
    source->setChecked(map[sfIndex], 2, false);

    stock_array_2d stock;
    ReadStockGridForSave(stock, *source, map);
    ASSERT_EQ(stock.count, 2);
    EXPECT_EQ(stock.items[1].source_row, 3);

    auto copy = mwtest::stockGrid(5);
    StockToStockGrid(stock, *copy, project, images);
    ASSERT_EQ(copy->dataRowCount(), 2);
    for (int row = 2; row < 4; ++row) {
        for (StockField f : textFields)
            EXPECT_EQ(copy->cellText(map[f], row), source->cellText(map[f], row)) << row << " field " << f;
        for (StockField f : {sfQuantity, sfPriority, sfPrice})
            EXPECT_EQ(copy->cellValue(map[f], row).toNumber(), source->cellValue(map[f], row).toNumber()) << f;
        EXPECT_EQ(copy->cellData(map[sfGrain], row), source->cellData(map[sfGrain], row));
        EXPECT_EQ(copy->hasPicture(map[sfGrain], row), source->hasPicture(map[sfGrain], row));
        EXPECT_EQ(copy->isChecked(map[sfIndex], row), source->isChecked(map[sfIndex], row));
    }
}

} // namespace

namespace {

TEST_F(StockRecords, QuantitiesBeyond32BitsAreConversionErrors)
{
    auto grid = mwtest::stockGrid(1);
    grid->setCellText(map[sfLength], 2, QStringLiteral("10"));
    // This is 2^32 + 1, one past what 32 bits hold, so the read throws and no record is added.
    grid->setCellText(map[sfQuantity], 2, QStringLiteral("4294967297"));
    stock_array_2d stock;
    EXPECT_THROW(ReadStockGridForSave(stock, *grid, map), GridConversionError);
    EXPECT_EQ(stock.count, 0);
}

} // namespace
