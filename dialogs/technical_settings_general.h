#pragma once
// The technical settings both kinds of optimisation share. Its fraction
// setting is read, at the moment of use, by every operation that rounds a
// size; so this dialog is created (and loaded) before the other technical
// settings dialogs.

#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include <cstdint>
#include <string>

class parameters_as_number_2d;

class TfTechnicalSettingsGeneral : public gui::Form {
    Q_OBJECT
public:
    explicit TfTechnicalSettingsGeneral(QWidget* parent = nullptr);
    ~TfTechnicalSettingsGeneral() override;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void bbCancelClick();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    // The rounding denominator of the current fraction setting.
    int32_t fractionDenominator() const;

    // The parameters this dialog feeds, and the controls set from them.
    void readParameters(parameters_as_number_2d& parameters) const;
    void writeParameters(const parameters_as_number_2d& parameters);

    // Captions and hints in the current language.
    void applyLanguageTexts();

    QLabel* lRoundAllFractionsTo;
    gui::ComboBox* cbRoundFractionsTo;
    QGroupBox* gbOptimization;
    QSlider* tbOptimizare;
    QLabel* lWeakOptimization;
    QLabel* lShortestRunningTime;
    QLabel* lStrongOptimization;
    QLabel* lLongestRunningTime;
    gui::RadioGroup* rgInventoryPrice;
    gui::CheckBox* cbTrimAllEdgesFromTheBeginning;
    gui::CheckBox* cbScadeCant;
    gui::CheckBox* cbAddGrindingThicknessToPartSize;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    // The Cancel snapshot.
    int32_t m_roundFractionsTo = 3;
    int32_t m_inventoryPrice = 0;
    int32_t m_optimizationLevel = 100;
    uint8_t m_trimAllEdges = 0;
    uint8_t m_scadeCant = 1;
    uint8_t m_addGrinding = 1;
};
