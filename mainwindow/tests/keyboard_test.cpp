// Keys pressed as a person presses them, on the real window and its catalog
// dialogs: bare modifiers, capitals, list keys, Escape, Tab, Return and F9 in
// every kind of cell and open editor; F9 starting one run from wherever it is
// pressed; Add putting the keyboard in the new row of its own grid.

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/plan_image_control.h"
#include "platform/gui/tests/gui_test_support.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cstring>
#include <string>

namespace {

using mwtest::StartedProgramTest;

// Fixture for these tests: it starts from the started program, makes the main window the active
// one, and adds helpers that put keys into every shown cell of a grid and count runs.
class KeyboardTest : public StartedProgramTest {
protected:
    // Key events go to whatever QApplication reports as focused, so the main window must be active
    // before any test sends a key; a failed wait stops the test here.
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        f2D->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f2D));
    }
    void TearDown() override
    {
        // The window is closed before the base fixture's own teardown runs.
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    // During an edit this is the open editor (or a child of it), otherwise the grid or button last
    // given focus; it is null when no widget holds focus.
    static QWidget* focused() { return QApplication::focusWidget(); }

    static void pressAndRelease(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Keys without text, as the keyboard sends them; a modifier held
        // arrives as a press of its own first.
        QTest::sendKeyEvent(QTest::Press, target, key, QString(), modifiers);
        // The release carries the same modifiers as the press, so Alt+Down is Alt held through
        // both events.
        QTest::sendKeyEvent(QTest::Release, target, key, QString(), modifiers);
    }

    // Every shown cell of the grid's first data row gets the keys; where the
    // cell opens an editor they go to the editor, else to the grid. The
    // editor keeps its text through the modifiers and the list key, takes
    // capitals, and Escape, Return and Tab close it as they should.
    static void pressEverywhere(gui::DataGrid& grid)
    {
        // Two rows: Down in the last row adds a row, the grids' own rule.
        while (grid.dataRowCount() < 2)
            grid.appendRow();
        // Cells of the first data row are used, so fixed header rows are never edited.
        const int row = grid.firstDataRow();
        // Fixed columns are skipped, and hidden columns are skipped because they cannot take the
        // focus cell.
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            // Any failure inside this column's checks names the window, the grid and the column.
            SCOPED_TRACE(testing::Message() << grid.window()->objectName().toStdString() << " "
                                            << grid.objectName().toStdString() << " column " << col);
            grid.setFocus();
            // A column whose cell refuses the focus is passed over rather than counted as a
            // failure.
            if (!grid.setFocusCell(col, row))
                continue;
            const QString cellBefore = grid.cellText(col, row);
            // When beginEdit opens an editor, focus has moved into it, so focused() is where keys
            // must go; otherwise the grid itself takes them.
            const bool editing = grid.beginEdit();
            QWidget* target = editing ? focused() : static_cast<QWidget*>(&grid);
            ASSERT_NE(target, nullptr);
            // The editor's text before any key, compared again once the modifiers and the list key
            // have been pressed.
            const QString text = grid.editorText();
            // Each bare modifier must leave the edit state as it found it: an open editor stays
            // open and a closed cell opens none; std::hex prints the key code in the message.
            for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta}) {
                pressAndRelease(target, key, Qt::NoModifier);
                EXPECT_EQ(grid.isEditing(), editing) << "after key " << std::hex << key;
            }
            // Only list editors get Alt+Down; hidePopup closes the list it opened, so the keys
            // that follow reach the editor and not the popup.
            auto* combo = qobject_cast<QComboBox*>(grid.editorWidget());
            if (combo) {
                pressAndRelease(target, Qt::Key_Down, Qt::AltModifier);
                combo->hidePopup();
                EXPECT_TRUE(grid.isEditing()) << "after Alt+Down";
            }
            EXPECT_EQ(grid.editorText(), text);
            if (!editing) {
                // Capitals, Escape and Return on a cell without an editor
                // change nothing.
                QTest::keyClicks(&grid, "AB", Qt::ShiftModifier);
                for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
                    QTest::keyClick(&grid, key);
                EXPECT_FALSE(grid.isEditing());
                EXPECT_EQ(grid.cellText(col, row), cellBefore);
                continue;
            }
            // A plain editor or an editable list takes typed letters; a fixed list does not, so
            // capitals are checked only on free text.
            const bool freeText = !combo || combo->isEditable();
            if (freeText) {
                // Shift held: QTest presses it before each capital.
                QTest::keyClicks(target, "AB", Qt::ShiftModifier);
                // Only the ending is checked, so this holds whether the letters were added to the
                // editor's text or replaced it.
                EXPECT_TRUE(grid.editorText().endsWith(QStringLiteral("AB")));
            }
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_FALSE(grid.isEditing());
            // Escape throws the typing away: the cell still reads as it did before the edit, "AB"
            // included.
            EXPECT_EQ(grid.cellText(col, row), cellBefore);
            // Return and Tab take the unchanged text back to the cell.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
                // Return and Tab both close the editor, and Tab can move the focus cell, so each
                // pass puts the focus back on the same cell and opens the editor again.
                grid.setFocusCell(col, row);
                ASSERT_TRUE(grid.beginEdit());
                QTest::keyClick(focused(), key);
                EXPECT_FALSE(grid.isEditing());
                EXPECT_EQ(grid.cellText(col, row), cellBefore);
            }
        }
    }

    // A dialog's grids, shown as the person sees them.
    static void pressEverywhereIn(QWidget& dialog, std::initializer_list<gui::DataGrid*> grids)
    {
        // The dialog must be the active window before its grids get keys, and it is hidden
        // afterwards so that the next dialog or the main window can take activation.
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (gui::DataGrid* grid : grids)
            pressEverywhere(*grid);
        dialog.hide();
    }

    // The number of items in the Run menu; each run adds one, and the tests read the count as the
    // number of runs since the menu was last emptied.
    static int runs() { return static_cast<int>(f2D->Run1->actions().size()); }
};

