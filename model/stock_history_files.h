#pragma once
// The inventory file and the two histories of used material and waste.
//
//     stock        data / stock / row*
//     1D history   data / history1d / row*
//     2D history   data / history2d / row*
//
// Saves return true when the file was written; loads return true when the
// file parsed and holds the path, and otherwise leave the target as it was.
// Nothing here shows a message.

#include "model/history_records.h"
#include "model/lista.h"
#include "model/stock_as_number_2d.h"
#include "platform/file_guard.h"

#include <string>
#include <string_view>
#include <vector>

platform::WriteResult SaveStockXmlFile(const stock_array_2d& stock, std::u16string_view path);
// The stock file's text, and the save of a text made so: one stock written
// to several files (its backup copy and the file itself) is made into text
// once.
std::string StockXmlText(const stock_array_2d& stock);
platform::WriteResult SaveXmlText(const std::string& text, std::u16string_view path);
bool LoadStockXmlFile(stock_array_2d& stock, std::u16string_view path);

platform::WriteResult SaveHistory1DXmlFile(std::u16string_view path, const what_to_save_to_history_1d_array& rows);
platform::WriteResult SaveHistory2DXmlFile(std::u16string_view path, const what_to_save_to_history_2d_array& rows);
bool LoadHistory1DXmlFile(std::u16string_view path, what_to_save_to_history_1d_array& rows);
bool LoadHistory2DXmlFile(std::u16string_view path, what_to_save_to_history_2d_array& rows);

// Appends the queued rows (a list of `what_to_save_to_history_1d*` or
// `..._2d*`, owned by the queue) after the rows of the history file, which
// is created when missing or empty. On success the rows are freed and the
// queue is empty. A file that exists but cannot be read, or is not shaped
// like a history file (its top element not "data", rows at another level,
// elements nested deeper than a row's fields), is left alone, and a save that
// fails changes nothing: all give false with every row still queued, for a
// later attempt. The file is written afresh from its rows as the records
// read them, the new rows after them: a file in the format the program
// writes comes back as it was, and whatever else a file held (another
// element, an attribute, a field given twice, a name no other reader takes)
// is not written back; it goes, with the texts the one check of a read text
// changed or left out, to the xmlcodec::TextRefusals that collect.
// False, with the system's reason where a write failed, as for any save.
platform::WriteResult AppendHistory1DXmlFile(std::u16string_view path, TLista& queue);
platform::WriteResult AppendHistory2DXmlFile(std::u16string_view path, TLista& queue);

// Takes rows off the end of a history file: the rows an accept appended,
// when that accept is undone. They go only when they are still the file's
// last rows (compared by time, material, figures and file name: a comment
// the person added since does not make them another row's); otherwise the
// file is left as it is, as when it is missing: neither holds the rows, so
// the result is true. False when the file is there but cannot be read, is
// not shaped like a history, or cannot be written: the rows are still in it.
// A file the rows leave is written afresh from its records, as the append
// writes it.
// Whether the history file at `path` is one the append and the removal can
// work on: missing, empty, or read whole with the shape of a history file.
// One that is not is the user's data all the same: the caller sets it
// aside before a fresh history takes its name.
bool HistoryFileReadable(std::u16string_view path);

platform::WriteResult RemoveLastHistory1DRows(std::u16string_view path,
                                              const std::vector<what_to_save_to_history_1d>& rows);
platform::WriteResult RemoveLastHistory2DRows(std::u16string_view path,
                                              const std::vector<what_to_save_to_history_2d>& rows);
