#include "output/dxf_sheet_export.h"

#include "model/fractional_text.h"
#include "platform/locale.h"

namespace {

constexpr const char* kLayer = "0";
// Defects are filled in the drawing colour (black on a white background, as
// the plan shows them). They stay on layer 0, the one layer the file's table
// declares, so that strict readers open the drawing.
constexpr const char* kDefectLayer = kLayer;
constexpr int32_t kDefectColour = 7;

// The screen form of a size, but with '.' as the point: a drawing is a file
// and must read the same on every machine.
std::string sizeText(const fractional_double& value)
{
    const std::u16string screen = FormatFraction(value);
    const char16_t separator = char16_t(static_cast<unsigned char>(platform::decimalSeparator()));
    // Only a separator that cannot be part of the text otherwise is swapped.
    const bool swap = separator != u'.' && separator != u' ' && separator != u'/' &&
                      separator != u'-' && separator != u'E' &&
                      !(separator >= u'0' && separator <= u'9');
    std::string out;
    out.reserve(screen.size());
    for (char16_t c : screen) {
        if (swap && c == separator)
            out.push_back('.');
        else
            out.push_back(c < 0x80 ? char(c) : '?');
    }
    return out;
}

} // namespace

std::string DxfSizeText(const fractional_double& length, const fractional_double& width)
{
    return sizeText(length) + "x" + sizeText(width);
}

void AddSheetPlanToDxf(TDXFShapeWriter& writer, const Solution2D& plan,
                       const DxfExportOptions& options)
{
    const fractional_double& L = plan.length;
    const fractional_double& W = plan.width;
    const double h = FractionToDouble(L > W ? L : W) * 0.014285714285714285;

    writer.AddRectangle(kLayer, 0.0, FractionToDouble(W), FractionToDouble(L), 0.0);
    if (options.exportSizes)
        writer.AddText(kLayer, DxfSizeText(L, W), FractionToDouble(L) * 0.5,
                       FractionToDouble(W + 1.2 * h), 0, h, FractionToDouble(W), 0.0);

    if (plan.pieces) {
        for (int32_t i = 0; i < plan.num_pieces; ++i) {
            const TFractionalPiece2D& piece = plan.pieces[i];
            if (options.mirror) {
                // Mirrored on screen the plan shows its y upwards, as the
                // drawing does: the coordinates go in as stored.
                writer.AddRectangle(kLayer, FractionToDouble(piece.top_x),
                                    FractionToDouble(piece.top_y),
                                    FractionToDouble(piece.bottom_x),
                                    FractionToDouble(piece.bottom_y));
                continue;
            }
            writer.AddRectangle(kLayer, FractionToDouble(piece.top_x),
                                FractionToDouble(W - piece.top_y),
                                FractionToDouble(piece.bottom_x),
                                FractionToDouble(W - piece.bottom_y));
            if (options.exportSizes)
                writer.AddText(kLayer, DxfSizeText(piece.length, piece.width),
                               FractionToDouble(piece.top_x + piece.bottom_x) * 0.5,
                               FractionToDouble(W - (piece.top_y + piece.bottom_y) * 0.5), 0,
                               h, FractionToDouble(W), 0.0);
        }
    }

    // A line or a point fills nothing: the line is drawn as such and the
    // point as a dot whose side is a quarter of the text height, so that it
    // shows at the drawing's own scale.
    const double dot = h * 0.25;
    for (int32_t i = 0; plan.defects && i < plan.num_defects; ++i) {
        const hole& d = plan.defects[i];
        const double x1 = FractionToDouble(d.left);
        const double x2 = FractionToDouble(d.right);
        const double y1 = FractionToDouble(options.mirror ? d.top : W - d.top);
        const double y2 = FractionToDouble(options.mirror ? d.bottom : W - d.bottom);
        const bool noWidth = d.left == d.right;
        const bool noHeight = d.top == d.bottom;
        if (noWidth && noHeight)
            writer.AddFilledRectangle(kDefectLayer, x1 - dot * 0.5, y1 + dot * 0.5, x1 + dot * 0.5,
                                      y1 - dot * 0.5, kDefectColour);
        else if (noWidth || noHeight)
            writer.AddLine(kDefectLayer, x1, y1, x2, y2, kDefectColour);
        else
            writer.AddFilledRectangle(kDefectLayer, x1, y1, x2, y2, kDefectColour);
    }

    writer.SetBounds(0.0, 0.0, FractionToDouble(L), FractionToDouble(W));
}

platform::WriteResult ExportSheetPlanToDxf(const Solution2D& plan, const DxfExportOptions& options,
                                           const std::string& utf8Path)
{
    TDXFShapeWriter writer;
    AddSheetPlanToDxf(writer, plan, options);
    return writer.SaveToFile(utf8Path);
}
