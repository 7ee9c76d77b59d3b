/*
 * Holds the settings of rectangular cutting, such as sizes, method, stages and waste type, in its
 * own controls, which stay the live values between showings. The constructor builds and lays out
 * the controls, wires the handlers, sets the texts and enabled states, and loads the stored
 * values; the destructor stores them again. rb2StagesClick and applySameHeightRule grey out the
 * fields the chosen method does not use, and FormShow runs them again. Size edits are checked as
 * they lose focus and all again at OK; FormShow's snapshot is what Cancel restores, and
 * m_closeAllowed tells FormClose whether to hide.
 */
#include "dialogs/technical_settings_2d.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/slot_qstring.h"
#include "model/parameters_2d.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using dialogs::Rounding;
using dialogs::SignTest;

namespace {

// Gives each size edit the same construction, its starting text under the given parent.
gui::Edit* sizeEdit(QWidget* parent, const QString& text)
{
    return new gui::Edit(text, parent);
}

} // namespace

TfTechnicalSettings2D::TfTechnicalSettings2D(TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , m_general(general)
{
    setObjectName(QStringLiteral("fTechnicalSettings2D"));
    gbGeneralParameters = new QGroupBox(dlgtext::generalParameters(), this);
    lGrosimeaTaieturii2D = new QLabel(gbGeneralParameters);
    eGrosimeaTaieturii2D = sizeEdit(gbGeneralParameters, "0");
    lLatimeUtilizabila2D = new QLabel(gbGeneralParameters);
    eLatimeMinimaUtilizabila2D = sizeEdit(gbGeneralParameters, "0");
    lLungimeMaximaTaietura = new QLabel(gbGeneralParameters);
    // The maximal cut length starts at 7000, the same text SetDefaultValues puts back; every other
    // size edit starts at 0.
    eLungimeMaximaTaietura = sizeEdit(gbGeneralParameters, "7000");
    lLatimeRupere = new QLabel(gbGeneralParameters);
    eLatimeMinimadeRupere = sizeEdit(gbGeneralParameters, "0");
    lTolerantaCant = new QLabel(gbGeneralParameters);
    eTolerantaCant = sizeEdit(gbGeneralParameters, "0");
    // Two waste types laid out in two columns, the first one chosen; their texts are set later by
    // applyLanguageTexts.
    rgWasteType = new gui::RadioGroup(QString(), gbGeneralParameters);
    rgWasteType->setColumns(2);
    rgWasteType->setItems({QString(), QString()});
    rgWasteType->setItemIndex(0);
    auto* generalLayout = new QGridLayout(gbGeneralParameters);
    // Each label goes in column 0 and its edit in column 1 of one row, in this array's order; the
    // waste-type group takes the row after the last pair, across both columns.
    const std::pair<QLabel*, gui::Edit*> rows[] = {
        {lGrosimeaTaieturii2D, eGrosimeaTaieturii2D}, {lLatimeUtilizabila2D, eLatimeMinimaUtilizabila2D},
        {lLungimeMaximaTaietura, eLungimeMaximaTaietura}, {lLatimeRupere, eLatimeMinimadeRupere},
        {lTolerantaCant, eTolerantaCant}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        generalLayout->addWidget(label, row, 0);
        generalLayout->addWidget(edit, row++, 1);
    }
    generalLayout->addWidget(rgWasteType, row, 0, 1, 2);

    lOptimizationType = new QGroupBox(this);
    rbGuillotine = new gui::RadioButton(QString(), lOptimizationType);
    // Edge-to-edge cutting is the starting method, matching SetDefaultValues.
    rbGuillotine->setChecked(true);
    rbNonGuillotine = new gui::RadioButton(QString(), lOptimizationType);
    rb2Stages = new gui::RadioButton(QString(), lOptimizationType);
    // The three methods are a group of their own. Left to Qt's automatic
    // exclusivity, which looks at every radio button under the frame, the
    // direction buttons further down counted as one of them: a click on the
    // chosen method then cleared it and left no method at all.
    auto* methods = new QButtonGroup(lOptimizationType);
    methods->setExclusive(true);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbGuillotine, rbNonGuillotine, rb2Stages})
        methods->addButton(b);
    lNumberOfStages = new QLabel(lOptimizationType);
    udNumberOfStages = new QSpinBox(lOptimizationType);
    // Stages go from 1 to 10 and start at 2; a stored or written value outside that range is
    // clamped by the spin box.
    udNumberOfStages->setRange(1, 10);
    udNumberOfStages->setValue(2);
    eNumberOfStages = udNumberOfStages;
    gb2StageFirstCut = new QGroupBox(lOptimizationType);
    // The direction pair sits in its own group box, apart from the method group above, and
    // horizontal starts checked.
    rbHorizontal = new gui::RadioButton(QString(), gb2StageFirstCut);
    rbHorizontal->setChecked(true);
    rbVertical = new gui::RadioButton(QString(), gb2StageFirstCut);
    auto* directionLayout = new QHBoxLayout(gb2StageFirstCut);
    directionLayout->addWidget(rbHorizontal);
    directionLayout->addWidget(rbVertical);
    cbOnlyPiecesOfTheSameHeightOnTheLastStage = new gui::CheckBox(QString(), lOptimizationType);
    lHeightTolerance = new QLabel(lOptimizationType);
    eHeightTolerance = sizeEdit(lOptimizationType, "0");
    cbSinglePieceStrips = new gui::CheckBox(QString(), lOptimizationType);
    auto* typeLayout = new QGridLayout(lOptimizationType);
    typeLayout->addWidget(rbGuillotine, 0, 0, 1, 2);
    typeLayout->addWidget(rbNonGuillotine, 1, 0, 1, 2);
    typeLayout->addWidget(rb2Stages, 2, 0, 1, 2);
    typeLayout->addWidget(lNumberOfStages, 3, 0);
    typeLayout->addWidget(udNumberOfStages, 3, 1);
    typeLayout->addWidget(gb2StageFirstCut, 4, 0, 1, 2);
    typeLayout->addWidget(cbOnlyPiecesOfTheSameHeightOnTheLastStage, 5, 0, 1, 2);
    typeLayout->addWidget(lHeightTolerance, 6, 0);
    typeLayout->addWidget(eHeightTolerance, 6, 1);
    typeLayout->addWidget(cbSinglePieceStrips, 7, 0, 1, 2);

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);
    btnDefaultOptimizare = new gui::Button(QString(), this);
    // Turning auto-default off keeps Enter from pressing this button when it has the focus, so
    // Enter stays with OK.
    btnDefaultOptimizare->setAutoDefault(false);
    btnDefaultOptimizare->onClick = [this] { btnDefaultOptimizareClick(); };

    auto* groups = new QHBoxLayout;
    groups->addWidget(gbGeneralParameters);
    groups->addWidget(lOptimizationType);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDefaultOptimizare);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // All three method buttons run the same handler, because any change of method changes which
    // fields are enabled.
    rbGuillotine->onClick = [this] { rb2StagesClick(); };
    rbNonGuillotine->onClick = [this] { rb2StagesClick(); };
    rb2Stages->onClick = [this] { rb2StagesClick(); };
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->onClick = [this] { cbOnlyPiecesOfTheSameHeightOnTheLastStageClick(); };
    // These four sizes are checked when they lose focus and rounded up; a failure shows its
    // message and the focus goes back to the edit.
    for (gui::Edit* edit : {eGrosimeaTaieturii2D, eLatimeMinimadeRupere, eTolerantaCant, eHeightTolerance})
        edit->onExit = [this, edit] { eGrosimeaTaieturii2DExit(*edit); };
    // The maximal cut length and the minimal useful size are rounded down when they lose focus,
    // though the OK check rounds every field up.
    for (gui::Edit* edit : {eLungimeMaximaTaietura, eLatimeMinimaUtilizabila2D})
        edit->onExit = [this, edit] { eLatimeMinimaUtilizabila1DExit(*edit); };
    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };

    // Texts come first, then the enabled states for the starting method, then the stored values,
    // so a stored size that does not read is named by its label's caption.
    applyLanguageTexts();
    rb2StagesClick();
    FormCreate();
}

