// The Materials, Products and History menus and the demand's "Extra" button
// on the real window: each dialog opened from its item, changed and
// confirmed, the change found in its file and in the window; Cancel changing
// nothing; a product added to the demand in a chosen quantity with its
// material renamed; the technical settings dropping a run's results; and the
// first start's products and history files.

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/choose_product.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/inventory_history.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "dialogs/technical_settings_2d.h"
#include "languages/select_language.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_columns.h"
#include "mainwindow/stock_grid_records.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/history_records.h"
#include "model/products.h"
#include "model/stock_history_files.h"
#include "program_fixture.h"
#include "platform/file_writes.h"

#include <QAbstractButton>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using mwtest::ProgramTest;
using mwtest::StartedProgramTest;
using mwtest::type;

// Goes through QString, so the std::string bytes are read as UTF-8 and handed on as the UTF-16
// path that the catalog, history and stock loaders and savers take.
std::u16string wide(const std::string& path)
{
    return QString::fromStdString(path).toStdU16String();
}

// Gives bare file names, not full paths, in whatever order the directory iterator yields them. An
// absent folder gives an empty vector instead of an iterator error, so backup counts before any
// backup read zero.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    return names;
}

// Backups are named to the second: the first start's would share a name
// with the copy a test makes right after it.
void emptyFolder(const std::string& folder)
{
    // Only the listed entries are removed; the folder itself stays, so a later count of backups
    // starts from zero.
    for (const std::string& name : filesIn(folder))
        std::filesystem::remove(folder + "/" + name);
}

