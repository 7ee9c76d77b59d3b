// The mouse editor's overlays and hit tests on a drawn plan: the 3-pixel
// tolerance of cuts in both mirror states, pieces hit only inside their
// outline, the ghost that a second drawing erases, the kerf drawn on its
// own side, and sheet values rounded into editor units.

#include "model/solution2d.h"
#include "results/plan_overlays.h"

#include <gtest/gtest.h>

#include <QImage>

using results::PlanView;

namespace {

// A 100 x 50 sheet: one vertical cut of kerf 2 at x = 40, one horizontal cut
// without kerf at y = 20 right of it, a piece left of the cut and a waste
// right of it.
Solution2D sample()
{
    Solution2D s;
    s.length = 100;
    s.width = 50;
    s.allocateCuts(2);
    s.cuts[0].top_x = 40;
    s.cuts[0].top_y = 0;
    s.cuts[0].bottom_x = 40;
    s.cuts[0].bottom_y = 50;
    s.cuts[0].thickness = 2;
    s.cuts[1].top_x = 42;
    s.cuts[1].top_y = 20;
    s.cuts[1].bottom_x = 100;
    s.cuts[1].bottom_y = 20;
    s.cuts[1].thickness = 0;
    s.allocatePieces(1);
    s.pieces[0].top_x = 0;
    s.pieces[0].top_y = 0;
    s.pieces[0].bottom_x = 40;
    s.pieces[0].bottom_y = 30;
    s.pieces[0].length = 40;
    s.pieces[0].width = 30;
    s.allocateWastes(1);
    s.wastes[0].top_x = 42;
    s.wastes[0].top_y = 20;
    s.wastes[0].bottom_x = 100;
    s.wastes[0].bottom_y = 50;
    return s;
}

PlanView viewOf(bool mirror)
{
    return PlanView{0, 0, 10, 2.0, 0.0, 0.0, mirror, 50.0};
}

QImage white(int w = 240, int h = 140)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(PlanOverlays, ACutIsHitWithinThreePixelsOfItsBandInBothMirrorStates)
{
    const Solution2D s = sample();
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        const PlanView v = viewOf(mirror);
        const int lineY = v.toPixelY(20.0);
        const int midX = v.toPixelX(70.0);
        EXPECT_EQ(results::CutUnderPointer(s, v, midX, lineY - 2), 1);
        EXPECT_EQ(results::CutUnderPointer(s, v, midX, lineY + 2), 1);
        EXPECT_EQ(results::CutUnderPointer(s, v, midX, lineY - 3), -1);
        EXPECT_EQ(results::CutUnderPointer(s, v, midX, lineY + 3), -1);
        // The vertical cut's band runs from x = 40 to 42; its tolerance is
        // counted from both edges of the band.
        const int midY = v.toPixelY(40.0);
        EXPECT_EQ(results::CutUnderPointer(s, v, v.toPixelX(40.0) - 2, midY), 0);
        EXPECT_EQ(results::CutUnderPointer(s, v, v.toPixelX(42.0) + 2, midY), 0);
        EXPECT_EQ(results::CutUnderPointer(s, v, v.toPixelX(42.0) + 3, midY), -1);
    }
}

TEST(PlanOverlays, PiecesAndWastesAreHitOnlyStrictlyInsideTheirOutline)
{
    const Solution2D s = sample();
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        const PlanView v = viewOf(mirror);
        const int y = v.toPixelY(10.0);
        EXPECT_EQ(results::PieceUnderPointer(s, v, v.toPixelX(0.0), y), -1); // on the left edge
        EXPECT_EQ(results::PieceUnderPointer(s, v, v.toPixelX(0.0) + 1, y), 0);
        EXPECT_EQ(results::PieceUnderPointer(s, v, v.toPixelX(20.0), v.toPixelY(30.0)), -1); // bottom edge
        EXPECT_EQ(results::PieceUnderPointer(s, v, v.toPixelX(20.0), v.toPixelY(29.0)), 0);
        EXPECT_EQ(results::WasteUnderPointer(s, v, v.toPixelX(70.0), v.toPixelY(40.0)), 0);
        EXPECT_EQ(results::WasteUnderPointer(s, v, v.toPixelX(20.0), v.toPixelY(40.0)), -1);
        EXPECT_EQ(results::PieceUnderPointer(s, v, 2, 2), -1); // in the margin
    }
    Solution2D empty;
    EXPECT_EQ(results::CutUnderPointer(empty, viewOf(false), 20, 20), -1);
    EXPECT_EQ(results::PieceUnderPointer(empty, viewOf(false), 20, 20), -1);
    EXPECT_EQ(results::WasteUnderPointer(empty, viewOf(false), 20, 20), -1);
}

