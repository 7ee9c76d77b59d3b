#pragma once
// Draws one distinct sheet plan onto a canvas: the sheet, trims, pieces,
// wastes with their hatching, defects, cuts with kerfs and numbers,
// edge bands and every text. The screen, picture files and printed pages
// call the same function with their own canvas, zoom, margin and origin.

#include "results/plan_canvas.h"

#include <string>

class Solution2D;
class edgebands_array;
class interface_settings;

namespace results {

// What a drawing of a plan shows. The screen, picture files and printer
// hand the same record on unchanged.
struct PlanDisplayOptions {
    bool showWasteSizes = false;      // cbShowWasteSizes2D
    bool showCutNumbers = false;      // cbShowCutIndex
    bool showTotalCutLength = false;  // cbTotalCuttingLength
    bool showEdgeBands = true;        // cbShowCant
    bool fullInformation = true;      // rbFullInfo
    bool showWasteLabels = false;     // cbShowWasteLabel
    bool edgeBandsAsNames = true;     // rbShowEdgeBandName (off: coloured lines)
    bool showPieceSizes = true;       // cbShowPieceSizes2D
    bool showPieceLabels = true;      // cbShowPieceLabel2D
    bool showCustomText = false;      // cbShowCustomTextOnEachDemandPiece
    std::u16string customText;        // eCustomTextOnEachDemandPiece
    bool showCustomer = false;        // cbShowCustomerName
    bool pieceNumbers = false;        // rbPieceIndex
    int lineWidth = 1;                // udLineThickness
    bool guillotineMode = true;       // rbGuillotine
    bool twoStageMode = false;        // rb2Stages
    bool hatchWastes = true;          // cbFillWastes on paper
    bool trimAllEdgesFirst = false;   // cbTrimAllEdgesFromTheBeginning
    bool showSmallWasteSizes = false; // cbDisplayTheSizeForSmallWaste
};

// The display switches kept in the project's interface settings; the
// engine and technical switches keep the record's defaults.
PlanDisplayOptions PlanDisplayOptionsFrom(const interface_settings& settings);

// The drawing values of one call that are not display options.
struct PlanDrawing {
    double minimalUsefulSize = 0.0; // wastes smaller either way get no sizes
    int margin = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int originX = 0;
    int originY = 0;
    double sizeTolerance = 1e-6;
    bool mirror = false;
    int canvasWidth = 0;
    int canvasHeight = 0;
    // The room of this drawing from its origin, where its captions must
    // fit (a cell of a printed page); 0: to the canvas's edge.
    int frameWidth = 0;
    int frameHeight = 0;
    const edgebands_array* edgeBands = nullptr; // the catalog; null: every band red
    // Only what can show on the canvas is drawn: pieces and texts wholly
    // outside it are passed over. The screen's drawing, which shows a
    // window's worth of a plan; files and paper draw everything.
    bool visibleOnly = false;
};

// Always true; failures of the canvas propagate.
bool DrawSheetLayout(PlanCanvas& canvas, const Solution2D& solution, double& zoom, const PlanDrawing& drawing,
                     const PlanDisplayOptions& options);

// The text turned counter-clockwise by `angle` degrees with (x, y) as its
// lower left corner when turned by 90; the canvas font is left as it was.
void DrawRotatedText(int x, int y, const std::u16string& text, PlanCanvas& canvas, int angle);

// The colour a band line is drawn in: the catalog's, red when unknown or
// drawn with a picture, maroon for a white band.
QColor EdgeBandLineColor(const edgebands_array* catalog, const std::u16string& name);

} // namespace results
