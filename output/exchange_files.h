#pragma once
// Demand and stock exchange files: the writers and readers chosen by the
// file's extension (compared without regard to case), the stock save with
// its time-stamped backup, and the delimited-text and spreadsheet layouts.
//
//   extension   demand save                 stock save         load
//   .TVR        path becomes .xml, as .XML  not recognised     older demand text (demand only)
//   .TVR5       nothing, true               not recognised     older demand text (demand only)
//   .XML        demand XML (+ components)   stock XML          XML reader
//   .XLS/.XLSX  workbook (always .xlsx)     workbook           import dialog
//   .CSV        delimited text              delimited text     import dialog
//   other       nothing, true               nothing, true      false
//
// Delimited text: no BOM, CR LF line ends, every field followed by the list
// separator. A field holding the separator, a quote or a line break is
// quoted (quotes inside doubled); every other record line is byte-identical
// to what the earlier program wrote. Texts are UTF-8, sizes in the fraction
// text form with the given decimal separator, flags as signed bytes (255,
// not set, is -1), a price in the fewest digits that read back as it.
// The columns, their order and the demand's title row are listed once, in
// output/exchange_columns.h:
//   demand: length, width, quantity, material, grain (grain mode) or
//           allow_rotation, label, bands top/left/bottom/right,
//           grinding top/left/bottom/right, customer            (15 fields)
//   stock:  length, width, quantity, material, grain, label, price,
//           trim top/left/bottom/right, priority                (12 fields)
// The demand has a title row above its records, the same in every language;
// its fifth title ("Grain" or "Rotation") says which of the two the fifth
// column holds, so that a reader in the other mode takes it for what it is.
// (Demand files written before had no title row: their fifth column is read
// as the mode's.) The stock has no title row: its columns say the same in
// either mode.
// Workbooks have the same rows and columns from A1, the stock's grain
// column in either mode (a workbook written without it, 11 columns, still
// reads).
//
// No library here writes .xls: a workbook is always written as .xlsx, and a
// save to a name ending in ".xls" writes to the same name ending in ".xlsx"
// (the demand path and the stock paths in `project` are changed to match).
//
// Every save goes to a temporary file renamed over the target, so a failed
// save leaves the old file as it was. Every load leaves its target untouched
// unless it succeeds. A number that is not finite is never written: a size
// or price that is not finite fails the save with a message naming the row.

#include "model/extra_components.h"
#include "model/part_as_number_2d.h"
#include "model/project_settings.h"
#include "model/stock_as_number_2d.h"
#include "platform/file_guard.h"
#include "platform/gui/spreadsheet.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a save or load has to tell the user. `error` is set when the call
// failed ("Cannot save the file:" and the path, then the reason; for a
// load, the path and, where known, row and field). `notice` is set when a
// save succeeded but changed something to fit the format (texts cut at a
// workbook cell's limit) or a load could not take some cells.
// Saves show nothing: their caller shows error and notice (ShowExchangeReport).
// Loads have already shown both when they return; the report is only for
// the caller's own records.
struct ExchangeReport {
    std::u16string error;
    std::u16string notice;
    // The file actually written (a ".xls" name becomes ".xlsx").
    std::u16string writtenPath;
    // A load found no file at the path (LoadStockFile says nothing then: the
    // working stock file does not exist before the first save).
    bool missing = false;
    // A load read a spreadsheet or delimited table by a column mapping other
    // than the layout this program writes: saving the records to that file
    // would change its layout.
    bool mapped = false;
    // A save went through without its backup copy: the copy's path (or its
    // folder) and why, for the caller to say (output/backup_copies.h).
    std::u16string backupNotWritten;
    std::u16string backupWhy;
    // A save the guard refused (platform/file_guard.h): why, and the file.
    platform::WriteResult refused;
};

// Shows the report's error, then its notice, through the interaction
// service; nothing when both are empty.
void ShowExchangeReport(const ExchangeReport& report);

// ---- Saving -------------------------------------------------------------

// Writes the demand by the path's extension (table above). The path can
// change: ".TVR" becomes ".xml", ".xls" becomes ".xlsx". The components are
// written to XML files only, and only when the list is given. True when
// written or nothing was to be written; false when the writer failed
// (report->error then holds the message). Shows no message itself. The
// XML holds each part's grain and rotation as given, the one the grain mode
// hides too; a table holds the one the mode shows.
bool SaveDemandFile(std::u16string& path, const parts_array_2d& parts, const TSimpleExtraComponentsList* components,
                    bool grainMode, ExchangeReport* report = nullptr);

