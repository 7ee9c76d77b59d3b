/*
 * Tests for the general technical settings form. They check its defaults when nothing is stored,
 * and that it saves to the registry key when destroyed and loads on the next construction. They
 * check how loading stops on a missing or mistyped value, and that Cancel brings back what was
 * shown at opening while Ok keeps the edits. They also copy the controls to and from
 * parameters_as_number_2d. Each test or block creates its own TempHome before any form, and the
 * tests rely on that for an empty store.
 */
#include "dialogs/technical_settings_general.h"

#include "dialogs/size_field.h"
#include "platform/gui/tests/gui_test_support.h"
#include "model/parameters_2d.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

namespace {

using platform::Registry;

// Opens the settings key with creation allowed, lets the caller write into it, and closes it so
// the next form built reads these values. If the key fails to open, ASSERT_TRUE returns from this
// helper only, not from the calling test.
void writeValues(const std::function<void(Registry&)>& write)
{
    Registry registry;
    ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, true));
    write(registry);
    registry.closeKey();
}

TEST(TechnicalSettingsGeneral, FormDefaultsWithoutStoredValues)
{
    platform::test::TempHome home;
    TfTechnicalSettingsGeneral form;
    // Index 3 is shown as "1/16", and fractionDenominator turns it into 16.
    EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 3);
    EXPECT_EQ(form.cbRoundFractionsTo->currentText(), QStringLiteral("1/16"));
    EXPECT_EQ(form.fractionDenominator(), 16);
    EXPECT_EQ(form.tbOptimizare->value(), 100);
    EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 0);
    EXPECT_FALSE(form.cbTrimAllEdgesFromTheBeginning->isChecked());
    EXPECT_TRUE(form.cbScadeCant->isChecked());
    EXPECT_TRUE(form.cbAddGrindingThicknessToPartSize->isChecked());

    // The reset differs from the form in the band-thickness box.
    form.cbRoundFractionsTo->setCurrentIndex(1);
    // The reset moves the fraction box from 1 back to 3 but unchecks cbScadeCant, which the
    // freshly built form leaves checked.
    form.SetDefaultValues();
    EXPECT_FALSE(form.cbScadeCant->isChecked());
    EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 3);
}

TEST(TechnicalSettingsGeneral, SavesOnDestroyAndLoadsOnNextCreation)
{
    platform::test::TempHome home;
    {
        TfTechnicalSettingsGeneral form;
        // Index 4 gives denominator 32 (checked below), as index 3 gives 16 and index 1 gives 4.
        form.cbRoundFractionsTo->setCurrentIndex(4);
        form.tbOptimizare->setValue(250);
        form.rgInventoryPrice->setItemIndex(1);
        form.cbTrimAllEdgesFromTheBeginning->setChecked(true);
        form.cbScadeCant->setChecked(false);
        form.cbAddGrindingThicknessToPartSize->setChecked(false);
    }
    {
        // The form's scope has ended, so its destructor has written the key. Opening without
        // creation confirms the key exists, and SubstractEdgeBandThickness holds the unchecked
        // cbScadeCant as false.
        Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("InventoryPrice"), 1);
        EXPECT_EQ(registry.readInteger("RoundFractionsTo"), 4);
        EXPECT_FALSE(registry.readBool("SubstractEdgeBandThickness"));
    }
    TfTechnicalSettingsGeneral form;
    EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 4);
    EXPECT_EQ(form.fractionDenominator(), 32);
    EXPECT_EQ(form.tbOptimizare->value(), 250);
    EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 1);
    EXPECT_TRUE(form.cbTrimAllEdgesFromTheBeginning->isChecked());
    EXPECT_FALSE(form.cbScadeCant->isChecked());
    EXPECT_FALSE(form.cbAddGrindingThicknessToPartSize->isChecked());
}

