// Plans edited by hand and the commands that would drop them: every command
// that clears or replaces the plans asks first, as a run does, and a No
// loses nothing; a command that leaves the plans as they are (a settings
// dialog closed with OK and nothing changed, a language, a regrouping, a
// demand opened) asks nothing and keeps the edits and the parked pieces.
// All through the person's mouse on the plan, the real menu items and tool
// buttons, and the dialogs answered as a person would.

#include "pick_language.h"
#include "plan_mouse_fixture.h"
#include "ui_events.h"

#include "dialogs/choose_product.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/inventory_history.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/find_optimal_size.h"
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/products.h"
#include "model/stock_history_files.h"
#include "platform/files.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace mwtest;

// The text every question about dropping plans edited by hand is scripted with in this file. Each
// No or Yes to that question passes it to expectQuestion.
const QString kHandEdits = QStringLiteral("changed by hand");

// Builds a UTF-16 path through QString for the Save*XmlFile calls that take std::u16string. The
// tests use it for paths built from workingDir().
std::u16string wide(const std::string& path)
{
    return QString::fromStdString(path).toStdU16String();
}

// One entry in the tables the tests loop over. The name is given to SCOPED_TRACE and streamed
// after the grid checks, so a failure names the command that caused it.
struct Command {
    const char* name;
    // Scripts what comes before the question, takes the command, and
    // answers what follows a No.
    std::function<void(gui::ScriptedResponder&)> take;
    // What of the command's own effect must not be there after a No.
    std::function<void()> expectUndone;
};

// Adds to the mouse fixture a record of the plan as it stood right after the hand edit (m_edited),
// and a runner that takes a Command under its own scripted responder and then checks that record
// against the plan.
class PlanHandEditsCommandsTest : public PlanMouseTest {
protected:
    // Gives a path for a file of this name in the folder home->path() names. It is a QString so it
    // can be handed to the scripted file dialogs and converted for the save calls.
    QString file(const char* name) const { return QString::fromStdString(home->path() + "/" + name); }

    // The sample job edited by hand, with a piece parked.
    void editPlan()
    {
        // The edit must leave nothing reported by broken(). Otherwise m_edited would record a plan
        // that is already wrong, and every later comparison would start from it.
        editPlanAndParkAPiece();
        ASSERT_EQ(broken(), "");
        // m_edited is the reference dump that expectEditsKept compares the active plan with after
        // each command.
        m_edited = dump(plan());
    }
    // The edit and the parked piece are where the person left them.
    void expectEditsKept() const
    {
        // The solution count and the active plan are asserted first because dump(plan()) needs a
        // plan to exist. After that come the dump, the edited flag, exactly one parked label with
        // text, and the piece count against m_total. A piece lost or duplicated by the command
        // changes that count even when the dump matches.
        ASSERT_GT(g_engine->solutions_2d().count(), 0);
        ASSERT_NE(f2D->activeSheetPlan(), nullptr);
        EXPECT_EQ(dump(plan()), m_edited);
        EXPECT_TRUE(f2D->plans().editedByHand());
        ASSERT_EQ(f2D->parkedLabels().size(), 1);
        EXPECT_FALSE(f2D->parkedLabels().front()->text().isEmpty());
        EXPECT_EQ(totalPieces(), m_total);
    }

    // Takes the command with nothing shown but what it scripts; the edits
    // are still there after it.
    void takeAndKeep(const Command& c)
    {
        // The trace covers every failure in this call, including those raised inside
        // expectEditsKept and expectUndone.
        SCOPED_TRACE(c.name);
        {
            // The responder lives only in this block. With failOnSurprise, a dialog or question
            // the command did not script fails the test. processEvents lets queued work from the
            // command run, and verifyDone then checks that every scripted step was used, before
            // the plan is inspected.
            gui::ScriptedResponder script(failOnSurprise);
            c.take(script);
            QCoreApplication::processEvents();
            script.verifyDone();
        }
        expectEditsKept();
        // expectUndone is left empty for commands whose own effect is already covered by the
        // grid-text checks in the test's loop.
        if (c.expectUndone)
            c.expectUndone();
    }

