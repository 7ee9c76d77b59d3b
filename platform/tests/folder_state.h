#pragma once
// What a folder holds, for tests that compare it before and after: each
// file's bytes under its name, "(none)" for a file that cannot be read.

#include "platform/data_files.h"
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

// The files the tests' batches write, as a working folder's table names
// its own: a record may write them and the copies in "backup/stock/".
inline const platform::DataFileTable& testFiles()
{
    static const platform::DataFileTable table{{{"stock.xml", "backup/stock/", true},
                                                {"history.xml", "", true},
                                                {"new.xml", "", true},
                                                {"products.xml", "", false}}};
    return table;
}

} // namespace platform_tests
