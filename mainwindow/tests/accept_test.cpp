// Accept and Undo Accept through the real window: a workshop's demand and
// stock typed into the grids, a run, the result taken into the inventory and
// put back, the history rows stored with the stock, and every failure
// leaving the window and the files as they were before the command.

#include "control/cutting_software_2d.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/history_records.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/edit.h"
#include "platform/gui/spreadsheet.h"
#include "platform/text.h"
#include "platform/tests/xml_well_formed.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace {

using mwtest::StartedProgramTest;
using mwtest::failOnSurprise;
using mwtest::type;

// What a person sees of one cell, and the defects a stock row carries.
struct CellState {
    QString text;
    bool hasBox = false;
    bool checked = false;
    qint64 data = 0;
    QColor font;
    std::vector<std::tuple<double, double, double, double>> defects;

    bool operator==(const CellState& o) const
    {
        return text == o.text && hasBox == o.hasBox && checked == o.checked && data == o.data && font == o.font &&
               defects == o.defects;
    }
};

void PrintTo(const CellState& c, std::ostream* out)
{
    *out << '"' << c.text.toStdString() << '"' << (c.hasBox ? (c.checked ? " [x]" : " [ ]") : "") << " data "
         << c.data << " defects " << c.defects.size();
}

using GridState = std::vector<std::vector<CellState>>;

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

GridState stateOf(const gui::DataGrid& grid, int defectsCol = -1)
{
    GridState rows;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        std::vector<CellState> cells;
        for (int col = 0; col < grid.colCount(); ++col) {
            CellState c;
            c.text = grid.cellText(col, row);
            c.hasBox = grid.hasCheckBox(col, row);
            c.checked = c.hasBox && grid.isChecked(col, row);
            c.data = grid.cellData(col, row);
            c.font = grid.cellFontColor(col, row);
            if (col == defectsCol)
                if (const StockDefectsCellData* list = stockDefects(grid, row, defectsCol))
                    for (const hole& h : list->holes)
                        c.defects.emplace_back(FractionToDouble(h.left), FractionToDouble(h.top),
                                               FractionToDouble(h.right), FractionToDouble(h.bottom));
            cells.push_back(c);
        }
        rows.push_back(cells);
    }
    return rows;
}

class AcceptTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Wastes from 300 on and remnants from 1000 on are worth keeping.
        fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("300"));
        fTechnicalSettings1D->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("1000"));
        history1D = workingDir() + "history1d.xml";
        history2D = workingDir() + "history2d.xml";
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    void demandRow(int row, const QString& length, const QString& width, const QString& quantity,
                   const QString& material)
    {
        mwtest::typeDemandRow(row, length, width, quantity, material);
    }
    void stockRow(int row, const QString& length, const QString& width, const QString& quantity,
                  const QString& material, const QString& price)
    {
        mwtest::typeStockRow(row, length, width, quantity, material);
        type(stock(), project.stock_price_col, row, price);
    }

    // A day's work: oak panels and steel pieces, oak sheets and steel bars,
    // a steel piece put aside (its box off, an end angle stored), an oak
    // sheet with a defect and a spare oak sheet kept out of the runs.
    void typeWorkshopDay(const QString& oakQuantity = QStringLiteral("4"))
    {
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        const int d = parts().firstDataRow();
        demandRow(d, "600", "400", oakQuantity, "oak");
        demandRow(d + 1, "300", "200", "6", "oak");
        demandRow(d + 2, "1200", "0", "4", "steel");
        demandRow(d + 3, "2000", "0", "2", "steel");
        parts().setChecked(project.parts_index_col, d + 3, false);
        parts().setCellText(project.parts_a1_col, d + 3, QStringLiteral("45"));

        const int s = stock().firstDataRow();
        stockRow(s, "2000", "1000", "5", "oak", "40");
        stockRow(s + 1, "6000", "0", "3", "steel", "30");
        stockRow(s + 2, "1000", "500", "2", "oak", "10");
        stock().setChecked(project.stock_index_col, s + 2, false);
        InitStockDefectsCell(stock(), s, project.stock_defects_col);
        hole h;
        h.left = 10;
        h.top = 20;
        h.right = 30;
        h.bottom = 40;
        stockDefects(stock(), s, project.stock_defects_col)->holes.push_back(h);
        stock().setCellInt(project.stock_defects_col, s, 1);
    }

    void run()
    {
        gui::ScriptedResponder script;
        mwtest::clickStart();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_2d().count(), 0);
        ASSERT_GT(g_engine->solutions_1d().count(), 0);
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
    }

    // The number of sheets or bars the result takes from a stock row.
    int usedFrom(int stockGridRow) const
    {
        int used = 0;
        for (int i = 0; i < g_engine->solutions_2d().count(); ++i) {
            const auto* s = &g_engine->solutions_2d().at(i);
            if (s->source_row == stockGridRow)
                used += s->quantity;
        }
        for (int i = 0; i < g_engine->solutions_1d().count(); ++i) {
            const auto* b = &g_engine->solutions_1d().at(i);
            if (b->source_row == stockGridRow)
                used += b->quantity;
        }
        return used;
    }

    QString stockCell(int field, int row) { return stock().cellText(field, row); }
    int pending1D() const { return f2D->PendingHistory1D->count; }
    int pending2D() const { return f2D->PendingHistory2D->count; }
    // The rows the history files hold: none while there is no file, -1 when
    // the file is there but does not read (so it never passes for empty).
    int stored1D() const
    {
        if (!platform::fileExists(history1D))
            return 0;
        what_to_save_to_history_1d_array rows;
        return LoadHistory1DXmlFile(platform::utf8ToUtf16(history1D), rows) ? rows.count : -1;
    }
    int stored2D() const
    {
        if (!platform::fileExists(history2D))
            return 0;
        what_to_save_to_history_2d_array rows;
        return LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), rows) ? rows.count : -1;
    }

    std::string history1D;
    std::string history2D;
};

