#include "mainwindow/grid_cell_writers.h"

#include "mainwindow/grid_utils.h"
#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"

void writeGrainCell(gui::DataGrid& grid, int col, int row, uint8_t grain, const QList<QPixmap>& grainImages)
{
    grid.setCellText(col, row, QString());
    if ((grain == 1 || grain == 2) && grain < grainImages.size()) {
        grid.setCellPicture(col, row, grainImages.at(grain), Qt::AlignCenter);
        grid.setCellData(col, row, grain);
    } else if (grain == 1 || grain == 2) {
        // No picture to show, but the grain must survive the round trip.
        grid.clearCellPicture(col, row);
        grid.setCellData(col, row, grain);
    } else {
        grid.clearCellPicture(col, row);
        grid.setCellData(col, row, 0);
    }
}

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
    SetGridRowFontColor(&grid, row, inUse);
}

void writeFraction(gui::DataGrid& grid, int col, int row, const fractional_double& value)
{
    grid.setCellText(col, row, QString::fromStdU16String(FormatFraction(value)));
}
