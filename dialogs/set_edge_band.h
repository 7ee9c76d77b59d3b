#pragma once
// The four edge-band names of one demand row, chosen from the catalog or
// typed. "Same for all" makes a change in any combo name all four sides.

#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/form.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

class TfSetEdgeBand : public gui::Form {
    Q_OBJECT
public:
    explicit TfSetEdgeBand(QWidget* parent = nullptr);

    void FormShow();
    // The title and "Same for all" in the current language; Cancel and the
    // size labels keep their texts.
    void applyLanguageTexts();
    // The change handler of all four combos.
    void cbCant1Change(gui::ComboBox& changed);
    void SetDefaultValues();

    gui::ComboBox* cbCant1; // top
    gui::ComboBox* cbCant2; // left
    gui::ComboBox* cbCant3; // bottom
    gui::ComboBox* cbCant4; // right
    QLabel* lLength;
    QLabel* lWidth;
    QFrame* shRectangle;
    gui::CheckBox* cbSameForAll;
    QWidget* pButtons;
    gui::Button* bbOk;
    gui::Button* bbCancel;
};
