// Nothing typed into a catalog editor is dropped without a word: an editor
// over a file the system would refuse is refused before it opens, naming the
// file and why; an OK whose save is refused keeps the editor open with what
// was typed, to be saved by a later OK or left by Cancel. The same for every
// editor that saves a file: the materials, the edge bands, the extra
// components and the products. The system's refusal here is an attribute
// (append-only, immutable), which refuses root too, read through the file
// layer's seam.

#include "dialogs/cant_types.h"
#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_library.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "dialogs/product_commands.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"
#include "platform/write_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

const QString kCatalogCannotSave = QStringLiteral("Cannot save the file: ");
const QString kCatalogEditorNotOpened = QStringLiteral("The catalog editor does not open");

std::string catalogFileBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

int filesUnderWork(const std::string& folder)
{
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

// The one file the seam says is closed, and how.
std::string g_catalogClosedFile;
platform::FileAttributes g_catalogClosedAs;

platform::FileAttributes catalogClosedAttributes(const std::string& path)
{
    return path == g_catalogClosedFile ? g_catalogClosedAs : platform::FileAttributes();
}

class CatalogSaves : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        platform::setDecimalSeparator('.');
        std::filesystem::create_directories(work(""));
        settings.WorkingDir = QString::fromStdString(work("")).toStdU16String();
        settings.ExtraComponentsPathAndFileName = QString::fromStdString(work("extracomponents.xml")).toStdU16String();
        general = std::make_unique<TfTechnicalSettingsGeneral>();
        chooser = std::make_unique<TfChooseColorPattern>();
        materials = std::make_unique<TfMaterialsTypes2D>(*chooser);
        bands = std::make_unique<TfCantTypes>(*chooser, *general);
        components = std::make_unique<TfExtraComponents>();
        products = std::make_unique<TfPredefinedProducts>(*general, settings);
    }
    void TearDown() override
    {
        platform::setFileAttributesForTests(nullptr);
        products.reset();
        components.reset();
        bands.reset();
        materials.reset();
        chooser.reset();
        general.reset();
        platform::unguardAllFiles();
    }

    std::string work(const std::string& name) const { return home.file("work/" + name); }

    // An editor as the table drives it: its file, written holding one entry
    // "Old"; the command that opens it; its grid, OK and Cancel; and the
    // names its file and the session hold.
    struct Editor {
        const char* name;
        std::string file;
        std::function<void(CatalogSaves&)> write;
        std::function<int(CatalogSaves&)> command;
        std::function<gui::DataGrid&(CatalogSaves&)> grid;
        std::function<gui::Button*(CatalogSaves&)> ok;
        std::function<gui::Button*(CatalogSaves&)> cancel;
        std::function<std::vector<std::u16string>(CatalogSaves&)> inFile;
        std::function<std::vector<std::u16string>(CatalogSaves&)> inSession;
    };

    // The names of a catalog's entries.
    template <typename Array>
    static std::vector<std::u16string> names(const Array& array)
    {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < array.count; ++i)
            out.push_back(array.items[i].name.text);
        return out;
    }

    // A catalog the session's settings hold, given one entry "Old" and
    // saved to its file by `save`.
    template <typename Array, typename Save>
    void writeOld(Array& catalog, Save save, const std::string& file)
    {
        std::remove_pointer_t<decltype(catalog.items)> entry;
        entry.name.text = u"Old";
        catalog.add(entry);
        ASSERT_TRUE(save(catalog, wide(file)));
    }

    // The names in a catalog's file, as `load` reads them.
    template <typename Array, typename Load>
    std::vector<std::u16string> namesInFile(Load load, const std::string& file) const
    {
        Array read;
        load(read, wide(file));
        return names(read);
    }

    static std::vector<Editor> editors()
    {
        const auto libraryNames = [](const TExtraComponentsList& list) {
            std::vector<std::u16string> out;
            for (const TListaNode* node = list.head; node; node = node->next)
                out.push_back(TExtraComponentsList::NodeData(node)->name.text);
            return out;
        };
        return {
            {"materials", "materials.xml",
             [](CatalogSaves& t) { t.writeOld(t.settings.materials_catalog, SaveMaterialsXmlFile, "materials.xml"); },
             [](CatalogSaves& t) { return EditMaterialTypes(*t.materials, t.settings); },
             [](CatalogSaves& t) -> gui::DataGrid& { return *t.materials->pgMaterialsTypes; },
             [](CatalogSaves& t) { return t.materials->bbOk; }, [](CatalogSaves& t) { return t.materials->bbCancel; },
             [](CatalogSaves& t) { return t.namesInFile<materials_array_2d>(LoadMaterialsXmlFile, "materials.xml"); },
             [](CatalogSaves& t) { return names(t.settings.materials_catalog); }},
            {"edge bands", "edgebands.xml",
             [](CatalogSaves& t) { t.writeOld(t.settings.edge_band_catalog, SaveEdgeBandsXmlFile, "edgebands.xml"); },
             [](CatalogSaves& t) { return EditEdgeBandTypes(*t.bands, t.settings); },
             [](CatalogSaves& t) -> gui::DataGrid& { return *t.bands->pgCantTypes; },
             [](CatalogSaves& t) { return t.bands->bbOk; }, [](CatalogSaves& t) { return t.bands->bbCancel; },
             [](CatalogSaves& t) { return t.namesInFile<edgebands_array>(LoadEdgeBandsXmlFile, "edgebands.xml"); },
             [](CatalogSaves& t) { return names(t.settings.edge_band_catalog); }},
            {"extra components", "extracomponents.xml",
             [](CatalogSaves& t) {
                 auto* c = new extra_component;
                 c->name.text = u"Old";
                 t.library.Append(c);
                 ASSERT_TRUE(SaveExtraComponentsLibrary(QString::fromStdString(t.work("extracomponents.xml")), t.library));
             },
             [](CatalogSaves& t) { return EditExtraComponents(*t.components, t.settings, t.library); },
             [](CatalogSaves& t) -> gui::DataGrid& { return *t.components->pgExtraComponents; },
             [](CatalogSaves& t) { return t.components->bbOk; }, [](CatalogSaves& t) { return t.components->bbCancel; },
             [libraryNames](CatalogSaves& t) {
                 TExtraComponentsList read;
                 LoadExtraComponentsLibrary(*t.components, QString::fromStdString(t.work("extracomponents.xml")),
                                            QString::fromStdString(t.work("")), read);
                 return libraryNames(read);
             },
             [libraryNames](CatalogSaves& t) { return libraryNames(t.library); }},
            {"products", "products.xml",
             [](CatalogSaves& t) {
                 products_array list;
                 list.resize(1);
                 list.items[0].name.text = u"Old";
                 ASSERT_TRUE(SaveProductsXmlFile(t.wide("products.xml"), list));
             },
             [](CatalogSaves& t) { return EditSimpleProducts(*t.products, t.settings.WorkingDir); },
             [](CatalogSaves& t) -> gui::DataGrid& { return *t.products->sgProducts; },
             [](CatalogSaves& t) { return t.products->btnOk; }, [](CatalogSaves& t) { return t.products->bbCancel; },
             [](CatalogSaves& t) {
                 products_array read;
                 LoadProductsXmlFile(t.wide("products.xml"), read);
                 return names(read);
             },
             // The editor reads its file at each showing: the file is all
             // the session has.
             {}},
        };
    }

    std::u16string wide(const std::string& name) const { return QString::fromStdString(work(name)).toStdU16String(); }

    // The first entry renamed "New", as typed into its cell.
    static void typeNew(gui::DataGrid& grid)
    {
        ASSERT_TRUE(grid.setFocusCell(0, grid.fixedRows()));
        ASSERT_TRUE(grid.beginEdit(QStringLiteral("New")));
        ASSERT_TRUE(grid.commitEdit());
    }

    // The editor's file closed as `as` says, from now on.
    void closeFile(const Editor& editor, platform::FileAttributes as)
    {
        g_catalogClosedFile = work(editor.file);
        g_catalogClosedAs = as;
        platform::setFileAttributesForTests(catalogClosedAttributes);
    }

    platform::test::TempHome home;
    gui::test::Answers answers;
    class project settings;
    TExtraComponentsList library;
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfChooseColorPattern> chooser;
    std::unique_ptr<TfMaterialsTypes2D> materials;
    std::unique_ptr<TfCantTypes> bands;
    std::unique_ptr<TfExtraComponents> components;
    std::unique_ptr<TfPredefinedProducts> products;
};

