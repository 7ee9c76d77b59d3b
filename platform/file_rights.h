#pragma once
// What the writers of the file layer share about rights, beyond what
// platform/files.h offers everyone (takeRightsOf and the ACL notes).

#include <sys/types.h>

namespace platform {

// The process's umask, read without changing it: the settings store and a
// save may run beside a thread that creates files.
mode_t currentUmask();

} // namespace platform
