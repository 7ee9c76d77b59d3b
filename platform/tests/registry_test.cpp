#include "platform/file_writes.h"
#include "platform/registry.h"
#include "platform/files.h"
#include "platform/tests/file_writes_watch.h"
#include "platform/tests/temp_home.h"
#include "platform/write_plan.h"
#include "platform/tests/xml_well_formed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using platform::Registry;
using platform::RegistryError;

namespace {
const char* kKey = "Software\\Brenvik\\Sawrill\\5.9";
}

TEST(Registry, WritesReadsAndKeepsValuesAcrossReload)
{
    platform::test::TempHome home;
    {
        Registry reg;
        EXPECT_FALSE(reg.openKey(kKey, false));
        ASSERT_TRUE(reg.openKey(kKey, true));
        reg.writeString("WorkingDir", "/data/w\xc3\xa9rk");
        reg.writeInteger("Count", -7);
        reg.writeBool("Flag", true);
        reg.closeKey();
    }
    std::string text;
    ASSERT_TRUE(platform::readFile(Registry::storePath(), text));
    EXPECT_NE(text.find("WorkingDir"), std::string::npos);

    Registry reg;
    EXPECT_TRUE(reg.keyExists("Software\\Brenvik"));
    EXPECT_TRUE(reg.keyExists("software\\BRENVIK\\sawrill\\5.9")); // names are case-blind
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readString("workingdir"), "/data/w\xc3\xa9rk");
    EXPECT_EQ(reg.readInteger("Count"), -7);
    EXPECT_TRUE(reg.readBool("Flag"));
    EXPECT_TRUE(reg.valueExists("Count"));
    EXPECT_FALSE(reg.valueExists("Nothing"));
}

TEST(Registry, MissingOrMistypedValuesAreErrorsTheCallerCanCatch)
{
    platform::test::TempHome home;
    Registry reg;
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeString("Text", "12");
    reg.writeInteger("Number", 12);
    EXPECT_THROW(reg.readInteger("Missing"), RegistryError);
    EXPECT_THROW(reg.readInteger("Text"), RegistryError);
    EXPECT_THROW(reg.readString("Number"), RegistryError);
    EXPECT_EQ(reg.readString("MissingText"), "");
    reg.closeKey();
    EXPECT_THROW(reg.writeInteger("X", 1), RegistryError);
}

TEST(Registry, DamagedFileStartsEmptyAndIsKeptAside)
{
    platform::test::TempHome home;
    platform::makeFolders(platform::extractFilePath(Registry::storePath()));
    ASSERT_TRUE(platform::writeFileAtomic(Registry::storePath(), "<settings><key name="));
    Registry reg;
    EXPECT_FALSE(reg.keyExists("Software"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("A", 1);
    reg.closeKey();
    EXPECT_TRUE(platform::fileExists(Registry::storePath() + ".damaged"));
    Registry again;
    ASSERT_TRUE(again.openKey(kKey, false));
    EXPECT_EQ(again.readInteger("A"), 1);
}

TEST(Registry, ALeftoverOfAKilledSaveIsRemovedAtTheNextLoad)
{
    platform::test::TempHome home;
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(kKey, true));
        reg.writeInteger("A", 1);
    }
    // What a kill between the write and the rename of a save leaves: the
    // whole file and the temporary of a process that is gone.
    const std::string leftover = Registry::storePath() + ".tmp~" + std::to_string(platform::test::goneProcessId());
    ASSERT_TRUE(platform::writeFileAtomic(leftover, "<settings>"));

    platform::test::TempHome other; // a new store loads on the next use
    Registry elsewhere;
    EXPECT_FALSE(elsewhere.keyExists("Software"));
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/.config").c_str(), 1);
    Registry reg;
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readInteger("A"), 1);
    EXPECT_FALSE(platform::fileExists(leftover));
}

