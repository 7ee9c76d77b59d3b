#pragma once
// Grids shaped like the main window's, and the settings object put back to
// its defaults around each test (it is one global object).

#include "mainwindow/grid_columns.h"
#include "model/project_settings.h"
#include "platform/gui/data_grid.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPixmap>

#include <memory>

namespace mwtest {

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }

    static void resetSettings()
    {
        project.set_defaults();
        project.materials_catalog.clear();
        project.edge_band_catalog.clear();
        project.parameters = parameters_as_number_2d();
    }
};

// A demand-layout grid: 19 columns, two header rows, `rows` data rows with
// the use boxes checked and the rotation boxes in place.
inline std::unique_ptr<gui::DataGrid> demandGrid(int rows, int cols = project::kDemandFieldCount)
{
    auto g = std::make_unique<gui::DataGrid>();
    g->setColCount(cols);
    g->setRowCount(2 + rows);
    g->setFixedRows(2);
    g->setColCheckBoxes(project.parts_index_col, true);
    g->setColChecked(project.parts_index_col, true);
    if (project.parts_rotation_col < cols)
        g->setColCheckBoxes(project.parts_rotation_col, true);
    return g;
}

inline std::unique_ptr<gui::DataGrid> stockGrid(int rows, int cols = project::kStockFieldCount)
{
    auto g = std::make_unique<gui::DataGrid>();
    g->setColCount(cols);
    g->setRowCount(2 + rows);
    g->setFixedRows(2);
    g->setColCheckBoxes(project.stock_index_col, true);
    g->setColChecked(project.stock_index_col, true);
    return g;
}

// Three plain pictures told apart by their colour.
inline QList<QPixmap> grainImages()
{
    QList<QPixmap> list;
    for (Qt::GlobalColor c : {Qt::white, Qt::green, Qt::blue}) {
        QPixmap pm(16, 16);
        pm.fill(c);
        list.append(pm);
    }
    return list;
}

inline QColor pictureColor(const QPixmap& pm)
{
    return pm.toImage().pixelColor(8, 8);
}

} // namespace mwtest
