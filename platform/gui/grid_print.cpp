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
    double paperHeight = 0.0;
    double y = 0.0;       // where the next thing goes
    bool pageEmpty = true;
    int pages = 1;
    bool ok = true;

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
        if (!printer->newPage())
            ok = false;
        ++pages;
        y = area.top();
        pageEmpty = true;
    }
};

GridPrintJob::GridPrintJob() = default;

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
    s.area = QRectF(QPointF(left, top), QPointF(right, std::max(top + 1.0, bottom - numberHeight)));
    s.numberArea = QRectF(QPointF(left, s.area.bottom()), QPointF(right, bottom));
    s.y = s.area.top();
    return true;
}

bool GridPrintJob::addGrid(const DataGrid& grid, const GridPrintOptions& options, double spacing)
{
    if (!isActive())
        return false;
    State& s = *m_state;
    QPainter& painter = s.painter;

    // Column edges of the shown columns, in the grid's screen pixels, wide
    // enough that no text is cut on paper.
    const PaperSizes sizes = paperSizes(grid);
    auto rowHeight = [&sizes](int row) { return sizes.rowHeights[static_cast<size_t>(row)]; };
    std::vector<int> columns;
    std::vector<double> edges{0.0};
    for (int col = 0; col < grid.colCount(); ++col) {
        if (!grid.isColVisible(col))
            continue;
        columns.push_back(col);
        edges.push_back(edges.back() + sizes.colWidths[static_cast<size_t>(col)]);
    }
    if (columns.empty())
        return s.ok;

    const double screenDpi = grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96.0;
    double scale = s.printer->logicalDpiX() / screenDpi;
    if (options.fitToPageWidth && edges.back() * scale > s.area.width())
        scale = s.area.width() / edges.back();

    const QFont lineFont = headerFont();
    const double lineHeight = QFontMetricsF(lineFont, s.printer).height();
    double headerLinesHeight = 0.0;
    if (!options.headerLines.isEmpty())
        headerLinesHeight = lineHeight * options.headerLines.size()
            + std::max(0.0, options.headerDistance) * s.paperHeight;
    double fixedHeight = 0.0;
    for (int row = 0; row < grid.fixedRows(); ++row)
        fixedHeight += rowHeight(row) * scale;

    GridPainter cellPainter(grid);
    CellPaintState state;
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
                const int top = std::max(merged.top, first);
                if (row != top)
                    continue;
                if (v > 0 && columns[v - 1] >= merged.left)
                    continue; // not the area's first shown column
                size_t lastV = v;
                while (lastV + 1 < columns.size() && columns[lastV + 1] <= merged.right)
                    ++lastV;
                const int bottom = std::min(merged.bottom, last);
                const QRectF rect(QPointF(edges[v], tops[static_cast<size_t>(row - first)]),
                                  QPointF(edges[lastV + 1], tops[static_cast<size_t>(bottom - first + 1)]));
                cellPainter.paintCell(painter, merged.left, merged.top, rect.toRect().adjusted(0, 0, -1, -1), state);
            }
        }
        // Cells draw their right and bottom edges; the block's own left and top close the frame.
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(QPointF(0, 0), QPointF(edges.back() - 1, 0));
        painter.drawLine(QPointF(0, 0), QPointF(0, tops.back() - 1));
        painter.restore();
        s.y += tops.back() * scale;
        s.pageEmpty = false;
    };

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

    if (!s.pageEmpty)
        s.y += std::max(0.0, spacing) * s.paperHeight;
    const double firstRow = grid.dataRowCount() > 0 ? rowHeight(grid.firstDataRow()) * scale : 0.0;
    if (!s.pageEmpty && s.y + headerLinesHeight + fixedHeight + firstRow > s.area.bottom())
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
    return job.end() && added;
}

} // namespace gui
