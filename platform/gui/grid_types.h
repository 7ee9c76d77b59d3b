#pragma once
// Small types of the data grid. Columns are always absolute (counting hidden
// columns) and rows count the fixed rows, unless a name says otherwise.

#include <QList>
#include <QPixmap>
#include <QStringList>

class QComboBox;

namespace gui {

struct GridCoord {
    int col = -1;
    int row = -1;
    bool isValid() const { return col >= 0 && row >= 0; }
    bool operator==(const GridCoord& other) const { return col == other.col && row == other.row; }
    bool operator!=(const GridCoord& other) const { return !(*this == other); }
};

// A rectangle of cells, both corners included. A grid without a selection
// reports top = -1.
struct GridRect {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;

    static GridRect cell(int col, int row) { return {col, row, col, row}; }
    bool isValid() const { return left >= 0 && top >= 0 && right >= left && bottom >= top; }
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    bool intersects(const GridRect& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    int rowCount() const { return isValid() ? bottom - top + 1 : 0; }
    bool operator==(const GridRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const GridRect& o) const { return !(*this == o); }
};

// How the clipboard writes and reads the cells of a column, so that a copy
// pastes back as it was and other programs read what the cells mean.
enum class ClipboardForm {
    Text, // the cell's text
    Box,  // the cell's check box: 1 ticked, 0 not; a pasted 1 ticks it, anything else unticks it
    Data, // the number kept with the cell (a picture chosen from a list); a paste lands through onPasteData
};

// The in-place editor a cell gets. The grid asks its onGetEditor handler,
// which may replace the plain text editor or forbid editing.
struct GridEditor {
    enum class Kind { None, Text, Combo, PictureList };

    Kind kind = Kind::Text;
    QStringList items;      // combo: the choices
    QList<QPixmap> pictures; // picture list: one item per picture; combo: optional icons
    bool editable = true;   // combo: free text may be typed as well
    int dropDownCount = 0;  // items shown when dropped down, 0 for Qt's default

    static GridEditor none();
    static GridEditor text();
    static GridEditor combo(const QStringList& items, bool editable = true);
    static GridEditor pictureList(const QList<QPixmap>& pictures);
    // The items (and their icons) of a combo box of the window.
    static GridEditor fromComboBox(const QComboBox& box);
};

} // namespace gui
