/*
 * Turns the checked rows of a demand or stock grid into labels and prints them in a grid of equal
 * cells on each page. The project's column slots become a LabelColumns. BuildLabels sorts the rows
 * into sheet and bar rows, builds each label's line slots by grid kind, and repeats them once per
 * unit of quantity. PrintLabelPages derives the cell geometry from the printer's size and opens
 * pages through LabelJobRun. It fits the font once per slot count and draws each label with
 * DrawLabel, which places lines through LabelSlotY. Cells fill row by row, and a new page opens
 * only when the first cell comes round again.
 */
#include "output/label_printing.h"

#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "output/grid_row_kinds.h"
#include "output/label_texts.h"
#include "platform/gui/data_grid.h"
#include "platform/localtime.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace output {

namespace {

bool hasColumn(const gui::DataGrid& grid, int col)
{
    // A column of -1 or past the grid's last counts as absent.
    return col >= 0 && col < grid.colCount();
}

QString cellText(const gui::DataGrid& grid, int col, int row)
{
    // An absent column reads as empty text, so its line slot stays blank rather than failing.
    return hasColumn(grid, col) ? grid.cellText(col, row) : QString();
}

bool isUnset(const gui::DataGrid& grid, int col, int row)
{
    // An absent column counts as unset, so it never makes a grid look filled.
    return !hasColumn(grid, col) || grid.isCellUnset(col, row);
}

// Blanks and control characters trimmed, as the grids' own rules trim.
QString trimmedCell(const gui::DataGrid& grid, int col, int row)
{
    const QString text = cellText(grid, col, row);
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every code unit at or below 0x20 is stripped from both ends, so " 3/4\t" becomes "3/4";
    // blanks inside are kept.
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

fractional_double cellFraction(const gui::DataGrid& grid, int col, int row)
{
    return ParseFraction(trimmedCell(grid, col, row).toStdU16String());
}

// A bar's one size: the length, or the width when the length is 0.
QString barSizeText(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    fractional_double size = cellFraction(grid, columns.length, row);
    // A length at or below 1e-6, or empty, falls back to the width: length 0 and width 600 give
    // "600". When both are 0, the width's 0 is shown.
    if (FractionToDouble(size) <= 1e-6)
        size = cellFraction(grid, columns.width, row);
    return gui::formatCellReal(FractionToDouble(size));
}

QString pieceSizeText(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    // The raw cell texts are used, neither trimmed nor parsed: "800" and "500" give "800 x 500",
    // and an absent length gives " x 500".
    return cellText(grid, columns.length, row) + QStringLiteral(" x ") + cellText(grid, columns.width, row);
}

QString shown(bool on, const QString& text)
{
    return on ? text : QString();
}

bool isChecked(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    // Without a check-box column no row counts as checked, so nothing is counted or printed.
    return hasColumn(grid, columns.index) && grid.isChecked(columns.index, row);
}

// The block must also fit a cell whose height is given; a font that cannot
// shrink further is clipped by its cell instead.
constexpr int kMaxFontFits = 32;
// Point sizes never shrink below this floor.
constexpr double kSmallestFontPoints = 1.0;

} // namespace

std::optional<LabelGeometry> ComputeLabelGeometry(int pageWidth, int pageHeight, const LabelSheetSettings& s)
{
    // A page or count of zero or less gives no layout.
    if (s.rows < 1 || s.columns < 1 || pageWidth <= 0 || pageHeight <= 0)
        return std::nullopt;
    if (s.topMargin < 0 || s.leftMargin < 0 || s.bottomMargin < 0 || s.rightMargin < 0 || s.labelMargin < 0)
        return std::nullopt;
    // A margin step is half a percent: exact integer arithmetic truncates
    // as the real product would without its rounding noise.
    const auto halfPercent = [](int size, int steps) {
        // Example: a page 4960 wide with 3 steps (1.5%) gives 4960*3/200 = 74, truncated from
        // 74.4. The qint64 product keeps size*steps from overflowing an int.
        return static_cast<int>(static_cast<qint64>(size) * steps / 200);
    };
    LabelGeometry g;
    g.rows = s.rows;
    g.columns = s.columns;
    g.top = halfPercent(pageHeight, s.topMargin);
    g.left = halfPercent(pageWidth, s.leftMargin);
    g.bottom = halfPercent(pageHeight, s.bottomMargin);
    g.right = halfPercent(pageWidth, s.rightMargin);
    const int usableWidth = pageWidth - g.left - g.right;
    const int usableHeight = pageHeight - g.top - g.bottom;
    // Margins that together reach the page size leave no room.
    if (usableWidth <= 0 || usableHeight <= 0)
        return std::nullopt;
    // Integer division leaves the remainder unused at the right and bottom: 4801 usable over 3
    // columns gives cells of 1600.
    g.cellWidth = usableWidth / s.columns;
    g.cellHeight = usableHeight / s.rows;
    if (g.cellWidth <= 0 || g.cellHeight <= 0)
        return std::nullopt;
    g.labelMargin = halfPercent(g.cellWidth, s.labelMargin);
    // Both label margins together must leave some text width inside the cell.
    if (2 * g.labelMargin >= g.cellWidth)
        return std::nullopt;
    return g;
}

QRect LabelCellRect(const LabelGeometry& g, int column, int row)
{
    // Column and row count from 0 and are offset by the left and top page margins.
    return QRect(column * g.cellWidth + g.left, row * g.cellHeight + g.top, g.cellWidth, g.cellHeight);
}

std::vector<QRect> LabelCellRects(const LabelGeometry& g)
{
    std::vector<QRect> cells;
    // Row-major order, the same order in which PrintLabelPages fills cells.
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            cells.push_back(LabelCellRect(g, c, r));
    return cells;
}

double LabelLineGap(int lineHeight, int distanceBetweenRows)
{
    // Example: line height 50 and distance 10 give a gap of 5.0.
    return distanceBetweenRows * static_cast<double>(lineHeight) / 100.0;
}

int LabelBlockHeight(int slotCount, int lineHeight, int distanceBetweenRows)
{
    if (slotCount <= 0)
        return 0;
    // n lines have n-1 gaps: 6 slots of 50 with gap 5 give 300 + 25 = 325.
    return static_cast<int>(slotCount * lineHeight + (slotCount - 1) * LabelLineGap(lineHeight, distanceBetweenRows));
}

int LabelSlotY(const LabelGeometry& g, int row, int lineHeight, int distanceBetweenRows, int slotCount, int slot)
{
    const double gap = LabelLineGap(lineHeight, distanceBetweenRows);
    const int block = LabelBlockHeight(slotCount, lineHeight, distanceBetweenRows);
    // Centres the block in the cell. With cellHeight 600, top 100, row 0 and block 325, slot 0 is
    // at 100 + 300 - 162 = 238 and slot 1 is at 238 + 55 = 293. The gap stays real until the
    // product, so truncation does not add up over slots.
    return row * g.cellHeight + g.top + g.cellHeight / 2 - block / 2 +
           static_cast<int>((lineHeight + gap) * slot);
}

LabelColumns DemandLabelColumns(const class project& p)
{
    LabelColumns c;
    c.index = p.parts_index_col;
    c.length = p.parts_length_col;
    c.width = p.parts_width_col;
    c.quantity = p.parts_quantity_col;
    c.material = p.parts_material_col;
    c.label = p.parts_label_col;
    c.customer = p.parts_customer_col;
    // Same order as LabelColumns::bands: top, left, bottom, right.
    c.bands[0] = p.parts_band_top_col;
    c.bands[1] = p.parts_band_left_col;
    c.bands[2] = p.parts_band_bottom_col;
    c.bands[3] = p.parts_band_right_col;
    return c;
}

LabelColumns StockLabelColumns(const class project& p)
{
    LabelColumns c;
    c.index = p.stock_index_col;
    c.length = p.stock_length_col;
    c.width = p.stock_width_col;
    c.quantity = p.stock_quantity_col;
    c.material = p.stock_material_col;
    c.label = p.stock_label_col;
    return c;
}

bool IsLabelGridEmpty(const gui::DataGrid& grid, const LabelColumns& columns)
{
    // Rows before firstDataRow are headers. The first set, non-empty length or width ends the
    // search.
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col : {columns.length, columns.width})
            if (!isUnset(grid, col, row) && !grid.cellText(col, row).isEmpty())
                return false;
    return true;
}

