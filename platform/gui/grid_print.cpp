/*
 * Prints data grids onto a QPrinter, one after another down the pages. begin() fixes the printable
 * area from the margin fractions; addGrid and addTitledGrid measure each grid with layoutOf (paper
 * sizes, optional title wrapping, a scale to device pixels); place then draws the heading, the
 * fixed rows and the data rows one by one, breaking the page when a row no longer fits. The grids
 * of a job share one State: the vertical cursor y, the page count and an ok flag that remembers
 * any printer failure. Calls go begin, then any number of adds, then end; printGrid does all three
 * for one grid.
 */
#include "platform/gui/grid_print.h"

#include "platform/gui/data_grid.h"
#include "platform/gui/grid_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace gui {

namespace {

// Margins are fractions of the paper's width or height; capping each at 0.45 keeps opposite
// margins from crossing. A request of 0.6 becomes 0.45, which still leaves a tenth of the page.
double clampMargin(double fraction)
{
    return std::clamp(fraction, 0.0, 0.45);
}

QFont headerFont()
{
    QFont font;
    font.setPointSizeF(11.0);
    font.setBold(true);
    return font;
}

QFont pageNumberFont()
{
    QFont font;
    font.setPointSizeF(8.0);
    return font;
}

} // namespace

struct GridPrintJob::State {
    QPrinter* printer = nullptr;
    QPainter painter;
    GridPrintOptions page;
    QRectF area;          // where grids go, in device pixels
    QRectF numberArea;    // the strip under it for the page number
    // Spacings and the header distance are fractions of this height, turned into device pixels by
    // multiplying.
    double paperHeight = 0.0;
    double y = 0.0;       // where the next thing goes
    bool pageEmpty = true;
    // Starts at 1 because the page being drawn already counts.
    int pages = 1;
    bool ok = true;

    // Stamps the current page's number in the strip below the area; it is called before every new
    // page and by end(), so the last page gets one too.
    void finishPage()
    {
        if (!page.pageNumbers)
            return;
        painter.save();
        painter.setFont(pageNumberFont());
        painter.setPen(Qt::black);
        painter.drawText(numberArea, Qt::AlignHCenter | Qt::AlignVCenter, page.pageNumberFormat.arg(pages));
        painter.restore();
    }

    void newPage()
    {
        finishPage();
        // A failed page break is remembered in ok rather than stopping the drawing; place and end
        // report it.
        if (!printer->newPage())
            ok = false;
        ++pages;
        y = area.top();
        pageEmpty = true;
    }
};

GridPrintJob::GridPrintJob() = default;

// Ends a job left open so the painter is closed; the result is dropped.
GridPrintJob::~GridPrintJob()
{
    if (isActive())
        end();
}

bool GridPrintJob::isActive() const
{
    return m_state && m_state->painter.isActive();
}

int GridPrintJob::pageCount() const
{
    return m_state ? m_state->pages : 0;
}

// Fails while a job is active. setFullPage(true) makes width() and height() the whole paper, so
// margins are measured from its edges.
bool GridPrintJob::begin(QPrinter& printer, const GridPrintOptions& options)
{
    if (isActive())
        return false;
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.printer = &printer;
    s.page = options;
    printer.setDocName(options.title);
    printer.setFullPage(true);
    printer.setPageOrientation(options.orientation);
    if (!s.painter.begin(&printer)) {
        // With the state gone, isActive() is false and pageCount() is 0.
        m_state.reset();
        return false;
    }
    const double width = printer.width();
    const double height = printer.height();
    s.paperHeight = height;
    const double left = width * clampMargin(options.marginLeft);
    const double right = width * (1.0 - clampMargin(options.marginRight));
    const double top = height * clampMargin(options.marginTop);
    const double bottom = height * (1.0 - clampMargin(options.marginBottom));
    double numberHeight = 0.0;
    if (options.pageNumbers)
        numberHeight = QFontMetricsF(pageNumberFont(), &printer).height() * 1.5;
    // The number strip, 1.5 lines tall, comes out of the area's bottom, and the area keeps at
    // least one pixel of height. Example: height 1000, top and bottom margins 0.1, a 30-pixel
    // strip: area from 100 to 870, numbers from 870 to 900.
    s.area = QRectF(QPointF(left, top), QPointF(right, std::max(top + 1.0, bottom - numberHeight)));
    s.numberArea = QRectF(QPointF(left, s.area.bottom()), QPointF(right, bottom));
    s.y = s.area.top();
    return true;
}

// A grid measured for the page: its shown columns with their edges in the
// grid's screen pixels (wide enough that no text is cut on paper), its row
// heights, the scale to device pixels, and the heights of what starts it.
struct GridPrintJob::Layout {
    PaperSizes sizes;
    std::vector<int> columns;
    std::vector<double> edges{0.0};
    double scale = 1.0;
    double headerLinesHeight = 0.0;
    double fixedHeight = 0.0;
    double firstRow = 0.0; // the first data row
    double rowsHeight = 0.0; // every row