TEST_F(AcceptTest, TheWorkshopsDayGoesIntoTheInventoryAndTheHistory)
{
    typeWorkshopDay();
    run();
    const int s = stock().firstDataRow();
    const int oakSheets = usedFrom(s);
    const int steelBars = usedFrom(s + 1);
    const int plans = g_engine->solutions_2d().count() + g_engine->solutions_1d().count();
    ASSERT_GT(oakSheets, 0);
    ASSERT_GT(steelBars, 0);
    const std::string emptyHistory1D = mwtest::readAll(history1D);
    const std::string emptyHistory2D = mwtest::readAll(history2D);
    const int materials2D = f2D->pgMaterialStatistics2D->rowCount() - 1;
    const int materials1D = f2D->pgMaterialStatistics1D->rowCount() - 1;
    ASSERT_EQ(materials2D, 1);
    ASSERT_EQ(materials1D, 1);

    {
        gui::ScriptedResponder script; // no message: the stock file is written
        f2D->btnAccept->click();
        script.verifyDone();
    }

    // The commands switch: the result is in the inventory, it may be undone;
    // the plans stay shown.
    EXPECT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), plans);
    EXPECT_GE(f2D->PageC->indexOf(f2D->ts2D), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    EXPECT_TRUE(f2D->StockChanged);

    // The stock grid: the used sheets and bars are gone, the first row keeps
    // its defect, the spare row its box off.
    EXPECT_EQ(stockCell(project.stock_quantity_col, s), QString::number(5 - oakSheets));
    EXPECT_EQ(stockCell(project.stock_quantity_col, s + 1), QString::number(3 - steelBars));
    const StockDefectsCellData* defects = stockDefects(stock(), s, project.stock_defects_col);
    ASSERT_NE(defects, nullptr);
    ASSERT_EQ(defects->holes.size(), 1u);
    EXPECT_EQ(FractionToDouble(defects->holes[0].right), 30.0);
    EXPECT_EQ(stockCell(project.stock_length_col, s + 2), QStringLiteral("1000"));
    EXPECT_FALSE(stock().isChecked(project.stock_index_col, s + 2));

    // Reusable offcuts come back as stock, priced by their share of the
    // sheet's area or the bar's length.
    int offcuts2D = 0;
    int offcuts1D = 0;
    for (int row = s + 3; row < stock().rowCount(); ++row) {
        const double length = stockCell(project.stock_length_col, row).toDouble();
        const double width = stockCell(project.stock_width_col, row).toDouble();
        const double price = stockCell(project.stock_price_col, row).toDouble();
        EXPECT_TRUE(stockCell(project.stock_label_col, row).isEmpty()) << row;
        EXPECT_TRUE(stock().isChecked(project.stock_index_col, row)) << row;
        if (stockCell(project.stock_material_col, row) == QStringLiteral("oak")) {
            ++offcuts2D;
            EXPECT_GE(length, 300.0);
            EXPECT_GE(width, 300.0);
            EXPECT_NEAR(price, 40.0 * length * width / 2000000.0, 1e-6);
        } else {
            ++offcuts1D;
            EXPECT_EQ(stockCell(project.stock_material_col, row), QStringLiteral("steel"));
            EXPECT_GE(length, 1000.0);
            EXPECT_EQ(width, 0.0);
            EXPECT_NEAR(price, 30.0 * length / 6000.0, 1e-6);
        }
    }
    EXPECT_GT(offcuts2D, 0);
    EXPECT_GT(offcuts1D, 0);

    // The demand keeps only what was not cut: the steel piece put aside,
    // with its box off and its end angle.
    ASSERT_EQ(parts().dataRowCount(), 1);
    const int d = parts().firstDataRow();
    EXPECT_EQ(parts().cellText(project.parts_length_col, d), QStringLiteral("2000"));
    EXPECT_EQ(parts().cellText(project.parts_quantity_col, d), QStringLiteral("2"));
    EXPECT_FALSE(parts().isChecked(project.parts_index_col, d));
    EXPECT_EQ(parts().cellText(project.parts_a1_col, d), QStringLiteral("45"));

    // The stock file holds the accepted stock.
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, project.InventoryPathAndFileName));
    ASSERT_EQ(saved.count, stock().dataRowCount());
    EXPECT_EQ(saved.items[0].quantity, 5 - oakSheets);

    // One row per material is stored with the stock, at once: a kill now
    // loses neither.
    EXPECT_EQ(pending2D(), 0);
    EXPECT_EQ(pending1D(), 0);
    EXPECT_NE(mwtest::readAll(history1D), emptyHistory1D);
    what_to_save_to_history_2d_array written2D;
    what_to_save_to_history_1d_array written1D;
    ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), written2D));
    ASSERT_TRUE(LoadHistory1DXmlFile(platform::utf8ToUtf16(history1D), written1D));
    ASSERT_EQ(written2D.count, materials2D);
    ASSERT_EQ(written1D.count, materials1D);
    const what_to_save_to_history_2d& row2D = written2D.items[0];
    EXPECT_EQ(row2D.material.text, u"oak");
    EXPECT_NEAR(FractionToDouble(row2D.total_used_area), 4 * 600 * 400 + 6 * 300 * 200, 1e-6);
    EXPECT_EQ(FormatFraction(row2D.garbage_waste), f2D->pgMaterialStatistics2D->cellText(3, 1).toStdU16String());
    EXPECT_TRUE(row2D.filename.text.empty()); // no demand file
    EXPECT_TRUE(row2D.comment.text.empty());
    EXPECT_EQ(std::count(row2D.time.text.begin(), row2D.time.text.end(), u'/'), 5);
    const what_to_save_to_history_1d& row1D = written1D.items[0];
    EXPECT_EQ(row1D.material.text, u"steel");
    EXPECT_NEAR(FractionToDouble(row1D.total_used_length), 4 * 1200, 1e-6);
    // What the bars throw away, trims and kerfs included, as the statistics
    // say.
    EXPECT_EQ(FormatFraction(row1D.garbage_waste), f2D->pgMaterialStatistics1D->cellText(3, 1).toStdU16String());
    EXPECT_EQ(row1D.time.text, row2D.time.text);

    // A change of data writes nothing more.
    const std::string once = mwtest::readAll(history2D);
    type(stock(), project.stock_label_col, s, QStringLiteral("A"));
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(mwtest::readAll(history2D), once);
}

