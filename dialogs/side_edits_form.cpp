/*
 * Builds a form of four size edits set around a framed rectangle, with a same-for-all check box
 * and OK and Cancel, and on OK checks the four sizes by the rounding of the column kind it was
 * given. FormShow, bbOkClick and bbCancelClick set m_closeAllowed, and FormClose reads it to hide
 * the form or keep it open. While the check box is checked, text typed in the top edit is copied
 * to the other three.
 */
#include "dialogs/side_edits_form.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/piece_dialog_texts.h"
#include "languages/slot_qstring.h"
#include "model/project_settings.h"
#include "dialogs/size_field.h"
#include "platform/gui/interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

// The column kind is kept by value in m_sides, and only its rounding is read, at each OK.
SideEditsForm::SideEditsForm(const ColumnKind& sideKind, QWidget* parent)
    : gui::Form(parent)
    , m_sides(sideKind)
{
    // All four edits start at "0", a text the OK check accepts as a size of zero.
    eEdge1 = new gui::Edit(QStringLiteral("0"), this);
    eEdge2 = new gui::Edit(QStringLiteral("0"), this);
    eEdge3 = new gui::Edit(QStringLiteral("0"), this);
    eEdge4 = new gui::Edit(QStringLiteral("0"), this);
    // Only the top edit has a change handler, so same-for-all copies from the top edit to the
    // others and never the other way.
    eEdge1->onChange = [this] { eEdge1Change(); };
    shRectangle = new QFrame(this);
    shRectangle->setFrameShape(QFrame::Box);
    shRectangle->setMinimumSize(80, 50);
    cbSameForAll = new gui::CheckBox(piecetext::sameForAll(), this);

    pButtons = new QWidget(this);
    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, pButtons);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(piecetext::cancelIt(), gui::ModalResult::Cancel, pButtons);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);

    // The grid puts top at row 0, left, rectangle and right across row 1, and bottom at row 2, all
    // around the centre column.
    auto* sides = new QGridLayout;
    sides->addWidget(eEdge1, 0, 1);
    sides->addWidget(eEdge2, 1, 0);
    sides->addWidget(shRectangle, 1, 1);
    sides->addWidget(eEdge4, 1, 2);
    sides->addWidget(eEdge3, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(cbSameForAll);
    layout->addWidget(pButtons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
}

void SideEditsForm::FormShow()
{
    // A fresh showing may close again even if the last OK kept the form open.
    m_closeAllowed = 1;
    adjustSize();
}

void SideEditsForm::bbOkClick()
{
    m_closeAllowed = 1;
    // The fraction setting as it is now, as a typed cell of the column reads it.
    const int32_t denominator = dialogs::fractionDenominator(project.parameters.round_to_fractional_index);
    const Rounding rounding = m_sides.rounding == SizeRounding::Up     ? Rounding::Up
                              : m_sides.rounding == SizeRounding::Down ? Rounding::Down
                                                                       : Rounding::None;
    // The edits are checked in the order top, left, bottom, right.
    for (gui::Edit* edit : {eEdge1, eEdge2, eEdge3, eEdge4}) {
        QString text = edit->text();
        const SizeCheck result = dialogs::checkSizeText(text, SignTest::NonNegative, rounding, denominator);
        if (result == SizeCheck::Accepted) {
            // The text is written back only when the check rewrote it, for example to round it to
            // the fraction.
            if (text != edit->text())
                edit->setText(text);
            continue;
        }
        // Any failure keeps the form open and moves the focus to the failing edit.
        m_closeAllowed = 0;
        edit->setFocus();
        if (result == SizeCheck::NotANumber) {
            // The later edits are left unchecked until this one reads.
            gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeARealNumber));
            return;
        }
        // A value below zero shows its message and the loop goes on, so later edits are checked
        // too and the last one that fails ends with the focus.
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeGreaterOrEqual));
    }
}

void SideEditsForm::applySideTexts()
{
    cbSameForAll->setText(piecetext::sameForAll());
    bbCancel->setText(piecetext::cancelIt());
}

void SideEditsForm::bbCancelClick()
{
    m_closeAllowed = 1;
}

void SideEditsForm::FormClose(gui::CloseAction& action)
{
    // Hide when a close is allowed, otherwise None, which leaves the form open.
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void SideEditsForm::eEdge1Change()
{
    // With the check box clear, the other edits are left as they are.
    if (!cbSameForAll->isChecked())
        return;
    const QString text = eEdge1->text();
    for (gui::Edit* edit : {eEdge2, eEdge3, eEdge4})
        if (edit->text() != text)
            edit->setText(text);
}
