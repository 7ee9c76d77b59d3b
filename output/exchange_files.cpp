// Choosing the writer and the reader of a demand or stock file by its
// extension, the stock save with its backup, and the messages of both.

#include "output/exchange_files.h"
#include "output/exchange_internal.h"

#include "languages/language_text.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_file_messages.h"
#include "languages/own_text_opened_files.h"
#include "languages/slot_text.h"
#include "model/demand_files.h"
#include "model/file_utils.h"
#include "model/stock_history_files.h"
#include "model/xml_codec.h"
#include "output/cell_refusal.h"
#include "output/import_table_reader.h"
#include "output/legacy_demand_files.h"
#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <QString>

#include <optional>

namespace {

ExchangeImportHook& importHook()
{
    static ExchangeImportHook hook;
    return hook;
}

// The extension from the last "." of the file name on, upper-cased.
std::u16string upperExtension(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"/\\");
    const size_t dot = path.find_last_of(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
    std::u16string ext = path.substr(dot);
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return ext;
}

std::u16string withoutExtension(const std::u16string& path, const std::u16string& upperExt)
{
    return path.substr(0, path.size() - upperExt.size());
}

std::u16string u16(const std::string& utf8) { return platform::utf8ToUtf16(utf8); }
std::string u8(const std::u16string& text) { return platform::utf16ToUtf8(text); }

bool saveFailed(ExchangeReport* report, const std::u16string& path, const std::string& reason)
{
    if (report) report->error = cannotSaveText(path, u16(reason));
    return false;
}

void keepNotice(ExchangeReport* report, const platform::SpreadsheetWriteNotes& notes, const std::u16string& path)
{
    if (report && report->notice.empty() && !notes.empty()) report->notice = u16(notes.message(u8(path)));
}

char listSep() { return platform::listSeparator(); }
char decimalSep() { return platform::decimalSeparator(); }

} // namespace

void ShowExchangeReport(const ExchangeReport& report)
{
    if (!report.error.empty()) gui::Interaction::error(QString::fromStdU16String(report.error));
    if (!report.notice.empty()) gui::Interaction::warning(QString::fromStdU16String(report.notice));
}

bool ProbeExcelVersion(int& version)
{
    // Workbooks are written by our own writer in the current format.
    version = 16;
    return true;
}

std::u16string DemandSaveTarget(const std::u16string& path)
{
    const std::u16string ext = upperExtension(path);
    // The older demand formats are read, never written: such a demand is
    // saved beside it as XML.
    if (ext == u".TVR" || ext == u".TVR5") return withoutExtension(path, ext) + u".xml";
    return StockSaveTarget(path);
}

DemandFlagsLeftOut DemandFlagsLeftOutOf(const std::u16string& path, const parts_array_2d& parts, bool grainMode)
{
    DemandFlagsLeftOut left;
    left.grain = !grainMode;
    const std::u16string ext = upperExtension(DemandSaveTarget(path));
    if (ext != u".CSV" && ext != u".XLSX") return left;
    // Read back, a table gives no grain, or leaves every piece free to turn.
    for (int32_t i = 0; i < parts.count; ++i) {
        const part_as_number_2d& p = parts.items[i];
        if (left.grain ? (p.grain == 1 || p.grain == 2) : p.allow_rotation == 0) ++left.rows;
    }
    return left;
}

std::u16string StockSaveTarget(const std::u16string& path)
{
    // No .xls writer: the workbook is written in the current format under
    // the name that says so.
    if (upperExtension(path) == u".XLS") return path + u"x";
    return path;
}

