/*
 * Tests the main window's commit handlers for the demand (parts) and stock grids on a Tf2DFixture
 * window. Each test sets the project's rounding and the window's show and same-value flags, and
 * hands a text either to a handler or to the grid's own editor. It then checks the text left
 * behind, any message asked, the cells filled, the catalogs and files written, and the hook names
 * recorded in the fixture's log. The commit helper stands in for the grid, so acceptance is read
 * from allowExit. Any expected message is scripted before the handler runs.
 */
#include "mainwindow/grid_utils.h"
#include "mainwindow/window_texts.h"
#include "mainwindow/tf2d.h"
#include "model/catalog_files.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "tf2d_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <set>

namespace {

using mwtest::Tf2DFixture;

// Every hook name a full invalidation writes to the fixture's log. Tests compare sets of these
// names, so order and repeats are ignored here; the ordering test checks them separately.
const std::set<std::string> kAllHooks = {"accept",    "statistics", "results2d",  "results1d",  "history1d",
                                         "history2d", "computePrice", "undoAccept", "runMenu", "toolbar"};

// Collapses the log into a set, so a hook that ran twice compares equal to one that ran once, and
// an empty log gives an empty set.
std::set<std::string> hooksRun(const std::vector<std::string>& log)
{
    return {log.begin(), log.end()};
}

// One row of the table-driven edit test: which grid, which column, the rounding index set before
// the commit, the text typed, and what the text must read after the handler returns, whether
// accepted or refused.
struct EditCase {
    bool stockGrid;
    int col;
    // Written into project.parameters.round_to_fractional_index before each commit; the table uses
    // only 1 and 3.
    int fractionIndex; // 3: 1/16
    QString typed;
    QString stored;    // the text the cell gets when accepted
    QString message;   // empty when accepted
};

// Drives the commit handlers directly, with no editor or focus involved, so the outcome is seen
// only through allowExit and the in-out text.
class CellEditing : public Tf2DFixture {
protected:
    // Runs the grid's commit handler as the grid does; the message asked, if
    // any, is expected.
    bool commit(bool stockGrid, int col, int row, QString& text, const QString& message = {})
    {
        // These scripted answers live only for this one call, so a message the handler asks must
        // be registered here, before the handler runs.
        gui::test::Answers answers;
        if (!message.isEmpty())
            answers.expectMessage(message);
        // Starts false, so a handler that leaves it untouched reads as a refusal.
        bool allowExit = false;
        // The old text passed is empty in both branches. The text is in-out, so the caller sees
        // the handler's trimmed or rounded form afterwards.
        if (stockGrid)
            window->sgStockCellChanged(stock(), col, row, QString(), text, allowExit);
        else
            window->sgPartsCellChanged(parts(), col, row, QString(), text, allowExit);
        return allowExit;
    }
};

TEST_F(CellEditing, TypedValuesAreCheckedAndRounded)
{
    // A const alias used only to read column indices.
    const class project& p = project;
    // Worked examples at index 3: "1 3/32" in a demand width rounds up to "1 1/8", while the same
    // text in a stock length rounds down to "1 1/16". A refused text keeps what was typed apart
    // from trimming, so " abc " comes back as "abc".
    const std::vector<EditCase> cases = {
        // Demand sizes and grinding round up, stock sizes down.
        {false, p.parts_width_col, 3, "1 3/32", "1 1/8", {}},
        {true, p.stock_length_col, 3, "1 3/32", "1 1/16", {}},
        {false, p.parts_length_col, 1, " 2 1/8 ", "2 1/4", {}},
        {true, p.stock_width_col, 1, "2 1/8", "2", {}},
        {false, p.parts_grinding_left_col, 3, "1/32", "1/16", {}},
        {false, p.parts_length_col, 3, " 1250.5 ", "1250.5", {}},
        {false, p.parts_length_col, 3, "0", "0", {}},
        {false, p.parts_length_col, 3, "   ", "", {}},
        {true, p.stock_length_col, 3, " abc ", "abc", lt(txtValueMustBeARealNumber)},
        {false, p.parts_width_col, 3, "-1", "-1", lt(txtValueMustBeGreaterOrEqual)},
        {false, p.parts_width_col, 3, "-0.0000001", "0", {}},
        // Quantities: whole numbers above 0.
        {false, p.parts_quantity_col, 3, " 3 ", "3", {}},
        {false, p.parts_quantity_col, 3, "0", "0", lt(txtValueMustBeGreaterThanZero)},
        {true, p.stock_quantity_col, 3, "-2", "-2", lt(txtValueMustBeGreaterThanZero)},
        {true, p.stock_quantity_col, 3, "2.5", "2.5", lt(txtInvalidNumber)},
        {false, p.parts_quantity_col, 3, "99999999999", "99999999999", lt(txtInvalidNumber)},
        // Priority: whole numbers from 0; price: numbers from 0, in their
        // plain form as a size is.
        {true, p.stock_priority_col, 3, "0", "0", {}},
        {true, p.stock_priority_col, 3, "-1", "-1", lt(txtValueMustBeGreaterOrEqual)},
        {true, p.stock_priority_col, 3, "x", "x", lt(txtInvalidNumber)},
        {true, p.stock_price_col, 3, "0", "0", {}},
        {true, p.stock_price_col, 3, "12.50", "12.5", {}},
        {true, p.stock_priority_col, 3, "+2", "2", {}},
        {true, p.stock_price_col, 3, "-0.5", "-0.5", lt(txtValueMustBeGreaterOrEqual)},
        {true, p.stock_price_col, 3, "1e3", "1e3", lt(txtInvalidNumber)},
        {true, p.stock_price_col, 3, "inf", "inf", lt(txtInvalidNumber)},
        // A label is a text as a pasted or imported one is: trimmed.
        {false, p.parts_label_col, 3, " A 1 ", "A 1", {}},
    };
    for (const EditCase& c : cases) {
        // Names the typed text and the column in any failure, since all the rows share one loop
        // body.
        SCOPED_TRACE(c.typed.toStdString() + " in column " + std::to_string(c.col));
        project.parameters.round_to_fractional_index = c.fractionIndex;
        QString text = c.typed;
        // Every commit uses row 2. Acceptance must match exactly the rows that expect no message.
        const bool accepted = commit(c.stockGrid, c.col, 2, text, c.message);
        EXPECT_EQ(accepted, c.message.isEmpty());
        EXPECT_EQ(text, c.stored);
    }
}

TEST_F(CellEditing, PriceFollowsTheUsersDecimalSeparator)
{
    // Where the comma is the decimal separator a point is the decimal mark
    // too, as in a size, but not one that groups thousands.
    platform::setDecimalSeparator(',');
    // With the comma as separator, "12,5" is taken, and "12.5" is taken too but stored with a
    // comma. "1.250" is refused.
    QString text = "12,5";
    EXPECT_TRUE(commit(true, project.stock_price_col, 2, text));
    text = "12.5";
    EXPECT_TRUE(commit(true, project.stock_price_col, 2, text));
    EXPECT_EQ(text, "12,5");
    text = "1.250";
    EXPECT_FALSE(commit(true, project.stock_price_col, 2, text, lt(txtInvalidNumber)));
    // Back on the point separator, a comma is no decimal mark, so "12,5" is refused.
    platform::setDecimalSeparator('.');
    text = "12,5";
    EXPECT_FALSE(commit(true, project.stock_price_col, 2, text, lt(txtInvalidNumber)));
}

TEST_F(CellEditing, ARefusedCellStaysInTheEditorWithItsTrimmedText)
{
    // The grid needs a shown, active window for focus and its inline editor to work.
    ASSERT_TRUE(gui::test::showActive(*window));
    gui::DataGrid& grid = stock();
    grid.setFocus();
    ASSERT_TRUE(grid.setFocusCell(project.stock_length_col, 2));
    // beginEdit opens the editor with the text already in it, and commitEdit then runs the stock
    // handler on that text.
    ASSERT_TRUE(grid.beginEdit(" abc "));
    {
        gui::test::Answers answers;
        answers.expectMessage(lt(txtValueMustBeARealNumber));
        EXPECT_FALSE(grid.commitEdit());
    }
    // After a refusal the editor stays open holding the trimmed text, and the cell itself stays
    // unset.
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editorText(), "abc");
    EXPECT_TRUE(grid.isCellUnset(project.stock_length_col, 2));
    grid.setEditorText("1 3/32");
    // The second commit closes the editor, writes the rounded text to the cell and sets
    // StockChanged.
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.cellText(project.stock_length_col, 2), "1 1/16");
    EXPECT_TRUE(window->StockChanged);
    window->hide();
}

