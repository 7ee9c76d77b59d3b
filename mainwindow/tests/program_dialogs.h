/*
 * Gathers the headers that declare the program's dialog globals and exposes them through one
 * function that returns them as name and widget pairs, so a test can loop over the whole set
 * instead of naming each dialog itself.
 */
#pragma once
// Every dialog the program makes, each under its name, for the tests that
// walk them all.

#include "mainwindow/app_forms.h"

#include "dialogs/about.h"
#include "dialogs/cant_types.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/choose_language.h"
#include "dialogs/choose_product.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/inventory_history.h"
#include "dialogs/license_agreement.h"
#include "dialogs/materials_types.h"
#include "dialogs/piesa_comanda.h"
#include "dialogs/predefined_products.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/find_optimal_size.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/print_sticker.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace mwtest {

// Builds a fresh vector on every call, reading each global pointer at that moment, so a test
// should call it only after the dialogs have been created. Each name is a string literal, so the
// const char* stays valid for the whole run. The vector does not own the widgets it lists. Being
// inline lets this header be included in several test files without a duplicate-definition error.
inline std::vector<std::pair<const char*, QWidget*>> programDialogs()
{
    // Each entry pairs a name spelled exactly like its variable with that variable, so a failing
    // test can report which dialog broke. Every global must be a pointer to a QWidget subclass for
    // the implicit conversion to compile. The order of entries is the order tests will see.
    return {
        {"fAbout", fAbout},
        {"fChooseColorPattern", fChooseColorPattern},
        {"fPiesaComanda", fPiesaComanda},
        {"fSetEdgeBand", fSetEdgeBand},
        {"fCantTypes", fCantTypes},
        {"fSetGrinding", fSetGrinding},
        {"fSetariInterfata", fSetariInterfata},
        {"fLicenseAgreement", fLicenseAgreement},
        {"fPrintOptions", fPrintOptions},
        {"fTechnicalSettingsGeneral", fTechnicalSettingsGeneral},
        {"fTechnicalSettings1D", fTechnicalSettings1D},
        {"fTechnicalSettings2D", fTechnicalSettings2D},
        {"fSetTrimEdge", fSetTrimEdge},
        {"fDefectsManager", fDefectsManager},
        {"fMaterialsTypes2D", fMaterialsTypes2D},
        {"fFindOptimalSizeOfStock", fFindOptimalSizeOfStock},
        {"fChooseLanguage", fChooseLanguage},
        {"fDemandPrintSticker", fDemandPrintSticker},
        {"fInventoryPrintSticker", fInventoryPrintSticker},
        {"fChooseProduct", fChooseProduct},
        {"fExtraComponentsFromDemand", fExtraComponentsFromDemand},
        {"fExtraComponents", fExtraComponents},
        {"fHistory1D", fHistory1D},
        {"fHistory2D", fHistory2D},
        {"fInventoryHistory", fInventoryHistory},
        {"fPredefinedProducts", fPredefinedProducts},
        {"fDiagram", fDiagram},
        {"fDXFExportOptions", fDXFExportOptions},
        {"fImageSize", fImageSize},
        {"fPrintStatisticsOptions1D", fPrintStatisticsOptions1D},
        {"fPrintStatisticsOptions2D", fPrintStatisticsOptions2D},
    };
}

} // namespace mwtest