// Two accepts and then a kill: the stock file holds the second accept and
// each history holds a row of both.
TEST_F(AcceptTest, EachAcceptStoresItsHistoryRowsWithItsStock)
{
    typeWorkshopDay();
    for (int accept = 1; accept <= 2; ++accept) {
        if (accept == 2) {
            ResetGridToOneRow(parts());
            demandRow(parts().firstDataRow(), "600", "400", "1", "oak");
            demandRow(parts().firstDataRow() + 1, "1200", "0", "1", "steel");
        }
        run();
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnAccept->click();
        script.verifyDone();
        what_to_save_to_history_2d_array written2D;
        what_to_save_to_history_1d_array written1D;
        ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), written2D));
        ASSERT_TRUE(LoadHistory1DXmlFile(platform::utf8ToUtf16(history1D), written1D));
        EXPECT_EQ(written2D.count, accept);
        EXPECT_EQ(written1D.count, accept);
        stock_array_2d saved;
        ASSERT_TRUE(LoadStockXmlFile(saved, project.InventoryPathAndFileName));
        EXPECT_EQ(saved.items[0].quantity, stockCell(project.stock_quantity_col, stock().firstDataRow()).toInt());
    }
}

// The window shows nothing of the histories, so it reads them first when a
// command writes them: rows another program added before are kept under the
// Accept's own; one added after the Accept read the history is not written
// over by Undo Accept, which asks instead.
TEST_F(AcceptTest, AHistoryIsGuardedFromTheCommandThatFirstReadsIt)
{
    typeWorkshopDay();
    run();
    what_to_save_to_history_2d_array others;
    others.resize(2);
    others.items[0].material = my_w_string(u"walnut");
    others.items[1].material = my_w_string(u"beech");
    ASSERT_TRUE(SaveHistory2DXmlFile(platform::utf8ToUtf16(history2D), others));
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    what_to_save_to_history_2d_array written;
    ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), written));
    ASSERT_EQ(written.count, 3);
    EXPECT_EQ(written.items[0].material.text, u"walnut");
    EXPECT_EQ(written.items[1].material.text, u"beech");
    ASSERT_TRUE(f2D->UndoAccept1->isEnabled());

    what_to_save_to_history_2d_array more;
    more.resize(4);
    for (int32_t i = 0; i < 3; ++i)
        more.items[i] = written.items[i];
    more.items[3].material = my_w_string(u"cherry");
    // Put in place as another program does, past this process's writers.
    ASSERT_TRUE(SaveHistory2DXmlFile(platform::utf8ToUtf16(history2D + ".other"), more));
    std::filesystem::rename(history2D + ".other", history2D);
    const std::string changed = mwtest::readAll(history2D);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QStringLiteral("history2d.xml"));
        f2D->UndoAccept1->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(history2D), changed);
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
}

