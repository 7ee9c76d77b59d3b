#pragma once
// The numbers of the plan area on the result tabs that need no window: the
// zoom that fits a sheet into the area, the scroll ranges that go with it,
// and the utilisation percentages of the status bar. The window measures
// its controls and hands the sizes in.

namespace results {

// Pixel sizes of the plan area's controls when the fit is made.
struct PlanAreaSizes {
    int panelWidth = 0;
    int panelHeight = 0;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int parkingWidth = 0;
    int optionsHeight = 0; // the show options above the plan
};

struct PlanZoomFit {
    // Pixels per sheet unit; 0 when the sheet has no size or the area no
    // room, and then nothing is drawn.
    double zoom = 0.0;
    // The zoomed sheet in pixels, never below 1, and the scroll bars' pages.
    int lengthPixels = 1;
    int widthPixels = 1;
    int hPage = 1;
    int vPage = 1;
};

// Fits the sheet (length along x, width along y) into the area with the
// margin `margin` (the plan font's text height), then applies `percent`
// (100 = fitted). The long side of the sheet keeps 2 margins free, the
// other 4.2, so the size texts have room. Pixel results stay inside int
// whatever the zoom.
PlanZoomFit FitPlanZoom(double length, double width, int margin, const PlanAreaSizes& area, double percent);

// The share of the sheet that `area` covers, in percent with three
// decimals kept and the rest dropped (never rounded up); 0 for a sheet
// without size.
double CoveredPercent(double area, double length, double width);

// Whether a drawing of the sheet at this zoom, plus a margin on each side,
// can be addressed in pixels at all.
bool ZoomedSheetFitsPixels(double length, double width, double zoom, int margin);

} // namespace results