bool SaveDemandFile(std::u16string& path, const parts_array_2d& parts, const TSimpleExtraComponentsList* components,
                    bool grainMode, ExchangeReport* report)
{
    if (report) *report = ExchangeReport();
    if (path.empty()) return true; // no file named: nothing to write
    // Each piece's grain and rotation go as the grid holds them, the one the
    // mode hides too: the XML keeps both, as the results file does; a table
    // has a column for the shown one only.
    // The caller's path follows the name written.
    path = DemandSaveTarget(path);
    const std::u16string ext = upperExtension(path);
    if (report) report->writtenPath = path;

    std::string reason;
    if (ext == u".XML") {
        if (!exchange::checkPartsFinite(parts, &reason) || !exchange::checkComponentsFinite(components, &reason))
            return saveFailed(report, path, reason);
        if (const platform::WriteResult written = SaveDemandXmlFile(path, parts, components); !written)
            return saveFailed(report, path, exchange::writeFailure(path, written));
        return true;
    }
    if (ext == u".XLSX") {
        platform::SpreadsheetWriteNotes notes;
        if (ExportPartsToExcel(parts, path, static_cast<unsigned char>(decimalSep()), grainMode, &reason, &notes) == 0)
            return saveFailed(report, path, reason);
        keepNotice(report, notes, path);
        return true;
    }
    if (ext == u".CSV") {
        if (ExportPartsToText(parts, path, static_cast<unsigned char>(listSep()), static_cast<unsigned char>(decimalSep()),
                              grainMode, &reason) == 0)
            return saveFailed(report, path, reason);
        return true;
    }
    return saveFailed(report, path, ownTextUtf8(ownTxtUnknownSaveType));
}

namespace {

// The stock's XML text, made at most once for every file of one save:
// the backup copy and the stock file hold the same bytes.
class StockXml {
public:
    explicit StockXml(const stock_array_2d& stock) : m_stock(stock) {}
    const std::string& text()
    {
        if (!m_made) {
            m_text = StockXmlText(m_stock);
            m_made = true;
        }
        return m_text;
    }

private:
    const stock_array_2d& m_stock;
    std::string m_text;
    bool m_made = false;
};

bool saveStock(const stock_array_2d& stock, const std::u16string& givenPath, bool grainMode, ExchangeReport* report,
               StockXml* made = nullptr)
{
    if (givenPath.empty()) return true;
    const std::u16string path = StockSaveTarget(givenPath);
    const std::u16string ext = upperExtension(path);
    if (report) report->writtenPath = path;

    std::string reason;
    if (ext == u".XML") {
        if (!exchange::checkStockFinite(stock, &reason)) return saveFailed(report, path, reason);
        StockXml own(stock);
        const platform::WriteResult written = SaveXmlText((made ? *made : own).text(), path);
        if (!written) {
            saveFailed(report, path, exchange::writeFailure(path, written));
            if (report) report->refused = written;
            return false;
        }
        return true;
    }
    // A copy the guard refused says why, as the stock file does.
    platform::WriteResult refused;
    const auto copyFailed = [&] {
        saveFailed(report, path, reason);
        if (report) report->refused = refused;
        return false;
    };
    if (ext == u".XLSX") {
        platform::SpreadsheetWriteNotes notes;
        if (ExportStockToExcel(stock, path, static_cast<unsigned char>(decimalSep()), grainMode, &reason, &notes,
                               &refused) == 0)
            return copyFailed();
        keepNotice(report, notes, path);
        return true;
    }
    if (ext == u".CSV") {
        if (ExportStockToText(stock, path, static_cast<unsigned char>(listSep()), static_cast<unsigned char>(decimalSep()),
                              &reason, &refused) == 0)
            return copyFailed();
        return true;
    }
    return saveFailed(report, path, ownTextUtf8(ownTxtUnknownSaveType));
}

} // namespace

bool SaveStockFile(const stock_array_2d& stock, const std::u16string& path, bool grainMode, ExchangeReport* report)
{
    if (report) *report = ExchangeReport();
    return saveStock(stock, path, grainMode, report);
}

namespace {

bool backupStock(const stock_array_2d& stock, const std::u16string& workingDir, const std::u16string& stockPath,
                 bool grainMode, ExchangeReport* report, StockXml* made)
{
    if (report) *report = ExchangeReport();
    if (stockPath.empty()) return true;
    const std::u16string folder = workingDir + u"backup/stock/";
    if (!platform::makeFolders(u8(folder)))
        return saveFailed(report, folder, ownTextUtf8(ownTxtBackupFolderNotMade));
    const size_t slash = stockPath.find_last_of(u"/\\");
    const std::u16string name = slash == std::u16string::npos ? stockPath : stockPath.substr(slash + 1);
    const std::u16string ext = upperExtension(name);
    // The free name is looked for under the extension really written (a
    // workbook named .xls is written as .xlsx).
    const std::u16string stem = name.substr(0, name.size() - ext.size());
    const std::u16string written = StockSaveTarget(name).substr(stem.size());
    const std::u16string backup = FreeBackupPath(folder + stem, MakeTimestampSuffix(), written);
    // No more open than the stock file it copies.
    const platform::CopyTakesRightsOf rights(u8(backup), u8(StockSaveTarget(stockPath)));
    return saveStock(stock, backup, grainMode, report, made);
}

} // namespace

