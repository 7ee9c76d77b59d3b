// Every language table, checked against the English one: which slots it
// writes, and that each of its texts can stand in for the English text
// wherever the program shows or joins it.

#include "languages/language_tables.h"
#include "languages/language_text.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using languages::test::kAllSlots;
using languages::test::SlotEntry;

// One parameter of the table suite: the name the selector must accept, the loader called directly,
// and whether the load leaves one slot as it found it.
struct TableCase {
    const char* name;
    void (*load)();
    // When true, the write test expects txtValueTooLarge to still hold the sentinel after the
    // load, so 356 of the 357 slots are written instead of all of them.
    bool keepsValueTooLarge; // leaves txtValueTooLarge to the table before
};

// Thirty entries, each paired with its loader. The names also serve as the test-name suffixes that
// INSTANTIATE_TEST_SUITE_P generates below.
const TableCase kTables[] = {
    {"Afrikaans", LoadLanguageAfrikaans, true},   {"Albanian", LoadLanguageAlbanian, true},
    {"Bulgarian", LoadLanguageBulgarian, false},  {"Croatian", LoadLanguageCroatian, true},
    {"Czech", LoadLanguageCzech, true},           {"Danish", LoadLanguageDanish, true},
    {"Dutch", LoadLanguageDutch, true},           {"English", LoadLanguageEnglish, false},
    {"Estonian", LoadLanguageEstonian, true},     {"Finnish", LoadLanguageFinnish, true},
    {"French", LoadLanguageFrench, false},        {"German", LoadLanguageGerman, false},
    {"Greek", LoadLanguageGreek, false},          {"Hungarian", LoadLanguageHungarian, true},
    {"Indonesian", LoadLanguageIndonesian, true}, {"Italian", LoadLanguageItalian, false},
    {"Latvian", LoadLanguageLatvian, false},      {"Lithuanian", LoadLanguageLithuanian, true},
    {"Norwegian", LoadLanguageNorwegian, true},   {"Polish", LoadLanguagePolish, true},
    {"Portuguese", LoadLanguagePortuguese, true}, {"Romana", LoadLanguageRomana, true},
    {"Russian", LoadLanguageRussian, false},      {"Slovak", LoadLanguageSlovak, true},
    {"Slovenian", LoadLanguageSlovenian, true},   {"Spanish", LoadLanguageSpanish, false},
    {"Swedish", LoadLanguageSwedish, true},       {"Turkish", LoadLanguageTurkish, true},
    {"Ukrainian", LoadLanguageUkrainian, false},  {"Chinese", LoadLanguageChinese, false},
};

// gtest finds this PrintTo by argument-dependent lookup, so a failing parameter prints as its
// language name rather than as raw bytes.
void PrintTo(const TableCase& table, std::ostream* out)
{
    *out << table.name;
}

using languages::test::fillWithSentinel;
using languages::test::kSentinel;
using languages::test::Snapshot;
using languages::test::snapshot;

// Fills every slot with the sentinel, runs the loader, and captures the result. Any slot still
// equal to kSentinel afterwards is one the loader never wrote.
Snapshot loadOverSentinel(void (*load)())
{
    fillWithSentinel();
    load();
    return snapshot();
}

// Does the same as loadOverSentinel, but goes through SelectLanguage by name, so the selector's
// choice can be compared with the loader run directly.
Snapshot selectOverSentinel(const char* name)
{
    fillWithSentinel();
    SelectLanguage(name);
    return snapshot();
}

// What a text must keep of the English one so that it works in its place:
// format markers, accelerators, line breaks, and the blanks and colon by
// which the program joins it to other texts.
struct Shape {
    // Kept sorted by shapeOf, so a translation may reorder markers, such as putting "%2" before
    // "%1", and still match English.
    std::vector<std::u16string> markers;
    // Every '&' counts, so a translation must keep as many accelerator marks as English. "&&"
    // counts as two.
    std::size_t ampersands = 0;
    std::size_t lineFeeds = 0;
    std::size_t carriageReturns = 0;
    bool leadingBlank = false;
    bool trailingBlank = false;
    bool trailingColon = false;

