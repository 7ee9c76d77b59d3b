// The main window's life: what it makes when it is constructed (the
// controller, the layout editor, the lists, the working folder with its
// backup folders), the close query, the close steps and the destroy step.

#include "control/cutting_software_2d.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/history_grid_records.h"
#include "dialogs/predefined_products.h"
#include "dialogs/product_commands.h"
#include "dialogs/product_grids.h"
#include "layouteditor/manual_arrange.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/journal_whose.h"
#include "mainwindow/program.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "languages/own_text_closing.h"
#include "languages/own_text_foreign_journal.h"
#include "languages/own_text_in_place.h"
#include "languages/own_text_kept_save.h"
#include "languages/own_text_accept.h"
#include "languages/own_text_journal.h"
#include "languages/own_text_record.h"
#include "languages/own_text_saves.h"
#include "mainwindow/window_texts.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/history_records.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "platform/data_files.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/closes_refused.h"
#include "platform/gui/free_after_delivery.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QLayout>
#include <QScopedValueRollback>
#include <QWindow>

#include <filesystem>

Tf2D* f2D = nullptr;
_cutting_software_2d* g_engine = nullptr;

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

// Where an older backup lying directly in "backup" belongs, by its name; the
// first matching test wins and anything else is a stock backup.
std::string backupSubfolderFor(const std::string& name)
{
    static const char* const kinds[] = {"products", "materials", "edgebands", "extracomponents", "history1d",
                                        "history2d"};
    for (const char* kind : kinds)
        if (name.find(kind) != std::string::npos)
            return kind;
    return "stock";
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One history at the first start (see BackupProductsAndHistory): the file
// kept and copied when it is there, else made from the older text file
// through the history dialog's grid, and copied.
template <typename Array>
void backupHistory(HistoryForm* dialog, const std::u16string& dir, const std::u16string& name,
                   const std::u16string& stamp, void (*clearGrid)(gui::DataGrid&),
                   void (*fromGrid)(Array&, const gui::DataGrid&), platform::WriteResult (*save)(std::u16string_view, const Array&))
{
    const std::u16string file = dir + name + u".xml";
    const std::u16string backup = FreeBackupPath(dir + u"backup/" + name + u"/" + name, stamp, u".xml");
    if (platform::fileExists(u8(file))) {
        platform::copyFile(u8(file), u8(backup), true);
        return;
    }
    if (!dialog)
        return;
    gui::DataGrid& grid = *dialog->pgHistory;
    grid.setRowCount(1);
    clearGrid(grid);
    dialog->LoadHistoryFile(dir + name + u".xtx");
    Array rows;
    fromGrid(rows, grid);
    // The grid's one blank row stands for no history; written as a row it
    // would show above every row appended later.
    bool blank = grid.rowCount() == 1;
    for (int col = 0; blank && col < grid.colCount(); ++col)
        blank = grid.cellText(col, 0).trimmed().isEmpty();
    if (blank)
        rows.clear();
    grid.setRowCount(1);
    clearGrid(grid);
    if (save(file, rows))
        platform::copyFile(u8(file), u8(backup), true);
    else
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + QString::fromStdU16String(file));
}

// The data files the settings place, wherever they lie: the stock file, its
// copy and the extra-components library.
std::vector<std::string> namedDataFiles(const std::string& key)
{
    std::vector<std::string> named;
    try {
        platform::Registry registry;
        if (registry.keyExists(key) && registry.openKey(key, false)) {
            for (const char* value : {"InventoryPathAndFileName", "InventoryPathAndFileNameNonXML",
                                      "ExtraComponentsPathAndFileName"})
                named.push_back(registry.readString(value));
            registry.closeKey();
        }
    } catch (...) {
        named.clear();
    }
    return named;
}

// Where a start keeps the news of a record it finished, put back or set
// aside, until the window has told it: a start killed before its box
// leaves it for the next one.
constexpr const char* kAcceptNewsName = "accept.news";