// Collects the combo box texts in their order, so a test can compare the whole offered list in one
// expectation and see both the names and that none is repeated.
QStringList items(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// The first data row of a grid whose cell in `col` reads `text`, or -1.
int rowWith(const gui::DataGrid& grid, int col, const QString& text)
{
    // Starts at firstDataRow so header rows are never matched.
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        if (grid.cellText(col, row) == text)
            return row;
    return -1;
}

// Builds a heap row the caller must pass on or free. The used area 12 1/2 is what the history grid
// later shows in its used column, and the time and material tell rows apart.
what_to_save_to_history_2d* historyRow2D(const char16_t* time, const char16_t* material, const char16_t* comment)
{
    auto* row = new what_to_save_to_history_2d;
    row->time.text = time;
    row->material.text = material;
    row->total_used_area = ParseFraction(u"12 1/2");
    row->garbage_waste = ParseFraction(u"1/2");
    row->filename.text = u"plan";
    row->comment.text = comment;
    return row;
}

// Runs against an already started window. Each test leaves the window through closeQuietly before
// the base fixture's own teardown runs.
class MenusTest : public StartedProgramTest {
protected:
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    // Joins by plain concatenation, so workingDir() is taken to end with a path separator, as
    // every "backup/..." and file name passed here relies on.
    std::string work(const std::string& name) const { return workingDir() + name; }

    // Plays the person on the named modal form the command opens.
    void onForm(gui::ScriptedResponder& script, const char* name, const std::function<void()>& act)
    {
        // The action closes the form itself by clicking that form's own OK or Cancel button, so
        // the callback returns ModalResult::None instead of choosing a result for the responder to
        // apply.
        script.expectModal(
            [act](gui::Form&) {
                // The std::function is captured by copy because the responder runs the callback
                // after onForm has returned and the reference parameter is gone.
                act();
                return gui::ModalResult::None;
            },
            QString::fromLatin1(name));
    }
};

TEST_F(MenusTest, CatalogEditorsWriteTheirFileAndBackupAndRefillTheWindowsLists)
{
    // Emptied first so that exactly one backup after OK can be counted, with none left from
    // start-up.
    emptyFolder(work("backup/materials"));
    {
        gui::ScriptedResponder script;
        onForm(script, "fMaterialsTypes2D", [] {
            gui::DataGrid& g = *fMaterialsTypes2D->pgMaterialsTypes;
            // The added row is the grid's last one, which is why rowCount() - 1 is the row the
            // name is typed into.
            fMaterialsTypes2D->btnAddClick();
            g.setCellText(TfMaterialsTypes2D::kNameCol, g.rowCount() - 1, QStringLiteral("Walnut"));
            fMaterialsTypes2D->bbOk->click();
        });
        f2D->miSheetBarTypes->trigger();
        // Fails unless the scripted form was actually shown and answered.
        script.verifyDone();
    }
    materials_array_2d saved;
    ASSERT_TRUE(LoadMaterialsXmlFile(saved, wide(work("materials.xml"))));
    ASSERT_GT(saved.count, 0);
    // The new material is stored after every existing one, so it is read from the last slot.
    EXPECT_EQ(saved.items[saved.count - 1].name.text, u"Walnut");
    EXPECT_EQ(filesIn(work("backup/materials")).size(), 1u);
    // The main window's material combo must list the new name without a restart.
    EXPECT_GE(f2D->cbTipuriMateriale->findText(QStringLiteral("Walnut")), 0);

    {
        gui::ScriptedResponder script;
        onForm(script, "fCantTypes", [] {
            gui::DataGrid& g = *fCantTypes->pgCantTypes;
            fCantTypes->btnAddClick();
            g.setCellText(TfCantTypes::kNameCol, g.rowCount() - 1, QStringLiteral("ABS 2"));
            g.setCellText(TfCantTypes::kThicknessCol, g.rowCount() - 1, QStringLiteral("2"));
            fCantTypes->bbOk->click();
        });
        f2D->miCantTypes->trigger();
        script.verifyDone();
    }
    edgebands_array bands;
    ASSERT_TRUE(LoadEdgeBandsXmlFile(bands, wide(work("edgebands.xml"))));
    ASSERT_GT(bands.count, 0);
    EXPECT_EQ(bands.items[bands.count - 1].name.text, u"ABS 2");
    // Thickness is stored as a fraction; "2" must read back as exactly 2.0.
    EXPECT_DOUBLE_EQ(FractionToDouble(bands.items[bands.count - 1].thickness), 2.0);
    EXPECT_GE(f2D->cbEdgeBand->findText(QStringLiteral("ABS 2")), 0);

    // Cancel writes nothing, yet the window's list is refilled from the
    // catalog all the same.
    material_as_number_2d teak;
    teak.name.text = u"Teak";
    // Teak is put only into the in-memory catalog, never the file, so finding it in the combo
    // after Cancel shows the list is rebuilt from the catalog and not read from the file.
    project.materials_catalog.add(teak);
    // A byte snapshot, so any rewrite of the file on Cancel is caught even if its content parses
    // the same.
    const std::string before = mwtest::readAll(work("materials.xml"));
    {
        gui::ScriptedResponder script;
        onForm(script, "fMaterialsTypes2D", [] {
            fMaterialsTypes2D->btnAddClick();
            fMaterialsTypes2D->bbCancel->click();
        });
        f2D->miSheetBarTypes->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(work("materials.xml")), before);
    // Still the one backup made by the earlier OK: Cancel makes none.
    EXPECT_EQ(filesIn(work("backup/materials")).size(), 1u);
    EXPECT_GE(f2D->cbTipuriMateriale->findText(QStringLiteral("Teak")), 0);
    EXPECT_EQ(fMaterialsTypes2D->pgMaterialsTypes->dataRowCount(), 0); // emptied after the showing
}

TEST_F(MenusTest, TheLibraryAndTheDemandsOwnExtraComponents)
{
    {
        gui::ScriptedResponder script;
        onForm(script, "fExtraComponents", [] {
            gui::DataGrid& g = *fExtraComponents->pgExtraComponents;
            fExtraComponents->btnAddClick();
            const int row = g.rowCount() - 1;
            g.setCellText(TfExtraComponents::kNameCol, row, QStringLiteral("Hinge"));
            g.setCellText(TfExtraComponents::kUnitCol, row, QStringLiteral("pcs"));
            g.setCellText(TfExtraComponents::kPriceCol, row, QStringLiteral("1.5"));
            g.setCellText(TfExtraComponents::kQuantityCol, row, QStringLiteral("100"));
            fExtraComponents->bbOk->click();
        });
        f2D->miExtraComponents->trigger();
        script.verifyDone();
    }
    // After OK the project records where the library was written.
    EXPECT_EQ(project.ExtraComponentsPathAndFileName, wide(work("extracomponents.xml")));
    TExtraComponentsList library;
    ASSERT_TRUE(LoadExtraComponentsXmlFile(wide(work("extracomponents.xml")), library));
    ASSERT_EQ(library.count, 1);
    EXPECT_EQ(TExtraComponentsList::NodeData(library.head)->name.text, u"Hinge");
    // The window's own library copy is refreshed as well as the file.
    EXPECT_EQ(f2D->m_extraComponentsLibrary->count, 1);
    EXPECT_EQ(filesIn(work("backup/extracomponents")).size(), 1u); // none at the first start

    // The demand's "Extra": the library's names offered once, however often
    // the dialog opens; OK replaces the demand's list and counts as a change
    // of the demand; Cancel keeps it.
    f2D->m_demandExtraComponents->Clear();
    // qobject_cast gives null if the control is not a button, which the next assertion catches
    // before any click.
    auto* extra = qobject_cast<QAbstractButton*>(f2D->tbExtraComponents);
    ASSERT_TRUE(extra && extra->isEnabled());
    // Enabled on purpose so the test can see that accepting the dialog turns it off again.
    f2D->btnAccept->setEnabled(true);
    {
        gui::ScriptedResponder script;
        onForm(script, "fExtraComponentsFromDemand", [] {
            EXPECT_EQ(items(*fExtraComponentsFromDemand->cbExtraComponents), QStringList{QStringLiteral("Hinge")});
            gui::DataGrid& g = *fExtraComponentsFromDemand->pgExtraComponents;
            fExtraComponentsFromDemand->btnAddClick();
            // The name is typed with spaces around it and read back later as plain "Hinge", so the
            // dialog trims names before storing them.
            g.setCellText(TfExtraComponentsFromDemand::kNameCol, g.rowCount() - 1, QStringLiteral(" Hinge "));
            g.setCellText(TfExtraComponentsFromDemand::kQuantityCol, g.rowCount() - 1, QStringLiteral("4"));
            fExtraComponentsFromDemand->bbOk->click();
        });
        extra->click();
        script.verifyDone();
    }
    ASSERT_EQ(f2D->m_demandExtraComponents->count, 1);
    EXPECT_EQ(f2D->m_demandExtraComponents->GetAt(0)->name.text, u"Hinge");
    EXPECT_DOUBLE_EQ(f2D->m_demandExtraComponents->GetAt(0)->quantity, 4.0);
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    // After OK the focus is put on the demand grid's last row.
    EXPECT_EQ(f2D->sgParts->focusCell().row, f2D->sgParts->rowCount() - 1);

    // Reset so that a Cancel that marked the demand changed would be seen.
    f2D->DemandChanged = false;
    {
        gui::ScriptedResponder script;
        onForm(script, "fExtraComponentsFromDemand", [] {
            EXPECT_EQ(items(*fExtraComponentsFromDemand->cbExtraComponents), QStringList{QStringLiteral("Hinge")});
            // Row 1 holds the entry made by the first showing; its quantity is changed to 9 and
            // then thrown away by Cancel, so 4 must remain.
            fExtraComponentsFromDemand->pgExtraComponents->setCellText(TfExtraComponentsFromDemand::kQuantityCol, 1,
                                                                       QStringLiteral("9"));
            fExtraComponentsFromDemand->bbCancel->click();
        });
        extra->click();
        script.verifyDone();
    }
    EXPECT_DOUBLE_EQ(f2D->m_demandExtraComponents->GetAt(0)->quantity, 4.0);
    EXPECT_FALSE(f2D->DemandChanged);
}

TEST_F(MenusTest, ProductsAreEditedAndAddedToTheDemandInTheChosenQuantity)
{
    // A cabinet of two oak pieces banded in PVC, with two hinges.
    products_array catalogue;
    // Piece 0 is 720 by 300 with quantity 1 and piece 1 is 560 by 300 with quantity 2; every piece
    // is Oak with a PVC top band.
    catalogue.resize(1);
    product& cabinet = catalogue.items[0];
    cabinet.name.text = u"Cabinet";
    cabinet.parts.resize(2);
    for (int i = 0; i < 2; ++i) {
        part_as_number_2d& p = cabinet.parts.items[i];
        p.length = ParseFraction(i == 0 ? u"720" : u"560");
        p.width = ParseFraction(u"300");
        p.quantity = i + 1;
        p.material.text = u"Oak";
        p.edge_band.top_name.text = u"PVC";
    }
    cabinet.extra_components = new TSimpleExtraComponentsList;
    auto* hinge = new simple_extra_component;
    hinge->name.text = u"Hinge";
    hinge->quantity = 2;
    cabinet.extra_components->Append(hinge);
    // Written before the editor opens so the editor loads this one product from the file.
    ASSERT_TRUE(SaveProductsXmlFile(wide(work("products.xml")), catalogue));

    // The editor: the window's lists are offered in it, the label changed.
    emptyFolder(work("backup/products"));
    material_as_number_2d maple;
    maple.name.text = u"Maple";
    // Maple exists only in the in-memory catalog, so seeing it in the editor's combo shows the
    // editor is fed from the window's lists.
    project.materials_catalog.add(maple);
    {
        gui::ScriptedResponder script;
        onForm(script, "fPredefinedProducts", [] {
            TfPredefinedProducts& editor = *fPredefinedProducts;
            EXPECT_GE(editor.cbTipuriMateriale->findText(QStringLiteral("Maple")), 0);
            type(*editor.sgProducts, TfPredefinedProducts::kLabelCol, 1, QStringLiteral("Kitchen"));
            editor.btnOk->click();
        });
        f2D->miShowSimpleProducts->trigger();
        script.verifyDone();
    }
    products_array saved;
    ASSERT_TRUE(LoadProductsXmlFile(wide(work("products.xml")), saved));
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.items[0].label.text, u"Kitchen");
    EXPECT_EQ(saved.items[0].parts.count, 2);
    // Saving the edited products makes exactly one backup, since the folder was emptied just
    // before.
    EXPECT_EQ(filesIn(work("backup/products")).size(), 1u);

    // Three times two cabinets, Oak renamed Walnut: the pieces three times
    // over at twice their quantities, one hinge entry of twelve; Accept and
    // Undo Accept go and the queued history row is written.
    f2D->m_demandExtraComponents->Clear();
    // A queued Pine row; adding products to the demand must write it to history2d.xml and empty
    // the queue, as the checks after the loop show.
    f2D->PendingHistory2D->Append(historyRow2D(u"2024/1/2/3/4/5", u"Pine", u""));
    f2D->btnAccept->setEnabled(true);
    f2D->UndoAccept1->setEnabled(true);
    gui::DataGrid& demand = *f2D->sgParts;
    const int rowsBefore = demand.rowCount();
    // Each pass opens the chooser afresh; its quantity starts at 1 every time, so the 2 set below
    // does not carry over.
    for (int time = 0; time < 3; ++time) {
        gui::ScriptedResponder script;
        onForm(script, "fChooseProduct", [] {
            TfChooseProduct& chooser = *fChooseProduct;
            EXPECT_EQ(chooser.udQuantity->position(), 1);
            const int oak = rowWith(*chooser.pgTipuriMateriale, TfChooseProduct::kCurrentCol, QStringLiteral("Oak"));
            ASSERT_GE(oak, 0);
            // The requested column maps a current material to the one used in the demand; Oak
            // becomes Walnut here.
            chooser.pgTipuriMateriale->setCellText(TfChooseProduct::kRequestedCol, oak, QStringLiteral("Walnut"));
            chooser.udQuantity->setPosition(2);
            chooser.bbOk->click();
        });
        f2D->miAddSimpleProductToDemand->trigger();
        script.verifyDone();
    }
    // Two pieces per addition times three additions gives six new rows, and the chosen quantity
    // multiplies the quantities rather than adding rows.
    ASSERT_EQ(demand.rowCount(), rowsBefore + 6);
    for (int i = 0; i < 6; ++i) {
        const int row = rowsBefore + i;
        EXPECT_EQ(demand.cellText(project.parts_material_col, row), QStringLiteral("Walnut")) << row;
        // Rows alternate between the two pieces: even i gives 2 * 1 = 2, odd i gives 2 * 2 = 4, so
        // the rows read 2, 4, 2, 4, 2, 4.
        EXPECT_EQ(demand.cellText(project.parts_quantity_col, row), QString::number(2 * (i % 2 + 1))) << row;
        EXPECT_EQ(demand.cellText(project.parts_band_top_col, row), QStringLiteral("PVC")) << row;
    }
    ASSERT_EQ(f2D->m_demandExtraComponents->count, 1);
    // Two hinges per cabinet, two cabinets per addition, three additions: 2 * 2 * 3 = 12, merged
    // into the one existing entry by name.
    EXPECT_DOUBLE_EQ(f2D->m_demandExtraComponents->GetAt(0)->quantity, 12.0);
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(f2D->PendingHistory2D->count, 0);
    what_to_save_to_history_2d_array history;
    ASSERT_TRUE(LoadHistory2DXmlFile(wide(work("history2d.xml")), history));
    ASSERT_EQ(history.count, 1);
    EXPECT_EQ(history.items[0].material.text, u"Pine");

    // Cancel adds nothing.
    {
        gui::ScriptedResponder script;
        // With a plain Cancel result the responder closes the chooser itself, and no action is
        // needed.
        script.expectModal(gui::ModalResult::Cancel, QStringLiteral("fChooseProduct"));
        f2D->miAddSimpleProductToDemand->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(demand.rowCount(), rowsBefore + 6);
}

TEST_F(MenusTest, HistoryShowsQueuedRowsAndRewritesTheFileOnlyForStoredRows)
{
    what_to_save_to_history_2d_array stored;
    stored.resize(1);
    // The heap row is wrapped in a unique_ptr and copied into the array slot, so it is freed at
    // the end of this statement.
    stored.items[0] = *std::unique_ptr<what_to_save_to_history_2d>(historyRow2D(u"2024/1/1/0/0/0", u"Oak", u""));
    ASSERT_TRUE(SaveHistory2DXmlFile(wide(work("history2d.xml")), stored));
    const std::string before = mwtest::readAll(work("history2d.xml"));
    // The raw pointer is kept so the comment typed in the dialog can be read on the queued row
    // itself.
    what_to_save_to_history_2d* queued = historyRow2D(u"2024/2/2/0/0/0", u"Pine", u"");
    f2D->PendingHistory2D->Append(queued);
    emptyFolder(work("backup/history2d"));

    // Only the queued row's comment edited: no file changes; the comment
    // waits with the row.
    {
        gui::ScriptedResponder script;
        onForm(script, "fHistory2D", [] {
            gui::DataGrid& g = *fHistory2D->pgHistory;
            // Stored rows come first and queued rows after them, so row 0 is Oak from the file and
            // row 1 is the queued Pine row.
            ASSERT_EQ(g.rowCount(), 2);
            EXPECT_EQ(g.cellText(HistoryForm::kMaterialCol, 0), QStringLiteral("Oak"));
            EXPECT_EQ(g.cellText(HistoryForm::kMaterialCol, 1), QStringLiteral("Pine"));
            // The used area is shown as fraction text, 12 1/2 as set by historyRow2D.
            EXPECT_EQ(g.cellText(HistoryForm::kUsedCol, 1), QStringLiteral("12 1/2"));
            type(g, HistoryForm::kCommentCol, 1, QStringLiteral("queued note"));
            fHistory2D->bbOk->click();
        });
        f2D->miUsedWaste2D->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(work("history2d.xml")), before);
    // No backup either, because nothing in the file changed.
    EXPECT_TRUE(filesIn(work("backup/history2d")).empty());
    EXPECT_EQ(queued->comment.text, u"queued note");

    // A stored row's comment: the file and its backup rewritten without the
    // queued row, which is appended later, once.
    {
        gui::ScriptedResponder script;
        onForm(script, "fHistory2D", [] {
            // Row 0 is the stored row, so this edit forces the file to be rewritten.
            type(*fHistory2D->pgHistory, HistoryForm::kCommentCol, 0, QStringLiteral("stored note"));
            fHistory2D->bbOk->click();
        });
        f2D->miUsedWaste2D->trigger();
        script.verifyDone();
    }
    what_to_save_to_history_2d_array rows;
    ASSERT_TRUE(LoadHistory2DXmlFile(wide(work("history2d.xml")), rows));
    // One row only: the queued row is left out of the rewrite and still waits in the queue.
    ASSERT_EQ(rows.count, 1);
    EXPECT_EQ(rows.items[0].comment.text, u"stored note");
    EXPECT_EQ(filesIn(work("backup/history2d")).size(), 1u);
    ASSERT_EQ(f2D->PendingHistory2D->count, 1);
    EXPECT_EQ(fHistory2D->pgHistory->rowCount(), 1); // emptied after the showing

    // Called twice, yet the file ends with two rows, not three: the queued row is appended only
    // once, and the second call adds nothing.
    f2D->SaveHistory2D();
    f2D->SaveHistory2D();
    ASSERT_TRUE(LoadHistory2DXmlFile(wide(work("history2d.xml")), rows));
    ASSERT_EQ(rows.count, 2);
    // The queued row follows the stored one and keeps the comment typed in the first showing.
    EXPECT_EQ(rows.items[1].comment.text, u"queued note");

    // The 1D twin opens its own dialog; Cancel writes nothing.
    const std::string before1D = mwtest::readAll(work("history1d.xml"));
    {
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Cancel, QStringLiteral("fHistory1D"));
        f2D->miUsedWaste1D->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::readAll(work("history1d.xml")), before1D);
}

