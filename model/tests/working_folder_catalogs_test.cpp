/*
 * Tests how the project settings find, read and save the materials and edge-band catalogs in their
 * working folder, how the older xtx text readers handle each version and malformed text, and how
 * every XML catalog writer sets aside a file it cannot load. Each test builds a WorkingFolder,
 * places fixture files in its scratch folder, calls the settings' load, read or save methods, and
 * checks the catalog arrays or the files left behind. Some tests change process-wide platform
 * state (a fixed local time, a file-attribute hook, the decimal separator) and must put it back
 * before they end so later tests see the real values.
 */
#include "model/catalog_files.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "model/xtx_readers.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/localtime.h"
#include "platform/write_plan.h"

#include "file_test_support.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <utility>

using filetest::Scratch;

using modeltest::fraction;

namespace {

// Only the name is set; every other field keeps its default, so tests compare names alone.
material_as_number_2d material(const char16_t* name)
{
    material_as_number_2d m;
    m.name.text = name;
    return m;
}

// Collects the names of the first count items in order, so a whole catalog can be compared with
// one vector equality.
std::vector<std::u16string> names(const materials_array_2d& a)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < a.count; ++i) out.push_back(a.items[i].name.text);
    return out;
}

std::vector<std::u16string> names(const edgebands_array& a)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < a.count; ++i) out.push_back(a.items[i].name.text);
    return out;
}

// A settings object whose working folder is the test's scratch folder.
struct WorkingFolder {
    // Declared before settings, so it is constructed first and outlives settings; the constructor
    // hands its folder to settings as the working folder.
    Scratch dir;
    class project settings;
    WorkingFolder() { settings.WorkingDir = dir.folder(); }
};

// Sets the platform decimal separator to a comma for one scope and restores the earlier one on
// destruction, even when an assertion ends the test early.
class DecimalComma {
public:
    DecimalComma() : m_old(platform::decimalSeparator()) { platform::setDecimalSeparator(','); }
    ~DecimalComma() { platform::setDecimalSeparator(m_old); }

private:
    // The separator in force when the guard was made, put back by the destructor.
    char m_old;
};

} // namespace

// --- which file is read ------------------------------------------------------------

TEST(WorkingFolderCatalogs, XmlCatalogIsPreferredToTheOlderFile)
{
    WorkingFolder wf;
    materials_array_2d xml;
    // The xtx fixture holds entries with other names, so finding only this name shows the XML file
    // was read and the xtx file ignored.
    xml.add(material(u"Aus XML"));
    ASSERT_TRUE(SaveMaterialsXmlFile(xml, wf.dir.path("materials.xml")));
    wf.dir.copyFixture("materialstypes_v2.xtx", "materialstypes.xtx");
    wf.settings.load_materials_catalog();
    EXPECT_EQ(names(wf.settings.materials_catalog), std::vector<std::u16string>{u"Aus XML"});
}

TEST(WorkingFolderCatalogs, XmlThatDoesNotLoadIsNotFollowedByTheOlderFile)
{
    WorkingFolder wf;
    // edgebands.xml is present but does not parse; the expected result is the untouched entry, so
    // a failed XML load neither clears the catalog nor falls back to canttypes.xtx.
    wf.dir.copyFixture("not_xml.xml", "edgebands.xml");
    wf.dir.copyFixture("canttypes_v1.xtx", "canttypes.xtx");
    edgeband_as_number kept;
    kept.name.text = u"before";
    wf.settings.edge_band_catalog.add(kept);
    wf.settings.load_edge_bands_catalog();
    EXPECT_EQ(names(wf.settings.edge_band_catalog), std::vector<std::u16string>{u"before"});
}

TEST(WorkingFolderCatalogs, OlderFileAloneFillsTheCatalog)
{
    WorkingFolder wf;
    wf.dir.copyFixture("canttypes_v1.xtx", "canttypes.xtx");
    wf.settings.load_edge_bands_catalog();
    EXPECT_EQ(names(wf.settings.edge_band_catalog), (std::vector<std::u16string>{u"PVC 0.4", u"ABS 2"}));
    // With no materials file of either kind, loading leaves the catalog as it was, here empty.
    wf.settings.load_materials_catalog(); // neither materials file
    EXPECT_EQ(wf.settings.materials_catalog.count, 0);
}

