// The data files every save of this window guards: the stock file, the
// extra-components library and the two histories. Each is stamped when the
// window reads it or takes it on (platform/file_guard.h); a save of this
// window never writes over one that another program, or a second window on
// the same folder, changed since: it would give back the sheets the other's
// Accept took, or drop its history rows. Nor over one that a kept Accept
// journal holds: the next start finishes that Accept with those files.
//
// Each command asks mayWriteDataFiles for the files it writes before it
// changes anything, so a refusal is one box and nothing written; the write
// itself asks the same of the guard again (the only way to a file), so no
// route of the program gets past it.

#include "dialogs/extra_components.h"
#include "dialogs/extra_components_library.h"
#include "languages/own_text_accept.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_foreign_journal.h"
#include "languages/own_text_journal.h"
#include "languages/own_text_record.h"
#include "languages/own_text_save_offers.h"
#include "languages/own_text_saves.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/journal_whose.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_file_commands.h"
#include "model/extra_components.h"
#include "model/project_settings.h"
#include "output/backup_copies.h"
#include "output/exchange_files.h"
#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

// One name for one file however the path is spelled.
std::string normal(const std::u16string& path)
{
    return path.empty() ? std::string() : std::filesystem::path(u8(path)).lexically_normal().string();
}

// The same file under two names: spelled alike, or leading to one file
// through links (a stock shared through a link, a folder reached by one).
bool sameFile(const std::u16string& a, const std::u16string& b)
{
    if (a.empty() || b.empty())
        return false;
    return normal(a) == normal(b) || platform::resolvedPath(u8(a)) == platform::resolvedPath(u8(b));
}

QString lines(const std::vector<std::u16string>& files)
{
    QStringList list;
    for (const std::u16string& file : files)
        list << QString::fromStdU16String(file);
    return list.join(QLatin1Char('\n'));
}

// The files a box names as changed elsewhere, each name that now leads to
// another file than the one read (a link pointed elsewhere) with both ends.
QString changedLines(const std::vector<std::u16string>& files)
{
    QString text = lines(files);
    for (const std::u16string& file : files)
        text += filecmd::leadsElsewhereLine(u8(file));
    return text;
}

std::string journalPath()
{
    return platform::joinPath(u8(project.WorkingDir), Tf2D::kAcceptJournalName);
}

// The refusal of a write over `files` that the kept journal holds. Where a
// folder of the journal keeps no locks, the next start only offers to
// finish it: the person is not promised more.
QString heldByJournal(const std::vector<std::u16string>& files)
{
    const std::string journal = journalPath();
    const std::string lockless = platform::journalFolderWithoutLocks(journal);
    // Only the person's own start finishes it: whose it is said where not.
    const QString whose = journalWhoseLine(journal, true);
    if (!whose.isEmpty())
        return lt(ownTxtSaveHeldByJournalWhose).arg(QString::fromStdString(journal), lines(files), whose);
    if (lockless.empty())
        return lt(ownTxtSaveHeldByJournal).arg(QString::fromStdString(journal), lines(files));
    return lt(ownTxtSaveHeldNoLocks).arg(QString::fromStdString(journal), lines(files), QString::fromStdString(lockless));
}

} // namespace

std::vector<std::u16string> Tf2D::stockFiles() const
{
    const std::u16string stock =
        project.InventoryPathAndFileName.empty() && !project.WorkingDir.empty()
            ? project.WorkingDir + u"stock2d.xml"
            : project.InventoryPathAndFileName;
    return {stock, project.InventoryPathAndFileNameNonXML};
}

std::u16string Tf2D::libraryFile() const
{
    if (!project.ExtraComponentsPathAndFileName.empty() || project.WorkingDir.empty())
        return project.ExtraComponentsPathAndFileName;
    return project.WorkingDir + u"extracomponents.xml";
}

std::u16string Tf2D::historyFile(bool twoD) const
{
    if (project.WorkingDir.empty())
        return {};
    return project.WorkingDir + (twoD ? u"history2d.xml" : u"history1d.xml");
}

std::vector<std::string> Tf2D::heldDataFiles() const
{
    std::vector<std::u16string> files = stockFiles();
    for (const std::u16string& file : {libraryFile(), historyFile(false), historyFile(true)})
        files.push_back(file);
    for (const std::u16string& file : catalogFiles())
        files.push_back(file);
    std::vector<std::string> held;
    for (const std::u16string& file : files)
        if (!file.empty())
            held.push_back(u8(file));
    return held;
}

