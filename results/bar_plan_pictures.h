#pragma once
// The small picture of one bar plan shown beside its figures in the bar
// graphic grid. Two forms:
//  - the bar form: the bar as a strip, a line at both ends of every piece,
//    sizes over the pieces, labels and customers under the strip, the waste
//    at the end greyed;
//  - the list form (grouping on and every end square): the distinct pieces
//    with their counts, side by side, no strip.
// Every bar of one fill shares one scale, so lengths compare at a glance.
//
// Where things go is worked out first (LayoutBarPattern, from text measures
// only) and then painted (DrawBarPattern), so the placement can be checked
// without looking at pixels.

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/solution1d.h"
#include "results/plan_canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <string>
#include <vector>

// One distinct piece of a bar in the list form. Unlike TFractionalPiece1D_Q
// it ignores the end angles when comparing: the list form only ever shows
// square-ended bars.
class short_piece_1d {
public:
    fractional_double length;
    int32_t count = 0;
    my_w_string label;
    double a1 = 90.0;
    double a2 = 90.0;
    my_w_string customer;

    // Takes the piece's length, label, angles and customer; count 1.
    void assign_piece(const TFractionalPiece1D& piece);
    // Equal length (fraction equality), label and customer without regard
    // to case.
    bool same_piece(const TFractionalPiece1D& piece) const;
};

namespace results {

// The waste stretch of a bar.
inline const QColor kBarWasteColor{128, 128, 128};

// Labels (customers) are written only when some piece of the bar has one.
bool BarHasLabels(const Solution1D& bar);
bool BarHasCustomers(const Solution1D& bar);
// The list form: grouping asked for and both ends of every piece within
// 1e-6 of 90 degrees.
bool BarUsesListForm(const Solution1D& bar, bool groupIdenticalParts);
// The distinct pieces of the whole bar (not only neighbours), in the order
// of their first piece.
std::vector<short_piece_1d> GroupBarPiecesForList(const Solution1D& bar);

struct BarPictureText {
    int x = 0; // top left corner
    int y = 0;
    std::u16string text;
};

// Where everything of one picture goes, in pixels of the picture.
struct BarPictureLayout {
    int width = 0;
    int height = 0;
    bool listForm = false;
    // Bar form: the strip from (stripLeft, stripTop) to (stripRight,
    // stripBottom), the right and bottom edges excluded; vertical lines at
    // `lines` from stripTop to stripBottom - 1.
    int stripLeft = 0;
    int stripTop = 0;
    int stripRight = 0;
    int stripBottom = 0;
    std::vector<int> lines;
    // The white area around the seed is greyed after `texts` are written and
    // before `textsAfterFill`.
    bool fillWaste = false;
    int fillSeedX = 0;
    int fillSeedY = 0;
    std::vector<BarPictureText> texts;
    std::vector<BarPictureText> textsAfterFill;
};

// Flags of one picture. showLabels and showCustomers are the user's wishes;
// a bar without any label (customer) ignores them.
struct BarPictureFlags {
    bool showSizes = true;
    bool showLabels = true;
    bool showWasteSize = false;
    bool groupIdenticalParts = false;
    bool showCustomers = false;
};

// Positions x(v) = margin + trunc(v x scale). `longest` sets the picture's
// width, so bars of one fill line up; a bar longer than it runs off the
// right edge. A scale that is not a finite number of at least 0 counts as 0.
BarPictureLayout LayoutBarPattern(const TextMetrics& metrics, const Solution1D& bar, double longest,
                                  const fractional_double& cutWidth, double scale, int margin,
                                  const BarPictureFlags& flags);

// Sizes `bitmap` for a laid-out bar and paints it (white background).
void PaintBarPattern(QImage& bitmap, const BarPictureLayout& layout, const QFont& font);

// Text measures of a font on a picture, without a painter.
class FontTextMetrics : public TextMetrics {
public:
    explicit FontTextMetrics(const QFont& font);
    int textWidth(const std::u16string& text) const override;
    int textHeight(const std::u16string& text) const override;

private:
    QFont m_font;
    QImage m_device;
    QFontMetrics m_metrics; // of the font on the device, made once
};

} // namespace results

// Sizes `bitmap` for the bar and draws it (white background). The arguments
// are those of LayoutBarPattern, the font given by the caller.
void DrawBarPattern(QImage& bitmap, const Solution1D& bar, double longest, const fractional_double& cutWidth,
                    double scale, int margin, const QFont& font, bool showSizes, bool showLabels,
                    bool showWasteSize, bool groupIdenticalParts, bool showCustomers);