TEST(WorkingFolderCatalogs, NoFileLeavesTheCatalogAndTheOlderReaderEmptiesIt)
{
    WorkingFolder wf;
    wf.settings.materials_catalog.add(material(u"before"));
    // No file at all: the existing entry stays, count 1.
    wf.settings.load_materials_catalog();
    EXPECT_EQ(wf.settings.materials_catalog.count, 1);
    // Called directly, the older reader starts from an empty catalog.
    wf.settings.read_legacy_materials();
    EXPECT_EQ(wf.settings.materials_catalog.count, 0);
}

TEST(WorkingFolderCatalogs, SaveWritesBothFilesAndBackupsWithOneStamp)
{
    WorkingFolder wf;
    ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/materials")));
    ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/edgebands")));
    wf.settings.materials_catalog.add(material(u"Eiche"));
    edgeband_as_number band;
    band.name.text = u"PVC";
    wf.settings.edge_band_catalog.add(band);
    // A fixed clock makes the backup names predictable; they are built from the first six fields
    // of the time, the seventh field does not appear.
    platform::setFixedLocalTime(platform::LocalDateTime{2024, 3, 9, 7, 5, 0, 999});
    wf.settings.save_catalogs_with_backup();
    // Resetting to the real clock keeps the fixed time from leaking into later tests.
    platform::setFixedLocalTime(std::nullopt);

    EXPECT_EQ(platform::listFiles(wf.dir.file("backup/materials")),
              std::vector<std::string>{"materials_2024_3_9_7_5_0.xml"});
    EXPECT_EQ(platform::listFiles(wf.dir.file("backup/edgebands")),
              std::vector<std::string>{"edgebands_2024_3_9_7_5_0.xml"});
    // The backup is byte-identical to the main file written in the same call.
    EXPECT_EQ(filetest::readBytes(wf.dir.file("materials.xml")),
              filetest::readBytes(wf.dir.file("backup/materials/materials_2024_3_9_7_5_0.xml")));

    // A fresh project reading the same folder shows both files round-trip their names.
    class project reloaded;
    reloaded.WorkingDir = wf.settings.WorkingDir;
    reloaded.load_materials_catalog();
    reloaded.load_edge_bands_catalog();
    EXPECT_EQ(names(reloaded.materials_catalog), std::vector<std::u16string>{u"Eiche"});
    EXPECT_EQ(names(reloaded.edge_band_catalog), std::vector<std::u16string>{u"PVC"});
}

