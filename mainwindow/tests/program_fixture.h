#pragma once
// The whole program started in temporary folders: the key, every form, the
// English texts and the settings object, then the main window shown so its
// first show runs; and the close, the loop's end and the teardown.

#include "dialogs/technical_settings_general.h"
#include "control/cutting_software_2d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/program.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "model/demand_files.h"
#include "model/project_settings.h"
#include "platform/files.h"
#include "platform/gui/application.h"
#include "platform/gui/scripted_responder.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <plans_key_for_tests.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace mwtest {

// For a scripted responder: a dialog the test did not expect fails it.
inline void failOnSurprise(const QString& what)
{
    ADD_FAILURE() << what.toStdString();
}

inline std::string readAll(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

// The demand's rows as a file holds them: each quantity, or "(unreadable)".
inline std::string demandQuantitiesIn(const std::string& path)
{
    parts_array_2d parts;
    TSimpleExtraComponentsList* none = nullptr;
    if (!LoadDemandXmlFile(platform::utf8ToUtf16(path), parts, none))
        return "(unreadable)";
    delete none;
    std::string quantities;
    for (int i = 0; i < parts.count; ++i)
        quantities += std::to_string(parts.items[i].quantity) + ' ';
    return quantities;
}

// Every file under a folder, links not followed, with what it holds, by
// its full path.
inline std::map<std::string, std::string> everyFile(const std::string& folder)
{
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && !it->is_symlink())
            found[it->path().string()] = readAll(it->path().string());
    return found;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<platform::test::TempHome>();
        const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
        m_oldDocuments = documents ? std::optional<std::string>(documents) : std::nullopt;
        ::setenv("XDG_DOCUMENTS_DIR", (home->path() + "/Documents").c_str(), 1);
        resetProject();
        gui::resetTerminateRequest();
        SetCommandLineArguments({});
    }
    void TearDown() override
    {
        if (f2D)
            stop();
        resetProject();
        if (m_oldDocuments)
            ::setenv("XDG_DOCUMENTS_DIR", m_oldDocuments->c_str(), 1);
        else
            ::unsetenv("XDG_DOCUMENTS_DIR");
        home.reset();
    }
    static void resetProject()
    {
        project.set_defaults();
        project.materials_catalog.clear();
        project.edge_band_catalog.clear();
        project.parameters = parameters_as_number_2d();
        project.WorkingDir.clear();
    }

    // The entry function's steps up to the first show, which runs inside.
    void start()
    {
        StartProgram();
        f2D->show();
        QCoreApplication::processEvents();
    }
    // The first start on a fresh home: the language box and the licence
    // answered with OK, and nothing else asked.
    void firstStart()
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
    }
    // A later start that tells `said` (each a message, in this order) and
    // asks nothing else; what it told, each in full.
    QStringList startTelling(const QStringList& said)
    {
        gui::resetTerminateRequest();
        gui::ScriptedResponder script(failOnSurprise);
        for (const QString& text : said)
            script.expectMessage(text);
        start();
        script.verifyDone();
        QStringList told;
        for (const gui::Request& request : script.asked())
            told << request.text;
        return told;
    }
    // The person closes the window; then the loop's end and the teardown.
    void closeAndStop()
    {
        f2D->close();
        stop();
    }
    // The usual end of a window test: nothing left to ask about the demand,
    // and any other question taken as its default answer.
    void closeQuietly()
    {
        if (!f2D)
            return;
        gui::ScriptedResponder script;
        f2D->DemandChanged = false;
        closeAndStop();
    }
    void stop()
    {
        EndProgram();
        platform::Registry::flush();
        resetProject();
    }

    std::string workingDir() const { return home->path() + "/Documents/Brenvik/Sawrill 5/"; }

    gui::DataGrid& parts() { return *f2D->sgParts; }
    gui::DataGrid& stock() { return *f2D->sgStock; }

    std::unique_ptr<platform::test::TempHome> home;
    // As the desktop had it: none, where it sets none.
    std::optional<std::string> m_oldDocuments;
};

