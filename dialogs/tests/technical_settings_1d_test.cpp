/*
 * Exercises the linear-cut settings dialog, which rounds fractional sizes on the grid chosen in
 * the general settings dialog it is built on. Values go to the registry key when the dialogs are
 * destroyed and come back, checked and rounded, when they are next created. A stored value of the
 * wrong kind ends that load, so the fields read after it keep their defaults. In a modal run, OK
 * checks every field, shows one message per failure and keeps the dialog open, while Cancel or
 * Escape brings back the values shown at opening.
 */
#include "dialogs/technical_settings_1d.h"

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

#include <memory>

namespace {

using platform::Registry;

// These must match the English texts loaded in SetUpTestSuite; the expectMessage chains below list
// them in the order the failing fields are reported.
const QString kParse = QStringLiteral("Value must be a real number");
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");
const QString kGreaterThanZero = QStringLiteral("Value must be greater than zero");

// The general dialog first: the linear one rounds through its fraction setting.
struct Dialogs {
    // The linear dialog takes a reference to the general one, so the general one has to exist
    // first.
    Dialogs()
        : general(std::make_unique<TfTechnicalSettingsGeneral>())
        , linear(std::make_unique<TfTechnicalSettings1D>(*general))
    {
    }
    ~Dialogs()
    {
        // Reset the linear dialog first because it refers to the general one; destroying a dialog
        // is also what saves its values, which the first test reads back.
        linear.reset();
        general.reset();
    }
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfTechnicalSettings1D> linear;
};

class TechnicalSettings1D : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // Each test starts with the point, since the expected decimal texts such as 120.5 and 2.5 use
    // it.
    void SetUp() override { platform::setDecimalSeparator('.'); }
    // A fixture member, so it exists before the test body creates any dialog and outlives the last
    // one destroyed there.
    platform::test::TempHome home;
};

// Texts are saved as they stand: the padded " 4 1/8 " is stored trimmed as 4 1/8, and abc is
// stored too. On the next load abc fails the check, so that field keeps its default 0.
TEST_F(TechnicalSettings1D, FormDefaultsSaveOnDestroyAndLoadOnNextCreation)
{
    {
        Dialogs d;
        EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("0"));
        EXPECT_EQ(d.linear->eLatimeMinimaUtilizabila1D->text(), QStringLiteral("0"));
        EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("0"));
        EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("0"));
        EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 0);
        EXPECT_EQ(d.linear->udMaxPiecesPerBar->maximum(), 10000);

        d.linear->eGrosimeaTaieturii1D->setText(QStringLiteral(" 4 1/8 "));
        d.linear->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("300"));
        d.linear->eWasteGreaterThan->setText(QStringLiteral("120.5"));
        d.linear->eWasteSmallerThan->setText(QStringLiteral("abc")); // saved unchecked
        d.linear->udMaxPiecesPerBar->setValue(12);
    }
    {
        // Opened only after the first dialogs are destroyed, so it sees what their destruction
        // saved.
        Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readString("CutterThickness1D"), "4 1/8");
        EXPECT_EQ(registry.readString("WasteSmallerThan"), "abc");
        EXPECT_EQ(registry.readInteger("MaxPiecesPerBar"), 12);
    }
    Dialogs d;
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("4 1/8"));
    EXPECT_EQ(d.linear->eLatimeMinimaUtilizabila1D->text(), QStringLiteral("300"));
    EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("120.5"));
    EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("0")); // not a number: the default stays
    EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 12);

    // Puts the fields back to the same defaults checked at the start of the test.
    d.linear->SetDefaultValues();
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 0);
}

