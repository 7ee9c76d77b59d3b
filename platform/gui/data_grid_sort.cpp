// Sorting the data grid's rows by one column.

#include "platform/gui/data_grid.h"

#include <numeric>

namespace gui {

namespace {

// A bottom-up merge sort that only asks whether the right item goes first.
// Stable, and safe with comparisons that are no strict order (such as the
// windows' numeric columns, where an empty cell comes first whatever the
// other holds).
template <class TakeRight>
void mergeSortStable(std::vector<int>& items, TakeRight takeRight)
{
    const size_t n = items.size();
    std::vector<int> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t middle = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t i = low;
            size_t j = middle;
            size_t k = low;
            while (i < middle && j < high)
                buffer[k++] = takeRight(items[i], items[j]) ? items[j++] : items[i++];
            while (i < middle)
                buffer[k++] = items[i++];
            while (j < high)
                buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

int rank(const CellValue& v)
{
    if (v.isUnset())
        return 0;
    if (v.isText() && v.text().isEmpty())
        return 1;
    if (v.toNumber())
        return 2;
    return 3;
}

int sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

} // namespace

int DataGrid::defaultCompare(const GridCoord& a, const GridCoord& b) const
{
    const CellValue va = cellValue(a.col, a.row);
    const CellValue vb = cellValue(b.col, b.row);
    const int ra = rank(va);
    const int rb = rank(vb);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 2) {
        const double na = *va.toNumber();
        const double nb = *vb.toNumber();
        return na < nb ? -1 : na > nb ? 1 : 0;
    }
    if (ra == 3) {
        const QString ta = va.text();
        const QString tb = vb.text();
        const int c = QString::compare(ta, tb, Qt::CaseInsensitive);
        return sign(c != 0 ? c : QString::compare(ta, tb, Qt::CaseSensitive));
    }
    return 0;
}

int DataGrid::compareCells(const GridCoord& a, const GridCoord& b) const
{
    return onCompareCells ? onCompareCells(*this, a, b) : defaultCompare(a, b);
}

void DataGrid::sortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= colCount())
        return;
    if (!commitEdit())
        return;
    if (onStartSort)
        onStartSort(*this, col);
    const int first = firstDataRow();
    std::vector<int> order(static_cast<size_t>(std::max(0, dataRowCount())));
    std::iota(order.begin(), order.end(), 0);
    // The later row moves ahead only when it strictly goes first: ties, and
    // comparisons that call two equal cells "before", keep the rows' order.
    mergeSortStable(order, [&](int left, int right) {
        const GridCoord l{col, first + left};
        const GridCoord r{col, first + right};
        return ascending ? compareCells(l, r) > 0 : compareCells(r, l) > 0;
    });
    m_store.reorderDataRows(order);
    m_sortColumn = col;
    m_sortAscending = ascending;
    viewport()->update();
    if (onEndSort)
        onEndSort(*this, col);
}

} // namespace gui
