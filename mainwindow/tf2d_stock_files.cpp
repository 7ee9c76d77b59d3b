// The stock's file commands: the stock save with its backup and export
// copy, Clear all, Load, Save as, and the inventory history that lists the
// stock backups and restores one of them. Reading and writing each kind of
// file is the exchange files' work.

#include "dialogs/wait_cursor.h"
#include "control/cutting_software_2d.h"
#include "dialogs/inventory_backups.h"
#include "dialogs/inventory_history.h"
#include "languages/own_text.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_save_offers.h"
#include "languages/own_text_saves.h"
#include "languages/own_text_ways_on.h"
#include "languages/own_text_write_failures.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/exchange_texts.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_file_commands.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "output/backup_copies.h"
#include "output/cell_refusal.h"
#include "output/exchange_files.h"
#include "output/legacy_stock_files.h"
#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/data_files.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/write_plan.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

using namespace filecmd;

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

QString q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

std::u16string upper(const std::u16string& text)
{
    return QString::fromStdU16String(text).toUpper().toStdU16String();
}

std::u16string upperExtension(const std::u16string& path)
{
    return upper(platform::utf8ToUtf16(platform::extractFileExt(u8(path))));
}

using dialogs::WaitCursor;

// The user's own file that is about to be written over without ever having
// been read (it was damaged, or a converted older stock takes its place) is
// kept beside it first. False, with the message, when it cannot be kept.
bool keepStockFileBefore(Tf2D& w, const std::u16string& target, QString* error = nullptr,
                         platform::WriteResult* refused = nullptr)
{
    if (w.m_stockFileToKeep.empty())
        return true;
    const std::string file = u8(w.m_stockFileToKeep);
    if (!platform::fileExists(file)) {
        w.m_stockFileToKeep.clear();
        return true;
    }
    if (w.m_stockFileToKeep != target)
        return true;
    const std::string suffix = w.m_stockFileToKeepSuffix;
    platform::WriteResult refusal;
    const std::string kept = platform::moveAside(file, suffix, &refusal);
    if (kept.empty() && refusal.wasRefused() && refused) {
        *refused = refusal;
        return false;
    }
    if (kept.empty()) {
        const QString text = lt(txtCannotSaveTheFile) + QLatin1Char(' ') + q(target);
        if (error)
            *error = text;
        else
            gui::Interaction::error(text);
        return false;
    }
    w.keepStockFileAside(std::u16string(), Tf2D::kDamagedStockSuffix);
    // A damaged file was announced at the start; a sound one that makes
    // room for a converted stock is said now, with where it went.
    if (suffix != Tf2D::kDamagedStockSuffix)
        gui::Interaction::information(lt(ownTxtStockFileKeptAs).arg(q(target), QString::fromStdString(kept)));
    return true;
}

// What Load and a restore reset once another stock is in the grid. An
// accept that stands goes too: its undo would write the stock it took over
// the stock just put in place.
// `leftOut` gets the rows the tidy-up left out (NormalizeStockGrid).
void afterStockReplaced(Tf2D& w, PlansMayGo&& go, std::vector<int>* leftOut = nullptr)
{
    resetStatusBar(w);
    ClearExtraComponentsList(w.m_demandExtraComponents.get());
    NormalizeStockGrid(*w.sgStock, project, {}, leftOut);
    w.InvalidateResults(std::move(go), Tf2D::DataGridKind::Stock, Tf2D::ivAll & ~Tf2D::ivClearGridColors, true);
}

// The drive the stock's copy was last written to and its folder, as
// "<device> <folder>", under the settings' key; empty when not known.
constexpr const char* kStockCopyDriveValue = "InventoryCopyDrive";

std::string stockCopyDriveOf(const std::u16string& copy)
{
    const std::string folder = platform::extractFilePath(u8(copy));
    const uint64_t device = platform::folderDevice(folder);
    return device == 0 ? std::string() : std::to_string(device) + ' ' + folder;
}

std::string recordedStockCopyDrive()
{
    try {
        platform::Registry registry;
        if (registry.keyExists(registryKey()) && registry.openKey(registryKey(), false))
            return registry.readString(kStockCopyDriveValue);
    } catch (const std::exception&) {
    }
    return std::string();
}

