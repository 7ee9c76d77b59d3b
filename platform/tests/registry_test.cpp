#include "platform/registry.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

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
