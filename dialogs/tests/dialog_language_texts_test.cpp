// The dialogs' applyLanguageTexts(): after German is chosen each dialog
// shows the German slot texts, and choosing English again brings English
// back. One representative caption, hint or title per dialog.

#include "dialogs/about.h"
#include "dialogs/cant_types.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/choose_product.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/inventory_history.h"
#include "dialogs/materials_types.h"
#include "dialogs/piesa_comanda.h"
#include "dialogs/predefined_products.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "languages/own_text_windows.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "model/project_settings.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every dialog of this library that the language pass reaches, made in the
// order the program makes them.
struct Dialogs {
    // Members are built in declaration order, so each dialog that takes a reference, such as
    // cantTypes, linear, sheets, defects, products and materials, is declared after the chooser,
    // general settings or project settings it refers to.
    platform::test::TempHome home;
    gui::test::Answers answers; // nothing may be asked
    // Supplies the column indices that the Products cases read from the product definition grid.
    class project settings;
    TfAbout about;
    TfChooseColorPattern chooser;
    TfChooseProduct chooseProduct;
    TfPiesaComanda piece;
    TfSetEdgeBand edgeBand;
    TfTechnicalSettingsGeneral general;
    TfCantTypes cantTypes{chooser, general};
    TfExtraComponentsFromDemand demandComponents;
    TfExtraComponents components;
    TfSetGrinding grinding;
    TfHistory1D history1D;
    TfHistory2D history2D;
    TfInventoryHistory inventoryHistory;
    TfSetariInterfata interfaceSettings;
    TfTechnicalSettings1D linear{general};
    TfTechnicalSettings2D sheets{general};
    TfSetTrimEdge trimEdge;
    TfDefectsManager defects{general};
    TfPredefinedProducts products{general, settings};
    TfMaterialsTypes2D materials{chooser};

    // Calls the language pass of every dialog that is a member, so a single call brings the whole
    // set to the current language.
    void applyLanguageTexts()
    {
        about.applyLanguageTexts();
        chooser.applyLanguageTexts();
        chooseProduct.applyLanguageTexts();
        piece.applyLanguageTexts();
        edgeBand.applyLanguageTexts();
        general.applyLanguageTexts();
        cantTypes.applyLanguageTexts();
        demandComponents.applyLanguageTexts();
        components.applyLanguageTexts();
        history1D.applyLanguageTexts();
        history2D.applyLanguageTexts();
        inventoryHistory.applyLanguageTexts();
        interfaceSettings.applyLanguageTexts();
        linear.applyLanguageTexts();
        sheets.applyLanguageTexts();
        trimEdge.applyLanguageTexts();
        grinding.applyLanguageTexts();
        defects.applyLanguageTexts();
        products.applyLanguageTexts();
        materials.applyLanguageTexts();
    }
};

// Each case pairs a reader of the text a widget shows with a reader of the slot text it should
// show. Both are functions, so they are evaluated after the language switch and not when kCases is
// built.
struct TextCase {
    const char* name;
    std::function<QString(Dialogs&)> shown;
    std::function<QString()> expected; // read from the slots of the current language
};

// Lets gtest print a failing parameter by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.name;
}

class DialogLanguageTexts : public ::testing::TestWithParam<TextCase> {
protected:
    // All parameterised cases share one Dialogs, built once after English is loaded, because
    // building the full set for each case would repeat the same work.
    static void SetUpTestSuite()
    {
        LoadLanguageEnglish();
        s_dialogs = std::make_unique<Dialogs>();
    }
    static void TearDownTestSuite() { s_dialogs.reset(); }
    // English is chosen again after each case, so the next case starts from English even if an
    // expectation failed partway through.
    void TearDown() override { SelectLanguage("English"); }

    static std::unique_ptr<Dialogs> s_dialogs;
};

std::unique_ptr<Dialogs> DialogLanguageTexts::s_dialogs;