TEST_F(KeyboardTest, EveryCellAndEditorOfEveryGridTakesEveryKeyOnce)
{
    // Whatever a cell says to what is typed, the keys go on.
    gui::ScriptedResponder lenient([](const QString&) {});
    // Main-window grids come first, while the window is still active from SetUp.
    pressEverywhere(*f2D->sgParts);
    pressEverywhere(*f2D->sgStock);
    pressEverywhereIn(*fMaterialsTypes2D, {fMaterialsTypes2D->pgMaterialsTypes});
    pressEverywhereIn(*fCantTypes, {fCantTypes->pgCantTypes});
    pressEverywhereIn(*fExtraComponents, {fExtraComponents->pgExtraComponents});
    pressEverywhereIn(*fPredefinedProducts, {fPredefinedProducts->sgProducts, fPredefinedProducts->sgProductDefinition,
                                             fPredefinedProducts->sgExtra});
    pressEverywhereIn(*fDefectsManager, {fDefectsManager->pgDefects});

    // A label typed, a bare Shift, then capitals: all of it is kept.
    gui::DataGrid& parts = *f2D->sgParts;
    // The dialogs took activation from the main window, so it is made active again before anything
    // is typed in it.
    f2D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f2D));
    parts.setFocus();
    ASSERT_TRUE(parts.setFocusCell(project.parts_label_col, parts.firstDataRow()));
    // A letter on a focused cell opens its editor with that letter; no Shift is held, so it is a
    // lowercase x.
    QTest::keyClick(&parts, Qt::Key_X);
    ASSERT_TRUE(parts.isEditing());
    QWidget* editor = focused();
    pressAndRelease(editor, Qt::Key_Shift, Qt::NoModifier);
    QTest::keyClicks(editor, "YZ", Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    // "xYZ": x typed without Shift, then Y and Z with Shift held, the bare Shift between them
    // adding nothing.
    EXPECT_EQ(parts.cellText(project.parts_label_col, parts.firstDataRow()), QStringLiteral("xYZ"));
}