// Where the stock now lives: an XML file is the working stock file; any
// other file is the export copy of the working folder's "stock2d.xml". A
// file of the working folder's table that is not its stock file (a backup
// copy) is read, never written: what it holds becomes the working folder's
// stock, as a copy's does, and no save writes it under its own name.
void setStockPaths(const std::u16string& path)
{
    const std::string own = u8(project.WorkingDir + u"stock2d.xml");
    const std::string hit = platform::dataFileAt(platform::workingFolderFiles(), u8(project.WorkingDir), u8(path));
    if (!hit.empty() && hit != own) {
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
        project.InventoryPathAndFileNameNonXML.clear();
        return;
    }
    if (upperExtension(path) == u".XML") {
        project.InventoryPathAndFileName = path;
        project.InventoryPathAndFileNameNonXML.clear();
    } else {
        project.InventoryPathAndFileNameNonXML = path;
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
    }
}

// The filters' names in the current language; the patterns after them.
QString stockOpenFilter()
{
    return QStringLiteral("xml|*.xml|") + lt(ownTxtFilterExcelFiles) + QStringLiteral(" (*.xls)|*.xls;*.xlsx|") +
           lt(ownTxtFilterCommaSeparated) + QStringLiteral(" (*.csv)|*.csv");
}
QString stockSaveFilter()
{
    return lt(ownTxtFilterExcelFiles) + QStringLiteral(" (*.xlsx)|*.xlsx|") + lt(ownTxtFilterCommaSeparated) +
           QStringLiteral(" (*.csv)|*.csv");
}

} // namespace

bool Tf2D::SaveStockGrid(QString* failed)
{
    for (;;) {
        platform::WriteResult refused;
        QString failure;
        if (saveStockFiles(refused, failure))
            return true;
        // The stock file is saved, its copy is not: mended where the copy
        // goes (another place, or none), then saved again.
        if (m_stockCopyFailed) {
            if (!mendStockCopy())
                return false;
            continue;
        }
        // The stock file's own write failed after it was found writable:
        // said, with another working folder where one can take the file;
        // one chosen, the stock is saved there at once.
        if (!failure.isEmpty()) {
            if (failed) {
                *failed = failure;
                return false;
            }
            gui::Interaction::error(failure);
            if (stockTakenByAnotherWorkingFolder())
                continue;
            return false;
        }
        // Refused at the write, under the folder's lock: another window
        // saved first, or is saving, or the folder takes no lock. Said as
        // such, not as a file that cannot be written.
        if (!refused.wasRefused() || !tellWriteRefused(refused))
            return false;
    }
}

bool Tf2D::saveStockFiles(platform::WriteResult& refused, QString& failed)
{
    // A stock file another window changed since, or one a kept journal
    // holds: refused before anything (the backup among it) is written.
    refused = platform::WriteResult();
    failed.clear();
    m_dataFilesRefused = false;
    if (!RunInProgress && !mayWriteDataFiles(stockFiles()))
        return false;
    // A stock file this person may not write: refused before anything (the
    // backup, an unread file set aside) is written, and handed back for the
    // caller to say (the close offers to go without). The copy's refusal is
    // the copy's: the stock file is saved, then the copy's offer comes.
    if (const auto closed = notWritableAmong({stockFiles().front()}); !closed.empty()) {
        refused = closed.front();
        return false;
    }
    QString error;
    m_backupsNotWritten.clear();
    if (writeStockGrid(error, &refused)) {
        noteStockCopyDrive();
        output::TellBackupsNotWritten(m_backupsNotWritten);
        output::TellAclsNotKept();
        return true;
    }
    m_backupsNotWritten.clear();
    if (refused.wasRefused())
        return false;
    // The copy's failure is said here, the stock file saved; the stock
    // file's own is the caller's to say with what it offers.
    if (m_stockCopyFailed)
        gui::Interaction::error(error);
    else
        failed = error;
    return false;
}

bool Tf2D::stockFileInWorkingFolder() const
{
    const std::u16string stockFile = stockFiles().front();
    return !project.WorkingDir.empty() && !stockFile.empty() &&
           platform::extractFilePath(u8(stockFile)) == platform::withTrailingSeparator(u8(project.WorkingDir));
}

