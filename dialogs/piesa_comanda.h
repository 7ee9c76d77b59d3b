#pragma once
// The data of a demand piece the user places by hand on a sheet plan: its
// sizes, customer, label, rotation, edge bands and grinding. It always opens
// empty; the layout editor reads the controls after OK.

#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <cstdint>

class part_as_number_2d;

class TfPiesaComanda : public gui::Form {
    Q_OBJECT
public:
    explicit TfPiesaComanda(QWidget* parent = nullptr);

    void FormShow();
    void bbOkClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    // Captions in the current language; the title and the customer label
    // keep their English texts.
    void applyLanguageTexts();

    // The piece the controls describe: texts trimmed, numbers read as typed
    // (blanks as 0), band names top, left, bottom, right without thicknesses.
    // Material and quantity are left for the caller.
    void readPiece(part_as_number_2d& piece) const;

    bool closeAllowed() const { return m_closeAllowed != 0; }

    QLabel* lLungime;
    gui::Edit* eLungime;
    QLabel* lLatime;
    gui::Edit* eLatime;
    QLabel* lCod;
    gui::Edit* leCod;
    gui::CheckBox* cbCanRotate;
    QLabel* lCustomer;
    gui::Edit* eCustomer;
    QGroupBox* gbEdgeBanding;
    gui::ComboBox* cbCant1;
    gui::ComboBox* cbCant2;
    gui::ComboBox* cbCant3;
    gui::ComboBox* cbCant4;
    QGroupBox* gbGrinding;
    gui::Edit* eEdge1;
    gui::Edit* eEdge2;
    gui::Edit* eEdge3;
    gui::Edit* eEdge4;
    QWidget* pButtons;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    uint8_t m_closeAllowed = 1;
};
