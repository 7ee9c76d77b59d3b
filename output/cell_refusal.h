#pragma once
// What no cell of the program takes, whichever way the text comes: typed,
// pasted (dialogs/paste_checks.h) or imported (import_validation.h), and
// the words each kind of fault of the one cell check (model/cell_checks.h)
// has always been told in.

#include "model/cell_checks.h"
#include "model/column_kinds.h"
#include "platform/gui/spreadsheet.h"

#include <QString>

#include <string>
#include <vector>

// Why no cell takes the text: it holds a control character (shown as a
// visible sign) or a character no file can hold (named by its code, U+FFFF);
// empty when the text is free of them.
QString controlCharacterRefusal(const QString& text);

// The code of the first character of the text that a file or the settings
// keep with nothing in its place: a control character other than a tab or a
// line break (those become a space in a read text), or one no file can hold
// ("U+0001", "U+FFFF", "U+D800"); empty when there is none.
QString unkeptCharacterCode(std::u16string_view text);

// A path or a text the person chose or typed for the settings, which keep
// it for the next start: one they cannot keep as it is (unkeptCharacterCode)
// would come back as another, or not at all. True, once the person is told,
// when the text is refused; the caller then takes nothing and the setting
// keeps what it held.
bool settingRefused(const QString& text);

// The message of a refused check as typing shows it: a size that is no
// number asks for a real number, a count or price "Invalid number", below
// zero "greater or equal to zero", a size not above zero "greater than
// zero", a grain its values, a name not listed so. Empty when taken. A path
// that has always said something else for one fault maps that one itself.
QString cellFaultMessage(const CellCheck& check);
// The same for a cell of the kind: a value out of a check box's range is
// told the box's values, a grain's the grain's, a count below its lowest
// above zero "greater than zero".
QString cellFaultMessage(const CellCheck& check, const ColumnKind& kind);

// A typed or pasted text for a cell of the kind: `text` becomes what the
// cell keeps, in the form the grid lands it (a grain as its digit, -1 as
// 0; a check box as 1 or 0, its blank as the kind says), and the refusal
// is returned, empty when taken.
QString cellKindRefusal(const ColumnKind& kind, QString& text, int32_t denominator);

// The check on a QString: `text` becomes what the check left of it (see
// CellCheck::text), and the check is returned.
template <typename Check>
CellCheck checkCellText(QString& text, Check&& check)
{
    CellCheck result = check(text.toStdU16String());
    text = QString::fromStdU16String(result.text);
    return result;
}

namespace xmlcodec {
class TextRefusals;
}

// The texts of files just read that the one text check refused and left
// out, then those it kept changed (a space for a tab or a line break, U+FFFD
// for bytes that are no UTF-8; model/xml_codec.h), one block of each per
// file: the file, then each text's place in it and the text as the file
// holds it (a comment or a processing instruction in it as written) with
// its control characters shown, a text kept changed followed by " → " and
// what was read of it, a text left out by the code of the character that
// left it out ("U+D800"). Empty when there are none. Long lists end in
// "…".
QString textRefusalsMessage(const xmlcodec::TextRefusals& refusals);
// The same for the texts of a table just read from the file that the check
// of a read text changed (a workbook's cells, a delimited file's fields),
// each named by its cell ("B3"). `fromUtf16`: the file was read from UTF-16,
// so what it holds that could not be read is units and bytes of that, not
// bytes that are no UTF-8, and the heading says so.
QString tableTextNotesMessage(const std::u16string& file, const std::vector<platform::SpreadsheetTextNote>& notes,
                              bool fromUtf16 = false);
// The fields of a delimited file that were no UTF-8 and were read in the
// Windows code page 1252, each named by its cell with the text read.
QString tableCodePageMessage(const std::u16string& file, const std::vector<platform::SpreadsheetTextNote>& fields);
// Shows that message as a warning; nothing when it is empty.
void ShowTextRefusals(const xmlcodec::TextRefusals& refusals);
