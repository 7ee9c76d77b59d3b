#pragma once
// How every record of the data files writes and reads its values. A record
// writes each field as a child element of the element its container made
// for it, the value as the child's text (never attributes), and reads each
// child by name, so the order of the children does not matter.
//
// Values:
// - fractions in the file form with '.' ("12", "5 3/4", "2.5");
// - integers in decimal;
// - doubles as "%lf" writes them in the C locale (six decimals: 12.5 is
//   "12.500000"), whatever the user's locale;
// - flags as "0" or "1"; any non-zero integer reads as set;
// - byte codes as the byte taken as signed, so 255 ("not set") is "-1";
//   reading keeps the low eight bits, so "-1" reads back as 255;
// - texts as UTF-8, written as they are: a text of only blanks as those
//   blanks and a carriage return as "&#13;" (see xml_document.h). The one
//   change is a character that an XML file cannot hold (NUL and the other
//   C0 controls but tab, line feed and carriage return; U+FFFE, U+FFFF): it
//   is written as U+FFFD, so the file stays well-formed and the rest of the
//   text is never cut off;
// - every text as every other path takes a cell's text: through the one
//   check of a text cell (model/cell_checks.h), which trims blanks and
//   control characters at the edges and refuses a text with a control
//   character, or one no file can hold, inside. A tab or a line break
//   inside, which an older file may hold, becomes a space, and bytes that
//   are no UTF-8 become U+FFFD: the text is kept and told as changed. A
//   refused text is left out (the field is empty) and told. Both go to the
//   TextRefusals that collect.
//
// Reading never reports an error: a number is the leading number of the text
// (0 when there is none), and a missing child gives the default the caller
// passes. A number whose text holds a comment, or a control character that
// ends it unseen ("1", U+0001, "2" reads 1), is told as a text changed, with
// the number read. Texts are the exception: a missing text child leaves the field as
// it was (readText returns false).
//
// Example, a record with a size, a count and a nested per-side element:
//
//     void rec::write_xml(pugi::xml_node e) const {
//         xmlcodec::writeFraction(e, "length", length);
//         xmlcodec::writeInt(e, "quantity", quantity);
//         trim.write_xml(xmlcodec::addElement(e, "trim"));
//     }
//     void rec::read_xml(pugi::xml_node e) {
//         length = xmlcodec::readFraction(e, "length", 0);
//         quantity = xmlcodec::readInt(e, "quantity", 1);
//         if (pugi::xml_node t = e.child("trim")) trim.read_xml(t);
//     }

#include "model/fractional_double.h"
#include "model/my_w_string.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace xmlcodec {

// --- values as text -------------------------------------------------------

std::string formatFraction(const fractional_double& v); // file form, '.'
std::string formatInt(int64_t v);
// At least six decimals ("%lf"), more where the number needs them to read
// back as itself ("1234567890.123456"); never an exponent.
std::string formatDouble(double v);
std::string formatFlag(uint8_t v);                      // "0" or "1"
std::string formatByte(uint8_t v);                      // 255 -> "-1"

// The file form read with '.', the parse result ignored as the files expect,
// with a denominator that is always positive (a "1/0" reads as 1).
fractional_double parseFraction(std::string_view text);
// The leading decimal integer (leading blanks and a sign allowed), held at
// the limits of 32 bits; 0 when there is none.
int32_t parseInt(std::string_view text);
// The leading decimal number; 0 when there is none (or it is out of range).
double parseDouble(std::string_view text);
uint8_t parseFlag(std::string_view text); // 1 for any non-zero integer
uint8_t parseByte(std::string_view text); // the low eight bits

// --- child elements -------------------------------------------------------

// Appends an empty child element, for a nested record to write into.
pugi::xml_node addElement(pugi::xml_node parent, const char* name);

void writeText(pugi::xml_node parent, const char* name, std::string_view utf8);
void writeFraction(pugi::xml_node parent, const char* name, const fractional_double& v);
void writeInt(pugi::xml_node parent, const char* name, int64_t v);
void writeDouble(pugi::xml_node parent, const char* name, double v);
void writeFlag(pugi::xml_node parent, const char* name, uint8_t v);
void writeByte(pugi::xml_node parent, const char* name, uint8_t v);
void writeString(pugi::xml_node parent, const char* name, const my_w_string& v);

// The text of the first child element of that name, its references
// decoded (platform/xml_text.h); false when there is no such child. A child
// without text gives the empty text.
bool childText(pugi::xml_node parent, const char* name, std::string& text);

