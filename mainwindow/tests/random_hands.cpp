/*
 * Drives the application with seeded random clicks, drags, wheel turns, keys, typing, pastes and
 * grid edits, and writes each one to a transcript so that a failing session can be replayed from
 * its seed and event count. play sends one event at a time through oneEvent and then settle, which
 * fails the test on a dialog left open or a run still going, and restarts a closed window. While
 * an event is still busy, a 5 ms timer calls watch: it feeds the watchdog, presses Stop past fixed
 * bounds and adds a few presses drawn from a separate stream. An application-wide event filter
 * answers menus that open in a nested loop. The watchdog and, under AddressSanitizer, the death
 * callback both print the transcript before the process ends, reaching the live session through
 * g_playing.
 */
#include "random_hands.h"

#include "control/cutting_software_2d.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <QKeySequence>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace mwtest {

namespace {

// The session under way, for the sanitizers' last words.
RandomHands* g_playing = nullptr;

#if defined(__SANITIZE_ADDRESS__)
// Installed as the sanitizer's death callback, so a crash report ends with the replay line and the
// events that led to it. It does nothing once the session is destroyed and g_playing is null.
extern "C" void printEventsBeforeDeath()
{
    if (g_playing) {
        const std::string text = g_playing->transcript();
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }
}
#endif

// The steps a grid's cell is reached by: as many as the rows a switch of
// the job retypes at most.
constexpr int kMostRowsRetyped = 12;

} // namespace

// Reads SAWRILL_RANDOM_HANDS as "seed" or "seed:count" and returns true only when the seed parses
// and the count is positive. For example, "42:50" gives seed 42 and count 50, "42" gives count
// 300, and "42:x" gives count 0 and false. An unset or empty variable returns false and leaves
// seed and count untouched.
bool replayWanted(std::uint64_t& seed, int& count)
{
    const char* wanted = std::getenv("SAWRILL_RANDOM_HANDS");
    if (!wanted || !*wanted)
        return false;
    // split always returns at least one part, so parts[0] exists even when the text has no colon.
    const QStringList parts = QString::fromLatin1(wanted).split(QLatin1Char(':'));
    bool ok = false;
    seed = parts[0].toULongLong(&ok);
    if (!ok)
        return false;
    count = parts.size() > 1 ? parts[1].toInt() : 300;
    return count > 0;
}

// The event stream and the during-run stream start from different values of the same seed, so
// presses sent during a run draw nothing from m_dice. The watchdog's callback notes why it fired,
// prints the transcript and aborts the process.
RandomHands::RandomHands(std::uint64_t seed, const QString& home, std::function<void()> restart)
    : m_seed(seed)
    , m_home(home)
    , m_dice(seed)
    // The answers draw from a stream of their own, so a box asked or not
    // does not change the events that follow.
    , m_duringRun(seed ^ 0x2545F4914F6CDD1Dull)
    , m_responder(seed ^ 0x5DEECE66Dull, home, [this](const QString& line) { note(line); })
    , m_restart(std::move(restart))
    , m_watchdog([this](const std::string& why) {
        note(QStringLiteral("    stuck: %1").arg(QString::fromStdString(why)));
        const std::string text = transcript();
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        std::abort();
    })
{
    // Set first, so that the watchdog and sanitizer hooks can find this session as soon as they
    // are armed.
    g_playing = this;
    m_began = m_watchdog.processorTime();
    keepTheValidJob();
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(printEventsBeforeDeath);
#endif
    // The filter sees every object's events, so a QMenu shown anywhere in the application reaches
    // eventFilter.
    qApp->installEventFilter(this);
    // The timer also fires inside nested event loops, so watch can act while the event that
    // started a run has not yet returned, as long as that run lets events through.
    m_watch.setInterval(5);
    connect(&m_watch, &QTimer::timeout, this, [this] { watch(); });
    m_watch.start();
}

