#pragma once
// The extra-components library as a workbook (the first sheet, one
// component per row from the first row, columns name, unit, price,
// quantity, label, no title row), as the library editor uses it. The
// reading and writing are the shared workbook routines of the output
// folder; these add what the library needs around them.

#include "platform/file_guard.h"

#include <string>

class TExtraComponentsList;

// The name a workbook saved under `path` gets: workbooks are always written
// in the current format, so an ".xls" name is written as ".xlsx".
std::string extraComponentsWorkbookName(const std::string& path);

// Both tell the user of a failure or a notice themselves. A failed read
// leaves the list as it was; a failed write leaves an earlier file as it
// was. The export leaves out a component whose name and unit are both
// empty: reading stops at the first such row, so every row after it would
// be lost.
bool importExtraComponentsSpreadsheet(TExtraComponentsList& list, const std::string& path);
// A write the guard refused goes to `refused`, and is not told.
bool exportExtraComponentsSpreadsheet(const TExtraComponentsList& list, const std::string& path,
                                      std::string* writtenPath = nullptr, platform::WriteResult* refused = nullptr);

// Whether the workbook reads as a library, without telling anyone.
bool extraComponentsSpreadsheetReads(const std::string& path);
