// Moving to another working folder: the folder is asked for, refused when
// nothing can be written there, kept in the settings store for the next
// start, and the old folder's catalogs, histories, pictures and backups are
// carried over. Nothing the new folder already holds is replaced, and
// nothing is read from it: the data in memory stays, and its files are used
// from the next time they are read.

#include "languages/own_text_accept.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "output/cell_refusal.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QApplication>

#include <exception>
#include <string>

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const char* const kBackupKinds[] = {"stock",           "products",  "edgebands", "materials",
                                    "extracomponents", "history1d", "history2d"};

// A file of the old folder copied into the new one; a file already there is
// kept, and a copy that fails is passed over.
void copyKeeping(const std::string& from, const std::string& to)
{
    if (platform::fileExists(from))
        platform::copyFile(from, to, true);
}

// Every plain file of a subfolder (optionally only those the test takes)
// copied into the same subfolder of the new folder, which is made when
// missing. Entries that are folders are not files and stay behind.
template <typename Take>
void copyFolderKeeping(const std::string& oldDir, const std::string& newDir, const std::string& sub, Take take)
{
    const std::string target = newDir + sub;
    platform::makeFolders(target);
    if (oldDir.empty())
        return;
    for (const std::string& name : platform::listFiles(oldDir + sub))
        if (take(name))
            copyKeeping(oldDir + sub + name, target + name);
}

// A data file that follows the working folder when it lies in the old one:
// its path moves to the new folder whether or not the file is there yet (a
// stock not saved so far is saved there, never into the folder left), and
// the file is copied under its own name when it is. When the new folder has
// a file of that name, that file is what the path names from now on, and
// the data in memory is saved over it later: so it is first kept as a
// time-stamped copy in its backup folder, where the history of backups
// finds it.
void carryDataFile(std::u16string& path, const std::string& oldDir, const std::string& newDir,
                   const std::string& backupKind, const std::u16string& stamp)
{
    const std::string file = u8(path);
    if (oldDir.empty() || file.empty() || platform::extractFilePath(file) != oldDir)
        return;
    const std::string name = platform::extractFileName(file);
    const std::string target = newDir + name;
    if (platform::fileExists(target)) {
        const std::string ext = platform::extractFileExt(name);
        const std::string base = name.substr(0, name.size() - ext.size());
        const std::string backupFolder = newDir + "backup/" + backupKind + "/";
        platform::makeFolders(backupFolder);
        platform::copyFile(
            target, u8(FreeBackupPath(platform::utf8ToUtf16(backupFolder + base), stamp, platform::utf8ToUtf16(ext))), true);
    } else if (platform::fileExists(file)) {
        platform::copyFile(file, target, true);
    }
    path = platform::utf8ToUtf16(target);
}

void carryOver(const std::string& oldDir, const std::string& newDir)
{
    const std::u16string stamp = MakeTimestampSuffix();
    if (!oldDir.empty()) {
        for (const char* name : {"products.xml", "edgebands.xml", "materials.xml"})
            copyKeeping(oldDir + name, newDir + name);
    }
    carryDataFile(project.InventoryPathAndFileName, oldDir, newDir, "stock", stamp);
    carryDataFile(project.InventoryPathAndFileNameNonXML, oldDir, newDir, "stock", stamp);
    carryDataFile(project.ExtraComponentsPathAndFileName, oldDir, newDir, "extracomponents", stamp);
    if (!oldDir.empty()) {
        for (const char* name : {"history1d.xml", "history2d.xml"})
            copyKeeping(oldDir + name, newDir + name);
    }

    copyFolderKeeping(oldDir, newDir, "EdgeBand/",
                      [](const std::string& name) { return platform::extractFileExt(name) == ".bmp"; });
    copyFolderKeeping(oldDir, newDir, "Materials/",
                      [](const std::string& name) { return lowerAscii(platform::extractFileExt(name)) == ".bmp"; });
    const auto all = [](const std::string&) { return true; };
    copyFolderKeeping(oldDir, newDir, "backup/", all);
    for (const char* kind : kBackupKinds)
        copyFolderKeeping(oldDir, newDir, std::string("backup/") + kind + "/", all);
}

