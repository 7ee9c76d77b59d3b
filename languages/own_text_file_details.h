#pragma once
// The own texts of the file layer below the windows: why a demand, stock,
// workbook or library file could not be read or written. The code that
// finds these faults has no Qt, so it reads the texts as UTF-8 through
// ownTextUtf8, which also puts in the arguments of a pattern.

#include "languages/language_text.h"

#include <initializer_list>
#include <string>
#include <string_view>

struct OwnTextGroup;

extern char16_t ownTxtUnknownSaveType[kTextSlotCapacity];
extern char16_t ownTxtBackupFolderNotMade[kTextSlotCapacity];
extern char16_t ownTxtFileCannotBeOpened[kTextSlotCapacity];
// %1 the largest size in MB.
extern char16_t ownTxtFileLargerThanExchange[kTextSlotCapacity];
// %1 the most rows.
extern char16_t ownTxtFileMoreRowsOrFields[kTextSlotCapacity];
extern char16_t ownTxtFileDoesNotExist[kTextSlotCapacity];
extern char16_t ownTxtNotADemandFile[kTextSlotCapacity];
extern char16_t ownTxtDemandFileTooLarge[kTextSlotCapacity];
extern char16_t ownTxtDemandTypeUnknown[kTextSlotCapacity];
extern char16_t ownTxtNotAStockFile[kTextSlotCapacity];
extern char16_t ownTxtStockTypeUnknown[kTextSlotCapacity];
// %1 the most rows.
extern char16_t ownTxtFileMoreRows[kTextSlotCapacity];
extern char16_t ownTxtTableNotDemandLayout[kTextSlotCapacity];
extern char16_t ownTxtTableNotStockLayout[kTextSlotCapacity];
// A table too large to import: %1 its rows, %2 its columns; then %1 rows,
// %2 columns and %3 cells at most; "more than %1" for a count past a limit.
extern char16_t ownTxtImportTableTooLarge[kTextSlotCapacity];
extern char16_t ownTxtImportAtMost[kTextSlotCapacity];
extern char16_t ownTxtMoreThan[kTextSlotCapacity];
// %1 the largest size in MB.
extern char16_t ownTxtImportFileTooLarge[kTextSlotCapacity];
// %1 the delimited file; its fields read in the code page follow, one a line.
extern char16_t ownTxtCsvReadAs1252[kTextSlotCapacity];
// %1 the file.
extern char16_t ownTxtCannotOpenTheFile[kTextSlotCapacity];
extern char16_t ownTxtNotATableToImport[kTextSlotCapacity];
extern char16_t ownTxtFileNotWrittenThere[kTextSlotCapacity];
// %1 the most components.
extern char16_t ownTxtComponentsMoreThan[kTextSlotCapacity];
// %1 the column.
extern char16_t ownTxtImportMapMissingColumn[kTextSlotCapacity];
// %1 the path.
extern char16_t ownTxtIsAFileNotAFolder[kTextSlotCapacity];
extern char16_t ownTxtFolderDoesNotExist[kTextSlotCapacity];
// A plan picture that cannot be made.
extern char16_t ownTxtZoomedPlanTooLarge[kTextSlotCapacity];
extern char16_t ownTxtBitmapNoPixels[kTextSlotCapacity];

extern const OwnTextGroup kOwnTextsFileDetails;

// The slot's text as UTF-8, each %1, %2, %3 replaced by the argument of
// that number.
std::string ownTextUtf8(const char16_t* slot, std::initializer_list<std::string_view> args = {});

// "Cannot save the file: <path>" in the user's language, and below it why.
// A reason that opens with that very line (the spreadsheet writer's own,
// perhaps with the library's detail after it) stands alone, so the line is
// never shown twice.
std::u16string cannotSaveText(std::u16string_view path, std::u16string_view reason = {});
