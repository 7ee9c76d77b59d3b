// The print, label and export dialogs' applyLanguageTexts(): after German is
// chosen each shows the German slot texts, and choosing English again brings
// English back. One representative caption, title or header per dialog.

#include "languages/language_tables.h"
#include "languages/select_language.h"
#include "languages/slot_qstring.h"
#include "model/project_settings.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/import_data.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/print_sticker.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every dialog of this library that the language pass reaches.
struct Dialogs {
    // Declared first, so it is constructed before every dialog member and destroyed after them.
    platform::test::TempHome home;
    gui::test::Answers answers; // nothing may be asked
    TfDemandPrintSticker demandLabels;
    TfDiagram pieces;
    TfDXFExportOptions dxfOptions;
    TfImageSize imageSize;
    TfInventoryPrintSticker inventoryLabels;
    TfPrintStatisticsOptions1D statistics1D;
    TfPrintStatisticsOptions2D statistics2D;
    TfPrintOptions printOptions;

    // The test calls this after each SelectLanguage, so the shown texts reflect the language just
    // chosen.
    void applyLanguageTexts()
    {
        demandLabels.applyLanguageTexts();
        pieces.applyLanguageTexts();
        inventoryLabels.applyLanguageTexts();
        statistics1D.applyLanguageTexts();
        statistics2D.applyLanguageTexts();
        printOptions.applyLanguageTexts();
        imageSize.applyLanguageTexts();
        dxfOptions.applyLanguageTexts();
    }
};

// One checked text: shown reads it from a dialog, expected rebuilds it from the slots, and name
// labels the generated test.
struct TextCase {
    const char* name;
    std::function<QString(Dialogs&)> shown;
    std::function<QString()> expected; // read from the slots of the current language
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.name;
}

class OutputLanguageTexts : public ::testing::TestWithParam<TextCase> {
protected:
    // English is loaded before the dialogs are built. The one Dialogs object is shared by every
    // case until TearDownTestSuite frees it.
    static void SetUpTestSuite()
    {
        LoadLanguageEnglish();
        s_dialogs = std::make_unique<Dialogs>();
    }
    static void TearDownTestSuite() { s_dialogs.reset(); }
    // Each case ends in English, so a failing case cannot leave German behind for the next one.
    void TearDown() override { SelectLanguage("English"); }

    static std::unique_ptr<Dialogs> s_dialogs;
};

std::unique_ptr<Dialogs> OutputLanguageTexts::s_dialogs;

TEST_P(OutputLanguageTexts, GermanThenEnglishAgain)
{
    const TextCase& c = GetParam();
    Dialogs& d = *s_dialogs;

    // German comes first. Its text must be non-empty and, as checked last, differ from English, or
    // a dialog that never changes its texts would pass.
    SelectLanguage("German");
    d.applyLanguageTexts();
    const QString german = c.expected();
    EXPECT_FALSE(german.isEmpty());
    EXPECT_EQ(c.shown(d), german);

    SelectLanguage("English");
    d.applyLanguageTexts();
    EXPECT_EQ(c.shown(d), c.expected());
    EXPECT_NE(c.expected(), german) << "the case must show a text that German words differently";
}

// Each expected lambda repeats how the dialog joins its pieces. For example, DemandLabelsTitle is
// the labels text, a hyphen, then the demand text, so changing a dialog's composition means
// changing its case here.
const TextCase kCases[] = {
    {"DemandLabelsTitle", [](Dialogs& d) { return d.demandLabels.windowTitle(); },
     [] { return lt(txtAdhesiveLabels) + QStringLiteral("-") + lt(txtDEMAND); }},
    {"InventoryLabelsPieces", [](Dialogs& d) { return d.inventoryLabels.l2DPieces->text(); },
     [] { return lt(txtPieces) + QStringLiteral(": 2D"); }},
    {"InventoryLabelsPreviewLabel", [](Dialogs& d) { return d.inventoryLabels.lPreviewInventoryLabel->text(); },
     [] { return lt(txtLabel); }},
    {"PrintOptionsMargins", [](Dialogs& d) { return d.printOptions.gbStickerMargins->title(); },
     [] { return lt(txtMargins) + QStringLiteral(" [1% ... 50%]"); }},
    {"Statistics2DTitle", [](Dialogs& d) { return d.statistics2D.windowTitle(); },
     [] { return lt(txtSave) + QStringLiteral("/") + lt(txtPrint); }},
    {"Statistics1DBars", [](Dialogs& d) { return d.statistics1D.cbUtilizedStock1D->text(); },
     [] { return lt(txtUtilizedBars); }},
    {"ImageSizeLabel", [](Dialogs& d) { return d.imageSize.lImageLargestSize->text(); },
     [] { return lt(txtTheLargestSize) + QStringLiteral("(") + lt(txtPixels) + QStringLiteral(")"); }},
    {"DxfOptionsTitle", [](Dialogs& d) { return d.dxfOptions.windowTitle(); },
     [] { return QStringLiteral("DXF - ") + lt(txtExportOptions); }},
    {"PieceListCustomerTitle", [](Dialogs& d) { return d.pieces.pgDiagram->cellText(13, 0); },
     [] { return lt(txtCustomerName); }},
    {"PieceListSideTitle", [](Dialogs& d) { return d.pieces.pgDiagram->cellText(10, 1); }, [] { return lt(txtLeft); }},
};

// The last argument names each instance after TextCase::name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Output, OutputLanguageTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The texts the pass writes the same in every language, and the dialogs it
// leaves alone, read as built.
TEST(OutputLanguageTextsKept, FixedTextsStayInEveryLanguage)
{
    // Builds its own dialogs apart from the shared suite. TfImportData is only here to show that
    // its buttons are untouched.
    LoadLanguageEnglish();
    platform::test::TempHome home;
    gui::test::Answers answers;
    class project settings;
    TfDemandPrintSticker demandLabels;
    TfInventoryPrintSticker inventoryLabels;
    TfImageSize imageSize;
    TfDiagram pieces;
    TfImportData import(nullptr, settings);

    SelectLanguage("German");
    demandLabels.applyLanguageTexts();
    inventoryLabels.applyLanguageTexts();
    imageSize.applyLanguageTexts();
    pieces.applyLanguageTexts();
    // Fixed texts are compared with literals, not lt(), so a slot wrongly applied to them shows up
    // as a difference.
    EXPECT_EQ(demandLabels.cbCustomMessage->text(), QStringLiteral("............."));
    EXPECT_EQ(inventoryLabels.cbCustomMessage->text(), QStringLiteral("............"));
    EXPECT_EQ(demandLabels.lPreviewMaterial->text(), QStringLiteral("Material"));
    EXPECT_EQ(pieces.pgDiagram->cellText(0, 0), QStringLiteral("#"));
    EXPECT_EQ(pieces.bbExcel->text(), QStringLiteral("Excel"));
    // The buttons the dialogs are built with follow the language.
    EXPECT_EQ(imageSize.bbCancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(pieces.bbPrint->text(), lt(txtPrint));
    // The import preview is left alone by the pass: its buttons read as built.
    EXPECT_EQ(import.bbCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(import.bbOk->text(), QStringLiteral("OK"));
    // An EXPECT that fails does not return, so this line always runs and later tests start in
    // English.
    SelectLanguage("English");
}

} // namespace
