#pragma once
// What the writers of the file layer share about rights, beyond what
// platform/files.h offers everyone (takeRightsOf and the ACL notes).

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The process's umask, read without changing it: the settings store and a
// save may run beside a thread that creates files.
mode_t currentUmask();

// Whether a new file this process made in `folder` (as a save with no
// file there makes it: 0666 asked) would get the mode `mode` and the
// access ACL of `file`: the folder's default ACL where it has one, else
// the umask, and no ACL entries beyond the mode.
bool newFileHasRightsOf(const std::string& file, mode_t mode, const std::string& folder);

// Makes a file this process wrote (a batch's journal, which names other
// files and what they hold) readable by its group and by everyone else
// only where each of `files` is readable by all of them; private (0600)
// else, with no ACL entries of its folder's.
void readableAsAllOf(int fd, const std::vector<std::string>& files);

} // namespace platform
