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
// bound, which the time the machine takes can move a little.

#include "random_hands_responder.h"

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
    // The events sent so far, one a line, with how to replay them alone.
    std::string transcript() const;

    // A run longer than this many progress calls is stopped with Stop: the
    // sample job takes about five thousand.
    static constexpr int kProgressBound = 20000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void oneEvent();
    void settle();
    void note(const QString& line);

    // The window the pointer is over: an open popup most of the time, else
    // the main window or another window shown beside it.
    QWidget* pickWindow();
    // A point of a widget shown in `top`, in top's coordinates.
    bool pickPoint(QWidget* top, QPoint& at, QString& what);
    static QString describe(const QWidget* w);
    QWindow* keyWindow() const;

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

    // A menu shown by a nested loop (a tool button's drop-down, a scroll
    // bar's menu) waits for a person inside the event that opened it: an
    // item is chosen, or Esc.
    void answerNestedMenu(QPointer<QMenu> menu, int attempt);
    // A run is stopped, through its Stop button, once past the bound; an
    // event that never ends ends the process with the events listed.
    void watch();

    std::uint64_t m_seed;
    Dice m_dice;
    RandomResponder m_responder;
    std::function<void()> m_restart;
    std::vector<QString> m_events;
    int m_sent = 0;
    QTimer m_watch;
    bool m_stopPressed = false;
    QElapsedTimer m_eventClock;
};

// The session the environment asks for: SAWRILL_RANDOM_HANDS=seed[:count].
bool replayWanted(std::uint64_t& seed, int& count);

} // namespace mwtest
