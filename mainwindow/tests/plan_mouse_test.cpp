// The plan edited with the mouse in the real window after real runs: pieces
// dragged, turned, dropped and parked beside the plan and brought back, the
// popup's commands on cuts, pieces and wastes, and the refusals. After every
// edit the edited layout keeps the cutting rules, the shown plan keeps them
// at the sheet's own size and trims, and its statistics are the plan's.

#include "plan_mouse_fixture.h"

#include "dialogs/piesa_comanda.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"

#include <QTest>

#include <random>

namespace {

using namespace mwtest;

TEST_F(PlanMouseTest, APieceParkedBesideThePlanAndDroppedBackIntoAWaste)
{
    sampleRun();
    ASSERT_EQ(broken(), "");
    const int k = pieceOfRow(0);
    ASSERT_GE(k, 0);
    const int piecesBefore = plan().num_pieces;
    const QString quantityBefore = f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0));

    // Over the parking area the ghost gives way to a label with the sizes.
    press(middleOf(plan().pieces[k]));
    moveTo(parkingPoint());
    ASSERT_TRUE(f2D->FloatingLabel);
    EXPECT_FALSE(f2D->m_ghostShown);
    release(parkingPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(plan().num_pieces, piecesBefore - 1);
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_FALSE(f2D->FloatingLabel);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    QLabel* parked = f2D->parkedLabels().front();
    const QString caption = parked->text();
    EXPECT_TRUE(caption == QStringLiteral("700x\n400") || caption == QStringLiteral("400x\n700")) << caption.toStdString();
    EXPECT_EQ(broken(), "");

    // A label carried within the panel goes home.
    const QPoint home = parked->pos();
    QTest::mousePress(parked, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(parked, QPoint(8, 20));
    QTest::mouseRelease(parked, Qt::LeftButton, {}, QPoint(8, 20));
    EXPECT_EQ(parked->pos(), home);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);

    // Dropped with its corner inside the large waste, it is cut there again.
    const TFractionalWaste w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_EQ(plan().num_pieces, piecesBefore);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_EQ(broken(), "");
    const int back = plan().num_pieces - 1;
    EXPECT_EQ(plan().pieces[back].source_row, demandRowOf(0));
    EXPECT_GE(D(plan().pieces[back].top_y), D(w.top_y));
    // Parking and placing leave the demand alone.
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, demandRowOf(0)), quantityBefore);

    // Parked again, with a cut highlighted under the pointer; for a look by
    // a person: SAWRILL_PLAN_MOUSE_PNG=/tmp/mouse.png.
    drag(middleOf(plan().pieces[pieceOfRow(1)]), parkingPoint(120));
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    const TFractionalCut& c = plan().cuts[0];
    hover(at((D(c.top_x) + D(c.bottom_x)) / 2 + 7, (D(c.top_y) + D(c.bottom_y)) / 2));
    if (const char* png = std::getenv("SAWRILL_PLAN_MOUSE_PNG"))
        f2D->grab().save(QString::fromLocal8Bit(png));
    // A change of the data, once the person lets the parked piece go,
    // clears the results and frees it.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("changed by hand"));
        type(*f2D->sgParts, project.parts_quantity_col, demandRowOf(0), QStringLiteral("1"));
        script.verifyDone();
    }
    EXPECT_EQ(f2D->PageC->count(), 0);
    EXPECT_FALSE(f2D->ParkingPanel);
}

