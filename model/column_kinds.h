#pragma once
// What each column of the demand-layout and stock-layout grids and of the
// extra-components library holds, declared once, with the way each kind
// reads a number. The main grids, their result grids (sheets and bars) and
// the products dialog's definition grid share the demand and stock
// layouts; typing, pasting, the import's checks and records, the title
// sort, the clipboard form of a column, the workbook's figure columns, the
// readers and writers of the program's own tables, the grids' readers and
// writers, the grinding and trim dialogs' four sides, and the components'
// grid and files all take a column's kind from here. Which record member
// holds each field, and its title, is declared in record_fields.h. What a
// kind does not say stays with its reader: a grid read for a run or a save
// takes its count and its two flags (Rotation, Grain) by the rules the
// stored files have always had.

#include "model/cell_checks.h"
#include "model/part_as_number_2d.h"

#include <cstdint>
#include <limits>
#include <string_view>

class project;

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

// The fields of the extra-components library, in the order of its grid's
// columns and of its files' columns.
enum class ComponentField { Name, Unit, Price, Quantity, Label };
inline constexpr int kComponentFieldCount = 5;

enum class CellKind {
    None,        // nothing a person gives as text: the index, the angles, the defects
    Size,        // a size, rounded up or down to the fraction setting
    WholeNumber, // a count within its range
    Price,       // a decimal number not below zero
    Decimal,     // a decimal number of either sign: a component's quantity on hand
    Grain,       // 0 (none), 1 or 2; a table's -1 is "not set"
    CheckBox,    // 1 ticked, 0 not, -1 left to the program (ticked)
    ListedName,  // one of the entries of a list
    Text,        // a free text: a name, a label, a customer
};

// How a kind reads a number. Every reading has the one form of a typed
// number (model/fractional_text.h: a sign, digits, the decimal mark;
// never an exponent, a grouping or a blank inside), so that a text every
// numeric kind refuses is refused by each, and "+5" is 5 in each.
enum class NumberReading {
    None,     // no number
    Fraction, // a decimal or a fraction (W, N/D, W N/D): TryParseTypedFraction
    Decimal,  // a decimal: TryParseTypedNumber
    Whole,    // digits without a decimal mark: TryParseTypedWholeNumber
};

constexpr NumberReading numberReadingOf(CellKind kind)
{
    switch (kind) {
    case CellKind::Size: return NumberReading::Fraction;
    case CellKind::Price:
    case CellKind::Decimal: return NumberReading::Decimal;
    case CellKind::WholeNumber:
    case CellKind::Grain:
    case CellKind::CheckBox: return NumberReading::Whole;
    case CellKind::None:
    case CellKind::ListedName:
    case CellKind::Text: break;
    }
    return NumberReading::None;
}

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

    NumberReading reading() const { return numberReadingOf(kind); }
    // Held by a workbook as a number rather than a text.
    bool figure() const
    {
        return kind == CellKind::Size || kind == CellKind::WholeNumber || kind == CellKind::Price ||
               kind == CellKind::Decimal;
    }
    // What a blank cell stands for in a record: a count the least a person
    // may give (one piece, priority 0), a check box ticked where its blank
    // ticks it, anything else 0.
    int32_t blankValue() const
    {
        if (kind == CellKind::WholeNumber)
            return lowest;
        return kind == CellKind::CheckBox && blankTicks ? 1 : 0;
    }
};

ColumnKind demandColumnKind(DemandField field);
ColumnKind stockColumnKind(StockField field);
ColumnKind componentColumnKind(ComponentField field);

// Which absolute column (hidden columns counted) of a grid of the layout
// holds each field; a negative entry: the grid has no such column.
struct DemandColumnMap {
    int32_t col[dfCount] = {};
    int32_t operator[](DemandField f) const { return col[f]; }
    bool has(DemandField f) const { return col[f] >= 0; }
};

struct StockColumnMap {
    int32_t col[sfCount] = {};
    int32_t operator[](StockField f) const { return col[f]; }
    bool has(StockField f) const { return col[f] >= 0; }
};

// The maps of the settings object: its grids' columns (the main grids and
// the products dialog's definition grid), and those of the last tabular
// import (the preview grid's columns).
DemandColumnMap mainDemandColumns(const class project& settings);
StockColumnMap mainStockColumns(const class project& settings);
DemandColumnMap importDemandColumns(const class project& settings);
StockColumnMap importStockColumns(const class project& settings);

// The kind of the cell at a column of a grid of that layout (None for a
// column that holds no field of the map).
ColumnKind demandColumnKindAt(const DemandColumnMap& map, int col);
ColumnKind stockColumnKindAt(const StockColumnMap& map, int col);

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
