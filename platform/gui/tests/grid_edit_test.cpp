/*
 * Tests DataGrid's cell editing with real key and mouse events sent through QTest. A fixture puts
 * a grid and a second button in a shown window and installs handlers. One handler logs each editor
 * opening, one records each text the editor holds, and one validates a commit: it trims the text
 * and refuses column 1 text that is not a number or is below zero. The tests open editors by
 * typing, F2 or beginEdit, and leave them by Return, Tab, Escape, clicks and focus moves. Each
 * then checks the cell text, the focus cell, the editing state and which handlers ran.
 */
#include "platform/gui/data_grid.h"

#include "gui_test_support.h"
#include "platform/gui/interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace gui {
namespace {

// A grid with a validating handler in the manner of the windows: the text is
// trimmed, a number must be >= 0, and the handler may refuse.
class GridEditTest : public ::testing::Test {
protected:
    // The layout parents both widgets to the window, so destroying the window destroys them. With
    // four rows and two fixed, the tests edit in rows 2 and 3.
    GridEditTest()
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        other = new QPushButton("other", &window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setFixedCols(0);
        grid->setColCount(5);
        grid->setRowCount(4);
        grid->setFixedRows(2);
        window.resize(500, 300);
        // Runs once when an editor opens, so each test's log starts with one "get col,row" entry
        // for the cell being edited.
        grid->onGetEditText = [this](DataGrid&, int col, int row, QString&) { log << QString("get %1,%2").arg(col).arg(row); };
        // Records every text the editor holds as it changes, one entry per change, so a typed
        // string leaves one entry for each of its characters.
        grid->onSetEditText = [this](DataGrid&, int, int, const QString& text) { typed << text; };
        // Logs the text as typed, before trimming; the cell stores the trimmed text that this
        // handler writes back through newText. Clearing allowExit keeps the editor open.
        grid->onCellChanged = [this](DataGrid&, int col, int, const QString& oldText, QString& newText, bool& allowExit) {
            log << QString("changed %1 '%2'->'%3'").arg(col).arg(oldText, newText);
            allowExit = true;
            newText = newText.trimmed();
            if (col == 1 && !newText.isEmpty()) {
                // Empty text is never checked, so clearing a column 1 cell is always accepted.
                const auto n = CellValue(newText).toNumber();
                if (!n || *n < 0)
                    allowExit = false;
            }
        };
    }
    // Shows and activates the window first, because key events only reach a widget that has focus
    // in the active window; if that fails, the test body does not run.
    void SetUp() override { ASSERT_TRUE(test::showActive(window)); }

    QWidget window;
    DataGrid* grid;
    QPushButton* other;
    QStringList log;
    QStringList typed;
};

// The first typed character both opens the editor and goes into it, as the first entry " " in
// typed shows.
TEST_F(GridEditTest, TypingOpensTheEditorAndEnterCommitsThroughTheHandler)
{
    grid->setFocus();
    grid->setFocusCell(1, 2);
    QTest::keyClicks(grid, " 12 ");
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editCell(), (GridCoord{1, 2}));
    EXPECT_EQ(typed, QStringList({" ", " 1", " 12", " 12 "}));
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellValue(1, 2), CellValue("12")); // the handler trimmed it
    // The handler sees ' 12 ' with its blanks; the stored "12" comes from its trimming.
    EXPECT_EQ(log, QStringList({"get 1,2", "changed 1 ''->' 12 '"}));
}

// " abc " is trimmed to "abc", which is not a number, so the commit is refused. The editor then
// shows the handler's trimmed text, while the cell keeps "5".
TEST_F(GridEditTest, RefusedEditStaysOpenWithTheHandlersTextAndLeavesTheCell)
{
    grid->setCellText(1, 2, "5");
    grid->setFocus();
    grid->setFocusCell(1, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editorText(), "5");
    auto* line = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, " abc ");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editorText(), "abc");
    EXPECT_EQ(grid->cellText(1, 2), "5");

    // Neither a move nor a click elsewhere leaves a refused cell.
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->focusCell(), (GridCoord{1, 2}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 3).center());
    EXPECT_EQ(grid->focusCell(), (GridCoord{1, 2}));
    EXPECT_TRUE(grid->isEditing());

    // Escape gives up the edit; the cell keeps its value.
    QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellText(1, 2), "5");
    EXPECT_TRUE(grid->hasFocus());
}