// What a start of this window may do with a record: the working folder's
// own files by the platform's table, elsewhere only the data files its
// settings place there (the stock file, its copy, the library), which
// nobody writes into the settings but this program.
platform::FinishOptions startOptions(const std::string& root, const std::string& key)
{
    platform::FinishOptions options;
    options.outside = namedDataFiles(key);
    options.news = platform::joinPath(root, kAcceptNewsName);
    return options;
}

// What a start did that its news tells, whoever takes it.
bool toldByNews(const platform::JournalResult& found)
{
    return found.outcome == platform::JournalOutcome::Finished || found.outcome == platform::JournalOutcome::RolledBack ||
           found.outcome == platform::JournalOutcome::SetAside;
}

} // namespace

void Tf2D::tellUnfinishedAccept()
{
    platform::JournalResult found = m_acceptJournalAtStart;
    m_acceptJournalAtStart = platform::JournalResult();
    const std::vector<std::string> oldContents = std::move(m_oldContentsSetAside);
    m_oldContentsSetAside.clear();
    std::vector<platform::TakenNews> news = std::move(m_acceptNews);
    m_acceptNews.clear();
    const std::string root = u8(project.WorkingDir);
    const std::string journalFile = platform::joinPath(root, kAcceptJournalName);
    if (!oldContents.empty()) {
        QStringList names;
        for (const std::string& path : oldContents)
            names << QString::fromStdString(path);
        gui::Interaction::warning(lt(ownTxtOldContentsSetAside).arg(names.join(QLatin1Char('\n'))));
    }
    // The news this start took goes once its box has been shown; a start
    // ended before that leaves it for the next.
    const auto tellNews = [this](std::vector<platform::TakenNews>& taken) {
        for (platform::TakenNews& note : taken) {
            tellRecordOutcome(note.result());
            note.told();
        }
    };
    tellNews(news);
    // What this start could not do alone, asked: a file out of reach (the
    // stock's copy on a drive that is away, to be written with the stock's
    // next save; or a file of another home's settings, left as it is), or a
    // folder that keeps no locks. No leaves the record for a later start.
    platform::FinishOptions options = startOptions(root, registryKey());
    for (;;) {
        QString question;
        bool copyLeftOut = false;
        if (found.outcome == platform::JournalOutcome::Kept && found.outOfReach &&
            options.without == platform::FinishWithout::Nothing) {
            question = lt(found.notNamed ? ownTxtAcceptFileNotNamed : ownTxtAcceptCopyOutOfReach)
                           .arg(QString::fromStdString(found.file));
            options.without = platform::FinishWithout::OutOfReach;
            copyLeftOut = !found.notNamed;
        } else if (found.outcome == platform::JournalOutcome::NoLocks && !options.withoutLocks) {
            question = lt(ownTxtAcceptJournalNoLocks).arg(QString::fromStdString(found.file));
            options.withoutLocks = true;
        } else {
            break;
        }
        if (gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::MessageIcon::Warning) != gui::Answer::Yes)
            return;
        found = platform::finishFileBatch(journalFile, platform::workingFolderFiles(), options);
        // Its news, as any start's, is told by whoever takes it: what was
        // done first, then what reading the files again brings.
        news = platform::takeJournalNews(options.news);
        tellNews(news);
        if (found.outcome == platform::JournalOutcome::Finished ||
            found.outcome == platform::JournalOutcome::RolledBack) {
            // What the window read of the files is no longer what they hold.
            std::vector<std::u16string> files{stockFiles().front(), libraryFile(), historyFile(false),
                                              historyFile(true)};
            m_reloadAfterRecord = true;
            reloadDataFiles(files);
            m_reloadAfterRecord = false;
            m_stockCopyOwed = m_stockCopyOwed || copyLeftOut;
        }
        if (toldByNews(found))
            found = platform::JournalResult();
    }
    if (found.outcome == platform::JournalOutcome::NoLocks ||
        (found.outcome == platform::JournalOutcome::Kept && found.outOfReach))
        return;
    tellRecordOutcome(found);
}