struct CatalogClosing {
    const char* name;
    platform::FileAttributes as;
};

const CatalogClosing kCatalogClosings[] = {
    {"append-only", {true, false}},
    {"immutable", {false, true}},
};

// The command over a file the system would refuse: one box naming the file
// and why, no editor, nothing written anywhere.
TEST_F(CatalogSaves, AnEditorOverAFileThatMayNotBeWrittenDoesNotOpen)
{
    for (const Editor& editor : editors()) {
        for (const CatalogClosing& closing : kCatalogClosings) {
            SCOPED_TRACE(std::string(editor.name) + ", " + closing.name);
            std::filesystem::remove_all(work(""));
            std::filesystem::create_directories(work(""));
            settings.materials_catalog.clear();
            settings.edge_band_catalog.clear();
            library.Clear();
            editor.write(*this);
            const std::string before = catalogFileBytes(work(editor.file));
            closeFile(editor, closing.as);
            answers.expectMessage(kCatalogCannotSave + QString::fromStdString(work(editor.file)));
            EXPECT_EQ(editor.command(*this), gui::ModalResult::Cancel);
            answers.verifyDone();
            ASSERT_FALSE(answers.asked().empty());
            EXPECT_TRUE(answers.asked().back().text.contains(kCatalogEditorNotOpened)) << answers.asked().back().text.toStdString();
            platform::setFileAttributesForTests(nullptr);
            EXPECT_EQ(catalogFileBytes(work(editor.file)), before);
            EXPECT_EQ(filesUnderWork(work("")), 1);
        }
    }
}