TfTechnicalSettings2D::~TfTechnicalSettings2D()
{
    // Storing on destruction keeps the texts as they stand, with no OK check first.
    FormDestroy();
}

void TfTechnicalSettings2D::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfTechnicalSettings2D::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfTechnicalSettings2D::applyLanguageTexts()
{
    // The title joins two translated texts with " - ".
    setWindowTitle(lt(txtTechnicalSettings) + QStringLiteral(" - ") + lt(txtRectangular));
    gbGeneralParameters->setTitle(dlgtext::generalParameters());
    bbCancel->setText(lt(txtCancelIt));
    btnDefaultOptimizare->setText(lt(txtDefault));
    lOptimizationType->setTitle(lt(txtOptimizationType));
    rbGuillotine->setText(lt(txtFromEdgeToEdge));
    rbGuillotine->setToolTip(lt(txtTheDebitingArePerformedFromA));
    rbNonGuillotine->setText(lt(txtFollowTheContourOfThePieces));
    rbNonGuillotine->setToolTip(lt(txtTheCuttingMachineCanFollowThe));
    rb2Stages->setText(lt(txtMultipleStages));
    lNumberOfStages->setText(lt(txtNumberOfStages));
    eNumberOfStages->setToolTip(lt(txtSpecifyInHowManyStagesWe));
    gb2StageFirstCut->setTitle(lt(txtFirstCuttingDirectionMultipleStages));
    rbHorizontal->setText(lt(txtHorizontal));
    rbHorizontal->setToolTip(lt(txtFirstDirectionForCutIsHorizontal));
    rbVertical->setText(lt(txtVertical));
    rbVertical->setToolTip(lt(txtFirstDirectionForCutIsVertical));
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->setText(lt(txtPiecesOfTheSameHeightIn));
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->setToolTip(lt(txtSpecifyIfPiecesInTheLast));
    cbSinglePieceStrips->setText(lt(txtStripesOfOnePiece));
    lGrosimeaTaieturii2D->setText(lt(txtCutThickness));
    eGrosimeaTaieturii2D->setToolTip(lt(txtTheThicknessOfTheSawForGlass));
    lLatimeRupere->setText(lt(txtMinimalWidthBreakage));
    eLatimeMinimadeRupere->setToolTip(lt(txtBothSizesOfTheOffcutsMust));
    lLungimeMaximaTaietura->setText(lt(txtMaximalCutLength));
    eLungimeMaximaTaietura->setToolTip(lt(txtMaximalLengthOfACut));
    lLatimeUtilizabila2D->setText(lt(txtMinimalWasteSizeToInventory));
    eLatimeMinimaUtilizabila2D->setToolTip(lt(txtTheProgramTriesToAvoidWastes));
    lTolerantaCant->setText(lt(txtToleranceForEdgeBanding));
    eTolerantaCant->setToolTip(lt(txtThisValueWillBeAddedTo));
    lHeightTolerance->setText(lt(txtToleranceForHeight));
    eHeightTolerance->setToolTip(lt(txtSpecifyHowDifferentCanBeThe));
    // The items' texts change in place, so the chosen type stays chosen.
    rgWasteType->setTitle(lt(txtTypeOfWaste));
    rgWasteType->button(0)->setText(lt(txtMaximalArea));
    rgWasteType->button(1)->setText(lt(txtAtTheEdgeOfTheSheet));
}

