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

// The UTF-8 text as an XML text can hold it: each NUL becomes U+FFFD. XML 1.0
// has no way to write U+0000 (not even as a character reference), and an
// escape of our own would show as garbage to every other reader of the
// files; the replacement character keeps the rest of the text whole.
std::string fitForXml(std::string_view utf8);

// The document as UTF-8, one tab of indentation per level, each carriage
// return written as "&#13;" so that it reads back as a carriage return and
// not as the line feed the parser makes of a raw one.
std::string toText(const pugi::xml_document& doc);

} // namespace platform::xmltext