TEST_F(KeyboardTest, OneF9IsOneRunFromWhereverItIsPressed)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    gui::DataGrid& parts = *f2D->sgParts;
    const int row = parts.firstDataRow();
    const int labelCol = project.parts_label_col;

    parts.setFocus();
    ASSERT_TRUE(parts.setFocusCell(labelCol, row));
    // F9 in a demand cell with no editor open starts the first run.
    QTest::keyClick(&parts, Qt::Key_F9);
    EXPECT_EQ(runs(), 1) << "a demand cell";

    // An open editor: what it holds goes into the run. The edit empties the
    // Run menu, so one run leaves one item.
    parts.setFocus();
    // Typing on the focused grid opens the label editor with "door" in it.
    QTest::keyClicks(&parts, "door");
    ASSERT_TRUE(parts.isEditing());
    // F9 from the editor commits "door" and runs; the commit empties the Run menu first, so the
    // count stays at 1 instead of reaching 2.
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(runs(), 1) << "an open editor with a change";
    EXPECT_FALSE(parts.isEditing());
    EXPECT_EQ(parts.cellText(labelCol, row), QStringLiteral("door"));
    parts.setFocus();
    // F2 opens the editor without changing anything, so the menu is not emptied and the next F9
    // brings the count to 2.
    QTest::keyClick(&parts, Qt::Key_F2);
    ASSERT_TRUE(parts.isEditing());
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(runs(), 2) << "an open editor";
    EXPECT_EQ(parts.cellText(labelCol, row), QStringLiteral("door"));

    // The stock grid, the plan and the Start button each add exactly one more run, from 3 to 5.
    f2D->sgStock->setFocus();
    ASSERT_TRUE(f2D->sgStock->setFocusCell(project.stock_length_col, f2D->sgStock->firstDataRow()));
    QTest::keyClick(f2D->sgStock, Qt::Key_F9);
    EXPECT_EQ(runs(), 3) << "a stock cell";

    ASSERT_NE(f2D->PlanImage, nullptr);
    f2D->PlanImage->setFocus();
    QTest::keyClick(f2D->PlanImage, Qt::Key_F9);
    EXPECT_EQ(runs(), 4) << "the plan";

    f2D->btnStart->setFocus();
    QTest::keyClick(f2D->btnStart, Qt::Key_F9);
    EXPECT_EQ(runs(), 5) << "the tool bar";
}

TEST_F(KeyboardTest, PiecesThatDoNotFitAreSaidOncePerRun)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    gui::DataGrid& parts = *f2D->sgParts;
    // A length of 99999 goes into the first demand row, so the run leaves pieces out and raises
    // its message.
    mwtest::type(parts, project.parts_length_col, parts.firstDataRow(), QStringLiteral("99999"));
    parts.setFocus();
    QTest::keyClick(&parts, Qt::Key_F9);
    int said = 0;
    // asked() holds every message the program raised through the responder; matching that sentence
    // counts how often the run said it.
    for (const gui::Request& request : lenient.asked())
        said += request.text.contains(QStringLiteral("Not all pieces have been optimized")) ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(runs(), 1);
}

TEST_F(KeyboardTest, AddPutsTheKeyboardInTheNewRowOfItsOwnGrid)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    // grid gets the new row, add is its button, and other is the grid that holds the keyboard
    // before the click.
    struct Case {
        gui::DataGrid* grid;
        QWidget* add;
        gui::DataGrid* other;
    };
    for (const Case& c : {Case{f2D->sgStock, f2D->btnAdaugaBucataDepozit, f2D->sgParts},
                          Case{f2D->sgParts, f2D->btnAdaugaBucataComanda, f2D->sgStock}}) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        c.other->setFocus();
        // Focus starts in the other grid, so the check proves that Add moves it and not that it
        // was already there.
        ASSERT_TRUE(c.other->setFocusCell(c.other->firstVisibleDataCol(), c.other->firstDataRow()));
        // The new row goes at the end: with 5 rows before, the new one is row 5 and the count
        // becomes 6.
        const int rows = c.grid->rowCount();
        QTest::mouseClick(c.add, Qt::LeftButton);
        ASSERT_EQ(c.grid->rowCount(), rows + 1);
        EXPECT_EQ(focused(), c.grid);
        EXPECT_EQ(c.grid->focusCell().row, rows);
        // One typed character must open an editor in the new row's grid and none in the other.
        QTest::keyClicks(focused(), "7");
        EXPECT_TRUE(c.grid->isEditing());
        EXPECT_FALSE(c.other->isEditing());
        // The edit is dropped so that the next case starts with no editor open.
        c.grid->cancelEdit();
    }
}

} // namespace

