// What the main window remembers from one run to the next, and its default
// view. The values are read in a fixed order: a missing value marked
// "skipped" leaves its control alone, any other missing value ends the
// reading there, so the controls after it keep their states.

#include "dialogs/cant_types.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/find_optimal_size.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_file_commands.h"
#include "mainwindow/tf2d_shell.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/print_sticker.h"
#include "platform/registry.h"
#include "results/statistics_grids.h"

#include <QSplitter>

#include <string>

namespace {

struct WidthsEntry {
    const char* prefix;
    gui::DataGrid* Tf2D::*grid;
    // The columns a state kept by an earlier version of the program holds;
    // a width of a later column may be missing and leaves its column alone.
    // -1: every column's width must be there.
    int earlierColumns = -1;
};

// The results grids whose widths are kept, in the order of reading.
const WidthsEntry kResultWidths1D[] = {
    {"pgDemandUtilizationColsWidth1D", &Tf2D::pgUtilizedParts1D},
    {"InventoryUtilizationColsWidth1D", &Tf2D::pgUtilizedStock1D},
    {"ReusedWasteColsWidth1D", &Tf2D::pgReusedWaste1D},
    {"GarbageWasteColsWidth1D", &Tf2D::pgGarbageWaste1D, 3}, // then the Type column
    {"pgMaterialStatistics1D", &Tf2D::pgMaterialStatistics1D},
    {"CutsColsWidth1D", &Tf2D::pgTaieturi1D},
    {"pgMiscel1D", &Tf2D::pgMiscel1D},
    {"pgDemandUtilizationColsWidth2D", &Tf2D::pgUtilizedParts2D},
    {"InventoryUtilizationColsWidth2D", &Tf2D::pgUtilizedStock2D},
    {"ReusedWasteColsWidth2D", &Tf2D::pgReusedWaste2D},
    {"GarbageWasteColsWidth2D", &Tf2D::pgGarbageWaste2D, 4}, // then the Type column
    {"pgMaterialStatistics2D", &Tf2D::pgMaterialStatistics2D},
    {"CutsColsWidth2D", &Tf2D::pgTaieturi2D},
    {"pgMiscel2D", &Tf2D::pgMiscel2D},
    {"EdgeBandColsWidth", &Tf2D::pgCant},
    {"pgExtraWidth", &Tf2D::pgExtra},
    {"Graphic", &Tf2D::pgGraphic},
};

struct BoxEntry {
    const char* name;
    gui::CheckBox* Tf2D::*box;
};

const BoxEntry kDisplayBoxes[] = {
    {"ShowCutIndex", &Tf2D::cbShowCutIndex},
    {"ShowPieceSizes2D", &Tf2D::cbShowPieceSizes2D},
    {"ShowWasteSizes2D", &Tf2D::cbShowWasteSizes2D},
    {"ShowPieceLabel2D", &Tf2D::cbShowPieceLabel2D},
    {"ShowPieceSizes1D", &Tf2D::cbShowPieceSizes1D},
    {"ShowWasteSizes1D", &Tf2D::cbShowWasteSizes1D},
    {"ShowPieceLabel1D", &Tf2D::cbShowPieceLabel1D},
    {"GroupIdenticalParts", &Tf2D::cbGroupIdenticalParts},
};

const BoxEntry kDemandBoxes[] = {
    {"EdgeBand", &Tf2D::cbCant},
    {"GrindingChecked", &Tf2D::cbGrinding},
    {"AnglesChecked", &Tf2D::cbAngles},
    {"CustomerNameChecked", &Tf2D::cbCustomerName},
    {"DemandGrainDirectionChecked", &Tf2D::cbDemandGrainDirection},
    {"InventoryGrainDirectionChecked", &Tf2D::cbInventoryGrainDirection},
    {"DemandIndex", &Tf2D::cbDemandIndex},
    {"InventoryIndex", &Tf2D::cbInventoryIndex},
};

// The heights and widths kept are those of the demand panel against the
// stock panel in the data splitter, and of the data side against the
// results side.
int demandPanelHeight(const Tf2D& w)
{
    const QList<int> sizes = w.pDataSplitter->sizes();
    return sizes.isEmpty() ? w.pComanda->height() : sizes.at(0);
}

void setPanelHeights(Tf2D& w, int demand, int stock)
{
    w.pDataSplitter->setSizes({demand, stock});
}

// The width the person left, not what a screen too small for it shows: the
// splitter keeps it and applies it once the window has its size.
int basicDataWidth(const Tf2D& w)
{
    return w.pBasicSplitter->dataWidth();
}

void setBasicDataWidth(Tf2D& w, int width)
{
    w.pBasicSplitter->setDataWidth(width);
}

void writeWidths(platform::Registry& reg, const char* prefix, const gui::DataGrid& grid)
{
    for (int col = 0; col < grid.colCount(); ++col)
        reg.writeInteger(prefix + std::to_string(col), grid.colWidth(col));
}

// Reads every column's width; a missing one ends the reading (it throws),
// unless it is of a column added after `earlierColumns`.
void readWidths(const platform::Registry& reg, const char* prefix, gui::DataGrid& grid, int earlierColumns = -1)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        const std::string name = prefix + std::to_string(col);
        if (earlierColumns >= 0 && col >= earlierColumns && !reg.valueExists(name))
            continue;
        grid.setColWidth(col, reg.readInteger(name));
    }
}