// A sheet trimmed by 10 on every edge, six pieces filling all but a strip
// along two edges: the offcut that goes back to the stock file keeps the
// trim of the edges it shares with the sheet, and no strip of trim alone
// comes back as stock. The statistics count as reused what comes back, and
// the trims as thrown away, in the grids, the workbook and the history.
TEST_F(AcceptTest, OffcutsOfATrimmedSheetNeverCountItsTrimmedEdgesAsUsable)
{
    fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("0"));
    ResetGridToOneRow(parts());
    ResetStockGridToOneRow(stock(), project);
    demandRow(parts().firstDataRow(), "320", "240", "6", "glass");
    const int s = stock().firstDataRow();
    mwtest::typeStockRow(s, "1000", "500", "1", "glass");
    f2D->cbTrim->setChecked(true);
    for (int col : {project.stock_trim_top_col, project.stock_trim_left_col, project.stock_trim_bottom_col,
                    project.stock_trim_right_col})
        type(stock(), col, s, QStringLiteral("10"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_TRUE(f2D->btnAccept->isEnabled());

    // The statistics as shown, and as saved in a workbook.
    auto figure = [](const QString& text) { return FractionToDouble(ParseFraction(text.toStdU16String())); };
    auto listed = [&](const gui::DataGrid& g) {
        std::vector<std::tuple<double, double, int>> rows;
        for (int r = 1; r < g.rowCount(); ++r)
            rows.emplace_back(figure(g.cellText(0, r)), figure(g.cellText(1, r)), g.cellText(3, r).toInt());
        return rows;
    };
    const auto reusedListed = listed(*f2D->pgReusedWaste2D);
    const auto garbageListed = listed(*f2D->pgGarbageWaste2D);
    const gui::DataGrid& m = *f2D->pgMaterialStatistics2D;
    ASSERT_EQ(m.rowCount(), 2);
    const double used = figure(m.cellText(1, 1)), reused = figure(m.cellText(2, 1));
    const double disposed = figure(m.cellText(3, 1));
    EXPECT_EQ(used, 6 * 320 * 240);
    EXPECT_EQ(figure(m.cellText(4, 1)), 1000 * 500);
    EXPECT_EQ(used + reused + disposed, 1000 * 500) << used << " + " << reused << " + " << disposed;
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(f2D->pgMiscel2D->cellText(1, r), m.cellText(r, 1)) << r;
    // The top and left trims are thrown away with the strip inside the
    // bottom trim.
    EXPECT_NE(std::find(garbageListed.begin(), garbageListed.end(), std::tuple(1000.0, 10.0, 1)), garbageListed.end());
    EXPECT_NE(std::find(garbageListed.begin(), garbageListed.end(), std::tuple(10.0, 490.0, 1)), garbageListed.end());
    double garbageArea = 0;
    for (const auto& [l, w, n] : garbageListed)
        garbageArea += l * w * n;
    EXPECT_EQ(garbageArea, disposed);

    f2D->PageC->setCurrentWidget(f2D->ts2D);
    const std::string book = workingDir() + "statistics.xlsx";
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
        script.expectSaveFile(QString::fromStdString(book), 1);
        QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
        script.verifyDone();
    }
    const auto workbook = platform::readSpreadsheet(book);
    ASSERT_TRUE(workbook.ok) << workbook.error;
    auto savedFigure = [&](int r, int c) {
        const platform::SpreadsheetCell& cell = workbook.table.cell(r, c);
        return cell.kind == platform::SpreadsheetCell::Kind::Number ? cell.number
                                                                    : figure(QString::fromStdU16String(cell.text));
    };
    bool materialRowSaved = false;
    for (int r = 0; r < workbook.table.rowCount(); ++r)
        if (workbook.table.cell(r, 0).text == u"glass" && savedFigure(r, 2) == reused && savedFigure(r, 3) == disposed)
            materialRowSaved = true;
    EXPECT_TRUE(materialRowSaved);

    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        script.verifyDone();
    }

    // Reused is exactly what Accept gave back, and the history throws
    // away what the statistics do.
    const int offcutRow = stock().firstDataRow();
    ASSERT_EQ(stock().dataRowCount(), 1);
    const double offcutLength = figure(stock().cellText(project.stock_length_col, offcutRow));
    const double offcutWidth = figure(stock().cellText(project.stock_width_col, offcutRow));
    EXPECT_EQ(reusedListed, (std::vector{std::tuple(offcutLength, offcutWidth, 1)}));
    EXPECT_EQ(reused, offcutLength * offcutWidth);
    what_to_save_to_history_2d_array history;
    ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), history));
    ASSERT_EQ(history.count, 1);
    EXPECT_EQ(FractionToDouble(history.items[0].garbage_waste), disposed);

    // The sheet is used up; what comes back is the strip beside the pieces,
    // 20 x 480 once trimmed, whichever way the plan splits the corner.
    stock_array_2d saved;
    ASSERT_TRUE(LoadStockXmlFile(saved, project.InventoryPathAndFileName));
    ASSERT_EQ(saved.count, 1);
    const stock_as_number_2d& r = saved.items[0];
    EXPECT_EQ(FractionToDouble(r.length) - FractionToDouble(r.trim.left_thick) - FractionToDouble(r.trim.right_thick),
              20.0);
    EXPECT_EQ(FractionToDouble(r.width) - FractionToDouble(r.trim.top_thick) - FractionToDouble(r.trim.bottom_thick),
              480.0);
    // Its right edge is the sheet's: it keeps the sheet's trim there.
    EXPECT_EQ(FractionToDouble(r.trim.right_thick), 10.0);
    EXPECT_EQ(FractionToDouble(r.trim.left_thick), 0.0);
    EXPECT_EQ(FractionToDouble(r.trim.top_thick), 0.0);
}

// A history that does not read is the person's data: the accept sets it
// aside with its bytes, in the same batch as the stock, and a fresh history
// holds the accept's row; nothing waits in memory. Undo Accept, with the
// history damaged again, sets that aside too and leaves a fresh empty one.
TEST_F(AcceptTest, AHistoryThatCannotBeReadIsSetAsideAndAFreshOneHoldsTheRows)
{
    const std::string damaged = "not a history <";
    ASSERT_TRUE(platform::writeFileAtomic(history2D, damaged));
    typeWorkshopDay();
    run();
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("\"history2d.xml.damaged\""));
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(history2D + ".damaged"), damaged);
    EXPECT_EQ(stored2D(), 1);
    EXPECT_EQ(stored1D(), 1);
    EXPECT_EQ(pending1D() + pending2D(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());

    ASSERT_TRUE(platform::writeFileAtomic(history2D, damaged + "2"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("\"history2d.xml.damaged2\""));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(history2D + ".damaged"), damaged);
    EXPECT_EQ(mwtest::readAll(history2D + ".damaged2"), damaged + "2");
    EXPECT_EQ(stored2D(), 0);
    EXPECT_EQ(stored1D(), 0);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
}

