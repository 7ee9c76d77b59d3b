#pragma once
// The histories of used material and waste as the earlier generation of the
// program kept them: "history1d.xtx" and "history2d.xtx", plain text that is
// read and never written.
//
//     version          an integer; the rest of its line is ignored. Below 2
//                      the text lines are single bytes, from 2 on UTF-8.
//     per record:      date line, material line, the used length (or area)
//                      and the disposed waste as decimal numbers (the second
//                      on the same line or the next; the rest of its line is
//                      ignored), file-name line, comment line.
//     end              an empty line or the end of the text where a date
//                      line would begin.
//
// LF and CR LF line ends are both read, and a last line without a line end
// is read whole; a record whose comment line is missing at the very end has
// an empty comment. Nothing is sized from the file: rows are added as they
// are read.

#include "model/history_records.h"

#include <cstdint>
#include <string_view>

enum class LegacyHistoryStatus {
    Ok,
    // The text does not start with the version number.
    NoVersion,
    // Something else stands where a number belongs.
    NotANumber,
    // The text ends inside a record (before its file-name line).
    Truncated,
};

struct LegacyHistoryReadResult {
    LegacyHistoryStatus status = LegacyHistoryStatus::Ok;
    int32_t version = 0;
    // The 1-based line where the reading stopped making sense; 0 when Ok.
    int32_t line = 0;

    bool ok() const { return status == LegacyHistoryStatus::Ok; }
};

// The rows become the complete records read, in file order: on a fault they
// hold the records before the one that failed.
LegacyHistoryReadResult ReadLegacyHistory1DText(std::string_view bytes, what_to_save_to_history_1d_array& rows);
LegacyHistoryReadResult ReadLegacyHistory2DText(std::string_view bytes, what_to_save_to_history_2d_array& rows);