// The folder for the next start, and the data files' paths that moved with
// it, so that a start after a kill finds them there too. A store that cannot
// be written leaves the values it had; the change holds for this run all
// the same.
void rememberWorkingFolder()
{
    try {
        project.store_data_file_paths(registryKey());
    } catch (const std::exception&) {
    }
}

} // namespace

std::optional<std::string> Tf2D::askWorkingFolder()
{
    const std::u16string oldDir = project.WorkingDir;
    const auto chosen = gui::Interaction::chooseFolder(lt(txtWorkingDirectory), QString::fromStdU16String(oldDir));
    if (!chosen || chosen->trimmed().isEmpty())
        return std::nullopt;
    const std::string folder = platform::withTrailingSeparator(chosen->toStdString());
    // The folder is kept in the settings for the next start; a name they
    // cannot keep as it is would come back as another folder.
    if (!platform::Registry::keepsText(folder)) {
        const QString shown = gui::showControlCharacters(q(folder));
        gui::Interaction::error(lt(ownTxtFolderNameNotKept)
                                    .arg(shown, QString::fromStdU16String(oldDir),
                                         unkeptCharacterCode(chosen->toStdU16String())));
        return std::nullopt;
    }

    // A folder that is not there yet is made on request; a file of that
    // name is no folder and fails the write test below.
    if (!platform::folderExists(folder) && !platform::fileExists(chosen->toStdString())) {
        const QString question = lt(ownTxtFolderDoesNotExistCreate);
        if (gui::Interaction::ask(question.arg(q(folder)), gui::MessageButtons::YesNo) != gui::Answer::Yes)
            return std::nullopt;
        platform::makeFolders(folder);
    }
    if (!TestWriteAccess(platform::utf8ToUtf16(folder))) {
        const QString refusal = lt(ownTxtFolderNotWritable);
        gui::Interaction::error(refusal.arg(q(folder), QString::fromStdU16String(oldDir)));
        return std::nullopt;
    }
    return folder;
}

void Tf2D::askWorkingFolderAtStart()
{
    if (!m_workingFolderRefused)
        return;
    m_workingFolderRefused = false;
    // The setting named first, then the folder asked for, as the folder a
    // first start takes stands in for it. Nothing of either folder has
    // been read yet: the one chosen is simply the working folder.
    tellSettingsProblem();
    const std::optional<std::string> folder = askWorkingFolder();
    if (!folder || platform::utf8ToUtf16(*folder) == project.WorkingDir)
        return;
    project.WorkingDir = platform::utf8ToUtf16(*folder);
    prepareWorkingFolder();
    rememberWorkingFolder();
}

void Tf2D::chooseWorkingFolder()
{
    // A run saves nothing, but the folder is part of what it may write.
    if (RunInProgress)
        return;
    // The next start must find an unfinished Accept's journal where it lies.
    if (acceptJournalKept()) {
        gui::Interaction::error(lt(ownTxtFolderHeldByJournal)
                                    .arg(q(platform::joinPath(u8(project.WorkingDir), kAcceptJournalName)),
                                         QString::fromStdU16String(project.WorkingDir)));
        return;
    }
    const std::u16string oldDir = project.WorkingDir;
    const std::optional<std::string> chosen = askWorkingFolder();
    if (!chosen)
        return;
    const std::string& folder = *chosen;
    const std::u16string newDir = platform::utf8ToUtf16(folder);
    if (newDir == oldDir)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    project.WorkingDir = newDir;
    carryOver(u8(oldDir), folder);
    rememberWorkingFolder();
    // The new folder's files are this window's from now on: the data in
    // memory is saved over them, their backups kept first.
    for (const std::u16string& file : {stockFiles().front(), libraryFile(), historyFile(false), historyFile(true)})
        adoptDataFile(file);
    for (const std::u16string& file : catalogFiles())
        adoptDataFile(file);
    QApplication::restoreOverrideCursor();
}

void Tf2D::Directordelucru1Click()
{
    if (RunInProgress)
        return;
    if (ChooseWorkingFolder)
        ChooseWorkingFolder();
    UpdateResultsToolbar(*this);
}