// A private catalog's copies are as private as the catalog.
TEST(WorkingFolderCatalogs, BackupsAreNoMoreOpenThanTheirCatalogs)
{
    WorkingFolder wf;
    ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/materials")));
    ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/edgebands")));
    wf.settings.materials_catalog.add(material(u"Eiche"));
    // The first save only creates the main files so chmod has something to change; the second,
    // with the fixed clock, makes the backups checked below.
    wf.settings.save_catalogs_with_backup();
    ASSERT_EQ(::chmod(wf.dir.file("materials.xml").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(wf.dir.file("edgebands.xml").c_str(), 0640), 0);
    platform::setFixedLocalTime(platform::LocalDateTime{2024, 3, 9, 7, 5, 0, 999});
    wf.settings.save_catalogs_with_backup();
    platform::setFixedLocalTime(std::nullopt);
    const auto modeOf = [](const std::string& path) {
        struct stat st;
        // A failed stat yields 07777, which matches neither expected mode, so an absent backup
        // fails the check; the mask keeps the permission and special bits only.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    EXPECT_EQ(modeOf(wf.dir.file("backup/materials/materials_2024_3_9_7_5_0.xml")), 0600u);
    EXPECT_EQ(modeOf(wf.dir.file("backup/edgebands/edgebands_2024_3_9_7_5_0.xml")), 0640u);
}

TEST(WorkingFolderCatalogs, MissingBackupFoldersDoNotStopTheMainFiles)
{
    WorkingFolder wf;
    wf.settings.materials_catalog.add(material(u"Eiche"));
    // No backup folders were made; both main files are still expected, including edgebands.xml for
    // an empty catalog.
    wf.settings.save_catalogs_with_backup();
    EXPECT_TRUE(platform::fileExists(wf.dir.file("materials.xml")));
    EXPECT_TRUE(platform::fileExists(wf.dir.file("edgebands.xml")));
}

// A catalog file the system refuses (here immutable) is handed back to the
// caller to say, as it is, with no copy of what it would have held; the
// other catalog is saved with its copy as always.
TEST(WorkingFolderCatalogs, ARefusedCatalogIsHandedBackAndHasNoCopy)
{
    // Static so the captureless lambda handed to the attribute hook can read it without a capture.
    static std::string refusedName;
    for (const std::string file : {"materials.xml", "edgebands.xml"}) {
        SCOPED_TRACE(file);
        const std::string other = file == "materials.xml" ? "edgebands" : "materials";
        // Drops the four characters of ".xml": "materials.xml" gives "materials", the backup
        // folder's name.
        const std::string kind = file.substr(0, file.size() - 4);
        WorkingFolder wf;
        ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/materials")));
        ASSERT_TRUE(platform::makeFolders(wf.dir.file("backup/edgebands")));
        // What the refused file holds: a catalog of another name.
        wf.settings.materials_catalog.add(material(u"Ahorn"));
        edgeband_as_number band;
        band.name.text = u"ABS";
        wf.settings.edge_band_catalog.add(band);
        // Writes the first catalog to the file that will be refused, so its bytes are known as
        // held.
        ASSERT_TRUE(file == "materials.xml" ? wf.settings.save_materials_catalog()
                                            : wf.settings.save_edge_bands_catalog());
        const std::string held = filetest::readBytes(wf.dir.file(file));
        // The catalogs now differ from what the refused file holds, so an unchanged file shows
        // nothing was written.
        wf.settings.materials_catalog.clear();
        wf.settings.materials_catalog.add(material(u"Eiche"));
        wf.settings.edge_band_catalog.clear();
        band.name.text = u"PVC";
        wf.settings.edge_band_catalog.add(band);
        refusedName = wf.dir.file(file);
        // Only the path equal to refusedName reports as immutable; every other file gets default
        // attributes.
        platform::setFileAttributesForTests([](const std::string& path) {
            platform::FileAttributes attributes;
            attributes.immutable = path == refusedName;
            return attributes;
        });
        const std::vector<platform::WriteResult> notSaved = wf.settings.save_catalogs_with_backup();
        // Clearing the hook before any assertion keeps a failing case from leaving it set.
        platform::setFileAttributesForTests(nullptr);

        // Exactly one result comes back: the refused file; the other catalog's successful save
        // adds none.
        ASSERT_EQ(notSaved.size(), 1u);
        EXPECT_EQ(notSaved[0].refusal, platform::WriteRefusal::NotWritable);
        EXPECT_EQ(notSaved[0].because, platform::NotWritableBecause::Immutable);
        EXPECT_EQ(notSaved[0].path, wf.dir.file(file));
        EXPECT_EQ(filetest::readBytes(wf.dir.file(file)), held);
        // No backup is made for the refused catalog, while the other catalog gets its one backup
        // and its main file.
        EXPECT_TRUE(platform::listFiles(wf.dir.file("backup/" + kind)).empty());
        EXPECT_EQ(platform::listFiles(wf.dir.file("backup/" + other)).size(), 1u);
        EXPECT_TRUE(platform::fileExists(wf.dir.file(other + ".xml")));
    }
}

// --- the older text files ------------------------------------------------------------

TEST(LegacyMaterials, SingleByteNamesBelowVersionTwo)
{
    WorkingFolder wf;
    // Loading with no XML file present goes to this older file.
    wf.dir.copyFixture("materialstypes_v1.xtx", "materialstypes.xtx");
    wf.settings.load_materials_catalog();
    const materials_array_2d& m = wf.settings.materials_catalog;
    ASSERT_EQ(m.count, 3);
    EXPECT_EQ(m.items[0].name.text, u"Eiche \u00e4");
    EXPECT_EQ(m.items[0].color, 16777215);
    // The first entry has no picture, so its filename stays empty.
    EXPECT_TRUE(m.items[0].filename.empty());
    EXPECT_EQ(m.items[1].name.text, u"Nu\u00dfbaum");
    EXPECT_EQ(m.items[1].filename.text, u"nut.bmp");
    EXPECT_EQ(m.items[1].color, 0);
    EXPECT_EQ(m.items[2].name.text, u"Gr\u00fcn");
    EXPECT_EQ(m.items[2].color, 65280);
}

TEST(LegacyMaterials, Utf8NamesFromVersionTwo)
{
    WorkingFolder wf;
    wf.dir.copyFixture("materialstypes_v2.xtx", "materialstypes.xtx");
    // Calls the older reader directly, not through load_materials_catalog.
    wf.settings.read_legacy_materials();
    const materials_array_2d& m = wf.settings.materials_catalog;
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m.items[0].name.text, u"Ähre Birke");
    EXPECT_EQ(m.items[0].color, 255);
    EXPECT_EQ(m.items[1].name.text, u"Липа");
    EXPECT_EQ(m.items[1].filename.text, u"липа.bmp");
}

TEST(LegacyEdgeBands, EachVersionReadsItsFields)
{
    // With a comma in force, only the versions that use the user's separator see it; the cases
    // show each version's field set through its first entry.
    DecimalComma comma;
    const struct {
        const char* fixture;
        std::vector<std::u16string> names;
        fractional_double thickness;
        double price;
        int32_t color;
        std::u16string file;
    } cases[] = {
        // Versions 0 and 1: name and thickness only.
        {"canttypes_v1.xtx", {u"PVC 0.4", u"ABS 2"}, fraction(0.4), 0.0, 0, u""},
        // Version 2: single-byte names, a kind and a picture but no price.
        {"canttypes_v2.xtx", {u"Band \u00e9", u"Zweite"}, fraction(1.2), 0.0, 0, u"bild.bmp"},
        // Version 3: single-byte names, a price, a picture.
        {"canttypes_v3.xtx", {u"Kante \u00fc", u"PVC"}, fraction(0.8), 1.25, 0, u"band.bmp"},
        // Version 4: UTF-8 names; the thickness still a decimal whole part.
        {"canttypes_v4.xtx", {u"Kante ü"}, fraction(0.5), 2.5, 255, u""},
        // Version 5: the thickness as a fraction.
        {"canttypes_v5.xtx", {u"Half", u"Decimal"}, fraction(0, 1, 2), 3.0, 128, u""},
    };
    for (const auto& c : cases) {
        WorkingFolder wf;
        wf.dir.copyFixture(c.fixture, "canttypes.xtx");
        wf.settings.load_edge_bands_catalog();
        const edgebands_array& b = wf.settings.edge_band_catalog;
        EXPECT_EQ(names(b), c.names) << c.fixture;
        // An empty catalog has no items[0] to read; the names check above has already reported it.
        if (b.count == 0) continue;
        // Thickness is compared with ==, and its whole part is streamed to show the value read
        // when the check fails.
        EXPECT_TRUE(b.items[0].thickness == c.thickness) << c.fixture << " " << b.items[0].thickness.whole;
        EXPECT_DOUBLE_EQ(b.items[0].price, c.price) << c.fixture;
        EXPECT_EQ(b.items[0].color, c.color) << c.fixture;
        EXPECT_EQ(b.items[0].filename.text, c.file) << c.fixture;
    }
}

TEST(LegacyEdgeBands, LaterEntriesOfEachVersion)
{
    DecimalComma comma;
    WorkingFolder wf;
    wf.dir.copyFixture("canttypes_v3.xtx", "canttypes.xtx");
    // Version 3's second entry carries a price and a colour, checked below.
    wf.settings.read_legacy_edge_bands();
    ASSERT_EQ(wf.settings.edge_band_catalog.count, 2);
    EXPECT_TRUE(wf.settings.edge_band_catalog.items[1].thickness == fraction(0.4));
    EXPECT_DOUBLE_EQ(wf.settings.edge_band_catalog.items[1].price, 0.5);
    EXPECT_EQ(wf.settings.edge_band_catalog.items[1].color, 255);

    // Version 5 reads the user's decimal separator.
    wf.dir.copyFixture("canttypes_v5.xtx", "canttypes.xtx");
    // Reading a second file into the same settings gives a count of 2, not 4, so the reader
    // replaces the catalog rather than appending.
    wf.settings.read_legacy_edge_bands();
    ASSERT_EQ(wf.settings.edge_band_catalog.count, 2);
    // The second entry's thickness, written with the comma separator, comes back as 1.5.
    EXPECT_DOUBLE_EQ(FractionToDouble(wf.settings.edge_band_catalog.items[1].thickness), 1.5);
}

TEST(LegacyEdgeBands, CrLfAndATruncatedLastLine)
{
    // The fixture uses CR LF line ends and stops in the middle of its second entry.
    WorkingFolder wf;
    wf.dir.copyFixture("canttypes_crlf_truncated.xtx", "canttypes.xtx");
    wf.settings.read_legacy_edge_bands();
    const edgebands_array& b = wf.settings.edge_band_catalog;
    // The count promises four; the file holds one entry and the start of a
    // second, whose last line has no line end.
    ASSERT_EQ(names(b), (std::vector<std::u16string>{u"Oak veneer", u"Maple"}));
    // As in the version table, fraction takes a whole part then a numerator and denominator: here
    // 3/4.
    EXPECT_TRUE(b.items[0].thickness == fraction(0, 3, 4));
    EXPECT_DOUBLE_EQ(b.items[0].price, 1.5);
    EXPECT_EQ(b.items[0].filename.text, u"oak.bmp");
    EXPECT_TRUE(b.items[1].thickness == fraction(0, 1, 8));
    // The cut-short entry's unread price keeps its default of 0.
    EXPECT_DOUBLE_EQ(b.items[1].price, 0.0);
}

TEST(LegacyEdgeBands, FilesWithoutEntriesGiveAnEmptyCatalog)
{
    // Unlike an unloadable XML file, an older file that yields no entries replaces the "before"
    // entry with an empty catalog.
    for (const char* fixture : {"canttypes_garbled.xtx", "canttypes_version_only.xtx"}) {
        WorkingFolder wf;
        wf.dir.copyFixture(fixture, "canttypes.xtx");
        edgeband_as_number old;
        old.name.text = u"before";
        wf.settings.edge_band_catalog.add(old);
        wf.settings.load_edge_bands_catalog();
        EXPECT_EQ(wf.settings.edge_band_catalog.count, 0) << fixture;
    }
}

// Each text is version, count, then a name line and a line starting with the kind; the expected
// names show what is kept when the count or kind disagrees with the text.
TEST(LegacyTextReaders, CountsAndKindsThatDoNotFitTheText)
{
    const struct {
        const char* text;
        std::vector<std::u16string> names;
    } cases[] = {
        {"2\n0\nNever\n0 1\n", {}},
        {"2\n-5\nNever\n0 1\n", {}},
        {"2\n2000000000\nOnly\n0 1\n", {u"Only"}},
        // An unknown kind leaves the entry plain; the next starts on the next line.
        {"2\n2\nOdd\n7 12 13\nNext\n0 5\n", {u"Odd", u"Next"}},
        // A picture kind at the very end: the entry is kept without its file.
        {"2\n1\nCut short\n1", {u"Cut short"}},
        // A colour that is no number is left unread; the entries after it still come.
        {"2\n2\nBad colour\n0 abc\nNext\n0 5\n", {u"Bad colour", u"Next"}},
    };
    for (const auto& c : cases) {
        materials_array_2d m;
        // Reading stops at the end of the text, so a huge count yields only the one entry present,
        // and a count of 0 or below yields none.
        ReadLegacyMaterialsText(c.text, m);
        EXPECT_EQ(names(m), c.names) << c.text;
    }
    materials_array_2d m;
    // The unknown-kind case again, checking colours: the kind 7 entry keeps colour 0, while "0 5"
    // gives the next entry colour 5.
    ReadLegacyMaterialsText("2\n2\nOdd\n7 12 13\nNext\n0 5\n", m);
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m.items[0].color, 0);
    EXPECT_EQ(m.items[1].color, 5);
}

