/*
 * Checks the print options dialog. One group covers its captions and defaults. Another covers how
 * it saves to the registry when destroyed and loads when built, stopping at the first missing
 * value. A third covers how the sheets-per-page grid and the magnification reset each other, and
 * how the margin arrows move all four margins together. The last covers what Cancel restores and
 * how the form trades values with an interface_settings record. Each test starts from an empty
 * registry key through TempHome, with English captions loaded once.
 */
#include "output/print_options.h"

#include "languages/language_tables.h"
#include "model/interface_settings.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

namespace {

using platform::Registry;

// TempHome lives as long as the test, so the options saved by one test do not reach the next.
class PrintOptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    platform::test::TempHome home;
};

// The order is top, left, right, bottom. Every expected vector below uses the same order.
std::vector<int> margins(const TfPrintOptions& f)
{
    return {f.udTopPrinterMargin->position(), f.udLeftPrinterMargin->position(), f.udRightPrinterMargin->position(),
            f.udBottomPrinterMargin->position()};
}

// Sets the positions directly, without the arrow keys, so each margin takes its own value.
void setMargins(TfPrintOptions& f, int top, int left, int right, int bottom)
{
    f.udTopPrinterMargin->setPosition(top);
    f.udLeftPrinterMargin->setPosition(left);
    f.udRightPrinterMargin->setPosition(right);
    f.udBottomPrinterMargin->setPosition(bottom);
}

TEST_F(PrintOptions, FormValuesCaptionsAndDefaults)
{
    TfPrintOptions f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Print options"));
    EXPECT_EQ(f.gbStickerMargins->title(), QStringLiteral("Margins [1% ... 50%]"));
    EXPECT_EQ(f.cbFillWastes->text(), QStringLiteral("Draw waste with oblique lines"));
    EXPECT_EQ(f.bbCancel->text(), QStringLiteral("Cancel it"));
    EXPECT_TRUE(f.rbFullInfo->isChecked());
    EXPECT_TRUE(f.cbFillWastes->isChecked());
    EXPECT_FALSE(f.cbPrintOnlyUsablePart->isChecked());
    EXPECT_EQ(f.udHorizontal->position(), 1);
    // Sheets per page run up to 9 in each direction, and margins up to 50 percent.
    EXPECT_EQ(f.udVertical->max(), 9);
    EXPECT_EQ(f.udTopPrinterMargin->max(), 50);
    EXPECT_EQ(margins(f), std::vector<int>({1, 1, 1, 1}));
    // The scale list has 19 entries, ending at 1000%. It starts at 100% and disabled.
    EXPECT_EQ(f.cbScale->count(), 19);
    EXPECT_EQ(f.cbScale->itemText(18), QStringLiteral("1000%"));
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%"));
    EXPECT_FALSE(f.cbScale->isEnabled());

    f.rbPieceIndex->setChecked(true);
    f.cbFillWastes->setChecked(false);
    f.udHorizontal->setPosition(3);
    f.udVertical->setPosition(2);
    f.cbScale->setEditText(QStringLiteral("150"));
    f.cbPrintOnlyUsablePart->setChecked(true);
    setMargins(f, 5, 6, 7, 8);
    QFont bold(QStringLiteral("DejaVu Sans"), 16);
    bold.setBold(true);
    f.FontDialog1.setFont(bold);
    // The defaults reset the choice, the grid, the margins, the scale, the used-part box and the
    // font name and size.
    f.SetDefaultValues();
    EXPECT_TRUE(f.rbFullInfo->isChecked());
    EXPECT_TRUE(f.cbFillWastes->isChecked());
    EXPECT_EQ(f.udHorizontal->position(), 1);
    EXPECT_EQ(f.udVertical->position(), 1);
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%"));
    EXPECT_FALSE(f.cbPrintOnlyUsablePart->isChecked());
    EXPECT_EQ(margins(f), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 10);
    // The bold style set before stays: only the font's family and size are reset.
    EXPECT_TRUE(f.FontDialog1.font().bold()); // style unchanged
    EXPECT_EQ(f.bbFont->text(), QStringLiteral("Times New Roman, 10 ..."));
    // Resetting to defaults writes nothing to the registry.
    EXPECT_FALSE(Registry().keyExists(output::kRegistryKey));
}

