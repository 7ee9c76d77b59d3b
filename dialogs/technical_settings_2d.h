#pragma once
// The technical parameters of every rectangular (sheet) optimisation: the
// engine, the blade, the limits on breaks, cut length and useful waste, the
// edge-band tolerance and the options of the multi-stage engine. Its
// controls are the live settings.

#include "model/fractional_double.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>
#include <string>

class parameters_as_number_2d;
class TfTechnicalSettingsGeneral;

class TfTechnicalSettings2D : public gui::Form {
    Q_OBJECT
public:
    // The general dialog holds the fraction setting every rounding reads;
    // it must outlive this one.
    explicit TfTechnicalSettings2D(TfTechnicalSettingsGeneral& general, QWidget* parent = nullptr);
    ~TfTechnicalSettings2D() override;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void bbOkClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    void rb2StagesClick();
    void cbOnlyPiecesOfTheSameHeightOnTheLastStageClick();
    void eGrosimeaTaieturii2DExit(gui::Edit& edit);
    void eLatimeMinimaUtilizabila1DExit(gui::Edit& edit);
    void btnDefaultOptimizareClick();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    void readParameters(parameters_as_number_2d& parameters) const;
    void writeParameters(const parameters_as_number_2d& parameters);

    // Captions, hints and the waste types' items in the current language.
    void applyLanguageTexts();

    bool closeAllowed() const { return m_closeAllowed != 0; }

    QGroupBox* gbGeneralParameters;
    QLabel* lGrosimeaTaieturii2D;
    gui::Edit* eGrosimeaTaieturii2D;
    QLabel* lLatimeUtilizabila2D;
    gui::Edit* eLatimeMinimaUtilizabila2D;
    QLabel* lLungimeMaximaTaietura;
    gui::Edit* eLungimeMaximaTaietura;
    QLabel* lLatimeRupere;
    gui::Edit* eLatimeMinimadeRupere;
    QLabel* lTolerantaCant;
    gui::Edit* eTolerantaCant;
    gui::RadioGroup* rgWasteType;

    QGroupBox* lOptimizationType;
    gui::RadioButton* rbGuillotine;
    gui::RadioButton* rbNonGuillotine;
    gui::RadioButton* rb2Stages;
    QLabel* lNumberOfStages;
    // Qt's spin box is the up-down and its edit in one control.
    QSpinBox* udNumberOfStages;
    QSpinBox* eNumberOfStages;
    QGroupBox* gb2StageFirstCut;
    gui::RadioButton* rbHorizontal;
    gui::RadioButton* rbVertical;
    gui::CheckBox* cbOnlyPiecesOfTheSameHeightOnTheLastStage;
    QLabel* lHeightTolerance;
    gui::Edit* eHeightTolerance;
    gui::CheckBox* cbSinglePieceStrips;

    gui::Button* bbOk;
    gui::Button* bbCancel;
    gui::Button* btnDefaultOptimizare;

private:
    void applySameHeightRule();

    TfTechnicalSettingsGeneral& m_general;
    uint8_t m_closeAllowed = 1;
    // The Cancel snapshot.
    fractional_double m_cutterThickness;
    fractional_double m_minimalUsefulSize;
    fractional_double m_minimalBreak;
    fractional_double m_edgeBandTolerance;
    fractional_double m_maximalCutLength;
    fractional_double m_heightTolerance;
    uint8_t m_guillotine = 1;
    uint8_t m_nonGuillotine = 0;
    uint8_t m_twoStages = 0;
    uint8_t m_horizontal = 1;
    uint8_t m_sameHeight = 0;
    uint8_t m_singlePieceStrips = 0;
    int32_t m_numberOfStages = 2;
    int32_t m_wasteType = 0;
};
