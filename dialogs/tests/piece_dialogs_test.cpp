/*
 * Tests for the piece dialog TfPiesaComanda and the per-side dialogs TfSetGrinding, TfSetTrimEdge
 * and TfSetEdgeBand. Each test fills edits, clicks OK or calls the click handler, and checks four
 * things: which messages appear and in what order, which edit keeps the focus, whether the dialog
 * may close, and what text or numbers come out. gui::test::Answers scripts each modal run and the
 * messages that must appear, consumed in the order they were queued. checkSideEdits is a template
 * shared by the grinding and trim dialogs, so both must expose the same members: eEdge1 to eEdge4,
 * cbSameForAll, bbOk and bbCancel.
 */
#include "dialogs/piesa_comanda.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"

#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "model/part_as_number_2d.h"
#include "model/project_settings.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// These must match the English text slots word for word, since Answers compares each shown message
// with the text queued by expectMessage.
const QString kParse = QStringLiteral("Value must be a real number");
const QString kGreaterOrEqual = QStringLiteral("Value must be greater or equal to zero");
const QString kGreaterThanZero = QStringLiteral("Value must be greater than zero");
const QString kLengthReal = QStringLiteral("The length must be a real number!");
const QString kWidthReal = QStringLiteral("The width must be a real number!");

class PieceDialogs : public ::testing::Test {
protected:
    // The messages come from the text slots.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    // SetUp and TearDown both reset the separator, so a test that switches to ',' and then fails
    // before restoring it does not carry the comma into the next test.
    void SetUp() override { platform::setDecimalSeparator('.'); }
    void TearDown() override { platform::setDecimalSeparator('.'); }
    // Shared by the fixture's tests; every queued expectation must be used, in order, by the code
    // under test.
    gui::test::Answers answers;
};

TEST_F(PieceDialogs, InsertedPieceOpensEmptyAndChecksEveryEditOnOk)
{
    TfPiesaComanda form;
    form.eLungime->setText(QStringLiteral("old"));
    form.eCustomer->setText(QStringLiteral("old"));
    form.eEdge2->setText(QStringLiteral("9"));
    form.cbCanRotate->setChecked(false);
    form.cbCant1->setEditText(QStringLiteral("old"));

    // The lambda runs while the form is modal; returning None leaves the outcome to the button
    // clicks made inside it.
    answers.expectModal([&](gui::Form&) {
        // The fields were filled with "old", "9" and an unchecked box before showing, so these
        // checks prove the show resets them: empty texts, "0" in eEdge2, and the rotation box
        // ticked.
        EXPECT_EQ(form.eLungime->text(), QString());
        EXPECT_EQ(form.eCustomer->text(), QString());
        EXPECT_EQ(form.eEdge2->text(), QStringLiteral("0"));
        EXPECT_TRUE(form.cbCanRotate->isChecked());
        EXPECT_EQ(form.cbCant1->currentText(), QString());

        // Length and width both wrong: both messages, the length's first; the
        // last failing edit keeps the focus and the dialog stays open.
        form.eLungime->setText(QStringLiteral("abc"));
        form.eLatime->setText(QStringLiteral("-1"));
        // The order of the chained expectations is the order of the checks, eLungime before
        // eLatime; a swap would fail the test.
        answers.expectMessage(kLengthReal).expectMessage(kGreaterOrEqual);
        form.bbOk->click();
        EXPECT_TRUE(form.isShowingModally());
        EXPECT_FALSE(form.closeAllowed());
        EXPECT_EQ(form.focusWidget(), form.eLatime);
        // A cancel result set while a refused OK stands does not end the modal run, as the next
        // check shows.
        form.setModalResult(gui::ModalResult::Cancel); // the close box is refused too
        EXPECT_TRUE(form.isShowingModally());

        form.eLungime->setText(QStringLiteral(" 1 1/2 "));
        form.eLatime->setText(QString()); // a width of 0 is accepted
        // A negative this small passes the non-negative check on eEdge1, so this OK is accepted.
        form.eEdge1->setText(QStringLiteral("-0.0000001"));
        form.eEdge4->setText(QStringLiteral("1.5"));
        form.leCod->setText(QStringLiteral(" L1 "));
        form.eCustomer->setText(QStringLiteral("ACME"));
        form.cbCant3->setEditText(QStringLiteral("ABS"));
        form.cbCanRotate->setChecked(false);
        form.bbOk->click();
        return gui::ModalResult::None;
    });
    // Only the second OK click, with every edit accepted, ends the run, so the result is Ok.
    EXPECT_EQ(form.showModal(), gui::ModalResult::Ok);
    // Nothing is rounded or rewritten.
    EXPECT_EQ(form.eLungime->text(), QStringLiteral(" 1 1/2 "));
    EXPECT_EQ(form.eEdge1->text(), QStringLiteral("-0.0000001"));

    part_as_number_2d piece;
    // readPiece converts the texts. The trace shows eEdge4 feeds grinding.right_thick, cbCant3
    // feeds edge_band.bottom_name, leCod's " L1 " is trimmed to the label, and the unticked box
    // gives allow_rotation 0.
    form.readPiece(piece);
    EXPECT_EQ(FormatFraction(piece.length), u"1 1/2");
    EXPECT_EQ(FormatFraction(piece.width), u"0");
    EXPECT_EQ(FormatFraction(piece.grinding.right_thick), u"1.5");
    EXPECT_EQ(piece.edge_band.bottom_name.text, u"ABS");
    EXPECT_EQ(piece.edge_band.top_name.text, u"");
    EXPECT_EQ(piece.label.text, u"L1");
    EXPECT_EQ(piece.customer.text, u"ACME");
    EXPECT_EQ(piece.allow_rotation, 0);
}

