#pragma once
// The four trim margins of one stock row.

#include "dialogs/side_edits_form.h"

class TfSetTrimEdge : public SideEditsForm {
    Q_OBJECT
public:
    explicit TfSetTrimEdge(QWidget* parent = nullptr);

    // The title in the current language; the rest keeps its English texts.
    void applyLanguageTexts();
};