bool IsLabelSheetRow(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    // Sorting a row into sheet or bar is left to IsSheetGridRow and IsBarGridRow with this grid's
    // size columns.
    return IsSheetGridRow(grid, row, columns.length, columns.width);
}

bool IsLabelBarRow(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    return IsBarGridRow(grid, row, columns.length, columns.width);
}

qint64 LabelRowQuantity(const gui::DataGrid& grid, int row, const LabelColumns& columns)
{
    if (!hasColumn(grid, columns.quantity))
        return 0;
    // A value that is not a whole number gives nothing. That, zero and negatives all become 0
    // labels.
    const std::optional<qint64> quantity = grid.cellValue(columns.quantity, row).toInteger();
    return quantity && *quantity > 0 ? *quantity : 0;
}

LabelCounts CountLabels(const gui::DataGrid& grid, const LabelColumns& columns)
{
    LabelCounts counts;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (!isChecked(grid, row, columns))
            continue;
        // The bar test comes first. A row that is neither kind adds nothing.
        if (IsLabelBarRow(grid, row, columns))
            counts.bars += LabelRowQuantity(grid, row, columns);
        else if (IsLabelSheetRow(grid, row, columns))
            counts.sheets += LabelRowQuantity(grid, row, columns);
    }
    return counts;
}

