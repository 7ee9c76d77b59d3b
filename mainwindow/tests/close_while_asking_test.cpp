// A close box pressed again while the window's own close is still asking
// (its questions, the demand's Save As, the folder chooser after a refused
// stock save) is no answer: the window, the box and everything typed stay
// until the person answers, and Cancel or No keeps them all. The second
// close comes as the window system sends it, through the platform's close
// path to the window's QWindow, while the box is showing.

#include "close_questions_fixture.h"

#include <filesystem>
#include <functional>
#include <string>

// Named apart: the tests are compiled in batches of files.
namespace closeagain {
namespace {

using mwtest::closeDuringARun;
using mwtest::exitFromTheMenu;
using mwtest::failOnSurprise;
using mwtest::mainWindowIsOpen;
using mwtest::pressTheWindowsCloseBox;
using mwtest::typeJobToKeep;

// Plays the impatient person in front of the script: when the request the
// row names is showing, the close box is pressed once more, and only then
// does the script answer it.
class ClosesAgainWhileAsked : public mwtest::InFrontOfTheScript {
public:
    explicit ClosesAgainWhileAsked(std::function<bool(const gui::Request&)> at)
        : m_at(std::move(at))
    {
    }

    int closes() const { return m_closes; }
    // Whether the window was still there after every close given.
    bool stayed() const { return m_stayed; }

private:
    void seen(const gui::Request& request) override
    {
        if (!m_at(request) || !mainWindowIsOpen())
            return;
        ++m_closes;
        pressTheWindowsCloseBox();
        m_stayed = m_stayed && mainWindowIsOpen();
    }

