// A close box pressed again while the window's own close is still asking
// (its questions, the demand's Save As, the folder chooser after a refused
// stock save) is no answer: the window, the box and everything typed stay
// until the person answers, and Cancel or No keeps them all. The second
// close comes as the window system sends it, through the platform's close
// path to the window's QWindow, while the box is showing.

#include "program_fixture.h"
#include "ui_events.h"

#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using mwtest::failOnSurprise;

bool mainWindowIsOpen()
{
    return f2D && f2D->isVisible() && f2D->windowHandle() && f2D->windowHandle()->handle();
}

// The close box as the window system presses it: queued to the window's
// QWindow and delivered by the event loop.
void pressTheCloseBox()
{
    QWindowSystemInterface::handleCloseEvent(f2D->windowHandle());
    QCoreApplication::processEvents();
}

// Plays the impatient person in front of the script: when the request the
// row names is showing, the close box is pressed once more, and only then
// does the script answer it.
class ClosesAgainWhileAsked : public gui::Responder {
public:
    explicit ClosesAgainWhileAsked(std::function<bool(const gui::Request&)> at)
        : m_at(std::move(at)), m_script(*gui::Interaction::setResponder(this))
    {
    }
    ~ClosesAgainWhileAsked() override { gui::Interaction::setResponder(&m_script); }
    ClosesAgainWhileAsked(const ClosesAgainWhileAsked&) = delete;
    ClosesAgainWhileAsked& operator=(const ClosesAgainWhileAsked&) = delete;

    int closes() const { return m_closes; }
    // Whether the window was still there after every close given.
    bool stayed() const { return m_stayed; }

    gui::Answer message(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.message(r);
    }
    std::optional<QString> input(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.input(r);
    }
    std::optional<gui::FileChoice> openFile(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.openFile(r);
    }
    std::optional<gui::FileChoice> saveFile(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.saveFile(r);
    }
    std::optional<QString> folder(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.folder(r);
    }
    std::optional<QColor> color(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.color(r);
    }
    std::optional<QFont> font(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.font(r);
    }
    bool print(const gui::Request& r, QPrinter& printer) override
    {
        closeIfDue(r);
        return m_script.print(r, printer);
    }
    int modal(const gui::Request& r, gui::Form& form) override
    {
        closeIfDue(r);
        return m_script.modal(r, form);
    }
    bool openUrl(const gui::Request& r) override
    {
        closeIfDue(r);
        return m_script.openUrl(r);
    }

private:
    void closeIfDue(const gui::Request& request)
    {
        if (!m_at(request) || !mainWindowIsOpen())
            return;
        ++m_closes;
        pressTheCloseBox();
        m_stayed = m_stayed && mainWindowIsOpen();
    }

    std::function<bool(const gui::Request&)> m_at;
    gui::Responder& m_script;
    int m_closes = 0;
    bool m_stayed = true;
};

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kStaysOpen = QStringLiteral("stays open");
const QString kRunStillGoing = QStringLiteral("The optimization is still running.");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");

class CloseWhileAskingTest : public mwtest::EmptyJobTest {
public:
    std::string stockFile() const { return platform::utf16ToUtf8(project.InventoryPathAndFileName); }
    std::string homePath() const { return home->path(); }
};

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

void typeJobToKeep()
{
    mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), QStringLiteral("700"), QStringLiteral("300"),
                          QStringLiteral("2"), QStringLiteral("Oak"));
    mwtest::typeStockRow(f2D->sgStock->firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"),
                         QStringLiteral("5"), QStringLiteral("Oak"));
}

void exitFromTheMenu()
{
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
}

// The demand offered for saving: Yes, then the Save As cancelled.
void demandSaveAsCancelled(gui::ScriptedResponder& script)
{
    script.expectQuestion(gui::Answer::Yes, kDemandChanged);
    script.expectSaveFile(std::nullopt);
    script.expectMessage(kStaysOpen, gui::MessageIcon::Warning);
}

// A close box pressed while a run works, and Yes to stopping it: once the
// run has ended the window's own close asks about the demand.
void closeDuringARun()
{
    bool closed = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, f2D, [&] {
        if (f2D->RunInProgress && f2D->ProgressCount >= 0 && !closed) {
            closed = true;
            pressTheCloseBox();
        }
    });
    timer.start(0);
    mwtest::clickStart();
    EXPECT_TRUE(closed) << "the run ended before the close";
    // The close that follows the run comes from the event loop.
    QCoreApplication::processEvents();
}

// Two materials of 30 pieces each: a run that reports progress before it
// ends, and is stopped within its first group.
void typeJobForARun(CloseWhileAskingTest&)
{
    typeJobToKeep();
    const int demand = f2D->sgParts->firstDataRow();
    mwtest::typeDemandRow(demand + 1, QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("30"),
                          QStringLiteral("Oak"));
    mwtest::typeDemandRow(demand + 2, QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("30"),
                          QStringLiteral("Pine"));
    mwtest::typeStockRow(f2D->sgStock->firstDataRow() + 1, QStringLiteral("2000"), QStringLiteral("1000"),
                         QStringLiteral("50"), QStringLiteral("Pine"));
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
    {"CloseBoxThenTheDemandsSaveAs", [](CloseWhileAskingTest&) { typeJobToKeep(); }, {}, pressTheCloseBox,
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
         std::filesystem::remove(test.stockFile());
         const std::string target = test.homePath() + "/drive-not-mounted/stock2d.xml";
         ASSERT_EQ(::symlink(target.c_str(), test.stockFile().c_str()), 0);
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
    EXPECT_TRUE(mainWindowIsOpen());
    EXPECT_FALSE(gui::terminateRequested());
    EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("700"));
    EXPECT_EQ(stock().cellText(project.stock_length_col, stock().firstDataRow()), QStringLiteral("2800"));
    EXPECT_TRUE(f2D->DemandChanged);
    // The window still answers a close of its own, once nothing asks.
    if (row.undo)
        row.undo(*this);
    if (mainWindowIsOpen()) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kDemandChanged);
        exitFromTheMenu();
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, ClosingAgainWhileTheCloseAsks, ::testing::ValuesIn(kCloseWhileAsking),
    [](const ::testing::TestParamInfo<CloseWhileAsking>& info) { return std::string(info.param.name); });

} // namespace
