/*
 * Moves defect rectangles between the rows of a defect grid and a vector, writing each side as
 * fraction text and reading it back through the fraction parser. Reading also normalizes: each
 * defect's sides are put in order, and the list is sorted by left, then top, right and bottom.
 */
#include "dialogs/defect_list.h"

#include "model/stable_sort.h"

#include "model/fractional_text.h"
#include "platform/gui/data_grid.h"

#include <utility>

namespace dialogs {

namespace {

QString text(const fractional_double& value)
{
    return QString::fromStdU16String(FormatFraction(value));
}

fractional_double size(const gui::DataGrid& grid, int col, int row)
{
    // Surrounding spaces are dropped before parsing.
    return ParseFraction(grid.cellText(col, row).trimmed().toStdU16String());
}

// -1, 0 or 1 with the size tolerance.
int compare(const fractional_double& a, const fractional_double& b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0;
}

bool before(const hole& a, const hole& b)
{
    // Sides are compared in turn through a list of member pointers: defects at left 10 and left 20
    // are ordered by left alone, and top decides only when the lefts compare equal.
    for (const auto field : {&hole::left, &hole::top, &hole::right, &hole::bottom}) {
        const int c = compare(a.*field, b.*field);
        if (c != 0)
            return c < 0;
    }
    return false;
}

} // namespace

void DefectsToGrid(const std::vector<hole>& defects, gui::DataGrid& grid)
{
    grid.setRowCount(grid.fixedRows());
    for (const hole& defect : defects) {
        const int row = grid.appendRow();
        grid.setCellText(kDefectTopCol, row, text(defect.top));
        grid.setCellText(kDefectLeftCol, row, text(defect.left));
        grid.setCellText(kDefectBottomCol, row, text(defect.bottom));
        grid.setCellText(kDefectRightCol, row, text(defect.right));
    }
}

std::vector<hole> DefectsFromGrid(const gui::DataGrid& grid)
{
    std::vector<hole> defects;
    // Every row below the fixed rows becomes a defect.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        hole defect;
        defect.top = size(grid, kDefectTopCol, row);
        defect.left = size(grid, kDefectLeftCol, row);
        defect.bottom = size(grid, kDefectBottomCol, row);
        defect.right = size(grid, kDefectRightCol, row);
        defects.push_back(defect);
    }
    NormalizeDefects(defects);
    return defects;
}

void NormalizeDefects(std::vector<hole>& defects)
{
    for (hole& defect : defects) {
        // Sides typed in reverse are swapped: left 50, right 20 becomes left 20, right 50.
        if (defect.left > defect.right)
            std::swap(defect.left, defect.right);
        if (defect.top > defect.bottom)
            std::swap(defect.top, defect.bottom);
    }
    // The tolerant order is not a strict weak order: the program's one stable
    // sort keeps equal defects in their grid order.
    stableSortBy(defects, defects.size(), before);
}

} // namespace dialogs
