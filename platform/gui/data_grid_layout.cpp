// The data grid's geometry, scrolling and painting. Fixed rows and columns
// stay in place; the rest scrolls by pixels.

#include "platform/gui/data_grid.h"

#include "platform/gui/grid_editors.h"
#include "platform/gui/grid_painter.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace gui {

// Both arrays are running sums: m_colX[c] is column c's left edge in content pixels and
// m_colX[colCount()] is the full width. Hidden columns add nothing, so widths 50, hidden 30 and 70
// give 0, 50, 50, 120. The arrays are rebuilt only while m_geometryValid is false.
void DataGrid::updateGeometryCache() const
{
    if (m_geometryValid)
        return;
    m_colX.assign(static_cast<size_t>(colCount()) + 1, 0);
    for (int c = 0; c < colCount(); ++c)
        m_colX[static_cast<size_t>(c) + 1] = m_colX[static_cast<size_t>(c)] + (isColVisible(c) ? colWidth(c) : 0);
    m_rowY.assign(static_cast<size_t>(rowCount()) + 1, 0);
    for (int r = 0; r < rowCount(); ++r)
        m_rowY[static_cast<size_t>(r) + 1] = m_rowY[static_cast<size_t>(r)] + rowHeight(r);
    m_geometryValid = true;
}

int DataGrid::colX(int col) const
{
    updateGeometryCache();
    // Clamping lets colX(colCount()) give the right edge of the last column. Indexes out of range
    // give 0 or the full width.
    return m_colX[static_cast<size_t>(std::clamp(col, 0, colCount()))];
}

int DataGrid::rowY(int row) const
{
    updateGeometryCache();
    return m_rowY[static_cast<size_t>(std::clamp(row, 0, rowCount()))];
}

int DataGrid::fixedWidth() const
{
    // The fixed part's width is the left edge of the first scrolling column.
    return colX(fixedCols());
}

int DataGrid::fixedHeight() const
{
    return rowY(fixedRows());
}

void DataGrid::updateScrollBars()
{
    const QSize size = viewport()->size();
    const int totalWidth = colX(colCount());
    const int totalHeight = rowY(rowCount());
    // Columns that stand over or under a partner's scroll as far as the
    // partner's do, whichever of the two shows less of them.
    int shownWidth = size.width();
    if (m_widthPartner)
        shownWidth = std::min(shownWidth, m_widthPartner->viewport()->width());
    // The range is the content the view cannot show. For example, 1000 pixels of columns in a
    // 600-pixel view scroll from 0 to 400.
    horizontalScrollBar()->setRange(0, std::max(0, totalWidth - shownWidth));
    // A page is the scrolling part of the view, since the fixed part never moves.
    horizontalScrollBar()->setPageStep(std::max(1, size.width() - fixedWidth()));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, totalHeight - size.height()));
    verticalScrollBar()->setPageStep(std::max(1, size.height() - fixedHeight()));
    verticalScrollBar()->setSingleStep(std::max(1, defaultRowHeight()));
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    // The partner's horizontal range depends on this grid's width, so it is worked out again here.
    if (m_widthPartner)
        m_widthPartner->updateScrollBars();
    placeEditor();
}

// The offsets are ignored. Painting reads the scroll bars' values directly, and repainting
// everything keeps the base class from shifting pixels, which would drag the fixed rows and
// columns along.
void DataGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

bool DataGrid::widenColumnsToTitles()
{
    // Two pixels either side of the text, as the painter leaves them, and a
    // little air so a title never touches its border.
    constexpr int kTitlePadding = 4 + 6;
    bool changed = false;
    // Only title rows are measured, and for a merged title only its first cell.
    for (int row = 0; row < fixedRows(); ++row) {
        for (int col = 0; col < colCount(); ++col) {
            const GridRect area = mergedArea(col, row);
            if (area.left != col || area.top != row)
                continue; // not the merged area's first cell
            const QString text = cellText(col, row);
            if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                continue;
            int shown = 0;
            int last = -1;
            for (int c = area.left; c <= area.right; ++c) {
                if (isColVisible(c) && colWidth(c) > 0) {
                    shown += colWidth(c);
                    last = c;
                }
            }
            // A title spanning only hidden or zero-width columns has nowhere to grow.
            if (last < 0)
                continue;
            // A picture at the cell's edge (a list's arrow) takes its own room.
            const int picture = GridPainter(*this).pictureRoom(col, row);
            const int need = QFontMetrics(cellFont(col, row)).horizontalAdvance(text) + kTitlePadding + picture;
            if (need > shown) {
                // The missing width all goes to the last shown column of the title. For example,
                // text 80 plus padding 10 plus a 16-pixel picture needs 106; against 90 shown,
                // that column grows by 16.
                setColWidth(last, colWidth(last) + need - shown);
                changed = true;
            }
        }
    }
    return changed;
}

