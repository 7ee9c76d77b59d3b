// A catalog file the program could not read is the user's data: whatever
// writes that catalog next (an editor's OK, a name typed into a grid, a
// project load, the start's own additions) first sets the file aside as
// "<name>.damaged", byte for byte, and the start's message says so.

#include "dialogs/cant_types.h"
#include "dialogs/extra_components.h"
#include "dialogs/materials_types.h"
#include "mainwindow/app_forms.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/write_plan.h"
#include "program_fixture.h"
#include "library_editor.h"
#include "ui_events.h"

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;
using mwtest::readAll;

std::u16string widePath(const std::string& path)
{
    return platform::utf8ToUtf16(path);
}

// What a person types into the cell the keyboard is in, then Return.
void typeKeys(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// On a catalog editor the command opened: Add with the mouse, the name
// typed, OK with the mouse.
void addOnEditor(gui::Form& form, QToolBar* bar, QAction* add, gui::Button* ok, const QString& name)
{
    EXPECT_TRUE(gui::test::showActive(form));
    QTest::mouseClick(bar->widgetForAction(add), Qt::LeftButton);
    typeKeys(name);
    QTest::mouseClick(ok, Qt::LeftButton);
    form.hide();
}

class DamagedCatalog : public ProgramTest {
public:
    std::string scratch(const std::string& name) const { return home->file(name); }

protected:
    std::string work(const std::string& name) const { return workingDir() + name; }

    void SetUp() override
    {
        ProgramTest::SetUp();
        firstStart();
        closeQuietly();
    }
    void TearDown() override
    {
        closeQuietly();
        ProgramTest::TearDown();
    }

    // Three entries written to the catalog file, its last 40 bytes cut off.
    void damage(const std::string& file)
    {
        const std::string whole = home->file("whole.xml");
        if (file == "edgebands.xml") {
            edgebands_array bands;
            for (const char16_t* name : {u"abs white", u"abs black", u"oak veneer"}) {
                edgeband_as_number b;
                b.name.text = name;
                bands.add(b);
            }
            ASSERT_TRUE(SaveEdgeBandsXmlFile(bands, widePath(whole)));
        } else {
            materials_array_2d materials;
            for (const char16_t* name : {u"walnut", u"maple", u"cherry"}) {
                material_as_number_2d m;
                m.name.text = name;
                materials.add(m);
            }
            ASSERT_TRUE(SaveMaterialsXmlFile(materials, widePath(whole)));
        }
        damaged = readAll(whole);
        ASSERT_GT(damaged.size(), 40u);
        damaged.resize(damaged.size() - 40);
        ASSERT_TRUE(platform::writeFileAtomic(work(file), damaged));
    }

    // A later start, which says the catalog could not be read and under
    // which name it will be kept.
    void startWithDamaged(const std::string& file)
    {
        gui::resetTerminateRequest();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("The catalog could not be read: ") + QString::fromStdString(work(file)) +
                             QStringLiteral("\nThe catalog starts empty. The file is kept: it is set aside as \"") +
                             QString::fromStdString(file) + QStringLiteral(".damaged\" before the catalog is saved."));
        start();
        script.verifyDone();
        ASSERT_NE(f2D, nullptr);
        f2D->DemandChanged = false;
    }

    // The user's bytes are kept under the name the message gave, and the
    // catalog file reads and holds `added`.
    void expectKeptAndWritten(const std::string& file, const std::u16string& added)
    {
        EXPECT_EQ(readAll(work(file + ".damaged")), damaged);
        std::vector<std::u16string> names;
        if (file == "edgebands.xml") {
            edgebands_array bands;
            ASSERT_TRUE(LoadEdgeBandsXmlFile(bands, widePath(work(file))));
            for (int32_t i = 0; i < bands.count; ++i)
                names.push_back(bands.items[i].name.text);
        } else {
            materials_array_2d materials;
            ASSERT_TRUE(LoadMaterialsXmlFile(materials, widePath(work(file))));
            for (int32_t i = 0; i < materials.count; ++i)
                names.push_back(materials.items[i].name.text);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), added), names.end()) << platform::utf16ToUtf8(added);
    }

    std::string damaged;
};