void TfTechnicalSettings2D::applySameHeightRule()
{
    // The height tolerance counts only for multi-stage cutting with same-height last stages; in
    // any other case it and its label are greyed.
    const bool enabled = rb2Stages->isChecked() && cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked();
    eHeightTolerance->setEnabled(enabled);
    lHeightTolerance->setEnabled(enabled);
}

void TfTechnicalSettings2D::rb2StagesClick()
{
    // The stage count, the first-cut direction and both strip options are enabled only while
    // multi-stage cutting is chosen.
    const bool stages = rb2Stages->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{udNumberOfStages, gb2StageFirstCut, rbHorizontal, rbVertical,
                                                      cbSinglePieceStrips, cbOnlyPiecesOfTheSameHeightOnTheLastStage})
        w->setEnabled(stages);
    // Run after the stage controls are set, because the height tolerance depends on both the
    // method and the check box.
    applySameHeightRule();
    // The breaking width and the maximal cut length stay enabled for edge-to-edge and multi-stage
    // cutting, and are disabled only when cuts follow the pieces' contour.
    const bool breaks = !rbNonGuillotine->isChecked();
    eLatimeMinimadeRupere->setEnabled(breaks);
    eLungimeMaximaTaietura->setEnabled(breaks);
}

void TfTechnicalSettings2D::cbOnlyPiecesOfTheSameHeightOnTheLastStageClick()
{
    applySameHeightRule();
}

void TfTechnicalSettings2D::eGrosimeaTaieturii2DExit(gui::Edit& edit)
{
    // The focus goes back to the edit that failed, so the person corrects it before moving on.
    if (!dialogs::checkSizeEdit(edit, SignTest::NonNegative, lt(txtValueMustBeGreaterOrEqual), Rounding::Up,
                                m_general.fractionDenominator()))
        edit.setFocus();
}