    std::function<bool(const gui::Request&)> m_at;
    int m_closes = 0;
    bool m_stayed = true;
};

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kStaysOpen = QStringLiteral("stays open");
const QString kRunStillGoing = QStringLiteral("The optimization is still running.");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");

using CloseWhileAskingTest = mwtest::CloseQuestionsTest;

struct CloseWhileAsking {
    const char* name;
    // The job typed and anything that makes the close ask, beyond the demand
    // changed; what puts it back so that the window can close at the end.
    std::function<void(CloseWhileAskingTest&)> prepare;
    std::function<void(CloseWhileAskingTest&)> undo;
    // The first close, the way the person asks for it.
    std::function<void()> close;
    // The answers, from the first box to the last, that keep the window.
    std::function<void(gui::ScriptedResponder&)> answers;
    // The box the close box is pressed again over.
    std::function<bool(const gui::Request&)> at;
};

// A failing row is named, not dumped.
void PrintTo(const CloseWhileAsking& row, std::ostream* out)
{
    *out << row.name;
}

bool boxAsks(const gui::Request& request, const QString& text)
{
    return request.text.contains(text);
}

// The demand offered for saving: Yes, then the Save As cancelled.
void demandSaveAsCancelled(gui::ScriptedResponder& script)
{
    script.expectQuestion(gui::Answer::Yes, kDemandChanged);
    script.expectSaveFile(std::nullopt);
    script.expectMessage(kStaysOpen, gui::MessageIcon::Warning);
}

// The job for a run stopped at the close; once the run has ended the
// window's own close asks about the demand.
void typeJobForARun(CloseWhileAskingTest&)
{
    mwtest::typeJobForARun();
}

void stopTheRunThenSaveAsCancelled(gui::ScriptedResponder& script)
{
    script.expectQuestion(gui::Answer::Yes, kRunStillGoing);
    demandSaveAsCancelled(script);
}

const CloseWhileAsking kCloseWhileAsking[] = {
    {"ExitThenTheDemandQuestion", [](CloseWhileAskingTest&) { typeJobToKeep(); }, {}, exitFromTheMenu,
     demandSaveAsCancelled,
     [](const gui::Request& r) { return boxAsks(r, kDemandChanged); }},
    {"ExitThenTheDemandsSaveAs", [](CloseWhileAskingTest&) { typeJobToKeep(); }, {}, exitFromTheMenu,
     demandSaveAsCancelled,
     [](const gui::Request& r) { return r.kind == gui::RequestKind::SaveFile; }},
    {"CloseBoxThenTheDemandsSaveAs", [](CloseWhileAskingTest&) { typeJobToKeep(); }, {}, pressTheWindowsCloseBox,
     demandSaveAsCancelled,
     [](const gui::Request& r) { return r.kind == gui::RequestKind::SaveFile; }},
    // A folder in the stock file's place: the save fails, names the file
    // and offers another working folder, then again.
    {"ExitThenTheFolderChooserAfterARefusedStockSave",
     [](CloseWhileAskingTest&) {
         typeJobToKeep();
         project.InventoryPathAndFileName = project.WorkingDir + u"blocked.xml";
         ASSERT_TRUE(platform::makeFolders(platform::utf16ToUtf8(project.InventoryPathAndFileName)));
     },
     [](CloseWhileAskingTest&) { project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml"; },
     exitFromTheMenu,
     [](gui::ScriptedResponder& script) {
         const QString ways = QStringLiteral("Yes: choose another working folder");
         script.expectQuestion(gui::Answer::Yes, ways);
         script.expectFolder(std::nullopt);
         script.expectQuestion(gui::Answer::Cancel, ways);
     },
     [](const gui::Request& r) { return r.kind == gui::RequestKind::Folder; }},
    // The stock file a link into a drive that is not there.
    {"ExitThenTheDeadLinkQuestion",
     [](CloseWhileAskingTest& test) {
         typeJobToKeep();
         test.putTheStockBehindADeadLink();
     },
     [](CloseWhileAskingTest& test) { std::filesystem::remove(test.stockFile()); }, exitFromTheMenu,
     [](gui::ScriptedResponder& script) { script.expectQuestion(gui::Answer::No, kCloseWithoutStock); },
     [](const gui::Request& r) { return boxAsks(r, kCloseWithoutStock); }},
    {"CloseDuringARunThenItsQuestion", typeJobForARun, {}, closeDuringARun, stopTheRunThenSaveAsCancelled,
     [](const gui::Request& r) { return boxAsks(r, kRunStillGoing); }},
    {"CloseAfterAStoppedRunThenTheDemandQuestion", typeJobForARun, {}, closeDuringARun, stopTheRunThenSaveAsCancelled,
     [](const gui::Request& r) { return boxAsks(r, kDemandChanged); }},
    {"CloseAfterAStoppedRunThenTheDemandsSaveAs", typeJobForARun, {}, closeDuringARun, stopTheRunThenSaveAsCancelled,
     [](const gui::Request& r) { return r.kind == gui::RequestKind::SaveFile; }},
};

class ClosingAgainWhileTheCloseAsks : public CloseWhileAskingTest,
                                      public ::testing::WithParamInterface<CloseWhileAsking> {};

TEST_P(ClosingAgainWhileTheCloseAsks, KeepsTheWindowTheBoxAndWhatWasTyped)
{
    const CloseWhileAsking& row = GetParam();
    row.prepare(*this);
    ASSERT_TRUE(f2D->DemandChanged);
    {
        gui::ScriptedResponder script(failOnSurprise);
        row.answers(script);
        ClosesAgainWhileAsked impatient(row.at);
        row.close();
        EXPECT_EQ(impatient.closes(), 1) << "the box was never shown";
        EXPECT_TRUE(impatient.stayed()) << "the window went with the question unanswered";
        script.verifyDone();
    }
    expectTheWindowWithEverythingTyped();
    // The window still answers a close of its own, once nothing asks.
    if (row.undo)
        row.undo(*this);
    closeAtLast();
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, ClosingAgainWhileTheCloseAsks, ::testing::ValuesIn(kCloseWhileAsking),
    [](const ::testing::TestParamInfo<CloseWhileAsking>& info) { return std::string(info.param.name); });

} // namespace
} // namespace closeagain
