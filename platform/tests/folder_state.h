#pragma once
// What a folder holds, for tests that compare it before and after: each
// file's bytes under its name, "(none)" for a file that cannot be read.

#include "platform/files.h"

#include <map>
#include <string>

namespace platform_tests {

inline std::string contents(const std::string& path)
{
    std::string bytes;
    return platform::readFile(path, bytes) ? bytes : std::string("(none)");
}

inline std::map<std::string, std::string> folderState(const std::string& folder)
{
    std::map<std::string, std::string> state;
    for (const std::string& name : platform::listFiles(folder))
        state[name] = contents(platform::joinPath(folder, name));
    return state;
}

} // namespace platform_tests