    double rowHeight(int row) const { return sizes.rowHeights[static_cast<size_t>(row)]; }
};

GridPrintJob::Layout GridPrintJob::layoutOf(const DataGrid& grid, const GridPrintOptions& options) const
{
    const State& s = *m_state;
    Layout layout;
    // The printer's dots per screen pixel, e.g. 600 / 96 = 6.25; 96 stands in when the grid
    // reports no DPI.
    const double screenDpi = grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96.0;
    const double natural = s.printer->logicalDpiX() / screenDpi;
    auto shownWidth = [&grid](const PaperSizes& sizes) {
        double width = 0.0;
        for (int col = 0; col < grid.colCount(); ++col)
            if (grid.isColVisible(col))
                width += sizes.colWidths[static_cast<size_t>(col)];
        return width;
    };
    // A table too wide for the page at the screen's size lets its titles
    // wrap, onto two lines and then at every blank, before it is printed
    // smaller.
    layout.sizes = paperSizes(grid);
    // Two Lines is tried first, then Words, but only while the table is still too wide at the
    // natural scale; a result is kept only if it is narrower.
    if (options.fitToPageWidth)
        for (const PaperTitles titles : {PaperTitles::TwoLines, PaperTitles::Words}) {
            if (shownWidth(layout.sizes) * natural <= s.area.width())
                break;
            PaperSizes narrower = paperSizes(grid, titles);
            if (shownWidth(narrower) < shownWidth(layout.sizes))
                layout.sizes = std::move(narrower);
        }
    // edges[i] is the left edge of columns[i] and edges.back() the table's width, both in screen
    // pixels; hidden columns take no room.
    for (int col = 0; col < grid.colCount(); ++col) {
        if (!grid.isColVisible(col))
            continue;
        layout.columns.push_back(col);
        layout.edges.push_back(layout.edges.back() + layout.sizes.colWidths[static_cast<size_t>(col)]);
    }
    layout.scale = natural;
    // Only fitToPageWidth shrinks the table. Example: 1200 screen pixels at 6.25 is 7500, wider
    // than a 4000-pixel area, so the scale becomes 4000 / 1200 = 3.33.
    if (options.fitToPageWidth && layout.edges.back() > 0.0 && layout.edges.back() * layout.scale > s.area.width())
        layout.scale = s.area.width() / layout.edges.back();
    if (!options.headerLines.isEmpty())
        layout.headerLinesHeight = QFontMetricsF(headerFont(), s.printer).height() * options.headerLines.size()
            + std::max(0.0, options.headerDistance) * s.paperHeight;
    // These heights are in device pixels, already scaled.
    for (int row = 0; row < grid.fixedRows(); ++row)
        layout.fixedHeight += layout.rowHeight(row) * layout.scale;
    // With no data rows the start is just the header lines and fixed rows.
    if (grid.dataRowCount() > 0)
        layout.firstRow = layout.rowHeight(grid.firstDataRow()) * layout.scale;
    for (int row = 0; row < grid.rowCount(); ++row)
        layout.rowsHeight += layout.rowHeight(row) * layout.scale;
    return layout;
}

// The least that must fit for the grid to begin on a page: header lines, fixed rows and its first
// data row.
double GridPrintJob::startHeight(const Layout& layout) const
{
    return layout.headerLinesHeight + layout.fixedHeight + layout.firstRow;
}

bool GridPrintJob::addGrid(const DataGrid& grid, const GridPrintOptions& options, double spacing)
{
    if (!isActive())
        return false;
    return place(grid, layoutOf(grid, options), options, spacing, 0.0);
}

bool GridPrintJob::addTitledGrid(const DataGrid& title, const DataGrid& grid, const GridPrintOptions& options,
                                 double titleSpacing, double gridSpacing)
{
    if (!isActive())
        return false;
    const Layout gridLayout = layoutOf(grid, options);
    // The room the grid's start takes under the title: the title moves to a
    // new page with it rather than end a page alone.
    double keep = startHeight(gridLayout);
    // Spacing counts only when the grid has a start to keep with.
    if (keep > 0.0)
        keep += std::max(0.0, gridSpacing) * m_state->paperHeight;
    const bool titled = place(title, layoutOf(title, options), options, titleSpacing, keep);
    // The grid is placed even when placing the title failed; the result is false if either failed.
    return place(grid, gridLayout, options, gridSpacing, 0.0) && titled;
}

