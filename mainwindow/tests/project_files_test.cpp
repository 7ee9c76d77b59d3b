// The project, results and combined demand-and-stock files driven through
// the real window, the working-folder move, and every failed save or load
// leaving the window and its files as they were.

#include "control/cutting_software_2d.h"
#include "dialogs/extra_components.h"
#include "dialogs/setari_interfata.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/plan_image_control.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/interface_settings.h"
#include "model/project_extras.h"
#include "model/solution2d.h"
#include "model/xml_document.h"
#include "platform/gui/form.h"
#include "platform/gui/long_page_control.h"
#include "platform/gui/shell_controls.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/file_writes.h"
#include "platform/text.h"
#include "pick_language.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>

namespace {

using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;
using mwtest::type;

// A record as the text of its XML element: equal texts, equal records.
template <typename Record, typename Write>
std::string recordText(const Record& record, Write write)
{
    pugi::xml_document doc;
    (record.*write)(doc.append_child("r"));
    return xmldocument::toText(doc);
}

// Flattens every data cell, row by row from the first data row so heading rows are skipped, and
// column by column within a row. A grid of 2 data rows and 3 columns gives 6 strings, so both the
// text and the place of each cell count when two lists are compared.
QStringList gridTexts(const gui::DataGrid& grid)
{
    QStringList texts;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            texts << grid.cellText(col, row);
    return texts;
}

// What a save or load may change, and nothing that depends on the clock.
struct WindowState {
    // The "|" placed after each statistics grid marks where one grid ends, so a cell that moves
    // from one grid into the next still changes the list.
    QStringList demand, stock, tabs, statistics;
    // Each string is the XML text that recordText makes of one record, so two records compare
    // equal exactly when they write the same XML.
    std::string parameters, display, demandLabels, inventoryLabels, materials, edgeBands, library, components;
    // The numbers of 2D and 1D plans the engine holds; only the counts are kept, not the plans
    // themselves.
    int sheets = 0, bars = 0;
    bool cantColumn = false;
    // The defaulted comparison checks every field in turn; differences() below names the fields
    // that fail.
    bool operator==(const WindowState&) const = default;
};

// Gathers the snapshot from the global window f2D, the global project and the engine. Each
// settings record is read back through its Read function and turned into XML text, so only what
// those records write is compared.
WindowState windowState()
{
    WindowState s;
    s.demand = gridTexts(*f2D->sgParts);
    s.stock = gridTexts(*f2D->sgStock);
    // Tab captions in page order: a load that adds, drops or reorders sheet tabs changes this
    // list.
    for (int i = 0; i < f2D->PageC->count(); ++i)
        s.tabs << f2D->PageC->tabText(i);
    // Eleven result grids, both 2D and 1D, each followed by the "|" separator.
    for (gui::DataGrid* grid :
         {f2D->pgMaterialStatistics2D, f2D->pgTaieturi2D, f2D->pgReusedWaste2D, f2D->pgGarbageWaste2D,
          f2D->pgUtilizedStock2D, f2D->pgUtilizedParts2D, f2D->pgMaterialStatistics1D, f2D->pgTaieturi1D,
          f2D->pgUtilizedStock1D, f2D->pgUtilizedParts1D, f2D->pgGraphic})
        s.statistics << gridTexts(*grid) << QStringLiteral("|");
    parameters_as_number_2d parameters;
    ReadTechnicalSettings(parameters);
    s.parameters = recordText(parameters, &parameters_as_number_2d::write_xml);
    interface_settings display;
    ReadDisplaySettings(display);
    s.display = recordText(display, &interface_settings::write_xml);
    // One label record is reused: it is filled from the demand label options and turned into text,
    // then filled again from the inventory label options.
    adhesive_label label;
    ReadDemandLabelOptions(label);
    s.demandLabels = recordText(label, &adhesive_label::write_xml);
    ReadInventoryLabelOptions(label);
    s.inventoryLabels = recordText(label, &adhesive_label::write_xml);
    s.materials = recordText(project.materials_catalog, &materials_array_2d::write_xml);
    s.edgeBands = recordText(project.edge_band_catalog, &edgebands_array::write_xml);
    s.library = recordText(*f2D->m_extraComponentsLibrary, &TExtraComponentsList::WriteXml);
    s.components = recordText(*f2D->m_demandExtraComponents, &TSimpleExtraComponentsList::WriteXml);
    // Plan counts come from the engine rather than from the window's tabs.
    s.sheets = g_engine->solutions_2d().count();
    s.bars = g_engine->solutions_1d().count();
    s.cantColumn = f2D->cbCant->isChecked();
    return s;
}

// Where two states differ, for a readable failure.
std::string differences(const WindowState& a, const WindowState& b)
{
    // Builds the names of the fields that differ, each followed by a space, so an empty string
    // means the two states are equal. If only the stock grid differs, the result is "stock ".
    std::string out;
    auto note = [&out](bool same, const char* what) {
        if (!same)
            out += std::string(what) + " ";
    };
    note(a.demand == b.demand, "demand");
    note(a.stock == b.stock, "stock");
    note(a.tabs == b.tabs, "tabs");
    note(a.statistics == b.statistics, "statistics");
    note(a.parameters == b.parameters, "parameters");
    note(a.display == b.display, "display");
    note(a.demandLabels == b.demandLabels, "demand-labels");
    note(a.inventoryLabels == b.inventoryLabels, "inventory-labels");
    note(a.materials == b.materials, "materials");
    note(a.edgeBands == b.edgeBands, "edge-bands");
    note(a.library == b.library, "library");
    note(a.components == b.components, "components");
    // Sheets and bars are reported together under one name.
    note(a.sheets == b.sheets && a.bars == b.bars, "plans");
    note(a.cantColumn == b.cantColumn, "cant-column");
    return out;
}

// Each test starts the program through StartedProgramTest and gets its own folder of files under
// the test's home folder.
class ProjectFiles : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // The trailing slash lets path() and blockedPath() just append a file name.
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
    }
    void TearDown() override
    {
        // No answers are scripted, so under failOnSurprise any dialog the close raised would fail
        // the test. The stock path, the run flag and the changed-demand flag are reset first, so
        // the close always starts from the same state whatever the test left behind.
        gui::ScriptedResponder script(failOnSurprise);
        project.InventoryPathAndFileName = platform::utf8ToUtf16(workingDir()) + u"stock2d.xml";
        project.InventoryPathAndFileNameNonXML.clear();
        f2D->RunInProgress = false;
        f2D->DemandChanged = false;
        closeAndStop();
        StartedProgramTest::TearDown();
    }

