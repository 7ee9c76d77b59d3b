#pragma once
// Saves that land together or not at all. A command that changes several
// files (the stock, the histories, a library and their backups) must never
// leave some of them changed and the others not, whenever the process dies.
//
// While a batch is open, every save through writeFileAtomic (and placeFile)
// writes its whole temporary file but leaves the rename for the commit. The
// commit first writes a journal naming each temporary and its target, then
// renames them all, then deletes the journal. The journal is the point of
// no return:
// - a process that dies before the journal exists has changed no target;
//   its temporaries are write leftovers, removed at the next start;
// - one that dies after has its renames finished at the next start by
//   finishFileBatch (every temporary is complete before the journal is
//   written, so rolling forward always has what it needs).
//
// Within a batch each target is meant to be written once: a read of a
// target the batch has written still sees the old file until the commit.
// One batch at a time; a batch opened while another is open joins it (its
// own commit does nothing, the outer one commits everything).

#include <string>
#include <utility>
#include <vector>

namespace platform {

class FileBatch {
public:
    // `journal`: where the commit records its renames. An empty name opens
    // no batch: saves go straight to their files, as outside one.
    explicit FileBatch(std::string journal);
    // Not committed: every temporary is removed and no target changes.
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Puts every file of the batch in place. False, with the target that
    // failed, when the batch could not begin its renames (a target held by
    // a folder, a journal that cannot be written): then nothing changed. A
    // rename that fails after the journal is written also gives false; the
    // others are made, and the journal stays so that the next start
    // finishes what is left.
    bool commit(std::string* failedTarget = nullptr);

private:
    friend bool deferRename(const std::string& temporary, const std::string& target);
    std::string m_journal;
    std::vector<std::pair<std::string, std::string>> m_moves; // temporary, target
    bool m_owner = false;
    bool m_done = false;
};

// Finishes the renames of a batch whose process died after writing this
// journal, then removes the journal. True when there was none or all is
// done; false keeps the journal for another attempt and names the file that
// could not be put in place (or the journal, when it does not read).
bool finishFileBatch(const std::string& journal, std::string* failed = nullptr);

// Used by the writers: true when an open batch takes the rename of this
// complete temporary over its target for its commit.
bool deferRename(const std::string& temporary, const std::string& target);

// A seam for tests of a process killed halfway: the process ends with
// _exit(kFileBatchExitCode) right after the n-th step of batch work from
// now on (a temporary written, the journal written, one rename, the journal
// removed). 0 switches it off.
constexpr int kFileBatchExitCode = 86;
void exitAfterFileBatchSteps(int n);

} // namespace platform