TEST_F(PrintOptions, SavedAtDestructionLoadedAtConstruction)
{
    {
        // Destroying this form saves what it shows, and the next form reads it back.
        TfPrintOptions f;
        f.rbPieceIndex->setChecked(true);
        f.cbFillWastes->setChecked(false);
        f.udHorizontal->setPosition(2);
        f.udVertical->setPosition(4);
        setMargins(f, 5, 6, 7, 8);
        QFont font(QStringLiteral("DejaVu Serif"), 12);
        font.setItalic(true);
        f.FontDialog1.setFont(font);
        // Neither has a registry value: they travel in project files only.
        f.cbPrintOnlyUsablePart->setChecked(true);
        f.cbScale->setEditText(QStringLiteral("200%"));
    }
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, false));
        // The piece-index choice is stored as FullInfo false.
        EXPECT_FALSE(r.readBool("FullInfo"));
        EXPECT_EQ(r.readInteger("RightPrinterMargin"), 7);
        EXPECT_EQ(r.readString("PrintFontName"), "DejaVu Serif");
        // The font's bold and italic are stored apart from its name and size.
        EXPECT_FALSE(r.readBool("PrintFontBold"));
        EXPECT_TRUE(r.readBool("PrintFontItalic"));
    }
    TfPrintOptions f;
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
    EXPECT_FALSE(f.rbFullInfo->isChecked());
    EXPECT_FALSE(f.cbFillWastes->isChecked());
    EXPECT_EQ(f.udHorizontal->position(), 2);
    EXPECT_EQ(f.udVertical->position(), 4);
    EXPECT_EQ(margins(f), std::vector<int>({5, 6, 7, 8}));
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 12);
    EXPECT_TRUE(f.FontDialog1.font().italic());
    EXPECT_FALSE(f.FontDialog1.font().bold());
    // These two were not stored, so the new form shows their defaults.
    EXPECT_FALSE(f.cbPrintOnlyUsablePart->isChecked());
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%"));
}

TEST_F(PrintOptions, MissingSheetsPerPageEndsTheLoadAfterTheFirstTwo)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, true));
        // The horizontal sheets-per-page value is left out on purpose.
        r.writeBool("FullInfo", false);
        r.writeBool("FillWastes", false);
        r.writeInteger("SheetsPerPageVertical", 3);
        r.writeInteger("RightPrinterMargin", 9);
        r.writeInteger("PrintFontSize", 20);
        r.writeString("PrintFontName", "DejaVu Sans");
        r.closeKey();
    }
    TfPrintOptions f;
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
    EXPECT_FALSE(f.cbFillWastes->isChecked());
    // Only FullInfo and FillWastes were read. The load stopped at the missing value, so the
    // vertical 3, the margin 9 and the font written after it are ignored.
    EXPECT_EQ(f.udVertical->position(), 1);
    EXPECT_EQ(margins(f), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 10);
}

TEST_F(PrintOptions, SheetsPerPageAndMagnificationExcludeEachOther)
{
    TfPrintOptions f;
    // The form must be shown and active for the key clicks to reach its controls.
    ASSERT_TRUE(gui::test::showActive(f));
    f.cbScale->setEditText(QStringLiteral("150"));
    f.udHorizontal->setFocus();
    // Stepping the horizontal count resets a typed magnification to 100%.
    QTest::keyClick(f.udHorizontal, Qt::Key_Up);
    EXPECT_EQ(f.udHorizontal->position(), 2);
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%"));

    f.cbScale->setEditText(QStringLiteral("150"));
    f.eVertical->setFocus();
    f.eVertical->selectAll();
    // Typing into the vertical box does the same as the arrow: the count becomes 3 and the scale
    // goes back to 100%.
    QTest::keyClicks(f.eVertical, "3");
    EXPECT_EQ(f.udVertical->position(), 3);
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%"));

    // Choosing a magnification (the list is disabled; a person would need it
    // enabled) puts one sheet on a page.
    f.cbScale->setEnabled(true);
    f.cbScale->setFocus();
    // From 100%, Down picks the next entry, 150%, and the grid falls back to 1 x 1.
    QTest::keyClick(f.cbScale, Qt::Key_Down);
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("150%"));
    EXPECT_EQ(f.udHorizontal->position(), 1);
    EXPECT_EQ(f.udVertical->position(), 1);
    f.hide();
}

TEST_F(PrintOptions, AnArrowMovesAllFourMarginsTypingOnlyOne)
{
    TfPrintOptions f;
    ASSERT_TRUE(gui::test::showActive(f));
    setMargins(f, 5, 2, 3, 4);
    f.udLeftPrinterMargin->setFocus();
    // The left arrow steps 2 to 3, and that value is copied to all four margins.
    QTest::keyClick(f.udLeftPrinterMargin, Qt::Key_Up);
    EXPECT_EQ(margins(f), std::vector<int>({3, 3, 3, 3}));

    f.eBottomPrinterMargin->setFocus();
    f.eBottomPrinterMargin->selectAll();
    // Typing changes only the bottom margin.
    QTest::keyClicks(f.eBottomPrinterMargin, "12");
    EXPECT_EQ(margins(f), std::vector<int>({3, 3, 3, 12}));

    // At the end of the range the arrow still couples them.
    setMargins(f, 50, 2, 3, 4);
    f.udTopPrinterMargin->setFocus();
    // Top is already at its maximum of 50, so Up leaves it there. The 50 is still copied to the
    // other three.
    QTest::keyClick(f.udTopPrinterMargin, Qt::Key_Up);
    EXPECT_EQ(margins(f), std::vector<int>({50, 50, 50, 50}));
    f.hide();
}

