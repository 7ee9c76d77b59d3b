/*
 * Tests the platform's wrapped Qt controls by hanging counting lambdas on their handler members
 * (onClick, onChange, onExit) and driving each control first from code and then with QTest keys or
 * mouse clicks, to pin down which paths run a handler and which stay quiet. Tests that send keys
 * or rely on focus first make the window active through test::showActive and stop if that fails.
 * The only shared state is the local counters that the lambdas capture by reference.
 */
#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/long_page_control.h"
#include "platform/gui/shell_controls.h"
#include "platform/gui/up_down.h"

#include "gui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace gui {
namespace {

TEST(CheckBox, ClickHandlerRunsWhenSetFromCodeAndOnClicks)
{
    CheckBox box("Grain");
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    // Setting from code still counts as a click, but only when the state actually changes: false
    // to true gives one click.
    box.setChecked(true);
    EXPECT_EQ(clicks, 1);
    box.setChecked(true); // no change, no click
    EXPECT_EQ(clicks, 1);
    // The box has no size until it is resized, so a click at (8, 10) would miss it; with a size,
    // the click toggles true back to false and counts as the second click.
    box.resize(100, 20);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(clicks, 2);
}

TEST(RadioButton, ClickHandlerRunsWhenCheckedFromCode)
{
    QWidget parent;
    // Both buttons have the same parent, which makes them one exclusive set, so checking b
    // unchecks a.
    RadioButton a("A", &parent);
    RadioButton b("B", &parent);
    int clicksA = 0;
    int clicksB = 0;
    a.onClick = [&] { ++clicksA; };
    b.onClick = [&] { ++clicksB; };
    a.setChecked(true);
    b.setChecked(true); // unchecks a: a's handler does not run for that
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(a.isChecked());
}

TEST(RadioGroup, ItemIndexFromCodeAndFromClicks)
{
    RadioGroup group("Units");
    // Four items in two columns make two rows; the columns change only the layout, not the
    // indexes.
    group.setItems({"mm", "cm", "inch", "m"});
    group.setColumns(2);
    int clicks = 0;
    group.onClick = [&] { ++clicks; };
    // Nothing is chosen until code or a click picks an item, so the index starts at -1.
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(group.button(2)->isChecked());
    // Choosing the index that is already chosen is no change, so no click.
    group.setItemIndex(2);
    EXPECT_EQ(clicks, 1);
    // A user click moves the index from 2 to 1, unchecks button 2 and runs the handler once.
    group.button(1)->click();
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_FALSE(group.button(2)->isChecked());
    EXPECT_EQ(clicks, 2);
    group.button(1)->click(); // clicking the chosen one keeps it chosen
    EXPECT_TRUE(group.button(1)->isChecked());
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicks, 2);
    // An index of -1 clears the choice, so the chosen button ends unchecked.
    group.setItemIndex(-1);
    EXPECT_FALSE(group.button(1)->isChecked());
}

TEST(ComboBox, ChangeHandlerRunsOnUserChangesOnly)
{
    QWidget window;
    // The window owns the box as its parent and deletes it.
    auto* box = new ComboBox(&window);
    int changes = 0;
    box->onChange = [&] { ++changes; };
    // Adding, setting the index, removing and clearing from code are all quiet: the count stays at
    // zero.
    box->addItems({"1/2", "1/4", "1/8", "1/16", "1/32"});
    box->setCurrentIndex(3);
    box->removeItem(0);
    box->clear();
    box->addItems({"1/2", "1/4", "1/8"});
    EXPECT_EQ(changes, 0);

    ASSERT_TRUE(test::showActive(window));
    box->setFocus();
    // After the second addItems into the cleared box, the current index is 0, so Down moves it to
    // 1 and counts one change.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(changes, 1);
    // End jumps to the last of the three items, index 2, which is the second change.
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(changes, 2);
    box->setCurrentIndex(0);
    EXPECT_EQ(changes, 2);
}

TEST(ComboBox, TypingIntoAnEditableBoxIsAChange)
{
    QWidget window;
    auto* box = new ComboBox(&window);
    box->setEditable(true);
    int changes = 0;
    box->onChange = [&] { ++changes; };
    // Setting the edit text from code is quiet; only typing counts.
    box->setEditText("Oak");
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(test::showActive(window));
    box->setFocus();
    // Each of the two typed characters changes the text once, which gives two changes.
    QTest::keyClicks(box->lineEdit(), "Pi");
    EXPECT_EQ(changes, 2);
}