bool GridPrintJob::place(const DataGrid& grid, const Layout& layout, const GridPrintOptions& options, double spacing,
                         double keepWithNext)
{
    State& s = *m_state;
    QPainter& painter = s.painter;
    // A grid with no shown column draws nothing and reports the job's state so far.
    if (layout.columns.empty())
        return s.ok;
    const std::vector<int>& columns = layout.columns;
    const std::vector<double>& edges = layout.edges;
    const double scale = layout.scale;
    auto rowHeight = [&layout](int row) { return layout.rowHeight(row); };

    const QFont lineFont = headerFont();
    const double lineHeight = QFontMetricsF(lineFont, s.printer).height();

    GridPainter cellPainter(grid);
    CellPaintState state;
    // Fonts follow the painter's scale from screen pixels to device pixels; wrapping matches the
    // row heights paperSizes gave.
    state.screenPixelFonts = true;
    state.wrapLongTexts = true;

    // Draws rows [first, last] at s.y; merged areas are cut to those rows.
    auto drawRows = [&](int first, int last) {
        std::vector<double> tops{0.0};
        for (int row = first; row <= last; ++row)
            tops.push_back(tops.back() + rowHeight(row));
        painter.save();
        painter.translate(s.area.left(), s.y);
        painter.scale(scale, scale);
        for (int row = first; row <= last; ++row) {
            for (size_t v = 0; v < columns.size(); ++v) {
                const int col = columns[v];
                const GridRect merged = grid.mergedArea(col, row);
                // A merged area is drawn once per block of rows, from the first of its rows inside
                // the block. Example: an area over rows 2 to 5 drawn one row at a time is painted
                // in each of those rows, clipped to that row, since top = max(2, row).
                const int top = std::max(merged.top, first);
                if (row != top)
                    continue;
                if (v > 0 && columns[v - 1] >= merged.left)
                    continue; // not the area's first shown column
                // Widens the rectangle over the following shown columns still inside the area;
                // hidden ones add no width.
                size_t lastV = v;
                while (lastV + 1 < columns.size() && columns[lastV + 1] <= merged.right)
                    ++lastV;
                const int bottom = std::min(merged.bottom, last);
                const QRectF rect(QPointF(edges[v], tops[static_cast<size_t>(row - first)]),
                                  QPointF(edges[lastV + 1], tops[static_cast<size_t>(bottom - first + 1)]));
                // The area is painted from its top-left cell, whichever part of it this block
                // shows.
                cellPainter.paintCell(painter, merged.left, merged.top, rect.toRect().adjusted(0, 0, -1, -1), state);
            }
        }
        // Cells draw their right and bottom edges; the block's own left and top close the frame.
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(QPointF(0, 0), QPointF(edges.back() - 1, 0));
        painter.drawLine(QPointF(0, 0), QPointF(0, tops.back() - 1));
        painter.restore();
        // Advances the cursor by the block's height, scaled to device pixels.
        s.y += tops.back() * scale;
        s.pageEmpty = false;
    };

    // Header lines repeat on every page of the grid; the fixed rows are always on its first page
    // and on later ones only with repeatFixedRows.
    auto drawHeading = [&](bool withFixedRows) {
        if (!options.headerLines.isEmpty()) {
            painter.save();
            painter.setFont(lineFont);
            painter.setPen(Qt::black);
            for (const QString& line : options.headerLines) {
                painter.drawText(QRectF(s.area.left(), s.y, s.area.width(), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
                s.y += lineHeight;
            }
            painter.restore();
            s.y += std::max(0.0, options.headerDistance) * s.paperHeight;
            s.pageEmpty = false;
        }
        if (withFixedRows && grid.fixedRows() > 0)
            drawRows(0, grid.fixedRows() - 1);
    };

    // No spacing at the top of an empty page.
    if (!s.pageEmpty)
        s.y += std::max(0.0, spacing) * s.paperHeight;
    // A grid kept with the next one needs all of itself on the page, and
    // the next one's start after it.
    const double needed = keepWithNext > 0.0 ? layout.headerLinesHeight + layout.rowsHeight + keepWithNext
                                             : startHeight(layout);
    // Only a page that already holds something is broken: a grid too tall even for an empty page
    // starts anyway.
    if (!s.pageEmpty && s.y + needed > s.area.bottom())
        s.newPage();
    drawHeading(true);
    double afterHeading = s.y;

    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        const double height = rowHeight(row) * scale;
        // A row taller than a page gets a page of its own rather than a run of empty ones.
        if (s.y + height > s.area.bottom() + 0.5 && s.y > afterHeading) {
            s.newPage();
            drawHeading(options.repeatFixedRows);
            afterHeading = s.y;
        }
        drawRows(row, row);
    }
    return s.ok;
}

// Returns false when begin never succeeded. The state is kept, so pageCount() stays readable once
// the job has ended.
bool GridPrintJob::end()
{
    if (!m_state)
        return false;
    State& s = *m_state;
    bool ok = s.ok;
    if (s.painter.isActive()) {
        s.finishPage();
        ok = s.painter.end() && ok;
    }
    // A printer left in its error state makes the job fail even if painting succeeded.
    if (s.printer && s.printer->printerState() == QPrinter::Error)
        ok = false;
    return ok;
}

bool printGrid(const DataGrid& grid, QPrinter& printer, const GridPrintOptions& options)
{
    GridPrintJob job;
    if (!job.begin(printer, options))
        return false;
    const bool added = job.addGrid(grid, options);
    // end() runs even when adding the grid failed, so the painter is always closed.
    return job.end() && added;
}

} // namespace gui