TEST_F(MenusTest, ChangedTechnicalSettingsDropTheResultsAndKeepTheData)
{
    // Both grids are cut down to one data row, then one 600 by 400 Oak part with quantity 2 and
    // one 2000 by 1000 Oak sheet are typed in so that a run has something to place.
    ResetGridToOneRow(*f2D->sgParts);
    ResetStockGridToOneRow(*f2D->sgStock, project);
    const int part = f2D->sgParts->firstDataRow();
    const int sheet = f2D->sgStock->firstDataRow();
    type(*f2D->sgParts, project.parts_length_col, part, QStringLiteral("600"));
    type(*f2D->sgParts, project.parts_width_col, part, QStringLiteral("400"));
    type(*f2D->sgParts, project.parts_quantity_col, part, QStringLiteral("2"));
    type(*f2D->sgParts, project.parts_material_col, part, QStringLiteral("Oak"));
    type(*f2D->sgStock, project.stock_length_col, sheet, QStringLiteral("2000"));
    type(*f2D->sgStock, project.stock_width_col, sheet, QStringLiteral("1000"));
    type(*f2D->sgStock, project.stock_quantity_col, sheet, QStringLiteral("1"));
    type(*f2D->sgStock, project.stock_material_col, sheet, QStringLiteral("Oak"));
    {
        gui::ScriptedResponder script;
        // Runs the computation; the two assertions after it make sure there are result pages and
        // engine solutions for the settings change to drop.
        mwtest::clickStart();
        script.verifyDone();
    }
    ASSERT_GT(f2D->PageC->count(), 0);
    ASSERT_GT(g_engine->solutions_2d().count(), 0);
    // Cleared so the test can see that the settings change does not count as a change of the
    // demand or the stock.
    f2D->DemandChanged = false;
    f2D->StockChanged = false;
    {
        gui::ScriptedResponder script;
        // A setting changed: the results of the settings before go. (OK
        // with nothing changed keeps them.)
        script.expectModal(
            [](gui::Form&) {
                // Setting this edit to 9 is the one change made; the form is then closed with OK.
                fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("9"));
                return gui::ModalResult::Ok;
            },
            QStringLiteral("fTechnicalSettings2D"));
        f2D->miTechnicalSettings2D->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->miComputePrice->isEnabled());
    EXPECT_TRUE(f2D->Run1->actions().isEmpty());
    EXPECT_FALSE(f2D->DemandChanged);
    EXPECT_FALSE(f2D->StockChanged);
    // The typed part is still there: only the results are dropped.
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_length_col, part), QStringLiteral("600"));
}

