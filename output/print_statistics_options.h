#pragma once
// Which statistics tables a print or a save takes: one dialog for the sheet
// statistics and one for the bar statistics. Their check boxes are the live
// choice for both printing and saving; the registry keeps them between runs.

#include "platform/gui/check_box.h"
#include "platform/gui/form.h"

#include <string>
#include <utility>
#include <vector>

// The common part of both dialogs: the boxes in the order of the tables,
// the registry names in the order they are read and written, the Cancel
// snapshot and the size on show.
class TfPrintStatisticsOptionsBase : public gui::Form {
    Q_OBJECT
public:
    // Each dialog's own registry values and defaults.
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    void SetDefaultValues();

    void FormShow();
    void FormDestroy();
    void bbCancelClick();

    // The boxes in the order in which every job takes the tables.
    const std::vector<gui::CheckBox*>& tableBoxes() const { return m_tables; }
    int chosenCount() const;

    gui::Button* bbOk = nullptr;
    gui::Button* bbCancel = nullptr;

protected:
    explicit TfPrintStatisticsOptionsBase(QWidget* parent);
    // Builds the boxes (in table order, all on) and the buttons.
    void buildForm(const std::vector<gui::CheckBox**>& boxes);
    // The registry values in the order they are read and written, each
    // naming one of the boxes.
    void setRegistryValues(std::vector<std::pair<std::string, gui::CheckBox*>> values);
    virtual void applyLanguageTexts() = 0;

private:
    std::vector<gui::CheckBox*> m_tables;
    std::vector<std::pair<std::string, gui::CheckBox*>> m_registryValues;
    std::vector<bool> m_shown; // for Cancel
};

class TfPrintStatisticsOptions2D : public TfPrintStatisticsOptionsBase {
    Q_OBJECT
public:
    explicit TfPrintStatisticsOptions2D(QWidget* parent = nullptr);
    ~TfPrintStatisticsOptions2D() override;

    void applyLanguageTexts() override;

    gui::CheckBox* cbUtilizedParts2D = nullptr;
    gui::CheckBox* cbUtilizedStock2D = nullptr;
    gui::CheckBox* cbGarbageWaste2D = nullptr;
    gui::CheckBox* cbReusedWaste2D = nullptr;
    gui::CheckBox* cbMaterialStatistics2D = nullptr;
    gui::CheckBox* cbTaieturi2D = nullptr;
    gui::CheckBox* cbMiscel2D = nullptr;
    gui::CheckBox* cbDiagram = nullptr;
};

class TfPrintStatisticsOptions1D : public TfPrintStatisticsOptionsBase {
    Q_OBJECT
public:
    explicit TfPrintStatisticsOptions1D(QWidget* parent = nullptr);
    ~TfPrintStatisticsOptions1D() override;

    void applyLanguageTexts() override;

    gui::CheckBox* cbUtilizedParts1D = nullptr;
    gui::CheckBox* cbUtilizedStock1D = nullptr;
    gui::CheckBox* cbGarbageWaste1D = nullptr;
    gui::CheckBox* cbReusedWaste1D = nullptr;
    gui::CheckBox* cbMaterialStatistics1D = nullptr;
    gui::CheckBox* cbTaieturi1D = nullptr;
    gui::CheckBox* cbMiscel1D = nullptr;
};
