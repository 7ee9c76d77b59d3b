/*
 * Exercises the defects manager dialog. It covers how each typed coordinate is checked and
 * rounded, how OK and Cancel treat rows that are incomplete or untouched, and the add and delete
 * buttons and keys. It also checks that column widths are kept, that the print button works, and
 * how DefectsToGrid, DefectsFromGrid and NormalizeDefects convert between hole lists and the grid.
 * The fixture loads the English texts once for the message checks and fixes the decimal separator.
 * It builds the general settings with rounding to 1/16 before the manager, which holds a reference
 * to them, and destroys the manager first.
 */
#include "dialogs/defects_manager.h"

#include "dialogs/defect_list.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <vector>

namespace {

// These messages are matched exactly against the English slot texts loaded in SetUpTestSuite.
const QString kParse = QStringLiteral("Value must be a real number");
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");

// Takes its arguments in the order left, top, right, bottom, while the grid's columns run Top,
// Left, Bottom, Right.
hole defect(const char16_t* left, const char16_t* top, const char16_t* right, const char16_t* bottom)
{
    hole h;
    h.left = ParseFraction(left);
    h.top = ParseFraction(top);
    h.right = ParseFraction(right);
    h.bottom = ParseFraction(bottom);
    return h;
}

// Joins left, top, right and bottom with commas, each formatted back to fraction text.
std::u16string describe(const hole& h)
{
    return FormatFraction(h.left) + u"," + FormatFraction(h.top) + u"," + FormatFraction(h.right) + u"," +
           FormatFraction(h.bottom);
}

class DefectsManager : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        // The separator is fixed so that "12.34" parses the same way whatever the machine's locale
        // is.
        platform::setDecimalSeparator('.');
        general = std::make_unique<TfTechnicalSettingsGeneral>();
        general->cbRoundFractionsTo->setCurrentIndex(3); // 1/16
        // The manager keeps a reference to general, so general is built first and, in TearDown,
        // destroyed last.
        manager = std::make_unique<TfDefectsManager>(*general);
    }
    void TearDown() override
    {
        manager.reset();
        general.reset();
    }
    gui::DataGrid& grid() { return *manager->pgDefects; }
    // The cells are given in grid column order, Top, Left, Bottom, Right; nullptr leaves a cell
    // untouched and unset, while "" writes an empty text.
    void setRow(int row, const char* top, const char* left, const char* bottom, const char* right)
    {
        const char* cells[] = {top, left, bottom, right};
        for (int col = 0; col < 4; ++col)
            if (cells[col])
                grid().setCellText(col, row, QString::fromUtf8(cells[col]));
    }

    platform::test::TempHome home;
    gui::test::Answers answers;
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfDefectsManager> manager;
};

TEST_F(DefectsManager, TypedCoordinatesAreCheckedAndRoundedOutwards)
{
    struct Case {
        int col;
        const char* typed;
        const char* stored; // nullptr: refused
        QString message;
    };
    // Fraction texts round outwards to 1/16, so the defect grows. 1 3/32 = 1.09375 goes down to 1
    // 1/16 = 1.0625 in Top and Left, and up to 1 1/8 = 1.125 in Bottom and Right. Decimal text
    // such as 12.34 is kept as typed, surrounding spaces are trimmed, and blank text becomes
    // empty.
    const Case cases[] = {
        {0, "12.34", "12.34", {}},
        {3, "12.34", "12.34", {}},
        {0, "1 3/32", "1 1/16", {}},
        {1, "1 3/32", "1 1/16", {}},
        {2, "1 3/32", "1 1/8", {}},
        {3, "1 3/32", "1 1/8", {}},
        {2, "  ", "", {}},
        {1, " 7 ", "7", {}},
        {0, "-0.0000001", "-0.0000001", {}},
        {1, "-1", nullptr, kGreaterOrEqual},
        {2, "5/0", nullptr, kParse},
        {3, "abc", nullptr, kParse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        QString text = QString::fromUtf8(c.typed);
        bool allowExit = false;
        // The message is shown during the cell-change call, so it has to be queued before that
        // call.
        if (!c.message.isEmpty())
            answers.expectMessage(c.message);
        // The handler rewrites the text in place to its stored form; allowExit false keeps the
        // cell editor open.
        manager->pgDefectsCellChanged(c.col, 1, text, allowExit);
        EXPECT_EQ(allowExit, c.stored != nullptr);
        // The stored form of the tiny negative value is not compared, only that it is accepted.
        if (c.stored && std::string(c.typed) != "-0.0000001") {
            EXPECT_EQ(text, QString::fromUtf8(c.stored));
        }
    }
}

TEST_F(DefectsManager, CellEditorStaysOpenOnARefusedText)
{
    grid().setRowCount(2);
    ASSERT_TRUE(grid().setFocusCell(0, 1));
    ASSERT_TRUE(grid().beginEdit(QStringLiteral("-1")));
    EXPECT_EQ(manager->keysNavigate(), 0);
    answers.expectMessage(kGreaterOrEqual);
    // The refused commit keeps the editor open with its text, so a corrected text can still be
    // committed and is then rounded.
    EXPECT_FALSE(grid().commitEdit());
    EXPECT_TRUE(grid().isEditing());
    grid().setEditorText(QStringLiteral("1 3/32"));
    EXPECT_TRUE(grid().commitEdit());
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("1 1/16"));
}