TEST_F(PlanMouseTest, ADropTurnedWithTheRightButtonAndADropOnAnotherPiece)
{
    sampleRun();
    const int k = pieceOfRow(1);
    ASSERT_GE(k, 0);
    const TFractionalPiece2D piece = plan().pieces[k];
    const double along = D(piece.bottom_x) - D(piece.top_x);
    const double across = D(piece.bottom_y) - D(piece.top_y);

    // Onto another piece: refused, the plan exactly as it was.
    const int other = pieceOfRow(0);
    const std::string before = dump(plan());
    drag(middleOf(piece), middleOf(plan().pieces[other]));
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_FALSE(f2D->m_ghostShown);
    EXPECT_EQ(broken(), "");

    // Turned on the way into the large waste.
    const TFractionalWaste w = plan().wastes[largestWaste()];
    const QPoint from = middleOf(plan().pieces[k]);
    press(from);
    moveTo(from + QPoint(5, 5));
    press(from + QPoint(5, 5), Qt::RightButton);
    release(from + QPoint(5, 5), Qt::RightButton); // the right button ends no drag
    ASSERT_NE(f2D->DraggedPiece, nullptr);
    EXPECT_EQ(f2D->DraggedPiece->manually_rotated, 1);
    EXPECT_FALSE(popupOpen());
    const QPoint to = dropFor(piece, D(w.top_x) + 50, D(w.top_y) + 50);
    moveTo(to);
    release(to);
    QCoreApplication::processEvents();
    EXPECT_EQ(broken(), "");
    int moved = -1;
    for (int i = 0; i < plan().num_pieces; ++i)
        if (D(plan().pieces[i].top_y) >= D(w.top_y) && plan().pieces[i].source_row == demandRowOf(1))
            moved = i;
    ASSERT_GE(moved, 0) << dump(plan());
    EXPECT_DOUBLE_EQ(D(plan().pieces[moved].bottom_x) - D(plan().pieces[moved].top_x), across);
    EXPECT_DOUBLE_EQ(D(plan().pieces[moved].bottom_y) - D(plan().pieces[moved].top_y), along);
}

TEST_F(PlanMouseTest, TheTrimsStayFreeWhenAPieceIsMovedToTheFarCorner)
{
    sampleRun(Engine::Guillotine, true);
    ASSERT_EQ(broken(), "");
    const int k = pieceOfRow(1);
    ASSERT_GE(k, 0);
    // Dropped near the sheet's far corner, the piece snaps to the waste's
    // far corner: inside the right and bottom trims it must not go.
    drag(middleOf(plan().pieces[k]), at(1950, 960));
    EXPECT_EQ(broken(), "");
    int placed = -1;
    for (int i = 0; i < plan().num_pieces; ++i)
        if (D(plan().pieces[i].bottom_y) > 900)
            placed = i;
    ASSERT_GE(placed, 0) << dump(plan());
    EXPECT_DOUBLE_EQ(D(plan().pieces[placed].bottom_x), 1990.0);
    EXPECT_DOUBLE_EQ(D(plan().pieces[placed].bottom_y), 990.0);
}

