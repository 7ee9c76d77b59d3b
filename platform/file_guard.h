#pragma once
// The data files a window keeps as it read them. Another program, or a
// second window of this one on the same folder, may write such a file while
// this window shows what it read: a save of this window over it would throw
// away what the other wrote (an accept's cut sheets, say, come back into the
// stock). So each data file is stamped when the window reads it or takes it
// on, and every write over it asks writeRefusal first: a file that is no
// longer what its stamp says is refused, and nothing is written over it.
//
// Every write of a file passes placeFile (writeFileAtomic and copyFile go
// through it), moveAside or a FileBatch's commit; each of them asks here, so
// no route of the program writes a guarded file past its stamp. Commands ask
// the same question before they start, so that they refuse whole, with one
// message, rather than fail halfway.
//
// A file may also be held: an unfinished batch's journal that its start
// could not finish names it, and the next start finishes the batch with it.
// Nothing is written over a held file meanwhile.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What a file held when it was stamped. Two stamps say the same file when
// both are missing, or both hold the same bytes: the size and a SHA-256
// digest of the content, so that a write within the same second (or the
// same tick of a coarse clock) is seen, and a file written again with the
// very same bytes has lost nothing and counts as unchanged. The time of the
// last change is kept to say when, not to decide.
struct FileStamp {
    bool exists = false;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    std::array<uint8_t, 32> digest{};
    bool sameContent(const FileStamp& other) const
    {
        return exists == other.exists && (!exists || (size == other.size && digest == other.digest));
    }
};

// The file as it is now; anything but a plain file that reads counts as
// missing (a folder in its place holds no data of ours).
FileStamp stampFile(const std::string& path);

// The SHA-256 digest of some bytes.
std::array<uint8_t, 32> sha256(const void* data, size_t size);

enum class WriteRefusal {
    None,
    Changed, // no longer what this process read or wrote last
    Held,    // a kept journal names it
};

// Stamps the file as it is now: from here on the process knows it so.
void guardFile(const std::string& path);
// Stamps it only when it is not guarded yet: a path taken on for the
// first time, without blessing changes made meanwhile to one known already.
void guardFileOnce(const std::string& path);
bool isGuarded(const std::string& path);
// Forgets every stamp (the window that took them is gone).
void unguardAllFiles();
// Decides which files a kept journal holds; empty: none.
void setWriteHold(std::function<bool(const std::string&)> held);

// The one check every write over `path` passes.
WriteRefusal writeRefusal(const std::string& path);
// This process put `content` (a stamp taken of the complete temporary) in
// place of `path`: a guarded path keeps it as its stamp.
void noteWritten(const std::string& path, const FileStamp& content);

} // namespace platform
