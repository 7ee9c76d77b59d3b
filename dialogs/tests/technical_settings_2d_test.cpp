/*
 * Exercises the sheet-cutting settings dialog, which, like the linear one, rounds sizes on the
 * grid set in the general dialog, saves to the registry on destruction and loads on creation. The
 * tests cover the load order and which absent value ends a load. They also cover how the choice of
 * method (guillotine, non-guillotine or two stages) enables other controls, and that exactly one
 * method stays chosen under repeated clicks. The checks on OK and on leaving a field, the Default
 * button's question, the snapshot restored by Cancel, and the conversion to and from
 * parameters_as_number_2d are tested too.
 */
#include "dialogs/technical_settings_2d.h"

#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "model/parameters_2d.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using platform::Registry;

// These come from the English language tables; the expectations below list them in the order the
// failing fields are checked.
const QString kParse = QStringLiteral("Value must be a real number");
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");
const QString kGreaterThanZero = QStringLiteral("Value must be greater than zero");

// The sheet dialog refers to the general one, so it is created after it and destroyed before it,
// and its destruction writes its values to the registry.
struct Dialogs {
    Dialogs()
        : general(std::make_unique<TfTechnicalSettingsGeneral>())
        , sheets(std::make_unique<TfTechnicalSettings2D>(*general))
    {
    }
    ~Dialogs()
    {
        sheets.reset();
        general.reset();
    }
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfTechnicalSettings2D> sheets;
};

class TechnicalSettings2D : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // The expected decimal texts in these tests are written with the point.
    void SetUp() override { platform::setDecimalSeparator('.'); }
    platform::test::TempHome home;
};

// Form defaults are a maximal cut length of 7000, guillotine, a horizontal first cut, two stages
// and the first waste type. Every field changed in the first scope must come back after the save
// on destruction. The height tolerance is enabled after the load because two stages and the
// same-height box are both chosen.
TEST_F(TechnicalSettings2D, FormDefaultsSaveOnDestroyAndLoadOnNextCreation)
{
    {
        Dialogs d;
        auto& f = *d.sheets;
        EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("7000"));
        EXPECT_EQ(f.eGrosimeaTaieturii2D->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.rbGuillotine->isChecked());
        EXPECT_TRUE(f.rbHorizontal->isChecked());
        EXPECT_EQ(f.udNumberOfStages->value(), 2);
        EXPECT_EQ(f.rgWasteType->itemIndex(), 0);

        f.eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
        f.eLatimeMinimaUtilizabila2D->setText(QStringLiteral("150"));
        f.eLatimeMinimadeRupere->setText(QStringLiteral("10 1/2"));
        f.eTolerantaCant->setText(QStringLiteral("1"));
        f.eHeightTolerance->setText(QStringLiteral("2"));
        f.eLungimeMaximaTaietura->setText(QStringLiteral("3050"));
        f.rb2Stages->setChecked(true);
        f.rbVertical->setChecked(true);
        f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(true);
        f.udNumberOfStages->setValue(4);
        f.rgWasteType->setItemIndex(1);
        f.cbSinglePieceStrips->setChecked(true);
    }
    Dialogs d;
    auto& f = *d.sheets;
    EXPECT_EQ(f.eGrosimeaTaieturii2D->text(), QStringLiteral("4"));
    EXPECT_EQ(f.eLatimeMinimaUtilizabila2D->text(), QStringLiteral("150"));
    EXPECT_EQ(f.eLatimeMinimadeRupere->text(), QStringLiteral("10 1/2"));
    EXPECT_EQ(f.eTolerantaCant->text(), QStringLiteral("1"));
    EXPECT_EQ(f.eHeightTolerance->text(), QStringLiteral("2"));
    EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("3050"));
    EXPECT_TRUE(f.rb2Stages->isChecked());
    EXPECT_FALSE(f.rbGuillotine->isChecked());
    EXPECT_TRUE(f.rbVertical->isChecked());
    EXPECT_FALSE(f.rbHorizontal->isChecked());
    EXPECT_TRUE(f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked());
    EXPECT_EQ(f.udNumberOfStages->value(), 4);
    EXPECT_EQ(f.rgWasteType->itemIndex(), 1);
    EXPECT_TRUE(f.cbSinglePieceStrips->isChecked());
    EXPECT_TRUE(f.eHeightTolerance->isEnabled());
}