TEST_F(PieceDialogs, InsertedPieceMessagesPerEdit)
{
    struct Case {
        const char* length;
        const char* width;
        const char* grinding; // into eEdge3
        QString message;      // empty: accepted
    };
    // Each row is one form: a length of 0.0000001 is refused as not greater than zero, and "3/0"
    // is refused as not a real number. The last row, an empty width and an empty grinding, is
    // accepted.
    const Case cases[] = {
        {"", "1", "0", kGreaterThanZero},
        {"0.0000001", "1", "0", kGreaterThanZero},
        {"5", "3/0", "0", kWidthReal},
        {"5", "1", "x", kWidthReal},
        // The grinding edits take the non-negative test with the "greater than zero" text.
        {"5", "1", "-0.01", kGreaterThanZero},
        {"5", "", "", {}},
    };
    for (const Case& c : cases) {
        // Names the failing row in the test output, since every row runs through the same
        // expectations.
        SCOPED_TRACE(c.length + std::string(" / ") + c.width + " / " + c.grinding);
        TfPiesaComanda form;
        // FormShow is called directly, without a modal loop, to put the fields in their shown
        // state before the texts are set.
        form.FormShow();
        form.eLungime->setText(QString::fromUtf8(c.length));
        form.eLatime->setText(QString::fromUtf8(c.width));
        form.eEdge3->setText(QString::fromUtf8(c.grinding));
        if (!c.message.isEmpty())
            answers.expectMessage(c.message);
        // The click handler is called directly; closeAllowed then reports whether OK accepted the
        // values.
        form.bbOkClick();
        EXPECT_EQ(form.closeAllowed(), c.message.isEmpty());
    }
}

