/*
 * Keeps a grid's cells, columns, row heights and merged areas in plain vectors, and lets cells
 * name their colours by a counted number from one table shared by all grids. Each GridCell copy
 * retains the numbers it holds and each destruction releases them, so a number goes back for reuse
 * when its last cell lets go. The one number beyond the table means the colour is kept in the
 * cell's rare extras instead. GridCellStore keeps rows, row heights and merges in step on every
 * resize, insert and delete, and rebuilds its visible-column map lazily after any change that may
 * touch visibility.
 */
#include "platform/gui/grid_cell_store.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace gui {

namespace {

// The colours the cells of all grids name, numbered from 1, each with the
// count of cell colours that name it. A colour is looked up by hash, and its
// number goes back for reuse when the last cell naming it lets go of it, so
// the table holds what the grids show now: a catalog of a hundred thousand
// colours, once its grid is emptied, leaves nothing behind to search or to
// fill up. While more colours than numbers are in use, a cell keeps its
// colour in its extras.
constexpr uint16_t kBeyond = 0xFFFF;
// Numbers run from 1 to kBeyond - 1. 0 means no colour, and kBeyond, the largest uint16_t, means
// the colour is held in the cell's rare extras.
constexpr size_t kMostNumbers = kBeyond - 1;

struct ColorHash {
    // Colours that compare equal give the same 64-bit value, whatever their
    // kind.
    size_t operator()(const QColor& color) const noexcept { return std::hash<quint64>()(quint64(color.rgba64())); }
};

class ColorTable {
public:
    // The colour's number, counted once more; kBeyond when all are taken.
    uint16_t acquire(const QColor& color)
    {
        // A colour already named gets one more use and keeps its number, so cells with equal
        // colours share one number.
        if (const auto found = m_numbers.find(color); found != m_numbers.end()) {
            ++m_uses[found->second - 1u];
            return found->second;
        }
        uint16_t number = 0;
        // A freed number is reused before the table grows; its slot still holds the old colour,
        // which is overwritten here.
        if (!m_free.empty()) {
            number = m_free.back();
            m_free.pop_back();
            m_colors[number - 1u] = color;
            m_uses[number - 1u] = 1;
        } else if (m_colors.size() < kMostNumbers) {
            m_colors.push_back(color);
            m_uses.push_back(1);
            // The number is the new size: the first colour pushed becomes 1, leaving 0 free to
            // mean none.
            number = static_cast<uint16_t>(m_colors.size());
        } else {
            return kBeyond;
        }
        m_numbers.emplace(color, number);
        return number;
    }
    void retain(uint16_t number)
    {
        if (number != 0 && number != kBeyond)
            ++m_uses[number - 1u];
    }
    void release(uint16_t number)
    {
        // 0 and kBeyond are not counted. Only when a count reaches zero are the map entry dropped
        // and the number freed; the colour stays in m_colors until the number is handed out again.
        if (number == 0 || number == kBeyond || --m_uses[number - 1u] != 0)
            return;
        m_numbers.erase(m_colors[number - 1u]);
        m_free.push_back(number);
    }
    const QColor& color(uint16_t number) const { return m_colors[number - 1u]; }
    int inUse() const { return static_cast<int>(m_numbers.size()); }

private:
    std::vector<QColor> m_colors;  // by number - 1
    std::vector<uint32_t> m_uses;  // by number - 1; 0: free
    std::vector<uint16_t> m_free;
    std::unordered_map<QColor, uint16_t, ColorHash> m_numbers;
};

ColorTable& colorTable()
{
    // Never destroyed: cells that outlive static destruction still let go.
    static ColorTable* table = new ColorTable;
    return *table;
}

// Turns a stored number back into a colour. 0 gives none, and kBeyond gives the colour the cell
// keeps in its rare extras, or none when it has no rare extras. Any other number gives the table's
// colour.
std::optional<QColor> colorOf(uint16_t number, const std::optional<QColor>* beyond)
{
    if (number == 0)
        return std::nullopt;
    if (number == kBeyond)
        return beyond ? *beyond : std::nullopt;
    return colorTable().color(number);
}

} // namespace

int cellColorsInUse()
{
    return colorTable().inUse();
}

// Copies the rare extras deeply, so two cells never share one CellRareExtras block.
CellExtras::CellExtras(const CellExtras& other)
    : data(other.data)
    , alignment(other.alignment)
    , checkBox(other.checkBox)
    , checked(other.checked)
    , button(other.button)
    , figure(other.figure)
    , checkAlignment(other.checkAlignment)
    , m_rare(other.m_rare ? std::make_unique<CellRareExtras>(*other.m_rare) : nullptr)
{
}