public:
    // Joins a bare file name onto the test's folder, for the scripted file dialogs.
    QString path(const std::string& name) const { return QString::fromStdString(folder + name); }
    // A file stands where the folder should be: nothing can be written below
    // it, not even by root.
    QString blockedPath(const std::string& name) const
    {
        // Each call writes the blocker file again; the path returned has that file as its parent,
        // so anything written to it must fail.
        platform::writeFileAtomic(folder + "blocker", "a file, not a folder");
        return QString::fromStdString(folder + "blocker/" + name);
    }
    // The sample data's run: sheet and bar plans, with their statistics.
    void run()
    {
        // Starts a run the way the Start control does and requires both sheet and bar plans. Under
        // gtest a failed ASSERT here ends only this helper.
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::clickStart();
        ASSERT_GT(g_engine->solutions_2d().count(), 0);
        ASSERT_GT(g_engine->solutions_1d().count(), 0);
    }
    void editDemandQuantity(const QString& quantity)
    {
        // Types into the quantity column of the first data row, which is enough to change the
        // demand grid and mark it as edited.
        type(parts(), project.parts_quantity_col, parts().firstDataRow(), quantity);
    }
    void editStockQuantity(const QString& quantity)
    {
        type(stock(), project.stock_quantity_col, stock().firstDataRow(), quantity);
    }

    // Absolute path with a trailing slash, set in SetUp.
    std::string folder;
};

// Adds a named entry to the project's materials catalog, so the catalog no longer matches what it
// held before.
void addMaterial(const char16_t* name)
{
    material_as_number_2d m;
    m.name = my_w_string(name);
    m.color = 0x00FF00;
    project.materials_catalog.add(m);
}

void addEdgeBand(const char16_t* name)
{
    // Same idea for the edge-band catalog: a named band with a thickness of 2.
    edgeband_as_number band;
    band.name = my_w_string(name);
    band.thickness = fractional_double(2);
    project.edge_band_catalog.add(band);
}

void addLibraryComponent(const char16_t* name)
{
    // The component is made on the heap and appended to the window's component library.
    auto* c = new extra_component;
    c->name = my_w_string(name);
    c->price = 1.5;
    f2D->m_extraComponentsLibrary->Append(c);
}

void addDemandComponent(const char16_t* name)
{
    // A demand component with a quantity of 4, appended to the components list that belongs to the
    // demand.
    auto* c = new simple_extra_component;
    c->name = my_w_string(name);
    c->quantity = 4;
    f2D->m_demandExtraComponents->Append(c);
}

// The settings that a project carries, each moved off its present value.
void changeSettings(int cut, bool cantColumn, int labelRows)
{
    parameters_as_number_2d parameters;
    ReadTechnicalSettings(parameters);
    parameters.cutter_thickness_2d = fractional_double(cut);
    WriteTechnicalSettings(parameters);
    f2D->cbCant->setChecked(cantColumn);
    adhesive_label label;
    ReadDemandLabelOptions(label);
    label.num_rows = labelRows;
    WriteDemandLabelOptions(label);
    ReadInventoryLabelOptions(label);
    label.num_cols = labelRows / 2;
    WriteInventoryLabelOptions(label);
}

// Saves the whole project through the menu action, changes every part it holds, then loads it and
// expects the window, its flags and the working folder's catalogs to match the saved state.
TEST_F(ProjectFiles, AProjectSavedAndLoadedComesBackWhole)
{
    addMaterial(u"walnut");
    addEdgeBand(u"abs white");
    addLibraryComponent(u"screw");
    addDemandComponent(u"hinge");
    changeSettings(3, true, 5);
    run();
    // Taken after the run, so the snapshot includes the plans and their statistics.
    const WindowState saved = windowState();
    const QString file = path("project.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file);
        // The file dialog is scripted to answer with the test file; verifyDone checks that every
        // scripted step was used.
        f2D->miSaveeverything->trigger();
        script.verifyDone();
    }

    // Everything the project holds is changed before it is loaded again.
    editDemandQuantity(QStringLiteral("9"));
    // The second value of changeSettings differs from the first in every argument: 6 against 3,
    // false against true, 7 against 5.
    editStockQuantity(QStringLiteral("2"));
    project.materials_catalog.clear();
    project.edge_band_catalog.clear();
    f2D->m_extraComponentsLibrary->Clear();
    ClearExtraComponentsList(f2D->m_demandExtraComponents.get());
    changeSettings(6, false, 7);
    // Makes sure the load that follows has something to restore; otherwise the equality check
    // after it would prove nothing.
    ASSERT_NE(differences(windowState(), saved), "");
    {
        gui::ScriptedResponder script(failOnSurprise);
        // The demand edited above makes the load ask about it. It is answered No, and the load
        // still goes ahead, as the checks below show.
        script.expectOpenFile(file).expectQuestion(gui::Answer::No, QStringLiteral("The Demand has been changed"));
        f2D->miLoadeverything->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(differences(windowState(), saved), "");
    // Results that come from a file are flagged as such, and Accept stays disabled while they are
    // shown.
    EXPECT_TRUE(f2D->ResultsFromFile);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->DemandChanged);
    // After the load the results tab is the current page.
    EXPECT_EQ(f2D->pcMain->currentWidget(), f2D->tsResults);
    // The edge-band column is shown again, as the option box says.
    EXPECT_TRUE(parts().isColVisible(project.parts_band_top_col));

    // The working folder's catalogs are the loaded ones now.
    const std::u16string dir = project.WorkingDir;
    // The catalogs on disk in the working folder are read back and compared. Materials are
    // compared with the catalog now in memory; edge bands and the library are compared with the
    // saved snapshot.
    materials_array_2d materials;
    ASSERT_TRUE(LoadMaterialsXmlFile(materials, dir + u"materials.xml"));
    EXPECT_EQ(recordText(materials, &materials_array_2d::write_xml),
              recordText(project.materials_catalog, &materials_array_2d::write_xml));
    edgebands_array bands;
    ASSERT_TRUE(LoadEdgeBandsXmlFile(bands, dir + u"edgebands.xml"));
    EXPECT_EQ(recordText(bands, &edgebands_array::write_xml), saved.edgeBands);
    TExtraComponentsList library;
    ASSERT_TRUE(LoadExtraComponentsXmlFile(dir + u"extracomponents.xml", library));
    EXPECT_EQ(recordText(library, &TExtraComponentsList::WriteXml), saved.library);
    // Only the existence of products.xml is checked, not its content.
    EXPECT_TRUE(platform::fileExists(platform::utf16ToUtf8(dir + u"products.xml")));

    // A run of the loaded data makes the results its own again.
    gui::ScriptedResponder script(failOnSurprise);
    // A fresh run on the loaded data clears the from-file flag and enables Accept again.
    mwtest::clickStart();
    EXPECT_FALSE(f2D->ResultsFromFile);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
}

