#pragma once
// What the catalog grids share: the keys that wrap and add rows, the editing
// flag, the confirmed row deletion, the append command, the minimum widths,
// the column widths kept in the settings store, and the colour cell's
// object. Each catalog dialog owns one of these for its grid.

#include <QColor>
#include <qnamespace.h>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace gui {
class DataGrid;
}

// The colour or picture of one catalog row, held by the row's colour cell.
struct opt_mat {
    int32_t color = 0;  // red in the low byte; white when the row uses a picture
    QString filename;   // the thumbnail's name in the dialog's picture folder; empty: the colour
};

// The class library's colour value (red in the low byte) and back.
QColor colorFromValue(int32_t color);
int32_t valueFromColor(const QColor& color);

// True when no data row's first cell holds a value (an empty text counts as
// a value; a cell never written does not).
bool IsGridEmpty(const gui::DataGrid& grid);

// The row's colour object, made (colour 0, no file) when the cell has none.
opt_mat& rowColorObject(gui::DataGrid& grid, int col, int row);

class CatalogGridConventions {
public:
    // `colorCol` is -1 for a grid without a colour cell; `buttonCol` -1 for
    // one without a button column.
    CatalogGridConventions(gui::DataGrid& grid, std::string registryPrefix, int colorCol, int buttonCol);

    // Fills the new row's default cells; called by append before the focus moves.
    std::function<void(int row)> fillNewRow;

    uint8_t editingFlag() const { return m_editing; }
    void setEditingFlag(uint8_t flag) { m_editing = flag; }

    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    void getEditText() { m_editing = 0; }
    void cellExit() { m_editing = 1; }
    void append();
    // The confirmed deletion of the selection's top row.
    void deleteRow();
    void applyMinimumWidths(int minimum = 10);
    // A drag of the button column widens the colour column instead.
    void columnResized(int visibleCol, int oldWidth, int newWidth);

    void loadWidths(const std::string& key);
    void saveWidths(const std::string& key) const;
    // Every column the given width, the button column 25.
    void setDefaultWidths(int width);

private:
    gui::DataGrid& m_grid;
    std::string m_prefix;
    int m_colorCol;
    int m_buttonCol;
    uint8_t m_editing = 1;
};
