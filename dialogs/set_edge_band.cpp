/*
 * A dialog with four editable combos placed around a framed rectangle: top above it, left and
 * right beside it, bottom below it, with labels for length and width. All four combos share one
 * change handler. While Same for all is checked, that handler copies a new text to the other
 * three. OK and Cancel close the dialog through their modal results.
 */
#include "dialogs/set_edge_band.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/piece_dialog_texts.h"
#include "languages/slot_qstring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfSetEdgeBand::TfSetEdgeBand(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fSetEdgeBand"));
    cbCant1 = new gui::ComboBox(this);
    cbCant2 = new gui::ComboBox(this);
    cbCant3 = new gui::ComboBox(this);
    cbCant4 = new gui::ComboBox(this);
    for (gui::ComboBox* combo : {cbCant1, cbCant2, cbCant3, cbCant4}) {
        combo->setEditable(true);
        // The lambda captures the combo by value, so each combo passes itself as the changed one.
        combo->onChange = [this, combo] { cbCant1Change(*combo); };
    }
    lLength = new QLabel(this);
    lWidth = new QLabel(this);
    shRectangle = new QFrame(this);
    shRectangle->setFrameShape(QFrame::Box);
    shRectangle->setMinimumSize(80, 50);
    cbSameForAll = new gui::CheckBox(QString(), this);

    pButtons = new QWidget(this);
    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, pButtons);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(piecetext::cancelIt(), gui::ModalResult::Cancel, pButtons);
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);

    auto* sides = new QGridLayout;
    sides->addWidget(cbCant1, 0, 2);
    sides->addWidget(lLength, 1, 2, Qt::AlignHCenter);
    sides->addWidget(cbCant2, 2, 0);
    sides->addWidget(lWidth, 2, 1);
    sides->addWidget(shRectangle, 2, 2);
    sides->addWidget(cbCant4, 2, 3);
    sides->addWidget(cbCant3, 3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(cbSameForAll);
    layout->addWidget(pButtons);

    onShow = [this] { FormShow(); };
    applyLanguageTexts();
}

void TfSetEdgeBand::applyLanguageTexts()
{
    setWindowTitle(lt(txtSetEdgeBand));
    cbSameForAll->setText(lt(txtSameForAll));
    bbCancel->setText(piecetext::cancelIt());
}

void TfSetEdgeBand::FormShow()
{
    // Resizes the dialog to fit the texts set since it was built.
    adjustSize();
}

// Combos whose text already matches are skipped. So if setEditText fires the other combos'
// handlers, the copying stops after one round.
void TfSetEdgeBand::cbCant1Change(gui::ComboBox& changed)
{
    if (!cbSameForAll->isChecked())
        return;
    const QString text = changed.currentText();
    for (gui::ComboBox* combo : {cbCant1, cbCant2, cbCant3, cbCant4})
        if (combo != &changed && combo->currentText() != text)
            combo->setEditText(text);
}

// Only clears Same for all; the combo texts stay as they are.
void TfSetEdgeBand::SetDefaultValues()
{
    cbSameForAll->setChecked(false);
}
