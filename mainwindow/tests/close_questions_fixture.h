#pragma once
// What the tests of the questions of the window's close share: the close
// asked for as a person asks for it (Exit from the menu, the close box as
// the window system presses it, the close box pressed while a run works),
// the jobs typed before it, and a stand-in for the person in front of the
// script that passes on every request it does not take itself.

#include "program_fixture.h"
#include "ui_events.h"

#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

namespace mwtest {

inline bool mainWindowIsOpen()
{
    return f2D && f2D->isVisible() && f2D->windowHandle() && f2D->windowHandle()->handle();
}

// The window's own close box as the window system presses it: queued to the
// window's QWindow and delivered by the event loop.
inline void pressTheWindowsCloseBox()
{
    QWindowSystemInterface::handleCloseEvent(f2D->windowHandle());
    QCoreApplication::processEvents();
}

inline void exitFromTheMenu()
{
    pickMenuItem(f2D->menuBar(), f2D->Exit1);
}

inline void typeJobToKeep()
{
    typeDemandRow(f2D->sgParts->firstDataRow(), QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("2"),
                  QStringLiteral("Oak"));
    typeStockRow(f2D->sgStock->firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"), QStringLiteral("5"),
                 QStringLiteral("Oak"));
}

// The job to keep and two materials of 30 pieces each: a run that reports
// progress before it ends, and is stopped within its first group.
inline void typeJobForARun()
{
    typeJobToKeep();
    const int demand = f2D->sgParts->firstDataRow();
    typeDemandRow(demand + 1, QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("30"),
                  QStringLiteral("Oak"));
    typeDemandRow(demand + 2, QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("30"),
                  QStringLiteral("Pine"));
    typeStockRow(f2D->sgStock->firstDataRow() + 1, QStringLiteral("2000"), QStringLiteral("1000"),
                 QStringLiteral("50"), QStringLiteral("Pine"));
}

// The window's close box pressed while a run works.
inline void closeDuringARun()
{
    bool closed = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, f2D, [&] {
        if (f2D->RunInProgress && f2D->ProgressCount >= 0 && !closed) {
            closed = true;
            pressTheWindowsCloseBox();
        }
    });
    timer.start(0);
    clickStart();
    EXPECT_TRUE(closed) << "the run ended before the close";
    // The close that follows a stopped run comes from the event loop.
    QCoreApplication::processEvents();
}

// A job typed into the window and closed while something asks; what the
// window must still hold when the close goes back.
class CloseQuestionsTest : public EmptyJobTest {
public:
    std::string stockFile() const { return platform::utf16ToUtf8(project.InventoryPathAndFileName); }
    std::string homePath() const { return home->path(); }

    // The stock file a link into a drive that is not there.
    void putTheStockBehindADeadLink()
    {
        std::filesystem::remove(stockFile());
        const std::string target = homePath() + "/drive-not-mounted/stock2d.xml";
        ASSERT_EQ(::symlink(target.c_str(), stockFile().c_str()), 0);
    }

    // The window still there with everything typed, the program not ending.
    void expectTheWindowWithEverythingTyped()
    {
        EXPECT_TRUE(mainWindowIsOpen());
        EXPECT_FALSE(gui::terminateRequested());
        EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("700"));
        EXPECT_EQ(stock().cellText(project.stock_length_col, stock().firstDataRow()), QStringLiteral("2800"));
        EXPECT_TRUE(f2D->DemandChanged);
    }

    // The window still closes once the person answers the demand's question
    // with No.
    void closeAtLast()
    {
        if (!mainWindowIsOpen())
            return;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QStringLiteral("The parts have been changed"));
        exitFromTheMenu();
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
    }
};

// Stands in front of the script for as long as it lives: every request goes
// on to the script, after `seen`, unless a test's own class takes it.
class InFrontOfTheScript : public gui::Responder {
public:
    InFrontOfTheScript()
        : m_script(*gui::Interaction::setResponder(this))
    {
    }
    ~InFrontOfTheScript() override { gui::Interaction::setResponder(&m_script); }
    InFrontOfTheScript(const InFrontOfTheScript&) = delete;
    InFrontOfTheScript& operator=(const InFrontOfTheScript&) = delete;

    gui::Answer message(const gui::Request& r) override
    {
        seen(r);
        return m_script.message(r);
    }
    std::optional<QString> input(const gui::Request& r) override
    {
        seen(r);
        return m_script.input(r);
    }
    std::optional<gui::FileChoice> openFile(const gui::Request& r) override
    {
        seen(r);
        return m_script.openFile(r);
    }
    std::optional<gui::FileChoice> saveFile(const gui::Request& r) override
    {
        seen(r);
        return m_script.saveFile(r);
    }
    std::optional<QString> folder(const gui::Request& r) override
    {
        seen(r);
        return m_script.folder(r);
    }
    std::optional<QColor> color(const gui::Request& r) override
    {
        seen(r);
        return m_script.color(r);
    }
    std::optional<QFont> font(const gui::Request& r) override
    {
        seen(r);
        return m_script.font(r);
    }
    bool print(const gui::Request& r, QPrinter& printer) override
    {
        seen(r);
        return m_script.print(r, printer);
    }
    int modal(const gui::Request& r, gui::Form& form) override
    {
        seen(r);
        return m_script.modal(r, form);
    }
    bool openUrl(const gui::Request& r) override
    {
        seen(r);
        return m_script.openUrl(r);
    }

protected:
    // Each request passed on, before the script answers it.
    virtual void seen(const gui::Request&) {}
    gui::Responder& script() { return m_script; }

private:
    gui::Responder& m_script;
};

} // namespace mwtest