// Column 2 has no validation, so "new" commits as typed.
TEST_F(GridEditTest, TheFocusCellTakesTheKeyboardFromWhereverItWas)
{
    other->setFocus();
    ASSERT_TRUE(grid->setFocusCell(2, 3));
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "new");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->cellText(2, 3), "new");

    // A grid not on screen leaves the keyboard alone.
    other->setFocus();
    // A hidden grid still accepts the focus cell, but focus stays on the button.
    grid->hide();
    ASSERT_TRUE(grid->setFocusCell(1, 2));
    EXPECT_TRUE(other->hasFocus());
    // Shown again so that the grid is on screen for the rest of the test and for teardown.
    grid->show();
}

TEST_F(GridEditTest, AfterTheMessageOfARefusalTypingGoesOnInTheRefusedCell)
{
    // The handler says why in a real message box, answered with Return as
    // the person does, however the commit was asked for.
    auto refuseNegatives = grid->onCellChanged;
    // Wraps the fixture's handler, called through its copy, and adds a message box for each
    // refusal.
    grid->onCellChanged = [&](DataGrid& g, int col, int row, const QString& oldText, QString& newText, bool& allowExit) {
        refuseNegatives(g, col, row, oldText, newText, allowExit);
        if (!allowExit)
            Interaction::message(MessageIcon::None, QStringLiteral("Value must be greater or equal to zero"));
    };
    // boxes records each message shown, so its count rises by one for each refusal.
    test::RealMessageBoxes boxes;
    enum class Leave { Tab, Return, ClickInTheGrid, ClickElsewhere };
    // Each round edits column 1 of a data row; the row alternates between 2 and 3.
    int row = 2;
    for (Leave leave : {Leave::Tab, Leave::Return, Leave::ClickInTheGrid, Leave::ClickElsewhere}) {
        SCOPED_TRACE(static_cast<int>(leave));
        grid->setFocus();
        ASSERT_TRUE(grid->setFocusCell(1, row));
        // "-3" is a number below zero, so every way of leaving the editor is refused.
        QTest::keyClicks(grid, "-3");
        ASSERT_TRUE(grid->isEditing());
        const int shownBefore = static_cast<int>(boxes.shown().size());
        switch (leave) {
        case Leave::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
        case Leave::Return: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        case Leave::ClickInTheGrid:
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 3).center());
            break;
        case Leave::ClickElsewhere: QTest::mouseClick(other, Qt::LeftButton); break;
        }
        // Exactly one message per attempt: the leave action must not reach the handler twice.
        ASSERT_EQ(static_cast<int>(boxes.shown().size()), shownBefore + 1);
        ASSERT_TRUE(grid->isEditing());
        // The window gets the keyboard back through the event loop, as the
        // person's next key does.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The focus widget may be the editor or one of its children, so both are accepted.
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys == grid->editorWidget() || grid->editorWidget()->isAncestorOf(keys));
        // The person mends the text where the keyboard is, and goes on.
        QTest::keyClick(keys, Qt::Key_Backspace);
        QTest::keyClick(keys, Qt::Key_Backspace);
        QTest::keyClicks(keys, "4");
        QTest::keyClick(keys, Qt::Key_Tab);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(grid->cellText(1, row), "4");
        EXPECT_EQ(grid->focusCell(), (GridCoord{2, row}));
        // Typing "x" opens an editor in the new focus cell, which shows the keyboard has followed
        // the move.
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->cellText(2, row), "x");
        row = row == 2 ? 3 : 2;
    }
}

