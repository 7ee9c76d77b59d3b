// Keys pressed as a person presses them, on the real window and its catalog
// dialogs: bare modifiers, capitals, list keys, Escape, Tab, Return and F9 in
// every kind of cell and open editor; F9 starting one run from wherever it is
// pressed; Add putting the keyboard in the new row of its own grid.

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/materials_types.h"
#include "dialogs/predefined_products.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/plan_image_control.h"
#include "program_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

using mwtest::StartedProgramTest;

class KeyboardTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        f2D->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f2D));
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    static void pressAndRelease(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Keys without text, as the keyboard sends them; a modifier held
        // arrives as a press of its own first.
        QTest::sendKeyEvent(QTest::Press, target, key, QString(), modifiers);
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
        const int row = grid.firstDataRow();
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            SCOPED_TRACE(testing::Message() << grid.window()->objectName().toStdString() << " "
                                            << grid.objectName().toStdString() << " column " << col);
            grid.setFocus();
            if (!grid.setFocusCell(col, row))
                continue;
            const QString cellBefore = grid.cellText(col, row);
            const bool editing = grid.beginEdit();
            QWidget* target = editing ? focused() : static_cast<QWidget*>(&grid);
            ASSERT_NE(target, nullptr);
            const QString text = grid.editorText();
            for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta}) {
                pressAndRelease(target, key, Qt::NoModifier);
                EXPECT_EQ(grid.isEditing(), editing) << "after key " << std::hex << key;
            }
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
            const bool freeText = !combo || combo->isEditable();
            if (freeText) {
                // Shift held: QTest presses it before each capital.
                QTest::keyClicks(target, "AB", Qt::ShiftModifier);
                EXPECT_TRUE(grid.editorText().endsWith(QStringLiteral("AB")));
            }
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_FALSE(grid.isEditing());
            EXPECT_EQ(grid.cellText(col, row), cellBefore);
            // Return and Tab take the unchanged text back to the cell.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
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
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (gui::DataGrid* grid : grids)
            pressEverywhere(*grid);
        dialog.hide();
    }

    static int runs() { return static_cast<int>(f2D->Run1->actions().size()); }
};

TEST_F(KeyboardTest, EveryCellAndEditorOfEveryGridTakesEveryKeyOnce)
{
    // Whatever a cell says to what is typed, the keys go on.
    gui::ScriptedResponder lenient([](const QString&) {});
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
    f2D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f2D));
    parts.setFocus();
    ASSERT_TRUE(parts.setFocusCell(project.parts_label_col, parts.firstDataRow()));
    QTest::keyClick(&parts, Qt::Key_X);
    ASSERT_TRUE(parts.isEditing());
    QWidget* editor = focused();
    pressAndRelease(editor, Qt::Key_Shift, Qt::NoModifier);
    QTest::keyClicks(editor, "YZ", Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Return);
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
    QTest::keyClick(&parts, Qt::Key_F9);
    EXPECT_EQ(runs(), 1) << "a demand cell";

    // An open editor: what it holds goes into the run. The edit empties the
    // Run menu, so one run leaves one item.
    parts.setFocus();
    QTest::keyClicks(&parts, "door");
    ASSERT_TRUE(parts.isEditing());
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(runs(), 1) << "an open editor with a change";
    EXPECT_FALSE(parts.isEditing());
    EXPECT_EQ(parts.cellText(labelCol, row), QStringLiteral("door"));
    parts.setFocus();
    QTest::keyClick(&parts, Qt::Key_F2);
    ASSERT_TRUE(parts.isEditing());
    QTest::keyClick(focused(), Qt::Key_F9);
    EXPECT_EQ(runs(), 2) << "an open editor";
    EXPECT_EQ(parts.cellText(labelCol, row), QStringLiteral("door"));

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
    mwtest::type(parts, project.parts_length_col, parts.firstDataRow(), QStringLiteral("99999"));
    parts.setFocus();
    QTest::keyClick(&parts, Qt::Key_F9);
    int said = 0;
    for (const gui::Request& request : lenient.asked())
        said += request.text.contains(QStringLiteral("Not all pieces have been optimized")) ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(runs(), 1);
}

TEST_F(KeyboardTest, AddPutsTheKeyboardInTheNewRowOfItsOwnGrid)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    struct Case {
        gui::DataGrid* grid;
        QWidget* add;
        gui::DataGrid* other;
    };
    for (const Case& c : {Case{f2D->sgStock, f2D->btnAdaugaBucataDepozit, f2D->sgParts},
                          Case{f2D->sgParts, f2D->btnAdaugaBucataComanda, f2D->sgStock}}) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        c.other->setFocus();
        ASSERT_TRUE(c.other->setFocusCell(c.other->firstVisibleDataCol(), c.other->firstDataRow()));
        const int rows = c.grid->rowCount();
        QTest::mouseClick(c.add, Qt::LeftButton);
        ASSERT_EQ(c.grid->rowCount(), rows + 1);
        EXPECT_EQ(focused(), c.grid);
        EXPECT_EQ(c.grid->focusCell().row, rows);
        QTest::keyClicks(focused(), "7");
        EXPECT_TRUE(c.grid->isEditing());
        EXPECT_FALSE(c.other->isEditing());
        c.grid->cancelEdit();
    }
}

} // namespace

namespace {

TEST_F(KeyboardTest, TheGrainListOpensWithAClickOnItsArrowAndTakesTheChoice)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    for (auto [grid, col] : {std::pair{f2D->sgParts, project.parts_grain_col}, {f2D->sgStock, project.stock_grain_col}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const int row = grid->firstDataRow();
        grid->setFocus();
        ASSERT_TRUE(grid->setFocusCell(col, row));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(grid->editorWidget());
        ASSERT_NE(list, nullptr);
        const int before = list->currentIndex();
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
        EXPECT_EQ(grid->cellData(col, row), wanted);
    }
}

} // namespace

TEST_F(KeyboardTest, AltDownInTheLastRowOpensTheListInsteadOfAddingARow)
{
    gui::ScriptedResponder lenient([](const QString&) {});
    auto check = [](gui::DataGrid& grid) {
        const int last = grid.rowCount() - 1;
        int lists = 0;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            grid.setFocus();
            if (!grid.setFocusCell(col, last) || !grid.beginEdit())
                continue;
            auto* combo = qobject_cast<QComboBox*>(grid.editorWidget());
            if (combo) {
                SCOPED_TRACE(testing::Message() << grid.objectName().toStdString() << " column " << col);
                const int rows = grid.dataRowCount();
                pressAndRelease(focused(), Qt::Key_Down, Qt::AltModifier);
                combo->hidePopup();
                EXPECT_EQ(grid.dataRowCount(), rows);
                ++lists;
            }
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