TEST_F(PlanMouseTest, ThePopupDeletesACutBetweenTwoWastesAndBreaksACut)
{
    sampleRun();
    // A cut that borders no piece: the large waste split in two.
    Solution2D& s = plan();
    const int big = largestWaste();
    TFractionalWaste whole = s.wastes[big];
    const double mid = std::round((D(whole.top_x) + D(whole.bottom_x)) / 2);
    Solution2D edited = s;
    edited.allocateCuts(s.num_cuts + 1);
    for (int i = 0; i < s.num_cuts; ++i)
        edited.cuts[i] = s.cuts[i];
    TFractionalCut& split = edited.cuts[s.num_cuts];
    split.top_x = split.bottom_x = static_cast<int32_t>(mid);
    split.top_y = whole.top_y;
    split.bottom_y = whole.bottom_y;
    split.thickness = 4;
    edited.allocateWastes(s.num_wastes + 1);
    for (int i = 0; i < s.num_wastes; ++i)
        edited.wastes[i] = s.wastes[i];
    edited.wastes[big].bottom_x = static_cast<int32_t>(mid);
    edited.wastes[s.num_wastes] = whole;
    edited.wastes[s.num_wastes].top_x = static_cast<int32_t>(mid) + 4;
    s = edited;
    f2D->PageCChange();
    const std::string withSplit = dump(plan());
    // Nothing is edited before the command is chosen.
    const QPoint onCut = at(mid + 2, (D(whole.top_y) + D(whole.bottom_y)) / 2);
    rightClick(onCut);
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Delete cut"));
    EXPECT_TRUE(f2D->miImage->isEnabled());
    EXPECT_FALSE(f2D->miWasteLabel->isEnabled());
    EXPECT_EQ(f2D->PopupCut, plan().num_cuts - 1);
    EXPECT_EQ(dump(plan()), withSplit);
    chooseCommand();
    EXPECT_EQ(plan().num_cuts, s.num_cuts);
    EXPECT_EQ(plan().num_wastes, s.num_wastes);
    EXPECT_EQ(f2D->PopupCut, -1);
    EXPECT_EQ(broken(), "");

    // The full-width cut under the pieces cannot be deleted, only broken
    // where a cut ends on it.
    int across = -1;
    for (int i = 0; i < plan().num_cuts; ++i) {
        const TFractionalCut& c = plan().cuts[i];
        if (c.top_y == c.bottom_y && D(c.bottom_x) - D(c.top_x) > 1900)
            across = i;
    }
    ASSERT_GE(across, 0) << dump(plan());
    const TFractionalCut cut = plan().cuts[across];
    int meeting = -1;
    for (int i = 0; i < plan().num_cuts; ++i)
        if (plan().cuts[i].top_x == plan().cuts[i].bottom_x && plan().cuts[i].bottom_y == cut.top_y)
            meeting = i;
    ASSERT_GE(meeting, 0);
    const double atX = D(plan().cuts[meeting].top_x);
    const std::string before = dump(plan());
    rightClick(at(atX + 30, D(cut.top_y) + 2));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Break the cut"));
    chooseCommand();
    EXPECT_NE(dump(plan()), before);
    EXPECT_EQ(broken(), "");
    // The cut that ended on it now runs through to the sheet's far side.
    bool through = false;
    for (int i = 0; i < plan().num_cuts; ++i) {
        const TFractionalCut& c = plan().cuts[i];
        through = through || (c.top_x == c.bottom_x && D(c.top_x) == atX && D(c.top_y) < D(cut.top_y) &&
                              D(c.bottom_y) > D(cut.top_y) + 4);
    }
    EXPECT_TRUE(through) << dump(plan());
}

