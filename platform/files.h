#pragma once
// Files and folders. Paths are UTF-8 with '/' as the separator.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_guard.h"

namespace platform {

constexpr char kPathSeparator = '/';

// A plain file (links followed); a folder, a pipe or a device is none.
bool fileExists(const std::string& path);
// Anything at the path, links followed: a file, a folder, a pipe, a device.
bool pathExists(const std::string& path);
bool folderExists(const std::string& path);
// Makes the folder and its missing parents; true when it exists afterwards.
bool makeFolders(const std::string& path);
bool deleteFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// The name a file is set aside under: "<path><suffix>", else
// "<path><suffix>2", ... "<path><suffix>99", never one a file, folder or
// link holds, so an earlier copy is never written over. Empty when all are taken.
std::string asideName(const std::string& path, const std::string& suffix);
// Renames the file to asideName(path, suffix). The new name, or empty when
// no name is free or the rename failed; a rename the guard refused says
// why in `refused`, as does a file this person may not write
// (NotWritable): a file set aside makes room for a new one of the writer's
// under its name, which is taking it over all the same. Renamed away, the
// file leaves nothing for the file saved in its place to take its owner,
// group, mode and ACL from: it is renamed only where a new file of the
// writer's would have them all by itself (renameAsideKeepsRights).
// Elsewhere (a colleague's file, even for root or the owner of its folder,
// who may rename it; a file the plan writes in place) its content is
// copied to that name instead (a copy of the person's, no more open than
// the file) and the file stays for the write that follows; where its
// folder may not be written, the copy goes to the person's own place
// (platform/set_aside.h), at once. Inside an open FileBatch the rename (or
// copy beside it) waits for the batch's commit (and is undone with it).
// Made with the rest of setting aside, in platform/set_aside.cpp.
std::string moveAside(const std::string& path, const std::string& suffix, WriteResult* refused = nullptr);
// Size in bytes, or -1 when the file cannot be read.
int64_t fileSize(const std::string& path);
// Names (not paths) of the plain files of a folder, in byte order of their
// names; empty when the folder cannot be read.
std::vector<std::string> listFiles(const std::string& folder);

bool readFile(const std::string& path, std::string& bytes);
// Reads an open file to its end in blocks, handing each to `block`; false
// when a read fails. `size`: the bytes read.
bool readBlocks(int fd, const std::function<void(std::string_view)>& block, int64_t& size);
// Where a write of `path` lands. A name that is a symbolic link is no file
// of its own: a save through it belongs in the file at the end of its chain
// of links (each read from the folder the link lies in), and replacing the
// link with a plain file would cut the person's file off from it for good.
// `path` is that file's name, its folder's links resolved; `path` itself
// when it is no link. Not `writable` when the link leads nowhere a file can
// be written: a loop or a chain longer than the system follows (40 links),
// a folder on the way missing, a folder or another kind of file at its end.
// Every writer below writes there.
struct LinkedFile {
    std::string path;
    bool linked = false;
    bool writable = true;
};
LinkedFile linkedFile(const std::string& path);
// The refusal of a write through a link that leads nowhere writable,
// naming the link and where it leads.
WriteResult badLinkRefusal(const std::string& link, const LinkedFile& end);
// The refusal of a write over a file this person may not write
// (whyNotWritable, platform/file_writes.h), naming the name given and, when
// that is a link, the file it leads to.
WriteResult notWritableRefusal(const std::string& path, NotWritableBecause because);
// The files written since the last call whose old access ACL could not be
// given to them (WriteResult::aclDropped), as the writers were given them,
// each once: for the one message that tells the person. Emptied.
std::vector<std::string> takeAclsNotKept();
// Adds a file to them (a batch's commit, which gives the rights).
void noteAclNotKept(const std::string& named);
// A seam for tests of a drive that keeps no ACLs: every ACL given from now
// on is refused as such a drive refuses it, until switched off.
void keepNoAcls(bool none);
// Gives an open temporary file that is to replace `target` (the file at the
// end of its links) what the file there has: its owner and group where the
// system lets this process give them, its mode and its access ACL (through
// libacl). Where the owner or the group could not be kept, nobody gets more
// than before: the new group no more than everyone else had, everyone else
// (the old group's members now) no more than the old group, neither more
// than the old owner had. With no file there, what the system gives a file
// made in the temporary's folder with `newMode`: the folder's default ACL
// (the umask does not count there), else `newMode` less the umask. A
// temporary is made private (0600) and given these just before its rename
// (in a batch, at the commit), so that it is never readable by more than
// the file it replaces. What the system refuses is left as it is: no save
// fails over it, and a mode that was not given stays private. True when the
// old file's ACL could not be given (a drive that keeps none): the file
// then gets a plain mode whose group and everyone else's bits are no wider
// than the ACL's own entry for the owning group, nor than the least any
// user or group it named was given (they fall into one of the two), and the
// entries its folder's default ACL gave the temporary go. `asNewCopy`: the
// file is a new copy of `target` (CopyTakesRightsOf, copyFile), where no
// file was, narrowed further as a new file in its folder is; where that
// empties the ACL's mask (the system then looks past the ACL to the mode),
// everyone else gets no more than the least any user or group it names had.
bool takeRightsOf(int fd, const std::string& target, unsigned newMode = 0666, bool asNewCopy = false);
// A temporary file is "<target>.tmp~<id>", its id the writer's process id,
// alone or followed by "-" and 16 hexadecimal digits (a file batch's names
// carry such an id: "<target>.old.tmp~<id>" too). A kill between a write and
// its rename leaves one behind for good. These remove such leftovers from a
// folder when the process that wrote them is gone (a live writer may be
// about to rename its file); with a target name given, only that target's.
// Files whose id is among `spared` stay whatever their writer: a journal
// still names them (batchIdsOfJournals). An old content a batch kept
// ("<target>.old.tmp~<id>", of any version's id) is never deleted while it
// holds anything its target does not: whatever became of its journal (gone,
// damaged, set aside), it may be all that is left of the target's old
// content. It is set aside as "<target>.old" (asideName) and named in
// `keptAside`. The count removed is returned.
bool isWriteLeftoverName(const std::string& name, std::string* target = nullptr, long long* pid = nullptr,
                         std::string* id = nullptr);
int removeWriteLeftovers(const std::string& folder, const std::string& onlyTarget = std::string(),
                         const std::vector<std::string>& spared = {},
                         std::vector<std::string>* keptAside = nullptr);
// The same for the leftovers of one file wherever it lies (a data file
// outside the working folder, such as the stock's copy on the person's
// drive): its temporaries and the old contents kept beside it, beside the
// file its links lead to (where its writes make them) as well as beside
// the name given.
int removeWriteLeftoversOf(const std::string& file, const std::vector<std::string>& spared = {},
                           std::vector<std::string>* keptAside = nullptr);
// The number the system gives the drive a folder lies on; 0 when the
// folder cannot be looked at. A drive taken away leaves its mount point,
// an empty folder on the drive below it: another number.
uint64_t folderDevice(const std::string& folder);
// Syncs an open file's content to its drive (fsync), as every writer of
// this layer does before a file it wrote may take the place of another: true
// when the system says it is there. Counted, for tests (fileSyncs).
bool syncFile(int fd);
// For tests: how many files this process has synced through syncFile.
long long fileSyncs();
// Creates a new, private file that must not exist yet (a temporary a writer
// fills before placeFile gives it its rights); true when this call made it.
bool createFileExclusive(const std::string& path);

// Name helpers in the manner of the class library's: the extension includes
// its dot, the file path keeps its trailing separator.
std::string extractFileExt(const std::string& path);
std::string extractFileName(const std::string& path);
std::string extractFilePath(const std::string& path);
std::string changeFileExt(const std::string& path, const std::string& ext);
// The path as the system resolves it: the links of its own name followed
// (linkedFile), its folder's links and its "." and ".." taken in order (a
// ".." after a linked folder goes up from where that link leads), as far as
// the folder is there; the rest is tidied by its spelling. One name for a
// file however it is reached.
std::string resolvedPath(const std::string& path);
// Joins with exactly one separator between the parts.
std::string joinPath(const std::string& folder, const std::string& name);
// Adds the separator at the end when it is missing.
std::string withTrailingSeparator(const std::string& folder);

std::string homeFolder();
// $XDG_CONFIG_HOME, else ~/.config
std::string configFolder();
// The XDG documents folder, else ~/Documents
std::string documentsFolder();

} // namespace platform
