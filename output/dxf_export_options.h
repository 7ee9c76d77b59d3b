#pragma once
// The small dialog before a sheet plan is written as DXF: whether the sizes
// go into the drawing as texts. Its choice is not stored: the box is on at
// every start and keeps the person's choice while the program runs.

#include "platform/gui/check_box.h"
#include "platform/gui/form.h"
#include "platform/gui/shell_controls.h"

class TfDXFExportOptions : public gui::Form {
    Q_OBJECT
public:
    explicit TfDXFExportOptions(QWidget* parent = nullptr);

    void FormShow();
    void applyLanguageTexts();

    gui::CheckBox* cbDXFExportSizes = nullptr;
    gui::Panel* Panel1 = nullptr;
    gui::Button* bbOK = nullptr;
};