bool BackupStockFile(const stock_array_2d& stock, const std::u16string& workingDir, const std::u16string& stockPath,
                     bool grainMode, ExchangeReport* report)
{
    return backupStock(stock, workingDir, stockPath, grainMode, report, nullptr);
}

namespace {

// Takes the write locks of the folders a stock save writes in and checks
// the copy under them: a copy another window wrote since this one last read
// or wrote it is refused before the stock file, so that a refusal writes
// nothing at all. (The stock file is checked by its own write, the first.)
bool stockSaveLocked(const class project& settings, std::optional<platform::WriteLocks>& locks,
                     ExchangeReport* report)
{
    const std::string stock = u8(settings.InventoryPathAndFileName);
    const std::string copy = u8(settings.InventoryPathAndFileNameNonXML);
    const std::string folder = u8(settings.WorkingDir);
    // Each folder with the file named when its lock is refused.
    const std::string files[] = {stock, stock, copy, platform::joinPath(folder, "backup/stock/")};
    // A file reached through a link is written where the link leads: that
    // folder's lock is the one its writers take.
    const std::vector<std::string> folders = {folder, platform::extractFilePath(platform::linkedFile(stock).path),
                                              copy.empty() ? std::string()
                                                           : platform::extractFilePath(platform::linkedFile(copy).path),
                                              platform::extractFilePath(files[3])};
    locks.emplace(folders);
    platform::WriteResult refused;
    if (locks->refusal() != platform::WriteRefusal::None)
        refused = platform::WriteResult::refused(locks->refusal(), files[locks->refusedIndex()], locks->refusedFolder());
    else if (const platform::WriteRefusal why = platform::writeRefusal(copy); why != platform::WriteRefusal::None)
        refused = platform::WriteResult::refused(why, copy);
    else
        return true;
    if (report) {
        const std::u16string path = platform::utf8ToUtf16(refused.path);
        saveFailed(report, path, exchange::writeFailure(path));
        report->refused = refused;
    }
    return false;
}

} // namespace

int SaveStockWithBackup(const stock_array_2d& stock, class project& settings, bool grainMode, ExchangeReport* report)
{
    if (report) *report = ExchangeReport();
    ExchangeReport step;
    StockXml xml(stock);
    // The settings name the file that is really there (a workbook named
    // .xls is written as .xlsx).
    settings.InventoryPathAndFileName = StockSaveTarget(settings.InventoryPathAndFileName);
    settings.InventoryPathAndFileNameNonXML = StockSaveTarget(settings.InventoryPathAndFileNameNonXML);
    // One writer at a time for every file of the save, wherever it lies:
    // the locks of all their folders, held to the last rename (the writes
    // below take them again as the same locks). Inside a batch its commit
    // takes them and checks every target.
    std::optional<platform::WriteLocks> locks;
    if (!platform::fileBatchOpen() && !stockSaveLocked(settings, locks, report)) return 1;
    // The stock file first: a save refused there (another window saved
    // first, a folder that keeps no locks) or failing leaves no backup
    // copy behind it either.
    if (!saveStock(stock, settings.InventoryPathAndFileName, grainMode, &step, &xml)) {
        if (report) *report = step;
        return 1;
    }
    std::u16string notice = step.notice;
    // A copy that cannot be written stops nothing: the stock file is what
    // the next start reads. The caller says which copy is missing.
    std::u16string backupNotWritten;
    std::u16string backupWhy;
    step = ExchangeReport();
    if (!backupStock(stock, settings.WorkingDir, settings.InventoryPathAndFileName, grainMode, &step, &xml)) {
        backupNotWritten = step.writtenPath.empty() ? settings.WorkingDir + u"backup/stock/" : step.writtenPath;
        // The reason follows the line that names the path.
        const size_t line = step.error.find(u'\n');
        backupWhy = line == std::u16string::npos ? std::u16string() : step.error.substr(line + 1);
    }
    const auto withBackup = [&](int result) {
        if (report) {
            report->backupNotWritten = backupNotWritten;
            report->backupWhy = backupWhy;
        }
        return result;
    };
    step = ExchangeReport();
    if (!settings.InventoryPathAndFileNameNonXML.empty() &&
        !saveStock(stock, settings.InventoryPathAndFileNameNonXML, grainMode, &step)) {
        if (report) *report = step;
        return withBackup(2);
    }
    if (notice.empty()) notice = step.notice;
    if (report) {
        report->notice = notice;
        report->writtenPath = settings.InventoryPathAndFileName;
    }
    return withBackup(0);
}

