#pragma once
// The two targets a drawn sheet plan goes to besides the plan area itself:
// a bitmap of a given size (the screen and picture files) and a cell of a
// columns x rows grid on a printed page. Both draw through DrawSheetLayout
// with the usual plan mapping.

#include "results/sheet_plan_painter.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class Solution2D;
class edgebands_array;

namespace results {

// The values of one view of a plan that a picture is drawn with.
struct PlanPictureView {
    double minimalUsefulSize = 0.0;
    int margin = 0;
    double zoom = 0.0;    // pixels per sheet unit
    double scale = 100.0; // the percentage that gave the zoom; words the failure message
    double sizeTolerance = 1e-6;
    double offsetX = 0.0;
    double offsetY = 0.0;
    bool mirror = false;
    QFont font;
    const edgebands_array* edgeBands = nullptr;
    // Draw only what falls on the bitmap (the screen); files draw it all.
    bool visibleOnly = false;
};

// Draws the plan into a fresh bitmap of the size of `image` and, on success,
// replaces `image` with it. With shrinkToSheet the bitmap is cut down to the
// sheet plus one margin on each side where that is smaller. False when the
// zoom is not above 0 (nothing drawn, no message) or when the drawing failed;
// then `image` keeps its previous picture and the failure texts are appended
// to `messages` when given.
bool RenderLayoutToImage(QImage& image, const Solution2D& solution, const PlanPictureView& view,
                         const PlanDisplayOptions& options, bool shrinkToSheet,
                         std::vector<QString>* messages = nullptr);

// The printer and its painter while a job of plans is open.
class PlanPrintJob {
public:
    explicit PlanPrintJob(QPrinter& printer);
    ~PlanPrintJob(); // ends a job left open
    PlanPrintJob(const PlanPrintJob&) = delete;
    PlanPrintJob& operator=(const PlanPrintJob&) = delete;

    bool isOpen() const { return m_painter != nullptr; }
    bool begin();
    bool newPage();
    void end();
    QPainter* painter() const { return m_painter.get(); }
    QPrinter& printer() const { return m_printer; }
    int pagesStarted() const { return m_pages; }

private:
    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
};

// The choices of the print options that place plans on paper.
struct PlanPageLayout {
    int topMargin = 1; // percent of the page, 0 to 50
    int bottomMargin = 1;
    int leftMargin = 1;
    int rightMargin = 1;
    double scale = 100.0; // percent of the fitted zoom
    bool onlyUsedPart = false;
    int columns = 1; // 1 to 9
    int rows = 1;    // 1 to 9
};

// Each cell of the page grid keeps at least this share of the page's width
// and height (percent) between the margins: a smaller plan and its captions
// could not be read, and the print options refuse such a choice.
inline constexpr int kLeastCellPercent = 8;
// Whether the cells of the layout's page grid keep that share.
bool PageCellsHaveRoom(const PlanPageLayout& layout);

// The extent a printed plan is fitted to: the sheet, or with onlyUsedPart
// the farthest piece corner and cut end from the sheet's top left corner.
void PrintedPlanExtent(const Solution2D& solution, bool onlyUsedPart, double& length, double& width);

// Draws plan `index` of a job of `count` plans into the next cell of the page
// grid; opens the job before the first plan, turns the page when the grid is
// full and ends the job after the last plan. `cell` counts the cells used on
// the current page and belongs to the caller. The margins are the page's,
// each side its own and none past 45 % of the page; the cells share the rest,
// so whatever the options, every plan is drawn.
void PrintLayout(PlanPrintJob& job, const Solution2D& solution, int index, int& cell, int count,
                 const PlanPictureView& view, const PlanDisplayOptions& options, const PlanPageLayout& layout);

} // namespace results