TEST(LegacyTextReaders, AZeroByteNeverCutsAName)
{
    using namespace std::string_literals;
    // Single bytes (version 1) and UTF-8 (version 2) alike: the 0 byte shows
    // as the replacement character, the rest of the name and the entries
    // after it stay, and the names come back whole from the catalog file.
    Scratch dir;
    // The same text is read once as version 1 and once as version 2.
    for (const char* version : {"1", "2"}) {
        SCOPED_TRACE(version);
        // The s suffix makes a std::string that keeps the embedded zero bytes; a plain literal
        // would end at the first one.
        const std::string text = version + "\n2\nOak\0wood\n0 5\n\0Pine\n0 6\n"s;
        materials_array_2d m;
        ReadLegacyMaterialsText(text, m);
        // A zero byte in the middle or at the start of a name both become U+FFFD.
        const std::vector<std::u16string> expected{u"Oak\uFFFDwood", u"\uFFFDPine"};
        EXPECT_EQ(names(m), expected);
        ASSERT_EQ(m.count, 2);
        // The second entry's colour still reads, so the zero byte did not shift the lines after
        // it.
        EXPECT_EQ(m.items[1].color, 6);

        // Saving and reloading as XML brings the U+FFFD names back unchanged.
        ASSERT_TRUE(SaveMaterialsXmlFile(m, dir.path("materials.xml")));
        materials_array_2d back;
        ASSERT_TRUE(LoadMaterialsXmlFile(back, dir.path("materials.xml")));
        EXPECT_EQ(names(back), expected);
    }
    edgebands_array b;
    // The edge-band reader turns the zero byte the same way.
    ReadLegacyEdgeBandsText("1\n1\nPVC\0 2\n0.4\n"s, b);
    EXPECT_EQ(names(b), std::vector<std::u16string>{u"PVC\uFFFD 2"});
}

