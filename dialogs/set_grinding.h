#pragma once
// The four grinding values of one demand row.

#include "dialogs/side_edits_form.h"

class TfSetGrinding : public SideEditsForm {
    Q_OBJECT
public:
    explicit TfSetGrinding(QWidget* parent = nullptr);
    void applyLanguageTexts();
};
