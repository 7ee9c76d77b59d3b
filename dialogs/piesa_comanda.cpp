/*
 * Builds the demand piece dialog and reads it back. The constructor lays out the size, label and
 * customer edits above two groups, each holding four edge controls in a cross: band combos and
 * grinding edits. FormShow puts every control back to its starting values each time the form
 * shows. bbOkClick checks the six number edits and sets m_closeAllowed, and FormClose turns that
 * flag into hiding the form or keeping it open. readPiece then copies the controls into a
 * part_as_number_2d, with the edges in the order top, left, bottom, right.
 */
#include "dialogs/piesa_comanda.h"

#include "dialogs/dialog_texts.h"
#include "dialogs/piece_dialog_texts.h"
#include "dialogs/size_field.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/part_as_number_2d.h"
#include "platform/gui/interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

namespace {

// Editable, so the box can hold a band name typed by hand; readPiece takes currentText, whether it
// was typed or picked.
gui::ComboBox* bandCombo(QWidget* parent)
{
    auto* combo = new gui::ComboBox(parent);
    combo->setEditable(true);
    return combo;
}

// The text is only looked at: what the user typed stays in the edit.
SizeCheck checkAsTyped(const gui::Edit& edit, SignTest test)
{
    // A copy, because checkSizeText may rewrite the text it is given, and the edit must keep what
    // was typed.
    QString text = edit.text();
    return dialogs::checkSizeText(text, test, Rounding::None, 1);
}

// Only the text member of the my_w_string is set, from the trimmed text; a text of blanks alone
// gives an empty one.
my_w_string wide(const QString& text)
{
    my_w_string s;
    s.text = text.trimmed().toStdU16String();
    return s;
}

// Leading and trailing blanks are cut before ParseFraction reads the text.
fractional_double sizeFromText(const QString& text)
{
    return ParseFraction(text.trimmed().toStdU16String());
}

} // namespace