TEST(Registry, DeleteValueAndKey)
{
    platform::test::TempHome home;
    Registry reg;
    ASSERT_TRUE(reg.openKey(std::string(kKey) + "\\Columns", true));
    reg.writeInteger("A", 1);
    EXPECT_TRUE(reg.deleteValue("A"));
    EXPECT_FALSE(reg.deleteValue("A"));
    reg.closeKey();
    EXPECT_TRUE(reg.deleteKey(std::string(kKey) + "\\Columns"));
    EXPECT_FALSE(reg.keyExists(std::string(kKey) + "\\Columns"));
    EXPECT_TRUE(reg.keyExists(kKey));
}

namespace {

// A settings file whose keys are nested `depth` levels deep, each named "k".
std::string nestedKeys(int depth)
{
    std::string text = "<settings>";
    for (int i = 0; i < depth; ++i) text += "<key name=\"k\">";
    text += "<integer name=\"Deep\">1</integer>";
    for (int i = 0; i < depth; ++i) text += "</key>";
    return text + "</settings>";
}

std::string keyPath(int depth)
{
    std::string path;
    for (int i = 0; i < depth; ++i) path += "k\\";
    return path;
}

std::string fileText(const std::string& path)
{
    std::string text;
    platform::readFile(path, text);
    return text;
}

} // namespace

TEST(Registry, KeysNestedDeeperThanAnySettingsFileAreADamagedFile)
{
    platform::test::TempHome home;
    const std::string path = Registry::storePath();
    platform::makeFolders(platform::extractFilePath(path));
    ASSERT_TRUE(platform::writeFileAtomic(path, nestedKeys(20000)));
    ASSERT_TRUE(platform::writeFileAtomic(path + ".damaged", "an earlier copy"));

    Registry reg; // used to run out of stack here
    EXPECT_FALSE(reg.keyExists("k"));
    const std::string problem = Registry::loadProblem();
    EXPECT_NE(problem.find(path), std::string::npos) << problem;

    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("A", 1);
    reg.closeKey();
    // Moved aside beside the earlier copy, never over it.
    EXPECT_EQ(fileText(path + ".damaged"), "an earlier copy");
    EXPECT_EQ(fileText(path + ".damaged2"), nestedKeys(20000));
    Registry again;
    ASSERT_TRUE(again.openKey(kKey, false));
    EXPECT_EQ(again.readInteger("A"), 1);
}

TEST(Registry, KeyDepthIsBoundedAlikeForFilesAndForNewKeys)
{
    platform::test::TempHome home;
    const std::string path = Registry::storePath();
    platform::makeFolders(platform::extractFilePath(path));
    {
        ASSERT_TRUE(platform::writeFileAtomic(path, nestedKeys(64)));
        Registry reg;
        EXPECT_EQ(Registry::loadProblem(), "");
        ASSERT_TRUE(reg.openKey(keyPath(64), false));
        EXPECT_EQ(reg.readInteger("Deep"), 1);
        // One more level is refused, so the store never writes a file it
        // would not read back.
        EXPECT_FALSE(reg.openKey(keyPath(65), true));
        EXPECT_FALSE(reg.keyExists(keyPath(65)));
    }
    platform::test::TempHome other;
    platform::makeFolders(platform::extractFilePath(Registry::storePath()));
    ASSERT_TRUE(platform::writeFileAtomic(Registry::storePath(), nestedKeys(65)));
    Registry reg;
    EXPECT_FALSE(reg.keyExists("k"));
    EXPECT_NE(Registry::loadProblem(), "");
}

TEST(Registry, TextsReadBackAsTheyWereWritten)
{
    platform::test::TempHome home;
    {
        Registry reg;
        EXPECT_EQ(Registry::loadProblem(), "");
        ASSERT_TRUE(reg.openKey(kKey, true));
        reg.writeString("Blanks", "   ");
        reg.writeString("Tab", "\t");
        reg.writeString("LineEnds", "a\r\nb\rc\n");
        // A NUL is refused, not written as something else.
        EXPECT_FALSE(reg.writeString("Nul", std::string("ab\0cd", 5)));
        reg.closeKey();
    }
    // Reloaded from the file.
    platform::test::TempHome other;
    std::string text = fileText(platform::joinPath(home.path(), ".config/sawrill/settings.xml"));
    platform::makeFolders(platform::extractFilePath(Registry::storePath()));
    ASSERT_TRUE(platform::writeFileAtomic(Registry::storePath(), text));
    Registry reg;
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readString("Blanks"), "   ");
    EXPECT_EQ(reg.readString("Tab"), "\t");
    EXPECT_EQ(reg.readString("LineEnds"), "a\r\nb\rc\n");
    EXPECT_FALSE(reg.valueExists("Nul"));
}