void Tf2D::guardDataFiles()
{
    // Every save of these files locks the working folder around its check.
    platform::setWriteLockFolder(u8(project.WorkingDir));
    // The histories are stamped when a command first reads them
    // (mayWriteDataFiles): nothing shows them before, so what another
    // window writes there until then is read, never overwritten, and a
    // start does not read two files it has no use for.
    for (const std::u16string& file : {stockFiles().front(), libraryFile()})
        platform::guardFileOnce(u8(file));
    // The stock's copy too: another home's save may write it (a copy on a
    // shared drive), and a save of this window must not undo that unseen.
    // The catalogs are read once, at the start: their editors' saves must
    // find them as read. Gone, these hold nothing a write would lose.
    std::vector<std::u16string> remade = catalogFiles();
    remade.push_back(stockFiles().back());
    for (const std::u16string& file : remade) {
        platform::guardFileOnce(u8(file));
        platform::writeAgainWhenGone(u8(file));
    }
}

std::vector<std::u16string> Tf2D::catalogFiles() const
{
    if (project.WorkingDir.empty())
        return {};
    return {project.WorkingDir + u"materials.xml", project.WorkingDir + u"edgebands.xml"};
}

void Tf2D::adoptDataFile(const std::u16string& path)
{
    platform::setWriteLockFolder(u8(project.WorkingDir));
    platform::guardFile(u8(path));
}

// A journal of an Accept lies in the working folder: one a start could not
// finish, or another window's still being committed. It holds exactly the
// files it names (platform/file_batch.h): those it would change, wherever
// they lie, the stock's copy included.
bool Tf2D::acceptJournalKept()
{
    return !project.WorkingDir.empty() && platform::journalWaits(journalPath());
}

bool Tf2D::acceptJournalHolds(const std::string& file)
{
    return acceptJournalKept() && platform::journalNamesFile(journalPath(), file);
}

// The settings the next start looks for the journal and its files by: the
// working folder the journal lies in, and each path naming a file it holds.
bool Tf2D::acceptJournalHoldsSetting(const std::string& stored)
{
    if (stored.empty() || !acceptJournalKept())
        return false;
    return platform::journalLiesAt(platform::joinPath(stored, kAcceptJournalName)) || acceptJournalHolds(stored);
}

bool Tf2D::mayWriteDataFiles(const std::vector<std::u16string>& files)
{
    m_dataFilesRefused = false;
    std::vector<std::u16string> held;
    std::vector<std::u16string> changed;
    for (const std::u16string& file : files) {
        if (file.empty())
            continue;
        const auto seen = [&file](const std::vector<std::u16string>& list) {
            return std::any_of(list.begin(), list.end(), [&file](const std::u16string& f) { return sameFile(f, file); });
        };
        if (seen(held) || seen(changed))
            continue;
        // Read only when its identity or times moved: the write itself
        // compares the content, under the folder's lock.
        switch (platform::quickRefusal(u8(file))) {
        case platform::WriteRefusal::None:
            // A history not read yet is about to be: what the command reads
            // is what its write must find there. (Not stamped before the
            // check, which would read it twice.)
            if (sameFile(file, historyFile(true)) || sameFile(file, historyFile(false)))
                platform::guardFileOnce(u8(file));
            break;
        case platform::WriteRefusal::Held: held.push_back(file); break;
        case platform::WriteRefusal::Changed: changed.push_back(file); break;
        default: break;
        }
    }
    if (held.empty() && changed.empty())
        return true;
    m_dataFilesRefused = true;
    // Nobody there to answer (the session's end): the files are left as
    // they are, neither written over nor read again.
    if (m_nobodyToAsk)
        return false;
    // Reloading would not help a held file: the journal says so alone.
    if (!held.empty()) {
        gui::Interaction::error(heldByJournal(held));
        return false;
    }
    if (gui::Interaction::ask(lt(ownTxtFilesChangedElsewhere).arg(changedLines(changed)), gui::MessageButtons::YesNo,
                              gui::Answer::No, gui::MessageIcon::Warning) == gui::Answer::Yes)
        reloadDataFiles(changed);
    return false;
}

QString Tf2D::lockRefusedElsewhere(const platform::WriteResult& refused)
{
    if (refused.folder.empty())
        return QString();
    // One folder however it is spelled or linked to. A working folder that
    // is not there took no lock: the refused one lies elsewhere.
    std::error_code error;
    if (!project.WorkingDir.empty() &&
        std::filesystem::equivalent(std::filesystem::path(refused.folder), std::filesystem::path(u8(project.WorkingDir)),
                                    error))
        return QString();
    return QString::fromStdString(refused.folder);
}