// A refused text is checked before anything goes: the results, the marks
// and the flags stay. A text taken invalidates everything.
TEST_F(CellEditing, ATakenEditInvalidatesTheResultsARefusedOneNothing)
{
    // A colour that only an invalidation resets, so it shows whether a refused commit cleared
    // anything.
    parts().setCellBackground(project.parts_length_col, 2, Qt::magenta);
    QString text = "abc";
    EXPECT_FALSE(commit(false, project.parts_length_col, 2, text, lt(txtValueMustBeARealNumber)));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->DemandChanged);
    EXPECT_EQ(parts().cellBackground(project.parts_length_col, 2), QColor(Qt::magenta));

    text = "700";
    EXPECT_TRUE(commit(false, project.parts_length_col, 2, text));
    // The taken demand edit runs every hook, resets the cell to white, and sets only the demand
    // flag.
    EXPECT_EQ(hooksRun(log), kAllHooks);
    EXPECT_TRUE(window->DemandChanged);
    EXPECT_FALSE(window->StockChanged);
    EXPECT_EQ(parts().cellBackground(project.parts_length_col, 2), QColor(Qt::white));

    log.clear();
    // The label cell is filled first, so the commit changes "x" to "label".
    stock().setCellText(project.stock_label_col, 2, "x");
    text = "label";
    EXPECT_TRUE(commit(true, project.stock_label_col, 2, text));
    EXPECT_EQ(hooksRun(log), kAllHooks);
    EXPECT_TRUE(window->StockChanged);
}