// Undoes each hook the constructor set, so that no filter, global pointer or callback refers to a
// destroyed session.
RandomHands::~RandomHands()
{
    qApp->removeEventFilter(this);
    g_playing = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
}

void RandomHands::note(const QString& line)
{
    // The lock pairs with transcript's, which the watchdog and sanitizer callbacks call while
    // events may still be noting.
    const std::lock_guard<std::mutex> lock(m_eventsMutex);
    m_events.push_back(line);
}

std::string RandomHands::transcript() const
{
    const std::lock_guard<std::mutex> lock(m_eventsMutex);
    // The replay line sets the variable that replayWanted reads to seed:m_sent, so a replay stops
    // at the event that was under way.
    std::string text = "Random hands, seed " + std::to_string(m_seed) + ": " + std::to_string(m_sent) +
                       " events sent. Replay them alone:\n  SAWRILL_RANDOM_HANDS=" + std::to_string(m_seed) + ":" +
                       std::to_string(m_sent) +
                       " mainwindow_random_tests --gtest_filter=RandomHandsTest.Replay\n";
    for (const QString& line : m_events)
        text += "  " + line.toStdString() + "\n";
    return text;
}

void RandomHands::play(int count)
{
    // The loop stops at the first gtest failure, so the transcript ends close to it. m_sent is
    // raised before the event, so the notes written during that event carry its number.
    for (m_sent = 0; m_sent < count && !::testing::Test::HasFailure();) {
        ++m_sent;
        // Each event counts as progress, so the watchdog measures how stuck a single event is, not
        // the whole session.
        m_watchdog.progressed();
        // Times the event and its settle together.
        m_eventClock.start();
        const auto worked = m_watchdog.processorTime();
        oneEvent();
        settle();
        // Where a session's time goes, for choosing its length.
        if (m_eventClock.elapsed() >= 1000)
            note(QStringLiteral("    (%1 ms, %2 ms of processor time)")
                     .arg(m_eventClock.elapsed())
                     .arg(std::chrono::duration_cast<std::chrono::milliseconds>(m_watchdog.processorTime() - worked)
                              .count()));
    }
    m_eventClock.invalidate();
}

void RandomHands::oneEvent()
{
    // Weights out of 100.
    const int roll = m_dice.below(100);
    // Each range of the roll is one action's share. Rolls 0–23 give a left click (24 in 100),
    // 24–27 a right click, and 40–43 and 98–99 both give dragOnPlan, so that action gets 6 in 100
    // in all.
    if (roll < 24)
        click(Qt::LeftButton, false);
    else if (roll < 28)
        click(Qt::RightButton, false);
    else if (roll < 33)
        click(Qt::LeftButton, true);
    else if (roll < 40)
        drag();
    else if (roll < 44)
        dragOnPlan();
    else if (roll < 48)
        wheel();
    else if (roll < 55)
        typeText(m_dice.oneIn(3) ? oddText(m_dice) : QString::number(m_dice.between(-10, 3000)));
    else if (roll < 66)
        key();
    else if (roll < 75)
        typeIntoCell();
    else if (roll < 80)
        paste();
    else if (roll < 84)
        run();
    else if (roll < 88)
        accept();
    else if (roll < 91)
        undoAccept();
    else if (roll < 95)
        switchJob();
    else if (roll < 98)
        mendJob();
    else
        dragOnPlan();
}

// What follows every event: its posted work done, no dialog left waiting,
// no run left going; a window the person closed is started again.
void RandomHands::settle()
{
    // Lets the event's posted work run before the checks below look at the resulting state.
    QCoreApplication::processEvents();
    // A modal still active here was shown instead of being routed through the responder. The test
    // fails and the dialog is closed so that the session can go on.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a dialog waits for a person: " << describe(modal).toStdString();
        modal->close();
    }
    if (f2D && f2D->RunInProgress)
        ADD_FAILURE() << "a run goes on after the event that started it returned";
    // A null f2D counts as closed too. After m_restart the window is resized to a fixed 1200×800,
    // so the points picked afterwards fall in the same layout on every replay.
    if (!f2D || !f2D->isVisible()) {
        note(QStringLiteral("    the window closed: the program is started again"));
        m_restart();
        if (f2D)
            f2D->resize(1200, 800);
        QCoreApplication::processEvents();
    }
}