// A history whose rows hold what no XML file may hold (as a hand-edited
// file could): the Accept appends its rows and the file it writes is
// well-formed, the old rows kept, whatever they held; Undo Accept takes the
// new rows off and leaves it well-formed too.
TEST_F(AcceptTest, AcceptAppendsToAHistoryHoldingForbiddenCharactersAndWritesItWellFormed)
{
    const std::string held[] = {"a&#xFFFE;b", "a\xEF\xBF\xBF" "b", "a&#1;b", "a&#xD800;b", "a&#xDFFF;b",
                                "Gr\xF6\xDF" "e", "two&#10;lines&#9;tab"};
    std::string rows;
    for (const std::string& text : held)
        rows += "<row><time>t</time><material>" + text + "</material><comment>" + text +
                "</comment><total_used_area>1</total_used_area></row>";
    ASSERT_TRUE(platform::writeFileAtomic(history2D, "<?xml version=\"1.0\"?>\n<data><history2d>" + rows +
                                                         "</history2d></data>\n"));
    typeWorkshopDay();
    run();
    {
        // The rows the Accept keeps pass the one check as a reader's do, and
        // are said once the command is made: the texts left out, the texts
        // kept with a space or U+FFFD.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("were left out"));
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        const std::string told = script.asked().front().text.toStdString();
        EXPECT_NE(told.find("history2d/row[1]/material"), std::string::npos) << told;
        EXPECT_NE(told.find("history2d/row[7]/comment"), std::string::npos) << told;
        EXPECT_NE(told.find("were changed as they were read"), std::string::npos) << told;
    }
    EXPECT_EQ(platform::test::xmlFileProblem(history2D), "");
    EXPECT_EQ(stored2D(), static_cast<int>(std::size(held)) + 1);
    {
        // What the file holds now is what the message said: a text left
        // out is empty, a changed one kept with its replacements.
        what_to_save_to_history_2d_array rows;
        ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), rows));
        EXPECT_EQ(rows.items[0].material.text, u"");
        EXPECT_EQ(rows.items[5].material.text, u"Gr\uFFFD\uFFFDe");
        EXPECT_EQ(rows.items[6].comment.text, u"two lines tab");
    }
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        script.verifyDone();
    }
    EXPECT_EQ(platform::test::xmlFileProblem(history2D), "");
    EXPECT_EQ(stored2D(), static_cast<int>(std::size(held)));
}

TEST_F(AcceptTest, UndoAcceptPutsBothGridsBackExactly)
{
    typeWorkshopDay();
    run();
    // Sorted after the run: no change of data, but the run's rows now lie
    // elsewhere in the grid.
    parts().sortByColumn(project.parts_length_col, false);
    const GridState demandBefore = stateOf(parts());
    const GridState stockBefore = stateOf(stock(), project.stock_defects_col);
    const std::string history1DBefore = mwtest::readAll(history1D);
    const std::string history2DBefore = mwtest::readAll(history2D);
    ASSERT_TRUE(f2D->SaveStockGrid());
    const std::string stockFileBefore = mwtest::readAll(u8(project.InventoryPathAndFileName));

    gui::ScriptedResponder script;
    f2D->btnAccept->click();
    ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
    ASSERT_NE(stateOf(stock(), project.stock_defects_col), stockBefore);
    ASSERT_NE(mwtest::readAll(u8(project.InventoryPathAndFileName)), stockFileBefore);
    ASSERT_NE(mwtest::readAll(history2D), history2DBefore);
    const GridState demandAccepted = stateOf(parts());
    const GridState stockAccepted = stateOf(stock(), project.stock_defects_col);
    f2D->DemandChanged = false;
    f2D->StockChanged = false;

    f2D->UndoAccept1->trigger();
    script.verifyDone();

    EXPECT_EQ(stateOf(parts()), demandBefore);
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_TRUE(f2D->StockChanged);
    // The stock file and the histories the accept wrote are back as they
    // were before, so the next start does not show an accept that was
    // undone.
    EXPECT_EQ(pending1D(), 0);
    EXPECT_EQ(pending2D(), 0);
    EXPECT_EQ(mwtest::readAll(history1D), history1DBefore);
    EXPECT_EQ(mwtest::readAll(history2D), history2DBefore);
    EXPECT_EQ(mwtest::readAll(u8(project.InventoryPathAndFileName)), stockFileBefore);

    // The undone result is offered again, and taken as the first time.
    f2D->btnAccept->click();
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockAccepted);
    EXPECT_EQ(stateOf(parts()), demandAccepted);
    EXPECT_NE(mwtest::readAll(history2D), history2DBefore);
    f2D->UndoAccept1->trigger();
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    EXPECT_EQ(stateOf(parts()), demandBefore);
    EXPECT_EQ(mwtest::readAll(history1D), history1DBefore);
    EXPECT_EQ(mwtest::readAll(history2D), history2DBefore);
    f2D->UndoAccept1Click(); // nothing left to undo
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);

    // A new run can be accepted.
    run();
    f2D->btnAcceptClick();
    EXPECT_NE(mwtest::readAll(history2D), history2DBefore);
    EXPECT_NE(mwtest::readAll(history1D), history1DBefore);
}

