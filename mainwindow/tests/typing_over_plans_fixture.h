#pragma once
// A sheet or a bar plan made by a real run, and a value typed into a cell of
// the demand or the stock and left open there, as a person leaves it before
// going for a command.

#include "plan_mouse_fixture.h"

#include "dialogs/technical_settings_1d.h"

#include <QTest>

namespace mwtest {

enum class Job { Sheets, Bars };
enum class Cell { StockQuantity, StockLength, DemandLength, DemandQuantity };

// A bar run and a cell typed into, for the tables of the tests.
class TypingOverPlansTest : public PlanMouseTest {
protected:
    void barRun()
    {
        fTechnicalSettings1D->eGrosimeaTaieturii1D->setText(QStringLiteral("6"));
        demandRow(0, "1200", "0", "3", "steel");
        stockRow(0, "6000", "0", "2", "steel");
        gui::ScriptedResponder script(failOnSurprise);
        clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_1d().count(), 0);
    }
    gui::DataGrid& gridOf(Cell c) const
    {
        return c == Cell::StockQuantity || c == Cell::StockLength ? *f2D->sgStock : *f2D->sgParts;
    }
    int colOf(Cell c) const
    {
        switch (c) {
        case Cell::StockQuantity: return project.stock_quantity_col;
        case Cell::StockLength: return project.stock_length_col;
        case Cell::DemandLength: return project.parts_length_col;
        case Cell::DemandQuantity: return project.parts_quantity_col;
        }
        return -1;
    }
    // A value a run takes in every column here, which no cell holds yet.
    static QString takenText(Cell c)
    {
        return c == Cell::StockLength ? QStringLiteral("2500")
               : c == Cell::DemandLength ? QStringLiteral("600")
                                         : QStringLiteral("5");
    }
    // Clicks the cell and types without Return: the editor stays open.
    void typeLeftOpen(gui::DataGrid& grid, int col, const QString& text)
    {
        f2D->pcMain->setActivePageIndex(0);
        QCoreApplication::processEvents();
        const int row = grid.firstDataRow();
        grid.scrollToCell(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
        typeKeys(grid, text);
        ASSERT_TRUE(grid.isEditing());
        ASSERT_EQ(grid.editorText(), text);
    }
};

} // namespace mwtest