// A settings file holding, in a setting's name or its text, what no XML file
// may hold (as another hand could put it there): each such setting is left
// out and named, its default is used, the others read as they are, and the
// next save of any setting writes a well-formed file while the one read is
// kept aside.
TEST(Registry, SettingsHoldingWhatNoFileKeepsAreLeftOutAndNamed)
{
    struct Case {
        const char* name;
        std::string element; // one value of the key, as the file holds it
        const char* named;   // the name the message gives it, or null when kept
    };
    const Case cases[] = {
        {"a name with U+FFFE", "<string name=\"A&#xFFFE;\">x</string>", "Soft/A<U+FFFE> (U+FFFE)"},
        {"a name with U+FFFF", "<string name=\"B\xEF\xBF\xBF\">x</string>", "Soft/B<U+FFFF> (U+FFFF)"},
        {"a name with bytes no UTF-8", "<integer name=\"C\xFF\">1</integer>", "Soft/C\xEF\xBF\xBD"},
        {"a value with a control", "<string name=\"Path\">/data/a&#1;b</string>", "Soft/Path (U+0001)"},
        {"a value with a lone surrogate", "<string name=\"Surrogate\">a&#xD800;b</string>", "Soft/Surrogate (U+D800)"},
        {"a value with U+FFFF", "<string name=\"Last\">a&#xFFFF;</string>", "Soft/Last (U+FFFF)"},
        {"a value with bytes no UTF-8", "<string name=\"Latin\">Gr\xF6\xDF" "e</string>", "Soft/Latin"},
        {"a key's name with a control", "<key name=\"K&#2;\"><integer name=\"I\">1</integer></key>", "Soft/K\xE2\x90\x82 (U+0002)"},
        // A reference to U+0000 is read with the text's length: the text is
        // not cut there, it is left out.
        {"a value with a NUL", "<string name=\"Folder\">/srv/Shared&#0;/Sawrill/</string>", "Soft/Folder (U+0000)"},
        {"a value with a NUL in hexadecimal", "<string name=\"Hex\">a&#x0;b</string>", "Soft/Hex (U+0000)"},
        {"a name with a NUL", "<string name=\"N&#0;ame\">x</string>", "Soft/N\xE2\x90\x80" "ame (U+0000)"},
        // A name is no text of a person's: a tab or a line break in it would
        // be written back as nothing.
        {"a name with a tab", "<string name=\"a&#9;b\">x</string>", "Soft/a\xE2\x90\x89" "b (U+0009)"},
        {"a name with a line feed", "<integer name=\"a&#10;b\">1</integer>", "Soft/a\xE2\x90\x8A" "b (U+000A)"},
        {"a name with a carriage return", "<key name=\"a&#13;b\"><integer name=\"I\">1</integer></key>",
         "Soft/a\xE2\x90\x8D" "b (U+000D)"},
        {"an empty name", "<string name=\"\">x</string>", "Soft/"},
        // A character that shows nothing is shown by its code, wherever it
        // stands in the name.
        {"a zero-width space beside a NUL", "<string name=\"Z\xE2\x80\x8B&#0;\">x</string>",
         "Soft/Z<U+200B>\xE2\x90\x80 (U+0000)"},
        {"a value with tabs and line ends", "<string name=\"Lines\">a&#9;b&#13;&#10;c</string>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::test::TempHome home;
        const std::string path = Registry::storePath();
        platform::makeFolders(platform::extractFilePath(path));
        const std::string original = "<?xml version=\"1.0\"?>\n<settings><key name=\"Soft\">"
                                     "<string name=\"Kept\">ok</string>" +
                                     c.element + "</key></settings>\n";
        ASSERT_TRUE(platform::writeFileAtomic(path, original));

        Registry reg;
        ASSERT_TRUE(reg.openKey("Soft", false));
        EXPECT_EQ(reg.readString("Kept"), "ok");
        const std::string problem = Registry::loadProblem();
        if (!c.named) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(reg.readString("Lines"), "a\tb\r\nc");
            continue;
        }
        EXPECT_NE(problem.find(std::string("\n") + c.named + "\n"), std::string::npos) << problem;
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
        EXPECT_EQ(reg.valueNames(), std::vector<std::string>{"Kept"});
        EXPECT_TRUE(reg.keyNames().empty());

        reg.writeInteger("Other", 2);
        reg.closeKey();
        EXPECT_EQ(platform::test::xmlFileProblem(path), "");
        EXPECT_EQ(fileText(path + ".damaged"), original);
        Registry again;
        ASSERT_TRUE(again.openKey("Soft", false));
        EXPECT_EQ(again.readString("Kept"), "ok");
        EXPECT_EQ(again.readInteger("Other"), 2);
    }
}

