#pragma once
// Looks for control characters in a whole file's bytes at once, so that a
// reader of millions of short texts (a results file's numbers) need not
// look at each of them.

#include <string_view>

namespace platform {

// Whether UTF-8 bytes hold a control character that is no blank: a C0
// control other than tab, line feed and carriage return (a NUL too), DEL,
// or a C1 control (U+0080 to U+009F: the bytes C2 80 to C2 9F). Bytes that
// are no UTF-8 are taken as they stand. One pass, many bytes at a step
// where the processor can.
bool holdsControlBytes(std::string_view utf8);

} // namespace platform
