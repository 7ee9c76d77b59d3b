#include "platform/registry.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"
#include "platform/tests/xml_well_formed.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
        reg.writeString("Nul", std::string("ab\0cd", 5));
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
    EXPECT_EQ(reg.readString("Nul"), "ab\xEF\xBF\xBD" "cd");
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
        {"a name with U+FFFE", "<string name=\"A&#xFFFE;\">x</string>", "Soft\\A\xEF\xBF\xBD"},
        {"a name with U+FFFF", "<string name=\"B\xEF\xBF\xBF\">x</string>", "Soft\\B\xEF\xBF\xBD"},
        {"a name with bytes no UTF-8", "<integer name=\"C\xFF\">1</integer>", "Soft\\C\xEF\xBF\xBD"},
        {"a value with a control", "<string name=\"Path\">/data/a&#1;b</string>", "Soft\\Path"},
        {"a value with a lone surrogate", "<string name=\"Surrogate\">a&#xD800;b</string>", "Soft\\Surrogate"},
        {"a value with U+FFFF", "<string name=\"Last\">a&#xFFFF;</string>", "Soft\\Last"},
        {"a value with bytes no UTF-8", "<string name=\"Latin\">Gr\xF6\xDF" "e</string>", "Soft\\Latin"},
        {"a key's name with a control", "<key name=\"K&#2;\"><integer name=\"I\">1</integer></key>", "Soft\\K\xEF\xBF\xBD"},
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