namespace {

TEST_F(KeyboardTest, AddInEveryDialogPutsTheKeyboardInTheNewRowOfItsOwnGrid)
{
    gui::ScriptedResponder script([](const QString&) {});
    // The result of the wait is returned, so each caller asserts on it.
    auto showActive = [](QWidget& dialog) {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    };
    // Add from the tool bar, then the person types: Tab first where the
    // first cell takes no text, then the text, then Return.
    auto addAndType = [&](gui::DataGrid& grid, QAction* add, bool tabFirst, const QString& text) {
        const int rows = grid.rowCount();
        mwtest::clickToolCommand(add);
        ASSERT_EQ(grid.rowCount(), rows + 1);
        EXPECT_EQ(focused(), &grid);
        EXPECT_EQ(grid.focusCell().row, rows);
        if (tabFirst)
            QTest::keyClick(focused(), Qt::Key_Tab);
        // The cell is read after the optional Tab, because Tab moves the focus to the next column.
        const gui::GridCoord cell = grid.focusCell();
        QTest::keyClicks(focused(), text);
        QTest::keyClick(focused(), Qt::Key_Return);
        // The new row must hold exactly the typed text in the column where it was typed.
        EXPECT_EQ(grid.cellText(cell.col, rows), text);
    };

    struct OneGrid {
        QWidget* dialog;
        gui::DataGrid* grid;
        QAction* add;
        // away is the widget given focus before Add, the OK button in every case; tabFirst is set
        // only for the demand's extra components.
        QWidget* away;
        bool tabFirst;
        const char* text;
    };
    for (const OneGrid& c :
         {OneGrid{fMaterialsTypes2D, fMaterialsTypes2D->pgMaterialsTypes, fMaterialsTypes2D->btnAdd,
                  fMaterialsTypes2D->bbOk, false, "Oak"},
          OneGrid{fCantTypes, fCantTypes->pgCantTypes, fCantTypes->btnAdd, fCantTypes->bbOk, false, "ABS"},
          OneGrid{fExtraComponents, fExtraComponents->pgExtraComponents, fExtraComponents->btnAdd,
                  fExtraComponents->bbOk, false, "Hinge"},
          OneGrid{fExtraComponentsFromDemand, fExtraComponentsFromDemand->pgExtraComponents,
                  fExtraComponentsFromDemand->btnAdd, fExtraComponentsFromDemand->bbOk, true, "8"},
          OneGrid{fDefectsManager, fDefectsManager->pgDefects, fDefectsManager->btnAdd, fDefectsManager->bbOk, false,
                  "5"}}) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        ASSERT_TRUE(showActive(*c.dialog));
        // The keyboard on OK: a Return typed there would close the dialog.
        c.away->setFocus();
        addAndType(*c.grid, c.add, c.tabFirst, QString::fromUtf8(c.text));
        // The dialog still being shown means the editor took the Return and the OK button did not.
        EXPECT_TRUE(c.dialog->isVisible());
        c.dialog->hide();
    }