CellExtras& CellExtras::operator=(const CellExtras& other)
{
    // Builds a full copy first and then move-assigns it, so the rare block is copied before this
    // object's own is replaced.
    if (this != &other)
        *this = CellExtras(other);
    return *this;
}

CellRareExtras& CellExtras::editRare()
{
    if (!m_rare)
        m_rare = std::make_unique<CellRareExtras>();
    return *m_rare;
}

// The copy names the same colour numbers, so each gains a use here; the destructor releases them
// again.
GridCell::GridCell(const GridCell& other)
    : value(other.value)
    , m_background(other.m_background)
    , m_fontColor(other.m_fontColor)
    , m_extras(other.m_extras ? std::make_unique<CellExtras>(*other.m_extras) : nullptr)
{
    colorTable().retain(m_background);
    colorTable().retain(m_fontColor);
}

// Zeroing the source's numbers hands its uses over: the moved-from cell's destructor then releases
// nothing.
GridCell::GridCell(GridCell&& other) noexcept
    : value(std::move(other.value))
    , m_background(std::exchange(other.m_background, uint16_t(0)))
    , m_fontColor(std::exchange(other.m_fontColor, uint16_t(0)))
    , m_extras(std::move(other.m_extras))
{
}

GridCell::~GridCell()
{
    colorTable().release(m_background);
    colorTable().release(m_fontColor);
}

GridCell& GridCell::operator=(const GridCell& other)
{
    if (this != &other) {
        value = other.value;
        // Retaining before releasing keeps a number that both cells name counted throughout, so it
        // is never freed in between.
        colorTable().retain(other.m_background);
        colorTable().retain(other.m_fontColor);
        colorTable().release(m_background);
        colorTable().release(m_fontColor);
        m_background = other.m_background;
        m_fontColor = other.m_fontColor;
        m_extras = other.m_extras ? std::make_unique<CellExtras>(*other.m_extras) : nullptr;
    }
    return *this;
}

GridCell& GridCell::operator=(GridCell&& other) noexcept
{
    if (this != &other) {
        value = std::move(other.value);
        // This cell's own numbers are released before it takes over the source's, whose uses pass
        // across with no change in count.
        colorTable().release(m_background);
        colorTable().release(m_fontColor);
        m_background = std::exchange(other.m_background, uint16_t(0));
        m_fontColor = std::exchange(other.m_fontColor, uint16_t(0));
        m_extras = std::move(other.m_extras);
    }
    return *this;
}

CellExtras& GridCell::editExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<CellExtras>();
    return *m_extras;
}

std::optional<QColor> GridCell::background() const
{
    // Only a cell whose number is kBeyond needs the rare block. Without extras or rare extras the
    // pointer stays null, and colorOf reads none for kBeyond.
    const CellRareExtras* rare = m_extras ? m_extras->rare() : nullptr;
    return colorOf(m_background, rare ? &rare->backgroundBeyond : nullptr);
}

std::optional<QColor> GridCell::fontColor() const
{
    const CellRareExtras* rare = m_extras ? m_extras->rare() : nullptr;
    return colorOf(m_fontColor, rare ? &rare->fontColorBeyond : nullptr);
}

void GridCell::setBackground(const std::optional<QColor>& color)
{
    // Acquires before releasing: setting the colour a cell already has raises its count from 1 to
    // 2 and drops it back to 1, so the number is never freed and handed to another colour in
    // between. A nullopt colour stores 0.
    const uint16_t number = color ? colorTable().acquire(*color) : 0;
    colorTable().release(m_background);
    m_background = number;
    // When the table is full the colour lives in the rare extras. Otherwise a colour left there
    // from an earlier full table is cleared, without creating a rare block just to clear it.
    if (m_background == kBeyond)
        editExtras().editRare().backgroundBeyond = color;
    else if (m_extras && m_extras->rare())
        m_extras->editRare().backgroundBeyond.reset();
}

void GridCell::setFontColor(const std::optional<QColor>& color)
{
    // Same order and reasons as setBackground, for the font colour.
    const uint16_t number = color ? colorTable().acquire(*color) : 0;
    colorTable().release(m_fontColor);
    m_fontColor = number;
    if (m_fontColor == kBeyond)
        editExtras().editRare().fontColorBeyond = color;
    else if (m_extras && m_extras->rare())
        m_extras->editRare().fontColorBeyond.reset();
}

GridCellStore::GridCellStore()
{
    // Counts are set before the fixed counts because the fixed counts are clamped to the totals;
    // on an empty store they would clamp to 0.
    setColCount(5);
    setRowCount(5);
    setFixedRows(1);
    setFixedCols(1);
}

