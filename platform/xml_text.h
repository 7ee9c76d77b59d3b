#pragma once
// How the program's XML files keep every text exactly as it was written. Left
// to itself the XML library drops a text of only blanks on reading, reads a
// carriage return back as a line feed, and cuts a text at a NUL; the settings
// store and the data files read and write through these instead.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::xmltext {

// The library's default parse (entities decoded, line ends normalised, so
// files written before read as they always did), keeping a text of only
// blanks when it is the whole content of its element; the blanks that
// indent elements still go.
inline constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// The UTF-8 text as an XML 1.0 text can hold it: each character the format
// forbids becomes U+FFFD. Those are NUL and the other C0 controls but tab,
// line feed and carriage return, U+FFFE and U+FFFF, and bytes that are no
// well-formed UTF-8 (an encoded surrogate among them). XML 1.0 has no way to
// write them, not even as a character reference ("&#1;" makes the file
// ill-formed for every other reader), and an escape of our own would show as
// garbage to them; the replacement character keeps the rest of the text
// whole. No cell holds such a character (model/cell_checks.h): this is for
// every other text, so that no file of ours is ever ill-formed.
std::string fitForXml(std::string_view utf8);

// The document as UTF-8, one tab of indentation per level, each carriage
// return written as "&#13;" so that it reads back as a carriage return and
// not as the line feed the parser makes of a raw one.
std::string toText(const pugi::xml_document& doc);

} // namespace platform::xmltext
