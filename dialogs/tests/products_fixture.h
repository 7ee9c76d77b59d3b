/*
 * Builders return plain values. makeProduct gives each product a fresh TSimpleExtraComponentsList,
 * even when it has no components, and appends a new heap copy of each component to it. The fixture
 * points the project's WorkingDir at the temporary work folder before it builds the editor,
 * because the editor takes the general settings and the project by reference. TearDown destroys
 * the editor before the general settings and releases every file guard, so the next test starts
 * unguarded.
 */
#pragma once
// What the tests of the simple products share: records made in one line,
// and a fixture with a working folder, the settings, the general settings
// (fractions to 1/16) and the products editor, all in a temporary home.

#include "dialogs/predefined_products.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace producttest {

inline part_as_number_2d piece(const char16_t* length, const char16_t* width, int32_t quantity,
                               const char16_t* material = u"")
{
    part_as_number_2d p;
    // Lengths and widths go through ParseFraction, so mixed numbers such as u"716 3/8" and
    // decimals such as u"396.5" are both accepted.
    p.length = ParseFraction(length);
    p.width = ParseFraction(width);
    p.quantity = quantity;
    p.material.text = material;
    return p;
}

inline simple_extra_component component(const char16_t* name, double quantity)
{
    simple_extra_component c;
    c.name.text = name;
    c.quantity = quantity;
    return c;
}

inline product makeProduct(const char16_t* name, std::initializer_list<part_as_number_2d> parts,
                           std::initializer_list<simple_extra_component> components = {}, const char16_t* label = u"")
{
    product p;
    p.name.text = name;
    p.label.text = label;
    // The array is sized first and then filled by index, so the count always equals the number of
    // parts given.
    p.parts.resize(static_cast<int32_t>(parts.size()));
    int32_t i = 0;
    for (const part_as_number_2d& part : parts)
        p.parts.items[i++] = part;
    // A new list for every product, so products built here never share a component list.
    p.extra_components = new TSimpleExtraComponentsList;
    for (const simple_extra_component& c : components)
        p.extra_components->Append(new simple_extra_component(c));
    return p;
}

inline products_array catalogue(std::initializer_list<product> items)
{
    products_array a;
    // Sized to the number of products given, then filled in order, so the first product is at
    // index 0.
    a.resize(static_cast<int32_t>(items.size()));
    int32_t i = 0;
    for (const product& p : items)
        a.items[i++] = p;
    return a;
}

inline std::string readBytes(const std::string& path)
{
    std::string bytes;
    // The result of readFile is not checked; tests compare the returned bytes with what they
    // expect.
    platform::readFile(path, bytes);
    return bytes;
}

// Counts the entries directly inside the folder, files and subfolders alike, without descending
// into them; a missing folder counts as 0.
inline int filesIn(const std::string& folder)
{
    if (!std::filesystem::exists(folder))
        return 0;
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

class ProductsFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        platform::setDecimalSeparator('.');
        // The settings exist and point at the work folder before the editor is constructed from
        // them.
        settings = std::make_unique<class project>();
        settings->WorkingDir = dir();
        std::filesystem::create_directories(home.file("work"));
        general = std::make_unique<TfTechnicalSettingsGeneral>();
        general->cbRoundFractionsTo->setCurrentIndex(3); // 1/16
        // The editor holds references to general and settings, so both must outlive it; TearDown
        // resets it first.
        editor = std::make_unique<TfPredefinedProducts>(*general, *settings);
    }
    void TearDown() override
    {
        editor.reset();
        general.reset();
        platform::unguardAllFiles();
    }

    // Ends in a slash and is converted to UTF-16 for the editor's and the loaders' folder
    // parameters.
    std::u16string dir() const { return QString::fromStdString(home.file("work/")).toStdU16String(); }
    std::string work(const std::string& name) const { return home.file("work/" + name); }
    std::u16string wide(const std::string& name) const { return QString::fromStdString(work(name)).toStdU16String(); }
    // Written as another program writes: the editor's stamp of what it
    // read last does not hold it back (the next opening reads it anew).
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        platform::unguardAllFiles();
        ASSERT_TRUE(platform::writeFileAtomic(work(name), bytes));
    }
    void saveCatalogue(const products_array& products) const
    {
        // The guards are released first, so the editor's record of the last read does not stand in
        // the way of this write.
        platform::unguardAllFiles();
        ASSERT_TRUE(SaveProductsXmlFile(wide("products.xml"), products));
    }
    products_array savedCatalogue(const std::string& name = "products.xml") const
    {
        products_array read;
        // On a failed load, the failure message names the file; the returned array is then
        // whatever the loader left in it.
        EXPECT_TRUE(LoadProductsXmlFile(wide(name), read)) << name;
        return read;
    }

    gui::DataGrid& products() { return *editor->sgProducts; }
    gui::DataGrid& pieces() { return *editor->sgProductDefinition; }
    gui::DataGrid& components() { return *editor->sgExtra; }

    platform::test::TempHome home;
    std::unique_ptr<class project> settings;
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfPredefinedProducts> editor;
    gui::test::Answers answers;
};

} // namespace producttest