// The load reads values in a fixed order. Only RoundFractionsTo and the trim option may be absent;
// the first other absent or wrongly typed value stops the load, and everything after it keeps the
// form's defaults.
TEST(TechnicalSettingsGeneral, OptionalValuesMayBeMissingOthersEndTheLoad)
{
    {
        // Without the fraction setting and the trim option: "1/16", the box
        // keeps its default, and the values after it still load.
        platform::test::TempHome home;
        writeValues([](Registry& r) {
            r.writeInteger("OptimizationLevel", 30);
            r.writeInteger("InventoryPrice", 1);
            r.writeBool("AddGrindingThicknessToPartSize", false);
            r.writeBool("SubstractEdgeBandThickness", false);
        });
        TfTechnicalSettingsGeneral form;
        EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 3);
        EXPECT_EQ(form.tbOptimizare->value(), 30);
        EXPECT_FALSE(form.cbTrimAllEdgesFromTheBeginning->isChecked());
        EXPECT_FALSE(form.cbAddGrindingThicknessToPartSize->isChecked());
        EXPECT_FALSE(form.cbScadeCant->isChecked());
    }
    {
        // Without the level: the fraction setting is loaded, the rest keep
        // their form defaults although they are stored.
        platform::test::TempHome home;
        writeValues([](Registry& r) {
            r.writeInteger("RoundFractionsTo", 1);
            r.writeInteger("InventoryPrice", 1);
            r.writeBool("AddGrindingThicknessToPartSize", false);
            r.writeBool("SubstractEdgeBandThickness", false);
        });
        TfTechnicalSettingsGeneral form;
        EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 1);
        EXPECT_EQ(form.tbOptimizare->value(), 100);
        EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 0);
        EXPECT_TRUE(form.cbAddGrindingThicknessToPartSize->isChecked());
        EXPECT_TRUE(form.cbScadeCant->isChecked());
    }
    {
        // A mistyped value ends the load just as a missing one.
        platform::test::TempHome home;
        writeValues([](Registry& r) {
            // RoundFractionsTo 0 and level 7 load. InventoryPrice stored as a string stops the
            // load, so AddGrindingThicknessToPartSize false is never applied and the box stays
            // checked.
            r.writeInteger("RoundFractionsTo", 0);
            r.writeInteger("OptimizationLevel", 7);
            r.writeString("InventoryPrice", "1");
            r.writeBool("AddGrindingThicknessToPartSize", false);
        });
        TfTechnicalSettingsGeneral form;
        EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 0);
        EXPECT_EQ(form.tbOptimizare->value(), 7);
        EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 0);
        EXPECT_TRUE(form.cbAddGrindingThicknessToPartSize->isChecked());
    }
}

TEST(TechnicalSettingsGeneral, CancelRestoresWhatWasShownAtOpening)
{
    platform::test::TempHome home;
    gui::test::Answers answers;
    TfTechnicalSettingsGeneral form;
    // The callback runs while the form is modal and edits every control. Returning None leaves the
    // modal result to the Cancel click.
    answers.expectModal([](gui::Form& f) {
        auto& g = static_cast<TfTechnicalSettingsGeneral&>(f);
        g.cbRoundFractionsTo->setCurrentIndex(1);
        g.tbOptimizare->setValue(5);
        g.rgInventoryPrice->setItemIndex(1);
        g.cbTrimAllEdgesFromTheBeginning->setChecked(true);
        g.cbScadeCant->setChecked(false);
        g.cbAddGrindingThicknessToPartSize->setChecked(false);
        g.bbCancel->click();
        return gui::ModalResult::None;
    }, "fTechnicalSettingsGeneral");
    // With nothing stored, the values at opening were the defaults, so Cancel restores index 3,
    // level 100 and the original checks.
    EXPECT_EQ(form.showModal(), gui::ModalResult::Cancel);
    EXPECT_EQ(form.cbRoundFractionsTo->currentIndex(), 3);
    EXPECT_EQ(form.tbOptimizare->value(), 100);
    EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 0);
    EXPECT_FALSE(form.cbTrimAllEdgesFromTheBeginning->isChecked());
    EXPECT_TRUE(form.cbScadeCant->isChecked());
    EXPECT_TRUE(form.cbAddGrindingThicknessToPartSize->isChecked());

    // On Ok the edit is kept: index 1 gives denominator 4.
    answers.expectModal([](gui::Form& f) {
        static_cast<TfTechnicalSettingsGeneral&>(f).cbRoundFractionsTo->setCurrentIndex(1);
        static_cast<TfTechnicalSettingsGeneral&>(f).bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(form.fractionDenominator(), 4);
}

TEST(TechnicalSettingsGeneral, ParametersRoundTrip)
{
    platform::test::TempHome home;
    TfTechnicalSettingsGeneral form;
    parameters_as_number_2d in;
    in.round_to_fractional_index = 0;
    in.optimization_level = 42;
    in.price_per_unit = 1;
    in.add_grinding_thickness_to_part_size = 0;
    in.subtract_band_thickness_from_part_size = 1;
    in.trim_everything_from_beginning = 1;
    // price_per_unit 1 selects the second inventory-price item.
    form.writeParameters(in);
    EXPECT_EQ(form.rgInventoryPrice->itemIndex(), 1);

    // The fields are preset opposite to the input, so the checks below pass only if readParameters
    // overwrites them.
    parameters_as_number_2d out;
    out.price_per_unit = 0;
    out.add_grinding_thickness_to_part_size = 1;
    form.readParameters(out);
    EXPECT_EQ(out.round_to_fractional_index, 0);
    EXPECT_EQ(out.optimization_level, 42);
    EXPECT_EQ(out.price_per_unit, 1);
    EXPECT_EQ(out.add_grinding_thickness_to_part_size, 0);
    EXPECT_EQ(out.subtract_band_thickness_from_part_size, 1);
    EXPECT_EQ(out.trim_everything_from_beginning, 1);

    // readParameters takes the control's current state, so moving the radio back to item 0 turns
    // price_per_unit to 0.
    form.rgInventoryPrice->setItemIndex(0);
    form.readParameters(out);
    EXPECT_EQ(out.price_per_unit, 0);
}

} // namespace
