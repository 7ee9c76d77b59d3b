// Enabling the grids' toolbar buttons by what the grids hold.

#include "mainwindow/tf2d.h"

#include "mainwindow/grid_rows.h"

namespace {

// A null widget is skipped, so a button the window lacks is ignored.
void enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

} // namespace

// The first four buttons need a demand that IsDemandGridEmpty judges non-empty; the next two need
// only a data row, which may still hold nothing; the menu item follows DemandChanged.
void Tf2D::UpdateDemandButtons()
{
    const bool empty = IsDemandGridEmpty(*sgParts, project);
    for (QWidget* w : {btnTiparesteComanda, btnSalveazaComanda, tbDemandLabel, tbExtraComponents})
        enable(w, !empty);
    const bool hasRows = sgParts->dataRowCount() > 0;
    enable(btnStergeBucataComanda, hasRows);
    enable(btnComandaNoua, hasRows);
    if (miSaveDemandToFile)
        miSaveDemandToFile->setEnabled(DemandChanged);
}

// The same split for the stock grid: printing and labels need content, deleting needs only a data
// row.
void Tf2D::UpdateInventoryButtons()
{
    const bool empty = IsStockGridEmpty(*sgStock, project);
    enable(btnTiparesteDepozit, !empty);
    enable(tbInventoryLabel, !empty);
    const bool hasRows = sgStock->dataRowCount() > 0;
    enable(btnStergeBucataDepozit, hasRows);
    enable(btnStergeDepozit, hasRows);
}
