/*
 * Holds the settings of linear cutting in its own edits and spin box, which stay the live values
 * between showings. The constructor builds the controls, sets their texts and loads the stored
 * values, and the destructor stores them again. FormShow takes a snapshot that bbCancelClick
 * writes back, while bbOkClick checks the four sizes and sets m_closeAllowed, which FormClose
 * reads. Each rounding uses the fraction denominator of the general form passed in. readParameters
 * and writeParameters move the values to and from a parameters_as_number_2d.
 */
#include "dialogs/technical_settings_1d.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/slot_qstring.h"
#include "model/parameters_2d.h"
#include "platform/registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using dialogs::Rounding;
using dialogs::SignTest;

TfTechnicalSettings1D::TfTechnicalSettings1D(TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , m_general(general)
{
    setObjectName(QStringLiteral("fTechnicalSettings1D"));
    lGrosimeaTaieturii1D = new QLabel(this);
    // Every size edit starts at "0", the same text SetDefaultValues puts back.
    eGrosimeaTaieturii1D = new gui::Edit(QStringLiteral("0"), this);
    lLatimeUtilizabila1D = new QLabel(this);
    eLatimeMinimaUtilizabila1D = new gui::Edit(QStringLiteral("0"), this);
    lMaxPiecesPerBar = new QLabel(this);
    udMaxPiecesPerBar = new QSpinBox(this);
    // The count can go from 0 to 10000 and starts at 0, the same value SetDefaultValues sets.
    udMaxPiecesPerBar->setRange(0, 10000);
    udMaxPiecesPerBar->setValue(0);
    // eMaxPiecesPerBar is the same spin box under a second name, not a second control.
    eMaxPiecesPerBar = udMaxPiecesPerBar;

    gbWasteLimits = new QGroupBox(this);
    lWasteGreaterThan = new QLabel(gbWasteLimits);
    eWasteGreaterThan = new gui::Edit(QStringLiteral("0"), gbWasteLimits);
    lOr = new QLabel(gbWasteLimits);
    lWasteSmallerThan = new QLabel(gbWasteLimits);
    eWasteSmallerThan = new gui::Edit(QStringLiteral("0"), gbWasteLimits);
    // Both waste limits share one group box, with the "or" label centred across both columns
    // between them.
    auto* wasteLayout = new QGridLayout(gbWasteLimits);
    wasteLayout->addWidget(lWasteGreaterThan, 0, 0);
    wasteLayout->addWidget(eWasteGreaterThan, 0, 1);
    wasteLayout->addWidget(lOr, 1, 0, 1, 2, Qt::AlignCenter);
    wasteLayout->addWidget(lWasteSmallerThan, 2, 0);
    wasteLayout->addWidget(eWasteSmallerThan, 2, 1);

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    // The Cancel caption is empty here and is set by applyLanguageTexts.
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->onClick = [this] { bbCancelClick(); };
    // The cancel button is also the one the form uses for Escape.
    setCancelButton(bbCancel);

    auto* fields = new QGridLayout;
    fields->addWidget(lGrosimeaTaieturii1D, 0, 0);
    fields->addWidget(eGrosimeaTaieturii1D, 0, 1);
    fields->addWidget(lLatimeUtilizabila1D, 1, 0);
    fields->addWidget(eLatimeMinimaUtilizabila1D, 1, 1);
    fields->addWidget(lMaxPiecesPerBar, 2, 0);
    fields->addWidget(udMaxPiecesPerBar, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(gbWasteLimits);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    // The texts are set before the load, so a stored size that does not read is named by its
    // label's caption in the start message.
    applyLanguageTexts();
    LoadFromRegistry(dialogs::kRegistryKey);
}

TfTechnicalSettings1D::~TfTechnicalSettings1D()
{
    // Storing on destruction keeps the texts the edits hold at that moment, with no OK check
    // first.
    FormDestroy();
}

void TfTechnicalSettings1D::applyLanguageTexts()
{
    // The title joins two translated texts with " - ".
    setWindowTitle(lt(txtTechnicalSettings) + QStringLiteral(" - ") + lt(txtLinear));
    bbCancel->setText(lt(txtCancelIt));
    lGrosimeaTaieturii1D->setText(lt(txtCutThickness));
    eGrosimeaTaieturii1D->setToolTip(lt(txtTheThicknessOfTheSawForLinear));
    lLatimeUtilizabila1D->setText(lt(txtMinimalWasteSizeToInventory));
    eLatimeMinimaUtilizabila1D->setToolTip(lt(txtAllOffcutsWhichHaveTheSize));
    lMaxPiecesPerBar->setText(lt(txtMaxPiecesPerBar));
    // The edit and its up-down button are one spin box: one hint for both.
    udMaxPiecesPerBar->setToolTip(lt(txtZeroMeansAnyNumberOfPieces));
    gbWasteLimits->setTitle(lt(txtLimitsForWaste));
    lWasteGreaterThan->setText(lt(txtGreaterOrEqualTo));
    lOr->setText(lt(txtOr));
    lWasteSmallerThan->setText(lt(txtSmallerOrEqualTo));
}

void TfTechnicalSettings1D::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfTechnicalSettings1D::FormShow()
{
    // The snapshot is taken at each showing, so Cancel goes back to the values the form was opened
    // with, not to the stored ones.
    m_cutterThickness = dialogs::sizeOf(*eGrosimeaTaieturii1D);
    m_minimalUsefulSize = dialogs::sizeOf(*eLatimeMinimaUtilizabila1D);
    m_wasteGreaterThan = dialogs::sizeOf(*eWasteGreaterThan);
    m_wasteSmallerThan = dialogs::sizeOf(*eWasteSmallerThan);
    m_maxPiecesPerBar = udMaxPiecesPerBar->value();
    adjustSize();
    // A fresh showing may close again even if the last OK kept the form open.
    m_closeAllowed = 1;
}

void TfTechnicalSettings1D::bbOkClick()
{
    // All four sizes are checked as non-negative and rounded up; the second text of each pair is
    // only the message shown when that size fails the sign test.
    const bool accepted = dialogs::checkSizeFields(
        {
            {eGrosimeaTaieturii1D, lt(txtValueMustBeGreaterOrEqual)},
            {eLatimeMinimaUtilizabila1D, lt(txtValueMustBeGreaterOrEqual)},
            {eWasteGreaterThan, lt(txtValueMustBeGreaterThanZero)},
            {eWasteSmallerThan, lt(txtValueMustBeGreaterThanZero)},
        },
        m_general.fractionDenominator());
    // A failure keeps the form open; an OK that passes lets the close go through.
    m_closeAllowed = accepted ? 1 : 0;
}

void TfTechnicalSettings1D::bbCancelClick()
{
    // setSize writes each snapshot value back in canonical form, so even texts that did not read
    // come back as the values read at showing.
    dialogs::setSize(*eGrosimeaTaieturii1D, m_cutterThickness);
    dialogs::setSize(*eLatimeMinimaUtilizabila1D, m_minimalUsefulSize);
    dialogs::setSize(*eWasteGreaterThan, m_wasteGreaterThan);
    dialogs::setSize(*eWasteSmallerThan, m_wasteSmallerThan);
    udMaxPiecesPerBar->setValue(m_maxPiecesPerBar);
    m_closeAllowed = 1;
}

void TfTechnicalSettings1D::FormClose(gui::CloseAction& action)
{
    // Hide when a close is allowed, otherwise None, which leaves the form open.
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfTechnicalSettings1D::SetDefaultValues()
{
    // Each size goes back to "0" and the count to 0, the values the constructor starts with.
    eGrosimeaTaieturii1D->setText(QStringLiteral("0"));
    eLatimeMinimaUtilizabila1D->setText(QStringLiteral("0"));
    udMaxPiecesPerBar->setValue(0);
    eWasteGreaterThan->setText(QStringLiteral("0"));
    eWasteSmallerThan->setText(QStringLiteral("0"));
}

void TfTechnicalSettings1D::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // The key is opened only when it exists and without creating it, so on a first run every
    // control keeps its constructor value.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        // The denominator is read once, so all four stored sizes are rounded to the same fraction.
        const int32_t n = m_general.fractionDenominator();
        // Each loadSize rounds a readable size up; a stored text that does not read leaves the
        // edit's default and is named by the label passed along.
        dialogs::loadSize(registry, "MinimalUsefulSize1D", *eLatimeMinimaUtilizabila1D, n, lLatimeUtilizabila1D);
        dialogs::loadSize(registry, "CutterThickness1D", *eGrosimeaTaieturii1D, n, lGrosimeaTaieturii1D);
        dialogs::loadSize(registry, "WasteGreaterThan", *eWasteGreaterThan, n, lWasteGreaterThan);
        dialogs::loadSize(registry, "WasteSmallerThan", *eWasteSmallerThan, n, lWasteSmallerThan);
        // The spin box keeps a stored count within 0 to 10000.
        udMaxPiecesPerBar->setValue(registry.readInteger("MaxPiecesPerBar"));
    } catch (const platform::RegistryError&) {
        // The values read so far stay; the rest keep their form defaults.
    }
    // The key is closed whether the reads ended normally or on a registry error.
    registry.closeKey();
}

void TfTechnicalSettings1D::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // Opening with true asks for the key to be created when it is missing.
    if (!registry.openKey(key, true))
        return;
    // A registry error ends the writing at that value; the values after it are not written.
    try {
        dialogs::saveSize(registry, "MinimalUsefulSize1D", *eLatimeMinimaUtilizabila1D);
        dialogs::saveSize(registry, "CutterThickness1D", *eGrosimeaTaieturii1D);
        dialogs::saveSize(registry, "WasteGreaterThan", *eWasteGreaterThan);
        dialogs::saveSize(registry, "WasteSmallerThan", *eWasteSmallerThan);
        registry.writeInteger("MaxPiecesPerBar", udMaxPiecesPerBar->value());
    } catch (const platform::RegistryError&) {
    }
    // The key is closed even after a write failed.
    registry.closeKey();
}