// A comment or a processing instruction inside a setting's text, as a hand
// edit leaves it, does not end the text: every piece of it is read, and
// the setting is named, since the comment will not be written back (the
// file is kept aside before the next save, as for any setting left out).
// A control character at an edge, among the blanks there, goes the same
// way, as a data file's text loses it: the rest is kept. Blanks beside a
// CDATA section are the text's own. A setting is named as the file nests
// it, its keys and its own name parted by '/'.
TEST(Registry, ACommentInsideASettingKeepsTheRestOfItsTextAndIsNamed)
{
    platform::test::TempHome home;
    const std::string path = Registry::storePath();
    platform::makeFolders(platform::extractFilePath(path));
    const std::string original =
        "<?xml version=\"1.0\"?>\n<settings><key name=\"Soft\">"
        "<string name=\"WorkingDir\">/home/ann/<!--x-->Shared</string>"
        "<string name=\"Data\"><![CDATA[a<b]]><?pi y?>c</string>"
        "<integer name=\"Count\">1<!-- two -->2</integer>"
        "<string name=\"Plain\"><!-- around -->ok</string>"
        "<string name=\"Edge\">&#1;Pine &#x1F;</string>"
        "<string name=\"Tail\">Ash&#7; &#7;</string>"
        "<string name=\"Veneer\">Oak<![CDATA[&]]> <![CDATA[veneer]]>\xC2\xA0</string>"
        "<key name=\"Brenvik\"><key name=\"5.9\"><string name=\"Dir\">/srv/<!--x-->job</string></key></key>"
        "</key></settings>\n";
    ASSERT_TRUE(platform::writeFileAtomic(path, original));
    Registry reg;
    ASSERT_TRUE(reg.openKey("Soft", false));
    EXPECT_EQ(reg.readString("WorkingDir"), "/home/ann/Shared");
    EXPECT_EQ(reg.readString("Data"), "a<bc");
    EXPECT_EQ(reg.readInteger("Count"), 12);
    EXPECT_EQ(reg.readString("Plain"), "ok");
    EXPECT_EQ(reg.readString("Edge"), "Pine ");
    EXPECT_EQ(reg.readString("Tail"), "Ash ");
    EXPECT_EQ(reg.readString("Veneer"), "Oak& veneer\xC2\xA0");
    const std::string problem = Registry::loadProblem();
    EXPECT_NE(problem.find("These settings held a comment or a processing instruction within their text, or a "
                           "control character at its start or end; that was left out and the rest of their text "
                           "is used:\n"
                           "Soft/WorkingDir\nSoft/Data\nSoft/Count\nSoft/Plain\nSoft/Edge (U+0001, U+001F)\n"
                           "Soft/Tail (U+0007)\nSoft/Brenvik/5.9/Dir\n"),
              std::string::npos)
        << problem;
    reg.writeInteger("Other", 2);
    reg.closeKey();
    EXPECT_EQ(fileText(path + ".damaged"), original);
}

