#pragma once
// Printing data grids through Qt's printer. A grid prints its shown columns
// and all its rows with grid lines and cell colours, scaled down to the
// page width when asked, breaking pages between rows and repeating its
// fixed (header) rows and header lines at the top of every page.
//
// Several grids print one under another in one job: begin(), then
// addGrid() for each (each with the gap to leave above it), then end().
// Each grid is drawn when it is added, so one grid may be changed and added
// again (a title grid reused for every title). Nothing here shows a dialog
// or a message: callers run the print dialog and report failures.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;

namespace gui {

class DataGrid;

struct GridPrintOptions {
    QString title;            // the job's document name
    QStringList headerLines;  // printed above the grid on every page it covers
    double headerDistance = 0.01; // gap under the header lines, fraction of the page height
    // Margins as fractions of the page's width (left, right) and height (top, bottom).
    double marginLeft = 0.05;
    double marginTop = 0.05;
    double marginRight = 0.05;
    double marginBottom = 0.05;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool fitToPageWidth = true;   // a wider grid is shrunk to one page wide
    bool repeatFixedRows = true;  // the fixed rows head every page
    bool pageNumbers = true;
    QString pageNumberFormat = QStringLiteral("%1"); // %1 the page number
};

class GridPrintJob {
public:
    GridPrintJob();
    ~GridPrintJob();
    GridPrintJob(const GridPrintJob&) = delete;
    GridPrintJob& operator=(const GridPrintJob&) = delete;

    // Page settings (title, margins, orientation, page numbers) come from
    // these options for the whole job. False when the printer cannot start.
    bool begin(QPrinter& printer, const GridPrintOptions& options);
    // `spacing` is the gap above the grid as a fraction of the page height,
    // left out at the top of a page. Grid settings (header lines, fitting,
    // repeated rows) come from `options`.
    bool addGrid(const DataGrid& grid, const GridPrintOptions& options, double spacing = 0.0);
    // A title grid, then its grid: the title starts a new page with the
    // grid's header and first row rather than end a page alone.
    bool addTitledGrid(const DataGrid& title, const DataGrid& grid, const GridPrintOptions& options,
                       double titleSpacing, double gridSpacing);
    // Finishes the last page and the job; false when anything failed.
    bool end();

    bool isActive() const;
    int pageCount() const; // pages started so far

private:
    struct State;
    struct Layout;
    Layout layoutOf(const DataGrid& grid, const GridPrintOptions& options) const;
    double startHeight(const Layout& layout) const;
    bool place(const DataGrid& grid, const Layout& layout, const GridPrintOptions& options, double spacing,
               double keepWithNext);

    std::unique_ptr<State> m_state;
};

// One grid as one job.
bool printGrid(const DataGrid& grid, QPrinter& printer, const GridPrintOptions& options);

} // namespace gui