// A defect half typed is never dropped at OK: the row is named and the
// keyboard goes to its first missing cell. A row nobody typed into goes; an
// emptied cell reads as 0.
TEST_F(DefectsManager, OkNamesAHalfTypedRowAndDropsOnlyUntouchedOnes)
{
    // Row 1 complete; row 2 never typed into; row 3 lacks Bottom and Right;
    // row 4 has its Right emptied.
    grid().setRowCount(5);
    // Row 2 is left unset, and row 4's Right cell is written as an empty text, not left unset.
    setRow(1, "10", "20", "30", "40");
    setRow(3, "1", "2", nullptr, nullptr);
    setRow(4, "5", "300", "6", "");
    manager->show();
    answers.expectModal([&](gui::Form&) {
        answers.expectMessage(QStringLiteral("Defect row 2 is incomplete"));
        // The first OK drops untouched row 2, so old row 3 becomes row 2 and is named as
        // incomplete, with the focus moved to its Bottom cell.
        manager->bbOk->click();
        EXPECT_EQ(grid().rowCount(), 4); // the untouched row went, the half-typed one stays
        EXPECT_EQ(grid().focusCell().row, 2);
        EXPECT_EQ(grid().focusCell().col, dialogs::kDefectBottomCol);
        setRow(2, nullptr, nullptr, "3", "4");
        manager->bbOk->click();
        // Returning None leaves the result to the dialog's own OK handling, which accepts the
        // completed grid.
        return gui::ModalResult::None;
    });
    EXPECT_EQ(manager->showModal(), gui::ModalResult::Ok);
    ASSERT_EQ(grid().rowCount(), 4);

    // The emptied Right reads as 0 and is swapped with the greater left; the
    // list comes back sorted by left.
    const std::vector<hole> defects = dialogs::DefectsFromGrid(grid());
    ASSERT_EQ(defects.size(), 3u);
    EXPECT_EQ(describe(defects[0]), u"0,5,300,6");
    EXPECT_EQ(describe(defects[1]), u"2,1,4,3");
    EXPECT_EQ(describe(defects[2]), u"20,10,40,30");
}

// After a refused text, a click on Cancel leaves without saving, whatever
// the open cell holds. Real keys, real clicks and real message boxes.
TEST_F(DefectsManager, CancelLeavesWhateverTheOpenCellHolds)
{
    // The one defect has left 1, so the Left cell of row 1 shows "1".
    dialogs::DefectsToGrid({defect(u"1", u"2", u"3", u"4")}, grid());
    answers.expectModal([&](gui::Form&) {
        EXPECT_TRUE(gui::test::showActive(*manager));
        gui::test::RealMessageBoxes boxes;
        grid().setFocus();
        EXPECT_TRUE(grid().setFocusCell(dialogs::kDefectLeftCol, 1));
        // Typing into the focused cell opens its editor, and Return commits "-5", which is refused
        // with a real message box.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(boxes.shown(), QStringList{kGreaterOrEqual});
        EXPECT_TRUE(QTest::qWaitForWindowActive(manager.get()));
        QTest::mouseClick(manager->bbCancel, Qt::LeftButton);
        // Cancel does not check the refused text again and discards it, so the cell keeps its
        // stored value.
        EXPECT_EQ(boxes.shown().size(), 1); // the message does not come back
        return gui::ModalResult::None;
    });
    EXPECT_EQ(manager->showModal(), gui::ModalResult::Cancel);
    EXPECT_EQ(grid().cellText(dialogs::kDefectLeftCol, 1), QStringLiteral("1"));
}

TEST_F(DefectsManager, CancelKeepsIncompleteRowsForNobodyToRead)
{
    grid().setRowCount(2);
    setRow(1, "1", nullptr, nullptr, nullptr);
    // On Cancel the incomplete row is neither reported nor removed.
    answers.expectModal(gui::ModalResult::Cancel);
    EXPECT_EQ(manager->showModal(), gui::ModalResult::Cancel);
    EXPECT_EQ(grid().rowCount(), 2);
}

