#pragma once
// The working folder's data files: the one table of them. A start obeys an
// unfinished command's record only for the files this table lets a record
// write (and the files outside the folder its settings name); no Save as or
// export writes over any file of the table, nor over a backup copy of one.

#include <string>
#include <vector>

namespace platform {

struct DataFile {
    std::string name;   // in the working folder
    std::string backup; // its copies' folder, below the working folder
    bool recorded;      // written by a record's batch (Accept, Undo Accept)
};

struct DataFileTable {
    std::vector<DataFile> files;
};

// The working folder's own table.
const DataFileTable& workingFolderFiles();

// Whether a record lying in `folder` may write `target` as the record names
// it (never tidied: a "." or ".." is no name of the table): a recorded file
// of the table, or a file directly in its backup folder.
bool recordMayWrite(const DataFileTable& table, const std::string& folder, const std::string& target);

// The file of the table, or a backup copy of one, that `path` is, compared
// as files (device and inode where the file is there, else the path with
// the links of its folder resolved); empty when it is none of them.
std::string dataFileAt(const DataFileTable& table, const std::string& folder, const std::string& path);

// The file of `files` (the data files a window holds wherever they lie: a
// stock file on a shared drive, its copy, a library elsewhere) that `path`
// is, compared as dataFileAt compares; empty when it is none of them.
std::string heldFileAt(const std::vector<std::string>& files, const std::string& path);

} // namespace platform