// Sizes and the method load before the direction. An absent size text reads as empty and checks to
// 0, so MaximalCutLength shows 0, not 7000, and the load continues. Guillotine false with Nested
// true selects non-guillotine. The absent Horizontal2Stages boolean then ends the load, so the
// same-height box, stages, waste type and single-piece strips keep their defaults although they
// were written.
TEST_F(TechnicalSettings2D, MissingBooleanEndsTheLoadAfterSizesAndEngine)
{
    {
        Registry r;
        ASSERT_TRUE(r.openKey(dialogs::kRegistryKey, true));
        r.writeString("MinimalUsefulSize2D", "5 1/32"); // rounded up to 1/16
        r.writeString("CutterThickness2D", "3");
        r.writeBool("Guillotine", false);
        r.writeBool("Nested", true);
        r.writeBool("TwoStages", false);
        // "Horizontal2Stages" and "MaximalCutLength" missing.
        r.writeBool("PieceOfTheSameHeightInTheLastStage", true);
        r.writeInteger("NumberOfStages", 5);
        r.writeInteger("WasteType", 1);
        r.writeBool("SinglePieceStrips", true);
        r.closeKey();
    }
    Dialogs d;
    auto& f = *d.sheets;
    EXPECT_EQ(f.eLatimeMinimaUtilizabila2D->text(), QStringLiteral("5 1/16"));
    EXPECT_EQ(f.eGrosimeaTaieturii2D->text(), QStringLiteral("3"));
    EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("0")); // missing text reads empty
    EXPECT_TRUE(f.rbNonGuillotine->isChecked());
    EXPECT_TRUE(f.rbHorizontal->isChecked());
    EXPECT_FALSE(f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked());
    EXPECT_EQ(f.udNumberOfStages->value(), 2);
    EXPECT_EQ(f.rgWasteType->itemIndex(), 0);
    EXPECT_FALSE(f.cbSinglePieceStrips->isChecked());
}

// Non-guillotine disables the break width, cut length, stages and single-piece strips but keeps
// their texts. Two stages enables the cut length, stages, first-cut group and same-height box, and
// the height tolerance and its label follow that box. Going back to guillotine disables both
// again.
TEST_F(TechnicalSettings2D, EnablingRulesFollowTheEngine)
{
    Dialogs d;
    auto& f = *d.sheets;
    f.eLungimeMaximaTaietura->setText(QStringLiteral("2500"));
    f.rbNonGuillotine->setChecked(true);
    EXPECT_FALSE(f.eLatimeMinimadeRupere->isEnabled());
    EXPECT_FALSE(f.eLungimeMaximaTaietura->isEnabled());
    EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("2500"));
    EXPECT_FALSE(f.udNumberOfStages->isEnabled());
    EXPECT_FALSE(f.cbSinglePieceStrips->isEnabled());

    f.rb2Stages->setChecked(true);
    EXPECT_TRUE(f.eLungimeMaximaTaietura->isEnabled());
    EXPECT_TRUE(f.udNumberOfStages->isEnabled());
    EXPECT_TRUE(f.gb2StageFirstCut->isEnabled());
    EXPECT_TRUE(f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->isEnabled());
    EXPECT_FALSE(f.eHeightTolerance->isEnabled());
    f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(true);
    EXPECT_TRUE(f.eHeightTolerance->isEnabled());
    EXPECT_TRUE(f.lHeightTolerance->isEnabled());

    f.rbGuillotine->setChecked(true);
    EXPECT_FALSE(f.eHeightTolerance->isEnabled());
    EXPECT_FALSE(f.cbOnlyPiecesOfTheSameHeightOnTheLastStage->isEnabled());
}

