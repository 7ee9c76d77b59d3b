// Whatever acts on a window takes the text left open in one of its cells
// first, through the check Return runs, or is refused with that check's
// message: a button that takes no focus, its context menu, a shortcut, a
// menu, the window's close. A dialog's close box, and another window, take nothing. What the
// commit takes away is freed after the event, which never reaches it.

#include "platform/gui/data_grid.h"
#include "platform/gui/editor_gate.h"
#include "platform/gui/free_after_delivery.h"

#include "gui_test_support.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace gui {
namespace {

class Window : public QMainWindow {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->ignore(); // the test keeps it
    }
};

enum class Act { NoFocusButton, RightPress, Shortcut, MenuTitle, Close, OtherWindow, Cancel };

struct Case {
    const char* name;
    Act act;
    bool refused;
    // A press as the window system delivers it, to the window first and
    // then to the widget under the pointer, rather than straight to it.
    bool throughWindow = false;
};

class EditorGateTest : public ::testing::TestWithParam<Case> {
protected:
    EditorGateTest()
    {
        auto* central = new QWidget(&window);
        auto* layout = new QVBoxLayout(central);
        grid = new DataGrid(central);
        button = new QToolButton(central);
        button->setFocusPolicy(Qt::NoFocus);
        cancel = new QToolButton(central);
        cancel->setFocusPolicy(Qt::NoFocus);
        leavesWithoutTaking(cancel);
        layout->addWidget(grid);
        layout->addWidget(button);
        layout->addWidget(cancel);
        window.setCentralWidget(central);
        menu = window.menuBar()->addMenu(QStringLiteral("File"));
        menu->addAction(QStringLiteral("Save"));
        auto* shortcut = new QAction(&window);
        shortcut->setShortcut(QKeySequence(Qt::Key_F7));
        window.addAction(shortcut);
        grid->setColCount(3);
        grid->setRowCount(3);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        window.resize(500, 300);
        // The check typing into the cell passes: a text with an x is refused.
        grid->onCheckTypedText = [this](DataGrid&, int, int, const QString& text, QString& refusal) {
            aimedAtWhenChecked = commandAimedAt();
            if (text.contains(QLatin1Char('x')))
                refusal = QStringLiteral("not a number");
        };
        // What the command read when it acted.
        const auto read = [this] { seen << grid->cellText(1, 1); };
        QObject::connect(button, &QToolButton::clicked, read);
        QObject::connect(shortcut, &QAction::triggered, read);
        QObject::connect(cancel, &QToolButton::clicked, read);
        // A right press on the button asks for its context menu, which
        // reads the cell too.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(button, &QWidget::customContextMenuRequested, read);
    }
    void SetUp() override { ASSERT_TRUE(test::showActive(window)); }

    Window window;
    DataGrid* grid;
    QToolButton* button;
    QToolButton* cancel;
    QMenu* menu;
    QStringList seen;
    const QObject* aimedAtWhenChecked = nullptr;
};

void press(QWidget* widget, bool throughWindow, Qt::MouseButton button = Qt::LeftButton)
{
    if (!throughWindow) {
        QTest::mouseClick(widget, button);
        return;
    }
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, widget->rect().center()));
}