// Results saved after one run and loaded after a second, different run must bring back the first
// run's grids, tabs, statistics and plan counts, and must lay out the plan.
TEST_F(ProjectFiles, ResultsLoadedRebuildTheirTabsAndStatisticsAfterAnotherRun)
{
    run();
    const WindowState saved = windowState();
    const QString file = path("results.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file);
        f2D->miSaveResults->trigger();
        script.verifyDone();
    }
    // Another run on other data, whose statistics must not survive the load.
    editDemandQuantity(QStringLiteral("1"));
    editStockQuantity(QStringLiteral("3"));
    run();
    // The second run has to change the statistics, or the load could not be shown to replace them.
    ASSERT_NE(windowState().statistics, saved.statistics);
    // With the flag cleared no question is scripted, and a fake demand path is set so the test can
    // check that the load clears it.
    f2D->DemandChanged = false;
    project.DemandPathAndFileName = u"/somewhere/order.xml";

    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(file);
    f2D->miLoadResults->trigger();
    script.verifyDone();
    const WindowState loaded = windowState();
    EXPECT_EQ(loaded.demand, saved.demand);
    EXPECT_EQ(loaded.stock, saved.stock);
    EXPECT_EQ(loaded.tabs, saved.tabs);
    EXPECT_EQ(loaded.statistics, saved.statistics);
    EXPECT_EQ(loaded.sheets, saved.sheets);
    EXPECT_EQ(loaded.bars, saved.bars);
    EXPECT_TRUE(f2D->ResultsFromFile);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    // The load opens on the first page, which is the first sheet.
    EXPECT_EQ(f2D->PageC->currentIndex(), 0);
    EXPECT_TRUE(f2D->PlanPanel);
    // The plan is fitted and drawn once the load is laid out: at the size of
    // its area, with no fit left pending.
    ASSERT_TRUE(f2D->PlanImage);
    // The drawn picture has the plan control's size, the zoom is positive, and no fit is held back
    // or still due.
    EXPECT_EQ(f2D->PlanImage->picture().size(), f2D->PlanImage->size());
    EXPECT_GT(f2D->PlanZoom, 0.0);
    EXPECT_EQ(f2D->PlanFitHeld, 0);
    EXPECT_FALSE(f2D->PlanFitDue);
    // Status panel 2 shows "Quantity:" followed by the quantity of the first sheet plan.
    EXPECT_EQ(f2D->StatusBar1->panelText(2),
              QStringLiteral("Quantity:") +
                  QString::number(g_engine->solutions_2d().at(0).quantity));
    // No demand file now, and the stock is the working folder's own.
    EXPECT_TRUE(project.DemandPathAndFileName.empty());
    EXPECT_EQ(project.InventoryPathAndFileName, project.WorkingDir + u"stock2d.xml");
    // Latest solutions has no items after a results load.
    EXPECT_EQ(f2D->Run1->actions().size(), 0);
    // Accept does nothing with loaded plans.
    f2D->btnAcceptClick();
    // Accept is called directly, even though its button is disabled, and the stock grid must stay
    // as it was saved.
    EXPECT_EQ(gridTexts(stock()), saved.stock);
}

// F9 pressed wherever the keyboard focus is.
void pressF9()
{
    // The window is activated first so a focus widget exists; if there is none, the key goes to
    // the window itself, and the shortcut is reached the way a keyboard would reach it.
    f2D->activateWindow();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : static_cast<QWidget*>(f2D), Qt::Key_F9);
}

QStringList latestSolutions()
{
    // The captions of the Latest solutions menu items, in menu order.
    QStringList captions;
    for (QAction* item : f2D->Run1->actions())
        captions << item->text();
    return captions;
}

// After a load of everything and after a load of results, two F9 runs each list exactly two runs,
// so the load empties the list. Picking the first of them repeats it without adding an item.
TEST_F(ProjectFiles, EveryRunAfterALoadIsListedUnderLatestSolutionsAndCanBeRepeated)
{
    gui::ScriptedResponder script(failOnSurprise);
    pressF9();
    // One run at the start gives one item, captioned "1".
    ASSERT_EQ(latestSolutions(), QStringList{QStringLiteral("1")});
    const QString file = path("everything.xml");
    script.expectSaveFile(file);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveeverything);
    script.expectOpenFile(file);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadeverything);
    script.verifyDone();

    // Called once after each kind of load. The first caption is read as a number and must be
    // positive; picking that item must leave the list unchanged, check that item, and set the
    // random seed to that number.
    auto twoRunsListed = [&](const char* after) {
        pressF9();
        pressF9();
        const QStringList listed = latestSolutions();
        // The failure message names the class and object name of the focus widget, showing where
        // the F9 presses went.
        ASSERT_EQ(listed.size(), 2) << after << " focus: "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
                                    << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_TRUE(f2D->Run1->menuAction()->isEnabled()) << after;
        EXPECT_TRUE(f2D->Run1->menuAction()->isVisible()) << after;
        // The first of the two again: the same plans, and nothing added.
        const int seed = listed.first().toInt();
        EXPECT_GT(seed, 0) << after;
        // The last item, the newest run, is the checked one before the first is picked.
        EXPECT_TRUE(f2D->Run1->actions().last()->isChecked()) << after;
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Run1->actions().first());
        EXPECT_EQ(latestSolutions(), listed) << after;
        EXPECT_TRUE(f2D->Run1->actions().first()->isChecked()) << after;
        EXPECT_EQ(project.parameters.random_seed, seed) << after;
        EXPECT_GT(g_engine->solutions_2d().count(), 0) << after;
    };
    // The two cases are labelled so that each failure shows which load it followed.
    twoRunsListed("Load everything");

    const QString results = path("results.xml");
    script.expectSaveFile(results);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
    script.expectOpenFile(results);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    script.verifyDone();
    twoRunsListed("Load the results");
}

// Clicks Latest solutions on the menu bar as a person does; the items of
// the list that opens on the screen, or nothing when none opens. Escape
// closes what opened; a click on the bar again ends the bar's popup mode
// otherwise.
std::optional<QStringList> clickLatestSolutions()
{
    // Clicks the centre of the menu title on the bar and lets the events run before looking for
    // the popup.
    QMenuBar* bar = f2D->menuBar();
    QMenu* menu = f2D->Run1;
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    QCoreApplication::processEvents();
    // Shown on the screen: Qt's own visibility alone is also raised for a
    // popup the window system never got.
    const bool onScreen = menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isVisible() &&
                          !menu->testAttribute(Qt::WA_OutsideWSRange) && !menu->size().isEmpty();
    // When nothing opened, a second click on the title ends the bar's popup mode, so the next
    // click starts fresh; the result is then nullopt.
    if (!onScreen) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QCoreApplication::processEvents();
        return std::nullopt;
    }
    QStringList shown;
    // Items with an empty geometry take no space in the menu and are left out.
    for (QAction* item : menu->actions())
        if (!menu->actionGeometry(item).isEmpty())
            shown << item->text();
    // Escape closes the popup, and the check after it confirms that it did.
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    return shown;
}