TEST_F(MenusTest, NothingOpensWhileARunIsInProgress)
{
    // Each handler is called directly through its member pointer instead of through its action, so
    // the run guard inside the handler is what is tested, not whether the action is enabled.
    const std::vector<std::pair<const char*, void (Tf2D::*)()>> commands = {
        {"miSheetBarTypes", &Tf2D::miSheetBarTypesClick},
        {"miCantTypes", &Tf2D::miCantTypesClick},
        {"miExtraComponents", &Tf2D::miExtraComponentsClick},
        {"miShowSimpleProducts", &Tf2D::miShowSimpleProductsClick},
        {"miAddSimpleProductToDemand", &Tf2D::miAddSimpleProductToDemandClick},
        {"tbExtraComponents", &Tf2D::tbExtraComponentsClick},
        {"miUsedWaste2D", &Tf2D::miUsedWaste2DClick},
        {"miUsedWaste1D", &Tf2D::miUsedWaste1DClick},
        {"miInventoryHistory", &Tf2D::miInventoryHistoryClick},
        {"miTechnicalSettings2D", &Tf2D::miTechnicalSettings2DClick},
        {"miTechnicalSettings1D", &Tf2D::miTechnicalSettings1DClick},
        {"miTechnicalSettingsGeneral", &Tf2D::miTechnicalSettingsGeneralClick},
    };
    // Every handler must refuse while this flag is set; it is cleared again after the loop so
    // later steps of the fixture are not blocked.
    f2D->RunInProgress = true;
    for (const auto& [name, command] : commands) {
        gui::ScriptedResponder script; // anything shown is unscripted and fails
        (f2D->*command)();
        // The command's name is printed with a failure so the handler that opened something can be
        // told apart.
        EXPECT_TRUE(script.asked().empty()) << name;
    }
    f2D->RunInProgress = false;
}