TEST(WorkingFolderCatalogs, SaveKeepsACatalogFileThatDidNotLoad)
{
    WorkingFolder wf;
    // materials.xml does not load, and there is no edgebands.xml, only the older canttypes.xtx.
    wf.dir.copyFixture("not_xml.xml", "materials.xml");
    wf.dir.copyFixture("canttypes_v1.xtx", "canttypes.xtx");
    wf.settings.load_materials_catalog();
    wf.settings.load_edge_bands_catalog();
    wf.settings.save_catalogs_with_backup();

    // The unloadable file is moved aside byte for byte under the .damaged name and a fresh,
    // loadable materials.xml takes its place.
    EXPECT_EQ(filetest::readBytes(wf.dir.file("materials.xml.damaged")),
              filetest::readBytes(filetest::fixture("not_xml.xml")));
    materials_array_2d m;
    EXPECT_TRUE(LoadMaterialsXmlFile(m, wf.dir.path("materials.xml")));
    edgebands_array b;
    ASSERT_TRUE(LoadEdgeBandsXmlFile(b, wf.dir.path("edgebands.xml")));
    EXPECT_EQ(names(b), (std::vector<std::u16string>{u"PVC 0.4", u"ABS 2"}));
    // edgebands.xml did not exist before, so nothing was set aside for it.
    EXPECT_FALSE(platform::fileExists(wf.dir.file("edgebands.xml.damaged")));
}

