#pragma once
// A paste into a grid checks each cell as typing into it would: the first
// cell that typing would refuse refuses the whole block, with typing's own
// message and the cell named, so a block never half lands and no cell takes
// a text it would refuse when typed. The main window's grids and the
// catalog dialogs' grids share this.

#include <QString>

#include <functional>

namespace gui {
class DataGrid;
}

// The check typing makes on a cell: rewrites `text` as the cell would keep it
// (trimmed, rounded) and returns why it is refused, or empty when taken.
using CellTextCheck = std::function<QString(int col, int row, QString& text)>;

// Pastes into the grid pass `check` cell by cell before any lands.
void checkPastesLikeTyping(gui::DataGrid& grid, CellTextCheck check);

// The message of a pasted text that typing would refuse: the row, counted
// from the first data row as the index column counts, the column's title,
// what was pasted, then why.
QString pastedCellRefusal(const gui::DataGrid& grid, int col, int row, const QString& pasted, const QString& why);