bool Tf2D::stockTakenByAnotherWorkingFolder()
{
    // Only the working folder's own stock file moves with the folder: a
    // stock file elsewhere would be tried again where it failed.
    if (!ChooseWorkingFolder || !stockFileInWorkingFolder())
        return false;
    const std::u16string before = project.WorkingDir;
    ChooseWorkingFolder();
    return project.WorkingDir != before;
}

bool Tf2D::stockTypedUnsaved() const
{
    return StockChanged && !m_stockAsWritten && !m_stockSavedElsewhere;
}

bool Tf2D::mendStockCopy()
{
    m_stockCopyFailed = false;
    const gui::Answer answer = gui::Interaction::ask(lt(ownTxtStockCopyOffer).arg(q(project.InventoryPathAndFileNameNonXML)),
                                                     gui::MessageButtons::YesNoCancel, gui::MessageIcon::Warning);
    if (answer == gui::Answer::No) {
        project.InventoryPathAndFileNameNonXML.clear();
        return true;
    }
    if (answer != gui::Answer::Yes)
        return false;
    const std::optional<std::u16string> copy = chooseStockCopy();
    if (!copy)
        return false;
    project.InventoryPathAndFileNameNonXML = *copy;
    adoptDataFile(*copy);
    platform::writeAgainWhenGone(u8(*copy));
    return true;
}

bool Tf2D::mendStockCopyAlone()
{
    for (;;) {
        if (!mendStockCopy())
            return false;
        if (writeStockCopyAlone())
            return true;
    }
}

bool Tf2D::writeStockCopyAlone()
{
    m_stockCopyFailed = false;
    const std::u16string copy = project.InventoryPathAndFileNameNonXML;
    // No copy (given up): the stock file, saved already, is all there is.
    if (copy.empty()) {
        m_stockCopyAloneOwed = false;
        return true;
    }
    const QString cannotSave = lt(txtCannotSaveTheFile) + QLatin1Char(' ') + q(copy);
    stock_array_2d stock;
    ExchangeReport report;
    bool written = false;
    try {
        StockFromMainStockGrid(stock);
        written = SaveStockFile(stock, copy, cbDemandGrainDirection->isChecked(), &report);
    } catch (const std::exception& e) {
        report.error = (cannotSave + QLatin1Char('\n') + QString::fromUtf8(e.what())).toStdU16String();
    }
    if (written) {
        m_stockCopyAloneOwed = false;
        m_stockCopyWritten = true;
        noteStockCopyDrive();
        showNotice(report);
        return true;
    }
    m_stockCopyFailed = true;
    QString message = report.error.empty() ? cannotSave : q(report.error);
    if (report.refused.refusal == platform::WriteRefusal::BadLink)
        message = cannotSave + QLatin1Char('\n') + output::LinkLeadsNowhereText(report.refused);
    else if (message.indexOf(q(copy)) < 0)
        message = cannotSave + QLatin1Char('\n') + message;
    gui::Interaction::error(message);
    return false;
}

