#pragma once
// How the program's XML files keep every text exactly as it was written. Left
// to itself the XML library drops a text of only blanks on reading, reads a
// carriage return back as a line feed, and cuts a text at a NUL; the settings
// store and the data files read and write through these instead.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::xmltext {

// The library's default parse (line ends normalised, so files written
// before read as they always did), keeping a text of only blanks when it is
// the whole content of its element; the blanks that indent elements still
// go. References ("&amp;", "&#0;") are left as the file writes them: the
// library writes a reference to U+0000 as a NUL byte, which ends the text
// there for everything that reads it, and the one text check would never
// see what stood after it. Every text and attribute value is read through
// elementText or attributeText instead, which decode them with the text's
// length.
// Comments and processing instructions are kept as nodes, so that one inside
// a text is seen (elementText) rather than ending the text without a trace.
// The library keeps a text of only blanks where it is the whole content of
// its element and nowhere else, so one beside a CDATA section, a comment or
// a processing instruction ("Oak<![CDATA[&]]> <![CDATA[veneer]]>") would go
// without a word: the documents are parsed through loadFile and loadBuffer,
// which keep it.
inline constexpr unsigned int kParseOptions = (pugi::parse_default & ~pugi::parse_escapes) |
                                              pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi;

// The document in the file, or in the bytes, parsed with the options (those
// above, with or without parse_embed_pcdata). Where the text holds a CDATA
// section, a comment or a processing instruction, it is parsed keeping
// every text of only blanks, and those among elements (the indentation) are
// then taken out again: the document is the one the options make, with the
// blanks beside such markup kept in the element that holds them (as texts
// of their own, never embedded). The rest, which nearly every file is, is
// parsed once as the options say. The file is read straight into the
// document's own buffer; `withoutControls`, where given, is set to those
// bytes where one pass over them found no control character that is no
// blank (holdsControlBytes) and the document's texts lie in them (UTF-8),
// and to nothing otherwise.
pugi::xml_parse_result loadFile(pugi::xml_document& doc, const std::string& path, unsigned int options = kParseOptions,
                                std::string_view* withoutControls = nullptr);
pugi::xml_parse_result loadBuffer(pugi::xml_document& doc, std::string_view bytes, unsigned int options = kParseOptions);

// The text with its references decoded as the library decodes them (the
// five named ones and the numeric ones; anything else that starts with '&'
// stays as written), each character as its UTF-8 bytes: U+0000 as a NUL
// byte, half a surrogate pair as the three bytes a surrogate would have
// (see ReadText), and a number beyond U+10FFFF as a byte no UTF-8 holds.
std::string decodeReferences(std::string_view raw);

// An element's text: each of its text and CDATA children in turn (and the
// text kept in the element itself), the references of the texts decoded; a
// CDATA section stands as written. A comment or a processing instruction
// among them is no part of the text, and `skipped`, when given, says there
// was one, for the reader to tell. `storage` holds the text where there
// was a reference to decode or pieces to join; otherwise the view is the
// document's own.
std::string_view elementText(const pugi::xml_node& element, std::string& storage, bool* skipped = nullptr);
std::string elementText(const pugi::xml_node& element, bool* skipped = nullptr);
// The element's content as the file holds it, for a message that shows a
// text beside what was read of it: its texts as elementText decodes them,
// with each comment and processing instruction among them as written
// ("gla<?pi x?>ss", "Oak<!--x-->").
std::string heldText(const pugi::xml_node& element);
// An attribute's value, its references decoded.
std::string attributeText(const pugi::xml_attribute& attribute);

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

// --- the one check of a text read from a file --------------------------

