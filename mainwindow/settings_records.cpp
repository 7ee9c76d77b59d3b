/*
 * Copies the settings records to and from the dialogs and the main window that are open now. A
 * form whose pointer is null is skipped: on Read the record keeps the values it had for that
 * form's fields, and on Write no control changes. The technical parameters go through three
 * settings forms. The display settings go through a table of main-window option boxes and two
 * dialogs. Each label record goes through its own sticker form. Writing the technical settings
 * also puts the record's random seed into the main form's run number.
 */
#include "mainwindow/settings_records.h"

#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/tf2d.h"
#include "dialogs/setari_interfata.h"
#include "mainwindow/grid_utils.h"
#include "model/interface_settings.h"
#include "model/parameters_2d.h"
#include "output/print_options.h"
#include "output/print_sticker.h"

// Each form fills the fields it reads. If two forms set the same field, the value from the later
// call stays.
void ReadTechnicalSettings(parameters_as_number_2d& parameters)
{
    if (fTechnicalSettings2D)
        fTechnicalSettings2D->readParameters(parameters);
    if (fTechnicalSettingsGeneral)
        fTechnicalSettingsGeneral->readParameters(parameters);
    if (fTechnicalSettings1D)
        fTechnicalSettings1D->readParameters(parameters);
}

void WriteTechnicalSettings(const parameters_as_number_2d& parameters)
{
    // The general settings first: the other two round their sizes to its
    // fraction setting.
    if (fTechnicalSettingsGeneral)
        fTechnicalSettingsGeneral->writeParameters(parameters);
    if (fTechnicalSettings2D)
        fTechnicalSettings2D->writeParameters(parameters);
    if (fTechnicalSettings1D)
        fTechnicalSettings1D->writeParameters(parameters);
    // Only the seed goes to the main form. It is held in the form's run number, not in any
    // settings form.
    if (f2D)
        f2D->RunNumber = parameters.random_seed;
}

namespace {

// Pairs a byte field of interface_settings with the main-window check box that shows it, both as
// member pointers. One loop can then read or write every pair on whatever Tf2D object f2D points
// to.
struct MainBox {
    uint8_t interface_settings::*field;
    gui::CheckBox* Tf2D::*box;
};

// The fields the main window's own boxes hold.
const MainBox kMainBoxes[] = {
    {&interface_settings::show_part_size_2d, &Tf2D::cbShowPieceSizes2D},
    {&interface_settings::show_waste_size_2d, &Tf2D::cbShowWasteSizes2D},
    {&interface_settings::show_part_label_2d, &Tf2D::cbShowPieceLabel2D},
    {&interface_settings::show_part_size_1d, &Tf2D::cbShowPieceSizes1D},
    {&interface_settings::show_waste_size_1d, &Tf2D::cbShowWasteSizes1D},
    {&interface_settings::show_part_label_1d, &Tf2D::cbShowPieceLabel1D},
    {&interface_settings::show_cut_index, &Tf2D::cbShowCutIndex},
    {&interface_settings::show_parts_index_column, &Tf2D::cbDemandIndex},
    {&interface_settings::show_parts_grain_column, &Tf2D::cbDemandGrainDirection},
    {&interface_settings::show_parts_edge_bands_column, &Tf2D::cbCant},
    {&interface_settings::show_parts_grinding_column, &Tf2D::cbGrinding},
    {&interface_settings::show_parts_customer_column, &Tf2D::cbCustomerName},
    {&interface_settings::show_stock_index_column, &Tf2D::cbInventoryIndex},
    {&interface_settings::show_stock_priority_column, &Tf2D::cbRepositoryPriority},
    {&interface_settings::show_stock_trim_column, &Tf2D::cbTrim},
    {&interface_settings::group_identical_parts_1d, &Tf2D::cbGroupIdenticalParts},
};

} // namespace

// Each box in the table stores 1 when checked and 0 when not. The print scale is parsed from the
// scale combo box's trimmed text after the print form's own fields are read, so it overrides any
// magnification that read may have set.
void ReadDisplaySettings(interface_settings& settings)
{
    if (f2D)
        for (const MainBox& e : kMainBoxes)
            settings.*(e.field) = (f2D->*(e.box))->isChecked() ? 1 : 0;
    if (fSetariInterfata)
        fSetariInterfata->readInterfaceSettings(settings);
    if (fPrintOptions) {
        fPrintOptions->readInterfaceSettings(settings);
        settings.print_magnification = ParsePercentText(fPrintOptions->cbScale->currentText().trimmed());
    }
}

// Any nonzero byte checks its box. The magnification is written back as a plain number into the
// combo box's edit text, after the print form's own fields.
void WriteDisplaySettings(const interface_settings& settings)
{
    // A box set here runs its click handler: the grids are laid out again.
    if (f2D)
        for (const MainBox& e : kMainBoxes)
            (f2D->*(e.box))->setChecked(settings.*(e.field) != 0);
    if (fSetariInterfata)
        fSetariInterfata->writeInterfaceSettings(settings);
    if (fPrintOptions) {
        fPrintOptions->writeInterfaceSettings(settings);
        fPrintOptions->cbScale->setEditText(QString::number(settings.print_magnification));
    }
}

// Each label record has its own sticker form. When that form does not exist, Read leaves the
// record as it is and Write changes nothing.
void ReadDemandLabelOptions(adhesive_label& label)
{
    if (fDemandPrintSticker)
        fDemandPrintSticker->readAdhesiveLabel(label);
}

void WriteDemandLabelOptions(const adhesive_label& label)
{
    if (fDemandPrintSticker)
        fDemandPrintSticker->writeAdhesiveLabel(label);
}

void ReadInventoryLabelOptions(adhesive_label& label)
{
    if (fInventoryPrintSticker)
        fInventoryPrintSticker->readAdhesiveLabel(label);
}

void WriteInventoryLabelOptions(const adhesive_label& label)
{
    if (fInventoryPrintSticker)
        fInventoryPrintSticker->writeAdhesiveLabel(label);
}