void TfTechnicalSettings2D::eLatimeMinimaUtilizabila1DExit(gui::Edit& edit)
{
    if (!dialogs::checkSizeEdit(edit, SignTest::NonNegative, lt(txtValueMustBeGreaterOrEqual), Rounding::Down,
                                m_general.fractionDenominator()))
        edit.setFocus();
}

void TfTechnicalSettings2D::FormShow()
{
    // The snapshot is taken at each showing, so Cancel goes back to the values the form was opened
    // with.
    m_cutterThickness = dialogs::sizeOf(*eGrosimeaTaieturii2D);
    m_minimalUsefulSize = dialogs::sizeOf(*eLatimeMinimaUtilizabila2D);
    m_minimalBreak = dialogs::sizeOf(*eLatimeMinimadeRupere);
    m_edgeBandTolerance = dialogs::sizeOf(*eTolerantaCant);
    m_maximalCutLength = dialogs::sizeOf(*eLungimeMaximaTaietura);
    m_heightTolerance = dialogs::sizeOf(*eHeightTolerance);
    m_guillotine = rbGuillotine->isChecked();
    m_nonGuillotine = rbNonGuillotine->isChecked();
    m_twoStages = rb2Stages->isChecked();
    m_horizontal = rbHorizontal->isChecked();
    m_sameHeight = cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked();
    m_singlePieceStrips = cbSinglePieceStrips->isChecked();
    m_numberOfStages = udNumberOfStages->value();
    m_wasteType = rgWasteType->itemIndex();
    // The enabled states are worked out again here from the method the controls now hold, which
    // loading or writeParameters may have changed since they were last set.
    rb2StagesClick();
    adjustSize();
    // A fresh showing may close again even if the last OK kept the form open.
    m_closeAllowed = 1;
}

void TfTechnicalSettings2D::bbOkClick()
{
    // Every size is checked as non-negative and rounded up; the second text of each pair is only
    // the message shown when that size fails the sign test.
    const bool accepted = dialogs::checkSizeFields(
        {
            {eGrosimeaTaieturii2D, lt(txtValueMustBeGreaterOrEqual)},
            {eLatimeMinimaUtilizabila2D, lt(txtValueMustBeGreaterOrEqual)},
            {eLatimeMinimadeRupere, lt(txtValueMustBeGreaterOrEqual)},
            {eTolerantaCant, lt(txtValueMustBeGreaterOrEqual)},
            {eLungimeMaximaTaietura, lt(txtValueMustBeGreaterThanZero)},
            {eHeightTolerance, lt(txtValueMustBeGreaterThanZero)},
        },
        m_general.fractionDenominator());
    // A failure keeps the form open; an OK that passes lets the close go through.
    m_closeAllowed = accepted ? 1 : 0;
}

void TfTechnicalSettings2D::bbCancelClick()
{
    // setSize writes each snapshot value back in canonical form.
    dialogs::setSize(*eGrosimeaTaieturii2D, m_cutterThickness);
    dialogs::setSize(*eLatimeMinimaUtilizabila2D, m_minimalUsefulSize);
    dialogs::setSize(*eLatimeMinimadeRupere, m_minimalBreak);
    dialogs::setSize(*eTolerantaCant, m_edgeBandTolerance);
    dialogs::setSize(*eLungimeMaximaTaietura, m_maximalCutLength);
    dialogs::setSize(*eHeightTolerance, m_heightTolerance);
    // Checking the snapshot's button unchecks the others of its group.
    if (m_guillotine)
        rbGuillotine->setChecked(true);
    else if (m_nonGuillotine)
        rbNonGuillotine->setChecked(true);
    else if (m_twoStages)
        rb2Stages->setChecked(true);
    if (m_horizontal)
        rbHorizontal->setChecked(true);
    else
        rbVertical->setChecked(true);
    udNumberOfStages->setValue(m_numberOfStages);
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(m_sameHeight != 0);
    cbSinglePieceStrips->setChecked(m_singlePieceStrips != 0);
    // The waste type goes back to the index it had at showing, which may be -1 when no item was
    // chosen.
    rgWasteType->setItemIndex(m_wasteType);
    m_closeAllowed = 1;
}