TEST_F(PlanMouseTest, ThePopupInsertsADemandPieceIntoAWasteAndDeletesAPiece)
{
    sampleRun();
    gui::DataGrid& demand = *f2D->sgParts;
    const int rowsBefore = demand.rowCount();
    const int piecesBefore = plan().num_pieces;
    const TFractionalWaste w = plan().wastes[largestWaste()];
    rightClick(at(D(w.top_x) + 100, D(w.top_y) + 100));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
    EXPECT_TRUE(f2D->miImage->isEnabled());
    EXPECT_TRUE(f2D->miWasteLabel->isEnabled());

    gui::ScriptedResponder script;
    script.expectModal(
        [](gui::Form& form) {
            auto& d = static_cast<TfPiesaComanda&>(form);
            d.eLungime->setText(QStringLiteral("250"));
            d.eLatime->setText(QStringLiteral("150"));
            d.leCod->setText(QStringLiteral("shelf"));
            d.bbOk->click();
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPiesaComanda"));
    chooseCommand();
    script.verifyDone();
    ASSERT_EQ(plan().num_pieces, piecesBefore + 1);
    ASSERT_EQ(demand.rowCount(), rowsBefore + 1);
    const int row = demand.rowCount() - 1;
    EXPECT_EQ(demand.cellText(project.parts_length_col, row), QStringLiteral("250"));
    EXPECT_EQ(demand.cellText(project.parts_quantity_col, row), QString::number(plan().quantity));
    EXPECT_EQ(demand.cellText(project.parts_label_col, row), QStringLiteral("shelf"));
    EXPECT_TRUE(f2D->DemandChanged);
    const TFractionalPiece2D& inserted = plan().pieces[plan().num_pieces - 1];
    EXPECT_EQ(inserted.source_row, row);
    EXPECT_DOUBLE_EQ(D(inserted.top_x), D(w.top_x));
    EXPECT_DOUBLE_EQ(D(inserted.top_y), D(w.top_y));
    EXPECT_DOUBLE_EQ(D(inserted.bottom_x) - D(inserted.top_x), 250.0);
    m_total += plan().quantity;
    EXPECT_EQ(broken(), "");

    // A piece too large for any waste: no row, no change.
    const std::string before = dump(plan());
    rightClick(at(D(w.top_x) + 400, D(w.bottom_y) - 20));
    ASSERT_TRUE(popupOpen());
    script.expectModal(
        [](gui::Form& form) {
            auto& d = static_cast<TfPiesaComanda&>(form);
            d.eLungime->setText(QStringLiteral("3000"));
            d.eLatime->setText(QStringLiteral("150"));
            d.bbOk->click();
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fPiesaComanda"));
    chooseCommand();
    script.verifyDone();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(demand.rowCount(), rowsBefore + 1);

    // "Delete piece" takes the piece off the sheet and out of the demand,
    // once for every sheet cut this way.
    const int k = pieceOfRow(0);
    const int quantity = demand.cellText(project.parts_quantity_col, demandRowOf(0)).toInt();
    rightClick(middleOf(plan().pieces[k]));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Delete piece"));
    chooseCommand();
    EXPECT_EQ(plan().num_pieces, piecesBefore);
    EXPECT_EQ(demand.cellText(project.parts_quantity_col, demandRowOf(0)).toInt(), quantity - plan().quantity);
    m_total -= plan().quantity;
    EXPECT_EQ(broken(), "");
}

class PlanMouseEngineTest : public PlanMouseTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(PlanMouseEngineTest, PlansOfOtherEnginesRefuseEveryEditButTheWasteLabel)
{
    sampleRun(GetParam());
    ASSERT_EQ(broken(), "");
    const std::string before = dump(plan());
    const int k = plan().num_pieces - 1;
    ASSERT_GE(k, 0);
    // No drag starts, so nothing is dropped or parked.
    drag(middleOf(plan().pieces[k]), parkingPoint());
    EXPECT_EQ(f2D->DraggedPiece, nullptr);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    const int w = largestWaste();
    ASSERT_GE(w, 0);
    const TFractionalWaste waste = plan().wastes[w];
    drag(middleOf(plan().pieces[k]), at(D(waste.top_x) + 300, D(waste.top_y) + 300));
    EXPECT_EQ(dump(plan()), before);
    // A piece offers nothing; a waste its label, and no insertion.
    rightClick(middleOf(plan().pieces[k]));
    EXPECT_FALSE(popupOpen());
    rightClick(at((D(waste.top_x) + D(waste.bottom_x)) / 2, (D(waste.top_y) + D(waste.bottom_y)) / 2));
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
    EXPECT_FALSE(f2D->miImage->isEnabled());
    EXPECT_TRUE(f2D->miWasteLabel->isEnabled());
    f2D->pmImage->close();
    // Even when the command is reached, it refuses.
    f2D->PopupWaste = w;
    f2D->miImageClick();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_EQ(broken(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanMouseEngineTest, ::testing::Values(Engine::Free, Engine::NStage),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::Free ? "Free" : "NStage");
                         });

TEST_F(PlanMouseTest, NothingActsWhileARunIsUnderWayOrOnAPlanWithDefectsOrFromAFile)
{
    sampleRun();
    const std::string before = dump(plan());
    const int k = pieceOfRow(0);
    const QPoint on = middleOf(plan().pieces[k]);
    for (int gate = 0; gate < 2; ++gate) {
        SCOPED_TRACE(gate);
        f2D->RunInProgress = gate == 0;
        f2D->ResultsFromFile = gate == 1;
        drag(on, parkingPoint());
        rightClick(on);
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(f2D->DraggedPiece, nullptr);
        EXPECT_TRUE(f2D->parkedLabels().isEmpty());
        EXPECT_EQ(dump(plan()), before);
    }
    f2D->RunInProgress = false;
    f2D->ResultsFromFile = false;
}

TEST_F(PlanMouseTest, HoverHighlightsAndTellsWhereThePointerIs)
{
    sampleRun();
    const int k = pieceOfRow(0);
    const TFractionalPiece2D& p = plan().pieces[k];
    // The highlight is drawn over the shown picture; a copy taken before
    // keeps the plan as it was.
    const QImage taken = image()->picture();
    const QPoint edge(at(D(p.top_x), 0).x(), middleOf(p).y());
    hover(middleOf(p));
    EXPECT_EQ(f2D->HighlightedPiece, k);
    EXPECT_EQ(f2D->HighlightedCut, -1);
    EXPECT_EQ(image()->picture().pixelColor(edge), QColor(255, 0, 0));
    EXPECT_NE(taken.pixelColor(edge), QColor(255, 0, 0));
    const QString where = f2D->StatusBar1->panelText(3);
    EXPECT_TRUE(where.startsWith(QStringLiteral("("))) << where.toStdString();
    const QStringList xy = where.mid(1, where.size() - 2).split(QStringLiteral(", "));
    ASSERT_EQ(xy.size(), 2);
    const double midX = (D(p.top_x) + D(p.bottom_x)) / 2, midY = (D(p.top_y) + D(p.bottom_y)) / 2;
    EXPECT_NEAR(xy[0].toDouble(), midX, 1.0 / f2D->PlanZoom + 1);
    EXPECT_NEAR(xy[1].toDouble(), midY, 1.0 / f2D->PlanZoom + 1);
    // A cut next to the piece takes the highlight from it.
    const TFractionalCut& c = plan().cuts[0];
    hover(at((D(c.top_x) + D(c.bottom_x)) / 2 + 7, (D(c.top_y) + D(c.bottom_y)) / 2));
    EXPECT_EQ(f2D->HighlightedCut, 0);
    EXPECT_EQ(f2D->HighlightedPiece, -1);
    hover(QPoint(2, 2));
    EXPECT_EQ(f2D->StatusBar1->panelText(3), QStringLiteral("(-, -)"));
    EXPECT_EQ(f2D->HighlightedCut, -1);

    // Scrolling halfway along shows the sheet from its middle.
    f2D->cbScale->setEditText(QStringLiteral("400%"));
    f2D->cbScaleChange();
    QScrollBar& bar = *f2D->PlanHScroll;
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue((bar.maximum() + bar.pageStep()) / 2);
    EXPECT_NEAR(f2D->PlanOffsetX, -1000.0, 2000.0 / (bar.maximum() + bar.pageStep()) + 1e-9);
}

// A piece parked at the panel's right edge lies wholly on the panel, its
// sizes clear of the scroll bar beside it; turned there, it stays so.
TEST_F(PlanMouseTest, APieceParkedAtThePanelsEdgeKeepsItsSizesInSight)
{
    sampleRun();
    const int k = pieceOfRow(0);
    ASSERT_GE(k, 0);
    const int panelWidth = f2D->ParkingPanel->width();
    const QPoint edge(image()->width() + panelWidth - 3, image()->height() - 3);
    drag(middleOf(plan().pieces[k]), edge);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    QLabel* parked = f2D->parkedLabels().front();
    auto inSight = [&] {
        EXPECT_TRUE(f2D->ParkingPanel->rect().contains(parked->geometry()))
            << parked->geometry().x() << "," << parked->geometry().y() << " " << parked->width() << "x"
            << parked->height();
        const QWidget* top = f2D->window();
        const int labelRight = parked->mapTo(top, QPoint(parked->width() - 1, 0)).x();
        EXPECT_LT(labelRight, f2D->PlanVScroll->mapTo(top, QPoint(0, 0)).x());
    };
    inSight();
    // Turned by a right click, its caption changes width.
    QTest::mouseClick(parked, Qt::RightButton, {}, QPoint(3, 3));
    inSight();
}

// A parked piece's sizes read on two lines within the narrow panel, "596x"
// over "176", each whole, in the plan's font where it fits and in a smaller
// type where it would not. Turned on its label, the sizes swap lines.
TEST_F(PlanMouseTest, AParkedPiecesSizesStandOnTwoLines)
{
    struct Case {
        const char* name;
        int points;
    };
    for (const Case& c : {Case{"the plan's usual font", 12}, Case{"a font too large for the panel", 20}}) {
        SCOPED_TRACE(c.name);
        QFont font = fSetariInterfata->FontDialog1.font();
        font.setPointSize(c.points);
        fSetariInterfata->FontDialog1.setFont(font);
        demandRow(0, "596", "176", "1");
        demandRow(1, "300", "200", "1");
        stockRow(0, "2000", "1000", "1");
        run();
        const int k = pieceOfRow(0);
        ASSERT_GE(k, 0);
        drag(middleOf(plan().pieces[k]), parkingPoint());
        ASSERT_EQ(f2D->parkedLabels().size(), 1);
        QLabel* parked = f2D->parkedLabels().front();
        auto twoLines = [&](const QString& expected, const QString& turned) {
            const QString caption = parked->text();
            EXPECT_TRUE(caption == expected || caption == turned) << caption.toStdString();
            const QFontMetrics metrics(parked->font());
            for (const QString& line : caption.split(QLatin1Char('\n')))
                EXPECT_LE(metrics.horizontalAdvance(line), parked->width()) << line.toStdString();
            EXPECT_GT(parked->height(), 3 * metrics.height() / 2);
            EXPECT_LT(parked->height(), 3 * metrics.lineSpacing());
            EXPECT_LE(parked->width(), f2D->ParkingPanel->width());
            EXPECT_LE(parked->font().pointSizeF(), c.points);
            EXPECT_GE(parked->font().pointSizeF(), 6.0);
            EXPECT_TRUE(f2D->ParkingPanel->rect().contains(parked->geometry()));
        };
        twoLines(QStringLiteral("596x\n176"), QStringLiteral("176x\n596"));
        QTest::mouseClick(parked, Qt::RightButton, {}, QPoint(3, 3));
        twoLines(QStringLiteral("176x\n596"), QStringLiteral("596x\n176"));
        // A change of the data, let go by the person, clears the results
        // and the parked piece.
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("changed by hand"));
        type(*f2D->sgParts, project.parts_quantity_col, demandRowOf(0), QStringLiteral("2"));
        script.verifyDone();
    }
    if (const char* png = std::getenv("SAWRILL_PARKED_PNG"))
        f2D->grab().save(QString::fromLocal8Bit(png));
}

TEST_F(PlanMouseTest, ParkingIsRefusedWhileIdenticalSheetsAreGrouped)
{
    fSetariInterfata->cbGroupSimilarLayouts->setChecked(true);
    demandRow(0, "1000", "1000", "6");
    stockRow(0, "2000", "1000", "5");
    run();
    ASSERT_GT(plan().quantity, 1);
    const std::string before = dump(plan());
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral(
        "Cannot move parts between sheets when identical sheets are grouped. Please ungroup the sheets from "
        "menu:Settings|Interface|Others|Grouping of identical sheets"));
    drag(middleOf(plan().pieces[0]), parkingPoint());
    script.verifyDone();
    EXPECT_EQ(dump(plan()), before);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_FALSE(f2D->FloatingLabel);
}

TEST_F(PlanMouseTest, AParkedPieceGoesOnlyOntoASheetOfItsMaterial)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "700", "400", "1", QStringLiteral("oak"));
    demandRow(1, "300", "200", "1", QStringLiteral("pine"));
    demandRow(2, "250.5", "100", "1", QStringLiteral("pine"));
    stockRow(0, "2000", "1000", "1", QStringLiteral("oak"));
    stockRow(1, "2000", "1000", "1", QStringLiteral("pine"));
    run();
    ASSERT_EQ(g_engine->solutions_2d().count(), 2);
    auto showSheet = [](int i) {
        f2D->PageC->setCurrentIndex(i);
        QCoreApplication::processEvents();
    };
    int pine = 0;
    for (int i = 0; i < 2; ++i)
        if (g_engine->solutions_2d().at(i).material.equals(my_w_string("pine")))
            pine = i;
    showSheet(pine);
    // The piece with a half in its length parks from the pine sheet...
    const int k = pieceOfRow(2);
    ASSERT_GE(k, 0);
    drag(middleOf(plan().pieces[k]), parkingPoint());
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(broken(), "");
    // ... is refused by the oak sheet and goes home ...
    showSheet(1 - pine);
    const std::string oak = dump(plan());
    QLabel* parked = f2D->parkedLabels().front();
    const QPoint home = parked->pos();
    TFractionalWaste w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_EQ(dump(plan()), oak);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    EXPECT_EQ(parked->pos(), home);
    EXPECT_FALSE(parked->text().isEmpty());
    // ... and keeps its exact size on the pine sheet, whose sizes without it
    // are whole numbers.
    showSheet(pine);
    EXPECT_EQ(f2D->SheetScale, 1.0);
    w = plan().wastes[largestWaste()];
    dragLabel(parked, at(D(w.top_x) + 60, D(w.top_y) + 60));
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_EQ(broken(), "");
    bool found = false;
    for (int i = 0; i < plan().num_pieces; ++i) {
        const TFractionalPiece2D& p = plan().pieces[i];
        const double len = D(p.bottom_x) - D(p.top_x), wid = D(p.bottom_y) - D(p.top_y);
        found = found || (std::fabs(len - 250.5) < 1e-9 && std::fabs(wid - 100) < 1e-9) ||
                (std::fabs(wid - 250.5) < 1e-9 && std::fabs(len - 100) < 1e-9);
    }
    EXPECT_TRUE(found) << dump(plan());
    EXPECT_EQ(f2D->SheetScale, 10.0);
}
} // namespace

