#pragma once
// Draws the cells of a data grid onto any painter: the grid's viewport now,
// printer pages later. Knows nothing of scrolling; it is given each cell's
// rectangle.

#include <QRect>
#include <QSize>

#include <vector>

class QFont;
class QFontMetrics;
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
    // On paper a text wider than its cell wraps within it (see paperSizes).
    bool wrapLongTexts = false;
};

class GridPainter {
public:
    explicit GridPainter(const DataGrid& grid);

    // `rect` is the cell's (or its merged area's) rectangle.
    void paintCell(QPainter& painter, int col, int row, const QRect& rect, const CellPaintState& state) const;

    // Where a cell's check box sits inside its rectangle.
    static QRect checkBoxRect(const QRect& cellRect, Qt::Alignment alignment);
    static constexpr int kCheckBoxSize = 13;

    // The room a cell's text needs, in the grid's pixels, with the cell's
    // padding and check box: its widest line by all its lines, or, given a
    // column width to wrap in, the height of the wrapped text. Empty for a
    // cell without text.
    QSize textRoom(int col, int row, int wrapWidth = 0) const;
    // The width a picture at the cell's left or right edge takes from its
    // text (0 for none, or a centred one).
    int pictureRoom(int col, int row) const;
    // The height textRoom gives, without measuring the width of every
    // line of a long text.
    int textRoomHeight(int col, int row, int wrapWidth = 0) const;
    // The width textRoom gives, without laying the text out for its
    // height: widening a column to its texts needs no heights.
    int textRoomWidth(int col, int row) const;

    // The same on paper, where a text wraps only between the entries of a
    // list (after '+', ';', ')' or a blank), never inside a number.
    QSize paperTextRoom(int col, int row, int wrapWidth = 0) const;
    // The room the cell's widest entry needs: no narrower column keeps it
    // whole on one line.
    int paperEntryRoom(int col, int row) const;
    // The narrowest width at which the cell's text takes at most `lines`
    // lines on paper (more where its own line breaks ask for them), never
    // narrower than its widest entry.
    int paperRoomInLines(int col, int row, int lines) const;

private:
    QSize measureText(int col, int row, int wrapWidth, bool withWidth, bool paper, bool withHeight = true) const;

    const DataGrid& m_grid;
};

// Column widths (every column, hidden ones included) and row heights for a
// grid on paper or in a picture, in the grid's pixels. On screen a long text
// may end in an ellipsis, but a printed number cut at the column edge reads
// as another number: so here every column is at least as wide as its widest
// text and every row as tall as its lines. A text merged over several
// columns widens the last of them where it needs more than they give; a
// grid that wraps its texts keeps its widths and grows its rows instead,
// and so does a column whose text is longer than a column may grow on paper
// (its text wraps between entries when painted with wrapLongTexts). Either
// way a column is at least as wide as its widest entry, which never wraps.
struct PaperSizes {
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
};
// How the titles (the fixed rows) of a grid that does not wrap take room on
// paper: on one line each, as on screen; in at most two lines; or broken at
// every blank. The last two make a column of plain texts as wide as its
// texts need, whatever its width on screen (a title widened it there): a
// table too wide for its page lets its titles wrap before its type shrinks.
enum class PaperTitles { OneLine, TwoLines, Words };
PaperSizes paperSizes(const DataGrid& grid, PaperTitles titles = PaperTitles::OneLine);

// The widest part of a text that paper never breaks (an entry of a list,
// after whose '+', ';', ')' or blank a line may break; a word), in the
// metrics' pixels.
int widestUnbreakable(const QFontMetrics& metrics, const QString& text);

// The height a row needs for one line of text in the font, with the cell's
// padding: the least a grid's rows may be.
int oneLineRowHeight(const QFont& font);

// The row as tall as the most lines one of its shown cells holds, and never
// lower than the grid's default height: for grids whose cells hold a line
// per item, on screen as on paper.
void fitRowHeightToLines(DataGrid& grid, int row);
// The same for the rows firstRow to lastRow, set at once.
void fitRowHeightsToLines(DataGrid& grid, int firstRow, int lastRow);

} // namespace gui