    // The products editor: each of its three grids takes what is typed
    // after its own Add, whichever grid held the keyboard.
    TfPredefinedProducts& products = *fPredefinedProducts;
    gui::DataGrid& list = *products.sgProducts;
    gui::DataGrid& pieces = *products.sgProductDefinition;
    gui::DataGrid& components = *products.sgExtra;
    ASSERT_TRUE(showActive(products));
    products.btnOk->setFocus();
    // Adding a product asks for input once; "Desk" is the answer, and it is later read back in
    // column 0 of the list's last row.
    script.expectInput(QStringLiteral("Desk"));
    addAndType(list, products.btnAddProduct, true, QStringLiteral("D-1"));
    // Adding a product leaves exactly one data row in its pieces grid.
    ASSERT_EQ(pieces.dataRowCount(), 1);
    const int pieceRow = pieces.firstDataRow();
    const int labelCol = project.parts_label_col;
    // The cell is scrolled into view first, so that its rectangle lies inside the viewport and the
    // click at its centre lands on it.
    auto clickCell = [](gui::DataGrid& grid, int col, int row) {
        grid.scrollToCell(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
    };
    clickCell(pieces, labelCol, pieceRow);
    ASSERT_EQ(focused(), &pieces);
    // With the keyboard in the pieces grid, Add for components still types into the components
    // grid, and the piece's label stays empty.
    addAndType(components, products.btnAddExtra, true, QStringLiteral("4"));
    EXPECT_EQ(pieces.cellText(labelCol, pieceRow), QString());
    // The keyboard is moved to the products list, and Add for pieces must still type into the
    // pieces grid, leaving the list's "Desk" and "D-1" as they were.
    clickCell(list, 0, list.rowCount() - 1);
    ASSERT_EQ(focused(), &list);
    addAndType(pieces, products.btnAddPiece, true, QStringLiteral("500"));
    EXPECT_EQ(list.cellText(0, list.rowCount() - 1), QStringLiteral("Desk"));
    EXPECT_EQ(list.cellText(1, list.rowCount() - 1), QStringLiteral("D-1"));
    products.hide();
}

TEST_F(KeyboardTest, AfterACellMessageTypingGoesOnInTheRefusedCell)
{
    // The program's own message boxes, each answered with Return as it
    // comes up: they take the keyboard and must give it back.
    gui::test::RealMessageBoxes boxes;
    // A new demand row: 300 Tab 200 Tab 0 Tab, Return on the message, then
    // the quantity mended and the material typed.
    gui::DataGrid& parts = *f2D->sgParts;
    f2D->sgStock->setFocus();
    // The row is added with the keyboard in the stock grid, so focus must move to the demand grid.
    QTest::mouseClick(f2D->btnAdaugaBucataComanda, Qt::LeftButton);
    // The new row is the last one.
    const int row = parts.rowCount() - 1;
    ASSERT_EQ(focused(), &parts);
    // The third value, 0, is refused on its Tab, which raises exactly one box.
    for (const char* typed : {"300", "200", "0"}) {
        QTest::keyClicks(focused(), typed);
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    ASSERT_EQ(boxes.shown(), QStringList{QStringLiteral("Value must be greater than zero")});
    // The editor stays open on the refused cell after the box is answered.
    ASSERT_TRUE(parts.isEditing());
    // The window gets the keyboard back through the event loop, before the
    // person's next key.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f2D));
    // Backspace removes the 0, the 2 goes in its place, and Tab moves on to the material cell.
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "glass");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_FALSE(parts.isEditing());
    // The length typed first survives the box; the width of 200 is not checked.
    EXPECT_EQ(parts.cellText(project.parts_length_col, row), QStringLiteral("300"));
    EXPECT_EQ(parts.cellText(project.parts_quantity_col, row), QStringLiteral("2"));
    EXPECT_EQ(parts.cellText(project.parts_material_col, row), QStringLiteral("glass"));

    // Every grid's cell message: a refused text, Tab, the message answered;
    // the keyboard is back in the refused cell, and the mended text goes in.
    struct Case {
        // refused is typed first and must raise one message on Tab; mended replaces it and must be
        // kept.
        QWidget* dialog; // null: the main window
        gui::DataGrid* grid;
        int col;
        const char* refused;
        const char* mended;
    };
    const Case cases[] = {
        {nullptr, f2D->sgParts, project.parts_length_col, "abc", "450"},
        {nullptr, f2D->sgStock, project.stock_quantity_col, "2.5", "3"},
        {nullptr, f2D->sgStock, project.stock_price_col, "-1", "1"},
        {fCantTypes, fCantTypes->pgCantTypes, TfCantTypes::kThicknessCol, "x", "2"},
        {fExtraComponents, fExtraComponents->pgExtraComponents, TfExtraComponents::kPriceCol, "x", "2"},
        {fExtraComponentsFromDemand, fExtraComponentsFromDemand->pgExtraComponents,
         TfExtraComponentsFromDemand::kQuantityCol, "x", "2"},
        {fDefectsManager, fDefectsManager->pgDefects, 0, "-4", "4"},
        {fPredefinedProducts, fPredefinedProducts->sgProductDefinition, project.parts_width_col, "abc", "300"},
    };
    for (const Case& c : cases) {
        gui::DataGrid& grid = *c.grid;
        // The window whose activation is awaited: the dialog, or the main window when there is no
        // dialog.
        QWidget& window = c.dialog ? *c.dialog : static_cast<QWidget&>(*f2D);
        SCOPED_TRACE(window.objectName().toStdString() + " " + grid.objectName().toStdString() + " column " +
                     std::to_string(c.col));
        if (c.dialog) {
            c.dialog->show();
            c.dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
        }
        // A grid with no data rows gets one, so that firstDataRow names a real row.
        if (grid.dataRowCount() == 0)
            grid.appendRow();
        const int at = grid.firstDataRow();
        // The number of boxes so far, so the check after Tab expects exactly one more.
        const int said = static_cast<int>(boxes.shown().size());
        ASSERT_TRUE(grid.setFocusCell(c.col, at));
        QTest::keyClicks(focused(), c.refused);
        ASSERT_TRUE(grid.isEditing());
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(static_cast<int>(boxes.shown().size()), said + 1) << boxes.shown().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(grid.isEditing());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* keys = focused();
        // After the box the keyboard must be in the editor or in a child of it, such as the line
        // edit inside a list.
        ASSERT_TRUE(keys && (keys == grid.editorWidget() || grid.editorWidget()->isAncestorOf(keys)));
        // One Backspace for each refused character, for example three for "abc"; the cell must
        // then hold exactly the mended text.
        for (size_t i = 0; i < std::strlen(c.refused); ++i)
            QTest::keyClick(focused(), Qt::Key_Backspace);
        QTest::keyClicks(focused(), c.mended);
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.cellText(c.col, at), QString::fromUtf8(c.mended));
        if (c.dialog)
            c.dialog->hide();
    }
}

