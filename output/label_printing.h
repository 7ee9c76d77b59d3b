#pragma once
// Adhesive labels for the checked rows of the demand or the stock grid: one
// label per unit of a row's quantity, sheet rows first and then bar rows,
// placed in a grid of columns x rows cells per page. Each kind of label has
// a fixed number of line slots; a line whose box is unchecked stays empty
// but keeps its slot, and the block of slots is centred in its cell.
//
// The grid and its column positions come in as parameters, and so does the
// company name of the interface settings, so this file knows nothing of the
// main window or the settings dialogs.

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class project;
class TfDemandPrintSticker;
class TfInventoryPrintSticker;

namespace gui {
class DataGrid;
}

namespace output {

// The layout of a sheet of labels, as the label dialogs hold it.
struct LabelSheetSettings {
    int rows = 8;
    int columns = 3;
    int distanceBetweenRows = 10; // percent of the line height
    // Steps of half a percent of the page.
    int topMargin = 0;
    int leftMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int labelMargin = 0; // steps of half a percent of the cell width
    QFont font;
};

// The cells of a page, in printer pixels.
struct LabelGeometry {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int labelMargin = 0; // inside each cell, left and right
    int rows = 1;
    int columns = 1;
};

// Nothing when the rows, columns or margins leave no room for a label: a
// count below one, a negative margin, or a cell of no width or height.
std::optional<LabelGeometry> ComputeLabelGeometry(int pageWidth, int pageHeight, const LabelSheetSettings& settings);
QRect LabelCellRect(const LabelGeometry& geometry, int column, int row);
// Every cell of a page, row by row.
std::vector<QRect> LabelCellRects(const LabelGeometry& geometry);

// The gap between lines and the height of a block of slots.
double LabelLineGap(int lineHeight, int distanceBetweenRows);
int LabelBlockHeight(int slotCount, int lineHeight, int distanceBetweenRows);
// The top of line slot `slot` (0 first) of a label in cell row `row`.
int LabelSlotY(const LabelGeometry& geometry, int row, int lineHeight, int distanceBetweenRows, int slotCount,
               int slot);

// One line slot: a left-aligned text and a right-aligned one.
struct LabelSlot {
    QString left;
    QString right;
    bool leftBold = false; // the company line of a demand sheet label
};
using LabelLines = std::vector<LabelSlot>;

// The grid columns a label reads; -1 for none.
struct LabelColumns {
    int index = -1; // the check boxes
    int length = -1;
    int width = -1;
    int quantity = -1;
    int material = -1;
    int label = -1;
    int customer = -1;
    int bands[4] = {-1, -1, -1, -1}; // top, left, bottom, right
};
LabelColumns DemandLabelColumns(const class project& settings);
LabelColumns StockLabelColumns(const class project& settings);

// What a label shows, from the label dialog, and the texts it does not take
// from the grid.
struct LabelLineChoice {
    bool company = true;
    bool customer = true;
    bool label = true;
    bool size = true;
    bool edgeBand = true;
    bool material = true;
    bool date = true;
    bool customMessage = true;
    QString companyName;
    QString dateText;
    QString customText; // as typed
};

enum class LabelGridKind { Demand, Stock };

// No data row holds a length or a width.
bool IsLabelGridEmpty(const gui::DataGrid& grid, const LabelColumns& columns);
// A sheet row: both sizes greater than 0. A bar row: exactly one of them
// greater than 0, the other 0 or empty.
bool IsLabelSheetRow(const gui::DataGrid& grid, int row, const LabelColumns& columns);
bool IsLabelBarRow(const gui::DataGrid& grid, int row, const LabelColumns& columns);
// The labels a row asks for: its quantity, 0 for a quantity that is no
// whole number or is below 0.
qint64 LabelRowQuantity(const gui::DataGrid& grid, int row, const LabelColumns& columns);

struct LabelCounts {
    qint64 sheets = 0;
    qint64 bars = 0;
};
// The labels of the checked rows.
LabelCounts CountLabels(const gui::DataGrid& grid, const LabelColumns& columns);

// The labels of the checked rows in printing order: one per unit of
// quantity, the sheet rows (when `sheets`) and then the bar rows (when
// `bars`), each in grid order.
std::vector<LabelLines> BuildLabels(LabelGridKind kind, const gui::DataGrid& grid, const LabelColumns& columns,
                                    const LabelLineChoice& choice, bool sheets, bool bars);

// The lines of one label of each kind.
LabelLines DemandSheetLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                            const LabelLineChoice& choice);
LabelLines DemandBarLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                          const LabelLineChoice& choice);
LabelLines StockSheetLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                           const LabelLineChoice& choice);
LabelLines StockBarLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                         const LabelLineChoice& choice);

// Pages as separate print jobs, as a printer receives them; or all pages
// in one document, which a printer writing to a file needs, since each new
// job would overwrite the file of the one before.
enum class LabelJobs { OnePerPage, OneDocument };

struct LabelPrintResult {
    bool ok = true;
    bool noRoom = false; // the layout left no room; nothing was printed
    int labels = 0;
    int pages = 0;
    int jobs = 0;
};

// Prints the labels with the job title "Adhesive". Nothing is started when
// there are no labels or no room. A font too large for a cell is shrunk
// until the block of lines fits it, texts too wide are cut, and every label
// is clipped to its cell, so no label is drawn over its neighbour.
LabelPrintResult PrintLabelPages(QPrinter& printer, const std::vector<LabelLines>& labels,
                                 const LabelSheetSettings& settings, LabelJobs jobs);

// Draws one label into its cell; the painter's font is the label font.
void DrawLabel(QPainter& painter, const LabelGeometry& geometry, int column, int row, const LabelLines& lines,
               const QFont& font, int distanceBetweenRows);
// The label font, made smaller when a block of `slotCount` lines would not
// fit a cell of `cellHeight` on the device.
QFont FitLabelFont(const QFont& font, const QPainter& painter, int slotCount, int distanceBetweenRows,
                   int cellHeight);

// Today's date in the system's short date format.
QString LabelDateText();

enum class LabelCommandOutcome { EmptyGrid, Cancelled, NoLabels, NoRoom, Failed, Printed };

// The label commands of the demand and stock grids: count the labels into
// the dialog, show it, run the print dialog on `printer`, print. A layout
// without room and a failed print are reported to the person.
LabelCommandOutcome PrintDemandLabels(TfDemandPrintSticker& dialog, QPrinter& printer, const gui::DataGrid& grid,
                                      const class project& settings, const QString& companyName);
LabelCommandOutcome PrintInventoryLabels(TfInventoryPrintSticker& dialog, QPrinter& printer,
                                         const gui::DataGrid& grid, const class project& settings,
                                         const QString& companyName);

} // namespace output