TEST_F(DefectsManager, ListRoundTripsThroughTheGridNormalisedAndSorted)
{
    const std::vector<hole> list = {
        defect(u"300", u"5", u"100", u"50"), // left and right the wrong way round
        defect(u"10", u"80", u"20", u"60"),  // top and bottom the wrong way round
        defect(u"10", u"0", u"30", u"40"),
        defect(u"10", u"0.0000001", u"20", u"40"),
        defect(u"1 1/2", u"0", u"2", u"1"),
    };
    // The rows are written in list order as given, without normalising, below the header row,
    // which makes 6 rows. The unsorted first item therefore shows Left 300 and Right 100.
    dialogs::DefectsToGrid(list, grid());
    ASSERT_EQ(grid().rowCount(), 6);
    // Columns Top, Left, Bottom, Right.
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("5"));
    EXPECT_EQ(grid().cellText(1, 1), QStringLiteral("300"));
    EXPECT_EQ(grid().cellText(2, 1), QStringLiteral("50"));
    EXPECT_EQ(grid().cellText(3, 1), QStringLiteral("100"));
    EXPECT_EQ(grid().cellText(1, 5), QStringLiteral("1 1/2"));

    // Reading back swaps reversed sides and sorts by left. For the three defects with left 10, the
    // tops 0 and 0.0000001 count as equal, so right 20 comes before 30, and top 60 comes last.
    const std::vector<hole> back = dialogs::DefectsFromGrid(grid());
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(describe(back[0]), u"1 1/2,0,2,1");
    EXPECT_EQ(describe(back[1]), u"10,0,20,40");
    EXPECT_EQ(describe(back[2]), u"10,0,30,40");
    EXPECT_EQ(describe(back[3]), u"10,60,20,80");
    EXPECT_EQ(describe(back[4]), u"100,5,300,50");

    // Tops within the tolerance count as equal, so the right side decides.
    std::vector<hole> close = {defect(u"10", u"0", u"30", u"40"), defect(u"10", u"0.0000005", u"20", u"40")};
    // The tolerance only affects the order: the top of 0.0000005 is kept rather than set to zero.
    dialogs::NormalizeDefects(close);
    EXPECT_EQ(FormatFraction(close[0].right), u"20");
    EXPECT_GT(FractionToDouble(close[0].top), 0.0);

    // An empty list leaves only the header row.
    dialogs::DefectsToGrid({}, grid());
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_TRUE(dialogs::DefectsFromGrid(grid()).empty()); // the cell shows 0
}

TEST_F(DefectsManager, AddAppendsAnUnsetRowAndDeleteAsksFirst)
{
    dialogs::DefectsToGrid({defect(u"1", u"2", u"3", u"4")}, grid());
    // Add appends an unset row after the one defect, at row 2, and selects its first cell.
    manager->btnAddClick();
    ASSERT_EQ(grid().rowCount(), 3);
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(grid().isCellUnset(col, 2));
    EXPECT_EQ(grid().selection().top, 2);
    EXPECT_EQ(grid().selection().left, 0);

    grid().setFocusCell(0, 1);
    // Answering No keeps the row; answering Yes removes row 1, so the row added above moves up to
    // row 1.
    answers.expectQuestion(gui::Answer::No, QStringLiteral("You want to delete the piece?"));
    manager->btnDeleteClick();
    EXPECT_EQ(grid().rowCount(), 3);
    answers.expectQuestion(gui::Answer::Yes, QStringLiteral("You want to delete the piece?"));
    manager->btnDeleteClick();
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_TRUE(grid().isCellUnset(0, 1));

    // Insert adds a row; Down on the last row too.
    int key = Qt::Key_Insert;
    manager->pgDefectsKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(grid().rowCount(), 3);
    key = Qt::Key_Down;
    manager->pgDefectsKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(grid().rowCount(), 4);
}

TEST_F(DefectsManager, ColumnWidthsAreKeptAndAMissingOneEndsTheLoad)
{
    // Widths are saved when the dialog is destroyed and read back when a new one is built.
    grid().setColWidth(0, 50);
    grid().setColWidth(3, 90);
    manager.reset(); // saves
    manager = std::make_unique<TfDefectsManager>(*general);
    EXPECT_EQ(grid().colWidth(0), 50);
    EXPECT_EQ(grid().colWidth(3), 90);

    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        // After Defects1 is deleted, loading keeps the 33 read for column 0 and stops there.
        // Columns 1 and 3 fall back to 64, even though 90 is still stored for column 3.
        registry.deleteValue("Defects1");
        registry.writeInteger("Defects0", 33);
        registry.closeKey();
    }
    // Destroying would save again; read with a dialog that is then dropped.
    TfDefectsManager fresh(*general);
    EXPECT_EQ(fresh.pgDefects->colWidth(0), 33);
    EXPECT_EQ(fresh.pgDefects->colWidth(1), 64);
    EXPECT_EQ(fresh.pgDefects->colWidth(3), 64);
}

} // namespace

TEST_F(DefectsManager, ThePrintButtonPrintsTheDefectListUnderTheCaption)
{
    dialogs::DefectsToGrid({defect(u"10", u"20", u"30", u"40")}, grid());
    manager->show();
    QCoreApplication::processEvents();
    // The print action's button is looked up in the toolbar shown above, after pending events have
    // been processed.
    QWidget* button = manager->tbDefects->widgetForAction(manager->btnPrint);
    ASSERT_TRUE(button);
    const QString pdf = QString::fromStdString(home.file("defects.pdf"));
    // The first print is cancelled and writes no file; the second prints to the PDF path, which
    // must then be non-empty.
    answers.expectPrint(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    answers.expectPrint(true, pdf);
    QTest::mouseClick(button, Qt::LeftButton);
    answers.verifyDone();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}
