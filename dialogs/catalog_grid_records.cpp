#include "dialogs/catalog_grid_records.h"

#include "dialogs/cant_types.h"
#include "dialogs/catalog_grid.h"
#include "dialogs/catalog_saves.h"
#include "dialogs/materials_types.h"
#include "languages/slot_qstring.h"
#include "model/catalog_files.h"
#include "model/file_utils.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "output/backup_copies.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <functional>

namespace {

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// Shows the row's colour or picture in its colour cell. `missingColor` is
// what a picture whose file is gone shows.
void paintColorCell(gui::DataGrid& grid, int col, int row, const opt_mat& object, const QString& pictureFolder,
                    const QColor& missingColor)
{
    grid.clearCellPicture(col, row);
    if (object.filename.isEmpty()) {
        grid.setCellBackground(col, row, colorFromValue(object.color));
        grid.setCellText(col, row, QString());
        return;
    }
    QPixmap picture;
    const QString path = QDir(pictureFolder).filePath(object.filename);
    if (QFileInfo::exists(path) && picture.load(path)) {
        grid.setCellPicture(col, row, picture);
        return;
    }
    grid.setCellBackground(col, row, missingColor);
    grid.setCellText(col, row, QString());
}

// The catalog file of the working folder and its time-stamped copy, by the
// rule for backup copies: one message at most.
// A save the guard refused (another window wrote the catalog, or is
// writing, or the folder keeps no locks) goes to the window's one box,
// which may ask to try again; nothing is written then, its copy neither.
template <typename Catalog>
bool saveWithBackup(platform::WriteResult (*save)(const Catalog&, std::u16string_view), const Catalog& catalog,
                    const std::u16string& workingDir, const char16_t* kind, const output::TellRefusal& tellRefused)
{
    const std::u16string name(kind);
    return output::SaveFileWithBackup([save, &catalog](const std::u16string& path) { return save(catalog, path); },
                                      workingDir + name + u".xml",
                                      FreeBackupPath(workingDir + u"backup/" + name + u"/" + name, MakeTimestampSuffix(),
                                                     u".xml"),
                                      tellRefused);
}

// OK's end of a catalog editor: the catalog read from its grid becomes the
// session's once its file holds it. False when the save failed (said), and
// the editor stays open with the rows typed; the session keeps the catalog
// its file holds. `changed` is set once the catalog was saved.
template <typename Catalog>
bool takeCatalogAtOk(Catalog& catalog, Catalog typed, platform::WriteResult (*save)(const Catalog&, std::u16string_view),
                     const std::u16string& workingDir, const char16_t* kind, const CatalogEditorHooks& hooks,
                     bool& changed)
{
    const Catalog before = catalog;
    catalog = typed;
    if (hooks.keepChange && !hooks.keepChange()) {
        // Kept as it was: nothing written, nothing follows.
        catalog = before;
        return true;
    }
    // Until the file holds the new catalog the session keeps the one it
    // holds: a refusal that reads the file again (changed elsewhere) reads
    // it into its place.
    catalog = before;
    if (!saveWithBackup(save, typed, workingDir, kind, hooks.tellRefused))
        return false;
    catalog = std::move(typed);
    changed = true;
    return true;
}

} // namespace

void FreeMaterialCellData(gui::DataGrid& grid)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        grid.clearCellObject(TfMaterialsTypes2D::kColorCol, row);
    grid.setRowCount(grid.fixedRows());
}

void MaterialTypesToGrid(const materials_array_2d& materials, gui::DataGrid& grid, const QString& workingDir)
{
    if (materials.count <= 0)
        return;
    const QString folder = QDir(workingDir).filePath(QStringLiteral("Materials"));
    grid.setRowCount(materials.count + grid.fixedRows());
    for (int i = 0; i < materials.count; ++i) {
        const int row = grid.fixedRows() + i;
        const material_as_number_2d& m = materials.items[i];
        grid.setCellText(TfMaterialsTypes2D::kNameCol, row, qs(m.name.text));
        grid.setCellText(TfMaterialsTypes2D::kButtonCol, row, QStringLiteral("..."));
        grid.clearCellObject(TfMaterialsTypes2D::kColorCol, row);
        opt_mat& object = rowColorObject(grid, TfMaterialsTypes2D::kColorCol, row);
        object.color = m.color;
        object.filename = qs(m.filename.text);
        paintColorCell(grid, TfMaterialsTypes2D::kColorCol, row, object, folder, Qt::white);
    }
}

void MaterialsFromGrid(materials_array_2d& materials, const gui::DataGrid& grid)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        material_as_number_2d m;
        m.name.text = grid.cellText(TfMaterialsTypes2D::kNameCol, row).trimmed().toStdU16String();
        if (const opt_mat* object = grid.cellObject<opt_mat>(TfMaterialsTypes2D::kColorCol, row)) {
            m.color = object->color;
            m.filename.text = object->filename.toStdU16String();
        }
        materials.add(m);
    }
}