// The flag a table (.csv, .xlsx) of the demand has no column for: the
// grain when the mode shows the rotation, the rotation when it shows the
// grain; and how many pieces hold it otherwise than a reader of that table
// gives it back (a grain direction; a piece that may not be turned). Those
// are lost by a save as a table; the XML keeps both. No rows for a path
// written as XML.
struct DemandFlagsLeftOut {
    bool grain = false; // else the rotation
    int rows = 0;
};
DemandFlagsLeftOut DemandFlagsLeftOutOf(const std::u16string& path, const parts_array_2d& parts, bool grainMode);

// The name SaveDemandFile / SaveStockFile write a given path to: the path
// itself, or the name the format needs (".TVR" becomes ".xml" for the
// demand, ".xls" becomes ".xlsx" for both). A caller compares it with the
// name the person gave to ask before another file of that name is replaced.
std::u16string DemandSaveTarget(const std::u16string& path);
std::u16string StockSaveTarget(const std::u16string& path);

// The same for stock (".TVR" is not recognised for stock). A ".xls" path is
// written as ".xlsx"; report->writtenPath says where.
bool SaveStockFile(const stock_array_2d& stock, const std::u16string& path, bool grainMode,
                   ExchangeReport* report = nullptr);

// Writes the backup copy <workingDir>backup/stock/<name><timestamp><ext>,
// creating the folders; the result of SaveStockFile on that path.
bool BackupStockFile(const stock_array_2d& stock, const std::u16string& workingDir, const std::u16string& stockPath,
                     bool grainMode, ExchangeReport* report = nullptr);

// `settings.InventoryPathAndFileName`, then its backup, then (when not
// empty) the export copy `settings.InventoryPathAndFileNameNonXML`; stops at
// the first failure of a file. 0 all written; 1 the working file failed
// (nothing after it was written, the backup neither: a save refused leaves
// no trace); 2 only the export copy failed. A backup
// that cannot be written stops nothing (output/backup_copies.h):
// report->backupNotWritten names it, whatever the result. A ".xls" path in
// `settings` is changed to the ".xlsx" name written. Shows no message: the
// caller shows report->error (which names the path) for 1 or 2.
int SaveStockWithBackup(const stock_array_2d& stock, class project& settings, bool grainMode,
                        ExchangeReport* report = nullptr);

// The spreadsheet version the save commands choose the extension by. There
// is no spreadsheet application here: the answer is always true with a
// current version (16), so ".xlsx" is kept.
bool ProbeExcelVersion(int& version);

// ---- The writers by format (the dispatchers above call these) -----------

// 1 after writing, 0 when the file could not be written or a size is not
// finite (error gets the reason, without the path).
int ExportPartsToText(const parts_array_2d& parts, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, bool grainMode, std::string* error = nullptr);
// `refused`: a write the guard refused (platform/file_guard.h), why and
// the file.
int ExportStockToText(const stock_array_2d& stock, const std::u16string& path, char16_t listSeparator,
                      char16_t decimalSeparator, std::string* error = nullptr,
                      platform::WriteResult* refused = nullptr);
// Always .xlsx content, written to the path as given. notes lists cells
// changed to fit (texts cut at the cell limit).
int ExportPartsToExcel(const parts_array_2d& parts, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error = nullptr, platform::SpreadsheetWriteNotes* notes = nullptr);
int ExportStockToExcel(const stock_array_2d& stock, const std::u16string& path, char16_t decimalSeparator,
                       bool grainMode, std::string* error = nullptr, platform::SpreadsheetWriteNotes* notes = nullptr,
                       platform::WriteResult* refused = nullptr);

// The file contents and tables the writers produce, for the writers and
// their tests: false when a value is not finite (error names the row and
// field).
bool partsText(const parts_array_2d& parts, char listSeparator, char decimalSeparator, bool grainMode,
               std::string& text, std::string* error = nullptr);
bool stockText(const stock_array_2d& stock, char listSeparator, char decimalSeparator, std::string& text,
               std::string* error = nullptr);
bool partsTable(const parts_array_2d& parts, char decimalSeparator, bool grainMode, platform::SpreadsheetTable& table,
                std::string* error = nullptr);