// Disabled fields are checked on OK like the rest: the break width, disabled by the non-guillotine
// method, still fails at -1, before the unparsable height tolerance. That failed OK keeps the
// dialog open with the close flag down.
TEST_F(TechnicalSettings2D, OkChecksAllSixAndDisabledFieldsStillCount)
{
    gui::test::Answers answers;
    Dialogs d;
    d.sheets->rbNonGuillotine->setChecked(true);
    d.sheets->eLatimeMinimadeRupere->setText(QStringLiteral("-1")); // disabled, still checked
    d.sheets->eHeightTolerance->setText(QStringLiteral("q"));
    answers.expectModal([&](gui::Form& form) {
        auto& f = static_cast<TfTechnicalSettings2D&>(form);
        answers.expectMessage(kGreaterOrEqual).expectMessage(kParse);
        f.bbOk->click();
        EXPECT_TRUE(f.isShowingModally());
        EXPECT_FALSE(f.closeAllowed());
        f.eLatimeMinimadeRupere->setText(QStringLiteral("0"));
        f.eHeightTolerance->setText(QStringLiteral("0"));
        f.eLungimeMaximaTaietura->setText(QStringLiteral("0")); // accepted despite its message
        // OK rounds this field up: 1/32 lies between 0 and 1/16, so 3500 1/32 becomes 3500 1/16.
        f.eTolerantaCant->setText(QStringLiteral("3500 1/32"));
        f.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(d.sheets->showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(d.sheets->eLungimeMaximaTaietura->text(), QStringLiteral("0"));
    EXPECT_EQ(d.sheets->eTolerantaCant->text(), QStringLiteral("3500 1/16"));
}

// A click on the method already chosen keeps it: one method is always
// chosen, whichever the person clicks and in whatever order, and OK takes it.
TEST_F(TechnicalSettings2D, AClickOnTheChosenMethodKeepsIt)
{
    gui::test::Answers answers;
    Dialogs d;
    answers.expectModal([&](gui::Form& form) {
        auto& f = static_cast<TfTechnicalSettings2D&>(form);
        // The window has to be shown and active for the real mouse and key events below to reach
        // the buttons.
        EXPECT_TRUE(gui::test::showActive(f));
        // Each method button is clicked twice in a row, the second time on the button already
        // chosen. Each click is paired with the engine number readParameters must then report: 0
        // guillotine, 1 non-guillotine, 2 two stages. Clicking the vertical direction leaves the
        // engine at 2.
        const std::pair<QRadioButton*, int> clicks[] = {
            {f.rbGuillotine, 0}, {f.rbGuillotine, 0}, {f.rb2Stages, 2}, {f.rb2Stages, 2},
            {f.rbVertical, 2},   {f.rbVertical, 2},   {f.rbNonGuillotine, 1}, {f.rbNonGuillotine, 1},
        };
        for (const auto& [button, method] : clicks) {
            // The click lands 8 pixels in from the left edge, half way down the button.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
            // Exactly one of the three method buttons may be checked after each click.
            const int checked = int(f.rbGuillotine->isChecked()) + int(f.rbNonGuillotine->isChecked()) +
                                int(f.rb2Stages->isChecked());
            EXPECT_EQ(checked, 1) << button->text().toStdString();
            parameters_as_number_2d p;
            f.readParameters(p);
            EXPECT_EQ(p.which_optimization_engine, method) << button->text().toStdString();
        }
        // The chosen direction stays chosen too.
        EXPECT_TRUE(f.rbVertical->isChecked());
        EXPECT_FALSE(f.rbHorizontal->isChecked());
        // The keyboard's Space on the chosen method keeps it as well.
        f.rbNonGuillotine->setFocus();
        QTest::keyClick(f.rbNonGuillotine, Qt::Key_Space);
        EXPECT_TRUE(f.rbNonGuillotine->isChecked());
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        f.hide();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(d.sheets->showModal(), gui::ModalResult::Ok);
    parameters_as_number_2d p;
    d.sheets->readParameters(p);
    // Engine 1 and direction 1 are the non-guillotine method and the vertical direction chosen by
    // the last clicks, read after the dialog has closed with OK.
    EXPECT_EQ(p.which_optimization_engine, 1);
    EXPECT_EQ(p.first_direction_multi_stages, 1);
}

// Leaving a field checks it at once: the maximal cut length rounds down and the cutter thickness
// rounds up at sixteenths. So 3500 1/32 becomes 3500, and 1/32 becomes 1/16.
TEST_F(TechnicalSettings2D, ExitChecksRoundUpOrDownAndKeepTheFocusOnFailure)
{
    gui::test::Answers answers;
    Dialogs d;
    auto& f = *d.sheets;
    // ASSERT because the focus moves below need a shown, active window to move focus at all.
    ASSERT_TRUE(gui::test::showActive(f));
    f.eLungimeMaximaTaietura->setFocus();
    f.eLungimeMaximaTaietura->setText(QStringLiteral("3500 1/32"));
    f.eGrosimeaTaieturii2D->setFocus(); // leaving rounds down
    EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("3500"));

    f.eGrosimeaTaieturii2D->setText(QStringLiteral("1/32"));
    f.eTolerantaCant->setFocus(); // leaving rounds up
    EXPECT_EQ(f.eGrosimeaTaieturii2D->text(), QStringLiteral("1/16"));

    // A failed exit check shows its message, takes the focus back to the field and keeps its text,
    // but, unlike a failed OK, leaves the close flag up.
    answers.expectMessage(kGreaterOrEqual);
    f.eTolerantaCant->setText(QStringLiteral("-2"));
    f.eLatimeMinimaUtilizabila2D->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f.eTolerantaCant);
    EXPECT_EQ(f.eTolerantaCant->text(), QStringLiteral("-2"));
    EXPECT_TRUE(f.closeAllowed());
    f.hide();
}

// Default asks a question first: No changes nothing, and Yes restores the form defaults while the
// dialog stays open. Cancel then brings back the snapshot taken when showModal began, not the
// defaults, so 2800, two stages and vertical return.
TEST_F(TechnicalSettings2D, CancelAfterDefaultBringsBackWhatWasShown)
{
    gui::test::Answers answers;
    Dialogs d;
    d.sheets->rbVertical->setChecked(true);
    d.sheets->rb2Stages->setChecked(true);
    d.sheets->eLungimeMaximaTaietura->setText(QStringLiteral("2800"));
    answers.expectModal([&](gui::Form& form) {
        auto& f = static_cast<TfTechnicalSettings2D&>(form);
        answers.expectQuestion(gui::Answer::No, QStringLiteral("restore all parameters"));
        f.btnDefaultOptimizare->click();
        EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("2800"));
        answers.expectQuestion(gui::Answer::Yes, QStringLiteral("restore all parameters"));
        f.btnDefaultOptimizare->click();
        EXPECT_EQ(f.eLungimeMaximaTaietura->text(), QStringLiteral("7000"));
        EXPECT_TRUE(f.rbGuillotine->isChecked());
        EXPECT_TRUE(f.rbHorizontal->isChecked());
        EXPECT_TRUE(f.isShowingModally());
        f.bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(d.sheets->showModal(), gui::ModalResult::Cancel);
    EXPECT_EQ(d.sheets->eLungimeMaximaTaietura->text(), QStringLiteral("2800"));
    EXPECT_TRUE(d.sheets->rb2Stages->isChecked());
    EXPECT_FALSE(d.sheets->rbGuillotine->isChecked());
    EXPECT_TRUE(d.sheets->rbVertical->isChecked());
    EXPECT_FALSE(d.sheets->rbHorizontal->isChecked());
}

// Every field goes out through writeParameters and back through readParameters;
// first_direction_multi_stages 1 shows as the vertical button, and engine 2 as the two-stage
// button.
TEST_F(TechnicalSettings2D, ParametersRoundTrip)
{
    Dialogs d;
    parameters_as_number_2d in;
    in.cutter_thickness_2d = ParseFraction(u"4 1/8");
    in.minimal_break_width = 12;
    in.minimal_break_length_2d = 12;
    in.maximal_cut_length = 3050;
    in.minimal_useful_size_2d = ParseFraction(u"100.5");
    in.edge_band_tollerance = 1;
    in.first_direction_multi_stages = 1;
    in.size_tolerance = 2;
    in.number_of_stages = 3;
    in.only_pieces_of_the_same_size_in_a_strip = 1;
    in.single_piece_strips = 1;
    in.waste_type = 1;
    in.which_optimization_engine = 2;
    d.sheets->writeParameters(in);
    EXPECT_TRUE(d.sheets->rbVertical->isChecked());
    EXPECT_TRUE(d.sheets->rb2Stages->isChecked());

    parameters_as_number_2d out;
    d.sheets->readParameters(out);
    EXPECT_EQ(out.cutter_thickness_2d, in.cutter_thickness_2d);
    EXPECT_EQ(out.minimal_break_width, in.minimal_break_width);
    EXPECT_EQ(out.minimal_break_length_2d, in.minimal_break_width);
    EXPECT_EQ(out.maximal_cut_length, in.maximal_cut_length);
    EXPECT_EQ(out.minimal_useful_size_2d, in.minimal_useful_size_2d);
    EXPECT_EQ(out.edge_band_tollerance, in.edge_band_tollerance);
    EXPECT_EQ(out.first_direction_multi_stages, 1);
    EXPECT_EQ(out.size_tolerance, in.size_tolerance);
    EXPECT_EQ(out.number_of_stages, 3);
    EXPECT_EQ(out.only_pieces_of_the_same_size_in_a_strip, 1);
    EXPECT_EQ(out.single_piece_strips, 1);
    EXPECT_EQ(out.waste_type, 1);
    EXPECT_EQ(out.which_optimization_engine, 2);

    in.which_optimization_engine = 7; // unknown: the buttons stay
    d.sheets->writeParameters(in);
    d.sheets->readParameters(out);
    EXPECT_EQ(out.which_optimization_engine, 2);
    // A known engine number is applied again: 1 selects the non-guillotine method.
    in.which_optimization_engine = 1;
    d.sheets->writeParameters(in);
    d.sheets->readParameters(out);
    EXPECT_EQ(out.which_optimization_engine, 1);
}

} // namespace