// Names a widget by its class and object name, or by its class and the nearest named ancestor. For
// example, an unnamed QLabel inside a widget named X reads "QLabel in X". These names fill
// transcript lines and order the windows in pickWindow.
QString RandomHands::describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString what = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        return what + QLatin1Char(' ') + w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return what + QStringLiteral(" in ") + p->objectName();
    return what;
}

QWidget* RandomHands::pickWindow(Dice& dice)
{
    // An open popup is chosen 3 times in 4. The draw happens only when a popup exists, so the
    // later draws depend on what is on screen.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && !dice.oneIn(4))
        return popup;
    std::vector<QWidget*> others;
    // Tooltips, menus and combo-box drop-downs are left out of the windows to choose from, so only
    // other visible top-level windows compete with f2D.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f2D && w->isVisible() && w->windowHandle() && !(w->windowType() == Qt::ToolTip) &&
            !w->inherits("QMenu") && !w->inherits("QComboBoxPrivateContainer"))
            others.push_back(w);
    // Sorting by name gives pick an order that depends on the windows' names, not on the order
    // topLevelWidgets returns them.
    std::sort(others.begin(), others.end(), [](QWidget* a, QWidget* b) {
        return describe(a) < describe(b);
    });
    // With no other windows, oneIn(5) is never drawn and f2D is returned.
    if (!others.empty() && dice.oneIn(5))
        return dice.pick(others);
    return f2D;
}

bool RandomHands::pickPoint(Dice& dice, QWidget* top, QPoint& at, QString& what)
{
    // The result area is where edits free what an event is still on its
    // way to; one widget among a few hundred, it would hardly ever be hit.
    if (top == f2D && resultAreaShown() && dice.oneIn(2))
        return pickResultPoint(dice, at, what);
    return pickAnyPoint(dice, top, at, what);
}

bool RandomHands::pickAnyPoint(Dice& dice, QWidget* top, QPoint& at, QString& what)
{
    // Choosing a widget first and then a point inside it makes small widgets far likelier targets
    // than choosing a point over the whole window. Children with empty rects are skipped, so below
    // gets a positive size for each of them.
    std::vector<QWidget*> shown{top};
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->isVisible() && w->window() == top && !w->rect().isEmpty())
            shown.push_back(w);
    QWidget* w = dice.pick(shown);
    const QPoint inside(dice.below(w->width()), dice.below(w->height()));
    at = w->mapTo(top, inside);
    // A child partly scrolled or clipped can map outside top; such a point is refused, and the
    // caller notes "nothing there".
    if (!top->rect().contains(at))
        return false;
    what = pointName(top, at);
    return true;
}

QString RandomHands::pointName(QWidget* top, QPoint at)
{
    // Names the child under the point, or top when there is none, adding the coordinates. Points
    // in any window other than f2D also name that window.
    QWidget* under = top->childAt(at);
    QString what = describe(under ? under : top) + QStringLiteral(" (%1,%2)").arg(at.x()).arg(at.y());
    if (top != f2D)
        what += QStringLiteral(" of ") + describe(top);
    return what;
}

QWindow* RandomHands::keyWindow() const
{
    // Keys go to an open popup's window when it has one, and otherwise to f2D's window.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->windowHandle())
        return popup->windowHandle();
    return f2D->windowHandle();
}

