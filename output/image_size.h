#pragma once
// The largest side, in pixels, of each picture when every sheet plan is
// saved as a numbered series. Kept in the registry; sizes outside 100 to
// 10000 are brought to the nearer end, and a text that is no whole number
// (or none that fits an int) keeps the dialog open.

#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QLabel>

#include <string>

class TfImageSize : public gui::Form {
    Q_OBJECT
public:
    explicit TfImageSize(QWidget* parent = nullptr);
    ~TfImageSize() override;

    void FormShow();
    void bbOKClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    void FormDestroy();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    void SetDefaultValues();
    void applyLanguageTexts();

    // The size the edit holds; 0 when its text is no whole number.
    int largestSize() const;

    QLabel* lImageLargestSize = nullptr;
    gui::Edit* eImageLargestSize = nullptr;
    gui::Button* bbOK = nullptr;
    gui::Button* bbCancel = nullptr;

private:
    int m_rememberedSize = 1000;
    bool m_closeAllowed = true;
};
