#pragma once
// The library of extra components as a delimited text file: one line per
// component, no header, the fields name, unit, price, quantity and label
// joined by the separator, each line ending in CR LF.
//
// Texts are UTF-8 after a byte order mark, so that names in any script
// survive and spreadsheet programs open the file as UTF-8; price and
// quantity are written with '.' and six decimals, or with as many as the
// value needs where six would lose it (as the library's XML file holds
// them). Files of the earlier single-byte form (no mark) still read: in a
// file without the mark, a field that is not well-formed UTF-8 is read in
// the Windows code page 1252, and the person is told, as for every
// delimited file (DelimitedFieldReader, output/import_table_reader.h).
//
// A text field holding either list separator (';' or ','), a quote or a
// line break is written in quotes (a quote inside doubled) and read back
// without them, so a line splits one way on either desktop.

#include "model/cell_checks.h"
#include "model/column_kinds.h"
#include "model/extra_components.h"
#include "platform/file_guard.h"

#include <string>
#include <string_view>

// Writes the list's components in order (nodes without one, and components
// whose name and unit are both empty, are passed over: no list keeps such a
// row); the file is replaced only when the whole text was written. 1, or 0
// when the file could not be written (a write the guard refused says why in
// `refused`).
int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator,
                                platform::WriteResult* refused = nullptr);

// Where a file's reading stopped: the line (1-based, as an editor counts
// it), the field, its text as read, and why: the one check of the field's
// kind of cell refused it (a control character other than a tab or a line
// break in a text, a price or quantity that is no number, a price below
// zero).
struct ExtraComponentsTextFault {
    using Field = ComponentField; // the file's fields are the library's columns
    int line = 0;
    Field field = Field::Price;
    std::u16string text;
    CellFault problem = CellFault::NotANumber;
};

// Replaces the list's components by the file's; 1, or 0 when the file cannot
// be read or a field is refused by its cell check (`fault` then says where);
// on 0 the list is untouched. Lines of four bytes or less, line end
// included, and lines whose name and unit are both empty are passed over;
// missing fields keep the component's defaults, and an empty number field
// reads as 0. Every field is checked as a grid cell of its column is
// (texts trimmed); a number is also taken in the writer's own form ('.' and
// at least six decimals) whatever the desktop's decimal separator, and in
// no other. Each line is split at `separator` or at the other list
// separator (';' or ','), as a file written on the other desktop is,
// whichever fits the writer's line better: five fields, no unquoted field
// holding the other separator, numbers in the writer's form, numbers that
// read; a tie goes to `separator`. A quoted field may hold a line break
// under either reading. Every field first goes through the one check of a
// read text, as an imported table's do: a tab or a line break inside comes
// in as a space. notice, when given, gets what the person is told of a file
// read whole: that it was read in the code page, and each field the check
// changed, by its place ("A3": the first field of the third line); empty
// when there is nothing to tell.
int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator,
                                  ExtraComponentsTextFault* fault = nullptr, std::string* notice = nullptr);

// The text of the file, and the reading of one; for the two above. `path`
// names the file in the notice.
std::string extraComponentsText(const TExtraComponentsList& list, char separator);
bool readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator,
                             ExtraComponentsTextFault* fault = nullptr, std::string* notice = nullptr,
                             const std::string& path = std::string());