// Column by column, a missing value leaving its column alone.
void readWidthsSkipping(const platform::Registry& reg, const char* prefix, gui::DataGrid& grid)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        const std::string name = prefix + std::to_string(col);
        if (reg.valueExists(name))
            grid.setColWidth(col, reg.readInteger(name));
    }
}

void setAllWidths(gui::DataGrid* grid, int width)
{
    for (int col = 0; col < grid->colCount(); ++col)
        grid->setColWidth(col, width);
}

// A box set in code runs its click handler when its state changes.
void setBox(gui::CheckBox* box, bool checked)
{
    box->setChecked(checked);
}

} // namespace

void SaveInterfaceState(Tf2D& w, const std::string& key)
{
    platform::Registry reg;
    if (!reg.openKey(key, true))
        return;
    try {
        reg.writeBool("TwoPanels", w.cbTwoPanels->isChecked());
        reg.writeBool("VerticalMirror", w.tbMirror->isDown());
        if (!w.LanguageName.isEmpty() && w.LanguageName.contains(QLatin1Char('&')))
            w.LanguageName.remove(0, 1);
        reg.writeString("Language", w.LanguageName.toStdString());
        reg.writeInteger("First2D", w.FirstStart == -1 ? 1 : 0);
        writeWidths(reg, "DemandGridWidth", *w.sgParts);
        for (const BoxEntry& e : kDemandBoxes)
            reg.writeBool(e.name, (w.*(e.box))->isChecked());
        reg.writeBool("Trim", w.cbTrim->isChecked());
        reg.writeBool("InventoryPriority", w.cbRepositoryPriority->isChecked());
        reg.writeBool("InventoryDefects", w.cbDefects->isChecked());
        writeWidths(reg, "InventoryColWidth", *w.sgStock);
        reg.writeInteger("DemandPanelHeight", demandPanelHeight(w));
        const QList<int> sizes = w.pDataSplitter->sizes();
        reg.writeInteger("StockPanelHeight", sizes.size() > 1 ? sizes.at(1) : w.pStock->height());
        for (const WidthsEntry& e : kResultWidths1D)
            writeWidths(reg, e.prefix, *(w.*(e.grid)));
        reg.writeInteger("BasicDataWidth", basicDataWidth(w));
        for (const BoxEntry& e : kDisplayBoxes)
            reg.writeBool(e.name, (w.*(e.box))->isChecked());
        reg.writeInteger("OpenDemandFilterIndex", w.odComanda.filterIndex);
        reg.writeInteger("SaveDemandFilterIndex", 1);
        reg.writeInteger("OpenInventoryFilterIndex", 1);
    } catch (const platform::RegistryError&) {
        // A failing write leaves the rest unwritten, as a missing key would.
    }
}