// Qt never maps again the popup of a menu that was opened empty: the list
// still opens with its runs after it was clicked while it had none, at the
// start and after a load of results emptied it.
TEST_F(ProjectFiles, LatestSolutionsOpensWithItsRunsAfterItWasOpenedEmpty)
{
    // The menu is clicked twice while empty, so the second click also shows that the first left
    // nothing stuck. After that, each F9 must make the list open with its items.
    gui::ScriptedResponder script(failOnSurprise);
    ASSERT_TRUE(latestSolutions().isEmpty());
    EXPECT_EQ(clickLatestSolutions(), std::nullopt);
    EXPECT_EQ(clickLatestSolutions(), std::nullopt);
    pressF9();
    EXPECT_EQ(clickLatestSolutions(), QStringList{QStringLiteral("1")});
    pressF9();
    EXPECT_EQ(clickLatestSolutions(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // An item picked with the mouse repeats its run.
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Run1->actions().first());
    EXPECT_TRUE(f2D->Run1->actions().first()->isChecked());

    const QString results = path("results.xml");
    script.expectSaveFile(results);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
    script.expectOpenFile(results);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    script.verifyDone();
    // A results load empties the list, and the numbering starts again at "1" with the next run.
    ASSERT_TRUE(latestSolutions().isEmpty());
    EXPECT_EQ(clickLatestSolutions(), std::nullopt);
    pressF9();
    EXPECT_EQ(clickLatestSolutions(), QStringList{QStringLiteral("1")});
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Run1->actions().first());
    // Repeating the only run adds nothing to the list.
    EXPECT_EQ(latestSolutions(), QStringList{QStringLiteral("1")});
}

// Sheets with no pieces, each a plan of its own: plan i is cut i % 3 + 1
// times.
void writeEmptySheets(const QString& file, int count)
{
    // One oak stock sheet of 2800 by 2070, with a quantity of 3 * count, which covers the largest
    // possible sum of plan quantities. For 60 plans that is 20 each cut 1, 2 and 3 times, 120
    // sheets, within the 180 given. There are no parts and no bar plans.
    parts_array_2d parts;
    stock_array_2d stock;
    stock.resize(1);
    stock.items[0].length = 2800;
    stock.items[0].width = 2070;
    stock.items[0].quantity = 3 * count;
    stock.items[0].material = my_w_string(u"oak");
    TLista sheets;
    TLista bars;
    for (int i = 0; i < count; ++i) {
        Solution2D& sheet = PlanLists::append(sheets, Solution2D());
        // For i = 0, 1, 2, 3 the cut counts are 1, 2, 3, 1.
        sheet.quantity = i % 3 + 1;
        sheet.material = stock.items[0].material;
        sheet.length = stock.items[0].length;
        sheet.width = stock.items[0].width;
    }
    const bool saved = SaveResultsXmlFile(file.toStdU16String(), parts, stock, sheets, bars);
    // The plans are cleared before the assert, so they are cleared even when the save fails and
    // the ASSERT leaves the function.
    PlanLists::clear<Solution2D>(sheets);
    ASSERT_TRUE(saved);
}

// The sheet tabs as shown: every caption, and the bar laid out with each
// tab right of the one before and the pages below the bar.
void expectSheetTabs(int count, const char* after)
{
    // One tab per sheet plus the statistics tab at the end.
    gui::LongPageControl& pages = *f2D->PageC;
    gui::LongTabBar* bar = pages.tabBar();
    ASSERT_EQ(pages.count(), count + 1) << after; // and the statistics
    EXPECT_TRUE(bar->isVisible()) << after;
    for (int i = 0; i < count; ++i) {
        const int quantity = i % 3 + 1;
        // Sheet i + 1 carries "(nx)" only when it is cut more than once. For i = 1 the caption is
        // "Sheet 2 (2x)"; for i = 3 it is "Sheet 4".
        QString caption = QStringLiteral("Sheet ") + QString::number(i + 1);
        if (quantity > 1)
            caption += QStringLiteral(" (") + QString::number(quantity) + QStringLiteral("x)");
        EXPECT_EQ(pages.tabText(i), caption) << after;
        if (i > 0) {
            // Each tab starts at or right of where the one before ends, so tabs are not laid over
            // each other.
            EXPECT_GE(bar->tabRect(i).left(), bar->tabRect(i - 1).right()) << after << " tab " << i;
        }
        // A tab is at least as wide as its caption's text, so no caption is cut short.
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(caption)) << after;
    }
    EXPECT_EQ(pages.tabText(count), QStringLiteral("Statistics: 2D")) << after;
    EXPECT_EQ(pages.currentIndex(), 0) << after;
    QWidget* page = pages.currentWidget();
    ASSERT_TRUE(page && page->isVisible()) << after;
    // The page's top edge, in the page control's coordinates, is at or below the tab bar's bottom
    // edge.
    EXPECT_GE(page->mapTo(&pages, QPoint(0, 0)).y(), bar->geometry().bottom()) << after;
    // The plan panel sits on the current page.
    EXPECT_TRUE(f2D->PlanPanel && f2D->PlanPanel->parentWidget() == page) << after;
}

TEST_F(ProjectFiles, ResultsOfManySheetsShowATabForEachInOrder)
{
    // Two result files are written directly, one of 60 sheets and one of 25, with no run needed.
    const QString many = path("many.xml");
    writeEmptySheets(many, 60);
    const QString fewer = path("fewer.xml");
    writeEmptySheets(fewer, 25);
    // With the demand marked as unchanged, the load asks no question, so only the file dialog is
    // scripted.
    f2D->DemandChanged = false;
    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(many);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    expectSheetTabs(60, "a load");
    // Another load takes the tabs of the first away.
    script.expectOpenFile(fewer);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    // The 25 + 1 tab count shows that the second load removed the tabs of the first.
    expectSheetTabs(25, "a second load");
    script.verifyDone();
}

// The tabs of many sheets answer the mouse and the keys: a click on a tab,
// the arrow keys on the bar, Ctrl+Tab, and the bar's scroll arrows to a tab
// past its end, each showing that sheet's plan.
TEST_F(ProjectFiles, ManySheetTabsSwitchWithTheMouseAndTheKeys)
{
    const QString many = path("many.xml");
    writeEmptySheets(many, 60);
    f2D->DemandChanged = false;
    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(many);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    script.verifyDone();
    gui::LongPageControl& pages = *f2D->PageC;
    gui::LongTabBar* bar = pages.tabBar();
    // Checks that the given sheet is the current page, that it is the only visible page, and that
    // both the plan panel and the interface options panel have been moved onto it.
    auto shows = [&](int sheet, const char* after) {
        EXPECT_EQ(pages.currentIndex(), sheet) << after;
        QWidget* page = pages.widget(sheet);
        ASSERT_TRUE(page) << after;
        EXPECT_TRUE(page->isVisible()) << after;
        for (int i = 0; i < pages.count(); ++i) {
            if (i != sheet) {
                EXPECT_FALSE(pages.widget(i)->isVisible()) << after << " page " << i;
            }
        }
        ASSERT_TRUE(f2D->PlanPanel) << after;
        EXPECT_EQ(f2D->PlanPanel->parentWidget(), page) << after;
        EXPECT_EQ(f2D->pInterfaceOptions2D->parentWidget(), page) << after;
    };

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    shows(2, "a click on the third tab");
    // The bar takes focus so that the arrow keys go to it: Right moves from 2 to 3, Left twice
    // from 3 to 1, and Ctrl+Tab from 1 to 2.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    shows(3, "Right");
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Left);
    shows(1, "Left twice");
    QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
    shows(2, "Ctrl+Tab");

    // The last sheet lies past the bar's end; the right arrow brings it in.
    const int last = 59;
    // Requires that the last tab ends beyond the bar's width; otherwise the scrolling part of the
    // test would prove nothing.
    ASSERT_GT(bar->tabRect(last).right(), bar->width()) << "sixty tabs fit the bar";
    QToolButton* right = nullptr;
    // Searches the bar's child tool buttons for a visible right arrow; if there is more than one,
    // the last found is used.
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->isVisible() && button->arrowType() == Qt::RightArrow)
            right = button;
    ASSERT_TRUE(right) << "no scroll arrow";
    // At most 100 clicks, stopping as soon as the last tab ends left of the arrow button.
    for (int press = 0; press < 100 && bar->tabRect(last).right() >= right->geometry().left(); ++press)
        QTest::mouseClick(right, Qt::LeftButton);
    ASSERT_LT(bar->tabRect(last).right(), right->geometry().left());
    ASSERT_GE(bar->tabRect(last).left(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(last).center());
    shows(last, "a click on the last tab");
    // tabAt must agree that the point clicked belongs to the last tab.
    EXPECT_EQ(bar->tabAt(bar->tabRect(last).center()), last);
}