// Index 1 of RoundFractionsTo gives quarters, so 2 1/16 is rounded up to 2 1/4. The padded 3/4 is
// trimmed and already on the grid, and 2.3 is a decimal and left alone. The two absent values keep
// their defaults without ending the load.
TEST_F(TechnicalSettings1D, LoadRoundsUpThroughTheGeneralFractionSetting)
{
    {
        Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, true));
        registry.writeInteger("RoundFractionsTo", 1); // 1/4
        registry.writeString("CutterThickness1D", "2 1/16");
        registry.writeString("MinimalUsefulSize1D", "  3/4 ");
        registry.writeString("WasteGreaterThan", "2.3");
        // "WasteSmallerThan" and "MaxPiecesPerBar" missing.
        registry.closeKey();
    }
    Dialogs d;
    EXPECT_EQ(d.general->fractionDenominator(), 4); // loaded although the rest is missing
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("2 1/4"));
    EXPECT_EQ(d.linear->eLatimeMinimaUtilizabila1D->text(), QStringLiteral("3/4"));
    EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("2.3"));
    EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 0);
}

// Values are read in a fixed order, with the minimal useful size before the cutter thickness. 500
// is loaded, then the integer stored under CutterThickness1D ends the load, so the waste limit and
// pieces per bar stay at their defaults although they were written.
TEST_F(TechnicalSettings1D, MistypedSizeEndsTheLoad)
{
    {
        Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, true));
        registry.writeString("MinimalUsefulSize1D", "500");
        registry.writeInteger("CutterThickness1D", 3); // an integer where a text belongs
        registry.writeString("WasteGreaterThan", "100");
        registry.writeInteger("MaxPiecesPerBar", 9);
        registry.closeKey();
    }
    Dialogs d;
    EXPECT_EQ(d.linear->eLatimeMinimaUtilizabila1D->text(), QStringLiteral("500"));
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 0);
}

TEST_F(TechnicalSettings1D, OkChecksEveryFieldInOrderAndStaysOpenOnFailure)
{
    gui::test::Answers answers;
    Dialogs d;
    d.linear->eGrosimeaTaieturii1D->setText(QStringLiteral("x"));
    d.linear->eWasteSmallerThan->setText(QStringLiteral("-1"));
    // Runs while showModal is active; returning None leaves the dialog's result to the button
    // clicks made inside it.
    answers.expectModal([&](gui::Form& f) {
        auto& form = static_cast<TfTechnicalSettings1D&>(f);
        // Queued before the click: the unparsable cutter thickness is reported first, then the
        // negative waste limit, and the focus ends on the last field that failed.
        answers.expectMessage(kParse).expectMessage(kGreaterThanZero);
        form.bbOk->click();
        EXPECT_TRUE(form.isShowingModally());
        EXPECT_FALSE(form.closeAllowed());
        EXPECT_EQ(form.focusWidget(), form.eWasteSmallerThan);
        EXPECT_EQ(form.eGrosimeaTaieturii1D->text(), QStringLiteral("x")); // left as typed
        // The close box does not close while the flag is down.
        form.setModalResult(gui::ModalResult::Cancel);
        EXPECT_TRUE(form.isShowingModally());

        // Second attempt: the empty cutter thickness is accepted and written back as 0, and 5/64,
        // which lies between 1/16 and 1/8, is rounded up to 1/8.
        form.eGrosimeaTaieturii1D->setText(QString());
        form.eLatimeMinimaUtilizabila1D->setText(QStringLiteral("2 5/64"));
        form.eWasteSmallerThan->setText(QStringLiteral("0"));
        form.eWasteGreaterThan->setText(QStringLiteral("2.5"));
        form.bbOk->click();
        return gui::ModalResult::None;
    });
    // The second OK passes, so the run ends with Ok and the fields hold their canonical texts.
    EXPECT_EQ(d.linear->showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->eLatimeMinimaUtilizabila1D->text(), QStringLiteral("2 1/8"));
    EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("2.5"));
    EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("0"));
}

