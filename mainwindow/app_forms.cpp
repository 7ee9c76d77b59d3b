/*
 * Holds the program's form pointers and builds and tears them down as one set. CreateForms makes
 * each form through make, which stores it in its global and records it in madeForms, so later
 * forms can take references to earlier ones (the edge-band types, the 1D and 2D settings, the
 * defects and the products dialogs all take the general settings). DestroyForms walks that record
 * backwards and clears each global before its form is deleted, so no form is deleted while a form
 * made after it still lives. The import dialog is wired to the exchange-file import hook here and
 * unwired again at teardown.
 */
#include "mainwindow/app_forms.h"

#include "dialogs/about.h"
#include "dialogs/cant_types.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/choose_product.h"
#include "dialogs/choose_language.h"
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
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "output/exchange_files.h"
#include "output/import_data.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/print_sticker.h"

#include <QWidget>

#include <cstring>
#include <vector>

// Zero-filled until SetRegistryKey copies the key in; registryKey tells whether start-up has run
// from its first byte.
char g_registryKey[64] = {};

TfAbout* fAbout = nullptr;
TfChooseColorPattern* fChooseColorPattern = nullptr;
TfPiesaComanda* fPiesaComanda = nullptr;
TfSetEdgeBand* fSetEdgeBand = nullptr;
TfCantTypes* fCantTypes = nullptr;
TfSetGrinding* fSetGrinding = nullptr;
TfSetariInterfata* fSetariInterfata = nullptr;
TfLicenseAgreement* fLicenseAgreement = nullptr;
TfPrintOptions* fPrintOptions = nullptr;
TfTechnicalSettingsGeneral* fTechnicalSettingsGeneral = nullptr;
TfTechnicalSettings1D* fTechnicalSettings1D = nullptr;
TfTechnicalSettings2D* fTechnicalSettings2D = nullptr;
TfSetTrimEdge* fSetTrimEdge = nullptr;
TfDefectsManager* fDefectsManager = nullptr;
TfMaterialsTypes2D* fMaterialsTypes2D = nullptr;
TfFindOptimalSizeOfStock* fFindOptimalSizeOfStock = nullptr;
TfChooseLanguage* fChooseLanguage = nullptr;
TfDemandPrintSticker* fDemandPrintSticker = nullptr;
TfInventoryPrintSticker* fInventoryPrintSticker = nullptr;
TfChooseProduct* fChooseProduct = nullptr;
TfExtraComponentsFromDemand* fExtraComponentsFromDemand = nullptr;
TfExtraComponents* fExtraComponents = nullptr;
TfHistory1D* fHistory1D = nullptr;
TfHistory2D* fHistory2D = nullptr;
TfInventoryHistory* fInventoryHistory = nullptr;
TfPredefinedProducts* fPredefinedProducts = nullptr;
TfDiagram* fDiagram = nullptr;
TfDXFExportOptions* fDXFExportOptions = nullptr;
TfImageSize* fImageSize = nullptr;
TfPrintStatisticsOptions1D* fPrintStatisticsOptions1D = nullptr;
TfPrintStatisticsOptions2D* fPrintStatisticsOptions2D = nullptr;

namespace {

// The forms in the order they were made, for the reverse-order teardown.
std::vector<QWidget*>& madeForms()
{
    // Made on the first call, so the record exists whenever make first runs, whatever the order of
    // static initialisation.
    static std::vector<QWidget*> forms;
    return forms;
}

// Builds a T from the forwarded arguments and stores it in its global before recording it, so the
// form is reachable through its global as soon as make returns; the returned pointer is that same
// form.
template <typename T, typename... Args>
T* make(T*& global, Args&&... args)
{
    global = new T(std::forward<Args>(args)...);
    madeForms().push_back(global);
    return global;
}

// Clears the global only when it holds this very form and leaves it alone otherwise, so
// DestroyForms can offer each form to every global in turn.
template <typename T>
void forget(QWidget* form, T*& global)
{
    if (form == global)
        global = nullptr;
}

} // namespace

namespace {
constexpr char kRegistryKey[] = "Software\\Brenvik\\Sawrill\\5.9";
} // namespace

void SetRegistryKey()
{
    // The constant with its terminating zero must fit the 64-byte buffer, or the build fails here.
    static_assert(sizeof(kRegistryKey) <= sizeof(g_registryKey));
    // sizeof counts the terminating zero, so the copy leaves a terminated string in g_registryKey.
    std::memcpy(g_registryKey, kRegistryKey, sizeof(kRegistryKey));
}

const char* registryKey()
{
    // The first byte is zero only before SetRegistryKey has run, since the buffer starts
    // zero-filled.
    return g_registryKey[0] ? g_registryKey : kRegistryKey;
}

