#pragma once
// A paste into a grid checks each cell as typing into it would: the first
// cell that typing would refuse refuses the whole block, with typing's own
// message and the cell named, so a block never half lands and no cell takes
// a text it would refuse when typed. The main window's grids and the
// catalog dialogs' grids share this.

#include "output/cell_refusal.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

namespace gui {
class DataGrid;
}

// The check typing makes on a cell: rewrites `text` as the cell would keep it
// (trimmed, rounded) and returns why it is refused, or empty when taken.
using CellTextCheck = std::function<QString(int col, int row, QString& text)>;

// Pastes into the grid pass `check` cell by cell before any lands (an empty
// check takes every text). Every grid that takes typing or pastes goes
// through here, which also gives it the checks all cells share: no control
// character, typed or pasted; a block longer than a grid that adds no
// rows is refused with a message saying how many lines did not fit, and one
// wider than the shown columns with one naming the columns hidden there.
void checkPastesLikeTyping(gui::DataGrid& grid, CellTextCheck check);

// The clipboard forms of a grid's columns by their kinds: a CheckBox
// column copies as 1 or 0 and takes a pasted 1 or 0 into its box, a Grain
// column copies as its digit and takes a pasted digit as the picture a
// choice in its list gives; every other column as its text. Each pasted
// cell still passes the grid's check first (cellKindRefusal) and lands as
// the check leaves it: a blank Rotation ticks its box, a blank grain takes
// the grain away.
void pasteCellsByKind(gui::DataGrid& grid, const std::function<CellKind(int col)>& kindAt,
                      const QList<QPixmap>& pictures);
// A grain cell shows grain 1 or 2 as its picture, with the grain as the
// cell's data; anything else is no grain. The text is empty. A grain whose
// picture the list lacks is kept as the data all the same, so that it
// survives the round trip through the grid.
void showGrain(gui::DataGrid& grid, int col, int row, int grain, const QList<QPixmap>& pictures);

// A column chosen from a list that takes no other text: the text is taken as
// the entry it names (letter case aside, rewritten as the entry), or refused.
QString listEntryRefusal(const QStringList& entries, QString& text);

// The message of a pasted text that typing would refuse: the row, counted
// from the first data row as the index column counts, the column's title,
// what was pasted, then why.
QString pastedCellRefusal(const gui::DataGrid& grid, int col, int row, const QString& pasted, const QString& why);
