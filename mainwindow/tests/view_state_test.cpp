// The view state kept between runs, the default view, the settings records
// taken from and written to the dialogs, and the per-edge cell dialogs.

#include "dialogs/defects_manager.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d_shell.h"
#include "model/interface_settings.h"
#include "model/parameters_2d.h"
#include "output/print_options.h"
#include "platform/tests/file_writes_watch.h"
#include "program_fixture.h"
#include "ui_events.h"

namespace {

using mwtest::StartedProgramTest;

const std::string kKey = "Software\\Brenvik\\Sawrill\\5.9";

class ViewState : public StartedProgramTest {
protected:
    // The state as a full run writes it, then edited by the test.
    void saveAll()
    {
        SaveInterfaceState(*f2D, kKey);
        platform::Registry::flush();
    }
    void remove(const std::string& value)
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kKey, false));
        reg.deleteValue(value);
    }
    void write(const std::string& value, const std::string& text)
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kKey, false));
        reg.writeString(value, text);
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }
};

TEST_F(ViewState, AFullKeyBringsEveryControlBack)
{
    f2D->cbTwoPanels->setChecked(true);
    f2D->tbMirror->setDown(true);
    f2D->cbGrinding->setChecked(true);
    f2D->cbTrim->setChecked(true);
    f2D->cbDefects->setChecked(true);
    f2D->cbShowWasteSizes2D->setChecked(true);
    f2D->pgTaieturi1D->setColWidth(2, 91);
    f2D->FirstStart = 0;
    saveAll();
    f2D->ResetMainViewOptions();
    EXPECT_TRUE(f2D->cbDefects->isChecked()); // the reset leaves it alone
    f2D->cbDefects->setChecked(false);
    f2D->cbTwoPanels->setChecked(false);
    f2D->tbMirror->setDown(false);
    f2D->FirstStart = 1;

    LoadInterfaceState(*f2D, kKey);
    EXPECT_TRUE(f2D->cbTwoPanels->isChecked());
    EXPECT_TRUE(f2D->tbMirror->isDown());
    EXPECT_TRUE(f2D->cbGrinding->isChecked());
    EXPECT_TRUE(f2D->cbTrim->isChecked());
    EXPECT_TRUE(f2D->cbDefects->isChecked());
    EXPECT_TRUE(f2D->cbShowWasteSizes2D->isChecked());
    EXPECT_EQ(f2D->pgTaieturi1D->colWidth(2), 91);
    EXPECT_EQ(f2D->FirstStart, 0);
}

// File > Exit writes the settings file once, whatever number of forms keep
// settings (each used to write the whole file again as it went), with the
// settings of every writer in it: the folders, the window's, a dialog's, an
// output form's. The program's end after the close has nothing left to
// write.
TEST_F(ViewState, OneCloseWritesTheSettingsFileOnceWithEverySetting)
{
    f2D->cbTwoPanels->setChecked(!f2D->cbTwoPanels->isChecked());
    const bool twoPanels = f2D->cbTwoPanels->isChecked();
    fTechnicalSettingsGeneral->tbOptimizare->setValue(7);
    fPrintOptions->udRightPrinterMargin->setPosition(17);
    fSetariInterfata->eCompanyName->setText(QStringLiteral("Brenvik Joinery"));
    const std::string settings = platform::Registry::storePath();
    platform::test::FileWritesWatch watch(settings);
    ASSERT_TRUE(watch.watching());
    {
        gui::ScriptedResponder script(mwtest::failOnSurprise);
        f2D->DemandChanged = false;
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
    }
    ASSERT_FALSE(f2D->isVisible());
    EXPECT_EQ(watch.writes(), 1) << "written by the close";
    stop();
    EXPECT_EQ(watch.writes(), 1) << "written again at the program's end";
    const std::string text = mwtest::readAll(settings);
    for (const std::string& held :
         {"name=\"WorkingDir\">" + workingDir().substr(0, workingDir().size() - 1),
          std::string("name=\"TwoPanels\">") + (twoPanels ? "1" : "0") + "<", std::string("name=\"OptimizationLevel\">7<"),
          std::string("name=\"RightPrinterMargin\">17<"), std::string("name=\"CompanyName\">Brenvik Joinery<")})
        EXPECT_NE(text.find(held), std::string::npos) << held;
}

