#pragma once
// The parts of reading an .xls workbook, for readXls and its tests. The
// library does the reading in a child process (spreadsheet_isolation.h);
// what it found comes back to the parent as bytes in a small format of our
// own that the parent checks as strictly as any other outside input.

#include "platform/gui/spreadsheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xls {

enum class Status : std::uint8_t {
    Ok,
    CannotOpen,
    NotAWorkbook,
    Password,
    NoSheet,
    SheetUnreadable,
    TooLarge,
    Damaged,
    PartRefused,
    OutOfMemory,
};

struct Outcome {
    Status status = Status::Damaged;
    SpreadsheetTable table;                     // when Ok
    std::vector<SpreadsheetCellRef> formulaCells; // formula cells left empty, when Ok
    // Formula records that name no cell of an .xls sheet (past its last row
    // or column): nothing of them can be read, but the table still can.
    std::uint32_t strayFormulas = 0;
    // The sheet's rows and columns as the file declares them, which the
    // table reaches only where its last cells hold something (not sent).
    int declaredRows = 0;
    int declaredColumns = 0;
};

// The rows and columns an .xls worksheet can hold (BIFF8).
inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxColumns = 256;

// Reads the first worksheet in this process, through the library. Only for
// the child process: a damaged file may upset the library.
Outcome readHere(const std::string& path);

// The outcome as bytes and back. decode refuses anything that is not whole
// and well-formed, and any cell outside a sheet's limits.
std::string encode(const Outcome& outcome);
bool decode(std::string_view bytes, Outcome& outcome);

// The cells of the first worksheet that hold a formula whose stored result
// is not empty, from the file's bytes (a compound file holding a BIFF5 or
// BIFF8 workbook stream, or an older BIFF2 to BIFF4 worksheet file). The
// library passes over formula records, so this is how their cells are
// found. nullopt when the file's structure cannot be followed.
std::optional<std::vector<SpreadsheetCellRef>> firstSheetFormulaCells(std::string_view file);

// The cells of the first worksheet of a BIFF8 workbook that show a text of
// its shared-string table, each with that text as the file holds it, unit
// for unit: a NUL and half a surrogate pair included. The library hands its
// texts over as C strings, which end at a NUL, so this is how a text
// holding one comes in whole. Empty for any other file, and nullopt when
// the table's structure cannot be followed.
struct SharedTextCell {
    SpreadsheetCellRef cell;
    std::u16string text;
};
std::optional<std::vector<SharedTextCell>> firstSheetSharedTextCells(std::string_view file);

// The file with each character of its shared texts that is half a
// surrogate pair replaced by U+FFFD, in place, the rest byte for byte: the
// library's conversion refuses the whole file for one such character.
// nullopt when there is none, or the file cannot be followed.
std::optional<std::string> withHalfPairsReplaced(std::string_view file);

} // namespace platform::xls