void RandomHands::click(Qt::MouseButton button, bool twice)
{
    QWidget* top = pickWindow(m_dice);
    QPoint at;
    QString what;
    // The note comes before any event is sent, so a crash during the press or release still shows
    // this event in the transcript.
    if (!pickPoint(m_dice, top, at, what))
        return note(QStringLiteral("%1 (nothing there)").arg(m_sent));
    // Now and then the button is held while the window does its posted
    // work: what the press queued for freeing is freed before the release.
    const bool held = !twice && m_dice.oneIn(4);
    note(QStringLiteral("%1 %2 %3%4")
             .arg(m_sent)
             .arg(twice                          ? QStringLiteral("double-click")
                  : button == Qt::LeftButton     ? QStringLiteral("click")
                                                 : QStringLiteral("right-click"),
                  what, held ? QStringLiteral(", held") : QString()));
    // Held as a QPointer because the press can destroy the window, and release checks for that
    // before it sends.
    QPointer<QWindow> window = top->windowHandle();
    if (twice) {
        QTest::mouseDClick(window, button, {}, at);
    } else if (held) {
        QTest::mousePress(window, button, {}, at);
        release(window, button, {}, at);
    } else {
        QTest::mouseClick(window, button, {}, at);
    }
}

void RandomHands::release(QPointer<QWindow> window, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint at)
{
    // Half the time, pending events run between the press and the release.
    if (m_dice.oneIn(2))
        QCoreApplication::processEvents();
    // The release goes where the button was let go, to whatever window now
    // holds the pointer.
    if (!window && f2D)
        window = f2D->windowHandle();
    // When both the pressed window and f2D are gone, no release is sent at all.
    if (window)
        QTest::mouseRelease(window, button, mods, at);
}

void RandomHands::clickAt(QWidget* top, QPoint at, const QString& what)
{
    // The indented note marks this click as a sub-step of the numbered event under way.
    note(QStringLiteral("    click %1").arg(what));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

void RandomHands::drag()
{
    QWidget* top = pickWindow(m_dice);
    QPoint from, to;
    QString fromWhat, toWhat;
    if (!pickPoint(m_dice, top, from, fromWhat) || !pickPoint(m_dice, top, to, toWhat))
        return note(QStringLiteral("%1 (nothing there)").arg(m_sent));
    // Shift is used 1 in 4 times; of the rest, Ctrl is used 1 in 5 times.
    const Qt::KeyboardModifiers mods = m_dice.oneIn(4) ? Qt::ShiftModifier : m_dice.oneIn(5) ? Qt::ControlModifier
                                                                                           : Qt::NoModifier;
    const int steps = m_dice.between(1, 5);
    note(QStringLiteral("%1 drag%2 from %3 to %4 in %5 steps")
             .arg(m_sent)
             .arg(mods == Qt::ShiftModifier ? QStringLiteral(" with Shift")
                  : mods == Qt::ControlModifier ? QStringLiteral(" with Ctrl")
                                                : QString(),
                  fromWhat, toWhat)
             .arg(steps));
    QPointer<QWindow> window = top->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, mods, from);
    // The moves go in equal fractions of the distance. From (100,100) to (200,50) in 2 steps, the
    // moves land on (150,75) and then (200,50). The loop stops early if the window is destroyed,
    // and release then falls back to f2D.
    for (int i = 1; i <= steps && window; ++i)
        QTest::mouseMove(window, from + (to - from) * i / steps);
    release(window, Qt::LeftButton, mods, to);
}

void RandomHands::wheel()
{
    QWidget* top = pickWindow(m_dice);
    QPoint at;
    QString what;
    if (!pickPoint(m_dice, top, at, what))
        return note(QStringLiteral("%1 (nothing there)").arg(m_sent));
    // A wheel notch is 120 units in Qt, so this gives -3 to 3 notches, and a zero delta can be
    // drawn.
    const int delta = 120 * m_dice.between(-3, 3);
    const Qt::KeyboardModifiers mods = m_dice.oneIn(4) ? Qt::ControlModifier : Qt::NoModifier;
    note(QStringLiteral("%1 wheel %2%3 on %4")
             .arg(m_sent)
             .arg(delta)
             .arg(mods ? QStringLiteral(" with Ctrl") : QString(), what));
    QWindow* window = top->windowHandle();
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the wheel event at once, so it is handled before wheel returns, unlike a
    // posted event.
    QCoreApplication::sendEvent(window, &event);
}

