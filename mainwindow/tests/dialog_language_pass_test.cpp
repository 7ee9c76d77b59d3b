// The window's language pass reaches every dialog that writes its own texts:
// after German is chosen each shows a German slot text, and English comes
// back with English. The stock-size finder keeps Start and Stop.

#include "dialogs/cant_types.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/materials_types.h"
#include "dialogs/piesa_comanda.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "mainwindow/find_optimal_size.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_statistics_options.h"
#include "program_fixture.h"

#include <functional>
#include <vector>

namespace {

using mwtest::StartedProgramTest;

// Pairs a dialog's name with two readers called at check time: the text the dialog shows now, and
// the text the current language's slots give now.
struct Reached {
    // Used only to label a failed expectation.
    const char* dialog;
    std::function<QString()> shown;
    std::function<QString()> expected; // from the slots of the current language
};

// The lambdas capture nothing and read the global dialog pointers on each call, so one table
// serves both the German and the English pass. Two expectations are built around a slot text, one
// with a " %" suffix and one with a "DXF - " prefix. fPiesaComanda and fDiagram are both checked
// against txtBandsForEdges.
std::vector<Reached> reachedDialogs()
{
    // Grid entries read a fixed cell, such as row 5 of column 0, rather than a title.
    return {
        {"fTechnicalSettings2D", [] { return fTechnicalSettings2D->rgWasteType->title(); }, [] { return lt(txtTypeOfWaste); }},
        {"fTechnicalSettings1D", [] { return fTechnicalSettings1D->gbWasteLimits->title(); },
         [] { return lt(txtLimitsForWaste); }},
        {"fTechnicalSettingsGeneral", [] { return fTechnicalSettingsGeneral->gbOptimization->title(); },
         [] { return lt(txtOptimization); }},
        {"fMaterialsTypes2D", [] { return fMaterialsTypes2D->windowTitle(); }, [] { return lt(txtMaterialsTypes); }},
        {"fChooseColorPattern", [] { return fChooseColorPattern->rbColor->text(); }, [] { return lt(txtColor); }},
        {"fCantTypes", [] { return fCantTypes->windowTitle(); }, [] { return lt(txtTypesOfEdgeBand); }},
        {"fExtraComponents", [] { return fExtraComponents->tbSave->text(); }, [] { return lt(txtSave); }},
        {"fExtraComponentsFromDemand", [] { return fExtraComponentsFromDemand->pgExtraComponents->cellText(1, 0); },
         [] { return lt(txtQuantity); }},
        {"fDefectsManager", [] { return fDefectsManager->windowTitle(); }, [] { return lt(txtManageDefects); }},
        {"fPiesaComanda", [] { return fPiesaComanda->gbEdgeBanding->title(); }, [] { return lt(txtBandsForEdges); }},
        {"fSetEdgeBand", [] { return fSetEdgeBand->windowTitle(); }, [] { return lt(txtSetEdgeBand); }},
        {"fSetTrimEdge", [] { return fSetTrimEdge->windowTitle(); }, [] { return lt(txtSetTheCuttingForDefectsOf); }},
        {"fPrintStatisticsOptions2D", [] { return fPrintStatisticsOptions2D->cbDiagram->text(); },
         [] { return lt(txtDiagram); }},
        {"fPrintStatisticsOptions1D", [] { return fPrintStatisticsOptions1D->windowTitle(); },
         [] { return lt(txtPrint); }},
        {"fDiagram", [] { return fDiagram->pgDiagram->cellText(5, 0); }, [] { return lt(txtBandsForEdges); }},
        {"fFindOptimalSizeOfStock", [] { return fFindOptimalSizeOfStock->pgOptimalLength->cellText(5, 0); },
         [] { return lt(txtWaste_2) + QStringLiteral(" %"); }},
        {"fImageSize", [] { return fImageSize->windowTitle(); }, [] { return lt(txtImageSize); }},
        {"fDXFExportOptions", [] { return fDXFExportOptions->windowTitle(); },
         [] { return QStringLiteral("DXF - ") + lt(txtExportOptions); }},
    };
}

class DialogLanguagePass : public StartedProgramTest {
protected:
    // SelectLanguage runs before the base TearDown, so English is restored while the program still
    // exists.
    void TearDown() override
    {
        // The slots outlive the program: the next test starts in English.
        SelectLanguage("English");
        StartedProgramTest::TearDown();
    }
};

TEST_F(DialogLanguagePass, EveryDialogFollowsTheChosenLanguage)
{
    // Built once before any switch; the order of entries indexes german below.
    const std::vector<Reached> dialogs = reachedDialogs();
    SelectLanguage("German");
    // The pass runs after the slots hold German, so each dialog takes its texts from them.
    f2D->ApplyLanguageTexts();
    std::vector<QString> german;
    for (const Reached& r : dialogs) {
        german.push_back(r.expected());
        // An empty slot text would let an empty dialog text pass the equality check, so empty is
        // refused first.
        EXPECT_FALSE(german.back().isEmpty()) << r.dialog;
        EXPECT_EQ(r.shown(), german.back()) << r.dialog;
    }
    // These buttons are compared with fixed literals; they must read Start and Stop in German too.
    EXPECT_EQ(fFindOptimalSizeOfStock->bbStartFindOptimalLength->text(), QStringLiteral("Start"));
    EXPECT_EQ(fFindOptimalSizeOfStock->bbStopFindOptimalLength->text(), QStringLiteral("Stop"));

    SelectLanguage("English");
    f2D->ApplyLanguageTexts();
    // Index i in dialogs matches german[i], both filled in the same order.
    for (size_t i = 0; i < dialogs.size(); ++i) {
        EXPECT_EQ(dialogs[i].shown(), dialogs[i].expected()) << dialogs[i].dialog;
        // Equal German and English texts for an entry would pass without showing that the English
        // pass reached that dialog, so they must differ.
        EXPECT_NE(dialogs[i].expected(), german[i]) << dialogs[i].dialog << " must show a text German words differently";
    }
}

} // namespace