void Tf2D::tellInterruptedWrites()
{
    const platform::InterruptedWrites found = std::move(m_writesInterrupted);
    m_writesInterrupted = platform::InterruptedWrites();
    if (found.empty())
        return;
    const auto lines = [](const std::vector<std::string>& paths) {
        QStringList names;
        for (const std::string& path : paths)
            names << QString::fromStdString(path);
        return names.join(QLatin1Char('\n'));
    };
    QStringList text;
    if (!found.putBack.empty())
        text << lt(ownTxtWritesPutBack).arg(lines(found.putBack));
    if (!found.kept.empty())
        text << lt(ownTxtWritesNotPutBack).arg(lines(found.kept));
    if (!found.changed.empty())
        text << lt(ownTxtWritesChangedSince).arg(lines(found.changed));
    if (!found.ownSaves.empty())
        text << lt(ownTxtWritesOwnSaveKept).arg(lines(found.ownSaves));
    if (!found.notOwn.empty())
        text << lt(ownTxtKeptFolderNotOwn).arg(QString::fromStdString(found.notOwn));
    const QString said = text.join(QStringLiteral("\n\n"));
    if (found.kept.empty() && found.changed.empty() && found.ownSaves.empty() && found.notOwn.empty())
        gui::Interaction::information(said);
    else
        gui::Interaction::warning(said);
}

namespace {

// Where the files a journal's batch made lie, left for the person: a line
// of its own, or nothing.
QString filesBesideLine(const platform::JournalResult& found)
{
    if (found.batchFiles.empty())
        return QString();
    QStringList files;
    for (const std::string& path : found.batchFiles)
        files << QString::fromStdString(path);
    return QLatin1Char('\n') + lt(ownTxtAcceptJournalFilesBeside).arg(files.join(QLatin1Char('\n')));
}

} // namespace

void Tf2D::tellRecordOutcome(const platform::JournalResult& found)
{
    const QString stock = QString::fromStdU16String(project.InventoryPathAndFileName);
    const QString journal = QString::fromStdString(platform::joinPath(u8(project.WorkingDir), kAcceptJournalName));
    const QString file = QString::fromStdString(found.file);
    const QString culprit = QString::fromStdString(found.culprit);
    const QString missing =
        found.missing.empty() ? QString() : QLatin1Char('\n') + lt(ownTxtAcceptMissingFile).arg(QString::fromStdString(found.missing));
    if (found.outcome == platform::JournalOutcome::Finished) {
        gui::Interaction::information(lt(ownTxtAcceptFinishedAtStart) + missing);
        return;
    }
    if (found.outcome == platform::JournalOutcome::RolledBack) {
        gui::Interaction::information(lt(ownTxtAcceptRolledBackAtStart) + missing);
        return;
    }
    if (found.outcome == platform::JournalOutcome::Kept) {
        gui::Interaction::warning(lt(ownTxtAcceptJournalKept).arg(file, journal, stock));
        return;
    }
    if (found.outcome == platform::JournalOutcome::NotOwn) {
        // Whose it is, and the way on; then where what its batch left lies.
        QString text = lt(ownTxtAcceptJournalNotOwn).arg(file, journal, stock);
        const QString whose = journalWhoseLine(found.file, found.file == journal.toStdString());
        if (!whose.isEmpty())
            text += QLatin1Char('\n') + whose;
        text += filesBesideLine(found);
        gui::Interaction::warning(text);
        return;
    }
    if (found.outcome != platform::JournalOutcome::SetAside)
        return;
    QString text;
    if (found.problem == platform::JournalProblem::Changed)
        text = lt(ownTxtAcceptJournalFileChanged).arg(culprit, file, stock);
    else if (found.problem == platform::JournalProblem::NotAFile)
        text = lt(ownTxtAcceptJournalNotAFile).arg(culprit, file, stock);
    else
        text = lt(ownTxtAcceptJournalSetAside).arg(file, stock);
    if (found.problem == platform::JournalProblem::Missing)
        text += QLatin1Char('\n') + lt(ownTxtAcceptMissingFile).arg(culprit);
    // How far it had got, and where what it wrote and kept lies: what the
    // person needs to finish or undo it by hand.
    if (found.progress == platform::JournalProgress::NotBegun)
        text += QLatin1Char('\n') + lt(ownTxtAcceptJournalNotBegun);
    else if (found.progress == platform::JournalProgress::HalfDone)
        text += QLatin1Char('\n') + lt(ownTxtAcceptJournalHalfDone);
    else if (found.progress == platform::JournalProgress::Done)
        text += QLatin1Char('\n') + lt(ownTxtAcceptJournalDone);
    text += filesBesideLine(found);
    gui::Interaction::warning(text);
}

