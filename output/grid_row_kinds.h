#pragma once
// What kind of row a demand-layout or stock-layout grid row is, by its
// Length and Width cells: a sheet row has both sizes above 0; a bar row has
// one size above 0 and the other 0 or unset. The one rule the main window's
// tidying and runs and the label printing share.

namespace gui {
class DataGrid;
}

// A column outside the grid reads as unset.
bool IsSheetGridRow(const gui::DataGrid& grid, int row, int lengthCol, int widthCol);
bool IsBarGridRow(const gui::DataGrid& grid, int row, int lengthCol, int widthCol);
