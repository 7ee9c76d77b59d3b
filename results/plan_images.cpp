#include "results/plan_images.h"

#include "languages/own_text_file_details.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include "model/fractional_double.h"
#include "model/solution2d.h"
#include "results/plan_area.h"
#include "results/plan_captions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace results {

namespace {

// The hourglass while a page is drawn; nothing without a GUI application.
class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

// The most of the page one margin takes, as in the grid printouts.
constexpr int kMostMarginPercent = 45;

// trunc(value) held inside int; a huge zoom must not wrap.
int truncToInt(double value)
{
    if (!(value > -2147483647.0))
        return -2147483647;
    if (value > 2147483647.0)
        return 2147483647;
    return static_cast<int>(value);
}

} // namespace

bool RenderLayoutToImage(QImage& image, const Solution2D& solution, const PlanPictureView& view,
                         const PlanDisplayOptions& options, bool shrinkToSheet, std::vector<QString>* messages)
{
    if (!(view.zoom > 0.0))
        return false;
    try {
        // A zoom past the pixel range cannot be drawn: every position of the
        // plan would be cut to the range's end.
        if (!ZoomedSheetFitsPixels(FractionToDouble(solution.length), FractionToDouble(solution.width), view.zoom,
                                   view.margin))
            throw std::overflow_error(ownTextUtf8(ownTxtZoomedPlanTooLarge));
        int width = image.width();
        int height = image.height();
        if (shrinkToSheet) {
            const int sheetWidth = truncToInt(FractionToDouble(solution.length) * view.zoom + 2.0 * view.margin);
            const int sheetHeight = truncToInt(FractionToDouble(solution.width) * view.zoom + 2.0 * view.margin);
            if (width > sheetWidth)
                width = sheetWidth;
            if (height > sheetHeight)
                height = sheetHeight;
        }
        if (width <= 0 || height <= 0)
            throw std::length_error(ownTextUtf8(ownTxtBitmapNoPixels));
        QImage bitmap(width, height, QImage::Format_RGB32);
        if (bitmap.isNull())
            throw std::bad_alloc();
        bitmap.fill(Qt::white);
        {
            QPainter painter(&bitmap);
            PlanCanvas canvas(painter);
            canvas.setFont(view.font);
            PlanDrawing drawing;
            drawing.minimalUsefulSize = view.minimalUsefulSize;
            drawing.margin = view.margin;
            drawing.offsetX = view.offsetX;
            drawing.offsetY = view.offsetY;
            drawing.sizeTolerance = view.sizeTolerance;
            drawing.mirror = view.mirror;
            drawing.canvasWidth = width;
            drawing.canvasHeight = height;
            drawing.edgeBands = view.edgeBands;
            drawing.visibleOnly = view.visibleOnly;
            double zoom = view.zoom;
            DrawSheetLayout(canvas, solution, zoom, drawing, options);
        }
        image = std::move(bitmap);
        return true;
    } catch (const std::exception& error) {
        if (messages) {
            messages->push_back(QString::fromLatin1(typeid(error).name()) + QString::fromUtf8(error.what()));
            if (std::fabs(view.scale - 100.0) > 1e-6)
                messages->push_back(lt(ownTxtImageTooBigScaledBack));
        }
        return false;
    }
}

PlanPrintJob::PlanPrintJob(QPrinter& printer) : m_printer(printer) {}

PlanPrintJob::~PlanPrintJob()
{
    end();
}

bool PlanPrintJob::begin()
{
    if (m_painter)
        return true;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&m_printer))
        return false;
    m_painter = std::move(painter);
    m_pages = 1;
    return true;
}

bool PlanPrintJob::newPage()
{
    if (!m_painter)
        return false;
    if (!m_printer.newPage())
        return false;
    ++m_pages;
    return true;
}

void PlanPrintJob::end()
{
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
}

namespace {

// The share of the page one margin takes, in percent.
int marginShare(int percent)
{
    return std::clamp(percent, 0, kMostMarginPercent);
}

} // namespace

bool PageCellsHaveRoom(const PlanPageLayout& layout)
{
    const int across = 100 - marginShare(layout.leftMargin) - marginShare(layout.rightMargin);
    const int down = 100 - marginShare(layout.topMargin) - marginShare(layout.bottomMargin);
    return across >= kLeastCellPercent * std::clamp(layout.columns, 1, 9) &&
           down >= kLeastCellPercent * std::clamp(layout.rows, 1, 9);
}

