#pragma once
// The library of extra components as a workbook: the first sheet, one row
// per component from A1, no title row; columns name (text), unit (text),
// price (number), quantity (number), label (text).
//
// Workbooks are always written in the current format: a path ending in
// ".xls" is written as the same name ending in ".xlsx". The file is written
// through a temporary file renamed over the target, so a failed export
// leaves an old file as it was.

#include "model/extra_components.h"
#include "platform/file_guard.h"

#include <string>

// Writes the list's components in order; a node without a component leaves
// its row empty. A price or quantity that is not finite is never written:
// the export then fails naming the row. 1, or 0 on failure with the message
// shown ("Cannot save the file:" and the path) and copied to `error`.
// writtenPath gets the file written; texts cut at a cell's limit are told
// in a warning and copied to `notice`. A write the guard refused goes to
// `refused`, when given, and nothing is shown.
int ExportExtraComponentsToExcel(const TExtraComponentsList& list, const std::string& path,
                                 std::string* writtenPath = nullptr, std::string* error = nullptr,
                                 std::string* notice = nullptr, platform::WriteResult* refused = nullptr);

// Replaces the list by the rows of the workbook's first sheet from row 1 up
// to the first row whose name and unit cells are both empty (or blank). An
// empty price cell reads as 0, an empty quantity cell as 1. Each cell passes
// the check of its column as the library's grid makes it (texts trimmed and
// free of control characters, a price or quantity in the user's notation, a
// price not below zero); a refused cell shows "Invalid format!" with the
// file, the cell and why. Whatever fails, the list keeps what it held. 1, or 0 on
// failure with the message shown and copied to `error`. Cells the reader
// could not take (formulas of an .xls workbook) are told in a warning and
// copied to `notice`.
int ImportExtraComponentsFromExcel(TExtraComponentsList& list, const std::string& path, std::string* error = nullptr,
                                   std::string* notice = nullptr);