// An integer setting is read whole or not at all: one past 32 bits, or no
// whole number, is not wrapped into another number; it is named with what
// it held, the caller's read is an error (so the default is kept), and the
// file is kept aside before the next save.
TEST(Registry, IntegersOutOfRangeAreNamedAndKeepTheirDefault)
{
    const struct {
        const char* stored;
        bool kept;
        int32_t value;
    } cases[] = {
        {"99999999999", false, 0},     {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"12abc", false, 0},           {"", false, 0},           {"1.5", false, 0},
        {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN}, {" 7 ", true, 7},
        {"+3", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::test::TempHome home;
        const std::string path = Registry::storePath();
        platform::makeFolders(platform::extractFilePath(path));
        const std::string original = std::string("<?xml version=\"1.0\"?>\n<settings><key name=\"Soft\">"
                                                 "<integer name=\"Count\">") +
                                     c.stored + "</integer></key></settings>\n";
        ASSERT_TRUE(platform::writeFileAtomic(path, original));
        Registry reg;
        ASSERT_TRUE(reg.openKey("Soft", false));
        const std::string problem = Registry::loadProblem();
        if (c.kept) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(reg.readInteger("Count"), c.value);
            continue;
        }
        EXPECT_THROW(reg.readInteger("Count"), platform::RegistryError);
        EXPECT_NE(problem.find(std::string("\nSoft/Count: ") + c.stored + "\n"), std::string::npos) << problem;
        EXPECT_NE(problem.find("whole number"), std::string::npos) << problem;
        reg.writeInteger("Count", 5);
        reg.closeKey();
        EXPECT_EQ(fileText(path + ".damaged"), original);
        Registry again;
        ASSERT_TRUE(again.openKey("Soft", false));
        EXPECT_EQ(again.readInteger("Count"), 5);
    }
}

// What the store could only keep changed is refused where it is written:
// false, and nothing of it in the store or its file. A tab and a line break
// are a text's own, never a name's.
TEST(Registry, AWriteOfWhatTheStoreCannotKeepIsRefused)
{
    const struct {
        const char* name;
        std::string setting;
        std::string value;
    } refused[] = {
        {"an empty name", "", "x"},
        {"a name with a tab", "a\tb", "x"},
        {"a name with a line feed", "a\nb", "x"},
        {"a name with a carriage return", "a\rb", "x"},
        {"a name with a control", "a\x01" "b", "x"},
        {"a name with bytes no UTF-8", "a\xFF", "x"},
        {"a value with a control", "Folder", "/srv/a\x01" "b/"},
        {"a value with a NUL", "Folder", std::string("/srv/a\0b/", 8)},
        {"a value with U+FFFE", "Folder", "a\xEF\xBF\xBE"},
        {"a value with U+FFFF", "Folder", "a\xEF\xBF\xBF"},
        {"a value with half a pair", "Folder", "a\xED\xA0\x80"},
        {"a value with bytes no UTF-8", "Folder", "Gr\xF6\xDF" "e"},
        {"a value with DEL", "Folder", "a\x7F"},
    };
    platform::test::TempHome home;
    {
        Registry reg;
        ASSERT_TRUE(reg.openKey(kKey, true));
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(reg.writeString(c.setting, c.value));
            EXPECT_FALSE(reg.valueExists(c.setting));
        }
        EXPECT_FALSE(reg.writeInteger("a\tb", 1));
        EXPECT_FALSE(reg.writeBool("a\nb", true));
        EXPECT_TRUE(reg.writeString("Folder", "/srv/a\tb\r\n/"));
        EXPECT_TRUE(reg.writeInteger("Count", 1));
        reg.closeKey();
    }
    platform::test::TempHome other;
    const std::string text = fileText(platform::joinPath(home.path(), ".config/sawrill/settings.xml"));
    platform::makeFolders(platform::extractFilePath(Registry::storePath()));
    ASSERT_TRUE(platform::writeFileAtomic(Registry::storePath(), text));
    Registry reg;
    EXPECT_EQ(Registry::loadProblem(), "");
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.valueNames(), (std::vector<std::string>{"Count", "Folder"}));
    EXPECT_EQ(reg.readString("Folder"), "/srv/a\tb\r\n/");
}