namespace {

// The names of `typed` that `catalog` does not hold: entries added or
// renamed in the editor.
template <typename Catalog>
QStringList namesNotIn(const Catalog& typed, const Catalog& catalog)
{
    QStringList names;
    for (int32_t i = 0; i < typed.count; ++i) {
        bool held = false;
        for (int32_t j = 0; j < catalog.count && !held; ++j)
            held = catalog.items[j].name.text == typed.items[i].name.text;
        if (!held && !typed.items[i].name.text.empty())
            names << qs(typed.items[i].name.text);
    }
    return names;
}

// Shows a catalog's editor over its filled grid. OK saves what the grid
// shows as the catalog's file, and a refused save keeps the editor open;
// once it closes the window hears of a catalog that changed.
template <typename Catalog>
int showCatalogEditor(gui::Form& editor, Catalog& catalog, const std::function<Catalog()>& typed,
                      platform::WriteResult (*save)(const Catalog&, std::u16string_view),
                      const std::u16string& workingDir, const char16_t* kind, const CatalogEditorHooks& hooks)
{
    bool changed = false;
    int result;
    {
        const SaveAtOk saving(
            editor, [&] { return takeCatalogAtOk(catalog, typed(), save, workingDir, kind, hooks, changed); },
            [&] { return namesNotIn(typed(), catalog); });
        result = gui::Interaction::showModal(editor);
    }
    if (changed && hooks.catalogChanged)
        hooks.catalogChanged();
    if (hooks.refillCombo)
        hooks.refillCombo();
    return result;
}

} // namespace

int EditMaterialTypes(TfMaterialsTypes2D& editor, class project& settings, const CatalogEditorHooks& hooks)
{
    if (!CatalogFileMayBeWritten(settings.WorkingDir + u"materials.xml"))
        return gui::ModalResult::Cancel;
    gui::DataGrid& grid = *editor.pgMaterialsTypes;
    const QString workingDir = qs(settings.WorkingDir);
    FreeMaterialCellData(grid);
    MaterialTypesToGrid(settings.materials_catalog, grid, workingDir);
    editor.pictureFolder = QDir(workingDir).filePath(QStringLiteral("Materials"));
    const int result = showCatalogEditor<materials_array_2d>(
        editor, settings.materials_catalog,
        [&grid] {
            materials_array_2d typed;
            MaterialsFromGrid(typed, grid);
            return typed;
        },
        SaveMaterialsXmlFile, settings.WorkingDir, u"materials", hooks);
    FreeMaterialCellData(grid);
    return result;
}

// The main window's catalog grids share this routine (grid_utils.h): one
// definition, by the visible column, as they expect.
void FreeMaterialTypeCellData(gui::DataGrid& grid)
{
    const int col = grid.toAbsoluteCol(TfCantTypes::kColorCol);
    if (col < 0)
        return;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        grid.clearCellObject(col, row);
        grid.setCellData(col, row, 0);
    }
}

void ClearEdgeBandTypesGrid(gui::DataGrid& grid)
{
    FreeMaterialTypeCellData(grid);
    grid.setRowCount(grid.fixedRows());
}

void EdgeBandTypesToGrid(const edgebands_array& bands, gui::DataGrid& grid, const QString& workingDir)
{
    const QString folder = QDir(workingDir).filePath(QStringLiteral("EdgeBand"));
    grid.setRowCount(std::max(0, bands.count) + grid.fixedRows());
    for (int i = 0; i < bands.count; ++i) {
        const int row = grid.fixedRows() + i;
        const edgeband_as_number& b = bands.items[i];
        grid.setCellText(TfCantTypes::kNameCol, row, qs(b.name.text));
        grid.setCellText(TfCantTypes::kThicknessCol, row, qs(FormatFraction(b.thickness)));
        grid.setCellEnteredReal(TfCantTypes::kPriceCol, row, b.price);
        grid.setCellText(TfCantTypes::kButtonCol, row, QStringLiteral("..."));
        grid.clearCellObject(TfCantTypes::kColorCol, row);
        opt_mat& object = rowColorObject(grid, TfCantTypes::kColorCol, row);
        object.color = b.color;
        object.filename = qs(b.filename.text);
        paintColorCell(grid, TfCantTypes::kColorCol, row, object, folder, colorFromValue(b.color));
    }
}

void EdgeBandsFromGrid(edgebands_array& bands, const gui::DataGrid& grid)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        edgeband_as_number b;
        b.name.text = grid.cellText(TfCantTypes::kNameCol, row).trimmed().toStdU16String();
        b.thickness = ParseFraction(grid.cellText(TfCantTypes::kThicknessCol, row).trimmed().toStdU16String());
        b.price = grid.cellValue(TfCantTypes::kPriceCol, row).toNumber().value_or(0.0);
        if (const opt_mat* object = grid.cellObject<opt_mat>(TfCantTypes::kColorCol, row)) {
            b.color = object->color;
            b.filename.text = object->filename.toStdU16String();
        }
        bands.add(b);
    }
}

int EditEdgeBandTypes(TfCantTypes& editor, class project& settings, const CatalogEditorHooks& hooks)
{
    if (!CatalogFileMayBeWritten(settings.WorkingDir + u"edgebands.xml"))
        return gui::ModalResult::Cancel;
    gui::DataGrid& grid = *editor.pgCantTypes;
    const QString workingDir = qs(settings.WorkingDir);
    ClearEdgeBandTypesGrid(grid);
    EdgeBandTypesToGrid(settings.edge_band_catalog, grid, workingDir);
    editor.pictureFolder = QDir(workingDir).filePath(QStringLiteral("EdgeBand"));
    const int result = showCatalogEditor<edgebands_array>(
        editor, settings.edge_band_catalog,
        [&grid] {
            edgebands_array typed;
            EdgeBandsFromGrid(typed, grid);
            return typed;
        },
        SaveEdgeBandsXmlFile, settings.WorkingDir, u"edgebands", hooks);
    ClearEdgeBandTypesGrid(grid);
    return result;
}
