#pragma once
// The captions beside a drawn sheet (its header line and the total cut
// length), laid out for the room a drawing gives them: on one line when it
// fits, else wrapped between their parts, else in smaller type down to a
// readable floor. A figure is never shortened, since a cut number reads as
// another number; only a name (the material, the label) may end in "…".
// The screen, picture files and printed pages all lay their captions out
// here.

#include "results/plan_canvas.h"
#include "results/plan_texts.h"

#include "model/fractional_double.h"

#include <QFont>

#include <string>
#include <vector>

class Solution2D;

namespace results {

// "key value separator", e.g. "Material = " "glass" " ; ".
struct CaptionSegment {
    std::u16string key;
    std::u16string value;
    std::u16string separator;
    bool valueIsName = false;
};

std::vector<CaptionSegment> SheetHeaderSegments(const Solution2D& solution);
std::vector<CaptionSegment> TotalCutLengthSegments(const fractional_double& total);
std::u16string CaptionText(const std::vector<CaptionSegment>& segments);

// The lines of a caption for a room `along` wide: as many whole segments
// to a line as fit; a segment wider than the room alone has its name
// shortened, or its figure put on a line of its own below its key. `fits`
// is false when a key or a figure is wider than the room all the same.
struct CaptionLines {
    std::vector<std::u16string> lines;
    bool fits = true;
};
CaptionLines WrapCaption(const TextMetrics& metrics, const std::vector<CaptionSegment>& segments, int along);

// A caption as drawn: its lines, the font they take and how far the last
// line lies from where the first one stands, across the lines.
struct FittedCaption {
    std::vector<PlanText> lines;
    QFont font;
    int lastLineOffset = 0;
};

// The caption placed by `placement` (its first line where a single line
// would stand, centred on the same point) and kept inside `room`; it takes
// the canvas font, or a smaller one, and leaves the canvas font as it was.
FittedCaption FitCaptionLines(PlanCanvas& canvas, const std::vector<CaptionSegment>& segments,
                              const PlanText& placement, const PlanRect& room);

// The room across its lines a caption needs beyond one line, for a room
// `along` wide in the canvas font: what a printed cell keeps free below (or,
// for a caption turned, beside) its sheet.
int CaptionExtraRoom(const TextMetrics& metrics, const std::vector<CaptionSegment>& segments, int along);

// The smallest type a caption is shrunk to, in points (or pixels, for a
// font sized in pixels).
inline constexpr double kCaptionFloorPoints = 6.0;
inline constexpr int kCaptionFloorPixels = 8;

} // namespace results