TEST_P(EditorGateTest, TakesTheOpenTextFirstOrRefusesWithItsMessage)
{
    const Case c = GetParam();
    grid->setFocus();
    grid->setFocusCell(1, 1);
    const QString text = c.refused ? QStringLiteral("9x") : QStringLiteral("9");
    QTest::keyClicks(grid, text);
    ASSERT_TRUE(grid->isEditing());

    test::Answers answers;
    const bool actsHere = c.act != Act::OtherWindow && c.act != Act::Cancel;
    if (c.refused && actsHere)
        answers.expectMessage(QStringLiteral("not a number"));
    QWidget other;
    switch (c.act) {
    case Act::NoFocusButton: press(button, c.throughWindow); break;
    case Act::RightPress: press(button, c.throughWindow, Qt::RightButton); break;
    case Act::Shortcut: QTest::keyClick(grid->editorWidget(), Qt::Key_F7); break;
    case Act::MenuTitle:
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                          window.menuBar()->actionGeometry(menu->menuAction()).center());
        break;
    case Act::Close: window.close(); break;
    case Act::Cancel: press(cancel, c.throughWindow); break;
    case Act::OtherWindow:
        other.resize(100, 100);
        other.show();
        press(&other, c.throughWindow);
        break;
    }
    QCoreApplication::processEvents();
    answers.verifyDone();

    const bool acted = actsHere && !c.refused;
    EXPECT_EQ(grid->isEditing(), !acted);
    EXPECT_EQ(grid->cellText(1, 1), acted ? text : QString());
    if (grid->isEditing()) {
        EXPECT_EQ(grid->editorText(), text);
    }
    if (c.act == Act::NoFocusButton || c.act == Act::Shortcut || c.act == Act::RightPress) {
        EXPECT_EQ(seen, acted ? QStringList{text} : QStringList{}) << "the command read the cell as typed";
    }
    if (c.act == Act::NoFocusButton || c.act == Act::RightPress) {
        EXPECT_EQ(aimedAtWhenChecked, button) << "the text is taken for the button pressed";
    }
    if (c.act == Act::Cancel) {
        EXPECT_EQ(seen, QStringList{QString()}) << "a Cancel runs, and takes nothing";
    }
    if (c.act == Act::MenuTitle) {
        EXPECT_EQ(menu->isVisible(), acted);
    }
    if (c.act == Act::Close) {
        EXPECT_EQ(window.closes, acted ? 1 : 0);
    }
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Acts, EditorGateTest,
                         ::testing::Values(Case{"NoFocusButton", Act::NoFocusButton, false},
                                           Case{"NoFocusButtonRefused", Act::NoFocusButton, true},
                                           Case{"Shortcut", Act::Shortcut, false},
                                           Case{"ShortcutRefused", Act::Shortcut, true},
                                           Case{"MenuTitle", Act::MenuTitle, false},
                                           Case{"MenuTitleRefused", Act::MenuTitle, true},
                                           Case{"Close", Act::Close, false},
                                           Case{"CloseRefused", Act::Close, true},
                                           Case{"OtherWindowTakesNothing", Act::OtherWindow, false},
                                           Case{"CancelTakesNothing", Act::Cancel, true},
                                           Case{"NoFocusButtonThroughWindow", Act::NoFocusButton, false, true},
                                           Case{"NoFocusButtonRefusedThroughWindow", Act::NoFocusButton, true, true},
                                           Case{"CancelTakesNothingThroughWindow", Act::Cancel, true, true},
                                           Case{"RightPressThroughWindow", Act::RightPress, false, true},
                                           Case{"RightPressRefusedThroughWindow", Act::RightPress, true, true},
                                           Case{"OtherWindowTakesNothingThroughWindow", Act::OtherWindow, false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A page that a committed value takes away (as a changed value drops the
// plans and their pages), reached through the window while the value is
// still open: the page leaves the window at once and is freed once the
// event is over; the event reaches none of it. A right press is followed by
// Qt's own context-menu event to the widget it picked before the press was
// delivered: freed under the press, the page would be that widget.
class PressedPage : public QWidget {
public:
    PressedPage(QWidget* parent, int& reached) : QWidget(parent), m_reached(reached) {}

protected:
    void mousePressEvent(QMouseEvent*) override { ++m_reached; }
    void mouseReleaseEvent(QMouseEvent*) override { ++m_reached; }
    void wheelEvent(QWheelEvent*) override { ++m_reached; }
    void contextMenuEvent(QContextMenuEvent*) override { ++m_reached; }

private:
    int& m_reached;
};

// How the event reaches the page: a left press, a turn of the wheel or a
// right press through the window, or a context menu of its own (as the
// menu key, or a window system that opens menus apart from the press,
// sends it).
enum class Reach { LeftPress, Wheel, RightPress, ContextMenu };

struct ReachCase {
    const char* name;
    Reach reach;
};

class FreedUnderItsEventTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(FreedUnderItsEventTest, LeavesAtOnceAndIsFreedOnceTheEventIsOver)
{
    const Reach reach = GetParam().reach;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new DataGrid(&window);
    grid->setColCount(2);
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    int reached = 0;
    QPointer<PressedPage> page = new PressedPage(&window, reached);
    page->setFocusPolicy(Qt::NoFocus);
    page->setMinimumHeight(100);
    layout->addWidget(grid);
    layout->addWidget(page);
    window.resize(300, 300);
    bool pageFoundAfterCommit = true;
    grid->onCellChanged = [&](DataGrid&, int, int, const QString&, QString&, bool&) {
        freeAfterDelivery(page);
        pageFoundAfterCommit = window.findChildren<PressedPage*>().contains(page.data());
    };
    ASSERT_TRUE(test::showActive(window));
    grid->setFocus();
    grid->setFocusCell(0, 1);
    QTest::keyClicks(grid, QStringLiteral("9"));
    ASSERT_TRUE(grid->isEditing());

    const QPoint at = page->mapTo(&window, page->rect().center());
    const QPointer<PressedPage> watched = page;
    QWindow* handle = window.windowHandle();
    switch (reach) {
    case Reach::LeftPress: QTest::mouseClick(handle, Qt::LeftButton, {}, at); break;
    case Reach::Wheel: {
        QWheelEvent turn(at, window.mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(handle, &turn);
        break;
    }
    case Reach::RightPress: QTest::mouseClick(handle, Qt::RightButton, {}, at); break;
    case Reach::ContextMenu: {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, page->rect().center(), window.mapToGlobal(at));
        QCoreApplication::sendEvent(page, &menu);
        break;
    }
    }
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("9"));
    EXPECT_FALSE(pageFoundAfterCommit) << "the page stayed among the window's children";
    EXPECT_EQ(reached, 0) << "the event went on to the page taken away";
    QCoreApplication::processEvents();
    EXPECT_FALSE(watched) << "the page outlived the event";
}

INSTANTIATE_TEST_SUITE_P(Reaches, FreedUnderItsEventTest,
                         ::testing::Values(ReachCase{"LeftPress", Reach::LeftPress}, ReachCase{"Wheel", Reach::Wheel},
                                           ReachCase{"RightPress", Reach::RightPress},
                                           ReachCase{"ContextMenu", Reach::ContextMenu}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace gui