void TfTechnicalSettings2D::FormClose(gui::CloseAction& action)
{
    // Hide when a close is allowed, otherwise None, which leaves the form open.
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfTechnicalSettings2D::btnDefaultOptimizareClick()
{
    // No is the preselected answer, and only Yes resets the values.
    if (gui::Interaction::ask(lt(txtThisWillRestoreAllParametersTo), gui::MessageButtons::YesNo, gui::Answer::No) ==
        gui::Answer::Yes)
        SetDefaultValues();
}

void TfTechnicalSettings2D::SetDefaultValues()
{
    // These are the starting values of the constructor: zero for every size except 7000 for the
    // maximal cut length, edge-to-edge cutting, 2 stages, horizontal first cut, both strip options
    // clear, and the first waste type.
    eGrosimeaTaieturii2D->setText(QStringLiteral("0"));
    eLatimeMinimadeRupere->setText(QStringLiteral("0"));
    eLatimeMinimaUtilizabila2D->setText(QStringLiteral("0"));
    eLungimeMaximaTaietura->setText(QStringLiteral("7000"));
    eTolerantaCant->setText(QStringLiteral("0"));
    rgWasteType->setItemIndex(0);
    rbGuillotine->setChecked(true);
    udNumberOfStages->setValue(2);
    eHeightTolerance->setText(QStringLiteral("0"));
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(false);
    rbHorizontal->setChecked(true);
    cbSinglePieceStrips->setChecked(false);
}

void TfTechnicalSettings2D::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // The key is opened only when it exists and without creating it, so on a first run every
    // control keeps its constructor value.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        // The denominator is read once, so all six stored sizes are rounded to the same fraction.
        const int32_t n = m_general.fractionDenominator();
        dialogs::loadSize(registry, "MinimalUsefulSize2D", *eLatimeMinimaUtilizabila2D, n, lLatimeUtilizabila2D);
        dialogs::loadSize(registry, "MinimalBreakingSize", *eLatimeMinimadeRupere, n, lLatimeRupere);
        dialogs::loadSize(registry, "CutterThickness2D", *eGrosimeaTaieturii2D, n, lGrosimeaTaieturii2D);
        dialogs::loadSize(registry, "EdgeBandTolerance", *eTolerantaCant, n, lTolerantaCant);
        dialogs::loadSize(registry, "HeightTolerance", *eHeightTolerance, n, lHeightTolerance);
        dialogs::loadSize(registry, "MaximalCutLength", *eLungimeMaximaTaietura, n, lLungimeMaximaTaietura);
        // A button stored as checked checks itself and unchecks the others;
        // one stored as unchecked cannot leave the group without a choice.
        if (registry.readBool("Guillotine"))
            rbGuillotine->setChecked(true);
        // When more than one method is stored as true, the last one read wins: with both Nested
        // and TwoStages true, multi-stage ends up checked.
        if (registry.readBool("Nested"))
            rbNonGuillotine->setChecked(true);
        if (registry.readBool("TwoStages"))
            rb2Stages->setChecked(true);
        // A stored false, or one read as false, checks vertical, so one of the two directions is
        // always chosen.
        if (registry.readBool("Horizontal2Stages"))
            rbHorizontal->setChecked(true);
        else
            rbVertical->setChecked(true);
        cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(registry.readBool("PieceOfTheSameHeightInTheLastStage"));
        // The spin box clamps a stored count to its range of 1 to 10.
        udNumberOfStages->setValue(registry.readInteger("NumberOfStages"));
        const int32_t wasteType = registry.readInteger("WasteType");
        // Only the index of an existing item is taken; a stored -1 or an index past the items
        // leaves the current choice.
        if (wasteType >= 0 && wasteType < rgWasteType->count())
            rgWasteType->setItemIndex(wasteType);
        cbSinglePieceStrips->setChecked(registry.readBool("SinglePieceStrips"));
    } catch (const platform::RegistryError&) {
        // The values read so far stay; the rest keep their form defaults.
    }
    registry.closeKey();
}

