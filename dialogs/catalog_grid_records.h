#pragma once
// Moving the material and edge-band catalogs between their records and the
// editors' grids, and the command that runs an editor over the catalog of
// the working folder: fill, show, read back and save on OK, empty after.

#include "output/backup_copies.h"

#include <functional>

class edgebands_array;
class materials_array_2d;
class project;
class QString;
class TfCantTypes;
class TfMaterialsTypes2D;

namespace gui {
class DataGrid;
}

// Frees every row's colour object and leaves the title row only.
void FreeMaterialCellData(gui::DataGrid& grid);
// One row per material; an empty catalog leaves the grid as it is.
void MaterialTypesToGrid(const materials_array_2d& materials, gui::DataGrid& grid, const QString& workingDir);
// One material per data row, into a cleared catalog.
void MaterialsFromGrid(materials_array_2d& materials, const gui::DataGrid& grid);

// Frees the colour objects of column 3 of the edge-band grid.
void FreeMaterialTypeCellData(gui::DataGrid& grid);
// Frees the colour objects and leaves the title row only.
void ClearEdgeBandTypesGrid(gui::DataGrid& grid);
// One row per band: name, thickness, price, colour or picture, "...".
void EdgeBandTypesToGrid(const edgebands_array& bands, gui::DataGrid& grid, const QString& workingDir);
// One band per data row, into a cleared catalog. A price that is no number
// reads 0 (the editor refuses such a price before OK closes it).
void EdgeBandsFromGrid(edgebands_array& bands, const gui::DataGrid& grid);

// What the main window does around an editor's showing.
struct CatalogEditorHooks {
    // Refills the main window's combo box from the catalog; runs whatever
    // the editor returned.
    std::function<void()> refillCombo;
    // Runs after the catalog was rebuilt and saved (OK only), so the main
    // window can drop what depended on the old catalog.
    std::function<void()> catalogChanged;
    // Asked once the catalog of `settings` holds what OK read, before it is
    // written: false puts the catalog back as it was, and nothing is saved.
    std::function<bool()> keepChange;
    // Says a save the guard refused in the window's one box; true asks to
    // try it again. Without it the refusal reads as a failed save.
    output::TellRefusal tellRefused;
};

// The materials command: returns the editor's modal result. A
// "materials.xml" this person may not write refuses the editor before it
// opens (said, and Cancel returned). On OK the catalog read from the grid is
// written to "materials.xml" of the working folder and to its time-stamped
// copy under "backup/materials/", and becomes the catalog of `settings`; a
// save that fails is said and keeps the editor open with what was typed
// (Cancel then leaves the catalog as its file holds it).
int EditMaterialTypes(TfMaterialsTypes2D& editor, class project& settings, const CatalogEditorHooks& hooks = {});

// The edge-band command, as the materials one with "edgebands.xml" and
// "backup/edgebands/".
int EditEdgeBandTypes(TfCantTypes& editor, class project& settings, const CatalogEditorHooks& hooks = {});
