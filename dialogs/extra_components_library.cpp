#include "dialogs/extra_components_library.h"

#include "dialogs/catalog_saves.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_spreadsheet.h"
#include "dialogs/extra_components_texts.h"
#include "languages/own_text.h"
#include "languages/own_text_numbers.h"
#include "languages/slot_qstring.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "model/xml_codec.h"
#include "output/backup_copies.h"
#include "output/cell_refusal.h"
#include "output/extra_component_files.h"
#include "output/legacy_text_scanner.h"
#include "output/report_files.h"
#include "platform/files.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <QFileInfo>

#include <exception>
#include <memory>

namespace {

std::string u8(const QString& path)
{
    return path.toStdString();
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

struct FileOutcome {
    bool ok = false;
    bool reported = false; // the routine told the user itself
    QString error;         // for the user, when !ok
    QString writtenPath;   // where a save wrote
    QString notice;        // what a read whole changed, for the user
    platform::WriteResult refused; // a save the guard refused: nothing written
};

// The list is left as it was unless the whole file was read.
FileOutcome readLibraryFile(const QString& path, TExtraComponentsList& list)
{
    FileOutcome outcome;
    try {
        switch (libraryFormatOf(path)) {
        case LibraryFormat::Xml: outcome.ok = LoadExtraComponentsXmlFile(path.toStdU16String(), list); break;
        case LibraryFormat::Spreadsheet:
            outcome.ok = importExtraComponentsSpreadsheet(list, u8(path));
            outcome.reported = true;
            break;
        case LibraryFormat::Text: {
            ExtraComponentsTextFault fault;
            std::string notice;
            outcome.ok = ImportExtraComponentsFromText(list, u8(path), platform::listSeparator(), &fault, &notice) != 0;
            outcome.notice = qs(notice);
            if (!outcome.ok && fault.line > 0) {
                using Field = ExtraComponentsTextFault::Field;
                const QString titles[] = {lt(txtName), lt(txtMeasurementUnit), lt(txtPrice), lt(txtQuantity),
                                          lt(txtLabel)};
                const QString field = titles[static_cast<int>(fault.field)];
                const QString where = QString::number(fault.line);
                const QString given = QString::fromStdU16String(fault.text);
                const QString text = gui::showControlCharacters(given);
                const bool number = fault.field == Field::Price || fault.field == Field::Quantity;
                outcome.error = number && fault.problem == CellFault::NotANumber
                                    ? lt(ownTxtExtraComponentNotANumber).arg(where, field, text)
                                    : lt(ownTxtExtraComponentFieldRefused)
                                          .arg(where, field, text,
                                               cellFaultMessage({fault.problem, fault.text}));
            }
            break;
        }
        case LibraryFormat::None: break;
        }
    } catch (const std::exception& e) {
        // A stream or an allocation that gives up on a damaged file.
        outcome.ok = false;
        outcome.error = QString::fromUtf8(e.what());
    }
    return outcome;
}

FileOutcome writeLibraryFile(const QString& path, const TExtraComponentsList& list)
{
    FileOutcome outcome;
    outcome.writtenPath = path;
    try {
        switch (libraryFormatOf(path)) {
        case LibraryFormat::Xml: {
            const platform::WriteResult written = SaveExtraComponentsListXmlFile(path.toStdU16String(), list);
            outcome.ok = written;
            if (written.wasRefused())
                outcome.refused = written;
            break;
        }
        case LibraryFormat::Spreadsheet: {
            std::string written;
            outcome.ok = exportExtraComponentsSpreadsheet(list, u8(path), &written, &outcome.refused);
            outcome.reported = !outcome.refused.wasRefused();
            outcome.writtenPath = qs(written);
            break;
        }
        case LibraryFormat::Text:
            outcome.ok = ExportExtraComponentsToText(list, u8(path), platform::listSeparator(), &outcome.refused) != 0;
            break;
        case LibraryFormat::None: outcome.error = extratext::notALibraryFormat(); break;
        }
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.error = QString::fromUtf8(e.what());
    }
    return outcome;
}

// Tried without a word to the user.
bool libraryFileReads(const QString& path)
{
    if (libraryFormatOf(path) == LibraryFormat::Spreadsheet)
        return extraComponentsSpreadsheetReads(u8(path));
    TExtraComponentsList probe;
    return readLibraryFile(path, probe).ok;
}

// Where a save under the path writes.
QString targetOf(const QString& path)
{
    return libraryFormatOf(path) == LibraryFormat::Spreadsheet ? qs(extraComponentsWorkbookName(u8(path))) : path;
}

// A file that is there but does not read as a library is the user's data all
// the same: it is moved aside (the catalogs' one step) before anything takes
// its place. A move the guard refused says why in `refused`.
CatalogPlace clearUnreadable(const QString& path, platform::WriteResult* refused = nullptr)
{
    return SetAsideUnreadable(
        path.toStdU16String(), [](const std::u16string& p) { return libraryFileReads(QString::fromStdU16String(p)); },
        refused);
}

// Shown, or put where the caller says it in its own message.
void reportSaveFailure(const QString& path, const QString& detail, QString* error = nullptr)
{
    QString text = lt(txtCannotSaveTheFile) + QLatin1Char(' ') + path;
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    if (error)
        *error = text;
    else
        gui::Interaction::error(text);
}

bool saveBackup(const QString& path, const TExtraComponentsList& list, QString* error)
{
    platform::makeFolders(platform::extractFilePath(u8(path)));
    return SaveExtraComponentsLibrary(path, list, nullptr, error);
}

// A copy written by itself: one that cannot be is said by the rule for
// backup copies, never as a failure of the command.
bool saveBackupOrSay(const QString& path, const TExtraComponentsList& list)
{
    QString why;
    if (saveBackup(path, list, &why))
        return true;
    output::BackupsNotWritten missing{{path, {}}};
    output::TellBackupsNotWritten(missing);
    return false;
}

QString legacyText(std::string_view bytes, int32_t version)
{
    return QString::fromStdU16String(version >= 3 ? platform::utf8ToUtf16(bytes) : platform::latin1ToUtf16(bytes));
}

} // namespace

LibraryFormat libraryFormatOf(const QString& path)
{
    const QString ext = qs(platform::extractFileExt(u8(path))).toUpper();
    if (ext == QLatin1String(".XML"))
        return LibraryFormat::Xml;
    if (ext == QLatin1String(".XLS") || ext == QLatin1String(".XLSX"))
        return LibraryFormat::Spreadsheet;
    if (ext == QLatin1String(".CSV"))
        return LibraryFormat::Text;
    return LibraryFormat::None;
}

void ExtraComponentsToGrid(const TExtraComponentsList& list, gui::DataGrid& grid)
{
    grid.setRowCount(grid.fixedRows());
    for (const TListaNode* node = list.head; node; node = node->next) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (!c)
            continue;
        const int row = grid.appendRow();
        grid.setCellText(TfExtraComponents::kNameCol, row, QString::fromStdU16String(c->name.text));
        grid.setCellText(TfExtraComponents::kUnitCol, row, QString::fromStdU16String(c->unit.text));
        grid.setCellEnteredReal(TfExtraComponents::kPriceCol, row, c->price);
        grid.setCellEnteredReal(TfExtraComponents::kQuantityCol, row, c->quantity);
        grid.setCellText(TfExtraComponents::kLabelCol, row, QString::fromStdU16String(c->label.text));
    }
}

