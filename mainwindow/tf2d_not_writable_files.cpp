// Data files and settings this person may not write: a file marked
// read-only, a colleague's file in a shared folder, a file on a drive
// mounted read-only. Renaming a temporary over a file needs only the
// folder's write right, so the system would let a save replace such a file
// and make it the saver's; every writer asks first (platform::whyNotWritable)
// and writes nothing where the answer is no. The window says which file and
// why; Accept and Undo Accept ask for every file of the batch before
// anything is written (the stock's copy aside: it is left out of a batch
// that cannot write it, and offered its own way on once the batch is in),
// and the close, which could never save there, says what typed stock would
// be lost and lets the person close all the same or go back. A save that
// fails at the write itself after all that is offered the same ways.

#include "languages/own_text_accept.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_not_writable.h"
#include "languages/own_text_ways_on.h"
#include "languages/slot_qstring.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "mainwindow/program.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QStringList>

#include <algorithm>

namespace {

QString why(const platform::WriteResult& refused)
{
    return QString::fromStdU16String(writeFailureReason(refused));
}

// The way on a refusal leaves at the close: the file made writable where
// the file is what stands in the way, its folder opened where that is,
// and neither where neither would do (a drive mounted read-only, no room
// for the copy kept first, a file the person may not read), nor where the
// file was writable and its write failed all the same (a full drive, a
// full kept copies' folder).
enum class WayOn { FileMadeWritable, FolderOpened, Neither };

WayOn wayOnFor(platform::NotWritableBecause because)
{
    switch (because) {
    case platform::NotWritableBecause::FolderNotWritable:
    case platform::NotWritableBecause::FolderNotSearchable: return WayOn::FolderOpened;
    case platform::NotWritableBecause::None:
    case platform::NotWritableBecause::ReadOnlyDrive:
    case platform::NotWritableBecause::NoRoomForCopy:
    case platform::NotWritableBecause::NotReadable: return WayOn::Neither;
    default: return WayOn::FileMadeWritable;
    }
}

// The stock may still go to another place where neither would do.
QString closeStockQuestion(platform::NotWritableBecause because)
{
    switch (wayOnFor(because)) {
    case WayOn::FolderOpened: return lt(ownTxtCloseStockFolderClosed);
    case WayOn::Neither: return lt(ownTxtCloseStockElsewhere);
    case WayOn::FileMadeWritable: break;
    }
    return lt(ownTxtCloseStockNotWritable);
}

// The settings have no other place to go: there No only goes back.
QString closeSettingsQuestion(platform::NotWritableBecause because)
{
    switch (wayOnFor(because)) {
    case WayOn::FolderOpened: return lt(ownTxtCloseSettingsFolderClosed);
    case WayOn::Neither: return lt(ownTxtCloseSettingsBackOnly);
    case WayOn::FileMadeWritable: break;
    }
    return lt(ownTxtCloseSettingsNotWritable);
}

} // namespace

std::vector<platform::WriteResult> Tf2D::notWritableAmong(const std::vector<std::u16string>& files)
{
    std::vector<platform::WriteResult> refused;
    std::vector<std::string> ends;
    for (const std::u16string& file : files) {
        if (file.empty())
            continue;
        const std::string path = platform::utf16ToUtf8(file);
        // One file under two names (a link to it) is said once.
        const std::string end = platform::linkedFile(path).path;
        if (std::find(ends.begin(), ends.end(), end) != ends.end())
            continue;
        ends.push_back(end);
        if (const platform::NotWritableBecause because = platform::whyNotWritable(path);
            because != platform::NotWritableBecause::None)
            refused.push_back(platform::notWritableRefusal(path, because));
    }
    return refused;
}

bool Tf2D::mayWriteEveryBatchFile(const std::vector<std::u16string>& files, bool undo)
{
    const std::vector<platform::WriteResult> refused = notWritableAmong(files);
    if (refused.empty())
        return true;
    m_dataFilesRefused = true;
    // One box for the whole batch: every file that stands in its way, each
    // with its reason, then that nothing was changed.
    QStringList lines;
    for (const platform::WriteResult& file : refused)
        lines << why(file);
    gui::Interaction::error(lines.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                            lt(undo ? ownTxtUndoAcceptNotSaved : ownTxtAcceptNotSaved));
    return false;
}

bool Tf2D::mayCloseWithoutStockNotWritable(const platform::WriteResult& refused)
{
    return gui::Interaction::ask(closeStockQuestion(refused.because).arg(why(refused), QString::number(stockRowsShown())),
                                 gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
           gui::Answer::Yes;
}

bool Tf2D::mayCloseWithoutSettingsNotWritable()
{
    // The store writes its file as every save does (and says nothing when
    // it is refused): asked before anything of the close is done, and
    // again once the close's questions are answered, as it is about to be
    // written.
    if (m_settingsLossAgreed)
        return true;
    // Nobody there to answer: the file is left as it is, and the close goes
    // on with everything else.
    if (m_nobodyToAsk) {
        m_settingsLossAgreed = true;
        return true;
    }
    const std::vector<platform::WriteResult> refused =
        notWritableAmong({platform::utf8ToUtf16(platform::Registry::storePath())});
    // A session that changed no setting loses nothing by it: not asked.
    if (refused.empty() || !ProgramSettingsWouldChange())
        return true;
    const QString question = closeSettingsQuestion(refused.front().because).arg(why(refused.front()));
    m_settingsLossAgreed = gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No,
                                                 gui::MessageIcon::Warning) == gui::Answer::Yes;
    return m_settingsLossAgreed;
}

bool Tf2D::mayCloseWithoutSettingsNotSaved(const platform::WriteResult& failed)
{
    if (failed || m_settingsLossAgreed || m_nobodyToAsk)
        return true;
    // A write that failed names the file, as a refusal's reason does.
    const QString said = failed.wasRefused() ? why(failed)
                                             : QString::fromStdU16String(cannotSaveText(
                                                   platform::utf8ToUtf16(failed.path), writeFailureReason(failed)));
    m_settingsLossAgreed = gui::Interaction::ask(closeSettingsQuestion(failed.because).arg(said),
                                                 gui::MessageButtons::YesNo, gui::Answer::No,
                                                 gui::MessageIcon::Warning) == gui::Answer::Yes;
    return m_settingsLossAgreed;
}

Tf2D::CloseWithoutStock Tf2D::mayCloseWithoutStockNotSaved(const QString& failed)
{
    const QString rows = QString::number(stockRowsShown());
    // Another working folder takes the working folder's own stock file
    // (it moves with the folder); a stock file elsewhere would be tried
    // again where it failed, so no folder is offered for it.
    if (ChooseWorkingFolder && stockFileInWorkingFolder()) {
        switch (gui::Interaction::ask(lt(ownTxtCloseStockNotSavedFolder).arg(failed, rows),
                                      gui::MessageButtons::YesNoCancel, gui::MessageIcon::Warning)) {
        case gui::Answer::Yes:
            // Chosen, the stock is saved there; not chosen, the failure
            // and the question come again.
            ChooseWorkingFolder();
            return CloseWithoutStock::TryAgain;
        case gui::Answer::No: return CloseWithoutStock::Close;
        default: return CloseWithoutStock::Back;
        }
    }
    return gui::Interaction::ask(lt(ownTxtCloseStockNotSaved).arg(failed, rows), gui::MessageButtons::YesNo,
                                 gui::Answer::No, gui::MessageIcon::Warning) == gui::Answer::Yes
               ? CloseWithoutStock::Close
               : CloseWithoutStock::Back;
}