TEST_F(ProjectFiles, LoadResultsAnsweredCancelChangesNothing)
{
    // Results are saved, then the demand is edited, then the load's question about the changed
    // demand is answered Cancel. The window must stay as it was, the demand must still be marked
    // as changed, and the results must not be flagged as from a file.
    run();
    const QString file = path("results.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file);
        // The click handler is called directly; this inner script is left without verifyDone.
        f2D->miSaveResultsClick();
    }
    editDemandQuantity(QStringLiteral("11"));
    const WindowState before = windowState();
    gui::ScriptedResponder script(failOnSurprise);
    script.expectOpenFile(file).expectQuestion(gui::Answer::Cancel, QStringLiteral("The Demand has been changed"));
    f2D->miLoadResultsClick();
    script.verifyDone();
    EXPECT_EQ(differences(windowState(), before), "");
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_FALSE(f2D->ResultsFromFile);
}

TEST_F(ProjectFiles, DemandAndStockTogetherComeBackAsSaved)
{
    // The demand and stock grids are saved together in one file, then changed; the load must bring
    // both back and drop the plans, the tabs, the demand components and the demand file path.
    run();
    const QStringList demand = gridTexts(parts());
    const QStringList stockRows = gridTexts(stock());
    const QString file = path("both.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(file);
        f2D->miSaveInventoryDemand->trigger();
        script.verifyDone();
    }
    editDemandQuantity(QStringLiteral("12"));
    editStockQuantity(QStringLiteral("13"));
    addDemandComponent(u"hinge");
    project.DemandPathAndFileName = u"/somewhere/order.xml";

    gui::ScriptedResponder script(failOnSurprise);
    // Here the question about changed parts comes before the file dialog, the reverse of the
    // results load. It is answered No and the load goes ahead.
    script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed")).expectOpenFile(file);
    f2D->miLoadInventoryDemand->trigger();
    script.verifyDone();
    EXPECT_EQ(gridTexts(parts()), demand);
    EXPECT_EQ(gridTexts(stock()), stockRows);
    // The combined load removes the 2D plans and every page of the page control.
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_EQ(f2D->m_demandExtraComponents->count, 0);
    EXPECT_TRUE(project.DemandPathAndFileName.empty());
    EXPECT_FALSE(f2D->LoadingDemand);
}

// ---- the working folder ------------------------------------------------

class WorkingFolder : public ProjectFiles {
public:
    // Makes the parent folders first, so files can be placed deep inside folders that do not exist
    // yet.
    void put(const std::string& file, const std::string& bytes)
    {
        platform::makeFolders(platform::extractFilePath(file));
        ASSERT_TRUE(platform::writeFileAtomic(file, bytes));
    }
    // Reads a whole file through mwtest::readAll.
    std::string read(const std::string& file) { return mwtest::readAll(file); }
};

TEST_F(WorkingFolder, TheMoveCarriesTheDataOverAndReplacesNothingTheNewFolderHolds)
{
    // Before the move, the project's working folder must be the one the fixture started with.
    const std::string oldDir = workingDir();
    ASSERT_EQ(project.WorkingDir, platform::utf8ToUtf16(oldDir));
    {
        gui::ScriptedResponder script(failOnSurprise);
        // Saving the stock grid makes stock2d.xml exist in the old folder, so the move finds a
        // stock to carry over.
        ASSERT_TRUE(f2D->SaveStockGrid());
    }
    put(oldDir + "EdgeBand/oak.bmp", "old oak");
    put(oldDir + "EdgeBand/LOUD.BMP", "capitals");
    put(oldDir + "Materials/glass.BMP", "old glass");
    put(oldDir + "backup/stock/stock2d_2020_1_2_3_4_5.xml", "old backup");
    put(oldDir + "backup/products/products_2020_1_2_3_4_5.xml", "old products backup");
    put(oldDir + "backup/loose.xml", "loose");

    const std::string newDir = home->path() + "/elsewhere/";
    // The new folder already holds a catalog, a stock, an edge-band image and a backup with the
    // same name as one in the old folder; each must keep its content.
    put(newDir + "materials.xml", "the new folder's own catalog");
    put(newDir + "stock2d.xml", "the new folder's own stock");
    put(newDir + "EdgeBand/oak.bmp", "new oak");
    put(newDir + "backup/stock/stock2d_2020_1_2_3_4_5.xml", "new backup");

    gui::ScriptedResponder script(failOnSurprise);
    script.expectFolder(QString::fromStdString(newDir));
    // The folder dialog is scripted to answer with the new folder.
    f2D->Directordelucru1->trigger();
    script.verifyDone();

    EXPECT_EQ(project.WorkingDir, platform::utf8ToUtf16(newDir));
    // The working folder path stored in the settings changes together with the one in the project.
    EXPECT_EQ(ReadWorkingDirFromRegistry(g_registryKey), platform::utf8ToUtf16(newDir));
    // What the new folder held stays.
    EXPECT_EQ(read(newDir + "materials.xml"), "the new folder's own catalog");
    EXPECT_EQ(read(newDir + "EdgeBand/oak.bmp"), "new oak");
    EXPECT_EQ(read(newDir + "backup/stock/stock2d_2020_1_2_3_4_5.xml"), "new backup");
    EXPECT_EQ(read(newDir + "stock2d.xml"), "the new folder's own stock");
    // What it lacked is copied.
    for (const char* name : {"products.xml", "edgebands.xml", "history1d.xml", "history2d.xml"})
        EXPECT_EQ(read(newDir + name), read(oldDir + name)) << name;
    EXPECT_EQ(read(newDir + "Materials/glass.BMP"), "old glass");
    // The old folder's EdgeBand/LOUD.BMP is expected not to be in the new folder.
    EXPECT_FALSE(platform::fileExists(newDir + "EdgeBand/LOUD.BMP"));
    EXPECT_EQ(read(newDir + "backup/products/products_2020_1_2_3_4_5.xml"), "old products backup");
    EXPECT_EQ(read(newDir + "backup/loose.xml"), "loose");
    // A backup subfolder exists afterwards for each of these seven kinds.
    for (const char* kind :
         {"stock", "products", "edgebands", "materials", "extracomponents", "history1d", "history2d"})
        EXPECT_TRUE(platform::folderExists(newDir + "backup/" + kind)) << kind;

    // The stock now lives in the new folder; the file it finds there is
    // kept among the stock backups before the stock is saved over it.
    EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(newDir + "stock2d.xml"));
    // Exactly one file in the new folder's stock backups must hold the text the new folder's
    // stock2d.xml had before the move.
    int keptCopies = 0;
    for (const std::string& name : platform::listFiles(newDir + "backup/stock"))
        keptCopies += read(newDir + "backup/stock/" + name) == "the new folder's own stock" ? 1 : 0;
    EXPECT_EQ(keptCopies, 1);
    // The old folder is as it was.
    EXPECT_EQ(read(oldDir + "EdgeBand/oak.bmp"), "old oak");
}