TEST_F(CellEditing, SuppressedHandlersDoNothing)
{
    // With both suppression flags set, each handler returns before checking anything. No message
    // is scripted for the invalid text, the text is left as given, and no hook runs.
    window->m_demandCellChangeSuppressed = true;
    window->m_stockCellChangeSuppressed = true;
    QString text = "abc"; // no message expected
    bool allowExit = true;
    window->sgPartsCellChanged(parts(), project.parts_length_col, 2, {}, text, allowExit);
    window->sgStockCellChanged(stock(), project.stock_length_col, 2, {}, text, allowExit);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->DemandChanged || window->StockChanged);
    EXPECT_EQ(text, "abc");
}

TEST_F(CellEditing, InvalidationRunsItsStepsInOrderAndKeepsExtrasUnlessAsked)
{
    // ifPlansMayGo hands the callback a PlansMayGo token, which InvalidateResults takes by move.
    window->ifPlansMayGo([this](Tf2D::PlansMayGo&& go) {
        window->InvalidateResults(std::move(go), Tf2D::DataGridKind::Demand, Tf2D::ivAll);
    });
    const std::vector<std::string> usual = {"accept",       "statistics", "results2d", "results1d", "history1d",
                                            "history2d",    "computePrice", "undoAccept", "runMenu", "toolbar"};
    // Compared as a vector, so this checks both the order of the steps and that each runs once.
    EXPECT_EQ(log, usual);
    EXPECT_TRUE(window->DemandChanged);

    log.clear();
    // The extra flag adds exactly one "extras" step, and the trailing true leaves DemandChanged
    // false.
    window->ifPlansMayGo([this](Tf2D::PlansMayGo&& go) {
        window->InvalidateResults(std::move(go), Tf2D::DataGridKind::Demand,
                                  Tf2D::ivAll | Tf2D::ivClearExtraComponents, true);
    });
    EXPECT_EQ(std::count(log.begin(), log.end(), "extras"), 1);
    EXPECT_FALSE(window->DemandChanged); // a load or New clears it
}