void GridCellStore::setColCount(int count)
{
    // The count never drops below the fixed columns or 0. New columns take the current default
    // width, and every row is padded or cut to match.
    count = std::max({count, m_fixedCols, 0});
    GridColumn fresh;
    fresh.width = m_defaultColWidth;
    m_columns.resize(static_cast<size_t>(count), fresh);
    for (auto& row : m_rows)
        row.resize(static_cast<size_t>(count));
    // A merge that reaches past the new last column is removed whole, not trimmed.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [count](const GridRect& m) { return m.right >= count; }),
                   m_merges.end());
    // Columns may have been added or removed, so the visible map is rebuilt on next use.
    m_visibleMapValid = false;
}

void GridCellStore::setRowCount(int count)
{
    count = std::max({count, m_fixedRows, 0});
    // New rows are sized to the column count. New heights are 0, meaning the default height.
    m_rows.resize(static_cast<size_t>(count));
    for (auto& row : m_rows)
        row.resize(m_columns.size());
    m_rowHeights.resize(static_cast<size_t>(count), 0);
    // Merges reaching past the new last row are dropped whole.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [count](const GridRect& m) { return m.bottom >= count; }),
                   m_merges.end());
}

void GridCellStore::setFixedRows(int count)
{
    // Clamped to the row count, so the fixed rows never exceed the rows there are: asking for 3
    // with 2 rows stores 2.
    m_fixedRows = std::clamp(count, 0, rowCount());
}

void GridCellStore::setFixedCols(int count)
{
    m_fixedCols = std::clamp(count, 0, colCount());
}

const GridCell& GridCellStore::cell(int col, int row) const
{
    static const GridCell empty;
    if (!isValid(col, row))
        return empty;
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

GridCell* GridCellStore::editCell(int col, int row)
{
    if (!isValid(col, row))
        return nullptr;
    return &m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void GridCellStore::insertRow(int row)
{
    // A row equal to rowCount appends; values beyond either end are clamped onto them.
    row = std::clamp(row, 0, rowCount());
    m_rows.insert(m_rows.begin() + row, std::vector<GridCell>(m_columns.size()));
    m_rowHeights.insert(m_rowHeights.begin() + row, 0);
    // Merges starting at or after the new row move down, and merges spanning it grow by one.
    // Example: rows 2..4 become 2..5 with a row inserted at 3, and 3..5 with one inserted at 2. A
    // merge ending above the row is untouched.
    for (GridRect& m : m_merges) {
        if (m.top >= row) {
            ++m.top;
            ++m.bottom;
        } else if (m.bottom >= row) {
            ++m.bottom;
        }
    }
}

void GridCellStore::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    std::vector<GridRect> kept;
    // Merges below the row move up, and merges covering it lose one row. Example: rows 3..4 in one
    // column become 3..3 when row 4 is deleted, a single cell, and are dropped. A merge lying only
    // on the deleted row ends with bottom above top and is dropped too.
    for (GridRect m : m_merges) {
        if (m.top > row) {
            --m.top;
            --m.bottom;
        } else if (m.bottom >= row) {
            --m.bottom;
        }
        if (m.bottom >= m.top && (m.bottom > m.top || m.right > m.left))
            kept.push_back(m);
    }
    m_merges = std::move(kept);
    // Keeps the fixed rows within the total after a fixed row is deleted.
    if (m_fixedRows > rowCount())
        m_fixedRows = rowCount();
}

void GridCellStore::reorderDataRows(const std::vector<int>& order)
{
    const size_t first = static_cast<size_t>(m_fixedRows);
    // An order whose length differs from the number of data rows leaves the rows as they are.
    if (order.size() != m_rows.size() - first)
        return;
    // Rows are moved out into a side buffer first, because writing in place would overwrite rows
    // that a later index still reads. Example: order {2,0,1} puts first the data row that was
    // third.
    std::vector<std::vector<GridCell>> moved;
    std::vector<int> heights;
    moved.reserve(order.size());
    heights.reserve(order.size());
    for (int from : order) {
        moved.push_back(std::move(m_rows[first + static_cast<size_t>(from)]));
        heights.push_back(m_rowHeights[first + static_cast<size_t>(from)]);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        m_rows[first + i] = std::move(moved[i]);
        m_rowHeights[first + i] = heights[i];
    }
}

const GridColumn& GridCellStore::column(int col) const
{
    // Out-of-range columns read a default GridColumn.
    static const GridColumn none;
    if (col < 0 || col >= colCount())
        return none;
    return m_columns[static_cast<size_t>(col)];
}

GridColumn* GridCellStore::editColumn(int col)
{
    if (col < 0 || col >= colCount())
        return nullptr;
    // The caller may change the column's visibility through the pointer, so the map is marked
    // stale on every edit.
    m_visibleMapValid = false;
    return &m_columns[static_cast<size_t>(col)];
}

void GridCellStore::setDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    // Resets every column, not only new ones, to the default width, but never below its minWidth:
    // a default of 50 on a column with minWidth 80 gives 80.
    for (GridColumn& c : m_columns)
        c.width = std::max(m_defaultColWidth, c.minWidth);
}