TEST(WorkingFolderCatalogs, SaveNeverOverwritesAnEarlierDamagedCopyOrTheFile)
{
    WorkingFolder wf;
    // An earlier damaged copy already holds the .damaged name.
    filetest::writeBytes(wf.dir.file("materials.xml.damaged"), "first damaged copy");
    wf.dir.copyFixture("not_xml.xml", "materials.xml");
    wf.settings.load_materials_catalog();
    wf.settings.save_catalogs_with_backup();

    EXPECT_EQ(filetest::readBytes(wf.dir.file("materials.xml.damaged")), "first damaged copy");
    // The new copy takes .damaged2, leaving the earlier copy as it was.
    EXPECT_EQ(filetest::readBytes(wf.dir.file("materials.xml.damaged2")),
              filetest::readBytes(filetest::fixture("not_xml.xml")));
    materials_array_2d m;
    EXPECT_TRUE(LoadMaterialsXmlFile(m, wf.dir.path("materials.xml")));
}

// Every catalog writer takes the same first step: a file at its path that
// does not load as what it writes is set aside byte for byte; one that loads
// is replaced; a folder in the way writes nothing.
TEST(WorkingFolderCatalogs, EveryCatalogWriterSetsAsideWhatItCannotRead)
{
    using Writer = std::function<bool(const std::u16string&)>;
    // Built once and captured by reference in the first writer, so every write of it gives the
    // same file.
    const materials_array_2d materials = [] {
        materials_array_2d m;
        m.add(material(u"Oak"));
        return m;
    }();
    // Each writer is paired with a name for SCOPED_TRACE; all take the target path and report
    // success.
    const std::pair<const char*, Writer> writers[] = {
        {"materials", [&](const std::u16string& p) { return SaveMaterialsXmlFile(materials, p); }},
        {"edge bands", [](const std::u16string& p) { return SaveEdgeBandsXmlFile(edgebands_array(), p); }},
        {"library", [](const std::u16string& p) { return SaveExtraComponentsListXmlFile(p, TExtraComponentsList()); }},
        {"library array", [](const std::u16string& p) { return SaveExtraComponentsXmlFile(p, extra_components_array()); }},
        {"products", [](const std::u16string& p) { return SaveProductsXmlFile(p, products_array()); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        Scratch dir;
        // Cut short; then another catalog's file, which is no more this one.
        dir.copyFixture("not_xml.xml", "catalog.xml");
        // The first write sets the unloadable fixture aside as .damaged.
        ASSERT_TRUE(write(dir.path("catalog.xml")));
        EXPECT_EQ(filetest::readBytes(dir.file("catalog.xml.damaged")),
                  filetest::readBytes(filetest::fixture("not_xml.xml")));
        // The second write finds its own loadable file and replaces it with no second copy.
        ASSERT_TRUE(write(dir.path("catalog.xml")));
        EXPECT_FALSE(platform::fileExists(dir.file("catalog.xml.damaged2"))) << "a file that loads is replaced";
        // With .damaged taken, DamagedName gives .damaged2, the next name a copy would get.
        EXPECT_EQ(DamagedName(dir.path("catalog.xml")), dir.path("catalog.xml.damaged2"));

        // A folder at the target path makes the write fail and is left in place.
        ASSERT_TRUE(platform::makeFolders(dir.file("folder.xml")));
        EXPECT_FALSE(write(dir.path("folder.xml")));
        EXPECT_TRUE(platform::folderExists(dir.file("folder.xml")));
    }
    // What loads as one catalog is another's unreadable file.
    Scratch dir;
    // An edge-band file at the materials path does not load as materials.
    ASSERT_TRUE(SaveEdgeBandsXmlFile(edgebands_array(), dir.path("materials.xml")));
    const std::string bands = filetest::readBytes(dir.file("materials.xml"));
    ASSERT_TRUE(SaveMaterialsXmlFile(materials, dir.path("materials.xml")));
    // So the materials writer sets it aside byte for byte before writing.
    EXPECT_EQ(filetest::readBytes(dir.file("materials.xml.damaged")), bands);
}