// Measures every row, titles included, but skips cells merged across columns. Need is capped at
// maxWidth, and columns only ever widen.
bool DataGrid::widenColumnsToTexts(int maxWidth)
{
    const GridPainter painter(*this);
    bool changed = false;
    for (int col = 0; col < colCount(); ++col) {
        if (!isColVisible(col))
            continue;
        int need = 0;
        for (int row = 0; row < rowCount(); ++row) {
            const GridRect area = mergedArea(col, row);
            if (area.left != area.right)
                continue;
            need = std::max(need, painter.textRoomWidth(col, row));
        }
        need = std::min(need, maxWidth);
        if (need > colWidth(col)) {
            setColWidth(col, need);
            changed = true;
        }
    }
    return changed;
}

int DataGrid::columnsWidth() const
{
    updateGeometryCache();
    return colX(colCount());
}

// Rectangles are in viewport pixels, taken from the whole merged area. The scroll offset applies
// only to areas starting outside the fixed rows or columns. For example, edges 300 and 380 with a
// scroll of 100 give x 200, width 80. A hidden column gives an empty rectangle.
QRect DataGrid::cellRect(int col, int row) const
{
    if (!isValidCell(col, row))
        return {};
    const GridRect area = mergedArea(col, row);
    const int dx = area.left >= fixedCols() ? horizontalScrollBar()->value() : 0;
    const int dy = area.top >= fixedRows() ? verticalScrollBar()->value() : 0;
    const int left = colX(area.left) - dx;
    const int right = colX(area.right + 1) - dx;
    const int top = rowY(area.top) - dy;
    const int bottom = rowY(area.bottom + 1) - dy;
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

// Points over the fixed part are searched among the fixed columns, unscrolled. Other points have
// the scroll value added and are searched among the rest. upper_bound skips past equal edges, so
// with edges 0, 50, 50, 120, x 50 gives column 2 and never the hidden column 1. Points past the
// last edge give -1.
int DataGrid::colAtX(int x) const
{
    updateGeometryCache();
    if (x < 0)
        return -1;
    int first = 0;
    int last = fixedCols();
    int content = x;
    if (x >= fixedWidth()) {
        first = fixedCols();
        last = colCount();
        content = x + horizontalScrollBar()->value();
    }
    const auto begin = m_colX.begin() + first;
    const auto end = m_colX.begin() + last + 1;
    const auto it = std::upper_bound(begin, end, content);
    const int col = static_cast<int>(it - m_colX.begin()) - 1;
    if (col < first || col >= last || content >= m_colX[static_cast<size_t>(col) + 1])
        return -1;
    return col;
}

// Rows work the same way as columns in colAtX, with the vertical scroll value.
int DataGrid::rowAtY(int y) const
{
    updateGeometryCache();
    if (y < 0)
        return -1;
    int first = 0;
    int last = fixedRows();
    int content = y;
    if (y >= fixedHeight()) {
        first = fixedRows();
        last = rowCount();
        content = y + verticalScrollBar()->value();
    }
    const auto begin = m_rowY.begin() + first;
    const auto end = m_rowY.begin() + last + 1;
    const auto it = std::upper_bound(begin, end, content);
    const int row = static_cast<int>(it - m_rowY.begin()) - 1;
    if (row < first || row >= last || content >= m_rowY[static_cast<size_t>(row) + 1])
        return -1;
    return row;
}

GridCoord DataGrid::cellAt(const QPoint& point) const
{
    const int col = colAtX(point.x());
    const int row = rowAtY(point.y());
    if (col < 0 || row < 0)
        return {};
    return {col, row};
}

QRect DataGrid::checkBoxRect(int col, int row) const
{
    if (!hasCheckBox(col, row))
        return {};
    return GridPainter::checkBoxRect(cellRect(col, row), m_store.checkAlignment(col, row));
}

// Only the title band has borders. A border is within three pixels of a shown column's right edge;
// scrolling columns whose edge sits under the fixed part are skipped. The leftmost match wins.
int DataGrid::columnBorderAt(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= fixedHeight())
        return -1;
    for (int c = 0; c < colCount(); ++c) {
        if (!isColVisible(c))
            continue;
        const int dx = c >= fixedCols() ? horizontalScrollBar()->value() : 0;
        const int right = colX(c + 1) - dx;
        if (c >= fixedCols() && right <= fixedWidth())
            continue;
        if (std::abs(point.x() - right) <= 3)
            return c;
    }
    return -1;
}

// A column hidden under the fixed part is lined up at fixedWidth(). One past the view's right side
// is scrolled just enough to show its right edge, but never so far that its left edge slides under
// the fixed part. For example, fixed width 40, view 400, edges 500 and 600, scroll 0 give min(200,
// 460) = 200.
void DataGrid::scrollToCell(int col, int row)
{
    if (!isValidCell(col, row))
        return;
    const QSize size = viewport()->size();
    if (col >= fixedCols() && isColVisible(col)) {
        const int left = colX(col);
        const int right = colX(col + 1);
        int value = horizontalScrollBar()->value();
        if (left - value < fixedWidth())
            value = left - fixedWidth();
        else if (right - value > size.width())
            value = std::min(right - size.width(), left - fixedWidth());
        horizontalScrollBar()->setValue(value);
    }
    if (row >= fixedRows()) {
        const int top = rowY(row);
        const int bottom = rowY(row + 1);
        int value = verticalScrollBar()->value();
        if (top - value < fixedHeight())
            value = top - fixedHeight();
        else if (bottom - value > size.height())
            value = std::min(bottom - size.height(), top - fixedHeight());
        verticalScrollBar()->setValue(value);
    }
}