TEST_F(CellEditing, NewMaterialsJoinTheCatalogOnceWhateverTheirCase)
{
    // Seeds the catalog with one material and refills the combo from it, so the count starts at 1.
    material_as_number_2d oak;
    oak.name.text = u"Oak";
    project.materials_catalog.add(oak);
    FillMaterialCombo(*window->cbTipuriMateriale, project);

    QString text = " Birch 18 ";
    // The trimmed name is appended as item 1, with a white colour and no file name, and the combo
    // can find it.
    EXPECT_TRUE(commit(true, project.stock_material_col, 2, text));
    EXPECT_EQ(text, "Birch 18");
    ASSERT_EQ(project.materials_catalog.count, 2);
    EXPECT_EQ(project.materials_catalog.items[1].name.text, u"Birch 18");
    EXPECT_EQ(project.materials_catalog.items[1].color, 0xFFFFFF);
    EXPECT_TRUE(project.materials_catalog.items[1].filename.text.empty());
    EXPECT_GE(window->cbTipuriMateriale->findNoCase("Birch 18"), 0);

    materials_array_2d onDisk;
    // The catalog is also written to materials.xml in the fixture's home folder, and reading it
    // back gives both entries.
    ASSERT_TRUE(LoadMaterialsXmlFile(onDisk, platform::utf8ToUtf16(home.file("materials.xml"))));
    EXPECT_EQ(onDisk.count, 2);

    // The demand grid uses the same list; a case variant is no new material.
    text = "BIRCH 18";
    // "BIRCH 18" and "oak" match existing entries when case is ignored, so the count stays 2.
    EXPECT_TRUE(commit(false, project.parts_material_col, 2, text));
    text = "oak";
    EXPECT_TRUE(commit(false, project.parts_material_col, 2, text));
    EXPECT_EQ(project.materials_catalog.count, 2);
}

TEST_F(CellEditing, NewEdgeBandsJoinTheCatalogOnlyWhileBandsAreShown)
{
    const int bandCol = project.parts_band_left_col;
    QString text = "PVC 2";
    // With the band box unchecked the text is still taken, but no band joins the catalog.
    EXPECT_TRUE(commit(false, bandCol, 2, text));
    EXPECT_EQ(project.edge_band_catalog.count, 0);

    // Once the box is checked, the trimmed name is added with a white colour and price 0, and
    // edgebands.xml is written.
    window->cbCant->setChecked(true);
    text = " PVC 2 ";
    EXPECT_TRUE(commit(false, bandCol, 2, text));
    EXPECT_EQ(text, "PVC 2");
    ASSERT_EQ(project.edge_band_catalog.count, 1);
    EXPECT_EQ(project.edge_band_catalog.items[0].name.text, u"PVC 2");
    EXPECT_EQ(project.edge_band_catalog.items[0].color, 0xFFFFFF);
    EXPECT_DOUBLE_EQ(project.edge_band_catalog.items[0].price, 0.0);
    EXPECT_TRUE(platform::fileExists(home.file("edgebands.xml")));
}

TEST_F(CellEditing, NoWorkingFolderKeepsTheNewMaterialInMemoryOnly)
{
    // With an empty WorkingDir the material still joins the catalog in memory, but no
    // materials.xml is written in the current folder.
    project.WorkingDir.clear();
    QString text = "Pine";
    EXPECT_TRUE(commit(true, project.stock_material_col, 2, text));
    EXPECT_EQ(project.materials_catalog.count, 1);
    EXPECT_FALSE(platform::fileExists("materials.xml"));
}

