/*
 * Builds the technical settings that both kinds of optimisation share: the fraction rounding list,
 * the optimisation level slider, the stock price choice and three size check boxes. The
 * constructor builds the controls, sets their texts, then loads the stored values; the destructor
 * stores them again. Each show copies the controls into private fields, and Cancel writes those
 * copies back, so only Ok keeps edits. readParameters and writeParameters carry the same controls
 * to and from a parameters_as_number_2d, and fractionDenominator gives other dialogs the rounding
 * of the chosen fraction.
 */
#include "dialogs/technical_settings_general.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/size_field.h"
#include "languages/slot_qstring.h"
#include "model/parameters_2d.h"
#include "platform/registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfTechnicalSettingsGeneral::TfTechnicalSettingsGeneral(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fTechnicalSettingsGeneral"));
    lRoundAllFractionsTo = new QLabel(this);
    cbRoundFractionsTo = new gui::ComboBox(this);
    cbRoundFractionsTo->addItems({"1/2", "1/4", "1/8", "1/16", "1/32"});
    // Index 3 is "1/16". It matches the m_roundFractionsTo default and the fallback used when a
    // stored index is missing or out of range.
    cbRoundFractionsTo->setCurrentIndex(3);

    gbOptimization = new QGroupBox(this);
    tbOptimizare = new QSlider(Qt::Horizontal, gbOptimization);
    // QSlider clamps any later setValue to 1..250, so stored or project values outside it land on
    // the nearest end.
    tbOptimizare->setRange(1, 250);
    tbOptimizare->setValue(100);
    lWeakOptimization = new QLabel(gbOptimization);
    lShortestRunningTime = new QLabel(gbOptimization);
    lStrongOptimization = new QLabel(gbOptimization);
    lLongestRunningTime = new QLabel(gbOptimization);
    auto* optimizationLayout = new QGridLayout(gbOptimization);
    optimizationLayout->addWidget(tbOptimizare, 0, 0, 1, 2);
    optimizationLayout->addWidget(lWeakOptimization, 1, 0);
    optimizationLayout->addWidget(lShortestRunningTime, 2, 0);
    optimizationLayout->addWidget(lStrongOptimization, 1, 1, Qt::AlignRight);
    optimizationLayout->addWidget(lLongestRunningTime, 2, 1, Qt::AlignRight);

    rgInventoryPrice = new gui::RadioGroup(QString(), this);
    rgInventoryPrice->setColumns(2);
    // The two items start empty because applyLanguageTexts fills their texts by index. It needs
    // both buttons to exist before it runs.
    rgInventoryPrice->setItems({QString(), QString()});
    rgInventoryPrice->setItemIndex(0);

    cbTrimAllEdgesFromTheBeginning = new gui::CheckBox(QString(), this);
    cbScadeCant = new gui::CheckBox(QString(), this);
    cbScadeCant->setChecked(true);
    cbAddGrindingThicknessToPartSize = new gui::CheckBox(QString(), this);
    cbAddGrindingThicknessToPartSize->setChecked(true);

    // Ok has no click handler, so the edited controls simply stay as they are. Cancel's handler
    // puts back the snapshot FormShow took.
    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* fractions = new QHBoxLayout;
    fractions->addWidget(lRoundAllFractionsTo);
    fractions->addWidget(cbRoundFractionsTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fractions);
    layout->addWidget(gbOptimization);
    layout->addWidget(rgInventoryPrice);
    layout->addWidget(cbTrimAllEdgesFromTheBeginning);
    layout->addWidget(cbScadeCant);
    layout->addWidget(cbAddGrindingThicknessToPartSize);
    layout->addLayout(buttons);

    // The snapshot is taken on every show, not once, so Cancel returns to the state of the latest
    // opening.
    onShow = [this] { FormShow(); };
    applyLanguageTexts();
    // Loading comes after the texts and defaults, so the stored values override the constructor's
    // checked states and the slider's 100.
    FormCreate();
}