bool Tf2D::writeStockGrid(QString& error, platform::WriteResult* refused)
{
    error.clear();
    m_stockCopyFailed = false;
    m_stockCopyAloneOwed = false;
    // The grids stay as the run found them until it ends.
    if (RunInProgress)
        return false;
    if (project.InventoryPathAndFileName.empty())
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
    auto fail = [&error](const QString& message) {
        error = message;
        return false;
    };
    const QString cannotSave = lt(txtCannotSaveTheFile) + QLatin1Char(' ');
    // Without a working folder there is nowhere for the backup to go.
    if (project.WorkingDir.empty())
        return fail(cannotSave + q(project.InventoryPathAndFileName));

    stock_array_2d stock;
    try {
        NormalizeStockGrid(*sgStock, project);
        StockFromMainStockGrid(stock);
    } catch (const std::exception& e) {
        error = cannotSave + q(project.InventoryPathAndFileName) + QLatin1Char('\n') + QString::fromUtf8(e.what());
        return false;
    }
    if (!keepStockFileBefore(*this, project.InventoryPathAndFileName, &error, refused) ||
        !keepStockFileBefore(*this, project.InventoryPathAndFileNameNonXML, &error, refused))
        return false;
    // A copy named ".xls" is written as ".xlsx": a file already there under
    // that name is someone's, replaced only when the person says so. Yes
    // makes the copy's name the one written, so it is asked once; No writes
    // nothing now and gives the copy up, so the next save (the close's
    // among them) writes the stock file alone rather than asking again.
    for (std::u16string* path : {&project.InventoryPathAndFileName, &project.InventoryPathAndFileNameNonXML}) {
        const std::u16string written = StockSaveTarget(*path);
        if (path->empty() || written == *path)
            continue;
        if (!output::mayReplaceUnderChangedName(q(*path), q(written))) {
            if (path == &project.InventoryPathAndFileNameNonXML)
                path->clear();
            return false;
        }
        *path = written;
    }

    // A copy whose drive is away is not written into the mount point left
    // behind, unless the person says so: the stock file is saved without it.
    const std::u16string copy = project.InventoryPathAndFileNameNonXML;
    const bool withoutCopy = !copy.empty() && !stockCopyDriveAgreed();
    if (withoutCopy)
        project.InventoryPathAndFileNameNonXML.clear();
    ExchangeReport report;
    const int result = SaveStockWithBackup(stock, project, cbDemandGrainDirection->isChecked(), &report);
    if (withoutCopy)
        project.InventoryPathAndFileNameNonXML = copy;
    m_stockCopyWritten = result == 0 && !withoutCopy && !copy.empty();
    // A refusal of the copy's write came after the stock file was saved:
    // it is the copy's, mended as a copy is, never taken for the stock's
    // (which would ask to close without a stock that is saved, and save it
    // again at every close).
    if (result == 1 && report.refused.wasRefused() && refused) {
        *refused = report.refused;
        return false;
    }
    m_stockCopyFailed = result == 2;
    m_stockCopyAloneOwed = result == 2;
    if (result == 1 || result == 2) {
        const std::u16string& failed =
            result == 1 ? project.InventoryPathAndFileName : project.InventoryPathAndFileNameNonXML;
        QString message = report.error.empty() ? cannotSave + q(failed) : q(report.error);
        // The copy's link leads nowhere: the stock file was saved all the
        // same, which is what the words say.
        if (report.refused.refusal == platform::WriteRefusal::BadLink)
            message = cannotSave + q(failed) + QLatin1Char('\n') +
                      (result == 2 ? lt(ownTxtCopyLinkLeadsNowhere)
                                         .arg(QString::fromStdString(report.refused.path),
                                              QString::fromStdString(report.refused.linkEnd))
                                   : output::LinkLeadsNowhereText(report.refused));
        if (message.indexOf(q(failed)) < 0)
            message = cannotSave + q(failed) + QLatin1Char('\n') + message;
        return fail(message);
    }
    if (!report.backupNotWritten.empty())
        m_backupsNotWritten.push_back({q(report.backupNotWritten), q(report.backupWhy)});
    showNotice(report);
    StockChanged = false;
    tellDefectsOnlyInStockFile(stock);
    return true;
}

bool Tf2D::stockCopyDriveAgreed()
{
    const std::u16string& copy = project.InventoryPathAndFileNameNonXML;
    const std::string recorded = recordedStockCopyDrive();
    const std::string now = stockCopyDriveOf(copy);
    const size_t space = recorded.find(' ');
    // Known only for the folder the copy last went to; a folder first
    // written to, or one that cannot be looked at (the write says so), is
    // not asked about.
    if (space == std::string::npos || now.empty() || recorded == now ||
        recorded.substr(space + 1) != platform::extractFilePath(u8(copy)))
        return true;
    return gui::Interaction::ask(lt(ownTxtSavesCopyOtherDrive).arg(q(copy)), gui::MessageButtons::YesNo,
                                 gui::MessageIcon::Warning) == gui::Answer::Yes;
}

