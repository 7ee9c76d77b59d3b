#pragma once
// How a file will be written, decided once, before the first byte. Every
// writer of the file layer asks here, and so does every window question
// and refusal about a file it is about to write: one answer, whoever asks.
//
// A save normally writes a new file beside the old one and renames it over
// it, so that a failure never leaves half a file. A rename needs the
// folder: its write right, and in a sticky folder (a shared folder such as
// /tmp or a workshop's common folder) ownership of the file or the folder;
// and the new file is the writer's, with the writer's group. Where the
// person may write the file itself but a rename would fail or would take
// the file over (another user's file the person may write through its
// mode or a named ACL entry, a group the writer cannot give back), the
// file is written in place instead, once a complete copy of its old
// content lies safe in the kept copies' folder (platform/in_place_write.h):
// its owner, group, mode, ACL and links all stay. Where even that cannot
// be done (the file is read-only for this person, append-only or
// immutable, the drive is mounted read-only, a write into it would have
// the system clear its set-user-ID or set-group-ID bit, no copy can be
// kept), the write is refused before anything is written, with the true
// reason.

#include "platform/file_guard.h"

#include <string>

namespace platform {

enum class WriteWay {
    // A new file written beside the target and renamed over it; where no
    // file is there, the new file is made.
    Replace,
    // Written into the file itself, after a complete copy of its old
    // content is kept (platform/in_place_write.h).
    InPlace,
    // Not written at all: the plan's refusal says why.
    Refused,
};

// Why a rename over the file would not do, where the plan writes in place.
enum class NoRename {
    None,
    FolderNotWritable, // the person may not make or remove files in its folder
    StickyFolder,      // a sticky folder lets only the file's or folder's owner replace it
    OwnerNotKept,      // the new file would be the writer's, not its owner's
    GroupNotKept,      // the new file's group would not be the file's
};

struct WritePlan {
    WriteWay way = WriteWay::Replace;
    // The file the write lands in: at the end of the name's links.
    std::string target;
    // A file is there now.
    bool exists = false;
    // InPlace: why not by a rename.
    NoRename noRename = NoRename::None;
    // Replace over a file that is there: a new file of the writer's there
    // would be the file's owner's and of its group (the first half of
    // renameAsideKeepsRights, which only setting a file aside asks).
    bool newFileKeepsOwnerAndGroup = false;
    // The file's mode, where it is there.
    unsigned mode = 0;
    // Refused: the refusal as a writer hands it back (NotWritable with its
    // reason, or BadLink), naming the name given.
    WriteResult refusal;

    bool refused() const { return way == WriteWay::Refused; }
    NotWritableBecause because() const { return refusal.because; }
};

// The one answer for a write of `path`: asked of the system as the write
// itself will meet it (the file, its folder, a sticky folder's owner rule,
// the append-only and immutable attributes, a read-only drive, the owner
// and group a new file could keep, and whether a copy of the old content
// can be kept).
WritePlan planWrite(const std::string& path);

// Whether the file a Replace plan writes over may be set aside by a rename
// (moveAside). Renamed away, it leaves nothing for the file saved in its
// place to take owner, group, mode and ACL from, so only where a new file
// of the writer's there would have them all by itself (the writer's own
// file, of the group and with the rights a new file gets); elsewhere a copy
// is set aside and the file itself written. Asked apart from the plan, as
// it reads the folder's default ACL, the file's ACL and the umask, which
// no write but a setting aside needs.
bool renameAsideKeepsRights(const WritePlan& plan);

// The file's attributes as the system keeps them beside its mode, as far
// as they decide a write (chattr's a and i).
struct FileAttributes {
    bool appendOnly = false;
    bool immutable = false;
};
FileAttributes fileAttributes(const std::string& path);
// A seam for tests on a drive, or as a person, that cannot set those
// attributes: from now on they are read from `attributes` (none: from the
// system again).
void setFileAttributesForTests(FileAttributes (*attributes)(const std::string& path));

} // namespace platform
