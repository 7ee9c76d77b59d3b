#pragma once
// The simple products between their records and the grids of the products
// editor: the products grid (one row per product, the row's product object
// in its first cell), the definition grid (one row per piece, laid out as
// the demand grid, each field in the column the settings give it) and the
// components grid (name and quantity).
//
// The definition grid is read and written through the demand column
// positions of the settings object; a position outside the grid is left
// alone, never addressed.

#include "model/part_as_number_2d.h"

#include <QList>
#include <QPixmap>

#include <cstdint>

class products_array;
class product;
class project;
class TSimpleExtraComponentsList;

namespace gui {
class DataGrid;
}

// --- the products grid ---
// The grid's data rows become the array's products, in order: name in
// column 0, label in column 1, a copy of the product as the row's object.
// An empty array leaves the grid as it is.
void ProductsToGrid(const products_array& products, gui::DataGrid& grid);
// One product per data row: the trimmed name and label, replaced by a copy
// of the row's product where the row holds one.
void ProductsFromGrid(products_array& products, const gui::DataGrid& grid);
// The product a row holds, or null.
product* ProductOfRow(const gui::DataGrid& grid, int row);
void SetProductOfRow(gui::DataGrid& grid, int row, const product& value);

// --- the definition grid ---
// One row per piece, numbered from 1 (an empty array: one blank row, in
// use, rotation allowed). Rows not in use are drawn in red.
void PiecesToProductGrid(const parts_array_2d& parts, gui::DataGrid& grid, const class project& settings,
                         const QList<QPixmap>& grainPictures);
// One piece per data row: texts trimmed, sizes and grinding read as
// fractions, an empty quantity 1, the grain from the grain cell, rotation
// and use from their boxes, band thicknesses from the catalog of the
// settings. A quantity that is no number reads as 1.
void PiecesFromProductGrid(parts_array_2d& parts, const gui::DataGrid& grid, const class project& settings);
// Blank sizes and grinding become 0, a blank quantity 1, texts are trimmed;
// rows with neither size above 0, or a quantity of 0 or below, are removed;
// sizes and grinding of the others are rounded up to 1/`denominator`.
void NormalizeProductGrid(gui::DataGrid& grid, const class project& settings, int32_t denominator);
// Numbers the index column from `firstRow` on, continuing from the row
// above (1 for the first data row).
void RenumberProductRows(gui::DataGrid& grid, int firstRow, const class project& settings);
// Black for a row in use, red for one that is not.
void SetProductRowFontColor(gui::DataGrid& grid, int row, bool inUse);
// The title rows and one blank piece row, in use, rotation allowed.
void ResetProductGridToOneRow(gui::DataGrid& grid, const class project& settings);
// The demand layout without the main window's column options: 19 columns,
// two title rows merged as the demand grid merges them, every column shown
// but the grain.
void SetupProductDefinitionColumns(gui::DataGrid& grid, const class project& settings);
// The titles of the definition grid in the current language.
void WriteProductDefinitionTitles(gui::DataGrid& grid, const class project& settings);
// The three grain pictures: none, along the length, along the width.
QList<QPixmap> MakeProductGrainPictures();

// --- the components grid ---
// One row per component: name, quantity as a number.
void ComponentsToProductGrid(const TSimpleExtraComponentsList* components, gui::DataGrid& grid);
// Appends one component per data row that has a name; a blank or
// non-numeric quantity reads as 1.
void ComponentsFromProductGrid(TSimpleExtraComponentsList& components, const gui::DataGrid& grid);
// A blank quantity becomes 1, both columns are trimmed, rows without a name
// are removed.
void NormalizeProductComponentGrid(gui::DataGrid& grid);
