/*
 * Writes the shared cell kinds. A box cell gets a check box only when it has none, and then its
 * state is set; a fraction is written as FormatFraction's text.
 */
#include "mainwindow/grid_cell_writers.h"

#include "mainwindow/grid_utils.h"
#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"

void writeCheckBox(gui::DataGrid& grid, int col, int row, bool checked)
{
    if (!grid.hasCheckBox(col, row))
        grid.setCellCheckBox(col, row, true);
    grid.setChecked(col, row, checked);
}

void writeUseBox(gui::DataGrid& grid, int col, int row, bool inUse)
{
    if (!grid.hasCheckBox(col, row))
        grid.setCellCheckBox(col, row, true, Qt::AlignLeft | Qt::AlignVCenter);
    grid.setChecked(col, row, inUse);
    // The colour is written on every call, so the row's font and its use box stay in step.
    SetGridRowFontColor(&grid, row, inUse);
}

void writeFraction(gui::DataGrid& grid, int col, int row, const fractional_double& value)
{
    grid.setCellText(col, row, QString::fromStdU16String(FormatFraction(value)));
}
