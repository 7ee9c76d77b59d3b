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
// - texts as UTF-8, kept exactly as they were written: a text of only blanks
//   reads back as those blanks and a carriage return as a carriage return
//   (the document writes it as "&#13;", see xml_document.h). The one change
//   is a NUL, which an XML file cannot hold: it is written as U+FFFD, so the
//   rest of the text is never cut off.
//
// Reading never reports an error: a number is the leading number of the text
// (0 when there is none), and a missing child gives the default the caller
// passes. Texts are the exception: a missing text child leaves the field as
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

#include <pugixml.hpp>

namespace xmlcodec {

// --- values as text -------------------------------------------------------

std::string formatFraction(const fractional_double& v); // file form, '.'
std::string formatInt(int64_t v);
std::string formatDouble(double v);                     // "%lf", more decimals where it needs them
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

// The text of the first child element of that name; false when there is no
// such child. A child without text gives the empty text.
bool childText(pugi::xml_node parent, const char* name, std::string_view& text);

fractional_double readFraction(pugi::xml_node parent, const char* name, const fractional_double& def);
int32_t readInt(pugi::xml_node parent, const char* name, int32_t def);
double readDouble(pugi::xml_node parent, const char* name, double def);
uint8_t readFlag(pugi::xml_node parent, const char* name, uint8_t def);
uint8_t readByte(pugi::xml_node parent, const char* name, uint8_t def);
// Decodes the child's UTF-8 text into the string; a missing child leaves it
// as it was and gives false.
bool readString(pugi::xml_node parent, const char* name, my_w_string& v);

} // namespace xmlcodec
