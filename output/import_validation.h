#pragma once
// The check of an imported table before its records are made: every cell of
// a checked row of the preview is trimmed, tested and normalised by the
// field its column's header names (import_fields.h), column by column, each
// column from its first row to its last. The first faulty cell stops the
// check; its message names the fault, the value and where the cell is, and
// the cell is selected so that the person can correct it. Cells normalised
// before the fault keep their new texts; nothing else changes.

#include "output/import_fields.h"

#include <QString>

#include <cstdint>

class TfImportData;
namespace gui {
class DataGrid;
}

// What one cell's check gave: `text` is the cell's new text (trimmed, sizes
// rounded and in normal form); `fault` is empty when the cell passed,
// otherwise the text of the fault's slot.
struct ImportCellCheck {
    QString text;
    QString fault;
};
// The check of a cell of a field of the kind (ImportField::kind).
// `denominator` is the fraction setting sizes are rounded up to (2 to 32).
ImportCellCheck checkImportCell(const ColumnKind& kind, const QString& cell, int32_t denominator);

// The conversions of the check, shared with the record builders so that a
// cell that passed always converts: a whole number within 32 bits and a
// price, each in the one form of a typed number (model/fractional_text.h).
bool parseImportInteger(const QString& trimmed, int32_t& value);
bool parseImportNumber(const QString& trimmed, double& value);

struct ImportFault {
    int col = -1;
    int row = -1;
    QString message; // the whole message, as shown
};

// Checks and normalises the checked rows of the preview (row 0 the header,
// column 0 the row check boxes). True when every cell passed; otherwise
// false with the first fault.
bool validateImportRows(gui::DataGrid& grid, ImportKind kind, int32_t denominator, ImportFault& fault);

// The OK button's checks in demand and stock mode: the rows as above, then
// that some column holds a Length or a Width when a checked row holds
// anything (without one no row could become a record). A fault is shown,
// its cell selected and scrolled into view; false then.
bool ValidateImportedDemand(TfImportData& dialog);
bool ValidateImportedStock(TfImportData& dialog);