// A stock never saved so far follows the working folder all the same: the
// exit writes it, and its backup, into the new folder, and the settings
// name the new folder for the next start.
TEST_F(StartedProgramTest, AStockNotYetSavedIsWrittenIntoTheNewWorkingFolder)
{
    // Starts with neither a stock file nor a components file in the old folder, and moves to an
    // empty new folder.
    const std::string oldDir = workingDir();
    platform::deleteFile(oldDir + "stock2d.xml");
    platform::deleteFile(oldDir + "extracomponents.xml");
    const std::string newDir = home->path() + "/empty/";
    platform::makeFolders(newDir);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectFolder(QString::fromStdString(newDir));
        f2D->Directordelucru1->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(newDir + "stock2d.xml"));
    // The components file path also points into the new folder.
    EXPECT_EQ(project.ExtraComponentsPathAndFileName, platform::utf8ToUtf16(newDir + "extracomponents.xml"));
    {
        // A kill now: the next start already looks in the new folder.
        platform::Registry registry;
        // Opened with false as the second argument, then read: the stored paths must already name
        // the new folder before the program closes.
        ASSERT_TRUE(registry.openKey(g_registryKey, false));
        EXPECT_EQ(registry.readString("InventoryPathAndFileName"), newDir + "stock2d.xml");
        EXPECT_EQ(registry.readString("ExtraComponentsPathAndFileName"), newDir + "extracomponents.xml");
    }

    {
        gui::ScriptedResponder script(failOnSurprise);
        // Clearing the changed-demand flag lets the close run with no scripted answers.
        f2D->DemandChanged = false;
        closeAndStop();
    }
    EXPECT_TRUE(platform::fileExists(newDir + "stock2d.xml"));
    EXPECT_FALSE(platform::listFiles(newDir + "backup/stock").empty());
    // Nothing is written into the old folder, neither a stock file nor a stock backup.
    EXPECT_FALSE(platform::fileExists(oldDir + "stock2d.xml"));
    EXPECT_TRUE(platform::listFiles(oldDir + "backup/stock").empty());
    platform::Registry registry;
    ASSERT_TRUE(registry.openKey(g_registryKey, false));
    EXPECT_EQ(registry.readString("WorkingDir"), newDir);
    EXPECT_EQ(registry.readString("InventoryPathAndFileName"), newDir + "stock2d.xml");
}

TEST_F(WorkingFolder, ChoosingTheCurrentFolderAgainChangesNothing)
{
    // A marker is written into the settings first, so it shows whether choosing the same folder
    // writes the working folder setting again.
    const std::u16string before = project.WorkingDir;
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(g_registryKey, true));
        registry.writeString("WorkingDir", "/marker/");
    }
    const auto oldFiles = platform::listFiles(workingDir());
    gui::ScriptedResponder script(failOnSurprise);
    script.expectFolder(QString::fromStdU16String(before));
    f2D->Directordelucru1Click();
    script.verifyDone();
    EXPECT_EQ(project.WorkingDir, before);
    EXPECT_EQ(ReadWorkingDirFromRegistry(g_registryKey), u"/marker/");
    // The working folder's list of files is the same as before.
    EXPECT_EQ(platform::listFiles(workingDir()), oldFiles);
}

// ---- failures --------------------------------------------------------------

struct FailureCase {
    // Used both as the test's name and in failure output.
    const char* name;
    // Scripts the answers and returns the path the message must name.
    std::function<QString(ProjectFiles&, gui::ScriptedResponder&)> arrange;
    // The failing command; some cases also check files inside it.
    std::function<void()> act;
    // A save failure says "Cannot save the file:".
    bool saveFailure;
};

// gtest uses this to print a case by its name when it reports a parameter.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each entry of kFailures runs as its own instance of the test below.
class ProjectFileFailures : public ProjectFiles, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProjectFileFailures, LeaveTheWindowAndItsFilesAsTheyWere)
{
    const FailureCase& c = GetParam();
    // A run and a demand component make sure there are plans, statistics and components that a
    // failed command could lose.
    run();
    addDemandComponent(u"hinge");
    const WindowState before = windowState();
    const std::u16string dir = project.WorkingDir;
    // The raw bytes of the working folder's materials catalog are kept, so the check can prove the
    // file was not rewritten.
    const std::string materialsFile = mwtest::readAll(platform::utf16ToUtf8(dir + u"materials.xml"));
    const std::u16string stockFile = project.InventoryPathAndFileName;

    gui::ScriptedResponder script(failOnSurprise);
    const QString mustName = c.arrange(*this, script);
    c.act();
    script.verifyDone();
    // Some cases set the run flag themselves; it is cleared before the window is read and before
    // TearDown closes the program.
    f2D->RunInProgress = false;

    EXPECT_EQ(differences(windowState(), before), "");
    EXPECT_FALSE(f2D->ResultsFromFile);
    EXPECT_EQ(project.WorkingDir, dir);
    EXPECT_EQ(project.InventoryPathAndFileName, stockFile);
    EXPECT_EQ(mwtest::readAll(platform::utf16ToUtf8(dir + u"materials.xml")), materialsFile);
    // An empty path means the command must ask nothing at all, not even a message.
    if (mustName.isEmpty()) {
        EXPECT_TRUE(script.asked().empty());
        return;
    }
    bool said = false;
    // A message must contain the path; for save failures it must also contain the save phrase.
    // Each matching message sets the result again, so the last matching one decides.
    for (const gui::Request& r : script.asked())
        if (r.kind == gui::RequestKind::Message && r.text.contains(mustName))
            said = !c.saveFailure || r.text.contains(QStringLiteral("Cannot save the file:"));
    EXPECT_TRUE(said) << mustName.toStdString();
}