void LoadInterfaceState(Tf2D& w, const std::string& key)
{
    platform::Registry reg;
    if (!reg.keyExists(key) || !reg.openKey(key, false))
        return;
    try {
        if (reg.valueExists("TwoPanels"))
            setBox(w.cbTwoPanels, reg.readBool("TwoPanels"));
        w.tbMirror->setDown(reg.readBool("VerticalMirror"));
        QString language = reg.valueExists("Language") ? QString::fromStdString(reg.readString("Language")) : QString();
        if (!language.isEmpty() && language.contains(QLatin1Char('&')))
            language.remove(0, 1);
        w.LanguageName = language;
        const int item = w.cbLanguage->findText(language);
        w.cbLanguage->setCurrentIndex(item >= 0 ? item : w.cbLanguage->findText(QStringLiteral("English")));
        readWidthsSkipping(reg, "DemandGridWidth", *w.sgParts);
        for (const BoxEntry& e : kDemandBoxes)
            setBox(w.*(e.box), reg.readBool(e.name));
        if (reg.valueExists("Trim"))
            setBox(w.cbTrim, reg.readBool("Trim"));
        if (reg.valueExists("InventoryPriority"))
            setBox(w.cbRepositoryPriority, reg.readBool("InventoryPriority"));
        if (reg.valueExists("InventoryDefects"))
            setBox(w.cbDefects, reg.readBool("InventoryDefects"));
        readWidthsSkipping(reg, "InventoryColWidth", *w.sgStock);
        int demand = reg.readInteger("DemandPanelHeight");
        const QList<int> sizes = w.pDataSplitter->sizes();
        const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : w.pData->height();
        int stock = reg.valueExists("StockPanelHeight") ? reg.readInteger("StockPanelHeight") : total - demand;
        // The stock panel fills what the demand panel leaves; too low a
        // stock panel takes 200 pixels from the demand panel.
        if (total > 0)
            stock = total - demand;
        if (stock < 100) {
            demand -= 200;
            stock += 200;
        }
        setPanelHeights(w, qMax(0, demand), qMax(0, stock));
        w.FirstStart = reg.readInteger("First2D");
        for (const WidthsEntry& e : kResultWidths1D)
            readWidths(reg, e.prefix, *(w.*(e.grid)), e.earlierColumns);
        setBasicDataWidth(w, reg.readInteger("BasicDataWidth"));
        for (const BoxEntry& e : kDisplayBoxes)
            setBox(w.*(e.box), reg.readBool(e.name));
        if (reg.valueExists("OpenDemandFilterIndex")) {
            const int filter = reg.readInteger("OpenDemandFilterIndex");
            if (filter >= 1 && filter <= filecmd::demandOpenFilterCount())
                w.odComanda.filterIndex = filter;
        }
    } catch (const platform::RegistryError&) {
        // A missing or mistyped value ends the reading here.
    }
}

void Tf2D::ResetMainViewOptions()
{
    setBox(cbShowCutIndex, false);
    setBox(cbShowPieceLabel2D, true);
    setBox(cbShowPieceSizes2D, true);
    setBox(cbShowWasteSizes2D, false);
    setBox(cbShowPieceLabel1D, true);
    setBox(cbShowPieceSizes1D, true);
    setBox(cbShowWasteSizes1D, false);
    setBox(cbTrim, false);
    setBox(cbInventoryIndex, false);
    setBox(cbRepositoryPriority, false);
    setBox(cbDemandIndex, false);
    setBox(cbCant, false);
    setBox(cbGrinding, false);
    setBox(cbAngles, false);
    setBox(cbCustomerName, true);
    cbScale->setCurrentIndex(0);
    // The language is no part of the view: the box goes on showing the
    // language in use (English for a name that is none of the box's).
    const int language = cbLanguage->findText(LanguageName);
    cbLanguage->setCurrentIndex(language >= 0 ? language : cbLanguage->findText(QStringLiteral("English")));
    setBox(cbDemandGrainDirection, true);
    setBox(cbInventoryGrainDirection, true);
    setBox(cbGroupIdenticalParts, false);
    for (gui::DataGrid* grid : {sgParts, sgStock}) {
        setAllWidths(grid, 70);
        grid->setColWidth(0, 30);
    }
    const QList<int> sizes = pDataSplitter->sizes();
    const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : 0;
    setPanelHeights(*this, 350, qMax(100, total - 350));
    setBasicDataWidth(*this, 500);
    for (gui::DataGrid* grid : {pgUtilizedParts1D, pgUtilizedStock1D, pgUtilizedParts2D, pgUtilizedStock2D, pgCant,
                                pgExtra, pgMiscExtra})
        setAllWidths(grid, 70);
    ResetStatisticsGridWidths();
    setAllWidths(pgGraphic, 70);
    pgGraphic->setColWidth(pgGraphic->colCount() - 1, 500);
    SetSheetListWidths(*pgDiagram);
    // The layouts again, stock first, from the boxes as they now stand.
    cbInventoryIndexClick();
    cbDemandIndexClick();
}

