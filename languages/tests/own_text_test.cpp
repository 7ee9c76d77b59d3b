// The program's own texts in every language table: each table fills each of
// them, none is left in English, and each pattern keeps its arguments.

#include "languages/own_text.h"
#include "languages/own_text_not_writable.h"
#include "languages/own_text_read_texts.h"
#include "languages/own_text_save_offers.h"
#include "languages/own_text_write_failures.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"
#include "platform/file_guard.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<OwnTextSlot> allOwnSlots()
{
    std::vector<OwnTextSlot> slots;
    for (const OwnTextGroup* group : ownTextGroups())
        slots.insert(slots.end(), group->entries.begin(), group->entries.end());
    return slots;
}

std::vector<std::u16string> ownTexts()
{
    std::vector<std::u16string> texts;
    for (const OwnTextSlot& own : allOwnSlots())
        texts.push_back(slotText(own.slot, kTextSlotCapacity));
    return texts;
}

int countOf(const std::u16string& text, const std::u16string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::u16string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class OwnTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(OwnTexts, EveryTextIsTheLanguagesOwnAndKeepsItsArguments)
{
    SelectLanguage("English");
    const std::vector<std::u16string> english = ownTexts();
    // Put something into every own slot that no table writes, so a table that
    // skipped one is seen.
    const std::vector<OwnTextSlot> slots = allOwnSlots();
    for (const OwnTextSlot& own : slots)
        setSlotText(own.slot, kTextSlotCapacity, u"\uFDD0");
    SelectLanguage(GetParam());
    const std::vector<std::u16string> texts = ownTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(slots[i].name);
        EXPECT_FALSE(texts[i].empty());
        EXPECT_EQ(texts[i].find(u'\uFDD0'), std::u16string::npos);
        if (std::string(GetParam()) != "English") {
            EXPECT_NE(texts[i], english[i]);
        }
        for (const std::u16string arg : {u"%1", u"%2", u"%3", u"%4", u"%5", u"%6", u"%7", u"%8", u"%9"})
            EXPECT_EQ(countOf(texts[i], arg), countOf(english[i], arg));
    }
    SelectLanguage("English");
}

// Every reason the file layer gives for not writing a file is said in every
// language: a line of its own that names the file, and for a file that could
// only be written in place, the folder where its copy would have been kept.
TEST_P(OwnTexts, EveryReasonAFileIsNotWrittenIsSaidNamingTheFile)
{
    using platform::NotWritableBecause;
    SelectLanguage(GetParam());
    const std::string file = "/work/shop/stock2d.xml";
    const std::u16string named = platform::utf8ToUtf16(file);
    // Whom and where the words name are the caller's to give: no file is
    // read for them.
    NotWritableNames names;
    names.owner = "daemon";
    names.group = "workshop";
    names.keptFolder = "/home/person/.local/state/sawrill/kept";
    std::set<std::u16string> lines;
    for (const NotWritableBecause because :
         {NotWritableBecause::ReadOnly, NotWritableBecause::OtherUsers, NotWritableBecause::ReadOnlyDrive,
          NotWritableBecause::AppendOnly, NotWritableBecause::Immutable, NotWritableBecause::FolderNotWritable,
          NotWritableBecause::NoRoomForCopy, NotWritableBecause::NotReadable, NotWritableBecause::FolderNotSearchable,
          NotWritableBecause::OnlyInPlaceOwner, NotWritableBecause::OnlyInPlaceGroup, NotWritableBecause::SetIdBits}) {
        SCOPED_TRACE(static_cast<int>(because));
        const std::u16string line = notWritableReason(file, because, names);
        EXPECT_NE(line.find(named), std::u16string::npos);
        EXPECT_EQ(line.find(u'%'), std::u16string::npos);
        EXPECT_EQ(line.find(u'\n'), std::u16string::npos);
        if (because == NotWritableBecause::NoRoomForCopy) {
            EXPECT_NE(line.find(platform::utf8ToUtf16(names.keptFolder)), std::u16string::npos);
        }
        if (because == NotWritableBecause::OtherUsers || because == NotWritableBecause::OnlyInPlaceOwner) {
            EXPECT_NE(line.find(u"daemon"), std::u16string::npos);
        }
        if (because == NotWritableBecause::OnlyInPlaceGroup) {
            EXPECT_NE(line.find(u"workshop"), std::u16string::npos);
        }
        lines.insert(line);
    }
    EXPECT_EQ(lines.size(), 12u) << "two reasons said in the same words";
    EXPECT_TRUE(notWritableReason(file, NotWritableBecause::None, names).empty());
    // A write in place that failed on its kept copy names the kept copies'
    // folder, on a line of its own before the system's words.
    platform::WriteResult failed;
    failed.path = file;
    failed.error = ENOSPC;
    failed.keptFolder = names.keptFolder;
    const std::u16string why = writeFailureText(failed, names);
    EXPECT_NE(why.find(u"/home/person/.local/state/sawrill/kept"), std::u16string::npos) << platform::utf16ToUtf8(why);
    EXPECT_LT(why.find(u"/home/person/.local/state/sawrill/kept"), why.find(u'('));
    EXPECT_EQ(why.find(u'%'), std::u16string::npos);
    // The close's three ways on over a stock it may not write are three.
    const std::set<std::u16string> ways = {slotText(ownTxtCloseStockNotWritable, kTextSlotCapacity),
                                           slotText(ownTxtCloseStockFolderClosed, kTextSlotCapacity),
                                           slotText(ownTxtCloseStockElsewhere, kTextSlotCapacity)};
    EXPECT_EQ(ways.size(), 3u);
    // And over settings it may not write.
    const std::set<std::u16string> settingsWays = {slotText(ownTxtCloseSettingsNotWritable, kTextSlotCapacity),
                                                   slotText(ownTxtCloseSettingsFolderClosed, kTextSlotCapacity),
                                                   slotText(ownTxtCloseSettingsBackOnly, kTextSlotCapacity)};
    EXPECT_EQ(settingsWays.size(), 3u);
    SelectLanguage("English");
}