TEST_F(MenusTest, DialogGridsFollowTheWindowsOptionsAndLanguage)
{
    // Column positions are taken from the project's maps, so the test follows any reordering of
    // the columns.
    const DemandColumnMap demand = mainDemandColumns(project);
    const StockColumnMap stock = mainStockColumns(project);
    gui::DataGrid& definition = *fPredefinedProducts->sgProductDefinition;
    gui::DataGrid& preview = *fInventoryHistory->pgPreviewHistory;
    // Both states are checked in turn, so the dialog columns must follow the window's checkboxes
    // both ways and not just keep their default.
    for (bool on : {true, false}) {
        // cbCant governs the band columns and cbTrim the trim columns, as the checks below show on
        // both the dialog grids and the main grids.
        f2D->cbCant->setChecked(on);
        f2D->cbTrim->setChecked(on);
        EXPECT_EQ(definition.isColVisible(demand[dfBandTop]), on);
        EXPECT_EQ(definition.isColVisible(demand[dfBandTop]), f2D->sgParts->isColVisible(demand[dfBandTop]));
        EXPECT_EQ(preview.isColVisible(stock[sfTrimLeft]), on);
        EXPECT_EQ(preview.isColVisible(stock[sfTrimLeft]), f2D->sgStock->isColVisible(stock[sfTrimLeft]));
    }
    // The preview's first row reads the same material cell text as the main stock grid's first
    // row.
    EXPECT_EQ(preview.cellText(stock[sfMaterial], 0), f2D->sgStock->cellText(stock[sfMaterial], 0));

    // The inventory history opens the one dialog made at start-up, whose
    // preview shows a backup through the window's stock writer.
    stock_array_2d birch;
    birch.resize(1);
    birch.items[0].length = ParseFraction(u"2800");
    birch.items[0].width = ParseFraction(u"2070");
    birch.items[0].material.text = u"Birch";
    // A stock backup is saved under backup/stock; the inventory history dialog must show it in its
    // preview through the window's stock writer.
    ASSERT_TRUE(SaveStockXmlFile(birch, wide(workingDir() + "backup/stock/stock2d_2020_1_2_3_4_5.xml")));
    {
        gui::ScriptedResponder script;
        script.expectModal(
            [&](gui::Form&) {
                // The preview's data rows start after its header, at firstDataRow.
                const int row = preview.firstDataRow();
                EXPECT_EQ(preview.cellText(stock[sfMaterial], row), QStringLiteral("Birch"));
                EXPECT_EQ(preview.cellText(stock[sfLength], row), QStringLiteral("2800"));
                return gui::ModalResult::Cancel;
            },
            QStringLiteral("fInventoryHistory"));
        f2D->miInventoryHistory->trigger();
        script.verifyDone();
    }

    // Another language reaches the dialogs that write their own texts.
    const QString english = fPredefinedProducts->windowTitle();
    const QString englishHistory = fHistory2D->bbClear->text();
    f2D->cbLanguage->setCurrentIndex(f2D->cbLanguage->findText(QStringLiteral("German")));
    // Called explicitly after the index change, since setting the index here is not relied on to
    // run the handler.
    f2D->cbLanguageChange();
    EXPECT_NE(fPredefinedProducts->windowTitle(), english);
    EXPECT_NE(fHistory2D->bbClear->text(), englishHistory);
    f2D->cbLanguage->setCurrentIndex(f2D->cbLanguage->findText(QStringLiteral("English")));
    f2D->cbLanguageChange();
    // Switching back restores the original title, so the dialog texts are rebuilt on each change
    // and not only once.
    EXPECT_EQ(fPredefinedProducts->windowTitle(), english);
}