void Tf2D::ResetStatisticsGridWidths()
{
    for (gui::DataGrid* grid : {pgReusedWaste1D, pgGarbageWaste1D, pgMaterialStatistics1D, pgReusedWaste2D,
                                pgGarbageWaste2D, pgMaterialStatistics2D})
        setAllWidths(grid, 70);
    setAllWidths(pgTaieturi1D, 70);
    pgTaieturi1D->setColWidth(pgTaieturi1D->colCount() - 1, 500);
    setAllWidths(pgMiscel1D, 200);
    setAllWidths(pgTaieturi2D, 70);
    pgTaieturi2D->setColWidth(pgTaieturi2D->colCount() - 2, 300);
    setAllWidths(pgMiscel2D, 200);
}

void RestoreDefaultInterface(Tf2D& w)
{
    w.ResetMainViewOptions();
    if (fTechnicalSettingsGeneral)
        fTechnicalSettingsGeneral->SetDefaultValues();
    if (fTechnicalSettings1D)
        fTechnicalSettings1D->SetDefaultValues();
    if (fTechnicalSettings2D)
        fTechnicalSettings2D->SetDefaultValues();
    if (fSetariInterfata)
        fSetariInterfata->SetDefaultValues();
    if (fPrintOptions)
        fPrintOptions->SetDefaultValues();
    if (fCantTypes)
        fCantTypes->SetDefaultValues();
    if (fDemandPrintSticker)
        fDemandPrintSticker->SetDefaultValues();
    if (fSetEdgeBand)
        fSetEdgeBand->SetDefaultValues();
    if (fExtraComponents)
        fExtraComponents->SetDefaultValues();
    if (fMaterialsTypes2D)
        fMaterialsTypes2D->SetDefaultValues();
    if (fFindOptimalSizeOfStock)
        fFindOptimalSizeOfStock->SetDefaultValues();
    if (fExtraComponentsFromDemand)
        fExtraComponentsFromDemand->SetDefaultValues();
    if (fPredefinedProducts)
        fPredefinedProducts->SetDefaultValues();
    if (fPrintStatisticsOptions2D)
        fPrintStatisticsOptions2D->SetDefaultValues();
    if (fPrintStatisticsOptions1D)
        fPrintStatisticsOptions1D->SetDefaultValues();
    if (fDiagram)
        fDiagram->SetDefaultValues();
    if (fImageSize)
        fImageSize->SetDefaultValues();
}

void StoreDefaultInterface()
{
    // Each form keeps its values through its own save, which a normal end
    // runs when the form goes; these are the forms reset above that keep
    // anything (the edge-band setter and the stock-size finder keep nothing).
    const std::string& d = dialogs::kRegistryKey;
    const std::string& o = output::kRegistryKey;
    if (fTechnicalSettingsGeneral)
        fTechnicalSettingsGeneral->SaveToRegistry(d);
    if (fTechnicalSettings1D)
        fTechnicalSettings1D->SaveToRegistry(d);
    if (fTechnicalSettings2D)
        fTechnicalSettings2D->SaveToRegistry(d);
    if (fSetariInterfata)
        fSetariInterfata->SaveToRegistry(d);
    if (fPrintOptions)
        fPrintOptions->SaveToRegistry(o);
    if (fCantTypes)
        fCantTypes->SaveToRegistry(d);
    if (fDemandPrintSticker)
        fDemandPrintSticker->SaveToRegistry(o);
    if (fExtraComponents)
        fExtraComponents->SaveToRegistry(d);
    if (fMaterialsTypes2D)
        fMaterialsTypes2D->SaveToRegistry(d);
    if (fExtraComponentsFromDemand)
        fExtraComponentsFromDemand->SaveToRegistry(d);
    if (fPredefinedProducts)
        fPredefinedProducts->SaveToRegistry(d);
    if (fPrintStatisticsOptions2D)
        fPrintStatisticsOptions2D->SaveToRegistry(o);
    if (fPrintStatisticsOptions1D)
        fPrintStatisticsOptions1D->SaveToRegistry(o);
    if (fDiagram)
        fDiagram->SaveToRegistry(o);
    if (fImageSize)
        fImageSize->SaveToRegistry(o);
}