void PrintedPlanExtent(const Solution2D& solution, bool onlyUsedPart, double& length, double& width)
{
    if (!onlyUsedPart) {
        length = FractionToDouble(solution.length);
        width = FractionToDouble(solution.width);
        return;
    }
    length = 0.0;
    width = 0.0;
    for (int i = 0; i < solution.num_pieces; ++i) {
        const auto& p = solution.pieces[i];
        length = std::max({length, FractionToDouble(p.top_x), FractionToDouble(p.bottom_x)});
        width = std::max({width, FractionToDouble(p.top_y), FractionToDouble(p.bottom_y)});
    }
    for (int i = 0; i < solution.num_cuts; ++i) {
        const auto& c = solution.cuts[i];
        length = std::max({length, FractionToDouble(c.top_x), FractionToDouble(c.bottom_x)});
        width = std::max({width, FractionToDouble(c.top_y), FractionToDouble(c.bottom_y)});
    }
}

void PrintLayout(PlanPrintJob& job, const Solution2D& solution, int index, int& cell, int count,
                 const PlanPictureView& view, const PlanDisplayOptions& options, const PlanPageLayout& layout)
{
    WaitCursor wait;
    const int columns = std::clamp(layout.columns, 1, 9);
    const int rows = std::clamp(layout.rows, 1, 9);
    const bool last = index == count - 1;

    if (job.begin()) {
        QPainter& painter = *job.painter();
        const int pageWidth = painter.device()->width();
        const int pageHeight = painter.device()->height();
        // The margins belong to the page, each side its own, and the cells
        // share what they leave. Like the grid printouts, no margin takes
        // more than 45 % of the page, so every cell keeps some room.
        auto share = [](int size, int percent) { return size * marginShare(percent) / 100; };
        const int left = share(pageWidth, layout.leftMargin);
        const int top = share(pageHeight, layout.topMargin);
        const int areaWidth = pageWidth - left - share(pageWidth, layout.rightMargin);
        const int areaHeight = pageHeight - top - share(pageHeight, layout.bottomMargin);
        const int row = cell / columns;
        const int column = cell % columns;
        const int cellLeft = left + areaWidth * column / columns;
        const int cellTop = top + areaHeight * row / rows;
        const int cellWidth = left + areaWidth * (column + 1) / columns - cellLeft;
        const int cellHeight = top + areaHeight * (row + 1) / rows - cellTop;

        double extentLength = 0.0;
        double extentWidth = 0.0;
        PrintedPlanExtent(solution, layout.onlyUsedPart, extentLength, extentWidth);
        // The drawing shows the extent as the sheet; the caller's plan keeps its size.
        std::optional<Solution2D> extent;
        if (layout.onlyUsedPart) {
            extent.emplace(solution);
            extent->length = extentLength;
            extent->width = extentWidth;
        }
        const Solution2D& drawn = extent ? *extent : solution;

        PlanCanvas canvas(painter);
        canvas.setFont(view.font);
        // The band for the texts around the sheet: a line of type, never
        // more than a quarter of a small cell.
        const int th = static_cast<int>(canvas.textHeight(u"A") * 1.1);
        const int band = std::max(1, std::min({th, cellWidth / 4, cellHeight / 4}));
        // Below a sheet lying long (beside one standing), room for the
        // caption's further lines and the total cut length.
        const bool beside = drawn.length < drawn.width;
        const int gap = std::max(2, canvas.textWidth(u"8") / 2); // as the drawing keeps from the cell's edge
        const int along = (beside ? cellHeight : cellWidth) - 2 * gap;
        int captions = CaptionExtraRoom(canvas, SheetHeaderSegments(drawn), along);
        if (options.showTotalCutLength && (options.guillotineMode || options.twoStageMode))
            captions += 2 * canvas.textHeight(u"8");
        captions = std::min(captions, (beside ? cellWidth : cellHeight) / 4);
        const int cw = cellWidth - 2 * band - (beside ? captions : 0);
        const int ch = cellHeight - 2 * band - (beside ? 0 : captions);

        // A plan with nothing to fit keeps its place in the grid but is left
        // blank rather than drawn with an endless zoom.
        if (cw > 0 && ch > 0 && extentLength > 0.0 && extentWidth > 0.0) {
            double zoom = std::min(cw / extentLength, ch / extentWidth) * layout.scale * 0.01;
            PlanDrawing drawing;
            drawing.minimalUsefulSize = view.minimalUsefulSize;
            drawing.margin = band;
            drawing.originX = cellLeft;
            drawing.originY = cellTop;
            drawing.sizeTolerance = view.sizeTolerance;
            drawing.mirror = view.mirror;
            drawing.canvasWidth = pageWidth;
            drawing.canvasHeight = pageHeight;
            drawing.frameWidth = cellWidth;
            drawing.frameHeight = cellHeight;
            drawing.edgeBands = view.edgeBands;
            DrawSheetLayout(canvas, drawn, zoom, drawing, options);
        }
    }

    ++cell;
    if (cell >= columns * rows) {
        if (last)
            job.end();
        else
            job.newPage();
        cell = 0;
    }
    if (last)
        job.end();
}

} // namespace results