LabelLines DemandSheetLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                            const LabelLineChoice& choice)
{
    QStringList bands;
    for (int col : columns.bands)
        bands << cellText(grid, col, row);
    // Six slots, and only the company slot is bold. The four band texts are joined with '*', so a
    // row with one band "ABS" on top gives "ABS***".
    return {
        {shown(choice.company, choice.companyName), shown(choice.date, choice.dateText), true},
        {shown(choice.customer, cellText(grid, columns.customer, row)),
         shown(choice.material, cellText(grid, columns.material, row))},
        {shown(choice.label, cellText(grid, columns.label, row)), {}},
        {shown(choice.size, pieceSizeText(grid, row, columns)), {}},
        {shown(choice.edgeBand, bands.join(QLatin1Char('*'))), {}},
        {shown(choice.customMessage, choice.customText), {}},
    };
}

LabelLines DemandBarLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                          const LabelLineChoice& choice)
{
    // Five slots: like the sheet label but with no edge band line and no bold company.
    return {
        {shown(choice.company, choice.companyName), shown(choice.date, choice.dateText)},
        {shown(choice.customer, cellText(grid, columns.customer, row)),
         shown(choice.material, cellText(grid, columns.material, row))},
        {shown(choice.label, cellText(grid, columns.label, row)), {}},
        {shown(choice.size, barSizeText(grid, row, columns)), {}},
        {shown(choice.customMessage, choice.customText), {}},
    };
}

LabelLines StockSheetLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                           const LabelLineChoice& choice)
{
    // Four slots. The label shares its line with the material, and no customer or date is shown.
    return {
        {shown(choice.company, choice.companyName), {}},
        {shown(choice.label, cellText(grid, columns.label, row)),
         shown(choice.material, cellText(grid, columns.material, row))},
        {shown(choice.size, pieceSizeText(grid, row, columns)), {}},
        {shown(choice.customMessage, choice.customText), {}},
    };
}

LabelLines StockBarLabel(const gui::DataGrid& grid, int row, const LabelColumns& columns,
                         const LabelLineChoice& choice)
{
    // Four slots, and neither material nor date is shown.
    return {
        {shown(choice.company, choice.companyName), {}},
        {shown(choice.label, cellText(grid, columns.label, row)), {}},
        {shown(choice.size, barSizeText(grid, row, columns)), {}},
        {shown(choice.customMessage, choice.customText), {}},
    };
}

std::vector<LabelLines> BuildLabels(LabelGridKind kind, const gui::DataGrid& grid, const LabelColumns& columns,
                                    const LabelLineChoice& choice, bool sheets, bool bars)
{
    std::vector<LabelLines> labels;
    // Each call makes one pass over the grid for one kind, so all sheet labels come before any bar
    // label.
    const auto addRows = [&](bool barRows) {
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
            if (!isChecked(grid, row, columns))
                continue;
            if (barRows ? !IsLabelBarRow(grid, row, columns) : !IsLabelSheetRow(grid, row, columns))
                continue;
            const qint64 quantity = LabelRowQuantity(grid, row, columns);
            // Rows asking for no labels are skipped before their lines are built.
            if (quantity == 0)
                continue;
            LabelLines lines;
            if (kind == LabelGridKind::Demand)
                lines = barRows ? DemandBarLabel(grid, row, columns, choice)
                                : DemandSheetLabel(grid, row, columns, choice);
            else
                lines = barRows ? StockBarLabel(grid, row, columns, choice)
                                : StockSheetLabel(grid, row, columns, choice);
            // One copy per unit: a quantity of 3 adds three identical entries, so the vector grows
            // with the sum of quantities.
            for (qint64 i = 0; i < quantity; ++i)
                labels.push_back(lines);
        }
    };
    if (sheets)
        addRows(false);
    if (bars)
        addRows(true);
    return labels;
}