void RandomHands::typeText(const QString& text)
{
    note(QStringLiteral("%1 type %2").arg(m_sent).arg(shownText(text.left(30))));
    // A text typed by hand is short; the rest of a long one is a paste's.
    for (QChar c : text.left(30)) {
        QWindow* window = keyWindow();
        const char16_t u = c.unicode();
        // Digits and capitals equal their Qt::Key codes, and lower-case letters map to the
        // upper-case key. Any other character is sent as Key_unknown and carries the character
        // only in the event's text.
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(u), QString(c), Qt::NoModifier);
        else if (u >= 'a' && u <= 'z')
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(u - 'a' + 'A'), QString(c), Qt::NoModifier);
        else if (u == ' ')
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Space, QString(c), Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void RandomHands::key()
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };
    // keys[2] must stay Esc, because the draw below picks it directly 1 in 4 times.
    static const std::vector<Key> keys = {
        {Qt::Key_Return, {}, "Return"},      {Qt::Key_Enter, {}, "Enter"},
        {Qt::Key_Escape, {}, "Esc"},         {Qt::Key_Tab, {}, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Up, {}, "Up"},              {Qt::Key_Down, {}, "Down"},
        {Qt::Key_Left, {}, "Left"},          {Qt::Key_Right, {}, "Right"},
        {Qt::Key_PageUp, {}, "PageUp"},      {Qt::Key_PageDown, {}, "PageDown"},
        {Qt::Key_Home, {}, "Home"},          {Qt::Key_End, {}, "End"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
        {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Delete, {}, "Delete"},      {Qt::Key_Backspace, {}, "Backspace"},
        {Qt::Key_F2, {}, "F2"},              {Qt::Key_Space, {}, "Space"},
        {Qt::Key_Insert, {}, "Insert"},      {Qt::Key_F1, {}, "F1"},
        {Qt::Key_F5, {}, "F5"},              {Qt::Key_Menu, {}, "Menu"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
        {Qt::Key_F, Qt::AltModifier, "Alt+F"},
        {Qt::Key_Alt, {}, "Alt"},
    };
    // Esc oftener than the rest: the way out of a text a cell refuses,
    // which a person finds soon, and the hands should too.
    const Key& k = m_dice.oneIn(4) ? keys[2] : m_dice.pick(keys);
    note(QStringLiteral("%1 key %2").arg(m_sent).arg(QLatin1String(k.name)));
    QTest::keyClick(keyWindow(), k.key, k.mods);
}

void RandomHands::typeIntoCell()
{
    // The parts grid and the stock grid are chosen half the time each. The row falls within the
    // data rows, and the column is a visible index mapped to its absolute column.
    gui::DataGrid& grid = m_dice.oneIn(2) ? *f2D->sgParts : *f2D->sgStock;
    if (!grid.isVisible() || grid.rowCount() <= grid.firstDataRow() || grid.visibleColCount() == 0)
        return note(QStringLiteral("%1 (no %2 shown)").arg(m_sent).arg(grid.objectName()));
    const int row = m_dice.between(grid.firstDataRow(), grid.rowCount() - 1);
    const int col = grid.toAbsoluteCol(m_dice.below(grid.visibleColCount()));
    // Clipping to the viewport gives an empty rect for a cell scrolled out of view, and nothing is
    // clicked then.
    const QRect cell = grid.cellRect(col, row).intersected(grid.viewport()->rect());
    if (cell.isEmpty())
        return note(QStringLiteral("%1 (cell %2,%3 of %4 not in view)").arg(m_sent).arg(col).arg(row).arg(grid.objectName()));
    note(QStringLiteral("%1 cell %2,%3 of %4").arg(m_sent).arg(col).arg(row).arg(grid.objectName()));
    QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, grid.viewport()->mapTo(f2D, cell.center()));
    // Lets the click's posted work run before the first key arrives.
    QCoreApplication::processEvents();
    const QString text = m_dice.oneIn(4) ? oddText(m_dice) : QString::number(m_dice.between(0, 2500));
    typeText(text);
    // Most texts are left open in their editors, for the next event to find.
    if (m_dice.oneIn(3)) {
        note(QStringLiteral("    key Return"));
        QTest::keyClick(keyWindow(), Qt::Key_Return);
    }
}

