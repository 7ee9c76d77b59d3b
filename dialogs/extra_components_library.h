#pragma once
// The extra-components library on disk and in the editor's grid. A library
// file's format is named by its extension (any case): ".xml" the library
// XML document, ".xls" and ".xlsx" a spreadsheet, ".csv" delimited text with
// the user's list separator; any other name is neither read nor written.
// Every save goes through a temporary file; a file that is there but does
// not read as a library is moved aside as "<name>.damaged" (or
// ".damaged2", ...) before anything is written over it.

#include "output/backup_copies.h"

#include <QString>

#include <functional>

class project;
class TExtraComponentsList;
class TfExtraComponents;

namespace gui {
class DataGrid;
}

enum class LibraryFormat { None, Xml, Spreadsheet, Text };
LibraryFormat libraryFormatOf(const QString& path);

// The grid is cut back to its title row, then gets one row per component:
// name, unit, price, quantity (numbers, shown in the user's format), label.
void ExtraComponentsToGrid(const TExtraComponentsList& list, gui::DataGrid& grid);
// Empties the list, then one component per data row whose name or unit is
// not blank: name, unit and label trimmed; a price or quantity that is no
// number (or nothing) reads 0.
void ExtraComponentsFromGrid(TExtraComponentsList& list, const gui::DataGrid& grid);

// Reads the library file at the path into the list, by its extension. When
// no file is there, the older "extracomponents.xtx" of the folder is
// migrated instead: its components go into the editor's grid and the list,
// and are written to the folder's "extracomponents.xml" (only when no
// library is there yet) and to a time-stamped copy in
// "backup/extracomponents/". True when the list was filled (read or
// migrated). A file that cannot be read is named in a message and leaves
// the list as it was; a name with another extension reads nothing, without
// a message.
// How a file that cannot be read is named: a file the person chose is one
// that cannot be loaded; the working folder's own library is a catalog that
// starts empty and is set aside before the list is next saved, as the other
// catalogs are.
enum class LibraryRole { Chosen, WorkingCatalog };
bool LoadExtraComponentsLibrary(TfExtraComponents& dialog, const QString& path, const QString& folder,
                                TExtraComponentsList& list, LibraryRole role = LibraryRole::Chosen);

// Writes the list in the format the path's extension names; a workbook
// named ".xls" is written as ".xlsx", and writtenPath gets the name written.
// A failure, an unknown extension included, is named in a message with the
// path; false then. With `error` given, that message goes there instead of
// being shown.
// A write the guard refused (platform/file_guard.h) is said by nobody when
// `refused` is given: it goes there.
bool SaveExtraComponentsLibrary(const QString& path, const TExtraComponentsList& list,
                                QString* writtenPath = nullptr, QString* error = nullptr,
                                platform::WriteResult* refused = nullptr);

// What a save with its backup copy leaves to its caller to say, in the one
// message of its command: the file's failure, or the copy not written.
struct LibrarySaveWords {
    QString error;
    output::BackupsNotWritten backups;
    // The library's save refused by the guard: no copy written, nothing said.
    platform::WriteResult refused;
};

// Saves the list to the path and, when the path names a library format, to
// its backup name under the folder, by the rule for backup copies
// (output/backup_copies.h): one message at most, or none with `words`
// given. The result is the first save's.
bool SaveExtraComponentsLibraryWithBackup(const QString& folder, const QString& path,
                                          const TExtraComponentsList& list, QString* writtenPath = nullptr,
                                          LibrarySaveWords* words = nullptr);

// The copy of the grid's components that Open writes before it loads: under
// the backup name of the current library file (of "extracomponents.xml"
// when there is none), in the format its extension names, as ".xml" when
// that extension names none.
bool BackupExtraComponentsBeforeLoad(const QString& folder, const QString& libraryFile,
                                     const TExtraComponentsList& list);

// "backup/extracomponents/" of the folder, the path's file name without its
// extension, the time stamp and the path's extension.
QString ExtraComponentsBackupName(const QString& folder, const QString& path);

// The grid gets the components of the folder's "extracomponents.xtx"; it is
// cut back to its title row first, whether or not the file is there.
void ImportLegacyExtraComponents(TfExtraComponents& dialog, const QString& folder);

// The library command of the main window: fills the grid from the library
// list, shows the editor and, on OK, takes the editor's library file as the
// library path of `settings` (the name written, when a workbook's name
// changed), rebuilds the list from the grid and writes it there and to its
// backup. Returns the modal result.
// `keepChange`, when given, is asked once the library holds what OK read and
// before it is written: false puts the library back as it was, writes
// nothing and returns Cancel. A save the guard refused writes nothing and
// goes to `tellRefused`, the window's one box, which may ask to try again.
// A library file this person may not write refuses the editor before it
// opens (said, and Cancel returned); a save at OK that fails is said and
// keeps the editor open with what was typed, the library as its file holds
// it until then.
int EditExtraComponents(TfExtraComponents& editor, class project& settings, TExtraComponentsList& library,
                        const std::function<bool()>& keepChange = {}, const output::TellRefusal& tellRefused = {});