QString saveBelowAFile(ProjectFiles& t, gui::ScriptedResponder& s)
{
    // The save dialog answers with a path below a file, and the message that follows must name
    // that path.
    const QString target = t.blockedPath("saved.xml");
    s.expectSaveFile(target).expectMessage(target);
    return target;
}

QString openFileWith(ProjectFiles& t, gui::ScriptedResponder& s, const char* bytes)
{
    // Writes the given bytes to read.xml, scripts the open dialog to answer with it, and expects a
    // message that names it.
    const QString file = t.path("read.xml");
    platform::writeFileAtomic(file.toStdString(), bytes);
    s.expectOpenFile(file).expectMessage(file);
    return file;
}

QString openMalformed(ProjectFiles& t, gui::ScriptedResponder& s)
{
    // A document cut off in the middle of an element, so it cannot be parsed.
    return openFileWith(t, s, "<data><parts><row><length>12");
}

// Each case arranges a failure, runs one command, and sets whether the message must use the save
// wording.
const FailureCase kFailures[] = {
    {"SaveResultsBelowAFile", saveBelowAFile, [] { f2D->miSaveResultsClick(); }, true},
    {"SaveEverythingBelowAFile", saveBelowAFile, [] { f2D->miSaveeverythingClick(); }, true},
    {"SaveDemandAndStockBelowAFile", saveBelowAFile, [] { f2D->miSaveInventoryDemandClick(); }, true},
    {"SaveEverythingOverAFolderKeepsIt",
     [](ProjectFiles& t, gui::ScriptedResponder& s) {
         // The target is a folder holding a file, so the save has to write over a folder; the act
         // checks that the file inside survives.
         const QString target = t.path("old.xml");
         platform::makeFolders(target.toStdString());
         platform::writeFileAtomic(target.toStdString() + "/inside", "kept");
         s.expectSaveFile(target).expectMessage(target);
         return target;
     },
     [] {
         f2D->miSaveeverythingClick();
         EXPECT_EQ(mwtest::readAll(platform::homeFolder() + "/files/old.xml/inside"), "kept");
     },
     true},
    {"LoadResultsMalformed", openMalformed, [] { f2D->miLoadResultsClick(); }, false},
    {"LoadResultsWithoutTheStock",
     [](ProjectFiles& t, gui::ScriptedResponder& s) {
         // A well-formed file with parts and results but no stock.
         return openFileWith(t, s, "<data><parts><row><length>12</length></row></parts><results/></data>");
     },
     [] { f2D->miLoadResultsClick(); }, false},
    {"LoadEverythingMalformed", openMalformed, [] { f2D->miLoadeverythingClick(); }, false},
    {"LoadEverythingWithoutItsRoot",
     [](ProjectFiles& t, gui::ScriptedResponder& s) { return openFileWith(t, s, "<project><parts/></project>"); },
     [] { f2D->miLoadeverythingClick(); }, false},
    {"LoadDemandAndStockMalformed", openMalformed, [] { f2D->miLoadInventoryDemandClick(); }, false},
    {"LoadEverythingDuringARun",
     [](ProjectFiles&, gui::ScriptedResponder&) {
         // With a run in progress, the command must ask nothing and change nothing.
         f2D->RunInProgress = true;
         return QString(); // and nothing is asked
     },
     [] { f2D->miLoadeverythingClick(); }, false},
    {"LoadResultsDuringARun",
     [](ProjectFiles&, gui::ScriptedResponder&) {
         f2D->RunInProgress = true;
         return QString();
     },
     [] { f2D->miLoadResultsClick(); }, false},
    {"WorkingFolderMoveDuringARun",
     [](ProjectFiles&, gui::ScriptedResponder&) {
         f2D->RunInProgress = true;
         return QString();
     },
     [] { f2D->Directordelucru1Click(); }, false},
    {"WorkingFolderThatCannotBeWritten",
     [](ProjectFiles& t, gui::ScriptedResponder& s) {
         // Writes the blocker file, then offers that file as the new working folder.
         t.blockedPath("unused");
         const QString target = t.path("blocker"); // a file, not a folder
         s.expectFolder(target).expectMessage(target);
         return target;
     },
     [] { f2D->Directordelucru1Click(); }, false},
};

// The case name is used as the test's name, for example
// Each/ProjectFileFailures.LeaveTheWindowAndItsFilesAsTheyWere/SaveResultsBelowAFile.
INSTANTIATE_TEST_SUITE_P(Each, ProjectFileFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- in the person's language ----------------------------------------------

// A folder whose name the settings could only keep changed (it would come
// back as another folder at the next start) is refused where it is chosen,
// with the character's code, and nothing is made or moved.
TEST_F(ProjectFiles, AWorkingFolderTheSettingsCannotKeepIsRefusedWhereItIsChosen)
{
    // The chosen folder's name holds U+0001. The message shows it as U+2401, followed by a slash
    // and by the folder that stays.
    const std::u16string before = project.WorkingDir;
    const QString folder = path("a") + QChar(0x0001) + QStringLiteral("b");
    gui::ScriptedResponder script(failOnSurprise);
    script.expectFolder(folder).expectMessage(
        QStringLiteral("The name of the folder %1/ holds a character that the settings cannot keep (U+0001).\n"
                       "The working folder stays %2.")
            .arg(path("a") + QChar(0x2401) + QStringLiteral("b"), QString::fromStdU16String(before)));
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Directordelucru1);
    script.verifyDone();
    EXPECT_EQ(project.WorkingDir, before);
    EXPECT_EQ(ReadWorkingDirFromRegistry(g_registryKey), before);
    // The refused folder is never made.
    EXPECT_FALSE(platform::folderExists(folder.toStdString()));
}

