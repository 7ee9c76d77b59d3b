/*
 * Checks how parts_array_2d records and the demand grid convert into each other. PartsToDemandGrid
 * and the append functions write records into grid rows, starting at row 2. PartsFromDemandGrid,
 * ReadDemandGridForSave, ReadDemandGridForRun and PartsFromCheckedImportRows read them back. Each
 * test builds a grid with mwtest::demandGrid, finds cells through the fixture's column map, and
 * compares fields or cells after a trip through the converters. The checks cover defaults for
 * unset cells, 255 for a grain or rotation left open, and rows kept from before a failed read.
 */
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/tf2d.h"

#include "mw_test_support.h"
#include "model/fractional_text.h"

namespace {

using mwtest::SettingsFixture;

// Parses the grid's own text forms, such as "1200 1/2" or "300.25", through the UTF-16 fraction
// parser, so expected values match what a cell shows.
fractional_double frac(const char* text)
{
    return ParseFraction(QString::fromUtf8(text).toStdU16String());
}

// n == 0 gives a nearly full part: mixed-fraction length, grain 2, no rotation, in use. Any other
// n gives a sparse one: zero width, empty label and right band name, rotation allowed, useit 0.
// Filled and empty values both go through every converter.
part_as_number_2d samplePart(int n)
{
    part_as_number_2d p;
    p.length = frac(n == 0 ? "1200 1/2" : "640");
    p.width = frac(n == 0 ? "300.25" : "0");
    p.quantity = 3 + n;
    p.material.assign_ansi(n == 0 ? "Oak" : "Pine");
    p.label.assign_ansi(n == 0 ? "door" : "");
    p.customer.assign_ansi("Ann");
    p.edge_band.top_name.assign_ansi("ABS");
    p.edge_band.right_name.assign_ansi(n == 0 ? "Veneer" : "");
    p.grinding.left_thick = frac("1/8");
    p.grinding.bottom_thick = frac("2");
    p.grain = n == 0 ? 2 : 0;
    p.allow_rotation = n == 0 ? 0 : 1;
    p.useit = n == 0 ? 1 : 0;
    return p;
}

// The readers leave a1 and a2 at 90 even where an A1 cell holds text, so the read record's angles
// are checked against 90 rather than against b.
void expectSameFields(const part_as_number_2d& a, const part_as_number_2d& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(a.length == b.length) << FormatFractionAnsi(a.length, '.') << " vs " << FormatFractionAnsi(b.length, '.');
    EXPECT_TRUE(a.width == b.width) << FormatFractionAnsi(a.width, '.') << " vs " << FormatFractionAnsi(b.width, '.');
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.material.text, b.material.text);
    EXPECT_EQ(a.label.text, b.label.text);
    EXPECT_EQ(a.customer.text, b.customer.text);
    EXPECT_TRUE(a.edge_band == b.edge_band);
    EXPECT_TRUE(a.grinding == b.grinding);
    EXPECT_EQ(a.grain, b.grain);
    EXPECT_EQ(a.allow_rotation, b.allow_rotation);
    EXPECT_EQ(a.useit, b.useit);
    EXPECT_EQ(a.a1, 90.0);
    EXPECT_EQ(a.a2, 90.0);
}

// map[field] gives a field's grid column for the project's settings, and -1 in col marks the
// column as absent. images are the grain pictures the writers put into the Grain cells.
class DemandRecords : public SettingsFixture {
protected:
    QList<QPixmap> images = mwtest::grainImages();
    DemandColumnMap map = mainDemandColumns(project);
};