TEST_F(AcceptTest, AcceptCurrentTakesOnlyTheSheetOnTheActiveTab)
{
    // Three large panels: two sheets, cut differently.
    typeWorkshopDay(QStringLiteral("3"));
    type(parts(), project.parts_length_col, parts().firstDataRow(), QStringLiteral("900"));
    type(parts(), project.parts_width_col, parts().firstDataRow(), QStringLiteral("900"));
    type(parts(), project.parts_quantity_col, parts().firstDataRow() + 1, QStringLiteral("1"));
    run();
    ASSERT_GE(g_engine->solutions_2d().count(), 2);
    const GridState stockBefore = stateOf(stock(), project.stock_defects_col);
    const int sheets = g_engine->solutions_2d().count();
    const int bars = g_engine->solutions_1d().count();

    f2D->PageC->setCurrentIndex(1);
    const auto* plan = &g_engine->solutions_2d().at(1);
    ASSERT_EQ(f2D->activeSheetPlan(), plan);
    int large = 0;
    for (int k = 0; k < plan->num_pieces; ++k)
        if (FractionToDouble(plan->pieces[k].length) == 900.0)
            large += plan->quantity;

    gui::ScriptedResponder script;
    f2D->miAcceptCurrent->trigger();
    script.verifyDone();

    // Only that sheet's pieces and sheets leave; the bars stay untouched.
    const int s = stock().firstDataRow();
    EXPECT_EQ(stockCell(project.stock_quantity_col, s), QString::number(5 - plan->quantity));
    EXPECT_EQ(stockCell(project.stock_quantity_col, s + 1), QStringLiteral("3"));
    int steelPieces = 0;
    int largeLeft = 0;
    for (int row = parts().firstDataRow(); row < parts().rowCount(); ++row) {
        if (parts().cellText(project.parts_length_col, row) == QStringLiteral("1200"))
            steelPieces = parts().cellText(project.parts_quantity_col, row).toInt();
        if (parts().cellText(project.parts_length_col, row) == QStringLiteral("900"))
            largeLeft = parts().cellText(project.parts_quantity_col, row).toInt();
    }
    EXPECT_EQ(steelPieces, 4);
    EXPECT_EQ(largeLeft, 3 - large);
    // One 2D history row, for that sheet.
    what_to_save_to_history_2d_array rows;
    ASSERT_TRUE(LoadHistory2DXmlFile(platform::utf8ToUtf16(history2D), rows));
    ASSERT_EQ(rows.count, 1);
    EXPECT_EQ(stored1D(), 0);
    EXPECT_NEAR(FractionToDouble(rows.items[0].total_used_area), FractionToDouble(plan->area_covered) * plan->quantity,
                1e-6);
    // Every plan is still shown, in its place.
    ASSERT_EQ(g_engine->solutions_2d().count(), sheets);
    EXPECT_EQ(&g_engine->solutions_2d().at(1), plan);
    EXPECT_EQ(g_engine->solutions_1d().count(), bars);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());

    // Accept All now adds nothing; Undo puts the sheet back.
    f2D->btnAcceptClick();
    EXPECT_EQ(stored2D(), 1);
    f2D->UndoAccept1->trigger();
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    EXPECT_EQ(stored2D(), 0);
}

// Accept and Undo Accept are the plans' to offer: a button or menu item
// switched on behind their back takes nothing. Neither over plans read
// from a file (shown, but no result of this data), nor once the plans went
// with a change of data.
TEST_F(AcceptTest, AControlSwitchedOnBehindThePlansBackAcceptsNothing)
{
    typeWorkshopDay();
    run();
    ASSERT_TRUE(f2D->SaveStockGrid());
    f2D->DemandChanged = false;
    const QString results = QString::fromStdString(workingDir() + "results.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(results);
        f2D->miSaveResultsClick();
        script.expectOpenFile(results);
        f2D->miLoadResultsClick();
        script.verifyDone();
    }
    ASSERT_TRUE(f2D->ResultsFromFile);
    ASSERT_GT(g_engine->solutions_2d().count(), 0);
    ASSERT_FALSE(f2D->btnAccept->isEnabled());
    ASSERT_TRUE(f2D->SaveStockGrid());
    const std::string stockFile = u8(project.InventoryPathAndFileName);
    const std::string stockBefore = mwtest::readAll(stockFile);
    const GridState gridBefore = stateOf(stock(), project.stock_defects_col);

    // Each press is checked on its own: an undo after it would hide an
    // accept that went through.
    const auto nothingTaken = [&](const char* press) {
        SCOPED_TRACE(press);
        EXPECT_EQ(stateOf(stock(), project.stock_defects_col), gridBefore);
        EXPECT_EQ(mwtest::readAll(stockFile), stockBefore);
        EXPECT_EQ(stored1D(), 0);
        EXPECT_EQ(stored2D(), 0);
        EXPECT_EQ(pending1D(), 0);
        EXPECT_EQ(pending2D(), 0);
        EXPECT_FALSE(f2D->plans().acceptOffered());
        EXPECT_FALSE(f2D->plans().undoAcceptOffered());
    };
    const auto pressEverything = [&] {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnAccept->setEnabled(true);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        nothingTaken("Accept");
        f2D->miAcceptAll->setEnabled(true);
        f2D->miAcceptAll->trigger();
        nothingTaken("Accept all");
        f2D->PageC->setCurrentIndex(0);
        f2D->miAcceptCurrent->setEnabled(true);
        f2D->miAcceptCurrent->trigger();
        nothingTaken("Accept current");
        f2D->UndoAccept1->setEnabled(true);
        f2D->UndoAccept1->trigger();
        nothingTaken("Undo Accept");
        script.verifyDone();
    };
    {
        SCOPED_TRACE("plans read from a file");
        pressEverything();
    }

    // A new run's plans dropped by a change of the demand.
    run();
    type(parts(), project.parts_quantity_col, parts().firstDataRow(), QStringLiteral("3"));
    ASSERT_FALSE(f2D->btnAccept->isEnabled());
    SCOPED_TRACE("plans dropped");
    pressEverything();
}