bool Tf2D::tellWriteRefused(const platform::WriteResult& refused)
{
    const std::u16string file = platform::utf8ToUtf16(refused.path);
    const QString folder = QString::fromStdU16String(project.WorkingDir);
    // A stock file, its copy or the library in a folder of its own: that
    // folder refused, and it is the one named, with the file.
    const QString elsewhere = lockRefusedElsewhere(refused);
    if (refused.refusal != platform::WriteRefusal::None)
        m_dataFilesRefused = true;
    switch (refused.refusal) {
    case platform::WriteRefusal::None:
        return false;
    case platform::WriteRefusal::NoLock:
        if (m_reloadAfterRecord) {
            gui::Interaction::error(lt(ownTxtCatalogNotSavedNoLocks)
                                        .arg(QString::fromStdU16String(file), elsewhere.isEmpty() ? folder : elsewhere));
            return false;
        }
        gui::Interaction::error(elsewhere.isEmpty()
                                    ? lt(ownTxtWriteLockRefused).arg(folder)
                                    : lt(ownTxtSavesFolderLockRefused).arg(elsewhere, QString::fromStdU16String(file)));
        return false;
    case platform::WriteRefusal::Held:
        gui::Interaction::error(heldByJournal({file}));
        return false;
    case platform::WriteRefusal::BadLink:
        gui::Interaction::error(output::LinkLeadsNowhereText(refused));
        return false;
    case platform::WriteRefusal::NotWritable:
        gui::Interaction::error(QString::fromStdU16String(cannotSaveText(file, writeFailureReason(refused))));
        return false;
    case platform::WriteRefusal::Busy:
        // Another window holds the lock while it saves: nothing it writes is
        // known to have changed yet, and its files may be half written,
        // so nothing is read again. The person may try again once it is done.
        return gui::Interaction::ask(elsewhere.isEmpty()
                                         ? lt(ownTxtSavesBusy).arg(folder)
                                         : lt(ownTxtSavesFolderBusy).arg(elsewhere, QString::fromStdU16String(file)),
                                     gui::MessageButtons::YesNo, gui::MessageIcon::Warning) == gui::Answer::Yes;
    case platform::WriteRefusal::Changed: {
        // Another writer was at the files meanwhile: the same question as
        // a change found before the command began, naming every data file
        // it changed.
        std::vector<std::u16string> changed{file};
        std::vector<std::u16string> data = stockFiles();
        for (const std::u16string& other : {libraryFile(), historyFile(false), historyFile(true)})
            data.push_back(other);
        for (const std::u16string& other : catalogFiles())
            data.push_back(other);
        for (const std::u16string& other : data)
            if (!other.empty() && !sameFile(other, file) &&
                platform::quickRefusal(u8(other)) == platform::WriteRefusal::Changed)
                changed.push_back(other);
        if (gui::Interaction::ask(lt(ownTxtFilesChangedElsewhere).arg(changedLines(changed)), gui::MessageButtons::YesNo,
                                  gui::Answer::No, gui::MessageIcon::Warning) == gui::Answer::Yes)
            reloadDataFiles(changed);
        return false;
    }
    }
    return false;
}

output::TellRefusal Tf2D::refusalTeller()
{
    return [this](const platform::WriteResult& refused) { return tellWriteRefused(refused); };
}

void Tf2D::saveCatalog(platform::WriteResult (project::*save)(), const char16_t* fileName)
{
    if (project.WorkingDir.empty())
        return;
    // The catalog knows its own file; saved as any data file without a copy.
    // It is saved by itself whenever it gains a name: a link that leads
    // nowhere, once told (at the start, or at its first such save), is not
    // told again with every name typed or pasted; nor a file the first
    // start's save could not write, while that start adds to it.
    const auto tell = [this](const platform::WriteResult& refused) {
        if (refused.refusal == platform::WriteRefusal::NotWritable &&
            std::find(m_catalogsRefusedAtStart.begin(), m_catalogsRefusedAtStart.end(), refused.path) !=
                m_catalogsRefusedAtStart.end())
            return false;
        if (refused.refusal == platform::WriteRefusal::BadLink) {
            const std::string told = refused.path + '\n' + refused.linkEnd;
            if (std::find(m_deadLinksTold.begin(), m_deadLinksTold.end(), told) != m_deadLinksTold.end())
                return false;
            m_deadLinksTold.push_back(told);
        }
        return tellWriteRefused(refused);
    };
    output::SaveFileWithBackup([save](const std::u16string&) { return (project.*save)(); },
                               project.WorkingDir + fileName, {}, tell);
}