QFont FitLabelFont(const QFont& font, const QPainter& painter, int slotCount, int distanceBetweenRows,
                   int cellHeight)
{
    QFont fitted = font;
    // Each attempt scales by cell height over block height, clamped to 0.5 to 0.97, so a step
    // shrinks at least 3% and at most half. Example: cell 300, block 325 gives ratio 0.923, and 12
    // pt becomes about 11.08 pt. The loop stops on a fit, at the floor, or after kMaxFontFits
    // attempts.
    for (int attempt = 0; attempt < kMaxFontFits; ++attempt) {
        const QFontMetrics metrics(fitted, painter.device());
        const int block = LabelBlockHeight(slotCount, metrics.height(), distanceBetweenRows);
        // A block of 0 (no slots) needs no fitting.
        if (block <= cellHeight || block <= 0)
            break;
        const double ratio = std::clamp(static_cast<double>(cellHeight) / block, 0.5, 0.97);
        // A point size of 0 or less means the font was sized in pixels, so the pixel branch
        // shrinks it instead.
        if (fitted.pointSizeF() > 0) {
            if (fitted.pointSizeF() <= kSmallestFontPoints)
                break;
            fitted.setPointSizeF(std::max(kSmallestFontPoints, fitted.pointSizeF() * ratio));
        } else {
            if (fitted.pixelSize() <= 1)
                break;
            fitted.setPixelSize(std::max(1, static_cast<int>(fitted.pixelSize() * ratio)));
        }
    }
    return fitted;
}

void DrawLabel(QPainter& painter, const LabelGeometry& g, int column, int row, const LabelLines& lines,
               const QFont& font, int distanceBetweenRows)
{
    const int slotCount = static_cast<int>(lines.size());
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics plain(font, painter.device());
    const QFontMetrics bold(boldFont, painter.device());
    // The plain font's height spaces every slot, bold ones included.
    const int lineHeight = plain.height();
    // The text width between the two label margins, never negative.
    const int available = std::max(0, g.cellWidth - 2 * g.labelMargin);
    const int leftX = column * g.cellWidth + g.left + g.labelMargin;
    const int rightEdge = (column + 1) * g.cellWidth + g.left - g.labelMargin;

    painter.save();
    // save and restore keep this cell's clip and pen from reaching the next label.
    painter.setClipRect(LabelCellRect(g, column, row));
    painter.setPen(Qt::black);
    for (int k = 0; k < slotCount; ++k) {
        const LabelSlot& slot = lines[static_cast<size_t>(k)];
        const int y = LabelSlotY(g, row, lineHeight, distanceBetweenRows, slotCount, k);
        int rightWidth = 0;
        // The right text is drawn first so its width is known when the left text is cut.
        if (!slot.right.isEmpty()) {
            const QString right = plain.elidedText(slot.right, Qt::ElideRight, available);
            rightWidth = plain.horizontalAdvance(right);
            painter.setFont(font);
            // drawText takes a baseline, so the slot top is moved down by the ascent.
            painter.drawText(QPoint(rightEdge - rightWidth, y + plain.ascent()), right);
        }
        if (slot.left.isEmpty())
            continue;
        const QFontMetrics& metrics = slot.leftBold ? bold : plain;
        // The left text gives way to the right one on a shared line.
        const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
        // Example: 500 available, a right text of 120 and a space of 10 leave 370 for the left
        // text.
        const int room = rightWidth > 0 ? std::max(0, available - rightWidth - gap) : available;
        const QString left = metrics.elidedText(slot.left, Qt::ElideRight, room);
        painter.setFont(slot.leftBold ? boldFont : font);
        painter.drawText(QPoint(leftX, y + metrics.ascent()), left);
    }
    // The chosen font again for whatever follows, bold or not as chosen.
    painter.setFont(font);
    painter.restore();
}