// The cutter thickness and minimal useful size report greater or equal to zero, while the waste
// limit reports greater than zero. The focus goes to the waste limit, the last field that failed.
TEST_F(TechnicalSettings1D, NegativeSizesShowTheirFieldsMessages)
{
    gui::test::Answers answers;
    Dialogs d;
    d.linear->eGrosimeaTaieturii1D->setText(QStringLiteral("-1"));
    d.linear->eLatimeMinimaUtilizabila1D->setText(QStringLiteral("-2"));
    d.linear->eWasteGreaterThan->setText(QStringLiteral("-3"));
    answers.expectModal([&](gui::Form& f) {
        auto& form = static_cast<TfTechnicalSettings1D&>(f);
        answers.expectMessage(kGreaterOrEqual).expectMessage(kGreaterOrEqual).expectMessage(kGreaterThanZero);
        form.bbOk->click();
        EXPECT_EQ(form.focusWidget(), form.eWasteGreaterThan);
        form.bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(d.linear->showModal(), gui::ModalResult::Cancel);
    // Cancel brings back the snapshot taken at opening, in canonical form.
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("-1"));
    EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("0"));
}

// The values set before showModal form the snapshot; the edits made during the run, including the
// unparsable bad, are dropped when Escape cancels.
TEST_F(TechnicalSettings1D, CancelRestoresTheSnapshot)
{
    gui::test::Answers answers;
    Dialogs d;
    d.linear->eGrosimeaTaieturii1D->setText(QStringLiteral("3/16"));
    d.linear->udMaxPiecesPerBar->setValue(4);
    answers.expectModal([](gui::Form& f) {
        auto& form = static_cast<TfTechnicalSettings1D&>(f);
        form.eGrosimeaTaieturii1D->setText(QStringLiteral("9"));
        form.eWasteGreaterThan->setText(QStringLiteral("bad"));
        form.udMaxPiecesPerBar->setValue(70);
        QTest::keyClick(&form, Qt::Key_Escape); // presses Cancel
        return gui::ModalResult::None;
    });
    EXPECT_EQ(d.linear->showModal(), gui::ModalResult::Cancel);
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("3/16"));
    EXPECT_EQ(d.linear->eWasteGreaterThan->text(), QStringLiteral("0"));
    EXPECT_EQ(d.linear->udMaxPiecesPerBar->value(), 4);
}

TEST_F(TechnicalSettings1D, DecimalsAreNeverRoundedWhateverTheSetting)
{
    gui::test::Answers answers;
    Dialogs d;
    // Tries indices 0 to 4 of the fraction setting; the decimal 2.5 comes back from OK unchanged
    // every time.
    for (int k = 0; k < 5; ++k) {
        d.general->cbRoundFractionsTo->setCurrentIndex(k);
        d.linear->eGrosimeaTaieturii1D->setText(QStringLiteral("2.5"));
        answers.expectModal([](gui::Form& f) {
            static_cast<TfTechnicalSettings1D&>(f).bbOk->click();
            return gui::ModalResult::None;
        });
        EXPECT_EQ(d.linear->showModal(), gui::ModalResult::Ok);
        EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("2.5"));
    }
}

// writeParameters turns numbers into field texts, fractions as fractions and decimals as decimals,
// and readParameters parses them back to values equal to the ones put in.
TEST_F(TechnicalSettings1D, ParametersRoundTrip)
{
    Dialogs d;
    parameters_as_number_2d in;
    in.cutter_thickness_1d = ParseFraction(u"3 1/8");
    in.minimal_useful_size_1d = 250;
    in.waste_less_equal_to_1d = ParseFraction(u"12.5");
    in.waste_greater_equal_to_1d = 400;
    in.max_pieces_per_bar = 6;
    d.linear->writeParameters(in);
    EXPECT_EQ(d.linear->eGrosimeaTaieturii1D->text(), QStringLiteral("3 1/8"));
    EXPECT_EQ(d.linear->eWasteSmallerThan->text(), QStringLiteral("12.5"));

    parameters_as_number_2d out;
    d.linear->readParameters(out);
    EXPECT_EQ(out.cutter_thickness_1d, in.cutter_thickness_1d);
    EXPECT_EQ(out.minimal_useful_size_1d, in.minimal_useful_size_1d);
    EXPECT_EQ(out.waste_less_equal_to_1d, in.waste_less_equal_to_1d);
    EXPECT_EQ(out.waste_greater_equal_to_1d, in.waste_greater_equal_to_1d);
    EXPECT_EQ(out.max_pieces_per_bar, 6);
}

} // namespace