void CreateForms()
{
    // The main window is made first, so the reverse teardown deletes it last.
    make(f2D);
    make(fAbout);
    make(fChooseColorPattern);
    make(fChooseProduct);
    make(fPiesaComanda);
    make(fDemandPrintSticker);
    make(fDiagram);
    make(fDXFExportOptions);
    make(fSetEdgeBand);
    // The general technical settings come before every dialog that rounds
    // sizes to their fraction setting while it loads (the edge-band types,
    // the defects, the 1D and 2D settings).
    make(fTechnicalSettingsGeneral);
    // Both references point at forms made above; this line must stay below them.
    make(fCantTypes, *fChooseColorPattern, *fTechnicalSettingsGeneral);
    make(fExtraComponentsFromDemand);
    make(fExtraComponents);
    // The tabular import: spreadsheet and delimited demand and stock files
    // are mapped and checked in this dialog, which rounds sizes to the
    // general settings' fraction setting.
    make(fImportData);
    // The lambda reads the global at each call, so after the general settings are destroyed and
    // their global is null it answers 16.
    fImportData->FractionDenominator = [] {
        return fTechnicalSettingsGeneral ? fTechnicalSettingsGeneral->fractionDenominator() : int32_t{16};
    };
    // fImportData is checked at each call: with no import dialog the hook answers false and reads
    // nothing.
    SetExchangeImportHook([](ExchangeTableImport& request) { return fImportData && fImportData->ImportTable(request); });
    make(fFindOptimalSizeOfStock);
    make(fSetGrinding);
    make(fHistory1D);
    make(fHistory2D);
    make(fInventoryHistory);
    make(fImageSize);
    make(fSetariInterfata);
    make(fInventoryPrintSticker);
    make(fLicenseAgreement);
    make(fPrintStatisticsOptions1D);
    make(fPrintStatisticsOptions2D);
    make(fPrintOptions);
    make(fTechnicalSettings1D, *fTechnicalSettingsGeneral);
    make(fTechnicalSettings2D, *fTechnicalSettingsGeneral);
    make(fSetTrimEdge);
    make(fDefectsManager, *fTechnicalSettingsGeneral);
    // Besides the general settings, the products dialog gets the project itself.
    make(fPredefinedProducts, *fTechnicalSettingsGeneral, project);
    make(fMaterialsTypes2D, *fChooseColorPattern);
    make(fChooseLanguage);
    // The products dialog and the inventory history lay their grids out as
    // the window's demand and stock grids.
    f2D->connectDialogLayouts();
}

void DestroyForms()
{
    auto& forms = madeForms();
    // The last form made is destroyed first: fChooseLanguage goes before fMaterialsTypes2D, which
    // goes before the fChooseColorPattern it was given.
    while (!forms.empty()) {
        QWidget* form = forms.back();
        // The form leaves the record before its deletion, so the record never holds a deleted
        // form.
        forms.pop_back();
        // f2D was made first, so by the time it comes up every dialog's global is already null.
        if (form == f2D)
            f2D->FormDestroy();
        // Each global is cleared before the delete below, so code run during this form's
        // destruction that reads its global finds nullptr.
        forget(form, fAbout);
        forget(form, fChooseColorPattern);
        forget(form, fPiesaComanda);
        forget(form, fSetEdgeBand);
        forget(form, fCantTypes);
        forget(form, fSetGrinding);
        forget(form, fSetariInterfata);
        forget(form, fLicenseAgreement);
        forget(form, fPrintOptions);
        forget(form, fTechnicalSettingsGeneral);
        forget(form, fTechnicalSettings1D);
        forget(form, fTechnicalSettings2D);
        forget(form, fSetTrimEdge);
        forget(form, fDefectsManager);
        forget(form, fMaterialsTypes2D);
        forget(form, fFindOptimalSizeOfStock);
        forget(form, fChooseLanguage);
        forget(form, fDemandPrintSticker);
        forget(form, fInventoryPrintSticker);
        forget(form, fChooseProduct);
        forget(form, fExtraComponentsFromDemand);
        forget(form, fExtraComponents);
        // The import dialog's global is cleared here together with its hook, not through forget.
        if (form == fImportData) {
            // No table can be read after this: there is no dialog to show it.
            SetExchangeImportHook({});
            fImportData = nullptr;
        }
        forget(form, fHistory1D);
        forget(form, fHistory2D);
        forget(form, fInventoryHistory);
        forget(form, fPredefinedProducts);
        forget(form, fDiagram);
        forget(form, fDXFExportOptions);
        forget(form, fImageSize);
        forget(form, fPrintStatisticsOptions1D);
        forget(form, fPrintStatisticsOptions2D);
        delete form;
        // Unlike the dialogs, f2D keeps its pointer until its deletion has finished.
        if (form == f2D)
            f2D = nullptr;
    }
}

void SaveFormSettings()
{
    // The same forms and keys as their FormDestroy, which a form's
    // destruction runs.
    const std::string& d = dialogs::kRegistryKey;
    const std::string& o = output::kRegistryKey;
    // One generic lambda for every form type; a null form, never made or already destroyed, is
    // passed over.
    const auto save = [](auto* form, const std::string& key) {
        if (form)
            form->SaveToRegistry(key);
    };
    save(fTechnicalSettingsGeneral, d);
    save(fTechnicalSettings1D, d);
    save(fTechnicalSettings2D, d);
    save(fSetariInterfata, d);
    save(fCantTypes, d);
    save(fMaterialsTypes2D, d);
    save(fExtraComponents, d);
    save(fExtraComponentsFromDemand, d);
    save(fPredefinedProducts, d);
    save(fDefectsManager, d);
    save(fHistory1D, d);
    save(fInventoryHistory, d);
    // From here on the print, sticker, statistics, diagram, image and import forms save under the
    // output key.
    save(fPrintOptions, o);
    save(fDemandPrintSticker, o);
    save(fInventoryPrintSticker, o);
    save(fPrintStatisticsOptions1D, o);
    save(fPrintStatisticsOptions2D, o);
    save(fDiagram, o);
    save(fImageSize, o);
    save(fImportData, o);
}