void RandomHands::paste()
{
    const QString text = oddText(m_dice);
    const bool shiftInsert = m_dice.oneIn(4);
    note(QStringLiteral("%1 paste %2 with %3")
             .arg(m_sent)
             .arg(shownText(text), shiftInsert ? QStringLiteral("Shift+Insert") : QStringLiteral("Ctrl+V")));
    // The text is put on the clipboard before the key that pastes it. Shift+Insert is used 1 in 4
    // times, Ctrl+V otherwise.
    QGuiApplication::clipboard()->setText(text);
    if (shiftInsert)
        QTest::keyClick(keyWindow(), Qt::Key_Insert, Qt::ShiftModifier);
    else
        QTest::keyClick(keyWindow(), Qt::Key_V, Qt::ControlModifier);
}

void RandomHands::run()
{
    note(QStringLiteral("%1 key F9").arg(m_sent));
    pressF9();
}

void RandomHands::pressF9()
{
    // A run numbers itself before it looks at the job, and the engine
    // calls at least once; a run refused by a box got no further.
    const int runs = f2D->RunNumber;
    QTest::keyClick(keyWindow(), Qt::Key_F9);
    // A RunNumber unchanged after the key means no run started. The same holds for an f2D that is
    // gone or a negative ProgressCount.
    if (!f2D || f2D->RunNumber == runs || f2D->ProgressCount < 0)
        return;
    // Counts the 2D and 1D solutions that g_engine holds after the run, and 0 when there is no
    // engine.
    const int plans = g_engine ? g_engine->solutions_2d().count() + g_engine->solutions_1d().count() : 0;
    if (plans > 0)
        ++m_runsWithPlans;
    note(QStringLiteral("    a run of %1 progress calls: %2 plans").arg(f2D->ProgressCount).arg(plans));
}

void RandomHands::accept()
{
    QToolButton* accept = f2D->btnAccept;
    if (!accept->isVisible())
        return note(QStringLiteral("%1 (Accept not shown)").arg(m_sent));
    // Its drop-down arrow now and then, which opens the menu of the two
    // ways to accept.
    const bool arrow = m_dice.oneIn(3);
    const QRect r = accept->rect();
    // The body is clicked at a third of the button's width and the arrow 3 px inside its right
    // edge. For a button 90 wide, the clicks land at x = 30 and x = 86.
    const QPoint at = arrow ? QPoint(r.right() - 3, r.center().y()) : QPoint(r.left() + r.width() / 3, r.center().y());
    note(QStringLiteral("%1 Accept%2").arg(m_sent).arg(arrow ? QStringLiteral("'s arrow") : QString()));
    QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, accept->mapTo(f2D, at));
}

void RandomHands::undoAccept()
{
    note(QStringLiteral("%1 Edit > Undo Accept").arg(m_sent));
    QMenuBar* bar = f2D->menuBar();
    const QRect title = bar->actionGeometry(f2D->miEdit->menuAction());
    if (title.isEmpty() || !bar->isVisible())
        return note(QStringLiteral("    (no Edit menu)"));
    // The Edit title is clicked first to open the menu. Each step checks its geometry and
    // visibility, and it notes and stops when a step finds nothing.
    QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, bar->mapTo(f2D, title.center()));
    QMenu* edit = f2D->miEdit;
    const QRect item = edit->actionGeometry(f2D->UndoAccept1);
    if (!edit->isVisible() || item.isEmpty())
        return note(QStringLiteral("    (the Edit menu did not open)"));
    QTest::mouseClick(edit->windowHandle(), Qt::LeftButton, {}, item.center());
}

