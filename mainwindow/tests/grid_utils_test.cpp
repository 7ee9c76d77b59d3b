/*
 * Tests the main window's grid helpers. They cover reading percent text, setting and clearing
 * colours on data cells, picking a free numbered bitmap name in a folder, and filling material and
 * edge-band combo boxes from the project's catalogs, including swatch pictures. They also cover
 * releasing the objects held in a grid's material-type column. Only the catalog tests use the
 * settings fixture, while the others build their own grid or temporary folder. The
 * decimal-separator test changes a shared setting and restores it itself.
 */
#include "mainwindow/grid_utils.h"

#include "mw_test_support.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/combo_box.h"
#include "platform/locale.h"

#include <QTemporaryDir>

namespace {

using mwtest::SettingsFixture;

TEST(ParsePercentText, ReadsPercentagesAndFallsBackTo100)
{
    struct Case {
        const char* text;
        double expected;
    };
    // A percent sign and spaces are accepted. Zero, text that is not a number, empty text, a lone
    // "%" and 0.005 all give 100, while 0.01 is kept. Values at or below 0.005 fall back to the
    // default.
    const Case cases[] = {{"150%", 150}, {" 75 % ", 75}, {"0", 100}, {"abc", 100}, {"0.005%", 100},
                          {"100", 100}, {"", 100}, {"%", 100}, {"0.01", 0.01}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParsePercentText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ParsePercentText, UsesTheUsersDecimalSeparator)
{
    // The separator is shared, so it is saved and put back; EXPECT_DOUBLE_EQ does not return
    // early, so the restore always runs.
    const char saved = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    EXPECT_DOUBLE_EQ(ParsePercentText(QStringLiteral("12,5%")), 12.5);
    platform::setDecimalSeparator(saved);
}

TEST(SetGridRowFontColor, ColoursDataRowsOnly)
{
    auto grid = mwtest::demandGrid(2);
    grid->setFixedCols(1);
    const QColor headerBefore = grid->cellFontColor(3, 0);
    // Row 0 is a fixed header row, so colouring it changes nothing.
    SetGridRowFontColor(grid.get(), 0, false);
    EXPECT_EQ(grid->cellFontColor(3, 0), headerBefore);

    // false paints the data cells of the row red and true paints them black. The fixed column and
    // other rows keep their colours.
    SetGridRowFontColor(grid.get(), 3, false);
    for (int col = 1; col < grid->colCount(); ++col)
        EXPECT_EQ(grid->cellFontColor(col, 3), QColor(Qt::red)) << col;
    EXPECT_NE(grid->cellFontColor(0, 3), QColor(Qt::red)); // the fixed column keeps its colour
    EXPECT_NE(grid->cellFontColor(1, 2), QColor(Qt::red));
    SetGridRowFontColor(grid.get(), 3, true);
    EXPECT_EQ(grid->cellFontColor(5, 3), QColor(Qt::black));
    // A null grid and a row past the end must simply be ignored; the test fails only by crashing.
    SetGridRowFontColor(nullptr, 3, true);
    SetGridRowFontColor(grid.get(), 99, true);
}

TEST(ClearGridColors, WhitensDataCellsButNotFixedOnes)
{
    auto grid = mwtest::demandGrid(2);
    grid->setFixedCols(1);
    const QColor magenta(255, 0, 255);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->colCount(); ++col)
            grid->setCellBackground(col, row, magenta);
    // Data cells turn white, while the fixed column and the header rows keep magenta.
    ClearGridColors(*grid);
    for (int row = 2; row < grid->rowCount(); ++row) {
        EXPECT_EQ(grid->cellBackground(0, row), magenta);
        for (int col = 1; col < grid->colCount(); ++col)
            EXPECT_EQ(grid->cellBackground(col, row), QColor(Qt::white));
    }
    EXPECT_EQ(grid->cellBackground(4, 0), magenta);
}

TEST(FindFreeBitmapName, TakesTheFirstFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(FindFreeBitmapName(dir.path(), QStringLiteral("oak")), QStringLiteral("oak0.bmp"));
    for (const char* name : {"oak0.bmp", "oak1.bmp", "pine2.bmp"})
        platform::writeFileAtomic(platform::joinPath(dir.path().toStdString(), name), "x");
    // oak0 and oak1 are taken, so oak2 is the first free number. pine2.bmp has another base name
    // and does not count.
    EXPECT_EQ(FindFreeBitmapName(dir.path(), QStringLiteral("oak")), QStringLiteral("oak2.bmp"));
}

class CatalogCombos : public SettingsFixture {};

TEST_F(CatalogCombos, MaterialsComeSortedAfterTheEmptyItem)
{
    material_as_number_2d m;
    m.name.assign_ansi("Pine");
    project.materials_catalog.add(m);
    m.name.assign_ansi("Birch");
    project.materials_catalog.add(m);
    gui::ComboBox box;
    box.addItem(QStringLiteral("stale"));
    // The stale item is removed. The empty item comes first, then the names in sorted order, not
    // in the order they were added.
    FillMaterialCombo(box, project);
    EXPECT_EQ(box.items(), (QStringList{QString(), QStringLiteral("Birch"), QStringLiteral("Pine")}));

    edgeband_as_number b;
    b.name.assign_ansi("Oak 2mm");
    project.edge_band_catalog.add(b);
    b.name.assign_ansi("ABS");
    project.edge_band_catalog.add(b);
    // Refilling the same box replaces the material items with the edge bands.
    FillEdgeBandCombo(box, project);
    EXPECT_EQ(box.items(), (QStringList{QString(), QStringLiteral("ABS"), QStringLiteral("Oak 2mm")}));
}

TEST_F(CatalogCombos, EdgeBandSwatchesFromColourOrPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    project.WorkingDir = (dir.path() + QLatin1Char('/')).toStdU16String();
    edgeband_as_number red;
    red.name.assign_ansi("Red");
    // This colour value is expected to show as a red swatch.
    red.color = 0x0000FF;
    project.edge_band_catalog.add(red);
    edgeband_as_number missing;
    missing.name.assign_ansi("Walnut");
    missing.filename.assign_ansi("walnut.bmp");
    project.edge_band_catalog.add(missing);

    gui::ComboBox box;
    QList<QPixmap> images;
    // The stale pixmap is expected to be replaced. Afterwards images holds one swatch per band,
    // and each item's data is its index into images.
    images.append(QPixmap(4, 4));
    FillEdgeBandImageCombo(box, images, project);

    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), QString());
    EXPECT_EQ(box.itemText(1), QStringLiteral("Red"));
    EXPECT_EQ(box.itemText(2), QStringLiteral("Walnut"));
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(box.itemData(1).toInt(), 0);
    EXPECT_EQ(box.itemData(2).toInt(), 1);
    EXPECT_EQ(mwtest::pictureColor(images[0]), QColor(Qt::red));
    // Walnut's picture file is absent, so it gets a white swatch whose corner pixel is black.
    EXPECT_EQ(mwtest::pictureColor(images[1]), QColor(Qt::white));
    EXPECT_EQ(images[1].toImage().pixelColor(0, 0), QColor(Qt::black));
    // Filling also creates the EdgeBand folder under the working folder.
    EXPECT_TRUE(platform::folderExists(platform::joinPath(dir.path().toStdString(), "EdgeBand")));
}

} // namespace

namespace {

TEST(FreeMaterialTypeCellData, ReleasesTheRecordsOfVisibleColumn3)
{
    struct Swatch {
        int color = 0;
    };
    gui::DataGrid grid;
    grid.setColCount(5);
    grid.setRowCount(3);
    grid.setFixedRows(1);
    grid.setColVisible(1, false); // visible column 3 is absolute column 4
    auto swatch = std::make_shared<Swatch>();
    std::weak_ptr<Swatch> ref = swatch;
    grid.setCellObject(4, 2, std::move(swatch));
    grid.setCellData(4, 2, 99);
    auto other = std::make_shared<Swatch>();
    grid.setCellObject(3, 2, other);
    // The object in visible column 3 is released and that cell's data reset to 0. The object in
    // absolute column 3 stays where it was.
    FreeMaterialTypeCellData(grid);
    EXPECT_TRUE(ref.expired());
    EXPECT_EQ(grid.cellData(4, 2), 0);
    EXPECT_EQ(grid.cellObject<Swatch>(3, 2), other.get());
}

} // namespace