TEST_F(ViewState, AMissingValueEndsTheReadingButSkippedOnesDoNot)
{
    f2D->cbTwoPanels->setChecked(true);
    f2D->cbGrinding->setChecked(true);
    f2D->FirstStart = 0;
    saveAll();
    f2D->ResetMainViewOptions();
    f2D->cbTwoPanels->setChecked(false);
    f2D->FirstStart = 1;

    // Without "VerticalMirror" only "TwoPanels" is applied.
    remove("VerticalMirror");
    LoadInterfaceState(*f2D, kKey);
    EXPECT_TRUE(f2D->cbTwoPanels->isChecked());
    EXPECT_FALSE(f2D->cbGrinding->isChecked());
    EXPECT_EQ(f2D->FirstStart, 1); // so the first-start set-up runs again

    // Without "Trim" the reading goes on past it.
    saveAll();
    f2D->FirstStart = 0;
    saveAll();
    remove("Trim");
    f2D->cbTrim->setChecked(true);
    f2D->cbGrinding->setChecked(false);
    LoadInterfaceState(*f2D, kKey);
    EXPECT_TRUE(f2D->cbTrim->isChecked());
    EXPECT_FALSE(f2D->cbGrinding->isChecked());
    EXPECT_EQ(f2D->FirstStart, 0);
}

// A state kept before the disposed lists named each row's kind has no
// width for that column: the reading goes on past it, and the column keeps
// the width it has.
TEST_F(ViewState, AStateWithoutTheKindColumnsReadsOn)
{
    f2D->cbShowWasteSizes2D->setChecked(true);
    f2D->pgTaieturi1D->setColWidth(2, 91);
    f2D->pgGarbageWaste1D->setColWidth(0, 83);
    saveAll();
    remove("GarbageWasteColsWidth1D3");
    remove("GarbageWasteColsWidth2D4");
    f2D->ResetMainViewOptions();
    f2D->pgGarbageWaste1D->setColWidth(3, 120);
    ASSERT_FALSE(f2D->cbShowWasteSizes2D->isChecked());

    LoadInterfaceState(*f2D, kKey);
    EXPECT_EQ(f2D->pgGarbageWaste1D->colWidth(0), 83);
    EXPECT_EQ(f2D->pgGarbageWaste1D->colWidth(3), 120);
    EXPECT_EQ(f2D->pgTaieturi1D->colWidth(2), 91);
    EXPECT_TRUE(f2D->cbShowWasteSizes2D->isChecked());

    // An earlier column still ends the reading when it is missing.
    saveAll();
    remove("GarbageWasteColsWidth1D2");
    f2D->ResetMainViewOptions();
    LoadInterfaceState(*f2D, kKey);
    EXPECT_FALSE(f2D->cbShowWasteSizes2D->isChecked());
}

TEST_F(ViewState, LanguageNamesAreCleanedAndUnknownOnesShowEnglish)
{
    saveAll();
    write("Language", "&English");
    LoadInterfaceState(*f2D, kKey);
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("English"));
    EXPECT_EQ(f2D->cbLanguage->currentText(), QStringLiteral("English"));

    write("Language", "Klingon");
    LoadInterfaceState(*f2D, kKey);
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("Klingon"));
    EXPECT_EQ(f2D->cbLanguage->currentText(), QStringLiteral("English"));
}

TEST_F(ViewState, DeclinedAgreementIsWrittenAsAFirstStartAgain)
{
    for (const auto& [state, stored] : {std::pair{-1, 1}, std::pair{0, 0}, std::pair{1, 0}}) {
        f2D->FirstStart = state;
        saveAll();
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kKey, false));
        EXPECT_EQ(reg.readInteger("First2D"), stored) << state;
    }
    f2D->FirstStart = 0;
}

TEST_F(ViewState, DefaultInterfaceAsksFirstAndOnYesResetsTheView)
{
    f2D->cbGrinding->setChecked(true);
    f2D->sgParts->setColWidth(3, 150);
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No, QStringLiteral("restore all parameters"));
        f2D->DefaultInterface1Click();
    }
    EXPECT_TRUE(f2D->cbGrinding->isChecked());
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("restore all parameters"));
        f2D->DefaultInterface1Click();
    }
    EXPECT_FALSE(f2D->cbGrinding->isChecked());
    EXPECT_TRUE(f2D->cbCustomerName->isChecked());
    EXPECT_EQ(f2D->sgParts->colWidth(0), 30);
    EXPECT_EQ(f2D->sgParts->colWidth(3), 70);
    EXPECT_EQ(f2D->pgTaieturi2D->colWidth(f2D->pgTaieturi2D->colCount() - 2), 300);
}