int GridCellStore::rowHeight(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    const int h = m_rowHeights[static_cast<size_t>(row)];
    // A stored 0 means the default height; out-of-range rows report 0.
    return h > 0 ? h : m_defaultRowHeight;
}

void GridCellStore::setRowHeight(int row, int height)
{
    if (row >= 0 && row < rowCount())
        m_rowHeights[static_cast<size_t>(row)] = std::max(height, 0);
}

void GridCellStore::setDefaultRowHeight(int height)
{
    // The default is at least 1, so a row left at the default never has zero height.
    m_defaultRowHeight = std::max(height, 1);
}

void GridCellStore::rebuildVisibleMap() const
{
    // Absolute indices are pushed in ascending order, which the binary search in toVisibleCol
    // relies on.
    m_visibleToAbsolute.clear();
    for (int c = 0; c < colCount(); ++c)
        if (m_columns[static_cast<size_t>(c)].visible)
            m_visibleToAbsolute.push_back(c);
    m_visibleMapValid = true;
}

int GridCellStore::visibleColCount() const
{
    if (!m_visibleMapValid)
        rebuildVisibleMap();
    return static_cast<int>(m_visibleToAbsolute.size());
}

int GridCellStore::toVisibleCol(int col) const
{
    if (col < 0 || col >= colCount() || !m_columns[static_cast<size_t>(col)].visible)
        return -1;
    if (!m_visibleMapValid)
        rebuildVisibleMap();
    // The column is visible, so it is in the map, and its position there is its visible index.
    // Example: with columns 0, 2 and 3 visible, column 3 is visible column 2.
    const auto it = std::lower_bound(m_visibleToAbsolute.begin(), m_visibleToAbsolute.end(), col);
    return static_cast<int>(it - m_visibleToAbsolute.begin());
}

int GridCellStore::toAbsoluteCol(int visibleCol) const
{
    if (!m_visibleMapValid)
        rebuildVisibleMap();
    if (visibleCol < 0 || visibleCol >= static_cast<int>(m_visibleToAbsolute.size()))
        return -1;
    return m_visibleToAbsolute[static_cast<size_t>(visibleCol)];
}

bool GridCellStore::hasCheckBox(int col, int row) const
{
    if (!isValid(col, row))
        return false;
    if (const CellExtras* x = cell(col, row).extras(); x && x->checkBox)
        return true;
    // A column's boxes apply to data rows only, so fixed rows never get them from the column; a
    // cell's own box applies in any row.
    return column(col).checkBoxes && isDataRow(row);
}

Qt::Alignment GridCellStore::checkAlignment(int col, int row) const
{
    // The cell's own alignment counts only when the cell has its own box. Out-of-range addresses
    // fall through to the empty cell and the default column.
    if (const CellExtras* x = cell(col, row).extras(); x && x->checkBox)
        return x->checkAlignment;
    return column(col).checkAlignment;
}

bool GridCellStore::hasButton(int col, int row) const
{
    if (!isValid(col, row))
        return false;
    if (const CellExtras* x = cell(col, row).extras(); x && x->button)
        return true;
    return column(col).buttons && isDataRow(row);
}

void GridCellStore::merge(const GridRect& area)
{
    GridRect a = area;
    a.left = std::max(a.left, 0);
    a.top = std::max(a.top, 0);
    a.right = std::min(a.right, colCount() - 1);
    a.bottom = std::min(a.bottom, rowCount() - 1);
    // An area that clipping leaves invalid changes nothing.
    if (!a.isValid())
        return;
    // Every overlapping merge goes, even when the new area is a single cell. Merging one cell thus
    // unmerges whatever covered it, and the one-cell area itself is not stored.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [&a](const GridRect& m) { return m.intersects(a); }),
                   m_merges.end());
    if (a.left == a.right && a.top == a.bottom)
        return;
    m_merges.push_back(a);
}

void GridCellStore::unmerge(int col, int row)
{
    // Removes the merge covering the cell, whichever of its cells is named.
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(),
                                  [col, row](const GridRect& m) { return m.contains(col, row); }),
                   m_merges.end());
}

GridRect GridCellStore::mergedArea(int col, int row) const
{
    // Returns the first merge that contains the cell; a cell in no merge is its own one-cell area.
    for (const GridRect& m : m_merges)
        if (m.contains(col, row))
            return m;
    return GridRect::cell(col, row);
}

bool GridCellStore::isMerged(int col, int row) const
{
    for (const GridRect& m : m_merges)
        if (m.contains(col, row))
            return true;
    return false;
}

} // namespace gui
