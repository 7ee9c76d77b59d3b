// The rules a grid may set where it differs from the catalogs: the keys of a
// grid with a fixed column whose dialog keeps no editing flag, the commands
// the keys run, widths read past a missing one, and what a number cell takes.
// The catalogs' own rules are tested through their dialogs.

#include "dialogs/catalog_grid.h"

#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

namespace {

// Two title rows, an index column kept fixed, three data columns, rows 2 to 4.
class CatalogGridRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        setUpCatalogGrid(grid, 4, 2, 60);
        grid.setFixedCols(1);
        for (int row = 0; row < 3; ++row)
            grid.appendRow();
        rules.keys = {.tabWraps = false, .rightAppendsAtEnd = false, .leftConsumedAtTop = false,
                      .editorFromFlag = false};
        rules.addCommand = [this] { ++adds; };
        rules.deleteCommand = [this] { ++deletes; };
    }
    int press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        rules.keyDown(key, modifiers);
        return key;
    }

    platform::test::TempHome home;
    gui::test::Answers answers;
    gui::DataGrid grid;
    CatalogGridConventions rules{grid, "Rules", -1, -1};
    int adds = 0;
    int deletes = 0;
};

// A price or quantity, typed, pasted or imported: the user's notation (and
// a point where the comma is, where it groups no thousands), as the main
// grids and the import read one.
TEST(CatalogCellNumbers, OnlyTheUsersNotationIsARealNumber)
{
    struct Case {
        char decimal;
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {',', " 12,5 ", true}, {',', "12.5", true}, {',', "1.250", false}, {'.', "12.5", true},
        {'.', "12,5", false},  {'.', "-1.5", true},  {'.', "1e3", false},   {'.', "inf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScopedSeparators separators(c.decimal, c.decimal == ',' ? ';' : ',');
        EXPECT_EQ(isCellRealNumber(QString::fromLatin1(c.text)), c.number);
    }
}

TEST_F(CatalogGridRules, KeysWrapBetweenTheDataColumnsAndLeaveTheRestToTheGrid)
{
    ASSERT_TRUE(grid.setFocusCell(3, 2));
    EXPECT_EQ(press(Qt::Key_Tab), Qt::Key_Tab); // the grid's own
    EXPECT_EQ(press(Qt::Key_Right), 0);
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{1, 3})); // right of the fixed column
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{3, 2}));

    ASSERT_TRUE(grid.setFocusCell(1, 2));
    EXPECT_EQ(press(Qt::Key_Left), Qt::Key_Left); // the first data row: nothing here
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{1, 2}));

    ASSERT_TRUE(grid.setFocusCell(3, 4));
    EXPECT_EQ(press(Qt::Key_Right), Qt::Key_Right); // the last row appends nothing
    EXPECT_EQ(press(Qt::Key_Down), 0);
    EXPECT_EQ(press(Qt::Key_Insert), 0);
    EXPECT_EQ(press(Qt::Key_Plus, Qt::KeypadModifier), 0);
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(press(Qt::Key_Minus, Qt::KeypadModifier), 0);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(grid.rowCount(), 5); // the commands alone change rows
}

TEST_F(CatalogGridRules, AnOpenEditorRatherThanTheFlagKeepsLeftAndDelete)
{
    ASSERT_TRUE(grid.setFocusCell(1, 3));
    rules.getEditText(); // a flag of 0 counts for nothing here
    EXPECT_EQ(press(Qt::Key_Delete), 0);
    EXPECT_EQ(deletes, 1);
    ASSERT_TRUE(grid.beginEdit());
    EXPECT_EQ(press(Qt::Key_Delete), Qt::Key_Delete);
    EXPECT_EQ(press(Qt::Key_Left), Qt::Key_Left);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(press(Qt::Key_Insert), 0); // adding never waits for the editor
    EXPECT_EQ(adds, 1);
    grid.cancelEdit();
}

TEST_F(CatalogGridRules, AppendFocusesTheFirstDataCellUnlessTheOpenCellRefuses)
{
    grid.onCellChanged = [](gui::DataGrid&, int, int, const QString&, QString& text, bool& allow) {
        allow = text != QStringLiteral("bad");
    };
    int filled = -1;
    rules.fillNewRow = [&](int row) { filled = row; };
    EXPECT_TRUE(rules.append());
    EXPECT_EQ(filled, 5);
    EXPECT_EQ(grid.focusCell(), (gui::GridCoord{1, 5}));

    ASSERT_TRUE(grid.beginEdit(QStringLiteral("bad")));
    EXPECT_FALSE(rules.append());
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_TRUE(grid.isEditing()); // the text stays for correction
    grid.cancelEdit();
}

TEST_F(CatalogGridRules, AMissingWidthIsSkippedOrEndsTheReading)
{
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, true));
        registry.writeInteger("Rules0", 90);
        registry.writeInteger("Rules2", 110);
    }
    rules.loadWidths(dialogs::kRegistryKey);
    EXPECT_EQ(grid.colWidth(0), 90);
    EXPECT_EQ(grid.colWidth(1), 60);
    EXPECT_EQ(grid.colWidth(2), 60); // not reached

    rules.skipMissingWidths = true;
    rules.loadWidths(dialogs::kRegistryKey);
    EXPECT_EQ(grid.colWidth(1), 60);
    EXPECT_EQ(grid.colWidth(2), 110);
    EXPECT_EQ(grid.colWidth(3), 60);
}

} // namespace
