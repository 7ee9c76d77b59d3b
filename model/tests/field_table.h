#pragma once
// Checks a settings record against a table of its fields: the XML key, the
// member, the value a new record holds and the value reading gives when the
// key is missing. The table is kept in the order the record writes its
// children; values are given as the file text they are written as.

#include "model/my_w_string.h"
#include "model/xml_codec.h"
#include "platform/text.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace fieldtable {

template <typename R>
using Member = std::variant<fractional_double R::*, int32_t R::*, uint8_t R::*, double R::*,
                            my_w_string R::*>;

// How a field is written and read: a fraction in the file form, a decimal
// integer, a byte code (written as the byte taken as signed, read as the low
// eight bits), a flag (any non-zero integer reads as 1), a "%lf" double, or a
// UTF-8 text.
enum class Kind { Fraction, Int, Byte, Flag, Double, Text };

template <typename R>
struct Field {
    const char* key;
    Member<R> member;
    Kind kind;
    const char* constructorDefault;
    const char* readerDefault;
    // A value other than both defaults; null for a flag, whose test value is
    // the other of 0 and 1.
    const char* sample = nullptr;
};

template <typename R>
std::string valueText(const R& r, const Field<R>& f)
{
    struct Visitor {
        const R& r;
        std::string operator()(fractional_double R::*m) const { return xmlcodec::formatFraction(r.*m); }
        std::string operator()(int32_t R::*m) const { return std::to_string(r.*m); }
        std::string operator()(uint8_t R::*m) const { return std::to_string(unsigned(r.*m)); }
        std::string operator()(double R::*m) const { return xmlcodec::formatDouble(r.*m); }
        std::string operator()(my_w_string R::*m) const { return platform::utf16ToUtf8((r.*m).text); }
    };
    return std::visit(Visitor{r}, f.member);
}

template <typename R>
void setValue(R& r, const Field<R>& f, const std::string& text)
{
    struct Visitor {
        R& r;
        const std::string& t;
        void operator()(fractional_double R::*m) const { r.*m = xmlcodec::parseFraction(t); }
        void operator()(int32_t R::*m) const { r.*m = xmlcodec::parseInt(t); }
        void operator()(uint8_t R::*m) const { r.*m = xmlcodec::parseByte(t); }
        void operator()(double R::*m) const { r.*m = xmlcodec::parseDouble(t); }
        void operator()(my_w_string R::*m) const { (r.*m).text = platform::utf8ToUtf16(t); }
    };
    std::visit(Visitor{r, text}, f.member);
}

// A test value that differs from `against`.
template <typename R>
std::string sampleAgainst(const Field<R>& f, const std::string& against)
{
    if (f.sample) return f.sample;
    return against == "0" ? "1" : "0";
}

inline std::vector<std::string> childNames(pugi::xml_node e)
{
    std::vector<std::string> names;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) names.push_back(c.name());
    return names;
}

template <typename R>
void checkTable(const std::vector<Field<R>>& table)
{
    for (const Field<R>& f : table) {
        SCOPED_TRACE(f.key);
        switch (f.kind) {
        case Kind::Fraction: EXPECT_TRUE(std::holds_alternative<fractional_double R::*>(f.member)); break;
        case Kind::Int: EXPECT_TRUE(std::holds_alternative<int32_t R::*>(f.member)); break;
        case Kind::Byte:
        case Kind::Flag: EXPECT_TRUE(std::holds_alternative<uint8_t R::*>(f.member)); break;
        case Kind::Double: EXPECT_TRUE(std::holds_alternative<double R::*>(f.member)); break;
        case Kind::Text: EXPECT_TRUE(std::holds_alternative<my_w_string R::*>(f.member)); break;
        }
        if (f.sample) {
            EXPECT_NE(std::string(f.sample), f.constructorDefault);
            EXPECT_NE(std::string(f.sample), f.readerDefault);
        } else {
            EXPECT_TRUE(f.kind == Kind::Flag || f.kind == Kind::Byte) << "only flags may go without a sample";
        }
    }
}

template <typename R>
void expectConstructorDefaults(const std::vector<Field<R>>& table)
{
    const R fresh;
    for (const Field<R>& f : table) EXPECT_EQ(valueText(fresh, f), f.constructorDefault) << f.key;
}

// Reading an element without children (or no element at all) gives every
// reader default, whatever the record held before.
template <typename R>
void expectReaderDefaults(const std::vector<Field<R>>& table, pugi::xml_node element)
{
    R r;
    for (const Field<R>& f : table) setValue(r, f, sampleAgainst(f, f.readerDefault));
    r.read_xml(element);
    for (const Field<R>& f : table) EXPECT_EQ(valueText(r, f), f.readerDefault) << f.key;
}

