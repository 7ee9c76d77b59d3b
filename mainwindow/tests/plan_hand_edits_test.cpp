// What becomes of plans edited by hand: an accepted plan takes no edit until
// Undo Accept (which offers Accept again), a run asks before it replaces
// edited plans, pieces parked beside the plans are named before the plans are
// saved, exported or printed, and results that are not there are not saved.
// All through the person's mouse, keys and menus on the real window.

#include "pick_language.h"
#include "plan_mouse_fixture.h"
#include "ui_events.h"

#include "dialogs/piesa_comanda.h"
#include "model/demand_files.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

using namespace mwtest;

class PlanHandEditsTest : public PlanMouseTest {
protected:
    QString file(const char* name) const { return QString::fromStdString(home->path() + "/" + name); }
    void accept()
    {
        gui::ScriptedResponder script(failOnSurprise);
        ASSERT_TRUE(f2D->btnAccept->isEnabled());
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
    }
    void undoAccept()
    {
        gui::ScriptedResponder script(failOnSurprise);
        pickMenuItem(f2D->menuBar(), f2D->UndoAccept1);
    }
    // Parks the first piece of demand row n beside the plan.
    void park(int n, int y = 40)
    {
        const int k = pieceOfRow(n);
        ASSERT_GE(k, 0);
        drag(middleOf(plan().pieces[k]), parkingPoint(y));
        ASSERT_FALSE(f2D->parkedLabels().isEmpty());
    }
    QString stockText() const
    {
        QString all;
        const gui::DataGrid& g = *f2D->sgStock;
        for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                all += g.cellText(c, r) + QLatin1Char('|');
        return all;
    }
    // As a person picks it, with no message box expected on the way.
    void pickLanguage(const QString& name)
    {
        gui::ScriptedResponder script(failOnSurprise);
        mwtest::pickLanguage(*f2D, name);
        QCoreApplication::processEvents();
    }
    void pressF9()
    {
        QTest::keyClick(f2D->PlanImage, Qt::Key_F9);
        QCoreApplication::processEvents();
    }
};

const QString kAccepted = QStringLiteral("Undo Accept");

TEST_F(PlanHandEditsTest, AnAcceptedPlanTakesNoEditUntilUndoAcceptWhichOffersAcceptAgain)
{
    sampleRun();
    park(1, 120); // parked before the accept, it may not land on the plan after it
    QLabel* parked = f2D->parkedLabels().front();
    accept();
    const std::string before = dump(plan());
    const QString stockAfterAccept = stockText();
    const int demandRows = f2D->sgParts->rowCount();
    const TFractionalWaste w = plan().wastes[largestWaste()];
    const QPoint inWaste = at(D(w.top_x) + 60, D(w.top_y) + 60);
    const int k = pieceOfRow(0);
    ASSERT_GE(k, 0);
    const QPoint onPiece = middleOf(plan().pieces[k]);

    // Every way of editing is tried; each says why and changes nothing.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(kAccepted); // a drag into the waste
        drag(onPiece, dropFor(plan().pieces[k], D(w.top_x) + 10, D(w.top_y) + 10));
        script.expectMessage(kAccepted); // a drag to the parking strip
        drag(onPiece, parkingPoint(200));
        script.expectMessage(kAccepted); // the parked piece carried into the waste
        dragLabel(parked, inWaste);
        script.verifyDone();
        EXPECT_EQ(f2D->DraggedPiece, nullptr);
        ASSERT_EQ(f2D->parkedLabels().size(), 1);
        EXPECT_FALSE(f2D->parkedLabels().front()->text().isEmpty());

        // The popup's insert and delete are offered, and refuse when chosen:
        // no piece form, no demand row.
        rightClick(inWaste);
        ASSERT_TRUE(popupOpen());
        EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
        script.expectMessage(kAccepted);
        chooseCommand();
        rightClick(onPiece);
        ASSERT_TRUE(popupOpen());
        EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Delete piece"));
        script.expectMessage(kAccepted);
        chooseCommand();
        script.verifyDone();
    }
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(stockText(), stockAfterAccept);
    EXPECT_EQ(f2D->sgParts->rowCount(), demandRows);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_EQ(broken(), "");

    // Undo Accept: the plans take edits again, and Accept is offered for
    // the plans it undid.
    undoAccept();
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->miAcceptAll->isEnabled());
    {
        gui::ScriptedResponder script(failOnSurprise);
        drag(middleOf(plan().pieces[pieceOfRow(0)]), parkingPoint(200));
        script.verifyDone();
    }
    EXPECT_EQ(f2D->parkedLabels().size(), 2);
    EXPECT_NE(dump(plan()), before);
    EXPECT_EQ(broken(), "");
    // Accepted again, the edited plan is what leaves the demand.
    const QString quantityBefore = f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0));
    accept();
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0)).toInt(),
              quantityBefore.toInt() - 1);
}

