/*
 * Tests the two adhesive-label print dialogs, demand and stock, through their spin boxes, check
 * boxes, font dialog and preview widgets. Each test runs in a fresh temporary home, so what one
 * dialog leaves in the registry when it goes out of scope is read back by the next one built. The
 * helpers pack the eight layout spin boxes into one comparable Layout value and set them all in
 * one call. The tests cover the design values and captions, saving and loading settings (old real
 * margins, and a load cut short by a missing value), SetDefaultValues, Cancel against Print in a
 * modal run, label-record round trips and the preview's geometry.
 */
#include "output/print_sticker.h"

#include "languages/language_tables.h"
#include "model/project_extras.h"
#include "output/label_printing.h"
#include "output/print_options.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

namespace {

using platform::Registry;

class PrintSticker : public ::testing::Test {
protected:
    // Loaded once for the suite, before any dialog is built, because the caption checks compare
    // English texts.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // A fresh home per test means the registry key starts absent: the defaults test checks exactly
    // that, and the load tests rely on it to know which values exist.
    platform::test::TempHome home;
};

// The eight spin-box positions in the order layoutOf reads and setLayout writes them: rows,
// columns, row distance, the paper margins top, left, right and bottom, then the label margin. The
// defaulted == lets EXPECT_EQ compare all eight at once.
struct Layout {
    int rows, columns, distance, top, left, right, bottom, labelMargin;
    bool operator==(const Layout&) const = default;
};

// Lets gtest print a failing Layout readably; for example {8, 3, 10, 0, 0, 0, 0, 0} prints as "8x3
// d10 m0,0,0,0 lm0".
std::ostream& operator<<(std::ostream& os, const Layout& l)
{
    return os << l.rows << "x" << l.columns << " d" << l.distance << " m" << l.top << "," << l.left << "," << l.right
              << "," << l.bottom << " lm" << l.labelMargin;
}

// Takes the base class so that one helper serves both the demand and the stock dialog.
Layout layoutOf(const TfPrintStickerBase& f)
{
    return {f.udRows->position(),  f.udColumns->position(), f.udDistanceBetweenRows->position(),
            f.udTop->position(),   f.udLeft->position(),    f.udRight->position(),
            f.udBottom->position(), f.udMarginsOfTheLabel->position()};
}

void setLayout(TfPrintStickerBase& f, const Layout& l)
{
    f.udRows->setPosition(l.rows);
    f.udColumns->setPosition(l.columns);
    f.udDistanceBetweenRows->setPosition(l.distance);
    f.udTop->setPosition(l.top);
    f.udLeft->setPosition(l.left);
    f.udRight->setPosition(l.right);
    f.udBottom->setPosition(l.bottom);
    f.udMarginsOfTheLabel->setPosition(l.labelMargin);
}

// The demand dialog's ten line boxes; the stock dialog's cbInventoryLabel is not among them.
std::vector<gui::CheckBox*> demandBoxes(const TfDemandPrintSticker& f)
{
    return {f.cbPrint2D,   f.cbPrint1D,     f.cbCompanyName, f.cbClientName, f.cbDemandLabel, f.cbPieceSize,
            f.cbCant,      f.cbMaterial,    f.cbDate,        f.cbCustomMessage};
}

TEST_F(PrintSticker, FirstStartShowsTheDesignValuesAndCaptions)
{
    TfDemandPrintSticker demand;
    TfInventoryPrintSticker inventory;
    // The two layouts differ only in the label margin: 0 on demand and 1 on stock, matching each
    // box's minimum checked below.
    EXPECT_EQ(layoutOf(demand), (Layout{8, 3, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(layoutOf(inventory), (Layout{8, 3, 10, 0, 0, 0, 0, 1}));
    EXPECT_EQ(demand.udMarginsOfTheLabel->min(), 0);
    EXPECT_EQ(inventory.udMarginsOfTheLabel->min(), 1);
    EXPECT_EQ(demand.udRows->max(), 20);
    EXPECT_EQ(demand.udColumns->max(), 5);
    EXPECT_EQ(demand.udTop->max(), 20);
    for (gui::CheckBox* box : demandBoxes(demand))
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    // Captions that come from the shared base class, checked once for each dialog.
    for (const TfPrintStickerBase* f : std::initializer_list<const TfPrintStickerBase*>{&demand, &inventory}) {
        EXPECT_EQ(f->FontDialog1.font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(f->FontDialog1.font().pointSize(), 8);
        EXPECT_EQ(f->bbFont->text(), QStringLiteral("Tahoma, 8 ..."));
        EXPECT_EQ(f->eCustomMessage->text(), QStringLiteral("......."));
        EXPECT_EQ(f->lNr2D->text(), QStringLiteral("0"));
        EXPECT_EQ(f->gbStickerMargins->title(), QStringLiteral("Margins for paper [0%...20%]"));
        EXPECT_EQ(f->lDistanceBetweenRows->text(), QStringLiteral("Distance between rows (%)"));
        EXPECT_EQ(f->l1DPieces->text(), QStringLiteral("Pieces: 1D"));
        EXPECT_EQ(f->bbCancel->text(), QStringLiteral("Cancel it"));
        EXPECT_EQ(f->btnPrint->text(), QStringLiteral("Print"));
    }
    EXPECT_EQ(demand.windowTitle(), QStringLiteral("Adhesive labels-DEMAND"));
    EXPECT_EQ(inventory.windowTitle(), QStringLiteral("Adhesive labels-STOCK"));
    // The two dialogs' custom-message captions are not the same length, so each is checked on its
    // own.
    EXPECT_EQ(demand.cbCustomMessage->text(), QStringLiteral("............."));
    EXPECT_EQ(inventory.cbCustomMessage->text(), QStringLiteral("............"));
    EXPECT_EQ(demand.cbClientName->text(), QStringLiteral("The name of your customer"));
    EXPECT_EQ(demand.lPreviewCompanyName->text(), QStringLiteral("Your company"));
    EXPECT_EQ(inventory.lPreviewMaterial->text(), QStringLiteral("Material"));
}

// The first dialog's settings reach the registry by the end of its scope, before the second one is
// built.
TEST_F(PrintSticker, DemandSettingsSurviveTheNextStart)
{
    {
        TfDemandPrintSticker f;
        setLayout(f, {12, 4, 30, 3, 4, 5, 6, 7});
        f.cbCant->setChecked(false);
        f.cbDate->setChecked(false);
        f.cbPrint1D->setChecked(false);
        QFont font(QStringLiteral("DejaVu Serif"), 11);
        font.setBold(true);
        f.FontDialog1.setFont(font);
    }
    {
        Registry r;
        // The second argument is false here, where values already exist, and true in the test that
        // writes values itself.
        ASSERT_TRUE(r.openKey(output::kRegistryKey, false));
        EXPECT_EQ(r.readInteger("DemandPrintStickerRows"), 12);
        EXPECT_EQ(r.readInteger("DemandBottomStickerMargin"), 6);
        EXPECT_FALSE(r.readBool("DemandPrintStickerCant"));
        EXPECT_FALSE(r.readBool("DemandStickerPrint1DStick"));
        // The 2D box was never touched, so it is saved as true.
        EXPECT_TRUE(r.readBool("DemandStickerPrint2DStick"));
        EXPECT_EQ(r.readString("DemandStickerFontName"), "DejaVu Serif");
        EXPECT_TRUE(r.readBool("DemandStickerFontBold"));
        EXPECT_EQ(r.readInteger("DemandMarginsOfTheLabel"), 7);
        // The stock dialog's values are its own.
        EXPECT_FALSE(r.valueExists("InventoryPrintStickerRows"));
    }
    // A dialog built with the values in place starts with what the first one left.
    TfDemandPrintSticker f;
    EXPECT_EQ(layoutOf(f), (Layout{12, 4, 30, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(f.cbCant->isChecked());
    EXPECT_FALSE(f.cbDate->isChecked());
    EXPECT_TRUE(f.cbClientName->isChecked());
    EXPECT_FALSE(f.cbPrint1D->isChecked());
    EXPECT_TRUE(f.cbPrint2D->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 11);
    EXPECT_TRUE(f.FontDialog1.font().bold());
    // Italic was never set, so it loads as false.
    EXPECT_FALSE(f.FontDialog1.font().italic());
    // The preview follows the loaded boxes.
    EXPECT_TRUE(f.lPreviewCant->isHidden());
    // The client box stays checked, so its preview line stays shown.
    EXPECT_FALSE(f.lPreviewClient->isHidden());
}

TEST_F(PrintSticker, InventorySettingsSurviveTheNextStartButNotItsLabelMargin)
{
    {
        TfInventoryPrintSticker f;
        setLayout(f, {5, 2, 0, 1, 2, 3, 4, 6});
        f.cbInventoryLabel->setChecked(false);
        f.cbMaterial->setChecked(false);
        f.FontDialog1.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    }
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, false));
        // Neither the stock label margin nor any demand value is written by the stock dialog.
        EXPECT_FALSE(r.valueExists("InventoryMarginsOfTheLabel"));
        EXPECT_FALSE(r.valueExists("DemandPrintStickerRows"));
    }
    TfInventoryPrintSticker f;
    // The label margin comes back as the design value 1, not the 6 that was set.
    EXPECT_EQ(layoutOf(f), (Layout{5, 2, 0, 1, 2, 3, 4, 1}));
    EXPECT_FALSE(f.cbInventoryLabel->isChecked());
    EXPECT_FALSE(f.cbMaterial->isChecked());
    EXPECT_TRUE(f.cbPieceSize->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 14);
}

// Margins stored as real-number strings still load: "2.7" gives 2 and "5.99" gives 5, so the
// fraction is cut off, not rounded.
TEST_F(PrintSticker, OlderRealMarginsAreTruncated)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, true));
        for (const char* name : {"DemandPrintStickerPieceSize", "DemandPrintStickerCompanyName",
                                 "DemandPrintStickerDemandLabel", "DemandPrintStickerCant",
                                 "DemandPrintStickerCustomMessage", "DemandPrintStickerClientName"})
            r.writeBool(name, true);
        // The date value is deliberately left unwritten, so loading stops at it.
        r.writeInteger("DemandPrintStickerRows", 6);
        r.writeInteger("DemandPrintStickerColumns", 2);
        r.writeString("DemandBottomStickerMargin", "0");
        r.writeString("DemandTopStickerMargin", "2.7");
        r.writeString("DemandLeftStickerMargin", "0");
        r.writeString("DemandRightStickerMargin", "5.99");
        r.writeBool("DemandPrintStickerMaterial", false);
        r.closeKey();
    }
    TfDemandPrintSticker f;
    EXPECT_EQ(f.udRows->position(), 6);
    EXPECT_EQ(f.udTop->position(), 2);
    EXPECT_EQ(f.udRight->position(), 5);
    EXPECT_EQ(f.udBottom->position(), 0);
    // The material value, written as false, comes before the date and is loaded.
    EXPECT_FALSE(f.cbMaterial->isChecked());
    // The date value is missing: the rest keeps the design values.
    EXPECT_TRUE(f.cbDate->isChecked());
    EXPECT_EQ(f.udDistanceBetweenRows->position(), 10);
}

TEST_F(PrintSticker, AMissingValueEndsTheLoadThere)
{
    {
        TfDemandPrintSticker f;
        setLayout(f, {12, 4, 30, 3, 4, 5, 6, 7});
        f.cbDate->setChecked(false);
        f.cbMaterial->setChecked(false);
        f.FontDialog1.setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    }
    {
        Registry r;
        ASSERT_TRUE(r.openKey(output::kRegistryKey, false));
        // Deleting just this one value is what cuts the load short.
        ASSERT_TRUE(r.deleteValue("DemandPrintStickerDate"));
        r.closeKey();
    }
    TfDemandPrintSticker f;
    // Everything before the date is loaded ...
    EXPECT_EQ(f.udRows->position(), 12);
    EXPECT_EQ(f.udRight->position(), 5);
    EXPECT_FALSE(f.cbMaterial->isChecked());
    // ... the date and all after it keep the form's values.
    EXPECT_TRUE(f.cbDate->isChecked());
    // Font, row distance and label margin come after the date in the load order, so they show
    // 'Tahoma', 10 and 0 instead of the saved 'DejaVu Serif', 30 and 7.
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.udDistanceBetweenRows->position(), 10);
    EXPECT_EQ(f.udMarginsOfTheLabel->position(), 0);
}