// A sheet plan of the window's changed behind its back, as no command
// does: a test's way to a plan the program itself would not make.
inline Solution2D& sheetPlanToChange(int i)
{
    return *static_cast<Solution2D*>(g_engine->solutions_2d(PlansKeyForTests::key()).GetAt(i));
}

// Where a person's keys go: the cell's open editor (the part of it that
// holds the keyboard), else the grid.
inline QWidget* keyTarget(gui::DataGrid& grid)
{
    QWidget* editor = grid.editorWidget();
    if (!editor)
        return &grid;
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == editor || editor->isAncestorOf(focused)) ? focused : editor;
}

// Keys for each character of a text, as a keyboard sends them: a character
// QTest knows by its key with that key, any other as the text alone.
inline void typeKeys(gui::DataGrid& grid, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(keyTarget(grid), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, keyTarget(grid), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into a cell the way a person does: the cell selected, the text typed
// (its first key opens the cell's editor; an emptied cell is opened with F2
// and its text taken back key by key), then Return. The grid's editor, its
// checks and its commit run as they run for the person; a text the grid
// refuses fails the test.
inline void type(gui::DataGrid& grid, int col, int row, const QString& text)
{
    ASSERT_TRUE(grid.setFocusCell(col, row));
    ASSERT_FALSE(grid.isEditing());
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_F2);
        ASSERT_TRUE(grid.isEditing()) << "no editor in column " << col;
        for (int n = grid.editorText().size(); n > 0 && !grid.editorText().isEmpty(); --n)
            QTest::keyClick(keyTarget(grid), Qt::Key_Backspace);
    } else {
        typeKeys(grid, text);
        ASSERT_TRUE(grid.isEditing()) << "no editor in column " << col;
    }
    ASSERT_EQ(grid.editorText(), text) << "column " << col;
    QTest::keyClick(keyTarget(grid), Qt::Key_Return);
    ASSERT_FALSE(grid.isEditing()) << "the grid refused " << text.toStdString() << " in column " << col;
}


// Start on the tool bar, clicked as the person clicks it: a Start that is
// hidden or greyed out fails the test instead of running.
inline void clickStart()
{
    QWidget* start = f2D->btnStart;
    ASSERT_TRUE(start->isVisible() && start->isEnabled()) << "Start cannot be clicked";
    QTest::mouseClick(start, Qt::LeftButton);
}

// Types a demand or stock row (length, width, quantity, material) into grid
// row `row`, adding rows with the grid's Add command until it exists.
inline void typeDemandRow(int row, const QString& length, const QString& width, const QString& quantity,
                          const QString& material)
{
    gui::DataGrid& g = *f2D->sgParts;
    while (g.rowCount() <= row)
        f2D->btnAdaugaBucataComandaClick();
    type(g, project.parts_length_col, row, length);
    type(g, project.parts_width_col, row, width);
    type(g, project.parts_quantity_col, row, quantity);
    type(g, project.parts_material_col, row, material);
}

inline void typeStockRow(int row, const QString& length, const QString& width, const QString& quantity,
                         const QString& material)
{
    gui::DataGrid& g = *f2D->sgStock;
    while (g.rowCount() <= row)
        f2D->btnAdaugaBucataDepozitClick();
    type(g, project.stock_length_col, row, length);
    type(g, project.stock_width_col, row, width);
    type(g, project.stock_quantity_col, row, quantity);
    type(g, project.stock_material_col, row, material);
}

// A program past its first start, shown, with no question pending.
class StartedProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        gui::ScriptedResponder script;
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        start();
        script.verifyDone();
        f2D->DemandChanged = false;
        // The weakest optimisation: the tests look at what the window does
        // with a plan, not at how good the plan is, and runs stay quick.
        if (fTechnicalSettingsGeneral)
            fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
    }
};

// A started program on a window of a fixed size with an empty demand and
// stock, for tests that type their own job; it closes without questions.
class EmptyJobTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }
};

} // namespace mwtest