// A text as read from a file, its references decoded (elementText),
// decoded. The library takes what no XML file may hold and hands it on: a
// character reference to a control ("&#1;", "&#0;"), to U+FFFE or U+FFFF,
// to half a surrogate pair ("&#xD800;", handed on as the three bytes a
// surrogate would have), and bytes that are no UTF-8. A surrogate written
// so is decoded as itself, and a NUL byte as U+0000, so that the check
// names them as it names U+FFFF; every other byte that is no UTF-8 becomes
// U+FFFD, which keeps the rest of the text.
struct ReadText {
    std::u16string text;
    bool notUtf8 = false;                             // bytes became U+FFFD
    bool notUtf16 = false;                            // units of UTF-16 that cannot be read became U+FFFD
    size_t surrogate = std::u16string_view::npos;     // the first surrogate written as a reference
    bool skipped = false;                             // a comment or a processing instruction stood in it
    // The text as the file holds it, a comment or a processing instruction
    // in it shown as written (heldText); empty where that is `text`.
    std::u16string held;
};
ReadText decodeReadText(std::string_view utf8);
// The text as a message shows what the file holds: decoded as
// decodeReadText decodes it, but each byte that is no UTF-8 shown by its
// code ("A<0xFF>B"), so that it differs from the U+FFFD it was read as. A
// ReadText that was notUtf8 holds it as `held`. Where no reference can
// stand (a delimited file's field), a surrogate's three bytes are bytes
// like any other (`surrogates` false).
std::u16string heldWithByteCodes(std::string_view utf8, bool surrogates = true);

// What the check changed in a text it kept, a bit for each kind, so that
// the line that names the text says what happened to it and nothing else.
enum ReadChange : unsigned {
    kReadChangeBreak = 1,       // a tab or a line break inside became a space
    kReadChangeNotUtf8 = 2,     // bytes that are no UTF-8 became U+FFFD
    kReadChangeEdgeControl = 4, // a control character at the start or end went
    kReadChangeMarkup = 8,      // a comment or a processing instruction went
    kReadChangeNumber = 16,     // a number was read up to a control character in it
    kReadChangeNotUtf16 = 32,   // UTF-16 that cannot be read (half a pair, an odd byte) became U+FFFD
};

// What the check makes of a text read from a file.
enum class ReadVerdict {
    Kept,    // as the file holds it
    Changed, // kept, with what it could not keep replaced (see the reader)
    LeftOut, // holds a character no text keeps: nothing of it is kept
};

struct CheckedText {
    ReadVerdict verdict = ReadVerdict::Kept;
    std::u16string text;   // what is kept; empty when left out
    std::u16string asRead; // the text as the file holds it, for the message that names it
    bool notUtf8 = false;  // changed: bytes of it were no UTF-8 (U+FFFD)
    unsigned changes = 0;  // changed: what, as ReadChange bits (checkCellRead)
};

// The check of a text kept exactly as it was written (a setting's name or
// value: tabs and line ends are its own). Left out when it holds a
// character that no XML file can (a control other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, half a surrogate pair) inside it;
// changed when bytes of it were no UTF-8 (notUtf8), or when such a control
// stood at an edge, among the blanks there: it is left out and the rest of
// the text kept, as a data file keeps the rest of a cell's text.
CheckedText checkReadText(std::string_view utf8);

// The check of a table cell's text read from a file (a workbook's cell, a
// delimited file's field), which goes into a cell: changed when a tab or a
// line break stands inside it (a space takes its place, as in a data file's
// text: a line break in a workbook's cell is common), bytes of it were no
// UTF-8 (U+FFFD), UTF-16 that cannot be read became U+FFFD
// (ReadText::notUtf16) or a comment stood in it (ReadText::skipped); asRead is
// then ReadText::held where there is one. Everything else stays as read, a NUL and half a surrogate
// pair as themselves (see ReadText): the check of the cell it goes into
// trims the control characters and blanks at its edges, and refuses, with
// the cell named, a text holding a control character inside or a
// character no file can hold, as it refuses one typed or pasted. Never
// left out here.
CheckedText checkCellRead(ReadText read);

// The document as UTF-8, one tab of indentation per level, each carriage
// return written as "&#13;" so that it reads back as a carriage return and
// not as the line feed the parser makes of a raw one. Every text, name and
// attribute is written as fitForXml fits it, whatever the document was
// given or kept from the file it was read from, so that what is written is
// always well-formed.
std::string toText(const pugi::xml_document& doc);

} // namespace platform::xmltext