void RandomHands::typeColumn(gui::DataGrid& grid, int col, const std::function<QString()>& value)
{
    const int first = grid.firstDataRow();
    if (!grid.isVisible() || grid.rowCount() <= first || !grid.isColVisible(col))
        return note(QStringLiteral("    (no %1 shown)").arg(grid.objectName()));
    // Scrolls the column's first data row into view and lets the scroll take effect before its
    // rect is measured.
    grid.scrollToCell(col, first);
    QCoreApplication::processEvents();
    const QRect cell = grid.cellRect(col, first).intersected(grid.viewport()->rect());
    if (cell.isEmpty())
        return note(QStringLiteral("    (column %1 of %2 not in view)").arg(col).arg(grid.objectName()));
    clickAt(f2D, grid.viewport()->mapTo(f2D, cell.center()), grid.objectName());
    // Retypes at most kMostRowsRetyped rows, pressing Down after each one. With 20 data rows 12
    // are retyped; with 5 rows all 5 are.
    for (int row = first; row < std::min(grid.rowCount(), first + kMostRowsRetyped); ++row) {
        const QString text = value();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, keyWindow(), Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
        QTest::keyClick(keyWindow(), Qt::Key_Down);
    }
}

void RandomHands::switchJob()
{
    // Bars: every width 0. Sheets: widths typed again.
    const bool bars = m_dice.oneIn(2);
    note(QStringLiteral("%1 the job to %2").arg(m_sent).arg(bars ? QStringLiteral("bars (widths 0)")
                                                                  : QStringLiteral("sheets (widths typed)")));
    // Called once per row. Sheets draw a fresh width from 100 to 2000 for each row, while bars
    // draw nothing, so the draws that follow differ between the two.
    const auto width = [this, bars] { return bars ? QStringLiteral("0") : QString::number(m_dice.between(100, 2000)); };
    typeColumn(*f2D->sgParts, project.parts_width_col, width);
    typeColumn(*f2D->sgStock, project.stock_width_col, width);
}

bool RandomHands::eventFilter(QObject* watched, QEvent* event)
{
    // The answer is queued with zero delay so that it runs after the menu has finished showing.
    // The QPointer turns a menu destroyed meanwhile into null. Returning false lets the event go
    // on.
    if (event->type() == QEvent::Show)
        if (auto* menu = qobject_cast<QMenu*>(watched))
            QTimer::singleShot(0, this, [this, m = QPointer<QMenu>(menu)] { answerNestedMenu(m, 0); });
    return false;
}

void RandomHands::answerNestedMenu(QPointer<QMenu> menu, int attempt)
{
    // Only a menu that holds the event which opened it in a loop of its
    // own; one opened by popup waits for the next event like any window.
    if (!menu || !menu->isVisible() || QThread::currentThread()->loopLevel() == 0)
        return;
    // Draws from the responder's stream, so menus that open or stay shut do not shift m_dice's
    // events.
    Dice& dice = m_responder.dice();
    std::vector<QAction*> items;
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty())
            items.push_back(a);
    if (attempt >= 3) {
        // Neither an item nor Esc closed it: the person clicks elsewhere.
        note(QStringLiteral("      its menu: closed"));
        menu->close();
        return;
    }
    // On the first attempt, an item is clicked 3 times in 4 when there is one; the other tries
    // press Esc. oneIn(4) is drawn only when items exist and the attempt is the first.
    if (items.empty() || attempt > 0 || dice.oneIn(4)) {
        note(QStringLiteral("      its menu: Esc"));
        QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    } else {
        QAction* item = dice.pick(items);
        note(QStringLiteral("      its menu: %1").arg(item->objectName().isEmpty() ? shownText(item->text()) : item->objectName()));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // A menu still open (the item opened a submenu, or did nothing) is
    // answered again.
    QTimer::singleShot(0, this, [this, menu, attempt] { answerNestedMenu(menu, attempt + 1); });
}