void Tf2D::noteStockCopyDrive()
{
    if (!m_stockCopyWritten)
        return;
    m_stockCopyWritten = false;
    const std::u16string& copy = project.InventoryPathAndFileNameNonXML;
    const std::string now = copy.empty() ? std::string() : stockCopyDriveOf(copy);
    // Written only when it changes: a save of the same copy costs the
    // settings file nothing.
    if (now.empty() || now == recordedStockCopyDrive())
        return;
    try {
        platform::Registry registry;
        if (!registry.openKey(registryKey(), true))
            return;
        registry.writeString(kStockCopyDriveValue, now);
        registry.closeKey();
        platform::Registry::flush();
    } catch (const std::exception&) {
    }
}

// The spreadsheet and text layouts have no defects: a person whose stock has
// some is told once for each such copy that the stock file alone keeps them.
void Tf2D::tellDefectsOnlyInStockFile(const stock_array_2d& stock)
{
    const std::u16string& copy = project.InventoryPathAndFileNameNonXML;
    if (copy.empty() || copy == m_defectsToldFor)
        return;
    bool defects = false;
    for (int32_t i = 0; i < stock.count && !defects; ++i)
        defects = !stock.items[i].defects.empty();
    if (!defects)
        return;
    m_defectsToldFor = copy;
    gui::Interaction::information(exchangetext::defectsOnlyInStockFile(q(copy), q(project.InventoryPathAndFileName)));
}

void Tf2D::btnStergeDepozitClick()
{
    if (RunInProgress)
        return;
    // The stock is saved (with its backup) before it may be cleared.
    if (!SaveStockGrid())
        return;
    if (gui::Interaction::ask(lt(txtYouWantToDeleteTheInventory), gui::MessageButtons::YesNoCancel, gui::Answer::No) !=
        gui::Answer::Yes)
        return;
    ifPlansMayGo([&](PlansMayGo&& go) {
        FreeStockDefects(*sgStock, project.stock_defects_col);
        sgStock->setRowCount(sgStock->fixedRows());
        ResetStockGridToOneRow(*sgStock, project);

        resetStatusBar(*this);
        InvalidateResults(std::move(go), DataGridKind::Stock, ivAll);
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
        project.InventoryPathAndFileNameNonXML.clear();
        // The empty stock takes the stock file's place, whatever it holds.
        adoptDataFile(project.InventoryPathAndFileName);
    });
}

void Tf2D::miLoadRepositoryClick()
{
    if (RunInProgress)
        return;
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(stockOpenFilter());
    options.folder = startFolder(odDepozit);
    options.fileName = odDepozit.fileName;
    options.defaultSuffix = QStringLiteral("xml");
    options.overwritePrompt = false;
    const auto choice = gui::Interaction::openFile(options);
    if (!choice || choice->path.isEmpty())
        return;
    // The stock's file is kept in the settings for the next start: a name
    // they cannot keep would start with another file, so the stock stays.
    if (settingRefused(choice->path))
        return;
    odDepozit.folder = folderOf(choice->path);
    WaitCursor cursor;
    const std::u16string path = choice->path.toStdU16String();
    stock_array_2d stock;
    ExchangeReport report;
    // A file that is not read changes nothing: the reader has said why.
    if (!LoadStockFile(stock, path, cbInventoryGrainDirection->isChecked(), &report))
        return;
    // The question over hand edits, if any, once the file is read: a
    // file given up on, or one that does not read, changes nothing.
    cursor.restore();
    ifPlansMayGo([&](PlansMayGo&& go) {
        cursor.again();
        numberFileRows(stock);
        StockToMainStockGrid(&stock);
        setStockPaths(path);
        // The stock file is the one read, or the working folder's, which the
        // stock loaded from elsewhere replaces whatever it holds.
        adoptDataFile(project.InventoryPathAndFileName);
        // A file read through the column mapping becomes the copy every stock
        // save writes, in this program's layout, only when the person agrees.
        if (report.mapped && !project.InventoryPathAndFileNameNonXML.empty()) {
            cursor.restore();
            if (gui::Interaction::ask(exchangetext::keepMappedStockCopy(choice->path), gui::MessageButtons::YesNo) !=
                gui::Answer::Yes)
                project.InventoryPathAndFileNameNonXML.clear();
        }
        // A copy read is the copy as this window knows it: a later write
        // of another window there is refused, not written over.
        if (!project.InventoryPathAndFileNameNonXML.empty()) {
            adoptDataFile(project.InventoryPathAndFileNameNonXML);
            platform::writeAgainWhenGone(u8(project.InventoryPathAndFileNameNonXML));
        }
        // The file now in the grid was read: nothing of it needs keeping aside.
        if (m_stockFileToKeep == path)
            m_stockFileToKeep.clear();
        std::vector<int> leftOut;
        afterStockReplaced(*this, std::move(go), &leftOut);
        RenumberGridRows(*sgStock, sgStock->firstDataRow());
        addStockMaterialsToCatalog();
        cursor.restore();
        showNotice(report);
        tellRowsLeftOut(path, stock, leftOut);
    });
}