void TfTechnicalSettings1D::readParameters(parameters_as_number_2d& p) const
{
    // The sizes are read as they stand in the edits; readParameters does not check or round them.
    p.cutter_thickness_1d = dialogs::sizeOf(*eGrosimeaTaieturii1D);
    p.max_pieces_per_bar = udMaxPiecesPerBar->value();
    p.minimal_useful_size_1d = dialogs::sizeOf(*eLatimeMinimaUtilizabila1D);
    p.waste_less_equal_to_1d = dialogs::sizeOf(*eWasteSmallerThan);
    p.waste_greater_equal_to_1d = dialogs::sizeOf(*eWasteGreaterThan);
}

// Each size is written in canonical form; the spin box keeps the count within its range.
void TfTechnicalSettings1D::writeParameters(const parameters_as_number_2d& p)
{
    dialogs::setSize(*eGrosimeaTaieturii1D, p.cutter_thickness_1d);
    udMaxPiecesPerBar->setValue(p.max_pieces_per_bar);
    dialogs::setSize(*eLatimeMinimaUtilizabila1D, p.minimal_useful_size_1d);
    dialogs::setSize(*eWasteSmallerThan, p.waste_less_equal_to_1d);
    dialogs::setSize(*eWasteGreaterThan, p.waste_greater_equal_to_1d);
}