void Tf2D::SetUpWorkingFolder()
{
    // A file a save was writing into when the program stopped is made whole
    // again before anything reads it, the settings file among them: where
    // the save was cut short, its old content is put back.
    m_writesInterrupted = platform::restoreInterruptedWrites();
    std::u16string folder = ReadWorkingDirFromRegistry(registryKey());
    if (platform::trim(folder).empty())
        folder = ReadWorkingDirFromRegistry("Software\\Brenvik\\Tavrenos");
    if (platform::trim(folder).empty()) {
        const std::string documents = platform::documentsFolder();
        if (!documents.empty()) {
            platform::makeFolders(documents);
            folder = platform::utf8ToUtf16(platform::withTrailingSeparator(documents) + "Brenvik/Sawrill 5/");
        }
    }
    project.WorkingDir = folder;
    // A folder the settings hold as no settings file keeps it was left out
    // at their load: the first show asks for one before anything is read.
    m_workingFolderRefused = platform::Registry::valueLeftOut(registryKey(), "WorkingDir");
    // No Save as, export or print to a file writes over the working
    // folder's data files or their backup copies, nor over the data files
    // the window holds elsewhere (a stock file or its copy on a shared
    // drive, a library in a folder of its own), compared as files: only
    // their own commands do. Written by another, such a file would be
    // saved over again by the next save of the window, or read at the next
    // start as what it is not.
    gui::Interaction::setSaveRefusal([this](const QString& path) {
        const std::string target = path.toStdString();
        const bool held = !platform::dataFileAt(platform::workingFolderFiles(), u8(project.WorkingDir), target).empty() ||
                          !platform::heldFileAt(heldDataFiles(), target).empty();
        return held ? lt(ownTxtSaveAsDataFile).arg(path) : QString();
    });
    prepareWorkingFolder();
}