namespace {

// The print jobs of one run: a page opens a job, or a page of the one job.
class LabelJobRun {
public:
    // Holds a reference to the printer, which must outlive the run.
    LabelJobRun(QPrinter& printer, LabelJobs jobs)
        : m_printer(printer)
        , m_jobs(jobs)
    {
    }
    // Ends an open job even when PrintLabelPages leaves its loop early.
    ~LabelJobRun() { end(); }
    LabelJobRun(const LabelJobRun&) = delete;
    LabelJobRun& operator=(const LabelJobRun&) = delete;

    bool startPage()
    {
        // In one-document mode, later pages go through newPage on the open painter.
        if (m_painter && m_jobs == LabelJobs::OneDocument) {
            if (!m_printer.newPage())
                return false;
            ++m_pages;
            return true;
        }
        // For one job per page the previous job ends first; beginning a new painter on the printer
        // then starts the next job.
        if (m_painter && !end())
            return false;
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(&m_printer))
            return false;
        m_painter = std::move(painter);
        ++m_jobCount;
        ++m_pages;
        return true;
    }
    // Ends the open job; false when the printer reports an error.
    bool end()
    {
        if (!m_painter)
            return true;
        // The painter is dropped even when end fails, so a later startPage begins afresh.
        const bool ended = m_painter->end();
        m_painter.reset();
        return ended && m_printer.printerState() != QPrinter::Error;
    }
    // Valid only after a successful startPage.
    QPainter& painter() { return *m_painter; }
    int pages() const { return m_pages; }
    int jobs() const { return m_jobCount; }

private:
    QPrinter& m_printer;
    LabelJobs m_jobs;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
    int m_jobCount = 0;
};

} // namespace

LabelPrintResult PrintLabelPages(QPrinter& printer, const std::vector<LabelLines>& labels,
                                 const LabelSheetSettings& settings, LabelJobs jobs)
{
    LabelPrintResult result;
    // No labels: ok stays true with zero counts, and no job is started.
    if (labels.empty())
        return result;
    // The geometry is measured in the printer's device pixels.
    const std::optional<LabelGeometry> geometry = ComputeLabelGeometry(printer.width(), printer.height(), settings);
    if (!geometry) {
        result.ok = false;
        result.noRoom = true;
        return result;
    }
    printer.setDocName(labeltext::jobTitle());

    LabelJobRun run(printer, jobs);
    // Label kinds differ in slot count, so one fitted font per count is reused for the whole run.
    std::map<int, QFont> fittedFonts; // by slot count
    int c = 0;
    int r = 0;
    for (const LabelLines& lines : labels) {
        // Cell (0, 0) marks the start of every page, the first label's included.
        if (c == 0 && r == 0) {
            if (!run.startPage()) {
                result.ok = false;
                // Only labels already drawn are counted; run.end below still closes the job.
                break;
            }
            // Each job's new painter starts without the label font.
            run.painter().setFont(settings.font);
        }
        const int slotCount = static_cast<int>(lines.size());
        auto fitted = fittedFonts.find(slotCount);
        if (fitted == fittedFonts.end())
            fitted = fittedFonts
                         .emplace(slotCount, FitLabelFont(settings.font, run.painter(), slotCount,
                                                          settings.distanceBetweenRows, geometry->cellHeight))
                         .first;
        DrawLabel(run.painter(), *geometry, c, r, lines, fitted->second, settings.distanceBetweenRows);
        ++result.labels;
        // Moves row-major through the cells; after the last cell, the next label opens a new page.
        if (++c == geometry->columns) {
            c = 0;
            if (++r == geometry->rows)
                r = 0;
        }
    }
    // Fails also when the printer reports an error after the last page.
    if (!run.end())
        result.ok = false;
    result.pages = run.pages();
    result.jobs = run.jobs();
    return result;
}

QString LabelDateText()
{
    const platform::LocalDateTime now = platform::localNow();
    // The local date's fields become a QDate, formatted in the system locale's short format.
    return QLocale::system().toString(QDate(now.year, now.month, now.day), QLocale::ShortFormat);
}

} // namespace output
