#pragma once
// What each column of the demand-layout and stock-layout grids holds,
// declared once. The main grids, their result grids (sheets and bars) and
// the products dialog's definition grid share these layouts; typing,
// pasting, the import's checks and presets, the clipboard form of a
// column, the workbook's figure columns and the readers of the program's
// own tables all take a column's kind from here, so that no path reads a
// cell by rules of its own.

#include "model/cell_checks.h"

#include <cstdint>
#include <limits>
#include <string_view>

// The fields of the demand layout, in the order of its column map (and of
// the import's demand map).
enum DemandField {
    dfIndex, dfLength, dfWidth, dfQuantity, dfMaterial, dfLabel,
    dfBandTop, dfBandLeft, dfBandBottom, dfBandRight,
    dfGrindingTop, dfGrindingLeft, dfGrindingBottom, dfGrindingRight,
    dfA1, dfA2, dfCustomer, dfRotation, dfGrain,
    dfCount
};

// The fields of the stock layout, in the order of its column map (and of
// the import's stock map).
enum StockField {
    sfIndex, sfLength, sfWidth, sfQuantity, sfMaterial, sfLabel,
    sfTrimTop, sfTrimLeft, sfTrimBottom, sfTrimRight,
    sfPriority, sfPrice, sfDefects, sfGrain,
    sfCount
};

enum class CellKind {
    None,        // nothing a person gives as text: the index, the angles, the defects
    Size,        // a size, rounded up or down to the fraction setting
    WholeNumber, // a count within its range
    Price,       // a decimal number not below zero
    Grain,       // 0 (none), 1 or 2; a table's -1 is "not set"
    CheckBox,    // 1 ticked, 0 not, -1 left to the program (ticked)
    ListedName,  // one of the entries of a list
    Text,        // a free text: a name, a label, a customer
};

struct ColumnKind {
    CellKind kind = CellKind::None;
    SizeRounding rounding = SizeRounding::None; // a size
    // A whole number: what typing and pasting take. A table (the import,
    // the program's own files) may hold `tableLowest`: an imported quantity
    // of 0 is taken and the row left out of the plan, as it always was.
    int32_t lowest = 0;
    int32_t highest = std::numeric_limits<int32_t>::max();
    int32_t tableLowest = 0;
    // A check box: what an empty cell means. A demand row whose Rotation
    // is blank may be turned, wherever the blank comes from.
    bool blankTicks = false;

    // Held by a workbook as a number rather than a text.
    bool figure() const
    {
        return kind == CellKind::Size || kind == CellKind::WholeNumber || kind == CellKind::Price;
    }
};

ColumnKind demandColumnKind(DemandField field);
ColumnKind stockColumnKind(StockField field);

// Where the text comes from: a person (typed, pasted) or a table (the
// import, the program's files), which may hold a whole number's
// `tableLowest`.
enum class CellSource { Person, Table };

// The one check of a cell of the kind (cell_checks.h). A check box's blank
// becomes "1" where it ticks; otherwise the kept text is the check's. A
// ListedName is checked as a Text here: its entries belong to the grid
// that lists them (checkListedNameCell).
CellCheck checkCellOfKind(const ColumnKind& kind, std::u16string_view text, int32_t denominator,
                          CellSource source = CellSource::Person);