TEST_P(DialogLanguageTexts, GermanThenEnglishAgain)
{
    const TextCase& c = GetParam();
    Dialogs& d = *s_dialogs;

    SelectLanguage("German");
    d.applyLanguageTexts();
    // The slot text is read after German is selected, so lt returns the German wording.
    const QString german = c.expected();
    EXPECT_FALSE(german.isEmpty());
    EXPECT_EQ(c.shown(d), german);

    SelectLanguage("English");
    d.applyLanguageTexts();
    EXPECT_EQ(c.shown(d), c.expected());
    // If German and English worded the text the same, the case would pass even with a language
    // pass that did nothing.
    EXPECT_NE(c.expected(), german) << "the case must show a text that German words differently";
}

// Some expected texts are composed from several slots, such as a title joined by " - ". Grid cases
// read header row 0, or row 1 where that row carries the caption or hint.
const TextCase kCases[] = {
    {"TechnicalSettings2DWasteTypeItem", [](Dialogs& d) { return d.sheets.rgWasteType->button(1)->text(); },
     [] { return lt(txtAtTheEdgeOfTheSheet); }},
    {"TechnicalSettings2DTitle", [](Dialogs& d) { return d.sheets.windowTitle(); },
     [] { return lt(txtTechnicalSettings) + QStringLiteral(" - ") + lt(txtRectangular); }},
    {"TechnicalSettings1DHint", [](Dialogs& d) { return d.linear.eGrosimeaTaieturii1D->toolTip(); },
     [] { return lt(txtTheThicknessOfTheSawForLinear); }},
    {"TechnicalSettingsGeneralPriceGroup", [](Dialogs& d) { return d.general.rgInventoryPrice->title(); },
     [] { return lt(txtSTOCK) + QStringLiteral(" ") + lt(txtPrice); }},
    {"InterfaceSettingsHint", [](Dialogs& d) { return d.interfaceSettings.cbSetTheSameTrimForAllEdges->toolTip(); },
     [] { return lt(txtIfYouSetTheTrimmingFor); }},
    {"MaterialsTypesTitle", [](Dialogs& d) { return d.materials.pgMaterialsTypes->cellText(1, 0); },
     [] { return lt(txtColorPattern); }},
    {"ChooseColorPattern", [](Dialogs& d) { return d.chooser.rbPattern->text(); }, [] { return lt(txtPattern); }},
    {"CantTypesTitle", [](Dialogs& d) { return d.cantTypes.pgCantTypes->cellText(1, 0); },
     [] { return lt(txtThickness); }},
    {"ExtraComponentsTitle", [](Dialogs& d) { return d.components.pgExtraComponents->cellText(1, 0); },
     [] { return lt(txtMeasurementUnit); }},
    {"ExtraComponentsOpen", [](Dialogs& d) { return d.components.tbLoad->text(); }, [] { return lt(txtOpen); }},
    {"ExtraComponentsFromDemand", [](Dialogs& d) { return d.demandComponents.windowTitle(); },
     [] { return lt(txtExtraComponents); }},
    {"ChooseProductTitle", [](Dialogs& d) { return d.chooseProduct.pgTipuriCant->cellText(1, 0); },
     [] { return lt(txtRequestedMaterial); }},
    {"ProductsSideHint",
     [](Dialogs& d) { return d.products.sgProductDefinition->cellHint(d.settings.parts_band_top_col, 1); },
     [] { return lt(txtTypeOfBandThatWillBeAppliedToTheTop); }},
    {"ProductsRotationTitle",
     [](Dialogs& d) { return d.products.sgProductDefinition->cellText(d.settings.parts_rotation_col, 0); },
     [] { return lt(txtAllowRotation); }},
    {"ProductsAngleTitle",
     [](Dialogs& d) { return d.products.sgProductDefinition->cellText(d.settings.parts_a2_col, 1); },
     [] { return lt(txtAngle) + QStringLiteral("2"); }},
    {"DefectsManagerHint", [](Dialogs& d) { return d.defects.pgDefects->cellHint(3, 0); },
     [] { return lt(txtCoordinatesOfTheDefectFromRight); }},
    {"PiesaComandaRotation", [](Dialogs& d) { return d.piece.cbCanRotate->text(); }, [] { return lt(txtRotation); }},
    {"SetEdgeBand", [](Dialogs& d) { return d.edgeBand.cbSameForAll->text(); }, [] { return lt(txtSameForAll); }},
    {"SetTrimEdgeTitle", [](Dialogs& d) { return d.trimEdge.windowTitle(); },
     [] { return lt(txtSetTheCuttingForDefectsOf); }},
    {"History1DUsedTitle", [](Dialogs& d) { return d.history1D.pgCaptionHistory->cellText(2, 0); },
     [] { return lt(txtTotalUsedLength); }},
    {"History2DUsedTitle", [](Dialogs& d) { return d.history2D.pgCaptionHistory->cellText(2, 0); },
     [] { return lt(txtTotalUsedArea); }},
    {"InventoryHistoryRestore", [](Dialogs& d) { return d.inventoryHistory.bbRestore->text(); },
     [] { return lt(txtRestore); }},
    {"AboutTitle", [](Dialogs& d) { return d.about.windowTitle(); }, [] { return lt(txtAbout); }},
};