// Many writers in one batch write the file once, when the batch ends; a
// value written as the store holds it writes nothing; a file gone is
// written again; a refused write is the batch's answer and the changes wait
// for the next write. Without a batch each writer that changed something
// writes as before.
TEST(Registry, ABatchOfSettingsWritesTheFileOnce)
{
    // Three writers, each its own key closed, as the forms write theirs.
    const auto writeThree = [](int value) {
        for (const char* name : {"A", "B", "C"}) {
            Registry reg;
            ASSERT_TRUE(reg.openKey(std::string(kKey) + "\\" + name, true));
            reg.writeInteger("Value", value);
        }
    };
    const auto valueOf = [](const char* name) {
        Registry reg;
        return reg.openKey(std::string(kKey) + "\\" + name, false) ? reg.readInteger("Value") : -1;
    };
    const struct {
        const char* name;
        std::function<platform::WriteResult()> act;
        int writes;
        int held; // what the file holds afterwards
    } cases[] = {
        {"three writers without a batch", [&] { writeThree(2); return platform::WriteResult(true); }, 3, 2},
        {"three writers in a batch",
         [&] {
             platform::SettingsBatch batch;
             writeThree(2);
             EXPECT_TRUE(Registry::flush()) << "a flush waits for the batch";
             return batch.finish();
         },
         1, 2},
        {"a batch inside a batch",
         [&] {
             platform::SettingsBatch outer;
             {
                 platform::SettingsBatch inner;
                 writeThree(2);
                 EXPECT_TRUE(inner.finish());
             }
             writeThree(3);
             return outer.finish();
         },
         1, 3},
        {"values written as held", [&] { platform::SettingsBatch batch; writeThree(1); return batch.finish(); }, 0, 1},
        {"the file deleted meanwhile",
         [&] {
             platform::SettingsBatch batch;
             EXPECT_TRUE(platform::deleteFile(Registry::storePath()));
             writeThree(1);
             return batch.finish();
         },
         1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::test::TempHome home;
        writeThree(1);
        platform::test::FileWritesWatch watch(Registry::storePath());
        ASSERT_TRUE(watch.watching());
        const platform::WriteResult result = c.act();
        EXPECT_TRUE(result.written);
        EXPECT_EQ(watch.writes(), c.writes);
        // What the file holds, read by a store that starts from it.
        const std::string held = fileText(Registry::storePath());
        platform::test::TempHome other;
        platform::makeFolders(platform::extractFilePath(Registry::storePath()));
        ASSERT_TRUE(platform::writeFileAtomic(Registry::storePath(), held));
        for (const char* name : {"A", "B", "C"})
            EXPECT_EQ(valueOf(name), c.held) << name;
    }

    // The file immutable: the batch's one write is refused, said as every
    // refusal of a write is; the changes wait, and the next write takes them.
    platform::test::TempHome home;
    writeThree(1);
    platform::setFileAttributesForTests([](const std::string& path) {
        platform::FileAttributes attributes;
        attributes.immutable = path.size() >= 12 && path.compare(path.size() - 12, 12, "settings.xml") == 0;
        return attributes;
    });
    const std::string before = fileText(Registry::storePath());
    platform::WriteResult refused;
    {
        platform::SettingsBatch batch;
        writeThree(4);
        refused = batch.finish();
    }
    platform::setFileAttributesForTests(nullptr);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.refusal, platform::WriteRefusal::NotWritable);
    EXPECT_EQ(refused.because, platform::NotWritableBecause::Immutable);
    EXPECT_EQ(refused.path, Registry::storePath());
    EXPECT_EQ(fileText(Registry::storePath()), before);
    ASSERT_TRUE(Registry::flush());
    EXPECT_NE(fileText(Registry::storePath()).find(">4<"), std::string::npos);
}
