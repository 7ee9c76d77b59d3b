// The plans shown belong to the data they were made from. Whatever changes
// that data (typing aside: the delete command, keypad +, the dialogs behind
// the band, grinding, trim and defects cells) asks first over plans edited
// by hand and takes the plans and Accept with it; whatever the person
// answers No or Cancel to changes nothing at all. All through the person's
// clicks and keys on the real window, the dialogs answered as a person would.

#include "plan_mouse_fixture.h"

#include "dialogs/defects_manager.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/window_texts.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using namespace mwtest;

const QString kHandEdits = QStringLiteral("changed by hand");

// What a No or a Cancel must leave as it was.
struct Kept {
    int plans2D = 0;
    int plans1D = 0;
    int tabs = 0;
    int parked = 0;
    bool editedByHand = false;
    bool accept = false;
    bool undoAccept = false;
    bool demandChanged = false;
    bool stockChanged = false;
    int demandRows = 0;
    int stockRows = 0;

    bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& k)
{
    return out << k.plans2D << " sheet plans, " << k.plans1D << " bar plans, " << k.tabs << " tabs, " << k.parked
               << " parked, edited " << k.editedByHand << ", Accept " << k.accept << ", Undo Accept "
               << k.undoAccept << ", changed " << k.demandChanged << "/" << k.stockChanged << ", rows "
               << k.demandRows << "/" << k.stockRows;
}

Kept kept()
{
    return {g_engine->solutions_2d().count(),     g_engine->solutions_1d().count(),   f2D->PageC->count(),
            int(f2D->parkedLabels().size()),  f2D->plans().editedByHand(),         f2D->btnAccept->isEnabled(),
            f2D->UndoAccept1->isEnabled(),    f2D->DemandChanged,             f2D->StockChanged,
            f2D->sgParts->dataRowCount(),     f2D->sgStock->dataRowCount()};
}

void typeOver(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class PlansAndDataTest : public PlanMouseTest {
protected:
    void showGrids()
    {
        f2D->pcMain->setActivePageIndex(0);
        QCoreApplication::processEvents();
    }
    // A click on a cell of a grid, as the person clicks it.
    void clickCell(gui::DataGrid& g, int col, int row)
    {
        showGrids();
        g.scrollToCell(col, row);
        QCoreApplication::processEvents();
        ASSERT_FALSE(g.cellRect(col, row).isEmpty());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(col, row).center());
        QCoreApplication::processEvents();
    }
    void acceptAll()
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        script.verifyDone();
        ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
    }
};

TEST_F(PlansAndDataTest, DeletingRowsAnsweredNoOrCancelKeepsThePlansAndTheAccept)
{
    // Sheets and bars, so that both kinds of plan are there to keep.
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "700", "400", "2");
    demandRow(1, "1200", "0", "3", "steel");
    stockRow(0, "2000", "1000", "2");
    stockRow(1, "6000", "0", "2", "steel");
    run();
    ASSERT_GT(g_engine->solutions_1d().count(), 0);
    f2D->DemandChanged = f2D->StockChanged = false;

    for (bool accepted : {false, true}) {
        if (accepted)
            acceptAll();
        const Kept before = kept();
        ASSERT_EQ(before.accept, !accepted);
        for (gui::DataGrid* g : {f2D->sgParts, f2D->sgStock})
            for (gui::Answer answer : {gui::Answer::No, gui::Answer::Cancel}) {
                SCOPED_TRACE(std::string(accepted ? "accepted, " : "") + g->objectName().toStdString() +
                             (answer == gui::Answer::No ? ", No" : ", Cancel"));
                clickCell(*g, g == f2D->sgParts ? project.parts_length_col : project.stock_length_col,
                          g->firstDataRow());
                {
                    gui::ScriptedResponder script(failOnSurprise);
                    script.expectQuestion(answer, lt(txtYouWantToDeleteThePiece));
                    QTest::mouseClick(g == f2D->sgParts ? f2D->btnStergeBucataComanda : f2D->btnStergeBucataDepozit,
                                      Qt::LeftButton);
                    script.verifyDone();
                }
                EXPECT_EQ(kept(), before);
            }
    }
}