    // Joins every cell from firstDataRow onward, row by row and column by column, with a '|' after
    // each cell. For example, a row of "500", "300", "1" gives "500|300|1|". Header rows are
    // skipped, so only data is compared before and after a command.
    static QString gridText(const gui::DataGrid& g)
    {
        QString all;
        for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                all += g.cellText(c, r) + QLatin1Char('|');
        return all;
    }

    // Plays the person on the named modal form: `act` sets its controls,
    // then OK is clicked.
    static void onFormOk(gui::ScriptedResponder& script, const char* name, QAbstractButton* ok,
                         std::function<void()> act = {})
    {
        // The handler is registered now but runs later, when the command opens the named form.
        // That is why ok and act are captured by value. The form is shown and events are processed
        // so the controls exist on screen before act sets them. OK is then clicked inside the
        // handler, and the handler returns gui::ModalResult::None.
        script.expectModal(
            [ok, act](gui::Form& form) {
                form.show();
                QCoreApplication::processEvents();
                if (act)
                    act();
                QTest::mouseClick(ok, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QString::fromLatin1(name));
    }
    // What a person types over the whole of an edit box.
    static void typeOver(QLineEdit* edit, const QString& text)
    {
        // selectAll before keyClicks makes the typed text replace the whole box. Typing "5" over
        // "3" leaves "5", not "35" or "53".
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::string m_edited;
};

void click(QWidget* button)
{
    // The cast and the isEnabled check make a disabled or non-button widget fail the test instead
    // of a click that does nothing. processEvents lets the work queued by the click finish before
    // the caller checks anything.
    auto* b = qobject_cast<QAbstractButton*>(button);
    ASSERT_TRUE(b && b->isEnabled());
    b->click();
    QCoreApplication::processEvents();
}

// Types into a grid's quantity with the keys and presses Enter; after the
// No the text waits in its editor, and Escape takes it back.
void typeAndTakeBack(gui::ScriptedResponder& s, gui::DataGrid& g)
{
    // The parts grid is edited in its quantity column, and any other grid in the stock quantity
    // column.
    const int col = &g == f2D->sgParts ? project.parts_quantity_col : project.stock_quantity_col;
    ASSERT_TRUE(g.setFocusCell(col, g.firstDataRow()));
    ASSERT_TRUE(g.beginEdit());
    QWidget* editor = g.editorWidget();
    ASSERT_TRUE(editor);
    // The "7" is typed with the keys, and the No is scripted before Return because the question
    // comes while Return commits the cell. After the No, the editor must still be open with its
    // text ending in "7".
    QTest::keyClicks(editor, QStringLiteral("7"));
    s.expectQuestion(gui::Answer::No, kHandEdits);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(g.isEditing());
    EXPECT_TRUE(g.editorText().endsWith(QLatin1Char('7')));
    // Escape drops the typed text, so the grid's contents match those recorded before the command,
    // which the test's loop checks with gridText.
    QTest::keyClick(g.editorWidget(), Qt::Key_Escape);
    EXPECT_FALSE(g.isEditing());
}

// A key on a grid's first data row, answered No.
void gridKey(gui::ScriptedResponder& s, gui::DataGrid& g, int col, Qt::Key key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is put on the first data row, and the No is scripted before the key is sent,
    // because the question opens during keyClick.
    ASSERT_TRUE(g.setFocusCell(col, g.firstDataRow()));
    s.expectQuestion(gui::Answer::No, kHandEdits);
    QTest::keyClick(&g, key, modifiers);
}

TEST_F(PlanHandEditsCommandsTest, EveryCommandThatDropsThePlansAsksFirstAndNoLosesNothing)
{
    // Grouping of similar layouts is switched off before the plan is edited and recorded.
    fSetariInterfata->cbGroupSimilarLayouts->setChecked(false);
    editPlan();
    // The demand and stock grids, both kerfs and the fraction notation are recorded here. After
    // each No, the grids are compared in the loop and the settings by each command's expectUndone.
    const QString demand = gridText(*f2D->sgParts);
    const QString stock = gridText(*f2D->sgStock);
    const QString kerf2D = fTechnicalSettings2D->eGrosimeaTaieturii2D->text();
    const QString kerf1D = fTechnicalSettings1D->eGrosimeaTaieturii1D->text();
    const int fractions = fTechnicalSettingsGeneral->cbRoundFractionsTo->currentIndex();
    // At least two entries are required so that index 1 exists. otherFractions is the other of 0
    // and 1: 0 gives 1, and 2 gives 0.
    ASSERT_GT(fTechnicalSettingsGeneral->cbRoundFractionsTo->count(), 1);
    const int otherFractions = fractions == 0 ? 1 : 0;
    // The files the loading commands read, as this window writes them.
    const QString stockFile = file("stock-copy.xml");
    const QString bothFile = file("both.xml");
    const QString resultsFile = file("results.xml");
    const QString everythingFile = file("everything.xml");
    {
        // The stock file is written directly from the stock grid. The other three files are
        // written through the window's own save commands. Saving results and saving everything
        // each ask a "Pieces parked" question first, answered Yes. Each expectation is scripted
        // before the trigger that raises it.
        stock_array_2d rows;
        f2D->StockFromMainStockGrid(rows);
        ASSERT_TRUE(SaveStockXmlFile(rows, stockFile.toStdU16String()));
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(bothFile);
        f2D->miSaveInventoryDemand->trigger();
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("Pieces parked"));
        script.expectSaveFile(resultsFile);
        f2D->miSaveResults->trigger();
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("Pieces parked"));
        script.expectSaveFile(everythingFile);
        f2D->miSaveeverything->trigger();
        script.verifyDone();
    }
    // A file chosen and read, then the question, answered No; a changed
    // demand is offered for saving in between where the command replaces it.
    auto askedOnceRead = [](QAction* item, const QString& file, bool offersSave = false) {
        return [item, file, offersSave](gui::ScriptedResponder& s) {
            s.expectOpenFile(file);
            if (offersSave && f2D->DemandChanged)
                s.expectQuestion(gui::Answer::No, QStringLiteral("been changed"));
            s.expectQuestion(gui::Answer::No, kHandEdits);
            pickMenuItem(f2D->menuBar(), item);
        };
    };
    // A copy of the current demand, saved for the Open-and-append command to read.
    const QString appended = file("more.xml");
    {
        parts_array_2d parts;
        f2D->PartsFromMainDemandGrid(parts);
        ASSERT_TRUE(SaveDemandXmlFile(appended.toStdU16String(), parts, nullptr));
    }

    // The question first, answered No, for a tool button.
    auto askedOnClick = [](QWidget* button) {
        return [button](gui::ScriptedResponder& s) {
            s.expectQuestion(gui::Answer::No, kHandEdits);
            click(button);
        };
    };
    // A settings dialog changed and closed with OK, then the question.
    auto askedAfterSettings = [](const char* form, QAbstractButton* ok, QAction* item, std::function<void()> change) {
        return [=](gui::ScriptedResponder& s) {
            onFormOk(s, form, ok, change);
            s.expectQuestion(gui::Answer::No, kHandEdits);
            pickMenuItem(f2D->menuBar(), item);
        };
    };
    // Each entry's expectUndone, where one is given, checks that the command's own change was
    // rolled back after the No. For the settings dialogs, that means the edit box or combo box
    // shows its old value again.
    const Command commands[] = {
        {"Technical settings > Rectangular, the kerf changed",
         askedAfterSettings("fTechnicalSettings2D", fTechnicalSettings2D->bbOk, f2D->miTechnicalSettings2D,
                            [] { typeOver(fTechnicalSettings2D->eGrosimeaTaieturii2D, QStringLiteral("5")); }),
         [&] { EXPECT_EQ(fTechnicalSettings2D->eGrosimeaTaieturii2D->text(), kerf2D); }},
        {"Technical settings > Linear, the kerf changed",
         askedAfterSettings("fTechnicalSettings1D", fTechnicalSettings1D->bbOk, f2D->miTechnicalSettings1D,
                            [] { typeOver(fTechnicalSettings1D->eGrosimeaTaieturii1D, QStringLiteral("7")); }),
         [&] { EXPECT_EQ(fTechnicalSettings1D->eGrosimeaTaieturii1D->text(), kerf1D); }},
        {"Technical settings > General, the notation of fractions changed",
         askedAfterSettings("fTechnicalSettingsGeneral", fTechnicalSettingsGeneral->bbOk,
                            f2D->miTechnicalSettingsGeneral,
                            [&] {
                                static_cast<QComboBox*>(fTechnicalSettingsGeneral->cbRoundFractionsTo)
                                    ->setCurrentIndex(otherFractions);
                            }),
         [&] { EXPECT_EQ(fTechnicalSettingsGeneral->cbRoundFractionsTo->currentIndex(), fractions); }},
        {"demand New", askedOnClick(f2D->btnComandaNoua), {}},
        {"demand Open and append, once the file is chosen",
         [&](gui::ScriptedResponder& s) {
             s.expectOpenFile(appended);
             s.expectQuestion(gui::Answer::No, kHandEdits);
             f2D->miLoadAndAppendDemandFromFile->trigger(); // the item of the Open button's drop-down
         },
         {}},
        {"a demand cell typed", [](gui::ScriptedResponder& s) { typeAndTakeBack(s, *f2D->sgParts); }, {}},
        {"a stock cell typed", [](gui::ScriptedResponder& s) { typeAndTakeBack(s, *f2D->sgStock); }, {}},
        {"a demand row pasted (Ctrl+V)",
         [](gui::ScriptedResponder& s) {
             // Four tab-separated fields, as one copied row, are put on the clipboard so that
             // Ctrl+V has something to paste into the demand grid.
             QGuiApplication::clipboard()->setText(QStringLiteral("500\t300\t1\tmdf"));
             gridKey(s, *f2D->sgParts, project.parts_length_col, Qt::Key_V, Qt::ControlModifier);
         },
         {}},
        {"a stock cell cleared (Delete)",
         [](gui::ScriptedResponder& s) {
             gridKey(s, *f2D->sgStock, project.stock_quantity_col, Qt::Key_Delete);
         },
         {}},
        {"a demand row's use box clicked",
         [](gui::ScriptedResponder& s) {
             // The data in front, with the column of the boxes shown.
             if (f2D->cbTwoPanels->isChecked())
                 f2D->pcMain->setActivePageIndex(0);
             // The index column is switched on if it is hidden, so that cellRect gives a non-empty
             // box to click. After the No, the box must still be checked, as it was before the
             // click.
             if (!f2D->cbDemandIndex->isChecked())
                 f2D->cbDemandIndex->click();
             QCoreApplication::processEvents();
             gui::DataGrid& g = *f2D->sgParts;
             const QRect box = g.cellRect(project.parts_index_col, g.firstDataRow());
             ASSERT_FALSE(box.isEmpty());
             s.expectQuestion(gui::Answer::No, kHandEdits);
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
         },
         [] { EXPECT_TRUE(f2D->sgParts->isChecked(project.parts_index_col, f2D->sgParts->firstDataRow())); }},
        {"demand Add", askedOnClick(f2D->btnAdaugaBucataComanda), {}},
        {"demand Delete, the row let go",
         [](gui::ScriptedResponder& s) {
             // Delete asks to confirm the row's removal first. Answering Yes leads to the
             // hand-edits question. Answering No, in the next entry, scripts nothing more, so
             // keeping the row must not ask about the plans.
             f2D->sgParts->setFocusCell(project.parts_length_col, f2D->sgParts->firstDataRow());
             s.expectQuestion(gui::Answer::Yes);
             s.expectQuestion(gui::Answer::No, kHandEdits);
             click(f2D->btnStergeBucataComanda);
         },
         {}},
        {"demand Delete, the row kept",
         [](gui::ScriptedResponder& s) {
             f2D->sgParts->setFocusCell(project.parts_length_col, f2D->sgParts->firstDataRow());
             s.expectQuestion(gui::Answer::No);
             click(f2D->btnStergeBucataComanda);
         },
         {}},
        {"the demand's extra components, one added",
         [](gui::ScriptedResponder& s) {
             // A row is added with the dialog's Add command. The name is set directly and the
             // quantity is typed. After the No to the plans, the demand must still hold zero extra
             // components.
             onFormOk(s, "fExtraComponentsFromDemand", fExtraComponentsFromDemand->bbOk, [] {
                 gui::DataGrid& g = *fExtraComponentsFromDemand->pgExtraComponents;
                 clickToolCommand(fExtraComponentsFromDemand->btnAdd);
                 const int row = g.rowCount() - 1;
                 g.setCellText(TfExtraComponentsFromDemand::kNameCol, row, QStringLiteral("Hinge"));
                 type(g, TfExtraComponentsFromDemand::kQuantityCol, row, QStringLiteral("8"));
             });
             s.expectQuestion(gui::Answer::No, kHandEdits);
             click(f2D->tbExtraComponents);
         },
         [] { EXPECT_EQ(f2D->m_demandExtraComponents->count, 0); }},
        {"stock Add", askedOnClick(f2D->btnAdaugaBucataDepozit), {}},
        {"stock Clear all, once the clearing is agreed",
         [](gui::ScriptedResponder& s) {
             // Clearing the stock is confirmed with Yes first. The hand-edits question then
             // follows.
             s.expectQuestion(gui::Answer::Yes);
             s.expectQuestion(gui::Answer::No, kHandEdits);
             click(f2D->btnStergeDepozit);
         },
         {}},
        {"File > Stock > Open, once the file is read", askedOnceRead(f2D->miLoadRepository, stockFile), {}},
        {"demand and stock loaded together, once the file is read",
         [&](gui::ScriptedResponder& s) {
             // Here the offer to save a changed demand comes before the file dialog, while
             // askedOnceRead scripts it after the dialog.
             if (f2D->DemandChanged)
                 s.expectQuestion(gui::Answer::No, QStringLiteral("been changed"));
             s.expectOpenFile(bothFile);
             s.expectQuestion(gui::Answer::No, kHandEdits);
             f2D->miLoadInventoryDemand->trigger(); // its menu is hidden
         },
         {}},
        {"Results > Load, once the file is read", askedOnceRead(f2D->miLoadResults, resultsFile, true), {}},
        {"Help > Service > Load everything, once the file is read",
         askedOnceRead(f2D->miLoadeverything, everythingFile, true), {}},
        {"Products > Add a product to the demand",
         [&](gui::ScriptedResponder& s) {
             // A products file with one product, "Shelf", holding two 300 x 200 mdf parts, is
             // written to the working folder. The chooser then opens on it, and its first row is
             // focused before OK.
             products_array products;
             products.resize(1);
             products.items[0].name.text = u"Shelf";
             products.items[0].parts.resize(1);
             part_as_number_2d& part = products.items[0].parts.items[0];
             part.length = ParseFraction(u"300");
             part.width = ParseFraction(u"200");
             part.quantity = 2;
             part.material.text = u"mdf";
             ASSERT_TRUE(SaveProductsXmlFile(wide(workingDir() + "products.xml"), products));
             onFormOk(s, "fChooseProduct", fChooseProduct->bbOk, [] {
                 gui::DataGrid& list = *fChooseProduct->sgProducts;
                 ASSERT_TRUE(list.setFocusCell(0, list.firstDataRow()));
             });
             s.expectQuestion(gui::Answer::No, kHandEdits);
             pickMenuItem(f2D->menuBar(), f2D->miAddSimpleProductToDemand);
         },
         {}},
        {"History > Inventory, a backup restored",
         [&](gui::ScriptedResponder& s) {
             // One Birch stock sheet is written as a backup under backup/stock/. The history form
             // focuses its first row and returns kRestoreResult, which asks for the restore.
             stock_array_2d birch;
             birch.resize(1);
             birch.items[0].length = ParseFraction(u"2800");
             birch.items[0].width = ParseFraction(u"2070");
             birch.items[0].material.text = u"Birch";
             platform::makeFolders(workingDir() + "backup/stock/");
             ASSERT_TRUE(SaveStockXmlFile(birch, wide(workingDir() + "backup/stock/stock2d_2020_1_2_3_4_5.xml")));
             s.expectModal(
                 [](gui::Form& form) {
                     gui::DataGrid& list = *static_cast<TfInventoryHistory&>(form).sgInventoryHistory;
                     EXPECT_TRUE(list.setFocusCell(0, list.firstDataRow()));
                     return TfInventoryHistory::kRestoreResult;
                 },
                 QStringLiteral("fInventoryHistory"));
             s.expectQuestion(gui::Answer::No, kHandEdits);
             pickMenuItem(f2D->menuBar(), f2D->miInventoryHistory);
         },
         {}},
        {"Materials > Find optimal size, a size added",
         [](gui::ScriptedResponder& s) {
             // Equal minimum and maximum with a step of 1 leave one size to try: 2000 x 1000 in
             // mdf. The result grid needs more than one row so that row 1 can be focused and
             // added.
             s.expectModal(
                 [](gui::Form& form) {
                     auto& d = static_cast<TfFindOptimalSizeOfStock&>(form);
                     d.cbMaterialName->setCurrentIndex(d.cbMaterialName->findNoCase(QStringLiteral("mdf")));
                     d.eMinLengthRange->setText(QStringLiteral("2000"));
                     d.eMaxLengthRange->setText(QStringLiteral("2000"));
                     d.eStepLengthRange->setText(QStringLiteral("1"));
                     d.eMinWidthRange->setText(QStringLiteral("1000"));
                     d.eMaxWidthRange->setText(QStringLiteral("1000"));
                     d.eStepWidthRange->setText(QStringLiteral("1"));
                     d.bbStartFindOptimalLength->click();
                     EXPECT_GT(d.pgOptimalLength->rowCount(), 1);
                     d.pgOptimalLength->setFocusCell(0, 1);
                     d.bbAdd->click();
                     return 0;
                 },
                 QStringLiteral("fFindOptimalSizeOfStock"));
             s.expectQuestion(gui::Answer::No, kHandEdits);
             pickMenuItem(f2D->menuBar(), f2D->miFindOptimalSize);
         },
         {}},
    };
    // Besides takeAndKeep's checks, both grids must read exactly as they did before any command
    // ran.
    for (const Command& c : commands) {
        takeAndKeep(c);
        EXPECT_EQ(gridText(*f2D->sgParts), demand) << c.name;
        EXPECT_EQ(gridText(*f2D->sgStock), stock) << c.name;
    }
}

// A Yes lets the changed kerf through. It drops every solution, tab, parked piece and the edited
// flag, turns Accept off, and stores 5 in project.parameters. Plans made by a fresh run then go on
// a kerf change of 6 without any question being scripted.
TEST_F(PlanHandEditsCommandsTest, YesLetsTheChangedSettingsDropThePlans)
{
    editPlan();
    {
        gui::ScriptedResponder script(failOnSurprise);
        onFormOk(script, "fTechnicalSettings2D", fTechnicalSettings2D->bbOk,
                 [] { typeOver(fTechnicalSettings2D->eGrosimeaTaieturii2D, QStringLiteral("5")); });
        script.expectQuestion(gui::Answer::Yes, kHandEdits);
        pickMenuItem(f2D->menuBar(), f2D->miTechnicalSettings2D);
        script.verifyDone();
    }
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_FALSE(f2D->plans().editedByHand());
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_EQ(fTechnicalSettings2D->eGrosimeaTaieturii2D->text(), QStringLiteral("5"));
    EXPECT_EQ(FractionToDouble(project.parameters.cutter_thickness_2d), 5.0);
    // Plans as the run made them go without a question.
    sampleRun();
    {
        gui::ScriptedResponder script(failOnSurprise);
        onFormOk(script, "fTechnicalSettings2D", fTechnicalSettings2D->bbOk,
                 [] { typeOver(fTechnicalSettings2D->eGrosimeaTaieturii2D, QStringLiteral("6")); });
        pickMenuItem(f2D->menuBar(), f2D->miTechnicalSettings2D);
        script.verifyDone();
    }
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
}

TEST_F(PlanHandEditsCommandsTest, CommandsThatLeaveThePlansKeepTheEditsWithoutAQuestion)
{
    editPlan();
    // Two demand files: a copy of the current demand, and one written from an empty parts array.
    const QString demandFile = file("job.xml");
    {
        parts_array_2d parts;
        f2D->PartsFromMainDemandGrid(parts);
        ASSERT_TRUE(SaveDemandXmlFile(demandFile.toStdU16String(), parts, nullptr));
    }
    const QString emptyFile = file("nothing.xml");
    ASSERT_TRUE(SaveDemandXmlFile(emptyFile.toStdU16String(), parts_array_2d(), nullptr));
    const Command commands[] = {
        {"Technical settings > Rectangular, OK with nothing changed",
         [](gui::ScriptedResponder& s) {
             // No question is scripted for these commands, so under failOnSurprise any question
             // about the plans fails the test.
             onFormOk(s, "fTechnicalSettings2D", fTechnicalSettings2D->bbOk);
             pickMenuItem(f2D->menuBar(), f2D->miTechnicalSettings2D);
         },
         {}},
        {"Technical settings > Linear, OK with nothing changed",
         [](gui::ScriptedResponder& s) {
             onFormOk(s, "fTechnicalSettings1D", fTechnicalSettings1D->bbOk);
             pickMenuItem(f2D->menuBar(), f2D->miTechnicalSettings1D);
         },
         {}},
        {"Technical settings > General, OK with nothing changed",
         [](gui::ScriptedResponder& s) {
             onFormOk(s, "fTechnicalSettingsGeneral", fTechnicalSettingsGeneral->bbOk);
             pickMenuItem(f2D->menuBar(), f2D->miTechnicalSettingsGeneral);
         },
         {}},
        {"Settings > Interface, OK with the grouping as it was",
         [](gui::ScriptedResponder& s) {
             // Toggling the waste-label box changes the interface settings while leaving the
             // grouping as it was.
             onFormOk(s, "fSetariInterfata", fSetariInterfata->bbOk,
                      [] { fSetariInterfata->cbShowWasteLabel->click(); });
             pickMenuItem(f2D->menuBar(), f2D->tbOptiuni);
         },
         {}},
        {"the language, to German and back",
         [](gui::ScriptedResponder&) {
             pickLanguage(*f2D, QStringLiteral("German"));
             pickLanguage(*f2D, QStringLiteral("English"));
         },
         {}},
        {"demand Open and append, given up in the dialog",
         [](gui::ScriptedResponder& s) {
             // std::nullopt answers the file dialog as cancelled.
             s.expectOpenFile(std::nullopt);
             f2D->miLoadAndAppendDemandFromFile->trigger();
         },
         {}},
        {"File > Stock > Open and Results > Load, given up in the dialog",
         [](gui::ScriptedResponder& s) {
             s.expectOpenFile(std::nullopt);
             pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
             s.expectOpenFile(std::nullopt);
             pickMenuItem(f2D->menuBar(), f2D->miLoadResults);
         },
         {}},
        {"demand Open and append of a file that holds nothing",
         [&](gui::ScriptedResponder& s) {
             s.expectOpenFile(emptyFile);
             f2D->miLoadAndAppendDemandFromFile->trigger();
         },
         {}},
        {"demand Open: the plans stay, only their statistics go",
         [&](gui::ScriptedResponder& s) {
             // Opening the demand first offers to keep the changed parts, answered No. The file is
             // then read without any question about the plans.
             s.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed!"));
             s.expectOpenFile(demandFile);
             f2D->miLoadDemand->trigger();
         },
         {}},
    };
    for (const Command& c : commands)
        takeAndKeep(c);
}

// Adds helpers for a run with three identical sheets and for switching the grouping through the
// interface settings dialog.
class RegroupingTest : public PlanHandEditsCommandsTest {
protected:
    // Six 1000 x 1000 pieces on 2000 x 1000 sheets and no kerf: three
    // identical plans, shown one tab each.
    void runIdenticalSheets()
    {
        // Each 2000 x 1000 sheet with no kerf holds two of the 1000 x 1000 pieces, so six pieces
        // fill three sheets out of the five in stock. With grouping off, these are three separate
        // solutions.
        fSetariInterfata->cbGroupSimilarLayouts->setChecked(false);
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("0"));
        demandRow(0, "1000", "1000", "6");
        stockRow(0, "2000", "1000", "5");
        run();
        ASSERT_EQ(g_engine->solutions_2d().count(), 3);
    }
    // The box is clicked only when its state differs from on. Asking for the current state just
    // closes the dialog with OK and nothing changed.
    void setGrouping(bool on)
    {
        gui::ScriptedResponder script(failOnSurprise);
        onFormOk(script, "fSetariInterfata", fSetariInterfata->bbOk, [on] {
            if (fSetariInterfata->cbGroupSimilarLayouts->isChecked() != on)
                fSetariInterfata->cbGroupSimilarLayouts->click();
        });
        pickMenuItem(f2D->menuBar(), f2D->tbOptiuni);
        script.verifyDone();
        QCoreApplication::processEvents();
    }
};