// Every other path or text the settings keep for the next start is refused
// where the person picks or types it, when the settings could not keep it
// as it is, with one message; the value it would have replaced stays, and
// nothing is read or written under the refused name.
TEST_F(ProjectFiles, APathOrTextTheSettingsCannotKeepIsRefusedWhereItIsChosen)
{
    // Each case names the place, the refused text, how the person reaches the refusal, and how to
    // read the value that must stay.
    struct Case {
        const char* what;
        QString refused;
        // Plays the person up to the refusal, expecting `told`.
        std::function<void(gui::ScriptedResponder&, const QString& refused, const QString& told)> act;
        std::function<QString()> kept; // the value that must not change
    };
    // A form shown as the window shows it, the action done in it, then OK.
    const auto inForm = [](gui::ScriptedResponder& script, const char* name, QAbstractButton* ok,
                           std::function<void()> act) {
        // Scripts the named form as a modal: it must be shown active, then the action runs inside
        // it, OK is clicked and the form is hidden. ModalResult::None is returned to the script.
        script.expectModal(
            [ok, act](gui::Form& form) {
                EXPECT_TRUE(gui::test::showActive(form));
                act();
                QTest::mouseClick(ok, Qt::LeftButton);
                form.hide();
                return gui::ModalResult::None;
            },
            QString::fromLatin1(name));
    };
    // The returned function reads through the pointer each time it is called, so it gives the
    // value as it is after the action, not a copy made earlier.
    const auto projectPath = [](const std::u16string* value) { return [value] { return QString::fromStdU16String(*value); }; };
    // The library editor's Open or Save, its file dialog answered with the
    // refused name.
    const auto inLibraryEditor = [&](QAction* command, bool save) {
        // Opens the components editor from the menu, then, inside it, scripts the file dialog to
        // answer with the refused name and clicks the Open or Save tool button.
        return [&inForm, command, save](gui::ScriptedResponder& s, const QString& refused, const QString& told) {
            inForm(s, "fExtraComponents", fExtraComponents->bbOk, [&s, command, save, refused, told] {
                if (save)
                    s.expectSaveFile(refused, 3);
                else
                    s.expectOpenFile(refused);
                s.expectMessage(told);
                mwtest::clickToolCommand(command);
            });
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miExtraComponents);
        };
    };
    // Stock load, stock copy, library open and save, logo and company name: each is refused with
    // the same message wording.
    const Case cases[] = {
        {"Stock > Load", path("st\u0001ock.xml"),
         [](gui::ScriptedResponder& s, const QString& refused, const QString& told) {
             s.expectOpenFile(refused).expectMessage(told);
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
         },
         projectPath(&project.InventoryPathAndFileName)},
        {"Stock > Save as, the copy", path("copy\u001F.xlsx"),
         [](gui::ScriptedResponder& s, const QString& refused, const QString& told) {
             s.expectSaveFile(refused).expectMessage(told);
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
         },
         projectPath(&project.InventoryPathAndFileNameNonXML)},
        {"Extra components > Open", path("library\u0001.xml"), inLibraryEditor(fExtraComponents->tbLoad, false),
         projectPath(&project.ExtraComponentsPathAndFileName)},
        {"Extra components > Save", path("library\u0002.csv"), inLibraryEditor(fExtraComponents->tbSave, true),
         projectPath(&project.ExtraComponentsPathAndFileName)},
        {"Settings > Interface, the logo", path("logo\uFFFF.bmp"),
         [&](gui::ScriptedResponder& s, const QString& refused, const QString& told) {
             inForm(s, "fSetariInterfata", fSetariInterfata->bbOk, [&s, refused, told] {
                 s.expectOpenFile(refused).expectMessage(told);
                 QTest::mouseClick(fSetariInterfata->bBrowse, Qt::LeftButton);
             });
             mwtest::pickMenuItem(f2D->menuBar(), f2D->tbOptiuni);
         },
         [] { return fSetariInterfata->logoPath(); }},
        // Typing gives no control character; a paste can.
        {"Settings > Interface, a company name pasted", QStringLiteral("ACME\u0001 Ltd"),
         [&](gui::ScriptedResponder& s, const QString& refused, const QString& told) {
             inForm(s, "fSetariInterfata", fSetariInterfata->bbOk, [&s, refused, told] {
                 QGuiApplication::clipboard()->setText(refused);
                 s.expectMessage(told);
                 fSetariInterfata->eCompanyName->setFocus();
                 fSetariInterfata->eCompanyName->selectAll();
                 QTest::keyClick(fSetariInterfata->eCompanyName, Qt::Key_V, Qt::ControlModifier);
             });
             mwtest::pickMenuItem(f2D->menuBar(), f2D->tbOptiuni);
         },
         [] { return fSetariInterfata->eCompanyName->text(); }},
    };
    // The company name is given a known value first, so its case has something to keep.
    fSetariInterfata->eCompanyName->setText(QStringLiteral("Joinery"));
    for (const Case& c : cases) {
        // Labels every failure with the case it belongs to.
        SCOPED_TRACE(c.what);
        const QString before = c.kept();
        const std::u16string shown = c.refused.toStdU16String();
        QString code;
        for (const char16_t ch : shown)
            if (ch < 0x20 || ch == 0xFFFF)
                code = QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')).toUpper();
        // A control character by its sign; one with no sign of its own by
        // its code.
        QString visible = c.refused;
        // Each control character is shown as its sign at 0x2400 plus its code, so U+0001 shows as
        // U+2401; U+FFFF, which has no sign, is written out as "<U+FFFF>".
        for (QChar& ch : visible)
            if (ch.unicode() < 0x20)
                ch = QChar(0x2400 + ch.unicode());
        visible.replace(QChar(0xFFFF), QStringLiteral("<U+FFFF>"));
        const QString told =
            QStringLiteral("The text %1 holds a character that the settings cannot keep (%2).\n"
                           "It is not taken; the settings keep what they held.")
                .arg(visible, code);
        gui::ScriptedResponder script(failOnSurprise);
        c.act(script, c.refused, told);
        script.verifyDone();
        // The value stays, no file is made under the refused name, and the settings store does not
        // contain the refused text anywhere.
        EXPECT_EQ(c.kept(), before);
        EXPECT_FALSE(platform::fileExists(c.refused.toStdString()));
        EXPECT_EQ(mwtest::readAll(platform::Registry::storePath()).find(c.refused.toStdString()), std::string::npos);
    }
}

// Under German, Settings > Working directory and Results > Load results say
// what went wrong in German, reached through the menus as a person does.
TEST_F(ProjectFiles, WorkingFolderAndResultsMessagesAreInTheChosenLanguage)
{
    // Every request below is reached through the menus with German chosen. The missing folder's
    // question must contain "existiert nicht"; it is answered No, and the folder must not be made.
    mwtest::pickLanguage(*f2D, QStringLiteral("German"));
    const std::u16string dir = project.WorkingDir;
    const QString missing = path("not/there");
    const QString blocker = path("blocker");
    platform::writeFileAtomic(blocker.toStdString(), "a file, not a folder");
    const QString damaged = path("damaged.xml");
    platform::writeFileAtomic(damaged.toStdString(), "<data><parts><row><length>12");

    gui::ScriptedResponder script(failOnSurprise);
    script.expectFolder(missing).expectQuestion(gui::Answer::No, QStringLiteral("existiert nicht"));
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Directordelucru1);
    // A file offered as the working folder gets the German message naming it, followed by the
    // working folder that stays.
    script.expectFolder(blocker).expectMessage(
        QStringLiteral("In den Ordner %1/ können keine Dateien geschrieben werden.\nDer Arbeitsordner bleibt %2.")
            .arg(blocker, QString::fromStdU16String(dir)));
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Directordelucru1);
    // The damaged file is the cut-off XML written above, and the message that names it must be in
    // German.
    script.expectOpenFile(damaged).expectMessage(
        QStringLiteral("Die Datei konnte nicht gelesen werden: %1\nEs wurde nichts geändert.").arg(damaged));
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
    script.verifyDone();
    EXPECT_EQ(project.WorkingDir, dir);
    EXPECT_FALSE(platform::folderExists(missing.toStdString()));
}

} // namespace
