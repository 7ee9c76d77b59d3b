#pragma once
// A sheet plan as a DXF drawing: the sheet's outline, every placed piece as
// a closed rectangle and, on request, the sizes as texts; the sheet's defects
// as filled rectangles in the drawing colour, a crack typed as a line as a
// line and a knot typed as a point as a small filled square (a dot). All of
// it goes on layer "0", the one layer the file declares. Wastes, cuts,
// trims, labels and edge bands are left out.

#include "model/solution2d.h"
#include "output/dxf_writer.h"

#include <string>

// What the export is asked for. The options dialog's check box and the main
// window's mirror button feed it; the defaults are their states at start-up.
struct DxfExportOptions {
    bool exportSizes = true; // the "Export sizes" check box
    bool mirror = false;     // the mirror tool button is down
};

// The text that labels a size pair: "2800x2070", "48 1/2x96", always with
// '.' as the decimal point, in 8 bits (anything outside ASCII becomes '?').
std::string DxfSizeText(const fractional_double& length, const fractional_double& width);

// Adds the plan's entities to the writer and sets its extents to the sheet.
void AddSheetPlanToDxf(TDXFShapeWriter& writer, const Solution2D& plan,
                       const DxfExportOptions& options);

// Writes the plan to the file (UTF-8 path). False when the file cannot be
// written, with why; the caller tells the user ("Cannot save the file:", the
// path and the reason).
platform::WriteResult ExportSheetPlanToDxf(const Solution2D& plan, const DxfExportOptions& options,
                                           const std::string& utf8Path);