namespace {

// A seeded walk of 200 edits by the mouse on a plan of 40 pieces: pieces
// dragged to random points (some turned on the way with the right button),
// parked beside the plan and dropped back. Whatever the editor accepts or
// refuses, the plan obeys the cutting rules after every step. Plans of the
// other engines refuse every edit and stay exactly as they were.
class PlanMouseWalk : public PlanMouseTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(PlanMouseWalk, TwoHundredEditsKeepEveryRule)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "500", "300", "12");
    demandRow(1, "350", "250", "14");
    demandRow(2, "220", "180", "14");
    stockRow(0, "2000", "1200", "10");
    run(GetParam());
    ASSERT_EQ(broken(), "");
    const std::string before = dump(plan());

    int accepted = 0;
    std::string last = before;
    std::mt19937 random(20261213u);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        if (plan().num_pieces == 0)
            break;
        const TFractionalPiece2D piece = plan().pieces[pick(plan().num_pieces)];
        const QPoint from = middleOf(piece);
        const QPoint to = at(pick(static_cast<int>(D(plan().length))), pick(static_cast<int>(D(plan().width))));
        switch (pick(4)) {
        case 0: // parked beside the plan, then carried back
            drag(from, parkingPoint(20 + pick(200)));
            if (!f2D->parkedLabels().isEmpty() && f2D->parkedLabels().first())
                dragLabel(f2D->parkedLabels().first(), to);
            break;
        case 1: // turned on the way
            press(from);
            moveTo((from + to) / 2);
            press((from + to) / 2, Qt::RightButton);
            release((from + to) / 2, Qt::RightButton);
            moveTo(to);
            release(to);
            QCoreApplication::processEvents();
            break;
        default:
            drag(from, to);
        }
        ASSERT_EQ(broken(), "");
        if (GetParam() != Engine::Guillotine) {
            ASSERT_EQ(dump(plan()), before);
        }
        const std::string now = dump(plan());
        accepted += now != last ? 1 : 0;
        last = now;
    }
    // The walk is no walk of refusals: on a guillotine plan edits go through.
    if (GetParam() == Engine::Guillotine) {
        EXPECT_GT(accepted, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanMouseWalk,
                         ::testing::Values(Engine::Guillotine, Engine::Free, Engine::NStage),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::Guillotine ? "Guillotine"
                                                : info.param == Engine::Free     ? "Free"
                                                                                 : "NStage");
                         });

} // namespace
