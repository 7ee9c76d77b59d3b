#pragma once
// Small helpers shared by the windows' grids and combo boxes: reading a
// percentage typed into a zoom or scale box, colouring a row by its use box,
// clearing a grid's background colours, naming a new picture file and
// filling the catalog combo boxes.

#include <QList>
#include <QPixmap>
#include <QString>

namespace gui {
class ComboBox;
class DataGrid;
} // namespace gui

class project;

// "150%", " 75 % " or "12,5" (in a comma locale); 100 for a text that is no
// number or a value below 0.01.
double ParsePercentText(const QString& text);

// Black font for a row in use, red for one that is not; nothing for a null
// grid or a row that is not a data row.
void SetGridRowFontColor(gui::DataGrid* grid, int row, bool inUse);

// White background on every data cell that is not in a fixed column.
void ClearGridColors(gui::DataGrid& grid);

// base0.bmp, base1.bmp, ...: the first name no file in the folder has.
QString FindFreeBitmapName(const QString& folder, const QString& base);

// A sorted box with an empty item and every catalog name.
void FillMaterialCombo(gui::ComboBox& box, const class project& settings);
void FillEdgeBandCombo(gui::ComboBox& box, const class project& settings);
// The edge bands with a swatch each: an empty first item, then one item per
// band whose picture is images[item data]. Bands drawn from a picture file
// read it from the working folder's "EdgeBand" folder (made when missing);
// a missing file shows a white swatch.
void FillEdgeBandImageCombo(gui::ComboBox& box, QList<QPixmap>& images, const class project& settings);

// Releases the colour-or-picture records that a catalog grid keeps as the
// objects of its visible column 3, and sets those cells' data to 0. Defined
// once, with the catalog grids (dialogs/catalog_grid_records.cpp).
void FreeMaterialTypeCellData(gui::DataGrid& grid);

// A decimal number written with the user's decimal separator (no exponent,
// no words); false for anything else. The one check of a typed, pasted or
// imported price (TryParseTypedNumber).
bool ReadLocaleNumber(const QString& text, double& value);
