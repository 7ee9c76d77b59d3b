#pragma once
// The program's forms: one global instance of each, made at start-up in a
// fixed order (the main window first) and destroyed in the reverse order at
// the end. Dialogs that keep settings load them while they are made and save
// them when they are destroyed, so the order is also the order of loading.

class Tf2D;
class TfAbout;
class TfChooseColorPattern;
class TfPiesaComanda;
class TfSetEdgeBand;
class TfCantTypes;
class TfSetGrinding;
class TfSetariInterfata;
class TfLicenseAgreement;
class TfPrintOptions;
class TfTechnicalSettingsGeneral;
class TfTechnicalSettings1D;
class TfTechnicalSettings2D;
class TfSetTrimEdge;
class TfDefectsManager;
class TfMaterialsTypes2D;
class TfFindOptimalSizeOfStock;
class TfChooseLanguage;
class TfDemandPrintSticker;
class TfInventoryPrintSticker;
class TfChooseProduct;
class TfExtraComponentsFromDemand;
class TfExtraComponents;
class TfHistory1D;
class TfHistory2D;
class TfInventoryHistory;
class TfPredefinedProducts;
class TfDiagram;
class TfDXFExportOptions;
class TfImageSize;
class TfPrintStatisticsOptions1D;
class TfPrintStatisticsOptions2D;

// The key of the current user under which every setting lives, with its
// terminating zero.
extern char g_registryKey[64];

extern TfAbout* fAbout;
extern TfChooseColorPattern* fChooseColorPattern;
extern TfPiesaComanda* fPiesaComanda;
extern TfSetEdgeBand* fSetEdgeBand;
extern TfCantTypes* fCantTypes;
extern TfSetGrinding* fSetGrinding;
extern TfSetariInterfata* fSetariInterfata;
extern TfLicenseAgreement* fLicenseAgreement;
extern TfPrintOptions* fPrintOptions;
extern TfTechnicalSettingsGeneral* fTechnicalSettingsGeneral;
extern TfTechnicalSettings1D* fTechnicalSettings1D;
extern TfTechnicalSettings2D* fTechnicalSettings2D;
extern TfSetTrimEdge* fSetTrimEdge;
extern TfDefectsManager* fDefectsManager;
extern TfMaterialsTypes2D* fMaterialsTypes2D;
extern TfFindOptimalSizeOfStock* fFindOptimalSizeOfStock;
extern TfChooseLanguage* fChooseLanguage;
extern TfDemandPrintSticker* fDemandPrintSticker;
extern TfInventoryPrintSticker* fInventoryPrintSticker;
extern TfChooseProduct* fChooseProduct;
extern TfExtraComponentsFromDemand* fExtraComponentsFromDemand;
extern TfExtraComponents* fExtraComponents;
extern TfHistory1D* fHistory1D;
extern TfHistory2D* fHistory2D;
extern TfInventoryHistory* fInventoryHistory;
extern TfPredefinedProducts* fPredefinedProducts;
extern TfDiagram* fDiagram;
extern TfDXFExportOptions* fDXFExportOptions;
extern TfImageSize* fImageSize;
extern TfPrintStatisticsOptions1D* fPrintStatisticsOptions1D;
extern TfPrintStatisticsOptions2D* fPrintStatisticsOptions2D;

// Copies the key path into g_registryKey; runs before any form is made.
void SetRegistryKey();
// The key every setting lives under: g_registryKey once it is set, the
// program's own key before (a form made by a test without the start-up).
const char* registryKey();
// Makes the main window (f2D) and then every dialog, in the start-up order.
void CreateForms();
// Destroys the dialogs in the reverse order of their creation, each saving
// its settings, and the main window last.
void DestroyForms();
// Each dialog's settings saved as its destruction saves them, the dialogs
// staying as they are.
void SaveFormSettings();