TEST_F(DemandRecords, GridRoundTripKeepsEveryField)
{
    // Only "abs" is in the catalog, so the "ABS" top band reads back with thickness 2, while
    // "Veneer" on the right gets 0 (checked at the end).
    edgeband_as_number abs;
    abs.name.assign_ansi("abs"); // matched without regard to case
    abs.thickness = frac("2");
    project.edge_band_catalog.add(abs);

    parts_array_2d parts;
    parts.add_part(samplePart(0), 3);
    parts.add_part(samplePart(1), 4);
    auto grid = mwtest::demandGrid(5);
    grid->setCellText(map[dfA1], 2, QStringLiteral("45"));
    PartsToDemandGrid(parts, *grid, map, images);

    // Two parts in a five-row grid leave exactly two data rows: the writer also trims extra rows.
    ASSERT_EQ(grid->dataRowCount(), 2);
    EXPECT_EQ(grid->cellText(map[dfLength], 2), QStringLiteral("1200 1/2"));
    EXPECT_EQ(grid->cellText(map[dfWidth], 2), QStringLiteral("300.25"));
    EXPECT_EQ(grid->cellText(map[dfGrindingTop], 2), QStringLiteral("0"));
    EXPECT_EQ(grid->cellValue(map[dfQuantity], 3), gui::CellValue::fromInt(4));
    // Grain 2 is stored as cell data and shown as a blue picture with empty text. Grain 0 gets
    // data 0 and no picture.
    EXPECT_EQ(grid->cellData(map[dfGrain], 2), 2);
    EXPECT_EQ(mwtest::pictureColor(grid->cellPicture(map[dfGrain], 2)), QColor(Qt::blue));
    EXPECT_TRUE(grid->cellText(map[dfGrain], 2).isEmpty());
    EXPECT_FALSE(grid->hasPicture(map[dfGrain], 3));
    EXPECT_EQ(grid->cellData(map[dfGrain], 3), 0);
    // The Rotation box follows allow_rotation, and the Index box follows useit.
    EXPECT_FALSE(grid->isChecked(map[dfRotation], 2));
    EXPECT_TRUE(grid->isChecked(map[dfRotation], 3));
    EXPECT_TRUE(grid->isChecked(map[dfIndex], 2));
    EXPECT_FALSE(grid->isChecked(map[dfIndex], 3));
    // The unused part on row 3 (useit 0) is drawn in red. The used one on row 2 is drawn in black.
    EXPECT_EQ(grid->cellFontColor(map[dfLength], 3), QColor(Qt::red));
    EXPECT_EQ(grid->cellFontColor(map[dfLength], 2), QColor(Qt::black));
    // Column 0 holds the running number, so data row 3 shows 2.
    EXPECT_EQ(grid->cellValue(0, 3), gui::CellValue::fromInt(2));
    EXPECT_EQ(grid->cellText(map[dfA1], 2), QStringLiteral("45")); // angles are not written

    // The general reader and the save reader must give identical records, each with source_row set
    // to its grid row, 2 and 3.
    parts_array_2d anyGrid, forSave;
    ASSERT_TRUE(PartsFromDemandGrid(anyGrid, *grid, map));
    ReadDemandGridForSave(forSave, *grid, map);
    for (const parts_array_2d* read : {&anyGrid, &forSave}) {
        ASSERT_EQ(read->count, 2);
        for (int i = 0; i < 2; ++i) {
            expectSameFields(read->items[i], parts.items[i]);
            EXPECT_EQ(read->items[i].source_row, 2 + i);
        }
        EXPECT_DOUBLE_EQ(FractionToDouble(read->items[0].edge_band.top_thick), 2.0);
        EXPECT_DOUBLE_EQ(FractionToDouble(read->items[0].edge_band.right_thick), 0.0);
    }
}