// The file closed while the editor is open: OK says the refusal and the
// editor stays, the name typed in its cell, the file and the session as they
// were. The same OK once the file may be written again saves it; Cancel
// instead leaves the catalog as its file holds it.
TEST_F(CatalogSaves, ARefusedOkKeepsTheEditorWithWhatWasTyped)
{
    for (const Editor& editor : editors()) {
        for (const bool thenOk : {true, false}) {
            SCOPED_TRACE(std::string(editor.name) + (thenOk ? ", then OK" : ", then Cancel"));
            std::filesystem::remove_all(work(""));
            std::filesystem::create_directories(work(""));
            settings.materials_catalog.clear();
            settings.edge_band_catalog.clear();
            library.Clear();
            editor.write(*this);
            const std::string before = catalogFileBytes(work(editor.file));
            answers.expectModal([&](gui::Form& form) {
                gui::DataGrid& grid = editor.grid(*this);
                typeNew(grid);
                closeFile(editor, kCatalogClosings[1].as);
                answers.expectMessage(kCatalogCannotSave + QString::fromStdString(work(editor.file)));
                editor.ok(*this)->click();
                EXPECT_EQ(form.modalResult(), gui::ModalResult::None) << "the refused OK closed the editor";
                EXPECT_EQ(grid.cellText(0, grid.fixedRows()), QStringLiteral("New"));
                EXPECT_EQ(catalogFileBytes(work(editor.file)), before);
                EXPECT_EQ(filesUnderWork(work("")), 1) << "no copy of what was not saved";
                if (editor.inSession) {
                    EXPECT_EQ(editor.inSession(*this), std::vector<std::u16string>{u"Old"});
                }
                platform::setFileAttributesForTests(nullptr);
                (thenOk ? editor.ok(*this) : editor.cancel(*this))->click();
                return gui::ModalResult::None;
            });
            EXPECT_EQ(editor.command(*this), thenOk ? gui::ModalResult::Ok : gui::ModalResult::Cancel);
            answers.verifyDone();
            const std::vector<std::u16string> expected{thenOk ? u"New" : u"Old"};
            EXPECT_EQ(editor.inFile(*this), expected);
            if (editor.inSession) {
                EXPECT_EQ(editor.inSession(*this), expected);
            }
        }
    }
}

} // namespace