TEST_F(PlanHandEditsTest, ARunAsksBeforeItReplacesPlansEditedByHand)
{
    sampleRun();
    // Plans as the run made them, looked at and moved between: no question.
    {
        gui::ScriptedResponder script(failOnSurprise);
        hover(middleOf(plan().pieces[0]));
        pressF9();
        script.verifyDone();
    }
    ASSERT_FALSE(f2D->plans().editedByHand());
    ASSERT_GT(g_engine->solutions_2d().count(), 0);

    // Edited: F9 and the Latest solutions menu ask; No keeps the plans and
    // the parked piece, Yes runs.
    park(0);
    const std::string edited = dump(plan());
    ASSERT_FALSE(f2D->Run1->actions().isEmpty());
    const int runsBefore = static_cast<int>(f2D->Run1->actions().size());
    auto marks = [] {
        std::vector<bool> checked;
        for (QAction* a : f2D->Run1->actions())
            checked.push_back(a->isChecked());
        return checked;
    };
    const std::vector<bool> marksBefore = marks();
    ASSERT_FALSE(marksBefore.front()) << "the first run is not the one shown";
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QStringLiteral("changed by hand"));
        pressF9();
        script.expectQuestion(gui::Answer::No, QStringLiteral("changed by hand"));
        pickMenuItem(f2D->menuBar(), f2D->Run1->actions().front());
        script.verifyDone();
    }
    EXPECT_EQ(dump(plan()), edited);
    EXPECT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(static_cast<int>(f2D->Run1->actions().size()), runsBefore);
    EXPECT_EQ(marks(), marksBefore);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("changed by hand"));
        pickMenuItem(f2D->menuBar(), f2D->Run1->actions().front());
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->plans().editedByHand());
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_EQ(totalPieces(), m_total);
}

TEST_F(PlanHandEditsTest, PiecesParkedBesideThePlansAreNamedBeforeTheyAreLeftOut)
{
    sampleRun();
    park(1);
    const QString results = file("results.xml");
    const QString dxf = file("plan.dxf");
    struct Command {
        const char* name;
        std::function<void()> press;
    };
    const Command commands[] = {
        {"Save Results", [this] { pickMenuItem(f2D->menuBar(), f2D->miSaveResults); }},
        {"DXF", [] { QTest::mouseClick(f2D->tbDXF, Qt::LeftButton); }},
        {"print", [] { QTest::mouseClick(f2D->tbPrintDiagrams, Qt::LeftButton); }},
        {"save picture", [] { QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton); }},
    };
    // No: nothing is asked further and nothing written.
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QStringLiteral("Pieces parked beside the plans: 1"));
        c.press();
        script.verifyDone();
    }
    EXPECT_FALSE(QFile::exists(results));
    // Yes: saved as before, with the four pieces on the sheet.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("Pieces parked"));
        script.expectSaveFile(results);
        pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
        script.verifyDone();
    }
    parts_array_2d parts;
    stock_array_2d stock;
    TLista sheets, bars;
    ASSERT_TRUE(LoadResultsXmlFile(results.toStdU16String(), parts, stock, sheets, bars));
    ASSERT_EQ(sheets.count, 1);
    EXPECT_EQ(PlanListView<Solution2D>(sheets).at(0).num_pieces, 4);
    PlanLists::clear<Solution2D>(sheets);
    PlanLists::clear<Solution1D>(bars);
    // With nothing parked nothing is asked.
    dragLabel(f2D->parkedLabels().front(), at(D(plan().wastes[largestWaste()].top_x) + 60,
                                              D(plan().wastes[largestWaste()].top_y) + 60));
    ASSERT_TRUE(f2D->parkedLabels().isEmpty());
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(results);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("results.xml already exists"));
        pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
        script.verifyDone();
    }
}

TEST_F(PlanHandEditsTest, ResultsThatAreNotThereAreNotSaved)
{
    sampleRun();
    const QString results = file("results.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(results);
        pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
        script.verifyDone();
    }
    const std::string good = readAll(results.toStdString());
    ASSERT_NE(good.find("<sheet"), std::string::npos);

    // An edit that lands clears the results.
    type(*f2D->sgParts, project.parts_quantity_col, demandRowOf(0), QStringLiteral("1"));
    ASSERT_EQ(g_engine->solutions_2d().count(), 0);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("There are no results to save."));
        pickMenuItem(f2D->menuBar(), f2D->miSaveResults);
        // Save everything still saves the project, but asks before it
        // writes one without plans over a file that has them.
        script.expectSaveFile(results);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("results.xml already exists"));
        script.expectQuestion(gui::Answer::No, QStringLiteral("holds cutting plans"));
        pickMenuItem(f2D->menuBar(), f2D->miSaveeverything);
        script.verifyDone();
    }
    EXPECT_EQ(readAll(results.toStdString()), good);
    // Over a file without plans, or a new one, it writes without asking.
    const QString project = file("project.xml");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(project);
        pickMenuItem(f2D->menuBar(), f2D->miSaveeverything);
        script.expectSaveFile(project);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("project.xml already exists"));
        pickMenuItem(f2D->menuBar(), f2D->miSaveeverything);
        script.verifyDone();
    }
    EXPECT_TRUE(QFile::exists(project));
}

TEST_F(PlanHandEditsTest, TheTextsOfAnEditedSheetFollowTheLanguage)
{
    sampleRun();
    park(1);
    const QImage english = image()->picture();
    pickLanguage(QStringLiteral("Estonian"));
    const QImage estonian = image()->picture();
    EXPECT_TRUE(estonian != english) << "the plan keeps its English texts";
    pickLanguage(QStringLiteral("English"));
    EXPECT_TRUE(image()->picture() == english);
    // Edited while Estonian is shown, the sheet comes back in English too.
    pickLanguage(QStringLiteral("Estonian"));
    park(0, 200);
    const QImage editedEstonian = image()->picture();
    pickLanguage(QStringLiteral("English"));
    EXPECT_TRUE(image()->picture() != editedEstonian);
    pickLanguage(QStringLiteral("Estonian"));
    EXPECT_TRUE(image()->picture() == editedEstonian);
}

} // namespace