TEST_F(DemandRecords, UnsetAndEmptyCellsKeepTheDefaults)
{
    auto grid = mwtest::demandGrid(2);
    // Without check boxes, Rotation is read from the cell's value. This row has none, so it
    // defaults to 1.
    grid->setColCheckBoxes(map[dfRotation], false);
    grid->setCellText(map[dfLength], 2, QStringLiteral("100"));
    // Whitespace-only text counts as empty: the label stays empty and the quantity stays at 1.
    grid->setCellText(map[dfLabel], 2, QStringLiteral("   "));
    grid->setCellText(map[dfQuantity], 2, QStringLiteral(" "));
    // A1 text is not read, so a1 stays 90.
    grid->setCellText(map[dfA1], 2, QStringLiteral("30"));
    // Row 3: every cell unset.
    parts_array_2d parts;
    ASSERT_TRUE(PartsFromDemandGrid(parts, *grid, map));
    ASSERT_EQ(parts.count, 2);
    const part_as_number_2d& p = parts.items[0];
    EXPECT_DOUBLE_EQ(FractionToDouble(p.length), 100.0);
    EXPECT_DOUBLE_EQ(FractionToDouble(p.width), 0.0);
    EXPECT_EQ(p.quantity, 1);
    EXPECT_TRUE(p.label.empty());
    EXPECT_EQ(p.a1, 90.0);
    EXPECT_EQ(p.grain, 0);
    EXPECT_EQ(p.allow_rotation, 1); // no box and no value: may be turned
    // A row with every cell unset still gives a record, here with default values.
    EXPECT_EQ(parts.items[1].source_row, 3);
}

TEST_F(DemandRecords, GrainAndRotationAsStored)
{
    struct Case {
        qint64 data;
        std::optional<const char*> text;
        uint8_t grain;
    };
    // Traced: data 1 with no text gives 1. Data 0 with text "2" gives 2, so text counts only when
    // data is 0. Data 2 with text "1" gives 2, so nonzero data wins. Data -1 comes out as 255.
    const Case cases[] = {{1, std::nullopt, 1}, {0, "2", 2}, {0, "", 0}, {0, std::nullopt, 0}, {2, "1", 2},
                          {-1, std::nullopt, 255}};
    for (const Case& c : cases) {
        auto grid = mwtest::demandGrid(1);
        grid->setCellData(map[dfGrain], 2, c.data);
        if (c.text)
            grid->setCellText(map[dfGrain], 2, QString::fromUtf8(*c.text));
        parts_array_2d parts;
        ASSERT_TRUE(PartsFromDemandGrid(parts, *grid, map));
        EXPECT_EQ(parts.items[0].grain, c.grain) << c.data << " " << c.text.value_or("unset");
    }
    // Rotation from a cell without a check box: its value, else 1.
    auto grid = mwtest::demandGrid(3);
    // On row 2 the value 0 gives 0. Empty text on row 3 and an unset row 4 both give 1.
    grid->setColCheckBoxes(map[dfRotation], false);
    grid->setCellInt(map[dfRotation], 2, 0);
    grid->setCellText(map[dfRotation], 3, QString());
    parts_array_2d parts;
    ASSERT_TRUE(PartsFromDemandGrid(parts, *grid, map));
    EXPECT_EQ(parts.items[0].allow_rotation, 0);
    EXPECT_EQ(parts.items[1].allow_rotation, 1);
    EXPECT_EQ(parts.items[2].allow_rotation, 1);

    // A grid without Grain and Rotation columns leaves both open.
    DemandColumnMap noGrain = map;
    // A column index of -1 makes the reader treat the field as absent, and both fields come out
    // 255.
    noGrain.col[dfGrain] = -1;
    noGrain.col[dfRotation] = -1;
    parts_array_2d open;
    ASSERT_TRUE(PartsFromDemandGrid(open, *grid, noGrain));
    EXPECT_EQ(open.items[0].grain, 255);
    EXPECT_EQ(open.items[0].allow_rotation, 255);
}

TEST_F(DemandRecords, RunReaderFollowsTheGrainOption)
{
    auto grid = mwtest::demandGrid(3);
    grid->setCellData(map[dfGrain], 2, 2);
    grid->setCellData(map[dfGrain], 3, 3);
    grid->setCellText(map[dfGrain], 4, QStringLiteral("1")); // text alone is not a grain for a run
    grid->setChecked(map[dfRotation], 3, true);
    parts_array_2d withGrain, withoutGrain;
    // With the grain option on, grain comes only from cell data, and row 4's text "1" reads as 0.
    // Rotation is then left at 255. With the option off, grain is 255 and rotation comes from the
    // boxes.
    ReadDemandGridForRun(withGrain, *grid, map, true);
    ReadDemandGridForRun(withoutGrain, *grid, map, false);
    const uint8_t grains[] = {2, 0, 0};
    const uint8_t rotations[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(withGrain.items[i].grain, grains[i]) << i;
        EXPECT_EQ(withGrain.items[i].allow_rotation, 255) << i;
        EXPECT_EQ(withoutGrain.items[i].grain, 255) << i;
        EXPECT_EQ(withoutGrain.items[i].allow_rotation, rotations[i]) << i;
    }
}