// Each test is named after its case, so the names must be unique and made only of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLanguageTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// What the pass leaves alone keeps the text it was built with, and a radio
// group keeps its choice while its items change language.
TEST(DialogLanguageTextsKept, UntouchedTextsAndChosenItemsStay)
{
    LoadLanguageEnglish();
    // This test builds its own set of dialogs, so the items chosen here do not touch the suite's
    // shared one.
    Dialogs d;
    // Item 1 is chosen in English. After the switch the index stays 1, while the item list is
    // replaced with the German texts.
    d.sheets.rgWasteType->setItemIndex(1);
    d.general.rgInventoryPrice->setItemIndex(1);

    SelectLanguage("German");
    d.applyLanguageTexts();
    EXPECT_EQ(d.sheets.rgWasteType->itemIndex(), 1);
    EXPECT_EQ(d.sheets.rgWasteType->items(), QStringList({lt(txtMaximalArea), lt(txtAtTheEdgeOfTheSheet)}));
    EXPECT_EQ(d.general.rgInventoryPrice->itemIndex(), 1);
    EXPECT_EQ(d.general.rgInventoryPrice->items(), QStringList({lt(txtPricePerSheet), lt(txtPricePerUnit)}));

    // The OK caption is left alone by the pass and stays the same in German.
    EXPECT_EQ(d.sheets.bbOk->text(), QStringLiteral("OK"));
    // The captions the dialogs are built with follow the language as well.
    EXPECT_EQ(d.sheets.gbGeneralParameters->title(), lt(txtGeneral));
    EXPECT_EQ(d.piece.windowTitle(), lt(ownTxtInfoAboutInsertedDemandPiece));
    EXPECT_EQ(d.piece.lCustomer->text(), lt(txtCustomer));
    EXPECT_EQ(d.edgeBand.bbCancel->text(), lt(txtCancelIt));
    EXPECT_EQ(d.trimEdge.cbSameForAll->text(), lt(txtSameForAll));
    EXPECT_EQ(d.trimEdge.bbCancel->text(), lt(txtCancelIt));
    EXPECT_EQ(d.grinding.windowTitle(), lt(txtGrinding));
    EXPECT_EQ(d.grinding.bbCancel->text(), lt(txtCancelIt));
    // Also compared with a literal, so the check does not rest only on lt returning the German
    // slot.
    EXPECT_EQ(d.grinding.windowTitle(), QStringLiteral("Schleifen"));
    // English is restored because the selected language outlasts this test.
    SelectLanguage("English");
}

} // namespace