void TfTechnicalSettings2D::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // Opening with true asks for the key to be created when it is missing.
    if (!registry.openKey(key, true))
        return;
    // A registry error ends the writing at that value; the values after it are not written.
    try {
        dialogs::saveSize(registry, "MinimalUsefulSize2D", *eLatimeMinimaUtilizabila2D);
        dialogs::saveSize(registry, "MinimalBreakingSize", *eLatimeMinimadeRupere);
        dialogs::saveSize(registry, "CutterThickness2D", *eGrosimeaTaieturii2D);
        dialogs::saveSize(registry, "MaximalCutLength", *eLungimeMaximaTaietura);
        dialogs::saveSize(registry, "EdgeBandTolerance", *eTolerantaCant);
        dialogs::saveSize(registry, "HeightTolerance", *eHeightTolerance);
        registry.writeInteger("NumberOfStages", udNumberOfStages->value());
        registry.writeBool("Guillotine", rbGuillotine->isChecked());
        registry.writeBool("Nested", rbNonGuillotine->isChecked());
        registry.writeBool("TwoStages", rb2Stages->isChecked());
        registry.writeBool("Horizontal2Stages", rbHorizontal->isChecked());
        registry.writeBool("PieceOfTheSameHeightInTheLastStage", cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked());
        registry.writeBool("SinglePieceStrips", cbSinglePieceStrips->isChecked());
        // The index stored may be -1 when no type is chosen; LoadFromRegistry then keeps the
        // default.
        registry.writeInteger("WasteType", rgWasteType->itemIndex());
    } catch (const platform::RegistryError&) {
    }
    // The key is closed even after a write failed.
    registry.closeKey();
}

void TfTechnicalSettings2D::readParameters(parameters_as_number_2d& p) const
{
    // The sizes are read as they stand in the edits; readParameters does not check or round them.
    p.cutter_thickness_2d = dialogs::sizeOf(*eGrosimeaTaieturii2D);
    p.minimal_break_width = dialogs::sizeOf(*eLatimeMinimadeRupere);
    // One breaking size is used both ways, so the break length always equals the break width.
    p.minimal_break_length_2d = p.minimal_break_width;
    p.maximal_cut_length = dialogs::sizeOf(*eLungimeMaximaTaietura);
    p.minimal_useful_size_2d = dialogs::sizeOf(*eLatimeMinimaUtilizabila2D);
    // The tolerance typed here is the one the edge-band report of a run uses.
    p.edge_band_tollerance = dialogs::sizeOf(*eTolerantaCant);
    // Horizontal is 0 and vertical is 1, the same mapping writeParameters reads back.
    p.first_direction_multi_stages = rbHorizontal->isChecked() ? 0 : 1;
    p.size_tolerance = dialogs::sizeOf(*eHeightTolerance);
    p.number_of_stages = udNumberOfStages->value();
    // The booleans are stored as 1 or 0.
    p.only_pieces_of_the_same_size_in_a_strip = cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked() ? 1 : 0;
    p.single_piece_strips = cbSinglePieceStrips->isChecked() ? 1 : 0;
    // With no waste type chosen the index is -1, which is stored as 0, the first type.
    p.waste_type = static_cast<uint8_t>(rgWasteType->itemIndex() < 0 ? 0 : rgWasteType->itemIndex());
    // Edge-to-edge is engine 0, contour-following is 1, and any other case, which is multi-stage,
    // is 2.
    p.which_optimization_engine = rbGuillotine->isChecked() ? 0 : rbNonGuillotine->isChecked() ? 1 : 2;
}

void TfTechnicalSettings2D::writeParameters(const parameters_as_number_2d& p)
{
    dialogs::setSize(*eGrosimeaTaieturii2D, p.cutter_thickness_2d);
    dialogs::setSize(*eLatimeMinimadeRupere, p.minimal_break_width);
    dialogs::setSize(*eLungimeMaximaTaietura, p.maximal_cut_length);
    dialogs::setSize(*eLatimeMinimaUtilizabila2D, p.minimal_useful_size_2d);
    dialogs::setSize(*eTolerantaCant, p.edge_band_tollerance);
    // Only 0 gives a horizontal first cut; every other value checks vertical.
    if (p.first_direction_multi_stages == 0)
        rbHorizontal->setChecked(true);
    else
        rbVertical->setChecked(true);
    dialogs::setSize(*eHeightTolerance, p.size_tolerance);
    // The spin box clamps the stage count to its range of 1 to 10.
    udNumberOfStages->setValue(p.number_of_stages);
    cbOnlyPiecesOfTheSameHeightOnTheLastStage->setChecked(p.only_pieces_of_the_same_size_in_a_strip != 0);
    cbSinglePieceStrips->setChecked(p.single_piece_strips != 0);
    // A waste type past the last item leaves the current choice.
    if (p.waste_type < rgWasteType->count())
        rgWasteType->setItemIndex(p.waste_type);
    switch (p.which_optimization_engine) {
    case 0: rbGuillotine->setChecked(true); break;
    case 1: rbNonGuillotine->setChecked(true); break;
    case 2: rb2Stages->setChecked(true); break;
    default: break; // an unknown engine leaves the buttons as they are
    }
}
