#pragma once
// The technical parameters of every linear (bar) optimisation: blade
// thickness, the shortest remnant taken back to stock, the two waste limits
// and the most pieces on one bar. Its controls are the live settings.

#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>
#include <string>

#include "model/fractional_double.h"

class parameters_as_number_2d;
class TfTechnicalSettingsGeneral;

class TfTechnicalSettings1D : public gui::Form {
    Q_OBJECT
public:
    // The general dialog holds the fraction setting every rounding reads;
    // it must outlive this one.
    explicit TfTechnicalSettings1D(TfTechnicalSettingsGeneral& general, QWidget* parent = nullptr);
    ~TfTechnicalSettings1D() override;

    void FormDestroy();
    void FormShow();
    void bbOkClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    void readParameters(parameters_as_number_2d& parameters) const;
    void writeParameters(const parameters_as_number_2d& parameters);

    // Captions and hints in the current language.
    void applyLanguageTexts();

    bool closeAllowed() const { return m_closeAllowed != 0; }

    QLabel* lGrosimeaTaieturii1D;
    gui::Edit* eGrosimeaTaieturii1D;
    QLabel* lLatimeUtilizabila1D;
    gui::Edit* eLatimeMinimaUtilizabila1D;
    QLabel* lMaxPiecesPerBar;
    // Qt's spin box is the up-down and its edit in one control.
    QSpinBox* udMaxPiecesPerBar;
    QSpinBox* eMaxPiecesPerBar;
    QGroupBox* gbWasteLimits;
    QLabel* lWasteGreaterThan;
    gui::Edit* eWasteGreaterThan;
    QLabel* lOr;
    QLabel* lWasteSmallerThan;
    gui::Edit* eWasteSmallerThan;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    TfTechnicalSettingsGeneral& m_general;
    uint8_t m_closeAllowed = 1;
    // The Cancel snapshot.
    fractional_double m_cutterThickness;
    fractional_double m_minimalUsefulSize;
    fractional_double m_wasteGreaterThan;
    fractional_double m_wasteSmallerThan;
    int32_t m_maxPiecesPerBar = 0;
};
