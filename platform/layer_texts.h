#pragma once
// What the platform layer itself tells a person: why a spreadsheet could not
// be read or written, what a write changed, a settings file that did not
// load. The layer knows no languages, so it says these in English until the
// program hands over its own words for the user's language (setLayerText);
// the program does that every time it changes its language.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// %1 is the file's path wherever the text names a file.
enum class LayerText {
    SettingsNotRead,        // %1 the settings file
    NotASpreadsheet,        //
    TableTooLarge,          //
    CannotSave,             //
    CannotOpen,             //
    WorkbookTooLarge,       //
    WorkbookTooLargeInTime, //
    DamagedOrTooLarge,      //
    NotAWorkbook,           // %2 the kind of workbook (".xls", ".xlsx")
    Password,               //
    NoSheet,                //
    FirstSheetUnreadable,   //
    SheetTooLarge,          //
    SheetDamaged,           //
    PartDamaged,            // %2 the name of the part inside the workbook
    SheetBeyondLimits,      //
    FormulasUnread,         // %2 the cells
    StrayFormulas,          // %2 how many records
    CellsChanged,           //
    TextsCut,               // %1 the most characters a cell holds, %2 the cells
    NumbersDropped,         // %1 the cells
    MoreCells,              // %1 the cells named, %2 how many more
    ReplaceExisting,        // %1 the file's name: asked before a save replaces it
    SettingsLeftOut,        // %1 the settings file, %2 the settings left out, a line each
    SettingsOutOfRange,     // %1 the settings file, %2 each setting and what it held, a line each
    SettingsPartsLeftOut,   // %1 the settings file, %2 the settings kept without a comment inside or a control at an edge, a line each
    XlsPartRefused,         // the .xls reader gave up on a part of the workbook (a text it cannot convert)
    Count
};

// The text with %1, %2… replaced by the arguments, in the words last handed
// over for it (English when none were).
std::string layerText(LayerText id, std::initializer_list<std::string_view> arguments = {});

// The program's words for one text, UTF-8. An empty text brings back the
// English one.
void setLayerText(LayerText id, std::string text);

// The English words, as the layer says them on its own.
std::string_view englishLayerText(LayerText id);

} // namespace platform
