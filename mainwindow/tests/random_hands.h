#pragma once
// Random hands on the real window: a seed gives a session of clicks, drags,
// wheel turns, keys, texts typed and left open in cells, pastes of odd
// texts, runs, Accept and Undo Accept and switches of the job between
// sheets and bars, each sent as the window system sends it (to the window,
// which hands it on), with every box answered at random from the seed.
// Nothing is drawn from the engines' generator, so a seed replays alone:
// the events sent are listed when a case fails, and when the sanitizers end
// the process.
//
// A session is the same on every replay as long as the runs end by
// themselves; a run stopped for length stops at the first look after its
// bound, which the time the machine takes can move a little, and the keys
// and clicks sent while a run goes land where its progress calls let them.
//
// The hands aim at the plans: the job is brought back now and then as a
// person mends what a box complained of, and presses and drags go to the
// plan picture, the parking strip, the parked pieces and the sheet tabs far
// more often than a pick among all widgets would send them there.

#include "random_hands_responder.h"
#include "random_hands_watchdog.h"

#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "platform/gui/data_grid.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace mwtest {

class RandomHands : public QObject {
public:
    // `restart` ends the program and starts it again (the person closed it).
    RandomHands(std::uint64_t seed, const QString& home, std::function<void()> restart);
    ~RandomHands() override;

    // Sends `count` events; stops early once a case has failed.
    void play(int count);
    // The end of every session: the window still does its work. A valid
    // job brought back, F9 makes plans, they are drawn and Accept is on.
    // A session that made no plan on its way fails too.
    void checkTheWindowStillWorks();
    // The events sent so far, one a line, with how to replay them alone.
    std::string transcript() const;
    // Runs the hands started that made plans.
    int runsWithPlans() const { return m_runsWithPlans; }
    double processorSeconds() const
    {
        return std::chrono::duration<double>(m_watchdog.processorTime() - m_began).count();
    }

    // A run is stopped with Stop past this many progress calls (the sample
    // job takes about five thousand) or this much processor time of the
    // window's thread, whichever comes first: neither is stretched by a
    // machine busy with other work, as the time on the clock is.
    static constexpr int kProgressBound = 20000;
    static constexpr std::chrono::seconds kRunProcessorBound{15};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void oneEvent();
    void settle();
    void note(const QString& line);

    // The window the pointer is over: an open popup most of the time, else
    // the main window or another window shown beside it.
    QWidget* pickWindow(Dice& dice);
    // A point of a widget shown in `top`, in top's coordinates: in the
    // result area about half the time it is shown.
    bool pickPoint(Dice& dice, QWidget* top, QPoint& at, QString& what);
    bool pickAnyPoint(Dice& dice, QWidget* top, QPoint& at, QString& what);
    static QString describe(const QWidget* w);
    static QString pointName(QWidget* top, QPoint at);
    QWindow* keyWindow() const;

    // The result area (random_hands_results.cpp): the plan picture, the
    // parking strip and its pieces, the sheet tabs.
    bool resultAreaShown() const;
    bool pickResultPoint(Dice& dice, QPoint& at, QString& what);
    // A piece dragged across the plan, to the strip or back from it, the
    // right button pressed on the way now and then.
    void dragOnPlan();

    void click(Qt::MouseButton button, bool twice);
    void drag();
    void wheel();
    void typeText(const QString& text);
    void key();
    void typeIntoCell();
    void paste();
    void run();
    void accept();
    void undoAccept();
    void switchJob();
    void clickAt(QWidget* top, QPoint at, const QString& what);
    void typeColumn(gui::DataGrid& grid, int col, const std::function<QString()>& value);
    // The mouse let go, maybe after the event loop has turned (and freed
    // what the press queued for freeing), to whatever window now has it.
    void release(QPointer<QWindow> window, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint at);

    // A valid job brought back, as a person who got a box mends what it
    // complained of: the demand and the stock loaded through the File menu
    // from copies of the job the session began with; then F9 now and then.
    void mendJob();
    void bringBackTheJob();
    // Before the last look: every text left open in a cell of the window is
    // let go, wherever the session left it (see the definition).
    void letGoOfOpenCells();
    void keepTheValidJob();
    // A command of the menu bar chosen with the mouse, through a submenu.
    bool menuCommand(QMenu* menu, QMenu* submenu, QAction* item);
    // F9, and what came of it.
    void pressF9();
    // While a run goes the hands go on now and then: keys and clicks that
    // every command refuses but the few a run allows.
    void pressDuringRun();

    // A menu shown by a nested loop (a tool button's drop-down, a scroll
    // bar's menu) waits for a person inside the event that opened it: an
    // item is chosen, or Esc.
    void answerNestedMenu(QPointer<QMenu> menu, int attempt);
    // A run is stopped, through its Stop button, once past the bound; an
    // event that never ends ends the process with the events listed.
    void watch();

    std::uint64_t m_seed;
    QString m_home;
    Dice m_dice;
    // The presses during runs draw from a stream of their own: how many a
    // run gets follows its progress calls, which must not move the events
    // after it.
    Dice m_duringRun;
    RandomResponder m_responder;
    std::function<void()> m_restart;
    mutable std::mutex m_eventsMutex; // the watchdog reads them from its thread
    std::vector<QString> m_events;
    int m_sent = 0;
    QTimer m_watch;
    HandsWatchdog m_watchdog;
    // The job the session began with, as files hold it.
    QByteArray m_validDemand, m_validStock;
    int m_mends = 0;
    int m_runsWithPlans = 0;
    // The run under way, as the watch sees it.
    bool m_runSeen = false;
    bool m_stopPressed = false;
    int m_lastProgress = -1;
    int m_nextPressAt = 0;
    int m_pressesThisRun = 0;
    std::chrono::nanoseconds m_runStarted{};
    std::chrono::nanoseconds m_began{};
    QElapsedTimer m_eventClock;
};

// The session the environment asks for: SAWRILL_RANDOM_HANDS=seed[:count].
bool replayWanted(std::uint64_t& seed, int& count);

} // namespace mwtest