TEST_F(CellEditing, ATrimGoesRoundedToAllEdgesWhenAsked)
{
    project.parameters.round_to_fractional_index = 3;
    const class project& p = project;
    // At index 3, "1/10" becomes "1/8" whether the trim box is off or on.
    QString text = "1/10";
    // A trim column is checked by its kind, shown or not (a hidden one is
    // never typed into; the normaliser rounds it all the same).
    EXPECT_TRUE(commit(true, p.stock_trim_left_col, 2, text));
    EXPECT_EQ(text, "1/8");
    text = "1/10";

    window->cbTrim->setChecked(true);
    EXPECT_TRUE(commit(true, p.stock_trim_left_col, 2, text));
    EXPECT_EQ(text, "1/8");
    // Without sameTrim, the other trim columns stay untouched.
    EXPECT_TRUE(stock().isCellUnset(p.stock_trim_top_col, 2));

    // With sameTrim set, a taken trim goes, rounded, into all four trim columns: " 5 1/10 "
    // becomes "5 1/8" everywhere.
    sameTrim = true;
    text = " 5 1/10 ";
    EXPECT_TRUE(commit(true, p.stock_trim_left_col, 2, text));
    for (int col : {p.stock_trim_top_col, p.stock_trim_left_col, p.stock_trim_bottom_col, p.stock_trim_right_col})
        EXPECT_EQ(stock().cellText(col, 2), "5 1/8") << col;
    EXPECT_EQ(text, "5 1/8");

    // A refused trim is copied nowhere.
    text = "-1";
    // The trim is refused at the top column, so the right column keeps its earlier "5 1/8".
    EXPECT_FALSE(commit(true, p.stock_trim_top_col, 2, text, lt(txtValueMustBeGreaterOrEqual)));
    EXPECT_EQ(stock().cellText(p.stock_trim_right_col, 2), "5 1/8");
}

TEST_F(CellEditing, BandAndGrindingGoToAllEdgesOnceTakenWhenAsked)
{
    project.parameters.round_to_fractional_index = 3;
    const class project& p = project;
    const int bands[] = {p.parts_band_top_col, p.parts_band_left_col, p.parts_band_bottom_col, p.parts_band_right_col};
    const int grind[] = {p.parts_grinding_top_col, p.parts_grinding_left_col, p.parts_grinding_bottom_col,
                         p.parts_grinding_right_col};
    window->cbCant->setChecked(true);
    window->cbGrinding->setChecked(true);
    QString text = "PV";
    EXPECT_TRUE(commit(false, bands[2], 2, text));
    EXPECT_TRUE(parts().isCellUnset(bands[0], 2)); // the setting is off

    // With both same-value flags set, committing the band again at the bottom column copies it to
    // all four band columns. A grinding committed at the top goes, rounded, to all four grinding
    // columns.
    sameBand = true;
    sameGrinding = true;
    EXPECT_TRUE(commit(false, bands[2], 2, text));
    text = " 1/10 ";
    EXPECT_TRUE(commit(false, grind[0], 2, text));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts().cellText(bands[i], 2), "PV");
        EXPECT_EQ(parts().cellText(grind[i], 2), "1/8"); // as taken: rounded
    }

    // A refused grinding is copied nowhere; hidden band columns not at all.
    text = "-1";
    EXPECT_FALSE(commit(false, grind[1], 2, text, lt(txtValueMustBeGreaterOrEqual)));
    EXPECT_EQ(parts().cellText(grind[3], 2), "1/8");
    // With the band columns hidden, a band edit is no longer copied, so the top band keeps "PV".
    window->cbCant->setChecked(false);
    text = "ABS";
    EXPECT_TRUE(commit(false, bands[1], 2, text));
    EXPECT_EQ(parts().cellText(bands[0], 2), "PV");
}