// Runs four phases on one dialog of type Dialog. They cover the order of refusals, a comma decimal
// separator, rounding to the project's fraction setting, and copying under cbSameForAll.
template <class Dialog> void checkSideEdits(gui::test::Answers& answers)
{
    Dialog form;
    // x first: only its message, the check stops there.
    answers.expectModal([&](gui::Form&) {
        form.eEdge1->setText(QStringLiteral("x"));
        form.eEdge2->setText(QStringLiteral("-1"));
        answers.expectMessage(kParse);
        form.bbOk->click();
        EXPECT_TRUE(form.isShowingModally());
        EXPECT_EQ(form.focusWidget(), form.eEdge1);

        // -1 first, x second: both, the non-negative one first.
        form.eEdge1->setText(QStringLiteral("-1"));
        form.eEdge2->setText(QStringLiteral("x"));
        // Both messages show that a non-negative failure does not end the check, while a text that
        // is not a number does; the focus goes to the last edit that failed.
        answers.expectMessage(kGreaterOrEqual).expectMessage(kParse);
        form.bbOk->click();
        EXPECT_EQ(form.focusWidget(), form.eEdge2);
        form.bbCancel->click(); // Cancel always closes
        return gui::ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), gui::ModalResult::Cancel);

    // With ',' as separator, "1,5" and "1.5" are both accepted in the same dialog, and so is a
    // mixed number and a tiny negative.
    platform::setDecimalSeparator(',');
    answers.expectModal([&](gui::Form&) {
        form.eEdge1->setText(QStringLiteral("1 1/2"));
        form.eEdge2->setText(QStringLiteral("1,5"));
        form.eEdge3->setText(QStringLiteral("1.5"));
        form.eEdge4->setText(QStringLiteral("-0.0000001"));
        form.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(form.eEdge2->text(), QStringLiteral("1,5")); // as typed
    platform::setDecimalSeparator('.');

    // Each side is a cell of its column: rounded up to the fraction
    // setting, as typing into the grid rounds it.
    const int32_t fractionIndex = project.parameters.round_to_fractional_index;
    project.parameters.round_to_fractional_index = 3; // 1/16
    answers.expectModal([&](gui::Form&) {
        // Worked rounding at 1/16: 1/33 is about 0.030, below 1/16 (0.0625), so "1 1/33" rounds up
        // to "1 1/16". 3/64 (0.046875) also rounds up to "1/16", and "2" stays as it is.
        form.eEdge1->setText(QStringLiteral("1 1/33"));
        form.eEdge2->setText(QStringLiteral("2"));
        form.eEdge3->setText(QStringLiteral("0"));
        form.eEdge4->setText(QStringLiteral("3/64"));
        form.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), gui::ModalResult::Ok);
    EXPECT_EQ(form.eEdge1->text(), QStringLiteral("1 1/16"));
    EXPECT_EQ(form.eEdge2->text(), QStringLiteral("2"));
    EXPECT_EQ(form.eEdge4->text(), QStringLiteral("1/16"));
    project.parameters.round_to_fractional_index = fractionIndex;

    // Only the top edit copies into the others.
    form.cbSameForAll->setChecked(true);
    // With the box ticked, setting eEdge1 to "0" overwrites eEdge4's earlier "1/16" with "0";
    // setting eEdge3 to "7" copies nowhere, so eEdge1 stays "0".
    form.eEdge1->setText(QStringLiteral("0"));
    form.eEdge3->setText(QStringLiteral("7"));
    EXPECT_EQ(form.eEdge1->text(), QStringLiteral("0"));
    EXPECT_EQ(form.eEdge4->text(), QStringLiteral("0"));
    form.eEdge1->setText(QStringLiteral("3/8"));
    for (gui::Edit* e : {form.eEdge2, form.eEdge3, form.eEdge4})
        EXPECT_EQ(e->text(), QStringLiteral("3/8"));
    // Once the box is unticked, setting eEdge1 no longer copies, so eEdge2 keeps "3/8".
    form.cbSameForAll->setChecked(false);
    form.eEdge1->setText(QStringLiteral("1"));
    EXPECT_EQ(form.eEdge2->text(), QStringLiteral("3/8"));
}

TEST_F(PieceDialogs, GrindingChecksStopAtTheFirstTextThatIsNotANumber)
{
    checkSideEdits<TfSetGrinding>(answers);
}

// The same template also compiles against TfSetTrimEdge, so that dialog must use the same member
// names as TfSetGrinding.
TEST_F(PieceDialogs, TrimMarginsBehaveLikeGrinding)
{
    checkSideEdits<TfSetTrimEdge>(answers);
}

TEST_F(PieceDialogs, EdgeBandSameForAllCopiesTheChangedCombo)
{
    TfSetEdgeBand form;
    // Item 0 is the empty name, so index 1 is "ABS" and index 2 is "PVC" in every combo.
    for (gui::ComboBox* c : {form.cbCant1, form.cbCant2, form.cbCant3, form.cbCant4})
        c->addItems({QString(), QStringLiteral("ABS"), QStringLiteral("PVC")});
    form.cbCant1->setEditText(QStringLiteral("T"));
    form.cbCant2->setEditText(QStringLiteral("L"));

    // Unchecked: a choice changes only its own combo.
    static_cast<QComboBox*>(form.cbCant3)->setCurrentIndex(2);
    EXPECT_EQ(form.cbCant3->currentText(), QStringLiteral("PVC"));
    EXPECT_EQ(form.cbCant1->currentText(), QStringLiteral("T"));

    form.cbSameForAll->setChecked(true);
    static_cast<QComboBox*>(form.cbCant4)->setCurrentIndex(1);
    for (gui::ComboBox* c : {form.cbCant1, form.cbCant2, form.cbCant3, form.cbCant4})
        EXPECT_EQ(c->currentText(), QStringLiteral("ABS"));

    // A typed name that is not in the catalog is taken as it is.
    QTest::keyClicks(form.cbCant2->lineEdit(), QStringLiteral("X"));
    for (gui::ComboBox* c : {form.cbCant1, form.cbCant3, form.cbCant4})
        EXPECT_EQ(c->currentText(), form.cbCant2->currentText());

    // Here the modal run is answered with Cancel directly, without touching any button.
    answers.expectModal(gui::ModalResult::Cancel);
    EXPECT_EQ(form.showModal(), gui::ModalResult::Cancel);
    answers.expectModal([&](gui::Form&) {
        form.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), gui::ModalResult::Ok);

    // SetDefaultValues unticks cbSameForAll, so the next use of the dialog starts without copying.
    form.SetDefaultValues();
    EXPECT_FALSE(form.cbSameForAll->isChecked());
}

} // namespace