std::optional<std::u16string> Tf2D::chooseStockCopy()
{
    sdDepozit.fileName.clear();
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(stockSaveFilter());
    options.folder = startFolder(sdDepozit);
    options.defaultSuffix = QStringLiteral("xml");
    options.overwritePrompt = true;
    options.writtenName = [](const QString& path) { return renamedOnSave(path, StockSaveTarget); };
    // The copy it writes now is its own to write again; every other data
    // file of the window is refused.
    options.ownFile = q(project.InventoryPathAndFileNameNonXML);
    const auto choice = gui::Interaction::saveFile(options);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    sdDepozit.folder = folderOf(choice->path);
    std::u16string exportPath = choice->path.toStdU16String();
    applySpreadsheetExtensionRule(exportPath);
    // Every later save writes this copy, found through the settings.
    if (settingRefused(q(StockSaveTarget(exportPath))))
        return std::nullopt;
    // The dialog asked about the name typed; a changed name's file is asked
    // about here, and No writes nothing.
    if (!output::mayReplaceUnderChangedName(choice->path, q(StockSaveTarget(exportPath))))
        return std::nullopt;
    return StockSaveTarget(exportPath);
}

void Tf2D::miSaveAsInventoryClick()
{
    if (RunInProgress)
        return;
    try {
        NormalizeStockGrid(*sgStock, project);
    } catch (const std::exception& e) {
        gui::Interaction::error(QString::fromUtf8(e.what()));
        return;
    }
    const std::optional<std::u16string> copy = chooseStockCopy();
    if (!copy)
        return;
    // A stock file this person may not write, or one behind a link that
    // leads nowhere: the stock is saved in the file chosen alone, and the
    // stock file is left as it is. This is the way the close names, to
    // save the stock elsewhere.
    const std::string stockFile = u8(stockFiles().front());
    if (const platform::WritePlan plan = platform::planWrite(stockFile); plan.refused()) {
        const platform::WriteResult& refusal = plan.refusal;
        const std::u16string why = refusal.refusal == platform::WriteRefusal::BadLink
                                       ? platform::utf8ToUtf16(ownTextUtf8(ownTxtWrittenThroughLink,
                                                                           {refusal.path, refusal.linkEnd}))
                                       : writeFailureReason(refusal);
        saveStockAloneAs(*copy, QString::fromStdU16String(cannotSaveText(platform::utf8ToUtf16(stockFile), why)));
        return;
    }
    // A copy that could not be written is not kept as the export copy:
    // every later save, the close included, would fail on it again.
    const std::u16string previous = project.InventoryPathAndFileNameNonXML;
    project.InventoryPathAndFileNameNonXML = *copy;
    // The person chose to replace what lies there: from now on it is this
    // window's copy, guarded as the stock file is.
    adoptDataFile(project.InventoryPathAndFileNameNonXML);
    platform::writeAgainWhenGone(u8(project.InventoryPathAndFileNameNonXML));
    QString failed;
    if (SaveStockGrid(&failed))
        return;
    project.InventoryPathAndFileNameNonXML = previous;
    // The stock file's own write failed (nothing of the save was written):
    // the file chosen still takes the stock, alone.
    if (!failed.isEmpty())
        saveStockAloneAs(*copy, failed);
}