    // The defaulted comparison checks all seven members, so a difference in any count, any marker
    // or any flag makes two shapes unequal.
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(const std::u16string& text)
{
    Shape shape;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'&')
            ++shape.ampersands;
        else if (c == u'\n')
            ++shape.lineFeeds;
        else if (c == u'\r')
            ++shape.carriageReturns;
        else if (c == u'%' || c == u'{') {
            // "%s", "%d", "%1", "%%", "{0}": the marker runs to the first
            // character that cannot belong to it.
            std::size_t end = i + 1;
            // Digits and dots extend either kind of marker, and '}' extends only one opened by
            // '{'. The whole marker is capped at 8 units. In "%1 of %2" the first marker is "%1",
            // because ' ' stops it; "{0}" takes the digit and then the brace.
            while (end < text.size() && end - i < 8 &&
                   ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u'.' ||
                    (c == u'{' && text[end] == u'}')))
                ++end;
            // Only a '%' followed directly by something other than a digit or dot takes that next
            // unit. "%d" gives "%d", while a '%' at the very end of the text stays "%" alone.
            if (c == u'%' && end < text.size() && end == i + 1)
                ++end; // the conversion letter
            shape.markers.push_back(text.substr(i, end - i));
        }
    }
    std::sort(shape.markers.begin(), shape.markers.end());
    // An empty text keeps all three flags false; front() and back() are read only from a non-empty
    // string.
    if (!text.empty()) {
        shape.leadingBlank = text.front() == u' ';
        shape.trailingBlank = text.back() == u' ';
        shape.trailingColon = text.back() == u':';
    }
    return shape;
}

// Summarises a Shape for failure messages. It gives the counts and flags, but only how many
// markers there are, not which ones.
std::string describe(const Shape& s)
{
    std::string out = "markers " + std::to_string(s.markers.size()) + ", & " +
                      std::to_string(s.ampersands) + ", \\n " + std::to_string(s.lineFeeds) +
                      ", \\r " + std::to_string(s.carriageReturns);
    if (s.leadingBlank)
        out += ", leading blank";
    if (s.trailingBlank)
        out += ", trailing blank";
    if (s.trailingColon)
        out += ", trailing colon";
    return out;
}

// Encodes to UTF-8 for failure messages. A high surrogate is combined with the unit after it: D83D
// DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written as four bytes.
std::string toUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The slots whose text is the same word in the language as in English, as
// the translators listed them: international words ("Logo", "Parameter"),
// words the language shares ("Material" in German, "Color" in Spanish) and
// the trade's own borrowings ("File" in Italian). Any other slot equal to
// English has been left untranslated.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"Afrikaans", {"txtData", "txtDiagram", "txtParameter", "txtLogo"}},
    {"Albanian", {}},
    {"Bulgarian", {}},
    {"Croatian", {}},
    {"Czech", {"txtIndex", "txtLogo"}},
    {"Danish", {"txtData", "txtDiagram", "txtParameter", "txtLogo", "txtService"}},
    {"Dutch", {"txtParameter", "txtExtra", "txtLogo", "txtPixels"}},
    {"Estonian", {"txtLogo"}},
    {"Finnish", {"txtLogo"}},
    // French keeps the date pattern's letters in both date titles.
    {"French", {"txtSTOCK", "txtRotation", "txtAngle", "txtDateYMDHM", "txtHorizontal", "txtInterface",
                "txtVertical", "txtLogo", "txtService", "txtPixels"}},
    {"German", {"txtMaterial", "txtHorizontal", "txtName", "txtParameter", "txtIndex", "txtLinear", "txtLogo",
                "txtService"}},
    {"Greek", {}},
    {"Hungarian", {}},
    {"Indonesian", {"txtLabel", "txtData", "txtParameter", "txtLogo"}},
    {"Italian", {"txtFile", "txtExtra", "txtLogo"}},
    {"Latvian", {}},
    {"Lithuanian", {}},
    {"Norwegian", {"txtData", "txtDiagram", "txtParameter", "txtLogo", "txtService"}},
    {"Polish", {"txtLogo"}},
    {"Portuguese", {"txtMaterial", "txtHorizontal", "txtInterface", "txtVertical", "txtLinear", "txtPixels"}},
    {"Romana", {"txtMaterial", "txtExport", "txtVertical", "txtGeneral", "txtService"}},
    {"Russian", {}},
    {"Slovak", {"txtParameter", "txtLogo"}},
    {"Slovenian", {"txtMaterial", "txtDiagram", "txtParameter"}},
    {"Spanish", {"txtMaterial", "txtColor", "txtHorizontal", "txtVertical", "txtGeneral", "txtRectangular"}},
    {"Swedish", {"txtMaterial", "txtRotation", "txtData", "txtDiagram", "txtParameter", "txtExtra", "txtService"}},
    {"Turkish", {"txtLogo"}},
    {"Ukrainian", {}},
    {"Chinese", {}},
};