void ExtraComponentsFromGrid(TExtraComponentsList& list, const gui::DataGrid& grid)
{
    list.Clear();
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        auto c = std::make_unique<extra_component>();
        c->name.text = grid.cellText(TfExtraComponents::kNameCol, row).trimmed().toStdU16String();
        c->unit.text = grid.cellText(TfExtraComponents::kUnitCol, row).trimmed().toStdU16String();
        c->price = grid.cellValue(TfExtraComponents::kPriceCol, row).toNumber().value_or(0.0);
        c->quantity = grid.cellValue(TfExtraComponents::kQuantityCol, row).toNumber().value_or(0.0);
        c->label.text = grid.cellText(TfExtraComponents::kLabelCol, row).trimmed().toStdU16String();
        // A row without name and unit is none (OK drops it too): saved, it
        // would come back as a component.
        if (c->name.text.empty() && c->unit.text.empty())
            continue;
        list.Append(c.release());
    }
}

bool LoadExtraComponentsLibrary(TfExtraComponents& dialog, const QString& path, const QString& folder,
                                TExtraComponentsList& list, LibraryRole role)
{
    if (platform::fileExists(u8(path))) {
        if (libraryFormatOf(path) == LibraryFormat::None)
            return false;
        // The texts of an XML library that no cell keeps are left out, and
        // said once it is read.
        const xmlcodec::TextRefusals refused;
        const FileOutcome read = readLibraryFile(path, list);
        if (read.ok)
            ShowTextRefusals(refused);
        if (read.ok && !read.notice.isEmpty())
            gui::Interaction::warning(read.notice);
        if (!read.ok && !read.reported) {
            if (role == LibraryRole::WorkingCatalog) {
                const QString damaged = QString::fromStdU16String(DamagedName(path.toStdU16String()));
                const QString aside = platform::linkedFile(path.toStdString()).linked ? damaged : QFileInfo(damaged).fileName();
                QString text = lt(ownTxtCatalogNotRead).arg(path, aside);
                if (!read.error.isEmpty())
                    text += QLatin1Char('\n') + read.error;
                gui::Interaction::warning(text);
            } else {
                QString text = extratext::cannotLoadTheFile() + QLatin1Char(' ') + path;
                if (!read.error.isEmpty())
                    text += QLatin1Char('\n') + read.error;
                gui::Interaction::error(text);
            }
        }
        return read.ok;
    }

    // No library file: the components of the older text file become the
    // library of the folder.
    ImportLegacyExtraComponents(dialog, folder);
    ExtraComponentsFromGrid(list, *dialog.pgExtraComponents);
    const QString base = qs(platform::withTrailingSeparator(u8(folder)));
    // A library already there is the user's: it is never replaced by the
    // older file's components (or by none).
    const QString library = base + QStringLiteral("extracomponents.xml");
    switch (clearUnreadable(library)) {
    case CatalogPlace::Free: SaveExtraComponentsLibrary(library, list); break;
    case CatalogPlace::Readable: break;
    case CatalogPlace::Stuck: reportSaveFailure(library, extratext::cannotMoveAside()); break;
    }
    saveBackupOrSay(QString::fromStdU16String(FreeBackupPath(
                        (base + QStringLiteral("backup/extracomponents/extracomponents")).toStdU16String(),
                        MakeTimestampSuffix(), u".xml")),
                    list);
    return true;
}