// The heading over the texts a file read changed shows what the file holds
// that could not be read: bytes that are no UTF-8, or for a file in UTF-16,
// units and bytes of that. Each heading names its own.
TEST_P(OwnTexts, TheHeadingOfAUtf16FileSpeaksOfUtf16)
{
    SelectLanguage(GetParam());
    const std::u16string utf8 = slotText(ownTxtFileTextsChanged, kTextSlotCapacity);
    const std::u16string utf16 = slotText(ownTxtFileTextsChangedUtf16, kTextSlotCapacity);
    EXPECT_NE(utf8.find(u"UTF-8"), std::u16string::npos);
    EXPECT_NE(utf16.find(u"UTF-16"), std::u16string::npos);
    EXPECT_EQ(utf16.find(u"UTF-8"), std::u16string::npos);
    SelectLanguage("English");
}

// The demand's save offers the XML, which keeps what a table loses: every
// language says what that is (the grain directions and which pieces may be
// turned), never a bare "both", which the person would have to work out.
TEST(DemandSaveOffers, SayWhatTheXmlKeepsInEveryLanguage)
{
    const struct {
        const char* language;
        std::u16string bare; // the language's "both" standing alone
    } rows[] = {
        {"Afrikaans", u"albei"},      {"Albanian", u"të dyja"},     {"Bulgarian", u"и двете"},
        {"Croatian", u"oboje"},       {"Czech", u"obojí"},          {"Danish", u"begge"},
        {"Estonian", u"mõlemat"},     {"Finnish", u"molemmat"},     {"Greek", u"και τα δύο"},
        {"Hungarian", u"mindkettő"},  {"Indonesian", u"keduanya"},  {"Latvian", u"abus"},
        {"Lithuanian", u"abu"},       {"Norwegian", u"begge"},      {"Portuguese", u"ambos"},
        {"Romana", u"amândouă"},      {"Slovak", u"oboje"},         {"Slovenian", u"oboje"},
        {"Swedish", u"båda"},         {"Turkish", u"ikisini de"},   {"Ukrainian", u"і те, і те"},
        {"Chinese", u"两者"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        SelectLanguage(row.language);
        for (const char16_t* slot : {ownTxtDemandGrainLeftOut, ownTxtDemandRotationLeftOut, ownTxtDemandFlagsNoXml})
            EXPECT_EQ(slotText(slot, kTextSlotCapacity).find(row.bare), std::u16string::npos);
    }
    SelectLanguage("English");
}

// A language names the demand by one word in every text, so that no
// message seems to speak of something else: the word the rest of its texts
// use, never a near one some texts once used.
TEST(DemandWord, EveryTextOfALanguageNamesTheDemandAlike)
{
    const struct {
        const char* language;
        std::u16string other; // the stem of the word it does not use
    } rows[] = {
        {"Polish", u"apotrzebowani"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        SelectLanguage(row.language);
        for (const OwnTextSlot& own : allOwnSlots())
            EXPECT_EQ(slotText(own.slot, kTextSlotCapacity).find(row.other), std::u16string::npos) << own.name;
        for (const languages::test::SlotEntry& entry : languages::test::kAllSlots)
            EXPECT_EQ(slotText(entry.slot, entry.capacity).find(row.other), std::u16string::npos) << entry.name;
    }
    SelectLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Languages, OwnTexts, ::testing::ValuesIn(kOwnTextLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
