#pragma once
// Draws the cells of a data grid onto any painter: the grid's viewport now,
// printer pages later. Knows nothing of scrolling; it is given each cell's
// rectangle.

#include <QRect>

class QPainter;

namespace gui {

class DataGrid;

struct CellPaintState {
    bool selected = false;
    bool focused = false;
    int sortIndicator = 0; // 0 none, 1 ascending, -1 descending
    // Fonts sized in screen pixels, so a painter scaled from screen pixels
    // to a printer's draws them at the size the screen shows.
    bool screenPixelFonts = false;
    // On screen a text wider than its cell ends in an ellipsis; on paper it
    // is clipped but kept whole, so the page's text can still be searched.
    bool elideLongTexts = false;
};

class GridPainter {
public:
    explicit GridPainter(const DataGrid& grid);

    // `rect` is the cell's (or its merged area's) rectangle.
    void paintCell(QPainter& painter, int col, int row, const QRect& rect, const CellPaintState& state) const;

    // Where a cell's check box sits inside its rectangle.
    static QRect checkBoxRect(const QRect& cellRect, Qt::Alignment alignment);
    static constexpr int kCheckBoxSize = 13;

private:
    const DataGrid& m_grid;
};

} // namespace gui