// A value-parameterised fixture with no state of its own; each TEST_P below runs once for every
// entry of kTables.
class LanguageTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(LanguageTable, WritesItsSlotsWithTextsThatFitAndKeepTheEnglishShape)
{
    const TableCase& table = GetParam();
    // English is loaded over the sentinel as well, so each slot's reference shape comes from a
    // fresh English load and not from whatever an earlier case left.
    const Snapshot english = loadOverSentinel(LoadLanguageEnglish);
    const Snapshot texts = loadOverSentinel(table.load);

    std::vector<std::string> untouched;
    for (const SlotEntry& entry : kAllSlots) {
        const std::u16string& text = texts.at(entry.name);
        // A slot still holding the sentinel was not written; it is only listed, and it is compared
        // with the expected list below.
        if (text == kSentinel) {
            untouched.push_back(entry.name);
            continue;
        }
        EXPECT_FALSE(text.empty()) << entry.name << " is empty";
        // A text of capacity - 1 units could be a longer one cut to fit.
        EXPECT_LT(text.size() + 1, entry.capacity)
            << entry.name << " does not fit its slot: " << toUtf8(text);
        EXPECT_EQ(text.find(u'\0'), std::u16string::npos) << entry.name;
        const Shape expected = shapeOf(english.at(entry.name));
        const Shape actual = shapeOf(text);
        // The shapes are compared as wholes, and describe() renders both sides so the message
        // shows which count or flag differs.
        EXPECT_TRUE(actual == expected)
            << entry.name << ": \"" << toUtf8(text) << "\" has " << describe(actual)
            << "; English has " << describe(expected);
    }

    const std::vector<std::string> expectedUntouched =
        table.keepsValueTooLarge ? std::vector<std::string>{"txtValueTooLarge"}
                                 : std::vector<std::string>{};
    // The untouched slots must equal the expected list exactly, in kAllSlots order: only
    // txtValueTooLarge for a table marked keepsValueTooLarge, and none for any other table.
    EXPECT_EQ(untouched, expectedUntouched);
    // A cross-check against the pinned total: 357 slots minus one untouched gives 356 written for
    // a keeper, and 357 for every other table.
    EXPECT_EQ(std::size(kAllSlots) - untouched.size(), table.keepsValueTooLarge ? 356u : 357u);
}

// Fails any slot whose text equals the English one, unless kSameAsEnglish lists it for this
// language.
TEST_P(LanguageTable, IsTranslated)
{
    const TableCase& table = GetParam();
    if (std::string(table.name) == "English")
        GTEST_SKIP() << "the reference itself";
    const auto allowed = kSameAsEnglish.find(table.name);
    // Stops the case when a language in kTables has no entry in the map. Without this check, the
    // find result could not be dereferenced below.
    ASSERT_NE(allowed, kSameAsEnglish.end()) << "no list of the words " << table.name << " shares with English";
    const Snapshot english = loadOverSentinel(LoadLanguageEnglish);
    const Snapshot texts = loadOverSentinel(table.load);
    // Each allowed name must be a real slot, so a misspelled entry fails here instead of silently
    // permitting nothing.
    for (const std::string& name : allowed->second)
        EXPECT_TRUE(english.count(name)) << name << " is no slot";
    for (const SlotEntry& entry : kAllSlots) {
        // Both snapshots are taken over the sentinel. A slot the table leaves untouched still
        // holds kSentinel, which differs from English, so it is skipped here and counted by the
        // write test instead.
        if (texts.at(entry.name) != english.at(entry.name))
            continue;
        EXPECT_TRUE(allowed->second.count(entry.name))
            << entry.name << " is still English: \"" << toUtf8(english.at(entry.name)) << "\"";
    }
}

TEST_P(LanguageTable, SelectorRunsItByItsExactNameAndLoadingTwiceIsLoadingOnce)
{
    const TableCase& table = GetParam();
    const Snapshot direct = loadOverSentinel(table.load);
    EXPECT_EQ(selectOverSentinel(table.name), direct);

    // Loading again over the table's own texts, without the sentinel, must give the same snapshot,
    // and so must selecting the table by name. A load whose result depended on the slots' earlier
    // content would differ here.
    table.load();
    EXPECT_EQ(snapshot(), direct);
    SelectLanguage(table.name);
    EXPECT_EQ(snapshot(), direct);
}

// The name generator gives each case its language as a suffix, for example
// All/LanguageTable.IsTranslated/German. The names contain only letters, so each is valid as a
// gtest name.
INSTANTIATE_TEST_SUITE_P(All, LanguageTable, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