TEST_F(DemandRecords, FailuresKeepTheRowsReadBefore)
{
    auto grid = mwtest::demandGrid(3);
    grid->setCellText(map[dfLength], 2, QStringLiteral("10"));
    grid->setCellText(map[dfQuantity], 2, QStringLiteral("2"));
    // Row 3's quantity "two" fails the read. Row 2, read before it, stays in parts.
    grid->setCellText(map[dfQuantity], 3, QStringLiteral("two"));
    parts_array_2d parts;
    EXPECT_FALSE(PartsFromDemandGrid(parts, *grid, map));
    ASSERT_EQ(parts.count, 1);
    EXPECT_EQ(parts.items[0].quantity, 2);

    parts_array_2d saved;
    // The save reader throws instead of returning false, but likewise keeps the row read before
    // the failure.
    EXPECT_THROW(ReadDemandGridForSave(saved, *grid, map), GridConversionError);
    EXPECT_EQ(saved.count, 1);

    DemandColumnMap outside = map;
    // Column 40 lies outside the grid, so the read fails before any row is taken.
    outside.col[dfLabel] = 40;
    parts_array_2d none;
    EXPECT_FALSE(PartsFromDemandGrid(none, *grid, outside));
    EXPECT_EQ(none.count, 0);

    // An absent Quantity column leaves the default.
    DemandColumnMap noQuantity = map;
    // Without a Quantity column, the "two" cell is never read, so row 3 succeeds with quantity 1.
    noQuantity.col[dfQuantity] = -1;
    parts_array_2d q;
    ASSERT_TRUE(PartsFromDemandGrid(q, *grid, noQuantity));
    EXPECT_EQ(q.items[1].quantity, 1);
}

