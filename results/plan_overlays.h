#pragma once
// What the mouse editing draws straight onto a drawn plan and what it asks
// of it: the outline of one piece, the dotted ghost of a dragged piece, one
// cut drawn highlighted or plain, and which cut, piece or waste lies under
// the pointer. All of them take the plan mapping of the picture they work
// on, so that the hit tests agree with the drawing to the pixel. Nothing
// here is kept: the next full drawing of the plan replaces the overlays.

#include "results/plan_mapping.h"

#include <QColor>
#include <QRect>

#include <cstdint>

class QImage;
class Solution2D;
class TFractionalCut;
class TFractionalPiece2D;

namespace results {

// The first cut, piece or waste of the plan (in list order) that the pointer
// (x, y), in picture pixels, hits; -1 when none. A cut is hit within 3
// pixels of the band its line and kerf cover; a piece or waste only strictly
// inside its outline.
int CutUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y);
int PieceUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y);
int WasteUnderPointer(const Solution2D& sheet, const PlanView& view, int x, int y);

// The piece's frame in the given colour, on the pixels the painter framed it.
void DrawPieceOutline(QImage& image, const PlanView& view, const TFractionalPiece2D& piece, const QColor& color);

// The ghost of a piece for the pointer at (x, y) and the grab point
// (grabX, grabY): the piece's rectangle on the picture (its sides exchanged
// when rotated), anchored at the pixel of its (top_x, top_y) corner and moved
// by the pointer's displacement. Covers left .. right-1, top .. bottom-1.
QRect PieceGhostRect(const PlanView& view, const TFractionalPiece2D& piece, int x, int y, bool rotated, int grabX,
                     int grabY);
// A dotted frame of that rectangle combined with the picture by exclusive
// or: drawing it again with the same arguments restores every pixel.
void DrawPieceGhost(QImage& image, const PlanView& view, const TFractionalPiece2D& piece, int x, int y, bool rotated,
                    int grabX, int grabY);
void DrawFocusFrame(QImage& image, const QRect& frame);

// One cut as the painter draws it (its line in the plan's line width, its
// kerf outlined and filled white), red when highlighted, green when not.
void DrawCut(QImage& image, const PlanView& view, const TFractionalCut& cut, bool highlighted, int lineWidth);

} // namespace results

// A sheet value in the layout editor's units: v times the scale, rounded to
// the nearest integer with halves to the even neighbour, kept in 32 bits.
int32_t ToEditorUnits(double v, double scale);