TfTechnicalSettingsGeneral::~TfTechnicalSettingsGeneral()
{
    // Saving here means the values are stored even if the dialog is never shown.
    FormDestroy();
}

void TfTechnicalSettingsGeneral::applyLanguageTexts()
{
    setWindowTitle(lt(txtTechnicalSettings) + QStringLiteral(" - ") + lt(txtGeneral));
    bbCancel->setText(lt(txtCancelIt));
    gbOptimization->setTitle(lt(txtOptimization));
    lShortestRunningTime->setText(lt(txtShortRunningTime));
    lLongestRunningTime->setText(lt(txtLongerExecutionTime));
    lWeakOptimization->setText(lt(txtTheWeakestOptimization));
    lStrongOptimization->setText(lt(txtStrongOptimization));
    lRoundAllFractionsTo->setText(lt(txtTheFractionalValuesMustBeRounded));
    // The items' texts change in place, so the chosen price stays chosen.
    rgInventoryPrice->setTitle(lt(txtSTOCK) + QStringLiteral(" ") + lt(txtPrice));
    rgInventoryPrice->button(0)->setText(lt(txtPricePerSheet));
    rgInventoryPrice->button(1)->setText(lt(txtPricePerUnit));
    cbTrimAllEdgesFromTheBeginning->setText(lt(txtTrimAllTheEdgesAtThe));
    cbAddGrindingThicknessToPartSize->setText(lt(txtAddGrindingThicknessToPieceSize));
    cbScadeCant->setText(lt(txtDecreaseThePieceSizeWithThe));
}

void TfTechnicalSettingsGeneral::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfTechnicalSettingsGeneral::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfTechnicalSettingsGeneral::FormShow()
{
    m_scadeCant = cbScadeCant->isChecked();
    m_addGrinding = cbAddGrindingThicknessToPartSize->isChecked();
    m_trimAllEdges = cbTrimAllEdgesFromTheBeginning->isChecked();
    m_optimizationLevel = tbOptimizare->value();
    m_inventoryPrice = rgInventoryPrice->itemIndex();
    m_roundFractionsTo = cbRoundFractionsTo->currentIndex();
    // The texts can change length with the language, so the form is resized to fit them on each
    // show.
    adjustSize();
}

void TfTechnicalSettingsGeneral::bbCancelClick()
{
    tbOptimizare->setValue(m_optimizationLevel);
    rgInventoryPrice->setItemIndex(m_inventoryPrice);
    cbTrimAllEdgesFromTheBeginning->setChecked(m_trimAllEdges != 0);
    cbRoundFractionsTo->setCurrentIndex(m_roundFractionsTo);
    cbScadeCant->setChecked(m_scadeCant != 0);
    cbAddGrindingThicknessToPartSize->setChecked(m_addGrinding != 0);
}

// These values differ in part from the constructor's: here the edge-band check box ends unchecked.
void TfTechnicalSettingsGeneral::SetDefaultValues()
{
    cbRoundFractionsTo->setCurrentIndex(3);
    rgInventoryPrice->setItemIndex(0);
    tbOptimizare->setValue(100);
    cbTrimAllEdgesFromTheBeginning->setChecked(false);
    cbScadeCant->setChecked(false);
    cbAddGrindingThicknessToPartSize->setChecked(true);
}