fractional_double readFraction(pugi::xml_node parent, const char* name, const fractional_double& def);
int32_t readInt(pugi::xml_node parent, const char* name, int32_t def);
double readDouble(pugi::xml_node parent, const char* name, double def);
uint8_t readFlag(pugi::xml_node parent, const char* name, uint8_t def);
uint8_t readByte(pugi::xml_node parent, const char* name, uint8_t def);
// The child's text through the one check of a text (see above), trimmed at
// its edges as a cell's is; a missing child leaves the string as it was and
// gives false. A text the check refuses leaves the string empty.
bool readCellText(pugi::xml_node parent, const char* name, my_w_string& v);
// The same for a text that keeps the blanks at its edges, as a field of a
// dialog keeps them (a company's name, a font's name): a control character
// among them goes, told, and the blanks stay, untold.
bool readString(pugi::xml_node parent, const char* name, my_w_string& v);
// Whether readString reads a text (its references decoded) as it stands
// and tells nothing of it: what lets a file that holds only such texts be
// written back as it was read.
bool stringReadAsItIs(std::string_view text);

// --- texts a cell does not keep -------------------------------------------

// A text of a file that readCellText refused or changed: the file, where in
// it (its elements from below the root, a repeated one with its number:
// "parts/row[3]/material"), the text as the file holds it (a comment or a
// processing instruction in it as written: "gla<?pi x?>ss"), and the text
// as it was read.
struct RefusedText {
    std::u16string file;
    std::string place;
    std::u16string text;
    bool kept = false; // changed and kept, not left out
    // No part of what the reader reads (an element or an attribute of a
    // history file that no record holds): not written back by a rewrite
    // made from the records. `text` is what it held.
    bool dropped = false;
    // Kept: what the reader keeps ("glass"; a number as the number read).
    // Left out: the text the check refused, without the markup, for the
    // message to name the character that left it out.
    std::u16string read;
    // Kept: what the check changed (platform::xmltext::ReadChange bits).
    unsigned changes = 0;
};

// Where an element stands in its file: its elements from below the root, a
// repeated one with its number ("parts/row[3]/material").
std::string placeOf(pugi::xml_node element);

// Collects the texts readCellText refuses or changes while it lives; the one made last
// collects, and hands back to the one before when it goes. Without one a
// refused text is left out all the same, unsaid: a load that only looks (a
// preview, the test whether a file reads before it is replaced) makes one
// of its own and drops it.
class TextRefusals {
public:
    TextRefusals();
    ~TextRefusals();
    TextRefusals(const TextRefusals&) = delete;
    TextRefusals& operator=(const TextRefusals&) = delete;

    const std::vector<RefusedText>& texts() const { return m_texts; }
    bool empty() const { return m_texts.empty(); }

    // The file the texts read from now on come from (the document loader
    // says so for the one that collects).
    static void readingFile(std::u16string_view path);
    // The bytes in which the document read now holds its texts, where one
    // pass over them found no control character that is no blank (C0, DEL,
    // C1); empty where it found one or could not tell (the document
    // loader says so for the one that collects, and forgets what the ones
    // before it were told, before every load). A number whose text lies in
    // them holds none, and is not looked at one by one; a document not
    // made by the loader holds its texts elsewhere.
    static void readingBytes(std::string_view withoutControls);
    // Whether one collects now: what only telling needs is done only then.
    static bool collecting();
    // Whether the text lies in the bytes this one was told of.
    bool withoutControls(std::string_view text) const;
    // Hands what it collected to the one made before it, to be said with
    // the rest; nothing when there is none.
    void passOn() const;
    // The element's text refused (`read`: as the check took it) or kept
    // changed (`read`: what is kept, `changes` what the check changed, or 0
    // for what the element shows: a comment or a processing instruction in
    // it, bytes that are no UTF-8, a control character that ended a number);
    // the text as the file holds it is the element's own, a byte that is no
    // UTF-8 by its code.
    static void refused(pugi::xml_node element, std::u16string read);
    static void changed(pugi::xml_node element, std::u16string read, unsigned changes = 0);
    static void dropped(std::string place, std::u16string text);

private:
    TextRefusals* m_outer = nullptr;
    std::u16string m_file;
    std::string_view m_withoutControls;
    std::vector<RefusedText> m_texts;
};

} // namespace xmlcodec