void Tf2D::saveStockAloneAs(const std::u16string& file, const QString& why)
{
    stock_array_2d stock;
    ExchangeReport report;
    bool written = false;
    try {
        StockFromMainStockGrid(stock);
        written = SaveStockFile(stock, file, cbDemandGrainDirection->isChecked(), &report);
    } catch (const std::exception& e) {
        report.error = (lt(txtCannotSaveTheFile) + QLatin1Char(' ') + q(file) + QLatin1Char('\n') +
                        QString::fromUtf8(e.what()))
                           .toStdU16String();
    }
    if (!written) {
        showSaveFailure(report, file);
        return;
    }
    // What the grid shows is kept there: a close loses nothing typed until
    // the stock changes again.
    m_stockSavedElsewhere = true;
    gui::Interaction::information(lt(ownTxtStockSavedAloneAs).arg(q(file), why));
    showNotice(report);
    output::TellAclsNotKept();
}

void RunInventoryHistory(Tf2D& w, TfInventoryHistory& dialog)
{
    {
        WaitCursor cursor;
        FillStockBackupList(*dialog.sgInventoryHistory, project.WorkingDir);
    }
    dialog.WorkingDir = project.WorkingDir;
    if (dialog.showModal() != TfInventoryHistory::kRestoreResult)
        return;
    const gui::DataGrid& list = *dialog.sgInventoryHistory;
    const int row = list.selection().top;
    if (!list.isDataRow(row))
        return;
    const QString listed = list.cellText(TfInventoryHistory::kFileNameCol, row);
    const std::u16string backupName =
        StockBackupFileName(listed, list.cellText(TfInventoryHistory::kCreationCol, row));
    if (listed.trimmed().isEmpty() || backupName.empty())
        return;
    w.ifPlansMayGo([&](PlansMayGo&& go) {
        const std::u16string backup = project.WorkingDir + kStockBackupFolder + backupName;
        const std::u16string target = project.WorkingDir + listed.toStdU16String();
        // A stock file another window changed since this one read it is not
        // replaced by a backup either: its change would be gone unseen.
        if (!w.mayWriteDataFiles({target}))
            return;

        // The copy is read before anything is replaced: a copy that cannot be
        // read leaves the stock file, the grid and the settings as they were.
        WaitCursor cursor;
        stock_array_2d stock;
        ExchangeReport report;
        const bool legacy = listed.toUpper() == QLatin1String(kLegacyStockFileName);
        if (legacy) {
            const LegacyReadResult read = ReadLegacyStockFile(stock, u8(backup));
            if (!read.ok()) {
                cursor.restore();
                gui::Interaction::error(lt(ownTxtOlderStockFileNotRead).arg(q(backup)) + QLatin1Char('\n') +
                                        QString::fromStdString(describeLegacyReadFailure(read)));
                return;
            }
        } else if (!LoadStockFile(stock, backup, w.cbInventoryGrainDirection->isChecked(), &report)) {
            return; // the reader has said why
        }
        // The stock file set aside (one that did not read) and the copy put
        // in its place, the stock file keeping its own rights (a backup an
        // older version made is more open than a stock made private since):
        // either refused by the guard is said in the window's box, which may
        // try again.
        platform::WriteResult copied;
        for (;;) {
            platform::WriteResult refused;
            if (keepStockFileBefore(w, target, nullptr, &refused))
                copied = platform::restoreFile(u8(backup), u8(target));
            else if (refused.wasRefused())
                copied = refused;
            else
                return; // a failure to set it aside, said
            if (copied || !copied.wasRefused())
                break;
            cursor.restore();
            if (!w.tellWriteRefused(copied))
                return;
            cursor.again();
        }
        if (!copied) {
            cursor.restore();
            gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + q(target));
            return;
        }
        numberFileRows(stock);
        w.StockToMainStockGrid(&stock);
        if (legacy) {
            // The older file is converted: the stock is saved as "stock2d.xml".
            project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
        } else {
            setStockPaths(target);
        }
        Tf2D::adoptDataFile(project.InventoryPathAndFileName);
        std::vector<int> leftOut;
        afterStockReplaced(w, std::move(go), &leftOut);
        cursor.restore();
        showNotice(report);
        tellRowsLeftOut(backup, stock, leftOut);
    });
}

void Tf2D::miInventoryHistoryClick()
{
    // A window made alone (a test of its grids) has no dialog.
    if (RunInProgress || !fInventoryHistory)
        return;
    RunInventoryHistory(*this, *fInventoryHistory);
}