TEST_F(ViewState, SettingsRecordsGoBothWays)
{
    parameters_as_number_2d p;
    // An empty size edit reads as 0; the one break size feeds both fields.
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QString());
    fTechnicalSettings2D->eLatimeMinimadeRupere->setText(QStringLiteral("12"));
    ReadTechnicalSettings(p);
    EXPECT_EQ(FractionToDouble(p.cutter_thickness_2d), 0.0);
    EXPECT_EQ(FractionToDouble(p.minimal_break_length_2d), 12.0);
    EXPECT_EQ(FractionToDouble(p.minimal_break_width), 12.0);

    // The run number takes the saved seed; an engine value of 3 changes
    // none of the engine buttons.
    fTechnicalSettings2D->rbNonGuillotine->setChecked(true);
    p.random_seed = 17;
    p.which_optimization_engine = 3;
    WriteTechnicalSettings(p);
    EXPECT_EQ(f2D->RunNumber, 17);
    EXPECT_TRUE(fTechnicalSettings2D->rbNonGuillotine->isChecked());

    interface_settings s;
    s.print_magnification = 150;
    s.show_stock_trim_column = 1;
    s.show_waste_size_2d = 1;
    WriteDisplaySettings(s);
    EXPECT_EQ(fPrintOptions->cbScale->currentText(), QStringLiteral("150"));
    EXPECT_TRUE(f2D->cbTrim->isChecked());
    interface_settings back;
    ReadDisplaySettings(back);
    EXPECT_EQ(back.print_magnification, 150);
    EXPECT_EQ(back.show_stock_trim_column, 1);
    EXPECT_EQ(back.show_waste_size_2d, 1);
}

TEST_F(ViewState, EdgeCellsOpenTheirDialogsOnlyWhenAsked)
{
    gui::DataGrid& parts = *f2D->sgParts;
    const int row = parts.firstDataRow();
    f2D->cbCant->setChecked(true);
    f2D->cbGrinding->setChecked(true);
    fSetariInterfata->cbShowEdgeBandSettingsInANewWindow->setChecked(false);
    fSetariInterfata->cbShowGrindingSettingsInANewWindow->setChecked(true);
    {
        // The band setting off: no dialog, and no fall-through to grinding.
        gui::ScriptedResponder script;
        f2D->sgPartsSelectCell(project.parts_band_top_col, row);
        script.verifyDone();
    }
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form& form) {
                auto& g = static_cast<TfSetGrinding&>(form);
                g.eEdge1->setText(QStringLiteral(" 1 "));
                g.eEdge2->setText(QStringLiteral("2"));
                g.eEdge3->setText(QStringLiteral("3"));
                g.eEdge4->setText(QStringLiteral("4"));
                return gui::ModalResult::Ok;
            });
        f2D->sgPartsSelectCell(project.parts_grinding_left_col, row);
        script.verifyDone();
    }
    EXPECT_EQ(parts.cellText(project.parts_grinding_top_col, row), QStringLiteral("1"));
    EXPECT_EQ(parts.cellText(project.parts_grinding_right_col, row), QStringLiteral("4"));

    // Defects entered reversed are stored in order, and the count is shown.
    gui::DataGrid& stock = *f2D->sgStock;
    const int stockRow = stock.firstDataRow();
    gui::ScriptedResponder script;
    script.expectModal(
        [](gui::Form& form) {
            auto& d = static_cast<TfDefectsManager&>(form);
            gui::DataGrid& g = *d.pgDefects;
            g.setRowCount(2);
            g.setCellText(0, 1, QStringLiteral("300"));  // top
            g.setCellText(1, 1, QStringLiteral("500"));  // left
            g.setCellText(2, 1, QStringLiteral("200"));  // bottom
            g.setCellText(3, 1, QStringLiteral("100"));  // right
            return gui::ModalResult::Ok;
        });
    f2D->sgStockButtonClicked(project.stock_defects_col, stockRow);
    script.verifyDone();
    const StockDefectsCellData* list = stockDefects(stock, stockRow, project.stock_defects_col);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->holes.size(), 1u);
    EXPECT_EQ(FractionToDouble(list->holes[0].left), 100.0);
    EXPECT_EQ(FractionToDouble(list->holes[0].right), 500.0);
    EXPECT_EQ(FractionToDouble(list->holes[0].top), 200.0);
    EXPECT_EQ(FractionToDouble(list->holes[0].bottom), 300.0);
    EXPECT_EQ(stock.cellText(project.stock_defects_col, stockRow), QStringLiteral("1"));
}

} // namespace