// The editor covers the cell less its last pixel on the right and bottom, and hides while the cell
// has no area on screen.
void DataGrid::placeEditor()
{
    if (!m_editor)
        return;
    QWidget* w = m_editor->widget();
    const QRect rect = cellRect(m_editCell.col, m_editCell.row);
    if (rect.isEmpty()) {
        w->hide();
        return;
    }
    w->setGeometry(rect.adjusted(0, 0, -1, -1));
    w->show();
}

// Uses the default row height, not the real ones, and never less than one row. For example, a
// 500-pixel view with 20 fixed pixels and 24-pixel rows gives 20.
int DataGrid::visibleRowsPerPage() const
{
    const int height = viewport()->height() - fixedHeight();
    return std::max(1, height / std::max(1, defaultRowHeight()));
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    updateGeometryCache();

    const GridPainter cellPainter(*this);
    const GridRect selected = selection();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int fw = std::min(fixedWidth(), width);
    const int fh = std::min(fixedHeight(), height);

    struct Region {
        bool fixedRowsPart;
        bool fixedColsPart;
        QRect clip;
    };
    // Each region has its own scroll offsets and its own clip: the body scrolls both ways, the
    // title band only sideways, the fixed columns only up and down, and the corner not at all.
    const Region regions[] = {
        {false, false, QRect(fw, fh, width - fw, height - fh)},
        {true, false, QRect(fw, 0, width - fw, fh)},
        {false, true, QRect(0, fh, fw, height - fh)},
        {true, true, QRect(0, 0, fw, fh)},
    };

    for (const Region& region : regions) {
        const QRect clip = region.clip.intersected(event->rect());
        if (clip.isEmpty())
            continue;
        painter.setClipRect(clip);
        const int rowFirst = region.fixedRowsPart ? 0 : fixedRows();
        const int rowLast = region.fixedRowsPart ? fixedRows() : rowCount();
        const int colFirst = region.fixedColsPart ? 0 : fixedCols();
        const int colLast = region.fixedColsPart ? fixedCols() : colCount();
        const int dy = region.fixedRowsPart ? 0 : verticalScrollBar()->value();
        const int dx = region.fixedColsPart ? 0 : horizontalScrollBar()->value();

        // First row reaching into the clip.
        const auto rowBegin = m_rowY.begin() + rowFirst;
        const auto rowEnd = m_rowY.begin() + rowLast + 1;
        // upper_bound on the clip's top in content pixels finds the first row reaching into the
        // clip.
        int row = static_cast<int>(std::upper_bound(rowBegin, rowEnd, clip.top() + dy) - m_rowY.begin()) - 1;
        row = std::max(row, rowFirst);
        // Kept per region, so a merged area is painted once in each region it reaches, clipped
        // there.
        std::set<size_t> mergesDone;
        for (; row < rowLast; ++row) {
            if (rowY(row) - dy > clip.bottom())
                break;
            for (int col = colFirst; col < colLast; ++col) {
                if (!isColVisible(col))
                    continue;
                const int left = colX(col) - dx;
                if (left > clip.right())
                    break;
                if (colX(col + 1) - dx <= clip.left())
                    continue;
                // A merged area is painted from its top-left cell, whose cellRect covers all of
                // it, even when that cell lies outside the clip.
                GridCoord master{col, row};
                if (isMerged(col, row)) {
                    const auto& merges = m_store.merges();
                    for (size_t i = 0; i < merges.size(); ++i) {
                        if (merges[i].contains(col, row)) {
                            if (!mergesDone.insert(i).second)
                                master = {};
                            else
                                master = {merges[i].left, merges[i].top};
                            break;
                        }
                    }
                    if (!master.isValid())
                        continue;
                }
                const QRect rect = cellRect(master.col, master.row);
                if (rect.isEmpty())
                    continue;
                CellPaintState state;
                state.elideLongTexts = true;
                const bool fixedCell = m_store.isFixed(master.col, master.row);
                // Fixed cells never show selection. The focus mark also needs keyboard focus and
                // no open editor.
                state.selected = !fixedCell && selected.contains(master.col, master.row);
                state.focused = !fixedCell && m_focus == master && !isEditing() && hasFocus();
                if (m_sortColumn >= 0 && fixedRows() > 0) {
                    const GridRect area = mergedArea(master.col, master.row);
                    // The sort mark goes on the single-column title cell that reaches the last
                    // title row: 1 for ascending, -1 for descending.
                    if (area.left == area.right && area.left == m_sortColumn && area.contains(m_sortColumn, fixedRows() - 1))
                        state.sortIndicator = m_sortAscending ? 1 : -1;
                }
                cellPainter.paintCell(painter, master.col, master.row, rect, state);
            }
        }
    }
}

} // namespace gui