TEST_F(RegroupingTest, RegroupingKeepsThePlansEditedByHandAndTheParkedPieces)
{
    runIdenticalSheets();
    // A piece from demand row 0 is dragged from the active plan to the parking area. This makes
    // that plan differ from the other two identical ones.
    const int k = pieceOfRow(0);
    ASSERT_GE(k, 0);
    drag(middleOf(plan().pieces[k]), parkingPoint(40));
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    const std::string edited = dump(plan());
    const int total = totalPieces();
    // Collects each solution's dump together with its quantity, for comparing what grouping
    // merged.
    auto plans = [] {
        std::vector<std::pair<std::string, int>> all;
        for (int i = 0; i < g_engine->solutions_2d().count(); ++i) {
            const auto* s = &g_engine->solutions_2d().at(i);
            all.emplace_back(dump(*s), s->quantity);
        }
        return all;
    };

    // The two plans still alike are grouped; the edited one stays itself.
    setGrouping(true);
    // Two entries are expected: the edited plan with quantity 1, and the two untouched plans
    // merged with quantity 2. Their order is not fixed, so either index is accepted.
    const auto grouped = plans();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_TRUE(grouped[0] == std::make_pair(edited, 1) || grouped[1] == std::make_pair(edited, 1));
    EXPECT_TRUE(grouped[0].second == 2 || grouped[1].second == 2);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_FALSE(f2D->parkedLabels().front()->text().isEmpty());
    EXPECT_TRUE(f2D->plans().editedByHand());
    EXPECT_EQ(totalPieces(), total);

    // And apart again, with the parked piece still there.
    setGrouping(false);
    // Ungrouping gives back three solutions, and the parked piece and the piece total stay the
    // same.
    EXPECT_EQ(g_engine->solutions_2d().count(), 3);
    EXPECT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(totalPieces(), total);
}

TEST_F(RegroupingTest, ARegroupingAfterAcceptLeavesAcceptOff)
{
    // Accept is clicked with no dialogs expected. Accept then turns off and its undo turns on.
    runIdenticalSheets();
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        QCoreApplication::processEvents();
        script.verifyDone();
    }
    ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
    ASSERT_FALSE(f2D->btnAccept->isEnabled());
    // With grouping on, all three identical plans merge into one solution; with it off, there are
    // three again. Each time, Accept must stay off and the undo must stay available.
    for (bool grouped : {true, false}) {
        SCOPED_TRACE(grouped ? "grouped" : "ungrouped");
        setGrouping(grouped);
        EXPECT_EQ(g_engine->solutions_2d().count(), grouped ? 1 : 3);
        EXPECT_FALSE(f2D->btnAccept->isEnabled());
        EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
    }
}

} // namespace