ExchangeImportHook SetExchangeImportHook(ExchangeImportHook hook)
{
    ExchangeImportHook previous = std::move(importHook());
    importHook() = std::move(hook);
    return previous;
}

namespace {

bool loadFailed(ExchangeReport* report, const std::u16string& path, const std::string& detail, bool show = true)
{
    ExchangeReport r;
    r.error = slotText(ownTxtCouldNotReadTheFile) + u" " + path;
    if (!detail.empty()) r.error.append(1, u'\n').append(u16(detail));
    if (report) {
        r.notice = report->notice;
        *report = r;
    }
    if (show) ShowExchangeReport(r);
    return false;
}

// The texts of a file just read that no cell keeps, left out: said here,
// as the load's other messages are.
void tellRefusedTexts(const xmlcodec::TextRefusals& refused)
{
    ShowTextRefusals(refused);
}

// A delimited file is measured before it is read: its lines and fields
// become cells, and a file far beyond any demand or stock is refused.
bool delimitedFileFits(const std::string& file, std::string& detail)
{
    const int64_t size = platform::fileSize(file);
    if (size < 0) {
        detail = ownTextUtf8(ownTxtFileCannotBeOpened);
        return false;
    }
    if (size > exchange::kMaxDelimitedFileBytes) {
        detail = ownTextUtf8(ownTxtFileLargerThanExchange,
                             {std::to_string(exchange::kMaxDelimitedFileBytes / (1024 * 1024))});
        return false;
    }
    std::string bytes;
    if (!platform::readFile(file, bytes)) {
        detail = ownTextUtf8(ownTxtFileCannotBeOpened);
        return false;
    }
    const char sep = listSep();
    long long lines = 0, cells = 0;
    for (char c : bytes) {
        if (c == '\n') ++lines, ++cells;
        else if (c == sep) ++cells;
    }
    if (lines > exchange::kMaxExchangeRecords + 1 || cells > exchange::kMaxDelimitedCells) {
        detail = ownTextUtf8(ownTxtFileMoreRowsOrFields, {std::to_string(exchange::kMaxExchangeRecords)});
        return false;
    }
    return true;
}

// Reads a spreadsheet or delimited file's table and has the hook (the
// import dialog) make records of it. The records go to `built` only.
bool loadTable(ExchangeTableImport& request, ExchangeReport* report)
{
    const std::string file = u8(request.path);
    std::string detail;
    if (upperExtension(request.path) == u".CSV" && !delimitedFileFits(file, detail))
        return loadFailed(report, request.path, detail);
    std::string notice;
    if (!ReadTableForImport(request.table, file, listSep(), &detail, &notice))
        return loadFailed(report, request.path, detail);
    // A file this program wrote on a desktop with the other separators (a
    // workshop moves files between machines) reads as the program's own
    // layout all the same: a delimited one split at the other list
    // separator, its decimals taken as the user's.
    if (!AdoptProgramLayoutNumbers(request.table, request.kind, request.grainMode) &&
        upperExtension(request.path) == u".CSV") {
        platform::SpreadsheetTable other;
        std::string ignored, otherNotice;
        if (ReadTableForImport(other, file, listSep() == ',' ? ';' : ',', &ignored, &otherNotice) &&
            AdoptProgramLayoutNumbers(other, request.kind, request.grainMode)) {
            request.table = std::move(other);
            // Its fields are told where this split found them.
            notice = std::move(otherNotice);
        }
    }
    if (!notice.empty()) {
        if (report) report->notice = u16(notice);
        gui::Interaction::warning(QString::fromStdString(notice));
    }
    // Every table goes through the import dialog, where the person sees
    // the columns and confirms them; nothing reads a table behind it.
    if (!importHook()) return loadFailed(report, request.path, std::string());
    if (!importHook()(request)) return false;
    if (report) report->mapped = !request.programLayout;
    if (request.untitledFlagColumn > 0) {
        const QString readAs =
            QString::fromStdU16String(slotText(request.grainMode ? txtGrain : txtRotation));
        gui::Interaction::information(QString::fromStdU16String(slotText(ownTxtUntitledFlagColumn))
                                          .arg(QString::fromStdU16String(request.path))
                                          .arg(request.untitledFlagColumn)
                                          .arg(readAs));
    }
    if (request.shownFlagMissing) {
        const QString box = QString::fromStdU16String(slotText(txtGrain));
        gui::Interaction::information(
            QString::fromStdU16String(slotText(request.grainMode ? ownTxtFileHoldsNoGrains : ownTxtFileHoldsNoRotations))
                .arg(QString::fromStdU16String(request.path), box));
    }
    return true;
}

// Where no plain file is at the path: whether anything is there at all (a
// folder, a pipe, a device), so that the message says what stands there.
std::string notReadableFileDetail(const std::string& file)
{
    return ownTextUtf8(platform::pathExists(file) ? ownTxtNotAPlainFile : ownTxtFileDoesNotExist);
}

} // namespace