void Tf2D::prepareWorkingFolder()
{
    const std::u16string folder = project.WorkingDir;
    if (folder.empty())
        return; // no documents folder: the data commands ask for a folder when they need one
    const std::string root = u8(folder);
    platform::makeFolders(root);

    const std::string backup = root + "backup";
    platform::makeFolders(backup);
    // Each data file's copies have a folder of their own.
    const platform::DataFileTable& dataFiles = platform::workingFolderFiles();
    for (const platform::DataFile& file : dataFiles.files)
        platform::makeFolders(root + file.backup);
    // An accept killed after its journal was written has its files put in
    // place now (or put back, when it was going back), all of them, before
    // anything reads one, wherever the folder was moved or restored. Only a
    // journal whose every file is as the accept left it is obeyed (one of
    // the previous version, which cannot tell, only for the files an accept
    // writes in this folder); any other is set aside with every file left
    // where it lies. What was found is said at the first show, in the
    // language chosen.
    const std::string journal = platform::joinPath(root, kAcceptJournalName);
    const platform::FinishOptions options = startOptions(root, registryKey());
    m_acceptJournalAtStart = platform::finishFileBatch(journal, dataFiles, options);
    // What a start did (this one, or one killed before its box) is said by
    // the start that takes its news: of two starts at once, one.
    m_acceptNews = platform::takeJournalNews(options.news);
    if (toldByNews(m_acceptJournalAtStart))
        m_acceptJournalAtStart = platform::JournalResult();
    // A kill between a data file's write and its rename left that write's
    // temporary file beside it; the file itself is whole. What any journal
    // names, kept for later, set aside or still being committed, is no
    // leftover: it is what the person needs to finish or undo that accept.
    // An old content kept by a batch whose journal is gone or does not read
    // may be all that is left of it: set aside and said, never deleted.
    const std::vector<std::string> spared = platform::batchIdsOfJournals(journal);
    platform::removeKeptLeftovers({journal});
    m_oldContentsSetAside.clear();
    platform::removeWriteLeftovers(root, std::string(), spared, &m_oldContentsSetAside);
    platform::removeWriteLeftovers(backup, std::string(), spared, &m_oldContentsSetAside);
    for (const platform::DataFile& file : dataFiles.files)
        platform::removeWriteLeftovers(root + file.backup, std::string(), spared, &m_oldContentsSetAside);
    // The same for the data files the settings place elsewhere: the stock's
    // copy on the person's drive, a stock file or library in another folder.
    // A kill, a journal set aside or a start that finished without the copy
    // leaves their batch files there, where no sweep of the folder looks.
    for (const std::string& file : options.outside)
        if (!file.empty() && platform::extractFilePath(file) != platform::withTrailingSeparator(root))
            platform::removeWriteLeftoversOf(file, spared, &m_oldContentsSetAside);
    // And beside the file a data file of the folder leads to when it is a
    // link (a stock shared with other homes): its writes leave theirs there.
    for (const platform::DataFile& file : dataFiles.files)
        if (platform::linkedFile(platform::joinPath(root, file.name)).linked)
            platform::removeWriteLeftoversOf(platform::joinPath(root, file.name), spared, &m_oldContentsSetAside);

    // Backups of older versions lie directly in "backup": sort them into
    // their subfolders, deleting the original only once the copy is there.
    for (const std::string& name : platform::listFiles(backup)) {
        if (lowerAscii(platform::extractFileExt(name)) != ".xml")
            continue;
        const std::string from = backup + "/" + name;
        const std::string to = backup + "/" + backupSubfolderFor(name) + "/" + name;
        if (platform::copyFile(from, to, false))
            platform::deleteFile(from);
    }
}

