#pragma once
// The model's wide strings to and from the UTF-8 the tests are written in.

#include "model/my_w_string.h"
#include "platform/text.h"

#include <string>

namespace modeltest {

inline my_w_string wide(const char* utf8Text)
{
    return my_w_string(platform::utf8ToUtf16(utf8Text));
}

inline std::string utf8(const my_w_string& s)
{
    return platform::utf16ToUtf8(s.text);
}

} // namespace modeltest