bool SaveExtraComponentsLibrary(const QString& path, const TExtraComponentsList& list, QString* writtenPath,
                                QString* error, platform::WriteResult* refused)
{
    if (writtenPath)
        *writtenPath = path;
    if (libraryFormatOf(path) == LibraryFormat::None) {
        reportSaveFailure(path, extratext::notALibraryFormat(), error);
        return false;
    }
    const QString target = targetOf(path);
    // An ".xls" name is written as ".xlsx": a file of that name is another
    // one, about which nobody was asked yet.
    if (!output::mayReplaceUnderChangedName(path, target))
        return false;
    // A damaged library another window changed meanwhile, or in a folder
    // that keeps no locks, is refused as a write over it would be: the
    // caller says so in the window's box.
    platform::WriteResult asideRefused;
    if (clearUnreadable(target, &asideRefused) == CatalogPlace::Stuck) {
        if (asideRefused.wasRefused() && refused) {
            *refused = asideRefused;
            return false;
        }
        reportSaveFailure(target, extratext::cannotMoveAside(), error);
        return false;
    }
    const FileOutcome written = writeLibraryFile(path, list);
    if (!written.ok && written.refused.wasRefused() && refused) {
        *refused = written.refused;
        return false;
    }
    if (!written.ok) {
        if (!written.reported)
            reportSaveFailure(path, written.error, error);
        return false;
    }
    if (writtenPath)
        *writtenPath = written.writtenPath;
    return true;
}

bool SaveExtraComponentsLibraryWithBackup(const QString& folder, const QString& path,
                                          const TExtraComponentsList& list, QString* writtenPath,
                                          LibrarySaveWords* words)
{
    const bool saved = SaveExtraComponentsLibrary(path, list, writtenPath, words ? &words->error : nullptr,
                                                  words ? &words->refused : nullptr);
    // A name of no library format was reported once; there is nothing to
    // write under its backup name either. The copy is written also when the
    // library could not be (it keeps the list somewhere), and said missing
    // only when the library was written; a save refused writes no copy.
    if (libraryFormatOf(path) == LibraryFormat::None || (words && words->refused.wasRefused()))
        return saved;
    const QString backup = ExtraComponentsBackupName(folder, path);
    QString why;
    if (!saveBackup(backup, list, &why) && saved) {
        output::BackupsNotWritten missing{{backup, {}}};
        if (words)
            words->backups.insert(words->backups.end(), missing.begin(), missing.end());
        else
            output::TellBackupsNotWritten(missing);
    }
    return saved;
}

bool BackupExtraComponentsBeforeLoad(const QString& folder, const QString& libraryFile,
                                     const TExtraComponentsList& list)
{
    QString name =
        ExtraComponentsBackupName(folder, libraryFile.isEmpty() ? QStringLiteral("extracomponents.xml") : libraryFile);
    // Written in the format its name says; a name of no format gets ".xml".
    if (libraryFormatOf(name) == LibraryFormat::None)
        name = qs(platform::changeFileExt(u8(name), ".xml"));
    return saveBackupOrSay(name, list);
}