TEST_F(MenusTest, AFirstStartWithoutOlderFilesWritesEmptyHistoriesAndProducts)
{
    // No blank row standing for "nothing".
    what_to_save_to_history_1d_array rows1D;
    // These files were made by the fixture's first start; each must load and hold no rows at all.
    ASSERT_TRUE(LoadHistory1DXmlFile(wide(work("history1d.xml")), rows1D));
    EXPECT_EQ(rows1D.count, 0);
    what_to_save_to_history_2d_array rows2D;
    ASSERT_TRUE(LoadHistory2DXmlFile(wide(work("history2d.xml")), rows2D));
    EXPECT_EQ(rows2D.count, 0);
    products_array products;
    ASSERT_TRUE(LoadProductsXmlFile(wide(work("products.xml")), products));
    EXPECT_EQ(products.count, 0);
}

// The first start converts the older files it finds and keeps every file
// that is already there, readable or not; its three copies share one stamp.
TEST_F(ProgramTest, FirstStartConvertsOlderHistoriesWithoutWritingOverExistingFiles)
{
    const std::string dir = workingDir();
    // Created before start so the older files can be laid down where the first start looks for
    // them.
    std::filesystem::create_directories(dir);
    // An older 1D history in text form; after conversion its row must read Oak, comment "nice" and
    // a used length of 1200.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "history1d.xtx", "2\nt1\nOak\n1200 50\nplan.xml\nnice\n"));
    const std::string damaged = "<data><history2d><row>";
    // A damaged XML file that the first start must keep byte for byte and not replace with an
    // empty one.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "history2d.xml", damaged));
    // An older products file holding one product, Shelf, which must appear in the converted
    // products.xml.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "products.xtx",
                                          "2\n1\nShelf\n1\n800\n250\n2\nPine\n1\nS\n\n\n\n\n0\n0\n0\n0\n0\n0\n"));

    gui::ScriptedResponder script;
    // A first start shows the language choice and then the license agreement, in that order, and
    // both are accepted.
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
    start();
    script.verifyDone();

    what_to_save_to_history_1d_array rows;
    ASSERT_TRUE(LoadHistory1DXmlFile(wide(dir + "history1d.xml"), rows));
    ASSERT_EQ(rows.count, 1);
    EXPECT_EQ(rows.items[0].material.text, u"Oak");
    EXPECT_EQ(rows.items[0].comment.text, u"nice");
    EXPECT_DOUBLE_EQ(FractionToDouble(rows.items[0].total_used_length), 1200.0);
    // The unreadable file is left exactly as written.
    EXPECT_EQ(mwtest::readAll(dir + "history2d.xml"), damaged);
    products_array products;
    ASSERT_TRUE(LoadProductsXmlFile(wide(dir + "products.xml"), products));
    ASSERT_EQ(products.count, 1);
    EXPECT_EQ(products.items[0].name.text, u"Shelf");

    const auto h1 = filesIn(dir + "backup/history1d");
    const auto h2 = filesIn(dir + "backup/history2d");
    const auto p = filesIn(dir + "backup/products");
    ASSERT_EQ(h1.size(), 1u);
    ASSERT_EQ(h2.size(), 1u);
    ASSERT_EQ(p.size(), 1u);
    // Its backup is a byte copy of the damaged file, not a newly written empty history.
    EXPECT_EQ(mwtest::readAll(dir + "backup/history2d/" + h2[0]), damaged);
    // The stamp is whatever follows the prefix: if h1[0] were "history1d_X.xml", the stamp would
    // be "_X.xml", and the other two backups must then be "history2d_X.xml" and "products_X.xml".
    const std::string stamp = h1[0].substr(std::string("history1d").size());
    EXPECT_EQ(h2[0], "history2d" + stamp);
    EXPECT_EQ(p[0], "products" + stamp);

    f2D->DemandChanged = false;
    closeAndStop();
}

} // namespace