TEST_F(PrintSticker, DefaultsResetTheLayoutAndFontButKeepLinesAndStyle)
{
    TfDemandPrintSticker f;
    setLayout(f, {12, 4, 30, 3, 4, 5, 6, 7});
    f.cbPrint2D->setChecked(false);
    f.cbCant->setChecked(false);
    QFont font(QStringLiteral("DejaVu Serif"), 15);
    font.setItalic(true);
    f.FontDialog1.setFont(font);
    // Resets the layout and the font's family and size to the design values; it checks cbPrint2D
    // again but leaves cbCant unchecked and the italic style as set.
    f.SetDefaultValues();
    EXPECT_EQ(layoutOf(f), (Layout{8, 3, 10, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(f.cbPrint2D->isChecked());
    EXPECT_FALSE(f.cbCant->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 8);
    EXPECT_TRUE(f.FontDialog1.font().italic());
    // Checked while the dialog is still alive: SetDefaultValues itself wrote nothing to the
    // registry.
    EXPECT_FALSE(Registry().keyExists(output::kRegistryKey));
}

TEST_F(PrintSticker, CancelRestoresWhatWasShown)
{
    gui::test::Answers answers;
    TfInventoryPrintSticker f;
    setLayout(f, {8, 3, 10, 2, 2, 2, 2, 5});
    f.cbMaterial->setChecked(false);
    QFont chosen(QStringLiteral("DejaVu Serif"), 10);
    // Runs while the dialog is modal. The font caption still shows the design text even though the
    // layout and boxes were already changed before showModal.
    answers.expectModal([&](gui::Form&) {
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("Tahoma, 8 ..."));
        setLayout(f, {3, 1, 50, 9, 9, 9, 9, 8});
        f.cbMaterial->setChecked(true);
        f.cbPrint2D->setChecked(false);
        f.eCustomMessage->setText(QStringLiteral("Handle with care"));
        f.bbFont->click();
        // After a font is chosen, the caption shows family and size without the trailing dots.
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("DejaVu Serif, 10"));
        f.bbCancel->click();
        return gui::ModalResult::None;
    });
    // Registered after the modal script but used inside it, when bbFont is clicked.
    answers.expectFont(chosen);
    // The callback returns None, yet showModal reports Cancel: the Cancel button's click sets the
    // result.
    EXPECT_EQ(f.showModal(), gui::ModalResult::Cancel);
    // Layout, boxes and font go back to what they were when showModal began, not to the design
    // values.
    EXPECT_EQ(layoutOf(f), (Layout{8, 3, 10, 2, 2, 2, 2, 5}));
    EXPECT_FALSE(f.cbMaterial->isChecked());
    EXPECT_TRUE(f.cbPrint2D->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    // Neither the message nor the caption is put back.
    EXPECT_EQ(f.eCustomMessage->text(), QStringLiteral("Handle with care"));
    EXPECT_EQ(f.bbFont->text(), QStringLiteral("DejaVu Serif, 10"));

    // Print keeps the changes.
    answers.expectModal([&](gui::Form&) {
        f.udRows->setPosition(4);
        f.btnPrint->click();
        return gui::ModalResult::None;
    });
    // Print ends the modal run with Ok and keeps the row count set inside it.
    EXPECT_EQ(f.showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(f.udRows->position(), 4);
}

TEST_F(PrintSticker, LabelRecordsRoundTripThroughTheControls)
{
    TfDemandPrintSticker demand;
    adhesive_label in;
    in.print_1d = 0;
    in.print_2d = 1;
    in.font_size = 12;
    in.font_name = my_w_string(u"DejaVu Sans Mono");
    in.font_bold = 1;
    in.num_rows = 10;
    in.num_cols = 2;
    in.distance_between_rows = 25;
    in.paper_top_margin_percent = 1;
    in.paper_left_margin_percent = 2;
    in.paper_right_margin_percent = 3;
    in.paper_bottom_margin_percent = 4;
    in.label_margin_percent = 6;
    in.show_customer = 0;
    in.show_date = 0;
    in.show_material = 0;
    in.text1 = my_w_string(u"Fragile");
    // writeAdhesiveLabel sets the controls from the record, and readAdhesiveLabel fills a record
    // back from them.
    demand.writeAdhesiveLabel(in);
    EXPECT_FALSE(demand.cbClientName->isChecked());
    // show_customer 0 unchecks the client box and hides its preview line as well.
    EXPECT_TRUE(demand.lPreviewClient->isHidden());
    EXPECT_TRUE(demand.FontDialog1.font().bold());

    demand.eCustomMessage->setText(QStringLiteral("  Fragile  "));
    adhesive_label out;
    demand.readAdhesiveLabel(out);
    EXPECT_EQ(out.print_1d, 0);
    EXPECT_EQ(out.font_size, 12);
    EXPECT_EQ(out.font_name.text, u"DejaVu Sans Mono");
    EXPECT_EQ(out.font_bold, 1);
    EXPECT_EQ(out.num_rows, 10);
    EXPECT_EQ(out.paper_right_margin_percent, 3);
    EXPECT_EQ(out.paper_bottom_margin_percent, 4);
    EXPECT_EQ(out.label_margin_percent, 6);
    EXPECT_EQ(out.show_customer, 0);
    EXPECT_EQ(out.show_date, 0);
    EXPECT_EQ(out.show_material, 0);
    // The input record never set show_edge_band, yet it reads back as 1, so the value comes from
    // the dialog's controls, whose boxes start checked.
    EXPECT_EQ(out.show_edge_band, 1);
    EXPECT_EQ(out.text1.text, u"Fragile"); // trimmed

    // A clear bold flag leaves the font's style as it was.
    in.font_bold = 0;
    demand.writeAdhesiveLabel(in);
    EXPECT_TRUE(demand.FontDialog1.font().bold());

    // The stock record keeps its customer, edge band and date fields.
    TfInventoryPrintSticker inventory;
    in.show_label = 0;
    // The stock dialog takes show_label into cbInventoryLabel and accepts the label margin 6,
    // which is above its minimum of 1.
    inventory.writeAdhesiveLabel(in);
    EXPECT_FALSE(inventory.cbInventoryLabel->isChecked());
    EXPECT_EQ(inventory.udMarginsOfTheLabel->position(), 6);
    adhesive_label kept;
    kept.show_customer = 0;
    kept.show_edge_band = 0;
    kept.show_date = 0;
    // The three fields were preset to 0 and stay 0, because reading into a record from the stock
    // dialog leaves them untouched.
    inventory.readAdhesiveLabel(kept);
    EXPECT_EQ(kept.show_label, 0);
    EXPECT_EQ(kept.show_customer, 0);
    EXPECT_EQ(kept.show_edge_band, 0);
    EXPECT_EQ(kept.show_date, 0);
    EXPECT_EQ(kept.num_cols, 2);
}

TEST_F(PrintSticker, PreviewFollowsTheMarginsLinesAndLayout)
{
    gui::test::Answers answers;
    TfDemandPrintSticker f;
    // A 4-by-2 page with margins top 10, left 15, right 5 and bottom 0, and a label margin of 10.
    setLayout(f, {4, 2, 10, 10, 15, 5, 0, 10});
    answers.expectModal([&](gui::Form&) {
        const QRect paper = f.sPaper->geometry();
        // The margins take the share of the preview paper that they take of
        // the printed page: a step is half a percent on both.
        const std::optional<output::LabelGeometry> printed =
            output::ComputeLabelGeometry(paper.width(), paper.height(), f.sheetSettings());
        EXPECT_TRUE(printed);
        // Stops here so that the checks below never dereference an empty optional.
        if (!printed)
            return gui::ModalResult::Cancel;
        EXPECT_EQ(f.sLeft->x() - paper.left(), printed->left);
        EXPECT_EQ(f.sLeft->x(), paper.left() + 15 * paper.width() / 200);
        EXPECT_EQ(f.sTop->y() - paper.top(), printed->top);
        EXPECT_EQ(paper.left() + paper.width() - f.sRight->x(), printed->right);
        // The bottom margin is 0, so the bottom line sits on the paper's lower edge.
        EXPECT_EQ(f.sBottom->y(), paper.top() + paper.height());

        // One cell per label of the page, inside the margin lines.
        std::vector<QRect> cells = f.previewLabelCells();
        // 4 rows times 2 columns gives 8 cells.
        EXPECT_EQ(cells.size(), 8u);
        if (cells.size() != 8u)
            return gui::ModalResult::Cancel;
        const QRect inside(QPoint(f.sLeft->x(), f.sTop->y()), QPoint(f.sRight->x(), f.sBottom->y()));
        for (const QRect& cell : cells) {
            EXPECT_TRUE(paper.contains(cell)) << cell.x() << "," << cell.y();
            EXPECT_TRUE(inside.contains(cell)) << cell.x() << "," << cell.y();
        }
        // Cells run row by row with no gap between them: with 2 columns, cell 1 sits right of cell
        // 0 and cell 2 starts the next row. The +1 is there because QRect's right() and bottom()
        // are inclusive.
        EXPECT_EQ(cells[1].left(), cells[0].right() + 1); // side by side
        EXPECT_EQ(cells[2].top(), cells[0].bottom() + 1);

        // Lines at the label margin: left ones start there, right ones end
        // there, the custom message stays put.
        const QRect label = f.sLabel->geometry();
        // 10 steps of half a percent make 5% of the label's width.
        const int margin = 10 * label.width() / 200; // as the label prints it
        EXPECT_EQ(f.lPreviewCompanyName->x(), label.left() + margin);
        EXPECT_EQ(f.lPreviewDate->x() + f.lPreviewDate->width(), label.left() + label.width() - margin);
        const int customX = f.lPreviewCustomMessage->x();

        // The arrow keys move the lines at once.
        QTest::keyClick(f.udMarginsOfTheLabel, Qt::Key_Down);
        EXPECT_EQ(f.udMarginsOfTheLabel->position(), 9);
        EXPECT_EQ(f.lPreviewCompanyName->x(), label.left() + 9 * label.width() / 200);
        EXPECT_EQ(f.lPreviewCustomMessage->x(), customX);
        QTest::keyClick(f.udLeft, Qt::Key_Up);
        EXPECT_EQ(f.udLeft->position(), 16);
        EXPECT_EQ(f.sLeft->x(), paper.left() + 16 * paper.width() / 200);

        // A line box shows and hides its line; the message follows the edit.
        f.cbMaterial->setChecked(false);
        EXPECT_TRUE(f.lPreviewMaterial->isHidden());
        f.cbMaterial->setChecked(true);
        EXPECT_FALSE(f.lPreviewMaterial->isHidden());
        f.eCustomMessage->setText(QStringLiteral("Keep dry"));
        EXPECT_EQ(f.lPreviewCustomMessage->text(), QStringLiteral("Keep dry"));

        // These are the maximum values of the columns and rows boxes, 5 and 20, giving 100 cells.
        f.udColumns->setPosition(5);
        f.udRows->setPosition(20);
        EXPECT_EQ(f.previewLabelCells().size(), 100u);
        return gui::ModalResult::Cancel;
    });
    // The script ends the modal run itself, so the result returned here goes unchecked.
    f.showModal();
}

} // namespace