TEST_F(DemandRecords, ImportTakesCheckedRowsWithASize)
{
    gui::DataGrid preview;
    preview.setColCount(4);
    // One fixed header row, then four data rows numbered 1 to 4, with the check boxes in column 0.
    preview.setRowCount(1 + 4);
    preview.setFixedRows(1);
    preview.setColCheckBoxes(0, true);
    DemandColumnMap m;
    for (int& c : m.col)
        c = -1;
    m.col[dfIndex] = 0;
    m.col[dfLength] = 1;
    m.col[dfWidth] = 2;
    m.col[dfLabel] = 3;
    // "a" has length and width. "b" has neither and is skipped although checked. "c" has only a
    // width and is taken. "d" is left unchecked.
    const char* rows[][3] = {{"100", "50", "a"}, {"", "", "b"}, {"", "70", "c"}, {"300", "", "d"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            preview.setCellText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
    preview.setChecked(0, 1, true);
    preview.setChecked(0, 2, true);
    preview.setChecked(0, 3, true); // row 4 unchecked
    parts_array_2d parts;
    ASSERT_TRUE(PartsFromCheckedImportRows(parts, preview, m));
    ASSERT_EQ(parts.count, 2);
    EXPECT_EQ(parts.items[0].label.text, u"a");
    EXPECT_EQ(parts.items[1].label.text, u"c");
    EXPECT_EQ(parts.items[1].source_row, 3);
    // Imported parts leave grain and rotation open (255), take quantity 1 and are marked in use.
    EXPECT_EQ(parts.items[1].grain, 255);
    EXPECT_EQ(parts.items[1].allow_rotation, 255);
    EXPECT_EQ(parts.items[1].quantity, 1);
    EXPECT_EQ(parts.items[1].useit, 1);

    // No Length column: the first checked row ends the import.
    m.col[dfLength] = -1;
    parts_array_2d failed;
    EXPECT_FALSE(PartsFromCheckedImportRows(failed, preview, m));
    EXPECT_EQ(failed.count, 0);
    // The failed import leaves no array behind at all: count 0 and items null.
    EXPECT_EQ(failed.items, nullptr);
}

TEST_F(DemandRecords, AppendingFillsTheBlankRowFirst)
{
    auto grid = mwtest::demandGrid(1);
    parts_array_2d parts;
    for (int i = 0; i < 3; ++i) {
        part_as_number_2d p = samplePart(0);
        p.label.assign_ansi(std::to_string(i).c_str());
        parts.add_part(p, 1);
    }
    AppendPartsToDemandGrid(parts, *grid, map, images);
    // The grid's one blank row is filled first, so three parts give three rows, numbered 1 to 3.
    ASSERT_EQ(grid->dataRowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->cellValue(0, 2 + i), gui::CellValue::fromInt(i + 1));
        EXPECT_EQ(grid->cellText(map[dfLabel], 2 + i), QString::number(i));
    }
    AppendPartToDemandGrid(samplePart(1), *grid, map, images);
    ASSERT_EQ(grid->dataRowCount(), 4);
    EXPECT_EQ(grid->cellText(map[dfMaterial], 5), QStringLiteral("Pine"));
    // A single appended part continues the numbering, as 4.
    EXPECT_EQ(grid->cellValue(0, 5), gui::CellValue::fromInt(4));

    parts_array_2d empty;
    // Appending an empty array leaves the rows as they are.
    AppendPartsToDemandGrid(empty, *grid, map, images);
    EXPECT_EQ(grid->dataRowCount(), 4);

    // A grid without any data row still receives the part.
    auto bare = mwtest::demandGrid(0);
    AppendPartToDemandGrid(samplePart(0), *bare, map, images);
    // A grid with no data row gains one to hold the part.
    EXPECT_EQ(bare->dataRowCount(), 1);
}

TEST_F(DemandRecords, EmptyingTheGrid)
{
    auto grid = mwtest::demandGrid(50);
    grid->setCellText(map[dfLength], 20, QStringLiteral("5"));
    grid->setChecked(map[dfIndex], 2, false);
    // Fifty rows shrink to one. It is numbered 1, has Index checked again, and its cells are
    // unset, so the text on row 20 and the cleared box on row 2 are gone.
    ResetGridToOneRow(*grid);
    ASSERT_EQ(grid->dataRowCount(), 1);
    EXPECT_EQ(grid->cellValue(0, 2), gui::CellValue::fromInt(1));
    EXPECT_TRUE(grid->isChecked(map[dfIndex], 2));
    EXPECT_TRUE(grid->isCellUnset(map[dfLength], 2));

    // Writing an empty array: one blank row in use.
    grid->setCellText(map[dfLength], 2, QStringLiteral("5"));
    parts_array_2d empty;
    // Writing an empty array gives the same single blank row, in use.
    PartsToDemandGrid(empty, *grid, map, images);
    ASSERT_EQ(grid->dataRowCount(), 1);
    EXPECT_TRUE(grid->isChecked(map[dfIndex], 2));
    EXPECT_TRUE(grid->isCellUnset(map[dfLength], 2));
}

TEST_F(DemandRecords, MainWindowReadersAndWriters)
{
    Tf2D window;
    window.ApplyOptionLayouts();
    parts_array_2d parts;
    parts.add_part(samplePart(0), 2);
    parts.add_part(samplePart(1), 5);
    // The window's wrappers run the same converters on sgParts with the window's own map and
    // options.
    window.PartsToMainDemandGrid(&parts);
    EXPECT_EQ(window.sgParts->dataRowCount(), 2);

    parts_array_2d saved;
    window.PartsFromMainDemandGrid(saved);
    ASSERT_EQ(saved.count, 2);
    expectSameFields(saved.items[0], parts.items[0]);
    expectSameFields(saved.items[1], parts.items[1]);

    parts_array_2d run;
    window.PartsFromMainDemandGridForRun(run);
    EXPECT_EQ(run.items[0].grain, 2);
    EXPECT_EQ(run.items[0].allow_rotation, 255);
    // Clearing the grain option switches the run reader the same way as passing false.
    window.cbDemandGrainDirection->setChecked(false);
    parts_array_2d runNoGrain;
    window.PartsFromMainDemandGridForRun(runNoGrain);
    EXPECT_EQ(runNoGrain.items[0].grain, 255);
    EXPECT_EQ(runNoGrain.items[0].allow_rotation, 0);

    window.ClearMainDemandGrid();
    EXPECT_EQ(window.sgParts->dataRowCount(), 1);
    // A null array is handled like an empty one: the single row stays.
    window.PartsToMainDemandGrid(nullptr);
    EXPECT_EQ(window.sgParts->dataRowCount(), 1);
}

} // namespace