// A stock save that fails takes the accept back whole: the grids, the
// queues and every file are as before the press, the message names the file
// and says nothing was changed, Accept stays on and there is nothing to
// undo. Pressed again it fails the same way; once the file can be written
// the accept is made once.
TEST_F(AcceptTest, AFailedStockSaveLeavesTheWindowAsBeforeWithAcceptOn)
{
    typeWorkshopDay();
    run();
    const int s = stock().firstDataRow();
    const int oakSheets = usedFrom(s);
    const GridState demandBefore = stateOf(parts());
    const GridState stockBefore = stateOf(stock(), project.stock_defects_col);
    // The stock file's place is taken by a folder: the save fails.
    const std::u16string stockFile = project.InventoryPathAndFileName.empty()
                                         ? project.WorkingDir + u"stock2d.xml"
                                         : project.InventoryPathAndFileName;
    const std::u16string blocked = project.WorkingDir + u"blocked.xml";
    ASSERT_TRUE(platform::makeFolders(u8(blocked)));
    project.InventoryPathAndFileName = blocked;

    gui::ScriptedResponder script;
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        // The failed save offers the working-folder choice; the person declines.
        script.expectMessage(QStringLiteral("\"Accept\" was not saved and no file was changed"))
            .expectFolder(std::nullopt);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
        EXPECT_TRUE(f2D->btnAccept->isEnabled());
        EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
        EXPECT_EQ(pending2D() + pending1D(), 0);
        EXPECT_EQ(stored2D() + stored1D(), 0);
        EXPECT_EQ(stateOf(parts()), demandBefore);
        EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    }

    // Saved at last: the commands switch, the rows stored once.
    project.InventoryPathAndFileName = stockFile;
    f2D->miAcceptAll->trigger();
    script.verifyDone();
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(pending2D(), 0);
    EXPECT_EQ(stored2D(), 1);
    EXPECT_EQ(stored1D(), 1);
    EXPECT_EQ(stockCell(project.stock_quantity_col, s), QString::number(5 - oakSheets));
    const GridState accepted = stateOf(stock(), project.stock_defects_col);

    // Pressed again once saved: refused.
    f2D->btnAcceptClick();
    EXPECT_EQ(stored2D(), 1);
    EXPECT_EQ(stored1D(), 1);
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), accepted);
}

// The history's place is taken by a folder: the accept changes no file, says
// which one it could not write, and stays on; once the folder is gone it
// writes them all.
TEST_F(AcceptTest, AnAcceptWhoseHistoryCannotBeWrittenChangesNoFile)
{
    typeWorkshopDay();
    run();
    ASSERT_TRUE(f2D->SaveStockGrid());
    const std::string stockFile = u8(project.InventoryPathAndFileName);
    const std::string stockBefore = mwtest::readAll(stockFile);
    const std::string history1DBefore = mwtest::readAll(history1D);
    const GridState demandBefore = stateOf(parts());
    const GridState stockGridBefore = stateOf(stock(), project.stock_defects_col);
    platform::deleteFile(history2D);
    ASSERT_TRUE(platform::makeFolders(history2D));
    {
        // No command has read the history yet, so nothing of it is lost:
        // the Accept finds the folder where it reads the history, and the
        // person is told the history cannot be written.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("history2d.xml"));
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
        // Why, in the system's words, as every other failed save says it.
        const QString notThere = QStringLiteral("\nThe file could not be written there.");
        ASSERT_FALSE(script.asked().empty());
        const QString told = script.asked().back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("Cannot save the file: ") + QString::fromStdString(history2D) +
                                  notThere + QStringLiteral("\n(") + QString::fromUtf8(std::strerror(EISDIR)) + u')'))
            << told.toStdString();
    }
    EXPECT_EQ(mwtest::readAll(stockFile), stockBefore);
    EXPECT_EQ(mwtest::readAll(history1D), history1DBefore);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(pending1D() + pending2D(), 0);
    EXPECT_EQ(stateOf(parts()), demandBefore);
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockGridBefore);

    ASSERT_TRUE(std::filesystem::remove(history2D));
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    EXPECT_NE(mwtest::readAll(stockFile), stockBefore);
    EXPECT_EQ(stored1D(), 1);
    EXPECT_EQ(stored2D(), 1);
    EXPECT_EQ(pending1D() + pending2D(), 0);
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
}

// Undo Accept while the history cannot be written (its place is taken by a
// folder, the file kept elsewhere meanwhile; permissions would not stop the
// tests' user): the person is told which file (no longer the one this
// window wrote, and not to be reloaded), and nothing is undone: the grids
// and every file still show the accept, and Undo Accept stays on. Once the
// history is back, the undo puts all of it back.
TEST_F(AcceptTest, AnUndoWhoseHistoryCannotBeWrittenIsToldAndUndoesNothing)
{
    typeWorkshopDay();
    run();
    ASSERT_TRUE(f2D->SaveStockGrid());
    const GridState demandBefore = stateOf(parts());
    const GridState stockBefore = stateOf(stock(), project.stock_defects_col);
    const std::string stockFile = u8(project.InventoryPathAndFileName);
    const std::string stockFileBefore = mwtest::readAll(stockFile);
    {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->btnAccept->click();
        script.verifyDone();
    }
    ASSERT_EQ(stored2D(), 1);
    const GridState demandAccepted = stateOf(parts());
    const GridState stockAccepted = stateOf(stock(), project.stock_defects_col);
    const std::string stockFileAccepted = mwtest::readAll(stockFile);
    const std::string history1DAccepted = mwtest::readAll(history1D);
    const std::string history2DAccepted = mwtest::readAll(history2D);

    const std::string keptElsewhere = history2D + ".elsewhere";
    ASSERT_TRUE(platform::renameFile(history2D, keptElsewhere));
    ASSERT_TRUE(platform::makeFolders(history2D));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QString::fromStdString(history2D));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        script.verifyDone();
    }
    EXPECT_EQ(stateOf(parts()), demandAccepted);
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockAccepted);
    EXPECT_EQ(mwtest::readAll(stockFile), stockFileAccepted);
    EXPECT_EQ(mwtest::readAll(history1D), history1DAccepted);
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    EXPECT_FALSE(f2D->btnAccept->isEnabled());

    ASSERT_TRUE(std::filesystem::remove(history2D));
    ASSERT_TRUE(platform::renameFile(keptElsewhere, history2D));
    EXPECT_EQ(mwtest::readAll(history2D), history2DAccepted);
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        script.verifyDone();
    }
    EXPECT_EQ(stateOf(parts()), demandBefore);
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    EXPECT_EQ(mwtest::readAll(stockFile), stockFileBefore);
    EXPECT_EQ(stored1D(), 0);
    EXPECT_EQ(stored2D(), 0);
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
}

