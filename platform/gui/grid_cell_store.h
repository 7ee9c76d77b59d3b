#pragma once
// The contents of a data grid without any widget: cells with their values,
// data, formats, check boxes, pictures and buttons; columns with width and
// visibility; fixed rows and columns; merged areas. Printing and export read
// a grid through this.

#include "platform/gui/cell_value.h"
#include "platform/gui/grid_types.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gui {

// What few cells carry: objects, fonts, pictures, hints, colours beyond the
// ones cells can name.
struct CellRareExtras {
    std::any object; // a std::shared_ptr<T>, owned with the cell
    std::optional<QFont> font;
    QPixmap picture;
    Qt::Alignment pictureAlignment = Qt::AlignCenter;
    QString hint;
    std::optional<QColor> backgroundBeyond;
    std::optional<QColor> fontColorBeyond;
};

// What a cell carries besides its value and colours; most cells have none
// of it, and those that have (a check box, a number kept with the cell, in
// every row of a long grid) mostly no more than this.
struct CellExtras {
    qint64 data = 0;
    std::optional<Qt::Alignment> alignment;
    bool checkBox = false; // a box of this cell alone (columns may give every data cell one)
    bool checked = false;
    bool button = false;
    bool figure = false; // shows a computed number whatever its column holds
    Qt::Alignment checkAlignment = Qt::AlignCenter;

    CellExtras() = default;
    CellExtras(const CellExtras& other);
    CellExtras& operator=(const CellExtras& other);
    CellExtras(CellExtras&&) noexcept = default;
    CellExtras& operator=(CellExtras&&) noexcept = default;

    const CellRareExtras* rare() const { return m_rare.get(); }
    CellRareExtras& editRare();

private:
    std::unique_ptr<CellRareExtras> m_rare;
};

class GridCell {
public:
    GridCell() = default;
    GridCell(const GridCell& other);
    GridCell(GridCell&& other) noexcept;
    ~GridCell();
    GridCell& operator=(const GridCell& other);
    GridCell& operator=(GridCell&& other) noexcept;

    CellValue value;

    // The cell's own colours; none when it has not set one.
    std::optional<QColor> background() const;
    std::optional<QColor> fontColor() const;
    void setBackground(const std::optional<QColor>& color);
    void setFontColor(const std::optional<QColor>& color);

    const CellExtras* extras() const { return m_extras.get(); }
    CellExtras& editExtras();

private:
    // Whole grids get a colour per row (rows in use and not), so a cell
    // names its colours by their number among the colours cells name now
    // rather than holding them, or a block of extras, for each cell: a grid
    // of a hundred thousand rows is then filled without a block per cell.
    // The numbers are counted: a number whose last cell lets go is free.
    uint16_t m_background = 0; // 0: none
    uint16_t m_fontColor = 0;
    std::unique_ptr<CellExtras> m_extras;
};

struct GridColumn {
    int width = 64;
    int minWidth = 0;
    bool visible = true;
    bool showable = true; // hidden, an option of the window can show it
    bool readOnly = false;
    bool checkBoxes = false; // every data cell has a check box
    Qt::Alignment checkAlignment = Qt::AlignCenter;
    bool buttons = false;    // every data cell is a button
    ClipboardForm clipboard = ClipboardForm::Text;
    bool figures = false;    // every data cell shows a computed number (see DataGrid::setColFigures)
    std::optional<Qt::Alignment> alignment;
};

// How many distinct colours the cells of all grids name at this moment.
int cellColorsInUse();

class GridCellStore {
public:
    GridCellStore();

    int colCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    // Counts are kept at least at the fixed counts; fixed counts at most the totals.
    void setColCount(int count);
    void setRowCount(int count);
    void setFixedRows(int count);
    void setFixedCols(int count);

    bool isValid(int col, int row) const { return col >= 0 && row >= 0 && col < colCount() && row < rowCount(); }
    bool isDataRow(int row) const { return row >= m_fixedRows && row < rowCount(); }
    bool isFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

    // Out-of-range addresses read an empty cell and write nowhere.
    const GridCell& cell(int col, int row) const;
    GridCell* editCell(int col, int row);

    void insertRow(int row);
    void deleteRow(int row);
    // Data rows only: the row that ends at position i is the one that was at
    // order[i - fixedRows()].
    void reorderDataRows(const std::vector<int>& order);

    const GridColumn& column(int col) const;
    GridColumn* editColumn(int col);
    int defaultColWidth() const { return m_defaultColWidth; }
    void setDefaultColWidth(int width);

    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);

    // Visible positions count the shown columns only, from 0.
    int visibleColCount() const;
    int toVisibleCol(int col) const;        // -1 for a hidden or unknown column
    int toAbsoluteCol(int visibleCol) const; // -1 when there is no such visible column

    bool hasCheckBox(int col, int row) const;
    Qt::Alignment checkAlignment(int col, int row) const;
    bool hasButton(int col, int row) const;

    // A merge replaces every merge it overlaps. Areas of one cell are no merge.
    void merge(const GridRect& area);
    void unmerge(int col, int row);
    void unmergeAll() { m_merges.clear(); }
    // The merged area holding the cell, or the cell alone.
    GridRect mergedArea(int col, int row) const;
    bool isMerged(int col, int row) const;
    const std::vector<GridRect>& merges() const { return m_merges; }

private:
    void rebuildVisibleMap() const;

    std::vector<std::vector<GridCell>> m_rows;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_rowHeights; // 0: the default
    std::vector<GridRect> m_merges;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    mutable std::vector<int> m_visibleToAbsolute;
    mutable bool m_visibleMapValid = false;
};

} // namespace gui