TEST_F(KeyboardTest, TheGrainListOpensWithAClickOnItsArrowAndTakesTheChoice)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    for (auto [grid, col] : {std::pair{f2D->sgParts, project.parts_grain_col}, {f2D->sgStock, project.stock_grain_col}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const int row = grid->firstDataRow();
        grid->setFocus();
        ASSERT_TRUE(grid->setFocusCell(col, row));
        // Return on the grain cell opens its editor, which must be a list.
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(grid->editorWidget());
        ASSERT_NE(list, nullptr);
        const int before = list->currentIndex();
        // The click lands 4 px inside the right edge at half the height, where the list draws its
        // arrow.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
        EXPECT_TRUE(list->view()->isVisible());
        ASSERT_TRUE(grid->isEditing());
        // A choice in the open list, then Return in the cell.
        const int wanted = before == 2 ? 1 : before + 1;
        QTest::keyClick(list->view(), wanted > before ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list->view(), Qt::Key_Return);
        EXPECT_FALSE(list->view()->isVisible());
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(list->currentIndex(), wanted);
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_FALSE(grid->isEditing());
        // The cell stores the chosen index as its data, not only the text.
        EXPECT_EQ(grid->cellData(col, row), wanted);
    }
}

} // namespace

TEST_F(KeyboardTest, AltDownInTheLastRowOpensTheListInsteadOfAddingARow)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    // Returns how many list editors were met; only the demand grid is required to have one, and
    // the materials dialog need only add no row.
    auto check = [](gui::DataGrid& grid) {
        const int last = grid.rowCount() - 1;
        int lists = 0;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            grid.setFocus();
            // Cells that refuse the focus or open no editor are skipped.
            if (!grid.setFocusCell(col, last) || !grid.beginEdit())
                continue;
            auto* combo = qobject_cast<QComboBox*>(grid.editorWidget());
            if (combo) {
                SCOPED_TRACE(testing::Message() << grid.objectName().toStdString() << " column " << col);
                const int rows = grid.dataRowCount();
                // Alt+Down opens the list; even on the last row the grid must add no row.
                pressAndRelease(focused(), Qt::Key_Down, Qt::AltModifier);
                combo->hidePopup();
                EXPECT_EQ(grid.dataRowCount(), rows);
                ++lists;
            }
            // Escape closes whatever editor opened, list or not, before the next column.
            QTest::keyClick(focused(), Qt::Key_Escape);
        }
        return lists;
    };
    EXPECT_GT(check(*f2D->sgParts), 0);
    fMaterialsTypes2D->show();
    fMaterialsTypes2D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fMaterialsTypes2D));
    check(*fMaterialsTypes2D->pgMaterialsTypes);
    fMaterialsTypes2D->hide();
}

TEST_F(KeyboardTest, DownInAnOpenListOnTheLastRowPicksTheNextItemInsteadOfAddingARow)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    for (auto [grid, col] : {std::pair{f2D->sgParts, project.parts_grain_col}, {f2D->sgStock, project.stock_grain_col}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const int last = grid->rowCount() - 1;
        const int rows = grid->dataRowCount();
        grid->setFocus();
        ASSERT_TRUE(grid->setFocusCell(col, last));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(grid->editorWidget());
        ASSERT_NE(list, nullptr);
        // Starting from item 0, Down must move the list to item 1.
        list->setCurrentIndex(0);
        // Down goes to the open list, so the grid's rule that Down on the last row adds a row must
        // not fire.
        QTest::keyClick(focused(), Qt::Key_Down);
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_EQ(grid->dataRowCount(), rows);
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_FALSE(grid->isEditing());
        // Return stores item 1 in the last row, and the row count is still unchanged.
        EXPECT_EQ(grid->cellData(col, last), 1);
        EXPECT_EQ(grid->dataRowCount(), rows);
    }
}