// Opening and leaving an editor without typing never calls the change handler, and the cell stays
// unset rather than becoming an empty text.
TEST_F(GridEditTest, LeavingAnUnchangedEditorKeepsTheCellUnset)
{
    grid->setFocus();
    grid->setFocusCell(2, 3);
    ASSERT_TRUE(grid->beginEdit());
    QTest::keyClick(grid->editorWidget(), Qt::Key_Tab);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(grid->isCellUnset(2, 3));
    EXPECT_EQ(grid->focusCell(), (GridCoord{3, 3}));
    EXPECT_EQ(log, QStringList({"get 2,3"})); // no change, no handler
}

// A focus move with a mouse reason commits the edit, as does a click on another cell. The click
// also makes that clicked cell, (4,2), the focus cell.
TEST_F(GridEditTest, FocusLeavingTheGridOrAClickElsewhereCommits)
{
    grid->setFocus();
    grid->setFocusCell(2, 2);
    grid->beginEdit("x");
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellText(2, 2), "x");

    grid->setFocus();
    grid->setFocusCell(2, 3);
    grid->beginEdit("y");
    // The click lands on cell (4,2), so the focus cell becomes (4,2) after the commit.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 2).center());
    EXPECT_EQ(grid->cellText(2, 3), "y");
    EXPECT_EQ(grid->focusCell(), (GridCoord{4, 2}));
}

TEST_F(GridEditTest, ComboEditorOffersTheItemsAndReportsTheChoice)
{
    std::vector<std::pair<QString, int>> results;
    // Column 3 gets an editable combo, column 4 gets no editor, and every other column keeps the
    // default text editor.
    grid->onGetEditor = [](DataGrid&, int col, int, GridEditor& editor) {
        if (col == 3)
            editor = GridEditor::combo({"", "Birch", "Pine"});
        if (col == 4)
            editor = GridEditor::none();
    };
    grid->onEditorResult = [&](DataGrid&, int, int, QString& text, int index) { results.emplace_back(text, index); };
    grid->setCellText(3, 2, "pine");
    grid->setFocus();
    grid->setFocusCell(3, 2);
    ASSERT_TRUE(grid->beginEdit());
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // The combo opens on the cell's own "pine" even though no item matches its case.
    EXPECT_EQ(grid->editorText(), "pine");
    // Choosing item 1 changes the editor text to "Birch", which the text handler records. The
    // commit then passes both the text and its index to onEditorResult.
    grid->setEditorItemIndex(1);
    EXPECT_EQ(typed.back(), "Birch");
    ASSERT_TRUE(grid->commitEdit());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(QString("Birch"), 1));
    EXPECT_EQ(grid->cellText(3, 2), "Birch");

    // Free typing in an editable combo is allowed.
    grid->beginEdit("Oak");
    ASSERT_TRUE(grid->commitEdit());
    EXPECT_EQ(grid->cellText(3, 2), "Oak");

    grid->setFocusCell(4, 2);
    // A column given GridEditor::none() refuses to open an editor.
    EXPECT_FALSE(grid->beginEdit());
}

TEST_F(GridEditTest, PictureListEditorLetsTheWindowStoreThePicture)
{
    QList<QPixmap> pictures;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QPixmap p(16, 16);
        p.fill(c);
        pictures << p;
    }
    grid->onGetEditor = [&](DataGrid&, int col, int, GridEditor& editor) {
        if (col == 4)
            editor = GridEditor::pictureList(pictures);
    };
    // The result handler turns the chosen index into a picture and cell data and clears the text,
    // so the cell shows only the picture.
    grid->onEditorResult = [&](DataGrid& g, int col, int row, QString& text, int index) {
        text.clear();
        g.setCellPicture(col, row, pictures[index], Qt::AlignCenter);
        g.setCellData(col, row, index);
    };
    grid->setCellText(4, 2, "");
    // The cell data holds the picture index, and the editor opens on it, here item 2.
    grid->setCellData(4, 2, 2);
    grid->setFocus();
    grid->setFocusCell(4, 2);
    ASSERT_TRUE(grid->beginEdit());
    EXPECT_EQ(grid->editorItemIndex(), 2); // opens on the cell's picture
    grid->setEditorItemIndex(1);
    ASSERT_TRUE(grid->commitEdit());
    EXPECT_EQ(grid->cellData(4, 2), 1);
    EXPECT_EQ(grid->cellText(4, 2), "");
    EXPECT_FALSE(grid->isCellUnset(4, 2));
    EXPECT_TRUE(grid->hasPicture(4, 2));
}

