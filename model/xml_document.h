#pragma once
// The one document format of every XML data file: the root "data", one tab
// of indentation per level, each element on its own line, lines ending in a
// line feed, UTF-8 without the byte-order mark, and the declaration line the
// XML library writes by itself (version 1.0, no encoding). A carriage return
// in a text is written as "&#13;". Files are read with the library's default
// options and encoding detection, except that a text of only blanks is kept
// (see platform/xml_text.h); a raw carriage return, as files written before
// may hold, still reads as a line feed.
//
// Saves go to a temporary file that is then renamed over the target, so a
// save that fails part-way never leaves a truncated data file behind.

#include "platform/file_guard.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace xmldocument {

// The root element every data file has.
inline constexpr const char* kRoot = "data";

// Parses the file into the document; false when it is missing, unreadable
// or not well-formed XML with a root element. The document is reset first.
bool load(pugi::xml_document& doc, std::u16string_view path);
// The same for a document that is only read, never changed and saved back:
// each element keeps its text in itself rather than in a node of its own,
// which halves the nodes (and the memory) of a large results file. The
// texts read through child_value() are the same.
bool loadForReading(pugi::xml_document& doc, std::u16string_view path);
// Writes the document in the format above; true when the whole file was
// written and put in place.
platform::WriteResult save(const pugi::xml_document& doc, std::u16string_view path);
// The document's text in the format above, as save writes it.
std::string toText(const pugi::xml_document& doc);

// Appends "data" at the top level and then each name below the previous
// element; returns the innermost element.
pugi::xml_node appendPath(pugi::xml_document& doc, std::initializer_list<const char*> below);
// Follows the first child of each name from the document's top level
// ("data" first); a null node when one is missing.
pugi::xml_node findPath(const pugi::xml_document& doc, std::initializer_list<const char*> below);
// The same below a given element.
pugi::xml_node findBelow(pugi::xml_node from, std::initializer_list<const char*> names);

} // namespace xmldocument
