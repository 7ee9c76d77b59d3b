#pragma once
// A main window on default settings whose outside parts are recorded: each
// hook of the invalidation notes its name, the settings-dialog queries answer
// from fields the test sets, and every message is answered from a script.

#include "mainwindow/tf2d.h"
#include "mw_test_support.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <memory>
#include <string>
#include <vector>

namespace mwtest {

class Tf2DFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        window = std::make_unique<Tf2D>();
        project.WorkingDir = platform::utf8ToUtf16(home.path() + "/");
        window->ApplyOptionLayouts();
        ResultsHooks& h = window->m_resultsHooks;
        h.disableAccept = noteLeave("accept");
        h.clearStatistics = note("statistics");
        h.clearResults2D = noteLeave("results2d");
        h.clearResults1D = noteLeave("results1d");
        h.saveHistory1D = note("history1d");
        h.saveHistory2D = note("history2d");
        h.clearDemandExtraComponents = note("extras");
        h.disableComputePrice = note("computePrice");
        h.disableUndoAccept = noteLeave("undoAccept");
        h.clearRunMenu = note("runMenu");
        h.updateResultsToolbar = note("toolbar");
        window->m_editingSettings.sameTrimForAllEdges = [this] { return sameTrim; };
        window->m_editingSettings.sameEdgeBandForAllEdges = [this] { return sameBand; };
        window->m_editingSettings.sameGrindingForAllEdges = [this] { return sameGrinding; };
    }
    void TearDown() override
    {
        window.reset();
        SettingsFixture::TearDown();
    }

    std::function<void()> note(const char* name)
    {
        return [this, name] { log.push_back(name); };
    }
    // The steps lent the leave to drop the plans.
    std::function<void(const PlansMayGo&)> noteLeave(const char* name)
    {
        return [this, name](const PlansMayGo&) { log.push_back(name); };
    }

    gui::DataGrid& parts() { return *window->sgParts; }
    gui::DataGrid& stock() { return *window->sgStock; }

    platform::test::TempHome home;
    std::unique_ptr<Tf2D> window;
    std::vector<std::string> log;
    bool sameTrim = false;
    bool sameBand = false;
    bool sameGrinding = false;
};

} // namespace mwtest
