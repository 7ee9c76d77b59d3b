#pragma once
// A scratch folder per test and the small helpers the file tests share.

#include "platform/files.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <fstream>
#include <sstream>
#include <string>

namespace filetest {

inline std::u16string wide(const std::string& utf8)
{
    return platform::utf8ToUtf16(utf8);
}

inline std::string narrow(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

inline std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fixture(const std::string& name)
{
    return std::string(SAWRILL_TEST_DATA) + "/" + name;
}

// A temporary HOME whose folder serves as the test's scratch folder.
class Scratch {
public:
    std::string file(const std::string& name) const { return m_home.file(name); }
    std::u16string path(const std::string& name) const { return wide(file(name)); }
    // The folder as the working folder is kept: ending in the separator.
    std::u16string folder() const { return wide(m_home.path() + "/"); }
    // Puts a copy of a fixture into the scratch folder under a new name.
    std::u16string copyFixture(const std::string& fixtureName, const std::string& as) const
    {
        writeBytes(file(as), readBytes(fixture(fixtureName)));
        return path(as);
    }

private:
    platform::test::TempHome m_home;
};

} // namespace filetest
