#pragma once
// The shape both the grinding and the trim dialogs share: four size edits
// around a rectangle (top above, left beside, bottom below, right beside),
// "Same for all", and the OK check of the four values. Each value is checked
// as a cell of the sides' column is (model/column_kinds.h): a size not below
// zero, rounded as the column rounds it to the fraction setting. The caller
// fills the edits before showing and takes the texts, as the check left
// them, after OK.

#include "model/column_kinds.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QFrame>
#include <QWidget>

#include <cstdint>

class SideEditsForm : public gui::Form {
    Q_OBJECT
public:
    // `sides`: the kind of the column the four values are cells of.
    explicit SideEditsForm(const ColumnKind& sides, QWidget* parent = nullptr);

    void FormShow();
    void bbOkClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    void eEdge1Change();
    // The texts both dialogs share, in the current language.
    void applySideTexts();

    bool closeAllowed() const { return m_closeAllowed != 0; }

    gui::Edit* eEdge1; // top
    gui::Edit* eEdge2; // left
    gui::Edit* eEdge3; // bottom
    gui::Edit* eEdge4; // right
    QFrame* shRectangle;
    gui::CheckBox* cbSameForAll;
    QWidget* pButtons;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    uint8_t m_closeAllowed = 1;
    ColumnKind m_sides;
};
