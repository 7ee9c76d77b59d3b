#include "platform/registry.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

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