TfPiesaComanda::TfPiesaComanda(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fPiesaComanda"));
    setWindowTitle(piecetext::infoAboutTheInsertedDemandPiece());

    lLungime = new QLabel(this);
    eLungime = new gui::Edit(this);
    lLatime = new QLabel(this);
    eLatime = new gui::Edit(this);
    lCod = new QLabel(this);
    leCod = new gui::Edit(this);
    // Made in the order they stand on the form, which is the order Tab
    // walks them: the customer right below the label, the rotation box next.
    lCustomer = new QLabel(piecetext::customer(), this);
    eCustomer = new gui::Edit(this);
    cbCanRotate = new gui::CheckBox(QString(), this);
    cbCanRotate->setChecked(true);

    gbEdgeBanding = new QGroupBox(this);
    // Each combo is placed in the cross below: cbCant1 at the top, cbCant2 on the left, cbCant4 on
    // the right and cbCant3 at the bottom. This matches readPiece, which reads them as top, left,
    // bottom, right.
    cbCant1 = bandCombo(gbEdgeBanding);
    cbCant2 = bandCombo(gbEdgeBanding);
    cbCant3 = bandCombo(gbEdgeBanding);
    cbCant4 = bandCombo(gbEdgeBanding);
    auto* bands = new QGridLayout(gbEdgeBanding);
    bands->addWidget(cbCant1, 0, 1);
    bands->addWidget(cbCant2, 1, 0);
    bands->addWidget(cbCant4, 1, 2);
    bands->addWidget(cbCant3, 2, 1);

    gbGrinding = new QGroupBox(this);
    // The grinding edits start at "0" and use the same cross as the bands, so eEdge1 to eEdge4 are
    // top, left, bottom, right. FormShow sets the "0" again each time the form shows.
    eEdge1 = new gui::Edit(QStringLiteral("0"), gbGrinding);
    eEdge2 = new gui::Edit(QStringLiteral("0"), gbGrinding);
    eEdge3 = new gui::Edit(QStringLiteral("0"), gbGrinding);
    eEdge4 = new gui::Edit(QStringLiteral("0"), gbGrinding);
    auto* grinding = new QGridLayout(gbGrinding);
    grinding->addWidget(eEdge1, 0, 1);
    grinding->addWidget(eEdge2, 1, 0);
    grinding->addWidget(eEdge4, 1, 2);
    grinding->addWidget(eEdge3, 2, 1);

    pButtons = new QWidget(this);
    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, pButtons);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    // The Cancel caption is left empty here; applyLanguageTexts gives it at the end of the
    // constructor.
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, pButtons);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);

    auto* fields = new QGridLayout;
    fields->addWidget(lLungime, 0, 0);
    fields->addWidget(eLungime, 0, 1);
    fields->addWidget(lLatime, 1, 0);
    fields->addWidget(eLatime, 1, 1);
    fields->addWidget(lCod, 2, 0);
    fields->addWidget(leCod, 2, 1);
    fields->addWidget(lCustomer, 3, 0);
    fields->addWidget(eCustomer, 3, 1);
    fields->addWidget(cbCanRotate, 4, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(gbEdgeBanding);
    groups->addWidget(gbGrinding);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addWidget(pButtons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    // Run last, because it writes the captions of labels and groups that must already exist.
    applyLanguageTexts();
}

void TfPiesaComanda::applyLanguageTexts()
{
    setWindowTitle(piecetext::infoAboutTheInsertedDemandPiece());
    lCustomer->setText(piecetext::customer());
    bbCancel->setText(lt(txtCancelIt));
    lLungime->setText(lt(txtLength));
    lLatime->setText(lt(txtWidth_2));
    // The label edit's own caption.
    lCod->setText(lt(txtLabel));
    cbCanRotate->setText(lt(txtRotation));
    gbEdgeBanding->setTitle(lt(txtBandsForEdges));
    gbGrinding->setTitle(lt(txtGrinding));
}

void TfPiesaComanda::FormShow()
{
    // Every control goes back to its starting value on each show, so a piece entered before never
    // carries over into the next one.
    eLungime->clear();
    eLatime->clear();
    eCustomer->clear();
    cbCanRotate->setChecked(true);
    for (gui::ComboBox* combo : {cbCant1, cbCant2, cbCant3, cbCant4})
        combo->setEditText(QString());
    leCod->clear();
    for (gui::Edit* edit : {eEdge1, eEdge2, eEdge3, eEdge4})
        edit->setText(QStringLiteral("0"));
    eLungime->setFocus();
    // A close refused by an earlier OK must not keep the reopened form from closing.
    m_closeAllowed = 1;
    // The form shrinks or grows to fit the captions the current language gave.
    adjustSize();
}

void TfPiesaComanda::bbOkClick()
{
    struct Check {
        gui::Edit* edit;
        SignTest test;
        QString notANumber;
        QString refused;
    };
    // Every edit is checked on every click, so one click may bring several
    // messages; the last failing edit keeps the focus.
    const Check checks[] = {
        {eLungime, SignTest::Positive, lt(txtTheLengthMustBeAReal), lt(txtValueMustBeGreaterThanZero)},
        {eLatime, SignTest::NonNegative, lt(txtTheWidthMustBeAReal), lt(txtValueMustBeGreaterOrEqual)},
        {eEdge1, SignTest::NonNegative, lt(txtTheWidthMustBeAReal), lt(txtValueMustBeGreaterThanZero)},
        {eEdge2, SignTest::NonNegative, lt(txtTheWidthMustBeAReal), lt(txtValueMustBeGreaterThanZero)},
        {eEdge3, SignTest::NonNegative, lt(txtTheWidthMustBeAReal), lt(txtValueMustBeGreaterThanZero)},
        {eEdge4, SignTest::NonNegative, lt(txtTheWidthMustBeAReal), lt(txtValueMustBeGreaterThanZero)},
    };
    // Set first, so a click whose edits all pass allows the close even after an earlier click was
    // refused. For example, if the length is "abc" and edge 3 is "-1", two messages show: the
    // not-a-number text for the length, then the refused text for edge 3. The flag ends at 0, and
    // the focus ends on eEdge3.
    m_closeAllowed = 1;
    for (const Check& check : checks) {
        const SizeCheck result = checkAsTyped(*check.edit, check.test);
        if (result == SizeCheck::Accepted)
            continue;
        gui::Interaction::message(gui::MessageIcon::None,
                                  result == SizeCheck::NotANumber ? check.notANumber : check.refused);
        m_closeAllowed = 0;
        check.edit->setFocus();
    }
}

void TfPiesaComanda::bbCancelClick()
{
    // Cancel always lets the form close, even after an OK click that was refused.
    m_closeAllowed = 1;
}

void TfPiesaComanda::FormClose(gui::CloseAction& action)
{
    // CloseAction::None keeps the form open, so a failed OK leaves the person at the edit that
    // holds the focus.
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfPiesaComanda::readPiece(part_as_number_2d& piece) const
{
    piece.length = sizeFromText(eLungime->text());
    piece.width = sizeFromText(eLatime->text());
    // Each band name is the combo's current text, typed or picked, trimmed, and with nothing else
    // added.
    piece.edge_band.top_name = wide(cbCant1->currentText());
    piece.edge_band.left_name = wide(cbCant2->currentText());
    piece.edge_band.bottom_name = wide(cbCant3->currentText());
    piece.edge_band.right_name = wide(cbCant4->currentText());
    piece.grinding.top_thick = sizeFromText(eEdge1->text());
    piece.grinding.left_thick = sizeFromText(eEdge2->text());
    piece.grinding.bottom_thick = sizeFromText(eEdge3->text());
    piece.grinding.right_thick = sizeFromText(eEdge4->text());
    piece.label = wide(leCod->text());
    piece.customer = wide(eCustomer->text());
    // The check box state is stored as the integer 1 or 0.
    piece.allow_rotation = cbCanRotate->isChecked() ? 1 : 0;
}