bool LoadDemandFile(parts_array_2d& parts, TSimpleExtraComponentsList*& components, const std::u16string& path,
                    bool grainMode, ExchangeReport* report)
{
    if (report) *report = ExchangeReport();
    const std::u16string ext = upperExtension(path);
    const std::string file = u8(path);
    if (!platform::fileExists(file)) {
        if (report) report->missing = !platform::pathExists(file);
        return loadFailed(report, path, notReadableFileDetail(file));
    }
    if (ext == u".XML") {
        // The reader changes nothing of ours when it fails.
        const xmlcodec::TextRefusals refused;
        if (!LoadDemandXmlFile(path, parts, components))
            return loadFailed(report, path, ownTextUtf8(ownTxtNotADemandFile));
        tellRefusedTexts(refused);
        return true;
    }
    if (ext == u".TVR" || ext == u".TVR5") {
        if (platform::fileSize(file) > exchange::kMaxDelimitedFileBytes)
            return loadFailed(report, path, ownTextUtf8(ownTxtDemandFileTooLarge));
        const LegacyReadResult read = OpenLegacyDemandFile(file, parts);
        if (read.ok()) return true;
        std::u16string message = legacyDemandMessage(read);
        if (message.empty()) message = slotText(ownTxtCouldNotReadTheFile);
        ExchangeReport r;
        r.error = message + u" " + path;
        const std::string where = describeLegacyReadFailure(read);
        if (!where.empty()) r.error += u"\n" + u16(where);
        if (report) *report = r;
        ShowExchangeReport(r);
        return false;
    }
    if (ext == u".XLS" || ext == u".XLSX" || ext == u".CSV") {
        parts_array_2d built;
        ExchangeTableImport request;
        request.kind = ExchangeTableImport::Kind::Demand;
        request.path = path;
        request.grainMode = grainMode;
        request.parts = &built;
        if (!loadTable(request, report)) return false;
        parts = built;
        return true;
    }
    return loadFailed(report, path, ownTextUtf8(ownTxtDemandTypeUnknown));
}

bool LoadStockFile(stock_array_2d& stock, const std::u16string& path, bool grainMode, ExchangeReport* report)
{
    if (report) *report = ExchangeReport();
    const std::u16string ext = upperExtension(path);
    // The working stock file does not exist before the first save: a
    // missing file is no fault to tell about. Something else at the path
    // (a folder, a pipe) is.
    if (!platform::fileExists(u8(path))) {
        if (platform::pathExists(u8(path))) return loadFailed(report, path, notReadableFileDetail(u8(path)));
        if (report) report->missing = true;
        return false;
    }
    if (ext == u".XML") {
        const xmlcodec::TextRefusals refused;
        if (!LoadStockXmlFile(stock, path))
            return loadFailed(report, path, ownTextUtf8(ownTxtNotAStockFile));
        tellRefusedTexts(refused);
        return true;
    }
    if (ext == u".XLS" || ext == u".XLSX" || ext == u".CSV") {
        stock_array_2d built;
        ExchangeTableImport request;
        request.kind = ExchangeTableImport::Kind::Stock;
        request.path = path;
        request.grainMode = grainMode;
        request.stock = &built;
        if (!loadTable(request, report)) return false;
        stock = built;
        return true;
    }
    return loadFailed(report, path, ownTextUtf8(ownTxtStockTypeUnknown));
}