TEST_F(CellEditing, TheUseHeaderBoxTurnsEveryRowAndItsColour)
{
    gui::DataGrid& grid = parts();
    window->cbDemandIndex->setChecked(true); // the use column shows its header box
    grid.setRowCount(5);
    const int use = project.parts_index_col;
    // Ticks the use box in rows 2 to 4; the handler is later called with row 1, where the header
    // box sits.
    for (int r = 2; r < 5; ++r)
        grid.setCellCheckBox(use, r, true);
    grid.setColChecked(use, true);
    window->DemandChanged = false;
    log.clear();

    // Unticking the header box unticks every data row and turns its cells red. This invalidation
    // runs every hook except computePrice.
    window->sgPartsCheckBoxChanged(grid, use, 1, false);
    for (int r = 2; r < 5; ++r) {
        EXPECT_FALSE(grid.isChecked(use, r)) << r;
        EXPECT_EQ(grid.cellFontColor(project.parts_length_col, r), QColor(Qt::red)) << r;
    }
    EXPECT_TRUE(window->DemandChanged);
    std::set<std::string> expected = kAllHooks;
    expected.erase("computePrice");
    EXPECT_EQ(hooksRun(log), expected);

    // Ticking one row again turns its font back to black.
    grid.setChecked(use, 3, true);
    EXPECT_EQ(grid.cellFontColor(project.parts_length_col, 3), QColor(Qt::black));
}

TEST_F(CellEditing, TheRotationHeaderBoxTurnsTheRotationColumn)
{
    gui::DataGrid& grid = parts();
    window->cbDemandIndex->setChecked(true);
    grid.setRowCount(4);
    const int rot = project.parts_rotation_col;
    for (int r = 2; r < 4; ++r)
        grid.setCellCheckBox(rot, r, true);
    grid.setChecked(project.parts_index_col, 2, false);
    // Ticking the rotation header ticks every rotation box but leaves the use column as it was.
    grid.setChecked(rot, 1, true);
    for (int r = 2; r < 4; ++r)
        EXPECT_TRUE(grid.isChecked(rot, r)) << r;
    EXPECT_FALSE(grid.isChecked(project.parts_index_col, 2));
}

TEST_F(CellEditing, CheckBoxesAreIgnoredWhileTheGridIsRefilled)
{
    // Each flag alone makes the box handler return without logging or marking the demand changed.
    // Each flag is reset before the next, so only one is set at a time.
    for (bool Tf2D::*flag : {&Tf2D::LoadingDemand, &Tf2D::GridsRefilling, &Tf2D::m_planChangingDemandRows}) {
        (*window).*flag = true;
        window->sgPartsCheckBoxChanged(parts(), project.parts_index_col, 2, false);
        (*window).*flag = false;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->DemandChanged);
}

TEST_F(CellEditing, StockUseBoxAndClearedCellsInvalidate)
{
    gui::DataGrid& grid = stock();
    // Unticking a stock row's use box turns its cells red and runs every hook.
    grid.setChecked(project.stock_index_col, 2, false);
    EXPECT_EQ(grid.cellFontColor(project.stock_length_col, 2), QColor(Qt::red));
    EXPECT_EQ(hooksRun(log), kAllHooks);
    EXPECT_TRUE(window->StockChanged);

    // Cells cleared with the Delete key; an empty cell is nothing to clear.
    auto clear = [this](gui::DataGrid& g, int col) {
        // Clears the log first so each Delete is judged alone, and focuses the cell before the key
        // press.
        log.clear();
        ASSERT_TRUE(g.setFocusCell(col, 2));
        QTest::keyClick(&g, Qt::Key_Delete);
    };
    clear(grid, project.stock_length_col);
    // The length cell starts empty, so Delete runs no hook.
    EXPECT_TRUE(log.empty());
    grid.setCellText(project.stock_length_col, 2, QStringLiteral("2000"));
    clear(grid, project.stock_length_col);
    EXPECT_TRUE(grid.isCellUnset(project.stock_length_col, 2));
    std::set<std::string> stockCleared = kAllHooks;
    // A cleared stock cell runs every hook but toolbar. A cleared demand cell also skips
    // computePrice.
    stockCleared.erase("toolbar");
    EXPECT_EQ(hooksRun(log), stockCleared);

    parts().setCellText(project.parts_length_col, 2, QStringLiteral("300"));
    clear(parts(), project.parts_length_col);
    std::set<std::string> demandCleared = stockCleared;
    demandCleared.erase("computePrice");
    EXPECT_EQ(hooksRun(log), demandCleared);
    EXPECT_TRUE(window->DemandChanged);
}

} // namespace