void Tf2D::tellCatalogsNotSaved(const std::vector<platform::WriteResult>& notSaved)
{
    // Refused by the guard of the data files: said in the window's one box.
    const auto guardRefused = [](const platform::WriteResult& result) {
        return result.wasRefused() && result.refusal != platform::WriteRefusal::NotWritable &&
               result.refusal != platform::WriteRefusal::BadLink;
    };
    QStringList failed;
    for (platform::WriteResult result : notSaved) {
        // Another window saving there at that moment: tried again when the
        // person asks.
        while (guardRefused(result) && tellWriteRefused(result))
            result = platform::utf8ToUtf16(result.path) == catalogFiles().front() ? project.save_materials_catalog()
                                                                                   : project.save_edge_bands_catalog();
        // A link that leads nowhere is named with the start's other ones.
        if (result || guardRefused(result) || result.refusal == platform::WriteRefusal::BadLink)
            continue;
        failed << QString::fromStdU16String(cannotSaveText(platform::utf8ToUtf16(result.path), writeFailureReason(result)));
        m_catalogsRefusedAtStart.push_back(result.path);
    }
    if (!failed.isEmpty())
        gui::Interaction::error(failed.join(QStringLiteral("\n\n")));
}

void Tf2D::reloadDataFiles(const std::vector<std::u16string>& files)
{
    if (RunInProgress)
        return;
    bool stock = false;
    bool library = false;
    bool materials = false;
    bool bands = false;
    bool copy = false;
    const std::u16string copyFile = stockFiles().back();
    for (const std::u16string& file : files) {
        stock = stock || sameFile(file, stockFiles().front());
        copy = copy || (!copyFile.empty() && sameFile(file, copyFile));
        library = library || sameFile(file, libraryFile());
        materials = materials || sameFile(file, catalogFiles().front());
        bands = bands || sameFile(file, catalogFiles().back());
    }
    // The stock read again is shown as a stock load shows it; `asInFile`
    // clears its changed flag.
    const auto stockShown = [this](PlansMayGo&& go, bool asInFile) {
        filecmd::resetStatusBar(*this);
        NormalizeStockGrid(*sgStock, project);
        InvalidateResults(std::move(go), DataGridKind::Stock, ivAll & ~ivClearGridColors, asInFile);
        RenumberGridRows(*sgStock, sgStock->firstDataRow());
        addStockMaterialsToCatalog();
    };
    const auto reload = [&](PlansMayGo&& go) {
        // Stamped before they are read: a write in between is seen by the
        // next save, never taken for what this window shows.
        for (const std::u16string& file : files)
            adoptDataFile(file);
        // A catalog that does not read keeps what the window has; its
        // next save sets the file aside first.
        if (materials && project.load_materials_catalog())
            FillMaterialCombo(*cbTipuriMateriale, project);
        if (bands && project.load_edge_bands_catalog())
            FillEdgeBandCombo(*cbEdgeBand, project);

        if (library && m_extraComponentsLibrary) {
            const std::u16string path = libraryFile();
            if (!platform::fileExists(u8(path)))
                m_extraComponentsLibrary->Clear();
            else if (fExtraComponents)
                LoadExtraComponentsLibrary(*fExtraComponents, QString::fromStdU16String(path),
                                           QString::fromStdU16String(project.WorkingDir), *m_extraComponentsLibrary,
                                           LibraryRole::WorkingCatalog);
        }
        // Only the copy changed (opened in a spreadsheet and saved, or saved
        // by another home that shares it): what it holds now is the stock
        // shown, and the next save writes it into the stock file too. With
        // the stock file changed as well, the stock file is what is read.
        if (copy && !stock) {
            stock_array_2d read;
            ExchangeReport report;
            // One that does not read is said by the reader, and set aside
            // before the next save writes there.
            if (!LoadStockFile(read, copyFile, cbInventoryGrainDirection->isChecked(), &report)) {
                keepStockFileAside(copyFile, kDamagedStockSuffix);
                return;
            }
            filecmd::numberFileRows(read);
            StockToMainStockGrid(&read);
            // Not what the stock file holds: marked changed, for the next save.
            stockShown(std::move(go), false);
            filecmd::showNotice(report);
            return;
        }
        if (stock) {
            const std::u16string path = stockFiles().front();
            if (platform::fileExists(u8(path))) {
                // One that does not read is said, kept as the grid is, and
                // set aside before the next save writes there.
                if (!loadStockFile(path))
                    return;
                if (m_stockFileToKeep == path)
                    m_stockFileToKeep.clear();
            } else {
                FreeStockDefects(*sgStock, project.stock_defects_col);
                sgStock->setRowCount(sgStock->fixedRows());
                ResetStockGridToOneRow(*sgStock, project);
            }
            stockShown(std::move(go), true);
            return;
        }
        // An accept of this window would be undone over what was reloaded.
        InvalidateResults(std::move(go), DataGridKind::Stock, ivDisableUndoAccept);
    };
    // The stock's results go with the stock shown: asked first, when the
    // plans were edited by hand, and a No reloads nothing. The library
    // alone leaves the plans.
    if (stock || copy)
        ifPlansMayGo(reload);
    else
        withLeaveKeepingPlans(reload);
}