// A new record writes every key once, in table order, each with the text of
// its constructor default.
template <typename R>
void expectWrittenChildren(const std::vector<Field<R>>& table)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    R().write_xml(e);
    std::vector<std::string> expected;
    for (const Field<R>& f : table) expected.push_back(f.key);
    EXPECT_EQ(childNames(e), expected);
    for (const Field<R>& f : table) EXPECT_STREQ(e.child(f.key).child_value(), f.constructorDefault) << f.key;
}

// Each field alone: changed in a new record, it is written under its own key
// and nowhere else; alone in an element, it is read into its own member and
// every other member takes its reader default.
template <typename R>
void expectEachFieldOnItsKey(const std::vector<Field<R>>& table)
{
    for (const Field<R>& f : table) {
        SCOPED_TRACE(f.key);
        const std::string written = sampleAgainst(f, f.constructorDefault);
        R r;
        setValue(r, f, written);
        pugi::xml_document out;
        pugi::xml_node e = out.append_child("e");
        r.write_xml(e);
        for (const Field<R>& g : table)
            EXPECT_STREQ(e.child(g.key).child_value(), g.key == f.key ? written.c_str() : g.constructorDefault)
                << g.key;

        const std::string read = sampleAgainst(f, f.readerDefault);
        pugi::xml_document in;
        pugi::xml_node only = in.append_child("e");
        only.append_child(f.key).text().set(read.c_str());
        R back;
        back.read_xml(only);
        for (const Field<R>& g : table)
            EXPECT_EQ(valueText(back, g), g.key == f.key ? read : std::string(g.readerDefault)) << g.key;
    }
}

// Every field away from its constructor default at once survives writing and
// reading into a new record.
template <typename R>
void expectRoundTrip(const std::vector<Field<R>>& table)
{
    R r;
    for (const Field<R>& f : table) setValue(r, f, sampleAgainst(f, f.constructorDefault));
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    r.write_xml(e);
    R back;
    back.read_xml(e);
    for (const Field<R>& f : table) EXPECT_EQ(valueText(back, f), valueText(r, f)) << f.key;
}

// Each field's text as files may hold it (older or hand-edited) reads by
// the rules of its kind, and a byte code of 255 is written as "-1".
template <typename R>
void expectEncodings(const std::vector<Field<R>>& table)
{
    struct Case {
        const char* text;
        const char* reads;
    };
    for (const Field<R>& f : table) {
        SCOPED_TRACE(f.key);
        std::vector<Case> cases;
        switch (f.kind) {
        case Kind::Fraction: cases = {{"2 3/8", "2 3/8"}, {"12.5", "12.5"}, {"abc", "0"}}; break;
        case Kind::Int: cases = {{" -7abc", "-7"}, {"x1", "0"}, {"", "0"}}; break;
        case Kind::Byte: cases = {{"-1", "255"}, {"258", "2"}, {"x", "0"}}; break;
        case Kind::Flag: cases = {{"5", "1"}, {"-1", "1"}, {"0", "0"}, {"x", "0"}}; break;
        case Kind::Double: cases = {{"87.5%", "87.500000"}, {"x", "0.000000"}}; break;
        case Kind::Text: cases = {{"Žluť <&> \xD0\x94", "Žluť <&> \xD0\x94"}, {"", ""}}; break;
        }
        for (const Case& c : cases) {
            pugi::xml_document doc;
            pugi::xml_node e = doc.append_child("e");
            e.append_child(f.key).text().set(c.text);
            R r;
            r.read_xml(e);
            EXPECT_EQ(valueText(r, f), c.reads) << '"' << c.text << '"';
        }
        if (f.kind == Kind::Byte || f.kind == Kind::Flag) {
            R r;
            setValue(r, f, "255");
            pugi::xml_document doc;
            pugi::xml_node e = doc.append_child("e");
            r.write_xml(e);
            const std::string written = e.child(f.key).child_value();
            if (f.kind == Kind::Byte)
                EXPECT_EQ(written, "-1");
            else
                EXPECT_TRUE(written == "1" || written == "255") << written;
        }
    }
}

template <typename R>
void expectAll(const std::vector<Field<R>>& table)
{
    checkTable(table);
    expectConstructorDefaults(table);
    expectWrittenChildren(table);
    {
        pugi::xml_document doc;
        expectReaderDefaults(table, doc.append_child("e"));
    }
    expectReaderDefaults(table, pugi::xml_node());
    expectEachFieldOnItsKey(table);
    expectRoundTrip(table);
    expectEncodings(table);
}

} // namespace fieldtable