TEST(PlanOverlays, TheGhostFollowsThePointerAndASecondDrawingErasesIt)
{
    const Solution2D s = sample();
    const TFractionalPiece2D& p = s.pieces[0];
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        const PlanView v = viewOf(mirror);
        // Unmoved, the ghost is the piece's own rectangle on the screen.
        const QRect still = results::PieceGhostRect(v, p, 50, 50, false, 50, 50);
        EXPECT_EQ(still.left(), v.toPixelX(0.0));
        EXPECT_EQ(still.right() + 1, v.toPixelX(40.0));
        EXPECT_EQ(std::min(v.toPixelY(0.0), v.toPixelY(30.0)), still.top());
        EXPECT_EQ(std::max(v.toPixelY(0.0), v.toPixelY(30.0)), still.bottom() + 1);
        // Moved by the pointer's displacement; turned, its sides exchange.
        EXPECT_EQ(results::PieceGhostRect(v, p, 57, 45, false, 50, 50), still.translated(7, -5));
        const QRect turned = results::PieceGhostRect(v, p, 50, 50, true, 50, 50);
        EXPECT_EQ(turned.width(), still.height());
        EXPECT_EQ(turned.height(), still.width());

        QImage image = white();
        image.setPixel(20, 20, qRgb(12, 34, 56)); // a drawn pixel under the frame
        const QImage before = image;
        results::DrawPieceGhost(image, v, p, 50, 50, false, 50, 50);
        EXPECT_NE(image, before);
        results::DrawPieceGhost(image, v, p, 50, 50, false, 50, 50);
        EXPECT_EQ(image, before);
        // A ghost partly off the picture is erased as well.
        results::DrawPieceGhost(image, v, p, 230, -10, true, 50, 50);
        results::DrawPieceGhost(image, v, p, 230, -10, true, 50, 50);
        EXPECT_EQ(image, before);
    }
}

TEST(PlanOverlays, OutlinesAndCutsUseTheirColoursAndTheKerfLiesOnItsSide)
{
    Solution2D s = sample();
    const PlanView v = viewOf(false);
    QImage image = white();
    results::DrawPieceOutline(image, v, s.pieces[0], QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(0.0), v.toPixelY(10.0)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(40.0) - 1, v.toPixelY(10.0)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(20.0), v.toPixelY(30.0) - 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(20.0), v.toPixelY(30.0)), QColor(Qt::white));

    // The vertical cut's kerf frame reaches to x = 42; a cut without kerf
    // is only its line.
    results::DrawCut(image, v, s.cuts[0], true, 1);
    const int y = v.toPixelY(40.0);
    EXPECT_EQ(image.pixelColor(v.toPixelX(42.0) - 1, y), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(40.0) - 1, y), QColor(Qt::white));
    results::DrawCut(image, v, s.cuts[0], false, 1);
    EXPECT_EQ(image.pixelColor(v.toPixelX(42.0) - 1, y), QColor(0, 128, 0));
    results::DrawCut(image, v, s.cuts[1], true, 1);
    EXPECT_EQ(image.pixelColor(v.toPixelX(70.0), v.toPixelY(20.0)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(v.toPixelX(70.0), v.toPixelY(20.0) + 1), QColor(Qt::white));
}

TEST(PlanOverlays, SheetValuesBecomeEditorUnitsRoundedHalfToEven)
{
    EXPECT_EQ(ToEditorUnits(2.5, 1.0), 2);
    EXPECT_EQ(ToEditorUnits(3.5, 1.0), 4);
    EXPECT_EQ(ToEditorUnits(0.25, 10.0), 2);
    EXPECT_EQ(ToEditorUnits(-2.5, 1.0), -2);
    EXPECT_EQ(ToEditorUnits(1e12, 1.0), INT32_MAX);
}