TEST(ComboBox, SortedBoxKeepsCaseBlindOrder)
{
    ComboBox box;
    box.setSorted(true);
    box.addItem("");
    // Sorting ignores case, and the empty item sorts first: "", Alder, birch, oak, Pine.
    box.addItems({"Pine", "birch", "Alder", "oak"});
    EXPECT_EQ(box.items(), QStringList({"", "Alder", "birch", "oak", "Pine"}));
    // The case-blind search finds "Pine" at index 4; a missing item gives -1.
    EXPECT_EQ(box.findNoCase("PINE"), 4);
    EXPECT_EQ(box.findNoCase("Beech"), -1);
}

// Two edits and a button on one window, as on a settings dialog.
class EditsWindow : public QWidget {
public:
    // The edits stand above the button, so Tab from the first edit lands on the second.
    EditsWindow()
    {
        auto* layout = new QVBoxLayout(this);
        first = new Edit("1", this);
        second = new Edit("2", this);
        button = new QPushButton("OK", this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
    }
    Edit* first;
    Edit* second;
    QPushButton* button;
};

TEST(Edit, ExitHandlerRunsWhenTheFocusLeavesByKeyboardOrMouse)
{
    EditsWindow window;
    ASSERT_TRUE(test::showActive(window));
    int exits = 0;
    window.first->onExit = [&] { ++exits; };
    // Focus is set from code so that the tests below start inside the first edit without counting
    // an exit.
    window.first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(window.first->hasFocus());

    QTest::keyClick(window.first, Qt::Key_Tab);
    EXPECT_TRUE(window.second->hasFocus());
    EXPECT_EQ(exits, 1);

    window.first->setFocus(Qt::OtherFocusReason);
    // The push button takes focus when clicked, so the first edit loses focus and its handler runs
    // a second time.
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(exits, 2);

    // Clicking inside the edit itself is no exit.
    window.first->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(window.first, Qt::LeftButton);
    EXPECT_EQ(exits, 2);
}

TEST(Edit, ExitHandlerMayTakeTheFocusBack)
{
    EditsWindow window;
    ASSERT_TRUE(test::showActive(window));
    int firstExits = 0;
    int secondExits = 0;
    // The handler pulls focus back while the text is "bad", so the Tab that triggered it does not
    // move focus on.
    window.first->onExit = [&] {
        ++firstExits;
        if (window.first->text() == "bad")
            window.first->setFocus();
    };
    window.second->onExit = [&] { ++secondExits; };
    window.first->setFocus(Qt::OtherFocusReason);
    window.first->setText("bad");
    QTest::keyClick(window.first, Qt::Key_Tab);
    EXPECT_TRUE(window.first->hasFocus());
    EXPECT_EQ(firstExits, 1);
    EXPECT_EQ(secondExits, 0); // the second edit was never entered

    // Once the text passes, the same Tab lets focus reach the second edit.
    window.first->setText("good");
    QTest::keyClick(window.first, Qt::Key_Tab);
    EXPECT_TRUE(window.second->hasFocus());
    EXPECT_EQ(firstExits, 2);
}

TEST(UpDown, CodeIsQuietArrowsClickTypingChanges)
{
    QWidget window;
    auto* box = new UpDown(1, 9, 1, &window);
    int clicks = 0;
    int changes = 0;
    box->onClick = [&] { ++clicks; };
    box->onChange = [&] { ++changes; };
    // Values from code are clamped to the range: 12 becomes 9.
    box->setPosition(12); // brought into the range
    EXPECT_EQ(box->position(), 9);
    // Trace: the value is 3, stays 3 inside 2..8 and inside 2..5, and is raised to 4 when the
    // minimum becomes 4; none of these steps runs a handler.
    box->setValue(3);
    box->setRange(2, 8);
    box->setMax(5);
    EXPECT_EQ(box->position(), 3);
    box->setMin(4);
    EXPECT_EQ(box->position(), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);

    ASSERT_TRUE(test::showActive(window));
    box->setFocus();
    // An arrow key steps from 4 to 5 and counts as a click, not a change.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->position(), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);
    QTest::keyClick(box, Qt::Key_Up); // at the end: still a click, no move
    EXPECT_EQ(box->position(), 5);
    EXPECT_EQ(clicks, 2);

    box->selectAll();
    // Replacing the selected text by typing is a change, not a click.
    QTest::keyClicks(box, "4");
    EXPECT_EQ(box->position(), 4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 2);
}

// A status panel keeps its set width for a short text and widens for a
// longer one, as another language's words may need.
TEST(StatusBar, APanelWidensForItsTextAndComesBack)
{
    StatusBar bar;
    // Two panels with set widths of 150 and 50.
    bar.setPanels({150, 50});
    // The first QLabel child is taken to be panel 0; the test stops if there is none.
    auto* first = bar.findChildren<QLabel*>().value(0);
    ASSERT_NE(first, nullptr);
    bar.setPanelText(0, QStringLiteral("Waste"));
    EXPECT_EQ(first->width(), 150);
    const QString longText = QStringLiteral("A utilization caption in a long language: 95.393 %");
    bar.setPanelText(0, longText);
    // The panel grows to at least the pixel width of the long text.
    EXPECT_GE(first->width(), first->fontMetrics().horizontalAdvance(longText));
    EXPECT_EQ(bar.panelText(0), longText);
    bar.setPanelText(0, QStringLiteral("Waste"));
    // Going back to a short text returns the panel to its set width of 150.
    EXPECT_EQ(first->width(), 150);
    bar.setPanelText(7, longText); // no such panel: nothing happens
}

// Pages leave the long page control as Qt's tab widget lets them: the tab
// taken away leaves its page hidden with its owner, the next tab becomes
// current and shows its page, and a page its owner deletes takes its tab
// with it, whichever tab it is.
TEST(LongPageControl, PagesGoTheWayTheirOwnersTakeThem)
{
    LongPageControl pages;
    pages.resize(400, 300);
    int changes = 0;
    pages.onChange = [&] { ++changes; };
    std::vector<QWidget*> page;
    for (int i = 0; i < 4; ++i) {
        // Pages start as children of the control; addTab takes them into the tab widget's stack.
        page.push_back(new QWidget(&pages));
        pages.addTab(page.back(), QStringLiteral("Page %1").arg(i));
    }
    pages.show();
    // Events are processed so that showing takes effect before any visibility checks.
    QApplication::processEvents();
    auto captions = [&] {
        QStringList all;
        for (int i = 0; i < pages.count(); ++i)
            all << pages.tabText(i);
        return all.join(QLatin1Char(','));
    };
    EXPECT_EQ(captions(), QStringLiteral("Page 0,Page 1,Page 2,Page 3"));
    EXPECT_EQ(pages.currentWidget(), page[0]);
    EXPECT_TRUE(page[0]->isVisible());

    // Removing the current first tab makes the next page current and visible, leaves page 0
    // hidden, and does not delete it.
    pages.removeTab(0);
    EXPECT_EQ(captions(), QStringLiteral("Page 1,Page 2,Page 3"));
    EXPECT_EQ(pages.currentWidget(), page[1]);
    EXPECT_TRUE(page[1]->isVisible());
    EXPECT_FALSE(page[0]->isVisible());
    EXPECT_EQ(pages.indexOf(page[0]), -1);
    delete page[0]; // the owner's, not the control's

    // Deleting a page takes its tab away as well.
    delete page[2]; // not the current one
    EXPECT_EQ(captions(), QStringLiteral("Page 1,Page 3"));
    EXPECT_EQ(pages.currentWidget(), page[1]);
    delete page[1]; // the current one
    EXPECT_EQ(captions(), QStringLiteral("Page 3"));
    EXPECT_EQ(pages.currentWidget(), page[3]);
    EXPECT_TRUE(page[3]->isVisible());
    // The tab bar's top-left corner plus the centre of tab 0 gives a point in the control's
    // coordinates, and hit-testing that point finds tab 0.
    EXPECT_EQ(pages.indexOfTabAt(pages.tabBar()->geometry().topLeft() + pages.tabBar()->tabRect(0).center()), 0);
    const int before = changes;
    pages.setActivePageIndex(0);
    // Removing the last tab leaves no current page, and onChange runs exactly once for it.
    pages.removeTab(0);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(pages.currentWidget(), nullptr);
    EXPECT_EQ(changes, before + 1); // no current page any more
    // The removed page is still the test's to free.
    delete page[3];
}

} // namespace
} // namespace gui