TEST_F(DamagedCatalog, EveryWayOfWritingACatalogKeepsTheUnreadFileFirst)
{
    struct Way {
        const char* name;
        std::string file;
        std::function<void(DamagedCatalog&)> act;
        std::u16string added;
    };
    const Way ways[] = {
        {"the band editor's OK", "edgebands.xml",
         [](DamagedCatalog&) {
             gui::ScriptedResponder script(failOnSurprise);
             script.expectModal(
                 [](gui::Form& form) {
                     addOnEditor(form, fCantTypes->tbEdgeBandTypes, fCantTypes->btnAdd, fCantTypes->bbOk, QStringLiteral("pvc"));
                     return gui::ModalResult::None;
                 },
                 QStringLiteral("fCantTypes"));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miCantTypes);
             script.verifyDone();
         },
         u"pvc"},
        {"the materials editor's OK", "materials.xml",
         [](DamagedCatalog&) {
             gui::ScriptedResponder script(failOnSurprise);
             script.expectModal(
                 [](gui::Form& form) {
                     addOnEditor(form, fMaterialsTypes2D->ToolBar1, fMaterialsTypes2D->btnAdd, fMaterialsTypes2D->bbOk,
                                 QStringLiteral("teak"));
                     return gui::ModalResult::None;
                 },
                 QStringLiteral("fMaterialsTypes2D"));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miSheetBarTypes);
             script.verifyDone();
         },
         u"teak"},
        {"a band typed into the demand", "edgebands.xml",
         [](DamagedCatalog&) {
             gui::ScriptedResponder script(failOnSurprise);
             if (!f2D->cbCant->isChecked())
                 QTest::mouseClick(f2D->cbCant, Qt::LeftButton);
             gui::DataGrid& parts = *f2D->sgParts;
             parts.setFocus();
             ASSERT_TRUE(parts.setFocusCell(project.parts_band_top_col, parts.firstDataRow()));
             typeKeys(QStringLiteral("pvc"));
             script.verifyDone();
         },
         u"pvc"},
        {"a material typed into the demand", "materials.xml",
         [](DamagedCatalog&) {
             gui::ScriptedResponder script(failOnSurprise);
             gui::DataGrid& parts = *f2D->sgParts;
             parts.setFocus();
             ASSERT_TRUE(parts.setFocusCell(project.parts_material_col, parts.firstDataRow()));
             typeKeys(QStringLiteral("birch"));
             script.verifyDone();
         },
         u"birch"},
        {"a project loaded with its bands", "edgebands.xml",
         [](DamagedCatalog& t) {
             edgebands_array bands;
             edgeband_as_number b;
             b.name.text = u"maple edge";
             bands.add(b);
             const std::string file = t.scratch("project.xml");
             ASSERT_TRUE(SaveEdgeBandsXmlFile(bands, widePath(file)));
             gui::ScriptedResponder script(failOnSurprise);
             script.expectOpenFile(QString::fromStdString(file));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadeverything);
             script.verifyDone();
         },
         u"maple edge"},
        {"a project loaded with its materials", "materials.xml",
         [](DamagedCatalog& t) {
             materials_array_2d materials;
             material_as_number_2d m;
             m.name.text = u"ash";
             materials.add(m);
             const std::string file = t.scratch("project.xml");
             ASSERT_TRUE(SaveMaterialsXmlFile(materials, widePath(file)));
             gui::ScriptedResponder script(failOnSurprise);
             script.expectOpenFile(QString::fromStdString(file));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadeverything);
             script.verifyDone();
         },
         u"ash"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // An empty stock, so that the start itself adds no material.
        platform::deleteFile(work("stock2d.xml"));
        platform::deleteFile(work(way.file + ".damaged"));
        damage(way.file);
        startWithDamaged(way.file);
        EXPECT_EQ(readAll(work(way.file)), damaged) << "the start left the file as it is";
        way.act(*this);
        expectKeptAndWritten(way.file, way.added);
        closeQuietly();
    }
}