TEST_F(PlansAndDataTest, KeypadPlusAddsARowOnceAskedAndTypesNoPlus)
{
    gui::DataGrid& g = *f2D->sgParts;
    editPlanAndParkAPiece();
    const Kept before = kept();
    const int rows = g.rowCount();
    auto keypadPlus = [&](gui::Answer answer) {
        clickCell(g, project.parts_length_col, g.firstDataRow());
        const QString was = g.cellText(project.parts_length_col, g.firstDataRow());
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(answer, kHandEdits);
        QTest::keyClick(&g, Qt::Key_Plus, Qt::KeypadModifier);
        script.verifyDone();
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.cellText(project.parts_length_col, g.firstDataRow()), was);
    };

    // Over the hand's edits: asked once, and a No adds nothing.
    keypadPlus(gui::Answer::No);
    EXPECT_EQ(g.rowCount(), rows);
    EXPECT_EQ(kept(), before);

    // Yes: the row is there, empty, and waits for what is typed.
    keypadPlus(gui::Answer::Yes);
    ASSERT_EQ(g.rowCount(), rows + 1);
    EXPECT_EQ(g.focusCell().row, rows);
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    ASSERT_EQ(g.firstVisibleDataCol(), project.parts_length_col);
    EXPECT_TRUE(g.cellText(project.parts_length_col, rows).isEmpty());
    {
        // With no plan of the hand's nothing is asked, and the new row takes
        // what is typed as it is.
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&g, Qt::Key_Plus, Qt::KeypadModifier);
        typeKeys(g, QStringLiteral("300"));
        QTest::keyClick(keyTarget(g), Qt::Key_Return);
        script.verifyDone();
    }
    EXPECT_EQ(g.rowCount(), rows + 2);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.cellText(project.parts_length_col, rows + 1), QStringLiteral("300"));
}

// A dialog behind a cell: how it is opened, what the person changes in it,
// and what the row then shows.
struct CellDialog {
    const char* name;
    bool stock;
    std::function<int()> col;
    std::function<gui::Form*()> form;
    std::function<void(gui::Form&)> change;
    std::function<QWidget*()> ok;
    QString shown; // the cell's text after the change
};

class CellDialogsTest : public PlansAndDataTest {
protected:
    void SetUp() override
    {
        PlansAndDataTest::SetUp();
        for (gui::CheckBox* box : {f2D->cbCant, f2D->cbGrinding, f2D->cbTrim, f2D->cbDefects})
            if (!box->isChecked())
                box->click();
        mwtest::openSideDialogsFromTheirCells();
    }

    // The dialog opened from its cell, changed and closed with OK; then the
    // question over the hand's edits when `answer` is not None.
    void changeThroughDialog(const CellDialog& d, gui::Answer answer)
    {
        gui::DataGrid& g = d.stock ? *f2D->sgStock : *f2D->sgParts;
        const int row = g.firstDataRow();
        // From another cell, so that the click selects the dialog's cell anew.
        clickCell(g, d.stock ? project.stock_length_col : project.parts_length_col, row);
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(
            [&d](gui::Form& form) {
                EXPECT_EQ(&form, d.form());
                form.show();
                QCoreApplication::processEvents();
                d.change(form);
                QTest::mouseClick(d.ok(), Qt::LeftButton);
                return gui::ModalResult::None;
            },
            d.form()->objectName());
        if (answer != gui::Answer::None)
            script.expectQuestion(answer, kHandEdits);
        clickCell(g, d.col(), row);
        script.verifyDone();
    }
    QString cell(const CellDialog& d)
    {
        gui::DataGrid& g = d.stock ? *f2D->sgStock : *f2D->sgParts;
        return g.cellText(d.col(), g.firstDataRow());
    }
    void newJob()
    {
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);
    }
};