TEST_F(GridEditTest, KeyHandlerSeesTheEditorsKeysFirst)
{
    bool editingFlag = true;
    // editingFlag is false from the moment an editor opens until onCellExit runs.
    grid->onGetEditText = [&](DataGrid&, int, int, QString&) { editingFlag = false; };
    grid->onCellExit = [&](DataGrid&, int, int) { editingFlag = true; };
    std::vector<int> keys;
    grid->onKeyDown = [&](DataGrid& g, int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        // Left wraps to the row above only while no editor is open.
        if (key == Qt::Key_Left && editingFlag && g.focusCell().col == 0 && g.focusCell().row > g.firstDataRow()) {
            g.setFocusCell(g.lastVisibleCol(), g.focusCell().row - 1);
            key = 0;
        }
    };
    grid->setFocus();
    grid->setFocusCell(0, 3);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->focusCell(), (GridCoord{4, 2}));
    grid->setFocusCell(0, 3);
    QTest::keyClicks(grid, "ab");
    ASSERT_TRUE(grid->isEditing());
    // With an editor open the flag is false, so Left reaches the line edit and moves the caret
    // from 2 to 1.
    QTest::keyClick(grid->editorWidget(), Qt::Key_Left); // moves the caret
    EXPECT_EQ(grid->focusCell(), (GridCoord{0, 3}));
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->editorWidget())->cursorPosition(), 1);
    // Four keys were seen: the first Left, "a", "b" and the Left typed in the editor. So the
    // handler also sees keys meant for an open editor.
    EXPECT_EQ(keys.size(), 4u);
}

} // namespace
} // namespace gui