bool stockTable(const stock_array_2d& stock, char decimalSeparator, bool grainMode, platform::SpreadsheetTable& table,
                std::string* error = nullptr);

// UTF-16 to UTF-8 and back; invalid input is replaced, never refused.
std::string EncodeUtf8(std::u16string_view text);
std::u16string DecodeUtf8(std::string_view bytes);

// ---- Loading ------------------------------------------------------------

// A spreadsheet or delimited file's table on its way to records. `table` is
// laid out as the import preview (import_table_reader.h): row 0 an empty
// header row, column 0 the row numbers, the file's cells from (1, 1). The
// hook fills `parts` (demand) or `stock` (stock), which start empty, and
// returns true; false when the user cancelled or the rows could not be
// made into records (the hook shows its own messages). The loader replaces
// the caller's array only on true.
struct ExchangeTableImport {
    enum class Kind { Demand, Stock };
    Kind kind = Kind::Demand;
    std::u16string path;
    bool grainMode = false;
    platform::SpreadsheetTable table;
    parts_array_2d* parts = nullptr;
    stock_array_2d* stock = nullptr;
    // Set by whoever read the table: it was read in the very layout this
    // program writes (ExchangeLayoutCodes), not by a mapping of another.
    bool programLayout = false;
    // Set by whoever read a demand table without a title row that says what
    // its flag column holds: the preview column read as the Grain (or as
    // the Rotation, as the mode has it), 0 for none. The load says so.
    int32_t untitledFlagColumn = 0;
    // Set by whoever read a demand table of this program's layout whose
    // title says its flag column holds the flag the mode hides: the file
    // has no column for the flag the mode shows, whose default every piece
    // takes (no grain direction; free to turn). The load says so.
    bool shownFlagMissing = false;
};
using ExchangeImportHook = std::function<bool(ExchangeTableImport& request)>;

// Sets the hook that the import dialog provides; with an empty function no
// table can be read (its load fails with the file's message). Returns the
// hook set before.
ExchangeImportHook SetExchangeImportHook(ExchangeImportHook hook);

// Reads the demand by the path's extension (table above) and replaces
// `parts` with it. An XML file's components are appended to the list (made
// when null). Spreadsheets and delimited files go through the import hook,
// which shows a table in the very layout this program writes (for the given
// grain mode) with its own columns. True when parts were read. On
// failure shows one message (file, and row and field where known) and
// leaves `parts` and the list as they were; report gets the same texts.
bool LoadDemandFile(parts_array_2d& parts, TSimpleExtraComponentsList*& components, const std::u16string& path,
                    bool grainMode, ExchangeReport* report = nullptr);

// The same for stock: ".XML", ".XLS", ".XLSX", ".CSV"; a missing file or
// another extension gives false.
bool LoadStockFile(stock_array_2d& stock, const std::u16string& path, bool grainMode,
                   ExchangeReport* report = nullptr);

// A table in the layout the writers produce, written where the other
// decimal separator is the user's ("450,5" read where '.' is, "450.5" where
// ',' is): its sizes and prices are put into the user's notation, so that it
// reads as that layout. The layout has no thousands separator, so a point or
// a comma in those cells can only be the decimal one, except in a number
// grouped in thousands whose last digit is 0 ("1.200" where ',' is the
// decimal separator): the writers never end decimals with 0, so that one is
// left to be refused as typing refuses it. True when the table is
// in the writers' layout (changed or not); false, and the table unchanged,
// otherwise.
bool AdoptProgramLayoutNumbers(platform::SpreadsheetTable& table, ExchangeTableImport::Kind kind, bool grainMode);

// Whether the table (the preview layout above) is in the layout the writers
// produce for the kind, which no remembered mapping may misread: the
// layout's columns, a value in every column the writers always fill and
// every cell readable as its field. A demand with the title row is read by
// its titles, its fifth column as the grains or the rotations the title
// names, whatever `grainMode`; one without (written before the titles were)
// takes the fifth column as the mode's. Then the import field codes
// (import_fields.h) that read it so, one per preview column (0 for the
// row-number column and columns without a field), and in `firstRecordRow`
// the preview row of its first record (2 below the titles, else 1); else
// empty.
std::vector<int32_t> ExchangeLayoutCodes(const platform::SpreadsheetTable& table, ExchangeTableImport::Kind kind,
                                         bool grainMode, int* firstRecordRow = nullptr);
