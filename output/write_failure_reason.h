#pragma once
// The one way from a write that failed or was refused to the words under
// "Cannot save the file:", for every writer alike: the demand, the stock,
// the exports, the settings. What the writer knew (the refusal's reason,
// the kept copies' folder where the copy kept first could not be written,
// the system's errno) is said as it is; a failure that names no cause has
// its place asked now (a link that leads nowhere, a file closed to the
// person since, a folder not there). The owner and the group a refusal
// names are looked up here, so that the texts read no file.

#include "languages/own_text_not_writable.h"
#include "platform/file_guard.h"
#include "platform/gui/spreadsheet.h"

#include <string>

// Who owns `file`, its group and the kept copies' folder, as the words of a
// refusal name them.
NotWritableNames notWritableNamesOf(const std::string& file);

std::u16string writeFailureReason(const platform::WriteResult& failed);

// Writes the workbook (platform::writeXlsx) and, when that fails, says why
// the one way: `words` the lines under "Cannot save the file:" (or the
// library's own line where it names the file and no write result could
// say more), `result` what the write handed back (a refusal keeps its
// reason). A workbook written in place is made in the kept copies' folder
// first, so a library that fails there failed on that folder (full, say),
// not on the file's own drive.
bool writeWorkbookSaid(const std::string& file, const platform::SpreadsheetTable& table, std::string* words,
                       platform::SpreadsheetWriteNotes* notes, platform::WriteResult* result = nullptr);