namespace gui {
namespace {

// The window and its grid are destroyed while the editor still holds "typed"; the change handler
// must not run during that teardown.
TEST(GridLifetime, DestroyingAWindowWithAnOpenEditorCallsNoHandler)
{
    int changes = 0;
    {
        QWidget window;
        auto* grid = new DataGrid(&window);
        grid->setFixedCols(0);
        grid->setFixedRows(1);
        grid->onCellChanged = [&](DataGrid&, int, int, const QString&, QString&, bool&) { ++changes; };
        ASSERT_TRUE(test::showActive(window));
        grid->setFocus();
        ASSERT_TRUE(grid->beginEdit("typed"));
    }
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace gui

namespace gui {
namespace {

TEST_F(GridEditTest, ListLeftWithoutAChoiceChangesNothing)
{
    int results = 0;
    // The second argument makes both combos non-editable, so typing cannot put free text into
    // them.
    grid->onGetEditor = [](DataGrid&, int, int, GridEditor& editor) { editor = GridEditor::combo({"A", "B"}, false); };
    grid->onEditorResult = [&](DataGrid&, int, int, QString&, int) { ++results; };
    grid->setCellText(2, 2, "not listed");
    grid->setFocus();
    grid->setFocusCell(2, 2);
    QTest::keyClick(grid, Qt::Key_X); // no free text: opens on the value
    ASSERT_TRUE(grid->isEditing());
    // Committing with no item chosen calls neither the result handler nor the change handler; only
    // the opening is logged.
    ASSERT_TRUE(grid->commitEdit());
    EXPECT_EQ(grid->cellText(2, 2), "not listed");
    EXPECT_EQ(results, 0);
    EXPECT_EQ(log, QStringList({"get 2,2"}));
}

} // namespace
} // namespace gui

namespace gui {
namespace {

// The grid hands the keys that reach it to its open editor, and a key the
// editor lets pass (a bare Shift, an F key) goes back up to the grid: each
// key must be seen once and stop, whether the editor or the grid had it
// first, in every kind of editor.
TEST_F(GridEditTest, KeysAnEditorLetsPassAreSeenOnceAndStop)
{
    QList<QPixmap> pictures;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green)}) {
        QPixmap p(16, 16);
        p.fill(c);
        pictures << p;
    }
    // Column 0 uses the default text editor, column 2 an editable combo, column 3 a fixed combo
    // and column 4 a picture list.
    grid->onGetEditor = [&](DataGrid&, int col, int, GridEditor& editor) {
        if (col == 2)
            editor = GridEditor::combo({"A", "B"});
        if (col == 3)
            editor = GridEditor::combo({"A", "B"}, false);
        if (col == 4)
            editor = GridEditor::pictureList(pictures);
    };
    int keyDowns = 0;
    grid->onKeyDown = [&](DataGrid&, int&, Qt::KeyboardModifiers) { ++keyDowns; };
    // A modifier held for a key arrives as a key press of its own first.
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    };
    // Each key should reach onKeyDown once, or twice when it is sent with a modifier whose own
    // press comes first.
    const Press presses[] = {{Qt::Key_Shift, Qt::NoModifier, 1}, {Qt::Key_Control, Qt::NoModifier, 1},
                             {Qt::Key_Alt, Qt::NoModifier, 1},   {Qt::Key_AltGr, Qt::NoModifier, 1},
                             {Qt::Key_Meta, Qt::NoModifier, 1},  {Qt::Key_F9, Qt::NoModifier, 1},
                             {Qt::Key_F1, Qt::ShiftModifier, 2}, {Qt::Key_Down, Qt::AltModifier, 2}};
    for (int col : {0, 2, 3, 4}) {
        for (bool toGrid : {false, true}) {
            for (const Press& p : presses) {
                if (p.key == Qt::Key_Down && col == 0)
                    continue; // a text editor leaves the row down
                SCOPED_TRACE(testing::Message() << "column " << col << (toGrid ? " via the grid" : " in the editor")
                                                << " key " << std::hex << p.key);
                grid->setFocus();
                grid->setFocusCell(col, 2);
                // Only the text editor and the editable combo start with "ab", so the later text
                // check covers typed text too.
                ASSERT_TRUE(grid->beginEdit(col == 0 || col == 2 ? QString("ab") : QString()));
                const QString before = grid->editorText();
                // The key goes either to the grid, which hands it on to the editor, or straight to
                // the focused editor widget.
                QWidget* target = toGrid ? static_cast<QWidget*>(grid) : QApplication::focusWidget();
                ASSERT_NE(target, nullptr);
                keyDowns = 0;
                // Keys without text, as the keyboard sends them.
                QTest::sendKeyEvent(QTest::Press, target, p.key, QString(), p.modifiers);
                QTest::sendKeyEvent(QTest::Release, target, p.key, QString(), p.modifiers);
                EXPECT_EQ(keyDowns, p.presses);
                // Closes any combo list the key opened, so that the next round's keys do not go to
                // a popup.
                if (auto* combo = qobject_cast<QComboBox*>(grid->editorWidget()))
                    combo->hidePopup();
                ASSERT_TRUE(grid->isEditing());
                // A key without text must leave the editor text as it was.
                EXPECT_EQ(grid->editorText(), before);
                // Each round ends without committing, so no handler changes a cell between rounds.
                grid->cancelEdit();
            }
        }
    }
    // Capitals typed with Shift held go into the text.
    grid->setFocus();
    grid->setFocusCell(0, 2);
    QTest::keyClicks(grid, "ab");
    QWidget* line = QApplication::focusWidget();
    // Shift's own press is passed through, and the capitals typed while it is held still reach the
    // text.
    QTest::keyPress(line, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClicks(line, "CD", Qt::ShiftModifier);
    QTest::keyRelease(line, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(grid->cellText(0, 2), "abCD");
}

} // namespace
} // namespace gui
