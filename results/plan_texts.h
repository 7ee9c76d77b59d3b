#pragma once
// Which texts a sheet plan shows and where: the sheet's size and header
// line, the waste sizes and labels, the total cut length and the texts
// inside each piece. Every function here only decides; the painter draws
// what it returns. Positions are canvas pixels; a turned text reads upward
// from its point, which is the lower left corner of its cell.

#include "results/plan_canvas.h"
#include "results/plan_mapping.h"

#include "model/fractional_double.h"

#include <cmath>
#include <string>
#include <vector>

class Solution2D;
class TFractionalPiece2D;
class TFractionalWaste;

namespace results {

// The plan's arithmetic is in doubles; the records keep fractions.
inline double D(const fractional_double& f)
{
    return FractionToDouble(f);
}

inline int truncInt(double v)
{
    return static_cast<int>(std::trunc(v));
}

// What a text of a piece is, which decides whether it may give way to
// another: a size is never shortened (a cut number reads as another
// number), a line may be, and a band name gives way first.
enum class PlanTextRole { Other, Size, Line, BandName };

struct PlanText {
    std::u16string text;
    int x = 0;
    int y = 0;
    bool turned = false;
    PlanTextRole role = PlanTextRole::Other;

    bool operator==(const PlanText&) const = default;
};

// A rectangle of canvas pixels, left and top inside, right and bottom
// outside.
struct PlanRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const PlanRect& o) const
    {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PlanRect intersected(const PlanRect& o) const;
    bool operator==(const PlanRect&) const = default;
};

// What the texts of one drawing are measured and placed with.
struct PlanTextContext {
    const PlanView& view;
    const TextMetrics& metrics;
    int h8 = 0; // text height of "8"
    int w8 = 0; // text width of "8"

    int px(double x) const { return view.toPixelX(x); }
    int py(double y) const { return view.toPixelY(y); }
    // Placement with the mirror off: the header and the cut length stay
    // below (or right of) the sheet as seen unmirrored.
    int pyUnmirrored(double y) const;
};

// The options the piece texts read.
struct PieceTextOptions {
    bool showPieceSizes = true;
    bool showPieceLabels = true;
    bool showCustomer = false;
    bool showCustomText = false;
    std::u16string customText;
};

// "Material = ... ; Label = ... ; Quantity = n ; Utilization = a^2".
std::u16string SheetHeaderText(const Solution2D& solution);
// "The length of the cut.= " + the total.
std::u16string TotalCutLengthText(const fractional_double& total);

// The sheet's length above it and its width turned left of it.
std::vector<PlanText> SheetSizeTexts(const PlanTextContext& c, const Solution2D& solution);
PlanText SheetHeaderPlacement(const PlanTextContext& c, const Solution2D& solution, int margin);
PlanText TotalCutLengthPlacement(const PlanTextContext& c, const Solution2D& solution, const fractional_double& total);

// Length and turned width of one waste; none when the waste is empty,
// smaller than the minimal useful size, or (unless small wastes show their
// sizes) its texts do not fit.
std::vector<PlanText> WasteSizeTexts(const PlanTextContext& c, const TFractionalWaste& waste,
                                     double minimalUsefulSize, bool showSmallWasteSizes);
// "-" + label, horizontal or turned; none for an empty label.
std::vector<PlanText> WasteLabelTexts(const PlanTextContext& c, const TFractionalWaste& waste, double sizeTolerance);

// Sizes and text lines inside one piece, chosen by the room the piece has.
std::vector<PlanText> PieceTexts(const PlanTextContext& c, const TFractionalPiece2D& piece, const PieceTextOptions& options);

// The edge-band names of a piece, inside its edges, each where it stands
// when nothing else is in its way.
std::vector<PlanText> EdgeBandNameTexts(const PlanTextContext& c, const TFractionalPiece2D& piece);

// The longest start of the text that, ended with "…", is at most `room`
// wide and keeps at least its first `keep` characters; the text itself
// when it fits, empty when not even that start does.
std::u16string ShortenedText(const TextMetrics& metrics, const std::u16string& text, int room, size_t keep = 0);

// The cell a text covers on the canvas: a flat text right and down of its
// point, a turned one right and up.
PlanRect TextBox(const PlanTextContext& c, const PlanText& t);
// The pixels inside a piece's outline, where its texts show.
PlanRect PieceInside(const PlanView& view, const TFractionalPiece2D& piece);

// Every text of one piece, whole inside the piece and none over another:
// the sizes first, then the lines, then the band names (when asked for). A
// size that cannot lie whole inside is left out, never cut. A line wider
// than the piece, or one in another's way, is shortened with "…" where its
// row has room (the line of the sizes and the label only in its label),
// else left out. A band name keeps to the row (or, turned, the column)
// beside its own edge, moves along it clear of the others, is shortened, or
// is left out; it shows only beside the piece's sizes, as alone it would
// read as the label.
struct PieceTextLayout {
    std::vector<PlanText> pieceTexts;
    std::vector<PlanText> bandNames;
};
PieceTextLayout LayOutPieceTexts(const PlanTextContext& c, const TFractionalPiece2D& piece,
                                 const PieceTextOptions& options, bool bandNames);
// The 1-based number centred in a piece.
PlanText PieceNumberText(const PlanTextContext& c, const TFractionalPiece2D& piece, int index);

} // namespace results