// The stock the first start left names materials; the start adds them to
// the empty catalog at once: the message said the file would be set aside,
// and so it is.
TEST_F(DamagedCatalog, TheStartsOwnAdditionsKeepTheUnreadFileFirst)
{
    damage("materials.xml");
    startWithDamaged("materials.xml");
    const QString stockMaterial = f2D->sgStock->cellText(project.stock_material_col, f2D->sgStock->firstDataRow());
    ASSERT_FALSE(stockMaterial.isEmpty());
    expectKeptAndWritten("materials.xml", stockMaterial.toStdU16String());
}

} // namespace

namespace {

// Another library opened in the extra-components editor and OK: the library
// is written to that file, and the settings on disk name it at once, so a
// process that dies before its normal exit finds it at the next start.
TEST_F(DamagedCatalog, TheLibraryPathIsStoredWhenTheLibraryIsWritten)
{
    {
        gui::ScriptedResponder script(failOnSurprise);
        start();
        script.verifyDone();
    }
    TExtraComponentsList other;
    auto screw = std::make_unique<extra_component>();
    screw->name.text = u"screw";
    other.Append(screw.release());
    const std::string otherFile = home->file("other library.xml");
    ASSERT_TRUE(SaveExtraComponentsListXmlFile(widePath(otherFile), other));

    mwtest::takeOnLibraryInItsEditor(otherFile);

    EXPECT_EQ(project.ExtraComponentsPathAndFileName, widePath(otherFile));
    EXPECT_NE(readAll(platform::Registry::storePath()).find(otherFile), std::string::npos);
}

} // namespace

namespace {

// The first start saves both catalogs, each with its time-stamped copy. A
// catalog file the system refuses (here one made immutable, which refuses
// root too) is said once, naming the file, and gets no copy of what it would
// have held; the other catalog is saved with its copy as always.
class FirstStartCatalogs : public ProgramTest {
protected:
    void TearDown() override
    {
        platform::setFileAttributesForTests(nullptr);
        closeQuietly();
        ProgramTest::TearDown();
    }
};

std::string g_immutableCatalog;

TEST_F(FirstStartCatalogs, ARefusedCatalogIsSaidOnceAndHasNoCopy)
{
    // The workshop's own stock of walnut, which the catalog holds already:
    // the start has nothing to add to it, and only its own save meets the
    // refusal.
    const std::string folder = workingDir();
    ASSERT_TRUE(platform::makeFolders(folder));
    stock_array_2d stock;
    stock_as_number_2d sheet;
    sheet.length = 2000;
    sheet.width = 1000;
    sheet.quantity = 2;
    sheet.material.text = u"walnut";
    stock.add_stock(sheet, 1);
    ASSERT_TRUE(SaveStockXmlFile(stock, widePath(folder + "stock2d.xml")));
    materials_array_2d held;
    material_as_number_2d walnut;
    walnut.name.text = u"walnut";
    held.add(walnut);
    g_immutableCatalog = folder + "materials.xml";
    ASSERT_TRUE(SaveMaterialsXmlFile(held, widePath(g_immutableCatalog)));
    const std::string before = readAll(g_immutableCatalog);
    platform::setFileAttributesForTests([](const std::string& path) {
        platform::FileAttributes attributes;
        attributes.immutable = path == g_immutableCatalog;
        return attributes;
    });
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        script.expectMessage(QStringLiteral("Cannot save the file: ") + QString::fromStdString(g_immutableCatalog));
        start();
        script.verifyDone();
    }
    platform::setFileAttributesForTests(nullptr);
    EXPECT_EQ(readAll(g_immutableCatalog), before);
    EXPECT_TRUE(platform::listFiles(folder + "backup/materials").empty());
    EXPECT_EQ(platform::listFiles(folder + "backup/edgebands").size(), 1u);
    EXPECT_TRUE(platform::fileExists(folder + "edgebands.xml"));
}

} // namespace