void RandomHands::watch()
{
    // Every box goes through the responder, which shows none: a dialog
    // shown waits inside its event for a person who never comes.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a dialog waits for a person inside an event: " << describe(modal).toStdString();
        note(QStringLiteral("    a dialog waits for a person: %1").arg(describe(modal)));
        modal->close();
    }
    // Clears the per-run state whenever no run is going, so the next run starts fresh.
    if (!f2D || !f2D->RunInProgress) {
        m_runSeen = false;
        m_stopPressed = false;
        return;
    }
    if (!m_runSeen) {
        m_runSeen = true;
        m_runStarted = m_watchdog.processorTime();
        m_lastProgress = f2D->ProgressCount;
        m_pressesThisRun = 0;
        // The first press during this run comes once ProgressCount reaches a value from 0 to 3000.
        m_nextPressAt = m_duringRun.between(0, 3000);
    }
    if (f2D->ProgressCount != m_lastProgress) {
        m_lastProgress = f2D->ProgressCount;
        // Each new progress call counts as progress, so a run that keeps reporting is not judged
        // stuck by the watchdog.
        m_watchdog.progressed();
    }
    // Behind a box the window takes no press.
    if (m_responder.answering())
        return;
    const auto worked = m_watchdog.processorTime() - m_runStarted;
    // Stop is pressed once per run, when the progress calls pass kProgressBound or the run's
    // processor time passes kRunProcessorBound, and only while the button is enabled.
    if (!m_stopPressed && f2D->btnStop->isEnabled() &&
        (f2D->ProgressCount > kProgressBound || worked > kRunProcessorBound)) {
        m_stopPressed = true;
        note(QStringLiteral("    Stop, past %1")
                 .arg(f2D->ProgressCount > kProgressBound
                          ? QStringLiteral("%1 progress calls").arg(kProgressBound)
                          : QStringLiteral("%1 s of processor time").arg(kRunProcessorBound.count())));
        QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, f2D->btnStop->mapTo(f2D, f2D->btnStop->rect().center()));
        return;
    }
    // At most three presses per run, each spaced 100 to 3000 progress calls after the previous
    // one. A press at 500 followed by a draw of 1200 schedules the next press at 1700.
    if (!m_stopPressed && m_pressesThisRun < 3 && f2D->ProgressCount >= m_nextPressAt) {
        ++m_pressesThisRun;
        m_nextPressAt = f2D->ProgressCount + m_duringRun.between(100, 3000);
        pressDuringRun();
    }
}

void RandomHands::pressDuringRun()
{
    Dice& dice = m_duringRun;
    // Out of 5 draws, one presses F9, one presses a key from the five below, and three click a
    // point of f2D, using the right button 1 in 4 times.
    switch (dice.below(5)) {
    case 0:
        note(QStringLiteral("    during the run: key F9"));
        QTest::keyClick(keyWindow(), Qt::Key_F9);
        break;
    case 1: {
        static const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F2, Qt::Key_Tab};
        const Qt::Key k = keys[dice.below(5)];
        note(QStringLiteral("    during the run: key %1").arg(QKeySequence(k).toString()));
        QTest::keyClick(keyWindow(), k);
        break;
    }
    default: {
        QPoint at;
        QString what;
        // Uses the during-run stream for the point too, so m_dice's sequence is not touched. A
        // point outside f2D sends nothing.
        if (!pickPoint(dice, f2D, at, what))
            return;
        const Qt::MouseButton button = dice.oneIn(4) ? Qt::RightButton : Qt::LeftButton;
        note(QStringLiteral("    during the run: %1 %2")
                 .arg(button == Qt::LeftButton ? QStringLiteral("click") : QStringLiteral("right-click"), what));
        QTest::mouseClick(f2D->windowHandle(), button, {}, at);
        break;
    }
    }
}

} // namespace mwtest