void Tf2D::closeEvent(QCloseEvent* event)
{
    // A declined agreement ends the program as it stands: nothing is asked
    // and no stock is written for a person who did not accept the terms.
    if (m_closeStepsDone || FirstStart == -1) {
        event->accept();
        return;
    }
    // A close asked while the query asks is the person's impatience, not
    // an answer: the box showing is what waits for one. Nor is the query
    // run a second time inside itself.
    if (m_closeQueryAsking) {
        event->ignore();
        return;
    }
    bool canClose = true;
    {
        const QScopedValueRollback asking(m_closeQueryAsking, true);
        const gui::FurtherClosesRefused refused(*this);
        FormCloseQuery(canClose);
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void Tf2D::FormCloseQuery(bool& canClose)
{
    canClose = false;
    if (RunInProgress) {
        closeQueryDuringRun();
        return;
    }
    // Settings that no close could save are asked about first, before
    // anything of the close is done.
    m_settingsLossAgreed = false;
    if (!mayCloseWithoutSettings() || !mayCloseWithoutSettingsNotWritable())
        return;
    bool save = false;
    if (!stockToSaveAtClose(save))
        return;
    if (save && !saveStockAtClose())
        return;
    StockChanged = false;
    // The demand is offered for saving here, before anything is freed: a
    // save that was asked for and did not happen keeps the window open with
    // the work in it, whichever way the close was asked for.
    if (!OfferToSaveDemandBeforeClosing())
        return;
    // The settings file is asked about again as the close is about to
    // write it: made read-only or given to another user while a question
    // of the close was up, it is said as before the questions.
    if (!mayCloseWithoutSettingsNotWritable())
        return;
    // Every setting of the session in one write, while the window is still
    // there: the program's end then has nothing left to write.
    m_settingsAtClose = SaveProgramSettings();
    if (!mayCloseWithoutSettingsNotSaved(m_settingsAtClose))
        return;
    FreeParkedPieces();
    canClose = true;
}

void Tf2D::closeQueryDuringRun()
{
    // A run pumps messages while it works: closing then would free what
    // the engines are working on. The person is told why the window stays
    // and may stop the run; the window closes once it has ended, through
    // the close query again (the stock saved, the demand offered for
    // saving). A further close once the person let the run stop is
    // answered too: a close refused without a word looks like a window
    // that hangs. Nobody there to answer: the run is stopped, keeping what
    // it found, and the close comes once it has.
    if (m_closeAfterRun) {
        if (!m_nobodyToAsk)
            gui::Interaction::information(lt(ownTxtClosingWhenRunEnds));
        return;
    }
    if ((m_nobodyToAsk ||
         gui::Interaction::ask(lt(ownTxtSavesCloseStopsRun), gui::MessageButtons::YesNo) == gui::Answer::Yes) &&
        RunInProgress) {
        m_closeAfterRun = true;
        btnStopClick();
    }
}

bool Tf2D::stockToSaveAtClose(bool& save)
{
    // Nothing of the grid is unsaved (the last Accept or Undo Accept wrote
    // all of it), and the stock file is no longer what this window read or
    // wrote (another window accepted since), or a kept journal holds it:
    // written again, the grid would only undo what is there. The window
    // closes without writing it.
    const std::u16string stockFile = stockFiles().front();
    const platform::WriteRefusal refusal = platform::writeRefusal(platform::utf16ToUtf8(stockFile));
    save = (StockChanged && !m_stockAsWritten) || refusal == platform::WriteRefusal::None;
    // A stock file that is a link to a file not there was said at the
    // start: the file is made at the link's end by a stock the person typed
    // or saved, never by a close over the empty grid left untouched.
    if (!StockChanged && stockLinkLeadsToNoFile())
        save = false;
    if (!save || refusal != platform::WriteRefusal::Held)
        return true;
    // Changes a kept journal keeps from the stock file could be saved by no
    // close: asked, so that the window is never kept open for good. Nobody
    // there: the file is left as the journal holds it.
    save = false;
    if (m_nobodyToAsk)
        return keepStockAsideAtSessionEnd(platform::WriteResult::refused(refusal, u8(stockFile)));
    const std::string journalFile = platform::joinPath(u8(project.WorkingDir), kAcceptJournalName);
    const QString journal = QString::fromStdString(journalFile);
    // Where a folder of the record keeps no locks, the next start only
    // offers to finish it: the person is not promised more.
    const std::string lockless = platform::journalFolderWithoutLocks(journalFile);
    // Nor is it promised where no start of the person's finishes it: whose
    // the journal is, and the way on, said instead.
    const QString whose = journalWhoseLine(journalFile, true);
    const QString stock = QString::fromStdU16String(stockFile);
    const QString question = !whose.isEmpty()   ? lt(ownTxtCloseHeldByJournalWhose).arg(journal, stock, whose)
                             : lockless.empty() ? lt(ownTxtCloseHeldByJournal).arg(journal, stock)
                                                : lt(ownTxtCloseHeldNoLocks).arg(journal, stock, QString::fromStdString(lockless));
    return gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
           gui::Answer::Yes;
}

bool Tf2D::saveStockAtClose()
{
    // A save that fails, refused before anything is written or failing at
    // the write, says what is lost and lets the person close without the
    // stock or go back (and take another working folder where that takes
    // the stock file). In a folder that keeps no locks no close could ever
    // save: what is not saved is said, and the person may close all the
    // same. Where the stock file holds what the grid shows, or a file the
    // stock was saved in alone does, nothing typed is lost: nothing asked.
    // Nobody there to answer: whatever may not be written is left as it
    // is, and the close goes on.
    //
    // The stock file holds the grid already and only its copy failed: the
    // copy alone is owed, and the stock file is not written again.
    if (m_stockCopyAloneOwed)
        return writeStockCopyAlone() || m_nobodyToAsk || mendStockCopyAlone();
    platform::WriteResult refused;
    QString failed;
    while (!saveStockFiles(refused, failed)) {
        // Kept where nothing can be written over; where it can be kept
        // nowhere either, the close goes back with the stock unsaved, and
        // its question comes at the next close.
        if (m_nobodyToAsk)
            return keepStockAsideAtSessionEnd(refused, failed);
        // The stock file is saved and its copy failed (said): the copy is
        // given another place or none, or the person goes back.
        if (m_stockCopyFailed)
            return mendStockCopyAlone();
        // Nor could any close save through a link that leads nowhere: what
        // is lost is said, and the person may close or go back to mend it.
        // Untouched since it was read or saved, the grid holds nothing that
        // closing would lose: nothing to ask.
        if (refused.refusal == platform::WriteRefusal::BadLink)
            return !stockTypedUnsaved() || mayCloseWithoutStockBehindLink(refused);
        // Nor over a file this person may not write.
        if (refused.refusal == platform::WriteRefusal::NotWritable)
            return !stockTypedUnsaved() || mayCloseWithoutStockNotWritable(refused);
        if (refused.refusal == platform::WriteRefusal::NoLock)
            return mayCloseWithoutLock(refused);
        if (refused.wasRefused() && tellWriteRefused(refused))
            continue;
        // The stock file's own write failed after it was found writable (a
        // full drive, its folder changed meanwhile): the same ways as a
        // refusal, and another working folder where that takes the file.
        if (!failed.isEmpty()) {
            if (!stockTypedUnsaved())
                return true;
            const CloseWithoutStock answer = mayCloseWithoutStockNotSaved(failed);
            if (answer == CloseWithoutStock::TryAgain)
                continue;
            return answer == CloseWithoutStock::Close;
        }
        if (!m_dataFilesRefused)
            gui::Interaction::warning(lt(ownTxtSavesNotSavedStaysOpen));
        return false;
    }
    return true;
}

bool Tf2D::mayCloseWithoutLock(const platform::WriteResult& refused)
{
    const QString elsewhere = lockRefusedElsewhere(refused);
    const QString question =
        elsewhere.isEmpty()
            ? lt(ownTxtSavesCloseWithoutLock)
                  .arg(QString::fromStdU16String(project.WorkingDir), QString::fromStdU16String(stockFiles().front()))
            : lt(ownTxtSavesCloseFolderWithoutLock).arg(elsewhere, QString::fromStdString(refused.path));
    return gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
           gui::Answer::Yes;
}

bool Tf2D::OfferToSaveDemandBeforeClosing()
{
    if (!DemandChanged || IsDemandGridEmpty(*sgParts, project))
        return true;
    // The session ends and nobody is there to answer: the demand is kept
    // aside, never written over its file without an answer nor dropped.
    if (m_nobodyToAsk && keepDemandAside())
        return true;
    // Only a pressed No drops the changes: Escape or the box's close box
    // goes back to the window with them. A box the session's end took away
    // is no answer either: the demand is kept aside, and the close goes on.
    const gui::Answer answer =
        gui::Interaction::askOrGoBack(lt(txtThePartsHaveBeenChangedYou), gui::MessageButtons::YesNo);
    if (answer == gui::Answer::Cancel)
        return m_nobodyToAsk && keepDemandAside();
    if (answer != gui::Answer::Yes || !m_commandHooks.demandSave)
        return true;
    m_commandHooks.demandSave();
    // The save clears the changed flag only once the file is written: a
    // failure (already named with its file), a refused replacement or a
    // cancelled dialog leaves it set.
    if (!DemandChanged || (m_nobodyToAsk && keepDemandAside()))
        return true;
    gui::Interaction::warning(lt(ownTxtSavesNotSavedStaysOpen));
    return false;
}

void Tf2D::FreeResults(const PlansMayGo& go)
{
    if (g_engine)
        m_plans.drop(*g_engine, go);
    else
        m_plans.dropped(go);
    if (!PageC)
        return;
    // Taken from the last, with the change handler quiet: the tab taken
    // from the front would make the next one current, and show its plan,
    // once for every tab.
    std::vector<QWidget*> statistics;
    {
        const QSignalBlocker quiet(PageC);
        const gui::LongPageControl::Batch batch(*PageC);
        for (int i = PageC->count() - 1; i >= 0; --i) {
            QWidget* page = PageC->widget(i);
            PageC->removeTab(i);
            // The statistics pages go back to their keeper; the plan tabs are ours.
            if (page == ts2D || page == ts1D || page == tsExtra || page == tsGraphic)
                statistics.insert(statistics.begin(), page);
            else
                freeResultWidget(page);
        }
    }
    for (QWidget* page : statistics)
        pcStatistics->addTab(page, page->objectName());
}

void Tf2D::FormClose()
{
    if (m_closeStepsDone)
        return;
    // 1. The changed demand was offered for saving by the close query, so
    // that a save that does not happen can still keep the window open.
    // 2. The plan display options go back to the results page.
    if (pInterfaceOptions2D && tsResults) {
        pInterfaceOptions2D->setParent(tsResults);
        tsResults->layout()->addWidget(pInterfaceOptions2D);
        pInterfaceOptions2D->hide();
    }
    // 3. Results and their statistics go; the queued history is written.
    if (m_resultsHooks.clearStatistics)
        m_resultsHooks.clearStatistics();
    withLeaveAtClose([this](PlansMayGo&& go) { FreeResults(go); });
    SaveHistory1D();
    SaveHistory2D();
    // 4. Grid colours and the stock rows' defect lists.
    ClearGridColors(*sgParts);
    FreeStockDefects(*sgStock, project.stock_defects_col);
    // 5. The lists and the catalogs.
    if (m_demandExtraComponents)
        m_demandExtraComponents->Clear();
    if (m_extraComponentsLibrary)
        m_extraComponentsLibrary->Clear();
    for (TLista* pending : {PendingHistory1D.get(), PendingHistory2D.get()}) {
        if (!pending)
            continue;
        // An accept writes its rows with its stock or takes them back, so
        // nothing should be left here; whatever is, is freed.
        while (pending->count > 0) {
            void* row = pending->head->data;
            pending->RemoveFirst();
            if (pending == PendingHistory1D.get())
                delete static_cast<what_to_save_to_history_1d*>(row);
            else
                delete static_cast<what_to_save_to_history_2d*>(row);
        }
    }
    project.materials_catalog.clear();
    project.edge_band_catalog.clear();
    dropKeptDemandShown();
    // 6. The tab hint does nothing from now on.
    gui::freeAfterDelivery(TabHint);
    TabHint = nullptr;
    m_closeStepsDone = true;
}

void Tf2D::FormDestroy()
{
    SaveInterfaceState(*this, registryKey());
    LayoutEditor.reset();
    if (g_engine) {
        g_engine->demand_extra_components = nullptr;
        g_engine->extra_components = nullptr;
        delete g_engine;
        g_engine = nullptr;
    }
}

void Tf2D::BackupProductsAndHistory()
{
    // The three copies share one time stamp. A products or history file that
    // is already there, readable or not, is the user's: it is only copied
    // into its backup folder, never written over (a start can be a first
    // start again after the settings were lost). A missing one is made from
    // the older text file of the folder when there is one, else empty.
    const std::u16string dir = project.WorkingDir;
    if (dir.empty())
        return;
    const std::u16string stamp = MakeTimestampSuffix();

    const std::u16string products = dir + u"products.xml";
    const std::u16string productsBackup = FreeBackupPath(dir + u"backup/products/products", stamp, u".xml");
    if (platform::fileExists(u8(products))) {
        platform::copyFile(u8(products), u8(productsBackup), true);
    } else if (fPredefinedProducts) {
        // An older file that cannot be read has been reported; nothing is
        // written then, so the add-product command can convert it later.
        if (fPredefinedProducts->LoadProducts(dir)) {
            products_array list;
            ProductsFromGrid(list, *fPredefinedProducts->sgProducts);
            if (SaveProductsCatalog(list, dir, false, refusalTeller()))
                platform::copyFile(u8(products), u8(productsBackup), true);
        }
        fPredefinedProducts->FreeProductObjects();
    }

    backupHistory(fHistory1D, dir, u"history1d", stamp, ClearHistory1DGrid, History1DFromGrid, SaveHistory1DXmlFile);
    backupHistory(fHistory2D, dir, u"history2d", stamp, ClearHistory2DGrid, History2DFromGrid, SaveHistory2DXmlFile);
}