void TfTechnicalSettingsGeneral::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // A missing key leaves every control at the value the constructor gave it.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        // A stored index outside the list would leave no fraction chosen;
        // such a value counts as missing.
        int32_t fractions = 3;
        if (registry.valueExists("RoundFractionsTo"))
            fractions = registry.readInteger("RoundFractionsTo");
        // For example, a stored 7 with five fractions listed is out of range and falls back to
        // index 3, "1/16".
        cbRoundFractionsTo->setCurrentIndex(fractions >= 0 && fractions < cbRoundFractionsTo->count() ? fractions : 3);
        // This read has no existence check. If it throws, the handler below skips every later
        // value, including the price and the check boxes.
        tbOptimizare->setValue(registry.readInteger("OptimizationLevel"));
        const int32_t price = registry.readInteger("InventoryPrice");
        // An out-of-range price index keeps the current choice rather than clearing the group.
        if (price >= 0 && price < rgInventoryPrice->count())
            rgInventoryPrice->setItemIndex(price);
        if (registry.valueExists("TrimAllEdgesFromTheBeginning"))
            cbTrimAllEdgesFromTheBeginning->setChecked(registry.readBool("TrimAllEdgesFromTheBeginning"));
        cbAddGrindingThicknessToPartSize->setChecked(registry.readBool("AddGrindingThicknessToPartSize"));
        cbScadeCant->setChecked(registry.readBool("SubstractEdgeBandThickness"));
    } catch (const platform::RegistryError&) {
        // The values read so far stay; the rest keep their form defaults.
    }
    registry.closeKey();
}

void TfTechnicalSettingsGeneral::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // The key is opened without the existence check that loading makes.
    if (!registry.openKey(key, true))
        return;
    // Write failures are swallowed, because this runs from the destructor, where an escaping
    // exception would end the program.
    try {
        registry.writeInteger("InventoryPrice", rgInventoryPrice->itemIndex());
        registry.writeInteger("RoundFractionsTo", cbRoundFractionsTo->currentIndex());
        registry.writeInteger("OptimizationLevel", tbOptimizare->value());
        registry.writeBool("TrimAllEdgesFromTheBeginning", cbTrimAllEdgesFromTheBeginning->isChecked());
        registry.writeBool("SubstractEdgeBandThickness", cbScadeCant->isChecked());
        registry.writeBool("AddGrindingThicknessToPartSize", cbAddGrindingThicknessToPartSize->isChecked());
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

int32_t TfTechnicalSettingsGeneral::fractionDenominator() const
{
    // The conversion from the chosen list entry to a denominator happens in the shared helper, so
    // this stays in step with every other user of that list.
    return dialogs::fractionDenominator(*cbRoundFractionsTo);
}

void TfTechnicalSettingsGeneral::readParameters(parameters_as_number_2d& p) const
{
    p.round_to_fractional_index = cbRoundFractionsTo->currentIndex();
    p.optimization_level = tbOptimizare->value();
    // Only index 1, per unit, sets the flag. Index 0, per sheet, gives 0.
    p.price_per_unit = rgInventoryPrice->itemIndex() != 0 ? 1 : 0;
    p.add_grinding_thickness_to_part_size = cbAddGrindingThicknessToPartSize->isChecked() ? 1 : 0;
    p.subtract_band_thickness_from_part_size = cbScadeCant->isChecked() ? 1 : 0;
    p.trim_everything_from_beginning = cbTrimAllEdgesFromTheBeginning->isChecked() ? 1 : 0;
}

void TfTechnicalSettingsGeneral::writeParameters(const parameters_as_number_2d& p)
{
    // A project file may hold an index outside the list; it would leave no
    // fraction chosen, so the setting then stays as it is.
    if (p.round_to_fractional_index >= 0 && p.round_to_fractional_index < cbRoundFractionsTo->count())
        cbRoundFractionsTo->setCurrentIndex(p.round_to_fractional_index);
    tbOptimizare->setValue(p.optimization_level);
    // Any nonzero flag, such as 2, selects index 1, so reading back gives 1.
    rgInventoryPrice->setItemIndex(p.price_per_unit != 0 ? 1 : 0);
    cbAddGrindingThicknessToPartSize->setChecked(p.add_grinding_thickness_to_part_size != 0);
    cbScadeCant->setChecked(p.subtract_band_thickness_from_part_size != 0);
    cbTrimAllEdgesFromTheBeginning->setChecked(p.trim_everything_from_beginning != 0);
}