TEST_F(AcceptTest, AcceptAndUndoAreRefusedWhileARunIsInProgress)
{
    typeWorkshopDay();
    run();
    const GridState stockBefore = stateOf(stock(), project.stock_defects_col);
    gui::ScriptedResponder script;
    f2D->RunInProgress = true;
    f2D->btnAcceptClick();
    f2D->miAcceptCurrent->trigger();
    f2D->RunInProgress = false;
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), stockBefore);
    EXPECT_EQ(pending2D(), 0);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());

    f2D->btnAcceptClick();
    const GridState accepted = stateOf(stock(), project.stock_defects_col);
    f2D->RunInProgress = true;
    f2D->UndoAccept1->trigger();
    f2D->RunInProgress = false;
    EXPECT_EQ(stateOf(stock(), project.stock_defects_col), accepted);
    EXPECT_EQ(stored2D(), 1);
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
}

} // namespace

namespace {

// The quantity of the named component in a library list; NaN when absent.
double libraryQuantity(const TExtraComponentsList& list, const std::u16string& name)
{
    for (const TListaNode* n = list.head; n; n = n->next)
        if (const extra_component* c = TExtraComponentsList::NodeData(n); c && c->name.text == name)
            return c->quantity;
    return std::nan("");
}

double fileQuantity(const std::string& path, const std::u16string& name)
{
    TExtraComponentsList read;
    if (!LoadExtraComponentsXmlFile(platform::utf8ToUtf16(path), read))
        return std::nan("");
    return libraryQuantity(read, name);
}

size_t filesIn(const std::string& folder)
{
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         ++it)
        ++n;
    return n;
}

} // namespace

// The person keeps 100 hinges in the library, puts 8 into the demand and
// accepts the result: the library file holds 92 at once, Undo Accept writes
// the 100 back, and after another accept a new start shows 92.
TEST_F(AcceptTest, AcceptWritesTheExtraComponentsLibraryAndUndoWritesItBack)
{
    const std::string library = workingDir() + "extracomponents.xml";
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form& form) {
                form.show();
                QCoreApplication::processEvents();
                gui::DataGrid& g = *fExtraComponents->pgExtraComponents;
                mwtest::clickToolCommand(fExtraComponents->btnAdd);
                const int row = g.rowCount() - 1;
                type(g, TfExtraComponents::kNameCol, row, QStringLiteral("Hinge"));
                type(g, TfExtraComponents::kUnitCol, row, QStringLiteral("pcs"));
                type(g, TfExtraComponents::kQuantityCol, row, QStringLiteral("100"));
                QTest::mouseClick(fExtraComponents->bbOk, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QStringLiteral("fExtraComponents"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miExtraComponents);
        script.verifyDone();
    }
    ASSERT_EQ(fileQuantity(library, u"Hinge"), 100.0);

    typeWorkshopDay();
    auto* extra = qobject_cast<QAbstractButton*>(f2D->tbExtraComponents);
    ASSERT_TRUE(extra);
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form& form) {
                form.show();
                QCoreApplication::processEvents();
                gui::DataGrid& g = *fExtraComponentsFromDemand->pgExtraComponents;
                mwtest::clickToolCommand(fExtraComponentsFromDemand->btnAdd);
                const int row = g.rowCount() - 1;
                g.setCellText(TfExtraComponentsFromDemand::kNameCol, row, QStringLiteral("Hinge"));
                type(g, TfExtraComponentsFromDemand::kQuantityCol, row, QStringLiteral("8"));
                QTest::mouseClick(fExtraComponentsFromDemand->bbOk, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QStringLiteral("fExtraComponentsFromDemand"));
        QTest::mouseClick(extra, Qt::LeftButton);
        script.verifyDone();
    }
    ASSERT_EQ(f2D->m_demandExtraComponents->count, 1);

    const size_t backups = filesIn(workingDir() + "backup/extracomponents");
    auto accept = [this] {
        run();
        gui::ScriptedResponder script; // no message
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
        ASSERT_FALSE(f2D->btnAccept->isEnabled());
    };
    accept();
    EXPECT_EQ(libraryQuantity(*f2D->m_extraComponentsLibrary, u"Hinge"), 92.0);
    EXPECT_EQ(fileQuantity(library, u"Hinge"), 92.0);
    EXPECT_EQ(filesIn(workingDir() + "backup/extracomponents"), backups + 1);

    {
        gui::ScriptedResponder script;
        mwtest::pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
        script.verifyDone();
    }
    EXPECT_EQ(libraryQuantity(*f2D->m_extraComponentsLibrary, u"Hinge"), 100.0);
    EXPECT_EQ(fileQuantity(library, u"Hinge"), 100.0);
    ASSERT_EQ(f2D->m_demandExtraComponents->count, 1);

    accept();
    EXPECT_EQ(fileQuantity(library, u"Hinge"), 92.0);
    closeQuietly();
    {
        gui::ScriptedResponder script;
        start();
        script.verifyDone();
    }
    EXPECT_EQ(libraryQuantity(*f2D->m_extraComponentsLibrary, u"Hinge"), 92.0);
    // The editor shows what the library holds.
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form&) {
                gui::DataGrid& g = *fExtraComponents->pgExtraComponents;
                EXPECT_EQ(g.dataRowCount(), 1);
                EXPECT_EQ(g.cellText(TfExtraComponents::kQuantityCol, g.firstDataRow()), QStringLiteral("92"));
                return gui::ModalResult::Cancel;
            },
            QStringLiteral("fExtraComponents"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miExtraComponents);
        script.verifyDone();
    }
}
