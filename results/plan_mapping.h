#pragma once
// Sheet coordinates to canvas pixels and back. The screen, picture files,
// printed pages and the mouse editor all go through these four functions so
// that every drawing and every hit test agree to the pixel.
//
// Sheet coordinates: x along the sheet's length, y along its width, from the
// sheet's top left corner, in the units the user typed. Pixels: origin (the
// drawing cell's corner) plus margin plus the scaled coordinate, truncated
// toward zero. Mirror turns the sheet upside down (y counted from the bottom
// edge); there is no mirror across x.
//
// Free of Qt so that the model-side editor can share it.

namespace results {

// The set of mapping values of one view of a plan.
struct PlanView {
    int originX = 0;
    int originY = 0;
    int margin = 0;
    double zoom = 1.0; // pixels per sheet unit, > 0
    double offsetX = 0.0;
    double offsetY = 0.0;
    bool mirror = false;
    double sheetWidth = 0.0; // used only when mirrored

    int toPixelX(double x) const;
    int toPixelY(double y) const;
    // The inverse takes no origin: it serves positions on the plan image.
    double toModelX(int pixelX) const;
    double toModelY(int pixelY) const;
    // Pixel size of a length: trunc(d x zoom).
    int extent(double d) const;
};

} // namespace results

// A pixel result beyond the range of int saturates at its end rather than
// wrapping: a huge zoom or a point far off the view must not land on screen.
int ModelToPixelX(int origin, double offset, double x, int margin, double zoom);
int ModelToPixelY(int origin, double offset, bool mirror, double sheetWidth, double y, int margin, double zoom);
double PixelToModelX(double offset, int pixelX, int margin, double zoom);
double PixelToModelY(double offset, bool mirror, double sheetWidth, int pixelY, int margin, double zoom);