namespace {

TEST_F(DemandRecords, GridToRecordsToGridGivesTheSameCells)
{
    edgeband_as_number abs;
    // With "ABS" in the catalog, the band name written back matches the source text.
    abs.name.assign_ansi("ABS");
    project.edge_band_catalog.add(abs);
    auto source = mwtest::demandGrid(3);
    const char* rows[3][8] = {
        // length, width, material, label, band top, grinding right, customer, quantity
        {"1200 1/2", "300", "Oak", "door", "ABS", "1/8", "Ann", "2"},
        {"640", "0", "Pine", "", "", "0", "", "1"},
        {"0.75", "2.5", "", "shelf", "", "3", "Bob", "7"},
    };
    for (int r = 0; r < 3; ++r) {
        const int row = 2 + r;
        const DemandField fields[] = {dfLength, dfWidth, dfMaterial, dfLabel, dfBandTop, dfGrindingRight, dfCustomer};
        for (int f = 0; f < 7; ++f)
            source->setCellText(map[fields[f]], row, QString::fromUtf8(rows[r][f]));
        // Quantity is set as an integer cell, so its text must read back the same after the trip.
        source->setCellInt(map[dfQuantity], row, QString::fromUtf8(rows[r][7]).toInt());
    }
    source->setCellPicture(map[dfGrain], 2, images[1]);
    source->setCellData(map[dfGrain], 2, 1);
    source->setChecked(map[dfRotation], 3, true);
    // Row 4's unchecked Index marks it unused, which gives the red font checked at the end.
    source->setChecked(map[dfIndex], 4, false);
    // Row 3 keeps an unset label; row 2 an empty one: both read as no label.

    parts_array_2d parts;
    ReadDemandGridForSave(parts, *source, map);
    ASSERT_EQ(parts.count, 3);
    EXPECT_EQ(parts.items[0].source_row, 2);
    EXPECT_TRUE(parts.items[1].label.empty());

    auto copy = mwtest::demandGrid(1);
    PartsToDemandGrid(parts, *copy, map, images);
    ASSERT_EQ(copy->dataRowCount(), 3);
    for (int row = 2; row < 5; ++row) {
        // dfBandLeft is never set in the source. It is included to check that an absent band
        // writes back as the same text as the unset cell.
        for (DemandField f : {dfLength, dfWidth, dfMaterial, dfLabel, dfBandTop, dfBandLeft, dfGrindingRight,
                              dfCustomer, dfQuantity})
            EXPECT_EQ(copy->cellText(map[f], row), source->cellText(map[f], row)) << row << " field " << f;
        EXPECT_EQ(copy->cellData(map[dfGrain], row), source->cellData(map[dfGrain], row)) << row;
        EXPECT_EQ(copy->hasPicture(map[dfGrain], row), source->hasPicture(map[dfGrain], row)) << row;
        EXPECT_EQ(copy->isChecked(map[dfRotation], row), source->isChecked(map[dfRotation], row)) << row;
        EXPECT_EQ(copy->isChecked(map[dfIndex], row), source->isChecked(map[dfIndex], row)) << row;
    }
    EXPECT_EQ(copy->cellFontColor(map[dfLength], 4), QColor(Qt::red));
}

} // namespace
