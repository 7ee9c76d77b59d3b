#pragma once
// The program's own texts: what it tells a person beyond the texts the
// language tables have always held (language_text.h). They are slots like
// those and are read with the same reader; every language table fills them
// as its last step, so one language switch changes both kinds at once.
//
// Texts with %1, %2, %3 are patterns: the place of each argument depends on
// the language, so callers put the arguments in (QString::arg), never glue
// pieces together.

#include "languages/language_text.h"
#include "languages/own_text_group.h"

#include <span>

// The Cancel button of the column-mapping dialog.
extern char16_t ownTxtCancel[kTextSlotCapacity];
// The export buttons of the report grids: a spreadsheet file, a
// word-processor file.
extern char16_t ownTxtExcelFile[kTextSlotCapacity];
extern char16_t ownTxtWordFile[kTextSlotCapacity];
// The title of the Save dialog for a demand read through the column mapping.
extern char16_t ownTxtSaveMappedDemand[kTextSlotCapacity];
// Asked when a stock read through the column mapping would become the copy
// every stock save writes; %1 the file.
extern char16_t ownTxtKeepMappedStockCopy[kTextSlotCapacity];
// Told for a spreadsheet or text copy of a stock with defects; %1 the copy,
// %2 the stock file.
extern char16_t ownTxtDefectsOnlyInStockFile[kTextSlotCapacity];
// Where the import check found a bad cell; %1 row, %2 column, %3 its title.
extern char16_t ownTxtImportCellPlace[kTextSlotCapacity];
// The import found no size column; %1 and %2 the two size titles.
extern char16_t ownTxtImportNoSizeColumn[kTextSlotCapacity];
// Said at the start after a stock that had a spreadsheet or text copy; %1 the
// stock file, %2 the copy.
extern char16_t ownTxtStockReadFromStockFileNotCopy[kTextSlotCapacity];
// A sound stock file moved aside to make room for the stock; %1 the stock
// file, %2 where it went.
extern char16_t ownTxtStockFileKeptAs[kTextSlotCapacity];
// The heading of the list of stored sizes that were not numbers, and one
// entry's tail; %1 the place and stored text, %2 the value now shown.
extern char16_t ownTxtUnreadStoredSizes[kTextSlotCapacity];
extern char16_t ownTxtUnreadStoredSizeNow[kTextSlotCapacity];
// The import could not turn the checked rows into records; %1 the file (the
// reason follows on the next line).
extern char16_t ownTxtImportRowsNotRecords[kTextSlotCapacity];
// A stock file that exists but did not load; %1 the file, %2 where it will
// be set aside (its name beside it, else in full).
extern char16_t ownTxtStockFileNotRead[kTextSlotCapacity];
// The older stock text file did not load; %1 the file.
extern char16_t ownTxtOlderStockFileNotRead[kTextSlotCapacity];
// A materials or edge-band catalog that exists but did not load; %1 the
// file, %2 the name it will be set aside under.
extern char16_t ownTxtCatalogNotRead[kTextSlotCapacity];

// The group of the texts above.
extern const OwnTextGroup kOwnTextsGeneral;

// Fills the own texts of the language with this table name ("German"), and
// the English ones for a name it does not know.
void LoadOwnTexts(const char* language);

// The table names, in the selector's order, and every group of own texts:
// for the tests that check every language fills every own text.
extern const char* const kOwnTextLanguages[kOwnTextLanguageCount];
std::span<const OwnTextGroup* const> ownTextGroups();