QString ExtraComponentsBackupName(const QString& folder, const QString& path)
{
    const std::string name = platform::extractFileName(u8(path));
    const std::string ext = platform::extractFileExt(name);
    const std::string stem = name.substr(0, name.size() - ext.size());
    return QString::fromStdU16String(
        FreeBackupPath(qs(platform::withTrailingSeparator(u8(folder)) + "backup/extracomponents/" + stem).toStdU16String(),
                       MakeTimestampSuffix(), qs(ext).toStdU16String()));
}

void ImportLegacyExtraComponents(TfExtraComponents& dialog, const QString& folder)
{
    gui::DataGrid& grid = *dialog.pgExtraComponents;
    grid.setRowCount(grid.fixedRows());
    const std::string path = platform::joinPath(u8(folder), "extracomponents.xtx");
    std::string bytes;
    try {
        if (!platform::fileExists(path) || !platform::readFile(path, bytes))
            return;
    } catch (const std::exception&) {
        return;
    }
    legacytext::LegacyTextScanner scanner(bytes);
    int32_t version = 0;
    int32_t count = 0;
    if (scanner.readInteger(version) != legacytext::TokenFault::None ||
        scanner.readInteger(count) != legacytext::TokenFault::None || count < 1)
        return;
    std::string_view line;
    scanner.readLine(line); // the rest of the count's line
    // Rows are added as entries are read, so a count larger than the file
    // holds gives no more rows than there are entries.
    for (int32_t i = 0; i < count && !scanner.atEnd(); ++i) {
        std::string_view name;
        std::string_view unit;
        scanner.readLine(name);
        scanner.readLine(unit);
        double price = 0.0;
        if (version >= 2 && scanner.readNumber(price) != legacytext::TokenFault::None)
            price = 0.0;
        if (version >= 2)
            scanner.readLine(line); // the rest of the price's line
        const int row = grid.appendRow();
        grid.setCellText(TfExtraComponents::kNameCol, row, legacyText(name, version).trimmed());
        const QString unitText = legacyText(unit, version);
        grid.setCellText(TfExtraComponents::kUnitCol, row, version >= 3 ? unitText : unitText.trimmed());
        grid.setCellReal(TfExtraComponents::kPriceCol, row, price);
        grid.setCellReal(TfExtraComponents::kQuantityCol, row, 0.0);
    }
}

int EditExtraComponents(TfExtraComponents& editor, class project& settings, TExtraComponentsList& library,
                        const std::function<bool()>& keepChange, const output::TellRefusal& tellRefused)
{
    editor.LibraryFolder = QString::fromStdU16String(settings.WorkingDir);
    editor.LibraryFile = QString::fromStdU16String(settings.ExtraComponentsPathAndFileName);
    // A name of no library format is said by the save, as before.
    if (libraryFormatOf(editor.LibraryFile) != LibraryFormat::None &&
        !CatalogFileMayBeWritten(targetOf(editor.LibraryFile).toStdU16String()))
        return gui::ModalResult::Cancel;
    ExtraComponentsToGrid(library, *editor.pgExtraComponents);
    bool declined = false;
    int result;
    {
        const SaveAtOk saving(editor, [&] {
            TExtraComponentsList typed;
            ExtraComponentsFromGrid(typed, *editor.pgExtraComponents);
            const TExtraComponentsList before = library;
            library = typed;
            declined = keepChange && !keepChange();
            // Until the file holds the new list the session keeps the one
            // it holds: a refusal that reads the file again reads it here.
            library = before;
            if (declined)
                return true;
            // A workbook named ".xls" is written as ".xlsx": the library is
            // where it was written, or the next start would not find it.
            // A save the guard refused writes nothing, its copy neither, and
            // is said in the window's one box; tried again when the person
            // asks. One that is not saved keeps the editor open.
            for (;;) {
                QString written;
                LibrarySaveWords words;
                const bool saved = SaveExtraComponentsLibraryWithBackup(editor.LibraryFolder, editor.LibraryFile, typed,
                                                                        &written, &words);
                if (saved)
                    editor.LibraryFile = written;
                if (words.refused.wasRefused()) {
                    if (tellRefused && tellRefused(words.refused))
                        continue;
                    if (!tellRefused)
                        reportSaveFailure(editor.LibraryFile, QString());
                } else if (!words.error.isEmpty()) {
                    gui::Interaction::error(words.error);
                }
                output::TellBackupsNotWritten(words.backups);
                output::TellAclsNotKept();
                if (saved)
                    library = std::move(typed);
                return saved;
            }
        });
        result = gui::Interaction::showModal(editor);
    }
    if (result != gui::ModalResult::Ok)
        return result;
    if (declined)
        return gui::ModalResult::Cancel;
    settings.ExtraComponentsPathAndFileName = editor.LibraryFile.toStdU16String();
    return result;
}