TEST_F(PrintOptions, CancelRestoresWhatWasShownExceptMagnificationAndUsablePart)
{
    gui::test::Answers answers;
    TfPrintOptions f;
    f.rbPieceIndex->setChecked(true);
    setMargins(f, 5, 2, 3, 4);
    // The answer is given when the form named "fPrintOptions" is shown modally. It changes every
    // control and the font, then presses Cancel.
    answers.expectModal([&](gui::Form&) {
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("Times New Roman, 10 ..."));
        f.rbFullInfo->setChecked(true);
        setMargins(f, 9, 9, 9, 9);
        f.udHorizontal->setPosition(3);
        f.udVertical->setPosition(3);
        f.cbFillWastes->setChecked(false);
        f.cbPrintOnlyUsablePart->setChecked(true);
        f.cbScale->setEditText(QStringLiteral("300%"));
        // The font dialog opened by bbFont is answered with DejaVu Sans 8, and the button's
        // caption follows it.
        answers.expectFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        f.bbFont->click();
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("DejaVu Sans, 8"));
        f.bbCancel->click();
        return gui::ModalResult::None;
    }, QStringLiteral("fPrintOptions"));
    // After Cancel, the choice, margins, grid, fill box and font are what the form showed on
    // opening.
    EXPECT_EQ(f.showModal(), gui::ModalResult::Cancel);
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
    EXPECT_FALSE(f.rbFullInfo->isChecked());
    EXPECT_EQ(margins(f), std::vector<int>({5, 2, 3, 4}));
    EXPECT_EQ(f.udHorizontal->position(), 1);
    EXPECT_EQ(f.udVertical->position(), 1);
    EXPECT_TRUE(f.cbFillWastes->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Times New Roman"));
    // The used-part box and the typed magnification keep their changed values through Cancel.
    EXPECT_TRUE(f.cbPrintOnlyUsablePart->isChecked());
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("300%"));

    answers.expectModal([&](gui::Form&) {
        setMargins(f, 6, 6, 6, 6);
        f.bbOk->click();
        return gui::ModalResult::None;
    });
    // OK keeps the margins changed in the dialog.
    EXPECT_EQ(f.showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(margins(f), std::vector<int>({6, 6, 6, 6}));
}

TEST_F(PrintOptions, DisplaySettingsRecordBothWays)
{
    TfPrintOptions f;
    interface_settings record;
    record.top_printer_margin_percent = 2;
    record.left_printer_margin_percent = 3;
    record.bottom_printer_margin_percent = 4;
    record.right_printer_margin_percent = 70; // past the range: to its end
    record.what_to_print = 1;
    record.sheets_per_page_horizontal = 2;
    record.sheets_per_page_vertical = 3;
    record.print_only_usable_parts = 1;
    record.fill_wastes = 0;
    record.print_magnification = 250;
    // Writing the record sets the form's controls. The right margin of 70 is clamped to 50.
    f.writeInterfaceSettings(record);
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
    // The record's magnification of 250 is not put into the scale box.
    EXPECT_EQ(f.cbScale->currentText(), QStringLiteral("100%")); // the caller's part

    interface_settings back;
    f.readInterfaceSettings(back);
    EXPECT_EQ(back.top_printer_margin_percent, 2);
    EXPECT_EQ(back.left_printer_margin_percent, 3);
    EXPECT_EQ(back.bottom_printer_margin_percent, 4);
    // The clamped margin is what comes back, not the 70 that was written.
    EXPECT_EQ(back.right_printer_margin_percent, 50);
    EXPECT_EQ(back.what_to_print, 1);
    EXPECT_EQ(back.sheets_per_page_horizontal, 2);
    EXPECT_EQ(back.sheets_per_page_vertical, 3);
    EXPECT_EQ(back.print_only_usable_parts, 1);
    EXPECT_EQ(back.fill_wastes, 0);
    // The magnification read back comes from the scale box, which still shows 100%.
    EXPECT_EQ(back.print_magnification, 100.0);
}

} // namespace