TEST_F(CellDialogsTest, EachDialogAsksOverTheHandsEditsAndItsChangeTakesThePlansAndAccept)
{
    const CellDialog dialogs[] = {
        {"edge bands", false, [] { return project.parts_band_top_col; }, [] { return (gui::Form*)fSetEdgeBand; },
         [](gui::Form&) { typeOver(fSetEdgeBand->cbCant1->lineEdit(), QStringLiteral("PVC 2")); },
         [] { return (QWidget*)fSetEdgeBand->bbOk; }, QStringLiteral("PVC 2")},
        {"grinding", false, [] { return project.parts_grinding_left_col; }, [] { return (gui::Form*)fSetGrinding; },
         [](gui::Form&) { typeOver(fSetGrinding->eEdge2, QStringLiteral("2")); },
         [] { return (QWidget*)fSetGrinding->bbOk; }, QStringLiteral("2")},
        {"trims", true, [] { return project.stock_trim_top_col; }, [] { return (gui::Form*)fSetTrimEdge; },
         [](gui::Form&) { typeOver(fSetTrimEdge->eEdge1, QStringLiteral("15")); },
         [] { return (QWidget*)fSetTrimEdge->bbOk; }, QStringLiteral("15")},
        {"defects", true, [] { return project.stock_defects_col; }, [] { return (gui::Form*)fDefectsManager; },
         [](gui::Form&) {
             QTest::mouseClick(fDefectsManager->tbDefects->widgetForAction(fDefectsManager->btnAdd), Qt::LeftButton);
             gui::DataGrid& g = *fDefectsManager->pgDefects;
             const int r = g.rowCount() - 1;
             const char* sides[] = {"900", "1900", "1000", "2000"}; // top, left, bottom, right
             for (int i = 0; i < 4; ++i)
                 type(g, g.toAbsoluteCol(i), r, QString::fromLatin1(sides[i]));
         },
         [] { return (QWidget*)fDefectsManager->bbOk; }, QStringLiteral("1")},
    };
    for (const CellDialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        // Plans as the run made them: nothing to ask, and the change takes
        // them and Accept away, and marks its grid changed.
        newJob();
        sampleRun();
        f2D->DemandChanged = f2D->StockChanged = false;
        changeThroughDialog(d, gui::Answer::None);
        EXPECT_EQ(cell(d), d.shown);
        EXPECT_EQ(g_engine->solutions_2d().count(), 0);
        EXPECT_FALSE(f2D->btnAccept->isEnabled());
        EXPECT_TRUE(d.stock ? f2D->StockChanged : f2D->DemandChanged);

        // Over plans edited by hand: a No leaves the cell and everything else.
        newJob();
        editPlanAndParkAPiece();
        const QString was = cell(d);
        const Kept before = kept();
        changeThroughDialog(d, gui::Answer::No);
        EXPECT_EQ(cell(d), was);
        EXPECT_EQ(kept(), before);
        // Yes lets the plans go with the change.
        changeThroughDialog(d, gui::Answer::Yes);
        EXPECT_EQ(cell(d), d.shown);
        EXPECT_EQ(g_engine->solutions_2d().count(), 0);
        EXPECT_TRUE(f2D->parkedLabels().isEmpty());
        EXPECT_FALSE(f2D->btnAccept->isEnabled());
        if (HasFailure())
            return;
    }
}

// "Same grinding for all edges" fills the four edges with the text taken:
// typed over the hand's edits and answered No, then Escape, no edge changed.
TEST_F(CellDialogsTest, GrindingTypedForAllEdgesChangesNoEdgeOnANo)
{
    fSetariInterfata->cbShowGrindingSettingsInANewWindow->setChecked(false);
    fSetariInterfata->cbSetTheSameGrindingForAllEdges->setChecked(true);
    editPlanAndParkAPiece();
    gui::DataGrid& g = *f2D->sgParts;
    const int row = g.firstDataRow();
    const int edges[] = {project.parts_grinding_top_col, project.parts_grinding_left_col,
                         project.parts_grinding_bottom_col, project.parts_grinding_right_col};
    QString was[4];
    for (int i = 0; i < 4; ++i)
        was[i] = g.cellText(edges[i], row);
    const Kept before = kept();
    auto typeTwo = [&](gui::Answer answer) {
        clickCell(g, edges[1], row);
        gui::ScriptedResponder script(failOnSurprise);
        typeKeys(g, QStringLiteral("2"));
        script.expectQuestion(answer, kHandEdits);
        QTest::keyClick(keyTarget(g), Qt::Key_Return);
        script.verifyDone();
    };

    typeTwo(gui::Answer::No);
    ASSERT_TRUE(g.isEditing());
    QTest::keyClick(keyTarget(g), Qt::Key_Escape);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.cellText(edges[i], row), was[i]) << i;
    EXPECT_EQ(kept(), before);

    typeTwo(gui::Answer::Yes);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.cellText(edges[i], row), QStringLiteral("2")) << i;
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
}

} // namespace
